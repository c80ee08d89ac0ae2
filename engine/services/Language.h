#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vf {

// Chinese or not: the override when set, else the first of the system's preferred locales given
// by the desktop backend, else LC_ALL / LC_MESSAGES / LANG (the first one set), "zh" meaning
// Chinese.
bool deviceLanguageIsChinese();
void setLanguageOverride(std::optional<bool> chinese);
// The desktop backend's preferred locales, most preferred first ("zh_CN", "en-US"); empty
// clears the hint.
void setSystemLocales(std::vector<std::string> locales);
// True for "zh", "zh_CN.UTF-8", "zh-Hans", "ZH_tw"; false for "zha", "en_US", "".
bool localeIsChinese(const std::string& locale);

} // namespace vf
