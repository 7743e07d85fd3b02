// The child of the kill test: saves the settings or a top-ten table again and again, each save
// one generation further than the last one on disk, until it is killed. After its first save it
// writes one byte to standard output, so that the test kills it while it is saving.
//   vellora_save_child settings|scores|open|once
// "open" only reads both files, as a start of the program does, and ends; "once" saves a
// setting and a table once each and prints what the player was told, a line a text.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cards/ScoreKeeper.h"
#include "platform/Backend.h"
#include "platform/FileProblems.h"
#include "platform/SettingsStore.h"

namespace {

constexpr const char* kKey = "Software\\Tarnek\\KillTest";
constexpr int kRepeats = 8000;  // so that one save writes about 60 KB

// "N;" repeated: a generation that can be checked whole.
std::string Generation(long n) {
  std::string text;
  const std::string piece = std::to_string(n) + ";";
  for (int i = 0; i < kRepeats; ++i) text += piece;
  return text;
}

long StoredSettingsGeneration(platform::RegKey key) {
  char number[32] = {};
  std::uint32_t size = sizeof number - 1;
  if (platform::RegQueryValue(key, "Count", platform::RegSz, number, &size) != platform::RegOk) {
    return 0;
  }
  return std::atol(number);
}

void Ready() {
  static bool told = false;
  if (told) return;
  told = true;
  const char byte = 'r';
  if (write(STDOUT_FILENO, &byte, 1) != 1) std::exit(2);
}

[[noreturn]] void SaveSettings() {
  platform::RegKey key = platform::kNoKey;
  platform::RegCreateKey(platform::kLocalMachine, kKey, &key);
  for (long n = StoredSettingsGeneration(key) + 1;; ++n) {
    // Two values, two saves: each save must leave a whole file, whatever pair it holds.
    platform::RegSetString(key, "Count", std::to_string(n));
    platform::RegSetString(key, "Pad", Generation(n));
    Ready();
  }
}

[[noreturn]] void SaveScores() {
  TCScoreKeeper keeper;
  keeper.SelectTable("Klondike");
  long n = keeper.Score(0) == kEmptyScore ? 0 : keeper.Score(0);
  for (++n;; ++n) {
    for (int i = 0; i < kTableEntries; ++i) {
      keeper.entryScore[i] = static_cast<std::int32_t>(n);
      keeper.entryMs[i] = static_cast<std::int32_t>(n);
      std::snprintf(keeper.entryName[i], kEntryNameSize, "Gen%ld", n);
    }
    keeper.SaveTable();
    Ready();
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::SelectBackend(platform::Backend::Test);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "settings") SaveSettings();
  if (mode == "scores") SaveScores();
  if (mode != "open" && mode != "once") return 1;
  platform::RegKey key = platform::kNoKey;
  platform::RegCreateKey(platform::kLocalMachine, kKey, &key);
  TCScoreKeeper keeper;
  keeper.SelectTable("Klondike");
  if (mode == "once") {
    platform::RegSetString(key, "Pad", Generation(1));
    keeper.entryScore[0] = 1;
    keeper.SaveTable();
    for (std::string text : platform::test::FileProblemsReported()) {
      for (char& c : text) c = c == '\n' ? ' ' : c;
      std::printf("told: %s\n", text.c_str());
    }
  }
  return 0;
}
