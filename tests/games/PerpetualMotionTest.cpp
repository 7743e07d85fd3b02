// Perpetual Motion played through the window messages: the frozen deals against the oracle,
// the automatic deal, moves to the left and their refusals, discards of four by click and by
// drag with their undo, the re-deal and its undo, the keys, hints, F9 stopped by a key, and
// whole games won from the oracle's clicks and by F9, undone again to the deal.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/VirtualKeys.h"
#include "tests/games/PerpetualMotionTestSupport.h"

namespace {

using namespace perpetualtest;
using perpetualtest::Table;

std::string Names(const TCPile& pile) {
  std::string s;
  for (int i = 0; i < pile.Count(); ++i) s += (i ? " " : "") + Name(pile.CardAt(i));
  return s;
}

class PerpetualMotion : public Table {};

TEST_F(PerpetualMotion, TheDealsAreTheOraclesWithTheFirstFourDealtByAutothrow) {
  const auto deals = OracleLines("deal");
  ASSERT_EQ(deals.size(), 3u);
  for (const auto& [seed, expected] : deals) {
    SCOPED_TRACE(seed);
    gPrefs.Autothrow = 1;
    TCPerpetualMotion& g = Deal(seed);
    std::string seen;
    for (const TCTableau* t : g.tableau) {
      ASSERT_EQ(t->Count(), 1);
      EXPECT_TRUE(t->Top()->faceUp);
      seen += Name(*t->Top()) + " ";
    }
    seen += "| " + Names(*g.stock);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(std::none_of(&g.stock->CardAt(0), &g.stock->CardAt(0) + g.stock->Count(),
                             [](const TCCard& c) { return c.faceUp != 0; }));
    ASSERT_EQ(g.history->Count(), 1);  // the four dealt, one record

    // Without Autothrow the tableau waits for the player.
    gPrefs.Autothrow = 0;
    Key('R');
    EXPECT_EQ(g.stock->Count(), 52);
    for (const TCTableau* t : g.tableau) EXPECT_TRUE(t->IsEmpty());
    ClickPile(*g.stock);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Name(*g.tableau[i]->Top()), expected.substr(3 * i, 2));
  }
}

TEST_F(PerpetualMotion, AClickMovesOntoTheLeftmostMatchAndADragOnlyOntoAMatchToTheLeft) {
  TCPerpetualMotion& g = Deal({{Up(4, 0)}, {Up(4, 1)}, {Up(8, 2)}, {Up(4, 3)}});
  // The leftmost pile's card never moves; a click on pile 3 goes to pile 0, not pile 1.
  ClickPile(*g.tableau[0]);
  EXPECT_EQ(g.history->Count(), 0);
  ClickPile(*g.tableau[3]);
  EXPECT_EQ(Names(*g.tableau[0]), "5S 5D");
  EXPECT_TRUE(g.tableau[3]->IsEmpty());
  ASSERT_EQ(g.history->Count(), 1);

  // Refused drops go back in 100 ms with the DragBack sound and stay selected: onto a pile to
  // the right, onto a pile of another rank, onto an empty pile, onto the draw pile.
  const std::string before = Describe(g);
  struct Refused {
    int from, to;
  };
  for (const Refused r : {Refused{1, 2}, Refused{2, 0}, Refused{1, 3}, Refused{0, 3}}) {
    SCOPED_TRACE(testing::Message() << r.from << " to " << r.to);
    DragPile(*g.tableau[r.from], *g.tableau[r.to]);
    ASSERT_EQ(g.hand->Count(), 1);
    EXPECT_EQ(g.hand->source, g.tableau[r.from]);
    EXPECT_EQ(g.history->Count(), 1);
    Click(400, 560);  // the felt: the card goes back
    EXPECT_EQ(Describe(g), before);
  }
  DragPile(*g.tableau[1], *g.stock);
  Click(400, 560);
  EXPECT_EQ(Describe(g), before);

  // A drag may pick any matching pile to the left.
  TCPerpetualMotion& h = Deal({{Up(4, 0)}, {Up(4, 1)}, {Up(8, 2)}, {Up(4, 3)}});
  DragPile(*h.tableau[3], *h.tableau[1]);
  EXPECT_EQ(Names(*h.tableau[1]), "5H 5D");
  Key('Z');
  EXPECT_EQ(Names(*h.tableau[3]), "5D");
  EXPECT_EQ(gScoreKeeper.Score(-1), 0);
}

