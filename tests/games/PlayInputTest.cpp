// The player's input as every game on the kit shares it: click-then-click on a card lying on
// face-down cards, a click that stays a click where piles touch, the menu bar kept shut by a
// live drag, the draw-three fan after the option changes, and the sounds and the last frame of
// the kit's moves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/EffectTable.h"
#include "cards/GameDialogs.h"
#include "games/Canfield.h"
#include "games/EagleWing.h"
#include "games/Freecell.h"
#include "games/FrenchRevolution.h"
#include "games/Golf.h"
#include "games/Klondike.h"
#include "games/PerpetualMotion.h"
#include "games/Pyramid.h"
#include "games/Spiderette.h"
#include "games/Yukon.h"
#include "platform/FileDialog.h"
#include "platform/VirtualKeys.h"
#include "tests/games/GameHarness.h"
#include "tests/games/TablePoints.h"
#include "tests/support/TestFiles.h"

namespace {

using gameharness::CardsOf;
using gameharness::Describe;
using gameharness::Down;
using gameharness::Up;
using tablepoints::TopOf;

constexpr int S = 0, H = 1, C = 2, D = 3;

class PlayInput : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    gPrefs.Autothrow = 0;
    for (int id = 1; id <= kGameCount; ++id) {
      gPrefs.Tutorial[id] = 0;
      gPrefs.Variant[id] = 0;
    }
    gKlondikeLastAutothrow = gCanfieldLastAutothrow = gYukonLastAutothrow = 0;
    gSpideretteLastAutothrow = gEagleWingLastAutothrow = gFreecellLastAutothrow = 0;
    gPyramidLastAutothrow = gPerpetualMotionLastAutothrow = 0;
    gGolfLastAutothrow = gFrenchRevolutionLastAutothrow = 0;
  }
  void TearDown() override {
    DeleteSoundEffects();
    CloseSoundDevice();
    gameharness::Table::TearDown();
  }
  // The program's own sounds on the test device, none of them playing.
  static void LoadSounds() {
    LoadSoundEffects();
    for (SoundEffect* effect : gEffectTable) ASSERT_NE(effect, nullptr);
    Hush();
  }
  static void Hush() {
    for (SoundEffect* effect : gEffectTable) {
      if (effect != nullptr) effect->Stop();
    }
  }
  static bool Sounding(SoundEffectId id) { return gEffectTable[id]->IsPlaying() != 0; }
  static TCCardGame& StartById(int id, std::uint32_t seed) {
    gCurrentGame = MakeGame(id);
    gScreenState = ScreenGame;
    gGameType = id;
    auto& game = dynamic_cast<TCCardGame&>(*gCurrentGame);
    gSeed = seed;
    game.NewGame(1, nullptr);
    return game;
  }
  static void ClickAt(const TCPile& pile) {
    const TCPoint p = TopOf(pile);
    Click(p.x, p.y);
  }
  static bool Live(const TCCardGame& game) {
    return !game.hand->IsEmpty() && game.hand->backgroundSaved != 0;
  }
};

// --- Click-then-click on a face-up card that lies directly on face-down cards.

struct ClickCase {
  const char* name;
  int game;
  std::vector<std::pair<PileId, std::vector<TCCard>>> piles;
  PileId from;
  PileId to;
  const char* target;  // the target's cards after the two clicks
  int baseRank = RankAce;
};

