#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vf {

// Named notifications without payload. Posting is safe while handlers add or remove observers
// (themselves included) or destroy their owners: an observer removed during a post is not
// called, one added during a post is first called by the next post.
class NotificationCenter {
  public:
    static NotificationCenter& instance();

    // A second registration of the same target and name replaces the handler.
    void addObserver(const void* target, const std::string& name, std::function<void()> handler);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    void post(const std::string& name);

    size_t observerCount(const std::string& name) const;
    bool hasObserver(const void* target, const std::string& name) const;

    // Every posted name in order while recording is on, for tests. Off by default: a long
    // run posts without end.
    void recordPosts(bool on) { recording_ = on; }
    const std::vector<std::string>& posted() const { return posted_; }
    void clearPosted() { posted_.clear(); }
    // Drops all observers and records.
    void reset();

  private:
    struct Observer {
        const void* target;
        std::string name;
        std::function<void()> handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
    std::vector<std::string> posted_;
    bool recording_ = false;
};

} // namespace vf
