#pragma once
// The ten best rounds, kept in the saved values under their own keys, one group per place:
// "record_N_mark", "record_N_distance", "record_N_fighter" and "record_N_date" for N = 1..10
// (the date as yyyymmdd, game calendar). A save without them is an empty table. A place
// whose values are missing in part, out of range or not a calendar date is read as absent,
// with one log line; the next round that enters writes the table whole again.
#include <vector>

struct RoundRecord {
    int mark = 0;
    int distance = 0;
    int fighter = 1;
    int date = 0; // yyyymmdd
    bool operator==(const RoundRecord& o) const = default;
};

class RoundRecords {
  public:
    RoundRecords() = delete;

    static constexpr int kPlaces = 10;

    // Best first: more points, then the longer distance; between equal rounds the older one
    // stays ahead.
    static std::vector<RoundRecord> load();
    // Puts the round into `table` (kept best first, at most kPlaces long). Its place, 1 to
    // kPlaces, or 0 when it does not beat the last of a full table.
    static int place(std::vector<RoundRecord>& table, const RoundRecord& round);
    // Enters the round into the saved table and writes the table when the round entered (not
    // flushed). Returns its place, or 0.
    static int enter(const RoundRecord& round);

  private:
    static void save(const std::vector<RoundRecord>& table);
};
