// Yukon played through the window messages of the mouse and keys: the deal against the
// independent oracle's frozen tables, the building rules under Normal and Russian rules as a
// table of cases, runs lifted in any order, the scoring table with undo, face-down cards that
// can only be turned, the fitted fans, Autothrow, and Space doing nothing.
#include <gtest/gtest.h>

#include "cards/GameServices.h"
#include "platform/VirtualKeys.h"
#include "tests/games/YukonTestSupport.h"

namespace {

using namespace yukontest;
using gameharness::AllCardsOnceIn;

class Yukon : public gameharness::Table {
 protected:
  TCYukon& Deal(std::uint32_t seed, bool russian = false, int autothrow = 0) {
    gPrefs.Autothrow = autothrow;
    gYukonLastAutothrow = autothrow;
    gPrefs.Variant[GameYukon] = russian ? 1 : 0;
    return Start<TCYukon>(seed);
  }
  static int Score() { return gScoreKeeper.Score(-1); }
  static void DragCard(const TCPoint& from, const TCPile& to) {
    Drag(from.x, from.y, Spot(to).x, Spot(to).y);
  }
};

TEST_F(Yukon, TheDealMatchesTheOracleForFixedSeeds) {
  const auto deals = oraclefiles::ReadDeals("yukon-deals.txt");
  ASSERT_EQ(deals.size(), 3u);
  for (const auto& [seed, expected] : deals) {
    SCOPED_TRACE(seed);
    TCYukon& y = Deal(seed);
    EXPECT_EQ(OracleLines(y), expected);
    EXPECT_TRUE(y.stock->IsEmpty());
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(y)));
    EXPECT_EQ(gScoreKeeper.tableName, std::string("YukonN"));
  }
  Deal(1, true);
  EXPECT_EQ(gScoreKeeper.tableName, std::string("YukonR"));
}

// Where a run may go: its bottom card one rank below the column's top, of the other colour
// (Normal) or of the same suit (Russian); a King, and only a King, onto an empty column.
TEST_F(Yukon, BuildingRulesUnderNormalAndRussianRules) {
  struct Case {
    const char* what;
    TCCard target;  // column 1's top card; unset for an empty column
    TCCard moved;   // the bottom of the run lifted from column 0
    bool normal, russian;
  };
  const TCCard none;
  const Case cases[] = {
      {"a red Seven on a black Eight", Up(7, 0), Up(6, 1), true, false},
      {"the Seven of Hearts on the Eight of Hearts", Up(7, 1), Up(6, 1), false, true},
      {"a black Seven on a black Eight of another suit", Up(7, 0), Up(6, 2), false, false},
      {"a Six on an Eight", Up(7, 0), Up(5, 1), false, false},
      {"a King on an empty column", none, Up(12, 1), true, true},
      {"a Queen on an empty column", none, Up(11, 1), false, false},
      {"nothing on an Ace", Up(0, 0), Up(12, 1), false, false},
  };
  for (bool russian : {false, true}) {
    TCYukon& y = Deal(1, russian);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (russian ? " (Russian)" : " (Normal)"));
      Layout l;
      // The run: its bottom card with two cards on it in no order at all.
      l.columns[0] = {Down(3, 3), c.moved, Up(1, 3), Up(9, 2)};
      if (c.target.rank >= 0) l.columns[1] = {c.target};
      l.columns[2] = {Up(4, 3)};
      Lay(y, l);
      const int before = Score();
      DragCard(CardOf(*y.tableau[0], 2), *y.tableau[1]);
      const bool fits = russian ? c.russian : c.normal;
      EXPECT_EQ(y.tableau[1]->Count(), (c.target.rank >= 0 ? 1 : 0) + (fits ? 3 : 0));
      EXPECT_EQ(Score(), fits ? std::max(before - 1, 0) : before);
      if (!fits) {
        // The run glided back and waits in the hand over its column.
        EXPECT_EQ(y.hand->Count(), 3);
        EXPECT_EQ(y.hand->source, y.tableau[0]);
      }
    }
  }
}

