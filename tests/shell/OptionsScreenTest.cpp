// The options screen driven through the window messages of the test backend: the hit table,
// every game's options with the restart they ask for, the sound switches, the decks and the
// deck list, the top-ten table, the commands with and without a game, the seed dialog, and
// pictures of every panel.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "games/Klondike.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Video.h"
#include "shell/HelpScreen.h"
#include "shell/MainWindow.h"
#include "shell/MusicPanel.h"
#include "shell/OptionsScreen.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace shelltest {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// The fixture lends its tests a fresh options screen and puts the shared state back afterwards.
// Preferences, sound switches, the deck and the current game are globals, so a change made by one
// test would otherwise reach the next. Tests act by presses, releases and keys at fixed screen
// points and then read those globals; some set the panel or the list mode directly to skip the
// clicks that lead there.
class OptionsScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Copied after the base SetUp, so the copy holds the preferences as that leaves them. Tests
    // also use it as their baseline between rounds.
    saved = gPrefs;
    std::copy(std::begin(gEffectEnabled), std::end(gEffectEnabled), savedSounds);
    gOptionsScreen = std::make_unique<TCOptionsScreen>();
    options = nullptr;
    gSoundPanelState = 2;
    test::ClearDialogs();
    test::ClearMessageBoxesShown();
  }
  void TearDown() override {
    // The base tears down first; the restores after it then have the last word on the preferences
    // and switches.
    ShellTest::TearDown();
    gPrefs = saved;
    std::copy(std::begin(savedSounds), std::end(savedSounds), gEffectEnabled);
    // One test deals a shoe of 40 cards with ten ranks; this brings back the full 52 with
    // thirteen.
    gDeck->Init(1, 52, 13);
    test::ClearDialogs();
  }
  // The cast is unchecked and holds only because SetUp puts a TCOptionsScreen into gOptionsScreen.
  static TCOptionsScreen& Options() { return static_cast<TCOptionsScreen&>(*gOptionsScreen); }
  static void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // A fake game of type t, then F4.
  FakeScreen* OpenFromGame(int t) {
    FakeScreen* game = StartGame(t);
    KeyUp(VkF4);
    EXPECT_EQ(gScreenState, ScreenOptions);
    // StartGame may have logged calls of its own. Emptying the log here means a later Logged finds
    // only what the options screen caused.
    Log().clear();
    return game;
  }
  static void Picture(const std::string& name) {
    // The picture is of whatever the back buffer holds now, so a test that sets the panel by hand
    // calls BuildScreen first. Only the writing of the file is checked; the image is compared with
    // nothing.
    PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, FrameFormat::Rgb565);
    ASSERT_TRUE(testsupport::WritePng(ComposedFrame(), testsupport::ScreenshotDir() / name));
  }
  // The real games, as the program makes them.
  static void RealGames() {
    SetGameFactory({});
    // With Autothrow off, the counts of stock and waste follow from the commands the tests give.
    gPrefs.Autothrow = 0;
  }
  // A point on line `line` of the deck list.
  static int DeckListLineY(int line) {
    std::string text;
    for (const char* n : kBuiltInDeckNames) text += std::string(n) + "\n";
    text += "Load Deck from Disk";
    for (int y = 21; y < 516; ++y) {
      // LineAtPoint gets the point by address, so a new one is made for each y and no change to it
      // can carry over.
      render::Point p{492, y};
      if (Options().font->LineAtPoint(&p, text.c_str(), {207, 21, 777, 516},
                                      render::kTextCentre | render::kTextMiddle,
                                      render::kSpacingLetter, 1) == line) {
        // The first y that hits is the line's top edge; two pixels further down the press lies
        // inside the line.
        return y + 2;
      }
    }
    ADD_FAILURE() << "no line " << line;
    return 0;
  }
  // Needs a current game that is a real Klondike, so RealGames and a switch to the game come
  // first. With a fake game the reference cast throws std::bad_cast.
  static TCKlondike& Klondike() { return dynamic_cast<TCKlondike&>(*gCurrentGame); }

  Preferences saved;
  int savedSounds[kSoundEffectCount] = {};
};

