// Canfield's scoring table, move by move, in standard and Vegas scoring and both draw modes:
// each move's change, and the undo that gives back exactly that change (the automatic moves a
// move starts are undone with it); the standard score kept at its floor and given back; the
// reserve's fills and turn-overs; the Vegas redeals.
#include <gtest/gtest.h>

#include <functional>

#include "tests/games/CanfieldTestSupport.h"

namespace {

using namespace canfieldtest;

struct Row {
  const char* what;
  std::function<void(Layout&)> lay;
  std::function<void(gameharness::Table&, TCCanfield&)> act;
  int standard, vegas;  // the score change of the move and what it started
};

void DragTop(gameharness::Table& t, const TCPile& from, const TCPile& to) {
  const TCPoint a = TopOf(from);
  const TCPoint b = TopOf(to);
  t.Drag(a.x, a.y, b.x, b.y);
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"waste to foundation", [](Layout& l) { l.waste = {Up(7, 1)}; },
       [](gameharness::Table& t, TCCanfield& c) { DragTop(t, *c.waste, *c.foundations[1]); }, 15,
       5},
      {"reserve to foundation, then the reserve's turn-over",
       [](Layout& l) {
         l.reserve = {Down(2, 2), Up(7, 1)};
       },
       [](gameharness::Table& t, TCCanfield& c) { DragTop(t, *c.reserve, *c.foundations[1]); }, 15,
       5},
      {"column to foundation, then the reserve's fill and turn-over",
       [](Layout& l) { l.columns[0] = {Up(7, 1)}; },
       [](gameharness::Table& t, TCCanfield& c) {
         t.DoubleClick(TopOf(*c.tableau[0]).x, TopOf(*c.tableau[0]).y);
       },
       15, 5},
      {"waste to column", [](Layout& l) { l.waste = {Up(8, 1)}; },
       [](gameharness::Table& t, TCCanfield& c) { DragTop(t, *c.waste, *c.tableau[1]); }, 5, 0},
      {"reserve to column",
       [](Layout& l) {
         l.reserve = {Down(2, 2), Up(8, 1)};
       },
       [](gameharness::Table& t, TCCanfield& c) { DragTop(t, *c.reserve, *c.tableau[1]); }, 5, 0},
      {"foundation to column",
       [](Layout& l) {
         l.foundations[3] = {Up(6, 3), Up(7, 3)};
         l.columns[1] = {Up(8, 0)};
       },
       [](gameharness::Table& t, TCCanfield& c) { DragTop(t, *c.foundations[3], *c.tableau[1]); },
       -15, -5},
      {"column to column",
       [](Layout& l) {
         l.columns[0] = {Up(10, 3), Up(8, 1)};
       },
       [](gameharness::Table& t, TCCanfield& c) { DragTop(t, *c.tableau[0], *c.tableau[1]); }, 0,
       0},
      {"a draw", [](Layout&) {},
       [](gameharness::Table& t, TCCanfield& c) { t.Click(TopOf(*c.stock).x, TopOf(*c.stock).y); },
       0, 0},
  };
  return rows;
}

class CanfieldScoring : public gameharness::Table,
                        public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  bool Vegas() const { return std::get<0>(GetParam()); }
  bool Three() const { return std::get<1>(GetParam()); }
  TCCanfield& Deal() {
    gPrefs.Autothrow = 0;
    gCanfieldLastAutothrow = 0;
    gPrefs.CanfieldScoring = Vegas() ? 1 : 0;
    gPrefs.Variant[GameCanfield] = Three() ? 1 : 0;
    return Start<TCCanfield>(11);
  }
  // Every base card on its foundation, so that none goes up by itself; columns that take the
  // rows' cards.
  static Layout Base() {
    Layout l;
    for (int s = 0; s < 4; ++s) l.foundations[s] = {Up(6, s)};
    l.foundations[1] = {Up(6, 1)};
    l.columns = {{Up(11, 2)}, {Up(9, 0)}, {Up(2, 3)}, {Up(4, 0)}};
    l.reserve = {Down(2, 2), Up(3, 3)};
    return l;
  }
  void UndoBackTo(TCCanfield& c, int records) {
    for (int guard = 0; c.history->Count() > records && guard < 10; ++guard) Key('Z');
  }
};

TEST_P(CanfieldScoring, EveryMoveScoresAndItsUndoGivesItBack) {
  TCCanfield& c = Deal();
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.what);
    Layout l = Base();
    row.lay(l);
    Lay(c, l);
    gScoreKeeper.SetScore(Vegas() ? 0 : 500);
    const int before = gScoreKeeper.Score(-1);
    const std::string table = Describe(c);
    row.act(*this, c);
    EXPECT_TRUE(c.hand->IsEmpty());
    EXPECT_GT(c.history->Count(), 0);
    EXPECT_EQ(gScoreKeeper.Score(-1) - before, Vegas() ? row.vegas : row.standard);
    UndoBackTo(c, 0);
    EXPECT_EQ(gScoreKeeper.Score(-1), before);
    EXPECT_EQ(Describe(c), table);
  }
}

