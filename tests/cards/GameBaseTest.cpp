// The game base class and its dialogs with a small fake game: the play-again texts and keys,
// the How-to-Play buttons and placement, a lesson step that ends the game inside the dialog
// (answered No and Yes), the dimming overlay at every depth, the incremental composition, the
// missing composition's error box and the latest-game pointer.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cards/Deck.h"
#include "cards/GameDialogs.h"
#include "cards/GameKit.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "tests/cards/TableFixture.h"
#include "tests/platform/TestWindow.h"

namespace {

using namespace platform;

// A game of two piles whose lesson has `lessonSteps` steps and records what the dialog asks.
class FakeGame : public TCCardGame {
 public:
  explicit FakeGame(int id = GameKlondike)
      : TCCardGame(id, {}), pile(Pile(kPileStock)), other(Pile(kPileWaste)) {}
  void BuildScreen(int full, int present) override {
    ++compositions;
    TCCardGame::BuildScreen(full, present);
  }
  // Logs -100, which no step number can be mistaken for, and does not call the base class, so the
  // log shows where Back undid a move.
  void Undo() override {
    calls.push_back(-100);
    if (undoAction) undoAction();
  }
  // The step is logged before the action runs, so a step that ends the game still appears in the
  // list. The base class is called afterwards even if the action has closed the lesson.
  int TutorialStep(int step) override {
    calls.push_back(step);
    if (stepAction && step == 3) stepAction();
    return TCCardGame::TutorialStep(step);
  }
  std::vector<PileDecl> Piles() const override {
    // The two places lie far apart, so an 88 by 132 card on one never overlaps the other and a
    // redraw of one can be told from a redraw of both.
    return {{.id = kPileStock, .x = 100, .y = 100, .up = {0, 20}, .shown = 52, .maxY = 400},
            {.role = PileRole::Waste, .id = kPileWaste, .x = 400, .y = 300}};
  }
  ScoreRules Scoring() const override { return {.key = "Fake"}; }
  void ResetDeal() override { ++deals; }
  void Deal() override {}
  std::vector<LessonStep> LessonSteps() const override {
    return std::vector<LessonStep>(static_cast<std::size_t>(lessonSteps));
  }
  TutorialState& state() { return LessonState(); }

