#include "game/combat/FightLayer.h"

#include "engine/core/Stage.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/services/Clock.h"
#include "engine/services/Random.h"
#include "game/ui/Formatted.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/Bullet.h"
#include "game/combat/FightLayerHost.h"
#include "game/combat/Fighter.h"
#include "game/combat/SteeringControls.h"
#include "game/data/AudioManager.h"
#include "game/data/SavedValueGuard.h"
#include "game/data/UserDataManager.h"
#include "game/enemies/DropOutProp.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Meteorolite.h"
#include "game/enemies/MeteoroliteLayer.h"

#include <algorithm>

namespace {

// Fighter n, grade g at entry (n - 1) * 10 + (g - 1).
constexpr int g_fighterAttackForceSet[70] = {
    110, 150, 190, 230, 270, 310, 350, 390, 430, 470, // 1
    125, 170, 215, 260, 305, 350, 395, 440, 485, 530, // 2
    150, 200, 250, 300, 350, 400, 450, 500, 550, 600, // 3
    140, 180, 220, 260, 300, 340, 380, 420, 460, 520, // 4
    150, 200, 250, 300, 350, 400, 450, 500, 550, 600, // 5
    140, 180, 220, 260, 300, 340, 380, 420, 460, 520, // 6
    160, 220, 280, 340, 400, 460, 520, 580, 640, 700, // 7
};

// Takes every object of `removed` out of `live` and off the layer, then empties `removed`.
template <class T>
void applyRemovalList(std::vector<vf::Ref<T>>& removed, std::vector<vf::Ref<T>>& live,
                      std::vector<vf::Ref<T>>& pending, vf::AddressSet& leaving) {
    // Removals asked for meanwhile go into the emptied buffer, for the next frame.
    pending.swap(removed);
    if (pending.empty()) return;
    // One pass over the live list however many leave: a crowded screen loses many at once.
    leaving.reset(pending.size());
    for (const vf::Ref<T>& object : pending)
        leaving.insert(object.get());
    live.erase(std::remove_if(
                   live.begin(), live.end(),
                   [&leaving](const vf::Ref<T>& object) { return leaving.contains(object.get()); }),
               live.end());
    for (const vf::Ref<T>& object : pending) object->removeFromParent(true);
    pending.clear();
}

} // namespace

FightLayer::FightLayer() : CommonLayer(kScreenId) {
    // A random backdrop, scrolling at 2 points per tick.
    backgroundIndex_ = -1;
    scrollStep_ = 2.0f;
    const vf::Vec2 o = screen::O();
    const vf::Size v = screen::V();
    visibleTop = o.y + v.height;
    laneWidth = (v.width - screen::s() * 200) * 0.25f;

    UserDataManager* data = UserDataManager::getInstance();
    if (data->getIsFirstInGame()) {
        data->setIsFirstInGame(false);
        data->archiveUserData();
    }
}

FightLayer::~FightLayer() {
    readyBullets.clear();
    flyingBullets.clear();
    readyCaptureBullets.clear();
    flyingCaptureBullets.clear();
    enemyBullets.clear();
    removedEnemyBullets.clear();
    enemies.clear();
    removedEnemies.clear();
    dropOutProps.clear();
    removedDropOutProps.clear();
}

vf::Ref<FightLayer> FightLayer::create() {
    vf::Ref<FightLayer> layer = vf::make<FightLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

int FightLayer::attackForceOf(int fighterIndex, int grade) {
    const int index = (fighterIndex - 1) * 10 + (grade - 1);
    return index >= 0 && index < 70 ? g_fighterAttackForceSet[index] : g_fighterAttackForceSet[0];
}

bool FightLayer::init() {
    if (!CommonLayer::init()) return false;

    // Through the guard: an edited file could name a fighter or grade that indexes no table.
    const int n = SavedValueGuard::inUseFighterIndex();
    vf::Ref<Fighter> plane =
        Fighter::create(formatted("fighter%d.png", n), formatted("fighter%d_shadow.png", n), n);
    // Without its plane there is no round to run.
    if (!plane) return false;
    plane->setPosition(screen::D().width * 0.5f, screen::O().y + 275);
    addChild(plane, 12);
    fighter = plane.get();
    if (UserDataManager::getInstance()->getIsShowHitbox()) fighter->addHitboxMarker();
    steeringFactor_ = steering::speedFactor(UserDataManager::getInstance()->getSteeringSpeed());

    touchListener_ = vf::TouchListener::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](const vf::Touch& touch) { return onTouchBegan(touch); };
    touchListener_->onTouchMoved = [this](const vf::Touch& touch) { onTouchMoved(touch); };
    touchListener_->onTouchEnded = [this](const vf::Touch& touch) { onTouchEnded(touch); };
    touchListener_->onTouchCancelled = [this](const vf::Touch& touch) { onTouchCancelled(touch); };
    vf::Stage::instance().events().addTouchListener(touchListener_, this);

    const int grade = SavedValueGuard::inUseFighterGrade();
    bulletAttackForce = attackForceOf(n, grade);
    setFighterTraits(n);
    createBulletPools(n, grade);
    scheduleRoundTimers();
    // Room for a busy screen from the start, so that steady play never grows them.
    for (auto* list : {&removedEnemyBullets, &pendingEnemyBullets_, &enemyBullets})
        list->reserve(256);
    for (auto* list : {&removedEnemies, &pendingEnemies_, &enemies})
        list->reserve(128);
    for (auto* list : {&removedDropOutProps, &pendingDropOutProps_, &dropOutProps})
        list->reserve(256);
    return true;
}

