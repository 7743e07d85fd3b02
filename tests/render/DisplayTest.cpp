// The display: mode setting on the window, the fixed origin, presenting and flushing to the
// platform's screen, and giving the screen up and taking it back on (de)activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DisplayFormat.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Video.h"
#include "render/Display.h"

namespace {

using render::Display;

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::CloseVideo();
    platform::test::ClearVideoLog();
  }
  void TearDown() override {
    platform::CloseVideo();
    platform::SetDisplay16BitFormat(platform::Display16BitFormat::Rgb565);
  }
  static platform::Window* MainWindow() {
    static platform::Window* window = [] {
      platform::RegisterWindowClass("display test", platform::DefWindowProc);
      return platform::CreateWindow("display test", "Tarnek's Vellora", 0, 0, 800, 600);
    }();
    return window;
  }
  // The start-up's sequence: windowed, then full screen.
  static void StartUp(Display& display) {
    ASSERT_EQ(display.SetMode(MainWindow(), 800, 600, 16, 0, 1), 1) << display.modeError;
    ASSERT_EQ(display.SetMode(MainWindow(), 800, 600, 16, 1, 1), 1) << display.modeError;
    display.SetOrigin(0, 0);
    display.Fill(0);
  }
  static std::vector<std::string> Log() { return platform::test::VideoLog(); }
};

TEST_F(DisplayTest, StartUpOpensTheWindowOnceAndGoesFullScreen) {
  Display display;
  EXPECT_EQ(display.fullScreen, -1);
  StartUp(display);
  EXPECT_EQ(Log(), (std::vector<std::string>{"open", "fullscreen on"}));
  EXPECT_EQ(display.fullScreen, 1);
  EXPECT_EQ(display.systemPaletteSaved, 1);
  EXPECT_EQ(display.width, 800);
  EXPECT_EQ(display.height, 600);
  EXPECT_EQ(display.bitsPerPixel, 16);
  EXPECT_EQ(display.isPrimary, 1);
  EXPECT_EQ(display.ReadPixel(400, 300), 0u);
  // The same mode again changes nothing on the window.
  ASSERT_EQ(display.SetMode(nullptr, 800, 600, 16, 1, 1), 1);
  EXPECT_EQ(Log().size(), 2u);
  // Only the program's frame can be shown.
  Display other;
  EXPECT_EQ(other.SetMode(nullptr, 1024, 768, 16, 1, 1), 0);
  EXPECT_FALSE(other.modeError.empty());
  EXPECT_EQ(other.SetMode(nullptr, 800, 600, 24, 1, 1), 0);
}

TEST_F(DisplayTest, TheOriginStaysZeroWhereThePrimaryHasTheRequestedSize) {
  Display display;
  StartUp(display);
  display.SetOrigin(100, 50);
  EXPECT_EQ(display.originX, 0);
  EXPECT_EQ(display.originY, 0);
  // A primary larger than asked (the whole desktop of a window) keeps the window's position.
  display.requestedWidth = 640;
  display.SetOrigin(100, 50);
  EXPECT_EQ(display.originX, 100);
  EXPECT_EQ(display.originY, 0);
}

TEST_F(DisplayTest, PresentedFramesReachTheScreenAtFlush) {
  for (const auto format :
       {platform::Display16BitFormat::Rgb565, platform::Display16BitFormat::Rgb555}) {
    platform::SetDisplay16BitFormat(format);
    platform::CloseVideo();
    Display display;
    StartUp(display);
    render::Surface back;
    ASSERT_EQ(back.CreateCompatible(display), 1);
    EXPECT_EQ(back.Is555(), format == platform::Display16BitFormat::Rgb555 ? 1 : 0);
    const int colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808040};
    for (int i = 0; i < 5; ++i) {
      render::Rect band{0, i * 120, 800, i * 120 + 120};
      back.Fill(back.ToPixel16(colours[i]), &band);
    }
    display.Present(back);
    display.Flush();
    const platform::Canvas& shown = platform::ComposedFrame();
    for (int i = 0; i < 5; ++i) {
      const unsigned got = shown.At(399, i * 120 + 60);
      // Compare the bits a 16-bit pixel keeps: 5 of each colour (green 6 in 565).
      const unsigned mask = format == platform::Display16BitFormat::Rgb565 ? 0xF8FCF8 : 0xF8F8F8;
      EXPECT_EQ(got & mask, static_cast<unsigned>(colours[i]) & mask) << i;
    }
  }
}

TEST_F(DisplayTest, DeactivationGivesTheScreenBackAndActivationRebuildsABlackPrimary) {
  Display display;
  StartUp(display);
  display.Fill(0x1234);
  platform::test::ClearVideoLog();
  display.RestoreDisplayMode();
  EXPECT_EQ(Log(), (std::vector<std::string>{"fullscreen off"}));
  EXPECT_EQ(display.Reactivate(), 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"fullscreen off", "fullscreen on"}));
  EXPECT_EQ(display.ReadPixel(10, 10), 0u);
  render::Surface back;
  ASSERT_EQ(back.CreateCompatible(display), 1);
  back.Fill(0xFFFF);
  display.Present(back);
  EXPECT_EQ(display.ReadPixel(799, 599), 0xFFFFu);

  // In a window neither call touches the screen.
  Display windowed;
  platform::CloseVideo();
  ASSERT_EQ(windowed.SetMode(nullptr, 800, 600, 16, 0, 1), 1);
  platform::test::ClearVideoLog();
  windowed.RestoreDisplayMode();
  EXPECT_EQ(windowed.Reactivate(), 0);
  EXPECT_TRUE(Log().empty());
}

TEST_F(DisplayTest, ALostDisplayDrawsNothingAndModesChangeOnRequest) {
  Display display;
  render::Surface back;
  ASSERT_EQ(back.Create(800, 600, 16), 1);
  display.Present(back);  // no primary yet: nothing happens
  display.Flush();
  EXPECT_FALSE(display.HasPrimary());

  StartUp(display);
  platform::test::ClearVideoLog();
  EXPECT_EQ(display.ChangeMode(800, 600), 1);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(display.ToggleFullScreen(), 1);
  EXPECT_EQ(display.fullScreen, 0);
  EXPECT_EQ(display.ChangeMode(800, 600, -1, 1), 1);
  EXPECT_EQ(display.fullScreen, 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"fullscreen off", "fullscreen on"}));

  EXPECT_EQ(render::FindBestDisplayDepth(800, 600, 32), 16);
  EXPECT_EQ(render::FindBestDisplayDepth(640, 480, 16), 16);
  EXPECT_EQ(render::FindBestDisplayDepth(800, 600, 8), -1);
  EXPECT_EQ(render::FindBestDisplayDepth(1024, 768, 32), -1);
}

}  // namespace
