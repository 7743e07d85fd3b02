// The foundation's building rules.
#include "cards/Foundation.h"

// Decides whether a single card may be laid on a foundation, and moves cards on and off it. Suit
// and base rank are tested first, then the rank against the top card; asking and placing share
// both tests. RankFitsOnTop reads Top(), so its callers rule out an empty pile first.
TCFoundation::TCFoundation() : TCPile(52, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, kAnyRank, kAnySuit) {}

TCFoundation::TCFoundation(std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t h,
                           std::int32_t mx, std::int32_t my, std::int32_t rank, std::int32_t suit)
    : TCPile(52, px, py, w, h, 0, 0, 0, 0, mx, my, 1, rank, suit) {}

bool TCFoundation::SuitAndBaseFit(const TCCard& card) const {
  if (baseSuit != kAnySuit && card.suit != baseSuit) return false;
  return !(IsEmpty() && card.rank != baseRank);
}

bool TCFoundation::RankFitsOnTop(const TCCard& card, bool wrap) const {
  const std::int32_t top = Top()->rank;
  // Ranks run from 0 to 12: with wrap an Ace gives (0 + 12) % 13 = 12, the King; without it, 0 - 1
  // matches no card.
  if (wrap) return (card.rank + 12) % 13 == top;
  return card.rank - 1 == top;
}

int TCFoundation::CanAccept(const TCPile& source, bool wrap) const {
  // An empty source carries no card to test.
  if (source.IsEmpty()) return 0;
  return CanAcceptCard(source.CardAt(0), wrap);
}

int TCFoundation::CanAcceptCard(const TCCard& card, bool wrap) const {
  if (IsFull() || !SuitAndBaseFit(card)) return 0;
  if (IsEmpty()) return 1;
  return RankFitsOnTop(card, wrap) ? 1 : 0;
}

int TCFoundation::AcceptFrom(TCPile& source, bool wrap) {
  if (IsFull() || source.Count() != 1) return 0;
  const TCCard card = source.CardAt(0);
  if (!SuitAndBaseFit(card)) return 0;
  if (!IsEmpty()) {
    if (!RankFitsOnTop(card, wrap)) return 0;
    Push(source.Remove(0));
    dirty = 1;
    return 1;
  }
  // Set only after the tests, so a refused card leaves the suit open.
  if (baseSuit == kAnySuit) baseSuit = card.suit;
  return source.AppendTo(*this);
}

int TCFoundation::PickUpTop(TCPile& hand) {
  if (IsEmpty() || !hand.IsEmpty() || hand.capacity < 1) return 0;
  GiveToHand(hand, Remove(0));
  return 1;
}
