// Klondike's rules on laid-out positions: the scoring table in standard and Vegas scoring with
// each move undone, the draw-three edge cases, the Vegas passes, the drag threshold and the
// table's edges, the hand-over-pile corners, the hint cursor and the peek.
#include <gtest/gtest.h>

#include <functional>

#include "platform/VirtualKeys.h"
#include "tests/games/KlondikeTestSupport.h"

namespace {

using namespace klondiketest;

class KlondikeRules : public gameharness::Table {
 public:
  TCKlondike& Game(bool vegas, bool three = false, int autothrow = 0) {
    gPrefs.KlondikeScoring = vegas ? 1 : 0;
    gPrefs.Variant[GameKlondike] = three ? 1 : 0;
    gPrefs.Autothrow = autothrow;
    gKlondikeLastAutothrow = autothrow;
    return Start<TCKlondike>(99);
  }
  void DragPile(const TCPile& from, const TCPile& to) {
    const TCPoint a = TopOf(from);
    const TCPoint b = TopOf(to);
    Drag(a.x, a.y, b.x, b.y);
  }
};

struct ScoreCase {
  const char* name;
  std::function<void(Layout&)> lay;
  std::function<void(KlondikeRules&, TCKlondike&)> act;
  int standard;
  int vegas;
};

TEST_F(KlondikeRules, EveryScoredMoveAndItsUndoInBothScorings) {
  const std::vector<ScoreCase> cases = {
      {"waste to foundation", [](Layout& l) { l.waste = {Up(RankAce, SuitHearts)}; },
       [](KlondikeRules& t, TCKlondike& k) { t.DragPile(*k.waste, *k.foundations[1]); }, 15, 5},
      {"column to foundation", [](Layout& l) { l.columns[0] = {Up(RankAce, SuitSpades)}; },
       [](KlondikeRules& t, TCKlondike& k) { t.DragPile(*k.tableau[0], *k.foundations[0]); }, 10,
       5},
      {"column to foundation by double-click",
       [](Layout& l) {
         l.columns[3] = {Down(RankFive, SuitClubs), Up(RankAce, SuitDiamonds)};
       },
       [](KlondikeRules& t, TCKlondike& k) {
         const TCPoint p = TopOf(*k.tableau[3]);
         t.DoubleClick(p.x, p.y);
       },
       10, 5},
      {"waste to column",
       [](Layout& l) {
         l.columns[0] = {Up(RankKing, SuitSpades)};
         l.waste = {Up(RankQueen, SuitHearts)};
       },
       [](KlondikeRules& t, TCKlondike& k) { t.DragPile(*k.waste, *k.tableau[0]); }, 5, 0},
      {"foundation back to a column",
       [](Layout& l) {
         l.foundations[1] = {Up(RankAce, SuitHearts), Up(RankTwo, SuitHearts)};
         l.columns[2] = {Up(RankThree, SuitSpades)};
       },
       [](KlondikeRules& t, TCKlondike& k) { t.DragPile(*k.foundations[1], *k.tableau[2]); }, -15,
       -5},
      {"turn-over by a click", [](Layout& l) { l.columns[5] = {Down(RankNine, SuitClubs)}; },
       [](KlondikeRules& t, TCKlondike& k) {
         const TCPoint p = TopOf(*k.tableau[5]);
         t.Click(p.x, p.y);
       },
       5, 0},
      {"turn-over by a double-click that the click before left undone: no score",
       [](Layout& l) { l.columns[5] = {Down(RankNine, SuitClubs)}; },
       [](KlondikeRules& t, TCKlondike& k) {
         const TCPoint p = TopOf(*k.tableau[5]);
         t.Post(platform::WmLButtonDblClk, platform::MkLButton, p.x, p.y);
         t.Post(platform::WmLButtonUp, 0, p.x, p.y);
         t.Drain();
       },
       0, 0},
      {"column to column",
       [](Layout& l) {
         l.columns[0] = {Up(RankTen, SuitHearts)};
         l.columns[1] = {Up(RankNine, SuitClubs)};
       },
       [](KlondikeRules& t, TCKlondike& k) { t.DragPile(*k.tableau[1], *k.tableau[0]); }, 0, 0},
  };
  for (bool vegas : {false, true}) {
    for (const ScoreCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (vegas ? " Vegas" : " standard"));
      TCKlondike& k = Game(vegas);
      Layout layout;
      c.lay(layout);
      Lay(k, layout);
      const std::string before = Describe(k);
      gScoreKeeper.SetScore(100);
      c.act(*this, k);
      EXPECT_EQ(gScoreKeeper.Score(-1) - 100, vegas ? c.vegas : c.standard) << Describe(k);
      EXPECT_NE(Describe(k), before);
      ASSERT_EQ(k.history->Count(), 1);
      Key('Z');
      EXPECT_EQ(gScoreKeeper.Score(-1), 100);
      EXPECT_EQ(Describe(k), before);
    }
  }
}

