// The cost of Klondike's screen: a full composition of a dealt table (background, indicator,
// all thirteen piles), and one drag step (a mouse move with the button held: the hand follows
// and the table is composed again incrementally). Targets: under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "games/Klondike.h"

namespace {

void BM_KlondikeFullComposition(benchmark::State& state) {
  TCKlondike& k = benchtable::Dealt<TCKlondike>();
  for (auto _ : state) k.BuildScreen(1, 1);
}
BENCHMARK(BM_KlondikeFullComposition)->Unit(benchmark::kMicrosecond);

void BM_KlondikeDragStep(benchmark::State& state) {
  TCKlondike& k = benchtable::Dealt<TCKlondike>();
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