  // Must stay above the two references: members are initialised in order of declaration, and the
  // piles have to exist before Pile() can look them up. By this point the base class is complete,
  // so virtual calls made by SetUpTable reach the overrides here.
  bool made = (SetUpTable(0), true);
  TCPile& pile;
  TCPile& other;
  int lessonSteps = 5;
  int compositions = 0;
  int deals = 0;
  std::vector<int> calls;
  std::function<void()> stepAction, undoAction;
};

class GameBase : public testing::Test {
 protected:
  void SetUp() override {
    testwindow::Main([](Window*, std::uint32_t, WParam, LParam) -> LResult { return 0; });
    // Maps each kind of redraw to the arguments of BuildScreen: a full one composes everything and
    // presents it, a paint composes partly and presents, and the rest compose without presenting.
    // Between games gLatestGame is null and nothing is drawn.
    SetCompositor([](Redraw what) {
      if (gLatestGame == nullptr) return;
      if (what == Redraw::Full) {
        gLatestGame->BuildScreen(1, 1);
      } else {
        gLatestGame->BuildScreen(0, what == Redraw::Paint);
      }
    });
    // Dialogs, messages, settings and the game globals outlive a test, so each test starts by
    // putting them back to their defaults.
    test::ResetMessages();
    test::ClearDialogs();
    test::ClearMessageBoxesShown();
    test::ReloadSettingsStore();
    gPrefs = Preferences();
    gScoreKeeper = TCScoreKeeper();
    gScoreKeeperSelf = &gScoreKeeper;
    gGameType = GameKlondike;
    gPlayAgain = 0;
    gDeck = std::make_unique<TCDeck>(1, 52);
    // Only lends its 16-bit format to the card images and the two screen surfaces.
    render::Surface display;
    display.Create(800, 600, 16);
    tablefix::GiveFlatImages(*gDeck, display);
    gBackBuffer = std::make_unique<render::Surface>();
    gBackBuffer->CreateCompatible(display, 800, 600);
    gBackground = std::make_unique<render::Surface>();
    gBackground->CreateCompatible(display, 800, 600);
    tablefix::PaintPattern(*gBackground);
    // The presenter does nothing, but one must be set: without a display a new game does not
    // become gLatestGame, and the compositor above would have nothing to draw.
    SetDisplayPresenter([](const render::Surface&) {});
  }
  void TearDown() override {
    // The compositor goes first, so that no redraw can reach the surfaces freed below.
    SetCompositor({});
    EXPECT_TRUE(OpenDialogs().empty());
    // A modal dialog disables its owner while it is open, so this catches a dialog that closed
    // without enabling the main window again.
    EXPECT_TRUE(IsWindowEnabled(testwindow::Main()));
    SetDisplayPresenter({});
    gBackBuffer.reset();
    gBackground.reset();
    gDeck.reset();
  }
  static std::string PlayAgainText() {
    // Looks for the text item and not the caption, since lesson dialogs are recorded in the same
    // list. The first match wins, so a test that ends several games must clear the list in
    // between.
    for (const auto& d : test::DialogsShown()) {
      if (d.opened.Item(kIdPlayAgainText) != nullptr) return d.opened.Text(kIdPlayAgainText);
    }
    return {};
  }
};

TEST_F(GameBase, PlayAgainShowsScoreTimeAndNameAndTakesItsKeys) {
  FakeGame game;
  struct Case {
    int type, klondikeVegas, canfieldVegas, score, seconds;
    const char* text;
  };
  // Dollars appear only when the game type in play has its own scoring set to Vegas; the other
  // game's setting is ignored. Minutes do not roll over into hours: 3725 = 62 x 60 + 5. The name
  // comes from the game object, so it stays Klondike even for the Canfield type.
  const Case cases[] = {
      {GameKlondike, 1, 0, -52, 3725,
       "Your score is $-52.\nYour time is 62:05.\nPlay Klondike Again?"},
      {GameKlondike, 0, 1, 120, 59,
       "Your score is 120.\nYour time is 00:59.\nPlay Klondike Again?"},
      {GameCanfield, 0, 1, 40, 60, "Your score is $40.\nYour time is 01:00.\nPlay Klondike Again?"},
  };
  for (const Case& c : cases) {
    test::ClearDialogs();
    gGameType = c.type;
    gPrefs.KlondikeScoring = c.klondikeVegas;
    gPrefs.CanfieldScoring = c.canfieldVegas;
    // GameOver returns only when its dialog has closed, so the answer has to be queued beforehand.
    test::ScriptDialog("Congratulations!").Key('N');
    // GameOver is overloaded on its pointer argument, and the cast tells the compiler which one a
    // null pointer means.
    game.GameOver(static_cast<TCPile*>(nullptr), c.score, c.seconds);
    EXPECT_EQ(PlayAgainText(), c.text);
    EXPECT_EQ(gPlayAgain, 0);
  }
  struct Answer {
    std::function<void(test::DialogScript&)> script;
    int again;
  };
  // Yes and No alternate, so each answer has to change gPlayAgain from the value the one before
  // left behind.
  const std::vector<Answer> answers = {
      {[](test::DialogScript& s) { s.Key('Y'); }, 1},
      {[](test::DialogScript& s) { s.Close(); }, 0},  // the close box after a Yes: No
      {[](test::DialogScript& s) { s.Key(VkReturn); }, 1},
      {[](test::DialogScript& s) { s.Key(VkEscape); }, 0},
      {[](test::DialogScript& s) { s.Key('Y', true); }, 1},  // the mnemonic
      {[](test::DialogScript& s) { s.Press(IdCancel); }, 0},
  };
  int deals = game.deals;
  for (const Answer& a : answers) {
    a.script(test::ScriptDialog("Congratulations!"));
    game.GameOver(static_cast<TCFoundation**>(nullptr), 1, 1);
    EXPECT_EQ(gPlayAgain, a.again);
    deals += a.again;
    EXPECT_EQ(game.deals, deals);  // Yes deals again
  }
  // The pointer may be null or still name the play-again keys, but no other table may be left in
  // it.
  EXPECT_FALSE(gDialogAccel != nullptr && gDialogAccel != &PlayAgainAccelerators());
}

TEST_F(GameBase, HowToPlayStepsWithBackNextAndExit) {
  // This flag makes NewGame open the lesson; a lesson that is finished or exited clears it.
  gPrefs.Tutorial[GameKlondike] = 1;
  FakeGame game;
  game.lessonSteps = 3;
  bool backDisabledAtStart = false, backEnabledAtOne = false;
  test::ScriptDialog("How to Play")
      .Do([&](HDialog h) { backDisabledAtStart = !IsDlgItemEnabled(h, kIdTutorialBack); })
      .Press(kIdTutorialBack)  // nothing at the first step
      .Press(kIdTutorialNext)
      .Do([&](HDialog h) { backEnabledAtOne = IsDlgItemEnabled(h, kIdTutorialBack); })
      .Press(kIdTutorialBack)
      .Chars(">>>");  // to step 3, past the end of a 3-step lesson
  game.NewGame(0, nullptr);
  EXPECT_TRUE(backDisabledAtStart);
  EXPECT_TRUE(backEnabledAtOne);
  // Step 0 opens the lesson and Next gives 1. Back undoes (-100) and repeats step 0, then the
  // three keys give 1, 2 and 3. The steps are 0 to 2, so 3 ends the lesson. The first press of
  // Back leaves no entry.
  EXPECT_EQ(game.calls, (std::vector<int>{0, 1, -100, 0, 1, 2, 3}));
  EXPECT_EQ(gPrefs.Tutorial[GameKlondike], 0);
  EXPECT_FALSE(gHowToPlayDialog);
  EXPECT_EQ(gDialogAccel, nullptr);
  EXPECT_EQ(game.state().overlay, nullptr);
  ASSERT_EQ(test::DialogsShown().size(), 1u);
  EXPECT_EQ(test::DialogsShown()[0].opened.caption, "How to Play Klondike");

  // Exit clears the flag and ends the lesson with step -1.
  gPrefs.Tutorial[GameKlondike] = 1;
  // The log and the remembered step are reset so that the list checked below belongs to the second
  // lesson alone.
  game.calls.clear();
  game.state().lastStep = -1;
  test::ScriptDialog("How to Play").Press(kIdTutorialNext).Key(VkEscape);
  game.NewGame(0, nullptr);
  EXPECT_EQ(game.calls, (std::vector<int>{0, 1, -1}));
  EXPECT_EQ(gPrefs.Tutorial[GameKlondike], 0);
}

TEST_F(GameBase, TheLessonDialogLiesWhereEachGameWantsIt) {
  const int w = 300, h = 80;
  // Entry 0 belongs to game 1. Entries written with w and h follow the size of the dialog, so 800
  // - 300 = 500 and 600 - 80 = 520 keep it in the corner; the others are fixed points.
  const DialogPlacement expected[] = {
      {0, 280}, {800 - w, 600 - h}, {(800 - w) / 2, 600 - h}, {50, 50},  {(800 - w) / 2, 0},
      {0, 95},  {255, 200},         {800 - w, 600 - h},       {70, 200}, {800 - w, 600 - h}};
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(HowToPlayPlacement(id, w, h), expected[id - 1]) << id;

  // With the kit's own window size.
  gPrefs.Tutorial[GameCanfield] = 1;
  FakeGame canfield(GameCanfield);
  test::ScriptDialog("How to Play").Press(kIdTutorialExit);
  canfield.NewGame(0, nullptr);
  const Rect r = test::DialogsShown()[0].opened.rect;
  // The dialog's real size is not known here, so the test checks that its far edges meet the
  // corner of the 800 by 600 table.
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 600);
  EXPECT_EQ(test::DialogsShown()[0].opened.caption, "How to Play Canfield");
}

