// Helpers of the Pyramid tests: where the player clicks to reach a pile, the game's piles as
// one list, and a table laid out by pyramid place.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "games/Pyramid.h"
#include "tests/games/GameHarness.h"

namespace pyramidtest {

using gameharness::Describe;
using gameharness::Down;
using gameharness::Up;

// A point on a pile's card that no card of the row below covers.
inline TCPoint On(const TCPile& pile) { return {pile.x + 44, pile.y + 100}; }
inline TCPoint OnPlace(const TCPyramid& p, int k) { return On(*p.piles[k]); }
// A point on the felt, away from every pile.
inline constexpr TCPoint kFelt{20, 300};

inline std::vector<const TCPile*> AllPiles(const TCPyramid& p) {
  std::vector<const TCPile*> piles(p.Table().All().begin(), p.Table().All().end());
  piles.push_back(p.hand);
  return piles;
}

// A Pyramid table: a card (or nothing) for each place, the waste and the foundation bottom
// first; the stock gets every other card, face down.
struct Layout {
  std::vector<std::pair<int, TCCard>> places{};
  std::vector<TCCard> waste{};
  std::vector<TCCard> foundation{};
  std::vector<TCCard> stock{};
  bool fillStock = true;
  // A King of Diamonds on the apex, unless the layout gives the apex: a table whose pyramid is
  // empty is won.
  bool apexKing = true;
};

inline void Lay(TCPyramid& p, const Layout& layout) {
  gameharness::Layout table;
  table.fillStock = layout.fillStock;
  const bool apexGiven = std::any_of(layout.places.begin(), layout.places.end(),
                                     [](const auto& place) { return place.first == 0; });
  if (layout.apexKing && !apexGiven) table.piles.push_back({TableauId(0), {Up(RankKing, 3)}});
  for (const auto& [k, card] : layout.places) table.piles.push_back({TableauId(k), {card}});
  table.piles.push_back({kPileWaste, layout.waste});
  table.piles.push_back({kPileFoundation, layout.foundation});
  table.piles.push_back({kPileStock, layout.stock});
  gameharness::Lay(p, table);
}

// Two letters per card, rank then suit, as the deal oracle writes them.
inline std::string Name(const TCCard& c) {
  return std::string(1, "A23456789TJQK"[c.rank % 13]) + "SHCD"[c.suit & 3];
}

// Every card not on the table goes to the foundation, face down: a small table that still
// holds the whole shoe.
inline void FillFoundation(TCPyramid& p) {
  std::vector<bool> used(52, false);
  for (const TCPile* pile : AllPiles(p)) {
    for (int i = 0; i < pile->Count(); ++i) {
      const TCCard& c = pile->CardAt(i);
      used[static_cast<std::size_t>(c.suit * 13 + c.rank)] = true;
    }
  }
  for (int v = 0; v < 52; ++v) {
    if (!used[static_cast<std::size_t>(v)]) p.foundation->Push(Down(v % 13, v / 13));
  }
  p.foundation->Layout();
  p.BuildScreen(1, 1);
}

}  // namespace pyramidtest
