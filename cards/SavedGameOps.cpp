// Saving and loading a game in progress, for every game: the file dialogs, the atomic write,
// the switch question for another game's file, and the commit of a checked file into the
// running game, all at once, so that a refused file leaves everything as it was.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameKit.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/SavedGame.h"
#include "cards/ScoreKeeper.h"
#include "platform/AtomicFile.h"
#include "platform/FileDialog.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"

namespace {

// Save dialog names are short, open dialog names may be long paths.
constexpr std::size_t kSaveNameRoom = 80;
constexpr std::size_t kOpenNameRoom = 260;
// No file of ours comes near this; a bigger one is refused before it is read.
constexpr std::size_t kMaxSavedGameBytes = 4u << 20;

platform::OpenFileName SavedGameDialog(std::size_t room) {
  platform::OpenFileName ofn;
  ofn.owner = platform::MainWindow();
  ofn.filters = {{"Saved Game Files", "*.tsc"}};
  ofn.filterIndex = 1;
  ofn.initialDir = gInstallDir;
  ofn.defaultExtension = "tsc";
  ofn.maxFile = room;
  return ofn;
}

}  // namespace

void TCCardGame::WriteSavedGame(TCMoveHistory& moves, TCPile** savedPiles, int count) {
  platform::OpenFileName ofn = SavedGameDialog(kSaveNameRoom);
  ofn.flags = platform::OfnOverwritePrompt | platform::OfnPathMustExist | platform::OfnLongNames;
  ofn.file = std::string(GameName(gameId)) + ".tsc";
  if (!platform::GetSaveFileName(ofn)) return;
  WriteSavedGameTo(ofn.file, moves, savedPiles, count);
}

int TCCardGame::WriteSavedGameTo(const std::string& path, TCMoveHistory& moves, TCPile** savedPiles,
                                 int count) {
  SavedGameContent content;
  content.gameId = gameId;
  content.seed = gSeed;
  content.installDir = gInstallDir;
  std::copy_n(gEffectEnabled, kSavedSoundSwitches, content.soundSwitches.begin());
  content.prefs = gPrefs;
  // Always the game screen: a save made from another screen must load again.
  content.screenState = ScreenGame;
  content.gameType = gameId;
  content.shoeCount = gDeck ? gDeck->Count() : 0;
  content.history = &moves;
  content.piles.assign(savedPiles, savedPiles + count);
  content.restartPending = restartPending;
  content.score = gScoreKeeper.Score(-1);
  content.seconds = gScoreKeeper.Time(-1);
  std::string reason;
  if (platform::WriteFileAtomically(path, EncodeSavedGame(content), &reason)) return 1;
  // The player asked for this save, so every failure is told, with its reason.
  if (reason.empty()) reason = path + " could not be written";
  ShowMessage(("Sorry, your game could not be saved.\n" + reason +
               "\nAn older file of that name is unchanged.")
                  .c_str(),
              "");
  return 0;
}

