// Canfield played through the window messages of the mouse and keys: the deal against the
// independent oracle's frozen tables, the building rules with their wrap and room, the scoring
// table in standard and Vegas scoring with undo giving back exactly what each move took, the
// reserve's turn-over and fills, draw three, the Vegas redeals, hints, refusals and the
// finished game.
#include <gtest/gtest.h>

#include "cards/DealGenerator.h"
#include "cards/GameServices.h"
#include "platform/VirtualKeys.h"
#include "tests/games/CanfieldTestSupport.h"

namespace {

using namespace canfieldtest;
using gameharness::AllCardsOnceIn;

class Canfield : public gameharness::Table {
 protected:
  TCCanfield& Deal(std::uint32_t seed, int autothrow = 0) {
    gPrefs.Autothrow = autothrow;
    gCanfieldLastAutothrow = autothrow;
    return Start<TCCanfield>(seed);
  }
  static int Score() { return gScoreKeeper.Score(-1); }
  void DragTo(const TCPile& from, const TCPile& to) {
    const TCPoint a = TopOf(from);
    const TCPoint b = TopOf(to);
    Drag(a.x, a.y, b.x, b.y);
  }
};

TEST_F(Canfield, TheDealMatchesTheOracleForFixedSeeds) {
  const auto deals = oraclefiles::ReadDeals("canfield-deals.txt");
  ASSERT_EQ(deals.size(), 3u);
  for (const auto& [seed, expected] : deals) {
    SCOPED_TRACE(seed);
    TCCanfield& c = Deal(seed);
    EXPECT_EQ(OracleLines(c), expected);
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(c)));
    EXPECT_EQ(gScoreKeeper.tableName, std::string("CanfieldS1"));
  }
}

TEST_F(Canfield, TheKeysDealTheSameGameOrANewOneAndUndoCostsFiveSeconds) {
  platform::test::SetTickStepPerReading(0);
  TCCanfield& c = Deal(3);
  const std::string first = Describe(c);
  Key('R');
  EXPECT_EQ(Describe(c), first);
  Key('N');
  EXPECT_NE(Describe(c), first);
  const std::string second = Describe(c);
  Key(platform::VkF2);
  EXPECT_NE(Describe(c), second);
  const int time = gScoreKeeper.Time(-1);
  Key(platform::VkBack);
  Key('Z');
  EXPECT_EQ(gScoreKeeper.Time(-1), time + 10);
  // The top-ten table follows the options.
  for (int vegas = 0; vegas < 2; ++vegas) {
    for (int three = 0; three < 2; ++three) {
      gPrefs.CanfieldScoring = vegas;
      gPrefs.Variant[GameCanfield] = three;
      Key('N');
      EXPECT_EQ(gScoreKeeper.tableName,
                std::string("Canfield") + (vegas ? "V" : "S") + (three ? "3" : "1"));
    }
  }
}

TEST_F(Canfield, AFreshDealHasItsShapeAndTheBaseRankOnEveryFoundation) {
  for (std::uint32_t seed : {5u, 6u, 7u, 8u, 9u, 10u}) {
    SCOPED_TRACE(seed);
    TCCanfield& c = Deal(seed);
    int onFoundations = 0;
    for (const TCFoundation* f : c.foundations) {
      onFoundations += f->Count();
      EXPECT_EQ(f->baseRank, c.BaseRank());
      if (!f->IsEmpty()) {
        EXPECT_EQ(f->CardAt(0).rank, c.BaseRank());
      }
    }
    EXPECT_GE(onFoundations, 1);
    // The reserve keeps its top card face up over face-down cards; the columns are never
    // empty while it holds cards; the stock holds the 34 cards the deal left.
    ASSERT_FALSE(c.reserve->IsEmpty());
    EXPECT_TRUE(c.reserve->Top()->faceUp);
    for (int i = 0; i + 1 < c.reserve->Count(); ++i) EXPECT_FALSE(c.reserve->CardAt(i).faceUp);
    for (const TCTableau* t : c.tableau) EXPECT_FALSE(t->IsEmpty());
    EXPECT_EQ(c.stock->Count(), 34);
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(c)));
  }
}

