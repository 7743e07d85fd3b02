// The hand: its save-under, the timed glide with the half-way turn-over, and the flights of
// single cards, on the virtual clock and a recording repaint handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cards/MovingPile.h"
#include "cards/Tableau.h"
#include "platform/Clock.h"
#include "tests/cards/PileFixtures.h"
#include "tests/cards/TableFixture.h"

namespace {

using pilefix::Card;
using pilefix::Ids;

class MovingPile : public testing::Test {
 protected:
  // A hand on the table's window; its cards fan 20 pixels down.
  MovingPile()
      : hand(table.window, &table.backBuffer, 52, 0, 0, 88, 132, 0, 20, 0, 20, 800, 600, 52,
             kAnyRank, kAnySuit) {}
  void SetUp() override {
    platform::test::SetTicks(1000);
    platform::test::SetTickStepPerReading(1);
    table.hand = &hand;
    table.piles = {&source, &target};
  }
  void TearDown() override { platform::test::SetTickStepPerReading(1); }

  // A hand of the given cards lifted from `source`, lying at (x, y), its background saved.
  void Lift(std::vector<TCCard> cards, int px, int py) {
    for (const TCCard& c : cards) hand.Push(c);
    hand.x = px;
    hand.y = py;
    hand.SetSource(&source);
    hand.Layout();
    hand.SaveBackground();
  }

