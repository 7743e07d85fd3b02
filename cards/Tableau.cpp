// The tableau's building rules and the run pick-up.
#include "cards/Tableau.h"

#include <algorithm>

TCTableau::TCTableau() : TCPile(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, kAnyRank, kAnySuit) {}

TCTableau::TCTableau(std::int32_t cap, std::int32_t px, std::int32_t py, std::int32_t w,
                     std::int32_t h, std::int32_t ddx, std::int32_t ddy, std::int32_t udx,
                     std::int32_t udy, std::int32_t mx, std::int32_t my, std::int32_t visible,
                     std::int32_t rank, std::int32_t suit)
    : TCPile(cap, px, py, w, h, ddx, ddy, udx, udy, mx, my, visible, rank, suit) {}

int TCTableau::Push(TCCard card) {
  if (!TCPile::Push(card)) return 0;
  // The new card now sits at count - 1, so count - 2 is the card beneath it; a first card has none
  // and adds nothing to the bounds here.
  if (count > 1) {
    const TCPoint step = OffsetAfter(count - 2);
    bounds.right += step.x;
    bounds.bottom += step.y;
  }
  dirty = 1;
  return 1;
}

TCCard TCTableau::Pop(std::int32_t depth) {
  const TCCard card = Remove(depth);
  Layout();
  return card;
}

int TCTableau::Accepts(const TCCard& card, std::int32_t runLength, bool altColour, bool sameSuit,
                       bool wrap) const {
  // On an empty pile only the rank counts: neither the suit, the colour flags nor runLength is
  // looked at.
  if (IsEmpty()) return (card.rank == baseRank || baseRank == kAnyRank) ? 1 : 0;
  const TCCard& top = *Top();
  if (!top.faceUp) return 0;
  // The sum is widened to 64 bits so that a large runLength cannot overflow it.
  if (static_cast<std::int64_t>(count) + runLength > capacity) return 0;
  if (altColour && card.IsRed() == top.IsRed()) return 0;
  if (sameSuit && card.suit != top.suit) return 0;
  if (!wrap) return (top.rank != RankAce && card.rank + 1 == top.rank) ? 1 : 0;
  // Reducing both sides modulo 13 closes the circle: rank 13 goes on rank 1 (14 % 13 = 1), and 12
  // on 13 (both give 0).
  return (card.rank + 1) % 13 == top.rank % 13 ? 1 : 0;
}

int TCTableau::CanAccept(const TCPile& source, bool altColour, bool sameSuit, bool wrap) const {
  // An empty source carries no card to test.
  if (source.IsEmpty()) return 0;
  return Accepts(source.CardAt(0), source.Count(), altColour, sameSuit, wrap);
}

int TCTableau::CanAcceptCard(const TCCard& card, bool altColour, bool sameSuit, bool wrap) const {
  return Accepts(card, 1, altColour, sameSuit, wrap);
}

int TCTableau::AcceptFrom(const TCPile& source, bool altColour, bool sameSuit, bool wrap) {
  if (!CanAccept(source, altColour, sameSuit, wrap)) return 0;
  // The empty-pile test checks no room; a run that does not fit must not be reported as
  // placed, or the caller would empty the hand and lose it.
  if (!source.AppendTo(*this)) return 0;
  Layout();
  dirty = 1;
  return 1;
}

int TCTableau::PickUp(TCPile& hand, std::int32_t px, std::int32_t py, bool altColour, bool sameSuit,
                      bool wrap) {
  if (!hand.IsEmpty() || IsEmpty() || hand.capacity < 1) return 0;
  // A lone face-up card is taken without looking at px and py, so the caller decides whether the
  // point hit the pile.
  if (count == 1) {
    if (!CardAt(0).faceUp) return 0;
    GiveToHand(hand, Pop(0));
    return 1;
  }

  const auto faceUpCards = static_cast<std::int32_t>(std::count_if(
      cards.begin(), cards.begin() + count, [](const TCCard& c) { return c.faceUp != 0; }));
  std::int32_t n = std::min(FaceUpCountAt(px, py), faceUpCards);
  // A hand smaller than the run takes the top cards that fit.
  n = std::min(n, hand.capacity);
  if (n < 1) return 0;

  // A link passes when any enabled condition holds; the run starts above the topmost
  // link that fails.
  for (std::int32_t k = n; k >= 2; --k) {
    const TCCard& lower = CardAt(count - k);
    const TCCard& upper = CardAt(count - k + 1);
    const bool colourOk = altColour && lower.IsRed() != upper.IsRed();
    const bool suitOk = sameSuit && lower.suit == upper.suit;
    const bool rankOk =
        wrap ? lower.rank % 13 == (upper.rank + 1) % 13 : lower.rank == upper.rank + 1;
    if (!(colourOk || suitOk || rankOk)) n = k - 1;
  }

  TCPile lifted(n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kAnyRank, kAnySuit);
  // Popping from the top reverses the run, and the second loop reverses it back: 7, 6, 5 comes off
  // as 5, 6, 7 and reaches the hand as 7, 6, 5.
  for (std::int32_t i = 0; i < n; ++i) lifted.Push(Pop(0));
  for (std::int32_t i = n - 1; i >= 0; --i) hand.Push(lifted.CardAt(i));

  Layout();
  if (IsEmpty()) {
    hand.x = x;
    hand.y = y;
  } else {
    // Count and bounds now describe the cards left behind, so this must follow the removal. With
    // bounds.bottom 300, cardHeight 132 and step.y 20, the hand's y is 300 - 132 + 20 = 188.
    const TCPoint step = OffsetAfter(count - 1);
    hand.x = bounds.right - cardWidth + step.x;
    hand.y = bounds.bottom - cardHeight + step.y;
  }
  hand.Layout();
  dirty = 1;
  return 1;
}

bool TCTableau::HitColumn(std::int32_t px, std::int32_t py) const {
  // The bottom edge is not tested, so a point far beneath the last card still hits; the other
  // three edges are inclusive.
  return py >= bounds.top && px >= bounds.left && px <= bounds.right;
}
