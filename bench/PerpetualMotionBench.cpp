// The cost of Perpetual Motion's screen: a full composition of a table in play (background,
// mark, the four piles, the draw pile and the discard), and one drag step (a mouse move with
// the button held: the hand follows and the table is composed again incrementally). Targets:
// under 1 ms and under 0.2 ms.
#include <benchmark/benchmark.h>

#include "bench/GameBenchTable.h"
#include "games/PerpetualMotion.h"

namespace {

TCPerpetualMotion& InPlay() {
  TCPerpetualMotion& g = benchtable::Dealt<TCPerpetualMotion>(17);
  // Six deals of four: fans of six cards on each tableau pile.
  while (g.stock->Count() > 28) g.DealFour();
  return g;
}

void BM_PerpetualMotionFullComposition(benchmark::State& state) {
  TCPerpetualMotion& g = InPlay();
  for (auto _ : state) g.BuildScreen(1, 1);
}
BENCHMARK(BM_PerpetualMotionFullComposition)->Unit(benchmark::kMicrosecond);

void BM_PerpetualMotionDragStep(benchmark::State& state) {
  // The last pile's top card, lifted and dragged over the table.
  TCPerpetualMotion& g = InPlay();
  const TCPoint top = g.tableau[3]->CardPosition(0);
  benchtable::DragSteps(g, top.x + 40, top.y + 20, state);
}
BENCHMARK(BM_PerpetualMotionDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
