// The window manager's announcement on the X root window. Kept apart: Xlib's names would clash
// with the program's own.
#include "platform/WindowManager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::detail {
namespace {

// The window the property names, or None.
::Window CheckWindow(Display* display, ::Window of, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window found = None;
  if (XGetWindowProperty(display, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
    found = *reinterpret_cast<::Window*>(data);
  }
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

bool WindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  // The manager's own window carries the same property; a manager that ended leaves the root's
  // behind, naming a window that is gone or says nothing.
  const ::Window manager = CheckWindow(display, DefaultRootWindow(display), check);
  if (manager == None) return false;
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const bool alive = CheckWindow(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

}  // namespace platform::detail
