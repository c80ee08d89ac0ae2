// Watching a round's replay in the game's own screens: it plays the round again on its own
// saved values, answers the player's keys and fingers at its controls alone, leaves the
// player's save as it was, and refuses or stops with a line on screen.
#include "game/harness/WatchSession.h"

#include "engine/core/Stage.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Language.h"
#include "game/app/AppDelegate.h"
#include "game/app/HomeScene.h"
#include "game/data/UserDataManager.h"
#include "game/combat/FightLayer.h"
#include "game/harness/ReplayShelf.h"
#include "game/harness/WindowReplays.h"
#include "game/meta/RecordsLayer.h"
#include "game/play/GameEndScene.h"
#include "game/play/RefusedReplayLayer.h"
#include "game/play/WatchLayer.h"
#include "tests/game/harness/ProgramRun.h"
#include "tests/game/meta/FighterSceneTestSupport.h"
#include "tests/support/GameTest.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vf::test {
namespace {

namespace fs = std::filesystem;
using harness_test::reportNumber;
using harness_test::runProgram;

// Reads in binary so that line ends arrive unchanged. A file that can't be opened gives an empty
// string and no error.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One round of the pilot's, recorded by the program itself, and what its report said of it.
struct RecordedRound {
    // Made by its initializer, before the constructor's body puts the data directory inside it.
    fs::path folder = harness_test::freshFolder();
    std::string report;
    fs::path tape() const { return folder / "replays" / "last.tape"; }
    // Seed 11 and eight seconds of autopilot give a round whose distance, points and coins are in
    // the JSON report, which the first test compares with the watched round.
    RecordedRound() {
        report = runProgram({"--headless", "--round", "--autoplay", "--seconds", "8", "--seed", "11", "--report",
                             "json", "--data-dir", (folder / "data").string()})
                     .out;
        // Moves the replays out of the data directory to where tape() looks for them. This form of
        // rename throws if the run left no such folder.
        fs::rename(folder / "data" / "replays", folder / "replays");
    }
    ~RecordedRound() { fs::remove_all(folder); }
};

// The round is recorded at the first call and shared by the tests of this process; the folder goes
// when the process ends. Tests must not write to this tape: those that need a changed one save a
// copy in their own data directory.
const RecordedRound& recorded() {
    static const RecordedRound round;
    return round;
}

class WatchSessionTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // A fatal failure in SetUp skips the test's body, so a recording that went wrong shows its
        // report instead of a row of later failures.
        ASSERT_TRUE(fs::exists(recorded().tape())) << recorded().report;
        ASSERT_TRUE(launch(app_));
        frames(2);
        // The player's own values, which a watch must leave as they are.
        KeyValueStore::shared().setInt("user_coin_counts", 4321);
        // The file must hold the 4321 coins before it is read on the next line; otherwise the
        // later comparison would start from an older save.
        KeyValueStore::shared().flush();
        saveBefore_ = contents(fs::path(dataDir()) / "vantaflux.save");
        entriesBefore_ = KeyValueStore::shared().entries();
    }
    void TearDown() override {
        // Some tests finish with the watch still open, such as the one that stops at a difference,
        // and a failed one may stop anywhere. The session is ended while the game under it still
        // stands.
        if (WatchSession* session = WatchSession::active()) session->endNow();
        GameTest::TearDown();
    }

    WatchSession* watch() const { return WatchSession::active(); }
    WatchLayer* controls() const { return watch() ? watch()->controls() : nullptr; }

    // A failed ASSERT in here leaves only this helper, not the test that called it, so tests check
    // watch() again before they rely on it.
    void begin(const fs::path& tape = recorded().tape()) {
        std::string why;
        ASSERT_EQ(WatchSession::begin(tape.string(), WatchSession::Afterwards::Home, why),
                  WatchSession::Refusal::None)
            << why;
    }

    // One frame of a window's display, as its loop runs it: the steps the watch asks for.
    void displayFrame() {
        // A paused watch asks for 0 steps. Then stepsFor is the only call made in the frame, so
        // this is where the controls have to hear queued keys and touches.
        const int steps = watch() ? watch()->stepsFor(1) : 1;
        for (int i = 0; i < steps; ++i) {
            // The session is looked up again at each point because it can end during a frame, as
            // it does after the player leaves. The two calls must enclose the step in this order.
            if (watch()) watch()->beforeStep();
            frames(1);
            if (watch()) watch()->afterStep();
        }
    }
    void displayFrames(int n) {
        for (int i = 0; i < n; ++i)
            displayFrame();
    }
    // The person at the window: a key, and a tap, each pressed and let go.
    void playerKey(KeyCode k) {
        // Press and release go into separate display frames, so the controls see the key down
        // before it comes up.
        Stage::instance().queueInput({InputEvent::Kind::KeyPressed, 0, {}, k});
        displayFrame();
        Stage::instance().queueInput({InputEvent::Kind::KeyReleased, 0, {}, k});
        displayFrame();
    }
    void playerTap(const Node* on) {
        ASSERT_NE(on, nullptr);
        // The cast is unchecked: pass buttons only. The point is worked out once, so press and
        // release land on the same spot even if the button moves in between.
        const Rect r = static_cast<const Button*>(on)->worldBounds();
        const Vec2 at{r.getMidX(), r.getMidY()};
        Stage::instance().queueInput({InputEvent::Kind::TouchBegan, 0, at});
        displayFrame();
        Stage::instance().queueInput({InputEvent::Kind::TouchEnded, 0, at});
        displayFrame();
    }
    void playToTheEnd() {
        // The cap keeps a replay that never finishes from hanging the tests. It gives no sign when
        // it is reached, so callers check isOver or hasStopped themselves.
        for (int i = 0; i < 20000 && watch() && !watch()->isOver() && !watch()->hasStopped(); ++i)
            displayFrame();
    }

    AppDelegate app_;
    std::string saveBefore_;
    std::vector<std::pair<std::string, std::string>> entriesBefore_;
};

