// The card table's drawing costs: decoding a card sheet alone, decoding and cutting it into
// faces and backs (the target: the whole load within twice the decode alone), and drawing a
// full tableau into the back buffer.
#include <benchmark/benchmark.h>

#include <vector>

#include "cards/Deck.h"
#include "cards/Tableau.h"
#include "platform/Resources.h"
#include "render/Surface.h"

namespace {

std::span<const std::uint8_t> Sheet() { return platform::FindResource("JPEG", 277); }

void BM_DecodeSheetAlone(benchmark::State& state) {
  for (auto _ : state) {
    render::Surface sheet;
    benchmark::DoNotOptimize(sheet.LoadJpegMemory(Sheet(), 24, 1232, 528));
  }
}
BENCHMARK(BM_DecodeSheetAlone)->Unit(benchmark::kMillisecond);

void BM_DecodeAndCutDeck(benchmark::State& state) {
  render::Surface display;
  display.Create(800, 600, 16);
  TCDeck shoe(1, 52);
  for (auto _ : state) benchmark::DoNotOptimize(shoe.LoadDeck(display, Sheet(), true));
}
BENCHMARK(BM_DecodeAndCutDeck)->Unit(benchmark::kMillisecond);

// Seven columns holding all 52 cards: face-down cards under long face-up fans.
void BM_DrawFullTableau(benchmark::State& state) {
  render::Surface display;
  display.Create(800, 600, 16);
  render::Surface backBuffer;
  backBuffer.CreateCompatible(display, 800, 600);
  TCDeck shoe(1, 52);
  shoe.LoadDeck(display, Sheet(), true);
  std::vector<TCTableau> columns;
  int id = 0;
  for (int k = 0; k < 7; ++k) {
    columns.emplace_back(52, 12 + 112 * k, 170, 88, 132, 0, 8, 0, 24, 800, 600, 52, kAnyRank,
                         kAnySuit);
    const int cards = k < 3 ? 8 : 7;
    for (int i = 0; i < cards && id < 52; ++i, ++id) {
      columns[k].Push(TCCard(0, static_cast<std::int8_t>(id), id % 13, id / 13, i >= k / 2));
    }
  }
  for (auto _ : state) {
    for (TCTableau& column : columns) column.Draw(backBuffer, shoe, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawFullTableau)->Unit(benchmark::kMicrosecond);

}  // namespace
