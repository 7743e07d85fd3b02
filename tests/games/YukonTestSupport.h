// Helpers of the Yukon tests: the table in the oracles' notation, and laying out a position.
#pragma once

#include <string>
#include <vector>

#include "games/Yukon.h"
#include "tests/games/GameHarness.h"
#include "tests/games/OracleFiles.h"
#include "tests/games/TablePoints.h"

namespace yukontest {

using gameharness::CardsOf;
using gameharness::Describe;
using gameharness::Down;
using gameharness::Up;
using tablepoints::AllPiles;
using tablepoints::CardOf;
using tablepoints::Spot;
using tablepoints::TopOf;

inline std::vector<std::string> OracleLines(const TCYukon& y) {
  std::vector<std::string> lines;
  for (int i = 0; i < 7; ++i) {
    lines.push_back(oraclefiles::PileLine("column " + std::to_string(i), *y.tableau[i]));
  }
  return lines;
}

// A Yukon table to lay out: columns and foundations, bottom first; with fillStock the rest of
// the deck lies in the stock so that the table holds 52 cards.
struct Layout {
  std::vector<std::vector<TCCard>> columns = std::vector<std::vector<TCCard>>(7);
  std::vector<std::vector<TCCard>> foundations = std::vector<std::vector<TCCard>>(4);
  bool fillStock = false;
};

inline void Lay(TCYukon& y, const Layout& layout) {
  gameharness::Layout table;
  table.fillStock = layout.fillStock;
  for (int i = 0; i < 7; ++i) table.piles.push_back({TableauId(i), layout.columns[i]});
  for (int i = 0; i < 4; ++i) table.piles.push_back({FoundationId(i), layout.foundations[i]});
  gameharness::Lay(y, table);
  y.RefitFans();
}

}  // namespace yukontest
