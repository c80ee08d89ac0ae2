/*
 * Checks what the Audio singleton passes on to its device, with a RecordingAudioDevice that keeps
 * each call as an AudioEvent in place of sound. Asset names go through FileSystem to files in a
 * temporary folder, and a name that resolves to nothing stops before the device. Audio,
 * FileSystem, the list of missing assets and the memory of what was logged once are shared by the
 * whole process, so SetUp() and TearDown() put them back around each test.
 */
#include "engine/services/Audio.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/services/Log.h"
#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>

namespace vf {
namespace {

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(temp.file("Audio"));
        // One byte will do: the recording device notes the path and does not decode the file.
        test::writeAll(temp.file("Audio/shot.ogg"), "x");
        test::writeAll(temp.file("Audio/theme.ogg"), "x");
        FileSystem::instance().setSearchPaths({temp.path()});
        device = std::make_shared<RecordingAudioDevice>();
        Audio::instance().setDevice(device);
        // A new device is sent settings such as the volume as soon as it is set, so the record is
        // emptied afterwards; otherwise events[0] would not be the test's own first call.
        device->clear();
        clearMissingAssets();
        // A name already reported by an earlier test would otherwise be kept quiet here, and the
        // counts of log lines would depend on the order of the tests.
        resetLogOnce();
    }
    // The singletons outlive the fixture: without this the next test would start with this device
    // and with a search path into a folder that is gone.
    void TearDown() override {
        Audio::instance().reset();
        FileSystem::instance().setSearchPaths({});
        clearMissingAssets();
    }

    test::TempDir temp;
    std::shared_ptr<RecordingAudioDevice> device;
    Audio& audio = Audio::instance();
};

