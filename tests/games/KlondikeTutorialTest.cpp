// The Klondike lesson in both draw modes, stepped with the How-to-Play dialog's buttons: the
// fixed deal against the printed layout, the table after the scripted steps, Back all the way
// to the deal, Next past the end, and Exit half-way.
#include <gtest/gtest.h>

#include <string>

#include "cards/GameDialogs.h"
#include "tests/games/KlondikeTestSupport.h"

namespace {

using namespace klondiketest;
using platform::test::ScriptDialog;

// The dealt columns as the lesson prints them, both decks alike.
const char* const kColumns[7] = {
    "AS |",
    "3Sd 6D |",
    "2Sd 2Dd 4S |",
    "ADd 8Dd 7Dd 8S |",
    "3Dd 9Dd 5Sd 9Sd QH |",
    "4Dd TDd 6Sd TSd 2Hd KS |",
    "5Dd QDd 7Sd JSd 6Hd 3Hd 5H |",
};
// The stock from its top.
const char* const kStockDrawOne =
    "AH 8H QS 7H 6C JD JH TH 3C 4H 9H 5C 4C 7C KD KH TC 9C 8C 2C AC KC QC JC";
// The same 24 cards in another order. Three are turned at a time, so QS JD AH come off together
// and leave AH on top of the waste, the card that draw one finds first.
const char* const kStockDrawThree =
    "QS JD AH 5C KD 8H JH TH 3C 4H KH 7H 4C KC 6C AC TC 9C 8C 2C 9H 7C QC JC";

// Lists a pile as text to compare with the strings above. CardAt counts from the bottom, so the
// loop runs down from Count() - 1; an empty pile gives an empty string.
std::string StockFromTop(const TCPile& stock) {
  std::string s;
  for (int i = stock.Count() - 1; i >= 0; --i) {
    const TCCard& c = stock.CardAt(i);
    if (!s.empty()) s += ' ';
    // Ranks and suits are zero-based indexes into these strings: rank 9 with suit 1 gives TH.
    s += "A23456789TJQK"[c.rank];
    s += "SHCD"[c.suit];
  }
  return s;
}

// The parameter picks the draw mode, true for draw three. SetUp sets the lesson's globals before a
// test calls Start, because the dialog opens inside that call.
class KlondikeLesson : public gameharness::Table, public testing::WithParamInterface<bool> {
 protected:
  bool Three() const { return GetParam(); }
  void SetUp() override {
    gameharness::Table::SetUp();
    gPrefs.Variant[GameKlondike] = Three() ? 1 : 0;
    gPrefs.Tutorial[GameKlondike] = 1;
    gPrefs.Autothrow = 1;
    gKlondikeTutorial.lastStep = -1;
  }
  // The table after each step, taken while the dialog is up.
  std::vector<std::string> seen;
  std::vector<int> scores;
  // Adds to both lists at once, so one index means the same visit in seen and in scores.
  void Note(TCKlondike& k) {
    seen.push_back(Describe(k));
    scores.push_back(gScoreKeeper.Score(-1));
  }
};

// The whole run is queued as a script first; Start then plays it and returns only after the lesson
// has ended. Forward visits land at indexes 0 to 15, the way back at 16 to 30, and the second run
// forward is not noted.
TEST_P(KlondikeLesson, StepsForwardAndBackToTheDealAndOnToTheEnd) {
  auto& script = ScriptDialog("How to Play");
  TCKlondike* game = nullptr;
  std::string dealtStock;
  script.Do([&](platform::HDialog) {
    // Start has not returned at this point, so the game is reached through gLatestGame.
    game = static_cast<TCKlondike*>(gLatestGame);
    dealtStock = StockFromTop(*game->stock);
    Note(*game);
  });
  for (int step = 1; step <= 15; ++step) {
    script.Press(kIdTutorialNext).Do([&](platform::HDialog) { Note(*game); });
  }
  std::uint32_t timeBefore = 0;
  script.Do(
      [&](platform::HDialog) { timeBefore = static_cast<std::uint32_t>(gScoreKeeper.Time(-1)); });
  for (int step = 14; step >= 0; --step) {
    script.Press(kIdTutorialBack).Do([&](platform::HDialog) { Note(*game); });
  }
  std::uint32_t timeAfter = 0;
  script.Do(
      [&](platform::HDialog) { timeAfter = static_cast<std::uint32_t>(gScoreKeeper.Time(-1)); });
  bool backDisabled = false;
  script.Press(kIdTutorialBack).Do([&](platform::HDialog h) {
    backDisabled = !platform::IsDlgItemEnabled(h, kIdTutorialBack);
  });
  script.Chars(">>");  // the accelerator of Next
  // The two characters took steps 1 and 2, so 14 presses remain: 13 reach step 15 and the last one
  // goes past it.
  for (int step = 3; step <= 16; ++step) script.Press(kIdTutorialNext);
  TCKlondike& k = Start<TCKlondike>(5);

  // Next past the last step ended the lesson and left the cards for normal play.
  EXPECT_EQ(gPrefs.Tutorial[GameKlondike], 0);
  EXPECT_EQ(gKlondikeTutorial.overlay, nullptr);
  EXPECT_FALSE(gHowToPlayDialog);
  // The second run forward must end on the same table as the first, although all its steps were
  // taken back in between.
  EXPECT_EQ(Describe(k), seen[15]);
  EXPECT_TRUE(backDisabled);
  EXPECT_GE(timeAfter, timeBefore + 75);

  // 1 deal, 15 steps forward and 15 back. The assertion stops the test before the indexes below
  // could run past the end.
  ASSERT_EQ(seen.size(), 31u);
  // The deal, against the printed layout.
  const std::string& dealt = seen[0];
  EXPECT_EQ(dealtStock, Three() ? kStockDrawThree : kStockDrawOne);
  for (int c = 0; c < 7; ++c) {
    EXPECT_NE(dealt.find("t" + std::to_string(c) + " " + kColumns[c]), std::string::npos)
        << c << dealt;
  }
  // Each step as the script says.
  auto has = [this](int step, const std::string& text) {
    return seen[static_cast<std::size_t>(step)].find(text) != std::string::npos;
  };
  EXPECT_TRUE(has(1, "f0 AS |"));
  EXPECT_TRUE(has(2, "t5 4Dd TDd 6Sd TSd 2Hd KS QH |"));
  EXPECT_TRUE(has(2, "t4 3Dd 9Dd 5Sd 9S |"));
  EXPECT_TRUE(has(3, "t0 KS QH |"));
  EXPECT_TRUE(has(3, "t5 4Dd TDd 6Sd TSd 2H |"));
  EXPECT_TRUE(has(4, "t6 5Dd QDd 7Sd JSd 6Hd 3Hd 5H 4S |"));
  EXPECT_TRUE(has(4, "t2 2Sd 2D |"));
  EXPECT_TRUE(has(5, Three() ? "waste QS JD AH | shown 3" : "waste AH | shown 1"));
  EXPECT_TRUE(has(6, "f1 AH |"));
  EXPECT_TRUE(has(7, "f1 AH 2H |"));
  EXPECT_TRUE(has(7, "t5 4Dd TDd 6Sd TS |"));
  // Three cards have gone up, AS and 2H from columns for 10 each and AH from the waste for 15, and
  // four column cards were turned (9S, 2H, 2D, TS) for 5 each: 35 + 20 = 55.
  EXPECT_EQ(scores[7], 55);
  EXPECT_TRUE(has(9, "t4 3Dd 9Dd 5Sd 9S 8H |"));
  EXPECT_TRUE(has(12, "t3 ADd 8Dd 7Dd 8S 7H |"));
  EXPECT_TRUE(has(14, "t3 ADd 8Dd 7Dd 8S 7H 6C |"));
  if (Three()) {
    EXPECT_TRUE(has(14, "shown 2"));
  }
  EXPECT_TRUE(has(15, "t3 ADd 8Dd 7Dd 8S 7H 6C 5H 4S |"));
  EXPECT_TRUE(has(15, "t6 5Dd QDd 7Sd JSd 6Hd 3H |"));
  // Back undoes each step exactly, down to the deal, at five seconds a step.
  for (int step = 14; step >= 0; --step) {
    // Step 14 is seen again at index 16 and step 0 at index 30.
    EXPECT_EQ(seen[static_cast<std::size_t>(30 - step)], seen[static_cast<std::size_t>(step)])
        << step;
    EXPECT_EQ(scores[static_cast<std::size_t>(30 - step)], scores[static_cast<std::size_t>(step)]);
  }

  const auto& dialogs = platform::test::DialogsShown();
  ASSERT_GE(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].opened.caption, "How to Play Klondike");
  EXPECT_EQ(dialogs[0].opened.rect.left, 0);
  EXPECT_EQ(dialogs[0].opened.rect.top, 280);
  EXPECT_FALSE(dialogs[0].opened.Item(kIdTutorialBack)->enabled);
  EXPECT_EQ(dialogs[0].result, platform::IdOk);
}

