// The pile positions of the ten games, as each game builds its table.
#include "tools/artkit/Layouts.h"

namespace art {
namespace {

// Describes the table of each of the ten games: its piles with their positions, sample cards and
// fan steps, and its indicator spots. Each builder fills one GameLayout, and GameLayouts gathers
// them into a shared list. Pile values are matched by position to PileSpot's fields, so a field
// inserted in the middle there would shift the numbers here; omitted trailing values take that
// struct's defaults.
GameLayout Klondike() {
  GameLayout g{1, "Klondike", 262, 0x1E6A3A, 13, {}, {{69, 44, 0}}};
  g.piles.push_back({Place::Stock, 57, 7, -1, 24});
  g.piles.push_back({Place::Waste, 157, 7, -1, 0, 3, 0, 0, 20, 0});
  for (int i = 0; i < 4; ++i) g.piles.push_back({Place::Foundation, 357 + 100 * i, 7, i});
  for (int i = 0; i < 7; ++i)
    g.piles.push_back({Place::Column, 57 + 100 * i, 152, -1, i, 1, 0, 6, 0, 26, true});
  return g;
}

GameLayout Canfield() {
  GameLayout g{2, "Canfield", 267, 0x16605C, 13, {}, {{70, 40, 0}}};
  g.piles.push_back({Place::Stock, 58, 8, -1, 30});
  g.piles.push_back({Place::Waste, 158, 8, -1, 0, 3, 0, 0, 20, 0});
  for (int i = 0; i < 4; ++i)
    g.piles.push_back({Place::Foundation, 358 + 100 * i, 8, i, 0, i == 1 ? 1 : 0});
  g.piles.push_back({Place::Reserve, 58, 152, -1, 12, 1, 0, 5, 0, 26});
  for (int i = 0; i < 4; ++i)
    g.piles.push_back({Place::Column, 358 + 100 * i, 152, -1, 0, 1, 0, 0, 0, 26});
  return g;
}

GameLayout Pyramid() {
  GameLayout g{3, "Pyramid", 264, 0x2B5F2A, 13, {}, {{70, 498, 0}}};
  // Row r holds r + 1 touching cards centred on x 400: row 0 starts at 356, row 6 at 92, ending at
  // 708. Each row sits 50 pixels lower and comes later in the list than the row it overlaps.
  for (int r = 0; r < 7; ++r)
    for (int j = 0; j <= r; ++j)
      g.piles.push_back(
          {Place::Column, 400 - (88 * r + kCardW) / 2 + 88 * j, 9 + 50 * r, -1, 0, 1});
  g.piles.push_back({Place::Stock, 58, 466, -1, 23});
  g.piles.push_back({Place::Waste, 158, 466, -1, 0, 1});
  g.piles.push_back({Place::Foundation, 658, 466});
  return g;
}

GameLayout Yukon() {
  GameLayout g{4, "Yukon", 256, 0x1C5A6C, 13, {}, {}};
  for (int i = 0; i < 4; ++i) g.piles.push_back({Place::Foundation, 358 + 100 * i, 8, i});
  // Column 0 has one card; each other column has i face down under five face up. That is 21 down
  // and 31 up, the full 52.
  for (int i = 0; i < 7; ++i)
    g.piles.push_back({Place::Column, 58 + 100 * i, 152, -1, i, i == 0 ? 1 : 5, 0, 5, 0, 21, true});
  return g;
}

GameLayout Golf() {
  GameLayout g{5, "Golf", 261, 0x2F7A34, 13, {}, {{70, 496, 1}}};
  for (int i = 0; i < 7; ++i)
    g.piles.push_back({Place::Column, 58 + 100 * i, 90, -1, 0, 5, 0, 0, 0, 26});
  g.piles.push_back({Place::Stock, 58, 464, -1, 16});
  g.piles.push_back({Place::Discard, 158, 464, -1, 0, 1, 0, 0, 10, 0});
  return g;
}

GameLayout Freecell() {
  GameLayout g{6, "Freecell", 259, 0x1D4D78, 13, {}, {}};
  for (int i = 0; i < 4; ++i) g.piles.push_back({Place::Cell, 8 + 95 * i, 8});
  for (int i = 0; i < 4; ++i) g.piles.push_back({Place::Foundation, 420 + 95 * i, 8, i});
  // Four columns of seven and four of six use all 52 cards.
  for (int i = 0; i < 8; ++i)
    g.piles.push_back({Place::Column, 8 + 99 * i, 152, -1, 0, i < 4 ? 7 : 6, 0, 0, 0, 20});
  return g;
}

GameLayout Spiderette() {
  GameLayout g{7, "Spiderette", 265, 0x4A2E5E, 13, {}, {{20, 40, 1}}};
  g.piles.push_back({Place::Stock, 8, 8, -1, 24});
  g.piles.push_back({Place::Foundation, 8, 152});
  for (int i = 0; i < 7; ++i)
    g.piles.push_back({Place::Column, 108 + 100 * i, 8, -1, i, 1, 0, 5, 0, 21});
  return g;
}

GameLayout EagleWing() {
  GameLayout g{8, "Eagle Wing", 258, 0x6A2430, 13, {}, {{20, 496, 0}}};
  g.piles.push_back({Place::Stock, 8, 464, -1, 18});
  g.piles.push_back({Place::Waste, kCardW + 16, 464});
  for (int i = 0; i < 4; ++i)
    g.piles.push_back({Place::Foundation, 208 + 100 * i, 8, i, 0, i == 2 ? 1 : 0});
  g.piles.push_back({Place::Talon, 400 - kCardW / 2, 152, -1, 12, 1, 0, 5, 0, 26});
  for (int i = 0; i < 8; ++i) {
    // Gives rows 0, 1, 2, 3, 3, 2, 1, 0, so the columns form a V; the middle two start at y 422,
    // leaving room above for the talon.
    const int r = i < 4 ? i : 7 - i;
    g.piles.push_back({Place::Column, 8 + 100 * i, 152 + 90 * r, -1, 0, 3, 0, 5, 0, 26});
  }
  return g;
}

GameLayout PerpetualMotion() {
  GameLayout g{9, "Perpetual Motion", 263, 0x22515E, 13, {}, {{570, 40, 0}}};
  for (int i = 0; i < 4; ++i)
    g.piles.push_back({Place::Column, 58 + 100 * i, 8, -1, 0, 1, 0, 5, 0, 5});
  g.piles.push_back({Place::Stock, 558, 8, -1, 48, 0, 0, 5, 0, 5});
  g.piles.push_back({Place::Discard, 658, 8});
  return g;
}

GameLayout FrenchRevolution() {
  GameLayout g{10, "French Revolution", 260, 0x1F3F6C, 10, {}, {{320, 40, 0}}};
  g.piles.push_back({Place::Column, 8, 8, -1, 0, 4, 0, 0, 12, 0});
  // Three rows of four: pile 5 lands at x 8, y 284. Twelve piles of three and the first pile's
  // four make 40 cards, ten ranks in four suits.
  for (int i = 1; i <= 12; ++i)
    g.piles.push_back(
        {Place::Column, 8 + 200 * ((i - 1) % 4), 146 + 138 * ((i - 1) / 4), -1, 0, 3, 0, 0, 12, 0});
  g.piles.push_back({Place::Gather, 308, 8});
  for (int i = 0; i < 4; ++i) g.piles.push_back({Place::Foundation, 408 + 100 * i, 8, i});
  return g;
}

}  // namespace

const std::vector<GameLayout>& GameLayouts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. WritePreviews picks a sheet cell by gameId - 1, so ids must stay within 1 to 10.
  static const std::vector<GameLayout> kLayouts = {
      Klondike(), Canfield(),   Pyramid(),   Yukon(),           Golf(),
      Freecell(), Spiderette(), EagleWing(), PerpetualMotion(), FrenchRevolution()};
  return kLayouts;
}

}  // namespace art
