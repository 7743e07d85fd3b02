// A standard deal: reset the shoe, seed the generator, shuffle, deal all 52 cards.
#include <benchmark/benchmark.h>

#include "cards/DealGenerator.h"
#include "cards/Deck.h"

static void BM_StandardShuffleAndDeal(benchmark::State& state) {
  TCDeck deck(1, 52);
  std::uint32_t seed = 1;
  for (auto _ : state) {
    deck.Reset();
    gDealGenerator.Seed(seed++);
    deck.Shuffle();
    for (int i = 0; i < 52; ++i) benchmark::DoNotOptimize(deck.Deal());
  }
}
BENCHMARK(BM_StandardShuffleAndDeal);
