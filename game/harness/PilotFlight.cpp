/*
 * Turns one look at the fight layer into a move and button advice. think() runs the steps in a
 * fixed order: gather() measures velocities and lists hazards and props, fillColumns() converts
 * the hazards into time windows per column, then passable() and clearTime() read those windows to
 * find the reachable columns and how long each stays clear. The best score becomes the target. The
 * steps pass their results through members, so none of them can run before the one ahead of it.
 * Only the tracks, the last target, the last capture frame and the bullet widths matter from one
 * call to the next.
 */
#include "game/harness/PilotFlight.h"

#include "engine/core/Stage.h"
#include "game/ui/ScreenUnits.h"
#include "game/combat/Bullet.h"
#include "game/combat/FightLayer.h"
#include "game/combat/Fighter.h"
#include "game/enemies/DropOutProp.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/Meteorolite.h"
#include "game/enemies/MeteoroliteLayer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFramesPerSecond = 60;
// How fast a finger drags the plane, in design points per second (times s).
constexpr float kFingerSpeed = 1500;
// The fighter's fire cadence.
constexpr float kVolleyInterval = 0.07f;
// A plane must die this long before it would touch the fighter to count as shot down.
constexpr float kKillMargin = 0.12f;
// Meteorites are treated as arriving this much earlier, so their lanes are left early.
constexpr float kRockLead = 0.35f;
// Rock fall: the lane is marked this long before the rock drops, at 1200 t.
constexpr float kRockWait = MeteoroliteLayer::kFallDelay;
constexpr float kRockSpeed = 1200;
// Planes hovering or hanging in place are assumed to sink at least this fast (times t).
constexpr float kSlowestSink = 150;

// Centre and half sizes, the form in which the overlap sums below are simplest.
struct Box {
    float x, y, hw, hh;
};

Box boxOf(const vf::Rect& r) {
    return {r.getMidX(), r.getMidY(), r.size.width * 0.5f, r.size.height * 0.5f};
}

// These worths are weighed against prop values and halved when think() adds them to a column: a
// plane of type 3 is worth 5 and adds 2.5. Money and Force are settled before the range tests.
int killValueOf(int type) {
    if (type == EnemyTypeMoney) return 30;
    if (type == EnemyTypeForce) return 25;
    if (type <= EnemyTypeLevel10) return 2 + type;
    if (type <= EnemyTypeSpecialLevel6) return 20;
    return 5;
}

int propValueOf(DropOutPropType type) {
    switch (type) {
    case DropOutPropCoin: return 4;
    case DropOutPropDiamond1: return 10;
    case DropOutPropDiamond2: return 16;
    case DropOutPropDiamond3: return 25;
    case DropOutPropDoubleAttack: return 40;
    case DropOutPropMagnet: return 30;
    case DropOutPropBomb: return 60;
    case DropOutPropCaptureStar: return 45;
    case DropOutPropInvincible: return 120;
    default: return 4;
    }
}

} // namespace

// Old tracks would give false speeds in a new round, and an old target would pull the fighter
// towards it. The other members are worked out again by the next think(), except the bullet
// widths, which stay until a bullet can be measured.
void PilotFlight::reset() {
    tracks_.clear();
    seen_.clear();
    targetX_ = -1;
    lastCaptureFrame_ = 0;
}

// The binary search relies on gather() leaving tracks_ sorted by serial. The pointer holds only
// until tracks_ changes.
const PilotFlight::Track* PilotFlight::findTrack(uint64_t object) const {
    auto it = std::lower_bound(tracks_.begin(), tracks_.end(), object,
                               [](const Track& t, uint64_t o) { return t.object < o; });
    return it != tracks_.end() && it->object == object ? &*it : nullptr;
}

// Speed comes from the distance moved since the last sighting: 10 points down over 2 frames is -10
// * 60 / 2 = -300 per second. A first sighting, or a second call in the same frame, gives the
// fallback, which also avoids dividing by zero. The sighting is noted in seen_ in either case,
// ready for the next call.
vf::Vec2 PilotFlight::velocityOf(uint64_t object, vf::Vec2 position, vf::Vec2 fallback,
                                 uint64_t frame, uint64_t* firstFrame) {
    vf::Vec2 v = fallback;
    uint64_t first = frame;
    if (const Track* t = findTrack(object); t && frame > t->frame) {
        const vf::Vec2 measured = (position - t->position) * (kFramesPerSecond / float(frame - t->frame));
        // A jump faster than anything in the fight is an object sent out again (a pool's).
        if (measured.length() < 4000) {
            v = measured;
            first = t->firstFrame;
        }
    }
    seen_.push_back({object, position, frame, first});
    if (firstFrame) *firstFrame = first;
    return v;
}

