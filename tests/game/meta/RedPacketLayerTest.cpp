/*
 * Follows the red packet of a first launch from its drop to its closing, and checks the figures
 * printed inside it. The fixture puts the layer on an empty scene, without the home scene, so each
 * change comes from the layer itself or from a tap. The long test is a timeline: the packet drops
 * for up to three seconds, is opened by a tap, shakes, fades in its OK button and closes on that
 * button. Its steps build on each other and cannot be reordered.
 */
#include "game/meta/RedPacketLayer.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/core/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "tests/game/data/GameDataTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vf::test {
namespace {

class RedPacketLayerTest : public GameDataTest {
  protected:
    void SetUp() override {
        // The frames have to be in the cache before the layer is created below, since the layer
        // takes its pictures from there.
        GameDataTest::SetUp();
        // Loaded by the home scene on a first launch in Chinese.
        SpriteFrameCache::instance().addSpriteFramesWithFile("Images/HomeScene/red_packet.plist");
        host_ = Scene::create();
        runScene(host_);
        packet_ = RedPacketLayer::create();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use packet_
        // without checking it.
        ASSERT_TRUE(packet_);
        host_->addChild(packet_, 8);
    }
    // Where the button is drawn now.
    Vec2 centreOf(Button* button) const {
        const Size size = button->getContentSize();
        return button->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    bool onStage() const { return packet_->getParent() == host_.get(); }

    Ref<Scene> host_;
    // This reference keeps the layer alive after it leaves the scene, so onStage() can still ask
    // for its parent.
    Ref<RedPacketLayer> packet_;
};

TEST_F(RedPacketLayerTest, the_packet_closes_only_after_it_has_been_opened_and_credits_nothing) {
    Button* lock = packet_->getLockButton();
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(packet_->getContainer()->getPosition(), Vec2(0, 1136));

    // Still dropping: taps do nothing, and Back never does.
    advance(1.5);
    EXPECT_FALSE(lock->isEnabled());
    tap(centreOf(lock));
    key(KeyCode::Back);
    // Both getters return null once their button is gone, so these two lines show that the early
    // tap did not start the opening.
    EXPECT_NE(packet_->getLockButton(), nullptr);
    EXPECT_NE(packet_->getOpenButton(), nullptr);
    EXPECT_TRUE(onStage());

    advance(1.5);
    EXPECT_EQ(packet_->getContainer()->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(lock->isEnabled());
    EXPECT_TRUE(packet_->getOpenButton()->isEnabled());
    EXPECT_FALSE(packet_->getOkButton()->isVisible());

    tap(centreOf(packet_->getOpenButton()));
    EXPECT_EQ(packet_->getOpenButton(), nullptr);
    EXPECT_FALSE(lock->isEnabled()) << "the shake starts once";
    // The disabled lock is the node that shakes, so its running actions show that the opening has
    // begun.
    EXPECT_GT(lock->getNumberOfRunningActions(), 0u);
    key(KeyCode::Back);
    EXPECT_TRUE(onStage());

    advance(1.3);
    EXPECT_EQ(packet_->getLockButton(), nullptr);
    EXPECT_TRUE(packet_->getOpenedPacket()->isVisible());
    Button* ok = packet_->getOkButton();
    // Visible but still fully transparent: 1.3 s after the tap the fade has not yet begun to show.
    EXPECT_TRUE(ok->isVisible());
    EXPECT_EQ(ok->getOpacity(), 0) << "fades in after 1.2 s";
    const auto sounds = soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio/open_redpacket.mp3"), sounds.end());

    advance(2.5);
    EXPECT_EQ(ok->getOpacity(), 255);
    EXPECT_NEAR(ok->getScale(), s(), 1e-3);
    key(KeyCode::Back);
    EXPECT_TRUE(onStage());
    tap(centreOf(ok));
    EXPECT_FALSE(onStage());

    // These are a fresh installation's values. Crediting the packet would have made them 13776
    // coins and 12 of each prop.
    EXPECT_EQ(data()->getUserCoinCounts(), 6888);
    EXPECT_EQ(data()->getCaptureCount(), 6);
    EXPECT_EQ(data()->getBombCount(), 6);
    EXPECT_EQ(data()->getInvincibleCount(), 6);
    EXPECT_FALSE(KeyValueStore::shared().isDirty()) << "nothing was written";
}

TEST_F(RedPacketLayerTest, the_opened_packet_shows_6888_coins_and_6_of_each_prop_in_yellow) {
    const struct {
        Vec2 position;
        std::string text;
    } expected[] = {{{306, 445}, "6888"}, {{306, 346}, "6"}, {{306, 255}, "6"}, {{306, 160}, "6"}};
    const auto& labels = packet_->getFigureLabels();
    // Stops the test before the loop could read past the four expected entries. The labels exist
    // from creation, so the packet need not be opened.
    ASSERT_EQ(labels.size(), 4u);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->getParent(), packet_->getOpenedPacket());
        EXPECT_EQ(labels[i]->getPosition(), expected[i].position);
        EXPECT_EQ(labels[i]->getString(), expected[i].text);
        EXPECT_EQ(labels[i]->getColor(), (Color3{255, 255, 0}));
        EXPECT_EQ(labels[i]->getAnchorPoint(), Vec2(0, 0));
        EXPECT_EQ(labels[i]->getCellWidth(), 35);
    }
}

} // namespace
} // namespace vf::test