// Where a card may be put: the columns build down in alternate colours with the King on the
// Ace and hold 13 cards; the foundations build up in suit from the base rank, the Ace on the
// King; an empty column takes anything.
TEST_F(Canfield, BuildingRulesWithTheirWrapAndTheRoomOfAColumn) {
  TCCanfield& c = Deal(1);
  struct Case {
    const char* what;
    std::vector<TCCard> column;      // column 0, bottom first
    std::vector<TCCard> foundation;  // foundation of the card's suit
    TCCard card;                     // the waste's top card, dragged
    bool toColumn, toFoundation;
  };
  std::vector<TCCard> thirteen;
  for (int r = 12; r >= 0; --r) thirteen.push_back(Up((r + 1) % 13, r % 2 == 0 ? 1 : 0));
  const Case cases[] = {
      {"a red six on a black seven", {Up(6, 0)}, {}, Up(5, 1), true, false},
      {"a black six on a black seven", {Up(6, 0)}, {}, Up(5, 2), false, false},
      {"a King on an Ace", {Up(0, 3)}, {}, Up(12, 0), true, false},
      {"a Queen on an Ace", {Up(0, 3)}, {}, Up(11, 0), false, false},
      {"the base rank on an empty foundation", {Up(3, 0)}, {}, Up(6, 1), false, true},
      {"another rank on an empty foundation", {Up(3, 0)}, {}, Up(7, 1), false, false},
      {"an Ace on a King",
       {Up(3, 0)},
       {Up(6, 2), Up(7, 2), Up(8, 2), Up(9, 2), Up(10, 2), Up(11, 2), Up(12, 2)},
       Up(0, 2),
       false,
       true},
      {"a fourteenth card", thirteen, {}, Up(0, 0), false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Layout layout;
    layout.columns[0] = k.column;
    layout.columns[1] = {Up(2, 2)};
    layout.columns[2] = {Up(2, 3)};
    layout.columns[3] = {Up(4, 3)};
    layout.reserve = {Down(9, 3), Up(8, 3)};
    layout.foundations[k.card.suit] = k.foundation;
    layout.waste = {k.card};
    Lay(c, layout);
    const int before = Score();
    DragTo(*c.waste, *c.tableau[0]);
    EXPECT_EQ(c.tableau[0]->Count() == static_cast<int>(k.column.size()) + 1, k.toColumn);
    if (!k.toColumn) {
      // The refused card glided back and waits in the hand over the waste.
      EXPECT_EQ(c.waste->Count() + c.hand->Count(), 1);
      EXPECT_EQ(c.tableau[0]->Count(), static_cast<int>(k.column.size()));
      DragTo(*c.waste, *c.foundations[k.card.suit]);
      EXPECT_EQ(c.foundations[k.card.suit]->Count() == static_cast<int>(k.foundation.size()) + 1,
                k.toFoundation);
      EXPECT_EQ(Score(), before + (k.toFoundation ? 15 : 0));
    } else {
      EXPECT_EQ(Score(), before + 5);
    }
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(c)));
  }
}

// Every base card on its foundation, columns of single cards, a reserve of one face-up card.
Layout Quiet() {
  Layout l;
  for (int s = 0; s < 4; ++s) l.foundations[s] = {Up(6, s)};
  l.columns = {{Up(11, 2)}, {Up(9, 0)}, {Up(2, 3)}, {Up(4, 0)}};
  l.reserve = {Up(3, 3)};
  return l;
}

