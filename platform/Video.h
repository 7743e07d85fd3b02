// The real window on the screen: one SDL window that shows the composed frame (the program's
// 800 x 600 frame with the open dialogs over it) in the window's own surface, with no renderer
// and so no OpenGL. Full screen covers the whole screen, with or without a window manager, the
// frame scaled to the largest 4:3 rectangle and letterboxed; windowed mode (VELLORA_WINDOWED=1)
// is a plain 800 x 600 window, for development and for the end-to-end test. The window also
// carries the icon and the mouse cursor.
//
// Test backend: no window is made. Every call succeeds and is written to a log that tests read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when VELLORA_WINDOWED=1 asks for a window instead of full screen.
bool WindowedModeRequested();

// Whether there is a graphical desktop to open the window on (an X or Wayland display, or a
// video driver chosen by SDL_VIDEODRIVER); false with the message for the player in `why`.
// Always true on the test backend.
bool GraphicalDesktopAvailable(std::string* why);
// The same, and the display it names can be opened now (tried and closed again): a DISPLAY that
// leads nowhere is told at once, before anything else starts.
bool GraphicalDesktopReachable(std::string* why);

// Opens the window, hidden and windowed, with the program's icon, and makes it the output of the
// composed frame. False, with the reason in `error`, when there is no graphical desktop or the
// window or its surface cannot be made. Opening again does nothing and reports true.
bool OpenVideo(std::string_view title, std::string* error);
// Closes the window, its cursors and the video part of SDL.
void CloseVideo();
bool VideoOpen();

// How many times a second the display the window is on shows a new picture: its display mode's
// rate, 60 when the mode does not tell (and always on the test backend and without a window).
int DisplayRefreshRate();

// Full screen on or off: off gives the desktop its screen back, on takes it again.
void SetFullScreen(bool fullScreen);
bool IsFullScreen();

void ShowMainWindow();
void MinimizeMainWindow();
void RestoreMainWindow();
// Raises the window and gives it the keyboard focus.
void FocusMainWindow();

// Mouse cursors: the system arrow, and the up-arrow hint cursor the games show over a drop
// target (CURSOR resource 32516). Both exist for the whole run; without a window they are
// placeholders that setting records only.
struct Cursor;
Cursor* ArrowCursor();
Cursor* HintCursor();
// Shows a cursor in the window (null keeps the current one) and returns the previous one.
Cursor* SetCursor(Cursor* cursor);
Cursor* CurrentCursor();

// Writes the composed frame (what the window shows) as a binary PPM picture; false when the
// file could not be written.
bool SaveShownFrame(const std::string& path);

// Ends the system libraries the platform started (video, audio, SDL itself). Last thing the
// program does.
void ShutdownPlatform();

namespace detail {
// A mouse position in the window as a position in the frame (unchanged without a window).
void WindowToFrame(int* x, int* y);
// Without a window manager nobody gives the window the focus back, nor minimises it. A click
// on the inactive window takes the focus itself: true when it did (no manager runs).
bool TakeFocusWithoutManager();
// The event translation's side: the program minimised a window that no manager can minimise,
// so it counts as minimised (inactive) until the player clicks it.
void NoteMinimisedWithoutManager();
}  // namespace detail

namespace test {
// What the video calls did on the test backend, oldest first: "open", "show",
// "minimize", "restore", "fullscreen off", "fullscreen on", "focus", "close".
const std::vector<std::string>& VideoLog();
void ClearVideoLog();
// Real backend: the pixels the window shows now, read back from its surface as 0x00RRGGBB,
// 800 x 600; empty without a window or while the frame is scaled.
std::vector<unsigned> ReadWindowPixels();
}  // namespace test

}  // namespace platform
