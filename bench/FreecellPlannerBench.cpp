// The Freecell planner's worst case: the longest runs with many free cells and empty columns,
// where a plan stacks cards on several columns as sub-moves. It runs on every mouse move over
// a column while a card is selected. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include "games/FreecellPlanner.h"

namespace {

TCCard Card(int rank, int suit) {
  return TCCard(1, static_cast<std::int8_t>(suit * 13 + rank), rank, suit, true);
}

// Column 0: a twelve-card run from a Queen down; column 1 the King that takes it; `empty`
// columns and `cells` cells free, the rest holding one card each.
struct Position {
  Position(int cells, int empty, bool emptyTarget) {
    for (int p = 0; p < kFreecellPlaces; ++p) {
      const int capacity = p < kFreecellColumns ? kFreecellColumnCapacity : 1;
      piles[p] = TCTableau(capacity, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, capacity, kAnyRank, kAnySuit);
    }
    for (int i = 0; i < 12; ++i)
      piles[0].TCPile::Push(Card(RankQueen - i, i % 2 == 0 ? SuitSpades : SuitHearts));
    if (!emptyTarget) piles[1].TCPile::Push(Card(RankKing, SuitHearts));
    for (int c = 2; c < kFreecellColumns; ++c) {
      if (c - 2 >= empty) piles[c].TCPile::Push(Card(RankKing - (c - 2), SuitDiamonds));
    }
    for (int c = cells; c < kFreecellCells; ++c)
      piles[kFreecellColumns + c].TCPile::Push(Card(c, SuitClubs));
    const TCPile* columns[kFreecellColumns];
    const TCPile* cellPiles[kFreecellCells];
    for (int i = 0; i < kFreecellColumns; ++i) columns[i] = &piles[i];
    for (int i = 0; i < kFreecellCells; ++i) cellPiles[i] = &piles[kFreecellColumns + i];
    planner.Sync(columns, cellPiles, nullptr, -1);
  }
  TCTableau piles[kFreecellPlaces];
  TCFreecellPlanner planner;
};

void BM_FreecellPlannerWorstCase(benchmark::State& state) {
  Position position(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    state.range(2) != 0);
  const bool expert = state.range(3) != 0;
  int carried = 0;
  for (auto _ : state) {
    carried = position.planner.RunMoveCount(0, 1, expert);
    benchmark::DoNotOptimize(carried);
  }
  state.counters["cards"] = carried;
  state.counters["flights"] = position.planner.FlightCount();
}
// cells, empty columns, empty target, Expert.
BENCHMARK(BM_FreecellPlannerWorstCase)
    ->Args({1, 5, 0, 0})
    ->Args({4, 5, 0, 0})
    ->Args({4, 6, 1, 0})
    ->Args({4, 5, 0, 1})
    ->Args({0, 0, 0, 1});

}  // namespace