  tablefix::Table table;
  TCMovingPile hand;
  TCTableau source{52, 100, 300, 88, 132, 0, 5, 0, 20, 800, 600, 52, kAnyRank, kAnySuit};
  TCTableau target{52, 500, 300, 88, 132, 0, 5, 0, 20, 800, 600, 52, kAnyRank, kAnySuit};
};

TEST_F(MovingPile, GlideEndsOnTargetWhateverTheTickRate) {
  for (std::uint32_t step : {1u, 7u, 50u, 299u}) {
    SCOPED_TRACE(step);
    table.backBuffer.Blit(table.background, 0, 0, 0, 0);
    hand.Clear();
    Lift({Card(RankNine, SuitHearts)}, 100, 100);
    platform::test::SetTickStepPerReading(step);
    hand.Animate(100, 100, 400, 100, 300, 0);
    platform::test::SetTickStepPerReading(1);
    EXPECT_EQ(hand.x, 400);
    EXPECT_EQ(hand.y, 100);
    EXPECT_EQ(hand.scaleX, 1.0);
    EXPECT_EQ(hand.scaleY, 1.0);
    EXPECT_EQ(hand.backgroundSaved, 0);
    // The table is as it was, with the card drawn once more at its last place.
    render::Surface expected;
    expected.CreateCompatible(table.display, 800, 600);
    expected.Blit(table.background, 0, 0, 0, 0);
    table.shoe.DrawCard(400, 100, hand.CardAt(0), expected, 0, 0, 1.0, 1.0, 0);
    EXPECT_EQ(tablefix::DifferingPixels(table.backBuffer, expected), 0);
  }
}

TEST_F(MovingPile, TurnsOverOnceAtHalfTimeWithTheNarrowestDrawThere) {
  Lift({Card(RankNine, SuitHearts, true), Card(RankEight, SuitClubs, true)}, 100, 100);
  table.paintLog.clear();
  // Diagonally at one pixel per millisecond: a paint's y tells its time.
  hand.Animate(100, 100, 400, 400, 300, kSqueezeX);
  ASSERT_GT(table.paintLog.size(), 10u);
  int flips = 0;
  for (std::size_t i = 1; i < table.paintLog.size(); ++i) {
    const auto& paint = table.paintLog[i];
    if (paint.topFaceUp != table.paintLog[i - 1].topFaceUp) {
      ++flips;
      EXPECT_GT(paint.y - 100, 150);
      EXPECT_LE(table.paintLog[i - 1].y - 100, 150);
    }
  }
  EXPECT_EQ(flips, 1);
  EXPECT_EQ(table.paintLog.front().topFaceUp, 1);
  EXPECT_EQ(hand.CardAt(0).faceUp, 0);
  EXPECT_EQ(hand.CardAt(1).faceUp, 0);
  const auto narrowest =
      std::min_element(table.paintLog.begin(), table.paintLog.end(),
                       [](const auto& a, const auto& b) { return a.scaleX < b.scaleX; });
  EXPECT_LT(narrowest->scaleX, 0.02);
  EXPECT_NEAR(narrowest->y - 100, 150, 3);
  EXPECT_GE(narrowest->x - (narrowest->y - 100) - 100, 43);  // shifted by nearly half a card
  EXPECT_EQ(hand.scaleX, 1.0);
}

TEST_F(MovingPile, ConditionalTurnsAndAFlightThatJumpsPastHalfTime) {
  const struct {
    const char* name;
    bool topUp;
    int flags;
    std::uint32_t tickStep;
    int endsUp;
  } cases[] = {
      {"turn only a face-down hand, face up", true, kOnlyIfFaceDown | kSqueezeX, 1, 1},
      {"turn only a face-down hand, face down", false, kOnlyIfFaceDown | kSqueezeX, 1, 1},
      {"turn only a face-up hand, face down", false, kOnlyIfFaceUp | kSqueezeX, 1, 0},
      {"one step longer than the flight", true, kSqueezeY, 300, 0},
      {"no flags, one long step", true, 0, 300, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    hand.Clear();
    Lift({Card(RankNine, SuitHearts, c.topUp)}, 100, 100);
    platform::test::SetTickStepPerReading(c.tickStep);
    hand.Animate(100, 100, 400, 100, 300, c.flags);
    platform::test::SetTickStepPerReading(1);
    EXPECT_EQ(hand.CardAt(0).faceUp, c.endsUp);
    EXPECT_EQ(hand.x, 400);
    EXPECT_EQ(hand.scaleY, 1.0);
  }
}

TEST_F(MovingPile, ShortFlightsAndAWrappingTickCount) {
  Lift({Card(RankNine, SuitHearts, true)}, 100, 100);
  hand.Animate(100, 100, 300, 50, 1, kSqueezeX);  // no half: no squeeze, still one turn
  EXPECT_EQ(hand.CardAt(0).faceUp, 0);
  EXPECT_EQ((TCPoint{hand.x, hand.y}), (TCPoint{300, 50}));
  hand.Animate(300, 50, 200, 200, 0, 0);
  EXPECT_EQ((TCPoint{hand.x, hand.y}), (TCPoint{200, 200}));

  platform::test::SetTicks(0xFFFFFF80u);
  table.paints = 0;
  hand.backgroundSaved = 0;
  hand.SaveBackground();
  const int before = table.paints;
  hand.Animate(200, 200, 500, 200, 300, 0);
  EXPECT_GT(table.paints - before, 15);  // the glide ran across the wrap, a picture a refresh
  EXPECT_EQ(hand.x, 500);
}

TEST_F(MovingPile, ShowsOnePictureARefreshAndKeepsTheFlightsLength) {
  // Without a window the display's rate is 60 Hz: a picture every 16.7 ms.
  for (const std::uint32_t duration : {150u, 1000u}) {
    SCOPED_TRACE(duration);
    hand.Clear();
    Lift({Card(RankNine, SuitHearts)}, 100, 100);
    table.paintLog.clear();
    const std::uint32_t start = platform::GetTickCount();
    hand.Animate(100, 100, 400, 100, duration, 0);
    const auto& log = table.paintLog;
    ASSERT_FALSE(log.empty());
    const std::size_t refreshes = duration * 60 / 1000;
    EXPECT_GE(log.size(), refreshes);
    EXPECT_LE(log.size(), refreshes + 2);
    // The first picture at once, the last as soon as the flight's time is up, on its target.
    EXPECT_LE(log.front().at - start, 3u);
    EXPECT_GE(log.back().at - start, duration);
    EXPECT_LT(log.back().at - start, duration + 17);
    EXPECT_EQ(log.back().x, 400);
    for (std::size_t i = 1; i + 1 < log.size(); ++i) {
      EXPECT_GE(log[i].at - log[i - 1].at, 16u) << "picture " << i;
      // Each picture places the card by its own time: 300 pixels in `duration` ms.
      const double expected = 100 + (log[i].at - start) * 300.0 / duration;
      EXPECT_NEAR(log[i].x, expected, 300.0 * 4 / duration + 1) << "picture " << i;
    }
  }
}

TEST_F(MovingPile, SaveUnderKeepsTheTableWholeAcrossTheEdges) {
  table.piles.clear();
  // Two cards whose bounds reach past the bottom edge.
  Lift({Card(RankNine, SuitHearts), Card(RankEight, SuitClubs)}, 300, 520);
  // The composition that ran before the area was kept did not draw the hand into it.
  ASSERT_GE(table.composeOnly, 1);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 88; ++x) {
      ASSERT_EQ(hand.saveUnder->ReadPixel(x, y), tablefix::Pattern(300 + x, 520 + y))
          << x << "," << y;
    }
  }
  const TCPoint path[] = {{320, 540}, {760, 500}, {-30, 10}, {700, -40}, {0, 0}, {430, 470}};
  for (const TCPoint& p : path) {
    hand.x = p.x;
    hand.y = p.y;
    hand.Layout();
    hand.Draw(table.backBuffer, table.shoe, false);
  }
  hand.RestoreBackground();
  EXPECT_EQ(tablefix::DifferingPixels(table.backBuffer, table.background), 0);
  // With nothing kept, a restore leaves the back buffer alone.
  table.backBuffer.Fill(0x1234);
  hand.RestoreBackground();
  EXPECT_EQ(table.backBuffer.ReadPixel(300, 520), 0x1234u);
}

