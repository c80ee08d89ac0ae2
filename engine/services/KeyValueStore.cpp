#include "engine/services/KeyValueStore.h"

#include "engine/services/FileOps.h"
#include "engine/services/Log.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>

namespace vf {

namespace {

constexpr std::string_view kHeader = "# vantaflux saved values 1\n";
constexpr std::string_view kFooterStart = "# end ";

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = makeCrcTable();

uint32_t crc32(std::string_view data) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : data)
        c = kCrcTable[(c ^ byte) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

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
        static constexpr uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

template <typename T> bool parseWhole(std::string_view text, T& value) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

struct KeyValueStore::FileRead {
    enum class Result { Loaded, Missing, Damaged } result = Result::Missing;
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

void KeyValueStore::setFileOps(FileOps* ops) {
    ops_ = ops ? ops : &PosixFileOps::instance();
}

bool KeyValueStore::isValidKey(const std::string& key) {
    return !key.empty() && key[0] != '#' && key.find('=') == std::string::npos && isCleanText(key);
}

std::string KeyValueStore::serialize(const Values& values) {
    return sealLines({values.begin(), values.end()});
}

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

std::optional<KeyValueStore::Values> KeyValueStore::parse(const std::string& text,
                                                          std::string* reason) {
    auto reject = [&](const char* why) -> std::optional<Values> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    std::string_view all(text);
    if (all.empty()) return reject("empty file");
    if (!all.starts_with(kHeader)) return reject("unknown header");
    if (all.back() != '\n') return reject("truncated");
    size_t footerStart = all.rfind('\n', all.size() - 2);
    // The header's own newline is found at worst, so footerStart + 1 >= kHeader.size().
    footerStart = footerStart == std::string_view::npos ? 0 : footerStart + 1;
    if (footerStart < kHeader.size()) return reject("truncated");
    std::string_view footer = all.substr(footerStart, all.size() - 1 - footerStart);
    if (!footer.starts_with(kFooterStart)) return reject("truncated");
    footer.remove_prefix(kFooterStart.size());
    size_t space = footer.find(' ');
    size_t count = 0;
    if (space == std::string_view::npos || !parseWhole(footer.substr(0, space), count))
        return reject("bad end line");
    std::string_view crcText = footer.substr(space + 1);
    uint32_t crc = 0;
    if (crcText.size() != 8) return reject("bad end line");
    for (char c : crcText) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return reject("bad end line");
    }
    std::from_chars(crcText.data(), crcText.data() + 8, crc, 16);
    std::string_view body = all.substr(kHeader.size(), footerStart - kHeader.size());
    if (crc32(body) != crc) return reject("checksum mismatch");

    Values values;
    size_t lines = 0;
    while (!body.empty()) {
        size_t newline = body.find('\n');
        std::string_view line = body.substr(0, newline);
        body.remove_prefix(newline + 1);
        ++lines;
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) return reject("line without '='");
        std::string key(line.substr(0, equals));
        std::string_view value = line.substr(equals + 1);
        if (!isValidKey(key)) return reject("invalid key");
        if (!isCleanText(value)) return reject("invalid value text");
        if (!values.emplace(std::move(key), std::string(value)).second)
            return reject("duplicate key");
    }
    if (lines != count) return reject("entry count mismatch");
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
    int error = ops_->readFile(path, read.text, kMaxFileBytes);
    if (error == ENOENT) {
        read.result = FileRead::Result::Missing;
    } else if (error) {
        read.result = FileRead::Result::Damaged;
        read.reason = "unreadable: " + fileErrorText(error);
    } else if (auto values = parse(read.text, &read.reason)) {
        read.result = FileRead::Result::Loaded;
        read.values = std::move(*values);
    } else {
        read.result = FileRead::Result::Damaged;
    }
    return read;
}

std::string KeyValueStore::setAside(const std::string& path) {
    if (memoryOnly_) return "left in place (the folder is not writable)";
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

bool KeyValueStore::open(const std::string& directory) {
    FileOps* ops = ops_;
    close();
    ops_ = ops;
    if (directory.empty()) {
        logWarn("no data folder given; saved values are kept in memory only");
        reportedMemoryOnly_ = true;
        return false;
    }
    if (int error = ensureDirectory(directory)) {
        logWarn("cannot use the data folder %s: %s; saved values are kept in memory only",
                directory.c_str(), std::strerror(error));
        reportedMemoryOnly_ = true;
        return false;
    }
    directory_ = directory;

    // Find out now, in one line, whether anything can be saved here.
    std::string probePath = pathOf(".tmp");
    int fd = -1;
    int writeError = ops_->openForWrite(probePath, fd);
    if (!writeError) {
        writeError = ops_->close(fd);
        ops_->unlink(probePath);
    }
    if (writeError) {
        memoryOnly_ = true;
        reportedMemoryOnly_ = true;
        logWarn("cannot write in the data folder %s: %s; saved values are kept in memory only",
                directory.c_str(), std::strerror(writeError));
    }

    const std::string mainPath = pathOf("");
    const std::string backupPath = pathOf(".bak");
    FileRead main = readStoreFile(mainPath);
    if (main.result == FileRead::Result::Loaded) {
        values_ = std::move(main.values);
        lastGood_ = std::move(main.text);
        return !memoryOnly_;
    }
    FileRead backup = readStoreFile(backupPath);
    const bool fromBackup = backup.result == FileRead::Result::Loaded;
    const std::string outcome = fromBackup ? "continuing from the backup " + backupPath
                                           : std::string("starting from the defaults");
    if (main.result == FileRead::Result::Damaged) {
        std::string aside = setAside(mainPath);
        logWarn("saved values file %s is damaged (%s); %s; %s", mainPath.c_str(),
                main.reason.c_str(), aside.c_str(), outcome.c_str());
    } else if (fromBackup) {
        logWarn("saved values file %s is missing; %s", mainPath.c_str(), outcome.c_str());
    }
    if (backup.result == FileRead::Result::Damaged) {
        std::string aside = setAside(backupPath);
        logWarn("saved values backup %s is damaged (%s); %s", backupPath.c_str(),
                backup.reason.c_str(), aside.c_str());
    }
    if (fromBackup) {
        values_ = std::move(backup.values);
        dirty_ = true; // put a main file back on the next flush
    } else if (main.result == FileRead::Result::Damaged) {
        dirty_ = true;
    }
    return !memoryOnly_;
}

void KeyValueStore::close() {
    directory_.clear();
    values_.clear();
    lastGood_.reset();
    dirty_ = false;
    memoryOnly_ = false;
    reportedMemoryOnly_ = false;
    flushOwed_ = false; // owed to the file just forgotten; the hold itself stays
    reportedKeys_.clear();
}

void KeyValueStore::reset() {
    close();
    held_ = false;
    ops_ = &PosixFileOps::instance();
}

void KeyValueStore::reportWrongType(const std::string& key, const std::string& value,
                                    const char* expected) const {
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
    auto [position, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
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

bool KeyValueStore::contains(const std::string& key) const {
    return values_.count(key) > 0;
}

void KeyValueStore::remove(const std::string& key) {
    if (values_.erase(key)) dirty_ = true;
}

std::vector<std::pair<std::string, std::string>> KeyValueStore::entries() const {
    return {values_.begin(), values_.end()};
}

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

bool KeyValueStore::fail(const std::string& failure) {
    logError("cannot save %s: %s", filePath().c_str(), failure.c_str());
    return false;
}

void KeyValueStore::holdFlushes() {
    held_ = true;
}

bool KeyValueStore::releaseFlushes() {
    if (!held_) return true;
    held_ = false;
    return !std::exchange(flushOwed_, false) || flush();
}

bool KeyValueStore::flush() {
    if (held_) {
        flushOwed_ = true;
        return true;
    }
    if (isMemoryOnly()) {
        if (!reportedMemoryOnly_) {
            reportedMemoryOnly_ = true;
            logWarn("no usable data folder; saved values are kept in memory only");
        }
        return false;
    }
    if (!dirty_) return true;

    const std::string mainPath = pathOf("");
    const std::string backupPath = pathOf(".bak");
    std::string failure;
    // The backup takes the main file's current contents first, through its own temporary
    // file, so that at every instant both hold complete good contents.
    if (lastGood_) {
        const std::string backupTemp = pathOf(".bak.tmp");
        if (!writeFile(backupTemp, *lastGood_, failure)) return fail(failure);
        if (int error = ops_->rename(backupTemp, backupPath)) {
            ops_->unlink(backupTemp);
            return fail("renaming " + backupTemp + ": " + std::strerror(error));
        }
    }
    const std::string text = serialize(values_);
    const std::string temp = pathOf(".tmp");
    if (!writeFile(temp, text, failure)) return fail(failure);
    if (int error = ops_->rename(temp, mainPath)) {
        ops_->unlink(temp);
        return fail("renaming " + temp + ": " + std::strerror(error));
    }
    if (int error = ops_->fsyncDirectory(directory_)) {
        // The new file may not survive a power cut; a failed flush must leave the old one, so
        // put it back from the backup that holds exactly its bytes.
        failure = std::string("syncing the folder ") + directory_ + ": " + std::strerror(error);
        int undo = lastGood_ ? ops_->rename(backupPath, mainPath) : ops_->unlink(mainPath);
        if (undo) {
            failure += "; the new file stays in place";
            lastGood_ = text;
        } else {
            failure +=
                lastGood_ ? "; the previous file was put back" : "; the new file was removed";
        }
        return fail(failure);
    }
    lastGood_ = text;
    dirty_ = false;
    return true;
}

} // namespace vf
