// Spiderette through the window messages: the frozen deals of the independent oracle, the run
// pick-up of both rule sets, the drop rule and its refusals, the row deal, the scoring table with
// every move undone, finished suits carried up and the suit sort that wins, the fitted fans,
// Autothrow switched on mid-game, hints, the finished game, and records that do not fit.
#include <gtest/gtest.h>

#include <map>

#include "cards/GameServices.h"
#include "platform/VirtualKeys.h"
#include "tests/games/SpideretteTestSupport.h"

namespace {

using namespace spiderettetest;
using gameharness::AllCardsOnceIn;

enum Suit { S, H, C, D };

class Spiderette : public Fixture {};

TEST_F(Spiderette, DealsMatchTheOracleUnderBothRules) {
  const auto deals = oraclefiles::ReadDeals("spiderette-deals.txt");
  ASSERT_EQ(deals.size(), 3u);
  for (int full : {0, 1}) {
    gPrefs.Variant[GameSpiderette] = full;
    for (const auto& [seed, expected] : deals) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " full " << full);
      TCSpiderette& s = Deal(seed);
      EXPECT_EQ(OracleLines(s), expected);
      EXPECT_TRUE(AllCardsOnceIn(AllPiles(s)));
      EXPECT_EQ(gScoreKeeper.tableName, std::string(full ? "SpideretteF" : "SpideretteB"));
      EXPECT_EQ(s.history->Count(), 0);
    }
  }
  // The same seed deals the same table; another seed another.
  const std::string one = Describe(Deal(77));
  EXPECT_EQ(Describe(Deal(77)), one);
  EXPECT_NE(Describe(Deal(78)), one);
}

struct LiftCase {
  const char* what;
  std::vector<TCCard> column;
  int pressDepth;
  int babyLifts;
  int fullLifts;
};

TEST_F(Spiderette, APressLiftsTheRunItsRulesAllow) {
  const LiftCase cases[] = {
      {"9H 8S 7C from the nine", {Down(3, S), Up(8, H), Up(7, S), Up(6, C)}, 2, 3, 1},
      {"one suit from the nine", {Up(8, H), Up(7, H), Up(6, H)}, 2, 3, 3},
      {"5 9 8 from the five lifts 9 8", {Up(4, D), Up(8, S), Up(7, S)}, 2, 2, 2},
      {"never below the pressed card", {Up(9, C), Up(8, C), Up(7, C)}, 1, 2, 2},
      {"a face-down card stops the run", {Down(9, D), Up(8, C), Up(7, C)}, 2, 2, 2},
  };
  for (int full : {0, 1}) {
    gPrefs.Variant[GameSpiderette] = full;
    for (const LiftCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " full " << full);
      TCSpiderette& s = Deal(1);
      Lay(s,
          {c.column, {Up(12, S)}, {Up(12, H)}, {Up(12, C)}, {Up(12, D)}, {Up(11, S)}, {Up(11, H)}});
      const TCPoint p = Spot(*s.tableau[0], c.pressDepth);
      Post(platform::WmLButtonDown, platform::MkLButton, p.x, p.y);
      Drain();
      EXPECT_EQ(s.hand->Count(), full ? c.fullLifts : c.babyLifts);
      Post(platform::WmLButtonUp, 0, p.x, p.y);
      Drain();
      EXPECT_TRUE(AllCardsOnceIn(AllPiles(s)));
    }
  }
}

