// The SDL window, its renderer and streaming texture, the icon and the cursors.
#include "platform/Video.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/PngImage.h"
#include "platform/Resources.h"
#include "platform/Screen.h"

namespace platform {

struct Cursor {
  SDL_Cursor* sdl = nullptr;
};

namespace {

constexpr int kIconId = 153;
constexpr int kHintCursorId = 32516;
// The tip of the hint cursor's arrow.
constexpr int kHintHotX = 15;
constexpr int kHintHotY = 1;

struct State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool open = false;
  bool fullScreen = false;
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

void Draw(const Canvas& frame) {
  State& s = S();
  SDL_UpdateTexture(s.texture, nullptr, frame.Pixels().data(),
                    frame.Width() * static_cast<int>(sizeof(Color)));
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
}

void Show(const Canvas& frame) {
  Draw(frame);
  SDL_RenderPresent(S().renderer);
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
  if (s.texture != nullptr) SDL_DestroyTexture(s.texture);
  if (s.renderer != nullptr) SDL_DestroyRenderer(s.renderer);
  if (s.window != nullptr) SDL_DestroyWindow(s.window);
  s.texture = nullptr;
  s.renderer = nullptr;
  s.window = nullptr;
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
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error != nullptr) *error = std::string("No video: ") + SDL_GetError();
    return false;
  }
  const std::string name(title);
  s.window = SDL_CreateWindow(name.c_str(), 0, 0, kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
  if (s.window == nullptr) return Fail(error, "The window could not be made");
  s.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (s.renderer == nullptr) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (s.renderer == nullptr) return Fail(error, "The window cannot be drawn");
  if (SDL_RenderSetLogicalSize(s.renderer, kScreenWidth, kScreenHeight) != 0) {
    return Fail(error, "The window cannot be scaled");
  }
  // The composed frame is 32-bit, since dialogs are drawn over the program's 16-bit frame.
  s.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                kScreenWidth, kScreenHeight);
  if (s.texture == nullptr) return Fail(error, "The frame texture could not be made");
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
  Note(fullScreen ? "fullscreen on" : "fullscreen off");
  if (s.window == nullptr) return;
  // Full screen is the desktop's own mode, without a frame and above the other windows.
  SDL_SetWindowBordered(s.window, fullScreen ? SDL_FALSE : SDL_TRUE);
  SDL_SetWindowAlwaysOnTop(s.window, fullScreen ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowFullscreen(s.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  InvalidateScreen();
}

bool IsFullScreen() { return S().open && S().fullScreen; }

void ShowMainWindow() {
  Note("show");
  if (S().window != nullptr) SDL_ShowWindow(S().window);
}

void MinimizeMainWindow() {
  Note("minimize");
  if (S().window != nullptr) SDL_MinimizeWindow(S().window);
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

namespace test {

const std::vector<std::string>& VideoLog() { return S().log; }
void ClearVideoLog() { S().log.clear(); }

std::vector<unsigned> ReadWindowPixels() {
  State& s = S();
  if (s.renderer == nullptr) return {};
  // The texture still holds the last frame; draw it again and read before presenting, since a
  // presented back buffer may be gone.
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  SDL_RenderClear(s.renderer);
  SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
  std::vector<unsigned> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(),
                           kScreenWidth * 4) != 0) {
    return {};
  }
  SDL_RenderPresent(s.renderer);
  return pixels;
}

}  // namespace test
}  // namespace platform
