// The dates the game keeps: a saved date is a day of the calendar, and today is the calendar's
// across leap days of every kind. Times are at noon so that the day is the same in any zone.
#include "engine/services/Clock.h"
#include "game/data/RoundRecords.h"
#include "tests/game/data/GameDataTest.h"

namespace vf::test {
namespace {

using CalendarDatesTest = GameDataTest;

// Leap years of every kind, the length of each month, and the first and last years a saved
// date may name.
TEST_F(CalendarDatesTest, a_saved_date_is_a_day_of_the_calendar) {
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
        EXPECT_EQ(RoundRecords::isCalendarDate(c.date), c.real) << c.date;
}

TEST_F(CalendarDatesTest, today_follows_the_calendar_over_leap_days) {
    const struct {
        int year, month, day;
        int today, tomorrow;
    } cases[] = {
        {2024, 2, 28, 20240228, 20240229}, {2024, 2, 29, 20240229, 20240301}, {2100, 2, 28, 21000228, 21000301},
        {2000, 2, 28, 20000228, 20000229}, {2023, 2, 28, 20230228, 20230301}, {2023, 12, 31, 20231231, 20240101},
    };
    for (const auto& c : cases) {
        setClock(c.year, c.month, c.day, 12, 0);
        EXPECT_EQ(RoundRecords::today(), c.today);
        Clock::advance(24 * 60 * 60);
        EXPECT_EQ(RoundRecords::today(), c.tomorrow) << c.today;
        EXPECT_TRUE(RoundRecords::isCalendarDate(RoundRecords::today())) << c.tomorrow;
    }
}

} // namespace
} // namespace vf::test
