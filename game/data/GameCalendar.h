#pragma once
// The game's days and dates, all from the engine clock's calendar (UTC): the daily reward's
// day and the records' dates mean the same in every time zone.
class GameCalendar {
  public:
    GameCalendar() = delete;

    // Today as yyyymmdd.
    static int today();
    // Today's day of the year, 0 = 1 January.
    static int dayOfYear();
    static bool isDate(int yyyymmdd);
};
