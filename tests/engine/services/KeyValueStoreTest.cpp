#include "engine/services/KeyValueStore.h"

#include "engine/services/Clock.h"
#include "engine/services/FileOps.h"
#include "engine/services/Log.h"
#include "tests/engine/services/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace vf {
namespace {

using test::damagedFiles;
using test::fileExists;
using test::readAll;
using test::ReadOnlyFolder;
using test::TempDir;
using test::writeAll;

// A std::string, so that the tests can add ".bak", ".tmp" or ".damaged-1" to it with +.
const std::string kSave = KeyValueStore::kFileName;

TEST(KeyValueStoreTest, fresh_folder_is_created_and_gives_every_default) {
    TempDir temp;
    // Two levels are missing, so open() has to create the parent as well.
    std::string folder = temp.path() + "/nested/data";
    KeyValueStore store;
    LogCapture log;
    ASSERT_TRUE(store.open(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(store.getInt("coins", 250), 250);
    EXPECT_EQ(store.getInt("negative", -7), -7);
    EXPECT_TRUE(store.getBool("sound_on", true));
    EXPECT_FALSE(store.getBool("first_spin", false));
    // Asking with a default gives the default back but does not store it.
    EXPECT_FALSE(store.contains("coins"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.filePath(), folder + "/" + kSave);
}

TEST(KeyValueStoreTest, values_come_back_exactly_after_flush_and_reopen) {
    // Includes both ends of the int range, where reading the text back would overflow first.
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0},          {"one", 1},           {"minus_one", -1},
        {"int_max", INT_MAX}, {"int_min", INT_MIN}, {"coins", 123456789}};
    const std::vector<std::pair<std::string, bool>> bools = {{"on", true}, {"off", false}};
    TempDir temp;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(temp.path()));
        for (const auto& [key, value] : ints)
            store.setInt(key, value);
        for (const auto& [key, value] : bools)
            store.setBool(key, value);
        ASSERT_TRUE(store.flush());
    }
    std::string text = readAll(temp.file(kSave));
    // The line breaks on both sides make sure the whole line matches: "on=true" alone would also
    // be found at the end of a longer key's line.
    EXPECT_NE(text.find("\nint_min=-2147483648\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\non=true\n"), std::string::npos) << text;

    KeyValueStore reopened;
    LogCapture log;
    ASSERT_TRUE(reopened.open(temp.path()));
    // The default 42 is none of the stored values, and for booleans the default is the opposite of
    // the stored one, so a lost key cannot pass as a kept one.
    for (const auto& [key, value] : ints)
        EXPECT_EQ(reopened.getInt(key, 42), value) << key;
    for (const auto& [key, value] : bools)
        EXPECT_EQ(reopened.getBool(key, !value), value) << key;
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(damagedFiles(temp.path()).empty());
}

TEST(KeyValueStoreTest, unknown_keys_and_their_text_survive_a_flush) {
    TempDir temp;
    writeAll(temp.file(kSave),
             KeyValueStore::serialize({{"future_feature", "some text, 中文"}, {"level", "3"}}));
    KeyValueStore store;
    ASSERT_TRUE(store.open(temp.path()));
    // A changed value is needed, as flush() would otherwise write nothing and the old file would
    // pass the test by itself.
    store.setInt("level", 4);
    ASSERT_TRUE(store.flush());

    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(temp.path()));
    auto entries = reopened.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0],
              (std::pair<std::string, std::string>{"future_feature", "some text, 中文"}));
    EXPECT_EQ(reopened.getInt("level", 0), 4);
}

