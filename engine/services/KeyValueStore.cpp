/*
 * Holds text keys and values in memory and saves them as a checksummed file that can still be
 * edited by hand. open() loads the main file or else its backup and settles whether this session
 * may write. Setters change only the map and mark it dirty; flush() then renews the backup and
 * replaces the main file, each through a temporary file and a rename. lastGood_ carries the main
 * file's bytes from one save to the next, where they become the backup. Where writing could
 * destroy a file that could not be read or kept, memoryOnly_ is set to hold saving off.
 */
#include "engine/services/KeyValueStore.h"

#include "engine/core/Crc32.h"
#include "engine/services/Clock.h"
#include "engine/services/FileOps.h"
#include "engine/services/Log.h"
#include "engine/services/ProcessReset.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>

namespace vf {

namespace {

constexpr std::string_view kHeader = "# vantaflux saved values 1\n";
constexpr std::string_view kFooterStart = "# end ";

// Pads with zeros, since parse() accepts exactly eight digits: 0x1a2b becomes "00001a2b".
std::string hex8(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Valid UTF-8 without control characters.
bool isCleanText(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            // This refuses the newline too, so a value cannot end its line early and be read back
            // as a second entry.
            if (c < 0x20 || c == 0x7F) return false;
            ++i;
            continue;
        }
        size_t length;
        uint32_t code;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by sequence length: the smallest code that needs that many bytes. The bytes C1
        // 81 decode to 0x41, below the 0x80 of a two-byte sequence, so this overlong form of "A"
        // is refused, as are surrogates and codes past the end of Unicode.
        static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// The folder whose entry changes when the path is renamed, for syncing: "/a/b" gives "/a", "/b"
// gives "/", and a bare "b" gives ".".
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// from_chars stops quietly at the first character that does not fit, so the end is compared as
// well: "12" passes, while "12x", " 12" and a number too large for T fail.
template <typename T> bool parseWhole(std::string_view text, T& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// The outcome of reading one file, which decides what open() may do next. A Damaged file can be
// moved aside and replaced, while an Unreadable one may still be good and so blocks all writing.
// `text` keeps the exact bytes because they may later become the backup.
struct KeyValueStore::FileRead {
    enum class Result { Loaded, Missing, Damaged, Unreadable } result = Result::Missing;
    bool edited = false;
    Values values;
    std::string text;
    std::string reason;
};

KeyValueStore::KeyValueStore() : ops_(&PosixFileOps::instance()) {}

KeyValueStore::~KeyValueStore() = default;

KeyValueStore& KeyValueStore::shared() {
    static KeyValueStore store;
    return store;
}

// Null brings the POSIX operations back. Only the pointer is kept, so the object must outlive its
// use here.
void KeyValueStore::setFileOps(FileOps* ops) {
    ops_ = ops ? ops : &PosixFileOps::instance();
}

bool KeyValueStore::isValidKey(const std::string& key) {
    // A leading '#' would make the line a comment, and an '=' would move the point where the line
    // is split. Values need neither rule, because only the first '=' splits: "a=b=c" reads as key
    // "a" with value "b=c".
    return !key.empty() && key[0] != '#' && key.find('=') == std::string::npos && isCleanText(key);
}

bool KeyValueStore::isValidValue(const std::string& text) {
    return isCleanText(text);
}

std::string KeyValueStore::serialize(const Values& values) {
    return sealLines({values.begin(), values.end()});
}

// Writes the header, one "key=value" line for each pair, and an end line with the pair count and
// the checksum of the pair lines alone. Two pairs end in "# end 2 " and eight hex digits. Nothing
// is validated here, so a pair that breaks isValidKey() or isValidValue() gives a file that
// parse() may refuse or read differently.
std::string
KeyValueStore::sealLines(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::string body;
    for (const auto& [key, value] : lines) {
        body += key;
        body += '=';
        body += value;
        body += '\n';
    }
    std::string text(kHeader);
    text += body;
    text += kFooterStart;
    text += std::to_string(lines.size());
    text += ' ';
    text += hex8(crc32(body));
    text += '\n';
    return text;
}

// Reads the text in one pass and then judges the seal. Broken structure, such as a bad key, a
// duplicate or a missing end line, is refused in either mode. A mere mismatch with the seal is
// refused only when `edited` is null; otherwise the values are returned and `edited` is set.
// `reason` is written only on refusal.
std::optional<KeyValueStore::Values> KeyValueStore::parse(const std::string& text,
                                                          std::string* reason, bool* edited) {
    auto reject = [&](const char* why) -> std::optional<Values> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    std::string_view all(text);
    if (all.empty()) return reject("empty file");
    // An editor ends the last line; a file cut short does not.
    if (all.back() != '\n') return reject("truncated");
    const std::string_view headerLine = kHeader.substr(0, kHeader.size() - 1);
    // Without its trailing space, so that "# end" or "# ending" is refused as a bad end line and
    // not passed over as a comment.
    const std::string_view footerStart = kFooterStart.substr(0, kFooterStart.size() - 1);

    Values values;
    bool hasHeader = false, hasFooter = false, extraLines = false;
    size_t entries = 0, footerCount = 0;
    uint32_t footerCrc = 0;
    std::string_view body;
    size_t position = 0, lineNumber = 0;
    while (position < all.size()) {
        // A newline is found each time, because the text was checked to end with one.
        const size_t newline = all.find('\n', position);
        const std::string_view line = all.substr(position, newline - position);
        const size_t next = newline + 1;
        if (line.starts_with('#')) {
            if (!isCleanText(line)) return reject("invalid comment text");
            if (lineNumber == 0 && line == headerLine) {
                hasHeader = true;
            } else if (line.starts_with("# vantaflux saved values")) {
                return reject("unknown header");
            } else if (line.starts_with(footerStart)) {
                if (next != all.size()) return reject("end line before the last line");
                if (!line.starts_with(kFooterStart)) return reject("bad end line");
                const std::string_view footer = line.substr(kFooterStart.size());
                const size_t space = footer.find(' ');
                if (space == std::string_view::npos ||
                    !parseWhole(footer.substr(0, space), footerCount))
                    return reject("bad end line");
                const std::string_view crcText = footer.substr(space + 1);
                if (crcText.size() != 8) return reject("bad end line");
                // Only the lowercase digits that hex8() writes are let through. After this check
                // the conversion below cannot fail, as eight hex digits fit in 32 bits.
                for (char c : crcText)
                    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
                        return reject("bad end line");
                std::from_chars(crcText.data(), crcText.data() + 8, footerCrc, 16);
                hasFooter = true;
                // The checksum covers what sealLines() summed: everything between the header and
                // the end line, without either of them.
                const size_t bodyStart = hasHeader ? kHeader.size() : 0;
                body = all.substr(bodyStart, position - bodyStart);
            } else {
                extraLines = true; // a comment
            }
        } else if (line.empty()) {
            extraLines = true;
        } else {
            const size_t equals = line.find('=');
            if (equals == std::string_view::npos) return reject("line without '='");
            std::string key(line.substr(0, equals));
            const std::string_view value = line.substr(equals + 1);
            if (!isValidKey(key)) return reject("invalid key");
            if (!isCleanText(value)) return reject("invalid value text");
            // Two lines with one key leave no way to tell which value counts, so the whole file is
            // refused.
            if (!values.emplace(std::move(key), std::string(value)).second)
                return reject("duplicate key");
            ++entries;
        }
        position = next;
        ++lineNumber;
    }
    if (!hasHeader && entries == 0) return reject("no saved values");
    // A copy or a disk stopped at a line's end leaves whole lines but never the end line; an
    // editor keeps it. Without it the rest of the file is lost, not changed.
    if (!hasFooter) return reject("truncated");

    // From here on the structure is sound and only the seal can be off. Changing "coins=5" to
    // "coins=50" by hand, for example, gives a checksum mismatch, and the file still loads as
    // edited.
    const char* unsealed = nullptr;
    if (!hasHeader)
        unsealed = "unknown header";
    else if (crc32(body) != footerCrc)
        unsealed = "checksum mismatch";
    else if (extraLines)
        unsealed = "line without '='";
    else if (footerCount != entries)
        unsealed = "entry count mismatch";
    if (unsealed && !edited) return reject(unsealed);
    if (edited) *edited = unsealed != nullptr;
    return values;
}

std::string KeyValueStore::filePath() const {
    return directory_.empty() ? std::string() : pathOf("");
}

std::string KeyValueStore::pathOf(const char* suffix) const {
    std::string path = directory_;
    if (!path.ends_with('/')) path += '/';
    path += kFileName;
    path += suffix;
    return path;
}

// Returns 0 or an errno value. For "/a/b" the first level is empty and skipped, then "/a" and
// "/a/b" are probed and made in turn; a trailing slash adds no level.
int KeyValueStore::ensureDirectory(const std::string& directory) {
    // Create each missing level, like mkdir -p.
    size_t position = 0;
    for (;;) {
        size_t slash = directory.find('/', position);
        std::string level = directory.substr(0, slash);
        position = slash == std::string::npos ? directory.size() : slash + 1;
        if (!level.empty()) {
            PathKind kind;
            if (int error = ops_->probe(level, kind)) return error;
            if (kind == PathKind::Missing) {
                int error = ops_->mkdir(level);
                if (error == EEXIST) {
                    // Something appeared between the probe and the mkdir, perhaps made by another
                    // process. That is fine if it is a folder, so look again before giving up.
                    if (int probeError = ops_->probe(level, kind)) return probeError;
                    if (kind != PathKind::Directory) return ENOTDIR;
                } else if (error) {
                    return error;
                }
            } else if (kind != PathKind::Directory) {
                return ENOTDIR;
            }
        }
        if (slash == std::string::npos || position >= directory.size()) return 0;
    }
}

KeyValueStore::FileRead KeyValueStore::readStoreFile(const std::string& path) {
    FileRead read;
    const int error = ops_->readFile(path, read.text, kMaxFileBytes);
    if (error == ENOENT) {
        read.result = FileRead::Result::Missing;
    } else if (error == EISDIR || error == kNotRegularFile || error == kFileTooLarge) {
        // There, but never a file the store wrote: set it aside like a damaged one.
        read.result = FileRead::Result::Damaged;
        read.reason = fileErrorText(error);
    } else if (error) {
        read.result = FileRead::Result::Unreadable;
        read.reason = fileErrorText(error);
    } else if (auto values = parse(read.text, &read.reason, &read.edited)) {
        read.result = FileRead::Result::Loaded;
        read.values = std::move(*values);
    } else {
        read.result = FileRead::Result::Damaged;
    }
    return read;
}

// Moves a damaged file to the first free name, ".damaged-1", then ".damaged-2" and so on, so
// earlier ones are kept. The returned text goes into the log, and open() also recognises success
// by its "set aside as " beginning. On failure memoryOnly_ is set, because the next save would
// replace the file still standing there.
std::string KeyValueStore::setAside(const std::string& path) {
    if (readOnly_) return "left in place";
    if (memoryOnly_) return "left in place (nothing is written this session)";
    for (int n = 1; n < 1000000; ++n) {
        std::string aside = path + ".damaged-" + std::to_string(n);
        PathKind kind;
        if (int error = ops_->probe(aside, kind)) {
            memoryOnly_ = true;
            return std::string("could not be set aside (") + std::strerror(error) +
                   "), nothing will be saved";
        }
        if (kind != PathKind::Missing) continue;
        if (int error = ops_->rename(path, aside)) {
            // Never overwrite a file we could not keep.
            memoryOnly_ = true;
            return std::string("could not be set aside (") + std::strerror(error) +
                   "), nothing will be saved";
        }
        return "set aside as " + aside;
    }
    memoryOnly_ = true;
    return "could not be set aside, nothing will be saved";
}

std::string KeyValueStore::chooseTempPath(const std::string& base) {
    // Normally the plain name; something that is not a file in its way (a leftover folder)
    // is left alone and a numbered name used instead.
    for (int n = 1; n <= 9; ++n) {
        std::string path = base;
        if (n > 1) path += "-" + std::to_string(n);
        PathKind kind;
        // Gives the name back although its state is unknown: opening it for writing will show what
        // is wrong.
        if (ops_->probe(path, kind)) return path; // the write probe reports the error
        // A plain file here counts as a leftover of an earlier write, so its name is used again.
        if (kind == PathKind::Missing || kind == PathKind::File) {
            if (n > 1)
                logWarn("%s is in the way of the store's temporary file and is left alone; "
                        "using %s",
                        base.c_str(), path.c_str());
            return path;
        }
    }
    return base;
}

// Looks at a save without touching the folder: nothing is created, probed for writing or moved.
// The flags are set before any reading, so even an early return leaves flush() refusing to write.
// It returns false only for an empty folder name; with no readable file it still returns true, and
// getters fall back to their defaults.
bool KeyValueStore::openReadOnly(const std::string& directory) {
    readOnly_ = true;
    memoryOnly_ = true;
    reportedMemoryOnly_ = true;
    if (directory.empty()) return false;
    directory_ = directory;
    FileRead main = readStoreFile(pathOf(""));
    if (main.result == FileRead::Result::Loaded) {
        values_ = std::move(main.values);
        return true;
    }
    FileRead backup = readStoreFile(pathOf(".bak"));
    if (main.result != FileRead::Result::Missing)
        logWarn("saved values file %s is %s (%s); left in place; %s", pathOf("").c_str(),
                main.result == FileRead::Result::Damaged ? "damaged" : "unreadable",
                main.reason.c_str(),
                backup.result == FileRead::Result::Loaded ? "showing the backup"
                                                          : "showing the defaults");
    if (backup.result == FileRead::Result::Loaded) values_ = std::move(backup.values);
    return true;
}

// Returns whether changes can be saved, not whether a save was found: a new, writable folder gives
// true with no values. Every early decision not to write still lets the loading below go on once
// the folder itself is usable, so the player sees the saved values even when they cannot be
// changed on disk.
bool KeyValueStore::open(const std::string& directory, Access access) {
    FileOps* ops = ops_;
    close();
    ops_ = ops;
    if (access == Access::ReadOnly) return openReadOnly(directory);
    if (directory.empty()) {
        logWarn("no data folder given; saved values are kept in memory only");
        reportedMemoryOnly_ = true;
        memoryOnly_ = true;
        return false;
    }
    if (int error = ensureDirectory(directory)) {
        logWarn("cannot use the data folder %s: %s; saved values are kept in memory only",
                directory.c_str(), std::strerror(error));
        reportedMemoryOnly_ = true;
        memoryOnly_ = true;
        return false;
    }
    directory_ = directory;
    // A save kept elsewhere through a symbolic link is written where the link points, its
    // temporary file beside it so that the rename stays atomic; the link itself stays.
    mainPath_ = pathOf("");
    if (int error = ops_->resolveLink(pathOf(""), mainPath_)) {
        mainPath_ = pathOf("");
        memoryOnly_ = true;
        reportedMemoryOnly_ = true;
        logWarn("saved values file %s is a symbolic link that cannot be followed (%s); it is "
                "left as it is and nothing is saved while the game runs",
                mainPath_.c_str(), std::strerror(error));
    } else if (mainPath_ != pathOf("")) {
        logInfo("saved values file %s is a link; saving to %s", pathOf("").c_str(),
                mainPath_.c_str());
    }
    tempPath_ = chooseTempPath(mainPath_ + ".tmp");
    // The backup stays in the data folder even when the main file is reached through a link, so
    // its temporary file belongs there too: a rename cannot cross file systems.
    backupTempPath_ = chooseTempPath(pathOf(".bak.tmp"));

    // Find out now, in one line, whether anything can be saved here.
    int fd = -1;
    int writeError = ops_->openForWrite(tempPath_, fd);
    if (!writeError) {
        // A failed close counts as a failed write, since some file systems report their errors
        // only then.
        writeError = ops_->close(fd);
        ops_->unlink(tempPath_);
    }
    if (writeError) {
        memoryOnly_ = true;
        reportedMemoryOnly_ = true;
        logWarn("cannot write in the data folder %s: %s; saved values are kept in memory only",
                directory.c_str(), std::strerror(writeError));
    }

    const std::string mainPath = mainPath_;
    const std::string backupPath = pathOf(".bak");
    FileRead main = readStoreFile(mainPath);
    // This includes a link whose target is missing: it turns from Missing into Unreadable, and so
    // nothing is created at the place it points to.
    if (mainPath != pathOf("") && main.result != FileRead::Result::Loaded &&
        main.result != FileRead::Result::Unreadable) {
        // Outside the folder only a file that reads as a save is ever written or moved: a link
        // to anything else is left as it is, and so is what it points to.
        main.result = FileRead::Result::Unreadable;
        main.reason = "a link to " + mainPath + ", which is " +
                      (main.reason.empty() ? std::string("not a save") : "damaged: " + main.reason);
    }
    if (main.result == FileRead::Result::Loaded) {
        values_ = std::move(main.values);
        lastGood_ = std::move(main.text); // an edited file becomes the backup as it stands
        if (main.edited) {
            logInfo("saved values file %s was edited by hand; its values are used as they "
                    "stand and it is sealed again at the next save",
                    mainPath.c_str());
            // The file's seal no longer fits its contents, so the next flush must write even if no
            // value changes.
            dirty_ = true;
        }
        return !memoryOnly_;
    }
    FileRead backup = readStoreFile(backupPath);
    const bool fromBackup = backup.result == FileRead::Result::Loaded;
    const std::string outcome = fromBackup ? "continuing from the backup " + backupPath
                                           : std::string("starting from the defaults");
    if (main.result == FileRead::Result::Unreadable ||
        backup.result == FileRead::Result::Unreadable) {
        // A save might replace the newest file or the only good copy: write nothing at all.
        memoryOnly_ = true;
        reportedMemoryOnly_ = true;
    }
    if (main.result == FileRead::Result::Unreadable) {
        logWarn("cannot read saved values file %s (%s); it is left as it is and nothing is "
                "saved while the game runs; %s",
                mainPath.c_str(), main.reason.c_str(), outcome.c_str());
    } else if (main.result == FileRead::Result::Damaged) {
        std::string aside = setAside(mainPath);
        // 13 is the length of "set aside as ", which leaves the new path alone. A failed move has
        // another beginning, so setAsideAs_ stays empty and takeNotice() reports no damage.
        if (aside.starts_with("set aside as ")) setAsideAs_ = aside.substr(13);
        logWarn("saved values file %s is damaged (%s); %s; %s", mainPath.c_str(),
                main.reason.c_str(), aside.c_str(), outcome.c_str());
    } else if (fromBackup) {
        logWarn("saved values file %s is missing; %s", mainPath.c_str(), outcome.c_str());
    }
    if (backup.result == FileRead::Result::Damaged) {
        std::string aside = setAside(backupPath);
        logWarn("saved values backup %s is damaged (%s); %s", backupPath.c_str(),
                backup.reason.c_str(), aside.c_str());
    } else if (backup.result == FileRead::Result::Unreadable) {
        logWarn("cannot read saved values backup %s (%s); it is left as it is and nothing is "
                "saved while the game runs",
                backupPath.c_str(), backup.reason.c_str());
    }
    if (fromBackup) {
        values_ = std::move(backup.values);
        // lastGood_ is left empty on purpose of order: the next flush then skips the backup step,
        // and the only good copy on disk stays untouched until a new main file is in place.
        fromBackup_ = true;
        dirty_ = true; // put a main file back on the next flush
    } else if (main.result == FileRead::Result::Damaged) {
        // The damaged file has been moved away, so the next flush writes a fresh one even if
        // nothing is set before it.
        dirty_ = true;
    }
    return !memoryOnly_;
}

// Forgets everything about the open folder and drops unsaved changes without writing them, so a
// caller who wants them kept must flush() first. Since open() begins here, this holds for opening
// another folder too. The file operations and the count of holds survive; reset() clears those as
// well.
void KeyValueStore::close() {
    directory_.clear();
    values_.clear();
    lastGood_.reset();
    dirty_ = false;
    memoryOnly_ = false;
    readOnly_ = false;
    reportedMemoryOnly_ = false;
    lastFlushFailed_ = false;
    fromBackup_ = false;
    setAsideAs_.clear();
    toldDamage_ = false;
    toldCannotSave_ = false;
    tempPath_.clear();
    backupTempPath_.clear();
    mainPath_.clear();
    lastFailureLog_.reset();
    failuresNotLogged_ = 0;
    flushOwed_ = false; // owed to the file just forgotten; the hold itself stays
    reportedKeys_.clear();
}

// Hands out each kind of notice at most once after an open, one per call. A damaged file comes
// first, and if saving is impossible as well, the next call says so.
KeyValueStore::Notice KeyValueStore::takeNotice() {
    if (!setAsideAs_.empty() && !toldDamage_) {
        toldDamage_ = true;
        return fromBackup_ ? Notice::DamagedFromBackup : Notice::DamagedFromDefaults;
    }
    if (cannotSave() && !toldCannotSave_) {
        toldCannotSave_ = true;
        return Notice::CannotSave;
    }
    return Notice::None;
}

void KeyValueStore::reset() {
    close();
    holds_ = 0;
    ops_ = &PosixFileOps::instance();
}

void KeyValueStore::reportWrongType(const std::string& key, const std::string& value,
                                    const char* expected) const {
    // A key is reported once, however often it is read; setValue() forgets it when the value
    // changes, so a new bad value is reported again.
    if (!reportedKeys_.insert(key).second) return;
    logWarn("saved value %s=%s is not %s; using the default", key.c_str(), value.c_str(), expected);
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    if (found->second == "true") return true;
    if (found->second == "false") return false;
    reportWrongType(key, found->second, "true or false");
    return defaultValue;
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    long long value = 0;
    // Parsed in a wider type first, so that "3000000000" is read in full and then refused by the
    // range check instead of being cut down. The stored text is not altered by a failed read and
    // goes into the next save as it is.
    if (parseWhole(std::string_view(found->second), value) && value >= INT_MIN && value <= INT_MAX)
        return static_cast<int>(value);
    reportWrongType(key, found->second, "an integer in range");
    return defaultValue;
}

void KeyValueStore::setValue(const std::string& key, std::string value) {
    if (!isValidKey(key)) {
        logWarn("rejected saved value with invalid key \"%s\"", key.c_str());
        return;
    }
    if (!isValidValue(value)) {
        logWarn("rejected saved value %s with text a save cannot hold", key.c_str());
        return;
    }
    // The value is passed as a copy, so it is still whole for the comparison below if the key
    // exists already.
    auto [position, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // Setting the same value again does not mark the store dirty, which spares the next flush
        // a write.
        if (position->second == value) return;
        position->second = std::move(value);
    }
    reportedKeys_.erase(key);
    dirty_ = true;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    setValue(key, value ? "true" : "false");
}

void KeyValueStore::setInt(const std::string& key, int value) {
    setValue(key, std::to_string(value));
}

void KeyValueStore::setText(const std::string& key, const std::string& text) {
    setValue(key, text);
}

bool KeyValueStore::contains(const std::string& key) const {
    return values_.count(key) > 0;
}

void KeyValueStore::remove(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::entries() const {
    return {values_.begin(), values_.end()};
}

// Writes, syncs and closes a file that the caller then renames into place. The sync must come
// before that rename: otherwise a power cut could leave the final name on incomplete contents. The
// first error is the one reported, the descriptor is closed in either case, and a partial file is
// removed.
bool KeyValueStore::writeFile(const std::string& path, const std::string& contents,
                              std::string& failure) {
    auto describe = [&](const char* what, int error) {
        failure = std::string(what) + " " + path + ": " + std::strerror(error);
        return false;
    };
    int fd = -1;
    if (int error = ops_->openForWrite(path, fd)) return describe("creating", error);
    int error = ops_->write(fd, contents.data(), contents.size());
    const char* what = "writing";
    if (!error) {
        error = ops_->fsync(fd);
        what = "syncing";
    }
    int closeError = ops_->close(fd);
    if (!error && closeError) {
        error = closeError;
        what = "closing";
    }
    if (error) {
        ops_->unlink(path);
        return describe(what, error);
    }
    return true;
}

// Returns false so that callers can end with it. dirty_ is not touched, so the next flush tries
// the whole save again.
bool KeyValueStore::fail(const std::string& failure) {
    lastFlushFailed_ = true;
    // A disk that stays full fails every flush; one line a minute says it.
    const double now = Clock::now();
    // The second comparison covers a clock that went backwards, which would otherwise silence the
    // log until it had caught up.
    if (lastFailureLog_ && now - *lastFailureLog_ < kFailureLogInterval &&
        now >= *lastFailureLog_) {
        ++failuresNotLogged_;
        return false;
    }
    lastFailureLog_ = now;
    if (failuresNotLogged_ > 0)
        logError("cannot save %s: %s (%d more failed saves since the last report)",
                 filePath().c_str(), failure.c_str(), std::exchange(failuresNotLogged_, 0));
    else
        logError("cannot save %s: %s", filePath().c_str(), failure.c_str());
    return false;
}

void KeyValueStore::holdFlushes() {
    ++holds_;
}

// Holds nest: after two holdFlushes() calls the first release only counts down, and the second
// runs a single flush for however many were asked for in between. With no hold, or no flush owed,
// it returns true without writing.
bool KeyValueStore::releaseFlushes() {
    if (holds_ == 0) return true;
    if (--holds_ > 0) return true;
    return !std::exchange(flushOwed_, false) || flush();
}

// Order matters here: backup first, then the main file, then the folder sync, and only then is the
// store marked as saved. True during a hold means postponed, not written; the result of the real
// save comes from releaseFlushes().
bool KeyValueStore::flush() {
    if (holds_ > 0) {
        flushOwed_ = true;
        return true;
    }
    if (readOnly_) return false;
    if (isMemoryOnly()) {
        if (!reportedMemoryOnly_) {
            reportedMemoryOnly_ = true;
            logWarn("no usable data folder; saved values are kept in memory only");
        }
        return false;
    }
    if (!dirty_) return true;

    const std::string& mainPath = mainPath_;
    const std::string backupPath = pathOf(".bak");
    std::string failure;
    // The backup takes the main file's current contents first, through its own temporary
    // file, so that at every instant both hold complete good contents.
    if (lastGood_) {
        // The backup is written from the bytes in memory, not read again from disk. With no
        // lastGood_, as on a first save or after loading from the backup, this step is skipped and
        // a backup already there remains.
        const std::string& backupTemp = backupTempPath_;
        if (!writeFile(backupTemp, *lastGood_, failure)) return fail(failure);
        if (int error = ops_->rename(backupTemp, backupPath)) {
            ops_->unlink(backupTemp);
            return fail("renaming " + backupTemp + ": " + std::strerror(error));
        }
    }
    const std::string text = serialize(values_);
    const std::string& temp = tempPath_;
    if (!writeFile(temp, text, failure)) return fail(failure);
    if (int error = ops_->rename(temp, mainPath)) {
        ops_->unlink(temp);
        return fail("renaming " + temp + ": " + std::strerror(error));
    }
    // Through a link the save and its backup live in two folders, and both renames must last.
    const bool linked = mainPath != pathOf("");
    const std::string mainFolder = linked ? folderOf(mainPath) : directory_;
    // A rename lasts through a power cut only once its folder is synced. Without a link both
    // renames happened in this one folder, so a single sync covers them.
    int error = ops_->fsyncDirectory(mainFolder);
    if (!error && linked && lastGood_) error = ops_->fsyncDirectory(directory_);
    if (error) {
        // The new file may not survive a power cut; a failed flush must leave the old one, so
        // put it back from the backup that holds exactly its bytes.
        failure = std::string("syncing the folder ") + mainFolder + ": " + std::strerror(error);
        // Putting the old file back uses up the backup file, but lastGood_ still holds the same
        // bytes, so the next flush writes the backup anew. With no earlier file to return to, the
        // new one is removed.
        int undo = lastGood_ ? ops_->rename(backupPath, mainPath) : ops_->unlink(mainPath);
        if (undo) {
            failure += "; the new file stays in place";
            // The new file is now what stands on disk, so it is what the next backup must hold.
            lastGood_ = text;
        } else {
            failure +=
                lastGood_ ? "; the previous file was put back" : "; the new file was removed";
        }
        return fail(failure);
    }
    // Only now do these bytes count as the main file's contents, to be copied into the backup by
    // the next save.
    lastGood_ = text;
    dirty_ = false;
    lastFlushFailed_ = false;
    lastFailureLog_.reset(); // a later failure is news again
    failuresNotLogged_ = 0;
    return true;
}

namespace {
// Uses reset() and not close(), so that leftover holds and replaced file operations do not carry
// over.
const ResetRegistration kReset{"key-value store", ResetStep::Services,
                               [] { KeyValueStore::shared().reset(); }};
} // namespace

} // namespace vf
