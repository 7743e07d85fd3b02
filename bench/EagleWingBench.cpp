// The cost of Eagle Wing's screen: a full composition of a dealt table (background, mark and
// all fifteen piles), and one drag step (a mouse move with the button held: the hand follows
// and the table is composed again incrementally). Targets: under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "games/EagleWing.h"

namespace {

void BM_EagleWingFullComposition(benchmark::State& state) {
  TCEagleWing& e = benchtable::Dealt<TCEagleWing>(17);
  for (auto _ : state) e.BuildScreen(1, 1);
}
BENCHMARK(BM_EagleWingFullComposition)->Unit(benchmark::kMicrosecond);

void BM_EagleWingDragStep(benchmark::State& state) {
  // The top card of the first wing, lifted and dragged over the table.
  TCEagleWing& e = benchtable::Dealt<TCEagleWing>(17);
  const TCPoint top = e.wings[0]->CardPosition(0);
  benchtable::DragSteps(e, top.x + 40, top.y + 20, state);
}
BENCHMARK(BM_EagleWingDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