TEST_F(PerpetualMotion, FourOfARankGoToTheDiscardAndTheirUndoPutsEachBackOnItsPile) {
  const std::vector<std::vector<TCCard>> columns = {
      {Up(1, 0), Up(6, 1)}, {Up(2, 2), Up(6, 0)}, {Up(6, 3)}, {Up(12, 3), Up(6, 2)}};
  // By a click on any pile, and by dragging each pile's card onto the discard.
  for (int how = -1; how < 4; ++how) {
    SCOPED_TRACE(how);
    TCPerpetualMotion& g = Deal(columns);
    gScoreKeeper.SetScore(30);
    const std::string before = Describe(g);
    if (how < 0) {
      ClickPile(*g.tableau[2]);
    } else {
      DragPile(*g.tableau[how], *g.discard);
    }
    ASSERT_EQ(g.discard->Count(), 4) << Describe(g);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.discard->CardAt(i).rank, 6);
    EXPECT_EQ(gScoreKeeper.Score(-1), 130);
    ASSERT_EQ(g.history->Count(), 1);
    // A right press on the discard peeks at a buried card; the release ends the peek.
    const TCPoint deep = g.discard->CardPosition(3);
    Post(platform::WmRButtonDown, platform::MkRButton, deep.x + 40, deep.y + 2);
    Drain();
    EXPECT_GE(g.discard->highlighted, 0);
    Post(platform::WmRButtonUp, 0, deep.x + 40, deep.y + 2);
    Drain();
    EXPECT_EQ(g.discard->highlighted, -1);
    Key(platform::VkBack);
    EXPECT_EQ(Describe(g), before);
    EXPECT_EQ(gScoreKeeper.Score(-1), 30);
  }
  // A drag onto the discard with only three of the rank showing goes back.
  TCPerpetualMotion& g = Deal({{Up(6, 1)}, {Up(6, 0)}, {Up(5, 3)}, {Up(6, 2)}});
  DragPile(*g.tableau[3], *g.discard);
  EXPECT_TRUE(g.discard->IsEmpty());
  EXPECT_EQ(g.hand->Count(), 1);
}

TEST_F(PerpetualMotion, AReDealGathersRightToLeftAndItsUndoGivesBackWhatItTook) {
  std::vector<std::vector<TCCard>> columns(4);
  for (int v = 0; v < 52; ++v)
    columns[static_cast<std::size_t>(v / 13)].push_back(Up(v % 13, v / 13));
  for (const int score : {5, 50}) {
    SCOPED_TRACE(score);
    TCPerpetualMotion& g = Deal(columns, {}, false);
    gScoreKeeper.SetScore(score);
    const std::string before = Describe(g);
    ClickPile(*g.stock);
    ASSERT_EQ(g.stock->Count(), 52);
    for (const TCTableau* t : g.tableau) EXPECT_TRUE(t->IsEmpty());
    // Pile 0 at the bottom, pile 3 on top: the next card dealt is pile 3's top card.
    for (int v = 0; v < 52; ++v) {
      EXPECT_EQ(g.stock->CardAt(v).suit * 13 + g.stock->CardAt(v).rank, v);
      EXPECT_FALSE(g.stock->CardAt(v).faceUp);
    }
    EXPECT_EQ(gScoreKeeper.Score(-1), std::max(0, score - 10));
    EXPECT_TRUE(g.redealPile->IsEmpty());
    // The first undo makes pile 0 of all 52 again and gives back the points the re-deal took.
    Key('Z');
    EXPECT_EQ(g.tableau[0]->Count(), 52);
    EXPECT_TRUE(g.stock->IsEmpty());
    EXPECT_EQ(gScoreKeeper.Score(-1), score);
    for (int k = 0; k < 3; ++k) Key('Z');
    EXPECT_EQ(Describe(g), before);
    EXPECT_TRUE(AllThere(g));
  }
}

TEST_F(PerpetualMotion, TheDrawPileDealsByClickSpaceAndDragAndUndoTakesTheFourBack) {
  TCPerpetualMotion& g = Deal(3);
  const std::string dealt = Describe(g);
  ClickPile(*g.stock);
  EXPECT_EQ(g.stock->Count(), 48);
  Key(platform::VkSpace);
  EXPECT_EQ(g.stock->Count(), 44);
  // The draw pile's top card dragged onto any tableau pile deals four, that card first.
  const TCCard top = *g.stock->Top();
  DragPile(*g.stock, *g.tableau[2]);
  EXPECT_EQ(g.stock->Count(), 40);
  EXPECT_EQ(g.tableau[0]->Top()->id, top.id);
  for (const TCTableau* t : g.tableau) EXPECT_TRUE(t->Top()->faceUp);
  const std::int32_t time = gScoreKeeper.Time(-1);
  Key('Z');
  EXPECT_GE(gScoreKeeper.Time(-1), time + 5);  // five seconds an undo
  Key('Z');
  Key(platform::VkBack);
  EXPECT_EQ(Describe(g), dealt);
  EXPECT_TRUE(AllThere(g));
}

TEST_F(PerpetualMotion, HintsShowWhereTheCardUnderThePointerCanGo) {
  gPrefs.Hints = 1;
  TCPerpetualMotion& g = Deal({{Up(4, 0)}, {Up(7, 1)}, {Up(4, 2)}, {Up(7, 3)}});
  auto cursorAt = [&](const TCPile& pile) {
    const TCPoint p = TopOf(pile);
    Post(platform::WmMouseMove, 0, p.x, p.y);
    Drain();
    return CurrentGameCursor();
  };
  EXPECT_EQ(cursorAt(*g.tableau[0]), GameCursor::Arrow);  // nothing lies to its left
  EXPECT_EQ(cursorAt(*g.tableau[1]), GameCursor::Arrow);
  EXPECT_EQ(cursorAt(*g.tableau[2]), GameCursor::Hint);
  EXPECT_EQ(cursorAt(*g.tableau[3]), GameCursor::Hint);
  gPrefs.Hints = 0;
  EXPECT_EQ(cursorAt(*g.tableau[3]), GameCursor::Arrow);
}

