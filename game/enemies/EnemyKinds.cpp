/*
 * Gives the enemy classes their creation functions and the flights that differ from the plain
 * descent. Each create binds a class to its type and leaves the setup to createKind. Special
 * planes share one Go, which either rushes straight down or hands over to the kind's flyRoute;
 * that route queues timed legs ending in OnOutOfScreenCallBack and may schedule return fire
 * alongside. Random planes work out their strength and speed from the distance, and a force leader
 * brings its followers down when it crashes. Routes start from the current position, so a plane
 * must be placed before Go.
 */
#include "game/enemies/EnemyKinds.h"

#include "engine/actions/Actions.h"
#include "game/ui/ScreenUnits.h"
#include "game/enemies/Shake.h"

#include <functional>

namespace {

// Returns the base action type, so that moves and delays can stand together in one list of legs.
vf::Ref<vf::FiniteTimeAction> leg(float duration, vf::Vec2 to) {
    return vf::MoveTo::create(duration, to);
}

} // namespace

// The type passed on picks the row that supplies hit points and points, so in each of these
// functions it has to be the type whose row builds this class. The frame names only choose the
// pictures. Null comes back when the plane's frame is missing.
vf::Ref<EnemyLevelMoney> EnemyLevelMoney::create(const std::string& frameName,
                                                 const std::string& shadowFrameName) {
    return createKind<EnemyLevelMoney>(frameName, shadowFrameName, EnemyTypeMoney);
}

// The leader starts without followers; they are handed over afterwards through addFollower.
vf::Ref<EnemyLevelForce> EnemyLevelForce::create(const std::string& frameName,
                                                 const std::string& shadowFrameName) {
    return createKind<EnemyLevelForce>(frameName, shadowFrameName, EnemyTypeForce);
}

vf::Ref<EnemyLevel1> EnemyLevel1::create(const std::string& frameName,
                                         const std::string& shadowFrameName) {
    return createKind<EnemyLevel1>(frameName, shadowFrameName, EnemyTypeLevel1);
}

vf::Ref<EnemyLevel2> EnemyLevel2::create(const std::string& frameName,
                                         const std::string& shadowFrameName) {
    return createKind<EnemyLevel2>(frameName, shadowFrameName, EnemyTypeLevel2);
}

vf::Ref<EnemyLevel3> EnemyLevel3::create(const std::string& frameName,
                                         const std::string& shadowFrameName) {
    return createKind<EnemyLevel3>(frameName, shadowFrameName, EnemyTypeLevel3);
}

vf::Ref<EnemyLevel4> EnemyLevel4::create(const std::string& frameName,
                                         const std::string& shadowFrameName) {
    return createKind<EnemyLevel4>(frameName, shadowFrameName, EnemyTypeLevel4);
}

vf::Ref<EnemyLevel5> EnemyLevel5::create(const std::string& frameName,
                                         const std::string& shadowFrameName) {
    return createKind<EnemyLevel5>(frameName, shadowFrameName, EnemyTypeLevel5);
}

vf::Ref<EnemyLevel6> EnemyLevel6::create(const std::string& frameName,
                                         const std::string& shadowFrameName) {
    return createKind<EnemyLevel6>(frameName, shadowFrameName, EnemyTypeLevel6);
}

vf::Ref<EnemyLevel7> EnemyLevel7::create(const std::string& frameName,
                                         const std::string& shadowFrameName) {
    return createKind<EnemyLevel7>(frameName, shadowFrameName, EnemyTypeLevel7);
}

vf::Ref<EnemyLevel8> EnemyLevel8::create(const std::string& frameName,
                                         const std::string& shadowFrameName) {
    return createKind<EnemyLevel8>(frameName, shadowFrameName, EnemyTypeLevel8);
}

vf::Ref<EnemyLevel9> EnemyLevel9::create(const std::string& frameName,
                                         const std::string& shadowFrameName) {
    return createKind<EnemyLevel9>(frameName, shadowFrameName, EnemyTypeLevel9);
}

vf::Ref<EnemyLevel10> EnemyLevel10::create(const std::string& frameName,
                                           const std::string& shadowFrameName) {
    return createKind<EnemyLevel10>(frameName, shadowFrameName, EnemyTypeLevel10);
}

// The special planes start with the hit points of their rows, and their Go leaves them unchanged
// whatever the distance.
vf::Ref<EnemySpecialLevel1> EnemySpecialLevel1::create(const std::string& frameName,
                                                       const std::string& shadowFrameName) {
    return createKind<EnemySpecialLevel1>(frameName, shadowFrameName, EnemyTypeSpecialLevel1);
}

vf::Ref<EnemySpecialLevel2> EnemySpecialLevel2::create(const std::string& frameName,
                                                       const std::string& shadowFrameName) {
    return createKind<EnemySpecialLevel2>(frameName, shadowFrameName, EnemyTypeSpecialLevel2);
}

vf::Ref<EnemySpecialLevel3> EnemySpecialLevel3::create(const std::string& frameName,
                                                       const std::string& shadowFrameName) {
    return createKind<EnemySpecialLevel3>(frameName, shadowFrameName, EnemyTypeSpecialLevel3);
}

