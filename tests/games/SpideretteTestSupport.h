// Helpers of the Spiderette tests: the table in the oracle's notation, the points of cards,
// every pile of the table, and a test fixture with the rules and Autothrow chosen.
#pragma once

#include <string>
#include <vector>

#include "games/Spiderette.h"
#include "tests/games/GameHarness.h"
#include "tests/games/OracleFiles.h"
#include "tests/games/PileFixture.h"

namespace spiderettetest {

using gameharness::CardsOf;
using gameharness::Describe;
using gameharness::Down;
using gameharness::Up;
using pilefixture::AllPiles;
using pilefixture::Spot;

inline std::vector<std::string> OracleLines(const TCSpiderette& s) {
  using oraclefiles::PileLine;
  std::vector<std::string> lines = {PileLine("stock", *s.stock)};
  for (int i = 0; i < 7; ++i) lines.push_back(PileLine("t" + std::to_string(i), *s.tableau[i]));
  lines.push_back("foundation: " + std::to_string(s.foundation->Count()));
  lines.push_back("score: " + std::to_string(gScoreKeeper.Score(-1)));
  return lines;
}

// Columns laid out bottom first; the rest of the deck goes to the stock, face down.
inline void Lay(TCSpiderette& s, const std::vector<std::vector<TCCard>>& columns,
                bool fillStock = true) {
  gameharness::Layout table;
  table.fillStock = fillStock;
  for (std::size_t i = 0; i < columns.size(); ++i)
    table.piles.push_back({TableauId(static_cast<int>(i)), columns[i]});
  gameharness::Lay(s, table);
}

// King to Ace of one suit (or of the suits given from the King up), face up.
inline std::vector<TCCard> KingToAce(std::vector<int> suits) {
  std::vector<TCCard> run;
  for (int i = 0; i < 13; ++i)
    run.push_back(Up(12 - i, suits[static_cast<std::size_t>(i) % suits.size()]));
  return run;
}

class Fixture : public pilefixture::Fixture {
 protected:
  void SetUp() override {
    pilefixture::Fixture::SetUp();
    gPrefs.Autothrow = 0;
    gPrefs.Variant[GameSpiderette] = 0;
    gPrefs.Tutorial[GameSpiderette] = 0;
    gSpideretteLastAutothrow = 0;
    gSpideretteTutorial.lastStep = -1;
  }
  TCSpiderette& Deal(std::uint32_t seed) { return Start<TCSpiderette>(seed); }
};

}  // namespace spiderettetest