void FightLayer::setFighterTraits(int n) {
    switch (n) {
    case 2:
        hasFreeRebirth = true;
        break;
    case 3:
        hasPermanentMagnet = true;
        break;
    case 4:
        hasDoubleShot = true;
        break;
    case 5:
        hasDoubleShot = true;
        hasPermanentMagnet = true;
        break;
    case 6:
        hasRichBonus = true;
        break;
    case 7:
        hasDoubleShot = true;
        break;
    default:
        break;
    }
    if (hasPermanentMagnet) fighter->MagnetStateBegin();
}

void FightLayer::createBulletPool(const std::string& frameName, BulletList& ready,
                                  BulletList& flying) {
    for (int i = 0; i < kBulletPoolSize; ++i) {
        vf::Ref<Bullet> bullet = Bullet::create(frameName);
        if (!bullet) return;
        bullet->setPosition(screen::D().width * 0.5f, -200);
        addChild(bullet, 11);
        ready.push_back(bullet);
        bullet->SetContainer(&ready, &flying);
        bullet->setBulletAttackForce(bulletAttackForce);
        bullet->setVisible(false);
    }
}

void FightLayer::createBulletPools(int n, int grade) {
    createBulletPool(formatted("bullet-%d-%d.png", n, grade), readyBullets, flyingBullets);
    // The captured enemies fire another fighter's bullets, at the same force.
    int other = n;
    while (other == n)
        other = int(vf::randomInt() % 5) + 1;
    createBulletPool(formatted("bullet-%d-%d.png", other, grade), readyCaptureBullets,
                     flyingCaptureBullets);
}

void FightLayer::scheduleRoundTimers() {
    for (const RoundTimer& timer : roundTimers())
        schedule(
            std::string(timer.name), [this, call = timer.call](float dt) { (this->*call)(dt); },
            timer.interval);
    scheduleUpdate();
}

void FightLayer::onEnter() {
    CommonLayer::onEnter();
    if (UserDataManager::getInstance()->isBackgroundMusicOn)
        AudioManager::getInstance()->playBackgroundMusic("Audio/game_bg0.mp3", 1.0f);
    vf::randomSeed(long(vf::Clock::nowSeconds()));
}

// ---- the frame ----

void FightLayer::update(float dt) {
    applyRemovals();
    // Held keys and the stick steer here, once per frame, down the path a finger takes.
    const vf::Vec2 v =
        steering::velocity(vf::Stage::instance().events(), screen::V().width * steeringFactor_);
    if (v.x != 0 || v.y != 0) steerBy(v * dt);
    if (isFighterCrashed) return;
    testCollisions();
}

void FightLayer::applyRemovals() {
    applyRemovalList(removedEnemyBullets, enemyBullets, pendingEnemyBullets_, leaving_);
    applyRemovalList(removedEnemies, enemies, pendingEnemies_, leaving_);
    applyRemovalList(removedDropOutProps, dropOutProps, pendingDropOutProps_, leaving_);
}

void FightLayer::testCollisions() {
    if (testProps()) return;
    if (testEnemyBullets()) return;
    if (testMeteorolites()) return;
    testEnemies();
}

bool FightLayer::testProps() {
    const vf::Rect body = fighter->getCollisionRect();
    const vf::Rect magnetReach = fighter->getCollisionRectInMagnetState();
    for (size_t i = dropOutProps.size(); i-- > 0;) {
        if (i >= dropOutProps.size()) continue;
        vf::Ref<DropOutProp> prop = dropOutProps[i];
        // A prop under the magnet's pull is credited already, even if the magnet has ended
        // while it flies in.
        if (prop->getIsForceToCollision()) continue;
        // Asked for each prop: a magnet collected earlier in this pass pulls in the rest.
        const bool magnet = isMagnetOn || hasPermanentMagnet;
        if (!prop->getCollisionRect().intersectsRect(magnet ? magnetReach : body)) continue;
        // With the magnet the prop is credited as its pull starts, not when it arrives.
        if (magnet)
            prop->ForceCollision(fighter->getPosition());
        else
            prop->OnCollision(0);
        CollectOneProp(prop->getPosition(), prop->GetDropOutPropType());
    }
    return false;
}

bool FightLayer::testEnemyBullets() {
    const vf::Rect body = fighter->getCollisionRect();
    for (size_t i = enemyBullets.size(); i-- > 0;) {
        vf::Ref<EnemyBullet> bullet = enemyBullets[i];
        if (!bullet->getCollisionRect().intersectsRect(body)) continue;
        OnFighterCrash();
        eraseFromList(enemyBullets, bullet.get());
        bullet->stopAllActions();
        bullet->removeFromParent(true);
        return true;
    }
    return false;
}