TEST_F(OptionsScreenTest, TheHitTableAndThePressPointDecide) {
  OpenFromGame(GameKlondike);
  struct Case {
    int x, y, panel, code;
  };
  // Several rows sit on either side of an edge: x 159 is still Resume and 160 is nothing, x 201 is
  // in the panel and 200 is not, y 523 is in and 524 is out. A point in the panel with no control
  // under it gives the panel's own number, so (201,300) gives 1 on panel 1 and 4 on panel 4. The
  // scores area at (450,417) counts on panel 1 but is plain ground on panel 2.
  const Case cases[] = {
      {30, 20, 1, kOptionsResume},
      {159, 61, 1, kOptionsResume},
      {160, 30, 1, kOptionsNothing},
      {30, 100, 1, kOptionsNew},
      {30, 200, 1, kOptionsPickNumber},
      {30, 250, 1, kOptionsRestart},
      {30, 330, 1, kOptionsPause},
      {30, 400, 1, kOptionsSave},
      {30, 480, 1, kOptionsLoad},
      {30, 560, 1, kOptionsExit},
      {30, 70, 1, kOptionsNothing},
      {223, 27, 2, kOptionsGamePanel},
      {400, 40, 1, kOptionsSoundPanel},
      {520, 40, 1, kOptionsMusicPanel},
      {759, 62, 1, kOptionsDeckPanel},
      {430, 560, 1, kOptionsLicence},
      {700, 560, 1, kOptionsPromotion},
      {200, 300, 1, kOptionsNothing},
      {201, 300, 1, 1},
      {201, 300, 4, 4},
      {300, 524, 1, kOptionsNothing},
      {300, 523, 2, 2},
      {450, 417, 1, kOptionsScoresPanel},
      {533, 452, 1, kOptionsScoresPanel},
      {450, 417, 2, 2},
      {614, 417, 1, 1},
  };
  for (const Case& c : cases) {
    // HitTest takes no arguments: it reads the panel shown and the stored press point, so both are
    // set before the call.
    Options().panel = c.panel;
    gOptionsPoint = {c.x, c.y};
    EXPECT_EQ(Options().HitTest(), c.code) << c.x << "," << c.y << " panel " << c.panel;
  }
  // A press on New released far away still deals anew.
  Options().panel = 1;
  Press(30, 100);
  Release(500, 500);
  EXPECT_EQ(gScreenState, ScreenGame);
  // The 0 marks a new deal. Resume with a restart pending and a picked number log 1 instead, which
  // keeps the seed.
  EXPECT_TRUE(Logged("game1.NewGame(0,none)"));
}

// What each game's controls change, and whether Resume then deals again.
struct OptionCase {
  int game;
  int x, y;
  // A function and not a value, because the same preference is read once before the click and
  // again after it.
  std::function<std::int32_t()> field;
  std::int32_t before, after;
  bool restarts;
};

TEST_F(OptionsScreenTest, EveryGamesOptionsChangeTheirPreferenceAndMarkTheRestart) {
  // Returns a reader bound to one game's slot of Variant, so the table can name the field in a
  // word.
  auto variant = [](int t) { return [t] { return gPrefs.Variant[t]; }; };
  auto tutorial = [](int t) { return [t] { return gPrefs.Tutorial[t]; }; };
  // The talon rows show its range of 13 to 21 in steps of two: up from 13 gives 15, up from 21
  // stays at 21, and down from 13 stays at 13. A click at either end changes nothing and still
  // marks the restart. Freecell is the one game here whose option changes without a restart.
  const std::vector<OptionCase> cases = {
      {GameKlondike, 504, 238, variant(GameKlondike), 0, 1, true},
      {GameKlondike, 264, 238, variant(GameKlondike), 1, 0, true},
      {GameKlondike, 504, 289, [] { return gPrefs.KlondikeScoring; }, 0, 1, true},
      {GameKlondike, 292, 312, [] { return gPrefs.KlondikeScoring; }, 1, 0, true},
      {GameCanfield, 504, 238, variant(GameCanfield), 0, 1, true},
      {GameCanfield, 504, 289, [] { return gPrefs.CanfieldScoring; }, 0, 1, true},
      {GameCanfield, 264, 289, [] { return gPrefs.CanfieldScoring; }, 1, 0, true},
      {GameYukon, 264, 238, variant(GameYukon), 0, 1, true},
      {GameGolf, 264, 238, variant(GameGolf), 0, 1, true},
      {GameFreecell, 264, 238, variant(GameFreecell), 1, 0, false},
      {GameSpiderette, 504, 238, variant(GameSpiderette), 0, 1, true},
      {GameSpiderette, 264, 238, variant(GameSpiderette), 1, 0, true},
      {GameEagleWing, 388, 238, [] { return gPrefs.EaglewingRedraw; }, 2, 0, true},
      {GameEagleWing, 471, 238, [] { return gPrefs.EaglewingRedraw; }, 0, 1, true},
      {GameEagleWing, 544, 238, [] { return gPrefs.EaglewingRedraw; }, 1, 2, true},
      {GameEagleWing, 510, 343, [] { return gPrefs.EaglewingTalon; }, 13, 15, true},
      {GameEagleWing, 510, 343, [] { return gPrefs.EaglewingTalon; }, 21, 21, true},
      {GameEagleWing, 453, 343, [] { return gPrefs.EaglewingTalon; }, 15, 13, true},
      {GameEagleWing, 481, 361, [] { return gPrefs.EaglewingTalon; }, 13, 13, true},
      {GameFrenchRevolution, 388, 238, [] { return gPrefs.FrenchRedraw; }, 2, 0, true},
      {GameFrenchRevolution, 572, 261, [] { return gPrefs.FrenchRedraw; }, 0, 2, true},
      // Games without options of their own: the places of others' options do nothing.
      {GamePyramid, 264, 238, variant(GamePyramid), 0, 0, false},
      {GamePerpetualMotion, 504, 289, [] { return gPrefs.KlondikeScoring; }, 0, 0, false},
      {GameYukon, 504, 238, variant(GameYukon), 0, 0, false},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE("game " + std::to_string(c.game) + " at " + std::to_string(c.x) + "," +
                 std::to_string(c.y));
    // Starting each row from the saved preferences keeps the rows independent of their order.
    gPrefs = saved;
    gPrefs.Variant[c.game] = 0;
    gPrefs.KlondikeScoring = gPrefs.CanfieldScoring = 0;
    // Put the field at its value before.
    if (c.x == 510 || c.x == 453 || c.x == 481) gPrefs.EaglewingTalon = c.before;
    if (c.game == GameEagleWing && c.y == 238) gPrefs.EaglewingRedraw = c.before;
    if (c.game == GameFrenchRevolution) gPrefs.FrenchRedraw = c.before;
    // The y of a row tells which field it tests: 289 and 312 are the scoring lines, and the rest
    // outside the two redraw games are variants. The Perpetual Motion row reads Klondike's
    // scoring, which is 0 from the reset above.
    if (c.y == 289 || c.y == 312) {
      (c.game == GameKlondike ? gPrefs.KlondikeScoring : gPrefs.CanfieldScoring) = c.before;
    } else if (c.game != GameEagleWing && c.game != GameFrenchRevolution) {
      gPrefs.Variant[c.game] = c.before;
    }
    FakeScreen* game = OpenFromGame(c.game);
    // Proves that the setup reached the field the row reads. Without it, a row whose before and
    // after differ could pass on a field that already held the after value.
    ASSERT_EQ(c.field(), c.before);
    Click(c.x, c.y);
    EXPECT_EQ(c.field(), c.after);
    EXPECT_EQ(game->restartPending, c.restarts ? 1 : 0);
    EXPECT_EQ(gScreenState, ScreenOptions);
    // Resume deals the same game again exactly when a restart is pending.
    Click(90, 30);
    EXPECT_EQ(gScreenState, ScreenGame);
    // Compared with the flag and not just expected true, so a deal that nobody asked for fails as
    // well.
    EXPECT_EQ(Logged(game->name + ".NewGame(1,none)"), c.restarts);
    EXPECT_EQ(game->restartPending, 0);
  }
  // The three options every game has: Autothrow and Hints change nothing of the deal, the
  // tutorial restarts it from the lesson's first step.
  for (int t = GameKlondike; t <= GameFrenchRevolution; ++t) {
    gPrefs = saved;
    FakeScreen* game = OpenFromGame(t);
    // Any step but 0 will do; it makes the return to the first step visible below.
    game->tutorialStep = 5;
    Click(270, 190);
    Click(460, 190);
    EXPECT_EQ(gPrefs.Autothrow, saved.Autothrow == 0 ? 1 : 0);
    EXPECT_EQ(gPrefs.Hints, saved.Hints == 0 ? 1 : 0);
    // Checked before the tutorial click, which sets the same flag.
    EXPECT_EQ(game->restartPending, 0);
    Click(580, 190);
    EXPECT_EQ(gPrefs.Tutorial[t], 1);
    EXPECT_EQ(game->tutorialStep, 0);
    EXPECT_EQ(game->restartPending, 1);
    (void)tutorial;
  }
}

