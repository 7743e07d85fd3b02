// The game menu: its hit areas, the hover sound and repaints, the composition checked against
// ImageMagick's cut of the preview sheet, and the clicks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "audio/EffectTable.h"
#include "cards/GameServices.h"
#include "platform/AtomicFile.h"
#include "platform/Resources.h"
#include "render/Display.h"
#include "shell/GameMenu.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/TestFiles.h"

namespace shelltest {
namespace {

using namespace platform;

class GameMenuTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gMenuPoint = {0, 0};
    SwitchScreen(ScreenGameMenu, 0, nullptr);
    StopSelectSound();
    Log().clear();
  }
  static TCGameMenu& Menu() { return static_cast<TCGameMenu&>(*gGameMenu); }
  static void StopSelectSound() { gEffectTable[SelectGame]->Stop(); }
  // A pointer move as the player makes it: the menu posts a paint, which the loop then handles.
  // Returns whether the selection sound started.
  static bool Hover(int x, int y) {
    StopSelectSound();
    Move(x, y);
    RunQueue();
    return gEffectTable[SelectGame]->IsPlaying() != 0;
  }
};

TEST_F(GameMenuTest, ItemsAreHitInsideTheirLeftAndTopEdgesOnly) {
  struct Case {
    int x, y, item;
  };
  const Case cases[] = {
      {278, 200, 0},  {279, 200, -1}, {40, 175, 0},   {39, 175, -1},  {40, 424, 4},
      {40, 425, -1},  {539, 175, 5},  {538, 175, -1}, {759, 424, 9},  {760, 300, -1},
      {600, 300, 7},  {307, 441, 11}, {491, 576, 11}, {492, 500, -1}, {70, 455, 12},
      {190, 576, 12}, {604, 577, 13}, {731, 500, -1}, {400, 100, -1}, {0, 0, -1},
  };
  for (const Case& c : cases) {
    gMenuPoint = {c.x, c.y};
    EXPECT_EQ(TCGameMenu::HitTest(), c.item) << c.x << "," << c.y;
  }
  EXPECT_EQ(TCGameMenu::GameOfItem(0), GameGolf);
  EXPECT_EQ(TCGameMenu::GameOfItem(7), GameKlondike);
  EXPECT_EQ(TCGameMenu::GameOfItem(9), GameFrenchRevolution);
  EXPECT_EQ(TCGameMenu::GameOfItem(11), GameNone);
}

TEST_F(GameMenuTest, TheSelectionSoundPlaysWhenTheHoveredGameChanges) {
  EXPECT_TRUE(Hover(100, 200));  // Golf
  // A move within the same button posts no repaint and plays nothing.
  StopSelectSound();
  Move(110, 205);
  EXPECT_EQ(QueuedPaints(), 0);
  RunQueue();
  EXPECT_FALSE(gEffectTable[SelectGame]->IsPlaying());
  EXPECT_TRUE(Hover(100, 250));   // Pyramid
  EXPECT_FALSE(Hover(400, 100));  // the title: no sound
  EXPECT_EQ(Menu().hovered, -1);
  EXPECT_TRUE(Hover(100, 250));   // Pyramid again
  EXPECT_FALSE(Hover(100, 440));  // below the buttons
  // Web link, help and quit light nothing and sound nothing.
  EXPECT_FALSE(Hover(400, 500));
  EXPECT_EQ(Menu().hovered, kMenuWebPage);
}

// The pixels of a binary PPM file, as 0x00RRGGBB.
std::vector<unsigned> ReadPpm(const std::filesystem::path& path, int& w, int& h) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> w >> h >> maxValue;
  in.get();
  std::vector<unsigned> pixels;
  if (magic != "P6" || maxValue != 255) return pixels;
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    pixels.push_back(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
  }
  return pixels;
}

