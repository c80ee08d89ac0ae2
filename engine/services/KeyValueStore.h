#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vf {

class FileOps;

// The player's saved values: one human-readable file, "vantaflux.save", in a data folder.
// Values live in memory and reach the disk on flush(), which replaces the file atomically and
// keeps the previous good contents as "vantaflux.save.bak". A file edited by hand (every line
// well formed and the end line kept, its count or checksum no longer matching) is read as it
// stands and sealed again at the next flush; a file without its end line was cut short and is
// damaged. A file that does not parse, or is not a regular file of at most kMaxFileBytes,
// is renamed aside ("vantaflux.save.damaged-N") and the store continues from the backup or from
// the defaults. A file that exists but cannot be read (permission, I/O error) is left alone and
// nothing is saved, so it is never replaced. Nothing is ever deleted.
//
// File layout:
//   # vantaflux saved values 1
//   key=value                      (sorted by key; true/false or decimal integers)
//   # end <entries> <crc32 of the body lines, 8 hex digits>
class KeyValueStore {
  public:
    static constexpr const char* kFileName = "vantaflux.save";
    // Far above any real save (a few kilobytes); a larger file is refused as damaged.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // A failing flush is logged at most once in this many seconds.
    static constexpr double kFailureLogInterval = 60;

    enum class Access { ReadWrite, ReadOnly };

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    static KeyValueStore& shared();

    // Loads the folder's file, creating the folder if missing. False (one log line) when the
    // folder cannot be created or written; the store then keeps values in memory only (values
    // already saved there are still read).
    // ReadOnly is for inspection: nothing in the folder is created, moved or written, and
    // flush() never writes.
    bool open(const std::string& directory, Access access = Access::ReadWrite);
    // Forgets the file and every value, without flushing (a hold on flushes stays).
    void close();
    // close(), no hold, and back to the default file operations.
    void reset();
    bool isOpen() const { return !directory_.empty(); }
    // True when flush() cannot reach a file: not opened, or the folder is unusable.
    bool isMemoryOnly() const { return directory_.empty() || memoryOnly_; }
    // What the player should be told, once. Saving is impossible: no usable folder, a file
    // that must not be replaced, or the last flush failed.
    bool cannotSave() const { return !readOnly_ && (isMemoryOnly() || lastFlushFailed_); }
    // The name the damaged main file was given when set aside at open, else empty.
    const std::string& setAsideAs() const { return setAsideAs_; }
    // The values came from the backup because the main file was damaged or missing.
    bool continuedFromBackup() const { return fromBackup_; }
    // What the player should be told about the saves, each kind at most once per open():
    // None when nothing (more) is due. Inspection tells nothing.
    enum class Notice { None, DamagedFromBackup, DamagedFromDefaults, CannotSave };
    Notice takeNotice();

    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    // A value's text as a file holds it, typed or not: for putting back a save exactly as it was
    // read (a replay's). Refused, with one line, when the key or the text could not be saved.
    void setText(const std::string& key, const std::string& text);
    bool contains(const std::string& key) const;
    void remove(const std::string& key);

    // Writes the values if anything changed since the last good write. False (one log line
    // naming the file and the error) when the file could not be replaced; the old file and the
    // values in memory are then unchanged.
    bool flush();
    bool isDirty() const { return dirty_; }
    // While held, flush() only notes that a write is owed and returns true; releasing the last
    // hold does the owed write and returns its result (holds nest). A windowed start holds the
    // launch's flush until the first frame is up: a few milliseconds later, and not in the player's
    // way.
    void holdFlushes();
    bool releaseFlushes();

    // Raw text of every value, sorted by key.
    std::vector<std::pair<std::string, std::string>> entries() const;
    std::string filePath() const;
    std::string directory() const { return directory_; }

    // nullptr restores the POSIX operations. The object must outlive its use.
    void setFileOps(FileOps* ops);
    // The operations in use: other files of the data folder are made to last through them too.
    FileOps& fileOps() const { return *ops_; }

    static bool isValidKey(const std::string& key);
    // Text a value's line can hold: UTF-8 without control characters.
    static bool isValidValue(const std::string& text);

    // The file format, shared with tools and fuzzers. Without `edited`, parse() gives nullopt
    // and a reason for anything the writer would not have produced. With it, a file whose
    // every line is well formed and whose last line is an end line is accepted, and *edited
    // tells whether the end line does not match (a hand edit); a file without an end line, or
    // anything that does not parse, gives nullopt.
    using Values = std::map<std::string, std::string>;
    static std::string serialize(const Values& values);
    // The same layout for lines in the given order, unchecked: for tests and tools that need a
    // well-sealed file holding what the writer never writes (duplicates, bad text).
    static std::string sealLines(const std::vector<std::pair<std::string, std::string>>& lines);
    static std::optional<Values> parse(const std::string& text, std::string* reason = nullptr,
                                       bool* edited = nullptr);

  private:
    struct FileRead;
    FileRead readStoreFile(const std::string& path);
    std::string setAside(const std::string& path);
    int ensureDirectory(const std::string& directory);
    std::string chooseTempPath(const std::string& base);
    bool openReadOnly(const std::string& directory);
    bool writeFile(const std::string& path, const std::string& contents, std::string& failure);
    bool fail(const std::string& failure);
    void setValue(const std::string& key, std::string value);
    void reportWrongType(const std::string& key, const std::string& value,
                         const char* expected) const;
    std::string pathOf(const char* suffix) const;

    FileOps* ops_;
    std::string directory_;
    Values values_;
    std::string mainPath_; // the file written: the save, or where a link in its place points
    std::string tempPath_, backupTempPath_;
    std::optional<std::string> lastGood_; // what the main file holds, when known good
    bool dirty_ = false;
    bool memoryOnly_ = false; // the folder cannot be written: nothing reaches the disk
    bool readOnly_ = false;   // opened for inspection
    int holds_ = 0;
    bool flushOwed_ = false;
    bool reportedMemoryOnly_ = false;
    bool lastFlushFailed_ = false;
    bool fromBackup_ = false;
    std::string setAsideAs_;
    bool toldDamage_ = false;
    bool toldCannotSave_ = false;
    std::optional<double> lastFailureLog_;
    int failuresNotLogged_ = 0;
    mutable std::set<std::string> reportedKeys_;
};

} // namespace vf
