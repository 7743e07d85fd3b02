// The cost of Freecell's screen: a full composition of a dealt table (background and all
// sixteen piles), and one drag step (a mouse move with the button held: the hand follows, the
// hint is worked out, and the table is composed again incrementally). Targets: under 1 ms and
// under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "cards/Preferences.h"
#include "games/Freecell.h"

namespace {

gamebench::BenchTable<TCFreecell>& Table() {
  static gamebench::BenchTable<TCFreecell> table(17);
  return table;
}

void BM_FreecellFullComposition(benchmark::State& state) {
  TCFreecell& f = *Table().game;
  for (auto _ : state) f.BuildScreen(1, 1);
}
BENCHMARK(BM_FreecellFullComposition)->Unit(benchmark::kMicrosecond);

void BM_FreecellDragStep(benchmark::State& state) {
  TCFreecell& f = *Table().game;
  gPrefs.Hints = 1;
  // Lift the first column's top card and drag it to and fro over the columns.
  const TCPoint top = f.tableau[0]->CardPosition(0);
  f.OnLButtonDown(top.x + 40, top.y + 60);
  int step = 0;
  for (auto _ : state) {
    const int dx = (step++ % 40) * 15;
    f.OnMouseMove(platform::MkLButton, 100 + dx, 300 + dx / 4);
  }
  f.OnLButtonUp(100, 300);
}
BENCHMARK(BM_FreecellDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
