#include "engine/services/KeyValueStore.h"

#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace vf {
namespace {

// Saves generation g as three related values, so a mix of two generations shows.
void writeGeneration(KeyValueStore& store, int generation) {
    store.setInt("generation", generation);
    store.setInt("mirror", -generation);
    store.setBool("odd", generation % 2 != 0);
}

[[noreturn]] void flushForever(const std::string& folder, int generation, int reportFd) {
    KeyValueStore store;
    if (!store.open(folder)) _exit(3);
    for (;;) {
        writeGeneration(store, ++generation);
        if (!store.flush()) _exit(4);
        if (::write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(5);
    }
}

bool readGeneration(int fd, int& generation) {
    return ::read(fd, &generation, sizeof generation) == sizeof generation;
}

// A child flushes new generations without pause; it is killed at a random instant. Reopening
// must find the last generation it confirmed or the one it was writing, never a mix, and never
// a file to set aside.
TEST(KeyValueStoreCrashTest, killed_during_flushes_reopens_to_old_or_new_contents) {
    test::TempDir temp;
    randomSeed(20240611);
    int confirmed = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            flushForever(temp.path(), confirmed, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Let a random number of flushes complete, then a random amount of work more.
        long waitFor = randomInt() % 4;
        int generation = confirmed;
        for (long i = 0; i < waitFor; ++i) {
            ASSERT_TRUE(readGeneration(pipeFds[0], generation));
            confirmed = generation;
        }
        volatile long spin = 0;
        for (long i = randomInt() % 400000; i > 0; --i)
            spin = spin + 1;
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        while (readGeneration(pipeFds[0], generation))
            confirmed = generation;
        ::close(pipeFds[0]);

        KeyValueStore store;
        LogCapture log;
        ASSERT_TRUE(store.open(temp.path()));
        int found = store.getInt("generation", 0);
        EXPECT_TRUE(found == confirmed || found == confirmed + 1)
            << "found " << found << ", confirmed " << confirmed;
        EXPECT_EQ(store.getInt("mirror", 1), -found);
        EXPECT_EQ(store.getBool("odd", found % 2 == 0), found % 2 != 0);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_TRUE(test::damagedFiles(temp.path()).empty());
        confirmed = found;
    }
}

} // namespace
} // namespace vf
