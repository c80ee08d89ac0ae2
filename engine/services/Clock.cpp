#include "engine/services/Clock.h"

#include <algorithm>
#include <cmath>
#include <time.h>

namespace vf {

namespace {
bool virtualMode = false;
double virtualNow = 0;
} // namespace

double Clock::now() {
    if (virtualMode) return virtualNow;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

std::time_t Clock::nowSeconds() {
    // Virtual time starts no later than kLatestVirtualStart, but a run may advance it without
    // end; a value past time_t's range must not reach the conversion.
    const double seconds = std::floor(now());
    constexpr double kLimit = 9.2e18;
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
    // 9999-12-31 23:59:59 UTC.
    constexpr std::time_t kLastCalendarSecond = 253402300799;
    const std::time_t seconds = std::clamp<std::time_t>(nowSeconds(), 0, kLastCalendarSecond);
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
