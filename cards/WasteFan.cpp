// The waste's fan as cards are lifted off it and put back.
#include "cards/WasteFan.h"

int WasteFan::ShownBefore() const {
  if (!hand.IsEmpty() && hand.source == &waste && waste.upDx > 0) {
    return (hand.x - waste.x) / waste.upDx + 1;
  }
  return waste.visibleCount;
}

void WasteFan::Lifted(const TCPile& from) {
  if (&from == &waste && waste.visibleCount > 1) --waste.visibleCount;
}

void WasteFan::GoingBack() {
  if (!hand.IsEmpty() && hand.source == &waste && waste.visibleCount < window) {
    ++waste.visibleCount;
  }
}
