/*
 * Ends a message with a full stop, judging only its last byte, compared as unsigned.
 */
#include "error_text.h"

namespace globturn {

std::string WithFullStop(std::string_view message) {
    std::string text(message);
    constexpr unsigned char FullStop = '.';
    if (!text.empty() && static_cast<unsigned char>(text.back()) > FullStop) {
        text += '.';
    }
    return text;
}

} // namespace globturn
