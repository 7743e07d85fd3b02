// Display: the screen. A Surface whose pixels are the frame the window shows (the primary),
// always 800 x 600 at the display's 16-bit format here. Screens compose into the back buffer and
// present it with one blit; the window procedure then blits the menu bar over it and flushes the
// finished frame to the real window once per handled message.
#pragma once

#include <memory>
#include <string>

#include "render/Surface.h"

namespace platform {
struct Window;
}

namespace render {

class Display : public Surface {
 public:
  Display();
  ~Display() override;

  // 1 full screen, 0 windowed, -1 not set yet.
  int fullScreen = -1;
  int systemPaletteSaved = 0;
  Palette savedSystemPalette{};
  platform::Window* window = nullptr;
  // Why the last SetMode failed, for the start-up's message.
  std::string modeError;

  // Opens the real window on the first call, switches between full screen and windowed when
  // fullScreen changes, and makes a new primary (black in full screen). Only the program's
  // frame size 800 x 600 at 16 bits can be shown; 0 for anything else or when no window can be
  // made.
  int SetMode(platform::Window* mainWindow, int w, int h, int bpp, int fullScreenMode, int clip);
  // The origin stays 0 wherever the primary is as large as asked, which it always is here.
  void SetOrigin(int x, int y);
  // Copies the source onto the display: where it changed since its last present, the whole of
  // it when another surface was presented last, and wherever the display was drawn on since.
  void Present(const Surface& source);
  // Deactivation: full screen only, the desktop gets its screen back.
  void RestoreDisplayMode();
  // Activation: full screen only, takes the screen again and rebuilds a black primary.
  int Reactivate();
  // There is no system palette here: saving marks it saved, restoring acts on 8 bits only.
  void SaveSystemPalette(platform::Window* mainWindow);
  void RestoreSystemPalette(platform::Window* mainWindow);
  // Hands what changed of the frame since the last flush to the window (through the platform's
  // screen, which draws open dialogs over it and reads the primary where it lies) and shows it.
  void Flush();
  // Drawing on the display counts by itself; this is for pixels changed behind its back.
  void MarkChanged() { NoteChanged({0, 0, width, height}); }
  bool HasPrimary() const { return HasPixels(); }
  // Drops the primary. The platform's screen reads the shown frame from it, so it takes its own
  // copy first.
  void Release();

  // -1 keeps the current value; 1 at once when nothing changes.
  int ChangeMode(int w, int h, int bpp = -1, int fullScreenMode = -1);
  int ToggleFullScreen();
  void Shutdown();

 private:
  // Moves what was drawn straight onto the display (not by a present) into `overdrawn`, and
  // everything drawn into `unflushed`.
  void TakeChanges();

  const Surface* lastSource = nullptr;
  Rect unflushed;  // changed since the last flush
  Rect overdrawn;  // drawn on since the last present: the next one copies it again
};

// The largest depth not above maxDepth (32 counts as 24) among the display's modes of at least
// w x h, or -1.
int FindBestDisplayDepth(int w, int h, int maxDepth);

}  // namespace render

// The one display, made by the graphics start-up and deleted last by the entry point.
extern std::unique_ptr<render::Display> gDisplay;
