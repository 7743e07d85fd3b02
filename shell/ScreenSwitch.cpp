// The screen switch, the history ring and the game factory.
#include "shell/ScreenSwitch.h"

#include <string>
#include <vector>

#include "cards/ScoreKeeper.h"
#include "games/Canfield.h"
#include "games/EagleWing.h"
#include "games/Freecell.h"
#include "games/FrenchRevolution.h"
#include "games/Golf.h"
#include "games/Klondike.h"
#include "games/PerpetualMotion.h"
#include "games/Pyramid.h"
#include "games/Spiderette.h"
#include "games/Yukon.h"
#include "platform/Messages.h"
#include "shell/HelpScreen.h"
#include "shell/OptionsScreen.h"

std::unique_ptr<TCGame> gCurrentGame;
std::unique_ptr<TCGame> gGameMenu;
std::unique_ptr<TCGame> gHelpScreen;
std::unique_ptr<TCGame> gPromoScreen;
std::unique_ptr<TCGame> gOptionsScreen;

std::int32_t gHistoryStates[kHistorySize] = {};
std::int32_t gHistoryGames[kHistorySize] = {};
int gHistoryIndex = 0;

namespace {

using Maker = std::unique_ptr<TCGame> (*)();

template <class Game>
std::unique_ptr<TCGame> Make() {
  return std::make_unique<Game>();
}

// The game classes by game id - 1; null while a game's class is not part of the program.
constexpr Maker kGameClasses[kGameCount] = {
    &Make<TCKlondike>,          // 1
    &Make<TCCanfield>,          // 2
    &Make<TCPyramid>,           // 3
    &Make<TCYukon>,             // 4
    &Make<TCGolf>,              // 5
    &Make<TCFreecell>,          // 6
    &Make<TCSpiderette>,        // 7
    &Make<TCEagleWing>,         // 8
    &Make<TCPerpetualMotion>,   // 9
    &Make<TCFrenchRevolution>,  // 10
};

// A game that finds another game's saved file asks for that game; the path is copied, since
// the switch replaces the game that holds it.
[[maybe_unused]] const bool kSavedGameSwitchInstalled = [] {
  SetSavedGameSwitcher([](int gameId, const char* path) {
    const std::string file = path != nullptr ? path : "";
    SwitchScreen(ScreenGame, gameId, file.c_str());
  });
  return true;
}();

struct Factory {
  GameFactory make;
  std::function<bool(int)> available;
};

Factory& TestFactory() {
  static Factory factory;
  return factory;
}

std::vector<std::unique_ptr<TCGame>>& Replaced() {
  static std::vector<std::unique_ptr<TCGame>> games;
  return games;
}

bool IsGameId(int id) { return id >= GameKlondike && id <= GameFrenchRevolution; }

TCGame* ScreenObject(int state) {
  switch (state) {
    case ScreenGame:
      return gCurrentGame.get();
    case ScreenGameMenu:
      return gGameMenu.get();
    case ScreenHelp:
      return gHelpScreen.get();
    case ScreenPromotion:
      return gPromoScreen.get();
    case ScreenOptions:
      return gOptionsScreen.get();
    default:
      return nullptr;
  }
}

void Repaint() { platform::SendMessage(platform::MainWindow(), platform::WmPaint, 0, 0); }

}  // namespace

TCGame* CurrentScreen() { return ScreenObject(gScreenState); }

std::unique_ptr<TCGame> MakeGame(int gameId) {
  if (TestFactory().make) return TestFactory().make(gameId);
  if (!IsGameId(gameId) || kGameClasses[gameId - 1] == nullptr) return nullptr;
  return kGameClasses[gameId - 1]();
}

bool GameAvailable(int gameId) {
  if (!IsGameId(gameId)) return false;
  if (TestFactory().make) {
    return !TestFactory().available || TestFactory().available(gameId);
  }
  return kGameClasses[gameId - 1] != nullptr;
}

