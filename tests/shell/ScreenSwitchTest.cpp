// The screen switch: building and replacing games, the entry actions of the screens, the
// history ring and going back.
#include <gtest/gtest.h>

#include "cards/ScoreKeeper.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using namespace platform;

class ScreenSwitchTest : public ShellTest {};

// Where an entry sits in the log; -1 when it is not there.
int At(const std::string& entry) {
  for (std::size_t i = 0; i < Log().size(); ++i) {
    if (Log()[i] == entry) return static_cast<int>(i);
  }
  return -1;
}

TEST_F(ScreenSwitchTest, ANewGameIsMadeBeforeTheOldOneGoesAndTheOldOneGoesAfterTheMessage) {
  StartGame(1);
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Log().clear();
  // Klondike again, chosen in the menu with the mouse.
  Move(600, 300);
  Press(600, 300);
  Release(600, 300);
  ASSERT_NE(At("game2.made"), -1);
  ASSERT_NE(At("game1.deleted"), -1);
  EXPECT_LT(At("clock running"), At("game2.made"));
  EXPECT_LT(At("game2.made"), At("game2.NewGame(0,none)"));
  // The old game is unreachable when the new one deals, and deleted once the release is done.
  EXPECT_LT(At("game2.NewGame(0,none)"), At("game1.deleted"));
  EXPECT_EQ(gScreenState, ScreenGame);
  EXPECT_EQ(gGameType, 1);
  EXPECT_EQ(Game()->name, "game2");
  EXPECT_EQ(ReplacedGamesPending(), 0);
}

TEST_F(ScreenSwitchTest, AGameThatReplacesItselfInsideItsOwnHandlerStaysAliveUntilItReturns) {
  FakeScreen* game = StartGame(1);
  game->onLButtonUp = [] { SwitchScreen(ScreenGame, 4, "saved.tsc"); };
  Release(100, 300);
  EXPECT_LT(At("game1.after switch"), At("game1.deleted"));
  EXPECT_EQ(At("game2.NewGame(0,saved.tsc)") < At("game1.deleted"), true);
  EXPECT_EQ(gGameType, 4);
  EXPECT_EQ(Game()->name, "game2");
}

TEST_F(ScreenSwitchTest, HelpTwiceFromAGameNeedsTwoStepsBack) {
  StartGame(1);
  KeyUp(VkF1);
  KeyUp(VkF1);
  EXPECT_EQ(gScreenState, ScreenHelp);
  GoBack();
  EXPECT_EQ(gScreenState, ScreenHelp);
  GoBack();
  EXPECT_EQ(gScreenState, ScreenGame);
  EXPECT_EQ(gGameType, 1);
}

TEST_F(ScreenSwitchTest, TheRingKeepsTheLastTwentyAndWrapsWhenWalkedBack) {
  const int cycle[] = {ScreenHelp, ScreenOptions, ScreenGameMenu};
  std::vector<int> pushed;  // the state left by each switch
  for (int i = 0; i < 25; ++i) {
    pushed.push_back(gScreenState);
    SwitchScreen(cycle[i % 3], 0, nullptr);
  }
  for (int back = 0; back < 20; ++back) {
    GoBack();
    EXPECT_EQ(gScreenState, pushed[24 - back]) << back;
  }
  // The 21st step back starts again from the newest entry.
  GoBack();
  EXPECT_EQ(gScreenState, pushed[24]);
}

TEST_F(ScreenSwitchTest, OptionsPauseTheClockAndGoingBackResumesAndRedrawsTheGame) {
  StartGame(1);
  ASSERT_EQ(gScoreKeeper.running, 1);
  gMenuBarShown = 1;
  KeyUp(VkF1 + 3);
  EXPECT_EQ(gScreenState, ScreenOptions);
  EXPECT_EQ(gScoreKeeper.running, 0);
  EXPECT_EQ(gMenuBarShown, 0);
  EXPECT_TRUE(Logged("options.BuildScreen(1,1)"));
  Log().clear();
  GoBack();
  EXPECT_EQ(gScreenState, ScreenGame);
  EXPECT_EQ(gScoreKeeper.running, 1);
  EXPECT_EQ(Log(), std::vector<std::string>{"game1.BuildScreen(1,1)"});
}

TEST_F(ScreenSwitchTest, AnUnknownGameIdLeavesNoGameAndTheWindowKeysStillWork) {
  StartGame(1);
  SwitchScreen(ScreenGame, 11, nullptr);
  EXPECT_EQ(gScreenState, ScreenNone);
  EXPECT_EQ(gCurrentGame, nullptr);
  EXPECT_EQ(gGameType, 1);
  ReleaseReplacedGames();
  EXPECT_TRUE(Logged("game1.deleted"));
  KeyUp(VkF1 + 3);
  EXPECT_EQ(gScreenState, ScreenOptions);
}

TEST_F(ScreenSwitchTest, ScreensAndGamesNotBuiltYetAreNotSwitchedTo) {
  SetGameFactory(
      [](int id) -> std::unique_ptr<TCGame> {
        return id == 1 ? std::make_unique<FakeScreen>("klondike") : nullptr;
      },
      [](int id) { return id == 1; });
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  const int index = gHistoryIndex;
  SwitchScreen(ScreenGame, 2, nullptr);
  // A screen the program does not have.
  std::unique_ptr<TCGame> promotion = std::move(gPromoScreen);
  SwitchScreen(ScreenPromotion, 0, nullptr);
  gPromoScreen = std::move(promotion);
  EXPECT_EQ(gScreenState, ScreenGameMenu);
  EXPECT_EQ(gHistoryIndex, index);
  SwitchScreen(ScreenGame, 1, nullptr);
  EXPECT_EQ(gScreenState, ScreenGame);
  // The same screen and game again is no switch at all.
  SwitchScreen(ScreenGame, 1, nullptr);
  EXPECT_EQ(gHistoryIndex, index + 1);
}

}  // namespace
}  // namespace shelltest
