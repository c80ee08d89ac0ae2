/*
 * Checks where temporary folders are made, by changing TMPDIR in the running process and asking
 * for the base after each change. The environment belongs to the whole process, so the fixture
 * saves the variable first and puts it back afterwards. The folders are real ones on disk.
 */
#include "engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace vf {
namespace {

class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (const char* v = std::getenv("TMPDIR")) saved_ = v;
    }
    void TearDown() override {
        // Unset and empty are different states, so a variable that was not there is removed again.
        if (saved_)
            ::setenv("TMPDIR", saved_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    std::optional<std::string> saved_;
};

TEST_F(TempFolderTest, tmpdir_is_honoured_when_it_names_a_folder_and_tmp_otherwise) {
    // The base is given outright, so this folder does not depend on the TMPDIR the run started
    // with.
    const std::string here = makeTemporaryFolder("vftemp-base", "/tmp");
    ASSERT_FALSE(here.empty());
    struct Case {
        const char* tmpdir; // nullptr: unset
        std::string base;
    };
    for (const Case& c : {Case{here.c_str(), here}, Case{nullptr, "/tmp"}, Case{"", "/tmp"},
                          Case{"/no/such/folder", "/tmp"}}) {
        if (c.tmpdir)
            ::setenv("TMPDIR", c.tmpdir, 1);
        else
            ::unsetenv("TMPDIR");
        EXPECT_EQ(temporaryFolderBase(), c.base) << (c.tmpdir ? c.tmpdir : "unset");
    }
    ::setenv("TMPDIR", here.c_str(), 1);
    const std::string a = makeTemporaryFolder("vfgame"), b = makeTemporaryFolder("vfgame");
    EXPECT_NE(a, b);
    EXPECT_EQ(std::filesystem::path(a).parent_path(), here);
    EXPECT_TRUE(std::filesystem::is_directory(a));
    EXPECT_TRUE(std::filesystem::is_empty(a));
    EXPECT_EQ(makeTemporaryFolder("vfgame", here + "/missing"), "") << "a base that is not there";
    // Both folders made inside go with it.
    std::filesystem::remove_all(here);
}

} // namespace
} // namespace vf
