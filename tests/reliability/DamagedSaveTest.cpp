// Damaged and tampered save files, each given to the real program: it starts, shows the home
// scene, then plays a headless round on the same folder. A file the reader refuses is set aside
// exactly once (the second run finds a good file); values of the wrong type or out of range are
// logged with their key and the game goes on with the default.
#include "engine/services/KeyValueStore.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/reliability/RunProgram.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// The edited_digit row searches the file for 4321, so the coin value here and the text there must
// stay the same.
const Lines kGoodValues = {{"audio_effect", "false"},
                           {"launch_count_v_201", "3"},
                           {"user_best_mark", "1200"},
                           {"user_coin_counts", "4321"}};

std::string goodFile() {
    return vf::KeyValueStore::sealLines(kGoodValues);
}

// Cuts by bytes and rounds down: a share of 0.5 keeps 100 bytes of 201. The share must lie between
// 0 and 1.
std::string prefixOf(double share) {
    const std::string text = goodFile();
    return text.substr(0, size_t(double(text.size()) * share));
}

// The bytes come from a formula, not a random source, so a failure repeats. The multiplier is odd,
// so all 256 byte values turn up, zero included; the largest product, 2999 * 7919, is below 24
// million and fits an int.
std::string garbage() {
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += char((i * 7919 + 13) % 256);
    return bytes;
}

// The name also becomes part of the GoogleTest name, so it must be unique and made of letters,
// digits and underscores.
struct DamagedSave {
    const char* name;
    std::string contents;
    bool setAside;               // the reader refuses the file
    std::vector<std::string> rejectedKeys; // keys logged as unusable
    const char* skipBecause = nullptr;     // a known fault, until it is fixed
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedSave. Printing the name alone keeps a value of 100000 characters out of the output.
void PrintTo(const DamagedSave& save, std::ostream* out) {
    *out << save.name;
}

std::vector<DamagedSave> cases() {
    Lines duplicate = kGoodValues;
    duplicate.push_back({"user_coin_counts", "999999"});
    // Rows built with sealLines() are well formed around their flaw, so a refusal or a log line
    // comes from the flaw itself. 2147483648 is one more than a 32-bit int holds. Negative coins
    // must be logged, while the negative index and grade need no line. An empty key list does not
    // claim that nothing was logged.
    return {
        {"empty", "", true, {}},
        {"header_cut", prefixOf(0.1), true, {}},
        {"body_cut", prefixOf(0.5), true, {}},
        {"end_line_cut", prefixOf(0.97), true, {}},
        {"no_final_newline", goodFile().substr(0, goodFile().size() - 1), true, {}},
        {"garbage", garbage(), true, {}},
        {"edited_digit", [] {
             std::string text = goodFile();
             // Turns 4321 into 9321 in place: the length stays the same, and the row expects the
             // file to be kept.
             text[text.find("4321")] = '9';
             return text;
         }(), false, {}},
        {"duplicate_key", vf::KeyValueStore::sealLines(duplicate), true, {}},
        {"bad_utf8_value", vf::KeyValueStore::sealLines({{"user_coin_counts", "12\xff\xfe"}}), true, {}},
        {"wrong_types",
         vf::KeyValueStore::sealLines({{"audio_effect", "maybe"}, {"user_coin_counts", "lots"}}),
         false, {"audio_effect", "user_coin_counts"}},
        {"huge_numbers",
         vf::KeyValueStore::sealLines({{"user_best_mark", "99999999999999999999"},
                                       {"user_coin_counts", "2147483648"}}),
         false, {"user_best_mark", "user_coin_counts"}},
        {"negative_numbers",
         vf::KeyValueStore::sealLines({{"daily_reward_index", "-7"}, {"fighter_grade_3", "-2"}}), false, {}},
        {"negative_coins", vf::KeyValueStore::sealLines({{"user_coin_counts", "-5"}}), false,
         {"user_coin_counts"}},
        {"impossible_fighter",
         vf::KeyValueStore::sealLines({{"in_use_fighter_index", "12"}, {"fighter_grade_1", "99"}}),
         false, {}},
        {"unknown_keys", vf::KeyValueStore::sealLines({{"zz_from_a_later_version", "1"}}), false, {}},
        {"very_long_lines",
         vf::KeyValueStore::sealLines({{"user_coin_counts", std::string(100000, '9')},
                                       {"zz_" + std::string(70000, 'k'), "1"}}),
         false, {"user_coin_counts"}},
    };
}

class DamagedSaveTest : public ::testing::TestWithParam<DamagedSave> {};

TEST_P(DamagedSaveTest, program_starts_shows_home_plays_a_round_and_sets_a_refused_file_aside_once) {
    const DamagedSave& save = GetParam();
    if (save.skipBecause) GTEST_SKIP() << save.skipBecause;
    vf::test::TempDir folder;
    const std::string mainPath = folder.file(vf::KeyValueStore::kFileName);
    vf::test::writeAll(mainPath, save.contents);

    const vf::test::ProgramRun home = vf::test::runProgram(
        {"--headless", "--seconds", "5", "--seed", "1", "--data-dir", folder.path(), "--report", "json"});
    ASSERT_EQ(home.exitCode, 0) << home.err;
    EXPECT_NE(home.out.find("\"HomeScene\""), std::string::npos) << home.out;

    // Uses the same folder with the file as the first run left it, so this run also tests what the
    // first one saved.
    const vf::test::ProgramRun round = vf::test::runProgram({"--headless", "--round", "--seconds", "8", "--seed",
                                                             "2", "--data-dir", folder.path(), "--report", "json"});
    ASSERT_EQ(round.exitCode, 0) << round.err;
    EXPECT_NE(round.out.find("\"FightLayer\""), std::string::npos) << round.out;
    EXPECT_NE(round.out.find("\"distance\""), std::string::npos) << round.out;

    // Listed after both runs, so a size of one also says that the second run set nothing more
    // aside.
    const std::vector<std::string> aside = vf::test::damagedFiles(folder.path());
    if (save.setAside) {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(vf::test::readAll(folder.file(aside[0])), save.contents);
        EXPECT_EQ(home.errLinesWith("damaged"), 1) << home.err;
    } else {
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(home.errLinesWith("damaged"), 0) << home.err;
    }
    EXPECT_EQ(round.errLinesWith("damaged"), 0) << "the first run left a file the second refuses:\n" << round.err;
    // The = after the key keeps a longer key that starts the same from matching; several lines for
    // one key are accepted.
    for (const std::string& key : save.rejectedKeys)
        EXPECT_GE(home.errLinesWith(key + "="), 1) << "no line names " << key << ":\n" << home.err;

    // Whatever the file held, the program leaves a file it reads back.
    std::string why;
    EXPECT_TRUE(vf::KeyValueStore::parse(vf::test::readAll(mainPath), &why)) << why;
    // A key the program does not know must outlast both runs with its value. The name is a const
    // char*, so it is made a string to compare the text and not the pointer.
    if (std::string(save.name) == "unknown_keys") {
        EXPECT_NE(vf::test::readAll(mainPath).find("zz_from_a_later_version=1"), std::string::npos);
    }
}

// Without the last argument the tests would be named by number instead of by row.
INSTANTIATE_TEST_SUITE_P(Saves, DamagedSaveTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<DamagedSave>& info) { return std::string(info.param.name); });

} // namespace