void PilotFlight::gather(const FightLayer& layer, uint64_t frame) {
    const vf::Vec2 O = screen::O();
    const vf::Size V = screen::V();
    const float t = screen::t();
    const float top = O.y + V.height;
    topLine_ = top + 50;
    bulletSpeed_ = 2000 * t;

    const Box f = boxOf(layer.getFighter()->getCollisionRect());
    fighter_ = layer.getFighter()->getPosition();
    fighterHw_ = f.hw;
    fighterHh_ = f.hh;
    // At least 1, because clearTime() divides by it.
    force_ = std::max(1, layer.bulletAttackForce);
    // Any bullet will do for the widths. When there is none, the widths from an earlier frame, or
    // the starting ones, stay in use.
    const Bullet* sample = !layer.readyBullets.empty()    ? layer.readyBullets.front().get()
                           : !layer.flyingBullets.empty() ? layer.flyingBullets.front().get()
                                                          : nullptr;
    if (sample) {
        const float s = screen::s();
        bulletHw_ = sample->getContentSize().width * 0.45f * s;
        pairHalf_ = layer.isDoubleAttack || layer.hasDoubleShot
                        ? sample->getContentSize().width * 0.5f * s
                        : 0;
    }

    hazards_.clear();
    props_.clear();
    seen_.clear();
    enemiesOnScreen_ = bulletsOnScreen_ = 0;
    // While invincible nothing can hurt the fighter, and a rest phase starts with a bomb and
    // sends nothing; only the props matter then.
    const bool harmless = layer.isInvincible || layer.isResting;

    const float planeSpeed = Enemy::descentSpeed(layer.distance);
    for (const auto& e : layer.enemies) {
        if (e->hasLeft() || e->GetIsCrashed()) continue;
        const Box b = boxOf(e->getCollisionRect());
        const int type = e->getEnemyType();
        const vf::Vec2 guess = type <= EnemyTypeLevel10      ? vf::Vec2(0, -planeSpeed)
                               : type <= EnemyTypeSpecialLevel6 ? vf::Vec2(0, -112 * t)
                                                                : vf::Vec2(0, -900 * t);
        // Measured before the harmless test below, so that tracks are kept up during invincibility
        // and real speeds are at hand the moment it ends. The guess serves only until a plane has
        // been seen twice.
        vf::Vec2 v = velocityOf(e->serial(), {b.x, b.y}, guess, frame, nullptr);
        if (harmless) continue;
        // A plane hanging still would otherwise never be expected to arrive. The limit also keeps
        // its speed below zero, which clearTime() needs when it divides by it.
        v.y = std::min(v.y, -kSlowestSink * t);
        Hazard h{b.x, b.y, b.hw, b.hh, v.x, v.y};
        // A captured plane gets 0 and so counts as something that can only block. Any other gets
        // at least 1, to stay a target.
        h.life = e->getIsCaptured() ? 0 : std::max(1, e->getLife());
        h.value = killValueOf(type);
        hazards_.push_back(h);
        if (b.y - b.hh < top) ++enemiesOnScreen_;
    }
    for (const auto& bullet : layer.enemyBullets) {
        if (!bullet->isVisible()) continue;
        const Box b = boxOf(bullet->getCollisionRect());
        const vf::Vec2 v = velocityOf(bullet->serial(), {b.x, b.y}, {0, -500 * t}, frame, nullptr);
        if (harmless) continue;
        hazards_.push_back({b.x, b.y, b.hw, b.hh, v.x, v.y});
        if (b.y - b.hh < top) ++bulletsOnScreen_;
    }
    if (auto* strike = dynamic_cast<MeteoroliteLayer*>(layer.getChildByTag(FightLayer::kMeteoroliteLayerTag))) {
        for (const auto& rock : *strike->GetMeteorolitesVector()) {
            if (!rock->getParent()) continue; // fallen, waiting for the strike to end
            const Box b = boxOf(rock->getCollisionRect());
            uint64_t first = frame;
            vf::Vec2 v = velocityOf(rock->serial(), {b.x, b.y}, {0, 0}, frame, &first);
            if (harmless) continue;
            const float speed = kRockSpeed * t;
            // A rock still waiting on its marked lane is a rock that much higher, already
            // falling; a little higher still, so the lane is left in good time.
            float y = b.y + kRockLead * speed;
            // Slower than half the falling speed means the rock has not dropped yet. The remaining
            // wait is turned into height: with t at 1, half a second left adds 600 points, on top
            // of the 420 of the lead. From there on it is treated like a rock already falling.
            if (v.y > -speed * 0.5f) {
                const float waited = float(frame - first) / kFramesPerSecond;
                y += std::max(0.0f, kRockWait - waited) * speed;
            }
            hazards_.push_back({b.x, y, b.hw, b.hh, 0, -speed});
        }
    }
    for (const auto& prop : layer.dropOutProps) {
        if (!prop->isVisible() || prop->getIsForceToCollision()) continue;
        const Box b = boxOf(prop->getCollisionRect());
        const vf::Vec2 v = velocityOf(prop->serial(), {b.x, b.y}, {0, 0}, frame, nullptr);
        // A prop seen for the first time has a speed of 0 and is passed over until the next look.
        // What gets through falls at 30 or more, so the division below is sound.
        if (v.y > -30) continue; // still rising; judged once it falls
        if (b.y + b.hh < fighter_.y - fighterHh_) continue; // already below the fighter
        // Seconds until the prop's lower edge meets the fighter's upper edge, 0 if they already
        // overlap in height. The prop's x is then carried forward by the same time.
        const float when = std::max(0.0f, (b.y - b.hh - (fighter_.y + fighterHh_)) / -v.y);
        if (when > kHorizon) continue;
        props_.push_back({b.x + v.x * when, b.hw, when, propValueOf(prop->GetDropOutPropType())});
    }

    // Sorted for findTrack(), then swapped in as the past for the next call. An object not seen in
    // this call drops out here and starts afresh if it returns.
    std::sort(seen_.begin(), seen_.end(), [](const Track& a, const Track& b) { return a.object < b.object; });
    tracks_.swap(seen_);
}

