#include "game/data/SavedKeys.h"

#include "engine/services/KeyValueStore.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/game/harness/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A save as the game wrote it before the keys had one table (a played round, the options
// changed, two keys and a button rebound, a round in flight), and what --print-saved listed for
// it then. Every key must keep reading as it did.
TEST(SavedKeysTest, a_save_written_before_the_table_reads_exactly_as_it_did) {
    const fs::path fixtures = fs::path(VF_TEST_FIXTURES) / "store";
    vf::test::TempDir folder;
    fs::copy_file(fixtures / "played.save", folder.file("vantaflux.save"));
    const auto run = harness_test::runProgram({"--print-saved", "--data-dir", folder.path()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, readFile(fixtures / "played.listing"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(folder.file("vantaflux.save")), readFile(fixtures / "played.save"));
}

// A key the game saves outside the table is missed by --print-saved and by every check that
// walks the table. Played rounds, menus and a monkey on the same folder must save only keys
// the table or one of its families names.
TEST(SavedKeysTest, every_key_a_played_session_saves_is_in_the_table_or_a_family) {
    vf::test::TempDir folder;
    const auto played = harness_test::runProgram({"--headless", "--autoplay", "--seconds", "120",
                                                  "--seed", "11", "--data-dir", folder.path()});
    ASSERT_EQ(played.code, 0) << played.err;
    const auto poked = harness_test::runProgram(
        {"--headless", "--monkey", "2000", "--seed", "3", "--data-dir", folder.path()});
    ASSERT_EQ(poked.code, 0) << poked.err;

    vf::KeyValueStore store;
    ASSERT_TRUE(store.open(folder.path(), vf::KeyValueStore::Access::ReadOnly));
    ASSERT_GT(store.entries().size(), 20u);
    for (const auto& [key, value] : store.entries())
        EXPECT_TRUE(saved::find(key) || saved::familyOf(key)) << key << " is in no table";
}

// The table is the one place a key is spelt: a second spelling in code drifts from it (as the
// shop's and the start-up guard's copies could). Tests keep their own spellings on purpose, and
// the asset generator's picture names are no keys.
TEST(SavedKeysTest, no_code_spells_a_saved_key_outside_the_table) {
    const fs::path source(VF_SOURCE_DIR);
    const fs::path table = source / "game" / "data" / "SavedKeys.h";
    std::vector<std::string> spellings;
    for (const char* folder : {"engine", "game", "bench", "fuzz", "web"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || entry.path() == table) continue;
            if (extension != ".cpp" && extension != ".h" && extension != ".js") continue;
            const std::string text = readFile(entry.path());
            for (const SavedKey* key : saved::kAll)
                if (text.find('"' + std::string(key->name) + '"') != std::string::npos)
                    spellings.push_back(fs::relative(entry.path(), source).string() + ": " +
                                        key->name);
        }
    }
    EXPECT_EQ(spellings, std::vector<std::string>{});
}

// The page reads one saved value itself, before the program starts (to fetch the chosen
// language's pictures first); it must look for it under the table's name.
TEST(SavedKeysTest, the_page_looks_for_the_language_choice_under_its_saved_name) {
    const std::string page = readFile(fs::path(VF_SOURCE_DIR) / "web" / "page.js");
    EXPECT_NE(page.find("/^" + std::string(saved::kLanguageChoice.name) + "=("), std::string::npos);
}

} // namespace
