// The text of an error as the user reads it.
#pragma once

#include <string>
#include <string_view>

namespace globturn {

// Appends a full stop unless the message is empty or already ends in a full stop, a blank, a
// closing bracket or another character whose code is 46 or below.
std::string WithFullStop(std::string_view message);

} // namespace globturn
