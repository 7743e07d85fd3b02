// Yukon under random input under both rule sets, Autothrow on and off: after every step the 52
// cards are all on the table exactly once, face-down cards lie only under face-up ones, no
// column reaches below the screen once the move has settled, and the score stays within its
// limits; and random play undone move by move gives back the deal and its score.
#include <gtest/gtest.h>

#include "tests/games/RandomInput.h"
#include "tests/games/YukonTestSupport.h"

namespace {

using namespace yukontest;

class YukonRandom : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    platform::test::SetTickStepPerReading(40);
    for (int i = 0; i < 64; ++i)
      platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  }
  static void Variant(std::uint32_t seed) {
    gPrefs.Variant[GameYukon] = seed % 2;
    gPrefs.Autothrow = (seed / 2) % 2;
    gYukonLastAutothrow = gPrefs.Autothrow;
  }
};

TEST_F(YukonRandom, EveryCardStaysOnTheTableExactlyOnce) {
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    Variant(seed);
    TCYukon& y = Start<TCYukon>(seed);
    std::mt19937 rng(seed);
    for (int step = 0; step < 150; ++step) {
      randominput::RandomStep(*this, y, rng);
      ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(y)))
          << "step " << step << " " << Describe(y);
      ASSERT_TRUE(platform::OpenDialogs().empty());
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
    }
  }
}

TEST_F(YukonRandom, PlayUndoneMoveByMoveGivesBackTheDeal) {
  for (std::uint32_t seed = 21; seed <= 28; ++seed) {
    SCOPED_TRACE(seed);
    Variant(seed);
    TCYukon& y = Start<TCYukon>(seed);
    for (int guard = 0; y.history->Count() > 0 && guard < 60; ++guard) Key('Z');
    const std::string start = Describe(y);
    const int score = gScoreKeeper.Score(-1);
    std::mt19937 rng(seed);
    for (int step = 0; step < 120 && !gScoreKeeper.IsFinished(); ++step) {
      randominput::RandomStep(*this, y, rng);
    }
    for (int guard = 0; y.history->Count() > 0 && guard < 2000; ++guard) Key('Z');
    if (!y.hand->IsEmpty()) y.hand->DropBack();  // a selection left from before the last move
    EXPECT_EQ(Describe(y), start);
    EXPECT_EQ(gScoreKeeper.Score(-1), score);
  }
}

}  // namespace
