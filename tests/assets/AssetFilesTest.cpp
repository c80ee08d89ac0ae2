// The committed asset tree as the game and its players see it: every file in the format its
// name says, atlases whose frames really are in their textures, backdrops that scroll without a
// seam and number fonts with a glyph in every digit cell.
#include "engine/assets/Plist.h"
#include "game/app/AssetManifest.h"
#include "tests/support/SourceAtlasMap.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
// Taken from the source directory set at build time, so the tests don't depend on the working
// directory.
const fs::path kAssets = fs::path(VF_SOURCE_DIR) / "assets";

// Read in binary so that signatures and sizes stay exact. A file that can't be opened gives an
// empty string, which the format test rejects.
std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length test must come first: with a longer tail the unsigned subtraction would wrap.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Little-endian, so bytes 10 02 00 00 in hex give 0x210, or 528. The cast to unsigned char stops
// bytes from 0x80 up being sign-extended. The caller must make sure four bytes remain at `at`.
uint32_t le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

uint16_t le16(const std::string& b, size_t at) {
    return uint16_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// A decoded picture, RGBA, first row at the top.
struct Picture {
    int w = 0, h = 0;
    // The pixels come from stb_image, so its own free function is the deleter. The unique_ptr
    // makes a Picture movable but not copyable.
    std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
    // Four bytes a pixel, rows without padding: in a picture 10 wide, (2, 1) starts at byte 48.
    // Coordinates are not checked.
    const unsigned char* at(int x, int y) const { return px.get() + (size_t(y) * w + x) * 4; }
};

Picture decode(const fs::path& p) {
    const std::string bytes = fileBytes(p);
    Picture pic;
    int comp = 0;
    // The final 4 asks for RGBA whatever the file holds, so at() can rely on four channels; `comp`
    // only receives the file's own count.
    pic.px.reset(stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()),
                                       &pic.w, &pic.h, &comp, 4));
    // A failed decode leaves zero sizes, which callers test through `w`.
    if (!pic.px) pic.w = pic.h = 0;
    return pic;
}

// Why a sound file is not what its name says; empty when it is.
std::string soundProblem(const std::string& name, const std::string& b) {
    if (endsWith(name, ".mp3")) {
        size_t at = 0;
        // Each size byte carries 7 bits, so 00 00 02 01 means 2 * 128 + 1 = 257, and the audio
        // should start at 267 once the 10-byte tag header is added.
        if (b.compare(0, 3, "ID3") == 0 && b.size() > 10) // tag size: four 7-bit bytes
            at = 10 + ((size_t(b[6] & 0x7f) << 21) | (size_t(b[7] & 0x7f) << 14) | (size_t(b[8] & 0x7f) << 7) |
                       size_t(b[9] & 0x7f));
        // An MPEG frame opens with eleven set bits: a full 0xff byte and the top three bits of the
        // next.
        if (at + 4 > b.size() || static_cast<unsigned char>(b[at]) != 0xff ||
            (static_cast<unsigned char>(b[at + 1]) & 0xe0) != 0xe0)
            return "no MPEG audio frame";
        return {};
    }
    // 44 bytes is the plain PCM layout with no samples: 12 for RIFF/WAVE, 24 for the format chunk
    // and 8 for the data chunk's header.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return "not RIFF/WAVE";
    uint32_t byteRate = 0, dataBytes = 0;
    // Each chunk is an 8-byte header plus a body padded to an even length. A body of 5 bytes takes
    // 6, so the step is 14; one of 4 takes 4, so the step is 12.
    for (size_t at = 12; at + 8 <= b.size(); at += 8 + ((le32(b, at + 4) + 1) & ~1u)) {
        const std::string id = b.substr(at, 4);
        if (id == "fmt ") {
            if (le16(b, at + 8) != 1) return "not PCM";
            // The chunk body starts at `at + 8`, and the byte rate lies 8 bytes into it.
            byteRate = le32(b, at + 16);
        } else if (id == "data") {
            dataBytes = le32(b, at + 4);
        }
    }
    if (byteRate == 0 || dataBytes == 0) return "no format or no samples";
    // the ".wav" names are short effects of the slot machine
    if (double(dataBytes) / byteRate > 3.0) return "longer than 3 s";
    return {};
}

// The union of both languages' manifests; the set drops the files they share, so each is checked
// once.
std::set<std::string> allFiles() {
    std::set<std::string> out;
    for (bool chinese : {false, true})
        for (const std::string& f : AssetManifest::files(sourceAtlasMap(), chinese)) out.insert(f);
    return out;
}

