// The window procedure: the menu bar's buttons and hover, the right-click and key rules,
// activation, and the repaint messages.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cards/GameDialogs.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "games/Klondike.h"
#include "platform/Clock.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Video.h"
#include "render/Display.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

using namespace platform;

class MainWindowTest : public ShellTest {};

bool VideoLogHas(const std::string& entry) {
  for (const std::string& e : test::VideoLog()) {
    if (e == entry) return true;
  }
  return false;
}

bool QuitPosted() {
  Msg msg;
  return PeekMessage(&msg, PmNoRemove) && msg.message == WmQuit;
}

// The bar's picture as it is now, the frame the hover rules draw into.
std::vector<std::uint32_t> BarPixels() {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kMenuBarHeight; y += 5) {
    for (int x = 0; x < 800; ++x) pixels.push_back(gMenuBarSurface->ReadPixel(x, y));
  }
  return pixels;
}

TEST_F(MainWindowTest, MenuBarButtonsAndTheirEdges) {
  struct Case {
    int x, y;
    const char* expected;  // "redraw", "options", "menu", "minimize", "quit", "help"
  };
  const Case cases[] = {
      {198, 10, "redraw"}, {199, 10, "options"}, {1, 10, "menu"},    {575, 49, "minimize"},
      {576, 49, "redraw"}, {691, 20, "redraw"},  {692, 0, "quit"},   {600, 25, "help"},
      {799, 49, "quit"},   {0, 10, "redraw"},    {300, 50, "below"}, {100, 599, "below"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expected) + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    gamesMade = 0;
    FakeScreen* game = StartGame();
    test::ClearVideoLog();
    KeyUp(VkEscape);
    ASSERT_EQ(gMenuBarShown, 1);
    Log().clear();
    Release(c.x, c.y);
    const std::string what = c.expected;
    EXPECT_EQ(gMenuBarShown, 0);
    // While the bar is shown the game never sees the release.
    EXPECT_TRUE(LogOf("game1.OnLButtonUp").empty());
    if (what == "redraw" || what == "below") {
      EXPECT_EQ(gScreenState, ScreenGame);
      EXPECT_TRUE(Logged("game1.BuildScreen(1,1)"));
    }
    if (what == "options") {
      EXPECT_EQ(gScreenState, ScreenOptions);
    }
    if (what == "help") {
      EXPECT_EQ(gScreenState, ScreenHelp);
    }
    if (what == "menu") {
      EXPECT_EQ(gScreenState, ScreenGameMenu);
    }
    EXPECT_EQ(VideoLogHas("minimize"), what == "minimize");
    EXPECT_EQ(QuitPosted(), what == "quit");
    EXPECT_EQ(game, Game());
    test::ResetMessages();
    ResetScreens();
  }
}

TEST_F(MainWindowTest, TheBarLightsTheButtonUnderAPressedLeftButtonOnly) {
  StartGame();
  KeyUp(VkEscape);
  const std::vector<std::uint32_t> unlit = BarPixels();
  Move(300, 10, MkLButton | MkShift);
  Move(300, 10, 0);
  Move(300, 60, MkLButton);
  EXPECT_EQ(BarPixels(), unlit);
  EXPECT_TRUE(LogOf("game1.OnMouseMove").empty());

  Move(300, 10, MkLButton);  // Options
  const std::vector<std::uint32_t> lit = BarPixels();
  EXPECT_NE(lit, unlit);
  // Only the lit button's own columns changed.
  for (std::size_t i = 0; i < lit.size(); ++i) {
    const int x = static_cast<int>(i % 800);
    if (lit[i] != unlit[i]) {
      EXPECT_EQ(MenuBarButtonAt(x), 1) << x;
    }
  }
  Press(100, 10);  // a press lights too: Game Menu
  EXPECT_NE(BarPixels(), lit);
  EXPECT_TRUE(LogOf("game1.OnLButtonDown").empty());
  KeyUp(VkF1 + 2);  // F3 puts the unlit bar back
  EXPECT_EQ(BarPixels(), unlit);
  EXPECT_EQ(gMenuBarShown, 1);
  // The bar is on the display over the game's frame, at the top.
  EXPECT_EQ(gDisplay->ReadPixel(400, 20), gMenuBarSurface->ReadPixel(400, 20));
}

