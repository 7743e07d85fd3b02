// The display: mode setting on the window, the fixed origin, presenting and flushing to the
// platform's screen, and giving the screen up and taking it back on (de)activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/DisplayFormat.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Video.h"
#include "render/Display.h"

namespace {

using render::Display;

// Drives a Display against the platform's test screen and checks the log of window calls, the
// rectangles sent out and the composed frame. Most tests begin with StartUp; those about pixels
// then draw on a back surface, hand it over with Present and call Flush, which brings the changes
// to the screen. Video state, its log and the 16-bit format belong to the whole process and not to
// a Display, so the fixture resets them around each test.
class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Closing comes before clearing, so that nothing the close may log ends up in the lists the
    // tests compare.
    platform::CloseVideo();
    platform::test::ClearVideoLog();
  }
  void TearDown() override {
    platform::CloseVideo();
    // One test leaves the format at 555, while the others count on 565 pixels.
    platform::SetDisplay16BitFormat(platform::Display16BitFormat::Rgb565);
  }
  static platform::Window* MainWindow() {
    // The static initialiser runs once, so the class is registered a single time and all tests
    // share one window.
    static platform::Window* window = [] {
      platform::RegisterWindowClass("display test", platform::DefWindowProc);
      return platform::CreateWindow("display test", "Tarnek's Vellora", 0, 0, 800, 600);
    }();
    return window;
  }
  // The start-up's sequence: windowed, then full screen.
  static void StartUp(Display& display) {
    // A failed ASSERT leaves only StartUp, not the test that called it, so the test goes on with a
    // display that has no valid mode.
    ASSERT_EQ(display.SetMode(MainWindow(), 800, 600, 16, 0, 1), 1) << display.modeError;
    ASSERT_EQ(display.SetMode(MainWindow(), 800, 600, 16, 1, 1), 1) << display.modeError;
    display.SetOrigin(0, 0);
    display.Fill(0);
  }
  static std::vector<std::string> Log() { return platform::test::VideoLog(); }
};

TEST_F(DisplayTest, StartUpOpensTheWindowOnceAndGoesFullScreen) {
  Display display;
  // -1 means that no mode has been set yet; afterwards the field is 0 for a window and 1 for full
  // screen.
  EXPECT_EQ(display.fullScreen, -1);
  StartUp(display);
  // The first SetMode opens the window and the second only switches it, so a second "open" here
  // would mean that the window was built again.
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
  // The size is refused here and the depth two lines below. A refusal returns 0, and the reason is
  // left in modeError.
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
    // The format is set before video is closed and started again, so that the display and the
    // surfaces made compatible with it pick it up.
    platform::SetDisplay16BitFormat(format);
    platform::CloseVideo();
    Display display;
    StartUp(display);
    render::Surface back;
    ASSERT_EQ(back.CreateCompatible(display), 1);
    EXPECT_EQ(back.Is555(), format == platform::Display16BitFormat::Rgb555 ? 1 : 0);
    const int colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808040};
    for (int i = 0; i < 5; ++i) {
      // Five bands of 120 rows fill the 600 rows exactly. Each is sampled 60 rows down, in its
      // middle, well away from its neighbours.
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

// The pixels of the frame the screen shows that differ from a 16-bit surface.
int DifferingFromShown(const render::Surface& surface) {
  const platform::Canvas& shown = platform::ComposedFrame();
  int differ = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const auto pixel = static_cast<std::uint16_t>(surface.ReadPixel(x, y));
      platform::Color expected = 0;
      // The pixel is always expanded as 565, so the helper gives a meaningful count only for
      // surfaces in that format.
      platform::Convert565(&pixel, &expected, 1);
      differ += shown.At(x, y) != expected ? 1 : 0;
    }
  }
  return differ;
}

