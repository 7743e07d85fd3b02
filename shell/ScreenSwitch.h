// The screen switch: exactly one screen takes the input and paints. SwitchScreen moves to
// another one (building a new game object from its id when the screen is a game), remembers
// where the player came from in a ring of 20 entries, and starts the new game's deal; GoBack
// returns to the screen before.
#pragma once

#include <functional>
#include <memory>

#include "cards/Game.h"
#include "cards/GameServices.h"

inline constexpr int kHistorySize = 20;

// The live game object; it stays alive while other screens show.
extern std::unique_ptr<TCGame> gCurrentGame;
// The four full-screen screens, made at start-up (those not built yet stay empty).
extern std::unique_ptr<TCGame> gGameMenu;
extern std::unique_ptr<TCGame> gHelpScreen;
extern std::unique_ptr<TCGame> gPromoScreen;
extern std::unique_ptr<TCGame> gOptionsScreen;

// The ring of previous screens and the game types that went with them; gHistoryIndex is the
// next slot to write.
extern std::int32_t gHistoryStates[kHistorySize];
extern std::int32_t gHistoryGames[kHistorySize];
extern int gHistoryIndex;

// The object of the current screen state, or none.
TCGame* CurrentScreen();

// Moves to screen `state`; `game` is the game id for ScreenGame (0 otherwise) and
// `savedGamePath` a saved game the new game loads instead of dealing, or null. A game id
// outside 1 to 10 leaves no game and the state None. A screen or game whose part of the program
// is not built yet is not switched to.
void SwitchScreen(int state, int game, const char* savedGamePath);
// Returns to the screen before; the caller repaints.
void GoBack();
// Makes the live game the current screen (after a GoBack that went elsewhere), remembering the
// screen it replaces; the game composes itself in full. Nothing without a game.
void ShowCurrentGame();

// The game factory: a new object of the game an id names, or none for any other id.
using GameFactory = std::function<std::unique_ptr<TCGame>(int gameId)>;
std::unique_ptr<TCGame> MakeGame(int gameId);
// Whether the program has the class of game `gameId` (1 to 10).
bool GameAvailable(int gameId);
// Tests replace the factory (an empty function restores the program's own); `available` says
// which ids it makes.
void SetGameFactory(GameFactory factory, std::function<bool(int)> available = {});

// A replaced game is deleted only once no operation of it can still be running: after the
// window message that replaced it has been handled. The window procedure and the message loop
// call this when they are done with a message.
void ReleaseReplacedGames();
int ReplacedGamesPending();

// Back to the start: no screen, no game, an empty ring.
void ResetScreens();
