// The program's own files at their size limits: loading a settings file just below the store's
// 16 MiB cap (every value in one key, the shape that used to make loading quadratic; target
// under 0.5 s), and selecting a top-ten table in a score file of about 15 MB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cards/ScoreKeeper.h"
#include "platform/AtomicFile.h"
#include "platform/Backend.h"
#include "platform/SettingsStore.h"

namespace {

constexpr std::size_t kSettingsCap = 16u << 20;

// A private folder for the configuration and data files, removed when the program ends.
const std::filesystem::path& PrivateFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vellora-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(PrivateFolder(), error);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// One key holding as many values as fit below the cap.
std::string LargeSettingsText(std::size_t* values) {
  std::string text = "[HKEY_LOCAL_MACHINE\\Software\\Tarnek\\Vellora\\Big]\n";
  char line[64];
  std::size_t count = 0;
  for (;;) {
    const int n = std::snprintf(line, sizeof line, "\"Value %zu\"=dword:%08zx\n", count, count);
    if (text.size() + static_cast<std::size_t>(n) > kSettingsCap - 64) break;
    text.append(line, static_cast<std::size_t>(n));
    ++count;
  }
  *values = count;
  return text;
}

void BM_LoadSettingsAtSizeCap(benchmark::State& state) {
  PrivateFolder();
  std::size_t values = 0;
  const std::string text = LargeSettingsText(&values);
  if (!platform::WriteFileAtomically(platform::test::SettingsFilePath(), text)) {
    state.SkipWithError("the settings file could not be written");
    return;
  }
  for (auto _ : state) {
    // Forgetting the last load's tree is not part of a load (a run loads once).
    state.PauseTiming();
    platform::test::ReloadSettingsStore();
    state.ResumeTiming();
    platform::RegKey key = platform::kNoKey;
    platform::RegOpenKey(platform::kLocalMachine, "Software\\Tarnek\\Vellora\\Big", &key);
    std::uint32_t value = 0, size = 4;
    platform::RegQueryValue(key, "value 7", platform::RegDword, &value, &size);
    benchmark::DoNotOptimize(value);
    platform::RegCloseKey(key);
  }
  state.counters["values"] = static_cast<double>(values);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadSettingsAtSizeCap)->Unit(benchmark::kMillisecond);

// Many tables of other names before the Klondike table, as years of hand-kept tables would be.
std::string LargeScoreText(std::size_t targetBytes) {
  std::string text;
  for (int table = 0; text.size() < targetBytes; ++table) {
    char head[64];
    std::snprintf(head, sizeof head, "[Table%dNames]\n", table);
    text += head;
    for (int i = 0; i < 10; ++i) text += "Winner" + std::to_string(i) + "=Someone\n";
    std::snprintf(head, sizeof head, "[Table%d]\n", table);
    text += head;
    text += "Scores=10 9 8 7 6 5 4 3 2 1 \nTimes=1 2 3 4 5 6 7 8 9 10 \n\n";
  }
  text += "[KlondikeNames]\nWinner0=Ann\n[Klondike]\nScores=5 \nTimes=1000 \n";
  return text;
}

void BM_SelectTableInLargeScoreFile(benchmark::State& state) {
  PrivateFolder();
  platform::SelectBackend(platform::Backend::Test);
  FindScoreFilePath();
  const std::string text = LargeScoreText(15u << 20);
  if (!platform::WriteFileAtomically(ScoreFileRealPath(), text)) {
    state.SkipWithError("the score file could not be written");
    return;
  }
  TCScoreKeeper keeper;
  for (auto _ : state) {
    keeper.SelectTable("Klondike");
    benchmark::DoNotOptimize(keeper.entryScore[0]);
  }
  if (keeper.entryScore[0] != 5) state.SkipWithError("the table was not read");
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_SelectTableInLargeScoreFile)->Unit(benchmark::kMillisecond);

}  // namespace
