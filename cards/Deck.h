// The shoe: one or more decks of cards in a fixed order, shuffled from the deal generator,
// verified and dealt card by card. It also carries the size and back choice of the current
// card images.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/Card.h"

class TCDeck {
 public:
  // Seeds the deal generator from the calendar clock, then Init(numDecks, cardsPerDeck, 13).
  // The third argument is accepted for the callers' sake and ignored.
  TCDeck(std::int8_t numDecks, std::int8_t cardsPerDeck, int ignored = 0);

  // Clamps the sizes from above (10 decks, 100 cards a deck, 100 ranks a suit), makes a new
  // shoe, then Reset and Shuffle.
  void Init(std::int8_t numDecks, std::int8_t cardsPerDeck, std::int32_t ranksPerSuit);
  // Every card back in the fixed order, face down; dealing starts again from the first.
  void Reset();
  // cardsPerDeck passes of exchanges drawn from the deal generator, then Verify; a shoe that
  // fails is announced and shuffled again from the fixed order.
  void Shuffle();
  // True when every (deck, id) pair is in the shoe exactly once.
  bool Verify() const;
  // The next card; an unset card once the shoe is empty.
  TCCard Deal();
  // Puts a dealt card back in the place before the next one to deal.
  void ReturnCard(TCCard card);

  // The cards the shoe uses: `total`, never more than the array holds.
  int Count() const;

  std::vector<TCCard> cards;
  std::int8_t cardsPerDeck = 0;
  std::int8_t numDecks = 0;
  std::int32_t total = 0;
  std::int32_t ranksPerSuit = 13;
  std::int32_t dealPos = 0;
  std::int32_t cardWidth = 0;
  std::int32_t cardHeight = 0;
  std::int32_t backIndex = 0;
  std::int32_t numBacks = 0;
};

// The one shoe of the program, made at start-up and deleted at shutdown.
extern std::unique_ptr<TCDeck> gDeck;
