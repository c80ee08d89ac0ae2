// The replays folder keeps the last round's replay and one for each place of the ten best, and
// a player's replay watched plays the very round again without touching the player's save.
#include "game/harness/ReplayShelf.h"
#include "tests/game/harness/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using harness_test::reportNumber;
using harness_test::runProgram;

// The smallest tape, told apart by its program field.
std::string tape(const std::string& tag = "0.1.0") { return "vantaflux-tape 2\nprogram " + tag + "\nend 0\n"; }
const std::string kTape = tape();

std::set<std::string> filesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

RoundRecord record(int mark, int distance) { return {mark, distance, 1, 20270103}; }

struct ShelfFolder : ::testing::Test {
    fs::path data = harness_test::freshFolder();
    ~ShelfFolder() override { fs::remove_all(data); }
};

using ReplayShelfTest = ShelfFolder;

TEST_F(ReplayShelfTest, the_ten_best_keep_exactly_their_replays_as_places_shift) {
    ReplayShelf shelf(data.string());
    std::vector<RoundRecord> table;
    std::string error;
    // Ten rounds fill the table, each worse than the one before.
    for (int n = 0; n < RoundRecords::kPlaces; ++n) {
        const RoundRecord r = record(1000 - n * 10, 500);
        ASSERT_EQ(RoundRecords::place(table, r), n + 1);
        ASSERT_TRUE(shelf.fileRound(tape(std::to_string(n)), r.mark, r.distance, table, error)) << error;
    }
    std::set<std::string> expected{ReplayShelf::kLastRound};
    for (const RoundRecord& r : table) expected.insert(ReplayShelf::fileNameFor(r));
    EXPECT_EQ(filesIn(shelf.folder()), expected);

    // A round enters third: the tenth place drops off and its replay goes; the places below
    // the new one move down and keep theirs, byte for byte.
    const RoundRecord dropped = table.back(), moved = table[5], entering = record(985, 500);
    const std::string movedBefore = contents(fs::path(shelf.replayFor(moved)));
    ASSERT_EQ(RoundRecords::place(table, entering), 3);
    ASSERT_TRUE(shelf.fileRound(tape("new"), entering.mark, entering.distance, table, error)) << error;
    expected.erase(ReplayShelf::fileNameFor(dropped));
    expected.insert(ReplayShelf::fileNameFor(entering));
    EXPECT_EQ(filesIn(shelf.folder()), expected);
    EXPECT_EQ(shelf.replayFor(dropped), "");
    EXPECT_EQ(contents(fs::path(shelf.replayFor(moved))), movedBefore);
    EXPECT_EQ(contents(fs::path(shelf.replayFor(entering))), tape("new"));

    // A round that does not enter replaces only the last round's replay.
    ASSERT_EQ(RoundRecords::place(table, record(1, 1)), 0);
    ASSERT_TRUE(shelf.fileRound(tape("poor"), 1, 1, table, error)) << error;
    EXPECT_EQ(filesIn(shelf.folder()), expected);
    EXPECT_EQ(contents(fs::path(shelf.lastRound())), tape("poor"));
}

// A round is filed beside the place that holds its points and its distance both; of equal
// rounds, the newest (below the older one) takes it, and the older keeps its own.
TEST_F(ReplayShelfTest, a_round_is_filed_beside_its_own_place_among_equal_points_and_equal_rounds) {
    ReplayShelf shelf(data.string());
    std::vector<RoundRecord> table;
    std::string error;
    const RoundRecord older{900, 400, 1, 20270102}, farther{900, 450, 1, 20270102}, newer{900, 400, 2, 20270103};
    for (const auto& [round, tag] : {std::pair{older, "older"}, std::pair{farther, "farther"}, std::pair{newer, "newer"}}) {
        ASSERT_GT(RoundRecords::place(table, round), 0);
        ASSERT_TRUE(shelf.fileRound(tape(tag), round.mark, round.distance, table, error)) << error;
    }
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(contents(fs::path(shelf.replayFor(older))), tape("older"));
    EXPECT_EQ(contents(fs::path(shelf.replayFor(farther))), tape("farther"));
    EXPECT_EQ(contents(fs::path(shelf.replayFor(newer))), tape("newer"));
    EXPECT_EQ(contents(fs::path(shelf.lastRound())), tape("newer"));
}

