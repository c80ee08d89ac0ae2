// A child forked from a launched game plays on (rounds back to back, random touches in between)
// and is killed with SIGKILL at random instants, some of them in the middle of a flush. Its
// file operations tell the parent, through a pipe, what each flush is writing and when the new
// file is in place. After each kill the saved file must be exactly the last one put in place or
// the one being written, it must open without being set aside, and so must its backup.
// A second child buys, upgrades, spins and pays for rebirths through the screens' own buttons;
// every save during such an action must hold all of it, payment and goods together.
#include "engine/assets/SpriteFrame.h"
#include "engine/backend/headless/MonkeyInput.h"
#include "engine/core/NodeWalk.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/services/FileOps.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/TableView.h"
#include "game/app/AppDelegate.h"
#include "game/combat/FightLayer.h"
#include "game/data/UserDataManager.h"
#include "game/harness/RoundWatcher.h"
#include "game/meta/FighterScene.h"
#include "game/meta/ShopScene.h"
#include "game/meta/SlotLayer.h"
#include "game/play/GameScene.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/game/meta/FighterSceneTestSupport.h"
#include "tests/support/GameTest.h"

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Mixes in one byte at a time, xor first and then multiply, so the order of bytes counts. The
// arithmetic is unsigned and wraps by definition. Reading the text as unsigned char keeps bytes
// above 127 from being sign-extended into the upper bits. Child and parent both use this function,
// which is what makes their hashes comparable.
uint64_t hashOf(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// Travels through the pipe as raw bytes, which works because both ends are the same forked program
// with the same layout. It is far smaller than PIPE_BUF, so each write is atomic and a kill cannot
// leave half a message in the pipe.
struct Message {
    // 'W': the new main file's contents are written; 'D': it replaced the old one.
    // 'B': an action starts (hash: its number); 'C': what it must have saved; 'E': it is over.
    char kind;
    // A hash of file contents for 'W', 'D' and 'C', but the number of the action for 'B' and 'E'.
    uint64_t hash;
};

// The real file operations, reporting the main file's steps to the parent.
class ReportingFileOps : public vf::FileOps {
  public:
    ReportingFileOps(std::string mainPath, int pipeFd)
        : main_(std::move(mainPath)), pipe_(pipeFd) {}

    int openForWrite(const std::string& path, int& fd) override {
        const int error = real().openForWrite(path, fd);
        // Only the descriptor opened for the main file's temporary path is remembered, so writes
        // and syncs of other files, such as the backup, are not reported.
        if (!error && path == main_ + ".tmp") tempFd_ = fd;
        return error;
    }
    int write(int fd, const void* data, size_t size) override {
        const int error = real().write(fd, data, size);
        // The hash covers the data of this one call and replaces the one before, so it stands for
        // the whole file as long as the contents arrive in a single write.
        if (!error && fd == tempFd_) pending_ = hashOf({static_cast<const char*>(data), size});
        return error;
    }
    int fsync(int fd) override {
        const int error = real().fsync(fd);
        // Sent after the sync and not after the write: from here the temporary file is complete
        // and the rename may follow at any moment. A parent that has read 'W' must therefore
        // accept either the old or the new contents.
        if (!error && fd == tempFd_) send({'W', pending_});
        return error;
    }
    int close(int fd) override {
        // The system reuses descriptor numbers. Forgetting the number before closing keeps a later
        // file that gets the same one from being taken for the main file.
        if (fd == tempFd_) tempFd_ = -1;
        return real().close(fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        const int error = real().rename(from, to);
        // The message follows the rename, so a kill between the two leaves the new file in place
        // while the parent has heard only 'W'. That gap is why the parent also accepts the pending
        // hash.
        if (!error && to == main_) send({'D', pending_});
        return error;
    }
    int fsyncDirectory(const std::string& path) override { return real().fsyncDirectory(path); }
    int readFile(const std::string& path, std::string& contents, size_t limit) override {
        return real().readFile(path, contents, limit);
    }
    int unlink(const std::string& path) override { return real().unlink(path); }
    int mkdir(const std::string& path) override { return real().mkdir(path); }
    int probe(const std::string& path, vf::PathKind& kind) override {
        return real().probe(path, kind);
    }

    void send(Message m) {
        // A child that cannot report ends itself with status 5, and the parent's WIFSIGNALED check
        // then fails with that number. `_exit` skips the exit handlers and buffered output the
        // child inherited from the test process.
        if (::write(pipe_, &m, sizeof m) != sizeof m) ::_exit(5);
    }

  private:
    static vf::FileOps& real() { return vf::PosixFileOps::instance(); }
    std::string main_;
    int pipe_;
    int tempFd_ = -1;
    // Kept from the write until the rename, so that 'W' and 'D' of one flush carry the same hash.
    uint64_t pending_ = 0;
};

class KillAtAnyInstantTest : public vf::test::GameTest {
  protected:
    // The child's life: rounds back to back, the monkey's touches on whatever is shown.
    [[noreturn]] void playUntilKilled(int pipeFd, long seed) {
        vf::KeyValueStore& store = vf::KeyValueStore::shared();
        // The store keeps a pointer to this local object, which stays valid because the function
        // never returns.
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
                // Counts frames in a row without a fighter in flight; one frame with a live
                // fighter sets it back to 0. Past 240 a new round is started and the count drops
                // to -600, so if that round does not appear the next attempt comes 841 frames
                // later, leaving time for the scenes to change.
                idleFrames = layer && !layer->isFighterCrashed ? 0 : idleFrames + 1;
                if (idleFrames > 240) {
                    startRoundDirectly(0);
                    idleFrames = -600;
                }
            }
        }
    }

    // A forked child that lives `life` with the pipe's write end; fds[0] stays for the parent.
    // -1 when no child could be made.
    template <typename Life> static pid_t startChild(int fds[2], Life life) {
        // The fork copies the launched game as it stands, so a child needs no launch of its own
        // and nothing it changes in memory comes back to the parent. Only the files on disk are
        // shared.
        if (::pipe(fds) != 0) return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            // `life` must never return: the lines below are the parent's, and a child reaching
            // them would go on running the test. The parent closes its write end there so that the
            // pipe reports its end once the child is gone.
            life(fds[1]);
        }
        ::close(fds[1]);
        return child;
    }

    const FightLayer* fightLayer() const { return findFightLayer(vf::Stage::instance().screens()); }

    // ---- the second child: changes of ownership through the screens' buttons ----

    static constexpr int kActionCount = 5;
    // The number comes back from the pipe as 64 bits, hence the parameter type and the range
    // check. The order of the names must match the cases of setUpAction.
    static const char* actionName(uint64_t action) {
        static const char* const names[kActionCount] = {
            "slot spin", "hangar purchase", "hangar upgrade", "shop purchase", "paid rebirth"};
        return action < kActionCount ? names[action] : "?";
    }

    // Runs the actions in a circle starting at `firstAction`. Each turn prepares a screen, sends
    // 'B', taps the button, lets the action finish, then sends 'C' and 'E'. The parent judges the
    // saves between 'B' and 'E' by the hash in 'C', so this order is part of the protocol.
    [[noreturn]] void tradeUntilKilled(int pipeFd, int firstAction) {
        vf::KeyValueStore& store = vf::KeyValueStore::shared();
        ReportingFileOps ops(store.filePath(), pipeFd);
        store.setFileOps(&ops);
        vf::setLogSink([](vf::LogLevel, const std::string&) {});
        UserDataManager* data = UserDataManager::getInstance();
        // These flags are set before the first 'B', so a save they lead to is not counted as part
        // of an action.
        data->setIsFirstToFighterScene(false);
        data->setIsFirstInGame(false);
        data->setIsFirstDied(false);
        data->setIsFirstSpin(false);
        FighterScene::s_isFirstEntry = false;
        for (int action = firstAction;; action = (action + 1) % kActionCount) {
            // The coins are topped up here, outside the action, because a change of coins after
            // 'B' would look like part of the payment.
            if (data->getUserCoinCounts() < 100000) data->setUserCoinCounts(1000000);
            vf::Button* button = setUpAction(action);
            // Status 6 means the screen did not offer the expected button; the parent sees a child
            // that was not killed and fails with that number.
            if (!button) ::_exit(6);
            ops.send({'B', uint64_t(action)});
            tapAtCentre(button);
            // The slot machine shows its prize when the light stops; the others at once.
            auto* slot = findScreen<SlotLayer>();
            // Waits at most 600 frames for the light to stop. When no slot layer is found the loop
            // ends at once.
            for (int i = 0; i < 60 * 10 && slot && slot->isSpinning(); ++i)
                frames(1);
            frames(2);
            const auto entries = vf::KeyValueStore::shared().entries();
            // Serialises what the store holds now that the action is over. A save made during the
            // action with the coins already taken but the goods not yet given has other bytes, and
            // so another hash, than this final state.
            ops.send({'C', hashOf(vf::KeyValueStore::serialize({entries.begin(), entries.end()}))});
            ops.send({'E', uint64_t(action)});
        }
    }

    void tapAtCentre(vf::Button* button) {
        const vf::Size size = button->getContentSize();
        tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    template <typename Panel> Panel* openPanel(vf::Ref<Panel> panel) {
        // A fresh scene replaces the one before, so the panel of an earlier action is neither
        // shown nor found by findScreen.
        runScene(vf::Scene::create());
        if (!panel) return nullptr;
        scene()->addChild(panel, 6);
        frames(1);
        return panel.get();
    }

    // The hangar scrolled to a fighter's cell, and that cell's button.
    vf::Button* hangarButton(const char* frame, int fighterIndex) {
        runScene(FighterScene::createScene());
        auto* hangar = findScreen<FighterScene>();
        if (!hangar) return nullptr;
        // Fighters are numbered from 1 and cells from 0, so fighter 2 is in cell 1.
        vf::test::scrollToCell(hangar, size_t(fighterIndex - 1));
        frames(1);
        return vf::test::cellButton(hangar, fighterIndex, frame);
    }

    vf::Button* setUpAction(int action) {
        UserDataManager* data = UserDataManager::getInstance();
        switch (action) {
        case 0:
            vf::SpriteFrameCache::instance().addSpriteFramesWithFile(
                "Images/Public/public_en.plist");
            if (SlotLayer* slot = openPanel(SlotLayer::create())) return slot->getRockerButton();
            return nullptr;
        case 1: {
            int fighter = 2;
            // Picks the first fighter from 2 to 7 whose grade is 0: with 2 and 3 owned it stops at
            // 4. Once all six are owned it ends at 8, so their grades go back to 0 and the buying
            // starts again at 2. This happens before 'B' and is no part of the purchase.
            while (fighter <= 7 && data->getFighterGradeByIndex(fighter) > 0)
                ++fighter;
            if (fighter > 7) {
                for (int f = 2; f <= 7; ++f)
                    data->setFighterGradeByIndex(f, 0);
                fighter = 2;
            }
            return hangarButton("btn_buy_by_coin.png", fighter);
        }
        case 2:
            // Puts a grade of 10 or more back to 1, so fighter 1 enters the upgrade with a grade
            // of at most 9 however long the child lives.
            if (data->getFighterGradeByIndex(1) >= 10) data->setFighterGradeByIndex(1, 1);
            return hangarButton("btn_upgrade.png", 1);
        case 3:
            // Takes one of three consecutive button tags at random, so repeated turns buy
            // different goods.
            if (ShopScene* shop = openPanel(ShopScene::create()))
                return shop->getBuyButton(ShopScene::kTagCapture + int(vf::randomInt() % 3));
            return nullptr;
        // The callers keep `action` between 0 and 4, so this is action 4, the paid rebirth. The
        // crash is forced directly, which brings up the offer without waiting for the fighter to
        // lose.
        default: {
            startRoundDirectly(1);
            advance(4.5); // the loading scene hands over to the round
            auto* game = findScreen<GameScene>();
            if (!game || !game->getFightLayer()) return nullptr;
            game->getFightLayer()->OnFighterCrash();
            advance(1.5); // the offer waits 1.5 s
            return game->getRebirthButton();
        }
        }
    }
};

