#pragma once
// A game test whose data singletons start from the fixture's fresh store: the managers are
// forgotten before and after each test, so cached switches never leak between tests.
#include "engine/services/KeyValueStore.h"
#include "game/data/AudioManager.h"
#include "game/data/UserDataManager.h"
#include "tests/support/GameTest.h"

namespace vf::test {

class GameDataTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        UserDataManager::destroyInstance();
        AudioManager::destroyInstance();
    }
    void TearDown() override {
        GameTest::TearDown();
        UserDataManager::destroyInstance();
        AudioManager::destroyInstance();
    }
    UserDataManager* data() const { return UserDataManager::getInstance(); }

    // What a new process would read from the disk (-1 when the key is not there).
    int onDisk(const char* key) const {
        KeyValueStore disk;
        disk.open(dataDir());
        return disk.getInt(key, -1);
    }
};

} // namespace vf::test
