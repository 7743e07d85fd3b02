// Helpers of the Yukon tests: where the player clicks to reach a column's cards, the game's
// piles as one list, the table in the oracles' notation, and laying out a position.
#pragma once

#include <string>
#include <vector>

#include "games/Yukon.h"
#include "tests/games/GameHarness.h"
#include "tests/games/OracleFiles.h"

namespace yukontest {

using gameharness::CardsOf;
using gameharness::Describe;
using gameharness::Down;
using gameharness::Up;

// A point on the top card of a pile (or on its empty place).
inline TCPoint TopOf(const TCPile& pile) {
  const TCPoint p = pile.IsEmpty() ? TCPoint{pile.x, pile.y} : pile.CardPosition(0);
  return {p.x + 44, p.y + 15};
}
// A point on the card at a depth of a column (0 = top).
inline TCPoint CardOf(const TCPile& pile, int depth) {
  const TCPoint p = pile.CardPosition(depth);
  return {p.x + 10, p.y + 3};
}

inline std::vector<const TCPile*> AllPiles(const TCYukon& y) {
  std::vector<const TCPile*> piles(y.Table().All().begin(), y.Table().All().end());
  piles.push_back(y.hand);
  return piles;
}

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
