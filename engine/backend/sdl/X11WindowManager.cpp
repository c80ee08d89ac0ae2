/*
 * Asks the X server directly, through the display and window handles SDL holds, whether a window
 * manager is present and how large the window really is. Other platforms, and builds without X11,
 * get the fixed answers true and nullopt.
 */
#include "engine/backend/sdl/X11WindowManager.h"

#ifdef VF_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace vf {

#ifdef VF_HAVE_X11
namespace {

bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    // SDL reads the version from the struct to know its layout, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

} // namespace
#endif

bool hasFullscreenWindowManager(SDL_Window* window) {
#ifdef VF_HAVE_X11
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return true;
    Display* display = info.info.x11.display;
    // A running manager keeps this property on the root window (the desktop standard's check).
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The lookup above does not create the atom: None means no client has ever named this property
    // on the server.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data);
    // A missing property also returns Success, with type None, so the type and count decide.
    const bool found = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

std::optional<DesktopSize> serverWindowSize(SDL_Window* window) {
#ifdef VF_HAVE_X11
    SDL_SysWMinfo info;
    XWindowAttributes a;
    if (!x11Info(window, info) ||
        !XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a))
        return std::nullopt;
    return DesktopSize{a.width, a.height};
#else
    (void)window;
    return std::nullopt;
#endif
}

} // namespace vf