TEST_F(Yukon, EveryMoveScoresAndItsUndoGivesBackTheScoreBeforeIt) {
  TCYukon& y = Deal(1);
  struct Row {
    const char* what;
    Layout layout;
    std::function<void()> act;
    int change;
  };
  Layout base;
  base.columns = {{Down(9, 0), Up(0, 1)}, {Up(6, 1)}, {Up(12, 0)}, {Up(5, 2)}, {Up(5, 1)}, {}, {}};
  base.foundations[2] = {Up(0, 2), Up(1, 2), Up(2, 2), Up(3, 2), Up(4, 2)};
  const std::vector<Row> rows = {
      {"a card to its foundation", base,
       [&] { DoubleClick(TopOf(*y.tableau[0]).x, TopOf(*y.tableau[0]).y); }, 10},
      {"a face-down card turned",
       [&] {
         Layout l = base;
         l.columns[0] = {Down(9, 0)};
         return l;
       }(),
       [&] { Click(TopOf(*y.tableau[0]).x, TopOf(*y.tableau[0]).y); }, 5},
      {"a run dropped on a column", base,
       [&] { DragCard(CardOf(*y.tableau[3], 0), *y.tableau[1]); }, -1},
      {"a card taken down from its foundation", base,
       [&] { DragCard(TopOf(*y.foundations[2]), *y.tableau[4]); }, -11},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Lay(y, row.layout);
    gScoreKeeper.SetScore(50);
    const std::string table = Describe(y);
    row.act();
    EXPECT_EQ(Score(), 50 + row.change);
    EXPECT_TRUE(y.hand->IsEmpty());
    Key('Z');
    EXPECT_EQ(Score(), 50);
    EXPECT_EQ(Describe(y), table);
  }
  // At the floor: the run's point is not taken, and the undo gives back nothing more.
  Lay(y, base);
  gScoreKeeper.SetScore(0);
  DragCard(CardOf(*y.tableau[3], 0), *y.tableau[1]);
  EXPECT_EQ(y.tableau[1]->Count(), 2);
  EXPECT_EQ(Score(), 0);
  Key('Z');
  EXPECT_EQ(Score(), 0);
}

TEST_F(Yukon, AFaceDownCardIsOnlyTurnedNeverMovedOrHinted) {
  TCYukon& y = Deal(1);
  Layout l;
  l.columns = {{Up(3, 3), Down(0, 0)}, {Up(1, 1)}, {}, {}, {}, {}, {}};
  Lay(y, l);
  using namespace platform;
  // The hidden Ace of Spades would fit the empty foundation and the red Two.
  const TCPoint a = TopOf(*y.tableau[0]);
  Post(WmLButtonDown, MkLButton, a.x, a.y);
  Post(WmMouseMove, MkLButton, TopOf(*y.foundations[0]).x, TopOf(*y.foundations[0]).y);
  Drain();
  EXPECT_TRUE(y.hand->IsEmpty());
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
  Post(WmLButtonUp, 0, TopOf(*y.foundations[0]).x, TopOf(*y.foundations[0]).y);
  Drain();
  EXPECT_TRUE(y.foundations[0]->IsEmpty());
  DragCard(a, *y.tableau[1]);
  EXPECT_EQ(y.tableau[1]->Count(), 1);
  EXPECT_FALSE(y.tableau[0]->Top()->faceUp);
  // A click turns it over for five points; then it may go up.
  Click(a.x, a.y);
  EXPECT_TRUE(y.tableau[0]->Top()->faceUp);
  EXPECT_EQ(Score(), 5);
  DragCard(TopOf(*y.tableau[0]), *y.foundations[0]);
  EXPECT_EQ(CardsOf(*y.foundations[0]), "AS |");
}

TEST_F(Yukon, HintsShowWhereARunGoesAndAFoundationOnlyForOneCard) {
  TCYukon& y = Deal(1);
  Layout l;
  l.columns = {{Up(1, 0), Up(0, 0)}, {Up(2, 1)}, {}, {}, {}, {}, {}};
  Lay(y, l);
  using namespace platform;
  const TCPoint two = CardOf(*y.tableau[0], 1);
  Post(WmLButtonDown, MkLButton, two.x, two.y);
  Post(WmMouseMove, MkLButton, TopOf(*y.tableau[1]).x, TopOf(*y.tableau[1]).y);
  Drain();
  ASSERT_EQ(y.hand->Count(), 2);
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Hint);
  Post(WmMouseMove, MkLButton, TopOf(*y.tableau[2]).x, TopOf(*y.tableau[2]).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
  Post(WmMouseMove, MkLButton, TopOf(*y.foundations[0]).x, TopOf(*y.foundations[0]).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);  // two cards never go up together
  Post(WmLButtonUp, 0, TopOf(*y.tableau[1]).x, TopOf(*y.tableau[1]).y);
  Drain();
  EXPECT_EQ(CardsOf(*y.tableau[1]), "3H 2S AS |");
}