TEST_F(OptionsScreenTest, TheTopTenButtonIsThereExceptUnderVegasScoring) {
  OpenFromGame(GameKlondike);
  // Set with the panel already open, so the button has to judge the scoring when it is pressed.
  gPrefs.KlondikeScoring = 1;
  Click(620, 420);
  EXPECT_EQ(Options().panel, 1);
  // The hidden area beside it opens the table whatever the scoring.
  Click(450, 417);
  EXPECT_EQ(Options().panel, 13);
  // The same point as the top-ten button: on panel 13 it leads back to panel 1.
  Click(620, 420);  // back
  EXPECT_EQ(Options().panel, 1);
  gPrefs.KlondikeScoring = 0;
  Click(620, 420);
  EXPECT_EQ(Options().panel, 13);
  // A command that leaves the table's panel brings the game options back for next time.
  Click(90, 30);
  EXPECT_EQ(Options().panel, 1);
}

TEST_F(OptionsScreenTest, TheTopTenTableIsShownAndCleared) {
  OpenFromGame(GameYukon);
  // A table under a name of its own, so that filling and clearing it leaves the games' tables
  // alone.
  gScoreKeeper.SelectTable("OptionsTest");
  gScoreKeeper.ClearTable();
  gScoreKeeper.entryScore[0] = 120;
  gScoreKeeper.entryMs[0] = 75000;
  std::strcpy(gScoreKeeper.entryName[0], "Ada");
  Options().panel = 13;
  Options().BuildScreen(1, 1);
  Picture("options-scores.png");
  Click(300, 430);
  EXPECT_EQ(gScoreKeeper.Score(0), kEmptyScore);
  // Loads the table again after the clear, so an empty score here means that the clear reached the
  // stored table and not just memory.
  gScoreKeeper.LoadTable();
  EXPECT_EQ(gScoreKeeper.Score(0), kEmptyScore);
  EXPECT_EQ(Options().panel, 13);
}

