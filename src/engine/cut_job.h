// The numeric inputs of one computation, read afresh from the input texts at every rebuild.
#pragma once

#include <cstdint>

namespace globturn {

struct CutJob {
    double BarDiameter = 0;
    double BallDiameter = 0;
    double LongitudinalFeed = 0;
    double LongOrigin = 0;
    double CrossOrigin = 0;
    bool LongPositiveFeed = true;
    bool CrossPositiveFeed = true;
    double LongDistPerDiv = 0;
    std::int32_t LongDivPerTurn = 100;
    double CrossDistPerDiv = 0;
    std::int32_t CrossDivPerTurn = 100;
    // The tool and the dials as they really are.
    double CornerRadius = 0;             // of the corner that shapes the ball; 0: sharp
    bool CrossDialReadsDiameter = false; // one cross division takes its distance off the diameter
    std::int32_t LengthPlaces = 3;       // decimals of the length columns
};

} // namespace globturn
