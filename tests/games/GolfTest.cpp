// Golf played through the window messages: deals frozen against the tests' own oracle, the play
// rule over every pair of ranks, strokes with every move undone again, the score card before
// the first deal and over the holes, the hole that ends in the automatic pass that took the
// stock's last card, the finished hole that nothing changes, a hole found by the tests' own
// solver cleared with the mouse, and a round of nine holes into the top-ten table.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>

#include "cards/GameDialogs.h"
#include "platform/ProfileFile.h"
#include "platform/VirtualKeys.h"
#include "tests/games/GolfSolver.h"
#include "tests/games/GolfTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace golftest;
using platform::test::ScriptDialog;

class GolfTable : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    platform::test::SetTickStepPerReading(40);
    gPrefs.Autothrow = 0;
    gGolfLastAutothrow = 0;
    gGolfTutorial.lastStep = -1;
    gGolfHole = -1;
    gGolfRoundSeedKnown = 0;
    for (int& s : gGolfHoleScores) s = kGolfPar;
    for (int& t : gGolfHoleTimes) t = 0;
  }
  static int Strokes() { return gScoreKeeper.Score(-1); }
  static void ClickAt(TCPoint p) { Click(p.x, p.y); }
  // Turns stock cards and plays what fits until the hole is over.
  // The dialog at its end may deal the next hole: playing stops there.
  static void PlayOut(TCGolf& g) {
    const int hole = gGolfHole;
    const std::uint32_t seed = gSeed;
    for (int guard = 0; guard < 200 && !gScoreKeeper.IsFinished(); ++guard) {
      if (gGolfHole != hole || gSeed != seed) return;
      bool played = false;
      for (const TCTableau* column : g.tableau) {
        if (!column->IsEmpty() && g.CanPlay(*column->Top())) {
          ClickAt(TopOf(*column));
          played = true;
          break;
        }
      }
      if (!played) Key(platform::VkSpace);
    }
  }
};

std::string OracleForm(const TCGolf& g, std::uint32_t seed) {
  std::string s = "golf " + std::to_string(seed) + " ";
  for (int c = 0; c < 7; ++c) {
    s += "t" + std::to_string(c) + ":";
    for (int i = 0; i < g.tableau[c]->Count(); ++i) {
      s += (i ? " " : "") + Name(g.tableau[c]->CardAt(i));
    }
    s += "|";
  }
  s += "stock:";
  for (int i = 0; i < g.stock->Count(); ++i) s += (i ? " " : "") + Name(g.stock->CardAt(i));
  return s;
}

TEST_F(GolfTable, DealsAgreeWithTheOracleWrittenFromTheRules) {
  std::ifstream in(testsupport::SourcePath("tests/games/fixtures/pyramid-golf-deals.txt"));
  std::string line;
  int checked = 0;
  while (std::getline(in, line)) {
    if (line.rfind("golf ", 0) != 0) continue;
    const std::uint32_t seed = static_cast<std::uint32_t>(std::stoul(line.substr(5)));
    TCGolf& g = Start<TCGolf>(seed);
    EXPECT_EQ(OracleForm(g, seed), line);
    EXPECT_TRUE(g.discard->IsEmpty());  // Autothrow off: the first card waits for the player
    EXPECT_EQ(Strokes(), 18);
    ++checked;
  }
  EXPECT_EQ(checked, 3);
}

TEST_F(GolfTable, TheScreenSwitchStartsTheRoundAtItsFirstHole) {
  gPrefs.Autothrow = 1;
  gGolfLastAutothrow = -1;
  gGolfHole = 4;  // a round of an earlier Golf table
  SwitchScreen(ScreenGame, GameGolf, nullptr);
  auto* g = dynamic_cast<TCGolf*>(gCurrentGame.get());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(gGolfHole, 0);
  EXPECT_FALSE(gScoreKeeper.IsFinished());
  EXPECT_TRUE(platform::test::DialogsShown().empty());
  EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(*g)));
  EXPECT_EQ(g->stock->Count() + g->discard->Count(), 17);
  EXPECT_EQ(gScoreKeeper.Score(-1), 18 + g->discard->Count());
}

