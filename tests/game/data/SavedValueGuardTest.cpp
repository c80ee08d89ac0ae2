/*
 * Checks the corrections applied to saved values that are out of range. The tests put a value in
 * the store, read it through the guard or a UserDataManager getter, and compare the result with
 * the nearest usable one. The correction is made on reading, so the stored value stays as it was,
 * and the guard's warning about it is not repeated on every read.
 */
#include "game/data/SavedValueGuard.h"

#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "tests/game/data/GameDataTest.h"

#include <climits>
#include <map>
#include <vector>

namespace vf::test {
namespace {

using SavedValueGuardTest = GameDataTest;

TEST_F(SavedValueGuardTest, the_fighter_in_use_is_an_owned_fighter_from_1_to_7) {
    struct Case {
        const char* what;
        int inUse;
        std::map<int, int> grades; // fighters not listed keep their defaults (1 owned at 3)
        int fighter;
        int grade;
        bool logged;
    };
    // A fighter is owned from grade 1 up, and the search starts from the saved index. For a saved
    // 4 with 2 and 6 owned, both are two steps away and the lower wins; with only 1 and 6 owned, 6
    // is nearer. With nothing owned the answer is fighter 1 at grade 1.
    const std::vector<Case> cases = {
        {"fresh installation", 1, {}, 1, 3, false},
        {"owned fighter 5", 5, {{5, 7}}, 5, 7, false},
        {"zero", 0, {}, 1, 3, true},
        {"negative", -40, {}, 1, 3, true},
        {"past the last", 8, {{7, 2}}, 7, 2, true},
        {"huge", INT_MAX, {{7, 2}}, 7, 2, true},
        {"not owned: nearest owned", 4, {{6, 1}}, 6, 1, true},
        {"not owned: lower one on a tie", 4, {{2, 4}, {6, 1}}, 2, 4, true},
        {"nothing owned", 3, {{1, 0}}, 1, 1, true},
        {"grade past the top", 2, {{2, 99}}, 2, 10, true},
        {"negative grade counts as not owned", 2, {{2, -3}}, 1, 3, true},
    };
    for (const Case& c : cases) {
        // Each case needs its own grades: fighter 5 left at grade 7 would be nearer to 4 than
        // fighter 6 is.
        KeyValueStore::shared().close();
        KeyValueStore::shared().open(dataDir() + "/none");
        // Warnings are told once, so without this reset a later case could stay silent and fail
        // its logged check.
        resetLogOnce();
        UserDataManager* d = data();
        d->setInUseFighterIndex(c.inUse);
        for (auto [fighter, grade] : c.grades)
            d->setFighterGradeByIndex(fighter, grade);
        LogCapture log;
        EXPECT_EQ(SavedValueGuard::inUseFighterIndex(), c.fighter) << c.what;
        EXPECT_EQ(SavedValueGuard::inUseFighterGrade(), c.grade) << c.what;
        EXPECT_EQ(!log.lines().empty(), c.logged) << c.what;
        EXPECT_EQ(d->getInUseFighterIndex(), c.inUse) << c.what << ": stored value untouched";
    }
}

// Each option reads its saved value as it is from one end of its range to the other, and the
// nearest end one past either.
TEST_F(SavedValueGuardTest, each_option_is_read_as_saved_up_to_its_ends_and_clamped_one_past) {
    using U = UserDataManager;
    const struct {
        const char* key;
        int (*read)();
        int low, high;
    } options[] = {
        {"effects_volume", [] { return U::getInstance()->getEffectsVolume(); }, 0, 10},
        {"music_volume", [] { return U::getInstance()->getMusicVolume(); }, 0, 10},
        {"reduce_shaking", [] { return U::getInstance()->getShakeLevel(); }, U::kShakeFull, U::kShakeOff},
        {"language_choice", [] { return U::getInstance()->getLanguageChoice(); }, U::kLanguageSystem,
         U::kLanguageChinese},
        {"steering_speed", [] { return U::getInstance()->getSteeringSpeed(); }, 1, 10},
    };
    for (const auto& o : options) {
        for (const auto& [stored, read] : {std::pair{o.low, o.low}, std::pair{o.high, o.high},
                                           std::pair{o.low - 1, o.low}, std::pair{o.high + 1, o.high}}) {
            // Written straight to the store, past the setters, as a value from an edited file
            // would be.
            KeyValueStore::shared().setInt(o.key, stored);
            EXPECT_EQ(o.read(), read) << o.key << "=" << stored;
        }
    }
}

TEST_F(SavedValueGuardTest, a_damaged_value_read_every_frame_is_logged_once) {
    data()->setInUseFighterIndex(12);
    data()->setFighterGradeByIndex(3, 40);
    LogCapture log;
    for (int frame = 0; frame < 100; ++frame) {
        SavedValueGuard::inUseFighterIndex();
        SavedValueGuard::fighterGrade(3);
    }
    // One line for each of the two bad values, after 200 reads.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(SavedValueGuard::fighterGrade(3), 10);
    EXPECT_EQ(data()->getFighterGradeByIndex(3), 40);
}

TEST_F(SavedValueGuardTest, coin_sums_stay_in_the_32_bit_range) {
    struct Case {
        int balance;
        long long amount;
        int expected;
        bool logged;
    };
    // A sum that lands exactly on INT_MAX is not logged; one that would pass it is cut and logged.
    // INT_MAX plus LLONG_MAX overflows even 64 bits, so merely widening the sum is not enough. A
    // negative balance is kept: -50 plus 20 gives -30.
    const std::vector<Case> cases = {
        {6888, 100, 6988, false},          {INT_MAX - 5, 5, INT_MAX, false},
        {INT_MAX - 5, 10, INT_MAX, true},  {INT_MAX, LLONG_MAX, INT_MAX, true},
        {INT_MIN + 1, -10, INT_MIN, true}, {-50, 20, -30, false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(SavedValueGuard::addCoins(c.balance, c.amount), c.expected)
            << c.balance << " + " << c.amount;
        EXPECT_EQ(log.count("user_coin_counts"), c.logged ? 1u : 0u)
            << c.balance << " + " << c.amount;
    }
}

} // namespace
} // namespace vf::test
