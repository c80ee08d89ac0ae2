#pragma once

#include <ctime>

namespace vf {

// The latest whole second a virtual clock starts at (early in 2106): late enough for any date
// a run means, and early enough that a 1/60 s frame still moves the clock by its full length
// and every second converts to time_t.
inline constexpr long long kLatestVirtualStart = 4294967295LL;

// The program's one wall clock. Tests, replays and the headless backend switch it to virtual
// time, which stands still until advanced; a window's session does too, and moves it by each
// step of the game, so a round played in a window reads the very times a replay of it reads.
class Clock {
  public:
    Clock() = delete;

    // Seconds since the epoch.
    static double now();
    static std::time_t nowSeconds();
    // Local calendar time of now(): for names a person reads (a screenshot's), never for what
    // the game keeps or compares.
    static std::tm localTime();
    // The game's calendar: now() in UTC, so that a date means the same in every time zone and a
    // tape replays anywhere. Held to 1970-01-01 .. 9999-12-31, the dates a yyyymmdd can hold.
    static std::tm calendarTime();

    // Starts virtual time at `startSeconds`, held to 0 .. kLatestVirtualStart (NaN is 0).
    static void useVirtual(double startSeconds);
    // Moves virtual time forward by a finite, positive amount; anything else, and the real
    // clock, ignore it.
    static void advance(double seconds);
    static void useReal();
    static bool isVirtual();
    // The system's clock whatever the mode: for pacing frames and measuring them, never for
    // the game's rules.
    static double realNow();
};

} // namespace vf