TEST_F(GolfTable, WithAutothrowTheFirstCardAndACardAfterAKingComeByThemselves) {
  gPrefs.Autothrow = 1;
  gGolfLastAutothrow = 1;
  TCGolf& g = Start<TCGolf>(1);
  // The first card, and one more after every King.
  ASSERT_GE(g.discard->Count(), 1);
  for (int i = 0; i + 1 < g.discard->Count(); ++i) EXPECT_EQ(g.discard->CardAt(i).rank, RankKing);
  EXPECT_NE(g.discard->Top()->rank, RankKing);
  EXPECT_EQ(g.stock->Count(), 17 - g.discard->Count());
  EXPECT_EQ(Strokes(), 18 + g.discard->Count());
  // A King played on the discard brings the next stock card.
  gameharness::Lay(
      g, {.piles = {{TableauId(0), {Up(RankKing, 0)}}, {kPileWaste, {Up(RankQueen, 1)}}}});
  gScoreKeeper.SetScore(10);
  ClickAt(TopOf(*g.tableau[0]));
  EXPECT_EQ(g.discard->Count(), 3);
  EXPECT_EQ(Strokes(), 10);
}

TEST_F(GolfTable, ACardPlaysExactlyOneRankUpOrDownAndNeverOnAKing) {
  TCGolf& g = Start<TCGolf>(2);
  for (int top = 0; top < 13; ++top) {
    for (int rank = 0; rank < 13; ++rank) {
      SCOPED_TRACE(std::to_string(rank) + " on " + std::to_string(top));
      gameharness::Lay(g, {.piles = {{TableauId(3), {Up(rank, 1)}}, {kPileWaste, {Up(top, 2)}}}});
      ClickAt(TopOf(*g.tableau[3]));
      const bool fits = top != RankKing && (rank - top == 1 || top - rank == 1);
      EXPECT_EQ(g.discard->Count(), fits ? 2 : 1);
      // A card that does not fit stays selected in the hand, over its column.
      EXPECT_EQ(g.hand->Count(), fits ? 0 : 1);
      EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(g)));
    }
  }
  // Nothing plays on an empty discard.
  gameharness::Lay(g, {.piles = {{TableauId(3), {Up(4, 1)}}}});
  ClickAt(TopOf(*g.tableau[3]));
  EXPECT_TRUE(g.discard->IsEmpty());
}

TEST_F(GolfTable, HintsShowWhatFits) {
  gPrefs.Hints = 1;
  TCGolf& g = Start<TCGolf>(2);
  gameharness::Lay(
      g, {.piles = {
              {TableauId(0), {Up(5, 1)}}, {TableauId(1), {Up(8, 1)}}, {kPileWaste, {Up(4, 2)}}}});
  auto cursorAt = [](TCPoint p, platform::WParam buttons = 0) {
    Post(platform::WmMouseMove, buttons, p.x, p.y);
    Drain();
    return CurrentGameCursor();
  };
  EXPECT_EQ(cursorAt(TopOf(*g.tableau[0])), GameCursor::Hint);
  EXPECT_EQ(cursorAt(TopOf(*g.tableau[1])), GameCursor::Arrow);
  EXPECT_EQ(cursorAt(TopOf(*g.discard)), GameCursor::Arrow);
  // A stock card held over the discard, where it would be drawn.
  const TCPoint s = TopOf(*g.stock);
  Post(platform::WmLButtonDown, platform::MkLButton, s.x, s.y);
  Drain();
  EXPECT_EQ(cursorAt(TopOf(*g.discard), platform::MkLButton), GameCursor::Hint);
  EXPECT_EQ(cursorAt(TopOf(*g.tableau[0]), platform::MkLButton), GameCursor::Arrow);
  Post(platform::WmLButtonUp, 0, 400, 400);
  Drain();
  gPrefs.Hints = 0;
  EXPECT_EQ(cursorAt(TopOf(*g.tableau[0])), GameCursor::Arrow);
}

TEST_F(GolfTable, EveryStrokeIsTakenBackByItsUndo) {
  TCGolf& g = Start<TCGolf>(3);
  std::vector<int> strokes = {Strokes()};
  std::vector<std::string> tables = {Describe(g)};
  for (int i = 0; i < 12; ++i) {
    bool played = false;
    for (const TCTableau* column : g.tableau) {
      if (!column->IsEmpty() && g.CanPlay(*column->Top())) {
        if (i % 3 == 0) {
          Drag(TopOf(*column).x, TopOf(*column).y, TopOf(*g.discard).x, TopOf(*g.discard).y);
        } else {
          ClickAt(TopOf(*column));
        }
        played = true;
        break;
      }
    }
    if (!played) ClickAt(TopOf(*g.stock));
    strokes.push_back(Strokes());
    tables.push_back(Describe(g));
    EXPECT_EQ(std::abs(strokes.back() - strokes[strokes.size() - 2]), 1);
  }
  for (int i = 11; i >= 0; --i) {
    Key('Z');
    EXPECT_EQ(Strokes(), strokes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Describe(g), tables[static_cast<std::size_t>(i)]);
  }
  EXPECT_GE(gScoreKeeper.Time(-1), 60);
}