std::vector<std::string> atlasPaths() {
    std::vector<std::string> out;
    // eat.plist is left out because it describes a particle effect, not an atlas with frames.
    for (const std::string& f : allFiles())
        if (endsWith(f, ".plist") && f != "Images/GameScene/eat.plist") out.push_back(f);
    return out;
}

// A parse error is recorded as a test failure, yet an empty dictionary comes back so the caller
// can go on. Lookups in it find nothing, so required keys need their own check.
vf::PlistValue readPlist(const std::string& rel) {
    std::string error;
    auto root = vf::parsePlist(fileBytes(kAssets / rel), &error);
    EXPECT_TRUE(root) << rel << ": " << error;
    return root ? *root : vf::PlistValue::makeDict();
}

TEST(AssetFilesTest, every_file_is_in_the_format_its_name_says) {
    for (const std::string& name : allFiles()) {
        SCOPED_TRACE(name);
        const std::string bytes = fileBytes(kAssets / name);
        ASSERT_FALSE(bytes.empty());
        if (endsWith(name, ".png")) {
            EXPECT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
            // The signature alone would pass a truncated or damaged file, so the picture is
            // decoded as well.
            EXPECT_GT(decode(kAssets / name).w, 0) << stbi_failure_reason();
        } else if (endsWith(name, ".jpg")) {
            EXPECT_EQ(bytes.compare(0, 3, "\xff\xd8\xff"), 0);
            EXPECT_GT(decode(kAssets / name).w, 0) << stbi_failure_reason();
        } else if (endsWith(name, ".plist")) {
            EXPECT_TRUE(readPlist(name).isDict());
        } else if (name == vf::kAtlasMapFile) {
            std::string error;
            EXPECT_TRUE(vf::AtlasMap::parse(bytes, &error)) << error;
        } else if (endsWith(name, ".mp3") || endsWith(name, ".wav")) {
            EXPECT_EQ(soundProblem(name, bytes), "");
        } else {
            ADD_FAILURE() << "unexpected kind of file";
        }
    }
    // the particle file's texture sits beside it
    const std::string texture = readPlist("Images/GameScene/eat.plist").get("textureFileName")->asString();
    EXPECT_GT(decode(kAssets / "Images/GameScene" / texture).w, 0) << texture;

    // Counts every regular file under the tree, listed in the manifest or not. The limit is 8 *
    // 2^20 = 8388608 bytes.
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets))
        if (entry.is_regular_file()) total += entry.file_size();
    EXPECT_LT(total, uintmax_t(8) << 20) << "the asset tree should stay a few MiB";
}

TEST(AssetFilesTest, atlas_frames_lie_apart_inside_their_texture) {
    for (const std::string& atlas : atlasPaths()) {
        SCOPED_TRACE(atlas);
        const vf::PlistValue root = readPlist(atlas);
        const vf::PlistValue* meta = root.get("metadata");
        const vf::PlistValue* frames = root.get("frames");
        ASSERT_TRUE(meta && frames);
        const Picture tex = decode(kAssets / fs::path(atlas).parent_path() / meta->get("textureFileName")->asString());
        ASSERT_GT(tex.w, 0);
        std::vector<vf::PlistRect> placed;
        for (const auto& [name, frame] : frames->asDict()) {
            auto r = vf::parsePlistRect(frame.get("frame") ? frame.get("frame")->asString() : "");
            ASSERT_TRUE(r) << name;
            // The plist gives the size before rotation, while the texture holds the frame turned:
            // 30 by 50 occupies 50 by 30. Without the swap the bounds and overlap checks would use
            // the wrong area.
            if (frame.get("rotated") && frame.get("rotated")->asBool()) std::swap(r->w, r->h);
            EXPECT_GT(r->w * r->h, 0) << name;
            EXPECT_TRUE(r->x >= 0 && r->y >= 0 && r->x + r->w <= tex.w && r->y + r->h <= tex.h) << name;
            // Comparing with the frames already placed covers each pair once. The comparisons are
            // strict, so frames may touch: one ending at x = 10 doesn't overlap one starting
            // there.
            for (const vf::PlistRect& o : placed)
                EXPECT_FALSE(r->x < o.x + o.w && o.x < r->x + r->w && r->y < o.y + o.h && o.y < r->y + r->h)
                    << name << " overlaps another frame";
            placed.push_back(*r);
        }
    }
}

std::set<std::string> frameNames(const std::string& atlas) {
    const vf::PlistValue root = readPlist(atlas);
    std::set<std::string> out;
    if (const vf::PlistValue* frames = root.get("frames"))
        for (const auto& member : frames->asDict()) out.insert(member.first);
    return out;
}

