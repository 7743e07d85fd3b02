// The building rules of foundations and tableaus, and lifting runs into the hand.
#include <gtest/gtest.h>

#include <vector>

#include "cards/Foundation.h"
#include "cards/Tableau.h"
#include "tests/cards/PileFixtures.h"

namespace {

using pilefix::Card;
using pilefix::Ids;

// The card numbers expected below follow 13 * suit + rank, with the Ace as rank 0 and spades,
// hearts and clubs as 0, 1 and 2. The Eight of hearts is 13 + 7 = 20 and the Seven of clubs 26 + 6
// = 32.
constexpr int S = SuitSpades, H = SuitHearts, C = SuitClubs, D = SuitDiamonds;

// A column at (100, 50) of cards 88 wide and 132 high. A face-down card moves the next one down by
// 5, a face-up card by 20; the positions expected below are built from these steps.
TCTableau Column(int capacity = 52) {
  return TCTableau(capacity, 100, 50, 88, 132, 0, 5, 0, 20, 800, 600, 52, kAnyRank, kAnySuit);
}

TCPile Hand(int capacity = 52) {
  return TCPile(capacity, 0, 0, 88, 132, 0, 20, 0, 20, 800, 600, 52, kAnyRank, kAnySuit);
}

TEST(Foundation, AcceptanceTable) {
  struct Row {
    const char* name;
    int baseRank, baseSuit;
    std::vector<TCCard> held;
    TCCard card;
    bool wrap;
    int accept;
  };
  std::vector<TCCard> fullPile;
  // The ranks run through four times and end on a King (51 % 13 = 12). With wrap on and any suit
  // allowed an Ace would fit, so only the full pile can refuse it.
  for (int i = 0; i < 52; ++i) fullPile.push_back(Card(i % 13, H));
  const Row rows[] = {
      {"empty, Ace of the base suit", 0, C, {}, Card(RankAce, C), false, 1},
      {"empty, Ace of another suit", 0, C, {}, Card(RankAce, S), false, 0},
      {"empty, Two of the base suit", 0, C, {}, Card(RankTwo, C), false, 0},
      {"empty, base rank not known yet", kAnyRank, C, {}, Card(RankAce, C), false, 0},
      {"next rank up", 0, H, {Card(RankAce, H)}, Card(RankTwo, H), false, 1},
      {"a rank skipped", 0, H, {Card(RankAce, H)}, Card(RankThree, H), false, 0},
      {"next rank, other suit", 0, H, {Card(RankAce, H)}, Card(RankTwo, S), false, 0},
      {"Ace on a King without wrap", 0, H, {Card(RankKing, H)}, Card(RankAce, H), false, 0},
      {"Ace on a King with wrap", 0, H, {Card(RankKing, H)}, Card(RankAce, H), true, 1},
      {"Two on an Ace with wrap", 0, H, {Card(RankAce, H)}, Card(RankTwo, H), true, 1},
      {"full pile", 0, kAnySuit, fullPile, Card(RankAce, H), true, 0},
  };
  // An unknown base rank refuses even an Ace here, whereas a tableau with kAnyRank takes any card
  // when empty.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TCFoundation pile(10, 10, 88, 132, 800, 600, row.baseRank, row.baseSuit);
    // Push does not ask the building rules, so a row can start from a lone King.
    for (const TCCard& c : row.held) pile.Push(c);
    EXPECT_EQ(pile.CanAcceptCard(row.card, row.wrap), row.accept);
    TCPile source = Hand();
    source.Push(row.card);
    // A source pile with this single card must get the same answer as the card itself.
    EXPECT_EQ(pile.CanAccept(source, row.wrap), row.accept);
  }
}

TEST(Foundation, AskingLeavesAnOpenSuitOpenAndPlacingFixesIt) {
  TCFoundation pile(10, 10, 88, 132, 800, 600, RankAce, kAnySuit);
  // A hint under the mouse asks; only the card placed fixes the suit.
  EXPECT_EQ(pile.CanAcceptCard(Card(RankAce, D), false), 1);
  EXPECT_EQ(pile.baseSuit, kAnySuit);
  // Had the question about the Ace of diamonds fixed the suit, this Ace of spades would be
  // refused.
  EXPECT_EQ(pile.CanAcceptCard(Card(RankAce, S), false), 1);
  TCPile ace = Hand();
  ace.Push(Card(RankAce, D));
  EXPECT_EQ(pile.AcceptFrom(ace, false), 1);
  EXPECT_EQ(pile.baseSuit, D);
  // The rank would follow, so it is the suit fixed by the placed Ace that refuses the Two.
  EXPECT_EQ(pile.CanAcceptCard(Card(RankTwo, S), false), 0);
  EXPECT_EQ(pile.CanAccept(Hand(), false), 0);  // an empty source carries no card
}

