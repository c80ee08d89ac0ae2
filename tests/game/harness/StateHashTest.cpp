// What a replay checks: the game state, not how it is drawn.
#include "game/harness/StateHash.h"

#include "engine/core/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Random.h"
#include "tests/game/combat/FightTestSupport.h"

#include <functional>
#include <string>

namespace {

// Each test starts from a fight layer that holds an enemy at a known position, with two frames
// already run. The ASSERT in SetUp stops the setup before anything uses a layer that was not
// built.
class StateHashTest : public fighttest::FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        ASSERT_NE(buildLayer(), nullptr);
        quiet();
        enemy = addEnemy(EnemyTypeLevel3, {300, 900});
        frames(2);
    }

    Enemy* enemy = nullptr;
};

TEST_F(StateHashTest, an_invisible_node_leaves_the_check_alone_and_the_outline_names_it) {
    const uint64_t before = computeStateHash();
    const std::vector<uint16_t> outline = nodeOutline(scene());
    // An empty name means the tree matches the outline.
    EXPECT_EQ(firstDifferingNode(scene(), outline), "");

    vf::Ref<vf::Node> extra = vf::Node::create();
    extra->setVisible(false);
    layer->addChild(extra, -5);
    // The frame itself must change nothing that counts: an enemy that moved during it would alter
    // the checksum as well, and the comparison below would fail for a reason other than the added
    // node.
    frames(1);
    EXPECT_EQ(computeStateHash(), before);
    // The layer that gained a child is the first to differ.
    EXPECT_EQ(firstDifferingNode(scene(), outline), "Scene/FightLayer (node 1)");
}

TEST_F(StateHashTest, every_part_of_the_game_state_counts) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up, as no case undoes its own, so the order matters: the cases that use the
    // enemy come before the one where it leaves, and the layer is hidden last.
    const Case cases[] = {
        {"an enemy one point to the side", [&] { enemy->setPositionX(enemy->getPositionX() + 1); }},
        {"an enemy one point lower", [&] { enemy->setPositionY(enemy->getPositionY() - 1); }},
        {"an enemy's hit points", [&] { enemy->OnCollision(1); }},
        {"an enemy leaving", [&] { enemy->OnOutOfScreenCallBack(); }},
        {"the fighter one point over",
         [&] { layer->getFighter()->setPositionX(layer->getFighter()->getPositionX() + 1); }},
        {"a metre flown", [&] { ++layer->distance; }},
        {"a point scored", [&] { ++layer->turnMark; }},
        {"a coin collected", [&] { ++layer->turnCoins; }},
        {"an enemy bullet",
         [&] {
             addEnemyBullet(EnemyTypeSpecialLevel1, {100, 700});
         }},
        {"a number drawn", [] { vf::randomInt(); }},
        {"a saved value", [] { vf::KeyValueStore::shared().setInt("state_hash_test", 1); }},
        {"the fight layer hidden", [&] { layer->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so that a case is compared with the state its predecessors
        // left and not with the untouched fight.
        const uint64_t before = computeStateHash();
        c.change();
        EXPECT_NE(computeStateHash(), before);
    }
}

// One screen before and after its class was renamed, and another screen.
class RecordsBeforeRename : public vf::Layer {
  public:
    explicit RecordsBeforeRename(const char* id = "RecordsLayer") { markAsScreen(id); }
};
class RecordsAfterRename : public vf::Layer {
  public:
    RecordsAfterRename() { markAsScreen("RecordsLayer"); }
};

TEST_F(StateHashTest, a_screen_counts_by_its_id_so_renaming_its_class_keeps_the_checksum) {
    // The screen is in the tree only while the checksum is taken. The by-value Ref keeps it alive
    // after it is removed from its parent.
    const auto hashWith = [&](vf::Ref<vf::Layer> screen) {
        scene()->addChild(screen);
        const uint64_t hash = computeStateHash();
        screen->removeFromParent();
        return hash;
    };
    const uint64_t without = computeStateHash();
    const uint64_t before = hashWith(vf::make<RecordsBeforeRename>());
    // Without this, a checksum that ignored screens altogether would pass the rename check below.
    EXPECT_NE(before, without);
    EXPECT_EQ(hashWith(vf::make<RecordsAfterRename>()), before);
    EXPECT_NE(hashWith(vf::make<RecordsBeforeRename>("ShopScene")), before);
    // Confirms that the added screens left nothing behind that could have swayed the comparisons
    // above.
    EXPECT_EQ(computeStateHash(), without);
}

TEST_F(StateHashTest, the_outline_reads_back_from_its_text_and_refuses_other_text) {
    const std::vector<uint16_t> outline = nodeOutline(scene());
    ASSERT_GT(outline.size(), 10u);
    EXPECT_EQ(outlineFromText(outlineText(outline)), outline);
    // An entry takes four hex digits, so "12345" leaves one digit over. "12x4" has the right
    // length but holds a character that is no hex digit. Refused text gives an empty outline.
    EXPECT_TRUE(outlineFromText("12345").empty());
    EXPECT_TRUE(outlineFromText("12x4").empty());
    // A tree shorter than the tape's names where it ends.
    std::vector<uint16_t> longer = outline;
    // The entries before this one all match the tree, so the only difference left is the extra
    // entry at the end.
    longer.push_back(0);
    EXPECT_NE(firstDifferingNode(scene(), longer).find("1 node more"), std::string::npos);
}

} // namespace
