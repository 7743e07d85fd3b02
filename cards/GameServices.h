// What the games use but the program's shell owns: the game ids and names, the screen state,
// the shared drawing surfaces, the display's present, the cursor, the music pause and the
// synchronous repaints of the main window. Start-up fills these in; until it has, a game runs
// without graphics (no present, no cursor, no music), which is how the tests run most games.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "render/Surface.h"

enum GameId : std::int32_t {
  GameNone = 0,
  GameKlondike = 1,
  GameCanfield = 2,
  GamePyramid = 3,
  GameYukon = 4,
  GameGolf = 5,
  GameFreecell = 6,
  GameSpiderette = 7,
  GameEagleWing = 8,
  GamePerpetualMotion = 9,
  GameFrenchRevolution = 10,
};
inline constexpr int kGameCount = 10;

// The names of the games; gGameNames[id - 1].
extern const char* const gGameNames[kGameCount];
// The name of a game id, or "" for an id that names no game.
const char* GameName(int gameId);

enum ScreenState : std::int32_t {
  ScreenNone = 0,
  ScreenGame = 1,
  ScreenGameMenu = 2,
  ScreenHelp = 3,
  ScreenPromotion = 4,
  ScreenOptions = 5,
};

// The current screen and the game type of the current (or last) game; set by the screen switch.
extern std::int32_t gScreenState;
extern std::int32_t gGameType;

// The install folder as the program stores it (saved games carry it): at most 15 characters.
extern char gInstallDir[16];

// The back buffer every screen composes into, the table art it is restored from, and the
// menu bar's picture (800 x 50), shown over the top of the back buffer while gMenuBarShown.
extern std::unique_ptr<render::Surface> gBackBuffer;
extern std::unique_ptr<render::Surface> gBackground;
extern std::unique_ptr<render::Surface> gMenuBarSurface;
extern int gMenuBarShown;

// The display: start-up installs the function that shows a composed frame on the screen. Until
// then (and after an empty function) there is no display and nothing is presented.
using DisplayPresenter = std::function<void(const render::Surface& frame)>;
void SetDisplayPresenter(DisplayPresenter presenter);
bool DisplayExists();
void PresentToDisplay(const render::Surface& frame);

// The mouse cursors the games set on every mouse move: the arrow, and the up-arrow hint over a
// pile that would take the held cards. The shell installs the function that shows them.
enum class GameCursor { Arrow, Hint };
void SetGameCursor(GameCursor cursor);
GameCursor CurrentGameCursor();
void SetCursorHandler(std::function<void(GameCursor)> handler);

// Pausing and resuming the background music. Each reason to pause is its own: pausing again for
// the same reason changes nothing, and the music comes back once every reason has been resumed,
// when one of them paused it. Both must be harmless when music is off or already paused; the
// music player installs them.
enum class MusicPause { Background, EndOfGame, NameEntry };
void SetMusicHandlers(std::function<void(MusicPause)> pause,
                      std::function<void(MusicPause)> resume);
void PauseMusic(MusicPause reason);
void ResumeMusic(MusicPause reason);
// A dialog's pause of the music: resumed when the scope ends, whatever way it ends.
class MusicPauseScope {
 public:
  explicit MusicPauseScope(MusicPause reason_) : reason(reason_) { PauseMusic(reason); }
  ~MusicPauseScope() { ResumeMusic(reason); }
  MusicPauseScope(const MusicPauseScope&) = delete;
  MusicPauseScope& operator=(const MusicPauseScope&) = delete;

 private:
  MusicPause reason;
};

// Switching to another game that loads a saved game: the shell installs the switch. The game
// that asks is replaced, and deleted only after the current window message.
void SetSavedGameSwitcher(std::function<void(int gameId, const char* path)> switcher);
void SwitchToSavedGame(int gameId, const char* path);

// The command by which the window procedure is asked for a full composition and present.
inline constexpr int kCmdFullRedraw = 40005;

// The redraws the card core asks of the shell's compositor: compose the current screen and
// present it; compose it without presenting (the hand is about to keep the area under it); or
// compose it whole and present it.
enum class Redraw { Paint, ComposeOnly, Full };
// The shell installs its compositor; until then (and after an empty function) a request does
// nothing. Each request returns after the composition has run.
void SetCompositor(std::function<void(Redraw)> compositor);
void RequestRedraw(Redraw what);
inline void RepaintMainWindow() { RequestRedraw(Redraw::Paint); }
inline void FullRedrawMainWindow() { RequestRedraw(Redraw::Full); }
