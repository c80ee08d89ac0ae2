/*
 * Builds animations from sprite frames, given directly or looked up by name, and keeps them in one
 * map for the whole process. Null or unknown frames are skipped, so an animation can end up with
 * fewer frames than were asked for. A failed lookup in the map returns null after noting the name
 * as missing. The reset registered at the end empties the map.
 */
#include "engine/assets/Animation.h"

#include "engine/assets/MissingAssets.h"
#include "engine/services/Log.h"
#include "engine/services/ProcessReset.h"

namespace vf {

Ref<Animation> Animation::create() {
    return make<Animation>();
}

Ref<Animation> Animation::create(const std::vector<Ref<SpriteFrame>>& frames, float delayPerFrame,
                                 unsigned loops) {
    auto a = make<Animation>();
    for (const auto& f : frames)
        a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerFrame);
    a->setLoops(loops);
    return a;
}

Ref<Animation> Animation::createWithFrameNames(const std::vector<std::string>& names,
                                               float delayPerFrame) {
    auto a = create();
    // The result is ignored, so a missing name shortens the run: four names with one missing, at
    // 0.1 s each, last 0.3 s.
    for (const std::string& name : names)
        a->addSpriteFrameWithName(name);
    a->setDelayPerUnit(delayPerFrame);
    return a;
}

void Animation::addSpriteFrame(const Ref<SpriteFrame>& frame) {
    if (frame) frames_.push_back(frame);
}

bool Animation::addSpriteFrameWithName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!f) return false;
    frames_.push_back(share(f));
    return true;
}

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(const Ref<Animation>& animation, const std::string& name) {
    if (animation)
        animations_[name] = animation;
    else
        animations_.erase(name);
}

Ref<Animation> AnimationCache::getAnimation(const std::string& name) const {
    auto it = animations_.find(name);
    if (it != animations_.end()) return it->second;
    if (logOnce("animation:" + name))
        logError("animation \"%s\" is not in the cache", name.c_str());
    // Noted on each miss, not just the logged one; the list itself drops repeats.
    noteMissingAsset(name);
    return nullptr;
}

namespace {
const ResetRegistration kReset{"animations", ResetStep::Assets,
                               [] { AnimationCache::instance().clear(); }};
} // namespace

} // namespace vf