// A save written by the first version of the format must keep loading.
TEST(KeyValueStoreTest, committed_version_one_save_still_loads) {
    TempDir temp;
    // The store works on a copy, so the fixture itself stays as it was committed.
    std::filesystem::copy_file(std::string(VF_TEST_FIXTURES) + "/store/version1.save",
                               temp.file(kSave));
    KeyValueStore store;
    LogCapture log;
    ASSERT_TRUE(store.open(temp.path()));
    EXPECT_EQ(store.getInt("coins", 0), 1250);
    EXPECT_TRUE(store.getBool("sound_on", false));
    EXPECT_FALSE(store.getBool("music_on", true));
    EXPECT_EQ(store.getInt("best_distance", 0), INT_MIN);
    // No getter is called for this key: it must be kept even though its text may be of no type the
    // store knows.
    EXPECT_TRUE(store.contains("future_feature"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(KeyValueStoreTest, flush_writes_only_when_something_changed) {
    TempDir temp;
    KeyValueStore store;
    ASSERT_TRUE(store.open(temp.path()));
    ASSERT_TRUE(store.flush());
    // A flush with nothing to save succeeds without creating a file.
    EXPECT_FALSE(fileExists(temp.file(kSave)));
    store.setInt("coins", 5);
    ASSERT_TRUE(store.flush());
    std::string first = readAll(temp.file(kSave));
    // Setting the value already held does not count as a change, so the store stays clean and the
    // next flush has nothing to do for it.
    store.setInt("coins", 5);
    EXPECT_FALSE(store.isDirty());
    store.setInt("coins", 6);
    ASSERT_TRUE(store.flush());
    // The previous contents stay as the backup.
    EXPECT_EQ(readAll(temp.file(kSave + ".bak")), first);
}

// Files that do not parse, and things in the file's place that are no regular file of a
// sensible size: each is set aside once (never read, never deleted) and reported in one line.
TEST(KeyValueStoreTest, damaged_files_are_set_aside_once_and_reported) {
    std::string valid = KeyValueStore::serialize({{"coins", "10"}});
    // The cut case ends right after the 1 of "coins=10". What is left reads as a plausible 1, so
    // the loss has to be noticed from the missing end line and not from the value.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"garbage", "\x01\x02 not a save file at all \xff\xfe"},
        {"cut in a line", valid.substr(0, valid.find("10") + 1)},
        {"crlf",
         [&] {
             std::string text = valid;
             // After the replacement the newline stands at i + 1, so the search goes on from i +
             // 2; from i + 1 it would find the same newline again without end.
             for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 2))
                 text.replace(i, 1, "\r\n");
             return text;
         }()},
        {"directory in its place", ""},
        {"pipe in its place", ""},
        {"link to a device", ""},
        {"larger than the limit",
         KeyValueStore::serialize({{"coins", std::string(KeyValueStore::kMaxFileBytes, '7')}})},
    };
    for (const auto& [label, contents] : cases) {
        SCOPED_TRACE(label);
        TempDir temp;
        const std::string kind = label;
        if (kind == "directory in its place") {
            std::filesystem::create_directory(temp.file(kSave));
        } else if (kind == "pipe in its place") {
            // Opening a pipe for reading waits for a writer, and there is none: a store that
            // simply opened its file would hang here.
            ASSERT_EQ(::mkfifo(temp.file(kSave).c_str(), 0644), 0);
        } else if (kind == "link to a device") {
            // Reading through this link would never come to an end.
            std::filesystem::create_symlink("/dev/zero", temp.file(kSave));
        } else {
            writeAll(temp.file(kSave), contents);
        }
        KeyValueStore store;
        LogCapture log;
        ASSERT_TRUE(store.open(temp.path()));
        // There is no backup beside these files, so the store starts empty and gives the default.
        EXPECT_EQ(store.getInt("coins", -1), -1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(temp.file(kSave) + " is damaged"));
        EXPECT_TRUE(log.contains("set aside as " + temp.file(kSave) + ".damaged-1"));
        EXPECT_EQ(store.setAsideAs(), temp.file(kSave) + ".damaged-1");
        EXPECT_FALSE(store.continuedFromBackup());
        EXPECT_EQ(damagedFiles(temp.path()), std::vector<std::string>{kSave + ".damaged-1"});
        // The link itself was renamed, not what it points to. It is tested as a link first because
        // reading its contents would not end.
        if (kind == "link to a device") {
            EXPECT_TRUE(std::filesystem::is_symlink(temp.file(kSave + ".damaged-1")));
        } else if (std::filesystem::is_regular_file(temp.file(kSave + ".damaged-1"))) {
            // The set-aside file holds the very bytes that were found; the directory and the pipe
            // have no contents to compare and are passed over.
            EXPECT_EQ(readAll(temp.file(kSave + ".damaged-1")), contents);
        }
        // The next flush writes a good file, and reopening reports nothing more.
        ASSERT_TRUE(store.flush());
        EXPECT_FALSE(store.cannotSave());
        KeyValueStore again;
        LogCapture quiet;
        ASSERT_TRUE(again.open(temp.path()));
        EXPECT_TRUE(quiet.lines().empty());
        // Still one: the second open met a good file and had nothing to set aside.
        EXPECT_EQ(damagedFiles(temp.path()).size(), 1u);
    }
}

// A text editor's changes: the checksum or the count no longer matches, comments and blank
// lines appear; the end line stays. Every value is read as it stands (types are checked where read),
// one line says so, and the next flush seals the file again.
// A save of the largest size opens with its values; one byte more is damage, set aside.
TEST(KeyValueStoreTest, a_save_of_the_largest_size_opens_and_one_byte_more_is_damage) {
    // Each padding character makes the file one byte longer, and coins is there to show whether
    // the contents were used.
    const auto saveOf = [](size_t padding) {
        return KeyValueStore::serialize({{"coins", "10"}, {"note", std::string(padding, 'x')}});
    };
    // The room left once the header, the keys and the end line are written, so a note of this
    // length makes the file exactly as large as allowed.
    const size_t fits = KeyValueStore::kMaxFileBytes - saveOf(0).size();
    ASSERT_EQ(saveOf(fits).size(), KeyValueStore::kMaxFileBytes);
    for (const size_t padding : {fits, fits + 1}) {
        SCOPED_TRACE(padding - fits);
        TempDir temp;
        writeAll(temp.file(kSave), saveOf(padding));
        KeyValueStore store;
        LogCapture log;
        ASSERT_TRUE(store.open(temp.path()));
        const bool opens = padding == fits;
        EXPECT_EQ(store.getInt("coins", -1), opens ? 10 : -1);
        EXPECT_EQ(damagedFiles(temp.path()).size(), opens ? 0u : 1u);
        EXPECT_EQ(log.contains("is damaged"), !opens);
    }
}

