// Start-up to the first presented frame of the game menu: the whole start-up (preferences, the
// sound effects, the display, the deck, the menu's pictures, the glyph sets) and the menu's
// first composition, on the test backend (no window; the frame goes to the platform's screen).
// The target is under 200 ms; the window of the real program adds its own set-up time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cards/GameServices.h"
#include "platform/Backend.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Video.h"
#include "render/Display.h"
#include "shell/Application.h"
#include "shell/ScreenSwitch.h"

namespace {

void PrivateFolders() {
  std::string folder = (std::filesystem::temp_directory_path() / "vellora-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
}

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
  platform::SelectBackend(platform::Backend::Test);
  static bool once = [] {
    PrivateFolders();
    platform::RegisterWindowClass(
        kWindowTitle, [](platform::Window* w, std::uint32_t m, platform::WParam wp,
                         platform::LParam lp) { return platform::DefWindowProc(w, m, wp, lp); });
    gMainWindow = platform::CreateWindow(kWindowTitle, kWindowTitle, 0, 0, 800, 600);
    return true;
  }();
  benchmark::DoNotOptimize(once);
  for (auto _ : state) {
    if (InitApplication() != 1) {
      state.SkipWithError("start-up failed");
      break;
    }
    SwitchScreen(ScreenGameMenu, 0, nullptr);
    gDisplay->Flush();
    benchmark::DoNotOptimize(platform::ComposedFrame().At(400, 80));
    state.PauseTiming();
    ShutdownApplication();
    ResetScreens();
    gDisplay.reset();
    platform::CloseVideo();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
