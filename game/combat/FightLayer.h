#pragma once
// One round of the game: the fighter, the two bullet pools, the live enemies, enemy bullets and
// props with their removal lists, the round's timers and flags, the per-frame collision pass
// and one-finger steering. The bodies live in several files by job:
//   FightLayer.cpp           building, traits, children, timers, collision pass, steering,
//                            pause
//   FightLayerFire.cpp       the fighter's and the captured enemies' fire
//   FightLayerSpawn.cpp      enemy waves, special and random planes, meteorites, monitor,
//                            return fire
//   FightLayerPowerUps.cpp   bomb, invincibility, capture, magnet, double attack, props
//   FightLayerRound.cpp      distance, rest phases, scoring, crash, rebirth, round end
//   FightLayerTips.cpp       the in-game tip helper
#include "engine/core/AddressSet.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "game/ui/CommonLayer.h"
#include "game/enemies/FightLists.h"
#include "game/enemies/DropOutPropType.h"
#include "game/enemies/EnemyType.h"
#include "game/enemies/EnemyHost.h"
#include "game/enemies/InGameTip.h"

#include <array>
#include <string>
#include <string_view>

namespace vf {
class TouchListener;
}
class Fighter;
class FightLayerHost;

class FightLayer : public CommonLayer, public EnemyHost {
  public:
    // The name the replay checksum, the reports and the atlas map know this screen by: it
    // stays when the class is renamed.
    static constexpr const char* kScreenId = "FightLayer";
    // Tag of the meteorite strike's layer among the fight layer's children.
    static constexpr int kMeteoroliteLayerTag = 9999;
    // The tips' z-order: above every dropped prop, which take growing z-orders from 13.
    static constexpr int kTipZOrder = 1 << 30;
    // Size of each of the two bullet pools.
    static constexpr int kBulletPoolSize = 20;

    FightLayer();
    ~FightLayer() override;
    // Null when building fails.
    static vf::Ref<FightLayer> create();
    bool init() override;
    void onEnter() override;

    // The scene that holds the layer; set right after creation, not owned.
    void setGameScene(FightLayerHost* host) { gameScene = host; }
    FightLayerHost* getGameScene() const { return gameScene; }
    Fighter* getFighter() const { return fighter; }

    // ---- called by the game scene ----
    void PauseGame();
    void ResumeGame();
    bool DoOneBigBang();
    // False when refused (already invincible, or resting).
    bool DoOneInvincible(float seconds);
    // True when a capture started.
    bool DoOneCapture();
    // The plane the capture net would take now, or null (the autopilot asks this too).
    Enemy* captureChoice() const;
    void OnFighterRebirth(float dt);
    void endGame();

    // ---- called by the objects of the fight ----
    void OneEnemyCrashed(vf::Vec2 position, EnemyType type, int points) override;
    void OneEnemyCounterattack(vf::Vec2 position, EnemyType type) override;
    void ShowInGameTipWithType(InGameTipType type, vf::Vec2 position, long value);
    // Moves a shown tip so that all it draws lies inside the visible rectangle.
    static void keepInside(InGameTip& tip);

    // ---- the frame ----
    void update(float dt) override;

    // ---- touch steering ----
    bool onTouchBegan(const vf::Touch& touch);
    void onTouchMoved(const vf::Touch& touch);
    void onTouchEnded(const vf::Touch& touch);
    void onTouchCancelled(const vf::Touch& touch);
    // Every steering input (finger, keys, stick) moves the fighter through here: nothing while
    // crashed, and never past the visible rectangle.
    void steerBy(vf::Vec2 delta);

    // ---- fire (timers) ----
    void CreateBullets(float dt);
    void fighterLeftCaptureCreatBullets(float dt);
    void fighterRightCaptureCreatBullets(float dt);

    // ---- spawn schedule (timers) ----
    void CreateNormalEnemyPlane(float dt);
    void CreateSpecialEnemyPlane(float dt);
    void CreateRandEnemyPlane(float dt);
    void CreateOneMeteoroliteTransaction(float dt);
    void OnMonitor(float dt);

    // ---- power-ups ----
    void OnInvincibleStateEnd(float dt);
    void CaptureEnemyFadeOut();
    void DoOneCaptureAnimationEnd(vf::Node* net);
    void fighterLeftCaptureRestore(float dt);
    void fighterRightCaptureRestore(float dt);
    void MagenetStateBegin();
    void MagenetStateEnd(float dt);
    void DoubleAttackBegin();
    void DoubleAttackEnd(float dt);
    void CollectOneProp(vf::Vec2 position, DropOutPropType type);
    // Stops and removes the running meteorite strike (tag 9999), if any.
    void removeMeteoroliteTransaction();
    // The bomb's flash at the fighter: grows tenfold over `duration`, then removes itself.
    void showBigBangFlash(float duration);

