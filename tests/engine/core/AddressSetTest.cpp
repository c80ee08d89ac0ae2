/*
 * Exercises a set of object addresses that is reused pass after pass: reset(count) empties it and
 * sizes its table, insert fills it, contains answers. Each test keeps one set across its passes,
 * so a reset has to cope with what the pass before left behind, both when the table grows and when
 * it shrinks again.
 */
#include "engine/core/AddressSet.h"

#include <gtest/gtest.h>

#include <vector>

namespace vf::test {
namespace {

TEST(AddressSetTest, holds_exactly_what_was_put_in_at_any_size_and_spacing) {
    // Neighbouring elements of one array are the hardest case for a hash of addresses.
    static std::vector<char> memory(1 << 21);
    struct Case {
        size_t count, spacing;
    };
    // The furthest address asked about is the odd slot after the last one put in: for 3000 at
    // spacing 256 that is 5999 * 256 = 1535744, within the 2097152 bytes of memory.
    const Case cases[] = {{0, 8},    {1, 8},     {7, 8},     {8, 8},    {9, 8},     {100, 8},
                          {100, 16}, {100, 224}, {1000, 64}, {3000, 8}, {3000, 256}};
    AddressSet set;
    for (const Case& c : cases) {
        set.reset(c.count);
        // Every other slot goes in; the ones between must stay out.
        for (size_t i = 0; i < c.count; ++i)
            set.insert(&memory[2 * i * c.spacing]);
        for (size_t i = 0; i < c.count; ++i) {
            ASSERT_TRUE(set.contains(&memory[2 * i * c.spacing]))
                << c.count << " " << c.spacing << " " << i;
            ASSERT_FALSE(set.contains(&memory[(2 * i + 1) * c.spacing]))
                << c.count << " " << c.spacing << " " << i;
        }
        EXPECT_FALSE(set.contains(nullptr));
    }
}

TEST(AddressSetTest, a_reset_forgets_everything_even_after_a_larger_pass) {
    int a = 0, b = 0;
    std::vector<int> many(500);
    AddressSet set;
    EXPECT_FALSE(set.contains(&a)); // never reset
    set.reset(many.size());
    for (int& x : many)
        set.insert(&x);
    set.insert(&a);
    set.reset(1);
    set.insert(&b);
    set.insert(&b);
    set.insert(nullptr);
    EXPECT_TRUE(set.contains(&b));
    EXPECT_FALSE(set.contains(&a));
    for (int& x : many)
        ASSERT_FALSE(set.contains(&x));
    set.reset(0);
    EXPECT_FALSE(set.contains(&b));
}

// The table grows when a count would fill more than an eighth of it, and only then.
TEST(AddressSetTest, the_table_stays_an_eighth_full_at_most_and_grows_only_past_that) {
    // Slots are the smallest power of two, from 64 up, that is at least 8 times the count: 8 gives
    // 64, 9 needs 72 and takes 128, 1025 needs 8200 and takes 16384.
    const struct {
        size_t count, slots;
    } cases[] = {{0, 64}, {1, 64}, {8, 64}, {9, 128}, {16, 128}, {17, 256}, {1024, 8192}, {1025, 16384}};
    AddressSet set;
    std::vector<int> memory(1025);
    for (const auto& c : cases) {
        set.reset(c.count);
        EXPECT_EQ(set.slotCount(), c.slots) << c.count;
        for (size_t i = 0; i < c.count; ++i)
            set.insert(&memory[i]);
        for (size_t i = 0; i < c.count; ++i)
            ASSERT_TRUE(set.contains(&memory[i])) << c.count;
        // The last case uses the whole array, so it has no unused neighbour to ask about.
        if (c.count < memory.size()) { EXPECT_FALSE(set.contains(&memory[c.count])) << c.count; }
    }
    set.reset(3);
    EXPECT_EQ(set.slotCount(), 64u) << "a quiet pass after a busy one uses a small table again";
}

} // namespace
} // namespace vf::test
