// The cost of Pyramid's and Golf's screens: a full composition of a dealt table (background,
// marks, every pile, and Golf's score card and stock counter), and one drag step (a mouse move
// with the button held: the lifted card follows). Targets: under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "games/Golf.h"
#include "games/Pyramid.h"

namespace {

// Lifts the card at the point and drags it to and fro over the table.
void DragSteps(benchmark::State& state, TCGame& game, int x, int y) {
  game.OnLButtonDown(x, y);
  int step = 0;
  for (auto _ : state) {
    const int dx = (step++ % 40) * 6;
    game.OnMouseMove(platform::MkLButton, 300 + dx, 350 + dx / 2);
  }
  game.OnLButtonUp(300, 350);
}

void BM_PyramidFullComposition(benchmark::State& state) {
  TCPyramid& p = benchtable::Dealt<TCPyramid>(17);
  for (auto _ : state) p.BuildScreen(1, 1);
}
BENCHMARK(BM_PyramidFullComposition)->Unit(benchmark::kMicrosecond);

void BM_PyramidDragStep(benchmark::State& state) {
  TCPyramid& p = benchtable::Dealt<TCPyramid>(17);
  DragSteps(state, p, p.piles[27]->x + 44, p.piles[27]->y + 100);
}
BENCHMARK(BM_PyramidDragStep)->Unit(benchmark::kMicrosecond);

void BM_GolfFullComposition(benchmark::State& state) {
  TCGolf& g = benchtable::Dealt<TCGolf>(17);
  for (auto _ : state) g.BuildScreen(1, 1);
}
BENCHMARK(BM_GolfFullComposition)->Unit(benchmark::kMicrosecond);

void BM_GolfDragStep(benchmark::State& state) {
  TCGolf& g = benchtable::Dealt<TCGolf>(17);
  const TCPoint top = g.tableau[3]->CardPosition(0);
  DragSteps(state, g, top.x + 44, top.y + 60);
}
BENCHMARK(BM_GolfDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