TEST_F(ReplayShelfTest, a_damaged_replay_is_set_aside_and_its_place_has_none) {
    ReplayShelf shelf(data.string());
    const std::vector<RoundRecord> table{record(900, 400), record(800, 300)};
    std::string error;
    ASSERT_TRUE(shelf.fileRound(kTape, 900, 400, table, error)) << error;
    ASSERT_TRUE(shelf.fileRound(kTape, 800, 300, table, error)) << error;
    const fs::path damaged = fs::path(shelf.folder()) / ReplayShelf::fileNameFor(table[0]);
    // Cut short, as by a disk that filled up under another program.
    std::ofstream(damaged, std::ios::trunc) << kTape.substr(0, 20);
    // A write a crash cut short.
    std::ofstream(fs::path(shelf.folder()) / "last.tape.partial-abc123") << "vantaflux";

    EXPECT_EQ(shelf.replayFor(table[0]), "");
    EXPECT_TRUE(fs::exists(damaged.string() + ".damaged"));
    EXPECT_FALSE(fs::exists(damaged));
    EXPECT_NE(shelf.replayFor(table[1]), "");
    ASSERT_TRUE(shelf.fileRound(kTape, 1, 1, table, error)) << error;
    EXPECT_FALSE(fs::exists(fs::path(shelf.folder()) / "last.tape.partial-abc123"));
    EXPECT_TRUE(fs::exists(damaged.string() + ".damaged")) << "set aside while its place stays";
    ASSERT_TRUE(shelf.fileRound(kTape, 1, 1, {table[1]}, error)) << error;
    EXPECT_FALSE(fs::exists(damaged.string() + ".damaged")) << "gone with its place";
}

struct RecordedRound : ShelfFolder {
    fs::path save() const { return data / "vantaflux.save"; }
    fs::path replays() const { return data / "replays"; }
    harness_test::ProgramRun play() {
        return runProgram({"--headless", "--round", "--autoplay", "--seconds", "6", "--seed", "11", "--report",
                           "json", "--data-dir", data.string()});
    }
};

using WatchReplayTest = RecordedRound;

TEST_F(WatchReplayTest, watching_a_round_shows_it_again_and_saves_nothing) {
    const auto played = play();
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_GT(reportNumber(played.out, "distance"), 0) << played.out;
    // The round entered the empty table: its replay sits beside its place too.
    const std::set<std::string> shelf = filesIn(replays());
    EXPECT_EQ(shelf.size(), 2u);
    EXPECT_TRUE(shelf.count(ReplayShelf::kLastRound));

    const std::string saveBefore = contents(save());
    ASSERT_FALSE(saveBefore.empty());
    const auto watched = runProgram({"--headless", "--watch", (replays() / ReplayShelf::kLastRound).string(), "--report", "json",
                                     "--data-dir", data.string()});
    ASSERT_EQ(watched.code, 0) << watched.err;
    for (const char* key : {"distance", "points", "coins"})
        EXPECT_EQ(reportNumber(watched.out, key), reportNumber(played.out, key)) << key << "\n" << watched.out;
    EXPECT_EQ(contents(save()), saveBefore);
    EXPECT_EQ(filesIn(replays()), shelf);
}

