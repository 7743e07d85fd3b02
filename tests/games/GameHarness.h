// A headless table for game tests: the shoe with the program's first built-in deck, the back
// buffer and background at 565, the glyph sets, a display that presents into the platform's
// frame, and a main window whose procedure turns messages into the game's operations the way
// the program's window procedure does. Input is posted as the player's mouse and keys make it
// and runs through the message loop on the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/Game.h"
#include "cards/GameDialogs.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "platform/ProfileFile.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "render/TdaImage.h"

namespace gameharness {

inline TCGame*& CurrentGame() {
  static TCGame* game = nullptr;
  return game;
}

inline int& PresentCount() {
  static int presents = 0;
  return presents;
}

// The window procedure's share of the work: compositions on the three redraw messages, the
// mouse and key messages to the game, a repaint after every right-button release.
inline platform::LResult GameWindowProc(platform::Window* window, std::uint32_t message,
                                        platform::WParam wParam, platform::LParam lParam) {
  using namespace platform;
  TCGame* game = CurrentGame();
  if (game == nullptr) return DefWindowProc(window, message, wParam, lParam);
  const int x = PointX(lParam);
  const int y = PointY(lParam);
  switch (message) {
    case WmPaint: game->BuildScreen(0, 1); return 0;
    case kMsgComposeWithoutPresent: game->BuildScreen(0, 0); return 0;
    case WmCommand:
      if (LowWord(wParam) == kCmdFullRedraw) game->BuildScreen(1, 1);
      return 0;
    case WmLButtonDown: game->OnLButtonDown(x, y); return 0;
    case WmLButtonUp: game->OnLButtonUp(x, y); return 0;
    case WmLButtonDblClk: game->OnLButtonDblClk(x, y); return 0;
    case WmRButtonDown: game->OnRButtonDown(x, y); return 0;
    case WmRButtonUp:
      game->OnRButtonUp(x, y);
      game->BuildScreen(0, 1);
      return 0;
    case WmMouseMove: game->OnMouseMove(static_cast<int>(wParam), x, y); return 0;
    case WmKeyUp: game->OnKeyUp(static_cast<int>(wParam)); return 0;
    case WmCaptureChanged: game->CancelDrag(); return 0;
    case WmClose: return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
  }
}

inline platform::Window* MainWindow() {
  static platform::Window* window = [] {
    platform::RegisterWindowClass("game table", GameWindowProc);
    return platform::CreateWindow("game table", "Tarnek's Vellora", 0, 0, 800, 600);
  }();
  return window;
}

// Every card of the shoe is on the table exactly once (in the piles or the hand).
inline ::testing::AssertionResult AllCardsOnceIn(const std::vector<const TCPile*>& piles) {
  std::multiset<int> seen;
  for (const TCPile* pile : piles) {
    for (int i = 0; i < pile->Count(); ++i) {
      const TCCard& c = pile->CardAt(i);
      if (c.rank < 0 || c.rank > 12 || c.suit < 0 || c.suit > 3) {
        return ::testing::AssertionFailure() << "a card that is no card: " << c.rank << "/" << c.suit;
      }
      seen.insert(c.suit * 13 + c.rank);
    }
  }
  if (seen.size() != 52) return ::testing::AssertionFailure() << seen.size() << " cards";
  for (int v = 0; v < 52; ++v) {
    if (seen.count(v) != 1) return ::testing::AssertionFailure() << "card " << v << " x" << seen.count(v);
  }
  return ::testing::AssertionSuccess();
}

class Table : public ::testing::Test {
 public:
  void SetUp() override {
    using namespace platform;
    MainWindow();
    test::ResetMessages();
    test::ClearDialogs();
    test::ClearMessageBoxesShown();
    std::filesystem::remove(test::SettingsFilePath());
    test::ReloadSettingsStore();
    std::filesystem::remove(platform::ProfilePath("c:\\tarnek\\VLScore.ini"));
    test::SetTicks(1000);
    test::SetTickStepPerReading(1);
    gPrefs = Preferences();
    gScoreKeeper = TCScoreKeeper();
    gScoreKeeperSelf = &gScoreKeeper;
    gPlayAgain = 0;
    gScreenState = ScreenGame;
    gMenuBarShown = 0;
    PresentCount() = 0;

    gDeck = std::make_unique<TCDeck>(1, 52);
    render::Surface display;
    display.Create(800, 600, 16);
    DeckChoice choice{0, 1, "", ""};
    ASSERT_EQ(gDeck->SelectDeck(display, choice), 1);
    gBackBuffer = std::make_unique<render::Surface>();
    gBackBuffer->CreateCompatible(display, 800, 600);
    gBackground = std::make_unique<render::Surface>();
    gBackground->CreateCompatible(display, 800, 600);
    if (!gSmallGlyphs) gSmallGlyphs = std::make_unique<render::TDAImage>(std::uint16_t{177});
    if (!gLargeGlyphs) gLargeGlyphs = std::make_unique<render::TDAImage>(std::uint16_t{175});
    SetDisplayPresenter([](const render::Surface&) { ++PresentCount(); });
  }
  void TearDown() override {
    CurrentGame() = nullptr;
    owned.reset();
    EXPECT_TRUE(platform::OpenDialogs().empty());
    SetDisplayPresenter({});
    gBackBuffer.reset();
    gBackground.reset();
    gDeck.reset();
    platform::test::SetTickStepPerReading(1);
  }

