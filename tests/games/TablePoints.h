// Shared helpers of the game tests on the kit: where the player clicks to reach a pile's cards,
// a game's piles with the hand as one list, and the check that a finished game's table takes
// no more input and is not won a second time.
#pragma once

#include <string>
#include <vector>

#include "cards/GameKit.h"
#include "cards/Preferences.h"
#include "platform/VirtualKeys.h"
#include "tests/games/GameHarness.h"

namespace tablepoints {

// A point on the top card of a pile (or on its empty place).
inline TCPoint TopOf(const TCPile& pile) {
  const TCPoint p = pile.IsEmpty() ? TCPoint{pile.x, pile.y} : pile.CardPosition(0);
  return {p.x + 44, p.y + 15};
}
// A point on the card at a depth of a pile (0 = top), near its top-left corner.
inline TCPoint CardOf(const TCPile& pile, int depth) {
  const TCPoint p = pile.CardPosition(depth);
  return {p.x + 10, p.y + 3};
}
// Where a dragged card is put down so that the hand lies on the pile's next card.
inline TCPoint Spot(const TCPile& pile) {
  const TCPoint p = pile.IsEmpty() ? TCPoint{pile.x, pile.y} : pile.CardPosition(0);
  return {p.x + 10, p.y + 3};
}

inline std::vector<const TCPile*> AllPiles(const TCCardGame& game) {
  std::vector<const TCPile*> piles(game.Table().All().begin(), game.Table().All().end());
  piles.push_back(game.hand);
  return piles;
}

// F6 off and on, Space, and presses, drags and double-clicks on the piles change nothing on a
// finished table, and open no dialog.
inline void ExpectFinishedTableTakesNoInput(TCCardGame& game) {
  using gameharness::Table;
  const std::string table = gameharness::Describe(game);
  const std::size_t dialogs = platform::test::DialogsShown().size();
  const int score = gScoreKeeper.Score(-1);
  gPrefs.Autothrow = 0;
  game.BuildScreen(0, 1);
  gPrefs.Autothrow = 1;
  game.BuildScreen(0, 1);
  Table::Key(platform::VkSpace);
  for (const TCPile* pile : game.Table().All()) {
    const TCPoint p = TopOf(*pile);
    Table::Click(p.x, p.y);
    Table::Drag(p.x, p.y, 400, 300);
    Table::DoubleClick(p.x, p.y);
  }
  EXPECT_EQ(platform::test::DialogsShown().size(), dialogs);
  EXPECT_EQ(gameharness::Describe(game), table);
  EXPECT_EQ(gScoreKeeper.Score(-1), score);
}

}  // namespace tablepoints