TEST_F(DisplayTest, OnlyWhatChangedGoesToTheWindowAndTheFramesStayEqual) {
  Display display;
  StartUp(display);
  std::vector<platform::Rect> sent;
  // The callback records each rectangle that a flush sends out. It holds a reference to the local
  // vector.
  platform::SetScreenOutput([&](const platform::Rect& r) { sent.push_back(r); });
  render::Surface back, other;
  ASSERT_EQ(back.CreateCompatible(display), 1);
  ASSERT_EQ(other.CreateCompatible(display), 1);
  for (int y = 0; y < 600; ++y) {
    render::Rect row{0, y, 800, y + 1};
    // Every row gets its own colour: the largest value, 599 * 97 = 58103, fits in 16 bits, so none
    // repeats. None equals 0x1234, the card colours or the bar's 0xF800 either, so everything
    // drawn below really changes its pixels and the expected rectangles are exact.
    back.Fill(y * 97 & 0xFFFF, &row);
  }
  other.Fill(0x1234);
  render::Surface bar;
  ASSERT_EQ(bar.Create(800, 50, 16), 1);
  bar.Fill(0xF800);
  display.Present(back);
  display.Flush();
  // The first frame has been sent by now; it is dropped so that the steps count only their own
  // changes.
  sent.clear();

  const platform::Rect whole{0, 0, 800, 600};
  // The steps build on each other and must stay in this order. Changes between two flushes are
  // joined into one bounding box: cards at 10,300 to 98,432 and 600,20 to 688,152 give 10,20 to
  // 688,432.
  const struct {
    const char* name;
    std::function<void()> draw;
    std::vector<platform::Rect> expected;
  } steps[] = {
      {"a card drawn",
       [&] {
         render::Rect card{300, 200, 388, 332};
         back.Fill(0x07E0, &card);
         display.Present(back);
       },
       {{300, 200, 388, 332}}},
      {"nothing drawn", [&] { display.Present(back); }, {}},
      {"two cards drawn, one present",
       [&] {
         render::Rect a{10, 300, 98, 432}, b{600, 20, 688, 152};
         back.Fill(0x001F, &a);
         back.Fill(0x001F, &b);
         display.Present(back);
       },
       {{10, 20, 688, 432}}},
      {"the bar drawn straight onto the display",
       [&] {
         display.Present(back);
         display.Blit(bar, 0, 0, 0, 0);
       },
       {{0, 0, 800, 50}}},
      // The bar is gone from the next frame: its area comes from the back buffer again.
      {"the next present without the bar", [&] { display.Present(back); }, {{0, 0, 800, 50}}},
      {"another surface presented", [&] { display.Present(other); }, {whole}},
      {"the first one again", [&] { display.Present(back); }, {whole}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.draw();
    display.Flush();
    EXPECT_EQ(sent.size(), step.expected.size());
    // The shorter length bounds the loop, so a wrong number of rectangles is reported above
    // without reading past the end of either list.
    for (std::size_t i = 0; i < std::min(sent.size(), step.expected.size()); ++i) {
      EXPECT_EQ(sent[i].left, step.expected[i].left);
      EXPECT_EQ(sent[i].top, step.expected[i].top);
      EXPECT_EQ(sent[i].right, step.expected[i].right);
      EXPECT_EQ(sent[i].bottom, step.expected[i].bottom);
    }
    sent.clear();
  }
  EXPECT_EQ(DifferingFromShown(back), 0);
  // The bar goes onto the display only, so this time the display itself, not the back surface, has
  // to equal what is shown.
  display.Blit(bar, 0, 0, 0, 0);
  display.Flush();
  EXPECT_EQ(DifferingFromShown(display), 0);
  // An empty function takes the callback away before the vector it refers to goes out of scope.
  platform::SetScreenOutput({});
}

TEST_F(DisplayTest, DeactivationGivesTheScreenBackAndActivationRebuildsABlackPrimary) {
  Display display;
  StartUp(display);
  display.Fill(0x1234);
  platform::test::ClearVideoLog();
  display.RestoreDisplayMode();
  EXPECT_EQ(Log(), (std::vector<std::string>{"fullscreen off"}));
  // Reactivate brings full screen back but not the picture: the 0x1234 fill is gone and the
  // primary is black until the next Present. The log was not cleared in between, so it lists both
  // switches.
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
  // The log is cleared after SetMode, so that only calls made by the next two methods could show
  // up in it.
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
  // The size is the current one, so the call succeeds without touching the window.
  EXPECT_EQ(display.ChangeMode(800, 600), 1);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(display.ToggleFullScreen(), 1);
  EXPECT_EQ(display.fullScreen, 0);
  // The last argument asks for full screen, which undoes the toggle before it.
  EXPECT_EQ(display.ChangeMode(800, 600, -1, 1), 1);
  EXPECT_EQ(display.fullScreen, 1);
  EXPECT_EQ(Log(), (std::vector<std::string>{"fullscreen off", "fullscreen on"}));

  // The third argument is an upper limit: 32 still yields 16, while 8 leaves no usable depth and
  // gives -1. A frame of 1024 x 768 gives -1 whatever the limit allows.
  EXPECT_EQ(render::FindBestDisplayDepth(800, 600, 32), 16);
  EXPECT_EQ(render::FindBestDisplayDepth(640, 480, 16), 16);
  EXPECT_EQ(render::FindBestDisplayDepth(800, 600, 8), -1);
  EXPECT_EQ(render::FindBestDisplayDepth(1024, 768, 32), -1);
}

}  // namespace
