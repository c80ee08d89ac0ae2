#pragma once
// A particle burst described by a property list (gravity mode): it emits from its own
// position for "duration" seconds (-1: forever) at maxParticles / particleLifespan per second,
// at most maxParticles alive, each particle moving with its speed and angle (degrees, 90 is
// up) under gravity, its size and colour going from start to finish over its life. Particles
// live in the system's own coordinates, so they follow its transform. Random numbers come
// from the one generator.
#include "engine/assets/Texture.h"
#include "engine/core/Node.h"

#include <string>
#include <vector>

namespace vf {

class PlistValue;

class ParticleSystem : public Node {
  public:
    static constexpr size_t kParticleLimit = 2000;
  public:
    ParticleSystem();
    // Null when the file cannot be read or parsed, or its texture cannot be loaded (one log
    // line each, the file noted as missing). "textureFileName" is relative to the file's folder.
    static Ref<ParticleSystem> create(const std::string& plistName);
    bool initWithFile(const std::string& plistName);
    // What a description loses to the checks of initWithFile and initWithDictionary, one line
    // each (for the asset check): no texture named, a particle count clamped or showing
    // nothing, a value that is not a finite number (its default used), particles that never
    // live. Empty for a description that plays as written.
    static std::vector<std::string> problemsOf(const PlistValue& description);
    // For tests and code-built bursts: a parsed description and a texture.
    bool initWithDictionary(const PlistValue& dict, const Ref<Texture>& texture);

    // When the burst has ended and the last particle died, remove itself from its parent.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    // Still emitting (the burst's duration has not run out and it was not stopped). Note: this
    // is the emitter's state, not Node's running-and-not-paused.
    bool isActive() const { return emitting_; }
    void stopSystem();
    // Starts the burst again from the beginning, dropping living particles.
    void resetSystem();

    size_t getParticleCount() const { return particles_.size(); }
    size_t getTotalParticles() const { return config_.maxParticles; }
    float getDuration() const { return config_.duration; }
    Texture* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& out, const Affine& world, uint8_t opacity) const override;

  private:
    struct Rgba {
        float r = 1, g = 1, b = 1, a = 1;
    };
    struct Config {
        size_t maxParticles = 0;
        float duration = -1;
        float life = 1, lifeVar = 0;
        float angle = 90, angleVar = 0;
        float speed = 0, speedVar = 0;
        Vec2 gravity;
        Vec2 posVar;
        float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
        Rgba startColor, startColorVar, endColor, endColorVar;
        float emissionRate = 0;
    };
    struct Particle {
        Vec2 pos, velocity;
        Rgba color, deltaColor;
        float size = 0, deltaSize = 0;
        float timeToLive = 0;
        bool newborn = true; // born in the last update: no place before it to draw it from
    };
    void emitOne();

    Config config_;
    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    // The last update: its step's number and time, for drawing part way along it.
    uint64_t updatedInStep_ = ~uint64_t(0);
    float lastDt_ = 0;
    bool emitting_ = true;
    bool autoRemove_ = false;
};

} // namespace vf