TEST_F(Spiderette, DropsFollowTheRankAndRefusalsGoBack) {
  TCSpiderette& s = Deal(1);
  // t0 ends with an Ace, t1 a Two, t2 a face-down card, t3 a Nine, t4 a King, t5 empty.
  Lay(s, {{Up(0, H)}, {Up(1, C)}, {Up(5, S), Down(4, D)}, {Up(8, S)}, {Up(12, D)}, {}, {Up(7, H)}});
  const std::string before = Describe(s);
  const std::string heldBack = Describe(s);
  struct Refusal {
    int from, depth, to;
  };
  // Nothing on an Ace; not two ranks apart; not on a face-down card; a King not on a card.
  for (const Refusal r : {Refusal{1, 0, 0}, Refusal{6, 0, 1}, Refusal{1, 0, 2}, Refusal{4, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << r.from << " to " << r.to);
    DragCard(*s.tableau[r.from], r.depth, *s.tableau[r.to]);
    // The refused card glided back and is held over its source; a press on the felt lets go.
    EXPECT_EQ(s.hand->Count(), 1);
    EXPECT_EQ(s.hand->source, s.tableau[r.from]);
    Click(50, 500);
    EXPECT_EQ(Describe(s), before);
    EXPECT_TRUE(s.hand->IsEmpty());
    EXPECT_EQ(Score(), 0);
  }
  // A face-down card is never lifted, so never dropped elsewhere; a click turns it over.
  DragCard(*s.tableau[2], 0, *s.tableau[4]);
  EXPECT_EQ(Describe(s), heldBack);
  ClickOn(*s.tableau[2]);
  EXPECT_EQ(CardsOf(*s.tableau[2]), "6S 5D |");
  EXPECT_EQ(Score(), 10);
  // One rank down in any suit; any card into an empty column.
  DragCard(*s.tableau[0], 0, *s.tableau[1]);
  EXPECT_EQ(CardsOf(*s.tableau[1]), "2C AH |");
  DragCard(*s.tableau[4], 0, *s.tableau[5]);
  EXPECT_EQ(CardsOf(*s.tableau[5]), "KD |");
  EXPECT_EQ(Score(), 8);
  EXPECT_TRUE(AllCardsOnceIn(AllPiles(s)));
}

TEST_F(Spiderette, ClickClickMovesAHeldRunAndAPressElsewhereLiftsThere) {
  TCSpiderette& s = Deal(1);
  Lay(s, {{Up(9, H)}, {Up(8, S)}, {Up(3, D)}, {Up(12, C)}, {Up(12, H)}, {Up(12, S)}, {Up(12, D)}});
  ClickOn(*s.tableau[1]);
  EXPECT_EQ(s.hand->Count(), 1);  // held over its source
  ClickOn(*s.tableau[2]);         // does not take the nine: the four is lifted instead
  EXPECT_EQ(CardsOf(*s.hand), "4D |");
  EXPECT_EQ(CardsOf(*s.tableau[1]), "9S |");
  ClickOn(*s.tableau[1]);
  ClickOn(*s.tableau[0]);
  EXPECT_EQ(CardsOf(*s.tableau[0]), "TH 9S |");
  EXPECT_TRUE(s.hand->IsEmpty());
  EXPECT_EQ(Score(), 0);  // -1 held at zero
}

TEST_F(Spiderette, RowDealsAndTheirRefusal) {
  TCSpiderette& s = Deal(5);
  const std::string dealt = Describe(s);
  // A row to each column, face up, -7; the fourth row gives the last three cards, -3.
  gScoreKeeper.SetScore(100);
  for (int row = 0; row < 3; ++row) {
    ClickOn(*s.stock);
    EXPECT_EQ(s.stock->Count(), 24 - 7 * (row + 1));
  }
  EXPECT_EQ(Score(), 79);
  Key(platform::VkSpace);
  EXPECT_EQ(s.stock->Count(), 0);
  EXPECT_EQ(Score(), 76);
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(s.tableau[c]->Count(), c + 1 + (c < 3 ? 4 : 3)) << c;
    EXPECT_TRUE(s.tableau[c]->Top()->faceUp);
  }
  EXPECT_TRUE(AllCardsOnceIn(AllPiles(s)));
  // Undone row by row back to the deal, with the scores they had.
  for (int score : {79, 86, 93, 100}) {
    Key('Z');
    EXPECT_EQ(Score(), score);
  }
  EXPECT_EQ(Describe(s), dealt);

  // With an empty column nothing is dealt and the player is told why.
  Lay(s, {{Up(4, S)}, {}, {Up(4, H)}});
  const std::string before = Describe(s);
  ClickOn(*s.stock);
  Key(platform::VkSpace);
  EXPECT_EQ(Describe(s), before);
  const auto& shown = platform::test::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "All stacks must have at least one card.");
  EXPECT_EQ(shown[0].caption, "");
  EXPECT_EQ(s.history->Count(), 0);
}

