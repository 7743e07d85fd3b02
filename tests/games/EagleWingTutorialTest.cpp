// The Eagle Wing lesson stepped with the How-to-Play dialog's buttons: the table after every
// step against the oracle's replay of the script, Back from the end to the deal with the exact
// scores, Next on to the end with the score of 35, a talon of thirteen whatever the option,
// and no card ever lost.
#include <gtest/gtest.h>

#include <string>

#include "cards/GameDialogs.h"
#include "platform/Screen.h"
#include "tests/games/EagleWingTestSupport.h"
#include "tests/support/Png.h"

namespace {

using namespace eaglewingtest;
using platform::test::ScriptDialog;

class EagleWingLesson : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    gPrefs.Tutorial[GameEagleWing] = 1;
    gPrefs.EaglewingTalon = 21;  // the lesson deals thirteen all the same
    gPrefs.Autothrow = 1;
  }
  std::vector<std::vector<std::string>> seen;
  std::vector<std::string> tables;
  bool cardsKept = true;
  void Note() {
    const auto& e = *static_cast<TCEagleWing*>(gLatestGame);
    seen.push_back(OracleLines(e));
    tables.push_back(Describe(e));
    cardsKept = cardsKept && gameharness::AllCardsOnceIn(AllPiles(e));
  }
};

TEST_F(EagleWingLesson, StepsForwardBackToTheDealAndOnToTheEnd) {
  constexpr int kLast = 16;
  auto& script = ScriptDialog("How to Play");
  script.Do([&](platform::HDialog) { Note(); });
  for (int step = 1; step <= kLast; ++step) {
    script.Press(kIdTutorialNext).Do([&](platform::HDialog) { Note(); });
  }
  for (int step = kLast - 1; step >= 0; --step) {
    script.Press(kIdTutorialBack).Do([&](platform::HDialog) { Note(); });
  }
  for (int step = 1; step <= kLast + 1; ++step) script.Press(kIdTutorialNext);
  TCEagleWing& e = Start<TCEagleWing>(5);

  EXPECT_EQ(gPrefs.Tutorial[GameEagleWing], 0);
  EXPECT_EQ(gEagleWingTutorial.overlay, nullptr);
  EXPECT_FALSE(gHowToPlayDialog);
  EXPECT_TRUE(cardsKept);
  ASSERT_EQ(static_cast<int>(seen.size()), 2 * kLast + 1);
  EXPECT_EQ(Describe(e), tables[kLast]);

  std::vector<std::vector<std::string>> expected;
  for (const std::string& line : oraclefiles::ReadLines("eaglewing-lesson.txt")) {
    if (line.rfind("step ", 0) == 0) {
      expected.emplace_back();
    } else {
      expected.back().push_back(line);
    }
  }
  ASSERT_EQ(static_cast<int>(expected.size()), kLast + 1);
  for (int step = 0; step <= kLast; ++step) {
    EXPECT_EQ(seen[static_cast<std::size_t>(step)], expected[static_cast<std::size_t>(step)])
        << "step " << step;
  }
  EXPECT_EQ(seen[0].back(), "score: 0");
  EXPECT_EQ(seen[kLast].back(), "score: 35");
  // Back gives each step back exactly, with its score (no drift), down to the deal.
  for (int step = kLast - 1; step >= 0; --step) {
    EXPECT_EQ(tables[static_cast<std::size_t>(2 * kLast - step)],
              tables[static_cast<std::size_t>(step)])
        << step;
    EXPECT_EQ(seen[static_cast<std::size_t>(2 * kLast - step)],
              seen[static_cast<std::size_t>(step)]);
  }
  const auto& dialogs = platform::test::DialogsShown();
  ASSERT_GE(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].opened.caption, "How to Play Eagle Wing");
}

TEST_F(EagleWingLesson, BackFromStepFiveReturnsBothHeartsInOneUndo) {
  std::string atFour, atFive, backAtFour;
  auto take = [](std::string& into) {
    return [&into](platform::HDialog) { into = Describe(*static_cast<TCEagleWing*>(gLatestGame)); };
  };
  ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Do(take(atFour))
      .Press(kIdTutorialNext)
      .Do(take(atFive))
      .Press(kIdTutorialBack)
      .Do(take(backAtFour))
      .Press(kIdTutorialExit);
  Start<TCEagleWing>(5);
  EXPECT_NE(atFive.find("t3 AH KH QH |"), std::string::npos) << atFive;
  EXPECT_NE(atFour.find("t0 KH QH |"), std::string::npos) << atFour;
  EXPECT_EQ(backAtFour, atFour);
}

TEST_F(EagleWingLesson, APictureOfTheLessonOverTheDimmedTable) {
  bool written = false;
  std::uint32_t dark = 1, lit = 0;
  ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) {
        platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch,
                               platform::FrameFormat::Rgb565);
        written = testsupport::WritePng(platform::ComposedFrame(),
                                        testsupport::ScreenshotDir() / "eaglewing-how-to-play.png");
        // The felt under wing 7 is dimmed; the talon's top card is uncovered.
        const auto& e = *static_cast<TCEagleWing*>(gLatestGame);
        const TCPoint top = e.talon->CardPosition(0);
        dark = platform::ComposedFrame().At(790, 420) & 0xFFFFFF;
        lit = platform::ComposedFrame().At(top.x + 44, top.y + 100) & 0xFFFFFF;
      })
      .Press(kIdTutorialExit);
  Start<TCEagleWing>(5);
  EXPECT_TRUE(written);
  EXPECT_EQ(dark, 0u);
  EXPECT_NE(lit, 0u);
}

}  // namespace
