#pragma once
// Start-up time to the first presented frame, measured from outside: the bench starts a fresh
// process, and the clock stops when that process writes a byte to its standard output after
// presenting its first frame. The game is the real program in a window (the dummy video and
// audio drivers, the software renderer), told through VANTAFLUX_FIRST_FRAME_FD to write that
// byte; it is stopped with SIGTERM once it has, and must then exit cleanly.
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Milliseconds from starting `program` with `arguments` to its ready byte; nullopt when it
// does not get there within 30 s or does not exit with 0. A program that keeps running after
// its first frame is stopped with SIGTERM when `stopWhenReady`; the others end by themselves.
// With `realWindow` the program opens its window on the DISPLAY (the driver SDL picks), else
// on the dummy video driver.
std::optional<double> measureStartup(const std::string& program, const std::vector<std::string>& arguments,
                                     bool stopWhenReady, bool realWindow = false);

} // namespace bench
