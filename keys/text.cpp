#include "text.h"

#include <algorithm>
#include <cstddef>

namespace {

bool begins_code_point(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0U) != 0x80U;
}

std::string spaces(int count) {
    return std::string(static_cast<std::size_t>(std::max(0, count)), ' ');
}

} // namespace

int cells(std::string_view text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), begins_code_point));
}

std::string padded(std::string_view text, int width) {
    return std::string(text) + spaces(width - cells(text));
}

std::string right_aligned(std::string_view text, int width) {
    return spaces(width - cells(text)) + std::string(text);
}

std::string ellipsized(std::string_view text, int width) {
    if (cells(text) <= width) {
        return std::string(text);
    }
    if (width <= 0) {
        return "";
    }
    // The first width - 1 code points, then the ellipsis.
    std::size_t end = 0;
    for (int kept = 0; end < text.size();) {
        if (begins_code_point(text[end]) && kept++ == width - 1) {
            break;
        }
        ++end;
    }
    return std::string(text.substr(0, end)) + "…";
}
