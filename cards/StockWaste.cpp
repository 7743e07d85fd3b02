// The stock's flights onto the waste and back.
#include "cards/StockWaste.h"

#include "audio/EffectTable.h"
#include "cards/GameServices.h"

// While the hand holds cards from the waste, the count comes from the hand's offset in fan steps:
// with upDx 14 and the hand 28 to the right of the waste, 28 / 14 + 1 = 3. The upDx test also
// keeps the division from zero.
int StockWaste::ShownBefore() const {
  if (!hand.IsEmpty() && hand.source == &waste && waste.upDx > 0) {
    return (hand.x - waste.x) / waste.upDx + 1;
  }
  return waste.visibleCount;
}

void StockWaste::Lifted(const TCPile& from) {
  if (&from == &waste && waste.visibleCount > 1) --waste.visibleCount;
}

// Takes back the step Lifted made, up to the fan's limit of three.
void StockWaste::GoingBack() {
  if (!hand.IsEmpty() && hand.source == &waste && fanned && waste.visibleCount < 3) {
    ++waste.visibleCount;
  }
}

int StockWaste::Draw(int n, TCPoint& landing) {
  PlayEffect(DrawCard, 1, 0);
  waste.visibleCount = 1;
  landing = {waste.x, waste.y};
  int drawn = 0;
  // The held card turns over on its way and lands on the waste face up.
  auto flyToWaste = [&] {
    hand.Animate(hand.x, hand.y, landing.x, landing.y, glideMs, kSqueezeX);
    TCCard card = hand.Remove(0);
    card.TurnFaceUp();
    waste.Push(card);
    hand.Clear();
    hand.SetSource(nullptr);
    ++drawn;
    // Fanned with n = 3, the cards land at offsets 0, upDx and 2 * upDx; from the third on,
    // landing stays put.
    if (fanned && drawn < 3) {
      landing.x += waste.upDx;
      waste.visibleCount = drawn;
    }
    if (fanned && drawn >= 3) waste.visibleCount = 3;
    waste.Layout();
  };
  // A stock card already in the hand counts as the first of the n.
  if (!hand.IsEmpty() && hand.source == &stock) {
    if (!hand.backgroundSaved) hand.SaveBackground();
    flyToWaste();
  }
  // Fewer than n are drawn when the stock runs out or the waste fills up.
  while (drawn < n && !stock.IsEmpty() && !waste.IsFull()) {
    stock.MoveTopTo(hand, 1, false);
    stock.Layout();
    hand.x = hand.pressX = stock.x;
    hand.y = hand.pressY = stock.y;
    hand.SetSource(&stock);
    hand.Layout();
    hand.SaveBackground();
    flyToWaste();
    PlayEffect(DrawCard, 1, 0);
    RepaintMainWindow();
  }
  hand.Layout();
  waste.Layout();
  return drawn;
}

int StockWaste::TurnOver() {
  if (waste.IsEmpty() || !hand.IsEmpty()) return 0;
  PlayEffect(FlipCard, 1, 0);
  const std::int32_t downDy = hand.downDy;
  const std::int32_t upDy = hand.upDy;
  // With both steps at zero the pile travels squared up; the saved steps return after the flight.
  hand.downDy = 0;
  hand.upDy = 0;
  hand.x = waste.x;
  hand.y = waste.y;
  hand.SetSource(&waste);
  waste.MoveAllTo(hand, true);
  waste.Layout();
  hand.Layout();
  hand.SaveBackground();
  hand.AnimateTo(stock, glideMs, 0);
  // Counted now, since the loop empties the hand.
  const int moved = hand.Count();
  while (!hand.IsEmpty()) {
    TCCard card = hand.Remove(0);
    card.TurnFaceDown();
    stock.Push(card);
  }
  hand.RestoreBackground();
  hand.backgroundSaved = 0;
  hand.SetSource(nullptr);
  hand.downDy = downDy;
  hand.upDy = upDy;
  hand.Layout();
  stock.Layout();
  stock.dirty = 1;
  waste.visibleCount = 1;
  return moved;
}
