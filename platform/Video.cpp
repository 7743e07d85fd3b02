// The SDL window and its surface, the frame scaled into it, the icon and the cursors.
#include "platform/Video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/FrameScaler.h"
#include "platform/PngImage.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/WindowManager.h"

namespace platform {

struct Cursor {
  SDL_Cursor* sdl = nullptr;
};

namespace {

constexpr const char* kNoDesktop =
    "Vellora needs a graphical desktop. Start it from a desktop session";
constexpr int kIconId = 153;
constexpr int kHintCursorId = 32516;
// The tip of the hint cursor's arrow.
constexpr int kHintHotX = 15;
constexpr int kHintHotY = 1;
constexpr int kUsualRefreshRate = 60;

struct State {
  SDL_Window* window = nullptr;
  // Holds the window's picture when the window's own surface is not 32-bit 0x00RRGGBB.
  SDL_Surface* stage = nullptr;
  FrameScaler scaler;
  SDL_Surface* drawnInto = nullptr;  // the window surface that holds the picture
  bool open = false;
  bool fullScreen = false;
  bool managed = false;     // full screen was asked of a window manager
  int refreshRate = 0;      // of the window's display, 0 until asked
  bool videoReady = false;  // the reachability check left SDL's video started for the window
  Cursor arrow;
  Cursor hint;
  Cursor* current = &arrow;
  std::vector<std::string> log;
};

State& S() {
  static State state;
  return state;
}

void Note(std::string entry) {
  if (IsTestBackend()) S().log.push_back(std::move(entry));
}

bool IsXrgb(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0xFF00u && f->Bmask == 0xFFu;
}

// The surface the window's picture is drawn into: the window's own when it has the frame's
// pixel layout, else a stage of the same size that is converted onto it.
SDL_Surface* Target(SDL_Surface* surface) {
  State& s = S();
  if (IsXrgb(surface->format)) return surface;
  if (s.stage != nullptr && (s.stage->w != surface->w || s.stage->h != surface->h)) {
    SDL_FreeSurface(s.stage);
    s.stage = nullptr;
  }
  if (s.stage == nullptr) {
    s.stage = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
  }
  return s.stage;
}

// The window's output of the composed frame: the changed part goes into the window's surface,
// scaled to the letterbox rectangle, and only that part of the window is updated.
void Show(const Rect& changed) {
  State& s = S();
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);
  if (surface == nullptr) return;
  SDL_Surface* target = Target(surface);
  if (target == nullptr) return;
  const bool renewed = surface != s.drawnInto;
  s.drawnInto = surface;
  s.scaler.SetWindowSize(surface->w, surface->h);
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  auto* pixels = static_cast<std::uint32_t*>(target->pixels);
  const int pitch = target->pitch / 4;
  // A new surface (the window was made, resized or switched): the bars are painted once, and
  // the whole frame goes in.
  if (renewed) std::memset(target->pixels, 0, static_cast<std::size_t>(target->pitch) * target->h);
  const Rect area = renewed ? Rect{0, 0, kScreenWidth, kScreenHeight} : changed;
  const Rect& placed = s.scaler.Placement();
  Rect drawn;
  if (placed.Width() == kScreenWidth && placed.Height() == kScreenHeight) {
    const Rect r = area.Intersect({0, 0, kScreenWidth, kScreenHeight});
    ReadShownPixels(
        r, pixels + static_cast<std::ptrdiff_t>(placed.top + r.top) * pitch + placed.left + r.left,
        pitch);
    drawn = r.Offset(placed.left, placed.top);
  } else {
    drawn = DrawShownPixelsScaled(s.scaler, area, pixels, pitch);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (renewed) drawn = {0, 0, surface->w, surface->h};
  if (drawn.Empty()) return;
  SDL_Rect r{drawn.left, drawn.top, drawn.Width(), drawn.Height()};
  if (target != surface) SDL_BlitSurface(target, &r, surface, &r);
  SDL_UpdateWindowSurfaceRects(s.window, &r, 1);
}

// An SDL surface over a decoded PNG resource; null when the resource is missing or damaged.
SDL_Surface* PictureSurface(std::string_view type, int id, PngPicture& picture) {
  if (!DecodePng(FindResource(type, id), picture)) return nullptr;
  return SDL_CreateRGBSurfaceWithFormatFrom(picture.argb.data(), picture.width, picture.height, 32,
                                            picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
}

void MakeIconAndCursors() {
  State& s = S();
  PngPicture icon;
  if (SDL_Surface* surface = PictureSurface("ICON", kIconId, icon)) {
    SDL_SetWindowIcon(s.window, surface);
    SDL_FreeSurface(surface);
  }
  s.arrow.sdl = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  PngPicture hint;
  if (SDL_Surface* surface = PictureSurface("CURSOR", kHintCursorId, hint)) {
    s.hint.sdl = SDL_CreateColorCursor(surface, kHintHotX, kHintHotY);
    SDL_FreeSurface(surface);
  }
  // Without its picture the hint cursor is the system's own arrow-up shape of last resort.
  if (s.hint.sdl == nullptr) s.hint.sdl = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS);
  if (s.arrow.sdl != nullptr) SDL_SetCursor(s.arrow.sdl);
}

void ReleaseWindow() {
  State& s = S();
  SetScreenOutput({});
  for (Cursor* c : {&s.arrow, &s.hint}) {
    if (c->sdl != nullptr) SDL_FreeCursor(c->sdl);
    c->sdl = nullptr;
  }
  if (s.stage != nullptr) SDL_FreeSurface(s.stage);
  if (s.window != nullptr) SDL_DestroyWindow(s.window);
  s.stage = nullptr;
  s.window = nullptr;
  s.scaler = FrameScaler{};
  s.drawnInto = nullptr;
  s.refreshRate = 0;
}

bool Fail(std::string* error, const char* what) {
  if (error != nullptr) *error = std::string(what) + ": " + SDL_GetError();
  ReleaseWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

}  // namespace

bool WindowedModeRequested() {
  const char* value = std::getenv("VELLORA_WINDOWED");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

bool GraphicalDesktopAvailable(std::string* why) {
  if (IsTestBackend()) return true;
  for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  if (why != nullptr)
    *why = std::string(kNoDesktop) + " (DISPLAY and WAYLAND_DISPLAY are not set).";
  return false;
}

// The desktop's own video driver, unless the player chose one: SDL would otherwise go on to
// drivers that show nothing (or wait on devices) when the display named cannot be opened.
static void ChooseDesktopDriver() {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen != nullptr && *chosen != '\0') return;
  const char* x = std::getenv("DISPLAY");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, x != nullptr && *x != '\0' ? "x11" : "wayland");
}

bool GraphicalDesktopReachable(std::string* why) {
  if (!GraphicalDesktopAvailable(why)) return false;
  if (IsTestBackend()) return true;
  ChooseDesktopDriver();
  if (S().videoReady) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why != nullptr) *why = std::string(kNoDesktop) + " (" + SDL_GetError() + ").";
    return false;
  }
  // The connection stays open for the window, which is made next: opening the display twice
  // costs the start-up a second connection to the X server.
  S().videoReady = true;
  return true;
}

