// The cost of Freecell's screen: a full composition of a dealt table (background and all
// sixteen piles), and one drag step (a mouse move with the button held: the hand follows, the
// hint is worked out, and the table is composed again incrementally). Targets: under 1 ms and
// under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "cards/Preferences.h"
#include "games/Freecell.h"

namespace {

void BM_FreecellFullComposition(benchmark::State& state) {
  TCFreecell& f = benchtable::Dealt<TCFreecell>(17);
  for (auto _ : state) f.BuildScreen(1, 1);
}
BENCHMARK(BM_FreecellFullComposition)->Unit(benchmark::kMicrosecond);

void BM_FreecellDragStep(benchmark::State& state) {
  TCFreecell& f = benchtable::Dealt<TCFreecell>(17);
  gPrefs.Hints = 1;
  // The first column's top card, dragged to and fro over the table.
  const TCPoint top = f.tableau[0]->CardPosition(0);
  benchtable::DragSteps(f, top.x + 40, top.y + 60, state);
}
BENCHMARK(BM_FreecellDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
