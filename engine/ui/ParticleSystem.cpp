/*
 * Simulates and draws a burst of textured squares described by a plist dictionary. create() loads
 * the file and its picture, and initWithDictionary() turns the values into config_ and starts
 * emission; onEnter() schedules update(), which adds particles, advances them and drops the dead.
 * emitOne() fixes a particle's random values and rates of change at birth, so later steps only add
 * rate times dt. update() also leaves its step number and dt for draw(), which uses them to place
 * particles between two steps. problemsOf() stands apart and lists what is wrong with a
 * description without building anything.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/Plist.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace vf {

namespace {

// A value the file gives, or `fallback` when it gives none, or one that is not a finite float
// (a NaN or an infinity would spread to every particle it touches).
float number(const PlistValue& dict, const char* key, float fallback = 0) {
    const PlistValue* v = dict.get(key);
    const double value = v ? v->asNumber(fallback) : fallback;
    // The range is tested before the cast because a double such as 1e39 is finite and still does
    // not fit a float.
    return std::isfinite(value) && std::fabs(value) <= double(FLT_MAX) ? float(value) : fallback;
}

// [-1, 1) from the one generator.
float spread() {
    return randomFraction() * 2 - 1;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Every number a description gives, as number() reads them.
constexpr const char* kNumberKeys[] = {
    "maxParticles", "duration", "particleLifespan", "particleLifespanVariance", "angle", "angleVariance",
    "speed", "speedVariance", "gravityx", "gravityy", "sourcePositionVariancex", "sourcePositionVariancey",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
};

} // namespace

std::vector<std::string> ParticleSystem::problemsOf(const PlistValue& d) {
    std::vector<std::string> problems;
    const PlistValue* texName = d.get("textureFileName");
    if (!texName || texName->asString().empty()) problems.emplace_back("names no texture");
    for (const char* key : kNumberKeys) {
        const PlistValue* v = d.get(key);
        if (!v) continue;
        // With NAN as the fallback, a value that cannot be read as a number fails the test below
        // too, instead of passing as a default.
        const double value = v->asNumber(NAN);
        if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
            problems.push_back(std::string(key) + " is not a finite number; the default is used");
    }
    // A missing maxParticles reads as 0 here and is reported, although the loop above passes over
    // missing keys.
    const float wanted = number(d, "maxParticles");
    if (wanted > float(kParticleLimit))
        problems.push_back("maxParticles " + std::to_string(std::lround(wanted)) + " is more than " +
                           std::to_string(kParticleLimit) + "; " + std::to_string(kParticleLimit) + " are used");
    else if (!(wanted >= 1))
        problems.emplace_back("maxParticles is not at least 1: the burst shows nothing");
    const float life = number(d, "particleLifespan", 1), lifeVar = number(d, "particleLifespanVariance");
    // Tests the longest life the variance allows: 0 with a variance of 0.5 can still produce
    // living particles, -1 with 0.5 cannot. The sign of the variance does not matter, as spread()
    // reaches to both sides of zero.
    if (!(life + std::fabs(lifeVar) > 0)) problems.emplace_back("particleLifespan: no particle ever lives");
    return problems;
}

ParticleSystem::ParticleSystem() {
    setAnchorPoint({0.5f, 0.5f});
}

Ref<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
    auto p = make<ParticleSystem>();
    return p->initWithFile(plistName) ? p : nullptr;
}

// Each failure returns false, which create() turns into null, but is logged only once per file
// name. Only an unreadable file is also noted as a missing asset here; a malformed one is not.
bool ParticleSystem::initWithFile(const std::string& plistName) {
    std::string problem;
    auto text = FileSystem::instance().readText(plistName, kPlistMaxBytes, &problem);
    if (!text) {
        if (logOnce("particles:" + plistName))
            logError("cannot read particle file \"%s\": %s", plistName.c_str(), problem.c_str());
        noteMissingAsset(plistName);
        return false;
    }
    std::string error;
    auto root = parsePlist(*text, &error);
    if (!root || !root->isDict()) {
        if (logOnce("particles:" + plistName))
            logError("malformed particle file \"%s\": %s", plistName.c_str(),
                     error.empty() ? "not a dictionary" : error.c_str());
        return false;
    }
    const PlistValue* texName = root->get("textureFileName");
    if (!texName || texName->asString().empty()) {
        if (logOnce("particles:" + plistName))
            logError("particle file \"%s\" names no texture", plistName.c_str());
        return false;
    }
    // The texture loader logs a missing picture itself.
    Ref<Texture> tex = TextureCache::instance().get(FileSystem::siblingName(plistName, texName->asString()));
    if (!tex) return false;
    return initWithDictionary(*root, tex);
}

bool ParticleSystem::initWithDictionary(const PlistValue& d, const Ref<Texture>& texture) {
    if (!init() || !texture) return false;
    texture_ = texture;
    Config c;
    // A file asking for more than a burst could ever show would exhaust memory on reserve.
    float wanted = number(d, "maxParticles");
    if (!(wanted > 0)) wanted = 0; // NaN too
    if (wanted > float(kParticleLimit))
        logWarn("particles: maxParticles %g is more than %zu; using %zu", double(wanted),
                kParticleLimit, kParticleLimit);
    // The clamp comes before the conversion, since turning a float too large for size_t into one
    // is undefined. Fractions are cut off, so 2.9 gives 2 and 0.5 gives an empty pool.
    c.maxParticles = size_t(std::clamp(wanted, 0.0f, float(kParticleLimit)));
    // A negative duration means emission without end, as update() compares the elapsed time only
    // when the duration is at least 0.
    c.duration = number(d, "duration", -1);
    c.life = number(d, "particleLifespan", 1);
    c.lifeVar = number(d, "particleLifespanVariance");
    c.angle = number(d, "angle", 90);
    c.angleVar = number(d, "angleVariance");
    c.speed = number(d, "speed");
    c.speedVar = number(d, "speedVariance");
    c.gravity = {number(d, "gravityx"), number(d, "gravityy")};
    c.posVar = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    c.startSize = number(d, "startParticleSize");
    c.startSizeVar = number(d, "startParticleSizeVariance");
    // Falls back to the start size, so it must be read after it; a file without a finish size then
    // gives particles that keep their size, apart from the variances.
    c.endSize = number(d, "finishParticleSize", c.startSize);
    c.endSizeVar = number(d, "finishParticleSizeVariance");
    auto color = [&](const char* prefix, float fallback) {
        const std::string p = prefix;
        return Rgba{
            number(d, (p + "Red").c_str(), fallback), number(d, (p + "Green").c_str(), fallback),
            number(d, (p + "Blue").c_str(), fallback), number(d, (p + "Alpha").c_str(), fallback)};
    };
    c.startColor = color("startColor", 1);
    c.startColorVar = color("startColorVariance", 0);
    c.endColor = color("finishColor", 1);
    c.endColorVar = color("finishColorVariance", 0);
    // As many per second as keeps the whole pool alive over one lifespan.
    c.emissionRate = c.life > 0 ? float(c.maxParticles) / c.life : float(c.maxParticles);
    config_ = c;
    // update() stops giving birth at maxParticles, so adding particles stays within this
    // reservation and does not reallocate.
    particles_.reserve(c.maxParticles);
    resetSystem();
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Ends births only: particles already alive go on moving and fading in update() until their time
// runs out.
void ParticleSystem::stopSystem() {
    emitting_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    emitting_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::emitOne() {
    const Config& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * spread());
    // Leaves before anything is stored, which also keeps the divisions by the lifetime below from
    // dividing by zero.
    if (p.timeToLive <= 0) return;
    p.pos = {c.posVar.x * spread(), c.posVar.y * spread()};
    // Angles are given in degrees, counted from the x axis, so the default of 90 sends particles
    // straight up.
    const float angle = (c.angle + c.angleVar * spread()) * std::numbers::pi_v<float> / 180;
    const float speed = c.speed + c.speedVar * spread();
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    auto pick = [](const Rgba& base, const Rgba& var) {
        return Rgba{clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
                    clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread())};
    };
    const Rgba start = pick(c.startColor, c.startColorVar);
    const Rgba end = pick(c.endColor, c.endColorVar);
    p.color = start;
    const float t = p.timeToLive;
    // Rates are per second, taken between the clamped end points: a size going from 20 to 0 over 2
    // seconds changes by -10 a second.
    p.deltaColor = {(end.r - start.r) / t, (end.g - start.g) / t, (end.b - start.b) / t,
                    (end.a - start.a) / t};
    p.size = std::max(0.0f, c.startSize + c.startSizeVar * spread());
    const float endSize = std::max(0.0f, c.endSize + c.endSizeVar * spread());
    p.deltaSize = (endSize - p.size) / t;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Cleared before any birth below, so that particles from earlier steps are drawn with the
    // look-back in draw() again.
    for (auto& p : particles_)
        p.newborn = false;
    updatedInStep_ = stepNumber();
    lastDt_ = dt;
    if (emitting_ && config_.emissionRate > 0) {
        const float interval = 1 / config_.emissionRate;
        emitCounter_ += dt;
        // At most one pool's worth of births a frame: a birth may come out stillborn (no
        // lifespan), and an interval too small to subtract from the counter must not spin.
        size_t births = 0;
        // The remainder carries over: at 50 births a second the interval is 0.02, so a step of
        // 0.05 gives two births and leaves 0.01 for the next step.
        while (particles_.size() < config_.maxParticles && emitCounter_ >= interval &&
               births < config_.maxParticles) {
            emitOne();
            ++births;
            emitCounter_ -= interval;
        }
        // A full pool does not bank emissions for later.
        if (particles_.size() >= config_.maxParticles || births >= config_.maxParticles)
            emitCounter_ = std::min(emitCounter_, interval);
    }
    // Checked after the births, so the step that reaches the duration still emits; a duration of 0
    // therefore allows one step of emission.
    if (emitting_) {
        elapsed_ += dt;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
    }

    // Particles born in this step are advanced by the full dt as well. Velocity changes before
    // position, so the move uses the new velocity, the same one draw() steps back with; in the
    // other order the look-back would miss the earlier position.
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        p.velocity += config_.gravity * dt;
        p.pos += p.velocity * dt;
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.timeToLive <= 0; }),
                     particles_.end());

    // Kept as the last act of the step, because leaving the parent may release the last reference
    // to this node; no member may be touched after it.
    if (!emitting_ && particles_.empty() && autoRemove_ && getParent()) {
        unscheduleUpdate();
        removeFromParent(true);
    }
}

void ParticleSystem::draw(DrawList& out, const Affine& world, uint8_t opacity) const {
    if (particles_.empty() || opacity == 0 || !texture_) return;
    const Color3 tint = getColor();
    // The two lower corners come first in `pos` and take v = 1, so the picture's v = 0 edge ends
    // up on top.
    static constexpr Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // Part way along the last update: each particle's change in it is linear in time, so the
    // frame takes back what the rest of the step would add. Not when the system sat out the step.
    const float back = updatedInStep_ == stepNumber() ? (1 - drawBlend()) * lastDt_ : 0;
    for (const auto& p : particles_) {
        // A newborn has no earlier drawn position to come from, so it is shown where the step left
        // it. For the others, a blend of 0.25 takes back three quarters of the last dt.
        const float t = p.newborn ? 0 : back;
        const Vec2 at = p.pos - p.velocity * t;
        const float h = std::max(0.0f, p.size - p.deltaSize * t) / 2;
        if (h <= 0) continue;
        // Stepping back, or a last step past the end of life, can leave 0 to 1, and the clamp
        // keeps the byte from wrapping. Half of a full tint is 127.5 and rounds to 128. Alpha is
        // scaled by the node's opacity in place of a tint.
        auto channel = [t](float v, float dv, uint8_t tint) { return uint8_t(std::lround(clamp01(v - dv * t) * tint)); };
        const Color4 color{channel(p.color.r, p.deltaColor.r, tint.r), channel(p.color.g, p.deltaColor.g, tint.g),
                           channel(p.color.b, p.deltaColor.b, tint.b), channel(p.color.a, p.deltaColor.a, opacity)};
        if (color.a == 0) continue;
        Vec2 pos[4] = {
            world.apply({at.x - h, at.y - h}), world.apply({at.x + h, at.y - h}),
            world.apply({at.x - h, at.y + h}), world.apply({at.x + h, at.y + h})};
        out.addQuad(texture_.get(), pos, uv, color);
    }
}

} // namespace vf
