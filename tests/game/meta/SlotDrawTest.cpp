#include "game/meta/SlotDraw.h"

#include "tests/game/data/GameDataTest.h"

#include <array>

namespace vf::test {
namespace {

using SlotDrawTest = GameDataTest;

TEST_F(SlotDrawTest, every_draw_lands_in_its_range_and_owned_fighters_are_replaced) {
    struct Case {
        int r;
        int locked; // every fighter locked
        int owned;  // every fighter owned
    };
    // Each band of draws is pinned by its first and last value, so a boundary that shifts by one
    // fails here. Item 3, for example, holds 12 to 211, which is 200 draws. The locked and owned
    // columns differ in just three rows, 212, 422 and 773, where a fighter already owned turns
    // into 5, 6 or 10.
    const Case cases[] = {
        {0, 1, 1},     {9, 1, 1},     {10, 2, 2},    {11, 2, 2},    {12, 3, 3},    {211, 3, 3},
        {212, 4, 5},   {213, 4, 5},   {214, 5, 5},   {217, 5, 5},   {218, 6, 6},   {221, 6, 6},
        {222, 7, 7},   {421, 7, 7},   {422, 8, 6},   {423, 9, 9},   {572, 9, 9},   {573, 10, 10},
        {672, 10, 10}, {673, 11, 11}, {772, 11, 11}, {773, 12, 10}, {774, 13, 13}, {889, 13, 13},
        {890, 14, 14}, {909, 14, 14}, {910, 15, 15}, {999, 15, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotDraw::itemForDraw(c.r, [](int) { return 0; }), c.locked) << c.r;
        EXPECT_EQ(SlotDraw::itemForDraw(c.r, [](int) { return 1; }), c.owned) << c.r;
    }
    // Only the prize's own fighter decides.
    EXPECT_EQ(SlotDraw::itemForDraw(212, [](int f) { return f == 2 ? 0 : 5; }), 4);
    // Fighter 5 alone is owned here, so a rule that looked at another fighter would return 8
    // instead of 6.
    EXPECT_EQ(SlotDraw::itemForDraw(422, [](int f) { return f == 5 ? 2 : 0; }), 6);
    EXPECT_EQ(SlotDraw::itemForDraw(773, [](int f) { return f == 7 ? 1 : 0; }), 10);
}

TEST_F(SlotDrawTest, the_chances_add_up_to_the_prize_table) {
    // Draws per item out of 1000, fighters locked: item 0 is never drawn.
    const std::array<int, 16> expected = {0, 10,  2,   200, 2, 4,   4,  200,
                                          1, 150, 100, 100, 1, 116, 20, 90};
    std::array<int, 16> counted{};
    // Counting every possible draw also proves that the bands leave no gap and do not overlap: the
    // sixteen expected counts sum to 1000.
    for (int r = 0; r < SlotDraw::kDrawRange; ++r)
        ++counted[size_t(SlotDraw::itemForDraw(r, [](int) { return 0; }))];
    EXPECT_EQ(counted, expected);
}

TEST_F(SlotDrawTest, each_prize_adds_to_its_saved_value) {
    struct Case {
        int item;
        int coins, bombs, captures, invincibles;
        int fighter; // made owned, or 0
    };
    // Every row states all four stocks, so a grant that touched the wrong one fails as well. Item
    // 5 turns 6 invincibilities into 14 and leaves the 6888 coins, 6 bombs and 6 captures alone.
    const Case cases[] = {
        {0, 6888, 6, 6, 6, 3},   {1, 6888, 16, 6, 6, 0},  {2, 26888, 6, 6, 6, 0},
        {3, 6888, 6, 16, 6, 0},  {4, 6888, 6, 6, 6, 2},   {5, 6888, 6, 6, 14, 0},
        {6, 16888, 6, 6, 6, 0},  {7, 6888, 6, 14, 6, 0},  {8, 6888, 6, 6, 6, 5},
        {9, 6888, 10, 6, 6, 0},  {10, 11888, 6, 6, 6, 0}, {11, 6888, 6, 10, 6, 0},
        {12, 6888, 6, 6, 6, 7},  {13, 6888, 6, 6, 8, 0},  {14, 7888, 6, 6, 6, 0},
        {15, 6888, 12, 6, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        data()->setUserCoinCounts(6888);
        data()->setBombCount(6);
        data()->setCaptureCount(6);
        data()->setInvincibleCount(6);
        // Grades are locked again for each row, because the fighter granted by an earlier row
        // would otherwise still be owned.
        for (int f = 2; f <= 7; ++f)
            data()->setFighterGradeByIndex(f, 0);
        SlotDraw::grant(c.item);
        EXPECT_EQ(data()->getUserCoinCounts(), c.coins);
        EXPECT_EQ(data()->getBombCount(), c.bombs);
        EXPECT_EQ(data()->getCaptureCount(), c.captures);
        EXPECT_EQ(data()->getInvincibleCount(), c.invincibles);
        // Looks at all six fighters, so a grant that unlocks a second one is caught too.
        for (int f = 2; f <= 7; ++f)
            EXPECT_EQ(data()->getFighterGradeByIndex(f), f == c.fighter ? 1 : 0) << f;
    }
}

TEST_F(SlotDrawTest, the_first_spin_gives_fighter_3_only_while_it_is_locked) {
    // The argument is the grade of fighter 3. Zero or less counts as locked and gives item 0,
    // while 1 or more gives item 1.
    EXPECT_EQ(SlotDraw::firstSpinItem(0), 0);
    EXPECT_EQ(SlotDraw::firstSpinItem(-2), 0);
    EXPECT_EQ(SlotDraw::firstSpinItem(1), 1);
    EXPECT_EQ(SlotDraw::firstSpinItem(10), 1);
}

} // namespace
} // namespace vf::test