TEST_F(Spiderette, TheScoringTableWithEveryMoveUndone) {
  TCSpiderette& s = Deal(1);
  // A run to move, a card to turn, a row to deal, and a suit that a drop completes.
  std::vector<TCCard> almost = KingToAce({S});
  almost.pop_back();  // the Ace of spades lies elsewhere
  Lay(s, {{Down(4, H), Up(0, S)},
          almost,
          {Up(9, D)},
          {Up(8, C)},
          {Up(12, C)},
          {Up(11, H)},
          {Up(12, D)}});
  gScoreKeeper.SetScore(200);
  struct Step {
    const char* what;
    std::function<void()> act;
    int change;
  };
  const Step steps[] = {
      {"a run moved", [&] { DragCard(*s.tableau[3], 0, *s.tableau[2]); }, -1},
      {"a card turned", [&] { ClickOn(*s.tableau[3]); }, 0},  // an empty column: no turn
      {"the ace up completes the suit", [&] { DragCard(*s.tableau[0], 0, *s.tableau[1]); },
       -1 + 50},
      {"a card turned", [&] { ClickOn(*s.tableau[0]); }, 10},
      {"the five into the empty column", [&] { DragCard(*s.tableau[0], 0, *s.tableau[1]); }, -1},
      {"a run moved", [&] { DragCard(*s.tableau[2], 1, *s.tableau[0]); }, -1},
  };
  std::vector<std::string> tables = {Describe(s)};
  std::vector<int> scores = {Score()};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(Score(), scores.back() + step.change);
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(s)));
    if (Describe(s) != tables.back()) {
      tables.push_back(Describe(s));
      scores.push_back(Score());
    }
  }
  EXPECT_EQ(s.foundation->Count(), 13);
  EXPECT_EQ(s.tableau[1]->Count(), 1);
  // Undo gives back earlier tables with their exact scores (a turn-over goes with the move
  // before it; a drop that completed a suit is two records), the suit King at the bottom.
  std::map<std::string, int> earlier;
  for (std::size_t i = 0; i < tables.size(); ++i) earlier[tables[i]] = scores[i];
  int undone = 0;
  while (s.history->Count() > 0) {
    Key('Z');
    const auto found = earlier.find(Describe(s));
    if (found == earlier.end()) {
      // Only the table between the drop and its suit carried up is new.
      EXPECT_EQ(undone++, 0) << Describe(s);
      EXPECT_EQ(CardsOf(*s.tableau[1]).substr(0, 6), "KS QS ");
      continue;
    }
    EXPECT_EQ(Score(), found->second);
  }
  EXPECT_EQ(Describe(s), tables[0]);
  EXPECT_EQ(Score(), 200);
}

TEST_F(Spiderette, OnlyAnExactOneSuitColumnGoesUp) {
  struct Case {
    const char* what;
    std::vector<TCCard> column;
    bool goesUp;
  };
  std::vector<TCCard> outOfOrder = KingToAce({H});
  std::swap(outOfOrder[4], outOfOrder[5]);
  std::vector<TCCard> onOthers = KingToAce({H});
  onOthers.insert(onOthers.begin(), Up(4, S));
  const Case cases[] = {
      {"King to Ace of hearts", KingToAce({H}), true},
      {"a gap inside, the top cards of one suit", outOfOrder, false},
      {"the run lies on another card", onOthers, false},
      {"mixed suits with Autothrow off", KingToAce({H, H, H, H, H, H, H, H, H, H, H, C}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCSpiderette& s = Deal(2);
    std::vector<TCCard> column = c.column;
    const TCCard ace = column.back();
    column.pop_back();
    // The drop of the ace (from t1) completes the column.
    Lay(s, {column, {ace}, {Up(12, D)}, {Up(12, C)}, {Up(11, D)}, {Up(10, D)}, {Up(9, D)}});
    gScoreKeeper.SetScore(100);
    DragCard(*s.tableau[1], 0, *s.tableau[0]);
    EXPECT_EQ(s.foundation->Count(), c.goesUp ? 13 : 0);
    EXPECT_EQ(Score(), c.goesUp ? 149 : 99);
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(s)));
  }
}