void PilotFlight::fillColumns() {
    const float s = screen::s();
    left_ = screen::O().x;
    right_ = screen::right();
    step_ = 8 * s;
    // One more than the whole steps that fit, so both ends are covered: a width of 640 with steps
    // of 8 gives 81 columns. The inner lists are emptied but not freed, which saves allocating
    // them each frame.
    const int n = int((right_ - left_) / step_) + 1;
    columns_.resize(size_t(n));
    for (auto& c : columns_)
        c.clear();

    const float bandTop = fighter_.y + fighterHh_ + 2, bandBottom = fighter_.y - fighterHh_ - 2;
    for (int i = 0; i < int(hazards_.size()); ++i) {
        const Hazard& h = hazards_[size_t(i)];
        const float bottom = h.y - h.hh, top = h.y + h.hh;
        float enter = 0, exit = kHorizon;
        // Something that is not falling either blocks for the whole horizon, if it is level with
        // the fighter, or not at all. This also keeps tiny speeds out of the divisions below.
        if (h.vy > -1) {
            if (bottom > bandTop || top < bandBottom) continue;
        } else {
            if (top < bandBottom) continue;
            // From the lower edge entering the fighter's band to the upper edge leaving it. At 600
            // per second, a lower edge 300 above the band enters at 0.5 s, and an upper edge 480
            // above the band's bottom leaves at 0.8 s.
            enter = bottom > bandTop ? (bottom - bandTop) / -h.vy : 0;
            exit = (top - bandBottom) / -h.vy;
        }
        if (enter > kHorizon) continue;
        const float xa = h.x + h.vx * enter, xb = h.x + h.vx * std::min(exit, kHorizon);
        // Covers the sideways drift between entering and leaving. The fighter's half width is
        // added, so a column is marked when a fighter centred on it would touch, with 3 points to
        // spare.
        const float lo = std::min(xa, xb) - h.hw - fighterHw_ - 3;
        const float hi = std::max(xa, xb) + h.hw + fighterHw_ + 3;
        const int c0 = std::max(0, int(std::ceil((lo - left_) / step_)));
        const int c1 = std::min(n - 1, int(std::floor((hi - left_) / step_)));
        for (int c = c0; c <= c1; ++c) {
            int hits = 0;
            // A double shot is two bullets, one each side of the column, so it can score 0, 1 or 2
            // here. The hazard's present x is used, without its drift.
            if (h.life > 0) {
                const float x = columnX(c), reach = h.hw + bulletHw_ - 1;
                if (pairHalf_ > 0)
                    hits = int(std::fabs(x - pairHalf_ - h.x) < reach) +
                           int(std::fabs(x + pairHalf_ - h.x) < reach);
                else
                    hits = int(std::fabs(x - h.x) < reach);
            }
            auto& col = columns_[size_t(c)];
            Entry e{enter, exit, i, hits};
            auto at = col.end();
            // Kept in order of entering, since clearTime() shoots planes in that order and returns
            // at the first one it cannot remove.
            while (at != col.begin() && (at - 1)->enter > enter)
                --at;
            col.insert(at, e);
        }
    }
}

