// The promotion screen and the licence notice through the window messages: the two areas with
// their edges, the way back, the web link, the picture decoded once and drawn whole, and the
// licence dialog that always leads to the promotion screen; with pictures of both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cards/GameServices.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/WebLauncher.h"
#include "render/Display.h"
#include "shell/GameMenu.h"
#include "shell/PromoScreen.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace shelltest {
namespace {

using namespace platform;
namespace fs = std::filesystem;

// Starts each promotion test on the shell harness with the recorded web pages and dialogs emptied,
// so a test can compare their full contents and counts with what its own clicks caused.
class PromoScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    test::ClearWebPagesOpened();
    test::ClearDialogs();
  }
  void TearDown() override {
    test::ClearDialogs();
    ShellTest::TearDown();
  }
  // The cast is unchecked, so gPromoScreen must hold a real TCPromoScreen here. The harness puts
  // fakes in place of the options and help screens only.
  static TCPromoScreen& Promo() { return static_cast<TCPromoScreen&>(*gPromoScreen); }
  // A failed ASSERT_TRUE returns from this helper alone; the calling test is marked as failed but
  // goes on.
  static void Picture(const std::string& name) {
    ASSERT_TRUE(testsupport::WritePng(ComposedFrame(), testsupport::ScreenshotDir() / name));
  }
};

TEST_F(PromoScreenTest, TheAreasIncludeTheirEdgesAndOkIsTestedFirst) {
  struct Case {
    int x, y, area;
  };
  // Each area is probed on its corners and one pixel outside. OK takes x 587 to 674 and y 523 to
  // 596, so 674,596 hits and 675,523 misses; the link takes x 12 to 370 and y 377 to 598, so
  // 370,598 hits and 200,599 misses.
  const Case cases[] = {
      {587, 523, kPromoOk},      {674, 596, kPromoOk},      {630, 560, kPromoOk},
      {675, 523, kPromoNothing}, {586, 600, kPromoNothing}, {587, 522, kPromoNothing},
      {12, 377, kPromoLink},     {370, 598, kPromoLink},    {200, 500, kPromoLink},
      {371, 377, kPromoNothing}, {11, 500, kPromoNothing},  {200, 376, kPromoNothing},
      {200, 599, kPromoNothing}, {400, 100, kPromoNothing},
  };
  for (const Case& c : cases) {
    // HitTest takes no arguments and reads the point from gPromoPoint, so the point must be set
    // before each call.
    gPromoPoint = {c.x, c.y};
    EXPECT_EQ(TCPromoScreen::HitTest(), c.area) << c.x << "," << c.y;
  }
}

TEST_F(PromoScreenTest, OkGoesBackAndTheLinkOpensTheHomePage) {
  StartGame(GameKlondike);
  SwitchScreen(ScreenPromotion, 0, nullptr);
  ASSERT_EQ(gScreenState, ScreenPromotion);
  Press(200, 500);
  Release(200, 500);
  EXPECT_EQ(gScreenState, ScreenPromotion);
  EXPECT_EQ(test::WebPagesOpened(), std::vector<std::string>{kHomePageAddress});
  // A click outside both areas must neither leave the screen nor open a page, so the count below
  // stays at 1 from the link click.
  Press(700, 100);
  Release(700, 100);
  EXPECT_EQ(gScreenState, ScreenPromotion);
  EXPECT_EQ(test::WebPagesOpened().size(), 1u);
  // Emptied so that the BuildScreen entry checked below can only come from going back to the game.
  Log().clear();
  Press(630, 560);
  Release(630, 560);
  EXPECT_EQ(gScreenState, ScreenGame);
  EXPECT_TRUE(Logged("game1.BuildScreen(1,1)"));
}

TEST_F(PromoScreenTest, ThePictureIsDecodedOnceAndCoversTheScreen) {
  SwitchScreen(ScreenPromotion, 0, nullptr);
  ASSERT_TRUE(Promo().picture.HasPixels());
  EXPECT_EQ(Promo().picture.width, 800);
  EXPECT_EQ(Promo().picture.height, 600);
  const std::uint8_t* pixels = Promo().picture.Bits();
  // Wipes what the switch drew, so the comparison below passes only if the repaints draw the
  // picture again.
  gBackBuffer->Fill(0);
  RepaintMainWindow();
  RepaintMainWindow();
  EXPECT_EQ(Promo().picture.Bits(), pixels);  // the same picture, not decoded again
  // The back buffer holds the picture at the display's depth everywhere.
  render::Surface expected;
  // Made compatible with the back buffer, so the blit brings the picture to the same depth and the
  // pixels can be compared for exact equality.
  expected.CreateCompatible(*gBackBuffer, 800, 600);
  expected.Blit(Promo().picture, 0, 0, 0, 0);
  // Samples a grid instead of all 480000 pixels: 17 rows (0 to 592) by 20 columns (0 to 779),
  // which makes 340 points.
  for (int y = 0; y < 600; y += 37) {
    for (int x = 0; x < 800; x += 41) {
      ASSERT_EQ(gBackBuffer->ReadPixel(x, y), expected.ReadPixel(x, y)) << x << "," << y;
    }
  }
  Picture("promotion.png");
}

