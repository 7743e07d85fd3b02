// Golf's lesson stepped with the How-to-Play dialog's buttons, in both Autothrow settings;
// random input checked for the whole shoe after every step; a hole saved in the middle and
// loaded again; and pictures of the table with its score card and of the lesson.
#include <gtest/gtest.h>

#include <random>

#include "cards/GameDialogs.h"
#include "platform/Screen.h"
#include "tests/games/GolfTestSupport.h"
#include "tests/games/PlaySupport.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace golftest;
using platform::test::ScriptDialog;

class GolfPlay : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    platform::test::SetTickStepPerReading(40);
    gPrefs.Autothrow = 0;
    gGolfLastAutothrow = 0;
    gGolfTutorial.lastStep = -1;
    gGolfHole = -1;
  }
  static int Strokes() { return gScoreKeeper.Score(-1); }
};

class GolfLesson : public GolfPlay, public testing::WithParamInterface<int> {};

TEST_P(GolfLesson, PlaysOneRankApartAndBackToTheDealInEitherAutothrowSetting) {
  gPrefs.Autothrow = GetParam();
  gGolfLastAutothrow = -1;
  gPrefs.Tutorial[GameGolf] = 1;
  TCGolf* game = nullptr;
  std::vector<std::string> seen;
  std::vector<int> strokes;
  std::vector<int> records;
  auto note = [&](platform::HDialog) {
    game = static_cast<TCGolf*>(gLatestGame);
    seen.push_back(Describe(*game));
    strokes.push_back(Strokes());
    records.push_back(game->history->Count());
  };
  auto& script = ScriptDialog("How to Play");
  script.Do(note);
  for (int step = 1; step <= 13; ++step) script.Press(kIdTutorialNext).Do(note);
  for (int step = 12; step >= 0; --step) script.Press(kIdTutorialBack).Do(note);
  for (int step = 1; step <= 14; ++step) script.Press(kIdTutorialNext);
  TCGolf& g = Start<TCGolf>(5);

  ASSERT_EQ(seen.size(), 27u);
  // The deal as the lesson tells it. With Autothrow on the new hole's automatic moves turn the
  // nine of clubs onto the discard; with it off the discard stays empty until step 10 turns
  // the stock's top card.
  const bool on = GetParam() != 0;
  EXPECT_NE(seen[0].find("t0 AH 8D 4S 4H TC |"), std::string::npos) << seen[0];
  EXPECT_NE(seen[0].find("t6 TD JD KD 7C QH |"), std::string::npos);
  EXPECT_NE(seen[0].find(on ? "waste 9C |" : "waste |"), std::string::npos) << seen[0];
  EXPECT_EQ(strokes[0], on ? 19 : 18);
  EXPECT_NE(seen[10].find(on ? "waste 9C TC 9H 8C 7S 6D 5S 4H 3C 2D TH |"
                             : "waste TC 9H 8C 7S 6D 5S 4H 3C 2D 9C |"),
            std::string::npos)
      << seen[10];
  // After the thirteen plays: 8 strokes and 15 cards in the stock with Autothrow on; the
  // discard's cards from the columns each one rank from the card under them.
  EXPECT_EQ(strokes[13], on ? 8 : 7);
  EXPECT_EQ(g.stock->Count(), on ? 15 : 16);
  EXPECT_EQ(Strokes(), on ? 8 : 7);
  ASSERT_EQ(g.discard->Count(), on ? 14 : 13);
  for (int i = 1; on && i < g.discard->Count(); ++i) {
    if (i == 10) continue;  // the stock's ten of hearts
    const int d = g.discard->CardAt(i).rank - g.discard->CardAt(i - 1).rank;
    EXPECT_TRUE(d == 1 || d == -1) << i;
  }
  EXPECT_EQ(g.discard->Top()->rank, RankKing);
  // Each Back takes back exactly one record and shows the step before it as it was.
  for (int step = 12; step >= 0; --step) {
    const std::size_t back = static_cast<std::size_t>(26 - step);
    EXPECT_EQ(seen[back], seen[static_cast<std::size_t>(step)]) << step;
    EXPECT_EQ(strokes[back], strokes[static_cast<std::size_t>(step)]);
    EXPECT_EQ(records[back], records[back - 1] - 1);
  }
  EXPECT_EQ(gPrefs.Tutorial[GameGolf], 0);
  EXPECT_EQ(gGolfTutorial.overlay, nullptr);
  const auto& dialogs = platform::test::DialogsShown();
  ASSERT_GE(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].opened.caption, "How to Play Golf");
  EXPECT_EQ(dialogs[0].opened.rect.top, 0);
}

INSTANTIATE_TEST_SUITE_P(Autothrow, GolfLesson, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& param) {
                           return param.param ? "On" : "Off";
                         });

