// Helpers of the Canfield tests: where the player clicks to reach a pile's cards, the game's
// piles as one list, the table in the oracles' notation, and laying out a position.
#pragma once

#include <string>
#include <vector>

#include "games/Canfield.h"
#include "tests/games/GameHarness.h"
#include "tests/games/OracleFiles.h"

namespace canfieldtest {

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

inline std::vector<const TCPile*> AllPiles(const TCCanfield& c) {
  std::vector<const TCPile*> piles(c.Table().All().begin(), c.Table().All().end());
  piles.push_back(c.hand);
  return piles;
}

// The table as the oracle prints it: columns, reserve, foundations, stock, waste, score.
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
  std::vector<std::vector<TCCard>> columns = std::vector<std::vector<TCCard>>(4);
  std::vector<TCCard> reserve;
  std::vector<TCCard> waste;
  std::vector<std::vector<TCCard>> foundations = std::vector<std::vector<TCCard>>(4);
  std::vector<TCCard> stock;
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
  for (TCFoundation* f : c.foundations) f->baseRank = layout.baseRank;
  gameharness::Lay(c, table);
}

}  // namespace canfieldtest
