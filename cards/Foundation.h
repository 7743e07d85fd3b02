// A foundation: a pile built up one rank at a time in one suit from a base rank, optionally
// wrapping from King to Ace. Only its top card shows.
#pragma once

#include "cards/Pile.h"

class TCFoundation : public TCPile {
 public:
  // Capacity 52, geometry 0, one visible card, any rank, suit not fixed.
  TCFoundation();
  // Capacity 52, no fan, one visible card.
  TCFoundation(std::int32_t x, std::int32_t y, std::int32_t cardWidth, std::int32_t cardHeight,
               std::int32_t maxX, std::int32_t maxY, std::int32_t baseRank, std::int32_t baseSuit);

  // Whether the source's bottom card may go here. Asking changes nothing: an empty pile whose
  // suit is not fixed takes the suit of the first card placed on it, not of a card asked about.
  int CanAccept(const TCPile& source, bool wrap) const;
  int CanAcceptCard(const TCCard& card, bool wrap) const;
  // Places the source's only card here when the test passes (an open suit becomes the card's).
  // On a non-empty pile the card moves; on an empty one it is copied and the caller empties
  // the source.
  int AcceptFrom(TCPile& source, bool wrap);
  // Moves the top card into the empty hand, which takes this pile's place and bounds.
  int PickUpTop(TCPile& hand);

 private:
  bool SuitAndBaseFit(const TCCard& card) const;
  bool RankFitsOnTop(const TCCard& card, bool wrap) const;
};
