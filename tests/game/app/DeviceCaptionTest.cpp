// Captions that say to tap name the key or the controller's button to a player on those, in
// both languages, and follow a change of device while they show.
#include "game/app/DeviceCaption.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/services/Language.h"
#include "game/meta/GuideUpgradeLayer.h"
#include "tests/game/meta/FighterSceneTestSupport.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using vf::InputDevice;
using vf::KeyCode;

// A pointer keeps the file name as given, while the other devices get a suffix before the
// extension: guide_fight.png becomes guide_fight_keys.png or guide_fight_pad.png.
TEST(DeviceCaption, names_the_form_for_each_device) {
    EXPECT_EQ(captionFor("guide_fight.png", InputDevice::Pointer), "guide_fight.png");
    EXPECT_EQ(captionFor("guide_fight.png", InputDevice::Keyboard), "guide_fight_keys.png");
    EXPECT_EQ(captionFor("guide_fight.png", InputDevice::Controller), "guide_fight_pad.png");
}

using HangarCaptionTest = vf::test::HangarTest;

TEST_F(HangarCaptionTest, the_upgrade_guide_says_the_key_or_button_of_the_device_in_use) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "zh" : "en");
        vf::setLanguageOverride(chinese);
        // Pressed before the hangar opens, since the first caption is read with no further input.
        // The pass before ended with a tap, so the device has to be set again here.
        key(KeyCode::Down); // the player is on the keyboard
        openHangar();
        auto* guide = findScreen<GuideUpgradeLayer>();
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(guide->getCaption(), nullptr);
        EXPECT_EQ(guide->getCaption()->getFrameName(), "guide_upgrade_keys.png");
        // The guide stays open from here on, so its caption has to change in place.
        key(KeyCode::GamepadDown);
        EXPECT_EQ(guide->getCaption()->getFrameName(), "guide_upgrade_pad.png");
        tap({1, 1}); // a finger, outside the hole
        EXPECT_EQ(guide->getCaption()->getFrameName(), "guide_upgrade.png");
        // The fight guide is not shown in this test, so its frames are only looked up, once under
        // each language.
        for (const char* frame : {"guide_upgrade_keys.png", "guide_upgrade_pad.png",
                                  "guide_fight_keys.png", "guide_fight_pad.png"})
            EXPECT_NE(vf::SpriteFrameCache::instance().getSpriteFrameByName(frame), nullptr) << frame;
    }
}

using PropHintCaptionTest = playtest::PlayTest;

TEST_F(PropHintCaptionTest, the_prop_hint_names_the_prop_keys_or_buttons) {
    ASSERT_TRUE(startRound());
    // A direction key sets the device without using a prop; the bomb key would end the hint.
    key(KeyCode::GamepadUp);
    advance(7.5);
    // The cast gives null for a missing child and for one that is not a sprite. The pointer is
    // kept across the next key, so the same sprite must take the new frame.
    auto* caption = dynamic_cast<vf::Sprite*>(game->getChildByTag(GameScene::kGuideTextTag));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getFrameName(), "guide_use_prop_pad.png");
    key(KeyCode::Left);
    EXPECT_EQ(caption->getFrameName(), "guide_use_prop_keys.png");
}

} // namespace