const std::vector<ClickCase>& ClickCases() {
  static const std::vector<ClickCase> cases = {
      {"Klondike",
       GameKlondike,
       {{TableauId(0), {Down(4, C), Down(5, C), Up(7, H)}}, {TableauId(1), {Up(8, S)}}},
       TableauId(0),
       TableauId(1),
       "9S 8H |"},
      {"Yukon",
       GameYukon,
       {{TableauId(0), {Down(4, C), Up(7, H)}}, {TableauId(1), {Up(8, S)}}},
       TableauId(0),
       TableauId(1),
       "9S 8H |"},
      {"Spiderette",
       GameSpiderette,
       {{TableauId(0), {Down(4, C), Down(5, C), Up(7, D)}},
        {TableauId(1), {Up(8, S)}},
        {TableauId(2), {Down(3, S), Up(11, D)}},
        {TableauId(3), {Up(12, C)}},
        {TableauId(4), {Up(10, H)}},
        {TableauId(5), {Up(9, H)}},
        {TableauId(6), {Up(0, H)}}},
       TableauId(0),
       TableauId(1),
       "9S 8D |"},
      {"Spiderette, a Queen onto a King",
       GameSpiderette,
       {{TableauId(0), {Up(4, C)}},
        {TableauId(1), {Up(8, S)}},
        {TableauId(2), {Down(3, S), Down(5, S), Up(11, D)}},
        {TableauId(3), {Up(12, C)}},
        {TableauId(4), {Up(10, H)}},
        {TableauId(5), {Up(9, H)}},
        {TableauId(6), {Up(0, H)}}},
       TableauId(2),
       TableauId(3),
       "KC QD |"},
      {"Canfield, from the reserve",
       GameCanfield,
       {{kPileReserve, {Down(2, C), Down(3, C), Up(7, H)}},
        {TableauId(0), {Up(8, S)}},
        {TableauId(1), {Up(4, H)}},
        {TableauId(2), {Up(5, H)}},
        {TableauId(3), {Up(6, D)}}},
       kPileReserve,
       TableauId(0),
       "9S 8H |",
       RankKing},
      {"Eagle Wing, from the talon",
       GameEagleWing,
       {{kPileReserve, {Down(2, C), Down(3, C), Up(7, H)}},
        {TableauId(0), {Up(8, H)}},
        {TableauId(1), {Up(4, S)}},
        {TableauId(2), {Up(5, S)}},
        {TableauId(3), {Up(6, D)}},
        {TableauId(4), {Up(4, D)}},
        {TableauId(5), {Up(3, D)}},
        {TableauId(6), {Up(2, D)}},
        {TableauId(7), {Up(1, D)}}},
       kPileReserve,
       TableauId(0),
       "9H 8H |",
       RankKing},
  };
  return cases;
}

TEST_F(PlayInput, ClickThenClickMovesATopCardLyingOnFaceDownCards) {
  for (const ClickCase& c : ClickCases()) {
    SCOPED_TRACE(c.name);
    TCCardGame& game = StartById(c.game, 11);
    gameharness::Layout layout;
    layout.piles = c.piles;
    gameharness::Lay(game, layout);
    for (TCPile* f : game.Table().OfRole(PileRole::Foundation)) f->baseRank = c.baseRank;
    TCPile& from = *game.PileFromId(c.from);
    TCPile& to = *game.PileFromId(c.to);
    const int fromCount = from.Count();
    ClickAt(from);
    // The first click selects the card: it is in the hand, outlined, the cards under it
    // still face down.
    ASSERT_EQ(game.hand->Count(), 1) << Describe(game);
    EXPECT_EQ(game.hand->source, &from);
    EXPECT_FALSE(from.Top()->faceUp);
    ClickAt(to);
    EXPECT_EQ(CardsOf(to), c.target) << Describe(game);
    EXPECT_EQ(from.Count(), fromCount - 1);
    EXPECT_TRUE(game.hand->IsEmpty());
    // The card now on top of the face-down ones is turned by a click of its own.
    if (!from.IsEmpty() && !from.Top()->faceUp) {
      ClickAt(from);
      EXPECT_TRUE(from.Top()->faceUp) << Describe(game);
    }
  }
}

