// Fitting a column's face-up fan above the bottom of the table: the worked example of six
// face-down and twenty face-up cards, piles that already fit, a fan that opens again, and a
// column so long that even the tightest fan cannot keep it above the line.
#include <gtest/gtest.h>

#include "cards/FanFit.h"
#include "tests/cards/PileFixtures.h"

namespace {

TCPile Column(int faceDown, int faceUp, int upDy) {
  TCPile pile(52, 58, 152, 88, 132, 0, 5, 0, upDy, 146, 600, 49, 12, 10);
  for (int i = 0; i < faceDown + faceUp; ++i)
    pile.Push(pilefix::Card(i % 13, i / 13, i >= faceDown));
  pile.Layout();
  return pile;
}

TEST(FanFit, ColumnsKeepAboveTheBottomAndOpenAgainWhenTheyFit) {
  struct Case {
    int faceDown, faceUp, upDyBefore;
    int upDyAfter, bottomAfter;
    bool changed;
  };
  const Case cases[] = {
      {6, 20, 21, 15, 599, true},   // 152 + 30 + 19 x 21 + 132 = 713 before
      {0, 1, 21, 21, 284, false},   // one card fits as it is
      {6, 5, 21, 21, 398, false},   // 152 + 30 + 4 x 21 + 132 = 398
      {6, 5, 12, 21, 398, true},    // a closed-up fan opens again once the column fits
      {0, 20, 15, 15, 569, false},  // it would not fit at 21, so it stays as it is
      {0, 52, 21, 6, 572, true},    // the whole deck in one column, its top 49 cards shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.faceDown) + " down, " + std::to_string(c.faceUp) + " up");
    TCPile pile = Column(c.faceDown, c.faceUp, c.upDyBefore);
    EXPECT_EQ(FitFanAbove(pile, 600, 21), c.changed);
    EXPECT_EQ(pile.dirty, 1);
    EXPECT_LE(pile.bounds.bottom, 600);
    EXPECT_EQ(pile.downDy, 5);
    EXPECT_EQ(pile.upDy, c.upDyAfter);
    EXPECT_EQ(pile.bounds.bottom, c.bottomAfter);
  }
}

TEST(FanFit, AFanCannotCloseBelowOnePixel) {
  TCPile pile(52, 58, 500, 88, 132, 0, 5, 0, 21, 146, 600, 52, 12, 10);
  for (int i = 0; i < 52; ++i) pile.Push(pilefix::Card(i % 13, i / 13, true));
  EXPECT_TRUE(FitFanAbove(pile, 600, 21));
  EXPECT_EQ(pile.upDy, 1);
  EXPECT_GT(pile.bounds.bottom, 600);  // nothing fits it: it stays as tight as it goes
}

}  // namespace