TEST_F(MainWindowTest, RightClicksShowAndHideTheBar) {
  FakeScreen* game = StartGame();
  RightPress(10, 300);
  EXPECT_EQ(gMenuBarShown, 1);
  EXPECT_TRUE(Logged("game1.OnRButtonDown(10,300)"));
  Log().clear();
  RightPress(10, 300);
  EXPECT_EQ(gMenuBarShown, 0);
  EXPECT_TRUE(Logged("game1.BuildScreen(1,1)"));

  // A used click leaves the bar as it is, shown or hidden.
  game->rightButtonResult = 1;
  RightPress(10, 300);
  EXPECT_EQ(gMenuBarShown, 0);
  KeyUp(VkEscape);
  RightPress(10, 300);
  EXPECT_EQ(gMenuBarShown, 1);
  game->rightButtonResult = 0;
  KeyUp(VkEscape);

  // Never shown during a drag or while the lesson dialog is open.
  game->dragging = 1;
  Log().clear();
  RightPress(10, 300);
  EXPECT_EQ(gMenuBarShown, 0);
  EXPECT_TRUE(Logged("game1.BuildScreen(1,1)"));
  KeyUp(VkEscape);
  EXPECT_EQ(gMenuBarShown, 0);
  game->dragging = 0;
  gHowToPlayDialog = HDialog{7};
  RightPress(10, 300);
  KeyUp(VkEscape);
  EXPECT_EQ(gMenuBarShown, 0);
  gHowToPlayDialog = HDialog{};

  // Outside a game the click only redraws; with no screen at all a release hides the bar.
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Log().clear();
  RightPress(400, 300);
  EXPECT_EQ(gMenuBarShown, 0);
  ResetScreens();
  gMenuBarShown = 1;
  Send(WmRButtonUp, 0, MakeLParam(5, 5));
  EXPECT_EQ(gMenuBarShown, 0);
}

TEST_F(MainWindowTest, KeysKeptByTheWindowAndKeysPassedOn) {
  FakeScreen* game = StartGame();
  KeyUp('Z');
  EXPECT_TRUE(LogOf("game1.OnKeyUp").empty());
  KeyUp('Z', true);
  EXPECT_TRUE(Logged("game1.OnKeyUp(90)"));
  for (std::uint32_t key : {'N', 'O', 'R', 'S'}) {
    Log().clear();
    KeyUp(key);
    KeyUp(key, true);
    EXPECT_EQ(LogOf("game1.OnKeyUp"),
              std::vector<std::string>{"game1.OnKeyUp(" + std::to_string(key) + ")"});
  }
  Log().clear();
  for (std::uint32_t key : {0x71u, 0x20u, 0x08u, 0x78u, 0x0Du}) KeyUp(key);  // F2, F9 ...
  EXPECT_EQ(LogOf("game1.OnKeyUp"),
            (std::vector<std::string>{"game1.OnKeyUp(113)", "game1.OnKeyUp(32)", "game1.OnKeyUp(8)",
                                      "game1.OnKeyUp(120)", "game1.OnKeyUp(13)"}));
  // The arrow keys stay here and draw nothing.
  Log().clear();
  const auto before = gBackBuffer->ReadPixel(700, 575);
  KeyUp(VkLeft);
  KeyUp(VkRight);
  EXPECT_TRUE(LogOf("game1.OnKeyUp").empty());
  EXPECT_EQ(gBackBuffer->ReadPixel(700, 575), before);
  // Every key-up ends with a repaint.
  EXPECT_EQ(LogOf("game1.BuildScreen(0,1)").size(), 2u);

  // F6 turns Autothrow over; any stored value but 0 counts as on.
  gPrefs.Autothrow = 0;
  KeyUp(VkF1 + 5);
  EXPECT_EQ(gPrefs.Autothrow, 1);
  KeyUp(VkF1 + 5);
  EXPECT_EQ(gPrefs.Autothrow, 0);
  gPrefs.Autothrow = 5;
  KeyUp(VkF1 + 5);
  EXPECT_EQ(gPrefs.Autothrow, 0);

  // F1 and F4 open help and options, except on the options screen; X quits from everywhere.
  KeyUp(VkF1);
  EXPECT_EQ(gScreenState, ScreenHelp);
  KeyUp(VkF1 + 3);
  EXPECT_EQ(gScreenState, ScreenOptions);
  KeyUp(VkF1);
  KeyUp(VkF1 + 3);
  EXPECT_EQ(gScreenState, ScreenOptions);
  for (int state : {ScreenOptions, ScreenHelp, ScreenGame, ScreenGameMenu, ScreenNone}) {
    gScreenState = state;
    test::ResetMessages();
    KeyUp('X');
    EXPECT_TRUE(QuitPosted()) << state;
  }
  EXPECT_EQ(game, Game());
}

