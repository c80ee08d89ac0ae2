// The game's calendar: a saved date is a day of the calendar, and today and the day of the year
// follow it across leap days of every kind.
#include "engine/services/Clock.h"
#include "game/data/GameCalendar.h"
#include "tests/game/data/GameDataTest.h"

namespace vf::test {
namespace {

using GameCalendarTest = GameDataTest;

// Leap years of every kind, the length of each month, and the first and last years a saved
// date may name.
TEST_F(GameCalendarTest, a_saved_date_is_a_day_of_the_calendar) {
    const struct {
        int date;
        bool real;
    } cases[] = {
        {20240229, true},   {20230229, false}, {21000229, false}, {21000228, true},  {20000229, true},
        {24000229, true},   {20240230, false}, {19700101, true},  {99991231, true},  {100000101, false},
        {20260100, false},  {20260001, false}, {20261301, false}, {20260131, true},  {20260132, false},
        {20260331, true},   {20260431, false}, {20260430, true},  {20260531, true},  {20260631, false},
        {20260731, true},   {20260831, true},  {20260931, false}, {20261031, true},  {20261131, false},
        {20261231, true},   {20261232, false}, {0, false},        {-20260101, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameCalendar::isDate(c.date), c.real) << c.date;
}

// A minute before midnight, then a minute later: the next day of the calendar.
TEST_F(GameCalendarTest, today_and_the_day_of_the_year_follow_the_calendar_over_leap_days) {
    const struct {
        int year, month, day;
        int today, tomorrow;
        int dayOfYear; // of today, 0 = 1 January
    } cases[] = {
        {2024, 2, 28, 20240228, 20240229, 58},  {2024, 2, 29, 20240229, 20240301, 59},
        {2100, 2, 28, 21000228, 21000301, 58},  {2000, 2, 28, 20000228, 20000229, 58},
        {2023, 2, 28, 20230228, 20230301, 58},  {2023, 12, 31, 20231231, 20240101, 364},
        {2024, 12, 31, 20241231, 20250101, 365}, {2100, 12, 31, 21001231, 21010101, 364},
        {2000, 12, 31, 20001231, 20010101, 365},
    };
    for (const auto& c : cases) {
        setClock(c.year, c.month, c.day, 23, 59);
        EXPECT_EQ(GameCalendar::today(), c.today);
        EXPECT_EQ(GameCalendar::dayOfYear(), c.dayOfYear) << c.today;
        Clock::advance(60);
        EXPECT_EQ(GameCalendar::today(), c.tomorrow) << c.today;
        EXPECT_TRUE(GameCalendar::isDate(GameCalendar::today())) << c.tomorrow;
    }
}

} // namespace
} // namespace vf::test