// The tables of the end-to-end play in the real window: each click-then-click case saved as a
// game file, with the points to click and the places of the two piles (tables.txt: name, file,
// from x y, to x y, from pile x y, to pile x y). Each file loads back into a fresh game and
// plays as its case says. With VELLORA_PLAY_TABLES the files go to that folder.
TEST_F(PlayInput, TheEndToEndTablesLoadAndPlayByClicks) {
  namespace fs = std::filesystem;
  const char* wanted = std::getenv("VELLORA_PLAY_TABLES");
  const fs::path folder = wanted != nullptr ? fs::path(wanted) : testsupport::NewScratchFolder();
  fs::create_directories(folder);
  std::ofstream list(folder / "tables.txt");
  int n = 0;
  for (const ClickCase& c : ClickCases()) {
    SCOPED_TRACE(c.name);
    TCCardGame& game = StartById(c.game, 11);
    gameharness::Layout layout;
    layout.piles = c.piles;
    gameharness::Lay(game, layout);
    for (TCPile* f : game.Table().OfRole(PileRole::Foundation)) f->baseRank = c.baseRank;
    const std::string file = (folder / ("table" + std::to_string(++n) + ".vsg")).string();
    std::vector<TCPile*> piles = game.SavedPiles();
    ASSERT_EQ(
        game.WriteSavedGameTo(file, *game.history, piles.data(), static_cast<int>(piles.size())),
        1);
    const TCPile& from = *game.PileFromId(c.from);
    const TCPile& to = *game.PileFromId(c.to);
    const TCPoint a = TopOf(from);
    const TCPoint b = TopOf(to);
    std::string name = c.name;
    for (char& ch : name) ch = ch == ' ' || ch == ',' ? '-' : ch;
    list << name << " " << file << " " << a.x << " " << a.y << " " << b.x << " " << b.y << " "
         << from.x << " " << from.y << " " << to.x << " " << to.y << "\n";

    // Loaded from another game, as the player opens it: the file's game takes the screen.
    StartById(c.game == GameKlondike ? GameYukon : GameKlondike, 12);
    platform::test::ScriptDialog().Type(platform::FdName, file).Key(platform::VkReturn);
    platform::test::QueueMessageBoxAnswer(platform::IdYes);
    Key('O');
    TCCardGame& again = dynamic_cast<TCCardGame&>(*gCurrentGame);
    ASSERT_EQ(again.gameId, c.game);
    ClickAt(*again.PileFromId(c.from));
    ClickAt(*again.PileFromId(c.to));
    EXPECT_EQ(CardsOf(*again.PileFromId(c.to)), c.target) << Describe(again);
  }
  // Pyramid: a Queen and an Ace side by side in the bottom row (to x y: the Ace's middle).
  auto& p = Start<TCPyramid>(3);
  gameharness::Layout layout;
  layout.piles = {{TableauId(21), {Up(11, S)}}, {TableauId(22), {Up(0, D)}}};
  gameharness::Lay(p, layout);
  const std::string file = (folder / "pyramid.vsg").string();
  std::vector<TCPile*> piles = p.SavedPiles();
  ASSERT_EQ(p.WriteSavedGameTo(file, *p.history, piles.data(), static_cast<int>(piles.size())), 1);
  const TCPile& queen = *p.piles[21];
  const TCPile& ace = *p.piles[22];
  list << "Pyramid " << file << " " << queen.x + 44 << " " << queen.y + 66 << " " << ace.x + 44
       << " " << ace.y + 66 << " " << queen.x << " " << queen.y << " " << ace.x << " " << ace.y
       << "\n";
}

// A held card from another column is let go by a click on a face-down top, which the release
// turns over; the card the click lifted never goes anywhere on its own.
TEST_F(PlayInput, SpideretteClickOnAFaceDownTopTurnsItAndLetsGoOfTheSelection) {
  auto& s = Start<TCSpiderette>(5);
  gameharness::Layout layout;
  layout.piles = {{TableauId(0), {Down(4, C), Up(7, D)}},
                  {TableauId(1), {Down(8, S), Down(1, S)}},
                  {TableauId(2), {Up(11, D)}}};
  gameharness::Lay(s, layout);
  ClickAt(*s.tableau[0]);
  ASSERT_EQ(CardsOf(*s.hand), "8D |");
  ClickAt(*s.tableau[1]);
  EXPECT_TRUE(s.hand->IsEmpty());
  EXPECT_EQ(CardsOf(*s.tableau[0]), "5Cd 8D |");
  EXPECT_EQ(CardsOf(*s.tableau[1]), "9Sd 2S |");
  EXPECT_EQ(gScoreKeeper.Score(-1), 10);
}

// --- A click where the piles touch.