TEST_F(WatchSessionTest, watching_plays_the_round_again_and_the_players_save_stays_as_it_was) {
    begin();
    // Faster, as a player would: the round is the same at any speed.
    playerKey(KeyCode::Num3);
    playToTheEnd();
    ASSERT_NE(watch(), nullptr);
    EXPECT_TRUE(watch()->isOver());
    EXPECT_FALSE(watch()->hasStopped());
    EXPECT_EQ(controls()->notice(), "watch_over.png");
    // The round's screen stays up behind the notice, so its totals can still be read until the
    // player leaves.
    const FightLayer* round = findScreen<FightLayer>();
    ASSERT_NE(round, nullptr);
    // The casts to long give the three pairs one type, which a braced list in a for loop needs.
    for (const auto& [key, value] : {std::pair{"distance", long(round->distance)}, {"points", long(round->turnMark)},
                                     {"coins", long(round->turnCoins)}})
        EXPECT_EQ(value, reportNumber(recorded().report, key)) << key;

    playerKey(KeyCode::Back);
    displayFrame(); // the window's next frame leaves
    frames(1);
    EXPECT_EQ(watch(), nullptr);
    EXPECT_NE(findScreen<HomeScene>(), nullptr);
    // The store must be back in the player's folder before its entries say anything about the
    // player's save.
    EXPECT_EQ(KeyValueStore::shared().directory(), dataDir());
    EXPECT_EQ(KeyValueStore::shared().entries(), entriesBefore_);
    // Writes out any change still waiting in memory, so that the file comparison would catch it.
    KeyValueStore::shared().flush();
    EXPECT_EQ(contents(fs::path(dataDir()) / "vantaflux.save"), saveBefore_);
}

