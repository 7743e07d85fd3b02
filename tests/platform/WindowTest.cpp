// The real window: SDL events become the program's messages by the Windows rules the program
// relies on, and the window shows the presented frame in its surface (SDL's dummy video
// driver stands in for a screen).
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Video.h"
#include "tests/platform/TestWindow.h"

namespace {

using namespace platform;

// One translated message with its point already unpacked from lParam. Messages that carry no
// point, such as WmClose, are expected with 0, 0.
struct Got {
  std::uint32_t message;
  WParam wParam;
  int x, y;
  bool operator==(const Got&) const = default;
};

// Opens no video: the helpers push made-up events into SDL's own queue, PumpRealEvents turns them
// into messages, and PeekMessage reads those back. Nothing is translated until a pump, so a test
// decides which events are handled together.
class SdlTranslation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes the window on the first call and, on each call, drops the procedure that an earlier
    // test may have left set.
    testwindow::Main(nullptr);
    test::ResetMessages();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Clears events that are already queued, so that Drain returns only what the test pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // SDL_PushEvent copies the event and returns 1 when it is queued; 0 means a filter dropped it.
  // The assertion ends only this helper, not the test that called it.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  static void Click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    Button(true, x, y, button);
    Button(false, x, y, button);
    // Pumped at once, so the press is translated before the test moves its clock on. Queued clicks
    // would all be translated at one time and the gaps lost.
    detail::PumpRealEvents(0);
  }
  static void Motion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    Push(e);
  }
  static void Key(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    Push(e);
  }
  static void WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Push(e);
  }
  // Everything queued so far, in order.
  static std::vector<Got> Drain() {
    detail::PumpRealEvents(0);
    std::vector<Got> got;
    Msg msg;
    while (PeekMessage(&msg, PmRemove)) {
      // Character messages come along with key presses and would disturb the expected lists, so
      // they are left out, as is WmQuit.
      if (msg.message == WmQuit || msg.message == WmChar) continue;
      got.push_back({msg.message, msg.wParam, PointX(msg.lParam), PointY(msg.lParam)});
    }
    return got;
  }
  static std::vector<std::uint32_t> Kinds(const std::vector<Got>& got) {
    std::vector<std::uint32_t> kinds;
    for (const Got& g : got) kinds.push_back(g.message);
    return kinds;
  }
};

TEST_F(SdlTranslation, TheSecondPressOfAQuickClosePairIsADoubleClick) {
  struct Case {
    const char* name;
    std::uint32_t gapMs;
    int dx;
    Uint8 button;
    std::vector<std::uint32_t> expected;  // three presses
  };
  // Both limits are inclusive: 500 ms and 4 px still pair, 501 ms or 5 px don't. The distance is
  // from press to press, so with dx 4 the clicks land at 100, 104 and 108. After a double click
  // the count starts anew, which makes the third press a plain one.
  const std::vector<Case> cases = {
      {"300 ms apart",
       300,
       0,
       SDL_BUTTON_LEFT,
       {WmLButtonDown, WmLButtonUp, WmLButtonDblClk, WmLButtonUp, WmLButtonDown, WmLButtonUp}},
      {"500 ms and 4 px still pair",
       500,
       4,
       SDL_BUTTON_LEFT,
       {WmLButtonDown, WmLButtonUp, WmLButtonDblClk, WmLButtonUp, WmLButtonDown, WmLButtonUp}},
      {"too slow",
       501,
       0,
       SDL_BUTTON_LEFT,
       {WmLButtonDown, WmLButtonUp, WmLButtonDown, WmLButtonUp, WmLButtonDown, WmLButtonUp}},
      {"too far",
       100,
       5,
       SDL_BUTTON_LEFT,
       {WmLButtonDown, WmLButtonUp, WmLButtonDown, WmLButtonUp, WmLButtonDown, WmLButtonUp}},
      {"right button",
       300,
       0,
       SDL_BUTTON_RIGHT,
       {WmRButtonDown, WmRButtonUp, WmRButtonDblClk, WmRButtonUp, WmRButtonDown, WmRButtonUp}},
  };
  // Frozen, so that the gaps are exact.
  test::SetTickStepPerReading(0);
  for (const Case& c : cases) {
    test::ResetMessages();
    // Ten seconds, far over the limit, so the first press of a case can't pair with the last press
    // of the case before.
    test::AdvanceTicks(10'000);
    for (int press = 0; press < 3; ++press) {
      Click(100 + press * c.dx, 100, c.button);
      test::AdvanceTicks(c.gapMs);
    }
    EXPECT_EQ(Kinds(Drain()), c.expected) << c.name;
  }
  // Puts the running clock back for the tests that follow.
  test::SetTickStepPerReading(1);
}

TEST_F(SdlTranslation, MouseMessagesCarryTheButtonsOfTheirOwnEventAndStayInTheFrame) {
  // SDL keeps the modifier state globally and it ends up in wParam, so it is set to a known value
  // first and cleared again after use.
  SDL_SetModState(KMOD_NONE);
  Motion(10, 20, 0);
  Button(true, 10, 20);
  // Points outside the 800 by 600 frame are moved to its nearest edge: (-30, 700) becomes (0,
  // 599), and the release at (900, -5) becomes (799, 0).
  Motion(-30, 700, SDL_BUTTON_LMASK);
  Button(false, 900, -5);
  Motion(12, 22, 0);
  // Shift goes down after the events are queued but before they are translated, so it may appear
  // in their flags. The comparison below therefore looks at the button bits only.
  SDL_SetModState(KMOD_LSHIFT);
  const std::vector<Got> got = Drain();
  SDL_SetModState(KMOD_NONE);
  const std::vector<Got> expected = {
      {WmMouseMove, 0, 10, 20},         {WmLButtonDown, MkLButton, 10, 20},
      {WmMouseMove, MkLButton, 0, 599}, {WmLButtonUp, 0, 799, 0},
      {WmMouseMove, 0, 12, 22},
  };
  // The events were all translated in one go: the flags of each are its own, not the last.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].message, expected[i].message) << i;
    EXPECT_EQ(got[i].wParam & (MkLButton | MkRButton), expected[i].wParam) << i;
    EXPECT_EQ(got[i].x, expected[i].x) << i;
    EXPECT_EQ(got[i].y, expected[i].y) << i;
  }
  // With Shift down before the motion is queued, the whole wParam is compared: button and Shift
  // together.
  SDL_SetModState(KMOD_LSHIFT);
  Motion(5, 5, SDL_BUTTON_LMASK);
  const std::vector<Got> shifted = Drain();
  SDL_SetModState(KMOD_NONE);
  ASSERT_EQ(shifted.size(), 1u);
  EXPECT_EQ(shifted[0].wParam, WParam{MkLButton | MkShift});
}

