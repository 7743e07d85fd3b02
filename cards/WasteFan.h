// The fanned waste of the games that draw three: the waste shows the cards of the last draw
// side by side. Lifting its top card leaves the cards beneath where they lie; the card going
// back shows in the fan again; and an action can tell how many cards the fan showed before a
// card was lifted off it.
#pragma once

#include "cards/MovingPile.h"
#include "cards/Pile.h"

struct WasteFan {
  TCPile& waste;
  const TCMovingPile& hand;
  int window;  // the most cards the fan shows (1 when the waste is not fanned)

  // The waste's shown count before the current action: while the hand holds a card lifted from
  // the waste, the count the fan had before the lift.
  int ShownBefore() const;
  // A card was lifted off `from` (any pile): the waste's fan closes up by one.
  void Lifted(const TCPile& from);
  // The held card goes back to its source: on the waste it shows in the fan again.
  void GoingBack();
};
