/*
 * Checks the time between shots, which gets shorter with higher enemy levels and with distance.
 */
#include "game/combat/CaptureFireTable.h"

#include <gtest/gtest.h>

TEST(CaptureFireTableTest, shot_interval_by_type_and_distance) {
    struct Row {
        EnemyType type;
        long distance;
        float interval;
    };
    // Level 1 at 5000 waits 0.425 * 0.75 = 0.31875. Force falls to half, 0.2 * 0.5 = 0.1, at 10000
    // and is no shorter at 40000.
    const Row rows[] = {
        {EnemyTypeLevel1, 0, 0.425f},      {EnemyTypeLevel5, 0, 0.325f},
        {EnemyTypeLevel9, 0, 0.225f},      {EnemyTypeLevel10, 0, 0.2f},
        {EnemyTypeMoney, 0, 0.25f},        {EnemyTypeForce, 0, 0.2f},
        {EnemyTypeLevel1, 5000, 0.31875f}, {EnemyTypeForce, 10000, 0.1f},
        {EnemyTypeForce, 40000, 0.1f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(CaptureFireTable::intervalOf(row.type, row.distance), row.interval, 1e-6)
            << "type " << row.type << " at " << row.distance;
}
