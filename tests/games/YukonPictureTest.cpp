// Pictures of Yukon as the player sees it, written as PNG files for looking at: a table in the
// middle of a game with a run held over the table, and the How-to-Play dialog over the dimmed
// table of the lesson.
#include <gtest/gtest.h>

#include "tests/games/PictureSupport.h"
#include "tests/games/YukonTestSupport.h"

namespace {

using namespace yukontest;
using namespace picturesupport;

class YukonPicture : public gameharness::Table {};

TEST_F(YukonPicture, ATableInTheMiddleOfAGame) {
  gPrefs.Autothrow = 1;
  TCYukon& y = Start<TCYukon>(4);
  // A few moves of the solved game, then a run of three lifted and held over the table.
  for (const oraclefiles::Move& m : oraclefiles::ReadMoves("yukon-won-4.txt")) {
    if (y.history->Count() >= 12) break;
    if (m.kind != "CC") continue;
    const TCPile& from = *y.tableau[m.args.at(0)];
    const TCPile& to = *y.tableau[m.args.at(2)];
    if (from.Count() < m.args.at(1)) continue;
    const TCPoint a = CardOf(from, m.args.at(1) - 1);
    Drag(a.x, a.y, TopOf(to).x - 34, TopOf(to).y - 12);
  }
  const TCTableau* from = y.tableau[0];
  for (const TCTableau* t : y.tableau) {
    if (t->Count() >= 3 && t->CardAt(t->Count() - 3).faceUp) from = t;
  }
  const TCPoint run = CardOf(*from, 2);
  Post(platform::WmLButtonDown, platform::MkLButton, run.x, run.y);
  Post(platform::WmMouseMove, platform::MkLButton, run.x + 40, run.y + 120);
  Drain();
  y.BuildScreen(0, 1);
  PresentBackBuffer();
  ASSERT_TRUE(WriteFrame("yukon-mid-game.png"));
  ASSERT_EQ(y.hand->Count(), 3);
  EXPECT_EQ(gBackBuffer->ReadPixel(y.hand->x + 44, y.hand->y + 10),
            gDeck->faces[gDeck->FaceIndex(y.hand->CardAt(0))]->ReadPixel(44, 10));
  Post(platform::WmLButtonUp, 0, run.x + 40, run.y + 120);
  Drain();
}

TEST_F(YukonPicture, HowToPlayOverTheDimmedTable) {
  gPrefs.Tutorial[GameYukon] = 1;
  gYukonTutorial.lastStep = -1;
  bool written = false;
  std::uint32_t dark = 1, lit = 0;
  LessonTextsSeen texts;
  // Column 2 from its Jack of Spades is uncovered; the rest of the table is dimmed.
  LessonPicture(
      "yukon-how-to-play.png", 3,
      [&](TCGame& game) {
        texts = LookAtLessonTexts(game, lessonplaces::YukonLabels);
        dark = FrameRgb(400, 590);
        const TCPoint jack = static_cast<TCYukon&>(game).tableau[2]->CardPosition(2);
        lit = FrameRgb(jack.x + 44, jack.y + 60);
      },
      written);
  Start<TCYukon>(5);
  EXPECT_TRUE(written);
  EXPECT_EQ(dark, 0u);
  EXPECT_NE(lit, 0u);
  // "Foundation" and "Tableau" at their places; the caption from (15, 400).
  EXPECT_TRUE(texts.labels);
  EXPECT_TRUE(texts.drawn);
  EXPECT_EQ(texts.firstLine.left, 15);
  EXPECT_EQ(texts.firstLine.top, 400);
}

}  // namespace