    // ---- distance, rest, scoring, crash ----
    void updateDistance(float dt);
    void startRest();
    void showRestTip(float dt);
    void createRestGolds(float dt);
    void stopCreateRestGolds(float dt);
    void endRest(float dt);
    void OnFighterCrash();

    // ---- the timers a round starts with, in the order they start: the one list of them ----
    struct RoundTimer {
        std::string_view name; // of the member function it calls
        void (FightLayer::*call)(float);
        float interval;
    };
    auto roundTimers() const {
        return std::array{roundTimer<&FightLayer::OnMonitor>(2.0f),
                          roundTimer<&FightLayer::updateDistance>(0.1f),
                          roundTimer<&FightLayer::CreateBullets>(0.07f),
                          roundTimer<&FightLayer::CreateNormalEnemyPlane>(normalWaveInterval),
                          roundTimer<&FightLayer::CreateSpecialEnemyPlane>(specialWaveInterval),
                          roundTimer<&FightLayer::CreateRandEnemyPlane>(1.5f),
                          roundTimer<&FightLayer::CreateOneMeteoroliteTransaction>(25.0f)};
    }

    // ---- bullet pools ----
    // The attack force of fighter n (1 to 7) at grade g (1 to 10).
    static int attackForceOf(int fighterIndex, int grade);
    // Moves the first ready bullet to the flying list and shows it; null if none is ready.
    static Bullet* takeBulletFromPool(BulletList& ready, BulletList& flying);

    // ---- state of the round (the game scene reads the four flags marked so) ----
    bool isPaused = false; // read by the game scene
    float visibleTop = 0;  // O.y + V.height
    float laneWidth = 0;   // (V.width - 200 s) / 4
    int nextPropZOrder = 13;
    FightLayerHost* gameScene = nullptr;
    Fighter* fighter = nullptr; // child
    vf::Vec2 lastTouchPoint;
    BulletList readyBullets, flyingBullets;
    BulletList readyCaptureBullets, flyingCaptureBullets;
    EnemyBulletList enemyBullets, removedEnemyBullets;
    EnemyList enemies, removedEnemies;
    DropOutPropList dropOutProps, removedDropOutProps;
    int bulletAttackForce = 0;
    long distance = 0;
    bool isDoubleAttack = false;
    bool hasDoubleShot = false;
    bool isMagnetOn = false;
    bool hasPermanentMagnet = false;
    bool hasFreeRebirth = false;
    bool hasRichBonus = false;
    bool isInvincible = false;     // read by the game scene
    bool isFighterCrashed = false; // read by the game scene
    bool isRecordAnnounced = false;
    bool isTouchFree = true;
    bool isResting = false; // read by the game scene
    float normalWaveInterval = 2.75f;
    float specialWaveInterval = 20.0f;
    int lowestLevel = 1;
    int highestLevel = 1;
    int specialLevel = -2;
    int turnMark = 0;
    int turnCoins = 0;
    Enemy* capturedEnemy = nullptr; // not owned

  private:
    template <auto Member> static RoundTimer roundTimer(float interval) {
        return {vf::timerName<Member>(), Member, interval};
    }
    void setFighterTraits(int fighterIndex);
    void createBulletPool(const std::string& frameName, BulletList& ready, BulletList& flying);
    void createBulletPools(int fighterIndex, int grade);
    void scheduleRoundTimers();
    void applyRemovals();
    // The collision pass after the removals; returns early at the first crash.
    void testCollisions();
    bool testProps();
    bool testEnemyBullets();
    bool testMeteorolites();
    void testEnemies();
    // Pauses or resumes the layer and three levels of descendants below it.
    void setPausedTree(bool paused);

    vf::Ref<vf::TouchListener> touchListener_;
    // The claimed touch that steers, while isTouchFree is false.
    int steeringTouchId_ = 0;
    // The player's steering speed for keys and the stick, read as the round starts.
    float steeringFactor_ = 1.0f;
    // The frame the last bomb flash started on, for the fewer-flashes rule.
    bool flashShown_ = false;
    uint64_t lastFlashFrame_ = 0;
    // Where applyRemovals() works through the removal lists, kept so that every list keeps
    // its capacity from frame to frame.
    EnemyBulletList pendingEnemyBullets_;
    EnemyList pendingEnemies_;
    DropOutPropList pendingDropOutProps_;
    // The objects applyRemovals() is taking out, for one list at a time.
    vf::AddressSet leaving_;
    // testEnemies(): the flying bullets' boxes, worked out once a frame, and the bullets that
    // struck, both kept with their capacity.
    struct BulletBox {
        Bullet* bullet;
        vf::Rect box;
    };
    std::vector<BulletBox> bulletBoxes_;
    BulletList bulletHits_;
};