TEST(KeyValueStoreTest, hand_edited_file_is_accepted_and_sealed_again_at_the_next_flush) {
    const std::string valid = KeyValueStore::serialize(
        {{"coins", "6388"}, {"sound_on", "true"}, {"zz_later", "kept"}});
    // Replaces the first match and leaves the old end line as it is, so the checksum or the count
    // no longer fits. The text to replace has to occur: string::replace throws for the position
    // find() gives when it finds nothing.
    auto edit = [&](const std::string& from, const std::string& to) {
        std::string text = valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // coins and soundOn are the values the getters should give with the defaults -1 and true. So
    // 4294967295, too large for an int, gives -1, and "yes" or a removed line gives true.
    struct Edit {
        const char* label;
        std::string text;
        int coins;
        bool soundOn;
    };
    const std::vector<Edit> edits = {
        {"integer changed", edit("coins=6388", "coins=50000"), 50000, true},
        {"boolean changed", edit("sound_on=true", "sound_on=false"), 6388, false},
        {"integer out of range", edit("coins=6388", "coins=4294967295"), -1, true},
        {"boolean misspelt", edit("sound_on=true", "sound_on=yes"), 6388, true},
        {"key added", edit("zz_later=kept\n", "zz_later=kept\ncoins_bonus=1\n"), 6388, true},
        {"line removed", edit("sound_on=true\n", ""), 6388, true},
        {"comment and blank line", edit("coins=6388\n", "# mine\n\ncoins=7\n"), 7, true},
        {"no header", edit("# vantaflux saved values 1\n", ""), 6388, true},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.label);
        TempDir temp;
        writeAll(temp.file(kSave), e.text);
        KeyValueStore store;
        LogCapture log;
        ASSERT_TRUE(store.open(temp.path()));
        EXPECT_EQ(log.count("edited by hand"), 1u);
        EXPECT_EQ(store.getInt("coins", -1), e.coins);
        EXPECT_EQ(store.getBool("sound_on", true), e.soundOn);
        EXPECT_TRUE(damagedFiles(temp.path()).empty());
        EXPECT_EQ(readAll(temp.file(kSave)), e.text) << "read only: nothing written at open";
        // An edited file counts as unsaved from the moment it is opened; without that, the message
        // about the edit would return at each start.
        ASSERT_TRUE(store.flush()) << "sealed even though nothing changed";
        EXPECT_EQ(readAll(temp.file(kSave + ".bak")), e.text) << "the edit itself is kept";
        std::string why;
        // Called without the edited flag the parser is strict, so success here means that checksum
        // and count fit again.
        EXPECT_TRUE(KeyValueStore::parse(readAll(temp.file(kSave)), &why)) << why;
        // A key the game has not asked for is carried over into the sealed file.
        EXPECT_NE(readAll(temp.file(kSave)).find("zz_later=kept"), std::string::npos);
        KeyValueStore again;
        LogCapture quiet;
        ASSERT_TRUE(again.open(temp.path()));
        EXPECT_EQ(quiet.count("edited"), 0u);
        // An unreadable number is not repaired by sealing: it still gives the default.
        EXPECT_EQ(again.getInt("coins", -1), e.coins);
    }
}

TEST(KeyValueStoreTest, parser_rejects_what_the_writer_never_writes) {
    KeyValueStore::Values good = {{"a", "1"}, {"b", "true"}};
    std::string reason;
    ASSERT_TRUE(KeyValueStore::parse(KeyValueStore::serialize(good), &reason)) << reason;
    // parse() gives an optional, empty when the text is refused, so it is dereferenced only after
    // the assertion above.
    EXPECT_EQ(*KeyValueStore::parse(KeyValueStore::serialize(good)), good);

    // Well-sealed files whose content is wrong.
    using Lines = std::vector<std::pair<std::string, std::string>>;
    // sealLines() gives even bad lines a fitting end line, so a refusal can only come from the
    // contents. A vector of pairs can hold one key twice, and a newline inside a key makes a line
    // of its own that has no "=".
    const std::vector<std::pair<const char*, Lines>> rejected = {
        {"duplicate key", {{"coins", "1"}, {"coins", "2"}}},
        {"bad utf-8 value", {{"name", "\xc3\x28"}}},
        {"overlong utf-8", {{"name", "\xc0\xaf"}}},
        {"surrogate", {{"name", "\xed\xa0\x80"}}},
        {"control character", {{"name", "a\tb"}}},
        {"key starting with #", {{"#key", "1"}}},
        {"empty key", {{"", "1"}}},
        {"line without =", {{"no_equals_sign\nnext", "1"}}},
    };
    for (const auto& [label, lines] : rejected) {
        EXPECT_FALSE(KeyValueStore::parse(KeyValueStore::sealLines(lines))) << label;
    }
    // Long lines and text in any script are fine.
    KeyValueStore::Values unusual = {{"long", std::string(100000, 'x')}, {"名字", "飞机 ✈"}};
    EXPECT_EQ(KeyValueStore::parse(KeyValueStore::serialize(unusual)), unusual);
}

// The end line is the last line, "# end <count> <8 lower-case hex digits>": any other shape is
// damage even to the reader that takes hand edits; a count that does not match is an edit.
TEST(KeyValueStoreTest, an_end_line_out_of_place_or_of_another_shape_is_damage_and_a_wrong_count_an_edit) {
    const std::string good = KeyValueStore::serialize({{"a", "1"}, {"b", "2"}});
    // Searched from the back, as the end line is the last one.
    const size_t endAt = good.rfind("# end ");
    ASSERT_NE(endAt, std::string::npos);
    // body keeps its final line break, so a new end line can be put straight after it; end leaves
    // its own out, hence the - 1.
    const std::string body = good.substr(0, endAt), end = good.substr(endAt, good.size() - endAt - 1);
    // The digits of the true checksum, used again below so that a case differs from a good file in
    // just one respect.
    const std::string crc = end.substr(end.rfind(' ') + 1);
    ASSERT_EQ(crc.size(), 8u);
    const struct {
        const char* what;
        std::string text;
    } damaged[] = {
        {"a line after it", good + "c=3\n"},
        {"seven digits", body + "# end 2 " + crc.substr(1) + "\n"},
        {"nine digits", body + "# end 2 " + crc + "0\n"},
        {"upper-case digits", body + "# end 2 ABCDEF01\n"},
    };
    for (const auto& d : damaged) {
        bool edited = false;
        // Passing the edited flag asks for the reader that accepts hand edits, and even that one
        // has to refuse these.
        EXPECT_FALSE(KeyValueStore::parse(d.text, nullptr, &edited)) << d.what;
    }
    // The end line has the right shape but says 3 for two entries. The strict reader refuses it,
    // while the tolerant one accepts it and sets edited.
    const std::string wrongCount = body + "# end 3 " + crc + "\n";
    EXPECT_FALSE(KeyValueStore::parse(wrongCount));
    bool edited = false;
    ASSERT_TRUE(KeyValueStore::parse(wrongCount, nullptr, &edited));
    EXPECT_TRUE(edited);
}

