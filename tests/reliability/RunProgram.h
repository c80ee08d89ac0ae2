#pragma once
// Runs the built game program (VF_PROGRAM) as a child process and collects what it printed.
#include <string>
#include <vector>

namespace vf::test {

struct ProgramRun {
    int exitCode = -1; // -1 when it did not exit normally
    std::string out, err;
    // Lines of standard error that contain `text`.
    int errLinesWith(const std::string& text) const;
};

ProgramRun runProgram(const std::vector<std::string>& arguments);

} // namespace vf::test