vf::Ref<EnemySpecialLevel4> EnemySpecialLevel4::create(const std::string& frameName,
                                                       const std::string& shadowFrameName) {
    return createKind<EnemySpecialLevel4>(frameName, shadowFrameName, EnemyTypeSpecialLevel4);
}

vf::Ref<EnemySpecialLevel5> EnemySpecialLevel5::create(const std::string& frameName,
                                                       const std::string& shadowFrameName) {
    return createKind<EnemySpecialLevel5>(frameName, shadowFrameName, EnemyTypeSpecialLevel5);
}

// The type, not the picture, selects the row: this plane comes with the fifth one's frames but
// gets 30000 hit points.
vf::Ref<EnemySpecialLevel6> EnemySpecialLevel6::create(const std::string& frameName,
                                                       const std::string& shadowFrameName) {
    return createKind<EnemySpecialLevel6>(frameName, shadowFrameName, EnemyTypeSpecialLevel6);
}

// The row's 210 hit points hold only until a normal Go replaces them with a value drawn from the
// distance.
vf::Ref<EnemyRand1> EnemyRand1::create(const std::string& frameName,
                                       const std::string& shadowFrameName) {
    return createKind<EnemyRand1>(frameName, shadowFrameName, EnemyTypeRand1);
}

vf::Ref<EnemyRand2> EnemyRand2::create(const std::string& frameName,
                                       const std::string& shadowFrameName) {
    return createKind<EnemyRand2>(frameName, shadowFrameName, EnemyTypeRand2);
}

vf::Ref<EnemyRand3> EnemyRand3::create(const std::string& frameName,
                                       const std::string& shadowFrameName) {
    return createKind<EnemyRand3>(frameName, shadowFrameName, EnemyTypeRand3);
}

vf::Ref<EnemyRand4> EnemyRand4::create(const std::string& frameName,
                                       const std::string& shadowFrameName) {
    return createKind<EnemyRand4>(frameName, shadowFrameName, EnemyTypeRand4);
}

// ---- force leader ----

void EnemyLevelForce::addFollower(Enemy* follower) {
    if (follower) followers_.push_back(vf::share(follower));
}

// Runs the usual crash steps for the leader first and then destroys the wave. crash returns true
// only for a flying leader, so the followers fall and the layer shakes at most once.
void EnemyLevelForce::OnCrash() {
    // Read before the crash report, which may reach code that detaches the leader. It is not null
    // after a successful crash, because crash refuses a plane without a parent.
    vf::Node* layer = getParent();
    if (!crash(1.0, false)) return;
    // Walk a copy: a follower's crash report may reach code that looks at this list.
    const EnemyList wave = followers_;
    // A follower that already left the screen is left alone by its own crash steps.
    for (const vf::Ref<Enemy>& follower : wave)
        if (!follower->GetIsCrashed()) follower->ForceCrash(false);
    // Run on the layer, because the leader is hidden by now and waits for its removal.
    layer->runAction(Shake::create(0.2f, 7 * screen::s()));
}

// ---- special planes ----

float SpecialEnemy::middleLineY() const {
    // Measured from zero, without the O.y that hoverLineY adds.
    return screen::D().height * 0.5f;
}

// Half the drawn height below O.y + V.height, so the top edge of a plane anchored at its centre
// just meets that line. With 0, 960, a content height of 200 and s = 1 this is 860.
float SpecialEnemy::hoverLineY() const {
    return screen::O().y + screen::V().height - getContentSize().height * 0.5f * screen::s();
}

// Expects fromY above toY, otherwise the time turns negative. From 900 down to 450 at 112.5 points
// per second takes 4 s.
float SpecialEnemy::legDuration(float fromY, float toY, float speed) const {
    return (fromY - toY) / speed;
}

// The timer runs beside the route's actions and knows nothing of them, so each route has to choose
// delays that fit its own legs.
void SpecialEnemy::scheduleCounterAttack(float delay, unsigned repeat, float interval) {
    scheduleTimer<&SpecialEnemy::CounterAttack>(interval, repeat, delay);
}

// The distance is ignored, so these planes fly no faster late in the game. targetY must be set
// before flyRoute, because the routes read it for their last leg.
void SpecialEnemy::Go(EnemyState state, long) {
    targetY = exitLineY();
    if (state == EnemyStateRush) {
        // A quarter of the time a descent at 450 t would need, stretched by the kind's own
        // rushSlowdown.
        const float duration =
            legDuration(getPositionY(), targetY, 450 * screen::t()) * 0.25f * rushSlowdown();
        runAction(
            vf::Sequence::create({leg(duration, {getPositionX(), targetY}),
                                  vf::CallFunc::create([this] { OnOutOfScreenCallBack(); })}));
        // Leaving here skips flyRoute and with it the scheduling of shots, so a rushing special
        // plane does not fire.
        return;
    }
    flyRoute();
}