// `gun` is the time from which the fire is free for the next plane. Each plane shot down moves it
// on, so a column full of planes can run out of time even if each alone could be killed. The
// result may be earlier than `arrive`, when something is already there on arrival.
float PilotFlight::clearTime(int c, float arrive) const {
    float gun = arrive;
    for (const Entry& e : columns_[size_t(c)]) {
        if (e.exit <= arrive) continue; // gone before the fighter gets there
        const Hazard& h = hazards_[size_t(e.hazard)];
        if (e.hits > 0 && h.life > 0 && e.enter > arrive) {
            // Both divisions round up: 7 life against a force of 2 takes 4 shots, and with 2 hits
            // per volley that is 2 volleys, or 0.14 s of fire.
            const int shots = (h.life + force_ - 1) / force_;
            const int volleys = (shots + e.hits - 1) / e.hits;
            const float sink = -h.vy, closing = bulletSpeed_ + sink;
            const float bottom = h.y - h.hh;
            // Bullets fired before this leave the top before the plane comes into reach.
            const float reach = std::max(0.0f, (bottom - topLine_) / sink);
            const float useful = (reach * closing - (bottom - fighter_.y)) / bulletSpeed_;
            const float last = std::max(gun, useful) + float(volleys) * kVolleyInterval;
            // Adds the last volley's flight to a plane that keeps sinking. With the plane 600
            // above, sinking at 400, bullets at 2000 and the last volley at 0.14 s, 544 points
            // remain, closed at 2400, so it dies at about 0.37 s.
            const float done = last + std::max(0.0f, bottom - sink * last - fighter_.y) / closing;
            if (done <= e.enter - kKillMargin) {
                gun = done;
                continue;
            }
        }
        return e.enter;
    }
    return kHorizon;
}

// Asks only about the moment of passing, and takes no account of shooting. The window is widened a
// little: a hazard there from 0.5 to 0.8 s blocks passing between 0.42 and 0.85 s.
bool PilotFlight::passable(int c, float at) const {
    for (const Entry& e : columns_[size_t(c)])
        if (e.enter - 0.08f < at && at < e.exit + 0.05f) return false;
    return true;
}

