// The Canfield lesson in both draw modes and both scorings, stepped with the How-to-Play
// dialog's buttons: the fixed deal, the table after the scripted steps, the lesson's score,
// Back all the way to the deal, Next past the end, and Exit half-way.
#include <gtest/gtest.h>

#include <string>

#include "cards/GameDialogs.h"
#include "tests/games/CanfieldTestSupport.h"

namespace {

using namespace canfieldtest;
using platform::test::ScriptDialog;

class CanfieldLesson : public gameharness::Table,
                       public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  bool Three() const { return std::get<0>(GetParam()); }
  bool Vegas() const { return std::get<1>(GetParam()); }
  void SetUp() override {
    gameharness::Table::SetUp();
    gPrefs.Variant[GameCanfield] = Three() ? 1 : 0;
    gPrefs.CanfieldScoring = Vegas() ? 1 : 0;
    gPrefs.Tutorial[GameCanfield] = 1;
    gPrefs.Autothrow = 1;
    gCanfieldTutorial.lastStep = -1;
  }
  std::vector<std::string> seen;
  std::vector<int> scores;
  void Note(TCCanfield& c) {
    seen.push_back(Describe(c));
    scores.push_back(gScoreKeeper.Score(-1));
    EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(c))) << seen.size() - 1;
  }
  bool Has(int i, const std::string& text) const {
    return seen[static_cast<std::size_t>(i)].find(text) != std::string::npos;
  }
};

TEST_P(CanfieldLesson, StepsForwardAndBackToTheDealAndOnToTheEnd) {
  auto& script = ScriptDialog("How to Play");
  TCCanfield* game = nullptr;
  script.Do([&](platform::HDialog) {
    game = static_cast<TCCanfield*>(gLatestGame);
    Note(*game);
  });
  for (int step = 1; step <= 14; ++step) {
    script.Press(kIdTutorialNext).Do([&](platform::HDialog) { Note(*game); });
  }
  for (int step = 13; step >= 0; --step) {
    script.Press(kIdTutorialBack).Do([&](platform::HDialog) { Note(*game); });
  }
  for (int step = 1; step <= 15; ++step) script.Press(kIdTutorialNext);
  TCCanfield& c = Start<TCCanfield>(5);

  ASSERT_EQ(seen.size(), 29u);
  const int start = Vegas() ? -52 : 0;
  // The deal: the same columns, reserve and base card in both decks, and no points for it.
  EXPECT_TRUE(Has(0, "t0 KC | t1 7H | t2 2S | t3 AD |")) << seen[0];
  EXPECT_TRUE(Has(0, "r0 8Sd JDd 4Hd 6Dd 2Dd KHd 9Sd 3Cd 7Cd TCd 9Hd 5Sd TS |"));
  EXPECT_TRUE(Has(0, "f0 7S |"));
  EXPECT_EQ(scores[0], start);
  EXPECT_EQ(c.BaseRank(), 6);
  // The steps.
  EXPECT_TRUE(Has(1, "f1 7H |"));
  EXPECT_TRUE(Has(2, "t1 TS |"));
  EXPECT_TRUE(Has(2, "5S |"));
  EXPECT_TRUE(Has(3, "t0 | t1 TS | t2 2S | t3 AD KC |"));
  EXPECT_TRUE(Has(5, "t1 TS 9H |"));
  EXPECT_TRUE(Has(6, "t2 2S AD KC | t3 |"));
  EXPECT_TRUE(Has(7, "t3 TC |"));
  EXPECT_TRUE(Has(8, "f2 7C |"));
  EXPECT_TRUE(Has(9, Three() ? "waste 3H JH 8C | shown 3" : "waste 8C | shown 1"));
  EXPECT_TRUE(Has(10, "f2 7C 8C |"));
  EXPECT_TRUE(Has(10, Three() ? "waste 3H JH | shown 2" : "waste | shown 1"));
  EXPECT_TRUE(Has(12, "t2 2S AD KC QH |"));
  EXPECT_TRUE(Has(14, "f2 7C 8C 9C |"));
  EXPECT_EQ(scores[14], start + (Vegas() ? 20 : 80));
  // Back undoes each step exactly, down to the deal.
  for (int step = 13; step >= 0; --step) {
    EXPECT_EQ(seen[static_cast<std::size_t>(28 - step)], seen[static_cast<std::size_t>(step)])
        << step;
    EXPECT_EQ(scores[static_cast<std::size_t>(28 - step)], scores[static_cast<std::size_t>(step)]);
  }
  // Next past the last step ended the lesson and left the cards for normal play.
  EXPECT_EQ(gPrefs.Tutorial[GameCanfield], 0);
  EXPECT_EQ(gCanfieldTutorial.overlay, nullptr);
  EXPECT_EQ(Describe(c), seen[14]);
  const auto& dialogs = platform::test::DialogsShown();
  ASSERT_GE(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].opened.caption, "How to Play Canfield");
  EXPECT_EQ(dialogs[0].opened.rect.right, 800);
  EXPECT_EQ(dialogs[0].opened.rect.bottom, 600);
}

TEST_P(CanfieldLesson, ExitHalfWayLeavesTheCardsForPlay) {
  std::string atExit;
  ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) { atExit = Describe(*static_cast<TCCanfield*>(gLatestGame)); })
      .Press(kIdTutorialExit);
  TCCanfield& c = Start<TCCanfield>(5);
  EXPECT_EQ(gPrefs.Tutorial[GameCanfield], 0);
  EXPECT_EQ(gCanfieldTutorial.overlay, nullptr);
  EXPECT_EQ(Describe(c), atExit);
  EXPECT_NE(atExit.find("t3 AD KC |"), std::string::npos);
  // The game goes on by the rules: the reserve fills the open column at the next move.
  Click(TopOf(*c.stock).x, TopOf(*c.stock).y);
  EXPECT_FALSE(c.tableau[0]->IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(DrawsAndScorings, CanfieldLesson,
                         testing::Combine(testing::Bool(), testing::Bool()), [](const auto& param) {
                           return std::string(std::get<0>(param.param) ? "DrawThree" : "DrawOne") +
                                  (std::get<1>(param.param) ? "Vegas" : "Standard");
                         });

}  // namespace
