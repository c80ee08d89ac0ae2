#include "engine/services/WindowDisplay.h"

namespace vf {

namespace {
WindowDisplay* g_current = nullptr;
}

WindowDisplay* WindowDisplay::current() {
    return g_current;
}

void WindowDisplay::install(WindowDisplay* display) {
    g_current = display;
}

} // namespace vf
