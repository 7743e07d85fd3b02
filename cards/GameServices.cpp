// The shell-owned state and hooks the games use.
#include "cards/GameServices.h"

// Holds the state the games share and forwards their requests to whichever functions have been
// installed. Each hook sits in a function-local static, is replaced whole by its setter and is
// tested before it is called, so a request with no hook set simply does nothing. The cursor also
// remembers the last value asked for, which can be read back with no handler installed.
const char* const gGameNames[kGameCount] = {
    "Klondike",
    "Canfield",
    "Pyramid",
    "Yukon",
    "Golf",
    "Freecell",
    "Spiderette",
    "Eagle Wing",
    "Perpetual Motion",
    "French Revolution",
};

// Ids start at 1 and the table at 0: id 6 reads entry 5, "Freecell", while 0 and 11 fail the range
// test before the table is indexed.
const char* GameName(int gameId) {
  return gameId >= 1 && gameId <= kGameCount ? gGameNames[gameId - 1] : "";
}

std::int32_t gScreenState = ScreenNone;
std::int32_t gGameType = GameNone;
char gInstallDir[16] = "c:\\tarnek";

std::unique_ptr<render::Surface> gBackBuffer;
std::unique_ptr<render::Surface> gBackground;
std::unique_ptr<render::Surface> gMenuBarSurface;
int gMenuBarShown = 0;

namespace {

// Built on the first call, so a setter run during another file's static initialisation still finds
// a constructed object.
DisplayPresenter& Presenter() {
  static DisplayPresenter presenter;
  return presenter;
}

struct CursorState {
  GameCursor current = GameCursor::Arrow;
  std::function<void(GameCursor)> handler;
};
CursorState& Cursor() {
  static CursorState state;
  return state;
}

struct MusicHandlers {
  std::function<void(MusicPause)> pause, resume;
};
MusicHandlers& Music() {
  static MusicHandlers handlers;
  return handlers;
}

std::function<void(Redraw)>& Compositor() {
  static std::function<void(Redraw)> compositor;
  return compositor;
}

}  // namespace

void SetDisplayPresenter(DisplayPresenter presenter) { Presenter() = std::move(presenter); }
bool DisplayExists() { return static_cast<bool>(Presenter()); }
void PresentToDisplay(const render::Surface& frame) {
  if (Presenter()) Presenter()(frame);
}

void SetGameCursor(GameCursor cursor) {
  // Stored before the handler runs, so a handler that asks for the current cursor gets the new
  // one.
  Cursor().current = cursor;
  if (Cursor().handler) Cursor().handler(cursor);
}
GameCursor CurrentGameCursor() { return Cursor().current; }
// The current cursor is not replayed: a new handler first hears of one at the next SetGameCursor.
void SetCursorHandler(std::function<void(GameCursor)> handler) {
  Cursor().handler = std::move(handler);
}

void SetMusicHandlers(std::function<void(MusicPause)> pause,
                      std::function<void(MusicPause)> resume) {
  Music().pause = std::move(pause);
  Music().resume = std::move(resume);
}
void PauseMusic(MusicPause reason) {
  if (Music().pause) Music().pause(reason);
}
void ResumeMusic(MusicPause reason) {
  if (Music().resume) Music().resume(reason);
}

namespace {
std::function<void(int, const char*)>& SavedGameSwitcher() {
  static std::function<void(int, const char*)> switcher;
  return switcher;
}
}  // namespace

void SetSavedGameSwitcher(std::function<void(int gameId, const char* path)> switcher) {
  SavedGameSwitcher() = std::move(switcher);
}
void SwitchToSavedGame(int gameId, const char* path) {
  if (SavedGameSwitcher()) SavedGameSwitcher()(gameId, path);
}

void SetCompositor(std::function<void(Redraw)> compositor) { Compositor() = std::move(compositor); }
void RequestRedraw(Redraw what) {
  if (Compositor()) Compositor()(what);
}