// Returns false on a timeout and also when the write end is closed and the pipe is empty, since
// poll then reports the hang-up and read gives 0 bytes. A timeout of 0 takes only what is already
// there, which is how the pipe is emptied after a kill.
bool readMessage(int fd, Message& m, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1) return false;
    return ::read(fd, &m, sizeof m) == sizeof m;
}

TEST_F(KillAtAnyInstantTest,
       saved_file_is_the_last_flushed_or_the_one_being_flushed_after_sigkill) {
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    advance(1.0);
    const std::string mainPath = vf::KeyValueStore::shared().filePath();
    ASSERT_TRUE(vf::test::fileExists(mainPath)) << "the launch saves its counter";
    // The seed fixes the sequence of waits and spins drawn below; where in the child's work a kill
    // lands still depends on the machine's timing.
    vf::randomSeed(77);

    int flushesSeen = 0, killsInFlush = 0;
    for (int kill = 0; kill < 24; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // Read before the fork, while nobody is writing. A child killed before its first finished
        // flush must leave exactly these bytes.
        const uint64_t onDisk = hashOf(vf::test::readAll(mainPath));
        int fds[2];
        const pid_t child =
            startChild(fds, [&](int pipeFd) { playUntilKilled(pipeFd, 1000 + kill); });
        ASSERT_GE(child, 0);

        // Half the kills wait for a flush to start and strike right inside it.
        uint64_t done = onDisk, pending = 0;
        // True from a 'W' until its 'D', the span in which the file may hold either contents.
        bool hasPending = false;
        Message m{};
        const bool inFlush = kill % 2 == 0;
        // Odd kills strike after 20 ms plus up to 599 more. Even ones give the child up to 3
        // seconds to report a 'W'.
        const int waitMs = 20 + int(vf::randomInt() % 600);
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(inFlush ? 3000 : waitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     deadline - std::chrono::steady_clock::now())
                                     .count());
            // Less than a millisecond before the deadline `left` is 0, and it can turn negative if
            // the time passes between the two clock readings. A negative timeout would make poll
            // wait without limit, so it is raised to at least 1.
            if (!readMessage(fds[0], m, std::max(1, left))) continue;
            if (m.kind == 'W') {
                pending = m.hash;
                hasPending = true;
                if (inFlush) break;
            } else {
                // This child sends only 'W' and 'D', so anything else is a finished flush.
                done = m.hash;
                hasPending = false;
                ++flushesSeen;
            }
        }
        if (inFlush) {
            // A busy loop of up to 19999 additions moves the kill by tiny amounts around the
            // rename, finer than a sleep could. `volatile` keeps the compiler from removing it.
            volatile long spin = 0;
            for (long i = vf::randomInt() % 20000; i > 0; --i)
                spin = spin + 1;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Once waitpid returns the child is gone, so neither the file nor the pipe can change
        // while they are read below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the child stopped by itself with " << WEXITSTATUS(status);
        // Messages sent before the kill may still be waiting. If the loop stopped at 'W' and the
        // child managed the rename and its 'D' before dying, this moves `done` to the new hash;
        // without it a correct file would be compared with an outdated one.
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
        // The pending hash counts only while its 'D' is missing. With no flush open, the last
        // finished contents are the single right answer.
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
            // The backup is parsed directly, so a fault in it shows even though the main file
            // loaded.
            EXPECT_TRUE(vf::KeyValueStore::parse(vf::test::readAll(backup), &why))
                << "backup: " << why;
        }
    }
    // These two counts keep the test from passing on an untouched file: the checks above would
    // also hold if no child had ever saved.
    EXPECT_GT(flushesSeen, 5) << "the children hardly ever saved";
    EXPECT_GT(killsInFlush, 3) << "too few kills landed inside a flush";
}

