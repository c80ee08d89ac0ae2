#include "engine/services/FileOps.h"

#include "tests/engine/services/StoreTestSupport.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vf {
namespace {

using test::TempDir;
using test::writeAll;

TEST(ReadRegularFileTest, reads_a_file_up_to_its_limit_exactly) {
    TempDir temp;
    writeAll(temp.file("four"), "abcd");
    std::string contents;
    EXPECT_EQ(readRegularFile(temp.file("four"), 4, contents), 0);
    EXPECT_EQ(contents, "abcd");
    EXPECT_EQ(readRegularFile(temp.file("four"), 3, contents), kFileTooLarge);
    EXPECT_EQ(contents, "");
}

// Each refusal comes back at once (a FIFO with no writer would otherwise block forever, and a
// device would be read until memory runs out) and leaves nothing behind.
TEST(ReadRegularFileTest, refuses_what_is_not_a_regular_file_without_blocking) {
    TempDir temp;
    ASSERT_EQ(::mkfifo(temp.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", temp.file("zero-link").c_str()), 0);
    ASSERT_EQ(::mkdir(temp.file("folder").c_str(), 0755), 0);
    const struct {
        std::string path;
        int error;
    } cases[] = {
        {temp.file("fifo"), kNotRegularFile},
        {temp.file("zero-link"), kNotRegularFile},
        {"/dev/urandom", kNotRegularFile},
        {temp.file("folder"), EISDIR},
        {temp.file("missing"), ENOENT},
        {temp.file("missing/below"), ENOENT},
    };
    for (const auto& c : cases) {
        std::string contents = "stale";
        EXPECT_EQ(readRegularFile(c.path, 1 << 20, contents), c.error) << c.path;
        EXPECT_EQ(contents, "") << c.path;
    }
}

} // namespace
} // namespace vf