TEST_F(OptionsScreenTest, TheSoundSwitches) {
  OpenFromGame(GameGolf);
  Click(400, 40);
  ASSERT_EQ(Options().panel, 2);
  // The corners of the switches in the order of gEffectEnabled: six down the left, six down the
  // right, 32 apart, and the last two in a row at y 372.
  const int boxes[kSoundEffectCount][2] = {
      {270, 180}, {270, 212}, {270, 244}, {270, 276}, {270, 308}, {270, 340}, {500, 180},
      {500, 212}, {500, 244}, {500, 276}, {500, 308}, {500, 340}, {270, 372}, {500, 372},
  };
  for (int i = 0; i < kSoundEffectCount; ++i) {
    const int was = gEffectEnabled[i];
    // The press goes 28 to the right of the corner and 23 down, or 13 down for the last two.
    // Switch 0 is pressed at (298,203) and switch 12 at (298,385).
    Click(boxes[i][0] + 28, boxes[i][1] + (i >= 12 ? 13 : 23));
    EXPECT_EQ(gEffectEnabled[i], was == 0 ? 1 : 0) << "switch " << i;
    EXPECT_EQ(gSoundPanelState, 2);
    for (int j = 0; j < kSoundEffectCount; ++j) {
      if (j != i) {
        EXPECT_EQ(gEffectEnabled[j], savedSounds[j]) << "switch " << j;
      }
    }
    // A second click puts the switch back, because the inner loop compares the others with the
    // saved values on the next pass.
    Click(boxes[i][0] + 28, boxes[i][1] + (i >= 12 ? 13 : 23));
  }
  Click(520, 100);  // Disable All
  // The panel state is 0 after Disable All, 1 after Enable All and 2 otherwise. A click that hits
  // neither button returns it to 2, as the one at (700,450) does below.
  EXPECT_EQ(gSoundPanelState, 0);
  for (int e : gEffectEnabled) EXPECT_EQ(e, 0);
  Click(300, 100);  // Enable All
  EXPECT_EQ(gSoundPanelState, 1);
  for (int e : gEffectEnabled) EXPECT_EQ(e, 1);
  Click(700, 450);  // nowhere
  EXPECT_EQ(gSoundPanelState, 2);
  Picture("options-sounds.png");
}

TEST_F(OptionsScreenTest, TheBacksTurnAroundAndTheListChoosesADeck) {
  OpenFromGame(GameKlondike);
  gPrefs.CardBack = 0;
  Click(700, 40);
  ASSERT_EQ(Options().panel, 4);
  Click(520, 170);
  // There are four backs, 0 to 3, and the arrows wrap: one back from 0 is 3, and one on from 3 is
  // 0 again.
  EXPECT_EQ(gPrefs.CardBack, 3);
  EXPECT_EQ(gDeck->backIndex, 3);
  Click(650, 170);
  EXPECT_EQ(gPrefs.CardBack, 0);
  for (int i = 0; i < 4; ++i) {
    // The slots are 116 apart, so the presses fall at x 220, 336, 452 and 568.
    Click(220 + 116 * i, 400);
    EXPECT_EQ(gPrefs.CardBack, i);
    EXPECT_EQ(gDeck->backIndex, i);
  }
  Picture("options-decks.png");
  // The areas that do nothing.
  Click(220, 490);
  Click(330, 170);
  // Still 3 from the last pass of the loop above, so neither press chose a back.
  EXPECT_EQ(gPrefs.CardBack, 3);
  EXPECT_EQ(Options().deckListMode, 0);

  // The fifth slot opens the list; each line is a deck, and the panel and the game draw it.
  for (int deck = 1; deck <= 8; ++deck) {
    Click(700, 400);
    ASSERT_EQ(Options().deckListMode, 1);
    if (deck == 1) Picture("options-decklist.png");
    const render::Surface* before = gDeck->faces[0].get();
    const int y = DeckListLineY(deck - 1);
    Click(492, y);
    EXPECT_EQ(Options().deckListMode, 0);
    EXPECT_EQ(gPrefs.CurrentDeck, deck);
    EXPECT_EQ(CurrentDeckName(), kBuiltInDeckNames[deck - 1]);
    EXPECT_EQ(gDeck->backIndex, 3);
    // Deck 1 is left out because it may be the deck already loaded, and then new pictures can't be
    // expected.
    if (deck > 1) {
      EXPECT_NE(gDeck->faces[0].get(), before);
    }
  }
  // A press beside the lines closes the list without a change.
  Click(700, 400);
  // Inside the list's rectangle, which begins at (207,21), but clear of its centred lines.
  Click(215, 25);
  EXPECT_EQ(Options().deckListMode, 0);
  EXPECT_EQ(gPrefs.CurrentDeck, 8);
}

