/*
 * Checks that the desktop backend, started where no display can be found, returns 1 with a single
 * log line that points to --headless, and never launches the application.
 */
#ifdef VF_HAVE_SDL
#include "engine/backend/sdl/DesktopBackend.h"

#include "engine/core/Application.h"
#include "engine/services/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vf {
namespace {

class NeverLaunched : public Application {
  public:
    bool applicationDidFinishLaunching() override {
        launched = true;
        return true;
    }
    bool launched = false;
};

// Restores a variable after the test changed it.
class SavedVariable {
  public:
    // The value is copied because later changes to the environment may invalidate getenv's
    // pointer. An unset variable stays an empty optional, so it is unset again and not set to "".
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) value_ = v;
    }
    ~SavedVariable() {
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> value_;
};

TEST(DesktopBackendTest, without_a_display_says_so_in_one_line_and_returns_one) {
    // Saved before the unsets below and restored by the destructors, even when an ASSERT leaves
    // the test early.
    SavedVariable display("DISPLAY"), wayland("WAYLAND_DISPLAY"), driver("SDL_VIDEODRIVER");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    NeverLaunched app;
    LogCapture log;
    EXPECT_EQ(runDesktop(app, {}), 1);
    EXPECT_FALSE(app.launched);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("--headless"), std::string::npos) << log.lines()[0];
}

} // namespace
} // namespace vf
#endif
