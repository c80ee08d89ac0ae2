#pragma once
// A fight layer on the headless stage with the real combat atlases and animations (loaded the
// way the loading scene loads them) and a small host that records the layer's calls. The round's
// own timers are stopped by quiet(), so a test places enemies and bullets itself.
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "game/combat/Bullet.h"
#include "game/combat/FightLayer.h"
#include "game/combat/FightLayerHost.h"
#include "game/combat/Fighter.h"
#include "game/data/UserDataManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyFactory.h"
#include "game/enemies/InGameTip.h"
#include "game/play/LoadingScene.h"
#include "tests/support/GameTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace fighttest {

class RecordingHost : public FightLayerHost {
  public:
    void OnFighterCrash() override { ++crashes; }
    void collectOneBomb() override { ++bombs; }
    void collectOneCapture() override { ++captures; }
    void setPointsLabelText(const std::string& text) override { points = text; }
    void setCoinLabelText(const std::string& text) override { coins = text; }
    void setDistanceLabelText(const std::string& text) override { distance = text; }

    int crashes = 0, bombs = 0, captures = 0;
    std::string points, coins, distance;
};

// 768 x 1136: s = t = 1. Tall 720 x 1600: s = 0.666, t = 1. Wide 1000 x 1136: s = 1, t = 0.768.
inline constexpr vf::Size kDesignWindow{768, 1136};
inline constexpr vf::Size kTallWindow{720, 1600};
inline constexpr vf::Size kWideWindow{1000, 1136};

class FightTest : public vf::test::GameTest {
  protected:
    vf::Size windowSize() const override { return window; }

    void SetUp() override {
        GameTest::SetUp();
        UserDataManager::destroyInstance();
        // The loading scene loads the combat atlases and registers the fight's animations.
        runScene(LoadingScene::createScene());
    }

    void TearDown() override {
        kept.clear();
        layer = nullptr;
        GameTest::TearDown();
        UserDataManager::destroyInstance();
    }

    // Builds the layer for fighter n at grade g in a scene of its own and enters it.
    FightLayer* buildLayer(int fighterIndex = 1, int grade = 1) {
        UserDataManager* data = UserDataManager::getInstance();
        data->setInUseFighterIndex(fighterIndex);
        data->setFighterGradeByIndex(fighterIndex, grade);
        vf::Ref<vf::Scene> fightScene = vf::Scene::create();
        vf::Ref<FightLayer> built = FightLayer::create();
        if (!built) return nullptr;
        built->setGameScene(&host);
        fightScene->addChild(built, 1);
        layer = built.get();
        runScene(fightScene);
        return layer;
    }

    // Stops every timer of the round; the per-frame pass keeps running.
    void quiet() {
        for (const FightLayer::RoundTimer& timer : layer->roundTimers())
            layer->unschedule(std::string(timer.name));
    }

    // Adds an enemy the way the spawn schedule does, without starting its path.
    template <class E = Enemy> E* addEnemy(EnemyType type, vf::Vec2 at, int z = 9) {
        vf::Ref<Enemy> enemy = EnemyFactory::creatEnemyWithType(type);
        enemy->setPosition(at);
        layer->addChild(enemy, z);
        layer->enemies.push_back(enemy);
        enemy->SetContainer(&layer->removedEnemies);
        kept.push_back(enemy);
        return static_cast<E*>(enemy.get());
    }

    EnemyBullet* addEnemyBullet(EnemyType type, vf::Vec2 at) {
        vf::Ref<EnemyBullet> bullet = EnemyBullet::createWithEnemyType(type);
        bullet->setPosition(at);
        layer->addChild(bullet, 2);
        layer->enemyBullets.push_back(bullet);
        bullet->SetContainer(&layer->removedEnemyBullets);
        kept.push_back(bullet);
        return bullet.get();
    }

    // A bullet of the fighter's pool standing still at `at`.
    Bullet* placeBullet(vf::Vec2 at) {
        Bullet* bullet = FightLayer::takeBulletFromPool(layer->readyBullets, layer->flyingBullets);
        bullet->setPosition(at);
        return bullet;
    }

    size_t count(const std::string& className) const { return findAllByClass(className).size(); }

    std::vector<InGameTip*> tipsOfType(InGameTipType type) const {
        std::vector<InGameTip*> out;
        for (vf::Node* node : findAllByClass("InGameTip"))
            if (auto* tip = static_cast<InGameTip*>(node); tip->getTipType() == type)
                out.push_back(tip);
        return out;
    }

    size_t soundCount(const std::string& name) const {
        const auto sounds = soundsPlayed();
        return size_t(std::count(sounds.begin(), sounds.end(), name));
    }

    vf::Size window = kDesignWindow;
    // Keeps what the helpers added alive for the whole test, so that a test may look at an
    // object after the layer has let it go.
    std::vector<vf::Ref<vf::Node>> kept;
    RecordingHost host;
    FightLayer* layer = nullptr;
};

} // namespace fighttest
