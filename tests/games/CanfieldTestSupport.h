// Helpers of the Canfield tests: the table in the oracles' notation, and laying out a position.
#pragma once

#include <string>
#include <vector>

#include "games/Canfield.h"
#include "tests/games/GameHarness.h"
#include "tests/games/OracleFiles.h"
#include "tests/games/TablePoints.h"

namespace canfieldtest {

using gameharness::Describe;
using gameharness::Down;
using gameharness::Up;
using tablepoints::AllPiles;
using tablepoints::CardOf;
using tablepoints::Spot;
using tablepoints::TopOf;

// Tests compare the whole list with a frozen deal for equality, so the order and labels of these
// lines must stay as the oracle's file has them. The score comes from the global keeper, not from
// the table passed in.
inline std::vector<std::string> OracleLines(const TCCanfield& c) {
  using oraclefiles::PileLine;
  std::vector<std::string> lines;
  for (int i = 0; i < 4; ++i)
    lines.push_back(PileLine("column " + std::to_string(i), *c.tableau[i]));
  lines.push_back(PileLine("reserve", *c.reserve));
  for (int i = 0; i < 4; ++i) {
    lines.push_back(PileLine("foundation " + std::to_string(i), *c.foundations[i]));
  }
  lines.push_back(PileLine("stock", *c.stock));
  lines.push_back(PileLine("waste", *c.waste));
  lines.push_back("score: " + std::to_string(gScoreKeeper.Score(-1)));
  return lines;
}

// A Canfield table to lay out; the rest of the deck goes to the stock, face down.
struct Layout {
  // Sized to four up front so that a test can assign one column by index; Lay reads entries 0 to
  // 3, so a replacement list needs at least four.
  std::vector<std::vector<TCCard>> columns = std::vector<std::vector<TCCard>>(4);
  std::vector<TCCard> reserve;
  std::vector<TCCard> waste;
  std::vector<std::vector<TCCard>> foundations = std::vector<std::vector<TCCard>>(4);
  // Bottom card first: the last one listed is the next to be drawn.
  std::vector<TCCard> stock;
  // Ranks count from 0 for the Ace, so 6 is a Seven.
  int baseRank = 6;
  bool fillStock = true;
};

inline void Lay(TCCanfield& c, const Layout& layout) {
  gameharness::Layout table;
  table.fillStock = layout.fillStock;
  table.piles.push_back({kPileStock, layout.stock});
  table.piles.push_back({kPileWaste, layout.waste});
  table.piles.push_back({kPileReserve, layout.reserve});
  for (int i = 0; i < 4; ++i) table.piles.push_back({TableauId(i), layout.columns[i]});
  for (int i = 0; i < 4; ++i) table.piles.push_back({FoundationId(i), layout.foundations[i]});
  // The rank is not derived from the cards laid: foundations starting with Threes (rank 2) still
  // get 6 here unless the layout says otherwise.
  for (TCFoundation* f : c.foundations) f->baseRank = layout.baseRank;
  gameharness::Lay(c, table);
}

}  // namespace canfieldtest
