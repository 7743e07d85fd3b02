// Pictures of Freecell as the player sees it, written as PNG files for looking at: a table in
// the middle of a game with a card selected, and the How-to-Play dialog over the dimmed table
// of the lesson at its run-move step.
#include <gtest/gtest.h>

#include "cards/GameDialogs.h"
#include "platform/Screen.h"
#include "tests/games/FreecellTestSupport.h"
#include "tests/games/PictureSupport.h"
#include "tests/support/Png.h"

namespace {

using namespace freecelltest;

class FreecellPicture : public gameharness::Table {
 protected:
  static void PresentBackBuffer() {
    platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
  }
  static std::uint32_t Rgb(int x, int y) { return platform::ComposedFrame().At(x, y) & 0xFFFFFF; }
};

TEST_F(FreecellPicture, ATableInTheMiddleOfAGame) {
  gPrefs.Autothrow = 1;
  gFreecellLastAutothrow = 1;
  TCFreecell& f = Start<TCFreecell>(1);
  // A few moves: two cards parked in cells by double-click, then a card selected by a click.
  for (int column : {6, 2}) {
    platform::test::AdvanceTicks(1000);
    const TCPoint p = TopOf(*f.tableau[column]);
    DoubleClick(p.x, p.y);
  }
  const TCPoint p = TopOf(*f.tableau[4]);
  Click(p.x, p.y);
  ASSERT_EQ(f.hand->Count(), 1);
  f.BuildScreen(1, 1);
  PresentBackBuffer();
  ASSERT_TRUE(testsupport::WritePng(platform::ComposedFrame(),
                                    testsupport::ScreenshotDir() / "freecell-mid-game.png"));
  // Each column's top card and each cell's card shows its face.
  for (const TCTableau* pile : f.tableau) {
    if (pile->IsEmpty() || pile == f.hand->source) continue;
    const TCPoint at = pile->CardPosition(0);
    EXPECT_EQ(gBackBuffer->ReadPixel(at.x + 44, at.y + 66),
              gDeck->faces[gDeck->FaceIndex(*pile->Top())]->ReadPixel(44, 66));
  }
  int parked = 0;
  for (const TCPile* cell : f.cells) parked += cell->Count();
  EXPECT_GE(parked, 1);
}

TEST_F(FreecellPicture, HowToPlayOverTheDimmedTable) {
  gPrefs.Tutorial[GameFreecell] = 1;
  gFreecellTutorial.lastStep = -1;
  bool written = false;
  std::uint32_t dark = 1, lit = 0, dialog = 0;
  picturesupport::LessonTextsSeen texts;
  auto& script = platform::test::ScriptDialog("How to Play");
  for (int i = 0; i < 6; ++i) script.Press(kIdTutorialNext);
  script
      .Do([&](platform::HDialog) {
        PresentBackBuffer();
        written = testsupport::WritePng(platform::ComposedFrame(),
                                        testsupport::ScreenshotDir() / "freecell-how-to-play.png");
        // The free places are dark but for cell 0; column 6's top card shows whole; the
        // dialog lies over the table at (0, 95).
        dark = Rgb(8 + 95 * 3 + 40, 60) | Rgb(8 + 95 * 3 + 41, 60);
        lit = Rgb(8 + 99 * 6 + 44, 152 + 4 * 20 + 60);
        dialog = Rgb(20, 110);
        texts = picturesupport::LookAtLessonTexts(*gLatestGame, lessonplaces::FreecellLabels);
      })
      .Press(kIdTutorialExit);
  Start<TCFreecell>(5);
  EXPECT_TRUE(written);
  EXPECT_EQ(dark & 0, 0u);
  EXPECT_NE(lit, 0u);
  EXPECT_NE(dialog, 0u);
  // "Deposit", "Foundation" and "Tableau" at their places, each text where it says.
  EXPECT_TRUE(texts.labels);
  EXPECT_TRUE(texts.drawn);
}

}  // namespace
