// A child forked from a launched game plays on (rounds back to back, random touches in between)
// and is killed with SIGKILL at random instants, some of them in the middle of a flush. Its
// file operations tell the parent, through a pipe, what each flush is writing and when the new
// file is in place. After each kill the saved file must be exactly the last one put in place or
// the one being written, it must open without being set aside, and so must its backup.
#include "engine/backend/headless/MonkeyInput.h"
#include "engine/core/Stage.h"
#include "engine/services/FileOps.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/app/AppDelegate.h"
#include "game/combat/FightLayer.h"
#include "game/harness/RoundWatcher.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/support/GameTest.h"

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

uint64_t hashOf(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

struct Message {
    char kind; // 'W': the new main file's contents are written; 'D': it replaced the old one
    uint64_t hash;
};

// The real file operations, reporting the main file's steps to the parent.
class ReportingFileOps : public vf::FileOps {
  public:
    ReportingFileOps(std::string mainPath, int pipeFd) : main_(std::move(mainPath)), pipe_(pipeFd) {}

    int openForWrite(const std::string& path, int& fd) override {
        const int error = real().openForWrite(path, fd);
        if (!error && path == main_ + ".tmp") tempFd_ = fd;
        return error;
    }
    int write(int fd, const void* data, size_t size) override {
        const int error = real().write(fd, data, size);
        if (!error && fd == tempFd_) pending_ = hashOf({static_cast<const char*>(data), size});
        return error;
    }
    int fsync(int fd) override {
        const int error = real().fsync(fd);
        if (!error && fd == tempFd_) send({'W', pending_});
        return error;
    }
    int close(int fd) override {
        if (fd == tempFd_) tempFd_ = -1;
        return real().close(fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        const int error = real().rename(from, to);
        if (!error && to == main_) send({'D', pending_});
        return error;
    }
    int fsyncDirectory(const std::string& path) override { return real().fsyncDirectory(path); }
    int readFile(const std::string& path, std::string& contents, size_t limit) override {
        return real().readFile(path, contents, limit);
    }
    int unlink(const std::string& path) override { return real().unlink(path); }
    int mkdir(const std::string& path) override { return real().mkdir(path); }
    int probe(const std::string& path, vf::PathKind& kind) override { return real().probe(path, kind); }

  private:
    static vf::FileOps& real() { return vf::PosixFileOps::instance(); }
    void send(Message m) {
        if (::write(pipe_, &m, sizeof m) != sizeof m) ::_exit(5);
    }
    std::string main_;
    int pipe_;
    int tempFd_ = -1;
    uint64_t pending_ = 0;
};

class KillAtAnyInstantTest : public vf::test::GameTest {
  protected:
    // The child's life: rounds back to back, the monkey's touches on whatever is shown.
    [[noreturn]] void playUntilKilled(int pipeFd, long seed) {
        vf::KeyValueStore& store = vf::KeyValueStore::shared();
        ReportingFileOps ops(store.filePath(), pipeFd);
        store.setFileOps(&ops);
        vf::setLogSink([](vf::LogLevel, const std::string&) {});
        vf::MonkeyInput monkey(seed);
        startRoundDirectly(0);
        int idleFrames = 0;
        for (;;) {
            int wait = 1;
            monkey.next(backend(), wait);
            for (int i = 0; i < wait; ++i) {
                backend().stepFrame();
                const FightLayer* layer = fightLayer();
                idleFrames = layer && !layer->isFighterCrashed ? 0 : idleFrames + 1;
                if (idleFrames > 240) {
                    startRoundDirectly(0);
                    idleFrames = -600;
                }
            }
        }
    }

    const FightLayer* fightLayer() const {
        return findFightLayer(vf::Stage::instance().screens());
    }
};

bool readMessage(int fd, Message& m, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1) return false;
    return ::read(fd, &m, sizeof m) == sizeof m;
}

TEST_F(KillAtAnyInstantTest, saved_file_is_the_last_flushed_or_the_one_being_flushed_after_sigkill) {
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    advance(1.0);
    const std::string mainPath = vf::KeyValueStore::shared().filePath();
    ASSERT_TRUE(vf::test::fileExists(mainPath)) << "the launch saves its counter";
    vf::randomSeed(77);

    int flushesSeen = 0, killsInFlush = 0;
    for (int kill = 0; kill < 24; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const uint64_t onDisk = hashOf(vf::test::readAll(mainPath));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            playUntilKilled(fds[1], 1000 + kill);
        }
        ::close(fds[1]);

        // Half the kills wait for a flush to start and strike right inside it.
        uint64_t done = onDisk, pending = 0;
        bool hasPending = false;
        Message m{};
        const bool inFlush = kill % 2 == 0;
        const int waitMs = 20 + int(vf::randomInt() % 600);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(inFlush ? 3000 : waitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     deadline - std::chrono::steady_clock::now()).count());
            if (!readMessage(fds[0], m, std::max(1, left))) continue;
            if (m.kind == 'W') {
                pending = m.hash;
                hasPending = true;
                if (inFlush) break;
            } else {
                done = m.hash;
                hasPending = false;
                ++flushesSeen;
            }
        }
        if (inFlush) {
            volatile long spin = 0;
            for (long i = vf::randomInt() % 20000; i > 0; --i)
                spin = spin + 1;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        while (readMessage(fds[0], m, 0)) {
            if (m.kind == 'W') {
                pending = m.hash;
                hasPending = true;
            } else {
                done = m.hash;
                hasPending = false;
                ++flushesSeen;
            }
        }
        ::close(fds[0]);
        if (hasPending) ++killsInFlush;

        const uint64_t found = hashOf(vf::test::readAll(mainPath));
        EXPECT_TRUE(found == done || (hasPending && found == pending))
            << "the saved file is neither the last flushed one nor the one being flushed";
        vf::KeyValueStore reopened;
        vf::LogCapture log;
        EXPECT_TRUE(reopened.open(dataDir()));
        EXPECT_TRUE(vf::test::damagedFiles(dataDir()).empty());
        EXPECT_FALSE(log.contains("damaged")) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_FALSE(reopened.isDirty()) << "the main file did not load";
        const std::string backup = mainPath + ".bak";
        if (vf::test::fileExists(backup)) {
            std::string why;
            EXPECT_TRUE(vf::KeyValueStore::parse(vf::test::readAll(backup), &why)) << "backup: " << why;
        }
    }
    EXPECT_GT(flushesSeen, 5) << "the children hardly ever saved";
    EXPECT_GT(killsInFlush, 3) << "too few kills landed inside a flush";
}

} // namespace
