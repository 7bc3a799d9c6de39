// The numeric inputs of one computation, read afresh from the input texts at every rebuild.
#pragma once

#include "outline_text.h"

#include <cstdint>
#include <optional>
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
    Taper,       // from EndDiameter at the end face to FarDiameter at TaperLength, then the bar
    Cove,        // a groove of CoveRadius whose bottom, of CoveBottom, stands CoveCentre along
    Outline,     // the points the machinist typed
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
    double EndDiameter = 0;   // Taper: at the end face
    double FarDiameter = 0;   // Taper: TaperLength along
    double TaperLength = 0;
    double CoveRadius = 0;
    double CoveCentre = 0; // Cove: of its deepest point, from the end of the bar
    double CoveBottom = 0; // Cove: the diameter at its deepest point
    // Outline: the points as read, and what is wrong with the text when it does not read.
    std::vector<OutlinePointInput> OutlinePoints;
    std::string OutlineText; // as typed, for the report's header
    std::string OutlineTextProblem;
    bool PartOff = false; // the work is parted off at the outline's last point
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
    // The valley tool's corners; none: the Corner Radius, as the parting tool has always had.
    std::optional<double> ValleyCornerRadius;
    // The most a cut may take off the material standing before it; none: no limit.
    std::optional<double> DepthOfCut;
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
