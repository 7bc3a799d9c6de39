// The neck a job asks for: the thin part between the ball's second half and the chuck.
#pragma once

#include "cut_job.h"

#include <optional>

namespace globturn {

// The neck's radius when the job turns a second half: a neck diameter above 0, no larger than
// the bar, and thinner than the ball where its two halves meet. Nothing otherwise, so that a
// neck being typed changes nothing until it makes sense.
std::optional<double> NeckRadius(const CutJob& job);

} // namespace globturn
