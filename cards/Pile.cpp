// The plain pile: storage, layout arithmetic, moves between piles and the stored form.
#include "cards/Pile.h"

#include <algorithm>

#include "cards/BinaryIO.h"
#include "cards/DealGenerator.h"
#include "cards/Deck.h"

TCPile::TCPile() : cards(52), capacity(52) {}

// A negative capacity becomes 0 for the array and for the field alike, so the array has exactly
// `capacity` entries from the start. The bounds begin as one card at the pile's place.
TCPile::TCPile(std::int32_t cap, std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t h,
               std::int32_t ddx, std::int32_t ddy, std::int32_t udx, std::int32_t udy,
               std::int32_t mx, std::int32_t my, std::int32_t visible, std::int32_t rank,
               std::int32_t suit)
    : cards(static_cast<std::size_t>(std::max(cap, 0))),
      capacity(std::max(cap, 0)),
      x(px),
      y(py),
      cardWidth(w),
      cardHeight(h),
      downDx(ddx),
      downDy(ddy),
      upDx(udx),
      upDy(udy),
      maxX(mx),
      maxY(my),
      visibleCount(visible),
      baseRank(rank),
      baseSuit(suit),
      bounds{px, py, px + w, py + h} {}

// Cards already held are lost, so the size has to be set before anything is dealt to the pile.
void TCPile::SetCapacity(std::int32_t n) {
  capacity = std::max(n, 0);
  cards.assign(static_cast<std::size_t>(capacity), TCCard());
  count = 0;
  bounds = {x, y, x + cardWidth, y + cardHeight};
  dirty = 1;
}

int TCPile::Push(TCCard card) {
  if (count >= capacity) return 0;
  cards[static_cast<std::size_t>(count++)] = card;
  dirty = 1;
  return 1;
}

// The pile is marked for redrawing even when the depth names no card.
TCCard TCPile::Remove(std::int32_t depth) {
  dirty = 1;
  if (depth < 0 || depth >= count) return TCCard();
  const auto index = static_cast<std::size_t>(count - 1 - depth);
  const TCCard card = cards[index];
  // Closes the gap by moving the cards above down one slot. With 5 cards and depth 1 the index is
  // 3: card 4 moves into slot 3 and the freed slot 4 becomes an unset card.
  std::copy(cards.begin() + static_cast<std::ptrdiff_t>(index) + 1, cards.begin() + count,
            cards.begin() + static_cast<std::ptrdiff_t>(index));
  cards[static_cast<std::size_t>(--count)] = TCCard();
  return card;
}

TCCard TCPile::Peek(std::int32_t depth) const {
  if (depth < 0 || depth >= count) return TCCard();
  return cards[static_cast<std::size_t>(count - 1 - depth)];
}

TCCard* TCPile::Top() { return count > 0 ? &cards[static_cast<std::size_t>(count - 1)] : nullptr; }

const TCCard* TCPile::Top() const {
  return count > 0 ? &cards[static_cast<std::size_t>(count - 1)] : nullptr;
}

void TCPile::Clear() {
  cards.assign(static_cast<std::size_t>(capacity), TCCard());
  count = 0;
  dirty = 1;
}

std::int32_t TCPile::FirstDrawn() const {
  // Computed wide so that no stored window size can overflow the subtraction.
  const std::int64_t first = static_cast<std::int64_t>(count) - visibleCount;
  // With 7 cards and a window of 3 the first drawn index is 4. A window of 10 would give -3, which
  // becomes 0, and a window of 0 gives 7, so no card is drawn.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(first, 0, count));
}

TCPoint TCPile::OffsetAfter(std::int32_t index) const {
  return CardAt(index).faceUp ? TCPoint{upDx, upDy} : TCPoint{downDx, downDy};
}

// Only the far edges are limited; a place left of or above the table passes unchanged. With maxX
// 800 and cards 71 wide, x is at most 729.
TCPoint TCPile::Clamp(TCPoint p) const {
  if (p.x > maxX - cardWidth) p.x = maxX - cardWidth;
  if (p.y > maxY - cardHeight) p.y = maxY - cardHeight;
  return p;
}

// Walks the drawn cards bottom first, handing each index and place to `visit`, and sets the
// bounds: left and top at the pile's place, right and bottom from the top card.
template <typename Visit>
static void WalkWindow(TCPile& pile, Visit visit) {
  pile.bounds.left = pile.x;
  pile.bounds.top = pile.y;
  TCPoint p{pile.x, pile.y};
  for (std::int32_t i = pile.FirstDrawn(); i < pile.count; ++i) {
    visit(i, p);
    if (i == pile.count - 1) {
      pile.bounds.right = p.x + pile.cardWidth;
      pile.bounds.bottom = p.y + pile.cardHeight;
    }
    const TCPoint step = pile.OffsetAfter(i);
    p.x += step.x;
    p.y += step.y;
  }
}

