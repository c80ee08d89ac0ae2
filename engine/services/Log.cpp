/*
 * Formats printf-style messages into single lines and hands them to the live captures, then to the
 * installed sink or standard error. The public logging functions only gather their arguments;
 * writeLine does the formatting and routing. Captures, sink, minimum level and once-keys sit in
 * one shared state guarded by one mutex. A LogCapture adds itself to that state when constructed
 * and takes itself out when destroyed.
 */
#include "engine/services/Log.h"

#include "engine/services/ProcessReset.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace vf {

namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel minimum = LogLevel::Info;
    std::unordered_set<std::string> onceKeys;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    // Built on first use, so logging from another file's static initializer finds it ready.
    static LogState s;
    return s;
}

void writeLine(LogLevel level, const char* fmt, va_list args) {
    char small[512];
    va_list copy;
    // The first vsnprintf uses up the copy, leaving args intact for a second pass when the text is
    // too long.
    va_copy(copy, args);
    int length = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    // A formatting error drops the message before even the captures see it.
    if (length < 0) return;
    std::string text;
    // vsnprintf returns the full length without the terminator: 511 fits the buffer, while 512
    // takes the other branch, which allocates 513 bytes and then trims back to 512.
    if (static_cast<size_t>(length) < sizeof small) {
        text.assign(small, static_cast<size_t>(length));
    } else {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), fmt, args);
        text.resize(static_cast<size_t>(length));
    }
    // One message is one line.
    std::replace(text.begin(), text.end(), '\n', ' ');

    LogState& s = state();
    std::lock_guard lock(s.mutex);
    bool passOn = true;
    if (!s.captures.empty()) {
        std::string line = std::string("[") + logLevelName(level) + "] " + text;
        // With captures alive, one that passes through is enough to let the line continue; the
        // minimum level is applied only afterwards.
        passOn = false;
        for (LogCapture* capture : s.captures) {
            capture->add(line);
            passOn = passOn || capture->passThrough();
        }
    }
    if (!passOn || level < s.minimum) return;
    if (s.sink) {
        // Runs with the mutex held, so a sink must not log or call other functions here that lock
        // it.
        s.sink(level, text);
    } else {
        std::fprintf(stderr, "[%s] %s\n", logLevelName(level), text.c_str());
    }
}

} // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warn:
        return "warn";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void logMessage(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    writeLine(level, fmt, args);
    va_end(args);
}

#define VF_LOG_AT(name, level)                                                                     \
    void name(const char* fmt, ...) {                                                              \
        va_list args;                                                                              \
        va_start(args, fmt);                                                                       \
        writeLine(level, fmt, args);                                                               \
        va_end(args);                                                                              \
    }
VF_LOG_AT(logDebug, LogLevel::Debug)
VF_LOG_AT(logInfo, LogLevel::Info)
VF_LOG_AT(logWarn, LogLevel::Warn)
VF_LOG_AT(logError, LogLevel::Error)
#undef VF_LOG_AT

void setLogSink(LogSink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void setLogLevel(LogLevel minimum) {
    std::lock_guard lock(state().mutex);
    state().minimum = minimum;
}

bool logOnce(const std::string& key) {
    std::lock_guard lock(state().mutex);
    return state().onceKeys.insert(key).second;
}

void resetLogOnce() {
    std::lock_guard lock(state().mutex);
    state().onceKeys.clear();
}

LogCapture::LogCapture(bool passThrough) : passThrough_(passThrough) {
    std::lock_guard lock(state().mutex);
    state().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(state().mutex);
    auto& captures = state().captures;
    // Removal is by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::contains(const std::string& substring) const {
    return count(substring) > 0;
}

size_t LogCapture::count(const std::string& substring) const {
    // Counts matching lines, not occurrences: a line holding the substring twice adds one.
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const auto& line) {
        return line.find(substring) != std::string::npos;
    }));
}

namespace {
// Clears only the once-keys; the sink and minimum level survive a process reset.
const ResetRegistration kReset{"log once", ResetStep::Services, [] { resetLogOnce(); }};
} // namespace

} // namespace vf
