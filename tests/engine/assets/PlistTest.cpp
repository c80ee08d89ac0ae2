/*
 * Feeds property-list text to the parser, from fixture files, from short values wrapped in a plist
 * element and from randomly damaged copies of an atlas. Good input must keep its order, types and
 * text; bad input must give no value and an error message. The geometry parsers, which turn
 * strings such as "{{1,2},{3,4}}" into numbers, are tested both on atlas values and on their own.
 */
#include "engine/assets/Plist.h"

#include "engine/services/Random.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace vf {
namespace {

// A file that cannot be opened gives an empty string rather than an error, so a missing fixture
// shows up later as a failed parse. Binary mode keeps the bytes as they are.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(VF_TEST_FIXTURES) + "/plist/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything stays on one line, and the value is not escaped, so callers can pass any markup.
std::string wrap(const std::string& value) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + value + "</plist>";
}

TEST(PlistTest, atlas_fixture_gives_its_frames_in_file_order) {
    std::string error;
    auto plist = parsePlist(fixture("atlas.plist"), &error);
    ASSERT_TRUE(plist) << error;
    const PlistValue* frames = plist->get("frames");
    ASSERT_TRUE(frames && frames->isDict());
    ASSERT_EQ(frames->size(), 3u);
    // A dict is stored as a sequence of key and value pairs, so indexes 0 and 2 show that file
    // order survives.
    EXPECT_EQ(frames->asDict()[0].first, "hull_blue.png");
    EXPECT_EQ(frames->asDict()[2].first, "spark_01.png");

    const PlistValue* wing = frames->get("wing_left.png");
    ASSERT_TRUE(wing);
    // The atlas stores geometry as text; the plist parser leaves it as a string, and a second
    // parser reads the numbers.
    auto rect = parsePlistRect(wing->get("frame")->asString());
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->x, 100);
    EXPECT_EQ(rect->y, 2);
    EXPECT_EQ(rect->w, 40);
    EXPECT_EQ(rect->h, 64);
    EXPECT_TRUE(wing->get("rotated")->asBool());
    auto offset = parsePlistPoint(wing->get("offset")->asString());
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->x, 1.5);
    auto source = parsePlistSize(wing->get("sourceSize")->asString());
    ASSERT_TRUE(source);
    EXPECT_EQ(source->w, 43);

    const PlistValue* metadata = plist->get("metadata");
    EXPECT_EQ(metadata->get("format")->asInteger(), 2);
    EXPECT_EQ(metadata->get("textureFileName")->asString(), "ships.png");
    // An absent key gives null, so callers must check before they go on.
    EXPECT_EQ(metadata->get("absent"), nullptr);
    EXPECT_EQ(frames->get("hull_blue.png")->get("frame")->get("x"), nullptr);
}

