// The real window on the screen: one SDL window that shows the composed frame (the program's
// 800 x 600 frame with the open dialogs over it) through a streaming texture with a fixed logical
// size of 800 x 600. Full screen is the desktop's own mode, the frame scaled and letterboxed;
// windowed mode (VELLORA_WINDOWED=1) is a plain 800 x 600 window, for development and for the
// end-to-end test. The window also carries the icon and the mouse cursor.
//
// Test backend: no window is made. Every call succeeds and is written to a log that tests read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when VELLORA_WINDOWED=1 asks for a window instead of full screen.
bool WindowedModeRequested();

// Opens the window, hidden and windowed, with the program's icon, and makes it the output of the
// composed frame. False, with the reason in `error`, when the window, its renderer or its
// texture cannot be made. Opening again does nothing and reports true.
bool OpenVideo(std::string_view title, std::string* error);
// Closes the window, its cursors and the video part of SDL.
void CloseVideo();
bool VideoOpen();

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

namespace test {
// What the video calls did on the test backend, oldest first: "open", "show",
// "minimize", "restore", "fullscreen off", "fullscreen on", "focus", "close".
const std::vector<std::string>& VideoLog();
void ClearVideoLog();
// Real backend: the pixels the window shows now, read back from its renderer as 0x00RRGGBB, 800
// x 600 in the logical size; empty without a window.
std::vector<unsigned> ReadWindowPixels();
}  // namespace test

}  // namespace platform