TEST_F(WatchSessionTest, the_controls_answer_the_players_keys_and_fingers_and_the_game_hears_none) {
    begin();
    displayFrames(30);
    // The rows build on each other, each starting from the state the last one left. The speeds are
    // 1, 2 and 4, so Num3 gives 4. Tab takes 1 to 2, GamepadX takes 2 to 4, and GamepadY takes 4
    // to 1. GamepadA then pauses, and Enter lets it run again.
    const struct {
        KeyCode key;
        bool paused;
        int speed;
    } keys[] = {
        {KeyCode::Space, true, 1},   {KeyCode::P, false, 1},           {KeyCode::Num2, false, 2},
        {KeyCode::Num3, false, 4},   {KeyCode::Num1, false, 1},        {KeyCode::Tab, false, 2},
        {KeyCode::GamepadX, false, 4}, {KeyCode::GamepadY, false, 1},  {KeyCode::GamepadA, true, 1},
        {KeyCode::Enter, false, 1},  {KeyCode::GamepadStart, true, 1}, {KeyCode::GamepadStart, false, 1},
    };
    for (const auto& k : keys) {
        playerKey(k.key);
        EXPECT_EQ(watch()->isPaused(), k.paused) << int(k.key);
        EXPECT_EQ(watch()->speed(), k.speed) << int(k.key);
    }
    // Paused, no step runs: the replayed game stands still while the controls still hear.
    playerKey(KeyCode::Space);
    const uint64_t at = watch()->framesPlayed();
    displayFrames(10);
    EXPECT_EQ(watch()->framesPlayed(), at);
    // The button is pressed while paused, so touches too must be heard when no step runs.
    playerTap(controls()->pauseButton());
    EXPECT_FALSE(watch()->isPaused());
    playerTap(controls()->speedButton(4));
    EXPECT_EQ(watch()->speed(), 4);
    EXPECT_TRUE(controls()->speedButton(4)->isHighlighted());
    EXPECT_FALSE(controls()->speedButton(1)->isHighlighted());
    playerTap(controls()->speedButton(1));
    EXPECT_EQ(watch()->speed(), 1);
    // The player's arrow held and a finger on the game steer nothing of the replay's.
    Stage::instance().queueInput({InputEvent::Kind::KeyPressed, 0, {}, KeyCode::Right});
    displayFrame();
    // Checked while the key is still held: the watch has to take it before the game's own key
    // state learns of it.
    EXPECT_FALSE(Stage::instance().events().isKeyDown(KeyCode::Right));
    Stage::instance().queueInput({InputEvent::Kind::KeyReleased, 0, {}, KeyCode::Right});
    Stage::instance().queueInput({InputEvent::Kind::TouchBegan, 0, {384, 300}});
    displayFrames(3);
    Stage::instance().queueInput({InputEvent::Kind::TouchMoved, 0, {500, 400}});
    displayFrames(3);
    Stage::instance().queueInput({InputEvent::Kind::TouchEnded, 0, {500, 400}});
    // The recorded checksums do the checking: had the arrow or the drag steered anything, the
    // round would differ from its recording and the watch would stop.
    playToTheEnd();
    EXPECT_FALSE(watch()->hasStopped()) << "the player's input reached the replayed game";
    // LEAVE by finger.
    playerTap(controls()->leaveButton());
    displayFrame();
    frames(1);
    EXPECT_EQ(watch(), nullptr);
    EXPECT_NE(findScreen<HomeScene>(), nullptr);
}

TEST_F(WatchSessionTest, a_replay_of_another_version_or_a_damaged_file_is_refused_with_its_line_in_both_languages) {
    std::string tape = contents(recorded().tape());
    const auto at = tape.find("\nprogram ");
    // The length runs from the line break before "program" up to the next one, which stays in
    // place, so exactly one line is exchanged and the rest of the tape still reads.
    tape.replace(at, tape.find('\n', at + 1) - at, "\nprogram 0.0.9");
    const fs::path other = fs::path(dataDir()) / "other.tape", cut = fs::path(dataDir()) / "cut.tape";
    std::ofstream(other) << tape;
    // Half the text has lost its end record, so it is refused as damaged. The temporary streams
    // close at the end of their statements, so both files are complete before they are read.
    std::ofstream(cut) << tape.substr(0, tape.size() / 2);
    const struct {
        fs::path file;
        WatchSession::Refusal refusal;
        const char* line;
    } cases[] = {{other, WatchSession::Refusal::OtherVersion, "watch_refused.png"},
                 {cut, WatchSession::Refusal::Unreadable, "watch_damaged.png"},
                 {fs::path(dataDir()) / "none.tape", WatchSession::Refusal::Unreadable, "watch_damaged.png"}};
    for (bool chinese : {false, true}) {
        setLanguageOverride(chinese);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.file.string() + (chinese ? " zh" : " en"));
            std::string why;
            // Calls the session directly, because the fixture's begin() insists on success. A
            // missing file is refused in the same way as a damaged one.
            EXPECT_EQ(WatchSession::begin(c.file.string(), WatchSession::Afterwards::Home, why), c.refusal);
            EXPECT_FALSE(why.empty());
            EXPECT_EQ(watch(), nullptr);
            EXPECT_EQ(WatchSession::refusalPicture(c.refusal), std::string(c.line));
            RefusedReplayLayer* shown = RefusedReplayLayer::showOverRunningScene(c.line);
            ASSERT_NE(shown, nullptr);
            EXPECT_NE(findBySpriteFrame(c.line), nullptr) << "the line's picture";
            // Closing the line here also clears the screen for the next case, whose picture may be
            // the same.
            key(KeyCode::Space);
            EXPECT_EQ(findBySpriteFrame(c.line), nullptr) << "any key closes it";
        }
    }
    EXPECT_EQ(KeyValueStore::shared().entries(), entriesBefore_);
}

