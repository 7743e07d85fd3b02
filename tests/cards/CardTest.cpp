// Card operations and the card's 12-byte stored form.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cards/Card.h"

namespace {

// Builds cards field by field and checks what comparing, swapping, flipping, naming and storing
// them does. Each test makes its own cards, so no state passes between tests and their order is
// free. The storage tests send a card through string streams with WriteCard and ReadCard, which
// fixes the byte layout as well as the values.
TEST(Card, DefaultIsUnsetAndFaceDown) {
  TCCard card;
  EXPECT_EQ(card.deck, -1);
  EXPECT_EQ(card.id, -1);
  EXPECT_EQ(card.rank, -1);
  EXPECT_EQ(card.suit, -1);
  EXPECT_EQ(card.faceUp, 0);
}

// Suit is weighed before rank: the Two of Clubs is greater than the King of Hearts, and rank
// decides only within one suit. Equality ignores deck and face, and a card is not greater than its
// equal.
TEST(Card, ComparisonsLookAtRankAndSuitOnly) {
  TCCard aceOfHearts(0, 13, RankAce, SuitHearts, true);
  TCCard otherDeck(3, 13, RankAce, SuitHearts, false);
  EXPECT_TRUE(aceOfHearts == otherDeck);
  EXPECT_TRUE(TCCard(0, 0, RankTwo, SuitClubs) > TCCard(0, 0, RankKing, SuitHearts));
  EXPECT_TRUE(TCCard(0, 0, RankKing, SuitHearts) > TCCard(0, 0, RankQueen, SuitHearts));
  EXPECT_FALSE(TCCard(0, 0, RankQueen, SuitHearts) > TCCard(0, 0, RankQueen, SuitHearts));
}

// Deck, id, rank and suit change places, but faceUp stays with the object: `up` becomes the Eight
// of Hearts and still lies face up.
TEST(Card, SwapKeepsEachCardsFace) {
  TCCard up(0, 1, RankTwo, SuitSpades, true);
  TCCard down(1, 20, RankEight, SuitHearts, false);
  up.Swap(down);
  EXPECT_EQ(up.deck, 1);
  EXPECT_EQ(up.id, 20);
  EXPECT_EQ(up.rank, RankEight);
  EXPECT_EQ(up.suit, SuitHearts);
  EXPECT_EQ(up.faceUp, 1);
  EXPECT_EQ(down.id, 1);
  EXPECT_EQ(down.faceUp, 0);
}

TEST(Card, FlipPromoteAndColour) {
  TCCard card(0, 0, RankAce, SuitDiamonds);
  card.Flip();
  EXPECT_EQ(card.faceUp, 1);
  card.Flip();
  EXPECT_EQ(card.faceUp, 0);
  // An Ace has rank 0, so promotion gives 13, one above the King's 12. Other ranks come back
  // unchanged, as the Five shows.
  EXPECT_EQ(card.PromoteAce().rank, 13);
  EXPECT_EQ(TCCard(0, 0, RankFive, SuitClubs).PromoteAce().rank, RankFive);
  EXPECT_TRUE(card.IsRed());
  EXPECT_FALSE(TCCard(0, 0, RankAce, SuitClubs).IsRed());
}

TEST(Card, DescribeNamesTheCard) {
  const struct {
    TCCard card;
    const char* text;
  } cases[] = {
      {TCCard(0, 13, RankAce, SuitHearts), "deck 0: Ace of Hearts"},
      {TCCard(2, 0, RankKing, SuitDiamonds), "deck 2: King of Diamonds"},
      {TCCard(), "deck -1: Uninitialized=-1 of Uninitialized = -1"},
      {TCCard(0, 0, 13, 5), "deck 0: CARD14 of SuitSix"},
      {TCCard(0, 0, 99, 9), "deck 0: CARD100 of SuitTen"},
      {TCCard(0, 0, 100, 4), "deck 0:  of Joker"},
  };
  // Numbers without a name are printed one higher than stored, so rank 13 gives CARD14; rank 100
  // gives an empty name.
  for (const auto& c : cases) EXPECT_STREQ(c.card.Describe(), c.text);
}

TEST(Card, StoredFormIsTwelveLittleEndianBytes) {
  std::ostringstream out;
  WriteCard(out, TCCard(1, -2, 0x01020304, -1, true));
  const std::string bytes = out.str();
  // One byte each for deck, id (-2 is FE), face and padding, then four each for rank and suit. The
  // length 12 must be given, because the zero padding byte would otherwise end the string after
  // three bytes.
  const std::string expected("\x01\xFE\x01\x00\x04\x03\x02\x01\xFF\xFF\xFF\xFF", 12);
  EXPECT_EQ(bytes, expected);

  // The padding byte means nothing on reading.
  std::string stored = expected;
  stored[3] = '\x7A';
  std::istringstream in(stored);
  TCCard card;
  ASSERT_TRUE(ReadCard(in, card));
  EXPECT_EQ(card.deck, 1);
  EXPECT_EQ(card.id, -2);
  EXPECT_EQ(card.faceUp, 1);
  EXPECT_EQ(card.rank, 0x01020304);
  EXPECT_EQ(card.suit, -1);
}

TEST(Card, ShortStoredCardFailsAndLeavesTheCard) {
  // Six bytes hold a whole id (2) but only half of the rank. The id still being -1 afterwards
  // shows that it was not taken over before the read failed.
  std::istringstream in(std::string("\x01\x02\x01\x00\x04\x03", 6));
  TCCard card;
  EXPECT_FALSE(ReadCard(in, card));
  EXPECT_EQ(card.id, -1);
}

}  // namespace