void TCPile::Layout() {
  WalkWindow(*this, [](std::int32_t, TCPoint) {});
  dirty = 1;
}

void TCPile::DrawWindow(render::Surface& target, const TCDeck& shoe, std::int32_t w, std::int32_t h,
                        double sx, double sy, int drawMode) {
  // A highlighted card below the window is not visited by the walk, so it is drawn at the pile's
  // own place, where PlaceOf also puts it.
  TCPoint highlightAt{x, y};
  WalkWindow(*this, [&](std::int32_t i, TCPoint p) {
    if (i == highlighted) highlightAt = p;
    shoe.DrawCard(p.x, p.y, CardAt(i), target, w, h, sx, sy, drawMode);
  });
  // The peeked card lies over the cards above it.
  if (highlighted >= 0 && highlighted < count) {
    shoe.DrawCard(highlightAt.x, highlightAt.y, CardAt(highlighted), target, w, h, sx, sy,
                  drawMode);
  }
}

void TCPile::Draw(render::Surface& target, const TCDeck& shoe, int drawMode) {
  dirty = 0;
  DrawWindow(target, shoe, 0, 0, 1.0, 1.0, drawMode);
}

// Adds up the offsets of the drawn cards below the index. With 5 cards, a window of 3, y 20 and an
// upDy of 15, all face up, index 4 takes the steps of cards 2 and 3 and lies at y 50; index 5 is
// the next card's place, y 65.
TCPoint TCPile::PlaceOf(std::int64_t index) const {
  TCPoint p{x, y};
  for (std::int32_t i = FirstDrawn(); i < count && i < index; ++i) {
    const TCPoint step = OffsetAfter(i);
    p.x += step.x;
    p.y += step.y;
  }
  return p;
}

TCPoint TCPile::NextCardPosition() const { return Clamp(PlaceOf(count)); }

TCPoint TCPile::CardPosition(std::int32_t depth) const {
  // The top card's place is read back from the bounds, so after a Push, which leaves them alone,
  // Layout must run before this is current. Other depths are computed from the fan offsets.
  if (depth == 0) return Clamp({bounds.right - cardWidth, bounds.bottom - cardHeight});
  // A negative depth names no card; it walks the whole window like the next-card position.
  return Clamp(PlaceOf(static_cast<std::int64_t>(count) - 1 - depth));
}

// Finds the first card whose successor starts right of or below the point, then counts face-up
// cards from there. With cards starting at y 0, 5, 25 and 45, the lowest face down, a point at y
// 30 stops at the third card and gives 2.
int TCPile::FaceUpCountAt(std::int32_t px, std::int32_t py) const {
  TCPoint p{x, y};
  std::int32_t i = FirstDrawn();
  for (; i < count; ++i) {
    const TCPoint step = OffsetAfter(i);
    p.x += step.x;
    p.y += step.y;
    if (p.x > px || p.y > py) break;
  }
  int faceUp = 0;
  for (; i < count; ++i) faceUp += CardAt(i).faceUp ? 1 : 0;
  // A point low on the top card can lie beyond every offset, so the walk ends with nothing
  // counted; the minimum then means the top card alone.
  return std::max(faceUp, 1);
}

// The hand takes over only the place and bounds; its own fan offsets and window stay as they were.
// Push's result is not looked at, so the hand must have room.
void TCPile::GiveToHand(TCPile& hand, TCCard card) {
  hand.Push(card);
  hand.bounds = bounds;
  hand.x = x;
  hand.y = y;
  dirty = 1;
}

void TCPile::DropTop(std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i) cards[static_cast<std::size_t>(--count)] = TCCard();
}

int TCPile::MoveAllTo(TCPile& destination, bool flip) {
  return MoveTopTo(destination, count, flip);
}