// The pilot goes through the home screen and the hangar first: the replay starts at the round's
// loading screen, mid-run (the clock then is not a whole second), and holds that round alone.
TEST_F(WatchReplayTest, a_replay_holds_its_round_alone_from_its_loading_screen_on) {
    const auto played = runProgram({"--headless", "--autoplay", "--seconds", "40", "--seed", "5", "--report", "json",
                                    "--data-dir", data.string()});
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_NE(played.out.find("\"HomeScene\""), std::string::npos) << played.out;
    ASSERT_GT(reportNumber(played.out, "distance"), 0) << played.out;
    const auto watched = runProgram({"--headless", "--watch", (replays() / ReplayShelf::kLastRound).string(), "--report", "json"});
    ASSERT_EQ(watched.code, 0) << watched.err;
    EXPECT_NE(watched.out.find("\"screens\":[\"LoadingScene\","), std::string::npos) << watched.out;
    EXPECT_LT(reportNumber(watched.out, "frames"), reportNumber(played.out, "frames"));
    for (const char* key : {"distance", "points", "coins"})
        EXPECT_EQ(reportNumber(watched.out, key), reportNumber(played.out, key)) << key << "\n" << watched.out;
}

TEST_F(WatchReplayTest, a_replay_from_another_version_is_refused_with_its_line) {
    ASSERT_EQ(play().code, 0);
    std::string tape = contents(replays() / ReplayShelf::kLastRound);
    const auto at = tape.find("\nprogram ");
    ASSERT_NE(at, std::string::npos);
    tape.replace(at, tape.find('\n', at + 1) - at, "\nprogram 0.0.9");
    const fs::path other = data / "other.tape";
    std::ofstream(other) << tape;
    const auto watched = runProgram({"--headless", "--watch", other.string()});
    EXPECT_EQ(watched.code, 1);
    EXPECT_NE(watched.err.find("was made by vantaflux 0.0.9"), std::string::npos) << watched.err;
    EXPECT_NE(watched.err.find("cannot be watched"), std::string::npos) << watched.err;
}

TEST_F(WatchReplayTest, a_replay_that_plays_another_way_stops_at_the_first_difference) {
    ASSERT_EQ(play().code, 0);
    std::string tape = contents(replays() / ReplayShelf::kLastRound);
    const auto at = tape.find("\ncheck 120 ");
    ASSERT_NE(at, std::string::npos);
    char& digit = tape[at + std::string("\ncheck 120 ").size()];
    digit = digit == '0' ? '1' : '0';
    const fs::path changed = data / "changed.tape";
    std::ofstream(changed) << tape;
    const auto watched = runProgram({"--headless", "--watch", changed.string()});
    EXPECT_EQ(watched.code, 1);
    EXPECT_NE(watched.err.find("differs from the tape at frame 120"), std::string::npos) << watched.err;
}

TEST_F(WatchReplayTest, each_place_of_a_long_run_replays_its_own_round) {
    // The monkey plays many short rounds, more than the table holds.
    const auto played = runProgram({"--headless", "--round", "--monkey", "3000", "--seed", "3", "--data-dir",
                                    data.string()});
    ASSERT_EQ(played.code, 0) << played.err;
    std::set<std::string> places = filesIn(replays());
    ASSERT_TRUE(places.erase(ReplayShelf::kLastRound));
    EXPECT_EQ(places.size(), size_t(RoundRecords::kPlaces));
    for (const std::string& name : places) {
        SCOPED_TRACE(name);
        const auto watched = runProgram({"--headless", "--watch", (replays() / name).string(), "--report", "json"});
        ASSERT_EQ(watched.code, 0) << watched.err;
        // place-DATE-POINTS-DISTANCE-FIGHTER.tape: the replay's last round is that place's.
        const auto lastRound = watched.out.rfind("{\"distance\":");
        ASSERT_NE(lastRound, std::string::npos) << watched.out;
        const std::string round = watched.out.substr(lastRound);
        const std::string named = "-" + std::to_string(reportNumber(round, "points")) + "-" +
                                  std::to_string(reportNumber(round, "distance")) + "-";
        EXPECT_NE(name.find(named), std::string::npos) << round;
    }
}

} // namespace
