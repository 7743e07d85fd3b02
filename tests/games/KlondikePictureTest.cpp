// Pictures of Klondike as the player sees it, written as PNG files for looking at: a table in
// the middle of a game, and the How-to-Play dialog over the dimmed table of the lesson.
#include <gtest/gtest.h>

#include "cards/GameDialogs.h"
#include "platform/Screen.h"
#include "platform/VirtualKeys.h"
#include "tests/games/KlondikeTestSupport.h"
#include "tests/games/PictureSupport.h"
#include "tests/support/Png.h"

namespace {

using namespace klondiketest;

class KlondikePicture : public gameharness::Table {
 protected:
  static void PresentBackBuffer() {
    platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
  }
  static std::uint32_t Rgb(int x, int y) { return platform::ComposedFrame().At(x, y); }
};

TEST_F(KlondikePicture, ATableInTheMiddleOfAGame) {
  gPrefs.Variant[GameKlondike] = 1;  // draw three shows the waste's fan
  gPrefs.Autothrow = 1;
  TCKlondike& k = Start<TCKlondike>(31);
  for (int i = 0; i < 4; ++i) Key(platform::VkSpace);
  // Lift the waste's top card and hold it over the table, as a drag in progress.
  const TCPoint w = TopOf(*k.waste);
  Post(platform::WmLButtonDown, platform::MkLButton, w.x, w.y);
  Post(platform::WmMouseMove, platform::MkLButton, w.x + 120, w.y + 330);
  Drain();
  k.BuildScreen(0, 1);
  PresentBackBuffer();
  ASSERT_TRUE(testsupport::WritePng(platform::ComposedFrame(),
                                    testsupport::ScreenshotDir() / "klondike-mid-game.png"));
  // Each column's top card shows its face; the held card lies where the pointer took it.
  for (const TCTableau* t : k.tableau) {
    const TCPoint p = t->CardPosition(0);
    const TCCard& top = *t->Top();
    EXPECT_EQ(gBackBuffer->ReadPixel(p.x + 44, p.y + 66),
              gDeck->faces[gDeck->FaceIndex(top)]->ReadPixel(44, 66));
  }
  ASSERT_EQ(k.hand->Count(), 1);
  EXPECT_EQ(gBackBuffer->ReadPixel(k.hand->x + 44, k.hand->y + 66),
            gDeck->faces[gDeck->FaceIndex(*k.hand->Top())]->ReadPixel(44, 66));
  Post(platform::WmLButtonUp, 0, w.x + 120, w.y + 330);
  Drain();
}

TEST_F(KlondikePicture, HowToPlayOverTheDimmedTable) {
  gPrefs.Tutorial[GameKlondike] = 1;
  gKlondikeTutorial.lastStep = -1;
  bool written = false;
  std::uint32_t dark = 1, lit = 0, dialog = 0, table = 0;
  picturesupport::LessonTextsSeen texts;
  platform::test::ScriptDialog("How to Play")
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Press(kIdTutorialNext)
      .Do([&](platform::HDialog) {
        PresentBackBuffer();
        written = testsupport::WritePng(platform::ComposedFrame(),
                                        testsupport::ScreenshotDir() / "klondike-how-to-play.png");
        // Outside the uncovered piles every other pixel is black; inside column 6 the
        // table shows whole; the dialog lies over the table at (0, 280).
        dark = Rgb(700, 590) & 0xFFFFFF;
        lit = Rgb(657 + 44, 152 + 40) & 0xFFFFFF;
        dialog = Rgb(20, 300) & 0xFFFFFF;
        table = gBackBuffer->ReadPixel(20, 300);
        texts = picturesupport::LookAtLessonTexts(*gLatestGame, lessonplaces::KlondikeLabels);
      })
      .Press(kIdTutorialExit);
  Start<TCKlondike>(5);
  EXPECT_TRUE(written);
  EXPECT_EQ(dark, 0u);
  EXPECT_NE(lit, 0u);
  EXPECT_NE(dialog, 0u);
  EXPECT_EQ(table, 0u);  // (20, 300) is an even pixel of the overlay: black in the frame
  // The labels over the stock, the foundations and the columns, and the caption from (15, 400).
  EXPECT_TRUE(texts.labels);
  EXPECT_TRUE(texts.drawn);
  EXPECT_EQ(texts.firstLine.left, 15);
  EXPECT_EQ(texts.firstLine.top, 400);
}

TEST_F(KlondikePicture, TheEndOfGameDialogsOverTheTable) {
  gPrefs.Autothrow = 0;
  TCKlondike& k = Start<TCKlondike>(8);
  k.BuildScreen(1, 1);
  PresentBackBuffer();
  // The longest game name, to see that its question stays on one line.
  k.gameId = GameFrenchRevolution;
  bool written = false;
  platform::test::ScriptDialog("Congratulations!")
      .Do([&](platform::HDialog) {
        written = testsupport::WritePng(platform::ComposedFrame(),
                                        testsupport::ScreenshotDir() / "end-of-game-dialog.png");
      })
      .Press(platform::IdCancel);
  k.GameOver(static_cast<TCPile*>(nullptr), 999, 3725);
  k.gameId = GameKlondike;
  EXPECT_TRUE(written);
  const auto& shown = platform::test::DialogsShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].opened.Text(kIdPlayAgainText),
            "Your score is 999.\nYour time is 62:05.\nPlay French Revolution Again?");
}

}  // namespace
