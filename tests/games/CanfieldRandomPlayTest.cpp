// Canfield under random input in every draw mode and scoring: after every step the 52 cards
// are all on the table exactly once, the reserve hides cards only under its top, no column
// holds more than thirteen, and the standard score stays within its limits; and random play
// undone move by move gives back the table and the score it started from.
#include <gtest/gtest.h>

#include "tests/games/CanfieldTestSupport.h"
#include "tests/games/RandomInput.h"

namespace {

using namespace canfieldtest;

class CanfieldRandom : public randominput::RandomTable {
 protected:
  static TCCanfield& Deal(Table& t, std::uint32_t seed) {
    gPrefs.Variant[GameCanfield] = seed % 2;
    gPrefs.CanfieldScoring = (seed / 2) % 2;
    gPrefs.Autothrow = (seed / 4) % 2;
    gCanfieldLastAutothrow = gPrefs.Autothrow;
    return t.Start<TCCanfield>(seed);
  }
};

TEST_F(CanfieldRandom, EveryCardStaysOnTheTableExactlyOnce) {
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    TCCanfield& c = Deal(*this, seed);
    randominput::PlayChecked(*this, c, seed, 150, [&c] {
      if (gPrefs.CanfieldScoring == 0) {
        ASSERT_GE(gScoreKeeper.Score(-1), 0);
        ASSERT_LE(gScoreKeeper.Score(-1), 999);
      }
      for (int i = 0; i + 1 < c.reserve->Count(); ++i) ASSERT_FALSE(c.reserve->CardAt(i).faceUp);
      for (const TCTableau* t : c.tableau) {
        ASSERT_LE(t->Count(), 13);
        for (int i = 0; i < t->Count(); ++i) ASSERT_TRUE(t->CardAt(i).faceUp) << Describe(c);
      }
    });
  }
}

TEST_F(CanfieldRandom, PlayUndoneMoveByMoveGivesBackTheStart) {
  for (std::uint32_t seed = 21; seed <= 28; ++seed) {
    SCOPED_TRACE(seed);
    randominput::ExpectUndoneBackToTheStart(*this, Deal(*this, seed), seed, 120);
  }
}

}  // namespace
