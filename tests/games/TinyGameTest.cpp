// A game of four piles and one rule, written on the game kit as a new game is written, and the
// kit's shared input played through it: drops scored, recorded and undone, a refused drag that
// glides back and stays selected until a press puts it back, the selection on empty felt, and
// automatic moves that leave no outline behind.
#include <gtest/gtest.h>

#include "cards/ScoreKeeper.h"
#include "platform/VirtualKeys.h"
#include "tests/games/GameHarness.h"

namespace {

using gameharness::Down;
using gameharness::Up;

// Everything a new game must write: its table, its scoring, its deal and its rules.
class TinyGame : public TCCardGame {
 public:
  TinyGame() : TCCardGame(GameKlondike, {}) {
    SetUpTable(0);
    BuildScreen(1, 1);
  }

 protected:
  std::vector<PileDecl> Piles() const override {
    auto column = [](int i) {
      return PileDecl{.role = PileRole::Tableau,
                      .id = TableauId(i),
                      .x = 100 + 200 * i,
                      .y = 200,
                      .down = {0, 6},
                      .up = {0, 26},
                      .capacity = 20,
                      .shown = 20,
                      .rule = BuildRule::DownAltColour,
                      .baseRank = RankKing,
                      .maxY = 600};
    };
    return {column(0),
            column(1),
            {.role = PileRole::Foundation,
             .id = FoundationId(0),
             .x = 600,
             .y = 20,
             .rule = BuildRule::UpInSuit,
             .baseRank = RankAce},
            {.role = PileRole::Stock, .id = kPileStock, .x = 20, .y = 20}};
  }
  ScoreRules Scoring() const override { return {.key = "Tiny"}; }
  void Deal() override {}
  // The one rule of its own: ten points a card to the foundation, and Aces go up by themselves.
  int ScoreOf(const TCPile&, const TCPile& to, int) const override {
    return &to == &Pile(FoundationId(0)) ? 10 : 0;
  }
  AutoPass AutoMovePass() override {
    if (gPrefs.Autothrow == 0) return AutoPass::Nothing;
    PutHandBack();
    for (int i = 0; i < 2; ++i) {
      TCPile& column = Column(i);
      if (!column.IsEmpty() && column.Top()->rank == RankAce &&
          MoveCards({.from = &column, .to = &Pile(FoundationId(0)), .glideMs = 100})) {
        return AutoPass::ChangedAgain;  // straight on to the next pass, no redraw between
      }
    }
    return AutoPass::Nothing;
  }
};

class TinyTable : public gameharness::Table {
 protected:
  TinyGame& Deal(const gameharness::Layout& layout) {
    gPrefs.Autothrow = 0;
    TinyGame& game = Start<TinyGame>(1);
    gameharness::Lay(game, layout);
    return game;
  }
  static TCPoint On(const TCPile& pile) {
    const TCPoint p = pile.IsEmpty() ? TCPoint{pile.x, pile.y} : pile.CardPosition(0);
    return {p.x + 44, p.y + 15};
  }
  void SetUp() override {
    gameharness::Table::SetUp();
    shown.CreateCompatible(*gBackBuffer, 800, 600);
    SetDisplayPresenter([this](const render::Surface& frame) { shown.Blit(frame, 0, 0, 0, 0); });
  }
  // The frame last shown, against a full composition of the same table.
  int StalePixels(TCCardGame& game) {
    game.BuildScreen(1, 0);
    int differ = 0;
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; ++x) {
        differ += shown.ReadPixel(x, y) != gBackBuffer->ReadPixel(x, y) ? 1 : 0;
      }
    }
    return differ;
  }
  render::Surface shown;
};