// A file cut short anywhere, at a line's end included, has lost its end line: it is damage,
// never an edit. The player is told, the backup is used, and the first save after it leaves
// the backup as it was instead of sealing the defaults over it.
TEST(KeyValueStoreTest, a_file_cut_short_anywhere_is_damage_and_the_backup_is_kept) {
    const std::string valid = KeyValueStore::serialize({{"coins", "1234"}, {"sound_on", "true"}});
    // Runs from the empty file up to one that lacks nothing but its last line break; even that one
    // is damage.
    for (size_t length = 0; length < valid.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string prefix = valid.substr(0, length);
        bool edited = false;
        ASSERT_FALSE(KeyValueStore::parse(prefix));
        ASSERT_FALSE(KeyValueStore::parse(prefix, nullptr, &edited));
    }
    const std::string backup = KeyValueStore::serialize({{"coins", "999"}, {"sound_on", "false"}});
    // Three cuts at the end of a line, where each line left is whole: the header and coins,
    // everything but the end line, and the header alone.
    for (const std::string& cut : {valid.substr(0, valid.find("sound_on")),
                                   valid.substr(0, valid.find("# end")),
                                   std::string(valid.substr(0, valid.find('\n') + 1))}) {
        SCOPED_TRACE(cut);
        TempDir temp;
        writeAll(temp.file(kSave), cut);
        writeAll(temp.file(kSave + ".bak"), backup);
        KeyValueStore store;
        LogCapture log;
        ASSERT_TRUE(store.open(temp.path()));
        EXPECT_EQ(log.count("is damaged"), 1u);
        EXPECT_EQ(log.count("edited"), 0u);
        // 999 is the backup's value. Two of the cut files still show coins=1234, but nothing is
        // taken from a damaged file.
        EXPECT_EQ(store.getInt("coins", 0), 999);
        EXPECT_EQ(store.takeNotice(), KeyValueStore::Notice::DamagedFromBackup);
        const auto aside = damagedFiles(temp.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readAll(temp.file(aside.front())), cut) << "kept as it was found";
        ASSERT_TRUE(store.flush());
        // A flush normally turns the previous save into the backup. Here that save was set aside,
        // so the only good copy must stay as it is.
        EXPECT_EQ(readAll(temp.file(kSave + ".bak")), backup);
        EXPECT_EQ(KeyValueStore::parse(readAll(temp.file(kSave))),
                  KeyValueStore::parse(backup));
    }
}

// A save kept elsewhere through a link is written there and the link stays a link; a link that
// leads nowhere is left alone and nothing is saved, and the player is told.
TEST(KeyValueStoreTest, a_link_in_the_save_files_place_is_written_through_or_left_alone) {
    namespace fs = std::filesystem;
    TempDir data, elsewhere;
    const std::string target = elsewhere.file("synced.save");
    writeAll(target, KeyValueStore::serialize({{"coins", "5"}}));
    fs::create_symlink(target, data.file(kSave));
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(data.path()));
        EXPECT_EQ(store.getInt("coins", 0), 5);
        store.setInt("coins", 6);
        ASSERT_TRUE(store.flush());
        // The second change makes the flush back up a file that exists: 6 goes to the backup and 7
        // to the link's target.
        store.setInt("coins", 7);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_TRUE(fs::is_symlink(data.file(kSave)));
    EXPECT_EQ(fs::read_symlink(data.file(kSave)), target);
    EXPECT_EQ(KeyValueStore::parse(readAll(target)), (KeyValueStore::Values{{"coins", "7"}}));
    // The backup lies in the data folder beside the link, not beside the target.
    EXPECT_EQ(KeyValueStore::parse(readAll(data.file(kSave + ".bak"))),
              (KeyValueStore::Values{{"coins", "6"}}));
    // Counts the entries of the folder: the target alone is expected, with no temporary file or
    // backup next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 1)
        << "no temporary file left beside the target";

    // Nothing outside the folder is written or moved unless it reads as a save.
    for (const char* kind : {"dangling", "loop", "to a damaged file"}) {
        SCOPED_TRACE(kind);
        TempDir folder;
        const std::string link = folder.file(kSave);
        // Created only for the damaged case, so for "dangling" the link leads to a name that does
        // not exist.
        const std::string pointee = folder.file("pointee");
        if (std::string(kind) == "to a damaged file") writeAll(pointee, "not a save\n");
        // For "loop" the link points to itself, and following it ends in an error.
        fs::create_symlink(std::string(kind) == "loop" ? link : pointee, link);
        KeyValueStore store;
        LogCapture log;
        EXPECT_FALSE(store.open(folder.path()));
        EXPECT_GE(log.count("link"), 1u);
        store.setInt("coins", 1);
        // Refused, because saving would either replace the link or write to a place that does not
        // hold a save.
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.takeNotice(), KeyValueStore::Notice::CannotSave);
        EXPECT_TRUE(fs::is_symlink(link));
        // Setting the file aside would move the player's link, so a damaged target is left alone,
        // unlike a damaged file in the folder itself.
        EXPECT_TRUE(damagedFiles(folder.path()).empty());
        if (std::string(kind) == "to a damaged file")
            EXPECT_EQ(readAll(pointee), "not a save\n");
        else
            EXPECT_FALSE(fs::exists(pointee));
    }
}