TEST_F(PlayInput, PyramidClickOnABottomRowCardTakesNoNeighbourWithIt) {
  // Bottom-row cards lie side by side, each one card width from the next.
  struct Case {
    int clicked;
    TCCard card;
    int neighbour;
    TCCard other;
  };
  const std::vector<Case> cases = {
      {21, Up(11, S), 22, Up(0, D)},  // Q + A, the partner on the right
      {23, Up(5, H), 24, Up(6, S)},   // 6 + 7
      {26, Up(6, S), 25, Up(5, H)},   // the partner on the left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    auto& p = Start<TCPyramid>(3);
    gameharness::Layout layout;
    layout.piles = {{TableauId(c.clicked), {c.card}}, {TableauId(c.neighbour), {c.other}}};
    gameharness::Lay(p, layout);
    const TCPile& clicked = *p.piles[c.clicked];
    const TCPile& neighbour = *p.piles[c.neighbour];
    Click(clicked.x + 44, clicked.y + 66);
    // Selected, waiting for a partner the player chooses.
    EXPECT_EQ(p.hand->Count(), 1) << Describe(p);
    EXPECT_EQ(p.hand->source, &clicked);
    EXPECT_EQ(neighbour.Count(), 1);
    EXPECT_TRUE(p.foundation->IsEmpty());
    EXPECT_EQ(p.history->Count(), 0);
    // The second click pairs them.
    Click(neighbour.x + 44, neighbour.y + 66);
    EXPECT_EQ(p.foundation->Count(), 2) << Describe(p);
    EXPECT_TRUE(p.hand->IsEmpty());
  }
  // A drag that ends with the card lying on its partner still removes the pair.
  auto& p = Start<TCPyramid>(3);
  gameharness::Layout layout;
  layout.piles = {{TableauId(21), {Up(11, S)}}, {TableauId(22), {Up(0, D)}}};
  gameharness::Lay(p, layout);
  Drag(p.piles[21]->x + 44, p.piles[21]->y + 66, p.piles[21]->x + 100, p.piles[21]->y + 60);
  EXPECT_EQ(p.foundation->Count(), 2) << Describe(p);
}

// --- Esc and the right button while a card is dragged.

TEST_F(PlayInput, EscDuringADragKeepsTheMenuBarShutInEveryGame) {
  using namespace platform;
  for (int id = 1; id <= kGameCount; ++id) {
    if (!GameAvailable(id)) continue;
    SCOPED_TRACE(GameName(id));
    TCCardGame& game = StartById(id, 21);
    // The first pile whose top card a press lifts into a live drag.
    const TCPile* lifted = nullptr;
    for (const TCPile* pile : game.Table().All()) {
      if (pile->IsEmpty()) continue;
      const TCPoint p = TopOf(*pile);
      Post(WmMouseMove, 0, p.x, p.y);
      Post(WmLButtonDown, MkLButton, p.x, p.y);
      Drain();
      if (Live(game)) {
        lifted = pile;
        break;
      }
      Post(WmLButtonUp, 0, p.x, p.y);
      Drain();
      for (int guard = 0; game.history->Count() > 0 && guard < 20; ++guard) Key('Z');
    }
    ASSERT_NE(lifted, nullptr) << Describe(game);
    const TCPoint p = TopOf(*lifted);
    Post(WmMouseMove, MkLButton, p.x + 60, p.y + 40);
    Drain();
    ASSERT_NE(game.dragging, 0);
    auto cards = [&game] {
      int n = 0;
      for (const TCPile* pile : tablepoints::AllPiles(game)) n += pile->Count();
      return n;
    };
    const int during = cards();
    Post(WmKeyDown, VkEscape, 0, 0);
    PostMessage(gameharness::MainWindow(), WmKeyUp, VkEscape, static_cast<LParam>(0xC0000001u));
    Drain();
    EXPECT_EQ(gMenuBarShown, 0);
    // The release reaches the game, which ends the drag.
    Post(WmMouseMove, MkLButton, 790, 590);
    Post(WmLButtonUp, 0, 790, 590);
    Drain();
    EXPECT_EQ(gMenuBarShown, 0);
    EXPECT_EQ(game.dragging, 0);
    EXPECT_FALSE(Live(game));
    EXPECT_EQ(cards(), during);
    // With no drag the same Esc opens the bar, and the next one shuts it.
    Key(VkEscape);
    EXPECT_EQ(gMenuBarShown, 1);
    Key(VkEscape);
    EXPECT_EQ(gMenuBarShown, 0);
  }
}

// --- The draw-three fan after the draw option changes under a game already on the screen.