bool FightLayer::testMeteorolites() {
    auto* strike = dynamic_cast<MeteoroliteLayer*>(getChildByTag(kMeteoroliteLayerTag));
    if (!strike) return false;
    const MeteoroliteList* rocks = strike->GetMeteorolitesVector();
    if (!rocks) return false;
    const vf::Rect body = fighter->getCollisionRect();
    for (size_t i = rocks->size(); i-- > 0;) {
        if ((*rocks)[i]->getCollisionRect().intersectsRect(body)) {
            OnFighterCrash();
            return true;
        }
    }
    return false;
}

void FightLayer::testEnemies() {
    const vf::Rect body = fighter->getCollisionRect();
    // Bullets are tested against one struck enemy per frame at most. Until then nothing moves
    // or leaves, so each bullet's box is worked out once, when the first enemy needs them.
    bool hitMark = false, boxed = false;
    for (size_t i = enemies.size(); i-- > 0;) {
        if (i >= enemies.size()) continue;
        vf::Ref<Enemy> enemy = enemies[i];
        // A plane that went down earlier in this pass (a fallen leader's follower) has
        // exploded already and waits, hidden, for the next frame's removal. A captured plane
        // belongs to the net: it neither rams the fighter nor stops bullets.
        if (enemy->GetIsCrashed() || enemy->getIsCaptured()) continue;
        const vf::Rect rect = enemy->getCollisionRect();
        if (rect.intersectsRect(body)) {
            if (isInvincible)
                enemy->ForceCrash(true);
            else
                OnFighterCrash();
            return;
        }
        if (hitMark) continue;
        if (!boxed) {
            boxed = true;
            bulletBoxes_.clear();
            for (BulletList* flying : {&flyingBullets, &flyingCaptureBullets})
                for (size_t b = flying->size(); b-- > 0;)
                    bulletBoxes_.push_back({(*flying)[b].get(), (*flying)[b]->getCollisionRect()});
        }
        // Gather first: a struck bullet leaves its flying list at once.
        bulletHits_.clear();
        for (const BulletBox& b : bulletBoxes_)
            if (b.box.intersectsRect(rect)) bulletHits_.push_back(vf::share(b.bullet));
        for (const vf::Ref<Bullet>& bullet : bulletHits_) {
            enemy->OnCollision(bullet->getBulletAttackForce());
            bullet->OnCollision(0);
            hitMark = true;
        }
        bulletHits_.clear();
    }
}

// ---- touch steering ----

bool FightLayer::onTouchBegan(const vf::Touch& touch) {
    // One finger steers; a second one is not claimed, except while crashed, when every touch
    // is claimed so that nothing behind the round takes it.
    if (!isTouchFree) return isFighterCrashed;
    // A finger put down while crashed steers after the rebirth, from where it is by then.
    lastTouchPoint = touch.getLocation();
    steeringTouchId_ = touch.id;
    isTouchFree = false;
    return true;
}

void FightLayer::onTouchMoved(const vf::Touch& touch) {
    if (isTouchFree || touch.id != steeringTouchId_) return;
    const vf::Vec2 location = touch.getLocation();
    // While crashed the finger is still followed (steerBy moves nothing), so the first move
    // after the rebirth carries only its own distance.
    steerBy(location - lastTouchPoint);
    lastTouchPoint = location;
}

void FightLayer::steerBy(vf::Vec2 delta) {
    if (isFighterCrashed) return;
    // A move past an edge stops at the edge; the other direction of the move still applies.
    const vf::Vec2 o = screen::O();
    const vf::Size v = screen::V();
    const vf::Vec2 target = fighter->getPosition() + delta;
    fighter->setPosition(std::clamp(target.x, o.x, o.x + v.width),
                         std::clamp(target.y, o.y, o.y + v.height));
}

void FightLayer::onTouchEnded(const vf::Touch& touch) {
    if (touch.id == steeringTouchId_) isTouchFree = true;
}

void FightLayer::onTouchCancelled(const vf::Touch& touch) {
    onTouchEnded(touch);
}

// ---- pause ----

void FightLayer::setPausedTree(bool paused) {
    auto apply = [paused](vf::Node* node) {
        if (paused)
            node->pause();
        else
            node->resume();
    };
    apply(this);
    // Three levels of descendants, no deeper.
    for (const auto& child : getChildren()) {
        apply(child.get());
        for (const auto& grandchild : child->getChildren()) {
            apply(grandchild.get());
            for (const auto& greatGrandchild : grandchild->getChildren())
                apply(greatGrandchild.get());
        }
    }
}

void FightLayer::PauseGame() {
    isPaused = true;
    setPausedTree(true);
}

void FightLayer::ResumeGame() {
    isPaused = false;
    setPausedTree(false);
    // The pause may have swallowed the end of the steering touch.
    isTouchFree = true;
}