TEST_F(OptionsScreenTest, ADeckFileFromDisk) {
  // The canonical path has its symbolic links resolved, so it can be compared as text with the
  // path the dialog stores.
  const fs::path folder = fs::canonical(testsupport::NewScratchFolder());
  const auto jpeg = FindResource("JPEG", 279);
  ASSERT_FALSE(jpeg.empty());
  {
    std::ofstream out(folder / "mine.tc", std::ios::binary);
    // A deck file here is four bytes, 1 and three zeros, followed by the JPEG of the card sheet.
    const char mark[4] = {1, 0, 0, 0};
    out.write(mark, 4);
    out.write(reinterpret_cast<const char*>(jpeg.data()),
              static_cast<std::streamsize>(jpeg.size()));
  }
  std::strcpy(gPrefs.DeckStartPath, (folder.string() + "/").c_str());
  OpenFromGame(GameKlondike);
  Options().panel = 4;
  Options().deckListMode = 1;
  const render::Surface* before = gDeck->faces[0].get();
  // The script has to be in place before the click, because the dialog opens and closes while the
  // click is being handled. The bare name is looked up in the folder set as the start path.
  test::ScriptDialog().Type(FdName, "mine.tc").Key(VkReturn);
  Click(492, DeckListLineY(8));
  // 0 stands for a deck from disk, whose path is in DeckPath; 1 to 8 are the built-in ones.
  EXPECT_EQ(gPrefs.CurrentDeck, 0);
  EXPECT_EQ(std::string(gPrefs.DeckPath), (folder / "mine.tc").string());
  EXPECT_NE(gDeck->faces[0].get(), before);
  EXPECT_EQ(CurrentDeckName(), "mine");
  // Cancelling the dialog keeps the deck.
  Options().deckListMode = 1;
  test::ScriptDialog().Key(VkEscape);
  Click(492, DeckListLineY(8));
  EXPECT_EQ(gPrefs.CurrentDeck, 0);
}

TEST_F(OptionsScreenTest, ARefusedDeckFileKeepsTheShownDecksName) {
  const fs::path folder = fs::canonical(testsupport::NewScratchFolder());
  const auto write = [&](const char* name, int jpegId) {
    const auto jpeg = FindResource("JPEG", jpegId);
    ASSERT_FALSE(jpeg.empty());
    std::ofstream out(folder / name, std::ios::binary);
    const char mark[4] = {1, 0, 0, 0};
    out.write(mark, 4);
    out.write(reinterpret_cast<const char*>(jpeg.data()),
              static_cast<std::streamsize>(jpeg.size()));
  };
  write("mine.tc", 279);
  write("wrongsize.tc", 257);  // the 800 x 600 promotion picture: no card sheet
  std::strcpy(gPrefs.DeckStartPath, (folder.string() + "/").c_str());
  OpenFromGame(GameKlondike);
  Options().panel = 4;
  // The label as the panel draws it.
  const auto label = [&] {
    // Draws the panel again and collects the label's strip, 558 by 28 pixels, so two labels can be
    // compared without reading their text.
    Options().BuildScreen(1, 0);
    std::vector<std::uint32_t> pixels;
    for (int y = 493; y < 521; ++y) {
      for (int x = 215; x < 773; ++x) pixels.push_back(gBackBuffer->ReadPixel(x, y));
    }
    return pixels;
  };
  const auto choose = [&](const char* file) {
    Options().deckListMode = 1;
    test::ScriptDialog().Type(FdName, file).Key(VkReturn);
    Click(492, DeckListLineY(8));
  };

  Options().deckListMode = 1;
  Click(492, DeckListLineY(2));
  ASSERT_EQ(gPrefs.CurrentDeck, 3);
  const std::vector<std::uint32_t> deck3 = label();
  const render::Surface* faces = gDeck->faces[0].get();
  choose("wrongsize.tc");
  // Recorded for the next start, which falls back; the pictures and their name stay.
  EXPECT_EQ(gPrefs.CurrentDeck, 0);
  EXPECT_EQ(std::string(gPrefs.DeckPath), (folder / "wrongsize.tc").string());
  // The same surface as before: a refused file must not replace the pictures in use.
  EXPECT_EQ(gDeck->faces[0].get(), faces);
  // The name belongs to the deck on show and not to the preferences, which by now hold 0 and the
  // path of the refused file.
  EXPECT_EQ(CurrentDeckName(), kBuiltInDeckNames[2]);
  EXPECT_EQ(label(), deck3);

  choose("mine.tc");
  EXPECT_EQ(CurrentDeckName(), "mine");
  EXPECT_NE(label(), deck3);
  choose("wrongsize.tc");
  // Now the deck on show is itself from disk, so its name has to outlive DeckPath, which the
  // refused file has overwritten.
  EXPECT_EQ(CurrentDeckName(), "mine");
  // A built-in deck chosen afterwards names itself again.
  Options().deckListMode = 1;
  Click(492, DeckListLineY(0));
  EXPECT_EQ(CurrentDeckName(), kBuiltInDeckNames[0]);
}

