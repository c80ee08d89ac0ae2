// Captions that say to tap name the key or the controller's button to a player on those, in
// both languages, and follow a change of device while they show.
#include "game/ui/DeviceCaption.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/services/Language.h"
#include "game/data/ControlBindings.h"
#include "game/meta/GuideUpgradeLayer.h"
#include "tests/game/meta/FighterSceneTestSupport.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

using vf::InputDevice;
using vf::KeyCode;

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
        key(KeyCode::Down); // the player is on the keyboard
        openHangar();
        auto* guide = findScreen<GuideUpgradeLayer>();
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(guide->getCaption(), nullptr);
        EXPECT_EQ(guide->getCaption()->getFrameName(), "guide_upgrade_keys.png");
        key(KeyCode::GamepadDown);
        EXPECT_EQ(guide->getCaption()->getFrameName(), "guide_upgrade_pad.png");
        tap({1, 1}); // a finger, outside the hole
        EXPECT_EQ(guide->getCaption()->getFrameName(), "guide_upgrade.png");
        for (const char* frame : {"guide_upgrade_keys.png", "guide_upgrade_pad.png",
                                  "guide_fight_keys.png", "guide_fight_pad.png"})
            EXPECT_NE(vf::SpriteFrameCache::instance().getSpriteFrameByName(frame), nullptr) << frame;
    }
}

class PropHintCaptionTest : public playtest::PlayTest {
  protected:
    // The prop hint of a new round, its caption as the player on `device` sees it; null when
    // the round or the hint did not come.
    vf::Sprite* propHint(KeyCode device) {
        if (!startRound()) return nullptr;
        key(device);
        advance(7.5);
        return dynamic_cast<vf::Sprite*>(game->getChildByTag(GameScene::kGuideTextTag));
    }
};

TEST_F(PropHintCaptionTest, the_prop_hint_names_the_prop_keys_or_buttons) {
    vf::Sprite* caption = propHint(KeyCode::GamepadUp);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getFrameName(), "guide_use_prop_pad.png");
    key(KeyCode::Left);
    EXPECT_EQ(caption->getFrameName(), "guide_use_prop_keys.png");
}

} // namespace

namespace {

// The names the prop hint shows under its caption, left to right (empty: none).
std::vector<std::string> namedKeys(vf::Sprite* caption) {
    std::vector<std::pair<float, std::string>> names;
    if (vf::Node* row = caption->getChildByTag(1))
        for (const auto& child : row->getChildren())
            if (auto* name = dynamic_cast<vf::Sprite*>(child.get()))
                names.emplace_back(name->getPositionX(), name->getFrameName());
    std::sort(names.begin(), names.end());
    std::vector<std::string> frames;
    for (auto& [x, frame] : names)
        frames.push_back(frame);
    return frames;
}

TEST_F(PropHintCaptionTest, a_moved_prop_key_is_named_on_the_hint_in_both_languages) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "zh" : "en");
        vf::setLanguageOverride(chinese);
        controls::resetToDefaults();
        ASSERT_TRUE(controls::bind(controls::Action::Bomb, controls::Device::Keyboard, KeyCode::P));
        vf::Sprite* caption = propHint(KeyCode::Left);
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getFrameName(), "guide_use_prop_named.png");
        EXPECT_EQ(namedKeys(caption), (std::vector<std::string>{"ctl_z.png", "ctl_p.png", "ctl_c.png"}));
        // The controller's buttons were not moved: its own caption, no names.
        key(KeyCode::GamepadUp);
        EXPECT_EQ(caption->getFrameName(), "guide_use_prop_pad.png");
        EXPECT_TRUE(namedKeys(caption).empty());
        ASSERT_TRUE(controls::bind(controls::Action::Capture, controls::Device::Controller, KeyCode::GamepadY));
        key(KeyCode::GamepadDown);
        EXPECT_EQ(namedKeys(caption),
                  (std::vector<std::string>{"ctl_pad_y.png", "ctl_pad_a.png", "ctl_pad_b.png"}));
        key(KeyCode::Left);
        EXPECT_EQ(namedKeys(caption), (std::vector<std::string>{"ctl_z.png", "ctl_p.png", "ctl_c.png"}));
    }
}

// The keyboard's picture says "1, 2 or 3": once pause takes 2, 2 no longer bombs, so the hint
// names the keys that do.
TEST_F(PropHintCaptionTest, a_second_key_taken_by_another_action_is_no_longer_promised) {
    ASSERT_TRUE(controls::bind(controls::Action::Pause, controls::Device::Keyboard, KeyCode::Num2));
    vf::Sprite* caption = propHint(KeyCode::Left);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getFrameName(), "guide_use_prop_named.png");
    EXPECT_EQ(namedKeys(caption), (std::vector<std::string>{"ctl_z.png", "ctl_x.png", "ctl_c.png"}));
}

} // namespace