TEST(KeyValueStoreTest, damaged_file_continues_from_the_backup) {
    TempDir temp;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.open(temp.path()));
        store.setInt("coins", 100);
        ASSERT_TRUE(store.flush());
        // Two flushes leave 200 in the save and 100 in the backup.
        store.setInt("coins", 200);
        ASSERT_TRUE(store.flush());
    }
    writeAll(temp.file(kSave), "scrambled");
    KeyValueStore store;
    LogCapture log;
    ASSERT_TRUE(store.open(temp.path()));
    // The backup is one flush behind, so only the last change is lost.
    EXPECT_EQ(store.getInt("coins", 0), 100);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("continuing from the backup"));
    // Writes without any new change: the values came from the backup, and the save file has to be
    // made again from them.
    ASSERT_TRUE(store.flush());
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(temp.path()));
    EXPECT_EQ(reopened.getInt("coins", 0), 100);
}

TEST(KeyValueStoreTest, further_damaged_files_take_the_next_number) {
    TempDir temp;
    // An earlier damaged file may be the player's only copy of something, so its name is taken and
    // must not be used again.
    writeAll(temp.file(kSave + ".damaged-1"), "older");
    writeAll(temp.file(kSave), "newer garbage");
    KeyValueStore store;
    LogCapture log;
    ASSERT_TRUE(store.open(temp.path()));
    EXPECT_EQ(readAll(temp.file(kSave + ".damaged-1")), "older");
    EXPECT_EQ(readAll(temp.file(kSave + ".damaged-2")), "newer garbage");
}

// Fails reading one of the files, as a bad sector or a permission would.
class UnreadableFile : public PosixFileOps {
  public:
    UnreadableFile(std::string suffix, int error) : suffix_(std::move(suffix)), error_(error) {}
    int readFile(const std::string& path, std::string& contents, size_t limit) override {
        // The end of the path is compared, so ".save" picks the main file and not its backup,
        // whose name ends in ".bak". The errno goes back with contents left as it came.
        if (path.ends_with(suffix_)) return error_;
        return PosixFileOps::readFile(path, contents, limit);
    }

  private:
    std::string suffix_;
    int error_;
};

// A file that exists but cannot be read is no damage: it stays in place untouched, the game
// plays on what it can read, and nothing is saved, so the unread file is never replaced.
TEST(KeyValueStoreTest, unreadable_file_is_left_alone_and_nothing_is_saved) {
    const std::string newest = KeyValueStore::serialize({{"coins", "123456"}});
    const std::string older = KeyValueStore::serialize({{"coins", "111111"}});
    for (const char* which : {".save", ".bak"}) {
        for (int error : {EACCES, EIO}) {
            SCOPED_TRACE(std::string(which) + " " + std::strerror(error));
            TempDir temp;
            writeAll(temp.file(kSave), newest);
            writeAll(temp.file(kSave + ".bak"), older);
            UnreadableFile ops(which, error);
            KeyValueStore store;
            store.setFileOps(&ops);
            LogCapture log;
            const bool mainUnreadable = std::string(which) == ".save";
            // The backup is needed only when the main file fails, so an unreadable backup alone
            // does not spoil the opening.
            EXPECT_EQ(store.open(temp.path()), !mainUnreadable);
            if (!mainUnreadable) {
                // The main file reads: the backup is never looked at.
                EXPECT_EQ(store.getInt("coins", 0), 123456);
                EXPECT_TRUE(log.lines().empty());
                continue;
            }
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.contains("cannot read saved values file " + temp.file(kSave)));
            EXPECT_TRUE(log.contains(std::strerror(error)));
            EXPECT_EQ(log.count("damaged"), 0u);
            EXPECT_EQ(store.getInt("coins", 0), 111111) << "plays from the backup";
            EXPECT_TRUE(store.cannotSave());
            // The value is taken in memory, but the flush after it is refused: writing would put
            // the older values of the backup over a newer save that may become readable again.
            store.setInt("coins", 5);
            EXPECT_FALSE(store.flush());
            EXPECT_TRUE(damagedFiles(temp.path()).empty());
            // Read directly from the disk and not through ops, so it shows the file that the store
            // could not read.
            EXPECT_EQ(readAll(temp.file(kSave)), newest);
            EXPECT_EQ(readAll(temp.file(kSave + ".bak")), older);
        }
    }
    // Main file gone and the backup unreadable: the backup may be the only copy.
    TempDir temp;
    writeAll(temp.file(kSave + ".bak"), older);
    UnreadableFile ops(".bak", EIO);
    KeyValueStore store;
    store.setFileOps(&ops);
    LogCapture log;
    // With no main file this looks like a first start, but an unreadable backup shows that there
    // was a save; starting afresh would end by replacing it.
    EXPECT_FALSE(store.open(temp.path()));
    EXPECT_TRUE(log.contains("cannot read saved values backup"));
    store.setInt("coins", 1);
    EXPECT_FALSE(store.flush());
    // Calls flush() a second time: the refusal lasts, and no new save file appears.
    EXPECT_TRUE(store.flush() == false && !fileExists(temp.file(kSave)));
    EXPECT_EQ(readAll(temp.file(kSave + ".bak")), older);
}

