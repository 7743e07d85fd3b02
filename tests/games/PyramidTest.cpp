// Pyramid played through the window messages: deals frozen against the tests' own oracle, the
// pairs and the cover rule, scores with every move undone again, the refusals, the stock card
// that may only be drawn, the finished game that nothing changes, and a deal found by the
// tests' own solver won with the mouse.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "cards/GameDialogs.h"
#include "platform/ProfileFile.h"
#include "platform/VirtualKeys.h"
#include "tests/games/PyramidSolver.h"
#include "tests/games/PyramidTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace pyramidtest;
using platform::test::ScriptDialog;

class PyramidTable : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    platform::test::SetTickStepPerReading(40);
    gPrefs.Autothrow = 0;
    gPyramidLastAutothrow = 0;
    gPyramidTutorial.lastStep = -1;
  }
  TCPyramid& Dealt(std::uint32_t seed = 3) { return Start<TCPyramid>(seed); }
  static int Score() { return gScoreKeeper.Score(-1); }
  static void ClickAt(TCPoint p) { Click(p.x, p.y); }
};

// The table in the oracle's words.
std::string OracleForm(const TCPyramid& p, std::uint32_t seed) {
  std::string s = "pyramid " + std::to_string(seed) + " ";
  for (int k = 0; k < TCPyramid::kPyramidCards; ++k) {
    s += "p" + std::to_string(k) + ":" + (p.piles[k]->IsEmpty() ? "" : Name(*p.piles[k]->Top()));
    s += "|";
  }
  s += "stock:";
  for (int i = 0; i < p.stock->Count(); ++i) s += (i ? " " : "") + Name(p.stock->CardAt(i));
  return s;
}

TEST_F(PyramidTable, DealsAgreeWithTheOracleWrittenFromTheRules) {
  std::ifstream in(testsupport::SourcePath("tests/games/fixtures/pyramid-golf-deals.txt"));
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.rfind("pyramid ", 0) != 0) continue;
    const std::uint32_t seed = static_cast<std::uint32_t>(std::stoul(line.substr(8)));
    TCPyramid& p = Dealt(seed);
    EXPECT_EQ(OracleForm(p, seed), line);
    for (const TCTableau* pile : p.piles) EXPECT_TRUE(pile->Top()->faceUp);
    for (int i = 0; i < p.stock->Count(); ++i) EXPECT_FALSE(p.stock->CardAt(i).faceUp);
    EXPECT_TRUE(p.waste->IsEmpty());
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

TEST_F(PyramidTable, TheScreenSwitchStartsADealtGameThatNothingHasWon) {
  // The first composition of a new object runs the Autothrow watch before any card is dealt.
  gPrefs.Autothrow = 1;
  gPyramidLastAutothrow = -1;
  SwitchScreen(ScreenGame, GamePyramid, nullptr);
  auto* p = dynamic_cast<TCPyramid*>(gCurrentGame.get());
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(gScoreKeeper.IsFinished());
  EXPECT_EQ(gScoreKeeper.Score(-1), 0);
  EXPECT_TRUE(platform::test::DialogsShown().empty());
  EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(*p)));
  for (const TCTableau* pile : p->piles) EXPECT_EQ(pile->Count(), 1);
}

TEST_F(PyramidTable, AutothrowDrawsTheFirstCardAndSelectsIt) {
  gPrefs.Autothrow = 1;
  gPyramidLastAutothrow = 1;
  TCPyramid& p = Dealt(1);
  // The waste is never left empty while the stock has cards; the drawn card is the selection.
  EXPECT_EQ(
      p.waste->Count() + (p.hand->IsEmpty() ? 0 : 1) + p.stock->Count() + p.foundation->Count() -
          28 +
          [&] {
            int left = 0;
            for (const TCTableau* t : p.piles) left += t->Count();
            return left;
          }(),
      24);
  EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(p)));
  EXPECT_LT(p.stock->Count(), 24);
}

