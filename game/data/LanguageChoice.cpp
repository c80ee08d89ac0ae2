#include "game/data/LanguageChoice.h"

#include "engine/assets/FileSystem.h"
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

namespace {

// A language's own pictures, which a browser may still be fetching.
bool picturesArrived(bool chinese) {
    return vf::FileSystem::instance().exists(chinese ? "Images/Public/public_cn.plist"
                                                     : "Images/Public/public_en.plist");
}

} // namespace

void applySavedChoice() {
    std::optional<bool> choice = g_commandLine;
    if (!choice) {
        switch (UserDataManager::getInstance()->getLanguageChoice()) {
        case UserDataManager::kLanguageEnglish: choice = false; break;
        case UserDataManager::kLanguageChinese: choice = true; break;
        default: break; // the system's
        }
    }
    const bool before = vf::deviceLanguageIsChinese();
    vf::setLanguageOverride(choice);
    // Screens without pictures would leave the player nothing to press: the language shown
    // stays until its pictures are there (the choice is saved and applies when asked again).
    if (vf::deviceLanguageIsChinese() != before && !picturesArrived(!before)) vf::setLanguageOverride(before);
}

namespace {
const vf::ResetRegistration kReset{"command-line language", vf::ResetStep::Game,
                                   [] { g_commandLine.reset(); }};
} // namespace

} // namespace language
