// The cost of Pyramid's screen: a full composition of a dealt table (background, redeal mark,
// the 28 overlapping pyramid cards, stock, waste and foundation), and one drag step (a mouse
// move with the button held: the lifted card follows). Targets: under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "games/Pyramid.h"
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
    game = std::make_unique<TCPyramid>();
    gBenchGame = game.get();
    gSeed = 17;
    game->NewGame(1, nullptr);
  }
  std::unique_ptr<TCPyramid> game;
};

BenchTable& Table() {
  static BenchTable table;
  return table;
}

void BM_PyramidFullComposition(benchmark::State& state) {
  TCPyramid& p = *Table().game;
  for (auto _ : state) p.BuildScreen(1, 1);
}
BENCHMARK(BM_PyramidFullComposition)->Unit(benchmark::kMicrosecond);

void BM_PyramidDragStep(benchmark::State& state) {
  TCPyramid& p = *Table().game;
  // Lift the bottom row's last card and drag it to and fro over the table.
  const TCPile& pile = *p.piles[27];
  p.OnLButtonDown(pile.x + 44, pile.y + 100);
  int step = 0;
  for (auto _ : state) {
    const int dx = (step++ % 40) * 6;
    p.OnMouseMove(platform::MkLButton, 300 + dx, 350 + dx / 2);
  }
  p.OnLButtonUp(300, 350);
}
BENCHMARK(BM_PyramidDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