TEST_P(KlondikeLesson, ExitHalfWayLeavesTheCardsAndTheNextDealIsShuffled) {
  std::string atExit;
  ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) { atExit = Describe(*static_cast<TCKlondike*>(gLatestGame)); })
      .Press(kIdTutorialExit);
  TCKlondike& k = Start<TCKlondike>(5);
  EXPECT_EQ(gPrefs.Tutorial[GameKlondike], 0);
  EXPECT_EQ(gKlondikeTutorial.overlay, nullptr);
  EXPECT_EQ(Describe(k), atExit);
  EXPECT_NE(atExit.find("t0 KS QH |"), std::string::npos);
  Key('N');
  EXPECT_EQ(platform::test::DialogsShown().size(), 1u);
  EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(k)));
  // The lesson's deal has AS alone in the first column; its absence tells the shuffled deal from
  // the fixed one.
  EXPECT_EQ(Describe(k).find("t0 AS |"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(DrawModes, KlondikeLesson, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "DrawThree" : "DrawOne";
                         });

// Starts an ordinary game with Autothrow off, then switches both settings before NewGame. AS lies
// open in the first column, so an automatic move made for the change would put it on its
// foundation and spoil the lesson's first step.
TEST_P(KlondikeLesson, SwitchingAutothrowOnBeforeALessonMovesNothingForIt) {
  gPrefs.Tutorial[GameKlondike] = 0;
  gPrefs.Autothrow = 0;
  gKlondikeLastAutothrow = 0;
  TCKlondike& k = Start<TCKlondike>(5);
  gPrefs.Autothrow = 1;  // F6 on, then the lesson is chosen for the same game
  gPrefs.Tutorial[GameKlondike] = 1;
  std::string atStart;
  ScriptDialog("How to Play")
      .Do([&](platform::HDialog) { atStart = Describe(k); })
      .Press(kIdTutorialExit);
  k.NewGame(0, nullptr);
  EXPECT_NE(atStart.find(std::string("t0 ") + kColumns[0]), std::string::npos) << atStart;
  EXPECT_NE(atStart.find("f0 |"), std::string::npos);
}

}  // namespace
