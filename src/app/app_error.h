// An error of the window's own (a file that cannot be written); its message is what the user
// reads in the error box.
#pragma once

#include <stdexcept>

namespace globturn {

class AppError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace globturn
