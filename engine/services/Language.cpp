/*
 * Answers one question, Chinese or not, from two process-wide settings and the environment.
 * Nothing is cached, so a changed override or locale list counts from the next query.
 */
#include "engine/services/Language.h"

#include <cctype>
#include <cstdlib>

namespace vf {

namespace {
std::optional<bool> languageOverride;
std::vector<std::string> systemLocales;
} // namespace

bool localeIsChinese(const std::string& locale) {
    if (locale.size() < 2 || std::tolower(static_cast<unsigned char>(locale[0])) != 'z' ||
        std::tolower(static_cast<unsigned char>(locale[1])) != 'h')
        return false;
    if (locale.size() == 2) return true;
    // The character after "zh" must end the language part: "zh@x" passes, "zhx" does not.
    char next = locale[2];
    return next == '_' || next == '-' || next == '.' || next == '@';
}

void setLanguageOverride(std::optional<bool> chinese) {
    languageOverride = chinese;
}

void setSystemLocales(std::vector<std::string> locales) {
    systemLocales = std::move(locales);
}

bool deviceLanguageIsChinese() {
    if (languageOverride) return *languageOverride;
    if (!systemLocales.empty()) return localeIsChinese(systemLocales.front());
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: LC_ALL="" with LANG=zh_CN still reaches LANG.
        if (value && *value) return localeIsChinese(value);
    }
    return false;
}

} // namespace vf