TEST_F(MainWindowTest, EscapeOpensTheBarOnlyInAGame) {
  StartGame();
  KeyUp(VkEscape);
  EXPECT_EQ(gMenuBarShown, 1);
  EXPECT_TRUE(Logged("game1.BuildScreen(1,1)"));
  KeyUp(VkEscape);
  EXPECT_EQ(gMenuBarShown, 0);
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  KeyUp(VkEscape);
  EXPECT_EQ(gMenuBarShown, 0);
}

TEST_F(MainWindowTest, ActivationPausesTheClockAndGivesTheScreenBack) {
  StartGame();
  gScoreKeeper.ResumeClock();
  test::ClearVideoLog();
  Send(WmActivateApp, 0);
  EXPECT_EQ(gScoreKeeper.running, 0);
  EXPECT_EQ(test::VideoLog(), (std::vector<std::string>{"fullscreen off", "minimize"}));
  Log().clear();
  test::ClearVideoLog();
  Send(WmActivateApp, 1);
  EXPECT_EQ(gScoreKeeper.running, 1);
  EXPECT_EQ(test::VideoLog(), (std::vector<std::string>{"restore", "fullscreen on"}));
  EXPECT_EQ(Log(), (std::vector<std::string>{"game1.BuildScreen(1,1)"}));

  // On the help screen the clock is not touched.
  SwitchScreen(ScreenHelp, 0, nullptr);
  gScoreKeeper.ResumeClock();
  Send(WmActivateApp, 0);
  EXPECT_EQ(gScoreKeeper.running, 1);
  gScoreKeeper.PauseClock();
  Send(WmActivateApp, 1);
  EXPECT_EQ(gScoreKeeper.running, 0);
}

TEST_F(MainWindowTest, TheRedrawMessagesTheCoresRequestsAndTheFrameShown) {
  StartGame();
  Send(WmPaint);
  Send(WmCommand, MakeWParam(kCmdFullRedraw, 0));
  Send(WmCommand, MakeWParam(40006, 0));
  // The card core's three requests reach the compositor directly, in their order.
  RequestRedraw(Redraw::Paint);
  RequestRedraw(Redraw::ComposeOnly);
  RequestRedraw(Redraw::Full);
  EXPECT_EQ(Log(), (std::vector<std::string>{"game1.BuildScreen(0,1)", "game1.BuildScreen(1,1)",
                                             "game1.BuildScreen(0,1)", "game1.BuildScreen(0,0)",
                                             "game1.BuildScreen(1,1)"}));
  Send(WmCaptureChanged);
  Send(WmLButtonDblClk, MkLButton, MakeLParam(3, 4));
  EXPECT_TRUE(Logged("game1.CancelDrag"));
  EXPECT_TRUE(Logged("game1.OnLButtonDblClk(3,4)"));

  // With the bar shown the window shows the bar over the frame the screen presented.
  gBackBuffer->Fill(0x1234);
  gDisplay->Present(*gBackBuffer);
  KeyUp(VkEscape);
  const Canvas& shown = ComposedFrame();
  const auto colour = [](std::uint32_t pixel) {
    return static_cast<unsigned>(gDisplay->FromPixel16(static_cast<int>(pixel))) & 0xF8FCF8u;
  };
  EXPECT_EQ(shown.At(400, 300) & 0xF8FCF8u, colour(0x1234));
  for (int x : {5, 250, 500, 650, 790}) {
    EXPECT_EQ(shown.At(x, 25) & 0xF8FCF8u, colour(gMenuBarSurface->ReadPixel(x, 25))) << x;
  }
}

