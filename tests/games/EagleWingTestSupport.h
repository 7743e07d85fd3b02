// Helpers of the Eagle Wing tests: the table in the oracle's notation, every pile of the table,
// points on cards, and a fixture with the options chosen.
#pragma once

#include <string>
#include <vector>

#include "games/EagleWing.h"
#include "tests/games/GameHarness.h"
#include "tests/games/OracleFiles.h"
#include "tests/games/PileFixture.h"

namespace eaglewingtest {

using gameharness::CardsOf;
using gameharness::Describe;
using gameharness::Down;
using gameharness::Up;
using pilefixture::AllPiles;
using pilefixture::Spot;

inline std::vector<std::string> OracleLines(const TCEagleWing& e) {
  using oraclefiles::PileLine;
  std::vector<std::string> lines = {PileLine("stock", *e.stock), PileLine("waste", *e.waste),
                                    PileLine("talon", *e.talon)};
  for (int i = 0; i < 8; ++i) lines.push_back(PileLine("w" + std::to_string(i), *e.wings[i]));
  for (int i = 0; i < 4; ++i) lines.push_back(PileLine("f" + std::to_string(i), *e.foundations[i]));
  lines.push_back("score: " + std::to_string(gScoreKeeper.Score(-1)));
  return lines;
}

class Fixture : public pilefixture::Fixture {
 protected:
  void SetUp() override {
    pilefixture::Fixture::SetUp();
    gPrefs.Autothrow = 0;
    gPrefs.EaglewingRedraw = 2;
    gPrefs.EaglewingTalon = 13;
    gPrefs.Tutorial[GameEagleWing] = 0;
    gEagleWingLastAutothrow = 0;
    gEagleWingTutorial.lastStep = -1;
  }
  TCEagleWing& Deal(std::uint32_t seed) { return Start<TCEagleWing>(seed); }
  // Lays out the piles by id (bottom first) with the base rank; the rest goes to the stock.
  static void Lay(TCEagleWing& e, std::vector<std::pair<PileId, std::vector<TCCard>>> piles,
                  int baseRank, bool fillStock = true) {
    gameharness::Layout table;
    table.piles = std::move(piles);
    table.fillStock = fillStock;
    for (TCFoundation* f : e.foundations) f->baseRank = baseRank;
    gameharness::Lay(e, table);
  }
};

}  // namespace eaglewingtest
