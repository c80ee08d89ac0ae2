#pragma once
// The round screens on the headless stage: the loading scene has loaded the combat atlases and
// the fight's animations, then a game scene runs with the chosen fighter. quiet() stops the
// enemy waves and meteorites, so that only the test crashes the fighter.
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/ui/Button.h"
#include "game/combat/FightLayer.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyFactory.h"
#include "game/data/UserDataManager.h"
#include "game/play/GameEndScene.h"
#include "game/play/GameScene.h"
#include "game/play/LoadingScene.h"
#include "tests/game/data/GameDataTest.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace playtest {

// 768 x 1136: s = t = 1. Tall 1080 x 2400: s = 0.666, t = 1. Wide 1536 x 2048: s = 1, t = 0.9.
inline constexpr vf::Size kDesignWindow{768, 1136};
inline constexpr vf::Size kTallWindow{1080, 2400};
inline constexpr vf::Size kWideWindow{1536, 2048};

class PlayTest : public vf::test::GameDataTest {
  protected:
    vf::Size windowSize() const override { return window; }

    void SetUp() override {
        GameDataTest::SetUp();
        runScene(LoadingScene::createScene());
    }

    // A new game scene with fighter n, entered and quiet.
    GameScene* startRound(int fighterIndex = 1) {
        data()->setInUseFighterIndex(fighterIndex);
        if (data()->getFighterGradeByIndex(fighterIndex) <= 0)
            data()->setFighterGradeByIndex(fighterIndex, 1);
        runScene(GameScene::createScene());
        game = findScreen<GameScene>();
        if (game) quiet();
        return game;
    }

    FightLayer* fight() const { return game->getFightLayer(); }

    void quiet() {
        for (const char* name : {"OnMonitor", "CreateNormalEnemyPlane", "CreateSpecialEnemyPlane",
                                 "CreateRandEnemyPlane", "CreateOneMeteoroliteTransaction"})
            fight()->unschedule(name);
    }

    // A level-1 enemy in the fight at `at`, as a wave would add it.
    void addEnemy(vf::Vec2 at) {
        vf::Ref<Enemy> enemy = EnemyFactory::creatEnemyWithType(EnemyType(1));
        enemy->setPosition(at);
        fight()->addChild(enemy, 9);
        fight()->enemies.push_back(enemy);
        enemy->SetContainer(&fight()->removedEnemies);
    }

    // The fighter is hit, as the collision pass reports it.
    void crash() { fight()->OnFighterCrash(); }

    // The crash, then the 1.5 s until the rebirth offer (or the end).
    void crashAndWait() {
        crash();
        advance(1.5);
    }

    // A tap at the middle of the button.
    void tapButton(vf::Button* button) {
        ASSERT_NE(button, nullptr);
        const vf::Size size = button->getContentSize();
        tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    GameEndScene* endScene() const {
        return findScreen<GameEndScene>();
    }

    // Where a node should stand in its parent, how it is anchored and scaled.
    struct Placement {
        const char* what;
        const vf::Node* node;
        vf::Vec2 at, anchor;
        float scale;
    };
    static void expectPlaced(std::initializer_list<Placement> placements) {
        for (const Placement& p : placements) {
            ASSERT_NE(p.node, nullptr) << p.what;
            EXPECT_NEAR(p.node->getPositionX(), p.at.x, 1e-3) << p.what;
            EXPECT_NEAR(p.node->getPositionY(), p.at.y, 1e-3) << p.what;
            EXPECT_EQ(p.node->getAnchorPoint(), p.anchor) << p.what;
            EXPECT_FLOAT_EQ(p.node->getScale(), p.scale) << p.what;
        }
    }

    size_t soundCount(const std::string& name) const {
        const auto sounds = soundsPlayed();
        return size_t(std::count(sounds.begin(), sounds.end(), name));
    }

    vf::Size window = kDesignWindow;
    GameScene* game = nullptr;
};

} // namespace playtest