TEST_F(OptionsScreenTest, DeckNamesAndIndexesOutOfRange) {
  struct Name {
    const char* path;
    const char* title;
  };
  // The title starts after the last slash, backslash or colon and ends at the first dot after
  // that. So c:my.deck.tc gives my, and the dot in the folder of /a.b/c does not count.
  const Name names[] = {
      {"D:\\cards\\my.tc", "my"}, {"c:my.deck.tc", "my"}, {"/home/u/x.tc", "x"}, {"", ""},
      {"plain", "plain"},         {"/a.b/c", "c"},
  };
  for (const Name& n : names) EXPECT_EQ(DeckFileTitle(n.path), n.title) << n.path;

  OpenFromGame(GameKlondike);
  Options().panel = 4;
  gPrefs.CurrentDeck = 42;
  EXPECT_EQ(CurrentDeckName(), kBuiltInDeckNames[0]);
  gPrefs.CurrentDeck = -3;
  EXPECT_EQ(CurrentDeckName(), kBuiltInDeckNames[0]);
  // The backs go from 0 to 3. With 9 the panel must still draw, and the next back must be 0 and
  // not 10.
  gPrefs.CardBack = 9;
  gDeck->backIndex = 9;
  Options().BuildScreen(1, 1);
  Click(650, 170);  // the back after an out-of-range one
  EXPECT_EQ(gPrefs.CardBack, 0);
  // A shoe of ten ranks a suit: the panel still shows the sheet's 52 faces.
  gDeck->Init(1, 40, 10);
  Options().BuildScreen(1, 1);
  // Column 12 of row 3 is face 3 * 13 + 12 = 51, the last of the sheet. The cells are 44 by 66
  // from (206,74), so the pixel read is (754,302). The expected colour comes from scaling that
  // face to one cell and reading the same spot, (20,30), in it.
  EXPECT_EQ(gBackBuffer->ReadPixel(206 + 44 * 12 + 20, 74 + 66 * 3 + 30), [] {
    render::Surface one;
    one.CreateCompatible(*gBackBuffer, 44, 66);
    one.Blit(*gDeck->faces[51], 0, 0, 0, 0, gDeck->faces[51]->width, gDeck->faces[51]->height, 44,
             66);
    return one.ReadPixel(20, 30);
  }());
}

TEST_F(OptionsScreenTest, ParsingTheSeed) {
  struct Case {
    const char* text;
    bool ok;
    std::uint32_t seed;
  };
  // Blanks around the number are allowed, but not inside it, nor a sign or trailing letters.
  // 4294967295 is the largest 32-bit value; one more is refused and does not wrap to 0.
  const Case cases[] = {
      {"123", true, 123}, {"0", true, 0},           {"4294967295", true, 4294967295u},
      {" 77 ", true, 77}, {"4294967296", false, 0}, {"99999999999", false, 0},
      {"abc", false, 0},  {"12abc", false, 0},      {"-1", false, 0},
      {"+5", false, 0},   {"", false, 0},           {"1 2", false, 0},
  };
  for (const Case& c : cases) {
    std::uint32_t seed = 9;
    EXPECT_EQ(ParseSeed(c.text, seed), c.ok) << c.text;
    // The seed is compared only on success, so what a refused text leaves in it is not fixed here.
    if (c.ok) {
      EXPECT_EQ(seed, c.seed) << c.text;
    }
  }
}

