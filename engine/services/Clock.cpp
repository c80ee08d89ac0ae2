#include "engine/services/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <time.h>

namespace vf {

namespace {
bool virtualMode = false;
double virtualNow = 0;
} // namespace

double Clock::now() {
    if (virtualMode) return virtualNow;
    return realNow();
}

double Clock::realNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::time_t Clock::nowSeconds() {
    // Virtual time starts no later than kLatestVirtualStart, but a run may advance it without
    // end; a value past time_t's range must not reach the conversion.
    const double seconds = std::floor(now());
    // The browser build's time_t is 32 bits.
    constexpr double kLimit = std::min(9.2e18, double(std::numeric_limits<std::time_t>::max()));
    if (!(seconds > -kLimit)) return static_cast<std::time_t>(-kLimit);
    if (!(seconds < kLimit)) return static_cast<std::time_t>(kLimit);
    return static_cast<std::time_t>(seconds);
}

std::tm Clock::localTime() {
    std::time_t seconds = nowSeconds();
    std::tm result{};
    localtime_r(&seconds, &result);
    return result;
}

std::tm Clock::calendarTime() {
    // 9999-12-31 23:59:59 UTC, or the last second a 32-bit time_t holds (the browser build's:
    // the larger number would wrap to a negative bound there and give a date before 1970).
    constexpr long long kLastCalendarSecond =
        std::min<long long>(253402300799LL, std::numeric_limits<std::time_t>::max());
    const auto seconds =
        static_cast<std::time_t>(std::clamp<long long>(nowSeconds(), 0, kLastCalendarSecond));
    std::tm result{};
    gmtime_r(&seconds, &result);
    return result;
}

void Clock::useVirtual(double startSeconds) {
    virtualMode = true;
    // NaN and out-of-range starts land inside the range instead of poisoning every reading.
    virtualNow = std::isnan(startSeconds) ? 0 : std::clamp(startSeconds, 0.0, double(kLatestVirtualStart));
}

void Clock::advance(double seconds) {
    // Time never runs backwards or jumps to infinity.
    if (virtualMode && std::isfinite(seconds) && seconds > 0) virtualNow += seconds;
}

void Clock::useReal() {
    virtualMode = false;
}

bool Clock::isVirtual() {
    return virtualMode;
}

} // namespace vf