TEST_F(SdlTranslation, KeysAreVirtualKeyCodesAndControlIsReadAtRelease) {
  Key(true, SDLK_LCTRL);
  Key(true, SDLK_z);
  detail::PumpRealEvents(0);
  Msg msg;
  std::vector<std::uint32_t> ups;
  bool controlAtZ = false;
  // All the releases, Control's included, are pumped before the first message is read.
  Key(false, SDLK_z);
  Key(false, SDLK_LCTRL);
  Key(false, SDLK_ESCAPE);
  Key(false, SDLK_F1);
  Key(false, SDLK_F6);
  Key(false, SDLK_SPACE);
  Key(false, SDLK_BACKSPACE);
  Key(false, SDLK_LEFT);
  detail::PumpRealEvents(0);
  while (PeekMessage(&msg, PmRemove)) {
    if (msg.message != WmKeyUp) continue;
    ups.push_back(static_cast<std::uint32_t>(msg.wParam));
    // Control's release has already been translated here but its message is still waiting, and
    // IsKeyDown must say the key is down. Key state thus follows the messages taken out, not the
    // events pumped in.
    if (msg.wParam == 'Z') controlAtZ = IsKeyDown(VkControl);
  }
  // Letters come as capitals, and F6 is VkF1 + 5 because the function keys are numbered in a row.
  // The keys from Escape on were never pressed, yet their releases are delivered.
  EXPECT_EQ(ups, (std::vector<std::uint32_t>{'Z', VkControl, VkEscape, VkF1, VkF1 + 5, VkSpace,
                                             VkBack, VkLeft}));
  EXPECT_TRUE(controlAtZ);
  EXPECT_FALSE(IsKeyDown(VkControl));
}

TEST_F(SdlTranslation, FocusLossAndMinimisingAreOneDeactivationAndCloseIsClose) {
  // Losing focus deactivates, so minimising after it adds nothing, and focus gained while
  // minimised is held back until the restore. The second minimise deactivates without any loss of
  // focus. Six window events give four activation messages.
  WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  WindowEvent(SDL_WINDOWEVENT_RESTORED);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  const std::vector<Got> expected = {{WmActivateApp, 0, 0, 0},
                                     {WmActivateApp, 1, 0, 0},
                                     {WmActivateApp, 0, 0, 0},
                                     {WmActivateApp, 1, 0, 0},
                                     {WmClose, 0, 0, 0}};
  EXPECT_EQ(Drain(), expected);
}

