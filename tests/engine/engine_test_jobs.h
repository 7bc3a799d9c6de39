// What the engine's tests start from: a job with the first run's dials at any size, and a cell
// as the table writes it.
#pragma once

#include "cut_schedule.h"
#include "number_text.h"

#include <string>

namespace globturn {

// Bar, ball and step as given; both dials as at the first run (100 divisions of 0.025, origins
// 0, positive).
inline CutJob JobOf(double bar, double ball, double step) {
    CutJob job;
    job.BarDiameter = bar;
    job.BallDiameter = ball;
    job.LongitudinalFeed = step;
    job.LongDistPerDiv = 0.025;
    job.CrossDistPerDiv = 0.025;
    return job;
}

inline CutJob FirstRunJob() {
    return JobOf(20, 20, 0.05);
}

// The fixed form with `places` decimals, the full stop as separator.
inline std::string Cell(double value, int places = 3) {
    return FloatToStrF(value, FloatFormat::Fixed, 9, places, '.');
}

} // namespace globturn