TEST(PlistTest, scalars_keep_their_type_and_text) {
    auto plist =
        parsePlist(wrap("<array>"
                        "<string> a &amp; b </string><string/><string><![CDATA[<x>]]></string>"
                        "<integer>-42</integer><integer>+7</integer>"
                        "<real>1e3</real><real>-0.5</real>"
                        "<true/><false></false>"
                        "<date>2024-06-01T00:00:00Z</date><data>\n  AAEC\n  Aw==\n</data>"
                        "<dict/>"
                        "</array>"));
    ASSERT_TRUE(plist);
    ASSERT_EQ(plist->size(), 12u);
    // Spaces around the text are kept, and the entity is decoded.
    EXPECT_EQ(plist->at(0)->asString(), " a & b ");
    EXPECT_EQ(plist->at(1)->asString(), "");
    EXPECT_EQ(plist->at(2)->asString(), "<x>");
    EXPECT_EQ(plist->at(3)->asInteger(), -42);
    EXPECT_EQ(plist->at(4)->asInteger(), 7);
    EXPECT_TRUE(plist->at(5)->isReal());
    EXPECT_EQ(plist->at(5)->asNumber(), 1000.0);
    // A real converts to an integer only when it is whole: 1e3 gives 1000, while -0.5 gives the
    // fallback -1.
    EXPECT_EQ(plist->at(5)->asInteger(-1), 1000);
    EXPECT_EQ(plist->at(6)->asInteger(-1), -1);
    EXPECT_TRUE(plist->at(7)->asBool());
    // The fallback is true here, so a false result must come from the element itself.
    EXPECT_FALSE(plist->at(8)->asBool(true));
    EXPECT_TRUE(plist->at(9)->isDate());
    // Data stays as its base64 text, with only the white space removed.
    EXPECT_EQ(plist->at(10)->asString(), "AAECAw==");
    EXPECT_TRUE(plist->at(11)->isDict());
    // Valid indexes are 0 to 11; one past the end gives null.
    EXPECT_EQ(plist->at(12), nullptr);
    // Wrong-type accessors give their fallbacks.
    EXPECT_EQ(plist->at(0)->asNumber(3), 3);
    EXPECT_EQ(plist->at(3)->asString(), "");
    EXPECT_TRUE(plist->at(3)->asArray().empty());
}

TEST(PlistTest, malformed_input_gives_an_error_with_a_line) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"fixture with a missing end tag", fixture("malformed.plist")},
        {"not xml", "\x00\xff\xfe garbage"},
        {"binary plist", "bplist00\x01\x02"},
        {"unclosed", "<plist><dict>"},
        {"other root", "<list><dict/></list>"},
        {"empty plist", wrap("")},
        {"two values", wrap("<string>a</string><string>b</string>")},
        {"key without value", wrap("<dict><key>a</key></dict>")},
        {"value without key", wrap("<dict><string>a</string></dict>")},
        {"unknown element", wrap("<dict><key>a</key><frob/></dict>")},
        {"bad integer", wrap("<integer>12x</integer>")},
        {"integer overflow", wrap("<integer>99999999999999999999</integer>")},
        {"empty integer", wrap("<integer/>")},
        {"bad real", wrap("<real>1.2.3</real>")},
        {"true with text", wrap("<true>yes</true>")},
    };
    for (const auto& [label, text] : cases) {
        std::string error;
        EXPECT_FALSE(parsePlist(text, &error)) << label;
        // Every case must name a line, even when the input is empty and has no line to point at.
        EXPECT_NE(error.find("line "), std::string::npos) << label << ": " << error;
    }
    std::string error;
    parsePlist(fixture("malformed.plist"), &error);
    // Searching backwards from position 0 tests that the message starts with this text. It also
    // catches a missing fixture, which would fail the parse in some other way.
    EXPECT_EQ(error.rfind("line 12:", 0), 0u) << error;
}

// Even levels are arrays and odd levels are dicts, closed in reverse order. Depth 3 gives an array
// holding a dict whose key "k" holds an empty array. An even depth ends in a dict with a key but
// no value, which is malformed by itself.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += i % 2 ? "<dict><key>k</key>" : "<array>";
    for (int i = depth - 1; i >= 0; --i)
        text += i % 2 ? "</dict>" : "</array>";
    return wrap(text);
}

