// The plain pile: layout arithmetic, hit tests, moves between piles and the stored form.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cards/DealGenerator.h"
#include "cards/Deck.h"
#include "cards/Pile.h"
#include "tests/cards/PileFixtures.h"

namespace {

using pilefix::Card;
using pilefix::Ids;

// A column at (100, 50): face-down cards step 5 down, face-up cards 20 down.
TCPile Column(int capacity = 52, int visible = 52, int maxX = 800, int maxY = 600) {
  // The offsets go in pairs, x before y, the face-down pair first: 0, 5 and then 0, 20.
  return TCPile(capacity, 100, 50, 88, 132, 0, 5, 0, 20, maxX, maxY, visible, kAnyRank, kAnySuit);
}

std::string Bytes(const std::string& raw) {
  std::string hex;
  char buf[4];
  // The unsigned type matters: a negative char would be widened to an int and print as ffffffff
  // instead of ff. The buffer just fits two digits, a space and the terminator.
  for (unsigned char c : raw) {
    std::snprintf(buf, sizeof buf, "%02x ", c);
    hex += buf;
  }
  if (!hex.empty()) hex.pop_back();
  return hex;
}

std::string FromHex(const std::string& hex) {
  std::string raw;
  std::istringstream in(hex);
  // White space separates the bytes, so a trailing blank in a joined string does no harm; the loop
  // ends when no further number can be read.
  unsigned value = 0;
  while (in >> std::hex >> value) raw.push_back(static_cast<char>(value));
  return raw;
}

TEST(Pile, LayoutAndPositionsFollowTheWindowAndTheClamps) {
  struct Case {
    const char* name;
    TCPile pile;
    int down, up;  // face-down cards, then face-up cards
    TCRect bounds;
    TCPoint next;
  };
  TCPile flat(52, 100, 50, 88, 132, 0, 0, 0, 0, 800, 600, 52, kAnyRank, kAnySuit);
  TCPile fan(52, 100, 50, 88, 132, 0, 0, 15, 0, 220, 600, 52, kAnyRank, kAnySuit);
  Case cases[] = {
      {"window of 3 over 10", Column(52, 3), 0, 10, {100, 50, 188, 222}, {100, 110}},
      {"all offsets 0", flat, 0, 4, {100, 50, 188, 182}, {100, 50}},
      {"clamped to maxY", Column(52, 52, 800, 250), 0, 5, {100, 50, 188, 262}, {100, 118}},
      {"down then up", Column(), 2, 3, {100, 50, 188, 232}, {100, 120}},
      {"clamped to maxX", fan, 0, 3, {100, 50, 218, 182}, {132, 50}},
      {"empty", Column(), 0, 0, {100, 50, 188, 182}, {100, 50}},
  };
  // In the first row just the top three of ten cards are laid out, at y 50, 70 and 90, so the
  // bounds end at 90 + 132 = 222 and the next card goes to 110. The clamps move the next position
  // but not the bounds: with maxY 250, five cards still reach down to 262, while the next position
  // falls back from 150 to 250 - 132 = 118.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.down; ++i) c.pile.Push(Card(i, 0, false));
    for (int i = 0; i < c.up; ++i) c.pile.Push(Card(i, 1, true));
    c.pile.Layout();
    EXPECT_EQ(c.pile.bounds, c.bounds);
    EXPECT_EQ(c.pile.NextCardPosition(), c.next);
  }
}

TEST(Pile, CardPositionByDepth) {
  TCPile pile = Column(52, 3);
  pilefix::FillRun(pile, 10, true);
  pile.Layout();
  // Ten cards with a window of three: drawing starts at index 10 - 3 = 7.
  EXPECT_EQ(pile.FirstDrawn(), 7);
  EXPECT_EQ(pile.CardPosition(0), (TCPoint{100, 90}));  // from the last layout
  EXPECT_EQ(pile.CardPosition(1), (TCPoint{100, 70}));
  EXPECT_EQ(pile.CardPosition(2), (TCPoint{100, 50}));  // card 7 lies at (x, y)
  EXPECT_EQ(pile.CardPosition(5), (TCPoint{100, 50}));  // below the window
  pile.y = 60;  // depth 0 keeps the laid-out place until the next layout
  EXPECT_EQ(pile.CardPosition(0), (TCPoint{100, 90}));
  // Depth 1 is worked out from the current y: one step of 20 below card 7, so 60 + 20 = 80.
  EXPECT_EQ(pile.CardPosition(1), (TCPoint{100, 80}));
}

