// The deal generator and the shoe: the published sequence, frozen deals, and the shoe's
// fixed order, verification and dealing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cards/DealGenerator.h"
#include "cards/Deck.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

namespace {

// Runs the number generator alone and then through the shoe, comparing exact values, card orders
// and generator states. Shuffling draws from the global gDealGenerator, so a test that wants a
// known deal must seed it after building the shoe and before calling Shuffle. Shoes are otherwise
// local to each test, while the generator, the calendar clock and the record of message boxes are
// shared and have to be set or cleared by the test that relies on them.
std::vector<std::uint32_t> FirstValues(std::uint32_t seed, int n) {
  DealGenerator generator;
  generator.Seed(seed);
  std::vector<std::uint32_t> values;
  for (int i = 0; i < n; ++i) values.push_back(generator.Next());
  return values;
}

// The ids of a shoe in deal order after seeding and shuffling a freshly reset shoe.
std::vector<int> DealIds(std::uint32_t seed, std::int8_t cardsPerDeck, int ranksPerSuit) {
  // The constructor may leave the generator in a state that depends on the clock, so seeding comes
  // later. Init and Reset first put the cards in their fixed order, because the result of a
  // shuffle depends on the starting order as well as on the seed.
  TCDeck deck(1, cardsPerDeck);
  deck.Init(1, cardsPerDeck, ranksPerSuit);
  deck.Reset();
  gDealGenerator.Seed(seed);
  deck.Shuffle();
  std::vector<int> ids;
  for (int i = 0; i < deck.total; ++i) ids.push_back(deck.Deal().id);
  return ids;
}

TEST(DealGenerator, GivesThePublishedSequence) {
  EXPECT_EQ(FirstValues(1, 10), (std::vector<std::uint32_t>{41, 18467, 6334, 26500, 19169, 15724,
                                                            11478, 29358, 26962, 24464}));
  EXPECT_EQ(FirstValues(0, 1), (std::vector<std::uint32_t>{38}));
  // The full 32-bit state wraps without overflow trouble.
  EXPECT_EQ(FirstValues(0xFFFFFFFFu, 5),
            (std::vector<std::uint32_t>{35, 29739, 3374, 11141, 31308}));
}

// 41 is also the first value after Seed(1), so a generator that was never seeded behaves as if
// seeded with 1.
TEST(DealGenerator, UnseededStartsFromStateOne) {
  DealGenerator generator;
  EXPECT_EQ(generator.Next(), 41u);
}

// The first three fields are the arguments of DealIds; ids is the whole shoe in deal order, so it
// has as many entries as cardsPerDeck.
struct GoldenDeal {
  std::uint32_t seed;
  std::int8_t cardsPerDeck;
  int ranksPerSuit;
  std::vector<int> ids;
};

// Saved games, Golf rounds and French Revolution re-deals deal again from their seeds, so these
// orders must never change. They were worked out independently of this code from the rules.
TEST(Shoe, FrozenDealsStayTheSame) {
  const GoldenDeal deals[] = {
      {1, 52, 13, {1,  16, 13, 25, 28, 17, 36, 21, 2,  15, 47, 5, 45, 49, 0,  22, 12, 8,
                   7,  20, 40, 23, 44, 24, 43, 32, 26, 37, 18, 3, 6,  48, 34, 42, 9,  30,
                   33, 10, 50, 46, 11, 19, 35, 27, 14, 31, 51, 4, 38, 39, 29, 41}},
      {11982, 52, 13, {50, 18, 25, 29, 36, 45, 0,  31, 7,  24, 8,  33, 34, 27, 17, 46, 13, 12,
                       35, 15, 44, 49, 32, 38, 6,  1,  43, 41, 9,  26, 40, 10, 2,  14, 5,  48,
                       21, 20, 19, 4,  30, 11, 47, 22, 42, 37, 51, 23, 3,  39, 28, 16}},
      {0xFFFFFFFFu, 52, 13, {18, 13, 35, 33, 1,  9,  12, 37, 26, 7,  4,  27, 19, 23, 6,  28, 30, 45,
                             29, 24, 50, 3,  16, 20, 0,  21, 40, 17, 46, 5,  42, 34, 2,  11, 39, 49,
                             25, 22, 32, 38, 47, 15, 48, 10, 31, 8,  51, 43, 14, 41, 36, 44}},
      {7, 40, 10, {29, 27, 0, 4, 30, 19, 5,  13, 21, 2,  23, 1, 31, 16, 33, 6,  28, 22, 39, 3,
                   20, 11, 8, 7, 24, 35, 26, 32, 37, 38, 10, 9, 25, 14, 17, 15, 36, 34, 12, 18}},
      {32767, 40, 10, {3,  4,  9,  25, 29, 30, 8,  16, 22, 20, 6,  32, 21, 23,
                       35, 14, 11, 36, 5,  15, 38, 13, 17, 10, 12, 27, 28, 0,
                       33, 24, 7,  26, 34, 19, 31, 18, 2,  39, 1,  37}},
  };
  // Each deal is made on a new shoe, and the trace names the seed of the one that differs.
  for (const GoldenDeal& golden : deals) {
    SCOPED_TRACE(golden.seed);
    EXPECT_EQ(DealIds(golden.seed, golden.cardsPerDeck, golden.ranksPerSuit), golden.ids);
  }
}

// The count is the square of the shoe's size, 52 * 52 = 2704. Comparing the generator's state
// rather than the cards also catches an extra or missing draw that leaves the order alone, which
// would alter whatever is drawn next.
TEST(Shoe, StandardShuffleTakesExactly2704Values) {
  TCDeck deck(1, 52);
  deck.Reset();
  gDealGenerator.Seed(5);
  deck.Shuffle();
  DealGenerator expected;
  expected.Seed(5);
  for (int i = 0; i < 52 * 52; ++i) expected.Next();
  EXPECT_EQ(gDealGenerator.State(), expected.State());
}

TEST(Shoe, ShuffleIsAPermutationAndOneSeedOneDeal) {
  for (std::uint32_t seed : {0u, 2u, 99u, 32767u, 123456789u}) {
    std::vector<int> first = DealIds(seed, 52, 13);
    // The second call builds and seeds everything anew, so equal lists show that nothing left over
    // from an earlier deal gets in.
    EXPECT_EQ(first, DealIds(seed, 52, 13));
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    // Once sorted, the ids must be exactly 0 to 51; a doubled or lost card would shift an entry.
    for (int i = 0; i < 52; ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
  }
  EXPECT_NE(DealIds(1, 52, 13), DealIds(2, 52, 13));
}

// The first three fields go to Init and the want fields are the sizes expected afterwards. probe
// is an index into the shoe's cards, with the rank and suit that must lie there.
struct ResetCase {
  std::int8_t decks, perDeck;
  int ranks;
  int total, wantDecks, wantPerDeck, wantRanks;
  int probe, probeRank, probeSuit;
};

// Within a deck the suit is the position divided by the ranks per suit, and the rank is the
// remainder: with 10 ranks, card 39 has suit 3 and rank 9, the Ten of Diamonds.
TEST(Shoe, ResetPutsTheFixedOrder) {
  const ResetCase cases[] = {
      {1, 52, 13, 52, 1, 52, 13, 0, RankAce, SuitSpades},
      {1, 52, 13, 52, 1, 52, 13, 12, RankKing, SuitSpades},
      {1, 52, 13, 52, 1, 52, 13, 13, RankAce, SuitHearts},
      {1, 52, 13, 52, 1, 52, 13, 26, RankAce, SuitClubs},
      {1, 52, 13, 52, 1, 52, 13, 51, RankKing, SuitDiamonds},
      {1, 40, 10, 40, 1, 40, 10, 10, RankAce, SuitHearts},
      {1, 40, 10, 40, 1, 40, 10, 39, RankTen, SuitDiamonds},
      // Sizes are clamped from above: 10 decks of 100 cards with 100 ranks a suit.
      {12, 120, 150, 1000, 10, 100, 100, 999, 99, 0},
  };
  for (const ResetCase& c : cases) {
    // The casts matter: these fields are std::int8_t, which a stream would print as characters.
    SCOPED_TRACE(testing::Message()
                 << int(c.decks) << "x" << int(c.perDeck) << " card " << c.probe);
    TCDeck deck(1, 52);
    deck.Init(c.decks, c.perDeck, c.ranks);
    deck.Reset();
    EXPECT_EQ(deck.total, c.total);
    EXPECT_EQ(deck.numDecks, c.wantDecks);
    EXPECT_EQ(deck.cardsPerDeck, c.wantPerDeck);
    EXPECT_EQ(deck.ranksPerSuit, c.wantRanks);
    const TCCard& card = deck.cards[static_cast<std::size_t>(c.probe)];
    EXPECT_EQ(card.rank, c.probeRank);
    EXPECT_EQ(card.suit, c.probeSuit);
    // Integer division gives the deck: with 100 cards in each, card 999 belongs to deck 9.
    EXPECT_EQ(card.deck, c.probe / c.wantPerDeck);
    EXPECT_EQ(card.faceUp, 0);
  }
}

TEST(Shoe, DealsInOrderAfterResetAndStopsAtTheEnd) {
  TCDeck deck(1, 52);
  deck.Reset();
  for (int i = 0; i < 52; ++i) {
    const TCCard card = deck.Deal();
    EXPECT_EQ(card.rank, i % 13);
    EXPECT_EQ(card.suit, i / 13);
    EXPECT_EQ(card.faceUp, 0);
  }
  // The 53rd call hands out an unset card, and dealPos stays at 52 instead of running past the
  // end.
  const TCCard past = deck.Deal();
  EXPECT_EQ(past.id, -1);
  EXPECT_EQ(deck.dealPos, 52);
}

TEST(Shoe, ReturnCardPutsBackOnlyWhatWasDealt) {
  TCDeck deck(1, 52);
  deck.Reset();
  // Nothing has been dealt yet, so the call must leave both the position and the first card as
  // they were.
  deck.ReturnCard(TCCard(0, 5, 5, 0));
  EXPECT_EQ(deck.dealPos, 0);
  EXPECT_EQ(deck.cards[0].id, 0);

  deck.Deal();
  deck.Deal();
  // The returned card need not be the one dealt: after two deals dealPos steps back from 2 to 1,
  // and id 40 is written over the card in that place.
  TCCard marked(0, 40, 1, 3, true);
  deck.ReturnCard(marked);
  EXPECT_EQ(deck.dealPos, 1);
  EXPECT_EQ(deck.cards[1].id, 40);
}

TEST(Shoe, VerifyFindsMissingAndDoubledCards) {
  TCDeck deck(1, 52);
  deck.Reset();
  EXPECT_TRUE(deck.Verify());
  // The copy doubles one card and loses another while the count stays 52, so counting alone would
  // not find it.
  deck.cards[3] = deck.cards[4];
  EXPECT_FALSE(deck.Verify());
  // Back to the full order, so that the next check fails for the bad id alone.
  deck.Reset();
  deck.cards[7].id = 99;  // An id outside the deck, as a damaged tutorial order might hold.
  EXPECT_FALSE(deck.Verify());
}

TEST(Shoe, NormalShufflesNeverShowTheVerifyBox) {
  // The record outlives single tests, so boxes from earlier ones must go before the check for
  // none.
  platform::test::ClearMessageBoxesShown();
  for (std::uint32_t seed = 0; seed < 50; ++seed) DealIds(seed, 52, 13);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
}

TEST(Shoe, ConstructorSeedsFromTheCalendarClock) {
  platform::test::SetCalendarSeconds(1'700'000'000);
  TCDeck first(1, 52);
  // The clock is set again so that both constructors start from the same second. Neither shoe is
  // reset or seeded here; the ids compared are those the constructor left.
  platform::test::SetCalendarSeconds(1'700'000'000);
  TCDeck second(1, 52);
  for (int i = 0; i < 52; ++i) EXPECT_EQ(first.cards[i].id, second.cards[i].id);
}

}  // namespace
