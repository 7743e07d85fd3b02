// The cost of Spiderette's screen: a full composition of a dealt table (background, mark and
// all nine piles), and one drag step (a mouse move with the button held: the hand follows and
// the table is composed again incrementally). Targets: under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "games/Spiderette.h"

namespace {

void BM_SpideretteFullComposition(benchmark::State& state) {
  TCSpiderette& s = benchtable::Dealt<TCSpiderette>(17);
  for (auto _ : state) s.BuildScreen(1, 1);
}
BENCHMARK(BM_SpideretteFullComposition)->Unit(benchmark::kMicrosecond);

void BM_SpideretteDragStep(benchmark::State& state) {
  // The top card of the last column, lifted and dragged over the table.
  TCSpiderette& s = benchtable::Dealt<TCSpiderette>(17);
  const TCPoint top = s.tableau[6]->CardPosition(0);
  benchtable::DragSteps(s, top.x + 40, top.y + 20, state);
}
BENCHMARK(BM_SpideretteDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
