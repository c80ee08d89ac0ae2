#pragma once
// Numbers read from outside input (the command line, tapes, saved files): the whole text and
// nothing else. No spaces, no '+', no hexadecimal, no trailing letters, and a value that fits
// its type and range before anything converts it.
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace vf {

// A decimal integer of type T (a leading '-' only for signed types) within [low, high].
template <class T>
std::optional<T> parseStrictInteger(std::string_view text, T low, T high) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (text.empty() || error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
    return value;
}

// A finite decimal number ("2.5", "1e3", "-4") within [low, high].
inline std::optional<double> parseStrictDecimal(std::string_view text, double low, double high) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < low ||
        value > high)
        return std::nullopt;
    return value;
}

} // namespace vf