TEST_F(PlayInput, DrawThreeFansTheWasteAfterTheOptionChanges) {
  for (const int id : {GameKlondike, GameCanfield}) {
    SCOPED_TRACE(GameName(id));
    gPrefs.Variant[id] = 0;
    TCCardGame& game = StartById(id, 8);
    TCPile& stock = *game.PileFromId(kPileStock);
    TCPile& waste = *game.PileFromId(kPileWaste);
    Key(platform::VkSpace);
    EXPECT_EQ(waste.visibleCount, 1);
    // Options: Draw Three, then Resume deals the same game again.
    gPrefs.Variant[id] = 1;
    game.NewGame(1, nullptr);
    const int before = stock.Count();
    Key(platform::VkSpace);
    ASSERT_EQ(stock.Count(), before - 3);
    EXPECT_EQ(waste.visibleCount, 3) << Describe(game);
    EXPECT_GT(waste.upDx, 0);
    EXPECT_EQ(waste.bounds.Width(), game.hand->cardWidth + 2 * waste.upDx);
    // And back to Draw One: one card shown again.
    gPrefs.Variant[id] = 0;
    game.NewGame(1, nullptr);
    Key(platform::VkSpace);
    EXPECT_EQ(waste.visibleCount, 1);
    EXPECT_EQ(waste.bounds.Width(), game.hand->cardWidth);
  }
}

TEST_F(PlayInput, TheDrawThreeLessonFansItsDrawAfterTheOptionChanges) {
  using platform::test::ScriptDialog;
  // A first game in draw one, then the lesson in draw three on the same game object.
  auto& k = Start<TCKlondike>(4);
  gPrefs.Variant[GameKlondike] = 1;
  gPrefs.Tutorial[GameKlondike] = 1;
  gKlondikeTutorial.lastStep = -1;
  std::string waste;
  auto& script = ScriptDialog("How to Play");
  for (int step = 1; step <= 5; ++step) script.Press(kIdTutorialNext);
  script.Do([&](platform::HDialog) { waste = CardsOf(*k.waste); });
  script.Do([&](platform::HDialog) {
    EXPECT_EQ(k.waste->visibleCount, 3);
    EXPECT_EQ(k.waste->bounds.Width(), k.hand->cardWidth + 2 * k.waste->upDx);
  });
  script.Press(kIdTutorialExit);
  k.NewGame(1, nullptr);
  EXPECT_EQ(waste, "QS JD AH |");
}

// --- Sounds.

TEST_F(PlayInput, PressesThatLiftNothingSoundLikeALift) {
  LoadSounds();
  auto& y = Start<TCYukon>(6);
  // An empty foundation: the sound, and nothing lifted.
  ASSERT_TRUE(y.foundations[0]->IsEmpty());
  Hush();
  ClickAt(*y.foundations[0]);
  EXPECT_TRUE(Sounding(SelectCard));
  EXPECT_TRUE(y.hand->IsEmpty());

  auto& s = Start<TCSpiderette>(6);
  gameharness::Layout layout;
  layout.piles = {{TableauId(0), {Down(4, C), Down(7, D)}}};
  gameharness::Lay(s, layout);
  Hush();
  ClickAt(*s.tableau[0]);
  EXPECT_TRUE(Sounding(SelectCard));
  EXPECT_TRUE(s.tableau[0]->Top()->faceUp);
  EXPECT_TRUE(s.hand->IsEmpty());
}

// Every frame presented while a move is under way, with whether DropCard had started by then
// (each start is heard once: the effect is stopped again when seen).
struct Frame {
  int handCards = 0;
  bool drop = false;
};

std::vector<Frame>& Frames() {
  static std::vector<Frame> frames;
  return frames;
}

void WatchDropSounds(const TCCardGame& game) {
  Frames().clear();
  const TCMovingPile* hand = game.hand;
  SetDisplayPresenter([hand](const render::Surface&) {
    ++gameharness::PresentCount();
    const bool drop = gEffectTable[DropCard]->IsPlaying() != 0;
    if (drop) gEffectTable[DropCard]->Stop();
    Frames().push_back({hand->Count(), drop});
  });
}

