// Pictures of Perpetual Motion as the player sees it, written as PNG files for looking at: a
// table in the middle of a game with a card held over it, and the How-to-Play dialog over the
// dimmed table of the lesson.
#include <gtest/gtest.h>

#include "cards/GameDialogs.h"
#include "platform/Screen.h"
#include "tests/games/PerpetualMotionTestSupport.h"
#include "tests/games/PictureSupport.h"
#include "tests/support/Png.h"

namespace {

using namespace perpetualtest;
using perpetualtest::Table;

class PerpetualMotionPicture : public Table {
 protected:
  static void PresentBackBuffer() {
    platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
  }
  static std::uint32_t Rgb(int x, int y) { return platform::ComposedFrame().At(x, y) & 0xFFFFFF; }
};

TEST_F(PerpetualMotionPicture, ATableInTheMiddleOfAGame) {
  TCPerpetualMotion& g = Deal(1);
  for (int i = 0; i < 7; ++i) ClickPile(*g.stock);
  for (int i = 1; i < 4; ++i) ClickPile(*g.tableau[i]);
  ASSERT_GE(g.history->Count(), 7);
  // Lift the last pile's top card and hold it over the table, as a drag in progress.
  const TCPoint p = TopOf(*g.tableau[3]);
  Post(platform::WmLButtonDown, platform::MkLButton, p.x, p.y);
  Post(platform::WmMouseMove, platform::MkLButton, p.x - 150, p.y + 250);
  Drain();
  g.BuildScreen(0, 1);
  PresentBackBuffer();
  ASSERT_TRUE(testsupport::WritePng(
      platform::ComposedFrame(), testsupport::ScreenshotDir() / "perpetual-motion-mid-game.png"));
  // Each pile's top card shows its face; the draw pile's show their backs.
  for (const TCTableau* t : g.tableau) {
    if (t->IsEmpty() || g.hand->source == t) continue;
    const TCPoint c = t->CardPosition(0);
    EXPECT_EQ(gBackBuffer->ReadPixel(c.x + 44, c.y + 66),
              gDeck->faces[gDeck->FaceIndex(*t->Top())]->ReadPixel(44, 66));
  }
  ASSERT_EQ(g.hand->Count(), 1);
  EXPECT_EQ(gBackBuffer->ReadPixel(g.hand->x + 44, g.hand->y + 66),
            gDeck->faces[gDeck->FaceIndex(*g.hand->Top())]->ReadPixel(44, 66));
  Post(platform::WmLButtonUp, 0, p.x - 150, p.y + 250);
  Drain();
}

TEST_F(PerpetualMotionPicture, HowToPlayOverTheDimmedTable) {
  gPrefs.Tutorial[GamePerpetualMotion] = 1;
  gPrefs.Autothrow = 1;
  PresentToPlatformFrame();
  bool written = false;
  std::uint32_t dark = 1, lit = 0;
  picturesupport::LessonTextsSeen texts;
  auto& script = platform::test::ScriptDialog("How to Play");
  for (int i = 0; i < 9; ++i) script.Press(kIdTutorialNext);
  script.Do([&](platform::HDialog) {
    written =
        testsupport::WritePng(platform::ComposedFrame(),
                              testsupport::ScreenshotDir() / "perpetual-motion-how-to-play.png");
    dark = Rgb(500, 590);
    lit = Rgb(58 + 44, 8 + 5 * 8 + 60);  // tableau 0's ten of clubs, the caption's card
    texts = picturesupport::LookAtLessonTexts(*gLatestGame, lessonplaces::PerpetualMotionLabels);
  });
  script.Press(kIdTutorialExit);
  Start<TCPerpetualMotion>(5);
  EXPECT_TRUE(written);
  EXPECT_EQ(dark, 0u);
  EXPECT_NE(lit, 0u);
  // "Draw" under the draw pile's middle, "Discard", "Tableau" under the fullest pile, and the
  // caption from (15, 300).
  EXPECT_TRUE(texts.labels);
  EXPECT_TRUE(texts.drawn);
  EXPECT_EQ(texts.firstLine.left, 15);
  EXPECT_EQ(texts.firstLine.top, 300);
}

}  // namespace