TEST(Foundation, AcceptFromMovesOrCopiesOneCardOnly) {
  TCFoundation pile(10, 10, 88, 132, 800, 600, RankAce, S);
  TCPile two = Hand();
  pilefix::Fill(two, {Card(RankAce, S), Card(RankTwo, S)});
  // The bottom card alone would fit, but a foundation takes one card at a time, so the pair is
  // refused as a whole.
  EXPECT_EQ(pile.AcceptFrom(two, false), 0);
  EXPECT_TRUE(pile.IsEmpty());

  // Onto the empty pile the card is copied and the caller empties the source.
  TCPile one = Hand();
  one.Push(Card(RankAce, S));
  EXPECT_EQ(pile.AcceptFrom(one, false), 1);
  EXPECT_EQ(Ids(pile), (std::vector<int>{0}));
  EXPECT_EQ(one.Count(), 1);

  // The accepted Ace is still in the source after the copy, so the test clears it as a caller has
  // to.
  one.Clear();
  one.Push(Card(RankThree, S));
  EXPECT_EQ(pile.AcceptFrom(one, false), 0);
  // A refusal leaves both piles as they were.
  EXPECT_EQ(Ids(one), (std::vector<int>{2}));
  EXPECT_EQ(Ids(pile), (std::vector<int>{0}));

  // Onto a non-empty pile the card moves.
  one.Clear();
  one.Push(Card(RankTwo, S));
  EXPECT_EQ(pile.AcceptFrom(one, false), 1);
  EXPECT_EQ(Ids(pile), (std::vector<int>{0, 1}));
  EXPECT_TRUE(one.IsEmpty());
}

TEST(Foundation, PickUpTopFillsOnlyAnEmptyHand) {
  TCFoundation pile(300, 20, 88, 132, 800, 600, RankAce, S);
  pilefix::Fill(pile, {Card(RankAce, S), Card(RankTwo, S)});
  pile.Layout();
  TCPile hand = Hand();
  hand.Push(Card(RankKing, H));
  // The hand already holds a King. The pick-up below still finds the Two on top, so the refusal
  // took nothing from the pile.
  EXPECT_EQ(pile.PickUpTop(hand), 0);
  hand.Clear();
  EXPECT_EQ(pile.PickUpTop(hand), 1);
  EXPECT_EQ(Ids(hand), (std::vector<int>{1}));
  EXPECT_EQ(Ids(pile), (std::vector<int>{0}));
  // The hand takes over the position and bounds of the pile, so the lifted card starts out exactly
  // where it lay.
  EXPECT_EQ(hand.x, 300);
  EXPECT_EQ(hand.y, 20);
  EXPECT_EQ(hand.bounds, pile.bounds);
  TCFoundation empty(300, 20, 88, 132, 800, 600, RankAce, S);
  hand.Clear();
  EXPECT_EQ(empty.PickUpTop(hand), 0);
}

