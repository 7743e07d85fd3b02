// A pile of cards on the table: a fixed-capacity array of cards with a screen position and fan
// offsets. It lays its cards out, draws them with the shoe's images, answers where its cards
// lie, moves cards to other piles, and stores itself inside saved games.
//
// The operations are deliberately not virtual: the derived piles hide some of them by name
// (a tableau's Push grows its bounds, the hand's Draw keeps its save-under), and a call made
// through a TCPile reference gets the plain pile's behaviour.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "cards/Card.h"
#include "render/Surface.h"

class TCDeck;

// A rectangle of screen pixels, right and bottom exclusive.
using TCRect = render::Rect;

struct TCPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  bool operator==(const TCPoint&) const = default;
};

constexpr std::int32_t kAnyRank = 100;  // baseRank: an empty pile takes any rank.
constexpr std::int32_t kAnySuit = 10;   // baseSuit: the pile's suit is not fixed yet.

// Why a stored pile was not loaded.
enum class PileLoadResult { Ok, StreamFailed, BadCount, BadCards };

class TCPile {
 public:
  // capacity 52, all geometry and visibleCount 0, any rank, suit not fixed, bounds empty.
  TCPile();
  TCPile(std::int32_t capacity, std::int32_t x, std::int32_t y, std::int32_t cardWidth,
         std::int32_t cardHeight, std::int32_t downDx, std::int32_t downDy, std::int32_t upDx,
         std::int32_t upDy, std::int32_t maxX, std::int32_t maxY, std::int32_t visibleCount,
         std::int32_t baseRank, std::int32_t baseSuit);

  // A new array of n unset cards; the pile is empty and its bounds are one card at (x, y).
  void SetCapacity(std::int32_t n);
  // Stores the card on top; a full pile refuses (0) and nothing changes. Bounds stay.
  int Push(TCCard card);
  // Takes out the card at a depth (0 = top); an unset card when there is none there.
  TCCard Remove(std::int32_t depth);
  // A copy of the card at a depth (0 = top); an unset card when there is none there.
  TCCard Peek(std::int32_t depth) const;
  // The top card in place, or nullptr for an empty pile.
  TCCard* Top();
  const TCCard* Top() const;
  // Empties the pile.
  void Clear();

  // Recomputes the bounds of the drawn cards.
  void Layout();
  // Draws the cards of the window at their natural size, then the highlighted card again.
  void Draw(render::Surface& target, const TCDeck& shoe, int drawMode);
  // Where a card pushed now would lie, kept inside maxX and maxY.
  TCPoint NextCardPosition() const;
  // Where the card at a depth lies (0 = top, from the last layout), kept inside maxX and maxY.
  TCPoint CardPosition(std::int32_t depth) const;
  // Face-up cards from the card under the point to the top; at least 1.
  int FaceUpCountAt(std::int32_t px, std::int32_t py) const;

  // Moves every card, bottom first, onto the destination (turning each over when flip is set)
  // and empties this pile. Only as many cards as the destination has room for move; the rest
  // stay here. The result is the number of cards moved.
  int MoveAllTo(TCPile& destination, bool flip);
  // Moves the top n cards keeping their order; with n not below count it is MoveAllTo. When
  // the destination lacks room only the top cards that fit move.
  int MoveTopTo(TCPile& destination, std::int32_t n, bool flip);
  // Copies all cards onto the destination's top when all of them fit (1); otherwise nothing
  // happens (0). This pile is unchanged.
  int AppendTo(TCPile& destination) const;
  // The destination's cards become a copy of this pile's when they fit; otherwise the
  // destination is emptied when clear is set.
  void CopyTo(TCPile& destination, bool clear) const;
  // Five passes of exchanges drawn from the deal generator.
  void Shuffle();

  // The stored form: visibleCount, count, then the cards from the bottom up.
  void Save(std::ostream& out) const;
  // Reads the stored form. Every card must be one of the shoe's (when a shoe is given);
  // on any failure the pile is left empty. True when the pile was loaded.
  bool Load(std::istream& in);
  PileLoadResult Load(std::istream& in, const TCDeck* shoe);

  std::int32_t Count() const { return count; }
  bool IsEmpty() const { return count == 0; }
  bool IsFull() const { return count >= capacity; }
  // Index of the first drawn card: the window holds the top visibleCount cards.
  std::int32_t FirstDrawn() const;
  // The offset from card i to the card above it.
  TCPoint OffsetAfter(std::int32_t index) const;
  const TCCard& CardAt(std::int32_t index) const { return cards[static_cast<std::size_t>(index)]; }
  TCCard& CardAt(std::int32_t index) { return cards[static_cast<std::size_t>(index)]; }

  std::vector<TCCard> cards;  // capacity entries; 0 to count-1 are held, 0 is the bottom.
  std::int32_t count = 0;
  std::int32_t capacity = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t cardWidth = 0;
  std::int32_t cardHeight = 0;
  std::int32_t downDx = 0;
  std::int32_t downDy = 0;
  std::int32_t upDx = 0;
  std::int32_t upDy = 0;
  std::int32_t maxX = 0;
  std::int32_t maxY = 0;
  std::int32_t visibleCount = 0;
  std::int32_t highlighted = -1;
  std::int32_t pressX = 0;
  std::int32_t pressY = 0;
  std::int32_t baseRank = kAnyRank;
  std::int32_t baseSuit = kAnySuit;
  TCRect bounds;
  int dirty = 1;

 protected:
  TCPoint Clamp(TCPoint p) const;
  // Where the card of an index lies by the fan offsets, before the clamps; a card below the
  // window lies at (x, y), and indices at or past the top give the next card's place.
  TCPoint PlaceOf(std::int64_t index) const;
  // Draws the cards of the window at w x h (0 = natural size) with the scales, sets the
  // right and bottom bounds from the top card, then draws the highlighted card again.
  void DrawWindow(render::Surface& target, const TCDeck& shoe, std::int32_t w, std::int32_t h,
                  double sx, double sy, int drawMode);
  // Puts a card taken from this pile into the empty hand, which takes this pile's place.
  void GiveToHand(TCPile& hand, TCCard card);
  // Removes the top n cards (n <= count) without touching anything else.
  void DropTop(std::int32_t n);
};

// True when the card is one the shoe can hold: a valid deck and id whose rank, suit and face
// flag agree with the shoe's fixed order.
bool IsShoeCard(const TCCard& card, const TCDeck& shoe);