int TCPile::MoveTopTo(TCPile& destination, std::int32_t n, bool flip) {
  n = std::clamp(n, 0, count);
  // This case must come before the copy loop, which would otherwise raise the very count it runs
  // up to and never reach its end.
  if (&destination == this) {
    // Moving cards onto their own pile leaves them where they are, turned when asked.
    if (flip) {
      for (std::int32_t i = count - n; i < count; ++i) CardAt(i).Flip();
    }
    dirty = 1;
    return n;
  }
  // A destination without storage takes on this pile's capacity with its first cards.
  if (destination.capacity == 0) {
    destination.capacity = capacity;
    destination.cards.assign(static_cast<std::size_t>(capacity), TCCard());
    destination.count = 0;
  }
  // A damaged move record can ask for more than the destination holds; the cards that do
  // not fit stay here rather than vanish.
  n = std::min(n, destination.capacity - destination.count);
  for (std::int32_t i = count - n; i < count; ++i) {
    TCCard card = CardAt(i);
    if (flip) card.Flip();
    destination.cards[static_cast<std::size_t>(destination.count++)] = card;
  }
  // Neither pile's bounds follow the move; that takes a Layout of each.
  destination.dirty = 1;
  if (n == count) {
    Clear();
  } else {
    DropTop(n);
    dirty = 1;
  }
  return n;
}

int TCPile::AppendTo(TCPile& destination) const {
  if (&destination == this) return 0;
  // The sum is taken in 64 bits so that it cannot overflow before the comparison.
  if (static_cast<std::int64_t>(destination.count) + count > destination.capacity) return 0;
  for (std::int32_t i = 0; i < count; ++i) {
    destination.cards[static_cast<std::size_t>(destination.count++)] = CardAt(i);
  }
  destination.Layout();
  destination.dirty = 1;
  return 1;
}

void TCPile::CopyTo(TCPile& destination, bool clear) const {
  if (&destination == this) return;
  if (count <= destination.capacity) {
    std::copy(cards.begin(), cards.begin() + count, destination.cards.begin());
    // Slots above the new count keep their old contents; only the count says which cards are held.
    // The destination also keeps its own place, fans and window.
    destination.count = count;
    destination.Layout();
    destination.dirty = 1;
  } else if (clear) {
    destination.count = 0;
  }
}

void TCPile::Shuffle() {
  // An empty pile must skip the passes, because the remainder below would divide by zero.
  if (count > 0) {
    for (int pass = 0; pass < 5; ++pass) {
      for (std::int32_t i = 0; i < count; ++i) {
        // Every exchange uses one number, 260 for 52 cards. A different number of passes or order
        // of exchanges would turn the same generator state into a different deal.
        const std::uint32_t r = gDealGenerator.Next() % static_cast<std::uint32_t>(count);
        std::swap(cards[static_cast<std::size_t>(i)], cards[r]);
      }
    }
  }
  dirty = 1;
}

void TCPile::Save(std::ostream& out) const {
  binio::WriteI32(out, visibleCount);
  binio::WriteI32(out, count);
  for (std::int32_t i = 0; i < count; ++i) WriteCard(out, CardAt(i));
}

// When gDeck holds no shoe, the cards are loaded without being checked against one.
bool TCPile::Load(std::istream& in) { return Load(in, gDeck.get()) == PileLoadResult::Ok; }

PileLoadResult TCPile::Load(std::istream& in, const TCDeck* shoe) {
  // Emptying first means that a failed read of the header also leaves no cards behind.
  Clear();
  std::int32_t visible = 0;
  std::int32_t stored = 0;
  if (!binio::ReadI32(in, visible) || !binio::ReadI32(in, stored)) {
    return PileLoadResult::StreamFailed;
  }
  // A negative window would hide every card, and the most negative one cannot be subtracted.
  if (stored < 0 || stored > capacity || visible < 0) return PileLoadResult::BadCount;
  for (std::int32_t i = 0; i < stored; ++i) {
    TCCard card;
    if (!ReadCard(in, card)) {
      Clear();
      return PileLoadResult::StreamFailed;
    }
    if (shoe != nullptr && !IsShoeCard(card, *shoe)) {
      Clear();
      return PileLoadResult::BadCards;
    }
    // The count is still 0 while the slots fill, so a half-read pile never appears to hold cards;
    // the Clear on each failure wipes the slots already written.
    cards[static_cast<std::size_t>(i)] = card;
  }
  count = stored;
  // The window changes only once all cards are read, so a failed load keeps the old one. It may
  // exceed the count, since FirstDrawn clamps it.
  visibleCount = visible;
  Layout();
  return PileLoadResult::Ok;
}

bool IsShoeCard(const TCCard& card, const TCDeck& shoe) {
  // Also keeps the remainder and division below from dividing by zero.
  if (shoe.ranksPerSuit <= 0) return false;
  // Rank and suit must follow from the id: with 13 ranks per suit, id 27 has to be rank 1 of suit
  // 2.
  return card.deck >= 0 && card.deck < shoe.numDecks && card.id >= 0 &&
         card.id < shoe.cardsPerDeck && card.rank == card.id % shoe.ranksPerSuit &&
         card.suit == card.id / shoe.ranksPerSuit && card.faceUp <= 1;
}