TEST_F(KlondikeRules, TheVegasBalanceCarriedIntoANewDealStaysWithinTheLimits) {
  struct Case {
    int before, dealt, afterAMove;
  };
  // A deal costs 52; at the floor the balance stays there, and a +5 move counts from it.
  const Case cases[] = {
      {-900, -952, -947}, {-980, -999, -994}, {-999, -999, -994}, {999, 947, 952}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    TCKlondike& k = Game(true);
    gScoreKeeper.SetScore(c.before);
    Key('N');
    EXPECT_EQ(gScoreKeeper.Score(-1), c.dealt);
    Layout layout;
    layout.columns[0] = {Up(RankAce, SuitSpades)};
    Lay(k, layout);
    DragPile(*k.tableau[0], *k.foundations[0]);
    EXPECT_EQ(gScoreKeeper.Score(-1), c.afterAMove);
  }
}

TEST_F(KlondikeRules, ACardTakenBackFromItsFoundationIsNotThrownBack) {
  TCKlondike& k = Game(false, false, 1);
  Layout layout;
  layout.foundations[1] = {Up(RankAce, SuitHearts), Up(RankTwo, SuitHearts)};
  layout.columns[2] = {Up(RankThree, SuitSpades)};
  Lay(k, layout);
  DragPile(*k.foundations[1], *k.tableau[2]);
  EXPECT_EQ(k.tableau[2]->Count(), 2);
  EXPECT_EQ(k.foundations[1]->Count(), 1);
}

TEST_F(KlondikeRules, PenaltiesStopAtZeroAndTheirUndoGivesBackOnlyWhatTheyTook) {
  for (bool three : {false, true}) {
    SCOPED_TRACE(three);
    TCKlondike& k = Game(false, three);
    Layout layout;
    layout.waste = {Up(RankFive, SuitHearts), Up(RankSix, SuitClubs)};
    layout.fillStock = false;
    Lay(k, layout);
    gScoreKeeper.SetScore(130);
    Click(TopOf(*k.stock).x, TopOf(*k.stock).y);  // the redeal
    EXPECT_EQ(gScoreKeeper.Score(-1), three ? 110 : 30);
    EXPECT_EQ(k.stock->Count(), 2);
    EXPECT_EQ(k.stock->Top()->rank, RankFive);  // the first card drawn is on top again
    Key('Z');
    EXPECT_EQ(gScoreKeeper.Score(-1), 130);
    gScoreKeeper.SetScore(30);
    Key(platform::VkSpace);  // stock empty again after the undo: another redeal
    EXPECT_EQ(gScoreKeeper.Score(-1), three ? 10 : 0);
    Key('Z');
    EXPECT_EQ(gScoreKeeper.Score(-1), 30);
    EXPECT_EQ(k.waste->Count(), 2);

    // An empty stock and an empty waste: a click does nothing, nor does Space.
    k.waste->Clear();
    Click(TopOf(*k.stock).x, TopOf(*k.stock).y);
    Key(platform::VkSpace);
    EXPECT_EQ(gScoreKeeper.Score(-1), 30);
    EXPECT_TRUE(platform::test::DialogsShown().empty());
  }
}

TEST_F(KlondikeRules, DrawThreeWithTwoCardsLeftAndItsUndo) {
  TCKlondike& k = Game(false, true);
  Layout layout;
  layout.stock = {Down(RankSeven, SuitSpades), Down(RankEight, SuitHearts)};
  layout.fillStock = false;
  Lay(k, layout);
  Key(platform::VkSpace);
  ASSERT_EQ(k.waste->Count(), 2);
  EXPECT_EQ(k.waste->visibleCount, 2);
  EXPECT_EQ(k.waste->Top()->rank, RankSeven);
  ASSERT_EQ(k.history->Count(), 1);
  EXPECT_EQ(k.history->Newest()->count, 2);
  Key('Z');
  ASSERT_EQ(k.stock->Count(), 2);
  EXPECT_EQ(k.stock->CardAt(0).rank, RankSeven);
  EXPECT_EQ(k.stock->CardAt(1).rank, RankEight);
  EXPECT_FALSE(k.stock->CardAt(0).faceUp);
  EXPECT_FALSE(k.stock->CardAt(1).faceUp);

  // A full draw of three shows three, fanned; lifting the top one shows two.
  layout.stock = {Down(RankTwo, SuitClubs), Down(RankSeven, SuitSpades),
                  Down(RankEight, SuitHearts), Down(RankNine, SuitHearts)};
  Lay(k, layout);
  Key(platform::VkSpace);
  EXPECT_EQ(k.waste->visibleCount, 3);
  EXPECT_EQ(k.waste->Top()->rank, RankSeven);
  const TCPoint top = TopOf(*k.waste);
  EXPECT_EQ(top.x, 157 + 40 + 44);
  Click(top.x, top.y);
  EXPECT_EQ(k.waste->visibleCount, 2);
  EXPECT_EQ(k.hand->Count(), 1);
  Key('Z');  // the selected card goes back into the fan first, then the draw is undone
  EXPECT_EQ(k.stock->Count(), 4);
  EXPECT_TRUE(k.waste->IsEmpty());
  EXPECT_TRUE(k.hand->IsEmpty());
}