void SetGameFactory(GameFactory factory, std::function<bool(int)> available) {
  TestFactory() = Factory{std::move(factory), std::move(available)};
}

void SwitchScreen(int state, int game, const char* savedGamePath) {
  if (state == gScreenState && game == gGameType) return;
  // A screen or game this build does not have is not switched to: staying where the player
  // is beats a screen that nothing draws.
  if (state == ScreenGame && IsGameId(game) && !GameAvailable(game)) return;
  if (state != ScreenGame && state != ScreenNone && ScreenObject(state) == nullptr) return;

  std::unique_ptr<TCGame> newGame;
  switch (state) {
    case ScreenGame:
      gScoreKeeper.ResumeClock();
      // The new game is made while the old one still exists (its constructor composes the new
      // table); the old one is then unreachable, and is deleted once the message is handled.
      newGame = MakeGame(game);
      if (newGame == nullptr) state = ScreenNone;
      if (gCurrentGame != nullptr) Replaced().push_back(std::move(gCurrentGame));
      break;
    case ScreenGameMenu:
      gGameMenu->BuildScreen(1, 1);
      break;
    case ScreenOptions:
      gMenuBarShown = 0;
      gScoreKeeper.PauseClock();
      gOptionsScreen->BuildScreen(1, 1);
      break;
    case ScreenHelp:
      // Help asked for in a game opens on that game's topic.
      if (gScreenState == ScreenGame) SelectHelpTopic(8 + gGameType);
      if (gScreenState == ScreenOptions) SelectHelpTopic(OptionsHelpTopic());
      gMenuBarShown = 0;
      gHelpScreen->BuildScreen(1, 1);
      break;
    case ScreenPromotion:
      gPromoScreen->BuildScreen(1, 1);
      break;
    default:
      break;
  }

  gHistoryStates[gHistoryIndex] = gScreenState;
  gHistoryGames[gHistoryIndex] = gGameType;
  gHistoryIndex = (gHistoryIndex + 1) % kHistorySize;

  gScreenState = state;
  if (state == ScreenGame) gGameType = game;
  if (newGame != nullptr) {
    gCurrentGame = std::move(newGame);
    gCurrentGame->NewGame(0, savedGamePath);
  }
  Repaint();
}

void GoBack() {
  gHistoryIndex = gHistoryIndex == 0 ? kHistorySize - 1 : gHistoryIndex - 1;
  gScreenState = gHistoryStates[gHistoryIndex];
  gGameType = gHistoryGames[gHistoryIndex];
  if (gCurrentGame != nullptr && gScreenState == ScreenGame) {
    gScoreKeeper.ResumeClock();
    gCurrentGame->BuildScreen(1, 1);
  }
}

void ShowCurrentGame() {
  if (gCurrentGame == nullptr || gScreenState == ScreenGame) return;
  gHistoryStates[gHistoryIndex] = gScreenState;
  gHistoryGames[gHistoryIndex] = gGameType;
  gHistoryIndex = (gHistoryIndex + 1) % kHistorySize;
  gScreenState = ScreenGame;
  gGameType = gCurrentGame->gameId;
  gScoreKeeper.ResumeClock();
  gCurrentGame->BuildScreen(1, 1);
}

void ReleaseReplacedGames() {
  // The list is taken first, so that nothing a destructor does can change it under the loop.
  std::vector<std::unique_ptr<TCGame>> games;
  games.swap(Replaced());
  games.clear();
}

int ReplacedGamesPending() { return static_cast<int>(Replaced().size()); }

void ResetScreens() {
  gCurrentGame.reset();
  ReleaseReplacedGames();
  gScreenState = ScreenNone;
  gGameType = GameNone;
  gHistoryIndex = 0;
  for (int i = 0; i < kHistorySize; ++i) gHistoryStates[i] = gHistoryGames[i] = 0;
}
