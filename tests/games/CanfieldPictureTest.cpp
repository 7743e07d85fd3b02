// Pictures of Canfield as the player sees it, written as PNG files for looking at: a table in
// the middle of a game of draw three with a card held over the table, and the How-to-Play
// dialog over the dimmed table of the lesson.
#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"
#include "tests/games/CanfieldTestSupport.h"
#include "tests/games/PictureSupport.h"

namespace {

using namespace canfieldtest;
using namespace picturesupport;

class CanfieldPicture : public gameharness::Table {};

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
  ASSERT_TRUE(WriteFrame("canfield-mid-game.png"));
  // Each column's and the reserve's top card shows its face.
  std::vector<const TCPile*> tops(c.tableau, c.tableau + 4);
  tops.push_back(c.reserve);
  for (const TCPile* pile : tops) {
    if (pile->IsEmpty()) continue;
    const TCPoint p = pile->CardPosition(0);
    EXPECT_EQ(gBackBuffer->ReadPixel(p.x + 44, p.y + 66),
              gDeck->faces[gDeck->FaceIndex(*pile->Top())]->ReadPixel(44, 66));
  }
  Post(platform::WmLButtonUp, 0, w.x + 60, w.y + 380);
  Drain();
}

TEST_F(CanfieldPicture, HowToPlayOverTheDimmedTable) {
  gPrefs.Tutorial[GameCanfield] = 1;
  gCanfieldTutorial.lastStep = -1;
  bool written = false;
  std::uint32_t dark = 1, lit = 0;
  LessonTextsSeen texts;
  // Outside the uncovered piles every other pixel is black; the emptied column 0 shows whole.
  LessonPicture(
      "canfield-how-to-play.png", 3,
      [&](TCGame& game) {
        texts = LookAtLessonTexts(game, lessonplaces::CanfieldLabels);
        dark = FrameRgb(300, 590);
        lit = FrameRgb(358 + 44, 152 + 40);
      },
      written);
  Start<TCCanfield>(5);
  EXPECT_TRUE(written);
  EXPECT_EQ(dark, 0u);
  EXPECT_NE(lit, 0u);
  // The four labels at their places; the caption's lines start at x 15.
  EXPECT_TRUE(texts.labels);
  EXPECT_TRUE(texts.drawn);
  EXPECT_EQ(texts.firstLine.left, 15);
}

}  // namespace
