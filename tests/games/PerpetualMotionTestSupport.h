// Helpers of the Perpetual Motion tests: where the player clicks, the game's piles as one
// list, the frozen deals and the won game the independent oracle wrote.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/PerpetualMotion.h"
#include "tests/games/GameHarness.h"
#include "tests/support/TestFiles.h"

namespace perpetualtest {

using gameharness::Describe;
using gameharness::Down;
using gameharness::Up;

// A point on the top card of a pile (or on its empty place).
inline TCPoint TopOf(const TCPile& pile) {
  const TCPoint p = pile.IsEmpty() ? TCPoint{pile.x, pile.y} : pile.CardPosition(0);
  return {p.x + 44, p.y + 60};
}

inline std::vector<const TCPile*> AllPiles(const TCPerpetualMotion& g) {
  std::vector<const TCPile*> piles(g.Table().All().begin(), g.Table().All().end());
  piles.push_back(g.hand);
  return piles;
}

// The lines of the oracle's fixture that start with `kind`, the word after it split off.
inline std::vector<std::pair<std::uint32_t, std::string>> OracleLines(const std::string& kind) {
  std::ifstream in(testsupport::SourcePath("tests/games/fixtures/perpetual-motion.txt"));
  std::vector<std::pair<std::uint32_t, std::string>> lines;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string word;
    std::uint32_t seed = 0;
    s >> word >> seed;
    if (word != kind) continue;
    std::string rest;
    std::getline(s, rest);
    lines.emplace_back(seed, rest.empty() ? rest : rest.substr(1));
  }
  return lines;
}

// A card's name as the oracle writes it.
inline std::string Name(const TCCard& c) {
  return std::string(1, "A23456789TJQK"[c.rank % 13]) + "SHCD"[c.suit & 3];
}

class Table : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    gPrefs.Autothrow = 0;
    gPerpetualMotionLastAutothrow = -1;
    gPerpetualMotionAutoPlay = 0;
    gPerpetualMotionSourceColumn = 0;
    gPerpetualMotionTutorial.lastStep = -1;
  }
  TCPerpetualMotion& Deal(std::uint32_t seed) { return Start<TCPerpetualMotion>(seed); }
  // A laid-out table; the draw pile gets every card not laid out, unless told otherwise.
  TCPerpetualMotion& Deal(const std::vector<std::vector<TCCard>>& columns,
                          std::vector<TCCard> discard = {}, bool fillStock = true) {
    TCPerpetualMotion& g = Start<TCPerpetualMotion>(1);
    gameharness::Layout layout;
    layout.fillStock = fillStock;
    for (int i = 0; i < 4; ++i) layout.piles.push_back({TableauId(i), columns[i]});
    layout.piles.push_back({kPileWaste, discard});
    gameharness::Lay(g, layout);
    gScoreKeeper.SetScore(0);
    return g;
  }
  void ClickPile(const TCPile& pile) {
    const TCPoint p = TopOf(pile);
    Click(p.x, p.y);
  }
  void DragPile(const TCPile& from, const TCPile& to) {
    const TCPoint a = TopOf(from);
    const TCPoint b = TopOf(to);
    Drag(a.x, a.y, b.x, b.y);
  }
  // Every card of the shoe on the table once.
  static ::testing::AssertionResult AllThere(const TCPerpetualMotion& g) {
    return gameharness::AllCardsOnceIn(AllPiles(g));
  }
};

}  // namespace perpetualtest