// A folder the game may list but not search: every look inside fails with EACCES.
class UnsearchableFolder : public PosixFileOps {
  public:
    // The slash at the end keeps the folder itself, and a neighbour whose name begins in the same
    // way, from counting as inside: "/a/b/" does not match "/a/bc".
    explicit UnsearchableFolder(std::string folder) : folder_(std::move(folder) + "/") {}
    int openForWrite(const std::string& path, int& fd) override {
        // Set before anything can fail, so the caller is not left with a stray descriptor to write
        // to or close.
        fd = -1;
        return inside(path) ? EACCES : PosixFileOps::openForWrite(path, fd);
    }
    int readFile(const std::string& path, std::string& contents, size_t limit) override {
        return inside(path) ? EACCES : PosixFileOps::readFile(path, contents, limit);
    }
    int probe(const std::string& path, PathKind& kind) override {
        // Reports Missing together with EACCES. A store that looked at the kind and not at the
        // error would take the save as absent and start a new one.
        kind = PathKind::Missing;
        return inside(path) ? EACCES : PosixFileOps::probe(path, kind);
    }

  private:
    bool inside(const std::string& path) const { return path.starts_with(folder_); }
    std::string folder_;
};

TEST(KeyValueStoreTest, unsearchable_folder_says_so_and_sets_nothing_aside) {
    TempDir temp;
    writeAll(temp.file(kSave), KeyValueStore::serialize({{"coins", "5"}}));
    UnsearchableFolder ops(temp.path());
    KeyValueStore store;
    store.setFileOps(&ops);
    LogCapture log;
    EXPECT_FALSE(store.open(temp.path()));
    EXPECT_TRUE(log.contains("cannot write in the data folder " + temp.path()));
    // A file that cannot be reached must not be called damaged, as nothing is known about its
    // contents.
    EXPECT_EQ(log.count("damaged"), 0u);
    EXPECT_TRUE(store.cannotSave());
    EXPECT_TRUE(damagedFiles(temp.path()).empty());
    EXPECT_EQ(readAll(temp.file(kSave)), KeyValueStore::serialize({{"coins", "5"}}));
}

// A folder left where the temporary file goes is not ours to remove; the store writes
// through another name and saves as usual.
TEST(KeyValueStoreTest, folder_named_like_the_temporary_file_is_left_alone_and_saving_works) {
    TempDir temp;
    std::filesystem::create_directory(temp.file(kSave + ".tmp"));
    std::filesystem::create_directory(temp.file(kSave + ".bak.tmp"));
    KeyValueStore store;
    LogCapture log;
    ASSERT_TRUE(store.open(temp.path()));
    // One line for each of the two folders, the one in the save's way and the one in the backup's.
    EXPECT_EQ(log.count("is in the way of the store's temporary file"), 2u);
    EXPECT_TRUE(log.contains(temp.file(kSave + ".tmp")));
    store.setInt("coins", 1);
    ASSERT_TRUE(store.flush());
    // The second flush is needed to test the backup's temporary name: at the first there is no
    // older save to back up.
    store.setInt("coins", 2);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.cannotSave());
    EXPECT_TRUE(std::filesystem::is_directory(temp.file(kSave + ".tmp")));
    EXPECT_TRUE(std::filesystem::is_directory(temp.file(kSave + ".bak.tmp")));
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(temp.path()));
    EXPECT_EQ(reopened.getInt("coins", 0), 2);
    EXPECT_EQ(KeyValueStore::parse(readAll(temp.file(kSave + ".bak"))),
              (KeyValueStore::Values{{"coins", "1"}}));
}