TEST_F(GameBase, AGameEndedInsideALessonStepClosesTheLessonCleanly) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    test::ClearDialogs();
    gPrefs.Tutorial[GameKlondike] = 1;
    FakeGame game;
    game.state().lastStep = -1;
    // Step 3 ends the game: the end-of-game dialog opens over the lesson and destroys it.
    game.stepAction = [&game] { game.GameOver(static_cast<TCPile*>(nullptr), 10, 20); };
    test::ScriptDialog("How to Play").Chars(">>>");
    test::ScriptDialog("Congratulations!").Press(yes ? IdOk : IdCancel);
    // With Yes and the flag still on, the new deal opens a second lesson, which is exited.
    if (yes) test::ScriptDialog("How to Play").Press(kIdTutorialExit);
    game.NewGame(0, nullptr);
    EXPECT_FALSE(gHowToPlayDialog);
    EXPECT_EQ(gDialogAccel, nullptr);
    const auto& shown = test::DialogsShown();
    // The lesson and the end-of-game dialog make two; Yes adds the second lesson.
    ASSERT_EQ(shown.size(), yes ? 3u : 2u);
    EXPECT_TRUE(shown[0].destroyed);
    EXPECT_EQ(gPlayAgain, yes ? 1 : 0);
    // NewGame deals once, and a Yes deals once more from inside it.
    EXPECT_EQ(game.deals, yes ? 2 : 1);
    // No dialog reappears for the interrupted step.
    EXPECT_EQ(std::count(game.calls.begin(), game.calls.end(), 0), yes ? 2 : 1);
  }
}