TEST_F(Spiderette, FourMixedRunsAreSortedAndWonWithAutothrow) {
  for (int full : {0, 1}) {
    SCOPED_TRACE(full);
    gPrefs.Variant[GameSpiderette] = full;
    gPrefs.Autothrow = 1;
    gSpideretteLastAutothrow = 1;
    TCSpiderette& s = Deal(3);
    std::vector<std::vector<TCCard>> runs = {KingToAce({S, H}), KingToAce({H, C, D}),
                                             KingToAce({C, S, D, H}), KingToAce({D})};
    // Each rank's four cards are of four suits: make them so, run by run.
    for (int rank = 0; rank < 13; ++rank) {
      bool used[4] = {};
      for (auto& run : runs) {
        TCCard& card = run[static_cast<std::size_t>(12 - rank)];
        while (used[card.suit]) card = Up(card.rank, (card.suit + 1) % 4);
        used[card.suit] = true;
      }
    }
    const TCCard ace = runs[0].back();
    runs[0].pop_back();
    Lay(s, {runs[0], runs[1], runs[2], runs[3], {ace}}, false);
    ASSERT_TRUE(AllCardsOnceIn(AllPiles(s)));
    gScoreKeeper.SetScore(100);
    platform::test::ScriptDialog("Congratulations!").Press(platform::IdOk);
    platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
    DragCard(*s.tableau[4], 0, *s.tableau[0]);
    EXPECT_EQ(s.foundation->Count(), 52);
    EXPECT_TRUE(gScoreKeeper.IsFinished());
    // The sort's moves are the records between the drop and the four suits carried up.
    const int sortMoves = s.history->Count() - 1 - 4;
    EXPECT_GT(sortMoves, 0);
    EXPECT_EQ(sortMoves % 3, 0);
    EXPECT_EQ(Score(), 100 - 1 - sortMoves + 4 * 50 + 100);
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(s)));
    // Finished: the mouse does nothing to the table; a key still works.
    const std::string won = Describe(s);
    ClickOn(*s.stock);
    DragCard(*s.tableau[0], 0, *s.tableau[1]);
    EXPECT_EQ(Describe(s), won);
    Key('Z');
    EXPECT_FALSE(gScoreKeeper.IsFinished());
    EXPECT_EQ(s.foundation->Count(), 39);
    // The score before the last carry: its 50 and the win's 100 are both taken back.
    EXPECT_EQ(Score(), 100 - 1 - sortMoves + 3 * 50);
  }
}

TEST_F(Spiderette, WithAutothrowOffFourMixedRunsStay) {
  TCSpiderette& s = Deal(3);
  Lay(s, {KingToAce({S, H}), KingToAce({H, S}), KingToAce({C, D}), {}, {}, {}, {}}, false);
  std::vector<TCCard> last = KingToAce({D, C});
  const TCCard ace = last.back();
  last.pop_back();
  s.tableau[3]->Clear();
  for (const TCCard& c : last) s.tableau[3]->Push(c);
  s.tableau[4]->Push(ace);
  s.tableau[3]->Layout();
  s.tableau[4]->Layout();
  ASSERT_TRUE(AllCardsOnceIn(AllPiles(s)));
  DragCard(*s.tableau[4], 0, *s.tableau[3]);
  EXPECT_EQ(s.foundation->Count(), 0);
  EXPECT_FALSE(gScoreKeeper.IsFinished());
}

TEST_F(Spiderette, AutothrowTurnsCardsAndSwitchingItOnActsAtTheNextRedraw) {
  TCSpiderette& s = Deal(4);
  Lay(s, {{Down(3, S), Up(9, H)},
          {Up(8, C)},
          {Down(5, D)},
          {Down(6, D)},
          {Up(1, H)},
          {Up(2, H)},
          {Up(3, H)}});
  gScoreKeeper.SetScore(50);
  gPrefs.Autothrow = 1;  // F6
  s.BuildScreen(0, 1);
  EXPECT_TRUE(s.tableau[2]->Top()->faceUp);
  EXPECT_TRUE(s.tableau[3]->Top()->faceUp);
  EXPECT_EQ(Score(), 70);
  // After a drop every face-down top is turned, one a pass, each +10.
  DragCard(*s.tableau[0], 0, *s.tableau[0]);  // a drag back to its own column: no move
  EXPECT_EQ(Score(), 70);
  DragCard(*s.tableau[1], 0, *s.tableau[0]);
  EXPECT_EQ(Score(), 69);
  DragCard(*s.tableau[0], 1, *s.tableau[1]);  // the nine and eight into the empty column
  EXPECT_EQ(CardsOf(*s.tableau[0]), "4S |");
  EXPECT_EQ(Score(), 78);
}

TEST_F(Spiderette, LongColumnsAreFittedAboveTheBottom) {
  TCSpiderette& s = Deal(6);
  std::vector<TCCard> tall;
  for (int i = 0; i < 4; ++i) tall.push_back(Down(i, C));
  for (int i = 12; i >= 0; --i) tall.push_back(Up(i, S));
  for (int i = 12; i >= 0; --i) tall.push_back(Up(i, H));
  Lay(s, {tall, {Up(4, D)}, {Up(5, D)}, {Up(6, D)}, {Up(7, D)}, {Up(8, D)}, {Up(9, D)}});
  ASSERT_EQ(s.tableau[0]->Count(), 30);
  DragCard(*s.tableau[1], 0, *s.tableau[2]);
  EXPECT_LE(s.tableau[0]->bounds.bottom, 600);
  EXPECT_LT(s.tableau[0]->upDy, 21);
  // Shorter again, the fan opens back up.
  while (s.tableau[0]->Count() > 10) s.tableau[0]->Remove(0);
  DragCard(*s.tableau[3], 0, *s.tableau[4]);
  EXPECT_EQ(s.tableau[0]->upDy, 21);
}