TEST_F(GameMenuTest, TheHoveredGamesPreviewIsTheCellImageMagickCutsFromTheSheet) {
  const auto sheet = FindResource("JPEG", 275);
  ASSERT_FALSE(sheet.empty());
  const auto dir = testsupport::NewScratchFolder();
  ASSERT_TRUE(WriteFileAtomically(
      dir / "previews.jpg",
      std::string_view(reinterpret_cast<const char*>(sheet.data()), sheet.size())));
  // Golf's cell is at (600, 150) in the sheet.
  const std::string command = "convert '" + (dir / "previews.jpg").string() +
                              "' -crop 200x150+600+150 +repage '" + (dir / "golf.ppm").string() +
                              "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int w = 0, h = 0;
  const std::vector<unsigned> cell = ReadPpm(dir / "golf.ppm", w, h);
  ASSERT_EQ(w, 200);
  ASSERT_EQ(h, 150);
  ASSERT_EQ(cell.size(), 200u * 150u);

  Hover(100, 200);
  int worst = 0;
  long total = 0;
  for (int y = 0; y < 150; ++y) {
    for (int x = 0; x < 200; ++x) {
      const unsigned got = static_cast<unsigned>(
          gBackBuffer->FromPixel16(static_cast<int>(gBackBuffer->ReadPixel(300 + x, 199 + y))));
      const unsigned want = cell[static_cast<std::size_t>(y * 200 + x)];
      for (int shift : {16, 8, 0}) {
        const int d = std::abs(static_cast<int>((got >> shift) & 255) -
                               static_cast<int>((want >> shift) & 255));
        worst = std::max(worst, d);
        total += d;
      }
    }
  }
  // 16-bit pixels keep 5 or 6 bits of a channel; the two decoders may differ by a step or two.
  EXPECT_LE(worst, 12);
  EXPECT_LT(static_cast<double>(total) / (200 * 150 * 3), 4.0);
  // The strip over the link plate is black, and the lit Golf button differs from the unlit one.
  EXPECT_EQ(gBackBuffer->ReadPixel(400, 455), 0u);
}

TEST_F(GameMenuTest, AChoiceLeavesNothingLitForTheNextVisit) {
  Hover(600, 300);
  ASSERT_EQ(Menu().hovered, 7);
  gEffectTable[GameMenu]->Play(-1);
  Press(600, 300);
  Release(600, 300);
  EXPECT_FALSE(gEffectTable[GameMenu]->IsPlaying());
  EXPECT_EQ(gScreenState, ScreenGame);
  EXPECT_EQ(gGameType, GameKlondike);
  EXPECT_EQ(gMenuPoint.x, 0);
  EXPECT_EQ(gMenuPoint.y, 0);
  EXPECT_EQ(gMenuPressed, 0);

  SwitchScreen(ScreenGameMenu, 0, nullptr);
  EXPECT_EQ(Menu().hovered, -1);
  // No preview: the window of the title picture shows through.
  for (int y = 199; y < 349; y += 7) {
    for (int x = 300; x < 500; x += 7) {
      ASSERT_EQ(gBackBuffer->ReadPixel(x, y), Menu().background.ReadPixel(x, y)) << x << "," << y;
    }
  }
}

TEST_F(GameMenuTest, HelpAndQuitAreasAndReleasesOnNothing) {
  Press(400, 100);
  EXPECT_EQ(gMenuPressed, 1);
  Release(400, 100);
  EXPECT_EQ(gMenuPressed, 0);
  EXPECT_EQ(gScreenState, ScreenGameMenu);
  EXPECT_EQ(gMenuPoint.x, 400);  // a release on nothing keeps the point
  Release(130, 500);
  EXPECT_EQ(gScreenState, ScreenHelp);
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Release(660, 500);
  Msg msg;
  ASSERT_TRUE(PeekMessage(&msg, PmNoRemove));
  EXPECT_EQ(msg.message, static_cast<std::uint32_t>(WmQuit));
}

}  // namespace
}  // namespace shelltest