TEST_F(GolfTable, TheScoreCardIsEmptyBeforeTheFirstDealAndShowsEachHolePlayed) {
  TCGolf& g = Start<TCGolf>(4, false);
  g.BuildScreen(1, 1);
  auto stripChanged = [](int x) {
    int differ = 0;
    for (int y = 35; y < 74; ++y) {
      for (int dx = -12; dx <= 12; ++dx) {
        differ += gBackBuffer->ReadPixel(x + dx, y) != gBackground->ReadPixel(x + dx, y);
      }
    }
    return differ;
  };
  for (int i = 0; i < 9; ++i) EXPECT_EQ(stripChanged(87 + 69 * i), 0) << i;
  EXPECT_EQ(stripChanged(710), 0);
  g.NewGame(1, nullptr);
  EXPECT_GT(stripChanged(87), 0);
  EXPECT_EQ(stripChanged(87 + 69), 0);
  EXPECT_GT(stripChanged(710), 0);
  // The stock's counter stands on its plate.
  int counter = 0;
  for (int y = 434; y < 457; ++y) {
    for (int x = 84; x < 120; ++x)
      counter += gBackBuffer->ReadPixel(x, y) != gBackground->ReadPixel(x, y);
  }
  EXPECT_GT(counter, 0);
}

TEST_F(GolfTable, AHoleWhoseStockEndsInAnAutomaticPassEndsThere) {
  TCGolf& g = Start<TCGolf>(5);
  // A King on the discard, one card left in the stock, and nothing that fits it afterwards.
  gameharness::Layout table;
  table.fillStock = false;
  table.piles.push_back({TableauId(0), {Up(8, 0)}});
  table.piles.push_back({kPileStock, {Down(4, 1)}});
  std::vector<TCCard> rest;
  for (int v = 0; v < 52; ++v) {
    if (v != 8 && v != 13 + 4 && v != 39 + RankKing) rest.push_back(Up(v % 13, v / 13));
  }
  rest.push_back(Up(RankKing, 3));
  table.piles.push_back({kPileWaste, rest});
  gameharness::Lay(g, table);
  ScriptDialog("Congratulations!").Press(platform::IdCancel);
  gPrefs.Autothrow = 1;
  g.BuildScreen(0, 1);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  EXPECT_EQ(platform::test::DialogsShown().size(), 1u);
  EXPECT_EQ(g.stock->Count(), 0);
  // Finished: Space, Autothrow off and on, the mouse and the keys change nothing.
  const std::string ended = Describe(g);
  const int strokes = Strokes();
  Key(platform::VkSpace);
  gPrefs.Autothrow = 0;
  g.BuildScreen(0, 1);
  gPrefs.Autothrow = 1;
  g.BuildScreen(0, 1);
  ClickAt(TopOf(*g.tableau[0]));
  EXPECT_EQ(Describe(g), ended);
  EXPECT_EQ(Strokes(), strokes);
  EXPECT_EQ(platform::test::DialogsShown().size(), 1u);
}

// The solver's deal, the table it starts from.
golfsolver::Deal ModelOf(const TCGolf& g) {
  golfsolver::Deal d;
  for (int c = 0; c < 7; ++c) {
    for (int i = 0; i < g.tableau[c]->Count(); ++i)
      d.columns[static_cast<std::size_t>(c)].push_back(g.tableau[c]->CardAt(i).rank);
  }
  for (int i = g.stock->Count() - 1; i >= 0; --i) d.draws.push_back(g.stock->CardAt(i).rank);
  return d;
}

TEST_F(GolfTable, ASolvedHoleIsClearedWithTheMouse) {
  std::vector<golfsolver::Action> path;
  TCGolf* found = nullptr;
  for (std::uint32_t seed = 1; seed < 600 && found == nullptr; ++seed) {
    TCGolf& g = Start<TCGolf>(seed);
    golfsolver::Solver solver(ModelOf(g), 400000);
    if (solver.Solve(path)) found = &g;
  }
  ASSERT_NE(found, nullptr) << "no hole solved";
  TCGolf& g = *found;
  ScriptDialog("Congratulations!").Press(platform::IdCancel);
  int draws = 0;
  int n = 0;
  for (const golfsolver::Action& a : path) {
    SCOPED_TRACE(++n);
    if (a.draw) {
      if (n % 2) {
        ClickAt(TopOf(*g.stock));
      } else {
        Key(platform::VkSpace);
      }
      ++draws;
    } else {
      const TCPoint p = TopOf(*g.tableau[a.column]);
      if (n % 3 == 0) {
        Drag(p.x, p.y, TopOf(*g.discard).x, TopOf(*g.discard).y);
      } else {
        ClickAt(p);
      }
    }
    ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(g)));
  }
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  const int stockLeft = 17 - draws;
  EXPECT_EQ(Strokes(), -stockLeft);
  EXPECT_EQ(Strokes(), 18 + draws - 35);
  EXPECT_EQ(gGolfHoleScores[gGolfHole], -stockLeft);
  ASSERT_EQ(platform::test::DialogsShown().size(), 1u);  // a single hole makes no entry
}