TEST_F(WatchSessionTest, a_replay_that_plays_another_way_stops_at_the_first_difference_with_a_notice) {
    std::string tape = contents(recorded().tape());
    // The space after 120 keeps the search from stopping at a frame such as 1200.
    const auto at = tape.find("\ncheck 120 ");
    ASSERT_NE(at, std::string::npos);
    char& digit = tape[at + std::string("\ncheck 120 ").size()];
    // The digit always changes and stays valid hex, so the tape still loads and the difference
    // appears only in play.
    digit = digit == '0' ? '1' : '0';
    const fs::path changed = fs::path(dataDir()) / "changed.tape";
    std::ofstream(changed) << tape;
    begin(changed);
    playToTheEnd();
    ASSERT_NE(watch(), nullptr);
    EXPECT_TRUE(watch()->hasStopped());
    // The checksum at 60 still matches and the one at 120 does not, so the watch stops at that
    // very frame.
    EXPECT_EQ(watch()->framesPlayed(), 120u);
    EXPECT_EQ(controls()->notice(), "watch_desync.png");
    EXPECT_NE(findBySpriteFrame("watch_desync.png"), nullptr);
}

// The records panel offers a watch button on each place whose replay reads, and the results
// offer the last round's; pressing one starts the watch.
TEST_F(WatchSessionTest, the_records_offer_each_place_with_a_replay_and_the_results_the_last_round) {
    WindowReplays replays(dataDir());
    replays.installHooks();
    // The marks fall from 9000 to 7000, so the rows come out in this order: a good replay, a
    // damaged one, none at all.
    const RoundRecord kept{9000, 800, 1, 20260310}, damaged{8000, 700, 1, 20260310}, none{7000, 600, 1, 20260310};
    for (const RoundRecord& r : {kept, damaged, none}) ASSERT_GT(RoundRecords::enter(r), 0);
    const std::vector<RoundRecord> table = RoundRecords::load();
    ReplayShelf shelf(dataDir());
    std::string error;
    ASSERT_TRUE(shelf.fileRound(contents(recorded().tape()), kept.mark, kept.distance, table, error)) << error;
    // Written by hand under the name the shelf gives this record. Its end has no frame number, so
    // it can't be read as a tape.
    std::ofstream(fs::path(shelf.folder()) / ReplayShelf::fileNameFor(damaged)) << "vantaflux-tape 2\nend";

    RecordsLayer* panel = RecordsLayer::showOverRunningScene();
    ASSERT_NE(panel, nullptr);
    frames(1);
    const auto& rows = panel->getRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[0].watch, nullptr);
    EXPECT_EQ(rows[1].watch, nullptr) << "a damaged replay gives no button";
    EXPECT_EQ(rows[2].watch, nullptr);
    // Opening the panel has set the unreadable file aside under a longer name.
    EXPECT_TRUE(fs::exists(fs::path(shelf.folder()) / (ReplayShelf::fileNameFor(damaged) + ".damaged")));
    tap(centreOf(rows[0].watch.get()));
    EXPECT_EQ(watch(), nullptr) << "not in the middle of the frame of the press";
    // The press only leaves a request; the watch begins here, once the step is over.
    replays.afterStep();
    ASSERT_NE(watch(), nullptr);
    watch()->endNow();
    frames(1);

    UserDataManager::getInstance()->setIsFirstToFighterScene(false); // no guide in front
    runScene(GameEndScene::createScene());
    GameEndScene* results = findScreen<GameEndScene>();
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->getWatchLastButton(), nullptr);
    tap(centreOf(results->getWatchLastButton()));
    replays.afterStep();
    EXPECT_NE(watch(), nullptr);
}

} // namespace
} // namespace vf::test
