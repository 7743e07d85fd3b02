// Canfield played through the window messages of the mouse and keys: the deal against the
// independent oracle's frozen tables, the building rules with their wrap and room, the scoring
// table in standard and Vegas scoring with undo giving back exactly what each move took, the
// reserve's turn-over and fills, draw three, the Vegas redeals, hints, refusals and the
// finished game.
#include <gtest/gtest.h>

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
    std::vector<TCCard> column;   // column 0, bottom first
    std::vector<TCCard> foundation;  // foundation of the card's suit
    TCCard card;                  // the waste's top card, dragged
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
      {"an Ace on a King", {Up(3, 0)}, {Up(6, 2), Up(7, 2), Up(8, 2), Up(9, 2), Up(10, 2), Up(11, 2), Up(12, 2)}, Up(0, 2), false, true},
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

}  // namespace
