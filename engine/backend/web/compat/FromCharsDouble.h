#pragma once
// Emscripten's C++ library has std::from_chars for integers only. The engine parses reals with
// it, so the browser build adds the double overload (force-included by CMakeLists.txt) with the
// standard's rules: no leading space or '+', no hex in the general format, ERANGE leaves the
// value alone. The browser build always runs in the "C" locale, so strtod reads '.' as the
// decimal point.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace std {

// Only the general format, the one the engine asks for.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    if (format != chars_format::general) return {first, errc::invalid_argument};
    // The longest run that may belong to a decimal or inf/nan number, copied to end with '\0'.
    char buffer[128];
    size_t n = 0;
    if (first == last || *first == '+') return {first, errc::invalid_argument};
    for (const char* p = first; p != last && n + 1 < sizeof buffer; ++p) {
        const char c = *p;
        if (!std::strchr("0123456789.eE+-iInNfFaAtTyY", c) || c == '\0') break;
        buffer[n++] = c;
    }
    buffer[n] = '\0';
    if (n == 0) return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(buffer, &end);
    if (end == buffer) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - buffer), errc::result_out_of_range};
    value = parsed;
    return {first + (end - buffer), errc()};
}

} // namespace std