TEST_F(PlayInput, ALessonMoveSoundsWhenItsCardLands) {
  using platform::test::ScriptDialog;
  LoadSounds();
  gPrefs.Tutorial[GameKlondike] = 1;
  gKlondikeTutorial.lastStep = -1;
  TCKlondike* k = nullptr;
  bool landed = false;
  auto& script = ScriptDialog("How to Play");
  script.Do([&](platform::HDialog) {
    k = static_cast<TCKlondike*>(gLatestGame);
    Hush();
    WatchDropSounds(*k);
  });
  // Step 1: the Ace of Spades flies to its foundation.
  script.Press(kIdTutorialNext).Do([&](platform::HDialog) {
    landed = Sounding(DropCard);
    SetDisplayPresenter([](const render::Surface&) { ++gameharness::PresentCount(); });
  });
  script.Press(kIdTutorialExit);
  Start<TCKlondike>(1);
  ASSERT_NE(k, nullptr);
  int flying = 0;
  bool heard = landed;
  for (const Frame& f : Frames()) {
    if (f.handCards > 0) {
      ++flying;
      EXPECT_FALSE(f.drop) << "DropCard before the card landed";
    }
    heard = heard || f.drop;
  }
  EXPECT_GT(flying, 2);
  EXPECT_TRUE(heard);
}

TEST_F(PlayInput, EachCardOfARouteMoveSoundsWhenItLands) {
  LoadSounds();
  auto& f = Start<TCFreecell>(2);
  gameharness::Layout layout;
  layout.fillStock = false;
  // A run of three onto the 8 of Clubs through the two free cells.
  layout.piles = {{TableauId(0), {Up(12, S), Up(6, H), Up(5, S), Up(4, H)}},
                  {TableauId(1), {Up(7, C)}},
                  {kPileWaste, {Up(12, D)}},
                  {static_cast<PileId>(kPileWaste + 1), {Up(12, H)}}};
  // Tops that take none of the run's cards.
  const TCCard tops[6] = {Up(1, C), Up(2, C), Up(3, C), Up(1, D), Up(2, D), Up(3, D)};
  for (int i = 2; i < 8; ++i) layout.piles.push_back({TableauId(i), {tops[i - 2]}});
  gameharness::Lay(f, layout);
  f.SyncShadows();
  ClickAt(*f.tableau[0]);
  ASSERT_EQ(f.hand->Count(), 1);
  Hush();
  WatchDropSounds(f);
  ClickAt(*f.tableau[1]);
  SetDisplayPresenter([](const render::Surface&) { ++gameharness::PresentCount(); });
  ASSERT_EQ(CardsOf(*f.tableau[1]), "8C 7H 6S 5H |") << Describe(f);
  // The first card's flight is silent: each card is heard as it lands, so at the first frame
  // of the next flight.
  std::size_t i = 0;
  while (i < Frames().size() && Frames()[i].handCards == 0) ++i;
  ASSERT_LT(i, Frames().size());
  EXPECT_FALSE(Frames()[i].drop);
  int drops = Sounding(DropCard) ? 1 : 0;
  for (const Frame& frame : Frames()) drops += frame.drop ? 1 : 0;
  EXPECT_EQ(drops, 5);  // five flights: two cards parked, one across, two back
}

TEST_F(PlayInput, TheF9PlaysCardLandsWithASecondDropSound) {
  LoadSounds();
  auto& g = Start<TCPerpetualMotion>(3);
  gameharness::Layout layout;
  layout.piles = {{TableauId(0), {Up(4, S)}},
                  {TableauId(1), {Up(4, H)}},
                  {TableauId(2), {Up(7, C)}},
                  {TableauId(3), {Up(9, D)}}};
  gameharness::Lay(g, layout);
  Hush();
  WatchDropSounds(g);
  using namespace platform;
  // One pass of the automatic play: the Five of Hearts goes onto the Five of Spades.
  PostMessage(gameharness::MainWindow(), WmKeyUp, VkF9, static_cast<LParam>(0xC0000001u));
  PostMessage(gameharness::MainWindow(), WmKeyUp, 'A', static_cast<LParam>(0xC0000001u));
  Drain();
  SetDisplayPresenter([](const render::Surface&) { ++gameharness::PresentCount(); });
  ASSERT_EQ(CardsOf(*g.tableau[0]), "5S 5H |") << Describe(g);
  int drops = Sounding(DropCard) ? 1 : 0;
  for (const Frame& frame : Frames()) drops += frame.drop ? 1 : 0;
  EXPECT_EQ(drops, 2);
  PostMessage(gameharness::MainWindow(), WmKeyUp, VkF9, static_cast<LParam>(0xC0000001u));
  Drain();
  EXPECT_EQ(gPerpetualMotionAutoPlay, 0);
}