TEST_F(TinyTable, ADropTheRuleTakesIsScoredRecordedAndUndone) {
  TinyGame& game = Deal({{{TableauId(0), {Up(RankAce, 0)}}, {TableauId(1), {Up(RankSix, 0)}}}});
  const std::string before = gameharness::Describe(game);
  const TCPoint f = On(*game.PileFromId(FoundationId(0)));
  Drag(On(*game.PileFromId(TableauId(0))).x, On(*game.PileFromId(TableauId(0))).y, f.x, f.y);
  EXPECT_EQ(game.PileFromId(FoundationId(0))->Count(), 1);
  EXPECT_EQ(gScoreKeeper.Score(-1), 10);
  ASSERT_EQ(game.history->Count(), 1);
  EXPECT_EQ(game.history->Newest()->score, 10);
  Key('Z');
  EXPECT_EQ(gameharness::Describe(game), before);
  EXPECT_EQ(gScoreKeeper.Score(-1), 0);
}

TEST_F(TinyTable, ARefusedDragGlidesBackAndStaysSelectedUntilAPressPutsItBack) {
  // The Five of Spades may not go on the Six of Spades, but may on the Six of Hearts.
  TinyGame& game = Deal({{{TableauId(0), {Up(RankFive, 0)}}, {TableauId(1), {Up(RankSix, 0)}}}});
  TCPile& left = *game.PileFromId(TableauId(0));
  TCPile& right = *game.PileFromId(TableauId(1));
  const TCPoint from = On(left);
  Drag(from.x, from.y, On(right).x, On(right).y);
  ASSERT_EQ(game.hand->Count(), 1);
  EXPECT_EQ(game.hand->source, &left);
  EXPECT_EQ((TCPoint{game.hand->x, game.hand->y}), left.NextCardPosition());
  EXPECT_EQ(game.hand->backgroundSaved, 0);  // outlined, waiting for its target
  EXPECT_EQ(game.history->Count(), 0);

  // A click on the empty felt puts the selection back.
  Click(400, 500);
  EXPECT_TRUE(game.hand->IsEmpty());
  EXPECT_EQ(left.Count(), 1);
  EXPECT_EQ(StalePixels(game), 0);

  // Selected again by a click; a press and release on a pile that takes it moves it.
  right.Clear();
  right.Push(Up(RankSix, 1));
  right.Layout();
  game.BuildScreen(1, 1);
  Click(from.x, from.y);
  ASSERT_EQ(game.hand->Count(), 1);
  Click(On(right).x, On(right).y);
  EXPECT_TRUE(game.hand->IsEmpty());
  EXPECT_EQ(right.Count(), 2);
  EXPECT_EQ(StalePixels(game), 0);
}

TEST_F(TinyTable, AnAutomaticMoveOfTheSelectedCardLeavesNoOutline) {
  TinyGame& game = Deal({{{TableauId(0), {Up(RankAce, 0)}}, {TableauId(1), {Up(RankSix, 0)}}}});
  const TCPoint ace = On(*game.PileFromId(TableauId(0)));
  Click(ace.x, ace.y);
  ASSERT_EQ(game.hand->Count(), 1);
  Key(platform::VkF6);  // Autothrow on: the next composition runs the automatic moves
  EXPECT_EQ(game.PileFromId(FoundationId(0))->Count(), 1);
  EXPECT_TRUE(game.hand->IsEmpty());
  EXPECT_EQ(StalePixels(game), 0);
}

TEST_F(TinyTable, TheRedrawRequestsReachTheCompositorInTheirOrder) {
  TinyGame& game = Deal({{{TableauId(0), {Up(RankFive, 0)}}, {TableauId(1), {Up(RankSix, 1)}}}});
  std::vector<Redraw> asked;
  SetCompositor([&asked](Redraw what) {
    asked.push_back(what);
    ComposeScreen(what);
  });
  // A lift composes the table without the hand before it keeps the area under the hand.
  const TCPoint p = On(*game.PileFromId(TableauId(0)));
  Post(platform::WmLButtonDown, platform::MkLButton, p.x, p.y);
  Drain();
  ASSERT_GE(asked.size(), 2u);
  EXPECT_EQ(asked[0], Redraw::ComposeOnly);
  EXPECT_EQ(asked[1], Redraw::Paint);
  Post(platform::WmLButtonUp, 0, p.x, p.y);
  Drain();
  SetCompositor(ComposeScreen);
}

}  // namespace