TEST_F(Yukon, ALongColumnClosesItsFanToStayOnTheScreenAndOpensAgain) {
  TCYukon& y = Deal(1);
  auto card = [](int v, bool up) { return up ? Up(v % 13, v / 13) : Down(v % 13, v / 13); };
  Layout l;
  for (int v = 0; v < 6; ++v) l.columns[0].push_back(card(v, false));
  for (int v = 13; v < 24; ++v) l.columns[0].push_back(card(v, true));
  l.columns[0].push_back(card(33, true));  // the Eight of Clubs on top
  l.columns[1].push_back(card(45, true));  // the Seven of Diamonds with seven cards on it
  for (int v = 26; v < 33; ++v) l.columns[1].push_back(card(v, true));
  Lay(y, l);
  EXPECT_EQ(y.tableau[0]->upDy, 21);
  // Dropped on the Eight: six face-down and twenty face-up cards, which at 21 pixels would
  // reach y 713; the fan closes to 15 pixels and the column ends at 599.
  DragCard(CardOf(*y.tableau[1], 7), *y.tableau[0]);
  EXPECT_EQ(y.tableau[0]->Count(), 26);
  EXPECT_TRUE(y.tableau[1]->IsEmpty());
  EXPECT_EQ(y.tableau[0]->upDy, 15);
  EXPECT_EQ(y.tableau[0]->bounds.bottom, 599);
  Key('Z');
  EXPECT_EQ(y.tableau[1]->Count(), 8);
  EXPECT_EQ(y.tableau[0]->upDy, 21);
  EXPECT_LE(y.tableau[0]->bounds.bottom, 600);
}

TEST_F(Yukon, AutothrowTurnsCardsAndSendsLowCardsUnderNormalRulesAnyUnderRussian) {
  for (bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "Russian" : "Normal");
    TCYukon& y = Deal(1, russian);
    Layout l;
    l.foundations[0] = {Up(0, 0), Up(1, 0), Up(2, 0)};
    l.columns = {{Up(3, 0)}, {Up(9, 1), Down(0, 1)}, {}, {}, {}, {}, {}};
    Lay(y, l);
    gPrefs.Autothrow = 1;
    y.BuildScreen(0, 1);
    // The hidden Ace is turned (+5) and goes up (+10); the Four of Spades goes up only under
    // Russian rules (an empty foundation holds Normal rules to Aces and Twos).
    EXPECT_EQ(CardsOf(*y.foundations[1]), "AH |");
    EXPECT_EQ(y.foundations[0]->Count(), russian ? 4 : 3);
    EXPECT_EQ(Score(), russian ? 25 : 15);
    // One undo takes back the last move; the turn-over goes with the move before it.
    for (int guard = 0; y.history->Count() > 0 && guard < 5; ++guard) Key('Z');
    EXPECT_EQ(Score(), 0);
    gPrefs.Autothrow = 0;
    y.BuildScreen(0, 1);
  }
}

TEST_F(Yukon, SpaceDoesNothingTheOtherKeysDealAndUndo) {
  platform::test::SetTickStepPerReading(0);
  TCYukon& y = Deal(7);
  const std::string table = Describe(y);
  Key(platform::VkSpace);
  EXPECT_EQ(Describe(y), table);
  EXPECT_EQ(y.history->Count(), 0);
  Key('R');
  EXPECT_EQ(Describe(y), table);
  Key(platform::VkF2);
  EXPECT_NE(Describe(y), table);
  const int time = gScoreKeeper.Time(-1);
  Key(platform::VkBack);
  EXPECT_EQ(gScoreKeeper.Time(-1), time + 5);
}

}  // namespace
