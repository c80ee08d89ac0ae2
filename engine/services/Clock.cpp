#include "engine/services/Clock.h"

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
    return static_cast<std::time_t>(std::floor(now()));
}

std::tm Clock::localTime() {
    std::time_t seconds = nowSeconds();
    std::tm result{};
    localtime_r(&seconds, &result);
    return result;
}

void Clock::useVirtual(double startSeconds) {
    virtualMode = true;
    virtualNow = startSeconds;
}

void Clock::advance(double seconds) {
    if (virtualMode) virtualNow += seconds;
}

void Clock::useReal() {
    virtualMode = false;
}

bool Clock::isVirtual() {
    return virtualMode;
}

} // namespace vf
