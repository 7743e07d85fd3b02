// Freecell from the program's own factory: its button in the game menu starts it, and the
// game keys, Autothrow, the peek and the menu bar work on it through the window procedure.
#include <gtest/gtest.h>

#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "games/Freecell.h"
#include "platform/VirtualKeys.h"
#include "shell/MainWindow.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using namespace platform;

class FreecellMenuTest : public ShellTest {};

std::string Columns(const TCFreecell& f) {
  std::string s;
  for (const TCTableau* t : f.tableau) {
    for (int i = 0; i < t->Count(); ++i) s += std::to_string(t->CardAt(i).id) + ",";
    s += "|";
  }
  return s;
}

TEST_F(FreecellMenuTest, TheMenuButtonStartsFreecellAndTheKeysPlayIt) {
  SetGameFactory({});
  EXPECT_TRUE(GameAvailable(GameFreecell));
  gPrefs.Autothrow = 0;
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Move(150, 300);
  Press(150, 300);
  Release(150, 300);
  auto* freecell = dynamic_cast<TCFreecell*>(gCurrentGame.get());
  ASSERT_NE(freecell, nullptr);
  EXPECT_STREQ(gScoreKeeper.tableName, "Freecell");
  for (int c = 0; c < 8; ++c) EXPECT_EQ(freecell->tableau[c]->Count(), c < 4 ? 7 : 6);
  const std::string dealt = Columns(*freecell);
  const std::uint32_t seed = gSeed;

  // A card into a cell and back by undo, which costs five seconds.
  const TCPoint top = freecell->tableau[0]->CardPosition(0);
  Move(top.x + 40, top.y + 60);
  Press(top.x + 40, top.y + 60);
  Move(60, 60, MkLButton);
  Release(60, 60);
  EXPECT_EQ(freecell->cells[0]->Count(), 1);
  const std::int32_t time = gScoreKeeper.Time(-1);
  KeyUp('Z', true);
  EXPECT_TRUE(freecell->cells[0]->IsEmpty());
  EXPECT_GE(gScoreKeeper.Time(-1), time + 5);

  // Ctrl+R deals the same game again, F2 a new one.
  KeyUp('R', true);
  EXPECT_EQ(gSeed, seed);
  EXPECT_EQ(Columns(*freecell), dealt);
  KeyUp(VkF2);
  EXPECT_NE(Columns(*freecell), dealt);

  // F6 switches Autothrow on, and the next picture sends the safe cards up.
  KeyUp(VkF6);
  EXPECT_EQ(gPrefs.Autothrow, 1);
  Send(WmPaint);
  int up = 0;
  for (const TCFoundation* f : freecell->foundations) up += f->Count();
  int onTable = up;
  for (const TCTableau* t : freecell->tableau) onTable += t->Count();
  EXPECT_EQ(onTable, 52);

  // A right press on a column peeks and keeps the menu bar closed; Esc opens it.
  const TCPoint deep = freecell->tableau[1]->CardPosition(3);
  RightPress(deep.x + 10, deep.y + 5);
  EXPECT_EQ(gMenuBarShown, 0);
  Send(WmRButtonUp, 0, MakeLParam(deep.x + 10, deep.y + 5));
  KeyUp(VkEscape);
  EXPECT_EQ(gMenuBarShown, 1);
}

}  // namespace
}  // namespace shelltest
