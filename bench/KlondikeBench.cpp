// The cost of Klondike's screen: a full composition of a dealt table (background, indicator,
// all thirteen piles), and one drag step (a mouse move with the button held: the hand follows
// and the table is composed again incrementally). Targets: under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "games/Klondike.h"
#include "platform/Backend.h"
#include "platform/Messages.h"
#include "render/Surface.h"

namespace {

TCGame* gBenchGame = nullptr;

platform::LResult BenchProc(platform::Window* window, std::uint32_t message, platform::WParam,
                            platform::LParam lParam) {
  return platform::DefWindowProc(window, message, 0, lParam);
}

void BenchCompositor(Redraw what) {
  if (gBenchGame == nullptr) return;
  if (what == Redraw::Full) {
    gBenchGame->BuildScreen(1, 1);
  } else {
    gBenchGame->BuildScreen(0, what == Redraw::Paint);
  }
}

// A dealt Klondike table with the first built-in deck, drawn on the headless backend.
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
    SetCompositor(BenchCompositor);
    gPrefs.Autothrow = 0;
    game = std::make_unique<TCKlondike>();
    gBenchGame = game.get();
    gSeed = 17;
    game->NewGame(1, nullptr);
  }
  std::unique_ptr<TCKlondike> game;
};

BenchTable& Table() {
  static BenchTable table;
  return table;
}

void BM_KlondikeFullComposition(benchmark::State& state) {
  TCKlondike& k = *Table().game;
  for (auto _ : state) k.BuildScreen(1, 1);
}
BENCHMARK(BM_KlondikeFullComposition)->Unit(benchmark::kMicrosecond);

void BM_KlondikeDragStep(benchmark::State& state) {
  TCKlondike& k = *Table().game;
  // Lift the last column's run and drag it to and fro over the table.
  const TCPoint top = k.tableau[6]->CardPosition(0);
  k.OnLButtonDown(top.x + 40, top.y + 20);
  int step = 0;
  for (auto _ : state) {
    const int dx = (step++ % 40) * 6;
    k.OnMouseMove(platform::MkLButton, 300 + dx, 350 + dx / 2);
  }
  k.OnLButtonUp(300, 350);
}
BENCHMARK(BM_KlondikeDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
