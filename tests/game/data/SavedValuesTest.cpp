/*
 * Checks the text listing of saved values, one key=value line for each key. Values come out as the
 * game would read them: an absent key shows its default and an impossible value its corrected
 * reading, while an unknown key is left out. Rounds in the record table follow after the fixed
 * keys. Both tests fill the shared store first and then print into a string stream.
 */
#include "game/data/SavedValues.h"

#include "engine/services/KeyValueStore.h"
#include "game/data/RoundRecords.h"
#include "tests/game/data/GameDataTest.h"

#include <sstream>

namespace vf::test {
namespace {

using SavedValuesTest = GameDataTest;

TEST_F(SavedValuesTest, prints_every_key_in_table_order_with_defaults_for_absent_keys) {
    data()->setUserCoinCounts(12);
    data()->setIsAudioEffectOn(false);
    data()->setFighterGradeByIndex(4, 2);
    // This key is in the store but not in the table, so the exact comparison below fails if it is
    // printed.
    KeyValueStore::shared().setInt("unrelated_key", 5);
    std::ostringstream out;
    printSavedValues(out);
    // The whole text is compared, so a key added, renamed or moved in the table must be changed
    // here too. Three lines differ from the defaults because of the setters above: the effect
    // switch, the coins and fighter 4. cur_day=68 was not stored; it is the fixture's date, 10
    // March 2026, counted from 0.
    EXPECT_EQ(out.str(), "audio_effect=false\n"
                         "background_music=true\n"
                         "user_best_mark=0\n"
                         "user_best_distance=0\n"
                         "user_coin_counts=12\n"
                         "one_turn_mark=0\n"
                         "one_turn_distance=0\n"
                         "one_turn_coin_counts=0\n"
                         "user_hint_index=1\n"
                         "launch_count_v_201=0\n"
                         "fighter_grade_1=3\n"
                         "fighter_grade_2=0\n"
                         "fighter_grade_3=0\n"
                         "fighter_grade_4=2\n"
                         "fighter_grade_5=0\n"
                         "fighter_grade_6=0\n"
                         "fighter_grade_7=0\n"
                         "in_use_fighter_index=1\n"
                         "bomb_count=6\n"
                         "invincible_count=6\n"
                         "capture_count=6\n"
                         "is_first_in_game=true\n"
                         "is_used_prop=false\n"
                         "is_first_died=true\n"
                         "is_first_to_fighter_scene=true\n"
                         "cur_day=68\n"
                         "latest_launch_date=0\n"
                         "daily_reward_index=-1\n"
                         "is_daily_reward_valide=true\n"
                         "isFirstSpin=true\n"
                         "background_music_index=-1\n"
                         "background_index=-1\n"
                         "share_success_count=0\n"
                         "effects_volume=10\n"
                         "music_volume=10\n"
                         "reduce_flashes=false\n"
                         "reduce_shaking=0\n"
                         "show_hitbox=false\n"
                         "resume_countdown=false\n"
                         "language_choice=0\n"
                         "steering_speed=5\n"
                         "start_fullscreen=false\n"
                         "vsync=true\n"
                         "key_up=6\n"
                         "key_down=7\n"
                         "key_left=8\n"
                         "key_right=9\n"
                         "key_capture=18\n"
                         "key_bomb=19\n"
                         "key_invincible=20\n"
                         "key_pause=17\n"
                         "pad_up=31\n"
                         "pad_down=32\n"
                         "pad_left=33\n"
                         "pad_right=34\n"
                         "pad_capture=27\n"
                         "pad_bomb=25\n"
                         "pad_invincible=26\n"
                         "pad_pause=29\n");

    // The listing above has no record lines because the table was empty. One round adds the four
    // lines of place 1 and nothing for the places after it.
    RoundRecords::enter({300, 40, 2, 20261224});
    std::ostringstream withRecords;
    printSavedValues(withRecords);
    EXPECT_EQ(withRecords.str(), out.str() + "record_1_mark=300\n"
                                             "record_1_distance=40\n"
                                             "record_1_fighter=2\n"
                                             "record_1_date=20261224\n");
}

// An edited file's impossible value is listed as the game reads it, for each kind of value.
TEST_F(SavedValuesTest, an_edited_value_is_listed_as_the_game_reads_it) {
    struct Case {
        const char* key;
        int stored;
        const char* listed;
    };
    // A number outside its range goes to the nearest end, so 11 becomes 10 and 0 becomes 1. A
    // binding that is not accepted falls back to its default, here 19 or 29. The launch count is
    // not corrected and is listed as stored.
    const Case cases[] = {
        {"bomb_count", -5, "bomb_count=0\n"},
        {"effects_volume", 11, "effects_volume=10\n"},
        {"steering_speed", 0, "steering_speed=1\n"},
        {"key_bomb", int(KeyCode::Back), "key_bomb=19\n"},
        {"pad_pause", 999, "pad_pause=29\n"},
        {"launch_count_v_201", -3, "launch_count_v_201=-3\n"},
    };
    // Bad values from earlier cases stay in the store, which does not matter because only the
    // case's own line is looked for.
    for (const Case& c : cases) {
        KeyValueStore::shared().setInt(c.key, c.stored);
        std::ostringstream out;
        printSavedValues(out);
        // The newline in the sought text matters: without it, steering_speed=1 would also match
        // steering_speed=10.
        EXPECT_NE(out.str().find(c.listed), std::string::npos) << c.key;
    }
}

} // namespace
} // namespace vf::test
