// Spiderette under random input, checking after every step that the 52 cards are all there
// exactly once and undoing it all back to the deal; a game saved in the middle and loaded
// again; and pictures of a table mid-game and of the lesson over the dimmed table.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "cards/GameDialogs.h"
#include "platform/FileDialog.h"
#include "platform/Screen.h"
#include "platform/VirtualKeys.h"
#include "tests/games/RandomInput.h"
#include "tests/games/SpideretteTestSupport.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace spiderettetest;
using gameharness::AllCardsOnceIn;
namespace fs = std::filesystem;

// Three tests that each deal a seeded table, drive it with posted mouse and key messages, and
// mostly compare its text description from before with the one after. They share global state: the
// preferences, the score keeper and the current game, so a test that picks a rule set does it
// before the deal. Answers for a dialog are scripted before the key or the start that opens it.
class SpideretteMore : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    platform::test::SetTickStepPerReading(40);  // short glides
  }
};

TEST_F(SpideretteMore, RandomPlayKeepsEveryCardAndUndoesBackToTheDeal) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // Seeds 1 to 12 meet all four pairs of settings: 3 and 9 give variant 1 with Autothrow, 6 and
    // 12 variant 0 with it. Random steps switch Autothrow, so it is set afresh for each seed.
    gPrefs.Variant[GameSpiderette] = static_cast<int>(seed % 2);
    gPrefs.Autothrow = static_cast<int>(seed % 3 == 0);
    std::mt19937 rng(seed);
    TCSpiderette& s = Deal(seed);
    const std::string dealt = Describe(s);
    for (int step = 0; step < 300; ++step) {
      randominput::RandomStep(*this, s, rng);
      ASSERT_TRUE(AllCardsOnceIn(AllPiles(s))) << "step " << step << " " << Describe(s);
      ASSERT_TRUE(gScoreKeeper.GetScore() >= 0 && gScoreKeeper.GetScore() <= 999);
      if (gCurrentGame.get() != &s) break;  // a won game dealt again
    }
    // A game dealt anew has another table and undo list, so the comparison with this deal would
    // mean nothing.
    if (gCurrentGame.get() != &s) continue;
    Click(50, 500);
    // The cap ends the loop even if an undo leaves its record in place; the comparison below then
    // fails instead of the test hanging.
    for (int i = 0; i < 2000 && s.history->Count() > 0; ++i) Key('Z');
    if (!s.hand->IsEmpty()) Click(50, 500);
    EXPECT_EQ(Describe(s), dealt);
    EXPECT_EQ(gScoreKeeper.GetScore(), 0);
  }
}

TEST_F(SpideretteMore, AGameSavedInTheMiddleLoadsBackWithItsUndoList) {
  // Replaces the fixture's 40, because the seconds are compared exactly after the load.
  platform::test::SetTickStepPerReading(1);  // the clock read as the file is written
  const fs::path folder = fs::canonical(testsupport::NewScratchFolder());
  for (int full : {0, 1}) {
    SCOPED_TRACE(full);
    gPrefs.Variant[GameSpiderette] = full;
    TCSpiderette& s = Deal(4242);
    const std::string dealt = Describe(s);
    std::mt19937 rng(7);
    // Steps 0, 20 and 40 ask for a row, at most 21 of the 24 stock cards.
    for (int i = 0; i < 60; ++i) {
      DragCard(*s.tableau[rng() % 7], 0, *s.tableau[rng() % 7]);
      if (i % 20 == 0) Key(platform::VkSpace);
      platform::test::AdvanceTicks(3000);
    }
    Click(50, 500);
    ASSERT_GT(s.history->Count(), 3);
    const std::string table = Describe(s);
    const int score = Score();
    const int seconds = gScoreKeeper.Time(-1);
    const int moves = s.history->Count();
    // One file per rule set, so the second save has no file to replace and raises no question.
    const fs::path file = folder / ("middle" + std::to_string(full) + ".tsc");
    platform::test::ScriptDialog().Type(platform::FdName, file.string()).Key(platform::VkReturn);
    Key('S');
    ASSERT_TRUE(fs::exists(file));

    // Changes made after the save, which the load has to take away again.
    for (int i = 0; i < 3; ++i) Key(platform::VkSpace);
    platform::test::ScriptDialog().Type(platform::FdName, file.string()).Key(platform::VkReturn);
    Key('O');
    EXPECT_EQ(Describe(s), table);
    EXPECT_EQ(Score(), score);
    EXPECT_EQ(gScoreKeeper.Time(-1), seconds);
    EXPECT_EQ(s.history->Count(), moves);
    // A row deal refused for an empty column also shows a box, so this covers the Space keys above
    // too.
    EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
    // Undo works on the loaded records, back to the deal with its score.
    while (s.history->Count() > 0) Key('Z');
    EXPECT_EQ(Describe(s), dealt);
    EXPECT_EQ(Score(), 0);
  }
}

TEST_F(SpideretteMore, PicturesOfATableMidGameAndOfTheLesson) {
  auto present = [] {
    platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
  };
  TCSpiderette& s = Deal(31);
  Key(platform::VkSpace);
  Key(platform::VkSpace);
  // A run lifted and held over the table, as a drag in progress.
  const TCPoint p = Spot(*s.tableau[3]);
  Post(platform::WmLButtonDown, platform::MkLButton, p.x, p.y);
  Post(platform::WmMouseMove, platform::MkLButton, p.x + 60, p.y + 200);
  Drain();
  s.BuildScreen(0, 1);
  present();
  ASSERT_TRUE(testsupport::WritePng(platform::ComposedFrame(),
                                    testsupport::ScreenshotDir() / "spiderette-mid-game.png"));
  // The centre pixel of each top card must match the same pixel of its face picture; the lift may
  // have emptied a column.
  for (const TCTableau* t : s.tableau) {
    if (t->IsEmpty()) continue;
    const TCPoint at = t->CardPosition(0);
    EXPECT_EQ(gBackBuffer->ReadPixel(at.x + 44, at.y + 66),
              gDeck->faces[gDeck->FaceIndex(*t->Top())]->ReadPixel(44, 66));
  }
  Post(platform::WmLButtonUp, 0, p.x + 60, p.y + 200);
  Drain();

  gPrefs.Tutorial[GameSpiderette] = 1;
  // These start at values that fail the checks below, in case the scripted step never runs.
  bool written = false;
  std::uint32_t dark = 1, lit = 0;
  platform::test::ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) {
        present();
        written = testsupport::WritePng(
            platform::ComposedFrame(), testsupport::ScreenshotDir() / "spiderette-how-to-play.png");
        // The mask keeps the three colour bytes; the corner must be fully black, the second point
        // must not.
        dark = platform::ComposedFrame().At(790, 590) & 0xFFFFFF;
        lit = platform::ComposedFrame().At(208 + 44, 8 + 30) & 0xFFFFFF;
      })
      .Press(kIdTutorialExit);
  Start<TCSpiderette>(5);
  EXPECT_TRUE(written);
  EXPECT_EQ(dark, 0u);
  EXPECT_NE(lit, 0u);
}

}  // namespace