bool OpenVideo(std::string_view title, std::string* error) {
  State& s = S();
  if (s.open) return true;
  s.fullScreen = false;
  s.current = &s.arrow;
  if (IsTestBackend()) {
    s.open = true;
    Note("open");
    return true;
  }
  // The program decides itself what losing the focus does (it minimises in full screen), and a
  // click that brings the window forward is a click like any other.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The frame goes straight into the window's own surface, which SDL keeps in shared memory
  // with the X server: no renderer, so no OpenGL library is loaded.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!GraphicalDesktopAvailable(error)) return false;
  ChooseDesktopDriver();
  if (!s.videoReady && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error != nullptr) *error = std::string(kNoDesktop) + " (" + SDL_GetError() + ").";
    return false;
  }
  s.videoReady = false;
  // SDL falls back on drivers that show nothing when the desktop cannot be reached; only a
  // driver someone asked for by name is taken then.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
       std::strcmp(driver, "evdev") == 0)) {
    if (error != nullptr) *error = std::string(kNoDesktop) + " (the display could not be opened).";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  const std::string name(title);
  s.window = SDL_CreateWindow(name.c_str(), 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
  if (s.window == nullptr) return Fail(error, "The window could not be made");
  if (SDL_GetWindowSurface(s.window) == nullptr) return Fail(error, "The window cannot be drawn");
  MakeIconAndCursors();
  s.open = true;
  SetScreenOutput(Show);
  return true;
}

void CloseVideo() {
  State& s = S();
  if (!s.open) return;
  s.open = false;
  Note("close");
  if (IsTestBackend()) return;
  ReleaseWindow();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool VideoOpen() { return S().open; }

void SetFullScreen(bool fullScreen) {
  State& s = S();
  if (!s.open || s.fullScreen == fullScreen) return;
  s.fullScreen = fullScreen;
  s.refreshRate = 0;
  Note(fullScreen ? "fullscreen on" : "fullscreen off");
  if (s.window == nullptr) return;
  // Full screen is the desktop's own mode, without a frame and above the other windows.
  // A window manager makes the window cover the screen on request. Without one nobody acts on
  // that request, so the window takes the screen's place and size itself instead.
  if (fullScreen) {
    s.managed = detail::WindowManagerRuns(s.window);
    SDL_Rect screen;
    if (!s.managed &&
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(s.window), 0), &screen) == 0) {
      SDL_SetWindowBordered(s.window, SDL_FALSE);
      SDL_SetWindowPosition(s.window, screen.x, screen.y);
      SDL_SetWindowSize(s.window, screen.w, screen.h);
    }
    SDL_SetWindowAlwaysOnTop(s.window, SDL_TRUE);
    if (s.managed) SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    if (s.managed) SDL_SetWindowFullscreen(s.window, 0);
    SDL_SetWindowAlwaysOnTop(s.window, SDL_FALSE);
    SDL_SetWindowBordered(s.window, SDL_TRUE);
    SDL_SetWindowSize(s.window, kScreenWidth, kScreenHeight);
  }
  InvalidateScreenOutput();
}