TEST_P(CanfieldScoring, ARedealCostsItsPointsOrUsesTheVegasRedeal) {
  TCCanfield& c = Deal();
  Layout l = Base();
  l.waste = {Up(0, 0), Up(1, 0), Up(2, 0), Up(3, 0)};
  l.fillStock = false;
  Lay(c, l);
  gScoreKeeper.SetScore(Vegas() ? 0 : 500);
  if (Vegas() && !Three()) {
    // No redeal with draw one: the click on the empty stock ends the game as lost.
    platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
    Click(TopOf(*c.stock).x, TopOf(*c.stock).y);
    EXPECT_TRUE(gScoreKeeper.IsFinished());
    EXPECT_EQ(c.waste->Count(), 4);
    return;
  }
  const std::string table = Describe(c);
  Click(TopOf(*c.stock).x, TopOf(*c.stock).y);
  EXPECT_EQ(c.stock->Count(), 4);
  EXPECT_TRUE(c.waste->IsEmpty());
  // The first card drawn is on top of the stock again, face down.
  EXPECT_EQ(c.stock->Top()->rank, 0);
  EXPECT_FALSE(c.stock->Top()->faceUp);
  EXPECT_EQ(gScoreKeeper.Score(-1), Vegas() ? 0 : (Three() ? 480 : 400));
  EXPECT_EQ(gCanfieldRedealUsed, Vegas() ? 1 : 0);
  Key('Z');
  EXPECT_EQ(Describe(c), table);
  EXPECT_EQ(gScoreKeeper.Score(-1), Vegas() ? 0 : 500);
  EXPECT_EQ(gCanfieldRedealUsed, 0);
  if (!Vegas()) return;
  // Vegas, draw three: the redeal again, then a second one ends the game, its balance shown
  // in dollars.
  gGameType = GameCanfield;
  Click(TopOf(*c.stock).x, TopOf(*c.stock).y);
  for (int i = 0; i < 2; ++i) Click(TopOf(*c.stock).x, TopOf(*c.stock).y);
  ASSERT_TRUE(c.stock->IsEmpty());
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  Click(TopOf(*c.stock).x, TopOf(*c.stock).y);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  ASSERT_EQ(platform::test::DialogsShown().size(), 1u);
  EXPECT_EQ(platform::test::DialogsShown()[0].opened.Text(1003).substr(0, 16), "Your score is $0")
      << platform::test::DialogsShown()[0].opened.Text(1003);
}

INSTANTIATE_TEST_SUITE_P(ScoringsAndDraws, CanfieldScoring,
                         testing::Combine(testing::Bool(), testing::Bool()), [](const auto& param) {
                           return std::string(std::get<0>(param.param) ? "Vegas" : "Standard") +
                                  (std::get<1>(param.param) ? "DrawThree" : "DrawOne");
                         });

class CanfieldMoves : public gameharness::Table {
 protected:
  TCCanfield& Deal() {
    gPrefs.Autothrow = 0;
    gCanfieldLastAutothrow = 0;
    return Start<TCCanfield>(11);
  }
};

TEST_F(CanfieldMoves, AtTheFloorAPenaltyIsCutShortAndItsUndoGivesBackOnlyThat) {
  TCCanfield& c = Deal();
  Layout l;
  for (int s = 0; s < 4; ++s) l.foundations[s] = {Up(6, s)};
  l.foundations[3] = {Up(6, 3), Up(7, 3)};
  l.columns = {{Up(11, 2)}, {Up(8, 0)}, {Up(2, 3)}, {Up(4, 0)}};
  l.reserve = {Up(3, 3)};
  Lay(c, l);
  gScoreKeeper.SetScore(10);
  DragTop(*this, *c.foundations[3], *c.tableau[1]);
  EXPECT_EQ(c.tableau[1]->Count(), 2);
  EXPECT_EQ(gScoreKeeper.Score(-1), 0);
  Key('Z');
  EXPECT_EQ(gScoreKeeper.Score(-1), 10);
}

TEST_F(CanfieldMoves, TwoColumnsEmptiedAtOnceAreBothFilledInOnePass) {
  TCCanfield& c = Deal();
  Layout l;
  for (int s = 0; s < 4; ++s) l.foundations[s] = {Up(6, s)};
  // The seven of clubs's foundation is empty: the seven on column 1 goes up by itself.
  l.foundations[2] = {};
  l.columns = {{Up(7, 1)}, {Up(6, 2)}, {Up(2, 3)}, {Up(4, 0)}};
  l.reserve = {Down(1, 1), Down(2, 2), Up(3, 3)};
  Lay(c, l);
  gScoreKeeper.SetScore(100);
  // The eight of hearts goes up; the seven of clubs follows as a base card.
  DoubleClick(TopOf(*c.tableau[0]).x, TopOf(*c.tableau[0]).y);
  EXPECT_EQ(c.foundations[1]->Count(), 2);
  EXPECT_EQ(c.foundations[2]->Count(), 1);
  // Both columns took a reserve card in the same pass; the hidden one landed face up with no
  // turn-over between, and the reserve's next card was turned over after them.
  EXPECT_EQ(gameharness::CardsOf(*c.tableau[0]) + gameharness::CardsOf(*c.tableau[1]), "4D |3C |");
  EXPECT_EQ(gameharness::CardsOf(*c.reserve), "2H |");
  EXPECT_EQ(gScoreKeeper.Score(-1), 100 + 10 + 10 + 5 + 5);
  std::vector<std::string> records;
  for (const TCMove* m = c.history->Oldest(); m != nullptr; m = m->Newer()) {
    records.push_back(std::to_string(m->from) + ">" + std::to_string(m->to) + "@" +
                      std::to_string(m->index));
  }
  EXPECT_EQ(records,
            (std::vector<std::string>{"32>25@0", "33>26@1", "44>32@3", "44>33@2", "44>44@1"}));
  // Undone back to the start: the cards are where they lay and the score is what it was.
  for (int guard = 0; c.history->Count() > 0 && guard < 10; ++guard) Key('Z');
  EXPECT_EQ(gameharness::CardsOf(*c.tableau[0]) + gameharness::CardsOf(*c.tableau[1]), "8H |7C |");
  EXPECT_EQ(c.reserve->Count(), 3);
  EXPECT_EQ(gScoreKeeper.Score(-1), 100);
  EXPECT_FALSE(c.reserve->CardAt(0).faceUp);
}

}  // namespace
