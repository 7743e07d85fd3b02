// Helpers of the Freecell tests: where the player clicks to reach a pile, the table as the
// board text the outside solver reads, laying out a position by hand, and the game's piles as
// one list.
#pragma once

#include <string>
#include <vector>

#include "games/Freecell.h"
#include "tests/games/GameHarness.h"

namespace freecelltest {

inline TCCard Card(const std::string& text) {
  const std::string ranks = "A23456789TJQK";
  const std::string suits = "SHCD";
  const int rank = static_cast<int>(ranks.find(text[0]));
  const int suit = static_cast<int>(suits.find(text[1]));
  return TCCard(0, static_cast<std::int8_t>(suit * 13 + rank), rank, suit, true);
}

inline std::string CardText(const TCCard& c) {
  return std::string(1, "A23456789TJQK"[c.rank]) + "SHCD"[c.suit];
}

// A point on the top card of a pile (or on its empty place).
inline TCPoint TopOf(const TCPile& pile) {
  const TCPoint p = pile.IsEmpty() ? TCPoint{pile.x, pile.y} : pile.CardPosition(0);
  return {p.x + 44, p.y + 60};
}

inline std::vector<const TCPile*> AllPiles(const TCFreecell& f) {
  std::vector<const TCPile*> piles = {f.hand};
  for (const TCTableau* t : f.tableau) piles.push_back(t);
  for (const TCFoundation* p : f.foundations) piles.push_back(p);
  for (const TCPile* c : f.cells) piles.push_back(c);
  return piles;
}

inline std::string PileText(const TCPile& p) {
  std::string s;
  for (int i = 0; i < p.Count(); ++i) s += (i ? " " : "") + CardText(p.CardAt(i));
  return s;
}

// The columns as the solver's board: ": " and the cards bottom first, one column a line.
inline std::string Board(const TCFreecell& f) {
  std::string s;
  for (const TCTableau* column : f.tableau) s += ": " + PileText(*column) + "\n";
  return s;
}

// The whole table as text, the hand included (the kit harness's form).
using gameharness::Describe;

// A position laid out by hand: columns and cells as card texts, foundations as the count of
// cards of each suit on them. The cards left over go nowhere (positions need not hold 52).
struct Layout {
  std::vector<std::string> columns = std::vector<std::string>(8);
  std::vector<std::string> cells = std::vector<std::string>(4);
  int foundations[4] = {};
};

inline std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : text + " ") {
    if (ch != ' ') {
      word += ch;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// Lays the position out through the harness (no stock to fill) and syncs the planner.
inline void Lay(TCFreecell& f, const Layout& layout) {
  gameharness::Layout table;
  table.fillStock = false;
  const auto cards = [](const std::string& text) {
    std::vector<TCCard> list;
    for (const std::string& w : Words(text)) list.push_back(Card(w));
    return list;
  };
  for (int i = 0; i < 8; ++i)
    table.piles.push_back({TableauId(i), cards(layout.columns[static_cast<std::size_t>(i)])});
  for (int i = 0; i < 4; ++i) {
    table.piles.push_back(
        {static_cast<PileId>(kPileWaste + i), cards(layout.cells[static_cast<std::size_t>(i)])});
    std::vector<TCCard> up;
    for (int r = 0; r < layout.foundations[i]; ++r) up.push_back(gameharness::Up(r, i));
    table.piles.push_back({FoundationId(i), up});
  }
  gameharness::Lay(f, table);
  f.SyncShadows();
}

}  // namespace freecelltest