TEST_F(PyramidTable, TwoCardsGoTogetherExactlyWhenTheyAddUpToThirteen) {
  gPrefs.Hints = 1;
  TCPyramid& p = Dealt();
  for (int held = 0; held < 13; ++held) {
    for (int other = 0; other < 13; ++other) {
      if (held == RankKing || other == RankKing) continue;
      const int suitB = held == other ? 1 : 0;
      Lay(p, {.places = {{27, Up(other, suitB)}}, .waste = {Up(held, 0 + 2)}});
      ClickAt(On(*p.waste));  // selects the waste's card
      const bool pair = held + other == 11;
      SCOPED_TRACE(std::to_string(held) + "+" + std::to_string(other));
      // With Hints on the pointer over the card shows whether it pairs.
      Post(platform::WmMouseMove, 0, OnPlace(p, 27).x, OnPlace(p, 27).y);
      Drain();
      EXPECT_EQ(CurrentGameCursor(), pair ? GameCursor::Hint : GameCursor::Arrow);
      ClickAt(OnPlace(p, 27));
      EXPECT_EQ(p.foundation->Count(), pair ? 2 : 0) << Describe(p);
      EXPECT_EQ(Score(), pair ? 10 : 0);
      EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(p)));
      gScoreKeeper.SetScore(0);
    }
  }
}

TEST_F(PyramidTable, AKingGoesAloneWhereverItIsClicked) {
  TCPyramid& p = Dealt();
  Lay(p, {.places = {{25, Up(RankKing, 1)}}, .waste = {Up(RankKing, 0)}});
  ClickAt(OnPlace(p, 25));
  EXPECT_EQ(p.foundation->Count(), 1);
  EXPECT_TRUE(p.hand->IsEmpty());  // a King clicked in place selects nothing
  ClickAt(On(*p.waste));
  EXPECT_EQ(p.foundation->Count(), 2);
  EXPECT_FALSE(p.foundation->Top()->faceUp);
  EXPECT_EQ(Score(), 10);
  // A single undo takes back one King.
  Key('Z');
  EXPECT_EQ(p.foundation->Count(), 1);
  EXPECT_EQ(Score(), 5);
  EXPECT_TRUE(p.hand->Top()->faceUp);
}

// The cover rule worked out from the card rectangles: a card is free when no card of the row
// below overlaps it.
bool CoveredByGeometry(const TCPyramid& p, int k) {
  const TCPile& a = *p.piles[k];
  for (int m = 0; m < TCPyramid::kPyramidCards; ++m) {
    const TCPile& b = *p.piles[m];
    if (b.y <= a.y || b.IsEmpty()) continue;
    const bool overlap = b.x < a.x + 88 && a.x < b.x + 88 && b.y < a.y + 132 && a.y < b.y + 132;
    if (overlap && b.y == a.y + 50) return true;
  }
  return false;
}

TEST_F(PyramidTable, FreeCardsAreThoseNoCardOfTheRowBelowOverlaps) {
  TCPyramid& p = Dealt();
  std::uint32_t state = 12345;
  for (int round = 0; round < 300; ++round) {
    gameharness::Layout table;
    for (int k = 0; k < TCPyramid::kPyramidCards; ++k) {
      state = state * 1103515245u + 12345u;
      if ((state >> 16) % 3 != 0) table.piles.push_back({TableauId(k), {Up(k % 13, k / 13)}});
    }
    gameharness::Lay(p, table);
    for (int k = 0; k < TCPyramid::kPyramidCards; ++k) {
      if (p.piles[k]->IsEmpty()) continue;
      EXPECT_EQ(p.IsPileFree(k), !CoveredByGeometry(p, k)) << k;
    }
  }
}

TEST_F(PyramidTable, CoveredCardsAndTheFoundationLiftNothing) {
  TCPyramid& p = Dealt();
  const std::string before = Describe(p);
  // Pile 0 lies under the whole pyramid; its visible strip is its top.
  Drag(p.piles[0]->x + 44, p.piles[0]->y + 20, 400, 420);
  EXPECT_EQ(Describe(p), before);
  EXPECT_TRUE(p.hand->IsEmpty());
  EXPECT_TRUE(p.history->Count() == 0);
}

TEST_F(PyramidTable, ADropThatMakesNoPairGoesBack) {
  TCPyramid& p = Dealt();
  Lay(p, {.places = {{21, Up(4, 0)}, {22, Up(5, 1)}}});
  Drag(OnPlace(p, 21).x, OnPlace(p, 21).y, OnPlace(p, 22).x, OnPlace(p, 22).y);
  EXPECT_EQ(p.piles[21]->Count(), 0);
  EXPECT_EQ(p.piles[22]->Count(), 1);
  EXPECT_EQ(p.foundation->Count(), 0);
  // The card glided back and is still the selection.
  EXPECT_EQ(p.hand->Count(), 1);
  EXPECT_EQ(p.hand->source, p.piles[21]);
  // A drag that pairs removes both.
  Lay(p, {.places = {{21, Up(4, 0)}, {22, Up(7, 1)}}});
  Drag(OnPlace(p, 21).x, OnPlace(p, 21).y, OnPlace(p, 22).x, OnPlace(p, 22).y);
  EXPECT_EQ(p.foundation->Count(), 2);
  EXPECT_EQ(Score(), 10);
}