TEST(Pile, FaceUpCountUnderAPoint) {
  // Two face-down cards at y 50 and 55, face-up cards at 60, 80 and 100.
  TCPile column = Column();
  for (int i = 0; i < 2; ++i) column.Push(Card(i, 0, false));
  for (int i = 0; i < 3; ++i) column.Push(Card(i, 1, true));
  TCPile flat(52, 100, 50, 88, 132, 0, 0, 0, 0, 800, 600, 52, kAnyRank, kAnySuit);
  pilefix::FillRun(flat, 3, true);
  const struct {
    const TCPile* pile;
    int px, py, expected;
  } cases[] = {
      {&column, 150, 150, 1},  // on the top card's face
      {&column, 150, 85, 2},   // on the second face-up card
      {&column, 150, 65, 3},   // on the lowest face-up card
      {&column, 150, 52, 3},   // on the bottom, face-down card
      {&column, 50, 150, 3},   // left of the pile
      {&flat, 150, 100, 1},    // no fan: always the top card
      {&flat, 50, 100, 3},
  };
  // The result never exceeds the three face-up cards. A point at y 85 lies between the card tops
  // at 80 and 100 and gives 2, while a point on a face-down card or off the pile gives the full 3
  // rather than zero.
  for (const auto& c : cases) {
    EXPECT_EQ(c.pile->FaceUpCountAt(c.px, c.py), c.expected) << c.px << "," << c.py;
  }
}

TEST(Pile, PushRemoveAndPeekAtTheEdges) {
  TCPile pile = Column(3);
  pilefix::FillRun(pile, 3, true);
  EXPECT_EQ(pile.Push(Card(5, 2)), 0);
  EXPECT_EQ(Ids(pile), (std::vector<int>{0, 1, 2}));

  // Cleared so that the check below shows the flag being set by the out-of-range calls, although
  // they change no card.
  pile.dirty = 0;
  for (int depth : {3, 4, -1, -2}) {
    EXPECT_EQ(pile.Remove(depth).id, -1) << depth;
    EXPECT_EQ(pile.Peek(depth).id, -1) << depth;
  }
  EXPECT_EQ(pile.Count(), 3);
  EXPECT_EQ(pile.dirty, 1);

  // Depth counts from the top, so depth 2 of three cards is the bottom one.
  EXPECT_EQ(pile.Peek(2).id, 0);
  EXPECT_EQ(pile.Remove(1).id, 1);  // the gap closes
  EXPECT_EQ(Ids(pile), (std::vector<int>{0, 2}));

  TCPile empty = Column();
  EXPECT_EQ(empty.Peek(0).id, -1);
  EXPECT_EQ(empty.Top(), nullptr);
}

