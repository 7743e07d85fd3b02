// The cost of French Revolution's screen: a full composition of a dealt table (background,
// Draw mark, thirteen fans and four foundations), and one drag step (a mouse move with the
// button held: the hand follows and the table is composed again incrementally). Targets:
// under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "games/FrenchRevolution.h"

namespace {

void BM_FrenchRevolutionFullComposition(benchmark::State& state) {
  TCFrenchRevolution& g = benchtable::Dealt<TCFrenchRevolution>(17);
  for (auto _ : state) g.BuildScreen(1, 1);
}
BENCHMARK(BM_FrenchRevolutionFullComposition)->Unit(benchmark::kMicrosecond);

void BM_FrenchRevolutionDragStep(benchmark::State& state) {
  // The last pile's top card, lifted and dragged over the table.
  TCFrenchRevolution& g = benchtable::Dealt<TCFrenchRevolution>(17);
  const TCPoint top = g.tableau[12]->CardPosition(0);
  benchtable::DragSteps(g, top.x + 40, top.y + 20, state);
}
BENCHMARK(BM_FrenchRevolutionDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