TEST_F(PyramidTable, AStockCardIsOnlyEverDrawn) {
  TCPyramid& p = Dealt();
  // The stock's top is a Four; a free Nine would pair with it, and a King would go alone.
  Lay(p,
      {.places = {{27, Up(8, 1)}}, .stock = {Down(RankKing, 0), Down(3, 2)}, .fillStock = false});
  FillFoundation(p);
  const TCPoint s = On(*p.stock);
  Drag(s.x, s.y, OnPlace(p, 27).x, OnPlace(p, 27).y);
  EXPECT_EQ(p.piles[27]->Count(), 1);
  EXPECT_EQ(p.foundation->Count(), 48);
  EXPECT_EQ(p.history->Count(), 0);
  // No hint for a face-down card either.
  Post(platform::WmLButtonDown, platform::MkLButton, s.x, s.y);
  Post(platform::WmMouseMove, platform::MkLButton, OnPlace(p, 27).x, OnPlace(p, 27).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
  Post(platform::WmLButtonUp, 0, On(*p.waste).x, On(*p.waste).y);
  Drain();
  // Dropped on the waste it is drawn: face up, recorded, not selected.
  EXPECT_EQ(p.waste->Count(), 1);
  EXPECT_TRUE(p.waste->Top()->faceUp);
  EXPECT_TRUE(p.hand->IsEmpty());
  EXPECT_EQ(p.history->Count(), 1);
  // Lifted, then Space: the card goes back first and the draw is recorded.
  gPrefs.Hints = 1;
  Post(platform::WmLButtonDown, platform::MkLButton, s.x, s.y);
  Drain();
  ASSERT_EQ(p.hand->source, p.stock);
  Key(platform::VkSpace);
  EXPECT_EQ(p.waste->Count() + (p.hand->source == p.waste ? 1 : 0), 2);
  EXPECT_EQ(p.history->Count(), 2);
  Post(platform::WmLButtonUp, 0, 400, 560);
  Drain();
  Key('Z');
  Key('Z');
  EXPECT_EQ(p.waste->Count(), 0);
  EXPECT_TRUE(p.hand->IsEmpty());
  ASSERT_EQ(p.stock->Count(), 2);
  EXPECT_FALSE(p.stock->Top()->faceUp);
  EXPECT_EQ(p.stock->Top()->rank, 3);
  EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(p)));
}

TEST_F(PyramidTable, EveryScoreIsGivenBackExactlyByItsUndo) {
  TCPyramid& p = Dealt();
  // A Six and a Seven, a King, and a stock of three.
  Lay(p, {.places = {{21, Up(5, 0)}, {22, Up(6, 1)}, {23, Up(RankKing, 2)}},
          .stock = {Down(1, 3), Down(2, 3), Down(3, 3)},
          .fillStock = false});
  FillFoundation(p);
  struct Step {
    const char* what;
    std::function<void()> act;
    int score;
  };
  const std::vector<Step> steps = {
      {"pair", [&] { ClickAt(OnPlace(p, 21)), ClickAt(OnPlace(p, 22)); }, 10},
      {"king", [&] { ClickAt(OnPlace(p, 23)); }, 15},
      {"draw", [&] { ClickAt(On(*p.stock)); }, 15},
      {"draw", [&] { ClickAt(On(*p.stock)); }, 15},
      {"draw", [&] { ClickAt(On(*p.stock)); }, 15},
      {"redeal cut short at 0", [&] { ClickAt(On(*p.stock)); }, 0},
      {"draw", [&] { Key(platform::VkSpace); }, 0},
  };
  std::vector<std::string> tables = {Describe(p)};
  std::vector<int> scores = {0};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(Score(), s.score) << Describe(p);
    EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(p)));
    scores.push_back(Score());
  }
  for (int i = static_cast<int>(steps.size()) - 1; i >= 0; --i) {
    SCOPED_TRACE(steps[static_cast<std::size_t>(i)].what);
    Key(platform::VkBack);
    EXPECT_EQ(Score(), scores[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(p)));
  }
  Key('Z');  // nothing left to undo: the time still goes on
  p.BuildScreen(0, 1);
  EXPECT_EQ(p.history->Count(), 0);
  EXPECT_EQ(p.piles[21]->Count() + p.piles[22]->Count() + p.piles[23]->Count(), 3);
  EXPECT_TRUE(p.piles[21]->Top()->faceUp);
  EXPECT_EQ(p.stock->Count(), 3);
  EXPECT_GE(gScoreKeeper.Time(-1), 40);
}