// Opened for inspection, the store changes nothing on disk whatever it finds.
TEST(KeyValueStoreTest, read_only_access_never_changes_the_folder) {
    // Takes names and contents together, so a file added, renamed or rewritten shows. It is sorted
    // because a directory is listed in no fixed order.
    auto listing = [](const std::string& folder) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.emplace_back(entry.path().filename().string(), readAll(entry.path().string()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const std::string backup = KeyValueStore::serialize({{"coins", "111"}});
    for (const char* mainFile : {"damaged", "edited", "missing"}) {
        SCOPED_TRACE(mainFile);
        TempDir temp;
        writeAll(temp.file(kSave + ".bak"), backup);
        if (std::string(mainFile) == "damaged") writeAll(temp.file(kSave), "garbage");
        // The end line has the right shape, so this counts as an edit and not as damage, and its
        // 222 is used rather than the backup's 111.
        if (std::string(mainFile) == "edited")
            writeAll(temp.file(kSave), "# vantaflux saved values 1\ncoins=222\n# end 1 00000000\n");
        const auto before = listing(temp.path());
        KeyValueStore store;
        LogCapture log;
        // Opening succeeds even for a damaged file: with no intention to save, reading the backup
        // is all that is needed.
        EXPECT_TRUE(store.open(temp.path(), KeyValueStore::Access::ReadOnly));
        EXPECT_EQ(store.getInt("coins", 0), std::string(mainFile) == "edited" ? 222 : 111);
        EXPECT_EQ(log.count("damaged"), std::string(mainFile) == "damaged" ? 1u : 0u);
        // The value changes in memory only, and the flush reports that it was not saved.
        store.setInt("coins", 9);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.cannotSave()) << "inspection has nothing to tell the player";
        EXPECT_EQ(listing(temp.path()), before);
    }
    // A folder that does not exist is not made.
    TempDir temp;
    KeyValueStore store;
    // An absent folder is an empty store, not an error.
    EXPECT_TRUE(store.open(temp.file("absent"), KeyValueStore::Access::ReadOnly));
    EXPECT_FALSE(fileExists(temp.file("absent")));
}

TEST(KeyValueStoreTest, wrong_types_give_the_default_and_one_line_naming_the_key) {
    TempDir temp;
    // The file holds text, and the type is checked only when a getter asks. The two large numbers
    // lie one beyond each end of the int range: 2147483647 + 1 and -2147483648 - 1.
    writeAll(temp.file(kSave), KeyValueStore::serialize({{"coins", "abc"},
                                                         {"huge", "2147483648"},
                                                         {"tiny", "-2147483649"},
                                                         {"plus", "+5"},
                                                         {"spaced", " 5"},
                                                         {"flag", "yes"},
                                                         {"flag_number", "1"},
                                                         {"fine", "-5"}}));
    KeyValueStore store;
    LogCapture log;
    ASSERT_TRUE(store.open(temp.path()));
    for (const char* key : {"coins", "huge", "tiny", "plus", "spaced"}) {
        EXPECT_EQ(store.getInt(key, 7), 7) << key;
        // Asked twice on purpose: the default comes back again, but the log line must not be
        // repeated, or a value read in each frame would flood the log.
        EXPECT_EQ(store.getInt(key, 7), 7) << key;
        EXPECT_EQ(log.count(std::string("saved value ") + key + "="), 1u) << key;
    }
    for (const char* key : {"flag", "flag_number"}) {
        EXPECT_TRUE(store.getBool(key, true)) << key;
        EXPECT_EQ(log.count(std::string("saved value ") + key + "="), 1u) << key;
    }
    EXPECT_EQ(store.getInt("fine", 0), -5);
    // Five integers and two booleans give a line each; "fine" gives none.
    EXPECT_EQ(log.lines().size(), 7u);
    // A value of the wrong type is no damage to the file, which stays in place.
    EXPECT_TRUE(damagedFiles(temp.path()).empty());
}

TEST(KeyValueStoreTest, setters_reject_keys_the_file_cannot_hold) {
    KeyValueStore store;
    // Each of these would break the line format or be refused by the parser, so the setter has to
    // stop it: once written, it would make the whole save unreadable.
    for (const std::string key : {"", "a=b", "line\nbreak", "#comment", "bad\xff", "tab\tkey"}) {
        // A new capture for each key, so that exactly one line is expected from each.
        LogCapture log;
        store.setInt(key, 1);
        EXPECT_FALSE(store.contains(key)) << key;
        EXPECT_EQ(log.lines().size(), 1u) << key;
    }
    EXPECT_TRUE(store.entries().empty());
}

// Every operation of the flush path in turn fails, with each errno a disk gives.
TEST(KeyValueStoreTest, failure_at_any_step_of_flush_leaves_the_old_file_and_the_values) {
    for (bool hadFile : {true, false}) {
        for (int error : {ENOSPC, EIO, EACCES}) {
            int steps = 0;
            // There is no upper limit because the number of operations is what is being measured:
            // k goes up until a flush finishes before the k-th operation is reached.
            for (int k = 1;; ++k) {
                SCOPED_TRACE("had file " + std::to_string(hadFile) + ", errno " +
                             std::to_string(error) + ", step " + std::to_string(k));
                // Each step starts in a new folder, so nothing an earlier failure left behind can
                // help or hinder it.
                TempDir temp;
                KeyValueStore store;
                ASSERT_TRUE(store.open(temp.path()));
                if (hadFile) {
                    store.setInt("coins", 1);
                    store.setBool("sound_on", true);
                    ASSERT_TRUE(store.flush());
                }
                std::string before = readAll(temp.file(kSave));
                store.setInt("coins", 2);
                FaultyFileOps faulty(k, error);
                // Set after open() and after the first flush, so the count starts with the flush
                // under test.
                store.setFileOps(&faulty);
                LogCapture log;
                bool flushed = store.flush();
                // No failure took place, so the flush ran to its end and each step has had its
                // turn.
                if (faulty.failures() == 0) {
                    ASSERT_TRUE(flushed);
                    break;
                }
                ++steps;
                EXPECT_FALSE(flushed);
                ASSERT_EQ(log.lines().size(), 1u);
                EXPECT_TRUE(log.contains(temp.file(kSave)));
                EXPECT_TRUE(log.contains(std::strerror(error)));
                // A failed first save must not leave a file behind, and a failed later one must
                // not remove the old one.
                EXPECT_EQ(fileExists(temp.file(kSave)), hadFile);
                EXPECT_EQ(readAll(temp.file(kSave)), before);
                EXPECT_FALSE(fileExists(temp.file(kSave + ".tmp")));
                EXPECT_EQ(store.getInt("coins", 0), 2);
                // Still unsaved, so the next flush tries again without the value having to be set
                // once more.
                EXPECT_TRUE(store.isDirty());
                // Once the disk recovers, the values in memory are saved.
                store.setFileOps(nullptr);
                ASSERT_TRUE(store.flush());
                KeyValueStore reopened;
                ASSERT_TRUE(reopened.open(temp.path()));
                EXPECT_EQ(reopened.getInt("coins", 0), 2);
            }
            // Backup: create, write, sync, close, rename; the same for the file; folder sync.
            EXPECT_EQ(steps, hadFile ? 11 : 6);
        }
    }
}

TEST(KeyValueStoreTest, held_flushes_write_once_on_release_and_report_its_failure) {
    TempDir temp;
    KeyValueStore store;
    ASSERT_TRUE(store.open(temp.path()));
    store.holdFlushes();
    store.setInt("coins", 1);
    // While flushes are held, true means that the write is owed, not that it has been done; the
    // file does not exist yet.
    EXPECT_TRUE(store.flush());
    store.setInt("coins", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(fileExists(temp.file(kSave)));
    // A position of 0 is never reached, so nothing fails and the object only counts.
    FaultyFileOps counting(0);
    store.setFileOps(&counting);
    ASSERT_TRUE(store.releaseFlushes());
    // No save existed before, so there is no backup to make and one write takes six operations;
    // two would take more.
    EXPECT_EQ(counting.operations(), 6) << "one write for both flushes";
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.open(temp.path()));
    EXPECT_EQ(reopened.getInt("coins", 0), 2);
    // Nothing owed: releasing writes nothing; a failed owed write is reported by the release.
    store.holdFlushes();
    counting.resetCount();
    EXPECT_TRUE(store.releaseFlushes());
    EXPECT_EQ(counting.operations(), 0);
    const std::string before = readAll(temp.file(kSave));
    store.holdFlushes();
    store.setInt("coins", 3);
    // Says true although the disk is about to fail; the caller learns of that from
    // releaseFlushes().
    EXPECT_TRUE(store.flush());
    FaultyFileOps failing(1, ENOSPC);
    store.setFileOps(&failing);
    LogCapture log;
    EXPECT_FALSE(store.releaseFlushes());
    EXPECT_EQ(log.count("cannot save"), 1u);
    // The release gave up the hold but not the value, which a later flush can still save.
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(readAll(temp.file(kSave)), before);
    store.setFileOps(nullptr);
    EXPECT_TRUE(store.flush()) << "released: flushes write at once again";
    KeyValueStore again;
    ASSERT_TRUE(again.open(temp.path()));
    EXPECT_EQ(again.getInt("coins", 0), 3);
}

TEST(KeyValueStoreTest, disk_that_stays_full_is_logged_once_a_minute_and_the_trouble_clears_on_a_save) {
    TempDir temp;
    KeyValueStore store;
    ASSERT_TRUE(store.open(temp.path()));
    // The third argument makes the failure last: the first operation fails, and so do those that
    // follow.
    FaultyFileOps full(1, ENOSPC, true);
    store.setFileOps(&full);
    // With a virtual clock two and a half minutes pass at once, and the times of the reports are
    // exact.
    Clock::useVirtual(1000);
    LogCapture log;
    for (int second = 0; second < 150; ++second) {
        // A different value each second, so the store has something to save every time.
        store.setInt("coins", second);
        EXPECT_FALSE(store.flush());
        Clock::advance(1);
    }
    // Before the assertion, which leaves the test when it fails: the clock is shared, and later
    // tests would be left with one that stands still.
    Clock::useReal();
    ASSERT_EQ(log.count("cannot save"), 3u) << "at 0, 60 and 120 s";
    // Reported at second 60: the failures of seconds 1 to 59 were counted without a line of their
    // own.
    EXPECT_TRUE(log.contains("59 more failed saves since the last report"));
    EXPECT_TRUE(store.cannotSave());
    store.setFileOps(nullptr);
    // The last value was not saved during the trouble, so this flush really writes, and that
    // clears the state.
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.cannotSave());
}

