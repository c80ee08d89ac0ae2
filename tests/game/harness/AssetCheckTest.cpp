/*
 * Runs the asset check against the real asset tree and against temporary copies damaged on
 * purpose, and compares its exit code and printed lines. The usual path is copyOfAssets(), then
 * cuts, rewrites or replaceIn(), then check(), which points the shared FileSystem at that one root
 * and captures the output. Code 0 goes with empty output and code 1 with one line per fault, so
 * several tests also count lines to rule out extra ones. pngOf() builds valid pictures of a chosen
 * size and depth for the font test. The last test starts the whole program on a damaged copy
 * instead of calling the check directly.
 */
#include "game/harness/AssetCheck.h"

#include "engine/assets/FileSystem.h"
#include "engine/core/Crc32.h"
#include "tests/engine/services/StoreTestSupport.h"
#include "tests/game/harness/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vf::test {
namespace {

namespace fs = std::filesystem;

// A copy of the real asset tree to damage.
fs::path copyOfAssets(const TempDir& dir) {
    const fs::path root = dir.file("assets");
    // The contents land directly in `root`, so paths such as Audio/click.mp3 start right below it,
    // and the source tree stays untouched by the damage.
    fs::copy(std::string(VF_SOURCE_DIR) + "/assets", root, fs::copy_options::recursive);
    return root;
}

// Replaces the first `from` in a text file; false when it is not there.
bool replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    // A file that cannot be opened leaves the text empty, so the search fails and the result is
    // false. Callers assert on it: if an asset's text has changed, the test stops there rather
    // than checking a tree that was never damaged.
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string contents = text.str();
    const auto at = contents.find(from);
    if (at == std::string::npos) return false;
    std::ofstream(file, std::ios::trunc) << contents.replace(at, from.size(), to);
    return true;
}

class AssetCheckTest : public ::testing::Test {
  protected:
    // The FileSystem instance is shared by the whole process, so its paths are cleared before
    // another test can read from a temporary tree.
    void TearDown() override { FileSystem::instance().setSearchPaths({}); }
    static std::string check(const std::string& root, bool chinese, int& code) {
        // With a single search path, a file removed from the copy cannot be found in the real tree
        // instead.
        FileSystem::instance().setSearchPaths({root});
        std::ostringstream out;
        code = runAssetCheck(chinese, out);
        return out.str();
    }
};

TEST_F(AssetCheckTest, the_real_tree_lacks_nothing_in_either_language) {
    for (bool chinese : {false, true}) {
        // Starts at -1 so that neither expected code, 0 or 1, can pass unless the check has set
        // it.
        int code = -1;
        EXPECT_EQ(check(std::string(VF_SOURCE_DIR) + "/assets", chinese, code), "") << chinese;
        EXPECT_EQ(code, 0);
    }
}