TEST_F(Spiderette, HintsShowWhereAHeldRunMayGo) {
  gPrefs.Hints = 1;
  TCSpiderette& s = Deal(1);
  Lay(s, {{Up(9, H)}, {Up(8, S)}, {Up(3, D)}, {Up(12, C)}, {Up(12, H)}, {Up(12, S)}, {Up(12, D)}});
  ClickOn(*s.tableau[1]);
  ASSERT_EQ(s.hand->Count(), 1);
  const TCPoint yes = Spot(*s.tableau[0]);
  const TCPoint no = Spot(*s.tableau[2]);
  Post(platform::WmMouseMove, 0, yes.x, yes.y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Hint);
  Post(platform::WmMouseMove, 0, no.x, no.y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
}

TEST_F(Spiderette, RecordsThatDoNotFitAreDroppedWithoutTouchingTheTable) {
  TCSpiderette& s = Deal(8);
  const std::string dealt = Describe(s);
  struct Bad {
    const char* what;
    std::uint8_t from, count, to;
  };
  for (const Bad bad :
       {Bad{"a row of 200 cards", kPileStock, 200, TableauId(0)},
        Bad{"a row of eight", kPileStock, 8, TableauId(0)},
        Bad{"a suit of twelve", TableauId(2), 12, FoundationId(0)},
        Bad{"a suit from an empty foundation", TableauId(2), 13, FoundationId(0)}}) {
    SCOPED_TRACE(bad.what);
    s.history->Push(bad.from, 0, bad.count, bad.to, 0, 0);
    Key('Z');
    EXPECT_EQ(Describe(s), dealt);
    EXPECT_EQ(s.history->Count(), 0);
  }
  // Columns emptied under a row record: that undo changes nothing either.
  Key(platform::VkSpace);
  ASSERT_EQ(s.stock->Count(), 17);
  const std::string afterRow = Describe(s);
  s.tableau[6]->Clear();
  s.history->Push(kPileStock, 17, 7, TableauId(0), 0, 0);
  const std::string emptied = Describe(s);
  Key('Z');
  EXPECT_EQ(Describe(s), emptied);
  EXPECT_NE(afterRow, emptied);
}

}  // namespace

namespace {

using namespace spiderettetest;

// A won game found by the oracle's solver (Baby rules, Autothrow on), replayed with the mouse.
TEST_F(Spiderette, ASolvedDealIsWonWithTheMouse) {
  gPrefs.Autothrow = 1;
  gSpideretteLastAutothrow = 1;
  const auto moves = oraclefiles::ReadMoves("spiderette-won-4.txt");
  ASSERT_FALSE(moves.empty());
  ASSERT_EQ(moves.back().kind, "score");
  TCSpiderette& s = Deal(4);
  platform::test::ScriptDialog("Congratulations!").Type(1006, "Ann").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
    const oraclefiles::Move& m = moves[i];
    SCOPED_TRACE(testing::Message() << "move " << i << " " << m.kind);
    ASSERT_FALSE(gScoreKeeper.IsFinished());
    if (m.kind == "D") {
      const int before = s.stock->Count();
      ClickOn(*s.stock);
      ASSERT_EQ(s.stock->Count(), before - std::min(7, before));
      continue;
    }
    ASSERT_EQ(m.args.size(), 3u);
    const int count = s.tableau[m.args[1]]->Count();
    DragCard(*s.tableau[m.args[0]], m.args[2] - 1, *s.tableau[m.args[1]]);
    ASSERT_TRUE(s.hand->IsEmpty()) << Describe(s);
    ASSERT_TRUE(s.tableau[m.args[1]]->Count() >= count + m.args[2] || s.foundation->Count() > 0)
        << Describe(s);
    ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(s)));
  }
  EXPECT_EQ(s.foundation->Count(), 52);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  EXPECT_EQ(Score(), moves.back().args[0]);
  const auto& shown = platform::test::DialogsShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].opened.Text(1003).find("Play Spiderette Again?"), std::string::npos);
  TCScoreKeeper reader;
  reader.SelectTable("SpideretteB");
  EXPECT_EQ(reader.Score(0), moves.back().args[0]);
  EXPECT_STREQ(reader.Name(0), "Ann");
}

}  // namespace