TEST_F(Canfield, HintsShowLegalTargetsAndHonourAColumnsRoom) {
  TCCanfield& c = Deal(1);
  Layout l = Quiet();
  std::vector<TCCard> full;
  for (int r = 12; r >= 0; --r) full.push_back(Up((r + 10) % 13, r % 2 == 0 ? 2 : 3));
  l.columns[3] = full;  // thirteen cards down to a red Ten
  l.columns[1] = {Up(9, 0)};
  l.waste = {Up(8, 1)};  // a red Nine: fits the black Ten of column 1, and column 3 by rank only
  Lay(c, l);
  using namespace platform;
  const TCPoint w = TopOf(*c.waste);
  Post(WmLButtonDown, MkLButton, w.x, w.y);
  Post(WmMouseMove, MkLButton, TopOf(*c.tableau[1]).x, TopOf(*c.tableau[1]).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Hint);
  Post(WmMouseMove, MkLButton, TopOf(*c.tableau[0]).x, TopOf(*c.tableau[0]).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
  Post(WmMouseMove, MkLButton, TopOf(*c.tableau[3]).x, TopOf(*c.tableau[3]).y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
  Post(WmLButtonUp, 0, TopOf(*c.tableau[3]).x, TopOf(*c.tableau[3]).y);
  Drain();
  EXPECT_EQ(c.tableau[3]->Count(), 13);
}

TEST_F(Canfield, TheStocksHiddenCardPlaysOnAFoundationThatTakesItAndIsDrawnOverTheStock) {
  TCCanfield& c = Deal(1);
  Layout l = Quiet();
  l.stock = {Down(7, 0), Down(7, 1)};  // the Eight of Hearts on top would fit its foundation
  l.fillStock = false;
  Lay(c, l);
  gScoreKeeper.SetScore(100);
  const TCPoint s = TopOf(*c.stock);
  // Onto a column it is refused and glides back.
  Drag(s.x, s.y, TopOf(*c.tableau[1]).x, TopOf(*c.tableau[1]).y);
  EXPECT_EQ(c.tableau[1]->Count(), 1);
  if (!c.hand->IsEmpty()) c.hand->DropBack();
  EXPECT_EQ(c.stock->Count(), 2);
  // Onto the foundation of its suit it is played face up, for a column's points.
  Drag(s.x, s.y, TopOf(*c.foundations[1]).x, TopOf(*c.foundations[1]).y);
  EXPECT_EQ(gameharness::CardsOf(*c.foundations[1]), "7H 8H |");
  EXPECT_TRUE(c.hand->IsEmpty());
  EXPECT_EQ(gScoreKeeper.Score(-1), 110);
  ASSERT_NE(c.history->Newest(), nullptr);
  EXPECT_EQ(c.history->Newest()->from, kPileStock);
  EXPECT_EQ(c.history->Newest()->to, FoundationId(1));
  // Dragged away and released over the stock again, the next card is drawn.
  EXPECT_EQ(c.stock->Count(), 1);
  using namespace platform;
  Post(WmLButtonDown, MkLButton, s.x, s.y);
  Post(WmMouseMove, MkLButton, s.x + 30, s.y + 200);
  Post(WmMouseMove, MkLButton, s.x + 2, s.y + 2);
  Post(WmLButtonUp, 0, s.x + 2, s.y + 2);
  Drain();
  EXPECT_EQ(gameharness::CardsOf(*c.waste), "8S |");
  EXPECT_TRUE(c.stock->IsEmpty());
  // Undo takes the draw and the play back: the card lies face down on the stock again.
  Key('Z');
  Key('Z');
  EXPECT_EQ(gameharness::CardsOf(*c.stock), "8Sd 8Hd |");
  EXPECT_EQ(gScoreKeeper.Score(-1), 100);
}

TEST_F(Canfield, ABaseCardIsSelectedByAClickNotDraggedAndComesDownForItsPoints) {
  TCCanfield& c = Deal(1);
  Layout l = Quiet();
  l.columns[1] = {Up(7, 3)};  // a red Eight takes the black Seven of Spades
  Lay(c, l);
  gScoreKeeper.SetScore(100);
  const TCPoint f = TopOf(*c.foundations[0]);
  Drag(f.x, f.y, TopOf(*c.tableau[1]).x, TopOf(*c.tableau[1]).y);
  EXPECT_EQ(c.foundations[0]->Count(), 1);
  EXPECT_TRUE(c.hand->IsEmpty());
  Click(f.x, f.y);
  ASSERT_EQ(c.hand->Count(), 1);
  Click(TopOf(*c.tableau[1]).x, TopOf(*c.tableau[1]).y);
  EXPECT_EQ(gameharness::CardsOf(*c.tableau[1]), "8D 7S |");
  EXPECT_EQ(gScoreKeeper.Score(-1), 85);
  Key('Z');
  EXPECT_EQ(gameharness::CardsOf(*c.foundations[0]), "7S |");
  EXPECT_EQ(gScoreKeeper.Score(-1), 100);
}

TEST_F(Canfield, AutothrowSendsACardUpOnlyWhileItsFoundationIsAtMostOneAhead) {
  TCCanfield& c = Deal(1);
  Layout l = Quiet();
  l.foundations[0] = {Up(6, 0), Up(7, 0), Up(8, 0)};  // three cards
  l.foundations[2] = {Up(6, 2), Up(7, 2)};            // two
  l.columns = {{Up(9, 0)}, {Up(8, 2)}, {Up(2, 3)}, {Up(11, 1)}};
  l.fillStock = false;
  Lay(c, l);
  // F6 on: the composition's watch runs the automatic moves.
  gPrefs.Autothrow = 1;
  c.BuildScreen(0, 1);
  // The Nine of Clubs goes up (its foundation then holds three, two ahead of the emptiest);
  // the Ten of Spades stays, its foundation being two ahead.
  EXPECT_EQ(c.foundations[2]->Count(), 3);
  EXPECT_EQ(c.foundations[0]->Count(), 3);
  EXPECT_EQ(c.tableau[0]->Count(), 1);
}

TEST_F(Canfield, DrawThreeFansTheLastDrawAndUndoPutsItBack) {
  gPrefs.Variant[GameCanfield] = 1;
  TCCanfield& c = Deal(1);
  Layout l = Quiet();
  l.stock = {Down(0, 0), Down(1, 0), Down(2, 0), Down(3, 0), Down(4, 0)};
  l.fillStock = false;
  Lay(c, l);
  Key(platform::VkSpace);
  EXPECT_EQ(gameharness::CardsOf(*c.waste), "5S 4S 3S |");
  EXPECT_EQ(c.waste->visibleCount, 3);
  // Lifting the top card leaves the two beneath in place; putting it back shows three again.
  const TCPoint top = TopOf(*c.waste);
  Click(top.x, top.y);
  EXPECT_EQ(c.waste->visibleCount, 2);
  Click(top.x, top.y);
  EXPECT_TRUE(c.hand->IsEmpty() || c.hand->source == c.waste);
  Key(platform::VkSpace);  // two left: the waste shows two
  EXPECT_EQ(c.waste->visibleCount, 2);
  EXPECT_TRUE(c.stock->IsEmpty());
  Key('Z');
  EXPECT_EQ(c.stock->Count(), 2);
  EXPECT_EQ(c.waste->visibleCount, 3);
  Key('Z');
  EXPECT_EQ(gameharness::CardsOf(*c.stock), "ASd 2Sd 3Sd 4Sd 5Sd |");
  EXPECT_TRUE(c.waste->IsEmpty());
}

// A loaded game's base rank and its Vegas redeal come from the loaded table and history, not
// from the game that was running before.
TEST_F(Canfield, WhatASavedGameDoesNotCarryIsRecoveredFromItsTableAndHistory) {
  gPrefs.CanfieldScoring = 1;
  gPrefs.Variant[GameCanfield] = 1;
  TCCanfield& c = Deal(1);  // a deal whose base rank is a Ten
  ASSERT_EQ(c.BaseRank(), 9);
  // A table whose foundations start from the Three, and a history with a redeal in it.
  Layout l = Quiet();
  for (int s = 0; s < 4; ++s) l.foundations[s] = {Up(2, s)};
  Lay(c, l);
  c.history->Push(kPileWaste, 0, 4, kPileStock, 1, 1);
  gCanfieldRedealUsed = 0;
  c.RecoverAfterLoad();
  EXPECT_EQ(c.BaseRank(), 2);
  EXPECT_EQ(gCanfieldRedealUsed, 1);
  // Every base card down on the columns: the deal of the seed names the rank.
  const std::uint32_t next = gDealGenerator.State();
  for (int s = 0; s < 4; ++s) l.foundations[s] = {};
  l.columns = {{Up(9, 0)}, {Up(9, 1)}, {Up(9, 2)}, {Up(9, 3)}};
  Lay(c, l);
  c.RecoverAfterLoad();
  EXPECT_EQ(c.BaseRank(), 9);
  EXPECT_EQ(gCanfieldRedealUsed, 0);
  EXPECT_EQ(gDealGenerator.State(), next);
  // The Ten of Spades goes up again by itself at the next move.
  Click(TopOf(*c.stock).x, TopOf(*c.stock).y);
  EXPECT_EQ(gameharness::CardsOf(*c.foundations[0]), "TS |");
}

TEST_F(Canfield, ARightPressPeeksAtACoveredCard) {
  TCCanfield& c = Deal(1);
  Layout l = Quiet();
  l.columns[2] = {Up(9, 1), Up(8, 2), Up(7, 1)};
  Lay(c, l);
  const TCPoint covered = CardOf(*c.tableau[2], 2);
  EXPECT_EQ(c.OnRButtonDown(covered.x, covered.y), 1);
  EXPECT_EQ(c.tableau[2]->highlighted, 0);
  c.OnRButtonUp(covered.x, covered.y);
  EXPECT_EQ(c.tableau[2]->highlighted, -1);
  EXPECT_EQ(c.OnRButtonDown(780, 580), 0);
}

}  // namespace
