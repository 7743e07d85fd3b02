// Helpers of the Klondike tests: where the player clicks to reach a pile's cards, the game's
// piles as one list, and laying out a position by hand on the table helpers.
#pragma once

#include <string>
#include <vector>

#include "games/Klondike.h"
#include "tests/games/GameHarness.h"

namespace klondiketest {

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

inline std::vector<const TCPile*> AllPiles(const TCKlondike& k) {
  std::vector<const TCPile*> piles(k.Table().All().begin(), k.Table().All().end());
  piles.push_back(k.hand);
  return piles;
}

// A Klondike table to lay out (the rest of the deck goes to the stock, face down).
struct Layout {
  std::vector<std::vector<TCCard>> columns = std::vector<std::vector<TCCard>>(7);
  std::vector<TCCard> waste;
  std::vector<std::vector<TCCard>> foundations = std::vector<std::vector<TCCard>>(4);
  std::vector<TCCard> stock;  // bottom first; when empty, it gets every card not laid out
  bool fillStock = true;
};

inline void Lay(TCKlondike& k, const Layout& layout) {
  gameharness::Layout table;
  table.fillStock = layout.fillStock;
  table.piles.push_back({kPileStock, layout.stock});
  table.piles.push_back({kPileWaste, layout.waste});
  for (int i = 0; i < 7; ++i) table.piles.push_back({TableauId(i), layout.columns[i]});
  for (int i = 0; i < 4; ++i) table.piles.push_back({FoundationId(i), layout.foundations[i]});
  gameharness::Lay(k, table);
}

}  // namespace klondiketest
