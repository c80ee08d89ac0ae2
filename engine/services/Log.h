#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vf {

enum class LogLevel { Debug, Info, Warn, Error };

// One line per call, "[level] text", to standard error (or the installed sink).
void logMessage(LogLevel level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logWarn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// "debug", "info", "warn", "error".
const char* logLevelName(LogLevel level);

// Receives the text without the "[level] " prefix. An empty sink restores standard error.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);

// Lines below the minimum are dropped (captures still see them). Default: Info.
void setLogLevel(LogLevel minimum);

// True the first time a key is seen, false afterwards: for messages logged once.
bool logOnce(const std::string& key);
void resetLogOnce();

// Test helper: while alive, records every line (all levels) as "[level] text". By default the
// lines are not passed on to the sink, so tests stay quiet.
class LogCapture {
  public:
    explicit LogCapture(bool passThrough = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& substring) const;
    size_t count(const std::string& substring) const;
    void clear() { lines_.clear(); }
    bool passThrough() const { return passThrough_; }

    // Called by the log for each line while the capture is alive.
    void add(std::string line) { lines_.push_back(std::move(line)); }

  private:
    std::vector<std::string> lines_;
    bool passThrough_;
};

} // namespace vf