TEST_F(GolfTable, NineHolesMakeARoundAndItsTotalEntersTheTable) {
  TCGolf& g = Start<TCGolf>(0, false);
  g.NewGame(0, nullptr);  // as the screen switch starts it
  const std::uint32_t firstSeed = gSeed;
  const std::string firstDeal = Describe(g);
  std::vector<int> holes;
  for (int h = 0; h < 9; ++h) {
    SCOPED_TRACE(h);
    ASSERT_EQ(gGolfHole, h);
    if (h == 8) {
      ScriptDialog("Congratulations!").Type(1006, "Ann").Press(platform::IdOk);
      ScriptDialog("Congratulations!").Press(platform::IdCancel);
    } else {
      ScriptDialog("Congratulations!").Press(platform::IdOk);  // Yes
    }
    platform::test::AdvanceTicks(static_cast<std::uint32_t>(1000 * (h + 1)));
    PlayOut(g);  // the dialog's Yes deals the next hole
    holes.push_back(gGolfHoleScores[h]);
  }
  const int total = std::accumulate(holes.begin(), holes.end(), 0);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  EXPECT_EQ(Strokes(), total);
  EXPECT_EQ(gGolfRoundTotal, total);
  const int seconds = std::accumulate(gGolfHoleTimes, gGolfHoleTimes + 9, 0);
  EXPECT_EQ(gScoreKeeper.Time(-1), seconds);
  TCScoreKeeper reader;
  reader.SelectTable("Golf");
  EXPECT_EQ(reader.Score(0), total);
  EXPECT_STREQ(reader.Name(0), "Ann");
  EXPECT_EQ(reader.Score(1), kEmptyScore);
  // An undo gives the ninth hole back with its own strokes.
  Key('Z');
  EXPECT_FALSE(gScoreKeeper.IsFinished());
  EXPECT_EQ(std::abs(Strokes() - holes[8]), 1);

  // The next deal starts a new round; Clear Scorecard goes back to its first hole's deal.
  g.NewGame(0, nullptr);
  EXPECT_EQ(gGolfHole, 0);
  const std::uint32_t roundSeed = gSeed;
  const std::string roundDeal = Describe(g);
  g.NewGame(0, nullptr);
  EXPECT_EQ(gGolfHole, 1);
  gPrefs.Variant[GameGolf] = 1;
  g.NewGame(1, nullptr);
  EXPECT_EQ(gGolfHole, 0);
  EXPECT_EQ(gSeed, roundSeed);
  EXPECT_EQ(Describe(g), roundDeal);
  EXPECT_EQ(gPrefs.Variant[GameGolf], 0);
  EXPECT_NE(firstSeed, roundSeed);
  EXPECT_FALSE(firstDeal.empty());
}

TEST_F(GolfTable, RDealsTheSameHoleAgainFromEighteen) {
  TCGolf& g = Start<TCGolf>(0, false);
  g.NewGame(0, nullptr);
  g.NewGame(0, nullptr);
  ASSERT_EQ(gGolfHole, 1);
  const std::string dealt = Describe(g);
  Key(platform::VkSpace);
  Key(platform::VkSpace);
  EXPECT_EQ(Strokes(), 20);
  Key('R');
  EXPECT_EQ(gGolfHole, 1);
  EXPECT_EQ(Strokes(), 18);
  EXPECT_EQ(Describe(g), dealt);
  EXPECT_LE(gScoreKeeper.Time(-1), 1);
}

TEST_F(GolfTable, RandomHolesEndWithTheCardsLeftOrMinusTheStockLeft) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    gPrefs.Autothrow = static_cast<int>(seed % 2);
    TCGolf& g = Start<TCGolf>(seed * 104729);
    ScriptDialog("Congratulations!").Press(platform::IdCancel);
    PlayOut(g);
    ASSERT_TRUE(gScoreKeeper.IsFinished());
    int left = 0;
    for (const TCTableau* column : g.tableau) left += column->Count();
    EXPECT_EQ(Strokes(), left > 0 ? left : -g.stock->Count());
    if (left > 0) {
      EXPECT_EQ(g.stock->Count(), 0);
    }
    platform::test::ClearDialogs();
  }
}

}  // namespace
