// Pyramid's lesson stepped with the How-to-Play dialog's buttons, in both Autothrow settings;
// random input checked for the whole shoe after every step and undone back to the deal; a game
// saved in the middle and loaded again; and pictures of the table and of the lesson.
#include <gtest/gtest.h>

#include <random>

#include "cards/GameDialogs.h"
#include "platform/Screen.h"
#include "platform/VirtualKeys.h"
#include "tests/games/PlaySupport.h"
#include "tests/games/PyramidTestSupport.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace pyramidtest;
using platform::test::ScriptDialog;

class PyramidPlay : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    platform::test::SetTickStepPerReading(40);
    gPrefs.Autothrow = 0;
    gPyramidLastAutothrow = 0;
    gPyramidTutorial.lastStep = -1;
  }
  static int Score() { return gScoreKeeper.Score(-1); }
};

class PyramidLesson : public PyramidPlay, public testing::WithParamInterface<int> {};

TEST_P(PyramidLesson, StepsForwardBackToTheDealAndOnToTheEnd) {
  gPrefs.Autothrow = GetParam();
  gPyramidLastAutothrow = -1;
  gPrefs.Tutorial[GamePyramid] = 1;
  TCPyramid* game = nullptr;
  std::vector<std::string> seen;
  std::vector<int> scores;
  std::vector<int> seconds;
  auto note = [&](platform::HDialog) {
    game = static_cast<TCPyramid*>(gLatestGame);
    seen.push_back(Describe(*game));
    scores.push_back(Score());
    seconds.push_back(gScoreKeeper.Time(-1));
  };
  auto& script = ScriptDialog("How to Play");
  script.Do(note);
  for (int step = 1; step <= 16; ++step) script.Press(kIdTutorialNext).Do(note);
  for (int step = 15; step >= 0; --step) script.Press(kIdTutorialBack).Do(note);
  for (int step = 1; step <= 17; ++step) script.Press(kIdTutorialNext);
  TCPyramid& p = Start<TCPyramid>(5);

  ASSERT_EQ(seen.size(), 33u);
  // The deal as the lesson tells it.
  const std::string& dealt = seen[0];
  EXPECT_NE(dealt.find("t0 AH |"), std::string::npos) << dealt;
  const char* bottom[7] = {"4H", "6D", "2D", "KH", "9S", "3C", "7C"};
  for (int j = 0; j < 7; ++j) {
    EXPECT_NE(dealt.find("t" + std::to_string(21 + j) + " " + bottom[j] + " |"), std::string::npos);
  }
  EXPECT_NE(dealt.find("TCd | waste"), std::string::npos);  // the stock's top
  EXPECT_NE(dealt.find("f0 | hand |"), std::string::npos);
  // The scripted moves: both Kings and seven pairs, 80 points.
  EXPECT_NE(seen[1].find("f0 KHd |"), std::string::npos);
  EXPECT_NE(seen[3].find("f0 KHd 6Dd 7Cd 4Hd 9Sd |"), std::string::npos);
  EXPECT_NE(seen[5].find("waste TC |"), std::string::npos);
  EXPECT_EQ(scores[16], 80);
  EXPECT_NE(seen[16].find("QHd ADd |"), std::string::npos);
  // Back gives every step back exactly, both halves of each pair, at five seconds each.
  for (int step = 15; step >= 0; --step) {
    const std::size_t back = static_cast<std::size_t>(32 - step);
    EXPECT_EQ(seen[back], seen[static_cast<std::size_t>(step)]) << step;
    EXPECT_EQ(scores[back], scores[static_cast<std::size_t>(step)]);
    EXPECT_GE(seconds[back], seconds[back - 1] + 5);
  }
  // Next past the last step ends the lesson and leaves its table for normal play.
  EXPECT_EQ(gPrefs.Tutorial[GamePyramid], 0);
  EXPECT_EQ(gPyramidTutorial.overlay, nullptr);
  EXPECT_EQ(Describe(p).substr(0, 40), seen[16].substr(0, 40));
  EXPECT_EQ(Score(), 80);
  EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(p)));
  const auto& dialogs = platform::test::DialogsShown();
  ASSERT_GE(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].opened.caption, "How to Play Pyramid");
}

INSTANTIATE_TEST_SUITE_P(Autothrow, PyramidLesson, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& param) {
                           return param.param ? "On" : "Off";
                         });

