// Helpers of the Klondike tests: where the player clicks to reach a pile's cards, the game's
// piles as one list, and laying out a position by hand.
#pragma once

#include <string>
#include <vector>

#include "games/Klondike.h"
#include "tests/games/GameHarness.h"

namespace klondiketest {

inline TCCard Up(int rank, int suit) { return TCCard(0, static_cast<std::int8_t>(suit * 13 + rank), rank, suit, true); }
inline TCCard Down(int rank, int suit) { return TCCard(0, static_cast<std::int8_t>(suit * 13 + rank), rank, suit, false); }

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
  std::vector<const TCPile*> piles = {k.stock, k.waste, k.hand};
  for (const TCTableau* t : k.tableau) piles.push_back(t);
  for (const TCFoundation* f : k.foundations) piles.push_back(f);
  return piles;
}

// The table as text: every pile's cards bottom first, "d" for face down, then the waste's
// shown count.
inline std::string Describe(const TCKlondike& k) {
  auto pile = [](const TCPile& p) {
    std::string s;
    for (int i = 0; i < p.Count(); ++i) {
      const TCCard& c = p.CardAt(i);
      s += "A23456789TJQK"[c.rank];
      s += "SHCD"[c.suit];
      if (!c.faceUp) s += 'd';
      s += ' ';
    }
    return s + "|";
  };
  std::string s = "stock " + pile(*k.stock) + " waste " + pile(*k.waste) +
                  " shown " + std::to_string(k.waste->visibleCount) + " ";
  for (int i = 0; i < 7; ++i) s += "t" + std::to_string(i) + " " + pile(*k.tableau[i]) + " ";
  for (int i = 0; i < 4; ++i) s += "f" + std::to_string(i) + " " + pile(*k.foundations[i]) + " ";
  return s + "hand " + pile(*k.hand);
}

// Empties every pile and lays out the given cards (the rest of the deck goes to the stock,
// face down, so that the table still holds 52 cards).
struct Layout {
  std::vector<std::vector<TCCard>> columns = std::vector<std::vector<TCCard>>(7);
  std::vector<TCCard> waste;
  std::vector<std::vector<TCCard>> foundations = std::vector<std::vector<TCCard>>(4);
  std::vector<TCCard> stock;  // bottom first; when empty, it gets every card not laid out
  bool fillStock = true;
};

inline void Lay(TCKlondike& k, const Layout& layout) {
  bool used[52] = {};
  auto mark = [&used](const std::vector<TCCard>& cards) {
    for (const TCCard& c : cards) used[c.suit * 13 + c.rank] = true;
  };
  for (int i = 0; i < 7; ++i) {
    k.tableau[i]->Clear();
    for (const TCCard& c : layout.columns[i]) k.tableau[i]->Push(c);
    mark(layout.columns[i]);
    k.tableau[i]->Layout();
  }
  for (int i = 0; i < 4; ++i) {
    k.foundations[i]->Clear();
    for (const TCCard& c : layout.foundations[i]) k.foundations[i]->Push(c);
    mark(layout.foundations[i]);
    k.foundations[i]->Layout();
  }
  k.waste->Clear();
  for (const TCCard& c : layout.waste) k.waste->Push(c);
  mark(layout.waste);
  k.stock->Clear();
  for (const TCCard& c : layout.stock) k.stock->Push(c);
  mark(layout.stock);
  if (layout.fillStock) {
    for (int v = 51; v >= 0; --v) {
      if (!used[v]) k.stock->Push(Down(v % 13, v / 13));
    }
  }
  k.stock->Layout();
  k.waste->Layout();
  k.hand->Clear();
  k.history->Clear();
  k.BuildScreen(1, 1);
}

}  // namespace klondiketest