TEST_F(KlondikeRules, VegasPassesAreLimitedAndUndoGivesAPassBack) {
  TCKlondike& k = Game(true, true);
  Layout layout;
  layout.waste = {Up(RankFive, SuitHearts)};
  layout.fillStock = false;
  Lay(k, layout);
  EXPECT_EQ(gKlondikeRedealsLeft, 2);
  Key(platform::VkSpace);
  EXPECT_EQ(gKlondikeRedealsLeft, 1);
  Key('Z');
  EXPECT_EQ(gKlondikeRedealsLeft, 2);
  Key(platform::VkSpace);
  Key(platform::VkSpace);  // draws the card again
  Key(platform::VkSpace);
  EXPECT_EQ(gKlondikeRedealsLeft, 0);
  EXPECT_TRUE(platform::test::DialogsShown().empty());
  Key(platform::VkSpace);
  Key(platform::VkSpace);  // the third pass is refused: the game is lost
  ASSERT_EQ(platform::test::DialogsShown().size(), 1u);
  EXPECT_EQ(platform::test::DialogsShown()[0].templateCaption, "Congratulations!");
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  Key(platform::VkSpace);  // not lost a second time
  EXPECT_EQ(platform::test::DialogsShown().size(), 1u);

  // Vegas draw one has no second pass at all, even with an empty waste.
  TCKlondike& one = Game(true, false);
  Lay(one, layout);
  one.waste->Clear();
  Key(platform::VkSpace);
  EXPECT_EQ(platform::test::DialogsShown().size(), 2u);
}

TEST_F(KlondikeRules, TheHandFollowsThePointerPastTheThresholdAndStaysOnTheTable) {
  TCKlondike& k = Game(false);
  Layout layout;
  layout.columns[3] = {Up(RankNine, SuitClubs)};
  Lay(k, layout);
  const TCPoint p = TopOf(*k.tableau[3]);  // (401, 167); the card lies at (357, 152)
  Post(platform::WmLButtonDown, platform::MkLButton, p.x, p.y);
  Drain();
  ASSERT_EQ(k.hand->Count(), 1);
  struct Move {
    int flags, x, y;
    int handX, handY, moved;
  };
  using namespace platform;
  const Move moves[] = {
      {MkLButton, p.x + 10, p.y, 357, 152, 0},       // within 10 pixels: the hand stays
      {MkLButton, p.x + 11, p.y, 368, 152, 1},       // 11: it follows
      {MkLButton, p.x + 3, p.y - 4, 368, 152, 1},    // back within 10: frozen where it was
      {MkLButton, 900, p.y + 50, 800 - 88, 202, 1},  // the right bound stays at 800
      {MkLButton, 500, -40, 456, 0, 1},              // the top stays at 0
      {MkRButton, 100, 300, 456, 0, 1},              // the right button alone drags nothing
  };
  for (const Move& m : moves) {
    k.OnMouseMove(m.flags, m.x, m.y);
    EXPECT_EQ(k.hand->x, m.handX) << m.x << "," << m.y;
    EXPECT_EQ(k.hand->y, m.handY) << m.x << "," << m.y;
    EXPECT_EQ(k.moved, m.moved);
  }
  k.dragging = 1;
  k.OnMouseMove(MkControl, 100, 300);
  EXPECT_EQ(k.dragging, 1);
  k.OnMouseMove(0, 100, 300);
  EXPECT_EQ(k.dragging, 0);
  Post(WmLButtonUp, 0, 500, 0);
  Drain();
  // No target: it glided back where it was lifted and stays selected.
  EXPECT_EQ(k.hand->x, 357);
  EXPECT_EQ(k.hand->y, 152);
  EXPECT_EQ(k.hand->Count(), 1);
  EXPECT_EQ(k.hand->backgroundSaved, 0);
}

