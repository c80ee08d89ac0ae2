#include "game/data/LanguageChoice.h"

#include "engine/services/Language.h"
#include "engine/services/ProcessReset.h"
#include "game/data/UserDataManager.h"

namespace language {

namespace {
std::optional<bool> g_commandLine;
} // namespace

void setCommandLineChoice(std::optional<bool> chinese) {
    g_commandLine = chinese;
}

void applySavedChoice() {
    if (g_commandLine) {
        vf::setLanguageOverride(g_commandLine);
        return;
    }
    switch (UserDataManager::getInstance()->getLanguageChoice()) {
    case UserDataManager::kLanguageEnglish: vf::setLanguageOverride(false); break;
    case UserDataManager::kLanguageChinese: vf::setLanguageOverride(true); break;
    default: vf::setLanguageOverride(std::nullopt); break;
    }
}

namespace {
const vf::ResetRegistration kReset{"command-line language", vf::ResetStep::Game,
                                   [] { g_commandLine.reset(); }};
} // namespace

} // namespace language