TEST(KeyValueStoreTest, read_only_folder_reads_the_saves_keeps_values_in_memory_and_saves_nothing) {
    TempDir temp;
    std::string saved = KeyValueStore::serialize({{"coins", "5"}});
    writeAll(temp.file(kSave), saved);
    ReadOnlyFolder ops;
    KeyValueStore store;
    store.setFileOps(&ops);
    LogCapture log;
    EXPECT_FALSE(store.open(temp.path()));
    // Exactly one line, about the folder. The save itself was read without trouble, as the getter
    // below shows.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("cannot write in the data folder " + temp.path()));
    EXPECT_TRUE(log.contains(std::strerror(EACCES)));
    EXPECT_EQ(store.getInt("coins", 0), 5);
    store.setInt("coins", 6);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("coins", 0), 6);
    EXPECT_EQ(readAll(temp.file(kSave)), saved);
    // The refused flush adds no line: the player was told at open() that nothing can be saved.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(KeyValueStoreTest, read_only_folder_leaves_a_damaged_file_in_place) {
    TempDir temp;
    writeAll(temp.file(kSave), "garbage");
    ReadOnlyFolder ops;
    KeyValueStore store;
    store.setFileOps(&ops);
    LogCapture log;
    EXPECT_FALSE(store.open(temp.path()));
    // The damage is reported here too, although the file cannot be renamed in a folder that takes
    // no changes.
    EXPECT_EQ(log.count("is damaged"), 1u);
    EXPECT_EQ(readAll(temp.file(kSave)), "garbage");
    store.setInt("coins", 1);
    // Since the file could not be set aside, a save would destroy the only copy of it, so the
    // flush is refused.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readAll(temp.file(kSave)), "garbage");
}

TEST(KeyValueStoreTest, folder_that_cannot_exist_works_in_memory_only) {
    TempDir temp;
    writeAll(temp.file("plain_file"), "x");
    KeyValueStore store;
    LogCapture log;
    // A plain file stands where a folder would have to be, so the folder cannot be created by any
    // means.
    EXPECT_FALSE(store.open(temp.file("plain_file") + "/data"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("cannot use the data folder " + temp.file("plain_file") + "/data"));
    // The setters and getters go on working without a folder, so the game can be played; only the
    // flush says no, and without a second line.
    store.setInt("coins", 3);
    EXPECT_EQ(store.getInt("coins", 0), 3);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
} // namespace vf
