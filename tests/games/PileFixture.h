// The set-up that the column games' tests share: a point on a card of a pile, every pile with
// the hand, and a table fixture that drags and clicks by pile.
#pragma once

#include "cards/ScoreKeeper.h"
#include "tests/games/GameHarness.h"
#include "tests/games/TablePoints.h"

namespace pilefixture {

using tablepoints::AllPiles;

// A point on the card `depth` places below the pile's top (0: the top card).
inline TCPoint Spot(const TCPile& pile, int depth = 0) {
  if (pile.IsEmpty()) return {pile.x + 44, pile.y + 60};
  const TCPoint p = pile.CardPosition(depth);
  return depth == 0 ? TCPoint{p.x + 44, p.y + 60} : TCPoint{p.x + 44, p.y + 3};
}

class Fixture : public gameharness::Table {
 protected:
  static void DragCard(const TCPile& from, int depth, const TCPile& to) {
    const TCPoint a = Spot(from, depth);
    const TCPoint b = Spot(to);
    Drag(a.x, a.y, b.x, b.y);
  }
  static void ClickOn(const TCPile& pile, int depth = 0) {
    const TCPoint p = Spot(pile, depth);
    Click(p.x, p.y);
  }
  int Score() const { return gScoreKeeper.Score(-1); }
};

}  // namespace pilefixture
