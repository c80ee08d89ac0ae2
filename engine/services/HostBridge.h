#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vf {

// Static methods of the host, looked up by name and signature ("(I)V"). A failed look-up is
// reported to the caller, who then does nothing.
class HostBridge {
  public:
    using Method = std::function<void(const std::vector<double>&)>;

    struct Call {
        std::string name;
        std::string signature;
        std::vector<double> args;
        bool found;
    };

    static HostBridge& instance();

    // Registering a name and signature again replaces the method.
    void registerMethod(const std::string& name, const std::string& signature, Method method);
    void unregisterAll();
    bool has(const std::string& name, const std::string& signature) const;
    // False, with no effect beyond the record, when no such method is registered.
    bool call(const std::string& name, const std::string& signature,
              const std::vector<double>& args = {});

    // The latest call attempts in order, found or not, for tests: at most kKeptCalls, so a
    // long run does not grow with every vibration.
    static constexpr size_t kKeptCalls = 256;
    const std::deque<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  private:
    std::map<std::pair<std::string, std::string>, Method> methods_;
    std::deque<Call> calls_;
};

} // namespace vf
