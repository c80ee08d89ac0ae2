/*
 * Checks that a picture is judged by its header before its pixels are decoded, and that file size,
 * side lengths and PNG checksums are held to their rules. pngHeader makes bare headers claiming
 * whatever size a test wants; realPng makes whole pictures for decoding, padding and damage. The
 * header rules are reached in three ways: from bytes in memory, from a file's header and from a
 * file read whole. The side limit, search paths and missing list are process-wide and there is no
 * fixture, so a test that changes them restores them itself.
 */
#include "engine/assets/PictureHeader.h"

#include "engine/assets/PictureDecode.h"
#include "engine/core/Crc32.h"

#include "engine/assets/FileSystem.h"
#include "engine/assets/MissingAssets.h"
#include "engine/assets/Texture.h"
#include "engine/services/Log.h"
#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace vf {
namespace {

using test::TempDir;
using test::writeAll;

// The first 33 bytes of a PNG (signature and header chunk) claiming a size: all a decoder
// reads before it allocates. Nothing follows, as in the 69-byte file that used to take 3.6 GB.
std::string pngHeader(uint32_t width, uint32_t height) {
    // The length is given because the text holds zero bytes, which would end it early: 8 of
    // signature, 4 of chunk length (0x0d is 13) and 4 of chunk type make 16.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first: 8193 becomes 00 00 20 01.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += char((v >> shift) & 0xff);
    // The checksum is left at zero, so these files pass only where the header check does not look
    // at it.
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0'); // RGBA8, then a CRC
    return png;
}

std::string realPng(int width, int height) {
    std::string out;
    const std::vector<uint8_t> pixels(size_t(width) * height * 4, 200);
    stbi_write_png_to_func([](void* to, void* data, int size) { static_cast<std::string*>(to)->append((char*)data, size); },
                           &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

TEST(PictureHeaderTest, bad_picture_files_are_refused_from_their_header_with_one_line) {
    TempDir temp;
    // Opening a FIFO to read normally blocks until something opens it to write, so a reader that
    // did not look at the file type first could hang here.
    ASSERT_EQ(::mkfifo(temp.file("fifo.png").c_str(), 0644), 0);
    writeAll(temp.file("huge.png"), pngHeader(30000, 30000));
    writeAll(temp.file("wide.png"), pngHeader(8193, 1));
    writeAll(temp.file("zero.png"), pngHeader(0, 16));
    writeAll(temp.file("text.png"), "not a picture at all");
    writeAll(temp.file("empty.png"), "");
    const struct {
        const char* file;
        const char* problem;
    } cases[] = {
        {"fifo.png", "not a regular file"},
        {"huge.png", "30000x30000 pixels, more than 8192 on a side"},
        {"wide.png", "more than 8192 on a side"},
        {"zero.png", "not a picture"},
        {"text.png", "not a picture"},
        {"empty.png", "not a picture"},
        {"missing.png", "No such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string problem, bytes;
        EXPECT_FALSE(pictureFileHeader(temp.file(c.file), problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        // Cleared so that the second reader's message is checked and not the first's left over.
        problem.clear();
        EXPECT_FALSE(readPictureFile(temp.file(c.file), bytes, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(PictureHeaderTest, the_limit_is_the_renderers_when_it_holds_less) {
    TempDir temp;
    writeAll(temp.file("edge.png"), pngHeader(8192, 2));
    writeAll(temp.file("mid.png"), pngHeader(2048, 2));
    writeAll(temp.file("wide.png"), pngHeader(8193, 1));
    std::string problem;
    EXPECT_TRUE(pictureFileHeader(temp.file("edge.png"), problem)) << problem;
    limitPictureSide(1024);
    EXPECT_FALSE(pictureFileHeader(temp.file("mid.png"), problem));
    EXPECT_EQ(problem, "2048x2 pixels, more than 1024 on a side");
    limitPictureSide(16384); // a renderer never lifts the game's own limit
    EXPECT_FALSE(pictureFileHeader(temp.file("wide.png"), problem));
    EXPECT_EQ(maxPictureSide(), kMaxPictureSide);
    // Takes the renderer's limit away again, since other tests in this process need sides of
    // kMaxPictureSide to pass.
    limitPictureSide(0);
}

// The headless decoder: a picture whose header passes but whose data is cut short gives no
// pixels, one line, and counts as a missing asset, as one that is refused at load does.
TEST(PictureHeaderTest, textures_that_cannot_be_decoded_are_noted_missing) {
    TempDir temp;
    const std::string good = realPng(4, 3);
    writeAll(temp.file("good.png"), good);
    // The header takes 33 bytes, so 40 leaves the picture's size readable and stops 7 bytes into
    // the next chunk.
    writeAll(temp.file("cut.png"), good.substr(0, 40));
    writeAll(temp.file("huge.png"), pngHeader(30000, 30000));
    FileSystem::instance().setSearchPaths({temp.path()});
    clearMissingAssets();
    resetLogOnce();
    LogCapture log;

    Ref<Texture> fine = Texture::load("good.png");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->pixels().size(), 4u * 3 * 4);
    EXPECT_FALSE(Texture::load("huge.png"));
    Ref<Texture> cut = Texture::load("cut.png");
    ASSERT_TRUE(cut); // its header is whole
    EXPECT_TRUE(cut->pixels().empty());

    const std::vector<std::string> missing = missingAssets();
    // huge.png is refused at load and cut.png is found bad after it, which gives this order.
    EXPECT_EQ(missing, (std::vector<std::string>{"huge.png", "cut.png"}));
    EXPECT_EQ(log.count("huge.png"), 1u);
    EXPECT_EQ(log.count("more than 8192 on a side"), 1u);
    EXPECT_EQ(log.count("cannot decode picture \"cut.png\""), 1u);
    FileSystem::instance().setSearchPaths({});
    clearMissingAssets();
}

// Both sides are held to the limit, in memory and from a file alike.
TEST(PictureHeaderTest, each_side_is_taken_up_to_the_limit_and_refused_one_past) {
    TempDir temp;
    // 0x80000000 does not fit a signed 32-bit int: taken as one it would turn negative and slip
    // under an upper limit.
    const struct {
        uint32_t width, height;
        bool taken;
    } cases[] = {
        {kMaxPictureSide, 2, true},      {2, kMaxPictureSide, true},      {kMaxPictureSide, kMaxPictureSide, true},
        {kMaxPictureSide + 1, 2, false}, {2, kMaxPictureSide + 1, false}, {1, 0x80000000u, false},
        {1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::string header = pngHeader(c.width, c.height);
        std::string problem;
        auto size = pictureHeader(reinterpret_cast<const uint8_t*>(header.data()), header.size(), problem);
        EXPECT_EQ(size.has_value(), c.taken) << problem;
        if (size) { EXPECT_EQ(size->height, int(c.height)); }
        writeAll(temp.file("p.png"), header);
        size = pictureFileHeader(temp.file("p.png"), problem);
        EXPECT_EQ(size.has_value(), c.taken) << problem;
        if (size) { EXPECT_EQ(size->width, int(c.width)); }
        if (!c.taken) { EXPECT_NE(problem.find("on a side"), std::string::npos) << problem; }
    }
}

// A file of the largest size is read (whatever follows its header); one byte more is refused
// from its size alone.
TEST(PictureHeaderTest, a_picture_file_is_taken_up_to_its_byte_limit_and_refused_one_byte_past) {
    TempDir temp;
    for (const char* name : {"fits.png", "over.png"}) {
        writeAll(temp.file(name), realPng(2, 3));
        // Growing a file with truncate fills it with zero bytes, so the picture keeps its real
        // header and reaches the exact limit without a large buffer.
        ASSERT_EQ(::truncate(temp.file(name).c_str(), off_t(kMaxPictureFileBytes)), 0);
    }
    ASSERT_EQ(::truncate(temp.file("over.png").c_str(), off_t(kMaxPictureFileBytes) + 1), 0);
    std::string problem, bytes;
    auto size = readPictureFile(temp.file("fits.png"), bytes, problem);
    ASSERT_TRUE(size) << problem;
    EXPECT_EQ(size->height, 3);
    EXPECT_EQ(bytes.size(), kMaxPictureFileBytes);
    EXPECT_TRUE(pictureFileHeader(temp.file("fits.png"), problem)) << problem;
    EXPECT_FALSE(readPictureFile(temp.file("over.png"), bytes, problem));
    EXPECT_EQ(problem, "larger than the limit");
    // bytes still held the whole of fits.png, so the refusal itself has to empty it.
    EXPECT_TRUE(bytes.empty());
    problem.clear();
    EXPECT_FALSE(pictureFileHeader(temp.file("over.png"), problem));
    EXPECT_EQ(problem, "larger than the limit");
}

// The checksums the window's decoder checks: a damaged critical chunk or a missing end refuses
// the picture, a damaged ancillary chunk (which that decoder drops) does not.
TEST(PictureDecodeTest, chunk_checksums_refuse_what_the_windows_decoder_refuses) {
    const std::string good = realPng(3, 2);
    // IEND has no data, so it is 12 bytes: length, type and checksum of 4 each.
    const size_t end = good.size() - 12; // the IEND chunk
    auto chunk = [](const std::string& type, const std::string& data, bool damaged) {
        std::string c{char(0), char(0), char(0), char(data.size())};
        c += type + data;
        // The checksum covers type and data but not the length; flipping its lowest bit is enough
        // to make it wrong.
        const uint32_t crc = vf::crc32(type + data) ^ (damaged ? 1u : 0u);
        for (int shift = 24; shift >= 0; shift -= 8) c += char((crc >> shift) & 0xff);
        return c;
    };
    std::string flippedData = good;
    // The chunk's data starts 4 past the start of its type; 6 lands on the third data byte, past
    // the two-byte zlib header, and the stored checksum no longer fits.
    flippedData[good.find("IDAT") + 6] ^= 0x01;
    // Cutting 3 bytes more than the end chunk leaves IDAT with one of its four checksum bytes, so
    // the cut is reported inside that chunk. Text that is not a PNG has no chunks to check and
    // counts as intact.
    const struct {
        std::string bytes;
        const char* problem; // nullptr: intact
    } cases[] = {
        {good, nullptr},
        {good.substr(0, end) + chunk("tEXt", "a\0b", true) + good.substr(end), nullptr},
        {good.substr(0, end) + chunk("tEXt", "a\0b", false) + good.substr(end), nullptr},
        {flippedData, "the checksum of its IDAT chunk"},
        {good.substr(0, end), "cut off before its end chunk"},
        {good.substr(0, end - 3), "cut off in its IDAT chunk"},
        {"GIF89a not a PNG", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem ? c.problem : "intact");
        std::string problem;
        EXPECT_EQ(pngChunksIntact(c.bytes, problem), c.problem == nullptr) << problem;
        if (c.problem) {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

} // namespace
} // namespace vf