int TCCardGame::ReadSavedGame(TCMoveHistory& moves, TCPile** savedPiles, int count,
                              const char* path) {
  std::string chosen;
  if (path != nullptr) {
    chosen = path;
  } else {
    platform::OpenFileName ofn = SavedGameDialog(kOpenNameRoom);
    ofn.flags = platform::OfnPathMustExist | platform::OfnFileMustExist | platform::OfnLongNames;
    if (!platform::GetOpenFileName(ofn)) {
      const unsigned error = platform::CommDlgExtendedError();
      if (error == platform::FnErrSubclassFailure || error == platform::FnErrInvalidFilename ||
          error == platform::FnErrBufferTooSmall) {
        ShowMessage(kUnknownOpenError, "");
      }
      return 0;
    }
    chosen = ofn.file;
  }
  if (!gDeck) return 0;
  std::vector<std::uint8_t> read;
  int error = 0;
  switch (platform::ReadWholeFile(chosen, read, kMaxSavedGameBytes, &error)) {
    case platform::ReadResult::Ok:
      break;
    case platform::ReadResult::TooLarge:
      // Far larger than any saved game: not one, whatever it holds.
      ShowMessage(SavedGameProblemText(SavedGameProblem::NotThisGame, GameName(gameId)).c_str(),
                  "");
      BuildScreen(1, 1);
      return 0;
    case platform::ReadResult::NotOpened:
    case platform::ReadResult::Failed:
      // The player chose this file: why it could not be read is told.
      ShowMessage(
          ("Sorry, there was a problem loading your game.\n" + chosen + ": " +
           (error == ENOENT ? "there is no such file" : platform::DescribeFileError(error)) + ".")
              .c_str(),
          "");
      BuildScreen(1, 1);
      return 0;
  }
  const std::string bytes(read.begin(), read.end());

  std::vector<SavedPileSlot> slots;
  for (int i = 0; i < count; ++i) {
    // A pile kept off the table holds copies of the table's cards.
    const PileDecl* decl = table.DeclOf(savedPiles[i]);
    slots.push_back({static_cast<PileId>(IdOfPile(savedPiles[i])), savedPiles[i],
                     decl != nullptr && !decl->onTable});
  }
  // The game's other piles are not stored, but their records may name them.
  for (TCPile* pile : table.All()) {
    if (std::find(savedPiles, savedPiles + count, pile) == savedPiles + count) {
      slots.push_back({static_cast<PileId>(IdOfPile(pile)), pile, false, false});
    }
  }
  SavedGameRead file = DecodeSavedGame(bytes, gameId, *gDeck, slots);
  if (file.problem == SavedGameProblem::OtherGame) {
    const std::string question = SwitchGameQuestion(GameName(file.fileGameId));
    const int answer = platform::MessageBox(platform::MainWindow(), question, kSwitchGameCaption,
                                            platform::MbYesNo);
    if (answer == platform::IdYes) {
      // The switch replaces this game; the shell deletes it only after the current message,
      // and nothing here touches it after the request.
      SwitchToSavedGame(file.fileGameId, chosen.c_str());
      return 0;
    }
    file.problem = SavedGameProblem::NotThisGame;
  }
  if (file.problem != SavedGameProblem::None) {
    ShowMessage(SavedGameProblemText(file.problem, GameName(gameId)).c_str(), "");
    BuildScreen(1, 1);
    return 0;
  }

  gSeed = file.seed;
  std::memcpy(gInstallDir, file.installDir, sizeof gInstallDir);
  std::copy(file.soundSwitches.begin(), file.soundSwitches.end(), gEffectEnabled);
  Preferences loaded = file.prefs;
  std::memcpy(loaded.WinnerName, gPrefs.WinnerName, sizeof loaded.WinnerName);
  gPrefs = loaded;
  gDeck->total = file.shoeCount;
  moves.Clear();
  for (const TCMove& move : file.moves) {
    moves.Push(move.from, move.index, move.count, move.to, move.flip, move.extra);
  }
  for (int i = 0; i < count; ++i) {
    TCPile& pile = *savedPiles[i];
    pile.cards = file.piles[static_cast<std::size_t>(i)].cards;
    pile.count = file.piles[static_cast<std::size_t>(i)].count;
    pile.visibleCount = file.piles[static_cast<std::size_t>(i)].visibleCount;
    pile.highlighted = -1;
    pile.Layout();
  }
  restartPending = file.restartPending;
  gScoreKeeper.SetScore(file.score);
  gScoreKeeper.SetElapsed(file.seconds);
  // The loaded game is in play: its clock runs on from the saved time, also after a game that
  // had ended (whose clock was stopped). Another screen pauses and resumes it itself.
  if (gScreenState == ScreenGame) gScoreKeeper.ResumeClock();
  if (restartPending != 0) {
    NewGame(1, nullptr);
    restartPending = 0;
  } else {
    AfterLoad();
  }
  BuildScreen(1, 1);
  return 1;
}

void TCCardGame::SaveGame() {
  PutHandBack();
  std::vector<TCPile*> list = SavedPiles();
  WriteSavedGame(*history, list.data(), static_cast<int>(list.size()));
}

void TCCardGame::LoadGame(const char* path) { LoadFrom(path); }

int TCCardGame::LoadFrom(const char* path) {
  PutHandBack();
  std::vector<TCPile*> list = SavedPiles();
  return ReadSavedGame(*history, list.data(), static_cast<int>(list.size()), path);
}
