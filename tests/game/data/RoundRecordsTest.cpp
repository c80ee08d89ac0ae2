/*
 * Checks the table of best rounds at two levels: ordering a table held in memory, and carrying it
 * through the key-value store. place works on a vector given by the test, while enter and load go
 * through the shared store, with one key for each field of a place. The damage test writes those
 * keys directly, so that load meets values enter was never given. The store and the clock are
 * shared state, so a test sets them up before it calls the code under test.
 */
#include "game/data/RoundRecords.h"

#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "game/data/GameCalendar.h"
#include "tests/game/data/GameDataTest.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace vf::test {
namespace {

using RoundRecordsTest = GameDataTest;

RoundRecord run(int mark, int distance, int fighter = 1, int date = 20261224) {
    return {mark, distance, fighter, date};
}

std::vector<int> marks(const std::vector<RoundRecord>& table) {
    std::vector<int> out;
    for (const RoundRecord& r : table)
        out.push_back(r.mark);
    return out;
}

// place returns the rank counted from 1, or 0 when the round does not enter. Points decide first,
// then distance, and a full tie goes below the rounds already there.
TEST_F(RoundRecordsTest, best_first_ties_keep_the_older_round_ahead_and_the_eleventh_must_beat_the_tenth) {
    std::vector<RoundRecord> table;
    EXPECT_EQ(RoundRecords::place(table, run(500, 100, 1)), 1);
    EXPECT_EQ(RoundRecords::place(table, run(900, 50, 2)), 1);
    EXPECT_EQ(RoundRecords::place(table, run(500, 300, 3)), 2); // same points, farther
    EXPECT_EQ(RoundRecords::place(table, run(500, 100, 4)), 4); // equal: after the older one
    EXPECT_EQ(marks(table), (std::vector<int>{900, 500, 500, 500}));
    EXPECT_EQ(table[2].fighter, 1);
    EXPECT_EQ(table[3].fighter, 4);

    // Four rounds are in, so this adds marks 10 to 60 and stops at ten. The last place is then 10
    // points at distance 0, which one more unit of distance beats.
    for (int mark = 10; table.size() < 10; mark += 10)
        RoundRecords::place(table, run(mark, 0));
    ASSERT_EQ(table.size(), 10u);
    // A copy, because the later calls change the table.
    const RoundRecord last = table.back();
    EXPECT_EQ(RoundRecords::place(table, last), 0) << "an equal eleventh round does not enter";
    EXPECT_EQ(RoundRecords::place(table, run(0, 0)), 0);
    EXPECT_EQ(table.size(), 10u);
    EXPECT_EQ(RoundRecords::place(table, run(last.mark, last.distance + 1)), 10);
    EXPECT_EQ(table.size(), 10u);
    EXPECT_EQ(table.back().distance, last.distance + 1) << "the old tenth dropped out";
    EXPECT_EQ(RoundRecords::place(table, run(5000, 1)), 1);
    EXPECT_EQ(table.front().mark, 5000);
    EXPECT_EQ(table.size(), 10u);
}

TEST_F(RoundRecordsTest, an_old_save_is_an_empty_table_and_entered_rounds_survive_a_reload) {
    EXPECT_TRUE(RoundRecords::load().empty());
    setClock(2026, 12, 24, 23, 59);
    const int today = GameCalendar::today();
    EXPECT_EQ(today, 20261224);
    EXPECT_EQ(RoundRecords::enter(run(300, 40, 2, today)), 1);
    // 700 beats 300, so this round takes rank 1 too and moves the first one to place 2.
    EXPECT_EQ(RoundRecords::enter(run(700, 90, 5, today)), 1);
    EXPECT_TRUE(KeyValueStore::shared().flush());

    KeyValueStore::shared().close();
    KeyValueStore::shared().open(dataDir());
    const std::vector<RoundRecord> table = RoundRecords::load();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0], run(700, 90, 5, today));
    EXPECT_EQ(table[1], run(300, 40, 2, today));
    EXPECT_EQ(KeyValueStore::shared().getInt("record_1_mark", 0), 700);
    EXPECT_FALSE(KeyValueStore::shared().contains("record_3_mark"));
}