// The hint cursor of a held card comes from the game's answer to the kit's question.
TEST_F(PlayInput, PerpetualMotionShowsTheHintWhereTheHeldCardMayGo) {
  gPrefs.Hints = 1;
  auto& g = Start<TCPerpetualMotion>(3);
  gameharness::Layout layout;
  layout.piles = {{TableauId(0), {Up(3, S)}},
                  {TableauId(1), {Up(7, H)}},
                  {TableauId(2), {Up(4, C)}},
                  {TableauId(3), {Up(7, D)}}};
  gameharness::Lay(g, layout);
  // A click would move the Eight left at once: the card is held by a press and carried.
  const TCPoint from = TopOf(*g.tableau[3]);
  Post(platform::WmMouseMove, 0, from.x, from.y);
  Post(platform::WmLButtonDown, platform::MkLButton, from.x, from.y);
  Drain();
  ASSERT_EQ(CardsOf(*g.hand), "8D |");
  auto cursorAt = [](const TCPile& pile) {
    const TCPoint p = TopOf(pile);
    Post(platform::WmMouseMove, platform::MkLButton, p.x, p.y);
    Drain();
    return CurrentGameCursor();
  };
  EXPECT_EQ(cursorAt(*g.tableau[1]), GameCursor::Hint);
  EXPECT_EQ(cursorAt(*g.tableau[0]), GameCursor::Arrow);
  EXPECT_EQ(cursorAt(*g.tableau[2]), GameCursor::Arrow);
  EXPECT_EQ(cursorAt(*g.stock), GameCursor::Arrow);
  const TCPoint stock = TopOf(*g.stock);
  Post(platform::WmLButtonUp, 0, stock.x, stock.y);
  Drain();
}

// --- The last frame before the end of a won game.

TEST_F(PlayInput, TheWonTableIsShownWithoutASelectionOutlineDuringTheEndDialogs) {
  using platform::test::ScriptDialog;
  auto& s = Start<TCSpiderette>(9);
  gameharness::Layout layout;
  layout.fillStock = false;
  std::vector<TCCard> run;
  for (int r = 12; r >= 1; --r) run.push_back(Up(r, S));
  layout.piles = {{TableauId(0), run}, {TableauId(1), {Up(0, S)}}};
  gameharness::Lay(s, layout);
  for (int suit : {H, C, D}) {
    for (int r = 0; r < 13; ++r) s.foundation->Push(Down(r, suit));
  }
  s.foundation->Layout();
  s.BuildScreen(1, 1);
  std::vector<std::uint16_t> last(800 * 600);
  SetDisplayPresenter([&last](const render::Surface& frame) {
    ++gameharness::PresentCount();
    for (int y = 0; y < 600; ++y) {
      std::memcpy(&last[static_cast<std::size_t>(y) * 800], frame.Bits() + y * frame.pitch, 1600);
    }
  });
  std::vector<std::uint16_t> shown;
  ScriptDialog("Congratulations!")
      .Do([&](platform::HDialog) { shown = last; })
      .Press(platform::IdOk);
  ScriptDialog("Congratulations!").Press(platform::IdCancel);
  const TCPoint a = TopOf(*s.tableau[1]);
  const TCPoint b = TopOf(*s.tableau[0]);
  Drag(a.x, a.y, b.x, b.y + 30);
  ASSERT_TRUE(gScoreKeeper.IsFinished());
  ASSERT_EQ(shown.size(), last.size());
  // The table as it lies, composed afresh.
  s.BuildScreen(1, 1);
  const TCPile& f = *s.foundation;
  int differ = 0;
  for (int y = f.y - 4; y < f.y + f.cardHeight + 4; ++y) {
    for (int x = 0; x < f.x + f.cardWidth + 4; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x);
      differ += shown[at] != last[at] ? 1 : 0;
    }
  }
  EXPECT_EQ(differ, 0);
  SetDisplayPresenter([](const render::Surface&) { ++gameharness::PresentCount(); });
}

}  // namespace