TEST(Tableau, AcceptanceTable) {
  struct Row {
    const char* name;
    int baseRank, capacity;
    // Both lists are pushed in order, so the last card held is the top of the pile and the first
    // card of the run is the one that has to fit on it.
    std::vector<TCCard> held;
    std::vector<TCCard> run;
    bool altColour, sameSuit, wrap;
    int accept;
  };
  const TCCard s7 = Card(RankSeven, S), h8 = Card(RankEight, H), sA = Card(RankAce, S);
  const TCCard h6 = Card(RankSix, H), c6 = Card(RankSix, C), kH = Card(RankKing, H);
  // The three flags in a row stand for altColour, sameSuit and wrap, in that order.
  const bool Y = true, N = false;
  const Row rows[] = {
      {"empty, any rank", kAnyRank, 52, {}, {Card(RankFive, H)}, Y, N, N, 1},
      {"empty, Kings only, a King", RankKing, 52, {}, {Card(RankKing, C)}, Y, N, N, 1},
      {"empty, Kings only, a Queen", RankKing, 52, {}, {Card(RankQueen, C)}, Y, N, N, 0},
      {"red Six on black Seven", kAnyRank, 52, {s7}, {h6}, Y, N, N, 1},
      {"black Six on black Seven", kAnyRank, 52, {s7}, {c6}, Y, N, N, 0},
      {"red Five on black Seven", kAnyRank, 52, {s7}, {Card(RankFive, H)}, Y, N, N, 0},
      {"same suit", kAnyRank, 52, {s7}, {Card(RankSix, S)}, N, Y, N, 1},
      {"other suit under same suit", kAnyRank, 52, {s7}, {h6}, N, Y, N, 0},
      {"rank alone", kAnyRank, 52, {s7}, {c6}, N, N, N, 1},
      {"King on Ace without wrap", kAnyRank, 52, {sA}, {kH}, Y, N, N, 0},
      {"King on Ace with wrap", kAnyRank, 52, {sA}, {kH}, Y, N, Y, 1},
      {"face-down top", kAnyRank, 52, {Card(RankSeven, S, false)}, {h6}, Y, N, N, 0},
      {"run too long for the pile", kAnyRank, 3, {h8, s7}, {h6, Card(RankFive, C)}, Y, N, N, 0},
      {"single card that fits", kAnyRank, 3, {h8, s7}, {h6}, Y, N, N, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TCTableau pile(row.capacity, 100, 50, 88, 132, 0, 5, 0, 20, 800, 600, 52, row.baseRank,
                   kAnySuit);
    for (const TCCard& c : row.held) pile.Push(c);
    TCPile source = Hand();
    for (const TCCard& c : row.run) source.Push(c);
    // Only the run's bottom card is matched with the top of the pile, but the whole run needs
    // room: two cards held and two more do not fit a capacity of 3, although the Six alone would.
    EXPECT_EQ(pile.CanAccept(source, row.altColour, row.sameSuit, row.wrap), row.accept);
    // Left out for longer runs, because the single-card question would not count the rest of the
    // run and could give another answer.
    if (row.run.size() == 1) {
      EXPECT_EQ(pile.CanAcceptCard(row.run[0], row.altColour, row.sameSuit, row.wrap), row.accept);
    }
  }
}

TEST(Tableau, AcceptFromCopiesOnlyWhatFits) {
  TCTableau pile = Column();
  pile.Push(Card(RankNine, S));
  TCPile run = Hand();
  pilefix::Fill(run, {Card(RankEight, H), Card(RankSeven, C)});
  EXPECT_EQ(pile.AcceptFrom(run, true, false, false), 1);
  EXPECT_EQ(Ids(pile), (std::vector<int>{8, 20, 32}));
  // The Nine and the Eight each move the next card down by 20, so the Seven starts at 90 and ends
  // at 222. The bounds are right without a call to Layout.
  EXPECT_EQ(pile.bounds.bottom, 50 + 40 + 132);

  // The empty-pile test checks no room: a run that does not fit is refused, not lost.
  TCTableau tiny = Column(1);
  EXPECT_EQ(tiny.CanAccept(run, true, false, false), 1);
  // CanAccept alone is no promise for an empty pile, so a caller has to go by this result before
  // it empties the source.
  EXPECT_EQ(tiny.AcceptFrom(run, true, false, false), 0);
  EXPECT_TRUE(tiny.IsEmpty());
  // Still both cards: the successful accept onto the Nine copied them, and the refusal took none.
  EXPECT_EQ(run.Count(), 2);
  EXPECT_EQ(pile.AcceptFrom(Hand(), true, false, false), 0);
}

TEST(Tableau, PushGrowsBoundsButNotThroughAPlainPile) {
  TCTableau pile = Column();
  pile.Push(Card(RankNine, S, false));
  pile.Layout();
  pile.Push(Card(RankEight, H));
  // The face-down Nine gives a step of 5. The face-up Eight then adds 20, which makes the 25
  // expected after the Seven.
  EXPECT_EQ(pile.bounds.bottom, 50 + 5 + 132);
  pile.Push(Card(RankSeven, C));
  EXPECT_EQ(pile.bounds.bottom, 50 + 25 + 132);
  // Push is chosen by the static type, so through this reference the plain version runs: it stores
  // the card but leaves the bounds alone. Code that holds a tableau as a TCPile has to refresh the
  // bounds itself.
  TCPile& plain = pile;
  plain.Push(Card(RankSix, H));
  EXPECT_EQ(pile.bounds.bottom, 50 + 25 + 132);
  // The Six was really added although the bounds never showed it, and taking it off does not
  // change them either.
  EXPECT_EQ(pile.Pop(0).rank, RankSix);
  EXPECT_EQ(pile.bounds.bottom, 50 + 25 + 132);
}

TEST(Tableau, PickUpTakesTheValidRunUnderThePoint) {
  struct Row {
    const char* name;
    std::vector<TCCard> column;
    int px, py;
    bool altColour, sameSuit, wrap;
    int result;
    std::vector<int> lifted;  // shoe numbers, bottom first
    TCPoint handAt;
  };
  // Three face-down cards under the run take up 3 * 5 = 15, so the first face-up card lies at 50 +
  // 15 = 65.
  const std::vector<TCCard> buried = {Card(RankTwo, D, false), Card(RankFour, C, false),
                                      Card(RankJack, H, false)};
  // Puts the given face-up cards on top of the buried ones, bottom card first.
  auto with = [&](std::vector<TCCard> top) {
    std::vector<TCCard> all = buried;
    all.insert(all.end(), top.begin(), top.end());
    return all;
  };
  const TCCard s9 = Card(RankNine, S), h8 = Card(RankEight, H), c7 = Card(RankSeven, C);
  const TCCard c5 = Card(RankFive, C), h4 = Card(RankFour, H), c8 = Card(RankEight, C);
  const TCCard h7 = Card(RankSeven, H), h3 = Card(RankThree, H);
  const TCCard sA = Card(RankAce, S), sK = Card(RankKing, S);
  const bool Y = true, N = false;
  // Face-down cards lie at y 50, 55, 60; face-up cards from 65 in steps of 20.
  const Row rows[] = {
      {"point on the Eight of 9-8-7", with({s9, h8, c7}), 150, 90, Y, N, N, 1, {20, 32}, {100, 85}},
      {"point on the Nine", with({s9, h8, c7}), 150, 70, Y, N, N, 1, {8, 20, 32}, {100, 65}},
      {"point on a face-down card", with({s9, h8}), 150, 52, Y, N, N, 1, {8, 20}, {100, 65}},
      {"a link failing both cuts", with({s9, c5, h4}), 150, 70, Y, N, N, 1, {30, 16}, {100, 85}},
      {"ranks beat colour", with({s9, c8, h7}), 150, 70, Y, N, N, 1, {8, 33, 19}, {100, 65}},
      {"colours pass despite ranks", with({s9, h3}), 150, 70, Y, N, N, 1, {8, 15}, {100, 65}},
      {"same suit, King on Ace", with({sA, sK}), 150, 70, N, Y, Y, 1, {0, 12}, {100, 65}},
      {"all cards face down", buried, 150, 52, Y, N, N, 0, {}, {0, 0}},
      {"one face-down card", {Card(RankNine, S, false)}, 150, 52, Y, N, N, 0, {}, {0, 0}},
      {"one face-up card", {s9}, 150, 52, Y, N, N, 1, {8}, {100, 50}},
  };
  // A link ends the run only when it breaks both the rank and the colour or suit rule. Nine and
  // Three of opposite colours are lifted together, while Nine and Five of the same colour are
  // parted and the run starts at the Five. A point on a face-down card counts as one on the first
  // face-up card.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TCTableau pile = Column();
    for (const TCCard& c : row.column) pile.Push(c);
    pile.Layout();
    // Kept from before the lift, since the pile's own bounds may change once its cards are gone.
    const TCRect before = pile.bounds;
    TCPile hand = Hand();
    // A point at y 90 lies on the Eight, which shows from 85 to 105, so the Eight and the Seven
    // are lifted and the hand is placed at y 85.
    ASSERT_EQ(pile.PickUp(hand, row.px, row.py, row.altColour, row.sameSuit, row.wrap), row.result);
    EXPECT_EQ(Ids(hand), row.lifted);
    // No card may be lost or doubled, whether the lift succeeds or not.
    EXPECT_EQ(pile.Count() + hand.Count(), static_cast<int>(row.column.size()));
    if (row.result == 1) {
      EXPECT_EQ((TCPoint{hand.x, hand.y}), row.handAt);
      // With a single card the column's bounds are that card's bounds, so the hand must match them
      // exactly.
      if (row.column.size() == 1) {
        EXPECT_EQ(hand.bounds, before);
      }
    }
  }
}

