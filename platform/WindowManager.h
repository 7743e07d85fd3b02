// Whether a window manager looks after the program's window. On X11 one that follows the
// desktop conventions announces itself on the root window; without one nobody acts on a
// full-screen request, and the window takes the screen's place and size itself.
#pragma once

struct SDL_Window;

namespace platform::detail {

// True on other video systems than X11 (their compositor always manages windows).
bool WindowManagerRuns(SDL_Window* window);

}  // namespace platform::detail
