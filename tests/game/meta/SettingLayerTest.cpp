/*
 * Checks the settings panel opened from the home scene: its two switches, for effects and for
 * music, and the ways it closes. A tap on a switch has to change three things together: the saved
 * value, the tick beside it and what the audio device is told to play. The device is a recording
 * one, so sounds and music starts are read back from its log of events. Closing must leave both
 * saved values as they were.
 */
#include "game/meta/SettingLayer.h"

#include "engine/services/RecordingAudioDevice.h"
#include "engine/ui/FocusNavigator.h"
#include "tests/game/meta/FighterSceneTestSupport.h"

namespace vf::test {
namespace {

// home is a plain pointer into the running scene, null until openPanel sets it and replaced at
// each call.
class SettingLayerTest : public HangarTest {
  protected:
    // The home scene with its settings panel open.
    SettingLayer* openPanel() {
        runScene(HomeScene::createScene());
        home = findScreen<HomeScene>();
        tap(centreOf(home->getSettingButton()));
        return findScreen<SettingLayer>();
    }
    // Counts starts and not what is playing, which tells a track begun again from one that merely
    // went on.
    size_t musicStarts() { return backend().audio().eventsOf(AudioEvent::Kind::PlayMusic).size(); }
    HomeScene* home = nullptr;
};

TEST_F(SettingLayerTest, opens_over_the_home_scene_with_ticks_for_the_saved_switches) {
    // Saved before the panel opens, since the ticks are read from the saved values when it is
    // shown. One switch is off and the other left on, so a tick tied to the wrong switch would be
    // noticed.
    data()->setIsBackgroundMusicOn(false);
    SettingLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 6);
    EXPECT_EQ(panel->getOpener(), home);
    EXPECT_EQ(panel->getFillAlpha(), 210);
    EXPECT_TRUE(panel->getAudioEffectTick()->isVisible());
    EXPECT_FALSE(panel->getBackgroundMusicTick()->isVisible());
    EXPECT_EQ(panel->getAudioEffectButton()->getFrameName(), "audio_item.png");
    EXPECT_EQ(panel->getBackgroundMusicButton()->getFrameName(), "sound_item.png");
}

TEST_F(SettingLayerTest, the_click_is_heard_only_when_effects_were_just_switched_on) {
    SettingLayer* panel = openPanel();
    // Emptied after the panel has opened, so that sounds made on the way there do not count.
    backend().audio().clear();
    tap(centreOf(panel->getAudioEffectButton()));
    EXPECT_FALSE(data()->getIsAudioEffectOn());
    EXPECT_FALSE(panel->getAudioEffectTick()->isVisible());
    EXPECT_TRUE(soundsPlayed().empty());

    // The value has to change before the click is played: switching off is then silent and
    // switching on gives exactly one click.
    tap(centreOf(panel->getAudioEffectButton()));
    EXPECT_TRUE(data()->getIsAudioEffectOn());
    EXPECT_TRUE(panel->getAudioEffectTick()->isVisible());
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"Audio/click.mp3"});
    EXPECT_NE(findScreen("SettingLayer"), nullptr) << "a tap on a switch keeps the panel";
}

TEST_F(SettingLayerTest, music_stops_at_once_and_restarts_the_menu_track_from_the_start) {
    SettingLayer* panel = openPanel();
    // The menu track must be playing first, or the silence after the tap would prove nothing.
    ASSERT_EQ(musicPlaying(), "Audio/game_bg_default.mp3");
    const size_t starts = musicStarts();
    tap(centreOf(panel->getBackgroundMusicButton()));
    EXPECT_FALSE(data()->getIsBackgroundMusicOn());
    EXPECT_FALSE(panel->getBackgroundMusicTick()->isVisible());
    EXPECT_EQ(musicPlaying(), "");

    tap(centreOf(panel->getBackgroundMusicButton()));
    EXPECT_TRUE(data()->getIsBackgroundMusicOn());
    EXPECT_TRUE(panel->getBackgroundMusicTick()->isVisible());
    EXPECT_EQ(musicPlaying(), "Audio/game_bg_default.mp3");
    EXPECT_EQ(musicStarts(), starts + 1) << "the same track plays again from the start";
}

TEST_F(SettingLayerTest, a_tap_between_the_switches_closes_the_panel) {
    SettingLayer* panel = openPanel();
    const Vec2 effects = centreOf(panel->getAudioEffectButton());
    const Vec2 music = centreOf(panel->getBackgroundMusicButton());
    // The point halfway between the two button centres lies on neither switch, and both values are
    // checked afterwards to show that neither took the tap.
    tap((effects + music) / 2);
    EXPECT_EQ(findScreen("SettingLayer"), nullptr);
    EXPECT_TRUE(data()->getIsAudioEffectOn());
    EXPECT_TRUE(data()->getIsBackgroundMusicOn());
}

TEST_F(SettingLayerTest, its_close_button_closes_it_and_the_focus_starts_there) {
    SettingLayer* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->getCloseButton(), nullptr);
    EXPECT_EQ(panel->getCloseButton()->getFrameName(), "slot_close.png");
    // The first arrow press only shows the focus where it starts and does not move it, so this
    // reads the starting button.
    key(KeyCode::Down);
    EXPECT_EQ(FocusNavigator::instance().focused(), panel->getCloseButton()) << "the safe choice";
    const bool effects = data()->getIsAudioEffectOn();
    key(KeyCode::Enter);
    frames(1);
    EXPECT_EQ(findScreen("SettingLayer"), nullptr);
    EXPECT_EQ(data()->getIsAudioEffectOn(), effects) << "no switch changed";

    advance(0.3);
    // Builds a new home scene and panel; the earlier panel pointer must not be used past this
    // point.
    panel = openPanel();
    tap(centreOf(panel->getCloseButton()));
    EXPECT_EQ(findScreen("SettingLayer"), nullptr);
}

} // namespace
} // namespace vf::test