TEST_F(PyramidTable, TheEmptyStockWithAnEmptyWasteStillCostsARedealThatUndoGivesBack) {
  TCPyramid& p = Dealt();
  Lay(p, {.places = {{27, Up(3, 0)}}, .fillStock = false});
  gScoreKeeper.SetScore(240);
  ClickAt(On(*p.stock));
  EXPECT_EQ(Score(), 140);
  Key(platform::VkSpace);
  EXPECT_EQ(Score(), 40);
  ASSERT_EQ(p.history->Count(), 2);
  const TCMove& redeal = *p.history->Newest();
  EXPECT_EQ(redeal.from, p.IdOfPile(p.waste));
  EXPECT_EQ(redeal.to, p.IdOfPile(p.stock));
  EXPECT_EQ(redeal.count, 0);
  EXPECT_EQ(redeal.flip, 1);
  Key(platform::VkBack);
  EXPECT_EQ(Score(), 140);
  EXPECT_TRUE(p.stock->IsEmpty());
  EXPECT_TRUE(p.waste->IsEmpty());
  EXPECT_EQ(p.history->Count(), 1);
}

// The last pair of a pyramid, with `stockLeft` cards still in the stock.
TCPyramid& NearlyWon(PyramidTable& t, bool stockLeft) {
  TCPyramid& p = t.Start<TCPyramid>(3);
  Lay(p, {.places = {{0, Up(RankQueen, 1)}}, .waste = {Up(RankAce, 2)}, .fillStock = false});
  for (int v = 0; v < 52; ++v) {
    if (v == 13 + RankQueen || v == 26) continue;
    (stockLeft && v < 4 ? p.stock : p.foundation)->Push(Down(v % 13, v / 13));
  }
  p.stock->Layout();
  p.foundation->Layout();
  return p;
}

TEST_F(PyramidTable, AClearedPyramidWinsOnceAndItsBonusGoesBackWithItsUndo) {
  for (const bool stockLeft : {false, true}) {
    SCOPED_TRACE(stockLeft);
    platform::test::ClearDialogs();
    ScriptDialog("Congratulations!").Type(1006, "Ann").Press(platform::IdOk);
    ScriptDialog("Congratulations!").Press(platform::IdCancel);
    gScoreKeeper = TCScoreKeeper();
    std::filesystem::remove(platform::ProfilePath("c:\\tarnek\\VLScore.ini"));
    TCPyramid& p = NearlyWon(*this, stockLeft);
    gScoreKeeper.SetScore(200);
    ClickAt(On(*p.waste));
    ClickAt(OnPlace(p, 0));
    const int won = 200 + 10 + 100 + (stockLeft ? 0 : 500);
    EXPECT_TRUE(gScoreKeeper.IsFinished());
    EXPECT_EQ(Score(), won);
    EXPECT_EQ(platform::test::DialogsShown().size(), 2u);
    // Space, Autothrow off and on, and the mouse change nothing once the game is won.
    const std::string table = Describe(p);
    Key(platform::VkSpace);
    gPrefs.Autothrow = 1;
    p.BuildScreen(0, 1);
    gPrefs.Autothrow = 0;
    p.BuildScreen(0, 1);
    ClickAt(On(*p.stock));
    ClickAt(On(*p.foundation));
    EXPECT_EQ(Describe(p), table);
    EXPECT_EQ(Score(), won);
    EXPECT_EQ(platform::test::DialogsShown().size(), 2u);
    // The undo takes back the pair and the whole bonus.
    Key('Z');
    EXPECT_FALSE(gScoreKeeper.IsFinished());
    EXPECT_EQ(Score(), 200);
    EXPECT_EQ(p.piles[0]->Count(), 1);
  }
}