TEST_F(KillAtAnyInstantTest, a_kill_never_leaves_a_payment_without_its_goods) {
    AppDelegate app;
    ASSERT_TRUE(launch(app));
    advance(1.0);
    const std::string mainPath = vf::KeyValueStore::shared().filePath();
    vf::randomSeed(78);

    int actionsChecked = 0, killsInAction = 0, killsInFlush = 0;
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        const pid_t child =
            startChild(fds, [&](int pipeFd) { tradeUntilKilled(pipeFd, kill % kActionCount); });
        ASSERT_GE(child, 0);

        uint64_t done = hashOf(vf::test::readAll(mainPath)), pending = 0, expected = 0;
        bool hasPending = false, inAction = false;
        uint64_t action = 0;
        std::vector<uint64_t> savesInAction;
        // Applies one message to the state above; it serves both the timed loop and the emptying
        // of the pipe. Saves outside an action only move `done`. Those inside are collected and
        // compared at 'E', when the 'C' just before has brought the expected hash. An action cut
        // off by the kill never reaches that comparison.
        auto take = [&](const Message& m) {
            switch (m.kind) {
            case 'W':
                pending = m.hash;
                hasPending = true;
                break;
            case 'D':
                done = m.hash;
                hasPending = false;
                if (inAction) savesInAction.push_back(m.hash);
                break;
            case 'B':
                inAction = true;
                action = m.hash;
                savesInAction.clear();
                break;
            case 'C':
                expected = m.hash;
                break;
            case 'E':
                inAction = false;
                ++actionsChecked;
                // An action without any save fails too, as otherwise the loop below would have
                // nothing to compare.
                EXPECT_FALSE(savesInAction.empty()) << actionName(action) << " was not saved";
                for (uint64_t saved : savesInAction)
                    EXPECT_EQ(saved, expected)
                        << "a save during a " << actionName(action) << " held only part of it";
                break;
            }
        };
        // Half the kills strike inside a save, the others anywhere in the trading.
        const bool inFlush = kill % 2 == 0;
        const auto deadline =
            std::chrono::steady_clock::now() +
            std::chrono::milliseconds(inFlush ? 5000 : 20 + vf::randomInt() % 1500);
        Message m{};
        while (std::chrono::steady_clock::now() < deadline) {
            const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     deadline - std::chrono::steady_clock::now())
                                     .count());
            if (!readMessage(fds[0], m, std::max(1, left))) continue;
            take(m);
            // A 'W' from the preparation of a screen is passed over, so the kill falls in a save
            // that belongs to an action.
            if (inFlush && m.kind == 'W' && inAction) break;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the child stopped by itself with " << WEXITSTATUS(status);
        while (readMessage(fds[0], m, 0))
            take(m);
        ::close(fds[0]);
        // Counted after the pipe is empty, when the two flags tell where the child really died;
        // each adds 0 or 1.
        killsInAction += inAction;
        killsInFlush += hasPending;

        const uint64_t found = hashOf(vf::test::readAll(mainPath));
        EXPECT_TRUE(found == done || (hasPending && found == pending))
            << "the saved file is neither the last saved one nor the one being saved";
        vf::KeyValueStore reopened;
        EXPECT_TRUE(reopened.open(dataDir()));
        EXPECT_TRUE(vf::test::damagedFiles(dataDir()).empty());
    }
    EXPECT_GT(actionsChecked, 20) << "the children hardly traded";
    EXPECT_GT(killsInAction, 5) << "too few kills landed during an action";
    EXPECT_GT(killsInFlush, 3) << "too few kills landed inside a save";
}

} // namespace