TEST_F(AssetCheckTest, missing_files_atlas_pictures_particle_pictures_and_frames_are_each_named) {
    TempDir copy;
    const fs::path root = copyOfAssets(copy);
    // The two pictures are each wanted by a property list that stays in place, so their lines must
    // also say which list asked for them. The sound has no such owner, and its line is the bare
    // name.
    fs::remove(root / "Audio/click.mp3");
    fs::remove(root / "Images/GameScene/enemies.png");
    fs::remove(root / "Images/GameScene/eat_particle.png");
    // A frame renamed inside its atlas.
    ASSERT_TRUE(replaceIn(root / "Images/GameScene/enemies.plist", "<key>enemy_level7.png</key>",
                          "<key>enemy_level7_old.png</key>"));

    int code = -1;
    const std::string out = check(root.string(), false, code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("Audio/click.mp3\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Images/GameScene/enemies.png (the picture of Images/GameScene/enemies.plist)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Images/GameScene/eat_particle.png (the picture of Images/GameScene/eat.plist)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("enemy_level7.png (expected in "), std::string::npos) << out;
}

TEST_F(AssetCheckTest, a_damaged_atlas_map_is_named_with_its_reason) {
    TempDir copy;
    const fs::path root = copyOfAssets(copy);
    ASSERT_TRUE(replaceIn(root / "atlas_map.txt", "screen HomeScene en", "screen HomeScene fr"));
    int code = -1;
    const std::string out = check(root.string(), false, code);
    EXPECT_EQ(code, 1);
    // Only the start of the line number is matched, so the map may grow or be reordered without
    // touching the test.
    EXPECT_NE(out.find("atlas_map.txt (line "), std::string::npos) << out;
    EXPECT_NE(out.find(": language \"fr\" is neither en nor zh)\n"), std::string::npos) << out;
}

// Every kind of damage a file can have once it is there: each is one line naming the file.
TEST_F(AssetCheckTest, pictures_sounds_and_property_lists_that_do_not_decode_and_frames_outside_their_picture_are_each_named) {
    TempDir copy;
    const fs::path root = copyOfAssets(copy);
    auto cut = [&](const char* name, uintmax_t keep) { fs::resize_file(root / name, keep); };
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary | std::ios::trunc) << bytes;
    };
    cut("Images/Public/scroll_bg1_1.png", 200);     // a whole header, the pixels cut off
    cut("Images/GameScene/bullets.png", 300);       // an atlas's picture, the same
    write("Audio/click.mp3", "not a sound at all"); // a sound that is not one
    write("Images/GameScene/eat.plist", "<plist><dict><key>x</key>");
    // A header that claims 30000 x 30000 pixels in a file of a few bytes.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0x75, 0x30, 0, 0, 0x75, 0x30, 8, 6, 0, 0, 0, 0, 0, 0, 0};
    // The length is passed explicitly because the bytes contain zeros; built from a plain char
    // pointer, the string would end after the first 8.
    write("launch.png", std::string(reinterpret_cast<const char*>(huge), sizeof huge));
    // One frame moved beyond the right edge of its picture.
    ASSERT_TRUE(replaceIn(root / "Images/GameScene/enemies.plist", "<string>{{458,1387},{117,107}}</string>",
                          "<string>{{9000,1387},{117,107}}</string>"));

    int code = -1;
    const std::string out = check(root.string(), false, code);
    EXPECT_EQ(code, 1);
    // These are beginnings of lines, leaving the decoder's own wording open. The newline put
    // before both the output and the sought text makes each match start a line, the first one
    // included.
    for (const char* line : {
             "Images/Public/scroll_bg1_1.png (cannot decode it",
             "Images/GameScene/bullets.png (the picture of Images/GameScene/bullets.plist: cannot decode it",
             "Audio/click.mp3 (cannot decode it",
             "Images/GameScene/eat.plist (",
             "launch.png (30000x30000 pixels, more than 8192 on a side)",
             "enemy_level7.png (in Images/GameScene/enemies.plist: 9000,1387 117x107 lies outside the",
         })
        EXPECT_NE(("\n" + out).find(std::string("\n") + line), std::string::npos) << line << "\n" << out;
    // Six faults, six lines: a damaged file must not bring further complaints about what depends
    // on it.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 6) << out;
}

// A PNG of one colour, its pixels in stored (uncompressed) deflate blocks, every checksum right.
std::string pngOf(int width, int height, int bitDepth) {
    // PNG stores its numbers with the highest byte first: 350 becomes 00 00 01 5E.
    auto word = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        // The length counts the data alone, while the checksum covers type and data but not the
        // length.
        return word(uint32_t(data.size())) + type + data + word(crc32(type + data));
    };
    // Each row is one filter byte plus four channels per pixel: 1401 bytes for a width of 350 at 8
    // bits, 2801 at 16.
    const size_t row = 1 + size_t(width) * 4 * size_t(bitDepth / 8);
    std::string raw;
    for (int y = 0; y < height; ++y) raw += std::string(1, '\0') + std::string(row - 1, '\x7f');
    std::string zlib = "\x78\x01";
    // A stored block has a 16-bit length, so it holds at most 65535 bytes. The 350x48 picture at 8
    // bits has 67248 raw bytes and needs two blocks, of 65535 and 1713.
    for (size_t at = 0; at < raw.size(); at += 65535) {
        const uint16_t n = uint16_t(std::min<size_t>(65535, raw.size() - at));
        // The leading byte is 1 on the last block only. Then come the length and its complement,
        // low byte first, the reverse of the order word() writes.
        zlib += char(at + n == raw.size()) + std::string{char(n), char(n >> 8), char(~n), char(~n >> 8)} +
                raw.substr(at, n);
    }
    // Adler-32 over the uncompressed bytes, which closes the zlib stream with b in the upper half.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    zlib += word((b << 16) | a);
    return "\x89PNG\r\n\x1a\n" +
           chunk("IHDR", word(uint32_t(width)) + word(uint32_t(height)) + char(bitDepth) + "\x06" + std::string(3, '\0')) +
           chunk("IDAT", zlib) + chunk("IEND", "");
}

