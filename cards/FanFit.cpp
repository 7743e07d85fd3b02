// Fitting a pile's face-up fan above a line of the table.
#include "cards/FanFit.h"

#include <algorithm>

namespace {

// How much closer the face-up cards must lie: the overhang shared over the pile's cards, with
// some room to spare so that one step is usually enough.
int ShrinkStep(const TCPile& pile, int bottom) {
  return (pile.bounds.bottom - (bottom - 25)) / (pile.Count() > 0 ? pile.Count() : 1) + 1;
}

}  // namespace

bool FitFanAbove(TCPile& pile, int bottom, int standardDy) {
  const int before = pile.upDy;
  pile.Layout();
  if (pile.bounds.bottom <= bottom && pile.upDy != standardDy) {
    pile.upDy = standardDy;
    pile.Layout();
  }
  while (pile.bounds.bottom > bottom && pile.upDy > 1) {
    pile.upDy = std::max(1, pile.upDy - ShrinkStep(pile, bottom));
    pile.Layout();
  }
  return pile.upDy != before;
}
