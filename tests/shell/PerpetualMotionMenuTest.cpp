// Perpetual Motion from the program's own factory: its button in the game menu starts it with
// its top-ten table, and the game keys, Autothrow, the peek and the menu bar work on it through
// the window procedure.
#include <gtest/gtest.h>

#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "games/PerpetualMotion.h"
#include "platform/VirtualKeys.h"
#include "shell/MainWindow.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using namespace platform;

class PerpetualMotionMenuTest : public ShellTest {};

std::string Table(const TCPerpetualMotion& g) {
  std::string s;
  for (const TCPile* p :
       {static_cast<const TCPile*>(g.stock), static_cast<const TCPile*>(g.tableau[0]),
        static_cast<const TCPile*>(g.tableau[1]), static_cast<const TCPile*>(g.tableau[2]),
        static_cast<const TCPile*>(g.tableau[3])}) {
    for (int i = 0; i < p->Count(); ++i) s += std::to_string(p->CardAt(i).id) + ",";
    s += "|";
  }
  return s;
}

TEST_F(PerpetualMotionMenuTest, TheMenuButtonStartsItAndTheKeysPlayIt) {
  SetGameFactory({});
  EXPECT_TRUE(GameAvailable(GamePerpetualMotion));
  gPrefs.Autothrow = 0;
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Move(150, 400);
  Press(150, 400);
  Release(150, 400);
  auto* g = dynamic_cast<TCPerpetualMotion*>(gCurrentGame.get());
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(gScoreKeeper.tableName, "Perpetual Motion");
  EXPECT_EQ(g->stock->Count(), 52);
  const std::string dealt = Table(*g);
  const std::uint32_t seed = gSeed;

  // Space deals four; undo takes them back and costs five seconds.
  KeyUp(VkSpace);
  EXPECT_EQ(g->stock->Count(), 48);
  const std::int32_t time = gScoreKeeper.Time(-1);
  KeyUp('Z', true);
  EXPECT_EQ(g->stock->Count(), 52);
  EXPECT_GE(gScoreKeeper.Time(-1), time + 5);

  // Ctrl+R deals the same game again, F2 a new one.
  KeyUp('R', true);
  EXPECT_EQ(gSeed, seed);
  EXPECT_EQ(Table(*g), dealt);
  KeyUp(VkF2);
  EXPECT_NE(Table(*g), dealt);

  // F6 switches Autothrow on, and the next picture deals the empty tableau its four.
  KeyUp(VkF6);
  EXPECT_EQ(gPrefs.Autothrow, 1);
  Send(WmPaint);
  EXPECT_EQ(g->stock->Count(), 48);

  // A right press on a pile peeks and keeps the menu bar closed; Esc opens it.
  const TCPoint top = g->tableau[1]->CardPosition(0);
  RightPress(top.x + 10, top.y + 5);
  EXPECT_EQ(gMenuBarShown, 0);
  Send(WmRButtonUp, 0, MakeLParam(top.x + 10, top.y + 5));
  KeyUp(VkEscape);
  EXPECT_EQ(gMenuBarShown, 1);
}

}  // namespace
}  // namespace shelltest
