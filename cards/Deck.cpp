// The shoe and the deal generator's one instance.
#include "cards/Deck.h"

#include <algorithm>
#include <cassert>

#include "cards/DealGenerator.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "render/Surface.h"

DealGenerator gDealGenerator;
std::unique_ptr<TCDeck> gDeck;

TCDeck::TCDeck(std::int8_t decks, std::int8_t perDeck, int /*ignored*/) {
  // Must come before Init, which already shuffles. It reseeds the generator that all dealing
  // shares, so a caller who wants a particular deal has to seed after constructing a shoe.
  gDealGenerator.Seed(static_cast<std::uint32_t>(platform::GetCalendarSeconds()));
  Init(decks, perDeck, 13);
}

// Defined here, where render::Surface is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete their images.
TCDeck::~TCDeck() = default;

void TCDeck::Init(std::int8_t decks, std::int8_t perDeck, std::int32_t ranks) {
  assert(decks >= 1 && perDeck >= 1 && ranks >= 1);
  ranksPerSuit = std::min<std::int32_t>(ranks, 100);
  cardsPerDeck = std::min<std::int8_t>(perDeck, 100);
  numDecks = std::min<std::int8_t>(decks, 10);
  total = static_cast<std::int32_t>(cardsPerDeck) * numDecks;
  cards.assign(static_cast<std::size_t>(std::max(total, 0)), TCCard());
  Reset();
  Shuffle();
}

int TCDeck::Count() const {
  return std::clamp<std::int32_t>(total, 0, static_cast<std::int32_t>(cards.size()));
}

void TCDeck::Reset() {
  std::size_t next = 0;
  for (int d = 0; d < numDecks; ++d) {
    for (int k = 0; k < cardsPerDeck && next < cards.size(); ++k) {
      // With 13 ranks, k = 30 gives rank 4 and suit 2, the Five of Clubs.
      cards[next++] = TCCard(static_cast<std::int8_t>(d), static_cast<std::int8_t>(k),
                             k % ranksPerSuit, k / ranksPerSuit);
    }
  }
  dealPos = 0;
}

// Works on the order it finds, so a seed repeats a deal only after Reset. One 52-card deck takes
// 52 x 52 = 2704 draws; changing their number or order changes every seeded deal.
void TCDeck::Shuffle() {
  const int n = Count();
  for (;;) {
    for (int pass = 0; pass < cardsPerDeck; ++pass) {
      for (int i = 0; i < n; ++i) {
        const std::uint32_t r = gDealGenerator.Next() % static_cast<std::uint32_t>(n);
        std::swap(cards[static_cast<std::size_t>(i)], cards[r]);
      }
    }
    if (Verify()) return;
    platform::MessageBox(nullptr, "Deck didn't verify!", "SERIOUS ERROR!",
                         platform::MbOk | platform::MbIconExclamation);
    // The generator is not reseeded, so the next attempt uses new draws.
    Reset();
  }
}

bool TCDeck::Verify() const {
  const int n = Count();
  std::vector<bool> seen(static_cast<std::size_t>(n), false);
  for (int i = 0; i < n; ++i) {
    const TCCard& card = cards[static_cast<std::size_t>(i)];
    const int slot = card.deck * cardsPerDeck + card.id;
    // Without the id check, id 52 of deck 0 would count as the first card of deck 1.
    if (card.deck < 0 || card.id < 0 || card.id >= cardsPerDeck || slot >= n) return false;
    seen[static_cast<std::size_t>(slot)] = true;
  }
  // There are as many slots as cards, so a duplicate always leaves another slot unmarked.
  return std::all_of(seen.begin(), seen.end(), [](bool flag) { return flag; });
}

TCCard TCDeck::Deal() {
  if (dealPos < 0 || dealPos >= Count()) return TCCard();
  return cards[static_cast<std::size_t>(dealPos++)];
}

void TCDeck::ReturnCard(TCCard card) {
  if (dealPos <= 0 || dealPos > Count()) return;
  // To restore the order of several cards, return the last one dealt first.
  cards[static_cast<std::size_t>(--dealPos)] = card;
}
