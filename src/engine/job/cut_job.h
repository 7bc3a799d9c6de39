// The numeric inputs of one computation, read afresh from the input texts at every rebuild.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace globturn {

// How the cuts are placed along the ball.
enum class CutPlanKind {
    EqualSteps,    // one cut every LongitudinalFeed
    EqualLeftover, // each step leaves the same LargestLeftover above the ball
    NumberOfCuts,  // NumberOfCuts cuts to the end, each step leaving the same
};

// The form of the finished work: the outline the cuts turn.
enum class WorkForm {
    Ball,        // a ball at the end of the bar, started at its pole
    BallOnShaft, // a ball whose centre stands BallCentre from the end, on a shaft towards the end
    EdgeRadius,  // a quarter round of EdgeRadius on the corner of the bar's end
};

// The unit the job's lengths are in, as the report and the picture say it; none: unsaid.
enum class LengthUnit {
    None,
    Millimetre,
    Inch,
};

struct CutJob;

// A length typed as a fraction ("1 1/4"), which the report's header writes as it was typed.
struct FractionText {
    double CutJob::*Length;
    std::string Text; // without the blanks around it
};

struct CutJob {
    double BarDiameter = 0;
    double BallDiameter = 0;
    WorkForm Form = WorkForm::Ball;
    double BallCentre = 0;    // Ball On A Shaft: the ball's centre from the end of the bar
    double ShaftDiameter = 0; // Ball On A Shaft: the shaft between the ball and the end
    double EdgeRadius = 0;    // Edge Radius: the radius on the corner of the bar's end
    double LongitudinalFeed = 0;
    double LongOrigin = 0;
    double CrossOrigin = 0;
    bool LongPositiveFeed = true;
    bool CrossPositiveFeed = true;
    double LongDistPerDiv = 0;
    std::int32_t LongDivPerTurn = 100;
    double CrossDistPerDiv = 0;
    std::int32_t CrossDivPerTurn = 100;
    CutPlanKind Plan = CutPlanKind::EqualSteps;
    double LargestLeftover = 0;
    std::int32_t NumberOfCuts = 0;
    // The tool and the dials as they really are.
    double CornerRadius = 0;             // of the corner that shapes the ball; 0: sharp
    bool CrossDialReadsDiameter = false; // one cross division takes its distance off the diameter
    std::int32_t LengthPlaces = 3;       // decimals of the length columns
    // The second half, down to a neck; cut with a square-ended parting tool this wide.
    double NeckDiameter = 0; // 0: no second half
    double ToolWidth = 0;
    double NeckLength = 0; // from where the neck meets the ball; 0: no cut parts the work off
    LengthUnit Units = LengthUnit::None;
    // Every reading a whole division, the tool set back off the ball to it.
    bool WholeDivisions = false;

    // The lengths above that were typed as fractions, with their texts.
    std::vector<FractionText> FractionTexts;
};

// "mm" or "inch"; empty for none.
constexpr const char* UnitName(LengthUnit unit) {
    switch (unit) {
    case LengthUnit::Millimetre:
        return "mm";
    case LengthUnit::Inch:
        return "inch";
    case LengthUnit::None:
        break;
    }
    return "";
}

} // namespace globturn