TEST_F(SdlTranslation, AChordTypedWithControlLiftedFirstStillHasControl) {
  // The order a tool like xdotool types Ctrl+Z in: Control goes up just before the letter.
  Key(true, SDLK_LCTRL);
  // Z is pressed while Control is down; N is pressed after Control has gone up. Only the first may
  // count as a chord.
  Key(true, SDLK_z);
  Key(false, SDLK_LCTRL);
  Key(false, SDLK_z);
  Key(true, SDLK_n);
  Key(false, SDLK_n);
  detail::PumpRealEvents(0);
  std::string seen;
  Msg msg;
  while (PeekMessage(&msg, PmRemove)) {
    if (msg.message != WmKeyUp || msg.wParam == VkControl) continue;
    seen += static_cast<char>(msg.wParam);
    // When Z's release is read, Control's own release has already been taken out, so the answer
    // has to come from what was held earlier. The '-' after N shows that it doesn't stick to later
    // keys.
    seen += ControlHeldForKeyUp(static_cast<std::uint32_t>(msg.wParam)) ? '+' : '-';
  }
  EXPECT_EQ(seen, "Z+N-");
}

TEST_F(SdlTranslation, ALoopSleepingWithNoTimerWakesForAMessageFromAnotherThread) {
  SelectBackend(Backend::Real);
  // The delay gives this thread time to fall asleep in GetMessage first, so that the post has to
  // wake it.
  std::thread poster([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    PostMessageFromAnyThread(testwindow::Main(nullptr), WmUser + 7, 42, 0);
  });
  // With no timer set, the wait has no time limit; only input or the posted message can end it.
  EXPECT_EQ(detail::WaitBeforeNextTimer(), detail::kWaitForInput);
  Msg msg;
  ASSERT_TRUE(GetMessage(&msg));
  // The poster must be finished before the backend is switched under it.
  poster.join();
  SelectBackend(Backend::Test);
  EXPECT_EQ(msg.message, WmUser + 7);
  EXPECT_EQ(msg.wParam, 42u);
}

// Runs the real backend on SDL's dummy video driver for one test.
class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL chooses its video driver when video starts, so this must be set before a test calls
    // OpenVideo.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SelectBackend(Backend::Real);
  }
  void TearDown() override {
    // Needed when an assertion leaves the test early; after a full run it is a second close. It
    // comes before the switch, while the real backend is still selected.
    CloseVideo();
    SelectBackend(Backend::Test);
    unsetenv("SDL_VIDEODRIVER");
  }
};

TEST_F(RealWindow, ShowsTheFrameItIsGivenAndSwitchesFullScreen) {
  std::string error;
  ASSERT_TRUE(OpenVideo("Tarnek's Vellora", &error)) << error;
  ASSERT_TRUE(HasScreenOutput());
  // A 565 pattern: every red, green and blue level somewhere.
  std::vector<std::uint16_t> frame(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // Red follows x, green follows y, and blue changes from one 32 by 64 tile to the next. At
      // (33, 65) they are 1, 1 and 2, which makes 0x0822.
      frame[y * kScreenWidth + x] =
          static_cast<std::uint16_t>((x % 32) << 11 | (y % 64) << 5 | ((x / 32 + y / 64) % 32));
    }
  }
  // The pitch is in bytes: two for each pixel of a row.
  PresentFrame(frame.data(), kScreenWidth * 2, FrameFormat::Rgb565);
  FlushScreenOutput();
  const std::vector<unsigned> shown = test::ReadWindowPixels();
  ASSERT_EQ(shown.size(), frame.size());
  // Mismatches are counted, so a wrong conversion gives one failure instead of one for each pixel.
  int wrong = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const unsigned p = frame[i];
    // Moves each channel to the top of its byte in 0xRRGGBB: 0x0822 becomes 0x080410.
    const unsigned want = (p >> 11) << 19 | ((p >> 5) & 63) << 10 | (p & 31) << 3;
    // Compare the top 5, 6 and 5 bits: SDL replicates the high bits into the low ones.
    if ((shown[i] & 0xF8FCF8) != want) ++wrong;
  }
  EXPECT_EQ(wrong, 0);

  SetFullScreen(true);
  EXPECT_TRUE(IsFullScreen());
  SetFullScreen(false);
  EXPECT_FALSE(IsFullScreen());
  // The cursors must differ, or the check after SetCursor would pass without proving anything.
  EXPECT_NE(ArrowCursor(), HintCursor());
  SetCursor(HintCursor());
  EXPECT_EQ(CurrentCursor(), HintCursor());
  SetCursor(ArrowCursor());
  CloseVideo();
  EXPECT_FALSE(VideoOpen());
  EXPECT_FALSE(HasScreenOutput());
}

}  // namespace