// Faults that decode on their own but break the window: each is one line naming the file.
TEST_F(AssetCheckTest, faults_the_window_would_meet_are_each_named) {
    TempDir copy;
    const fs::path root = copyOfAssets(copy);
    auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(root / name, std::ios::binary | std::ios::trunc) << bytes;
    };
    auto flip = [&](const char* name, const std::string& chunk, size_t into) {
        std::string bytes = readAll((root / name).string());
        // The 4 steps over the chunk's name, so `into` counts from its first data byte. In a
        // palette of three bytes per colour, 7 is the green of the third colour.
        bytes[bytes.find(chunk) + 4 + into] ^= 0x01;
        write(name, bytes);
    };
    // One bit of a palette's colour: the pixels still decode, the chunk's checksum does not match.
    flip("Images/GameScene/enemies.png", "PLTE", 7);
    // What is left of the sound still plays, for a shorter time, so the fault shows only in the
    // length and not as a failure to decode.
    fs::resize_file(root / "Audio/game_bg0.mp3", fs::file_size(root / "Audio/game_bg0.mp3") / 10);
    // 44 bytes is the usual WAV header, ending with the size of the data chunk: the claim stays
    // while the samples are gone.
    fs::resize_file(root / "Audio/finish.wav", 44);
    std::string wav = readAll((root / "Audio/slot.wav").string());
    // The four bytes after the chunk's name are its size; all bits set read as 4294967295, far
    // more than the file holds.
    wav.replace(wav.find("data") + 4, 4, "\xff\xff\xff\xff");
    write("Audio/slot.wav", wav);
    // Three faults in one property list, which stays well formed, so the check must go on after
    // the first and give each its own line.
    ASSERT_TRUE(replaceIn(root / "Images/GameScene/eat.plist", "<key>textureFileName</key>", "<key>unused</key>"));
    ASSERT_TRUE(replaceIn(root / "Images/GameScene/eat.plist", "<integer>40</integer>", "<integer>1000000</integer>"));
    ASSERT_TRUE(replaceIn(root / "Images/GameScene/eat.plist", "<real>0.7</real>", "<real>-5</real>"));

    int code = -1;
    const std::string out = check(root.string(), false, code);
    EXPECT_EQ(code, 1);
    for (const char* line : {
             "Images/GameScene/enemies.png (the picture of Images/GameScene/enemies.plist: cannot decode it (the "
             "checksum of its PLTE chunk at byte ",
             "Audio/game_bg0.mp3 (cut off: it plays 6.",
             "Audio/finish.wav (cut off: its data chunk claims ",
             "Audio/slot.wav (cut off: its data chunk claims 4294967295 bytes",
             "Images/GameScene/eat.plist (names no texture)",
             "Images/GameScene/eat.plist (maxParticles 1000000 is more than 2000",
             "Images/GameScene/eat.plist (particleLifespan: no particle ever lives)",
         })
        EXPECT_NE(("\n" + out).find(std::string("\n") + line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 7) << out;
}

// Pictures that decode but are not what a digit font's labels cut into ten cells.
TEST_F(AssetCheckTest, a_font_of_another_kind_depth_or_size_is_named) {
    TempDir copy;
    const fs::path root = copyOfAssets(copy);
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff,
                                 0x21, 0xf9, 4, 1, 0, 0, 0, 0, 0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3b};
    // The last row is the control: a picture from pngOf() with the right size and depth passes
    // without a word, so the refusals before it come from size or depth and not from the way the
    // picture is built.
    const struct {
        std::string picture;
        const char* line;
    } cases[] = {
        {pngOf(1, 1, 8), "(a digit font of 1x1 pixels, not the 350x48 of 10 cells of 35x48)"},
        {pngOf(350, 49, 8), "(a digit font of 350x49 pixels, not the 350x48 of 10 cells of 35x48)"},
        {pngOf(350, 48, 16), "(a digit font of 16 bits per channel, not 8)"},
        {std::string(reinterpret_cast<const char*>(gif), sizeof gif), "(a GIF, not the PNG its name says)"},
        {pngOf(350, 48, 8), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "the right kind and size");
        // Each case overwrites the same file, so nothing carries over. The temporary stream closes
        // at the end of the statement, before the check reads the picture.
        std::ofstream(root / "fonts/num_distance_big.png", std::ios::binary | std::ios::trunc) << c.picture;
        int code = -1;
        const std::string out = check(root.string(), false, code);
        EXPECT_EQ(out, c.line ? std::string("fonts/num_distance_big.png ") + c.line + "\n" : "");
        EXPECT_EQ(code, c.line ? 1 : 0);
    }
}

TEST(AssetReportTest, a_picture_cut_off_after_its_header_or_with_a_damaged_chunk_fails_the_run) {
    TempDir copy;
    const fs::path root = copyOfAssets(copy);
    const fs::path picture = root / "Images/HomeScene/home_ui.png";
    // Half the file keeps the header, so the picture's size can still be read and only its pixels
    // are incomplete.
    fs::resize_file(picture, fs::file_size(picture) / 2);
    const auto run = harness_test::runProgram({"--headless", "--seconds", "2", "--report", "json"},
                                              {"VANTAFLUX_ASSETS=" + root.string()});
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_NE(run.err.find("vantaflux: missing asset Images/HomeScene/home_ui.png ("), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("\"missing_assets\":[\"Images/HomeScene/home_ui.png\"]"), std::string::npos) << run.out;
    // Without a report too, and for one byte of a palette: the window would refuse the picture.
    fs::copy_file(std::string(VF_SOURCE_DIR) + "/assets/Images/HomeScene/home_ui.png", picture,
                  fs::copy_options::overwrite_existing);
    std::string bytes = readAll(picture.string());
    // The cut copy was restored just before, so this bit is the only damage: 4 bytes past the name
    // and 3 into the data, the red of the palette's second colour.
    bytes[bytes.find("PLTE") + 7] ^= 0x01;
    std::ofstream(picture, std::ios::binary | std::ios::trunc) << bytes;
    const auto plain = harness_test::runProgram({"--headless", "--seconds", "2"}, {"VANTAFLUX_ASSETS=" + root.string()});
    EXPECT_EQ(plain.code, 1) << plain.err;
    EXPECT_NE(plain.err.find("vantaflux: missing asset Images/HomeScene/home_ui.png ("), std::string::npos) << plain.err;
}

} // namespace
} // namespace vf::test
