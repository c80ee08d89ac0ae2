/*
 * Drives SdlAudioDevice through SDL's dummy driver, so that decoding, mixing and logging run on
 * machines without sound hardware. The fixture writes a playable and a broken WAV into a temporary
 * folder and opens a fresh device for each test. Results are read from effect ids, where 0 means
 * nothing was played, from isMusicPlaying, and from the log lines a LogCapture gathers while it
 * lives.
 */
#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/assets/FileSystem.h"
#include "engine/services/Log.h"
#include "engine/services/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vf {
namespace {

namespace fs = std::filesystem;

// A short 16-bit mono tone.
void writeWav(const fs::path& path, int samples) {
    // Integers go out in the host's byte order, which is what WAV wants on a little-endian
    // machine.
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of header plus 2 per sample, so
    // 22050 samples give 44136.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 samples of 2 bytes each, so the fixture's tone of 22050 samples
    // lasts one second.
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // A square wave with a period of 50 samples, 441 Hz at this rate.
    for (int i = 0; i < samples; ++i)
        u16(uint16_t((i % 50 < 25) ? 8000 : -8000));
}

// The dummy driver: a real mixer with no speaker behind it.
class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    // The driver variable must be set before open(), since SDL reads it when its audio starts.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = vf::makeTemporaryFolder("vf-audio");
        ASSERT_FALSE(dir.empty());
        writeWav(dir / "tone.wav", 22050);
        std::ofstream(dir / "broken.wav") << "not a sound";
        device = SdlAudioDevice::open();
        ASSERT_TRUE(device) << SDL_GetError();
    }
    // The device goes first, while the driver variable and the sound files it was given still
    // exist.
    void TearDown() override {
        device.reset();
        ::unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir);
    }
    std::string path(const char* name) const { return (dir / name).string(); }

    fs::path dir;
    std::shared_ptr<SdlAudioDevice> device;
};

TEST_F(SdlAudioDeviceTest, effects_are_decoded_once_and_played_with_fresh_ids) {
    // The second preload of the same path must find the first one's data, so the count stays at 1.
    device->preload(path("tone.wav"));
    device->preload(path("tone.wav"));
    EXPECT_EQ(device->preloadedCount(), 1u);
    const unsigned a = device->playEffect(path("tone.wav"), false, 1.5f, -1, 0.5f);
    const unsigned b = device->playEffect(path("tone.wav"), true, 1, 1, 1);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    device->stopAllEffects();
}

TEST_F(SdlAudioDeviceTest, undecodable_effects_are_reported_once_and_play_nothing) {
    // Three attempts follow, two plays and a preload, and together they may log the file only
    // once.
    LogCapture log;
    EXPECT_EQ(device->playEffect(path("broken.wav"), false, 1, 0, 1), 0u);
    EXPECT_EQ(device->playEffect(path("broken.wav"), false, 1, 0, 1), 0u);
    device->preload(path("broken.wav"));
    EXPECT_EQ(log.count("broken.wav"), 1u);
}

TEST_F(SdlAudioDeviceTest, music_loops_stops_and_restarts_from_kept_data) {
    device->setMusicVolume(0.3f);
    device->playMusic(path("tone.wav"), true);
    EXPECT_TRUE(device->isMusicPlaying());
    // Stopping must leave the music playable again by the same path; releaseMusic below must also
    // silence what is playing.
    device->stopMusic();
    EXPECT_FALSE(device->isMusicPlaying());
    device->playMusic(path("tone.wav"), true);
    EXPECT_TRUE(device->isMusicPlaying());
    device->releaseMusic();
    EXPECT_FALSE(device->isMusicPlaying());
    LogCapture log;
    device->playMusic(path("broken.wav"), true);
    EXPECT_FALSE(device->isMusicPlaying());
    EXPECT_TRUE(log.contains("broken.wav"));
}

// Sounds are read through the bounded reader like every other file: a pipe in a sound's place
// does not hold the game and a link to an endless device does not fill the memory; each is
// named once and plays nothing.
TEST_F(SdlAudioDeviceTest, a_pipe_or_a_device_in_a_sounds_place_plays_nothing_at_once) {
    ::mkfifo(path("pipe.wav").c_str(), 0644);
    // Reading this link would never reach an end, just as opening the pipe would wait for a writer
    // that never comes.
    fs::create_symlink("/dev/zero", dir / "endless.mp3");
    for (const char* name : {"pipe.wav", "endless.mp3"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_EQ(device->playEffect(path(name), false, 1, 0, 1), 0u);
        device->playMusic(path(name), true);
        EXPECT_FALSE(device->isMusicPlaying());
        // Effects and music each report the file for themselves, hence two lines per name.
        EXPECT_EQ(log.count("not a regular file"), 2u) << "the effect and the music";
    }
}

// The game's own sounds are MP3: effects and music both decode.
TEST_F(SdlAudioDeviceTest, mp3_effects_and_music_from_the_assets_decode) {
    const std::string root = FileSystem::defaultAssetRoot();
    const fs::path effect = fs::path(root) / "Audio/click.mp3";
    const fs::path music = fs::path(root) / "Audio/game_bg0.mp3";
    if (root.empty() || !fs::exists(effect) || !fs::exists(music))
        GTEST_SKIP() << "the asset tree has no Audio/click.mp3 and Audio/game_bg0.mp3";
    LogCapture log;
    EXPECT_NE(device->playEffect(effect.string(), false, 1, 0, 1), 0u);
    device->playMusic(music.string(), true);
    EXPECT_TRUE(device->isMusicPlaying());
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Stands outside the fixture, whose SetUp demands that a device opens.
TEST(SdlAudioDeviceOpenTest, no_usable_output_gives_no_device_and_one_line) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    EXPECT_FALSE(SdlAudioDevice::open());
    EXPECT_EQ(log.count("playing silently"), 1u);
    ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace vf
#endif
