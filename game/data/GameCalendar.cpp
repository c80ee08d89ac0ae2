/*
 * Packs the engine clock's calendar time into plain ints and checks that such an int is a real
 * date.
 */
#include "game/data/GameCalendar.h"

#include "engine/services/Clock.h"

int GameCalendar::today() {
    const std::tm now = vf::Clock::calendarTime();
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2, 5 becomes 20240305.
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

int GameCalendar::dayOfYear() {
    return vf::Clock::calendarTime().tm_yday;
}

bool GameCalendar::isDate(int d) {
    const int year = d / 10000, month = d / 100 % 100, day = d % 100;
    if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table holds 29 for February, so 20240229 passes and 20230229 fails.
    return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}
