// The saved-game file (".tsc"): the whole state of a game in progress with the program-wide
// settings of the moment, little-endian, in a fixed field order. This file holds the codec
// only: EncodeSavedGame writes the bytes, DecodeSavedGame reads and checks a whole file into
// temporaries so that a refused file changes nothing of the running program.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cards/MoveHistory.h"
#include "cards/Pile.h"
#include "cards/PileId.h"
#include "cards/Preferences.h"

class TCDeck;

inline constexpr int kSavedSoundSwitches = 14;
inline constexpr std::uint32_t kSavedSoundBlockSize = kSavedSoundSwitches * 4;  // 56
inline constexpr std::uint32_t kSavedPreferencesSize = 924;
// The format mark: the double 0.9, compared byte for byte.
inline constexpr std::array<std::uint8_t, 8> kSavedGameMark = {0xCD, 0xCC, 0xCC, 0xCC,
                                                               0xCC, 0xCC, 0xEC, 0x3F};
// The install folder text, its terminating zero included, holds at most this many bytes.
inline constexpr std::uint32_t kSavedInstallDirMax = 16;

// One of the game's piles as the file names it: its move-record code and the pile whose
// capacity and geometry a stored record must fit.
struct SavedPileSlot {
  PileId id = kPileNone;
  const TCPile* pile = nullptr;
  // A copy of cards that lie elsewhere (a game's backup for an undo): its cards must be the
  // shoe's and lie in it once, but they are not counted with the table's cards.
  bool copy = false;
  // False for a pile of the game that the file does not store (a gather pile that is empty
  // between deals): only its code, which records may name.
  bool stored = true;
};

// What a writer puts into a file.
struct SavedGameContent {
  std::int32_t gameId = 0;
  std::uint32_t seed = 0;
  std::string installDir;
  std::array<std::int32_t, kSavedSoundSwitches> soundSwitches{};
  Preferences prefs;
  std::int32_t screenState = 1;
  std::int32_t gameType = 0;
  std::int32_t shoeCount = 0;
  const TCMoveHistory* history = nullptr;
  std::vector<const TCPile*> piles;
  std::int32_t restartPending = 0;
  std::int32_t score = 0;
  std::int32_t seconds = 0;
};

std::string EncodeSavedGame(const SavedGameContent& content);

// Why a file was refused, in the order the reader meets the fields.
enum class SavedGameProblem {
  None,
  OtherGame,      // a valid file of another game: the caller may offer to switch
  NotThisGame,    // no format mark, or an id that names no game
  BadInstallDir,  // the install folder length or text is damaged
  SoundFlags,     // the sound block is not 56 bytes, or a switch is not 0 or 1
  Preferences,    // the preference block is not 924 bytes, or a field is out of its range
  GlobalState,    // the screen state is not the game screen
  GameType,       // the game type is not this game
  Cards,          // the shoe count, a pile record, or the cards as a whole are damaged
  Moves,          // the move history is damaged or names piles the game does not have
  Score,          // the score or the seconds are missing
};

// A whole file read and checked; every field is valid only when problem is None.
struct SavedGameRead {
  SavedGameProblem problem = SavedGameProblem::None;
  std::int32_t fileGameId = 0;
  std::uint32_t seed = 0;
  char installDir[kSavedInstallDirMax] = {};
  std::array<std::int32_t, kSavedSoundSwitches> soundSwitches{};
  Preferences prefs;  // WinnerName is left empty: a load keeps the running program's
  std::int32_t shoeCount = 0;
  std::vector<TCMove> moves;  // oldest first, without links
  std::vector<TCPile> piles;  // copies of the game's piles holding the stored cards
  std::int32_t restartPending = 0;
  std::int32_t score = 0;
  std::int32_t seconds = 0;
};

// Reads a file meant for game `gameId` whose piles are `slots` in their fixed order. Cards must
// belong to the shoe (deck number 0 to the shoe's decks, or 1 as the lessons deal), no card may
// lie twice, and the piles together hold at most the stored shoe count.
SavedGameRead DecodeSavedGame(std::string_view bytes, std::int32_t gameId, const TCDeck& shoe,
                              std::span<const SavedPileSlot> slots);

// The message a refused file gets: "Sorry, there was a problem loading your game.\n" and the
// reason, naming the game that tried to load it.
std::string SavedGameProblemText(SavedGameProblem problem, const char* gameName);
// The question for a file of another game.
std::string SwitchGameQuestion(const char* fileGameName);
inline constexpr const char* kSwitchGameCaption = "Saved game is not the current game type";
inline constexpr const char* kUnknownOpenError =
    "There was an unknown error opening your saved game.";