TEST_F(PerpetualMotion, F9PlaysByItselfUntilAKeyIsReleased) {
  TCPerpetualMotion& g = Deal(1);
  using namespace platform;
  PostMessage(gameharness::MainWindow(), WmKeyDown, VkF9, 0);
  PostMessage(gameharness::MainWindow(), WmKeyUp, VkF9, static_cast<LParam>(0xC0000001u));
  PostMessage(gameharness::MainWindow(), WmKeyUp, 'A', static_cast<LParam>(0xC0000001u));
  Drain();
  // One pass, then the waiting key stopped it; it stays on and goes on with the next move.
  EXPECT_EQ(gPerpetualMotionAutoPlay, 1);
  EXPECT_EQ(g.history->Count(), 1);
  EXPECT_EQ(g.stock->Count(), 48);
  PostMessage(gameharness::MainWindow(), WmKeyUp, VkF9, static_cast<LParam>(0xC0000001u));
  Drain();
  EXPECT_EQ(gPerpetualMotionAutoPlay, 0);
  EXPECT_TRUE(AllThere(g));
}

// The score of the oracle's clicks: +100 a discard, -10 a re-deal, never below 0.
int ScoreOf(const std::string& path) {
  std::istringstream clicks(path);
  int score = 0;
  for (std::string c; clicks >> c;) {
    if (c == "X") score += 100;
    if (c == "R") score = std::max(0, score - 10);
  }
  return score;
}

class PerpetualMotionWin : public Table {
 protected:
  void Won(TCPerpetualMotion& g, int score) {
    EXPECT_EQ(g.discard->Count(), 52);
    EXPECT_TRUE(gScoreKeeper.IsFinished());
    EXPECT_EQ(gScoreKeeper.Score(-1), score);
    EXPECT_EQ(gPerpetualMotionCardsLeft, 0);
    EXPECT_EQ(gPerpetualMotionAutoPlay, 0);
    // The mark shows its second frame.
    render::TDAImage mark(std::uint16_t{270});
    render::Surface second;
    second.CreateCompatible(*gBackBuffer, 60, 60);
    mark.DrawFrame(second, 1, 0, 0);
    int differ = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        const std::uint32_t px = second.ReadPixel(x, y);
        if (px != 0 && px != gBackground->ReadPixel(570 + x, 40 + y)) ++differ;
      }
    }
    EXPECT_EQ(differ, 0);
  }
};

TEST_F(PerpetualMotionWin, TheOraclesGameWonByClicksThenUndoneToTheDeal) {
  const auto wins = OracleLines("win");
  ASSERT_EQ(wins.size(), 1u);
  const auto& [seed, path] = wins[0];
  platform::test::ScriptDialog("Congratulations!").Type(1006, "Ann").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  platform::test::SetTickStepPerReading(40);
  TCPerpetualMotion& g = Deal(seed);
  const std::string dealt = Describe(g);
  std::istringstream clicks(path);
  std::string c;
  int score = 0;
  int n = 0;
  while (clicks >> c) {
    ++n;
    if (c == "D" || c == "R") {
      ClickPile(*g.stock);
      score = std::max(0, score - (c == "R" ? 10 : 0));
    } else if (c == "X") {
      ClickPile(*g.tableau[n % 4]);
      score += 100;
    } else {
      ClickPile(*g.tableau[c[1] - '0']);
    }
    if (!gScoreKeeper.IsFinished()) {
      ASSERT_EQ(gScoreKeeper.Score(-1), score) << n << " " << c;
      ASSERT_TRUE(AllThere(g)) << n << " " << c;
    }
  }
  Won(g, score);
  EXPECT_EQ(score, ScoreOf(path));
  const int records = g.history->Count();
  // Clicks do nothing on a finished game; the keys still work.
  ClickPile(*g.tableau[0]);
  ClickPile(*g.stock);
  EXPECT_EQ(g.history->Count(), records);
  // Every record undone, back to the deal and its score of 0.
  while (g.history->Count() > 0) Key('Z');
  EXPECT_FALSE(gScoreKeeper.IsFinished());
  EXPECT_EQ(Describe(g), dealt);
  EXPECT_EQ(gScoreKeeper.Score(-1), 0);
}

TEST_F(PerpetualMotionWin, F9WinsTheSameGameByItself) {
  const auto wins = OracleLines("win");
  ASSERT_EQ(wins.size(), 1u);
  platform::test::ScriptDialog("Congratulations!").Type(1006, "Bo").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  platform::test::SetTickStepPerReading(40);
  gPrefs.Autothrow = 1;
  TCPerpetualMotion& g = Deal(wins[0].first);
  Key(platform::VkF9);
  Won(g, ScoreOf(wins[0].second));
}

}  // namespace