TEST_F(GameBase, DimmingMakesACheckerboardOfBlackAndTheKeyAtEveryDepth) {
  for (int depth : {8, 16, 24, 32}) {
    SCOPED_TRACE(depth);
    render::Surface overlay;
    ASSERT_EQ(overlay.Create(40, 30, depth), 1);
    // Only raw values are checked afterwards, so 0 and 1 must mean black and the key whether a
    // pixel is an index or a colour.
    TCGame::DimScreen(overlay);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(overlay.ReadPixel(x, y), (x + y) % 2 == 0 ? 0u : 1u) << x << "," << y;
      }
    }
    render::Rect hole{10, 10, 20, 20};
    // Filling with the key value opens a window in the dimming. Without it (12, 12), an even sum,
    // would come out black.
    overlay.Fill(1, &hole);
    render::Surface table;
    table.Create(40, 30, depth);
    // An 8-bit surface cannot hold 0x5A5A, so that depth gets a value of its own.
    table.Fill(depth == 8 ? 77 : 0x5A5A);
    table.Blit(overlay, 0, 0, 0, 0);
    const std::uint32_t felt = depth == 8 ? 77u : 0x5A5Au;
    EXPECT_EQ(table.ReadPixel(0, 0), 0u);      // even: black
    EXPECT_EQ(table.ReadPixel(1, 0), felt);    // odd: the table shows
    EXPECT_EQ(table.ReadPixel(12, 12), felt);  // the hole is clear
    EXPECT_EQ(table.ReadPixel(13, 12), felt);
  }
}

TEST_F(GameBase, APartialCompositionRestoresOnlyTheDirtyPile) {
  FakeGame game;
  game.pile.Push(TCCard(0, 5, 5, 0, true));
  game.other.Push(TCCard(0, 20, 7, 1, true));
  // A full composition first, so that the copy taken below shows both cards on the old background.
  game.BuildScreen(1, 1);
  render::Surface before;
  before.CreateCompatible(*gBackBuffer, 800, 600);
  before.Blit(*gBackBuffer, 0, 0, 0, 0);
  // The background changes everywhere; only the dirty pile's rectangle may follow it.
  gBackground->Fill(0x1234);
  game.other.dirty = 1;
  game.pile.dirty = 0;
  game.BuildScreen(0, 1);
  int outside = 0, inside = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const bool changed = gBackBuffer->ReadPixel(x, y) != before.ReadPixel(x, y);
      // The waste lies at (400, 300), and a card's 88 by 132 pixels carry it to 488 and 432.
      const bool inRect = x >= 400 && x < 488 && y >= 300 && y < 432;
      (inRect ? inside : outside) += changed ? 1 : 0;
    }
  }
  EXPECT_EQ(outside, 0);
  // Three keyed pixels at each of four corners make 12. The rest of the card is drawn again with
  // the same colours and does not count as changed.
  EXPECT_EQ(inside, 12);  // only the card's keyed corners, where the new table shows through
  game.other.Clear();
  // Marked by hand so that the redraw does not depend on whether Clear does it. The point read
  // next, (444, 366), is the middle of the emptied place.
  game.other.dirty = 1;
  game.BuildScreen(0, 1);
  EXPECT_EQ(gBackBuffer->ReadPixel(444, 366), 0x1234u);  // the emptied place shows the table
  EXPECT_EQ(gBackBuffer->ReadPixel(10, 10), before.ReadPixel(10, 10));
}

TEST_F(GameBase, AClassWithoutACompositionSaysSoAndTheLatestGameIsForgotten) {
  class Bare : public TCGame {};
  {
    // The inner scope destroys the game before the check that gLatestGame is null again.
    Bare bare;
    EXPECT_EQ(gLatestGame, &bare);
    bare.BuildScreen(0, 1);
    ASSERT_EQ(test::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(test::MessageBoxesShown()[0].text,
              "Every class derived from TCGame MUST implement a BuildScreen()");
    EXPECT_EQ(test::MessageBoxesShown()[0].caption, "");
    // The flags also carry the choice of buttons, so the mask leaves only the icon to compare.
    EXPECT_EQ(test::MessageBoxesShown()[0].flags & MbIconMask, static_cast<unsigned>(MbIconError));
  }
  EXPECT_EQ(gLatestGame, nullptr);

  // Without a display the object is made whole but is not the latest game.
  SetDisplayPresenter({});
  gBackBuffer.reset();
  Bare early;
  EXPECT_EQ(gLatestGame, nullptr);
  // The fields must have their starting values even when the constructor finds no display to
  // register with.
  EXPECT_EQ(early.dragging, 0);
  EXPECT_EQ(early.moved, 0);
  EXPECT_EQ(early.restartPending, 0);
  EXPECT_EQ(early.tutorialStep, 0);
}

}  // namespace