TEST(Pile, MovesKeepOrderAndFlipEachCard) {
  TCPile source = Column();
  TCPile destination = Column();
  pilefix::FillRun(source, 5, true);
  // The run keeps its order, so card 4 is on top in both piles; taking cards one by one from the
  // top would reverse them.
  EXPECT_EQ(source.MoveTopTo(destination, 3, true), 3);
  EXPECT_EQ(Ids(source), (std::vector<int>{0, 1}));
  EXPECT_EQ(Ids(destination), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(pilefix::FaceFlags(destination), (std::vector<int>{0, 0, 0}));

  // Asking for more than the pile holds moves what is there, here 2 of 7, and the result tells how
  // many went.
  EXPECT_EQ(source.MoveTopTo(destination, 7, false), 2);
  EXPECT_TRUE(source.IsEmpty());
  EXPECT_EQ(Ids(destination), (std::vector<int>{2, 3, 4, 0, 1}));

  EXPECT_EQ(destination.MoveAllTo(source, false), 5);
  EXPECT_EQ(Ids(source), (std::vector<int>{2, 3, 4, 0, 1}));
  EXPECT_TRUE(destination.IsEmpty());
}

TEST(Pile, MovesOntoAFullPileKeepWhatDoesNotFit) {
  TCPile source = Column();
  pilefix::FillRun(source, 5, true);
  TCPile small = Column(3);
  small.Push(Card(0, 3));
  // There is room for two of the four cards asked for. The topmost two, 3 and 4, go over, and the
  // lower part of the run stays behind.
  EXPECT_EQ(source.MoveTopTo(small, 4, false), 2);
  EXPECT_EQ(Ids(small), (std::vector<int>{39, 3, 4}));
  EXPECT_EQ(Ids(source), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(source.MoveAllTo(small, false), 0);
  EXPECT_EQ(Ids(source), (std::vector<int>{0, 1, 2}));

  // Onto itself nothing moves; the flip still applies to the named cards.
  EXPECT_EQ(source.MoveTopTo(source, 2, true), 2);
  EXPECT_EQ(Ids(source), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(pilefix::FaceFlags(source), (std::vector<int>{1, 0, 0}));
}

TEST(Pile, AppendCopiesAllOrNothing) {
  TCPile source = Column();
  pilefix::FillRun(source, 3, true);
  TCPile roomy = Column(4);
  roomy.Push(Card(9, 3));
  EXPECT_EQ(source.AppendTo(roomy), 1);
  EXPECT_EQ(Ids(roomy), (std::vector<int>{48, 0, 1, 2}));
  EXPECT_EQ(Ids(source), (std::vector<int>{0, 1, 2}));  // a copy: the source keeps them
  // No Layout() is called here, so AppendTo must leave the destination laid out. Four face-up
  // cards put the last one three steps below y 50, which gives 242.
  EXPECT_EQ(roomy.bounds.bottom, 50 + 3 * 20 + 132);

  TCPile tight = Column(3);
  tight.Push(Card(9, 3));
  // Two of the three cards would fit, yet none is copied, unlike MoveTopTo, which moves as many as
  // it can.
  EXPECT_EQ(source.AppendTo(tight), 0);
  EXPECT_EQ(Ids(tight), (std::vector<int>{48}));
  EXPECT_EQ(source.AppendTo(source), 0);
  EXPECT_EQ(source.Count(), 3);
}

TEST(Pile, ShuffleOnlyPermutesAndFollowsTheGenerator) {
  TCPile a = Column();
  TCPile b = Column();
  pilefix::FillRun(a, 20, true);
  pilefix::FillRun(b, 20, true);
  gDealGenerator.Seed(7);
  a.Shuffle();
  // The generator is shared and the first shuffle has advanced it, so it needs the same seed again
  // for the same order.
  gDealGenerator.Seed(7);
  b.Shuffle();
  EXPECT_EQ(Ids(a), Ids(b));
  TCPile ordered = Column();
  pilefix::FillRun(ordered, 20, true);
  EXPECT_NE(Ids(a), Ids(ordered));
  EXPECT_EQ(pilefix::ConservationFault({&a}, 20), "");
  TCPile empty = Column();
  empty.Shuffle();  // nothing to exchange, no division by zero
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(Pile, StoredFormIsFieldByField) {
  TCPile pile = Column(52, 3);
  pile.Push(Card(RankAce, SuitHearts, true));
  pile.Push(Card(RankKing, SuitSpades, false));
  std::ostringstream out;
  pile.Save(out);
  // The header is the window and the count, four bytes each, lowest byte first. A card takes 12
  // bytes: deck, id, face flag, one padding byte, then rank and suit in four bytes each. The ace
  // of hearts has suit 1 and rank 0, so its id is 1 * 13 + 0 = 13, hex 0d.
  const std::string expected =
      "03 00 00 00 02 00 00 00 "
      "00 0d 01 00 00 00 00 00 01 00 00 00 "
      "00 0c 00 00 0c 00 00 00 00 00 00 00";
  EXPECT_EQ(Bytes(out.str()), expected);

  TCDeck shoe(1, 52);
  TCPile loaded = Column();
  std::istringstream in(out.str());
  ASSERT_EQ(loaded.Load(in, &shoe), PileLoadResult::Ok);
  // The window comes from the stream and replaces the 52 that Column() had set.
  EXPECT_EQ(loaded.visibleCount, 3);
  EXPECT_EQ(Ids(loaded), (std::vector<int>{13, 12}));
  EXPECT_EQ(pilefix::FaceFlags(loaded), (std::vector<int>{1, 0}));
  // The step follows the card beneath: the face-up ace puts the face-down king 20 lower, not 5, so
  // the bounds end at 70 + 132 = 202.
  EXPECT_EQ(loaded.bounds, (TCRect{100, 50, 188, 202}));

  TCPile empty = Column(52, 7);
  std::ostringstream emptyOut;
  empty.Save(emptyOut);
  EXPECT_EQ(Bytes(emptyOut.str()), "07 00 00 00 00 00 00 00");
  std::istringstream emptyIn(emptyOut.str());
  // The pile still holds two cards at this point; loading an empty stored pile must remove them.
  ASSERT_TRUE(loaded.Load(emptyIn));
  EXPECT_EQ(loaded.visibleCount, 7);
  EXPECT_TRUE(loaded.IsEmpty());
}

TEST(Pile, LoadRefusesBadRecordsAndLeavesThePileEmpty) {
  TCDeck shoe(1, 52);
  const std::string aceOfHearts = "00 0d 01 00 00 00 00 00 01 00 00 00 ";
  const struct {
    const char* name;
    std::string hex;
    PileLoadResult result;
  } cases[] = {
      {"count above capacity", "00 00 00 00 05 00 00 00 " + aceOfHearts, PileLoadResult::BadCount},
      {"negative count", "00 00 00 00 ff ff ff ff", PileLoadResult::BadCount},
      {"negative window", "00 00 00 80 01 00 00 00 " + aceOfHearts, PileLoadResult::BadCount},
      {"cut inside the header", "01 00 00 00 01 00", PileLoadResult::StreamFailed},
      {"cut inside a card", "01 00 00 00 01 00 00 00 00 0d 01 00 00", PileLoadResult::StreamFailed},
      {"second deck in a one-deck shoe",
       "01 00 00 00 01 00 00 00 01 0d 01 00 00 00 00 00 01 00 00 00", PileLoadResult::BadCards},
      {"id beyond the deck", "01 00 00 00 01 00 00 00 00 34 01 00 00 00 00 00 04 00 00 00",
       PileLoadResult::BadCards},
      {"negative id", "01 00 00 00 01 00 00 00 00 ff 01 00 ff ff ff ff ff ff ff ff",
       PileLoadResult::BadCards},
      {"rank not the id's", "01 00 00 00 01 00 00 00 00 0d 01 00 05 00 00 00 01 00 00 00",
       PileLoadResult::BadCards},
      {"suit not the id's", "01 00 00 00 01 00 00 00 00 0d 01 00 00 00 00 00 02 00 00 00",
       PileLoadResult::BadCards},
      {"face flag 2", "01 00 00 00 01 00 00 00 00 0d 02 00 00 00 00 00 01 00 00 00",
       PileLoadResult::BadCards},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // With a capacity of 4, the stored count of 5 is one too many. Two cards go in first, so that
    // an empty pile afterwards proves that a refused load clears it.
    TCPile pile = Column(4);
    pilefix::FillRun(pile, 2, true);
    pile.dirty = 0;
    std::istringstream in(FromHex(c.hex));
    // In the row with id hex 34, which is 52 and one past the last card, rank 0 and suit 4 agree
    // with 4 * 13 + 0, so the range of the id is what fails, not a mismatch.
    EXPECT_EQ(pile.Load(in, &shoe), c.result);
    EXPECT_TRUE(pile.IsEmpty());
    EXPECT_EQ(pile.dirty, 1);
  }

  // The padding byte means nothing; a 10-rank shoe puts id 14 in the second suit.
  TCDeck frenchShoe(1, 40);
  // With 10 ranks to a suit, id 14 is suit 1, rank 4, as stored below. With 13 ranks it would be
  // rank 1, and the same record would not match its id.
  frenchShoe.Init(1, 40, 10);
  std::istringstream in(FromHex("01 00 00 00 01 00 00 00 00 0e 00 7f 04 00 00 00 01 00 00 00"));
  TCPile pile = Column();
  EXPECT_EQ(pile.Load(in, &frenchShoe), PileLoadResult::Ok);
  EXPECT_EQ(pile.CardAt(0).rank, 4);
}

}  // namespace
