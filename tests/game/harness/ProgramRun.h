#pragma once
// Runs the vantaflux program of this build with arguments, for the tests of its command line:
// what it printed on each stream and its exit code. Each run gets a fresh saved-values folder
// unless the arguments name one.
#include "engine/services/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace harness_test {

struct ProgramRun {
    int code = -1;
    std::string out, err;
};

inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::filesystem::path freshFolder() {
    return vf::makeTemporaryFolder("vfharness");
}

// `environment` holds NAME=value settings for the program alone.
inline ProgramRun runProgram(std::vector<std::string> args, const std::vector<std::string>& environment = {}) {
    const std::filesystem::path scratch = freshFolder();
    std::string command = environment.empty() ? "" : "env ";
    for (const std::string& setting : environment) command += quoted(setting) + " ";
    command += quoted(VF_PROGRAM);
    bool hasDataDir = false;
    for (const std::string& a : args) {
        hasDataDir = hasDataDir || a == "--data-dir";
        command += " " + quoted(a);
    }
    if (!hasDataDir) command += " --data-dir " + quoted((scratch / "data").string());
    command += " 2>" + quoted((scratch / "stderr.txt").string());
    ProgramRun r;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
        const int status = ::pclose(pipe);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream err(scratch / "stderr.txt");
    std::stringstream text;
    text << err.rdbuf();
    r.err = text.str();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return r;
}

// The first whole number after `"key":` in a report, or -1.
inline long reportNumber(const std::string& report, const std::string& key) {
    const auto at = report.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::strtol(report.c_str() + at + key.size() + 3, nullptr, 10);
}

// The report without its one key that differs between identical runs.
inline std::string withoutWallTime(std::string report) {
    const auto at = report.find("\"wall_seconds\":");
    if (at == std::string::npos) return report;
    return report.erase(at, report.find(',', at) + 1 - at);
}

} // namespace harness_test