TEST(AssetFilesTest, localised_atlases_hold_the_same_frames_in_both_languages) {
    for (const std::string& en : atlasPaths()) {
        if (!endsWith(en, "_en.plist")) continue;
        // 9 is the length of "_en.plist", which is cut off to form the Chinese atlas's name.
        const std::string cn = en.substr(0, en.size() - 9) + "_cn.plist";
        EXPECT_EQ(frameNames(en), frameNames(cn)) << en;
    }
    // the red packet exists in Chinese only
    EXPECT_FALSE(fs::exists(kAssets / "Images/HomeScene/red_packet_en.plist"));
    const auto english = AssetManifest::files(sourceAtlasMap(), false);
    EXPECT_EQ(std::count(english.begin(), english.end(), "Images/HomeScene/red_packet.plist"), 0);
}

// Mean absolute difference of two rows over all channels.
double rowDistance(const Picture& p, int a, int b) {
    double sum = 0;
    for (int x = 0; x < p.w; ++x)
        for (int c = 0; c < 4; ++c) sum += std::abs(int(p.at(x, a)[c]) - int(p.at(x, b)[c]));
    // Dividing by the channel count keeps the result between 0 and 255 for any width. Rows that
    // differ by 8 in just one channel of each pixel score 2.
    return sum / (p.w * 4.0);
}

// Largest difference between rows `gap` apart inside the picture.
double largestInnerStep(const Picture& p, int gap) {
    // The picture's own roughness, used as the yardstick for its seam: a busy backdrop may jump
    // more at the join than a smooth one.
    double most = 0;
    for (int y = 0; y + gap < p.h; ++y) most = std::max(most, rowDistance(p, y, y + gap));
    return most;
}

TEST(AssetFilesTest, scrolling_backdrops_are_full_screen_and_join_without_a_seam) {
    const char* strips[] = {"Images/Public/scroll_bg0.jpg", "Images/Public/scroll_bg1.jpg",
                            "Images/Public/scroll_bg2.jpg", "Images/Public/scroll_bg1_1.png",
                            "Images/Public/scroll_bg2_1.png"};
    for (const char* name : strips) {
        SCOPED_TRACE(name);
        const Picture p = decode(kAssets / name);
        ASSERT_EQ(p.w, 768);
        ASSERT_EQ(p.h, 1136);
        // After the first tick the copies are one height apart: the bottom row meets the top row.
        EXPECT_LE(rowDistance(p, p.h - 1, 0), 1.5 * largestInnerStep(p, 1) + 1);
        // On the first frame the upper copy starts two rows lower and covers the top two rows.
        EXPECT_LE(rowDistance(p, p.h - 1, 2), 1.5 * largestInnerStep(p, 3) + 1);
    }
    const Picture home = decode(kAssets / "Images/HomeScene/home_bg.jpg");
    EXPECT_EQ(home.w, 768);
    EXPECT_EQ(home.h, 1136);
}

TEST(AssetFilesTest, number_fonts_have_a_glyph_in_each_digit_cell) {
    struct Font {
        const char* name;
        int cw, ch;
    };
    // smallNumber() and bigNumber() in ScreenUnits.h pass the same files and cell sizes, so a
    // change to a font must be made there too.
    for (const Font& f : {Font{"fonts/num_distance_small.png", 21, 29}, Font{"fonts/num_distance_big.png", 35, 48}}) {
        SCOPED_TRACE(f.name);
        const Picture p = decode(kAssets / f.name);
        ASSERT_EQ(p.h, f.ch);
        // Cells are counted from the left edge, so spare width to the right of the tenth is
        // allowed.
        ASSERT_GE(p.w, 10 * f.cw);
        for (int digit = 0; digit < 10; ++digit) {
            int inked = 0, solidOnEdge = 0;
            for (int y = 0; y < p.h; ++y)
                for (int x = digit * f.cw; x < (digit + 1) * f.cw; ++x) {
                    const int alpha = p.at(x, y)[3];
                    inked += alpha > 128;
                    const bool edge = x == digit * f.cw || x == (digit + 1) * f.cw - 1;
                    // A lower threshold than for ink: faint smoothing up to 64 may reach a cell's
                    // first or last column, but anything stronger would show beside the
                    // neighbouring digit.
                    solidOnEdge += edge && alpha > 64;
                }
            // A fifth of the cell: over 121 pixels in the small font (21 * 29 / 5) and over 336 in
            // the big one.
            EXPECT_GT(inked, f.cw * f.ch / 5) << "digit " << digit << " is nearly blank";
            EXPECT_EQ(solidOnEdge, 0) << "digit " << digit << " runs into the next cell";
        }
    }
}

} // namespace
