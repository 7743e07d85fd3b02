// The score keeper: the score of the game in progress within the game's limits, the game clock
// on the millisecond tick count, and the top-ten table of the current score table, kept in the
// score file "VLScore.ini" (an INI file whose path the settings store holds).
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Dialog.h"

inline constexpr std::int32_t kEmptyScore = -999999;
inline constexpr int kTableEntries = 10;
inline constexpr int kEntryNameSize = 30;    // at most 29 characters
inline constexpr int kTableNameSize = 20;    // at most 19 characters
inline constexpr int kNameDialogLimit = 20;  // characters the name field takes

class TCScoreKeeper {
 public:
  TCScoreKeeper();
  // The same, with the table name taken from the key (its first 19 characters).
  explicit TCScoreKeeper(const char* key);
  ~TCScoreKeeper();
  TCScoreKeeper(const TCScoreKeeper&) = default;
  TCScoreKeeper& operator=(const TCScoreKeeper&) = default;

  // Starts a game against the table of `key`: score 0, a fresh running clock, the table loaded
  // from the score file, the limits back to their widest. 1 when the key equals the previous
  // table's name ignoring case (the Vegas games carry their balance over then).
  int SelectTable(const char* key);
  void SetLimits(std::int32_t min, std::int32_t max, int lowIsBetter);
  // Not clamped.
  void SetScore(std::int32_t value);
  std::int32_t GetScore() const { return score; }
  // Adds within the limits and returns the new score.
  std::int32_t AddScore(std::int32_t delta);

  // Rank 0 to 9: the table's entry (time in milliseconds). Any other rank: the current score
  // and the elapsed whole seconds, both 0 until the game has set limits or scored.
  std::int32_t Score(int rank) const;
  std::int32_t Time(int rank) const;
  // Rank 0 to 9: the entry's name; any other rank: "".
  const char* Name(int rank) const;

  void PauseClock();
  void ResumeClock();
  // Adds time and lets the clock run (an undo after the end of a game starts it again).
  void AddTime(std::int32_t ms);
  // The elapsed time becomes `seconds` (a loaded game); a running clock counts on from there,
  // a stopped one keeps that count until it is resumed.
  void SetElapsed(std::int32_t seconds);
  // The elapsed milliseconds now.
  std::uint32_t ElapsedMs() const;

  // Whether A ranks above B in this table.
  int IsBetter(std::int32_t scoreA, std::int32_t scoreB, std::int32_t msA, std::int32_t msB) const;
  // Stops the clock and marks the game finished. A won game that beats the tenth entry asks
  // for the player's name (dialog 228) and is entered and saved; 1 then, else 0.
  int FinishGame(int won);
  bool IsFinished() const { return finished != 0; }

  // Empties every entry (name "Winner") and saves the table when one is selected.
  void ClearTable();
  // Reads the selected table from the score file: one read of the file per call.
  void LoadTable();
  // Writes the selected table into the score file, names, scores and times in one atomic write
  // of the whole file. 0 when it could not be written; the player has then been told why.
  int SaveTable();

  std::int32_t minScore = -999999;
  std::int32_t maxScore = 999999;
  int lowIsBetter = 0;
  std::int32_t entryScore[kTableEntries];
  std::int32_t entryMs[kTableEntries];
  char entryName[kTableEntries][kEntryNameSize];
  char tableName[kTableNameSize] = {};
  int scoreValid = 0;
  std::int32_t score = 0;
  std::uint32_t clockStart = 0;
  std::uint32_t accumulatedMs = 0;
  int running = 0;
  int finished = 0;
};

extern TCScoreKeeper gScoreKeeper;
extern TCScoreKeeper* gScoreKeeperSelf;
// The score file's path as the program stores it (a Windows-style path, mapped into the data
// folder whatever it holds), looked up in the settings store at every load and save.
extern char gScoreFilePath[260];
extern char gNewEntryName[kEntryNameSize];
extern int gNewEntryRank;

// The settings-store key and value that hold the score file's path.
inline constexpr const char* kScoresKeyPath = "Software\\Tarnek\\Scores";
inline constexpr const char* kScoresValueName = "Vellora";

// Fills gScoreFilePath from the settings store; a missing or over-long value is replaced by the
// install folder followed by "\VLScore.ini", which is written back.
void FindScoreFilePath();
// The real file gScoreFilePath names (after FindScoreFilePath): always inside the data folder.
std::filesystem::path ScoreFileRealPath();

// The name entry dialog 228 "Congratulations!" and its procedure.
const platform::DialogTemplate& HighScoreDialogTemplate();
platform::LResult HighScoreDlgProc(platform::HDialog dialog, std::uint32_t message,
                                   platform::WParam wParam, platform::LParam lParam);

// A name as the tables keep it: codes 32 to 126 only (others become '?'), at most 29.
void SanitizeEntryName(const char* in, char (&out)[kEntryNameSize]);
