// French Revolution from the program's own factory: its button in the game menu starts it
// with the top-ten table of its re-deal count, and the keys play it through the window
// procedure.
#include <gtest/gtest.h>

#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "games/FrenchRevolution.h"
#include "platform/VirtualKeys.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using namespace platform;

class FrenchRevolutionMenuTest : public ShellTest {};

TEST_F(FrenchRevolutionMenuTest, TheMenuButtonStartsItWithTheTableOfItsReDeals) {
  SetGameFactory({});
  EXPECT_TRUE(GameAvailable(GameFrenchRevolution));
  gPrefs.Autothrow = 0;
  gPrefs.FrenchRedraw = 1;
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Move(650, 400);
  Press(650, 400);
  Release(650, 400);
  auto* g = dynamic_cast<TCFrenchRevolution*>(gCurrentGame.get());
  ASSERT_NE(g, nullptr);
  EXPECT_STREQ(gScoreKeeper.tableName, "French Revolution1");
  EXPECT_EQ(g->tableau[0]->Count(), 4);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 1);
  // Space re-deals; Ctrl+Z takes it back, five seconds an undo.
  KeyUp(VkSpace);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 0);
  const std::int32_t time = gScoreKeeper.Time(-1);
  KeyUp('Z', true);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 1);
  EXPECT_GE(gScoreKeeper.Time(-1), time + 5);
  KeyUp(VkEscape);
  EXPECT_EQ(gMenuBarShown, 1);
}

}  // namespace
}  // namespace shelltest
