// Pictures of Canfield as the player sees it, written as PNG files for looking at: a table in
// the middle of a game of draw three with a card held over the table, and the How-to-Play
// dialog over the dimmed table of the lesson.
#include <gtest/gtest.h>

#include "cards/GameDialogs.h"
#include "platform/Screen.h"
#include "platform/VirtualKeys.h"
#include "tests/games/CanfieldTestSupport.h"
#include "tests/support/Png.h"

namespace {

using namespace canfieldtest;

class CanfieldPicture : public gameharness::Table {
 protected:
  static void PresentBackBuffer() {
    platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
  }
  static std::uint32_t Rgb(int x, int y) { return platform::ComposedFrame().At(x, y); }
};

TEST_F(CanfieldPicture, ATableInTheMiddleOfAGame) {
  gPrefs.Variant[GameCanfield] = 1;
  gPrefs.Autothrow = 1;
  TCCanfield& c = Start<TCCanfield>(2);
  for (int i = 0; i < 5; ++i) Key(platform::VkSpace);
  const TCPoint w = TopOf(*c.waste);
  Post(platform::WmLButtonDown, platform::MkLButton, w.x, w.y);
  Post(platform::WmMouseMove, platform::MkLButton, w.x + 60, w.y + 380);
  Drain();
  c.BuildScreen(0, 1);
  PresentBackBuffer();
  ASSERT_TRUE(testsupport::WritePng(platform::ComposedFrame(),
                                    testsupport::ScreenshotDir() / "canfield-mid-game.png"));
  for (const TCTableau* t : c.tableau) {
    if (t->IsEmpty()) continue;
    const TCPoint p = t->CardPosition(0);
    EXPECT_EQ(gBackBuffer->ReadPixel(p.x + 44, p.y + 66),
              gDeck->faces[gDeck->FaceIndex(*t->Top())]->ReadPixel(44, 66));
  }
  const TCPoint r = c.reserve->CardPosition(0);
  EXPECT_EQ(gBackBuffer->ReadPixel(r.x + 44, r.y + 66),
            gDeck->faces[gDeck->FaceIndex(*c.reserve->Top())]->ReadPixel(44, 66));
  Post(platform::WmLButtonUp, 0, w.x + 60, w.y + 380);
  Drain();
}

TEST_F(CanfieldPicture, HowToPlayOverTheDimmedTable) {
  gPrefs.Tutorial[GameCanfield] = 1;
  gCanfieldTutorial.lastStep = -1;
  bool written = false;
  std::uint32_t dark = 1, lit = 0;
  platform::test::ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) {
        PresentBackBuffer();
        written = testsupport::WritePng(platform::ComposedFrame(),
                                        testsupport::ScreenshotDir() / "canfield-how-to-play.png");
        // Outside the uncovered piles every other pixel is black; the emptied column 0 shows
        // whole.
        dark = Rgb(300, 590) & 0xFFFFFF;
        lit = Rgb(358 + 44, 152 + 40) & 0xFFFFFF;
      })
      .Press(kIdTutorialExit);
  Start<TCCanfield>(5);
  EXPECT_TRUE(written);
  EXPECT_EQ(dark, 0u);
  EXPECT_NE(lit, 0u);
}

}  // namespace