TEST(PlistTest, nesting_is_limited_to_64_levels) {
    // One level below the limit is an odd depth, so the innermost element is an array and the text
    // is well formed.
    EXPECT_TRUE(parsePlist(nested(kPlistMaxDepth - 1)));
    // The innermost dict holds a key without value, so count the levels on arrays only.
    std::string deepest;
    for (int i = 0; i < kPlistMaxDepth; ++i)
        deepest += "<array>";
    for (int i = 0; i < kPlistMaxDepth; ++i)
        deepest += "</array>";
    EXPECT_TRUE(parsePlist(wrap(deepest)));
    std::string error;
    // One array more than the limit must fail, and the message must blame the nesting, not some
    // other error.
    EXPECT_FALSE(parsePlist(wrap("<array>" + deepest + "</array>"), &error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
    // The parser has to give up at the limit; one that recursed through all 200000 levels could
    // run out of stack.
    EXPECT_FALSE(parsePlist(nested(200000), &error));
}

TEST(PlistTest, randomly_damaged_atlas_never_crashes) {
    const std::string atlas = fixture("atlas.plist");
    // A fixed seed repeats the same damage on every run, so a failure can be reproduced.
    randomSeed(42);
    int parsed = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = atlas;
        int edits = 1 + static_cast<int>(randomInt() % 4);
        // An earlier edit may have emptied the text, and the remainder by its size would then
        // divide by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = static_cast<size_t>(randomInt()) % text.size();
            switch (randomInt() % 4) {
            case 0:
                text[at] = static_cast<char>(randomInt() % 256);
                break;
            case 1:
                // Removes 1 to 40 bytes; erase stops at the end of the text when fewer are left.
                text.erase(at, 1 + static_cast<size_t>(randomInt() % 40));
                break;
            case 2:
                // Cuts off everything from this point on, as in a truncated file.
                text.resize(at);
                break;
            default:
                // Inserts up to 59 bytes copied from earlier in the text, which can repeat tags or
                // split them.
                text.insert(at, text.substr(at / 2, static_cast<size_t>(randomInt() % 60)));
            }
        }
        std::string error;
        auto plist = parsePlist(text, &error);
        if (plist) {
            ++parsed;
            // Damage may remove "frames", so an empty dict stands in and the loop does nothing.
            // The conditional yields a temporary, which the range loop keeps alive until it ends.
            for (const auto& [name, frame] :
                 plist->get("frames") ? plist->get("frames")->asDict() : PlistValue::Dict{}) {
                // The result is ignored: damaged geometry may be refused, but it must not crash.
                if (const PlistValue* rect = frame.get("frame")) parsePlistRect(rect->asString());
            }
        } else {
            ASSERT_FALSE(error.empty());
        }
    }
    // Guards against a test that passes only because every damaged text was refused.
    EXPECT_GT(parsed, 0);
}

TEST(PlistTest, geometry_strings) {
    struct RectCase {
        const char* text;
        std::optional<PlistRect> expected;
    };
    for (const RectCase& c :
         std::vector<RectCase>{{"{{1,2},{3,4}}", PlistRect{1, 2, 3, 4}},
                               {" { {1.5, -2} , {3e1,4} } ", PlistRect{1.5, -2, 30, 4}},
                               {"{{1,2},{3}}", std::nullopt},
                               {"{{1,2},{3,4}", std::nullopt},
                               {"{{1,2},{3,4}}x", std::nullopt},
                               {"{1,2}", std::nullopt},
                               {"{{nan,2},{3,4}}", std::nullopt},
                               {"", std::nullopt}}) {
        auto rect = parsePlistRect(c.text);
        // Stops here on a mismatch, so the comparisons below never read an empty expected value.
        ASSERT_EQ(rect.has_value(), c.expected.has_value()) << c.text;
        if (rect) {
            EXPECT_EQ(rect->x, c.expected->x) << c.text;
            EXPECT_EQ(rect->y, c.expected->y) << c.text;
            EXPECT_EQ(rect->w, c.expected->w) << c.text;
            EXPECT_EQ(rect->h, c.expected->h) << c.text;
        }
    }
    // Both parsers take exactly one pair of finite numbers in braces, with nothing after it.
    for (const char* bad : {"{1}", "{1,2,3}", "1,2", "{a,b}", "{1,2}}", "{inf,1}"}) {
        EXPECT_FALSE(parsePlistPoint(bad)) << bad;
        EXPECT_FALSE(parsePlistSize(bad)) << bad;
    }
    auto point = parsePlistPoint("{ -3 , 4.25 }");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, -3);
    EXPECT_EQ(point->y, 4.25);
}

} // namespace
} // namespace vf
