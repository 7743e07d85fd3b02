// Random input for any game on the kit: presses, drags, clicks, double-clicks, right clicks,
// keys, lost captures and Autothrow switched, at the piles of the game's table (sometimes on a
// card deep in a pile, sometimes anywhere), as the game tests' random play posts it.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "cards/Preferences.h"
#include "platform/VirtualKeys.h"
#include "tests/games/GameHarness.h"
#include "tests/games/TablePoints.h"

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

// The table of random play: short glides (the virtual clock moves 40 ms on every reading), and
// No to every offer of another game after a win or a lost Vegas game.
class RandomTable : public gameharness::Table {
 public:
  void SetUp() override {
    gameharness::Table::SetUp();
    platform::test::SetTickStepPerReading(40);
    for (int i = 0; i < 64; ++i) {
      platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
    }
  }
};

// Plays `steps` random steps on the game, checking after every one that every card of the
// shoe is on the table exactly once, that no game dialog is left open, and the game's own
// invariants (`check` adds its failures).
inline void PlayChecked(gameharness::Table& t, TCCardGame& game, std::uint32_t seed, int steps,
                        const std::function<void()>& check) {
  std::mt19937 rng(seed);
  for (int step = 0; step < steps; ++step) {
    RandomStep(t, game, rng);
    ASSERT_TRUE(gameharness::AllCardsOnceIn(tablepoints::AllPiles(game)))
        << "step " << step << " " << gameharness::Describe(game);
    ASSERT_TRUE(platform::OpenDialogs().empty());
    check();
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Random play undone move by move gives back the table and the score it started from (the
// start being the deal with the records of its automatic moves taken back).
inline void ExpectUndoneBackToTheStart(gameharness::Table& t, TCCardGame& game, std::uint32_t seed,
                                       int steps) {
  for (int guard = 0; game.history->Count() > 0 && guard < 60; ++guard) t.Key('Z');
  const std::string start = gameharness::Describe(game);
  const int score = gScoreKeeper.Score(-1);
  std::mt19937 rng(seed);
  for (int step = 0; step < steps && !gScoreKeeper.IsFinished(); ++step) RandomStep(t, game, rng);
  for (int guard = 0; game.history->Count() > 0 && guard < 2000; ++guard) t.Key('Z');
  // A selection left in the hand from before the last move goes back to its pile.
  if (!game.hand->IsEmpty()) game.hand->DropBack();
  EXPECT_EQ(gameharness::Describe(game), start);
  EXPECT_EQ(gScoreKeeper.Score(-1), score);
}

}  // namespace randominput
