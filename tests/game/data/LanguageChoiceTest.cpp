#include "game/data/LanguageChoice.h"

#include "engine/assets/FileSystem.h"
#include "engine/services/Language.h"
#include "engine/services/TempFolder.h"
#include "tests/game/data/GameDataTest.h"

#include <filesystem>
#include <fstream>

namespace vf::test {
namespace {

using LanguageChoiceTest = GameDataTest;

// A browser fetches the other language's pictures after the first screens: a choice made before
// they are there keeps the screens in the language they have, and applies once they are.
TEST_F(LanguageChoiceTest, a_language_whose_pictures_are_not_there_yet_waits_for_them) {
    const std::string assets = makeTemporaryFolder("vflang");
    ASSERT_FALSE(assets.empty());
    const std::filesystem::path pub = std::filesystem::path(assets) / "Images/Public";
    std::filesystem::create_directories(pub);
    std::ofstream(pub / "public_en.plist") << "";
    FileSystem::instance().setSearchPaths({assets});

    setLanguageOverride(false);
    data()->setLanguageChoice(UserDataManager::kLanguageChinese);
    language::applySavedChoice();
    EXPECT_FALSE(deviceLanguageIsChinese()) << "no Chinese pictures yet";

    std::ofstream(pub / "public_cn.plist") << "";
    language::applySavedChoice();
    EXPECT_TRUE(deviceLanguageIsChinese());
    data()->setLanguageChoice(UserDataManager::kLanguageEnglish);
    language::applySavedChoice();
    EXPECT_FALSE(deviceLanguageIsChinese());
    std::filesystem::remove_all(assets);
}

} // namespace
} // namespace vf::test