namespace {

// Legs that keep x, then the end of the path.
vf::Ref<vf::Action> route(Enemy* plane, std::initializer_list<vf::Ref<vf::FiniteTimeAction>> legs) {
    // Copied into a vector because an initializer_list cannot grow, and the closing call has to
    // follow the last leg. Without that call the plane would stay below the screen and never enter
    // its removal list.
    std::vector<vf::Ref<vf::FiniteTimeAction>> steps(legs);
    steps.push_back(vf::CallFunc::create([plane] { plane->OnOutOfScreenCallBack(); }));
    return vf::Sequence::create(steps);
}

} // namespace

// Comes down at 112.5 t to the middle line, then covers the rest in half the time that speed would
// need, so at 225 t.
void EnemySpecialLevel1::flyRoute() {
    const float t = screen::t(), x = getPositionX(), y = getPositionY(), mid = middleLineY();
    const float slow = 450 * t * 0.25f;
    runAction(route(this, {leg(legDuration(y, mid, slow), {x, mid}),
                           leg(legDuration(mid, targetY, slow) * 0.5f, {x, targetY})}));
    // Counted from the start of the route, wherever the plane is by then.
    scheduleCounterAttack(4.0f);
}

void EnemySpecialLevel1::CounterAttack(float dt) {
    Enemy::CounterAttack(dt);
}

// Sinks to the hover line at 112.5 t, waits there for 2 s and leaves at 150 t.
void EnemySpecialLevel2::flyRoute() {
    const float t = screen::t(), x = getPositionX(), y = getPositionY(), hover = hoverLineY();
    const float d = legDuration(y, hover, 450 * t * 0.25f);
    runAction(route(this, {leg(d, {x, hover}), vf::DelayTime::create(2.0f),
                           leg(legDuration(hover, targetY, 450 * t / 3), {x, targetY})}));
    // d is the time of the first leg, so the shot comes halfway through the 2 s wait, however high
    // the plane started.
    scheduleCounterAttack(d + 1.0f);
}

void EnemySpecialLevel2::CounterAttack(float dt) {
    Enemy::CounterAttack(dt);
}

// The slowest approach of the special planes: 90 t down to the middle line, then 180 t to the
// exit.
void EnemySpecialLevel3::flyRoute() {
    const float t = screen::t(), x = getPositionX(), y = getPositionY(), mid = middleLineY();
    const float slow = 450 * t / 5;
    runAction(route(this, {leg(legDuration(y, mid, slow), {x, mid}),
                           leg(legDuration(mid, targetY, slow) * 0.5f, {x, targetY})}));
    // After the 4 s delay, one repeat is asked for 3 s later.
    scheduleCounterAttack(4.0f, 1, 3.0f);
}

// The same path as EnemySpecialLevel2, but with a repeated shot.
void EnemySpecialLevel4::flyRoute() {
    const float t = screen::t(), x = getPositionX(), y = getPositionY(), hover = hoverLineY();
    const float d = legDuration(y, hover, 450 * t * 0.25f);
    runAction(route(this, {leg(d, {x, hover}), vf::DelayTime::create(2.0f),
                           leg(legDuration(hover, targetY, 450 * t / 3), {x, targetY})}));
    // The first shot falls in the middle of the wait; the repeat 2 s later comes 1 s into the
    // final leg.
    scheduleCounterAttack(d + 1.0f, 1, 2.0f);
}

// Both legs run at 112.5 t, without the faster second half of EnemySpecialLevel1, so the plane
// stays on screen longer.
void EnemySpecialLevel5::flyRoute() {
    const float t = screen::t(), x = getPositionX(), y = getPositionY(), mid = middleLineY();
    const float slow = 450 * t * 0.25f;
    runAction(route(this, {leg(legDuration(y, mid, slow), {x, mid}),
                           leg(legDuration(mid, targetY, slow), {x, targetY})}));
    scheduleCounterAttack(3.0f);
}

// A single leg at an even 225 t, since doubling the time halves the 450 t. No shots are scheduled.
void EnemySpecialLevel6::flyRoute() {
    const float y = getPositionY();
    runAction(route(
        this, {leg(legDuration(y, targetY, 450 * screen::t()) * 2, {getPositionX(), targetY})}));
}

// ---- random planes ----

void RandEnemy::Go(EnemyState state, long distance) {
    if (state == EnemyStateNormal) {
        // Integer division: 5000 m gives 500 + 220 = 720 hit points. In any other state the plane
        // keeps the values it already has.
        maxLife = life = int(distance / 10 + 220);
        // At 5000 m this adds 125, so EnemyTypeRand1 with its 50 is worth 175.
        points = int(distance / 40 + getKind().points);
    }
    const float t = screen::t();
    float extra = float(distance / 40);
    // The distance adds 1 for every 40 m, up to 650 t. With t = 1 that limit is reached at 26000
    // m, where the speed is twice the starting one.
    if (extra > 650 * t) extra = 650 * t;
    // speedFactor_ scales the sum after the limit, so a factor above 1 can go past 1300 t. A rush
    // then still cuts the flight time to a quarter.
    flyStraightDown(float((650 * t + extra) * speedFactor_), state);
}