TEST_F(KlondikeRules, TheHandIsOverAPileWhenOneCornerIsInsideItsBounds) {
  TCKlondike& k = Game(false);
  Layout layout;
  layout.columns[3] = {Up(RankNine, SuitClubs)};
  Lay(k, layout);
  const TCPoint p = TopOf(*k.tableau[3]);
  Post(platform::WmLButtonDown, platform::MkLButton, p.x, p.y);
  Drain();
  const TCPile& target = *k.tableau[5];  // bounds (557, 152) to (645, 284)
  struct Case {
    int x, y, over;
  };
  const Case cases[] = {
      {557 - 88 + 1, 152 - 132 + 1, 1},  // only the bottom-right corner inside
      {644, 283, 1},                     // only the top-left corner, on the last pixel
      {645, 200, 0},                     // the right edge is outside
      {557 - 88, 200, 1},                // the right corner on the left edge is inside
      {557 - 89, 200, 0},
      {600, 152 - 133, 0},  // just above
      {644, 152 - 132, 1},  // bottom-left corner on the top edge
  };
  for (const Case& c : cases) {
    k.hand->x = c.x;
    k.hand->y = c.y;
    EXPECT_EQ(k.HandOverPile(&target), c.over) << c.x << "," << c.y;
  }
  Post(platform::WmLButtonUp, 0, p.x, p.y);
  Drain();
  k.hand->x = 600;
  k.hand->y = 200;
  EXPECT_EQ(k.HandOverPile(&target), 0);  // a selected hand is over nothing
}

TEST_F(KlondikeRules, HintsShowLegalTargetsButNeverAFaceDownCard) {
  TCKlondike& k = Game(false);
  Layout layout;
  layout.columns[0] = {Up(RankNine, SuitSpades)};
  layout.columns[1] = {Up(RankNine, SuitHearts)};
  layout.waste = {Up(RankEight, SuitHearts)};
  layout.stock = {Down(RankEight, SuitDiamonds)};
  layout.fillStock = false;
  Lay(k, layout);
  using namespace platform;
  const TCPoint w = TopOf(*k.waste);
  Post(WmLButtonDown, MkLButton, w.x, w.y);
  Post(WmMouseMove, MkLButton, TopOf(*k.tableau[0]).x, TopOf(*k.tableau[0]).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Hint);
  Post(WmMouseMove, MkLButton, TopOf(*k.tableau[1]).x, TopOf(*k.tableau[1]).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
  gPrefs.Hints = 0;
  Post(WmMouseMove, MkLButton, TopOf(*k.tableau[0]).x, TopOf(*k.tableau[0]).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
  gPrefs.Hints = 1;
  Post(WmLButtonUp, 0, TopOf(*k.tableau[0]).x, TopOf(*k.tableau[0]).y);
  Drain();
  EXPECT_EQ(k.tableau[0]->Count(), 2);

  // The stock's face-down card, dragged over a column it would fit, shows nothing.
  const TCPoint s = TopOf(*k.stock);
  Post(WmLButtonDown, MkLButton, s.x, s.y);
  Post(WmMouseMove, MkLButton, TopOf(*k.tableau[0]).x, TopOf(*k.tableau[0]).y + 30);
  Drain();
  ASSERT_EQ(k.hand->Count(), 1);
  EXPECT_FALSE(k.hand->Top()->faceUp);
  Post(WmMouseMove, MkLButton, TopOf(*k.tableau[1]).x, TopOf(*k.tableau[1]).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
  Post(WmLButtonUp, 0, TopOf(*k.tableau[1]).x, TopOf(*k.tableau[1]).y);
  Drain();
  EXPECT_EQ(k.tableau[1]->Count(), 1);  // refused there; a drop on the table is a draw
}

TEST_F(KlondikeRules, ARightPressPeeksAtACoveredCard) {
  TCKlondike& k = Game(false);
  Layout layout;
  layout.columns[2] = {Down(RankTwo, SuitClubs), Up(RankNine, SuitHearts), Up(RankEight, SuitClubs),
                       Up(RankSeven, SuitHearts)};
  Lay(k, layout);
  const TCPoint covered = CardOf(*k.tableau[2], 2);  // the Nine
  EXPECT_EQ(k.OnRButtonDown(covered.x, covered.y), 1);
  EXPECT_EQ(k.tableau[2]->highlighted, 1);
  k.OnRButtonUp(covered.x, covered.y);
  EXPECT_EQ(k.tableau[2]->highlighted, -1);
  EXPECT_EQ(k.OnRButtonDown(780, 580), 0);  // nothing there: the menu bar may open
}

TEST_F(KlondikeRules, AnUndoWithNothingToTakeBackStillCostsFiveSeconds) {
  platform::test::SetTickStepPerReading(0);
  TCKlondike& k = Game(false);
  (void)k;
  const int before = gScoreKeeper.Time(-1);
  Key('Z');
  Key(platform::VkBack);
  EXPECT_EQ(gScoreKeeper.Time(-1), before + 10);
}

}  // namespace
