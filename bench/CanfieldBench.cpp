// The cost of Canfield's screen: a full composition of a dealt table (background, indicator,
// all fourteen piles), and one drag step (a mouse move with the button held: the hand follows
// and the table is composed again incrementally). Targets: under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "games/Canfield.h"

namespace {

void BM_CanfieldFullComposition(benchmark::State& state) {
  TCCanfield& c = benchtable::Dealt<TCCanfield>(17);
  for (auto _ : state) c.BuildScreen(1, 1);
}
BENCHMARK(BM_CanfieldFullComposition)->Unit(benchmark::kMicrosecond);

void BM_CanfieldDragStep(benchmark::State& state) {
  // The reserve's top card, lifted and dragged over the table.
  TCCanfield& c = benchtable::Dealt<TCCanfield>(17);
  const TCPoint top = c.reserve->CardPosition(0);
  benchtable::DragSteps(c, top.x + 40, top.y + 20, state);
}
BENCHMARK(BM_CanfieldDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
