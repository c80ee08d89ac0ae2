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

// The size looked at before the read is no promise: a file may grow in between. Files of
// /proc say 0 bytes and hold more, as a file written to after the check does.
TEST(ReadRegularFileTest, a_file_larger_than_its_size_said_is_read_whole_or_refused_past_the_limit) {
    std::string contents;
    EXPECT_EQ(readRegularFile("/proc/self/status", 1 << 20, contents), 0);
    EXPECT_NE(contents.find("Name:"), std::string::npos);
    const size_t whole = contents.size();
    ASSERT_GT(whole, 64u);
    EXPECT_EQ(readRegularFile("/proc/self/status", 64, contents), kFileTooLarge);
    EXPECT_EQ(contents, "") << "never the first 64 bytes as if they were the file";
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