TEST(Tableau, PickUpNeedsAnEmptyHandWithRoom) {
  TCTableau pile = Column();
  pilefix::Fill(pile, {Card(RankNine, S), Card(RankEight, H), Card(RankSeven, C)});
  pile.Layout();
  TCPile busy = Hand();
  busy.Push(Card(RankKing, D));
  // The point lies on the Nine, so the whole run is asked for; a hand that holds a card refuses it
  // and nothing moves.
  EXPECT_EQ(pile.PickUp(busy, 150, 55, true, false, false), 0);
  EXPECT_EQ(pile.Count(), 3);

  TCPile small = Hand(2);
  EXPECT_EQ(pile.PickUp(small, 150, 55, true, false, false), 1);
  // With room for two, the run is cut at its bottom: the Nine stays, and the cards lifted are
  // still the top of the column.
  EXPECT_EQ(Ids(small), (std::vector<int>{20, 32}));
  EXPECT_EQ(Ids(pile), (std::vector<int>{8}));
}

TEST(Tableau, HitColumnCoversEverythingBelowTheTopEdge) {
  TCTableau pile = Column();
  pile.Push(Card(RankNine, S));
  pile.Layout();
  EXPECT_TRUE(pile.HitColumn(100, 50));
  // The only card ends at 50 + 132 = 182, yet y 590 still hits, so a short column can be reached
  // far below its cards. The right edge at 100 + 88 = 188 belongs to the column, 189 does not.
  EXPECT_TRUE(pile.HitColumn(188, 590));
  EXPECT_FALSE(pile.HitColumn(189, 60));
  EXPECT_FALSE(pile.HitColumn(120, 49));
}

}  // namespace