  // Presents into the platform's frame, which draws the open dialogs over it (slow: only the
  // tests that look at the screen do this).
  static void PresentToPlatformFrame() {
    SetDisplayPresenter([](const render::Surface& frame) {
      ++PresentCount();
      platform::PresentFrame(frame.Bits(), frame.pitch,
                             frame.Is555() ? platform::FrameFormat::Rgb555
                                           : platform::FrameFormat::Rgb565);
    });
  }

  // Makes the game current (constructed with the graphics in place) and deals.
  template <typename Game>
  Game& Start(std::uint32_t seed, bool deal = true) {
    CurrentGame() = nullptr;
    owned.reset();
    auto game = std::make_unique<Game>();
    Game& ref = *game;
    owned = std::move(game);
    CurrentGame() = owned.get();
    if (deal) {
      gSeed = seed;
      owned->NewGame(1, nullptr);
    }
    return ref;
  }

  // Runs the posted input through the message loop, as the program's loop does.
  static void Drain() {
    platform::Msg msg;
    while (platform::PeekMessage(&msg, platform::PmRemove)) {
      platform::TranslateMessage(msg);
      platform::DispatchMessage(msg);
    }
  }
  static void Post(std::uint32_t message, platform::WParam wParam, int x, int y) {
    platform::PostMessage(MainWindow(), message, wParam, platform::MakeLParam(x, y));
  }
  // A press, moves in steps to the target with the button held, and the release.
  static void Drag(int x0, int y0, int x1, int y1, int steps = 6) {
    using namespace platform;
    Post(WmMouseMove, 0, x0, y0);
    Post(WmLButtonDown, MkLButton, x0, y0);
    for (int i = 1; i <= steps; ++i) {
      Post(WmMouseMove, MkLButton, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    Post(WmLButtonUp, 0, x1, y1);
    Drain();
  }
  static void Click(int x, int y) {
    platform::test::AdvanceTicks(1000);  // never the second half of a double-click
    using namespace platform;
    Post(WmMouseMove, 0, x, y);
    Post(WmLButtonDown, MkLButton, x, y);
    Post(WmLButtonUp, 0, x, y);
    Drain();
  }
  // Down, up, double-click, up: the second press arrives as the double-click.
  static void DoubleClick(int x, int y) {
    using namespace platform;
    Post(WmLButtonDown, MkLButton, x, y);
    Post(WmLButtonUp, 0, x, y);
    Post(WmLButtonDblClk, MkLButton, x, y);
    Post(WmLButtonUp, 0, x, y);
    Drain();
  }
  static void Key(std::uint32_t key) {
    platform::PostMessage(MainWindow(), platform::WmKeyUp, key, 0);
    Drain();
  }

  std::unique_ptr<TCGame> owned;
};

}  // namespace gameharness
