// What the headless run keeps of the rounds it watches: each round when it reports them, else
// only the round being played, so a long run holds no more after a thousand rounds than after one.
#include "game/harness/RoundWatcher.h"

#include "engine/core/Stage.h"
#include "game/combat/FightLayer.h"
#include "tests/game/play/PlayTestSupport.h"

namespace {

class RoundWatcherTest : public playtest::PlayTest {};

TEST_F(RoundWatcherTest, only_a_reporting_run_keeps_an_entry_for_each_round) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        RoundWatcher watcher(keep);
        for (int round = 1; round <= 4; ++round) {
            ASSERT_NE(startRound(), nullptr);
            fight()->turnMark = 100 * round;
            watcher.observe(vf::Stage::instance().screens());
        }
        EXPECT_EQ(watcher.roundsStarted(), 4u);
        ASSERT_EQ(watcher.rounds().size(), keep ? 4u : 1u);
        EXPECT_EQ(watcher.rounds().back().points, 400) << "the round being played";
        EXPECT_FALSE(watcher.rounds().back().ended);
        if (keep) {
            EXPECT_EQ(watcher.rounds().front().points, 100);
            EXPECT_TRUE(watcher.rounds().front().ended);
        }
    }
}

} // namespace
