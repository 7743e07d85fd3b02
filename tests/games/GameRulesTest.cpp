// Rules of single games that span their moves, records and automatic passes: Eagle Wing's
// pass, talon, foundation cost, foundation click and stock drag; French Revolution's shoe at
// every new game; Canfield's empty stock and undo glide; Klondike's Vegas pass over an empty
// waste; Perpetual Motion's draw pile at the end of a drag.
#include <filesystem>

#include "cards/DealGenerator.h"
#include "games/Canfield.h"
#include "games/EagleWing.h"
#include "games/FrenchRevolution.h"
#include "games/Klondike.h"
#include "games/PerpetualMotion.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "tests/games/GameHarness.h"
#include "tests/games/TablePoints.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using gameharness::CardsOf;
using gameharness::Down;
using gameharness::Lay;
using gameharness::Up;
using tablepoints::TopOf;

constexpr int S = 0, H = 1, C = 2, D = 3;

std::vector<std::string> Moves(const TCCardGame& game) {
  std::vector<std::string> moves;
  for (const TCMove* m = game.history->Oldest(); m != nullptr; m = m->Newer()) {
    moves.push_back(std::to_string(m->from) + ">" + std::to_string(m->to));
  }
  return moves;
}

class GameRules : public gameharness::Table {
 protected:
  // A press at `from`, the pointer carried to `away` and back to `to`, the release there.
  void DragVia(TCPoint from, TCPoint away, TCPoint to) {
    using namespace platform;
    Post(WmMouseMove, 0, from.x, from.y);
    Post(WmLButtonDown, MkLButton, from.x, from.y);
    Post(WmMouseMove, MkLButton, away.x, away.y);
    Post(WmMouseMove, MkLButton, to.x, to.y);
    Post(WmLButtonUp, 0, to.x, to.y);
    Drain();
  }
};

gameharness::Layout EagleWingTable() {
  return {{{TableauId(0), {Up(5, S)}},
           {TableauId(1), {Up(6, S)}},
           {TableauId(2), {Up(1, H)}},
           {TableauId(3), {Up(2, H)}},
           {TableauId(4), {Up(3, C)}},
           {TableauId(5), {Up(9, C)}},
           {TableauId(6), {Up(10, D)}},
           {TableauId(7), {Up(11, H)}},
           {kPileWaste, {Up(12, C)}},
           {kPileReserve, {Down(0, D), Down(1, D), Up(8, D)}}}};
}

TEST_F(GameRules, EagleWingsAutothrowFollowsABaseCardInTheSamePass) {
  gPrefs.Autothrow = 1;
  TCEagleWing& e = Start<TCEagleWing>(1);
  Lay(e, EagleWingTable());
  for (TCFoundation* f : e.foundations) f->baseRank = 5;
  Key(platform::VkSpace);
  // The Six goes up as the base card, the Seven after it in the same pass; only then do the
  // two emptied wings take the talon's cards, each followed by the talon's turn-over.
  EXPECT_EQ(Moves(e), (std::vector<std::string>{"0>8", "32>24", "33>24", "44>32", "44>44", "44>33",
                                                "44>44"}));
  EXPECT_EQ(CardsOf(*e.wings[0]) + CardsOf(*e.wings[1]), "9D |2D |");
}

TEST_F(GameRules, EagleWingsTalonShowsItsSizeAfterADealAndAfterALoad) {
  gPrefs.EaglewingTalon = 15;
  TCEagleWing& e = Start<TCEagleWing>(1);
  EXPECT_LE(e.talon->Count(), 15);  // less a card that refilled a wing
  EXPECT_EQ(e.talon->visibleCount, 15);
  const fs::path file = fs::canonical(testsupport::NewScratchFolder()) / "eagle.tsc";
  std::vector<TCPile*> piles = e.SavedPiles();
  ASSERT_EQ(
      e.WriteSavedGameTo(file.string(), *e.history, piles.data(), static_cast<int>(piles.size())),
      1);
  gPrefs.EaglewingTalon = 13;
  e.NewGame(0, nullptr);
  EXPECT_EQ(e.talon->visibleCount, 13);
  ASSERT_EQ(e.LoadFrom(file.string().c_str()), 1);
  EXPECT_EQ(e.talon->visibleCount, 15);
}