// The calendar is UTC whatever zone the machine is in: at the first second of 1970, west of
// UTC, a round's date is still a date its own check accepts, and a late evening is the same day
// everywhere.
TEST_F(RoundRecordsTest, the_game_calendar_is_the_same_in_every_time_zone) {
    const char* saved = std::getenv("TZ");
    // Copied now, since setenv may invalidate the pointer getenv returned; after that, saved only
    // tells whether TZ was set.
    const std::string before = saved ? saved : "";
    for (const char* zone : {"America/New_York", "Asia/Kolkata", "Pacific/Kiritimati", "UTC"}) {
        SCOPED_TRACE(zone);
        ::setenv("TZ", zone, 1);
        ::tzset();
        KeyValueStore::shared().close();
        // A folder for each zone keeps the table empty: an equal round left by the zone before
        // would make enter return 2.
        KeyValueStore::shared().open(dataDir() + "/" + zone);
        setClock(0);
        EXPECT_EQ(GameCalendar::today(), 19700101);
        EXPECT_EQ(RoundRecords::enter(run(10, 1, 1, GameCalendar::today())), 1);
        LogCapture log;
        EXPECT_EQ(RoundRecords::load().size(), 1u);
        EXPECT_EQ(log.count("damaged"), 0u);
        // At this moment it is already 1 January 2027 in Kolkata and Kiritimati. dayOfYear counts
        // from 0, so the last day of a 365-day year is 364.
        setClock(2026, 12, 31, 23, 30);
        EXPECT_EQ(GameCalendar::today(), 20261231);
        EXPECT_EQ(GameCalendar::dayOfYear(), 364);
    }
    if (saved) ::setenv("TZ", before.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST_F(RoundRecordsTest, damaged_or_impossible_places_read_as_absent_with_one_line) {
    KeyValueStore& store = KeyValueStore::shared();
    auto put = [&](int n, int mark, int distance, int fighter, int date) {
        const std::string p = "record_" + std::to_string(n) + "_";
        store.setInt(p + "mark", mark);
        store.setInt(p + "distance", distance);
        store.setInt(p + "fighter", fighter);
        store.setInt(p + "date", date);
    };
    put(1, 100, 10, 1, 20260101);
    put(2, 900, 20, 7, 20240229); // out of order in the file, and a leap day
    put(3, -5, 10, 1, 20260101);  // negative points
    put(4, 50, 10, 8, 20260101);  // no such fighter
    put(5, 50, 10, 1, 20250229);  // no such day
    put(6, 50, 10, 1, 2026);      // not a date
    put(7, 40, 10, 2, 20261224);
    store.remove("record_7_date"); // a place cut short
    // A bool where a number belongs, with the other three fields absent.
    store.setBool("record_8_mark", true);
    put(9, 30, 10, 3, 20261224);

    LogCapture log;
    const std::vector<RoundRecord> table = RoundRecords::load();
    // Damaged places leave no gap and do not stop the reading: place 9 is still found, and what
    // remains is sorted again.
    EXPECT_EQ(marks(table), (std::vector<int>{900, 100, 30}));
    EXPECT_EQ(log.count("saved records at place 3, 4, 5, 6, 7, 8 are damaged"), 1u);
    log.clear();
    RoundRecords::load();
    EXPECT_FALSE(log.contains("saved records")) << "told once";

    // The next round that enters writes the table whole again.
    EXPECT_EQ(RoundRecords::enter(run(60, 1, 1, 20261224)), 3);
    log.clear();
    EXPECT_EQ(marks(RoundRecords::load()), (std::vector<int>{900, 100, 60, 30}));
    EXPECT_TRUE(log.lines().empty());
    // Only four places are left, so the old keys of place 5 must go, or the next load would meet
    // them again.
    EXPECT_FALSE(store.contains("record_5_mark"));
}

} // namespace
} // namespace vf::test
