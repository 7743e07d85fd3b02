// The cost of Yukon's screen: a full composition of a dealt table (background and all
// twelve piles), and one drag step (a mouse move with the button held: the hand follows
// and the table is composed again incrementally). Targets: under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "games/Yukon.h"
#include "platform/Backend.h"
#include "platform/Messages.h"
#include "render/Surface.h"

namespace {

TCGame* gBenchGame = nullptr;

platform::LResult BenchProc(platform::Window* window, std::uint32_t message, platform::WParam,
                            platform::LParam lParam) {
  if (gBenchGame == nullptr) return platform::DefWindowProc(window, message, 0, lParam);
  if (message == platform::WmPaint) gBenchGame->BuildScreen(0, 1);
  if (message == kMsgComposeWithoutPresent) gBenchGame->BuildScreen(0, 0);
  if (message == platform::WmCommand) gBenchGame->BuildScreen(1, 1);
  return 0;
}

// A dealt Yukon table with the first built-in deck, drawn on the headless backend.
struct BenchTable {
  BenchTable() {
    platform::SelectBackend(platform::Backend::Test);
    platform::RegisterWindowClass("bench table", BenchProc);
    platform::CreateWindow("bench table", "Tarnek's Vellora", 0, 0, 800, 600);
    render::Surface display;
    display.Create(800, 600, 16);
    gDeck = std::make_unique<TCDeck>(1, 52);
    DeckChoice choice{0, 1, "", ""};
    gDeck->SelectDeck(display, choice);
    gBackBuffer = std::make_unique<render::Surface>();
    gBackBuffer->CreateCompatible(display, 800, 600);
    gBackground = std::make_unique<render::Surface>();
    gBackground->CreateCompatible(display, 800, 600);
    SetDisplayPresenter([](const render::Surface&) {});
    gPrefs.Autothrow = 0;
    game = std::make_unique<TCYukon>();
    gBenchGame = game.get();
    gSeed = 17;
    game->NewGame(1, nullptr);
  }
  std::unique_ptr<TCYukon> game;
};

BenchTable& Table() {
  static BenchTable table;
  return table;
}

void BM_YukonFullComposition(benchmark::State& state) {
  TCYukon& c = *Table().game;
  for (auto _ : state) c.BuildScreen(1, 1);
}
BENCHMARK(BM_YukonFullComposition)->Unit(benchmark::kMicrosecond);

void BM_YukonDragStep(benchmark::State& state) {
  TCYukon& c = *Table().game;
  // Lift the last column's face-up cards and drag them to and fro over the table.
  const TCPoint top = c.tableau[6]->CardPosition(4);
  c.OnLButtonDown(top.x + 40, top.y + 20);
  int step = 0;
  for (auto _ : state) {
    const int dx = (step++ % 40) * 6;
    c.OnMouseMove(platform::MkLButton, 300 + dx, 350 + dx / 2);
  }
  c.OnLButtonUp(300, 350);
}
BENCHMARK(BM_YukonDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
