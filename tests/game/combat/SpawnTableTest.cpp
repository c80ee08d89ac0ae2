/*
 * Checks the spawn rules as plain functions of distance, level or draw, with no stage or layer.
 * The level band is the one rule with carried state: applyLevelBand updates three values in place,
 * so its result depends on what earlier calls left there. The other tests compare single table
 * entries, intervals or counts over a full range of draws, so nothing here is random.
 */
#include "game/combat/SpawnTable.h"

#include <gtest/gtest.h>

TEST(SpawnTableTest, level_bands_rise_with_the_distance_and_keep_what_a_band_leaves_empty) {
    // Monitor ticks in rising order, as a round sees them.
    struct Row {
        long distance;
        int lowest, highest, special;
    };
    // A band starts just past its boundary: 500 still gives a highest level of 1, and 504 gives 2.
    // The lowest level does not only rise, since at 10004 it drops from 7 to 4 while the highest
    // goes on to 10.
    const Row rows[] = {
        {0, 1, 1, -2},     {500, 1, 1, -2},    {504, 1, 2, -2},    {1000, 1, 2, -2},
        {1004, 1, 2, 11},  {2000, 1, 2, 11},   {2004, 1, 3, 11},   {3000, 1, 3, 11},
        {3004, 1, 3, 12},  {4004, 2, 4, 12},   {5000, 2, 4, 12},   {5004, 3, 5, 13},
        {6004, 4, 6, 13},  {7004, 5, 7, 13},   {8004, 6, 8, 14},   {9004, 7, 9, 14},
        {10000, 7, 9, 14}, {10004, 4, 10, 15}, {40000, 4, 10, 15},
    };
    // Declared outside the loop on purpose: each row starts from the values the row before it
    // left, as in a round.
    int lowest = 1, highest = 1, special = -2;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        SpawnTable::applyLevelBand(row.distance, lowest, highest, special);
        EXPECT_EQ(lowest, row.lowest);
        EXPECT_EQ(highest, row.highest);
        EXPECT_EQ(special, row.special);
    }
}

// The monitor stands still during invincibility, which can cross whole bands: the first tick
// after it gives what ticking through every band would have given.
TEST(SpawnTableTest, a_tick_after_skipped_bands_gives_the_values_of_every_band_below) {
    struct Row {
        long from, to;
        int lowest, highest, special;
    };
    // In the first row, 960 leaves special at -2 and 2164 lies beyond the band that brings in 11
    // at 1004. The jump must still deliver that 11 along with the highest level of 3.
    const Row rows[] = {{960, 2164, 1, 3, 11}, {0, 3000, 1, 3, 11}, {400, 4500, 2, 4, 12},
                        {0, 6500, 4, 6, 13},   {0, 9500, 7, 9, 14}, {3000, 12000, 4, 10, 15}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.from << " to " << row.to);
        // Reset for each row here, because every row is a separate round with just two ticks.
        int lowest = 1, highest = 1, special = -2;
        SpawnTable::applyLevelBand(row.from, lowest, highest, special);
        SpawnTable::applyLevelBand(row.to, lowest, highest, special);
        EXPECT_EQ(lowest, row.lowest);
        EXPECT_EQ(highest, row.highest);
        EXPECT_EQ(special, row.special);
    }
}

TEST(SpawnTableTest, the_normal_interval_shrinks_to_one_and_a_half_seconds_at_10000_m) {
    struct Row {
        long distance;
        float interval;
    };
    // The points lie on one line that loses 0.125 s per 1000: at 5000 that is 2.75 - 0.625 =
    // 2.125.
    for (const Row& row : {Row{0, 2.75f}, Row{2000, 2.5f}, Row{5000, 2.125f}, Row{10000, 1.5f}})
        EXPECT_NEAR(SpawnTable::normalWaveIntervalAt(row.distance), row.interval, 1e-6)
            << row.distance;
}

TEST(SpawnTableTest, special_plane_shares_by_special_level) {
    struct Row {
        int level;
        int counts[5]; // types 11 to 15 out of the draws 0 to 99
    };
    // Each row adds up to 100. At level 13, for example, types 11 and 12 get 10 draws each and
    // type 13 the remaining 80.
    const Row rows[] = {{11, {100, 0, 0, 0, 0}},
                        {12, {10, 90, 0, 0, 0}},
                        {13, {10, 10, 80, 0, 0}},
                        {14, {10, 10, 10, 70, 0}},
                        {15, {10, 10, 10, 10, 60}}};
    for (const Row& row : rows) {
        int counts[5] = {};
        // Every draw from 0 to 99 is used once, so the counts are exact percentages and need no
        // tolerance.
        for (long a = 0; a < 100; ++a)
            ++counts[SpawnTable::specialTypeOf(row.level, a) - EnemyTypeSpecialLevel1];
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(counts[i], row.counts[i]) << "level " << row.level << " type " << 11 + i;
    }
}

TEST(SpawnTableTest, formation_rows_start_straight_and_include_the_diagonals) {
    for (int lane = 0; lane < SpawnTable::kLanes; ++lane) {
        EXPECT_EQ(SpawnTable::formationEntry(0, lane), 0);
        EXPECT_EQ(SpawnTable::formationEntry(15, lane), float(lane));
        EXPECT_EQ(SpawnTable::formationEntry(16, lane), float(4 - lane));
    }
    // Entries are not limited to lane numbers: this row holds a 6, and the check on row 23 below
    // expects a fraction.
    const float row39[] = {2, 6, 4, 5, 0};
    for (int lane = 0; lane < SpawnTable::kLanes; ++lane)
        EXPECT_EQ(SpawnTable::formationEntry(39, lane), row39[lane]);
    EXPECT_EQ(SpawnTable::formationEntry(23, 3), 0.75f);
}