TEST_F(OptionsScreenTest, PickNumberDealsTheTypedSeedAndABadOneDealsZero) {
  OpenFromGame(GameKlondike);
  gSeed = 555;
  // Escape and Close come first to show that neither ends this dialog: the script can go on
  // typing, and OK ends it.
  test::ScriptDialog("Enter Game Number")
      .Key(VkEscape)
      .Close()
      .Type(kIdSeedField, "123")
      .Press(IdOk);
  Click(90, 180);
  ASSERT_FALSE(test::DialogsShown().empty());
  // The field opens with the current seed, the 555 set above.
  EXPECT_EQ(test::DialogsShown()[0].opened.Text(kIdSeedField), "555");
  EXPECT_FALSE(test::DialogsShown()[0].unscripted);
  EXPECT_EQ(test::DialogsShown()[0].ended.defaultButton, IdOk);
  EXPECT_EQ(gSeed, 123u);
  EXPECT_EQ(gScreenState, ScreenGame);
  EXPECT_TRUE(Logged("game1.NewGame(1,none)"));
  EXPECT_TRUE(test::MessageBoxesShown().empty());

  KeyUp(VkF4);
  test::ScriptDialog("Enter Game Number").Type(kIdSeedField, "12abc").Press(IdOk);
  Click(90, 180);
  // The 555 and 123 used before are gone: a text that can't be parsed gives 0, after one message
  // box.
  EXPECT_EQ(gSeed, 0u);
  ASSERT_EQ(test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(test::MessageBoxesShown()[0].text, "Error parsing seed value.");
  EXPECT_EQ(test::MessageBoxesShown()[0].caption, "");
}

TEST_F(OptionsScreenTest, TheSameNumberDealsTheSameKlondikeTwice) {
  RealGames();
  SwitchScreen(ScreenGame, GameKlondike, nullptr);
  auto deal = [] {
    std::vector<int> cards;
    for (TCTableau* t : Klondike().tableau) {
      // Folds id and deck into one number per card, so that two deals compare as plain lists in
      // the order of the piles.
      for (int i = 0; i < t->count; ++i) cards.push_back(t->cards[i].id * 4 + t->cards[i].deck);
    }
    return cards;
  };
  std::vector<std::vector<int>> deals;
  for (int round = 0; round < 2; ++round) {
    KeyUp(VkF4);
    test::ScriptDialog("Enter Game Number").Type(kIdSeedField, "123").Press(IdOk);
    Click(90, 180);
    ASSERT_EQ(gScreenState, ScreenGame);
    EXPECT_EQ(gSeed, 123u);
    deals.push_back(deal());
    // Disturbs the game between the rounds, so the second deal doesn't start from an untouched
    // table.
    Klondike().DrawCards();
  }
  EXPECT_EQ(deals[0], deals[1]);
  // Seven piles of 1 to 7 cards make 28.
  EXPECT_EQ(deals[0].size(), 28u);
}

TEST_F(OptionsScreenTest, ResumeDealsKlondikeAgainUnderTheNewDrawAndOnlyThen) {
  RealGames();
  // Set before the game starts, so that the first draw turns one card.
  gPrefs.Variant[GameKlondike] = 0;
  SwitchScreen(ScreenGame, GameKlondike, nullptr);
  const std::uint32_t seed = gSeed;
  Klondike().DrawCards();
  ASSERT_EQ(Klondike().waste->count, 1);
  // Resume without a change only resumes.
  KeyUp(VkF4);
  Click(90, 30);
  EXPECT_EQ(Klondike().waste->count, 1);
  KeyUp(VkF4);
  Click(510, 245);  // Draw Three
  EXPECT_EQ(gPrefs.Variant[GameKlondike], 1);
  Click(90, 30);
  ASSERT_EQ(gScreenState, ScreenGame);
  EXPECT_EQ(gSeed, seed);
  EXPECT_EQ(Klondike().waste->count, 0);
  // A fresh deal again: 52 cards less the 28 in the tableau.
  EXPECT_EQ(Klondike().stock->count, 24);
  Klondike().DrawCards();
  EXPECT_EQ(Klondike().waste->count, 3);
  // Restart deals the same again, New another.
  KeyUp(VkF4);
  Click(90, 250);
  EXPECT_EQ(gSeed, seed);
  EXPECT_EQ(Klondike().waste->count, 0);
  KeyUp(VkF4);
  Click(90, 110);
  EXPECT_NE(gSeed, seed);
}

TEST_F(OptionsScreenTest, SaveAndLoadReachTheSavedGames) {
  RealGames();
  SwitchScreen(ScreenGame, GameKlondike, nullptr);
  const fs::path folder = fs::canonical(testsupport::NewScratchFolder());
  const std::string file = (folder / "opt.tsc").string();
  // One card on the waste marks the saved game; a fresh deal has none, so the count after Load
  // tells them apart.
  Klondike().DrawCards();
  const std::uint32_t seed = gSeed;
  KeyUp(VkF4);
  test::ScriptDialog().Type(FdName, file).Key(VkReturn);
  Click(90, 400);
  EXPECT_EQ(gScreenState, ScreenGame);
  ASSERT_TRUE(fs::exists(file));
  // A new deal, then Load from the options screen brings the saved one back.
  KeyUp(VkF4);
  Click(90, 110);
  // Load could prove nothing if the new deal had kept the seed.
  ASSERT_NE(gSeed, seed);
  KeyUp(VkF4);
  test::ScriptDialog().Type(FdName, file).Key(VkReturn);
  Click(90, 480);
  EXPECT_EQ(gScreenState, ScreenGame);
  EXPECT_EQ(gSeed, seed);
  EXPECT_EQ(Klondike().waste->count, 1);
}

TEST_F(OptionsScreenTest, FromTheGameMenuTheCommandsShowTheGameTheyActOn) {
  RealGames();
  SwitchScreen(ScreenGame, GameKlondike, nullptr);
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  KeyUp(VkF4);
  ASSERT_EQ(gScreenState, ScreenOptions);
  // The open dialog of Load shows over the game, and the game takes the input.
  int stateDuringDialog = -1;
  // The step runs while the dialog is open, inside the click below, and notes which screen is
  // current at that moment.
  test::ScriptDialog().Do([&](HDialog) { stateDuringDialog = gScreenState; }).Key(VkEscape);
  Click(90, 480);
  EXPECT_EQ(stateDuringDialog, ScreenGame);
  EXPECT_EQ(gScreenState, ScreenGame);
  EXPECT_EQ(gGameType, GameKlondike);

  // Resume goes back where the player came from, and leaves a pending restart pending.
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  KeyUp(VkF4);
  Click(510, 245);
  ASSERT_EQ(gCurrentGame->restartPending, 1);
  Click(90, 30);
  EXPECT_EQ(gScreenState, ScreenGameMenu);
  EXPECT_EQ(gCurrentGame->restartPending, 1);
}

TEST_F(OptionsScreenTest, WithoutAGameTheCommandsOnlyGoBack) {
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  // Resume, New, Restart, Save and Load, in that order down the screen.
  for (const int y : {30, 110, 250, 400, 480}) {
    KeyUp(VkF4);
    ASSERT_EQ(gScreenState, ScreenOptions);
    Click(90, y);
    EXPECT_EQ(gScreenState, ScreenGameMenu) << y;
  }
  KeyUp(VkF4);
  test::ScriptDialog("Enter Game Number").Type(kIdSeedField, "7").Press(IdOk);
  Click(90, 180);
  EXPECT_EQ(gScreenState, ScreenGameMenu);
  // The number is stored even though there is no game to deal with it.
  EXPECT_EQ(gSeed, 7u);
  EXPECT_EQ(gCurrentGame, nullptr);
}

TEST_F(OptionsScreenTest, PauseExitLicenceAndPromotion) {
  OpenFromGame(GameKlondike);
  test::ClearVideoLog();
  Click(90, 330);
  EXPECT_EQ(gScreenState, ScreenOptions);
  bool minimised = false;
  for (const std::string& e : test::VideoLog()) minimised = minimised || e == "minimize";
  EXPECT_TRUE(minimised);
  // Works off what Pause left in the queue, so the result after the next click is that of Exit.
  RunQueue();

  Click(90, 560);
  EXPECT_TRUE(RunQueue());

  test::ScriptDialog().Press(IdCancel);
  Click(490, 560);
  ASSERT_FALSE(test::DialogsShown().empty());
  EXPECT_EQ(test::DialogsShown().back().templateCaption, "License Agreement");

  // Enters the options again, so the next click doesn't depend on where the licence command left
  // off.
  SwitchScreen(ScreenOptions, 0, nullptr);
  Click(700, 560);
  EXPECT_EQ(gScreenState, ScreenPromotion);
}

TEST_F(OptionsScreenTest, TheMusicTabShowsItsPanelAndItsPressesReachIt) {
  ASSERT_TRUE(gMusicPanel);
  OpenFromGame(GameKlondike);
  // A press on the tab from another panel starts nothing in the music panel.
  Press(520, 40);
  // The panel changes on the release, so during this press the game options are still shown and
  // the music panel must not take it.
  EXPECT_EQ(gMusicPanel->pressedFlag, 0);
  Release(520, 40);
  EXPECT_EQ(Options().panel, 3);
  // Once shown, a press in the panel is the music panel's.
  Press(600, 300);
  EXPECT_EQ(gMusicPanel->pressedFlag, 1);
  EXPECT_EQ(gMusicPanel->pressX, 600);
  Release(600, 300);
  EXPECT_EQ(gMusicPanel->pressedFlag, 0);
  Options().BuildScreen(1, 1);
  Picture("options-music.png");
  Click(230, 40);
  // Leaving the music panel by another tab must not leave its seek timer running.
  EXPECT_EQ(gSeekTimer, 0u);
}

TEST_F(OptionsScreenTest, HelpAskedForFromTheOptionsOpensOnThePanelsTopic) {
  gHelpScreen = std::make_unique<TCHelpScreen>();
  auto& helpScreen = static_cast<TCHelpScreen&>(*gHelpScreen);
  // Pairs of panel and help topic. The top-ten table, panel 13, shares topic 5 with the game
  // options it opens from.
  const int panels[][2] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {13, 5}};
  for (const auto& p : panels) {
    SwitchScreen(ScreenGameMenu, 0, nullptr);
    KeyUp(VkF4);
    Options().panel = p[0];
    SwitchScreen(ScreenHelp, 0, nullptr);
    EXPECT_EQ(helpScreen.currentTopic, p[1]) << "panel " << p[0];
  }
}