TEST_F(GameRules, EagleWingsFoundationCardTakenBackKeepsItsCostThroughUndo) {
  gPrefs.Autothrow = 0;
  TCEagleWing& e = Start<TCEagleWing>(1);
  gameharness::Layout table = EagleWingTable();
  table.piles.push_back({FoundationId(1), {Up(4, H), Up(5, H)}});
  table.piles[0].second = {Up(6, H)};
  Lay(e, table);
  for (TCFoundation* f : e.foundations) f->baseRank = 4;
  gScoreKeeper.SetScore(100);
  const TCPoint from = TopOf(*e.foundations[1]);
  const TCPoint to = TopOf(*e.wings[0]);
  Drag(from.x, from.y, to.x, to.y);
  ASSERT_EQ(CardsOf(*e.wings[0]), "7H 6H |");
  EXPECT_EQ(gScoreKeeper.Score(-1), 85);
  Key('Z');
  EXPECT_EQ(CardsOf(*e.foundations[1]), "5H 6H |");
  EXPECT_EQ(gScoreKeeper.Score(-1), 85);
}

TEST_F(GameRules, EagleWingsFoundationClickedWithNothingHeldSelectsItsTopCard) {
  gPrefs.Autothrow = 0;
  TCEagleWing& e = Start<TCEagleWing>(1);
  gameharness::Layout table = EagleWingTable();
  table.piles.push_back({FoundationId(0), {Up(4, S), Up(5, S)}});
  table.piles[0].second = {Up(7, H)};
  table.piles[1].second = {Up(8, H)};
  Lay(e, table);
  for (TCFoundation* f : e.foundations) f->baseRank = 4;
  // Pressed on the bare table, released over the foundation: its top card is selected.
  const TCPoint f = TopOf(*e.foundations[0]);
  using namespace platform;
  Post(WmLButtonDown, MkLButton, 760, 40);
  Post(WmLButtonUp, 0, f.x, f.y);
  Drain();
  EXPECT_EQ(CardsOf(*e.hand), "6S |");
  EXPECT_EQ(CardsOf(*e.foundations[0]), "5S |");
  // A foundation holding only its base card gives nothing.
  e.hand->DropBack();
  Lay(e, {{{FoundationId(1), {Up(4, H)}}}});
  const TCPoint g = TopOf(*e.foundations[1]);
  Post(WmLButtonDown, MkLButton, 760, 40);
  Post(WmLButtonUp, 0, g.x, g.y);
  Drain();
  EXPECT_TRUE(e.hand->IsEmpty());
}

TEST_F(GameRules, EagleWingsStockCardDraggedAwayAndBackIsNotDrawn) {
  gPrefs.Autothrow = 0;
  TCEagleWing& e = Start<TCEagleWing>(1);
  Lay(e, EagleWingTable());
  for (TCFoundation* f : e.foundations) f->baseRank = 4;
  const int stock = e.stock->Count();
  const TCPoint s = TopOf(*e.stock);
  DragVia(s, {s.x - 5, s.y - 40}, {s.x + 3, s.y + 3});
  EXPECT_EQ(CardsOf(*e.waste), "KC |");
  EXPECT_EQ(e.stock->Count() + e.hand->Count(), stock);
  // A click still draws.
  if (!e.hand->IsEmpty()) e.hand->DropBack();
  Click(s.x, s.y);
  EXPECT_EQ(e.waste->Count(), 2);
  EXPECT_EQ(e.stock->Count(), stock - 1);
}

TEST_F(GameRules, FrenchRevolutionMakesItsShoeAtEveryNewGame) {
  TCFrenchRevolution& r = Start<TCFrenchRevolution>(1);
  // The game after deal 1 is the generator's next number once the shoe is made again.
  r.NewGame(0, nullptr);
  EXPECT_EQ(gSeed, 28233u);
  EXPECT_EQ(gDeck->Count(), 40);
}

