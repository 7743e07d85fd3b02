// Random input for any game on the kit: presses, drags, clicks, double-clicks, right clicks,
// keys, lost captures and Autothrow switched, at the piles of the game's table (sometimes on a
// card deep in a pile, sometimes anywhere), as the game tests' random play posts it.
#pragma once

#include <random>
#include <vector>

#include "cards/Preferences.h"
#include "platform/VirtualKeys.h"
#include "tests/games/GameHarness.h"

namespace randominput {

inline TCPoint RandomPoint(const TCCardGame& game, std::mt19937& rng) {
  const std::vector<TCPile*>& piles = game.Table().All();
  const TCPile& pile = *piles[rng() % piles.size()];
  if (rng() % 8 == 0) return {static_cast<int>(rng() % 800), static_cast<int>(rng() % 600)};
  const int depth = pile.Count() > 1 && rng() % 3 == 0
                        ? static_cast<int>(rng() % static_cast<unsigned>(pile.Count()))
                        : 0;
  const TCPoint p = pile.IsEmpty() ? TCPoint{pile.x, pile.y} : pile.CardPosition(depth);
  return depth == 0 ? TCPoint{p.x + 44, p.y + 15} : TCPoint{p.x + 10, p.y + 3};
}

inline void RandomStep(gameharness::Table& t, TCCardGame& game, std::mt19937& rng) {
  using namespace platform;
  const TCPoint a = RandomPoint(game, rng);
  const TCPoint b = RandomPoint(game, rng);
  switch (rng() % 12) {
    case 0:
    case 1:
    case 2:
      t.Drag(a.x, a.y, b.x, b.y, 1 + static_cast<int>(rng() % 5));
      break;
    case 3:
    case 4:
      t.Click(a.x, a.y);
      break;
    case 5:
      t.DoubleClick(a.x, a.y);
      break;
    case 6:
      t.Key(VkSpace);
      break;
    case 7:
      t.Key(rng() % 2 ? std::uint32_t{'Z'} : std::uint32_t{VkBack});
      break;
    case 8:
      t.Post(WmRButtonDown, MkRButton, a.x, a.y);
      t.Post(WmRButtonUp, 0, a.x, a.y);
      t.Drain();
      break;
    case 9:
      // A press, a wander with the button held, and the capture lost before the release.
      t.Post(WmLButtonDown, MkLButton, a.x, a.y);
      t.Post(WmMouseMove, MkLButton, b.x, b.y);
      t.Post(WmCaptureChanged, 0, 0, 0);
      t.Post(WmMouseMove, 0, b.x, b.y);
      t.Post(WmLButtonUp, 0, b.x, b.y);
      t.Drain();
      break;
    case 10:
      t.Post(WmMouseMove, MkLButton | MkControl, b.x, b.y);
      t.Drain();
      break;
    default:
      gPrefs.Autothrow = gPrefs.Autothrow ? 0 : 1;  // F6
      game.BuildScreen(0, 1);
      break;
  }
}

}  // namespace randominput
