// The one table every game's tests run on: the shoe with the program's first built-in deck,
// the back buffer and background at 565, the glyph sets, a display in memory, and the main
// window with the program's own window procedure (MainWndProc), the game being the current
// screen. Input is posted as the player's mouse and keys make it and runs through the message
// loop on the virtual clock. Describe() writes a table as text and Lay() sets one up, both
// from the game's table of piles.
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
#include "cards/GameDialogs.h"
#include "cards/GameKit.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "platform/ProfileFile.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "render/Display.h"
#include "render/TdaImage.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ScreenSwitch.h"

namespace gameharness {

inline int& PresentCount() {
  static int presents = 0;
  return presents;
}

inline platform::Window* MainWindow() {
  static platform::Window* window = [] {
    platform::RegisterWindowClass("game table", MainWndProc);
    gMainWindow = platform::CreateWindow("game table", "Tarnek's Vellora", 0, 0, 800, 600);
    return gMainWindow;
  }();
  return window;
}

// A card as the tests write it: rank 0 (Ace) to 12 (King), suit 0 to 3 (S, H, C, D).
inline TCCard Up(int rank, int suit) {
  return TCCard(0, static_cast<std::int8_t>(suit * 13 + rank), rank, suit, true);
}
inline TCCard Down(int rank, int suit) {
  return TCCard(0, static_cast<std::int8_t>(suit * 13 + rank), rank, suit, false);
}

// The name of a pile in Describe(): its role and its place in the row of that role.
inline std::string PileName(const TCCardGame& game, const TCPile* pile) {
  const PileDecl* decl = game.Table().DeclOf(pile);
  if (decl == nullptr) return "?";
  int index = 0;
  for (const TCPile* p : game.Table().OfRole(decl->role)) {
    if (p == pile) break;
    ++index;
  }
  switch (decl->role) {
    case PileRole::Stock:
      return "stock";
    case PileRole::Waste:
      return "waste";
    case PileRole::Foundation:
      return "f" + std::to_string(index);
    case PileRole::Tableau:
      return "t" + std::to_string(index);
    case PileRole::Cell:
      return "c" + std::to_string(index);
    case PileRole::Reserve:
      return "r" + std::to_string(index);
  }
  return "?";
}

// One pile as text: its cards bottom first, "d" for face down.
inline std::string CardsOf(const TCPile& p) {
  std::string s;
  for (int i = 0; i < p.Count(); ++i) {
    const TCCard& c = p.CardAt(i);
    s += "A23456789TJQK"[c.rank % 13];
    s += "SHCD"[c.suit & 3];
    if (!c.faceUp) s += 'd';
    s += ' ';
  }
  return s + "|";
}

// The table as text, in the order of a saved game: each pile's name and cards (a waste's
// shown count after it), then the hand.
inline std::string Describe(const TCCardGame& game) {
  std::string s;
  for (const TCPile* pile : game.SavedPiles()) {
    s += PileName(game, pile) + " " + CardsOf(*pile) + " ";
    const PileDecl* decl = game.Table().DeclOf(pile);
    if (decl != nullptr && decl->role == PileRole::Waste) {
      s += "shown " + std::to_string(pile->visibleCount) + " ";
    }
  }
  return s + "hand " + CardsOf(*game.hand);
}

// A table to lay out: the cards of some piles, bottom first. With fillStock, the stock gets
// every card not laid out, face down, so that the table still holds the whole shoe.
struct Layout {
  std::vector<std::pair<PileId, std::vector<TCCard>>> piles;
  bool fillStock = true;
};

// Empties every pile, lays out the given cards, empties the hand and the history, and draws.
inline void Lay(TCCardGame& game, const Layout& layout) {
  std::vector<bool> used(52, false);
  for (TCPile* pile : game.Table().All()) pile->Clear();
  for (const auto& [id, cards] : layout.piles) {
    TCPile* pile = game.PileFromId(id);
    if (pile == nullptr) continue;
    for (const TCCard& c : cards) {
      pile->Push(c);
      used[static_cast<std::size_t>((c.suit & 3) * 13 + c.rank % 13)] = true;
    }
  }
  if (layout.fillStock) {
    for (TCPile* stock : game.Table().OfRole(PileRole::Stock)) {
      for (int v = 51; v >= 0; --v) {
        if (!used[static_cast<std::size_t>(v)]) stock->Push(Down(v % 13, v / 13));
      }
    }
  }
  for (TCPile* pile : game.Table().All()) pile->Layout();
  game.hand->Clear();
  game.history->Clear();
  game.BuildScreen(1, 1);
}

// Every card of the shoe is on the table exactly once (in the piles or the hand).
inline ::testing::AssertionResult AllCardsOnceIn(const std::vector<const TCPile*>& piles) {
  std::multiset<int> seen;
  for (const TCPile* pile : piles) {
    for (int i = 0; i < pile->Count(); ++i) {
      const TCCard& c = pile->CardAt(i);
      if (c.rank < 0 || c.rank > 12 || c.suit < 0 || c.suit > 3) {
        return ::testing::AssertionFailure()
               << "a card that is no card: " << c.rank << "/" << c.suit;
      }
      seen.insert(c.suit * 13 + c.rank);
    }
  }
  if (seen.size() != 52) return ::testing::AssertionFailure() << seen.size() << " cards";
  for (int v = 0; v < 52; ++v) {
    if (seen.count(v) != 1)
      return ::testing::AssertionFailure() << "card " << v << " x" << seen.count(v);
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
    gDisplay = std::make_unique<render::Display>();
    ASSERT_EQ(gDisplay->SetMode(gMainWindow, 800, 600, 16, 0, 1), 1);
    gGraphicsReady = 1;
    SetCompositor(ComposeScreen);
  }
  void TearDown() override {
    gCurrentGame.reset();
    ReleaseReplacedGames();
    gGraphicsReady = 0;
    SetCompositor({});
    gDisplay.reset();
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
      platform::PresentFrame(
          frame.Bits(), frame.pitch,
          frame.Is555() ? platform::FrameFormat::Rgb555 : platform::FrameFormat::Rgb565);
    });
  }

  // Makes the game current (constructed with the graphics in place) and deals.
  template <typename Game>
  Game& Start(std::uint32_t seed, bool deal = true) {
    gCurrentGame.reset();
    auto game = std::make_unique<Game>();
    Game& ref = *game;
    gCurrentGame = std::move(game);
    gScreenState = ScreenGame;
    if (deal) {
      gSeed = seed;
      gCurrentGame->NewGame(1, nullptr);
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
  // A key as typed: the letters the window procedure passes on only with Control are typed
  // with Control held.
  static void Key(std::uint32_t key) {
    using namespace platform;
    const bool control = key == 'N' || key == 'O' || key == 'R' || key == 'S' || key == 'Z';
    if (control) PostMessage(MainWindow(), WmKeyDown, VkControl, 0);
    PostMessage(MainWindow(), WmKeyDown, key, 0);
    PostMessage(MainWindow(), WmKeyUp, key, static_cast<LParam>(0xC0000001u));
    if (control) PostMessage(MainWindow(), WmKeyUp, VkControl, static_cast<LParam>(0xC0000001u));
    Drain();
  }
};

}  // namespace gameharness