bool IsFullScreen() { return S().open && S().fullScreen; }

int DisplayRefreshRate() {
  State& s = S();
  if (s.window == nullptr) return kUsualRefreshRate;
  if (s.refreshRate == 0) {
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(s.window), 0);
    s.refreshRate = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                        ? mode.refresh_rate
                        : kUsualRefreshRate;
  }
  return s.refreshRate;
}

void ShowMainWindow() {
  Note("show");
  if (S().window != nullptr) SDL_ShowWindow(S().window);
}

void MinimizeMainWindow() {
  Note("minimize");
  State& s = S();
  if (s.window == nullptr) return;
  if (!detail::WindowManagerRuns(s.window)) {
    // The request would go unanswered: the window stays, shown as the inactive program.
    detail::NoteMinimisedWithoutManager();
    return;
  }
  SDL_MinimizeWindow(s.window);
}

void RestoreMainWindow() {
  Note("restore");
  if (S().window != nullptr) SDL_RestoreWindow(S().window);
}

void FocusMainWindow() {
  Note("focus");
  State& s = S();
  if (s.window == nullptr) return;
  SDL_RaiseWindow(s.window);
  SDL_SetWindowInputFocus(s.window);
}

Cursor* ArrowCursor() { return &S().arrow; }
Cursor* HintCursor() { return &S().hint; }

Cursor* SetCursor(Cursor* cursor) {
  State& s = S();
  Cursor* previous = s.current;
  if (cursor == nullptr || cursor == s.current) return previous;
  s.current = cursor;
  if (cursor->sdl != nullptr) SDL_SetCursor(cursor->sdl);
  return previous;
}

Cursor* CurrentCursor() { return S().current; }

bool SaveShownFrame(const std::string& path) {
  const Canvas& frame = ComposedFrame();
  std::string ppm =
      "P6\n" + std::to_string(frame.Width()) + " " + std::to_string(frame.Height()) + "\n255\n";
  ppm.reserve(ppm.size() + frame.Pixels().size() * 3);
  for (const Color c : frame.Pixels()) {
    ppm.push_back(static_cast<char>((c >> 16) & 0xFF));
    ppm.push_back(static_cast<char>((c >> 8) & 0xFF));
    ppm.push_back(static_cast<char>(c & 0xFF));
  }
  return WriteFileAtomically(path, ppm);
}

void ShutdownPlatform() {
  CloseVideo();
  CloseAudio();
  if (!IsTestBackend()) SDL_Quit();
}

namespace detail {

bool TakeFocusWithoutManager() {
  State& s = S();
  if (s.window == nullptr || WindowManagerRuns(s.window)) return false;
  SDL_RaiseWindow(s.window);
  SDL_SetWindowInputFocus(s.window);
  return true;
}

void WindowToFrame(int* x, int* y) {
  State& s = S();
  if (s.window == nullptr) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(s.window, &w, &h);
  FrameScaler layout;
  layout.SetWindowSize(w, h);
  layout.WindowToFrame(x, y);
}

}  // namespace detail

namespace test {

const std::vector<std::string>& VideoLog() { return S().log; }
void ClearVideoLog() { S().log.clear(); }

std::vector<unsigned> ReadWindowPixels() {
  State& s = S();
  if (s.window == nullptr) return {};
  SDL_Surface* surface = SDL_GetWindowSurface(s.window);
  if (surface == nullptr) return {};
  const Rect placed = s.scaler.Placement();
  if (placed.Width() != kScreenWidth || placed.Height() != kScreenHeight) return {};
  std::vector<unsigned> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  SDL_Rect from{placed.left, placed.top, kScreenWidth, kScreenHeight};
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4, SDL_PIXELFORMAT_RGB888);
  if (copy == nullptr) return {};
  const bool read = SDL_BlitSurface(surface, &from, copy, nullptr) == 0;
  SDL_FreeSurface(copy);
  if (!read) return {};
  return pixels;
}

}  // namespace test
}  // namespace platform