TEST_F(OptionsScreenTest, TheTalonSizeSitsInTheMiddleBetweenItsArrows) {
  for (int talon = 13; talon <= 21; talon += 2) {
    SCOPED_TRACE(talon);
    gPrefs.EaglewingTalon = talon;
    OpenFromGame(GameEagleWing);
    Options().BuildScreen(1, 0);
    // The columns of the arrows' row where something other than the felt is drawn.
    std::vector<int> drawn;
    for (int x = 430; x < 570; ++x) {
      bool any = false;
      for (int y = 343; y < 362 && !any; ++y) {
        const int rgb = gBackBuffer->FromPixel16(static_cast<int>(gBackBuffer->ReadPixel(x, y)));
        const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        // Felt is green by more than 15 over red and greener than blue; a column counts as drawn
        // as soon as one pixel fails that.
        any = !(g > r + 15 && g > b);
      }
      if (any) drawn.push_back(x);
    }
    // Three runs: the down arrow, the number (its digits up to three pixels apart), the up arrow.
    std::vector<std::pair<int, int>> runs;
    for (int x : drawn) {
      // Up to three empty columns stay within a run: after 470, column 474 still joins and 475
      // begins a new one. A number closer than four pixels to an arrow would therefore merge with
      // it, and the count of three runs would fail.
      if (runs.empty() || x > runs.back().second + 4) {
        runs.push_back({x, x});
      } else {
        runs.back().second = x;
      }
    }
    std::string seen;
    for (const auto& run : runs)
      seen += std::to_string(run.first) + "-" + std::to_string(run.second) + " ";
    ASSERT_EQ(runs.size(), 3u) << seen;
    EXPECT_EQ(runs[0].first, 453) << seen;  // the arrows where the press areas begin
    EXPECT_EQ(runs[2].first, 510);
    const int leftGap = runs[1].first - runs[0].second - 1;
    const int rightGap = runs[2].first - runs[1].second - 1;
    EXPECT_GE(std::min(leftGap, rightGap), 4) << "the number touches an arrow: " << seen;
    // Two pixels of difference are allowed, since an odd remainder can't be split evenly.
    EXPECT_LE(std::abs(leftGap - rightGap), 2) << seen;
  }
}

TEST_F(OptionsScreenTest, PicturesOfEveryGamesOptions) {
  for (int t = GameKlondike; t <= GameFrenchRevolution; ++t) {
    OpenFromGame(t);
    Options().BuildScreen(1, 1);
    Picture("options-game-" + std::to_string(t) + ".png");
  }
  // A command held down is lit.
  Press(90, 400);
  // Taken between press and release, the only time the command is lit.
  Picture("options-save-pressed.png");
  Release(90, 400);
}

}  // namespace
}  // namespace shelltest
