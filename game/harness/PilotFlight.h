#pragma once
// The autopilot's judgement inside a round. It reads the fight layer (the fighter, the enemies,
// their bullets, the marked meteorite lanes and the falling props) and answers where the fighter
// should go next and whether a prop button is worth pressing. It never changes the round.
//
// The screen is cut into narrow columns. For each column it works out when the first thing the
// fighter cannot shoot down in time would reach the fighter's height there: planes fall
// straight, so a plane in the column is harmless when the fighter's fire kills it before it
// arrives (planes are taken in the order they arrive, each after the one before). Bullets,
// meteorites (from the moment their lane is marked) and planes beside the line of fire only
// block. The fighter then slides, at a finger's speed, to the reachable column that stays clear
// longest, breaking ties by the props it would catch, the planes it would shoot and the distance
// to travel. Nothing is simulated frame by frame, so a decision costs a few microseconds.
#include "engine/core/Geometry.h"

#include <cstdint>
#include <vector>

class FightLayer;

struct FlightDecision {
    vf::Vec2 move;           // the fighter's wanted displacement in the next frame
    bool bomb = false;       // crowded: clear the screen
    bool invincible = false; // cornered: no column stays clear long enough
    bool capture = false;    // a plane worth netting is on screen
    float clearFor = 0;      // seconds the chosen column stays clear (capped)
};

class PilotFlight {
  public:
    // `frame` is the stage's frame count; velocities come from the positions seen last time.
    FlightDecision think(const FightLayer& layer, uint64_t frame);
    // Forgets what it tracked (a new round).
    void reset();

    // Longest look ahead, in seconds.
    static constexpr float kHorizon = 2.0f;
    // Clear time beyond which a column counts as fully safe.
    static constexpr float kEnough = 1.0f;

  private:
    // Objects are known by their node serial: an address may be handed to a newer object, and
    // when it is depends on the allocator, so the same round would be flown differently.
    struct Track {
        uint64_t object;
        vf::Vec2 position;
        uint64_t frame;      // when it was seen at that position
        uint64_t firstFrame; // when it was first seen
    };
    struct Hazard {
        float x, y, hw, hh, vx, vy;
        int life = 0;     // hit points; 0 for what cannot be shot down
        int value = 0;    // how much shooting it down is worth
    };
    // A hazard as it meets one column: from `enter` to `exit` seconds it overlaps the fighter.
    struct Entry {
        float enter, exit;
        int hazard;
        int hits; // player bullets of one volley that strike it from this column (0: none)
    };
    struct Prop {
        float x, hw, when; // where and when it crosses the fighter's height
        int value;
    };

    const Track* findTrack(uint64_t object) const;
    vf::Vec2 velocityOf(uint64_t object, vf::Vec2 position, vf::Vec2 fallback, uint64_t frame,
                        uint64_t* firstFrame);
    void gather(const FightLayer& layer, uint64_t frame);
    void fillColumns();
    // When the first hazard that the fighter's fire does not remove reaches it in column c,
    // with the fighter arriving there after `arrive` seconds.
    float clearTime(int c, float arrive) const;
    bool passable(int c, float at) const;
    float columnX(int c) const { return left_ + float(c) * step_; }

    std::vector<Track> tracks_, seen_;
    std::vector<Hazard> hazards_;
    std::vector<Prop> props_;
    std::vector<std::vector<Entry>> columns_;
    std::vector<float> arrive_, bonus_; // per column: when the fighter gets there, what it gains

    // The frame being thought about.
    vf::Vec2 fighter_;
    float fighterHw_ = 0, fighterHh_ = 0;
    float bulletHw_ = 10, pairHalf_ = 0;
    int force_ = 1;
    float bulletSpeed_ = 2000;
    float topLine_ = 0;
    float left_ = 0, right_ = 0, step_ = 8;
    int enemiesOnScreen_ = 0, bulletsOnScreen_ = 0;
    float targetX_ = -1;
    uint64_t lastCaptureFrame_ = 0;
};