TEST_F(MovingPile, MoveTopAnimatedFliesOneCardAndSetsItsFace) {
  pilefix::Fill(source, {Card(RankTen, SuitSpades, false), Card(RankNine, SuitHearts, true)});
  source.Layout();
  EXPECT_EQ(hand.MoveTopAnimated(source, target, 150, kSqueezeX, kEndFaceUp), 1);
  EXPECT_EQ(Ids(source), (std::vector<int>{9}));
  EXPECT_EQ(Ids(target), (std::vector<int>{21}));
  EXPECT_EQ(target.Top()->faceUp, 1);  // turned down in flight, face up on arrival
  EXPECT_TRUE(hand.IsEmpty());
  EXPECT_EQ(hand.source, &source);
  EXPECT_EQ(hand.backgroundSaved, 0);

  EXPECT_EQ(hand.MoveTopAnimated(source, target, 150, 0, kEndFaceDown), 1);
  EXPECT_EQ(target.Top()->faceUp, 0);
  EXPECT_EQ(hand.MoveTopAnimated(source, target, 150, 0, kEndFaceUp), 0);  // empty source

  target.Push(Card(RankAce, SuitClubs));
  hand.Push(Card(RankKing, SuitDiamonds));
  EXPECT_EQ(hand.MoveTopAnimated(target, source, 150, 0, kEndFaceUp), 0);  // busy hand
  EXPECT_EQ(target.Count(), 3);
  EXPECT_TRUE(source.IsEmpty());
}

TEST_F(MovingPile, DropAnimatedMovesOnlyTheTopCard) {
  EXPECT_EQ(hand.DropAnimated(target, 100, 0, kEndFaceUp), 0);
  Lift({Card(RankFive, SuitSpades, false), Card(RankFour, SuitHearts, false),
        Card(RankThree, SuitClubs, false)},
       100, 100);
  EXPECT_EQ(hand.DropAnimated(target, 100, 0, kEndFaceUp), 1);
  EXPECT_EQ(Ids(hand), (std::vector<int>{4, 16}));
  EXPECT_EQ(Ids(target), (std::vector<int>{28}));
  EXPECT_EQ(target.Top()->faceUp, 1);

  TCPile full{1, 600, 100, 88, 132, 0, 0, 0, 0, 800, 600, 1, kAnyRank, kAnySuit};
  full.Push(Card(RankKing, SuitClubs));
  EXPECT_EQ(hand.DropAnimated(full, 100, 0, kEndFaceUp), 0);
  EXPECT_EQ(Ids(hand), (std::vector<int>{4, 16}));  // nothing lost on a full pile
}

TEST_F(MovingPile, DropBackReturnsTheCardsInOrder) {
  pilefix::Fill(source, {Card(RankKing, SuitSpades, false), Card(RankTen, SuitSpades)});
  source.Layout();
  ASSERT_EQ(source.PickUp(hand, 150, 320, true, false, false), 1);
  hand.SetSource(&source);
  hand.SaveBackground();
  hand.x += 200;
  hand.Layout();
  table.Compose(true);
  hand.DropBack();
  EXPECT_EQ(Ids(source), (std::vector<int>{12, 9}));
  EXPECT_TRUE(hand.IsEmpty());
  EXPECT_EQ(hand.source, nullptr);
  EXPECT_EQ(hand.backgroundSaved, 0);

  // A source without room keeps the cards in the hand rather than dropping them.
  TCPile tight{1, 0, 0, 88, 132, 0, 0, 0, 0, 800, 600, 1, kAnyRank, kAnySuit};
  tight.Push(Card(RankAce, SuitHearts));
  hand.Push(Card(RankTwo, SuitHearts));
  hand.SetSource(&tight);
  hand.DropBack();
  EXPECT_EQ(Ids(hand), (std::vector<int>{14}));
  EXPECT_EQ(Ids(tight), (std::vector<int>{13}));
}

TEST(DefaultMovingPile, AnimatesWithoutWindowOrSaveUnder) {
  TCMovingPile hand;
  TCPile destination;
  hand.Push(Card(RankAce, SuitSpades));
  hand.SaveBackground();
  hand.Animate(0, 0, 50, 50, 40, kSqueezeX);
  EXPECT_EQ(hand.DropAnimated(destination, 20, 0, kEndFaceUp), 1);
  EXPECT_EQ(Ids(destination), (std::vector<int>{0}));
  EXPECT_EQ(hand.saveUnder, nullptr);
}

}  // namespace