TEST_F(GameRules, CanfieldsEmptyStockTurnsTheWasteOverAtAnyRelease) {
  gPrefs.Autothrow = 0;
  TCCanfield& c = Start<TCCanfield>(1);
  gameharness::Layout table{{{TableauId(0), {Up(9, S)}},
                             {TableauId(1), {Up(4, H)}},
                             {TableauId(2), {Up(11, C)}},
                             {TableauId(3), {Up(7, D)}},
                             {kPileReserve, {Up(2, D)}},
                             {kPileWaste, {Up(0, C), Up(1, C)}}},
                            false};
  for (int s = 0; s < 4; ++s) table.piles.push_back({FoundationId(s), {Up(6, s)}});
  Lay(c, table);
  gScoreKeeper.SetScore(200);
  // A column's card dragged over the empty stock goes home, and the waste is turned over.
  const TCPoint from = TopOf(*c.tableau[1]);
  const TCPoint to = TopOf(*c.stock);
  Drag(from.x, from.y, to.x, to.y);
  EXPECT_EQ(CardsOf(*c.stock), "2Cd ACd |");
  EXPECT_TRUE(c.waste->IsEmpty());
  EXPECT_EQ(CardsOf(*c.tableau[1]), "5H |");
  EXPECT_TRUE(c.hand->IsEmpty());
  EXPECT_EQ(gScoreKeeper.Score(-1), 100);
}

TEST_F(GameRules, CanfieldsUndoGlidesInAThirdOfAMovesTime) {
  gPrefs.Autothrow = 0;
  TCCanfield& c = Start<TCCanfield>(1);
  gameharness::Layout table{{{TableauId(0), {Up(9, S), Up(7, H)}},
                             {TableauId(1), {Up(4, H)}},
                             {TableauId(2), {Up(11, C)}},
                             {TableauId(3), {Up(7, D)}}}};
  for (int s = 0; s < 4; ++s) table.piles.push_back({FoundationId(s), {Up(6, s)}});
  Lay(c, table);
  // The clock runs a millisecond a reading: a flight takes its glide time and a little more.
  platform::test::SetTickStepPerReading(1);
  const std::uint32_t t0 = platform::GetTickCount();
  const TCPoint p = TopOf(*c.tableau[0]);
  DoubleClick(p.x, p.y);
  const std::uint32_t t1 = platform::GetTickCount();
  ASSERT_EQ(c.foundations[1]->Count(), 2);
  Key('Z');
  const std::uint32_t t2 = platform::GetTickCount();
  EXPECT_EQ(c.foundations[1]->Count(), 1);
  EXPECT_GE(t1 - t0, 150u);
  EXPECT_GE(t2 - t1, 50u);
  EXPECT_LT(t2 - t1, 100u);
}

TEST_F(GameRules, KlondikeVegasPassOverAnEmptyWasteIsRecordedAndGivenBackByUndo) {
  gPrefs.KlondikeScoring = 1;
  gPrefs.Variant[GameKlondike] = 1;
  gPrefs.Autothrow = 0;
  TCKlondike& k = Start<TCKlondike>(1);
  Lay(k, {{{TableauId(0), {Up(12, S)}}}, false});
  ASSERT_EQ(gKlondikeRedealsLeft, 2);
  Key(platform::VkSpace);
  EXPECT_EQ(gKlondikeRedealsLeft, 1);
  ASSERT_EQ(k.history->Count(), 1);
  const TCMove& pass = *k.history->Newest();
  EXPECT_EQ(pass.from, kPileWaste);
  EXPECT_EQ(pass.to, kPileStock);
  EXPECT_EQ(pass.count, 0);
  Key('Z');
  EXPECT_EQ(gKlondikeRedealsLeft, 2);
  EXPECT_EQ(k.history->Count(), 0);
  // Both passes used and one given back: the game goes on.
  Key(platform::VkSpace);
  Key(platform::VkSpace);
  Key('Z');
  Key(platform::VkSpace);
  EXPECT_EQ(gKlondikeRedealsLeft, 0);
  EXPECT_FALSE(gScoreKeeper.IsFinished());
}

TEST_F(GameRules, PerpetualMotionsDrawPileDealsFourAtTheEndOfADragOverIt) {
  gPerpetualMotionAutoPlay = 0;
  gPrefs.Autothrow = 0;
  TCPerpetualMotion& m = Start<TCPerpetualMotion>(1);
  Lay(m, {{{TableauId(0), {Up(4, S)}}}});
  const int stock = m.stock->Count();
  const TCPoint s = TopOf(*m.stock);
  DragVia(s, {s.x + 40, s.y + 60}, {s.x + 2, s.y + 2});
  EXPECT_EQ(m.stock->Count(), stock - 4);
  EXPECT_TRUE(m.hand->IsEmpty());
  ASSERT_NE(m.history->Newest(), nullptr);
  EXPECT_EQ(m.history->Newest()->from, kPileStock);
  EXPECT_EQ(m.history->Newest()->count, 4);
}

}  // namespace