TEST_F(PromoScreenTest, TheLicenceNoticeLeadsToThePromotionScreenWhicheverWayItCloses) {
  struct Way {
    const char* name;
    std::function<void(test::DialogScript&)> close;
  };
  // The OK button is pressed through the id IdCancel, so it shares its id with cancelling.
  const Way ways[] = {
      {"OK", [](test::DialogScript& s) { s.Press(IdCancel); }},
      {"Esc", [](test::DialogScript& s) { s.Key(VkEscape); }},
      {"close box", [](test::DialogScript& s) { s.Close(); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ResetScreens();
    // Each way starts from the options screen, which is where OK on the promotion screen has to
    // lead back to at the end of the round.
    SwitchScreen(ScreenOptions, 0, nullptr);
    test::ClearDialogs();
    // The script must be in place before ShowLicenceNotice, because the dialog is opened and
    // answered within that call.
    test::DialogScript& script = test::ScriptDialog("License Agreement");
    // One picture is enough, so only the first way takes it. The step is added before the closing
    // one, while the dialog is still open.
    if (std::string(way.name) == "OK") {
      script.Do([](HDialog) {
        RepaintMainWindow();
        Picture("licence-agreement.png");
      });
    }
    way.close(script);
    ShowLicenceNotice();
    ASSERT_EQ(test::DialogsShown().size(), 1u);
    const test::DialogRecord& shown = test::DialogsShown()[0];
    EXPECT_EQ(shown.opened.caption, "License Agreement");
    EXPECT_FALSE(shown.unscripted);
    const std::string text = shown.opened.Text(kIdLicenceText);
    // The notice is two string resources joined with nothing between them.
    EXPECT_EQ(text, std::string(LoadString(kLicenceTextId1)) + LoadString(kLicenceTextId2));
    EXPECT_NE(text.find("Tarnek"), std::string::npos);
    EXPECT_EQ(gScreenState, ScreenPromotion);
    // OK on the promotion screen returns to the options.
    Press(630, 560);
    Release(630, 560);
    EXPECT_EQ(gScreenState, ScreenOptions);
  }
}

TEST_F(PromoScreenTest, TheGameMenusWebLinkOpensTheHomePage) {
  SwitchScreen(ScreenGameMenu, 0, nullptr);
  Move(400, 520);
  Press(400, 520);
  Release(400, 520);
  RunQueue();
  EXPECT_EQ(gScreenState, ScreenGameMenu);
  EXPECT_EQ(test::WebPagesOpened(), std::vector<std::string>{kHomePageAddress});
}

TEST_F(PromoScreenTest, NoBrowserIsToldOncePerClick) {
  // An empty folder stands for a system with no xdg-open, the second for a launcher that fails
  // with exit code 3, the third for one that succeeds.
  const fs::path empty = testsupport::NewScratchFolder();
  const fs::path failing = testsupport::NewScratchFolder();
  std::ofstream(failing / "xdg-open") << "#!/bin/sh\nexit 3\n";
  fs::permissions(failing / "xdg-open", fs::perms::owner_all);
  const fs::path working = testsupport::NewScratchFolder();
  std::ofstream(working / "xdg-open") << "#!/bin/sh\nexit 0\n";
  fs::permissions(working / "xdg-open", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  // Copied into a string, because a later setenv can invalidate the pointer that getenv returned.
  const std::string oldPath = path != nullptr ? path : "";
  test::SetRealWebLaunches(true);
  const struct {
    const fs::path& folder;
    bool told;
  } cases[] = {{empty, true}, {failing, true}, {working, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder.string());
    // PATH becomes this one folder, so an xdg-open installed on the machine cannot be found. The
    // scripts still run, as they name /bin/sh by its full path.
    setenv("PATH", c.folder.c_str(), 1);
    test::ClearMessageBoxesShown();
    SwitchScreen(ScreenPromotion, 0, nullptr);
    Press(200, 500);
    Release(200, 500);
    SwitchScreen(ScreenGameMenu, 0, nullptr);
    Move(400, 520);
    Press(400, 520);
    Release(400, 520);
    RunQueue();
    const auto& shown = test::MessageBoxesShown();
    // Each round clicks two links, one on the promotion screen and one in the game menu, so a
    // failing launch gives two boxes and a working one gives none.
    ASSERT_EQ(shown.size(), c.told ? 2u : 0u);
    for (const auto& box : shown) {
      EXPECT_EQ(box.text, std::string("No web browser could be started.\nThe web site is at ") +
                              kHomePageAddress + ".");
    }
  }
  setenv("PATH", oldPath.c_str(), 1);
  test::SetRealWebLaunches(false);
}

}  // namespace
}  // namespace shelltest
