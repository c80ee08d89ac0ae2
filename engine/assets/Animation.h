#pragma once
// Frame animations: frames shown one after the other with a fixed delay, and the cache that
// keeps them by name.
#include "engine/assets/SpriteFrame.h"
#include "engine/core/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vf {

class Animation : public RefCounted {
  public:
    static Ref<Animation> create();
    // Null frames are left out.
    static Ref<Animation> create(const std::vector<Ref<SpriteFrame>>& frames, float delayPerFrame,
                                 unsigned loops = 1);
    // Frames by name from the sprite-frame cache; missing ones are left out (the cache logs
    // each once).
    static Ref<Animation> createWithFrameNames(const std::vector<std::string>& names,
                                               float delayPerFrame);

    void addSpriteFrame(const Ref<SpriteFrame>& frame);
    // From the sprite-frame cache; false (and the cache's one log line) when it is not there.
    bool addSpriteFrameWithName(const std::string& name);
    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    // How many times the frames play through in one run; at least 1.
    void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
    unsigned getLoops() const { return loops_; }
    // When set, the sprite shows the frame it had before once the animation ends or is stopped;
    // otherwise the last frame stays.
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    // One run, every loop included: frames x delay x loops.
    float getDuration() const { return float(frames_.size()) * delay_ * float(loops_); }

  private:
    std::vector<Ref<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class AnimationCache {
  public:
    static AnimationCache& instance();
    // Registering a name again replaces the animation it had; a null animation removes it.
    void addAnimation(const Ref<Animation>& animation, const std::string& name);
    // Null when absent; the first miss of a name is logged.
    Ref<Animation> getAnimation(const std::string& name) const;
    bool hasAnimation(const std::string& name) const { return animations_.count(name) != 0; }
    void removeAnimation(const std::string& name) { animations_.erase(name); }
    size_t size() const { return animations_.size(); }
    void clear() { animations_.clear(); }

  private:
    std::unordered_map<std::string, Ref<Animation>> animations_;
};

} // namespace vf
