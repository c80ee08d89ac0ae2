// The committed tapes replay without a difference and still show what each was recorded for.
// A deliberate change to the game that alters them re-records them in the same commit, each
// from the saved values it needs: tests/tapes/record.sh build/dev/vantaflux
#include "tests/game/harness/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using harness_test::runProgram;

const fs::path kTapes = fs::path(VF_SOURCE_DIR) / "tests" / "tapes";

struct CommittedTape {
    const char* name;
    // Pieces of the replay's report that show the tape still plays what it was made for.
    std::vector<std::string> reportShows;
    long leastDistance = -1; // of the first round
};

const CommittedTape kCommittedTapes[] = {
    // A round past 2000 m, where the first rest phase begins.
    {"round_with_rest", {"\"crashes\":0"}, 2200},
    // The second crash ever costs 2000 of the 6888 coins; the round goes on.
    // The round's own coins are saved only when it ends, so the balance shows the payment alone.
    {"crash_and_paid_rebirth", {"\"crashes\":1", "\"ended\":false", "\"coin_balance\":4888"}},
    // A fresh installation's hangar guide: the paid upgrade of fighter 1, then its fight.
    {"hangar_purchase", {"\"GuideUpgradeLayer\"", "\"GuideFightLayer\"", "\"LoadingScene\""}},
    // A spin of the slot machine from the home scene, then a round.
    {"slot_spin", {"\"SlotLayer\"", "\"GameScene\""}},
};

TEST(ReplayTapesTest, every_committed_tape_replays_the_same_game) {
    size_t onDisk = 0;
    for (const auto& entry : fs::directory_iterator(kTapes))
        onDisk += entry.path().extension() == ".tape";
    EXPECT_EQ(onDisk, std::size(kCommittedTapes)) << "a tape in " << kTapes << " is not listed here";

    for (const CommittedTape& tape : kCommittedTapes) {
        SCOPED_TRACE(tape.name);
        const auto r = runProgram({"--replay", (kTapes / (std::string(tape.name) + ".tape")).string(),
                                   "--report", "json"});
        EXPECT_EQ(r.code, 0) << r.err;
        for (const std::string& piece : tape.reportShows)
            EXPECT_NE(r.out.find(piece), std::string::npos) << piece << " in " << r.out;
        EXPECT_GE(harness_test::reportNumber(r.out, "distance"), tape.leastDistance) << r.out;
        EXPECT_NE(r.out.find("\"missing_assets\":[]"), std::string::npos) << r.out;
    }
}

// Flips the hex digit `offset` digits into the value of the record that starts with `record`
// ("check 120"), as if the game had gone another way there.
void flipDigit(std::string& tape, const std::string& record, int offset) {
    const auto at = tape.find("\n" + record + " ");
    ASSERT_NE(at, std::string::npos) << record;
    const auto digit = at + record.size() + 2 + size_t(offset);
    tape[digit] = tape[digit] == '0' ? '1' : '0';
}

harness_test::ProgramRun replayChanged(const std::string& tape) {
    const fs::path changed = harness_test::freshFolder() / "changed.tape";
    std::ofstream(changed) << tape;
    const auto r = runProgram({"--replay", changed.string()});
    fs::remove_all(changed.parent_path());
    return r;
}

std::string committedTape(const std::string& name) {
    std::ifstream in(kTapes / (name + ".tape"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReplayTapesTest, a_checksum_that_differs_stops_the_replay_naming_its_frame) {
    std::string tape = committedTape("hangar_purchase");
    flipDigit(tape, "check 120", 0);
    const auto r = replayChanged(tape);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("differs from the tape at frame 120"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the node tree is the same as the tape's there"), std::string::npos) << r.err;
}

TEST(ReplayTapesTest, a_failed_check_names_the_first_node_that_differs_from_the_tape) {
    std::string tape = committedTape("hangar_purchase");
    flipDigit(tape, "check 120", 0);
    flipDigit(tape, "tree 120", 3 * 4); // the outline of node 3
    const auto r = replayChanged(tape);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("first node that differs from the tape: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(node 3)"), std::string::npos) << r.err;
}

} // namespace

namespace {

// A player's hand edit (a note of their own, a number past the 32-bit range, a misspelt
// switch) is recorded as the game read it, and the tape replays.
TEST(ReplayTapesTest, a_tape_recorded_on_a_hand_edited_save_replays) {
    const fs::path folder = harness_test::freshFolder();
    fs::create_directory(folder / "data");
    const std::string body = "audio_effect=yes\nmy note=keep this = fine\nuser_coin_counts=99999999999\n";
    std::ofstream(folder / "data" / "vantaflux.save")
        << "# vantaflux saved values 1\n" << body << "# end 3 00000000\n"; // the checksum edited away
    const fs::path tape = folder / "edited.tape";
    const auto recorded = runProgram({"--headless", "--autoplay", "--seconds", "3", "--seed", "4",
                                      "--data-dir", (folder / "data").string(), "--record", tape.string()});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    std::ifstream in(tape);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\nsaved my note=keep this = fine\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\nsaved user_coin_counts=99999999999\n"), std::string::npos);
    const auto replayed = runProgram({"--replay", tape.string()});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    fs::remove_all(folder);
}

} // namespace
