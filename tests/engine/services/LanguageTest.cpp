/*
 * Checks how the language choice is settled: an explicit override wins, then the system locale
 * list, then the environment variables. The single test walks down that order on shared process
 * state, so each step relies on what the previous one left set.
 */
#include "engine/services/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace vf {
namespace {

// Puts the variables back as they were.
class EnvironmentRestorer {
  public:
    explicit EnvironmentRestorer(std::vector<std::string> names) {
        for (auto& name : names) {
            // The value is copied at once because a later setenv may invalidate the pointer from
            // getenv. An unset variable is kept as nullopt, apart from one set to an empty string.
            const char* value = std::getenv(name.c_str());
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~EnvironmentRestorer() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(LanguageTest, override_then_system_locales_then_environment) {
    struct Case {
        const char* locale;
        bool chinese;
    };
    for (Case c : {Case{"zh", true},
                   {"zh_CN.UTF-8", true},
                   {"zh-Hans", true},
                   {"ZH_tw", true},
                   {"zha", false},
                   {"en_US", false},
                   {"", false},
                   {"C", false}}) {
        EXPECT_EQ(localeIsChinese(c.locale), c.chinese) << c.locale;
    }
    EnvironmentRestorer restore({"LC_ALL", "LC_MESSAGES", "LANG"});
    setLanguageOverride(std::nullopt);
    setSystemLocales({});
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "zh_CN.UTF-8", 1);
    ::setenv("LANG", "en_US.UTF-8", 1);
    // The empty LC_ALL is passed over, and LC_MESSAGES is used before LANG.
    EXPECT_TRUE(deviceLanguageIsChinese());
    setSystemLocales({"en-GB", "zh-CN"});
    // The first entry, en-GB, decides; neither zh-CN behind it nor the Chinese LC_MESSAGES counts.
    EXPECT_FALSE(deviceLanguageIsChinese());
    setLanguageOverride(true);
    EXPECT_TRUE(deviceLanguageIsChinese());
    setLanguageOverride(std::nullopt);
    setSystemLocales({});
    ::unsetenv("LC_MESSAGES");
    EXPECT_FALSE(deviceLanguageIsChinese());
}

} // namespace
} // namespace vf