TEST_F(GolfPlay, RandomInputKeepsTheWholeShoe) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    gPrefs.Autothrow = static_cast<int>(seed % 2);
    gPrefs.Hints = 1;
    TCGolf& g = Start<TCGolf>(seed * 6007);
    auto point = [&]() -> TCPoint {
      const auto pick = static_cast<int>(rng() % 10);
      if (pick < 7) return TopOf(*g.tableau[pick]);
      if (pick == 7) return TopOf(*g.stock);
      if (pick == 8) return TopOf(*g.discard);
      return {static_cast<int>(rng() % 800), static_cast<int>(rng() % 600)};
    };
    for (int step = 0; step < 120; ++step) {
      playsupport::RandomStep(rng, point);
      ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(g))) << step << Describe(g);
      ASSERT_GE(Strokes(), -17);
      ASSERT_LE(Strokes(), 35);
      if (gScoreKeeper.IsFinished()) break;
    }
  }
}

TEST_F(GolfPlay, AHoleSavedInTheMiddleLoadsBackWithItsUndoList) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::canonical(testsupport::NewScratchFolder());
  TCGolf& g = Start<TCGolf>(777);
  const std::string dealt = Describe(g);
  for (int i = 0; i < 6; ++i) {
    platform::test::AdvanceTicks(1000);
    Key(platform::VkSpace);
    for (const TCTableau* column : g.tableau) {
      if (!column->IsEmpty() && g.CanPlay(*column->Top()))
        Click(TopOf(*column).x, TopOf(*column).y);
    }
  }
  Click(10, 400);  // lets go of a card left selected
  ASSERT_GT(g.history->Count(), 5);
  platform::test::SetTickStepPerReading(1);
  const playsupport::Snapshot saved = playsupport::Take(g);
  const int hole = gGolfHole;
  playsupport::SaveAs(folder / "hole.tsc");
  ASSERT_TRUE(fs::exists(folder / "hole.tsc"));
  Key(platform::VkSpace);
  Key(platform::VkSpace);
  playsupport::Open(folder / "hole.tsc");
  EXPECT_EQ(playsupport::Take(g), saved);
  EXPECT_EQ(gGolfHole, hole);  // the round goes on from the running program's counter
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  while (g.history->Count() > 0) Key('Z');
  EXPECT_EQ(Describe(g), dealt);
  EXPECT_EQ(Strokes(), 18);
}

class GolfPicture : public GolfPlay {
 protected:
  static void PresentBackBuffer() {
    platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
  }
};

TEST_F(GolfPicture, ATableInTheMiddleOfARound) {
  gPrefs.Autothrow = 1;
  gGolfLastAutothrow = 1;
  TCGolf& g = Start<TCGolf>(0, false);
  ScriptDialog("Congratulations!").Press(platform::IdOk);
  ScriptDialog("Congratulations!").Press(platform::IdOk);
  g.NewGame(0, nullptr);
  // Two holes played out, the third under way.
  for (int h = 0; h < 2; ++h) {
    const int hole = gGolfHole;
    for (int guard = 0; guard < 100 && gGolfHole == hole; ++guard) {
      bool played = false;
      for (const TCTableau* column : g.tableau) {
        if (!column->IsEmpty() && g.CanPlay(*column->Top())) {
          Click(TopOf(*column).x, TopOf(*column).y);
          played = true;
          break;
        }
      }
      if (!played) Key(platform::VkSpace);
    }
  }
  ASSERT_EQ(gGolfHole, 2);
  for (int i = 0; i < 3; ++i) Key(platform::VkSpace);
  g.BuildScreen(1, 1);
  PresentBackBuffer();
  ASSERT_TRUE(testsupport::WritePng(platform::ComposedFrame(),
                                    testsupport::ScreenshotDir() / "golf-mid-round.png"));
  for (const TCTableau* column : g.tableau) {
    if (column->IsEmpty()) continue;
    const TCPoint p = column->CardPosition(0);
    EXPECT_EQ(gBackBuffer->ReadPixel(p.x + 44, p.y + 66),
              gDeck->faces[gDeck->FaceIndex(*column->Top())]->ReadPixel(44, 66));
  }
}

TEST_F(GolfPicture, HowToPlayOverTheDimmedTable) {
  gPrefs.Tutorial[GameGolf] = 1;
  bool written = false;
  ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) {
        PresentBackBuffer();
        written = testsupport::WritePng(platform::ComposedFrame(),
                                        testsupport::ScreenshotDir() / "golf-how-to-play.png");
      })
      .Press(kIdTutorialExit);
  Start<TCGolf>(5);
  EXPECT_TRUE(written);
}

}  // namespace