TEST_F(PyramidPlay, RandomInputKeepsTheWholeShoeAndUndoesBackToTheDeal) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    gPrefs.Autothrow = static_cast<int>(seed % 2);
    gPrefs.Hints = 1;
    TCPyramid& p = Start<TCPyramid>(seed * 7919);
    auto point = [&]() -> TCPoint {
      switch (rng() % 5) {
        case 0:
          return On(*p.stock);
        case 1:
          return On(*p.waste);
        case 2:
          return On(*p.foundation);
        case 3:
          return {static_cast<int>(rng() % 800), static_cast<int>(rng() % 600)};
        default:
          return OnPlace(p, static_cast<int>(rng() % 28));
      }
    };
    for (int step = 0; step < 120; ++step) {
      playsupport::RandomStep(rng, point);
      ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(p))) << step << Describe(p);
      ASSERT_GE(Score(), 0);
      ASSERT_LE(Score(), 999);
      if (gScoreKeeper.IsFinished()) break;
    }
  }
  // Play undone move by move gives the deal back.
  gPrefs.Autothrow = 0;
  TCPyramid& p = Start<TCPyramid>(99);
  const std::string dealt = Describe(p);
  std::mt19937 rng(7);
  for (int step = 0; step < 80; ++step) {
    const int k = static_cast<int>(rng() % 28);
    Click(OnPlace(p, k).x, OnPlace(p, k).y);
    if (rng() % 3 == 0) Click(On(*p.stock).x, On(*p.stock).y);
  }
  ASSERT_GT(p.history->Count(), 5);
  while (p.history->Count() > 0) Key('Z');
  Click(kFelt.x, kFelt.y);
  EXPECT_EQ(Describe(p), dealt);
  EXPECT_EQ(Score(), 0);
}

TEST_F(PyramidPlay, AGameSavedInTheMiddleLoadsBackWithItsUndoList) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::canonical(testsupport::NewScratchFolder());
  TCPyramid& p = Start<TCPyramid>(4242);
  const std::string dealt = Describe(p);
  for (int i = 0; i < 9; ++i) {
    Key(platform::VkSpace);
    for (int k = 21; k < 28; ++k) Click(OnPlace(p, k).x, OnPlace(p, k).y);
  }
  Click(kFelt.x, kFelt.y);
  ASSERT_GT(p.history->Count(), 8);
  platform::test::AdvanceTicks(30000);
  platform::test::SetTickStepPerReading(1);  // the clock as good as stands still from here
  const playsupport::Snapshot saved = playsupport::Take(p);
  playsupport::SaveAs(folder / "middle.tsc");
  ASSERT_TRUE(fs::exists(folder / "middle.tsc"));
  for (int i = 0; i < 4; ++i) Key(platform::VkSpace);
  playsupport::Open(folder / "middle.tsc");
  EXPECT_EQ(playsupport::Take(p), saved);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  // The loaded undo list takes the game back to its deal, pairs two cards at a time.
  while (p.history->Count() > 0) Key('Z');
  Click(kFelt.x, kFelt.y);
  EXPECT_EQ(Describe(p), dealt);
  EXPECT_EQ(Score(), 0);
}

class PyramidPicture : public PyramidPlay {
 protected:
  static void PresentBackBuffer() {
    platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
  }
};

TEST_F(PyramidPicture, ATableInTheMiddleOfAGame) {
  TCPyramid& p = Start<TCPyramid>(31);
  for (int i = 0; i < 3; ++i) Key(platform::VkSpace);
  for (int k = 21; k < 28; ++k) Click(OnPlace(p, k).x, OnPlace(p, k).y);
  // The waste's card selected, a bottom card lifted and held over the table.
  Click(On(*p.waste).x, On(*p.waste).y);
  const TCPoint at = OnPlace(p, 27);
  Post(platform::WmLButtonDown, platform::MkLButton, at.x, at.y);
  Post(platform::WmMouseMove, platform::MkLButton, at.x + 60, at.y + 120);
  Drain();
  p.BuildScreen(0, 1);
  PresentBackBuffer();
  ASSERT_TRUE(testsupport::WritePng(platform::ComposedFrame(),
                                    testsupport::ScreenshotDir() / "pyramid-mid-game.png"));
  // Every free pyramid card shows its face whole.
  for (int k = 0; k < TCPyramid::kPyramidCards; ++k) {
    if (p.piles[k]->IsEmpty() || !p.IsPileFree(k)) continue;
    const TCCard& c = *p.piles[k]->Top();
    EXPECT_EQ(gBackBuffer->ReadPixel(p.piles[k]->x + 44, p.piles[k]->y + 100),
              gDeck->faces[gDeck->FaceIndex(c)]->ReadPixel(44, 100))
        << k;
  }
  Post(platform::WmLButtonUp, 0, at.x + 60, at.y + 120);
  Drain();
}

TEST_F(PyramidPicture, HowToPlayOverTheDimmedTable) {
  gPrefs.Tutorial[GamePyramid] = 1;
  bool written = false;
  std::uint32_t dark = 1, lit = 0;
  ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) {
        PresentBackBuffer();
        written = testsupport::WritePng(platform::ComposedFrame(),
                                        testsupport::ScreenshotDir() / "pyramid-how-to-play.png");
        dark = platform::ComposedFrame().At(500, 20) & 0xFFFFFF;
        lit = platform::ComposedFrame().At(224 + 44, 309 + 100) & 0xFFFFFF;  // pile 22
      })
      .Press(kIdTutorialExit);
  Start<TCPyramid>(5);
  EXPECT_TRUE(written);
  EXPECT_EQ(dark, 0u);
  EXPECT_NE(lit, 0u);
}

}  // namespace
