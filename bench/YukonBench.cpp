// The cost of Yukon's screen: a full composition of a dealt table (background and all twelve
// piles), and one drag step (a mouse move with the button held: the hand follows and the
// table is composed again incrementally). Targets: under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "games/Yukon.h"

namespace {

void BM_YukonFullComposition(benchmark::State& state) {
  TCYukon& y = benchtable::Dealt<TCYukon>(17);
  for (auto _ : state) y.BuildScreen(1, 1);
}
BENCHMARK(BM_YukonFullComposition)->Unit(benchmark::kMicrosecond);

void BM_YukonDragStep(benchmark::State& state) {
  // The five face-up cards of the last column, lifted and dragged over the table.
  TCYukon& y = benchtable::Dealt<TCYukon>(17);
  const TCPoint run = y.tableau[6]->CardPosition(4);
  benchtable::DragSteps(y, run.x + 40, run.y + 10, state);
}
BENCHMARK(BM_YukonDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