TEST_F(AudioTest, calls_reach_the_device_with_resolved_paths_and_asset_names) {
    audio.preloadEffect("Audio/shot.ogg");
    audio.playBackgroundMusic("Audio/theme.ogg", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    unsigned id = audio.playEffect("Audio/shot.ogg", false, 1.5f, -0.5f, 0.25f);
    // Both volumes are out of range on purpose. They are brought into 0 to 1 before they reach the
    // device: 2.0 arrives as 1.0 and -1.0 as 0.0, and the getters give the same.
    audio.setEffectsVolume(2.0f);
    audio.setBackgroundMusicVolume(-1.0f);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // With true the music is released as well. Six calls gave events 0 to 5; this one adds two
    // more, the release last, which makes eight though nothing was playing.
    audio.stopBackgroundMusic(true);

    using Kind = AudioEvent::Kind;
    const auto& events = device->events();
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events[0].kind, Kind::Preload);
    // The path is the file found in the search folder, while name keeps the asset name the game
    // asked for.
    EXPECT_EQ(events[0].path, temp.file("Audio/shot.ogg"));
    EXPECT_EQ(events[1].kind, Kind::PlayMusic);
    EXPECT_EQ(events[1].name, "Audio/theme.ogg");
    EXPECT_TRUE(events[1].loop);
    EXPECT_EQ(events[2].kind, Kind::PlayEffect);
    EXPECT_EQ(events[2].id, id);
    // 0 is the id for a sound that was not played, as for a missing file, so a played one must
    // have another.
    EXPECT_NE(id, 0u);
    EXPECT_FLOAT_EQ(events[2].pitch, 1.5f);
    EXPECT_FLOAT_EQ(events[2].pan, -0.5f);
    EXPECT_FLOAT_EQ(events[2].gain, 0.25f);
    EXPECT_EQ(events[3].kind, Kind::EffectsVolume);
    EXPECT_FLOAT_EQ(events[3].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(events[4].volume, 0.0f);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(events[5].kind, Kind::StopMusic);
    EXPECT_EQ(events[7].kind, Kind::ReleaseMusic);
    EXPECT_EQ(device->effectNames(), std::vector<std::string>{"Audio/shot.ogg"});
}

// The desktop opens its sound device after the first frame: what the game set up on the
// silent device before must reach the real one.
TEST_F(AudioTest, a_late_device_gets_the_preloads_and_the_looping_music) {
    using Kind = AudioEvent::Kind;
    struct Case {
        const char* what;
        bool musicLoops;
        bool musicStopped;
        // True only if the music loops and was not stopped: a looping track is surely still
        // wanted.
        bool musicReplayed;
    };
    const Case cases[] = {
        {"looping music", true, false, true},
        {"one-shot music, maybe over", false, false, false},
        {"looping music stopped", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the device and the preloads of the case before, so the calls below are made with
        // no recording device attached.
        audio.reset();
        audio.preloadEffect("Audio/shot.ogg");
        // Preloading twice is remembered once: the late device gets a single Preload.
        audio.preloadEffect("Audio/shot.ogg");
        audio.playBackgroundMusic("Audio/theme.ogg", c.musicLoops);
        if (c.musicStopped) audio.stopBackgroundMusic();
        audio.setEffectsVolume(0.5f);

        auto late = std::make_shared<RecordingAudioDevice>();
        // The replay happens inside this call, so the record can be read straight after it.
        audio.setDevice(late);
        ASSERT_EQ(late->eventsOf(Kind::Preload).size(), 1u);
        EXPECT_EQ(late->eventsOf(Kind::Preload)[0].name, "Audio/shot.ogg");
        const auto music = late->eventsOf(Kind::PlayMusic);
        ASSERT_EQ(music.size(), c.musicReplayed ? 1u : 0u);
        if (c.musicReplayed) {
            EXPECT_EQ(music[0].name, "Audio/theme.ogg");
            EXPECT_TRUE(music[0].loop);
        }
        ASSERT_EQ(late->eventsOf(Kind::EffectsVolume).size(), 1u);
        EXPECT_FLOAT_EQ(late->eventsOf(Kind::EffectsVolume)[0].volume, 0.5f);
    }
}

TEST_F(AudioTest, missing_file_is_logged_once_recorded_and_otherwise_ignored) {
    LogCapture log;
    EXPECT_EQ(audio.playEffect("Audio/missing.ogg"), 0u);
    EXPECT_EQ(audio.playEffect("Audio/missing.ogg"), 0u);
    // Preloading looks the name up in the same way, so this third miss adds neither a log line nor
    // a second entry.
    audio.preloadEffect("Audio/missing.ogg");
    audio.playBackgroundMusic("Audio/gone.ogg", true);
    // Music that could not be found must not count as playing, although it was asked to loop.
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(device->events().empty());
    EXPECT_EQ(log.count("Audio/missing.ogg"), 1u);
    EXPECT_EQ(log.count("Audio/gone.ogg"), 1u);
    EXPECT_EQ(missingAssets(), (std::vector<std::string>{"Audio/missing.ogg", "Audio/gone.ogg"}));
}

// The names the sounds resolved to are kept until the asset folders change, then looked up
// afresh: a sound is played from the folder in use, never from one that was dropped.
TEST_F(AudioTest, resolved_sounds_are_looked_up_again_after_the_folders_change) {
    test::TempDir other;
    std::filesystem::create_directories(other.file("Audio"));
    test::writeAll(other.file("Audio/shot.ogg"), "y");
    audio.playEffect("Audio/shot.ogg");
    audio.playEffect("Audio/shot.ogg");
    // Changing the folders has to drop the remembered path; the next play then finds the file of
    // the same name in the other folder.
    FileSystem::instance().setSearchPaths({other.path()});
    audio.playEffect("Audio/shot.ogg");
    // With no folder left the lookup fails, so the fourth call sends nothing to the device and the
    // name is recorded as missing.
    FileSystem::instance().setSearchPaths({});
    audio.playEffect("Audio/shot.ogg");
    const auto& events = device->events();
    ASSERT_EQ(events.size(), 3u) << "the last had no file to play";
    EXPECT_EQ(events[0].path, temp.file("Audio/shot.ogg"));
    EXPECT_EQ(events[1].path, temp.file("Audio/shot.ogg"));
    EXPECT_EQ(events[2].path, other.file("Audio/shot.ogg"));
    EXPECT_EQ(missingAssets(), std::vector<std::string>{"Audio/shot.ogg"});
}

} // namespace
} // namespace vf
