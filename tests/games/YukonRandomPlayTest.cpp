// Yukon under random input under both rule sets, Autothrow on and off: after every step the 52
// cards are all on the table exactly once, face-down cards lie only under face-up ones, no
// column reaches below the screen once the move has settled, and the score stays within its
// limits; and random play undone move by move gives back the deal and its score.
#include <gtest/gtest.h>

#include "tests/games/RandomInput.h"
#include "tests/games/YukonTestSupport.h"

namespace {

using namespace yukontest;

class YukonRandom : public randominput::RandomTable {
 protected:
  static TCYukon& Deal(Table& t, std::uint32_t seed) {
    gPrefs.Variant[GameYukon] = seed % 2;
    gPrefs.Autothrow = (seed / 2) % 2;
    gYukonLastAutothrow = gPrefs.Autothrow;
    return t.Start<TCYukon>(seed);
  }
};

TEST_F(YukonRandom, EveryCardStaysOnTheTableExactlyOnce) {
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    TCYukon& y = Deal(*this, seed);
    randominput::PlayChecked(*this, y, seed, 150, [&y] {
      ASSERT_GE(gScoreKeeper.Score(-1), 0);
      ASSERT_LE(gScoreKeeper.Score(-1), 999);
      for (const TCTableau* t : y.tableau) {
        for (int i = 1; i < t->Count(); ++i) {
          ASSERT_FALSE(t->CardAt(i - 1).faceUp && !t->CardAt(i).faceUp) << Describe(y);
        }
        if (!y.hand->backgroundSaved) {
          ASSERT_LE(t->bounds.bottom, 600) << Describe(y);
        }
      }
    });
  }
}

TEST_F(YukonRandom, PlayUndoneMoveByMoveGivesBackTheDeal) {
  for (std::uint32_t seed = 21; seed <= 28; ++seed) {
    SCOPED_TRACE(seed);
    randominput::ExpectUndoneBackToTheStart(*this, Deal(*this, seed), seed, 120);
  }
}

}  // namespace
