#include "game/meta/OptionsLayer.h"
#include "game/meta/ControlsLayer.h"

#include "engine/services/Audio.h"
#include "engine/services/Language.h"
#include "engine/services/RecordingAudioDevice.h"
#include "engine/services/WindowDisplay.h"
#include "engine/ui/FocusNavigator.h"
#include "game/combat/SteeringControls.h"
#include "game/data/ComfortOptions.h"
#include "game/meta/SettingLayer.h"
#include "game/play/LoadingScene.h"
#include "tests/game/meta/FighterSceneTestSupport.h"

#include <functional>

namespace vf::test {
namespace {

using Row = OptionsLayer::Row;

// A desktop window as the session offers it: opened as the saved values say, as main does.
class FakeWindowDisplay : public WindowDisplay {
  public:
    bool fullscreen = false, vsync = true, canChoose = true;
    bool isFullscreen() const override { return fullscreen; }
    void setFullscreen(bool on) override { fullscreen = on; }
    bool canChooseVsync() const override { return canChoose; }
    bool hasVsync() const override { return vsync; }
    void setVsync(bool on) override {
        if (canChoose) vsync = on;
    }
    void openAsSaved() {
        fullscreen = UserDataManager::getInstance()->getIsStartFullscreen();
        vsync = UserDataManager::getInstance()->getIsVsync();
    }
};

class OptionsLayerTest : public HangarTest {
  protected:
    void TearDown() override {
        WindowDisplay::install(nullptr);
        OptionsLayer::offerDisplayOptions(false);
        HangarTest::TearDown();
    }
    // The board as the desktop program shows it, over a window.
    void showOnDesktop() {
        OptionsLayer::offerDisplayOptions(true);
        window.openAsSaved();
        WindowDisplay::install(&window);
    }

    // The home scene, its settings panel, and the options board opened with OPTIONS.
    OptionsLayer* openBoard() {
        runScene(HomeScene::createScene());
        tap(centreOf(findScreen<HomeScene>()->getSettingButton()));
        auto* panel = findScreen<SettingLayer>();
        if (!panel || !panel->getOptionsButton()) return nullptr;
        tap(centreOf(panel->getOptionsButton()));
        return board();
    }
    OptionsLayer* board() const { return findScreen<OptionsLayer>(); }
    // OPTIONS again on the settings panel still open.
    OptionsLayer* openBoardAgain() {
        auto* panel = findScreen<SettingLayer>();
        if (!panel) return nullptr;
        tap(centreOf(panel->getOptionsButton()));
        return board();
    }

    // A saved value as a new process reads it from the disk: an integer, a switch as 0 or 1,
    // -1 when absen
    int savedOnDisk(const char* key) const {
        KeyValueStore disk;
        disk.open(dataDir());
        for (const auto& [name, value] : disk.entries())
            if (name == key) return value == "true" ? 1 : value == "false" ? 0 : std::stoi(value);
        return -1;
    }

    // What a new launch reads: the store reopened from the disk, the managers made afresh.
    void relaunch() {
        KeyValueStore::shared().close();
        UserDataManager::destroyInstance();
        AudioManager::destroyInstance();
        KeyValueStore::shared().open(dataDir());
        window.openAsSaved();
    }

    // The focus on the row `index` places down the board, by the down arrow.
    void focusRow(int index) {
        key(KeyCode::Down); // the first press shows the focus on the first row
        for (int i = 0; i < index; ++i)
            key(KeyCode::Down);
    }

    float lastEffectGain() {
        auto played = backend().audio().eventsOf(AudioEvent::Kind::PlayEffect);
        return played.empty() ? -1 : played.back().gain;
    }

