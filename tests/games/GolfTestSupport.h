// Helpers of the Golf tests: where the player clicks to reach a pile, the game's piles as one
// list, a table laid out by hand, and playing a hole out.
#pragma once

#include <string>
#include <vector>

#include "games/Golf.h"
#include "tests/games/GameHarness.h"

namespace golftest {

using gameharness::Describe;
using gameharness::Down;
using gameharness::Up;

// A point on a pile's top card (or on its empty place).
inline TCPoint TopOf(const TCPile& pile) {
  const TCPoint p = pile.IsEmpty() ? TCPoint{pile.x, pile.y} : pile.CardPosition(0);
  return {p.x + 44, p.y + 60};
}

inline std::vector<const TCPile*> AllPiles(const TCGolf& g) {
  std::vector<const TCPile*> piles(g.Table().All().begin(), g.Table().All().end());
  piles.push_back(g.hand);
  return piles;
}

inline std::string Name(const TCCard& c) {
  return std::string(1, "A23456789TJQK"[c.rank % 13]) + "SHCD"[c.suit & 3];
}

}  // namespace golftest