TEST_F(MainWindowTest, KlondikeFromTheProgramsOwnFactoryPlaysThroughTheWindow) {
  SetGameFactory({});
  EXPECT_TRUE(GameAvailable(GameKlondike));
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Move(650, 300);
  Press(650, 300);
  Release(650, 300);
  auto* klondike = dynamic_cast<TCKlondike*>(gCurrentGame.get());
  ASSERT_NE(klondike, nullptr);
  for (int c = 0; c < 7; ++c) EXPECT_EQ(klondike->tableau[c]->Count(), c + 1);
  const int waste = klondike->waste->Count();
  Press(100, 70);  // the stock
  Release(100, 70);
  EXPECT_EQ(klondike->waste->Count(), waste + 1);
  // The cursors the game asks for are the window's.
  SetGameCursor(GameCursor::Hint);
  EXPECT_EQ(CurrentCursor(), gHintCursor);
  SetGameCursor(GameCursor::Arrow);
  EXPECT_EQ(CurrentCursor(), gArrowCursor);

  // Esc: the window shows the bar over the game's frame, the rest is the game's composition.
  KeyUp(VkEscape);
  ASSERT_EQ(gMenuBarShown, 1);
  const Canvas& shown = ComposedFrame();
  const auto colour = [](const render::Surface& s, int x, int y) {
    return static_cast<unsigned>(s.FromPixel16(static_cast<int>(s.ReadPixel(x, y))));
  };
  int wrong = 0;
  for (int y = 0; y < 600; y += 3) {
    for (int x = 0; x < 800; x += 3) {
      const unsigned want =
          y < kMenuBarHeight ? colour(*gMenuBarSurface, x, y) : colour(*gBackBuffer, x, y);
      if ((shown.At(x, y) & 0xF8FCF8u) != (want & 0xF8FCF8u)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  Release(10, 10);  // Game Menu
  EXPECT_EQ(gScreenState, ScreenGameMenu);
  EXPECT_EQ(gCurrentGame.get(), klondike);
}

TEST_F(MainWindowTest, MinimizeClosesTheBarAlsoWhenTheWindowStaysOnTheScreen) {
  SetGameFactory({});
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Move(650, 300);
  Press(650, 300);
  Release(650, 300);
  ASSERT_NE(dynamic_cast<TCKlondike*>(gCurrentGame.get()), nullptr);
  KeyUp(VkEscape);
  ASSERT_EQ(gMenuBarShown, 1);
  Move(500, 20, MkLButton);  // Minimize lit under the pressed button
  test::ClearVideoLog();
  Release(500, 20);
  EXPECT_TRUE(VideoLogHas("minimize"));
  EXPECT_EQ(gMenuBarShown, 0);
  EXPECT_EQ(gScreenState, ScreenGame);
  // The test backend cannot minimise, as a display without a window manager: the frame left on
  // the screen is the game's own, with no bar at its top.
  const Canvas& shown = ComposedFrame();
  int barPixels = 0;
  for (int y = 0; y < kMenuBarHeight; y += 2) {
    for (int x = 0; x < 800; x += 2) {
      const unsigned game = static_cast<unsigned>(
          gBackBuffer->FromPixel16(static_cast<int>(gBackBuffer->ReadPixel(x, y))));
      if ((shown.At(x, y) & 0xF8FCF8u) != (game & 0xF8FCF8u)) ++barPixels;
    }
  }
  EXPECT_EQ(barPixels, 0);
}

// A game whose press runs an animation: many compositions inside the one message, as a deal.
class AnimatingGame : public FakeScreen {
 public:
  AnimatingGame() : FakeScreen("animating") {}
  void OnLButtonDown(int, int) override {
    for (int step = 0; step < 40; ++step) {
      RepaintMainWindow();
      platform::Sleep(80);
    }
  }
};

TEST_F(MainWindowTest, XDuringAnAnimationQuitsAtOnceAndSavesThePreferences) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child writes where this test reads
  gPrefs.Autothrow = 1;
  SavePreferences();
  EXPECT_EXIT(
      {
        gCurrentGame = std::make_unique<AnimatingGame>();
        gScreenState = ScreenGame;
        KeyUp(VkF6);  // Autothrow off, in memory only
        PostMessage(gMainWindow, WmKeyUp, 'X', 0);
        Send(WmLButtonDown, 0, MakeLParam(100, 100));
        std::_Exit(3);  // the animation ran to its end
      },
      testing::ExitedWithCode(0), "");
  test::ReloadSettingsStore();
  LoadPreferences();
  EXPECT_EQ(gPrefs.Autothrow, 0) << "the quit saved the preferences";
  gPrefs.Autothrow = 1;
}

}  // namespace
}  // namespace shelltest
