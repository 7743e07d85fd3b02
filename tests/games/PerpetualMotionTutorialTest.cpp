// The Perpetual Motion lesson stepped with the How-to-Play dialog's buttons: every step's table
// against the oracle's walk of the script, the re-deal of its last step, Back over the re-deal
// (which takes back its last record only) and on down, Next past the end, and the lesson with
// Autothrow off running one step behind.
#include <gtest/gtest.h>

#include "cards/GameDialogs.h"
#include "tests/games/PerpetualMotionTestSupport.h"

namespace {

using namespace perpetualtest;
using platform::test::ScriptDialog;

// The table as the oracle writes it: the four piles, then the draw pile's count.
std::string Walk(const TCPerpetualMotion& g) {
  std::string s;
  for (const TCTableau* t : g.tableau) {
    for (int i = 0; i < t->Count(); ++i) s += (i ? " " : "") + Name(t->CardAt(i));
    s += " / ";
  }
  return s + std::to_string(g.stock->Count());
}

class PerpetualMotionLesson : public Table {
 protected:
  void SetUp() override {
    Table::SetUp();
    gPrefs.Tutorial[GamePerpetualMotion] = 1;
    gPrefs.Autothrow = 1;
  }
  std::vector<std::string> seen;
  std::vector<int> scores;
  std::vector<int> firstPile;  // the cards on tableau pile 0
  TCPerpetualMotion* game = nullptr;
  void Note() {
    game = static_cast<TCPerpetualMotion*>(gLatestGame);
    seen.push_back(Walk(*game));
    scores.push_back(gScoreKeeper.Score(-1));
    firstPile.push_back(game->tableau[0]->Count());
  }
};

TEST_F(PerpetualMotionLesson, StepsForwardBackToTheDealAndOnToTheEnd) {
  const auto walk = OracleLines("lesson");
  ASSERT_EQ(walk.size(), 18u);
  auto& script = ScriptDialog("How to Play");
  script.Do([&](platform::HDialog) { Note(); });
  std::string topAfterRedeal;
  for (int step = 1; step <= 17; ++step) {
    script.Press(kIdTutorialNext).Do([&](platform::HDialog) {
      Note();
      if (game->stock->Count() > 0) topAfterRedeal = Name(*game->stock->Top());
    });
  }
  for (int step = 16; step >= 0; --step) {
    script.Press(kIdTutorialBack).Do([&](platform::HDialog) { Note(); });
  }
  for (int step = 1; step <= 18; ++step) script.Press(kIdTutorialNext);
  Start<TCPerpetualMotion>(5);

  ASSERT_EQ(seen.size(), 35u);
  for (std::size_t step = 0; step < 18; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(seen[step], walk[step].second);
    EXPECT_EQ(scores[step], 0);
  }
  // The lesson's re-deal makes the new draw pile of all 52, the Ace of Spades of pile 3 on top.
  EXPECT_EQ(topAfterRedeal, "AS");
  // Back over the re-deal takes back its last record only: every card on pile 0 again, face
  // up, the gathering still on the history. The next three steps back take the gathering back
  // one pile at a time, and from there each step back takes one record of the script.
  EXPECT_EQ(firstPile[18], 52);
  EXPECT_EQ(seen[18].substr(seen[18].size() - 4), " / 0");
  EXPECT_NE(seen[18], walk[16].second);
  EXPECT_EQ(seen[21], walk[16].second);
  for (std::size_t back = 22; back < 35; ++back) {
    SCOPED_TRACE(back);
    EXPECT_EQ(seen[back], walk[37 - back].second);
  }
  // Past its end the lesson is over and the table plays on under the normal rules.
  EXPECT_EQ(gPrefs.Tutorial[GamePerpetualMotion], 0);
  EXPECT_EQ(gPerpetualMotionTutorial.overlay, nullptr);
  EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(*game)));
}

TEST_F(PerpetualMotionLesson, WithAutothrowOffItsDealsRunOneStepBehind) {
  gPrefs.Autothrow = 0;
  auto& script = ScriptDialog("How to Play");
  script.Do([&](platform::HDialog) { Note(); });
  for (int step = 1; step <= 3; ++step) {
    script.Press(kIdTutorialNext).Do([&](platform::HDialog) { Note(); });
  }
  script.Press(kIdTutorialExit);
  Start<TCPerpetualMotion>(5);
  const auto walk = OracleLines("lesson");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], " /  /  /  / 52");
  EXPECT_EQ(seen[1], seen[0]);  // the move finds no card
  EXPECT_EQ(seen[2], walk[0].second);
  EXPECT_EQ(seen[3], walk[1].second);
  EXPECT_EQ(gPrefs.Tutorial[GamePerpetualMotion], 0);
}

}  // namespace