    FakeWindowDisplay window;
};

struct OptionCase {
    const char* what;
    Row row;
    int index;       // its place down the board
    const char* key; // its saved key
    int step;        // by the arrow on its right (+1) or left (-1)
    int expected;    // the value after one step from the default
    std::function<void()> effect;
};

TEST_F(OptionsLayerTest, every_option_is_set_by_finger_and_by_keys_saved_under_its_key_and_kept) {
    const OptionCase cases[] = {
        {"effects volume", Row::EffectsVolume, 0, "effects_volume", -1, 9,
         [this] { EXPECT_FLOAT_EQ(lastEffectGain(), 0.9f); }},
        {"music volume", Row::MusicVolume, 1, "music_volume", -1, 9,
         [] {
             EXPECT_FLOAT_EQ(Audio::instance().backgroundMusicVolume(), 0.9f);
         }},
        {"fewer flashes", Row::ReduceFlashes, 2, "reduce_flashes", 1, 1,
         [] { EXPECT_LT(comfort::flashOpacity(255), 128); }},
        {"screen shake", Row::Shake, 3, "reduce_shaking", 1, UserDataManager::kShakeQuarter,
         [] { EXPECT_FLOAT_EQ(comfort::shakeScale(), 0.25f); }},
        {"hitbox", Row::Hitbox, 4, "show_hitbox", 1, 1,
         [this] { EXPECT_TRUE(data()->getIsShowHitbox()); }},
        {"countdown", Row::Countdown, 5, "resume_countdown", 1, 1,
         [this] { EXPECT_TRUE(data()->getIsResumeCountdown()); }},
        {"language", Row::Language, 6, "language_choice", -1, UserDataManager::kLanguageChinese,
         [this] {
             EXPECT_TRUE(deviceLanguageIsChinese());
             frames(1); // the screens are built again for the next frame
             ASSERT_NE(board(), nullptr) << "the board is built again in the new language";
             EXPECT_EQ(FocusNavigator::instance().startButton(),
                       board()->getRowButton(Row::Language));
         }},
        {"steering speed", Row::Steering, 7, "steering_speed", 1, 6,
         [this] {
             EXPECT_FLOAT_EQ(steering::speedFactor(data()->getSteeringSpeed()), 1.1f);
         }},
        {"fullscreen", Row::Fullscreen, 8, "start_fullscreen", 1, 1,
         [this] { EXPECT_TRUE(window.fullscreen) << "the window goes fullscreen at once"; }},
        {"vsync", Row::Vsync, 9, "vsync", 1, 0,
         [this] { EXPECT_FALSE(window.vsync) << "presents stop waiting at once"; }},
    };
    showOnDesktop();
    for (bool byKeys : {false, true}) {
        for (const OptionCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (byKeys ? " by keys" : " by finger"));
            KeyValueStore::shared().remove(c.key);
            window.openAsSaved();
            setLanguageOverride(false);
            OptionsLayer* options = openBoard();
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(OptionsLayer::valueOf(c.row) == c.expected, false) << "not set before";
            backend().audio().clear();
            if (byKeys) {
                focusRow(c.index);
                ASSERT_EQ(FocusNavigator::instance().focused(), options->getRowButton(c.row));
                key(c.step > 0 ? KeyCode::Right : KeyCode::Left);
            } else {
                tap(centreOf(c.step > 0 ? options->getMoreButton(c.row)
                                        : options->getLessButton(c.row)));
            }
            EXPECT_EQ(OptionsLayer::valueOf(c.row), c.expected);
            c.effect();
            key(KeyCode::Back);
            EXPECT_EQ(board(), nullptr) << "Back closes the board";
            EXPECT_EQ(savedOnDisk(c.key), c.expected) << "on the disk once the board closes";
            relaunch();
            EXPECT_EQ(OptionsLayer::valueOf(c.row), c.expected) << "kept for the next launch";
        }
    }
}

// The picture a sprite or a button is cut from: it tells the two languages' pictures apart,
// which share their frame names.
std::string pictureOf(const Node* node) {
    if (auto* button = dynamic_cast<const Button*>(node)) node = button->getBackground();
    auto* sprite = dynamic_cast<const Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->name() : "";
}

// A player who moved a steering key turns the language: the board, the settings panel and the
// home scene under it show the new language's pictures at once, and the next screen's tip names
// the moved key in it. And back again, which must not leave the other language's pictures.
TEST_F(OptionsLayerTest, a_new_language_shows_at_once_and_the_next_screen_names_moved_keys_in_it) {
    ASSERT_TRUE(controls::bind(controls::Action::Left, controls::Device::Keyboard, KeyCode::Z));
    const struct {
        int choice;
        std::string lang;
    } cases[] = {{UserDataManager::kLanguageChinese, "cn"}, {UserDataManager::kLanguageEnglish, "en"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ASSERT_NE(openBoard(), nullptr);
        focusRow(6);
        key(KeyCode::Left); // the system's -> Chinese, then Chinese -> English
        EXPECT_EQ(data()->getLanguageChoice(), c.choice);
        frames(1);
        ASSERT_NE(board(), nullptr);
        EXPECT_EQ(pictureOf(board()->getRowButton(Row::Language)), "Images/Options/options_" + c.lang + ".png");
        EXPECT_EQ(FocusNavigator::instance().focused(), board()->getRowButton(Row::Language));
        EXPECT_TRUE(FocusNavigator::instance().isShowing()) << "the next Left steps on at once";
        auto* panel = findScreen<SettingLayer>();
        ASSERT_NE(panel, nullptr) << "the settings panel is still open under the board";
        EXPECT_EQ(pictureOf(panel->getOptionsButton()), "Images/Public/public_" + c.lang + ".png");
        EXPECT_EQ(pictureOf(findScreen<HomeScene>()->getStartButton()),
                  "Images/HomeScene/home_ui_" + c.lang + ".png");

        key(KeyCode::Back); // the board
        key(KeyCode::Back); // the panel
        ASSERT_EQ(findScreen<SettingLayer>(), nullptr);
        data()->setUserHintIndex(0);
        runScene(LoadingScene::createScene()); // as the start button opens it
        Node* words = findBySpriteFrame("tips_words_0_named.png");
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(pictureOf(words), "Images/LoadingScene/loading_" + c.lang + ".png");
        const Node* z = nullptr;
        for (const auto& row : words->getChildren())
            for (const auto& name : row->getChildren())
                if (auto* sprite = dynamic_cast<const Sprite*>(name.get()); sprite && sprite->getFrameName() == "ctl_z.png")
                    z = sprite;
        ASSERT_NE(z, nullptr) << "the moved key is named";
        EXPECT_EQ(pictureOf(z), "Images/Options/options_" + c.lang + ".png");
    }
}

TEST_F(OptionsLayerTest, levels_stop_at_their_ends_and_a_tap_on_the_row_wraps_them) {
    OptionsLayer* options = openBoard();
    ASSERT_NE(options, nullptr);
    Button* more = options->getMoreButton(Row::EffectsVolume);
    Button* row = options->getRowButton(Row::EffectsVolume);
    tap(centreOf(more));
    EXPECT_EQ(data()->getEffectsVolume(), 10) << "10 is the top";
    tap(centreOf(row));
    EXPECT_EQ(data()->getEffectsVolume(), 0) << "the row steps on from the top to silence";
    backend().audio().clear();
    tap(centreOf(options->getLessButton(Row::EffectsVolume)));
    EXPECT_EQ(data()->getEffectsVolume(), 0) << "0 is the bottom";
    EXPECT_TRUE(soundsPlayed().empty()) << "level 0 is as quiet as the switch";
    tap(centreOf(row));
    EXPECT_EQ(data()->getEffectsVolume(), 1);

    data()->setSteeringSpeed(UserDataManager::kSlowestSteering);
    tap(centreOf(options->getLessButton(Row::Steering)));
    EXPECT_EQ(data()->getSteeringSpeed(), UserDataManager::kSlowestSteering);
    data()->setSteeringSpeed(UserDataManager::kFastestSteering);
    tap(centreOf(options->getMoreButton(Row::Steering)));
    EXPECT_EQ(data()->getSteeringSpeed(), UserDataManager::kFastestSteering);

    // A choice has no end: the shake goes full, quarter, off and round again.
    for (int expected : {1, 2, 0})
    {
        tap(centreOf(options->getMoreButton(Row::Shake)));
        EXPECT_EQ(data()->getShakeLevel(), expected);
    }
    tap(centreOf(options->getLessButton(Row::Shake)));
    EXPECT_EQ(data()->getShakeLevel(), UserDataManager::kShakeOff);
}

TEST_F(OptionsLayerTest, an_edited_file_out_of_range_reads_as_the_nearest_valid_value) {
    const struct {
        const char* key;
        int stored;
        Row row;
        int read;
    } cases[] = {
        {"effects_volume", 11, Row::EffectsVolume, 10}, {"effects_volume", -1, Row::EffectsVolume, 0},
        {"music_volume", 99, Row::MusicVolume, 10},     {"reduce_shaking", 3, Row::Shake, 2},
        {"language_choice", -4, Row::Language, 0},      {"steering_speed", 0, Row::Steering, 1},
        {"steering_speed", 11, Row::Steering, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        KeyValueStore::shared().setInt(c.key, c.stored);
        EXPECT_EQ(OptionsLayer::valueOf(c.row), c.read);
    }
}

TEST_F(OptionsLayerTest, the_board_closes_by_its_button_and_a_tap_off_it_but_not_a_tap_on_it) {
    OptionsLayer* options = openBoard();
    ASSERT_NE(options, nullptr);
    tap(options->getBoard()->convertToWorldSpace({310, 40}));
    EXPECT_NE(board(), nullptr) << "a tap on the board between rows";
    tap({O().x + 4, O().y + 4});
    EXPECT_EQ(board(), nullptr);
    EXPECT_NE(findScreen<SettingLayer>(), nullptr) << "the settings panel is still open";

    options = openBoardAgain();
    ASSERT_NE(options, nullptr);
    tap(centreOf(options->getCloseButton()));
    EXPECT_EQ(board(), nullptr);
}

TEST_F(OptionsLayerTest, the_switches_stay_as_they_were_and_the_display_rows_are_only_where_they_mean_something) {
    OptionsLayer* options = openBoard();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->hasRow(Row::Fullscreen));
    auto* panel = findScreen<SettingLayer>();
    EXPECT_EQ(panel->getAudioEffectButton()->getPosition(), (Vec2{230, 254}));
    EXPECT_EQ(panel->getBackgroundMusicButton()->getPosition(), (Vec2{230, 106}));
    key(KeyCode::Back);

    OptionsLayer::offerDisplayOptions(true);
    options = openBoardAgain();
    ASSERT_TRUE(options && options->hasRow(Row::Fullscreen));
    EXPECT_FALSE(options->hasRow(Row::Vsync)) << "no window to choose for";
    tap(centreOf(options->getMoreButton(Row::Fullscreen)));
    EXPECT_TRUE(data()->getIsStartFullscreen());
    tap(centreOf(options->getCloseButton()));
    EXPECT_EQ(savedOnDisk("start_fullscreen"), 1);

    // A window whose renderer presents through its surface has no vsync to choose; the
    // fullscreen row shows the window as it is (--window wins for its run over the saved ON).
    window.canChoose = false;
    window.fullscreen = false;
    WindowDisplay::install(&window);
    options = openBoardAgain();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->hasRow(Row::Vsync));
    EXPECT_EQ(OptionsLayer::valueOf(Row::Fullscreen), 0);
    tap(centreOf(options->getMoreButton(Row::Fullscreen)));
    EXPECT_TRUE(window.fullscreen);
    tap(centreOf(options->getMoreButton(Row::Fullscreen)));
    EXPECT_FALSE(window.fullscreen);
    EXPECT_FALSE(data()->getIsStartFullscreen());

    // F11 turns the window while the board is open: the row shows it by the next frame.
    auto shown = [&] {
        auto* value = dynamic_cast<Sprite*>(options->getValueView(Row::Fullscreen));
        return value ? value->getFrameName() : std::string();
    };
    EXPECT_EQ(shown(), "opt_off.png");
    window.fullscreen = true;
    frames(1);
    EXPECT_EQ(shown(), "opt_on.png");
    window.fullscreen = false;
    frames(1);
    EXPECT_EQ(shown(), "opt_off.png");
}

} // namespace
} // namespace vf::test

