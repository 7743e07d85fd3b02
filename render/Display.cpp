// The display on the platform's window: the primary is the frame in memory, full screen and
// windowed mode are the window's, and presenting is one blit.
#include "render/Display.h"

#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Video.h"

// Keeps a frame in memory and passes it to the platform's window in two steps. Present copies the
// stale parts of a source surface into the frame, and Flush hands over what changed in the frame
// since the previous flush. The rectangles overdrawn and unflushed carry that state between calls.
// SetMode has to succeed first, since Present and Flush return at once without pixels; ChangeMode,
// ToggleFullScreen and Reactivate build their frame through it.
std::unique_ptr<render::Display> gDisplay;

namespace render {
namespace {

constexpr int kFrameDepth = 16;

}  // namespace

Display::Display() { isPrimary = 1; }

Display::~Display() { platform::ReleaseFrame(Bits()); }

void Display::Release() {
  // The platform needs the address while the pixels still exist, so this comes before
  // Surface::Release.
  platform::ReleaseFrame(Bits());
  Surface::Release();
}

int Display::SetMode(platform::Window* mainWindow, int w, int h, int bpp, int fullScreenMode,
                     int clip) {
  if (systemPaletteSaved == 0) SaveSystemPalette(mainWindow);
  window = mainWindow;
  clipToWindow = clip;
  // This test and the opening of the window come before Release, so a mode refused here leaves the
  // previous frame in place.
  if (w != platform::kScreenWidth || h != platform::kScreenHeight || bpp != kFrameDepth) {
    modeError = "The display shows 800 x 600 at 16 bits only.";
    return 0;
  }
  if (!platform::VideoOpen() &&
      !platform::OpenVideo(platform::WindowTitle(mainWindow), &modeError)) {
    return 0;
  }
  if (fullScreenMode != fullScreen) {
    platform::SetFullScreen(fullScreenMode == 1);
    fullScreen = fullScreenMode;
  }
  Release();
  if (Create(w, h, bpp) == 0) {
    modeError = "The display's frame could not be made.";
    return 0;
  }
  if (fullScreen == 1) Fill(0);
  // The new frame holds nothing of the last presented source, so the next Present must copy its
  // source whole.
  lastSource = nullptr;
  requestedWidth = w;
  requestedHeight = h;
  originX = originY = 0;
  if (bitsPerPixel == 8 && !HasPalette()) SetDefaultPalette();
  return 1;
}

void Display::SetOrigin(int x, int y) {
  originX = width == requestedWidth ? 0 : x;
  originY = height == requestedHeight ? 0 : y;
}

void Display::TakeChanges() {
  overdrawn = UnionOf(overdrawn, Changed());
  unflushed = UnionOf(unflushed, Changed());
  ForgetChanged();
}

void Display::Present(const Surface& source) {
  if (!HasPixels()) return;
  // Taken before the blit, so overdrawn gets only what others drew; the blit's own changes go to
  // unflushed alone. A bar drawn over 0,0 to 800,20 is thus copied over again even if the source
  // did not change.
  TakeChanges();
  Rect area = &source == lastSource ? source.Changed() : Rect{0, 0, source.width, source.height};
  lastSource = &source;
  source.ForgetChanged();
  area = UnionOf(area, overdrawn);
  overdrawn = {};
  if (area.Width() <= 0 || area.Height() <= 0) return;
  BlitRect(source, area, area);
  unflushed = UnionOf(unflushed, Changed());
  ForgetChanged();
}

void Display::RestoreDisplayMode() {
  if (platform::VideoOpen() && fullScreen == 1) platform::SetFullScreen(false);
}

int Display::Reactivate() {
  if (fullScreen != 1 || !platform::VideoOpen()) return 0;
  // RestoreDisplayMode leaves fullScreen at 1, so SetMode would see no difference and skip the
  // switch.
  platform::SetFullScreen(true);
  return SetMode(window, requestedWidth, requestedHeight, bitsPerPixel, fullScreen, clipToWindow);
}

void Display::SaveSystemPalette(platform::Window*) { systemPaletteSaved = 1; }

void Display::RestoreSystemPalette(platform::Window*) {
  if (HasPalette()) SetPaletteEntries(savedSystemPalette, 0);
}

void Display::Flush() {
  if (!HasPixels()) return;
  TakeChanges();
  if (unflushed.Width() <= 0 || unflushed.Height() <= 0) return;
  const platform::Rect area{unflushed.left, unflushed.top, unflushed.right, unflushed.bottom};
  unflushed = {};
  platform::PresentFrameInPlace(
      Bits(), pitch, Is555() ? platform::FrameFormat::Rgb555 : platform::FrameFormat::Rgb565, area);
  platform::FlushScreenOutput();
}

int Display::ChangeMode(int w, int h, int bpp, int fullScreenMode) {
  if (bpp == -1) bpp = bitsPerPixel;
  if (fullScreenMode == -1) fullScreenMode = fullScreen;
  if (w == requestedWidth && h == requestedHeight && bpp == bitsPerPixel &&
      fullScreenMode == fullScreen) {
    return 1;
  }
  if (fullScreenMode != fullScreen) {
    // ToggleFullScreen takes the new size from these two fields.
    requestedWidth = w;
    requestedHeight = h;
    return ToggleFullScreen();
  }
  return SetMode(window, w, h, bpp, fullScreen, clipToWindow);
}

int Display::ToggleFullScreen() {
  if (window == nullptr || !HasPixels()) return 0;
  const int depth = bitsPerPixel;
  Release();
  if (fullScreen == 1) RestoreDisplayMode();
  SetMode(window, requestedWidth, requestedHeight, depth, fullScreen == 1 ? 0 : 1, clipToWindow);
  return 1;
}

void Display::Shutdown() {
  RestoreSystemPalette(window);
  Release();
}

int FindBestDisplayDepth(int w, int h, int maxDepth) {
  if (maxDepth == 32) maxDepth = 24;
  // The window shows the program's frame size, in 16 bits (and 32 for the composed frame).
  if (w > platform::kScreenWidth || h > platform::kScreenHeight) return -1;
  int best = -1;
  // Depths rise, so the last one that fits wins: maxDepth 24 gives 16, and 8 leaves -1.
  for (const int depth : {16, 32}) {
    if (depth <= maxDepth) best = depth;
  }
  return best;
}

}  // namespace render
