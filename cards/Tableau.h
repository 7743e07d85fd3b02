// A tableau column: a pile built down one rank at a time under colour or suit conditions,
// optionally wrapping from Ace to King, from which a run of face-up cards can be lifted into
// the hand.
#pragma once

#include "cards/Pile.h"

class TCTableau : public TCPile {
 public:
  // Capacity 1, geometry 0, one visible card, any rank, suit not fixed.
  TCTableau();
  TCTableau(std::int32_t capacity, std::int32_t x, std::int32_t y, std::int32_t cardWidth,
            std::int32_t cardHeight, std::int32_t downDx, std::int32_t downDy, std::int32_t upDx,
            std::int32_t upDy, std::int32_t maxX, std::int32_t maxY, std::int32_t visibleCount,
            std::int32_t baseRank, std::int32_t baseSuit);

  // As TCPile::Push; the bounds grow by the offset of the card beneath the new one.
  int Push(TCCard card);
  // TCPile::Remove, then Layout.
  TCCard Pop(std::int32_t depth);

  // Whether the source's bottom card, and so the run it carries, may go on this pile.
  int CanAccept(const TCPile& source, bool altColour, bool sameSuit, bool wrap) const;
  int CanAcceptCard(const TCCard& card, bool altColour, bool sameSuit, bool wrap) const;
  // Copies the source's cards here when the test passes and they all fit (1); the caller
  // empties the source. Nothing changes otherwise (0).
  int AcceptFrom(const TCPile& source, bool altColour, bool sameSuit, bool wrap);
  // Lifts the valid face-up run under the point into the empty hand, which then lies where
  // the run's first card lay. 0 when nothing could be taken.
  int PickUp(TCPile& hand, std::int32_t px, std::int32_t py, bool altColour, bool sameSuit,
             bool wrap);
  // True when the point lies in the column below the pile's top edge.
  bool HitColumn(std::int32_t px, std::int32_t py) const;

 private:
  int Accepts(const TCCard& card, std::int32_t runLength, bool altColour, bool sameSuit,
              bool wrap) const;
};