TEST_F(PyramidTable, RightClickShowsACoveredCardWhole) {
  TCPyramid& p = Dealt();
  const TCPile& apex = *p.piles[0];
  const int x = apex.x + 44;
  const int y = apex.y + 120;  // under the cards of row 1
  const TCCard card = *apex.Top();
  const auto& face = gDeck->faces[gDeck->FaceIndex(card)];
  EXPECT_NE(gBackBuffer->ReadPixel(x, y), face->ReadPixel(44, 120));
  Post(platform::WmRButtonDown, platform::MkRButton, x, y);
  Drain();
  EXPECT_EQ(gBackBuffer->ReadPixel(x, y), face->ReadPixel(44, 120));
  Post(platform::WmRButtonUp, 0, x, y);
  Drain();
  EXPECT_NE(gBackBuffer->ReadPixel(x, y), face->ReadPixel(44, 120));
  EXPECT_EQ(gMenuBarShown, 0);
}

TEST_F(PyramidTable, ADoubleClickOnTheStockDrawsTwice) {
  TCPyramid& p = Dealt();
  platform::test::AdvanceTicks(1000);
  DoubleClick(On(*p.stock).x, On(*p.stock).y);
  EXPECT_EQ(p.stock->Count(), 22);
  EXPECT_EQ(p.history->Count(), 2);
}

// The solver's deal, the table it starts from.
pyramidsolver::Deal ModelOf(const TCPyramid& p) {
  pyramidsolver::Deal d;
  for (int k = 0; k < 28; ++k) d.pyramid[static_cast<std::size_t>(k)] = p.piles[k]->Top()->rank;
  for (int i = p.stock->Count() - 1; i >= 0; --i) d.draws.push_back(p.stock->CardAt(i).rank);
  return d;
}

TEST_F(PyramidTable, ASolvedDealIsWonWithTheMouse) {
  std::vector<pyramidsolver::Action> path;
  TCPyramid* found = nullptr;
  for (std::uint32_t seed = 1; seed < 400 && found == nullptr; ++seed) {
    TCPyramid& p = Dealt(seed);
    pyramidsolver::Solver solver(ModelOf(p), 2, 300000);
    if (solver.Solve(path)) found = &p;
  }
  ASSERT_NE(found, nullptr) << "no deal solved";
  TCPyramid& p = *found;
  ScriptDialog("Congratulations!").Type(1006, "Ann").Press(platform::IdOk);
  ScriptDialog("Congratulations!").Press(platform::IdCancel);
  int expected = 0;
  int removed = 0;
  int n = 0;
  for (const pyramidsolver::Action& a : path) {
    SCOPED_TRACE(++n);
    using pyramidsolver::Kind;
    switch (a.kind) {
      case Kind::PairInPyramid:
        ClickAt(kFelt);
        ClickAt(OnPlace(p, a.a));
        if (n % 2 == 0) {
          ClickAt(OnPlace(p, a.b));
        } else {
          ClickAt(OnPlace(p, a.a));  // the selection let go and taken again, then dragged
          Drag(OnPlace(p, a.a).x, OnPlace(p, a.a).y, OnPlace(p, a.b).x, OnPlace(p, a.b).y);
        }
        expected += 10;
        removed += 2;
        break;
      case Kind::KingInPyramid:
        ClickAt(OnPlace(p, a.a));
        expected += 5;
        removed += 1;
        break;
      case Kind::KingOnWaste:
        ClickAt(On(*p.waste));
        expected += 5;
        removed += 1;
        break;
      case Kind::PairWithWaste:
        if (p.hand->source != p.waste) ClickAt(On(*p.waste));
        ClickAt(OnPlace(p, a.a));
        expected += 10;
        removed += 2;
        break;
      case Kind::Draw:
        ClickAt(On(*p.stock));
        break;
      case Kind::Redeal:
        ClickAt(On(*p.stock));
        expected = std::max(0, expected - 100);
        break;
    }
    ASSERT_EQ(p.foundation->Count(), removed) << Describe(p);
    ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(p)));
  }
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  const bool clear = p.stock->IsEmpty() && p.waste->IsEmpty();
  EXPECT_EQ(Score(), expected + 100 + (clear ? 500 : 0));
  ASSERT_EQ(platform::test::DialogsShown().size(), 2u);
  EXPECT_NE(
      platform::test::DialogsShown()[1].opened.Text(kIdPlayAgainText).find("Play Pyramid Again?"),
      std::string::npos);
  TCScoreKeeper reader;
  reader.SelectTable("Pyramid");
  EXPECT_EQ(reader.Score(0), Score());
  EXPECT_STREQ(reader.Name(0), "Ann");
}

}  // namespace