namespace vf::test {
namespace {

class ControlsLayerTest : public OptionsLayerTest {
  protected:
    ControlsLayer* openControlsAgain() {
        runScene(HomeScene::createScene());
        return openControls();
    }
    ControlsLayer* openControls() {
        OptionsLayer* options = openBoard();
        if (!options || !options->getRowButton(Row::Controls)) return nullptr;
        tap(centreOf(options->getRowButton(Row::Controls)));
        return findScreen<ControlsLayer>();
    }
};

TEST_F(ControlsLayerTest, a_cell_takes_the_next_key_swaps_with_its_owner_and_is_kept) {
    using controls::Action;
    using controls::Device;
    ControlsLayer* board = openControls();
    ASSERT_NE(board, nullptr);
    // By finger: the bomb's key cell, then C (the invincibility's key).
    tap(centreOf(board->getCell(Action::Bomb, Device::Keyboard)));
    EXPECT_TRUE(board->isWaiting());
    key(KeyCode::C);
    EXPECT_FALSE(board->isWaiting());
    EXPECT_EQ(controls::boundKey(Action::Bomb, Device::Keyboard), KeyCode::C);
    EXPECT_EQ(controls::boundKey(Action::Invincible, Device::Keyboard), KeyCode::X);
    // By the controller: the focus onto the pause's button cell, A, then B, which it takes as a
    // button and not as Back.
    key(KeyCode::GamepadDown); // shows the focus
    Button* pauseCell = board->getCell(Action::Pause, Device::Controller);
    for (int i = 0; i < 60 && FocusNavigator::instance().focused() != pauseCell; ++i) {
        Button* at = FocusNavigator::instance().focused();
        const bool above = at && at->worldBounds().getMidY() > pauseCell->worldBounds().getMidY() + 1;
        key(above ? KeyCode::GamepadDown : KeyCode::GamepadRight);
    }
    ASSERT_EQ(FocusNavigator::instance().focused(), pauseCell);
    key(KeyCode::GamepadA);
    ASSERT_TRUE(board->isWaiting());
    key(KeyCode::GamepadB);
    EXPECT_EQ(controls::boundKey(Action::Pause, Device::Controller), KeyCode::GamepadB);
    EXPECT_EQ(controls::boundKey(Action::Invincible, Device::Controller), KeyCode::GamepadStart);
    EXPECT_NE(findScreen<ControlsLayer>(), nullptr) << "B bound the button; the board stays";
    // Escape while a key cell waits changes nothing.
    tap(centreOf(board->getCell(Action::Up, Device::Keyboard)));
    key(KeyCode::Back);
    EXPECT_FALSE(board->isWaiting());
    EXPECT_EQ(controls::boundKey(Action::Up, Device::Keyboard), KeyCode::Up);

    key(KeyCode::Back);
    EXPECT_EQ(findScreen<ControlsLayer>(), nullptr);
    EXPECT_EQ(savedOnDisk("key_bomb"), int(KeyCode::C));
    EXPECT_EQ(savedOnDisk("pad_invincible"), int(KeyCode::GamepadStart));
    relaunch();
    EXPECT_EQ(controls::boundKey(Action::Bomb, Device::Keyboard), KeyCode::C);
    EXPECT_EQ(controls::boundKey(Action::Pause, Device::Controller), KeyCode::GamepadB);

    board = openControlsAgain();
    ASSERT_NE(board, nullptr);
    tap(centreOf(board->getResetButton()));
    EXPECT_EQ(controls::boundKey(Action::Bomb, Device::Keyboard), KeyCode::X);
    EXPECT_EQ(controls::boundKey(Action::Pause, Device::Controller), KeyCode::GamepadStart);
}

} // namespace
} // namespace vf::test