FlightDecision PilotFlight::think(const FightLayer& layer, uint64_t frame) {
    FlightDecision d;
    if (!layer.getFighter()) return d;
    gather(layer, frame);
    fillColumns();

    const vf::Vec2 O = screen::O();
    const vf::Size V = screen::V();
    const float s = screen::s();
    const float speed = kFingerSpeed * s;
    const int n = int(columns_.size());
    const int here = std::clamp(int(std::lround((fighter_.x - left_) / step_)), 0, n - 1);

    // Columns the fighter can slide to without meeting anything on the way.
    std::vector<float>& arrive = arrive_;
    std::vector<float>& bonus = bonus_;
    // -1 marks a column that cannot be reached. The fighter's own column is always reachable, so
    // the search below has at least one candidate.
    arrive.assign(size_t(n), -1);
    bonus.assign(size_t(n), 0);
    arrive[size_t(here)] = 0;
    for (int c = here + 1; c < n; ++c) {
        const float at = (columnX(c) - fighter_.x) / speed;
        // One blocked column ends the slide on that side, because the fighter would have to cross
        // it to reach those beyond.
        if (!passable(c, at)) break;
        arrive[size_t(c)] = std::max(0.0f, at);
    }
    for (int c = here - 1; c >= 0; --c) {
        const float at = (fighter_.x - columnX(c)) / speed;
        if (!passable(c, at)) break;
        arrive[size_t(c)] = std::max(0.0f, at);
    }

    // What each column offers: props caught on time and planes in the line of fire.
    for (const Prop& p : props_) {
        // The prop must be overlapped by at least 2 points to count. Sooner catches are worth
        // more: a bomb worth 60 adds 60 if caught at once and 30 if caught in 1.5 s.
        const float reach = p.hw + fighterHw_ - 2;
        const int c0 = std::max(0, int(std::ceil((p.x - reach - left_) / step_)));
        const int c1 = std::min(n - 1, int(std::floor((p.x + reach - left_) / step_)));
        for (int c = c0; c <= c1; ++c)
            if (arrive[size_t(c)] >= 0 && p.when + 0.03f >= arrive[size_t(c)])
                bonus[size_t(c)] += float(p.value) * (1 - p.when / (kHorizon + 1));
    }
    for (int c = 0; c < n; ++c)
        for (const Entry& e : columns_[size_t(c)])
            if (e.hits > 0) bonus[size_t(c)] += 0.5f * float(hazards_[size_t(e.hazard)].value);

    int best = here;
    float bestScore = -1e9f, bestClear = 0;
    for (int c = 0; c < n; ++c) {
        const float at = arrive[size_t(c)];
        if (at < 0) continue;
        const float x = columnX(c);
        const float clear = clearTime(c, at);
        // Safety outweighs the rest. A column that is hit on arrival falls below the others, the
        // longest clear one still winning among such. From kEnough seconds upwards all score 1000,
        // so the small terms that follow decide: props and planes, 1 point per 100 of travel, and
        // a penalty near the edges.
        float score = clear < at + 0.05f ? -1e6f + clear : 1000 * std::min(clear, kEnough);
        score += bonus[size_t(c)] - 0.01f * std::fabs(x - fighter_.x) / s;
        if (x < O.x + 40 * s || x > O.x + V.width - 40 * s) score -= 15;
        // Favours the column chosen last time and its direct neighbours, so that two nearly equal
        // columns do not make the fighter swing between them.
        if (targetX_ >= 0 && std::fabs(x - targetX_) < 12 * s) score += 6;
        if (score > bestScore) {
            bestScore = score;
            best = c;
            bestClear = clear;
        }
    }
    const float targetX = std::clamp(columnX(best), O.x + 1, O.x + V.width - 1);
    targetX_ = targetX;
    const float homeY = O.y + 0.16f * V.height;
    const float perFrame = speed / kFramesPerSecond;
    // Each axis is limited on its own to one frame of finger travel, 1500 / 60 = 25 points times
    // s.
    d.move.x = std::clamp(targetX - fighter_.x, -perFrame, perFrame);
    d.move.y = std::clamp(homeY - fighter_.y, -perFrame, perFrame);
    d.clearFor = std::min(bestClear, kHorizon);

    if (!layer.isInvincible && !layer.isResting && !layer.isFighterCrashed) {
        // Below 0.3 s both buttons are advised, from there up to 0.45 s only the bomb, which
        // crowding alone can also call for.
        d.invincible = bestClear < 0.3f;
        d.bomb = d.invincible || bestClear < 0.45f || enemiesOnScreen_ >= 10 || bulletsOnScreen_ >= 8;
        // At most one capture is advised per 300 frames, and the wait starts with the advice,
        // whether or not it is followed. The target may be missing, still above the screen or
        // already captured, and then the wait does not start.
        if (frame > lastCaptureFrame_ + 300 && layer.getFighter()->getIsCanCapture()) {
            const Enemy* target = layer.captureChoice();
            if (target && target->getPositionY() < O.y + V.height && !target->getIsCaptured()) {
                d.capture = true;
                lastCaptureFrame_ = frame;
            }
        }
    }
    return d;
}
