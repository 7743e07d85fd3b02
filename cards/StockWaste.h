// A stock dealt onto a waste one or three cards at a time, and the waste turned back into the
// stock: the flights and the waste's fan, shared by the games with a stock and a waste. The
// game records the move and scores it.
#pragma once

#include "cards/MovingPile.h"
#include "cards/Pile.h"

struct StockWaste {
  TCPile& stock;
  TCPile& waste;
  TCMovingPile& hand;
  bool fanned;  // the waste shows the cards of the last draw fanned by its upDx
  std::uint32_t glideMs;

  // The waste's shown count before an action: while the hand holds a card lifted from the
  // waste, the count the fan had before the lift.
  int ShownBefore() const;
  // Turns up to `n` cards onto the waste, the stock's card held in the hand first; the waste
  // shows the cards of this draw. The number of cards drawn; `landing` is where the last one
  // went (the drag-back point of a card lifted from the waste).
  int Draw(int n, TCPoint& landing);
  // Turns the whole waste over onto the stock, face down, the first card drawn on top again;
  // the number of cards moved.
  int TurnOver();
  // A card lifted from the waste leaves the cards beneath it where they lie; going back, it
  // shows in the fan again.
  void Lifted(const TCPile& from);
  void GoingBack();
};
