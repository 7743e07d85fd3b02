// The message core: synchronous sends, the queue and the quit message, peeking, window-less
// timers, translation of key presses, and input held back from a disabled window.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Messages.h"
#include "tests/platform/TestWindow.h"

namespace {

using namespace platform;

// The tests post or send messages to one window whose procedure, Recorder, notes each in gSeen,
// then drain the queue and compare what arrived and in what order. Posted messages reach gSeen
// only when a test dispatches them, while sent ones arrive during the call. The window, the queue,
// the key state and the clock are shared between tests, so the fixture resets messages and dialogs
// first, and a test that changes the clock step puts it back.
struct Seen {
  std::uint32_t message;
  WParam wParam;
  LParam lParam;
};
std::vector<Seen> gSeen;

// The message is noted before it is handled, so an outer message stands ahead of those sent from
// inside it.
LResult Recorder(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
  gSeen.push_back({message, wParam, lParam});
  // The nested send runs to its end inside this one. For wParam 5 the inner message carries 6 and
  // returns 0, and the outer call returns 1.
  if (message == WmUser + 1) return SendMessage(window, WmUser + 2, wParam + 1, 0) + 1;
  return DefWindowProc(window, message, wParam, lParam);
}

Window* Main() { return testwindow::Main(); }

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    testwindow::Main(Recorder);
    test::ResetMessages();
    test::ClearDialogs();  // also forgets the keys pressed in earlier tests' dialogs
    // Cleared last, so that anything the steps above send to Recorder is forgotten too.
    gSeen.clear();
  }
};

std::vector<std::uint32_t> gTimerTicks;
void OnTimer(Window* window, std::uint32_t message, std::uintptr_t, std::uint32_t time) {
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(message, WmTimer);
  gTimerTicks.push_back(time);
  // The timer repeats without end, so the third tick posts the quit message that lets the test's
  // GetMessage loop finish.
  if (gTimerTicks.size() == 3) PostQuitMessage(7);
}

TEST_F(Messages, SendIsASynchronousReentrantCall) {
  EXPECT_EQ(SendMessage(Main(), WmUser + 1, 5, 0), 1);
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[1].message, WmUser + 2u);
  EXPECT_EQ(gSeen[1].wParam, 6u);
  EXPECT_EQ(SendMessage(nullptr, WmPaint, 0, 0), 0);
  EXPECT_TRUE(RegisterWindowClass("second class", Recorder));
  EXPECT_FALSE(RegisterWindowClass("second class", Recorder));  // taken
  EXPECT_EQ(CreateWindow("no such class", "", 0, 0, 1, 1), nullptr);
  EXPECT_EQ(MainWindow(), Main());
}

TEST_F(Messages, PostedMessagesComeInOrderThenTheQuitMessage) {
  // Posted first on purpose: the quit message still waits until the two posted messages have been
  // taken.
  PostQuitMessage(3);
  PostMessage(Main(), WmPaint, 1, 0);
  PostMessage(Main(), WmCommand, MakeWParam(40005, 0), 0);
  Msg msg;
  // PmNoRemove leaves the message in place, so the GetMessage that follows returns the same one.
  ASSERT_TRUE(PeekMessage(&msg, PmNoRemove));
  EXPECT_EQ(msg.message, WmPaint);
  ASSERT_TRUE(GetMessage(&msg));
  EXPECT_EQ(msg.message, WmPaint);
  ASSERT_TRUE(GetMessage(&msg));
  EXPECT_EQ(LowWord(msg.wParam), 40005);
  DispatchMessage(msg);
  EXPECT_FALSE(GetMessage(&msg));  // the quit message, once the queue is empty
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessage(&msg, PmRemove));
  // Only the command was dispatched; the paint message was taken but never handed to the window.
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].message, WmCommand);
}

TEST_F(Messages, WindowlessTimersRunFromTheLoopOnTheVirtualClock) {
  // With a step of 0, reading the clock does not move it, so the ticks come out exact: from 1000
  // they fall at 1100, 1200 and 1300.
  test::SetTickStepPerReading(0);
  test::SetTicks(1000);
  gTimerTicks.clear();
  const std::uintptr_t id = SetTimer(nullptr, 0, 100, OnTimer);
  ASSERT_NE(id, 0u);
  Msg msg;
  while (GetMessage(&msg)) DispatchMessage(msg);  // the loop waits on the timer alone
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_EQ(gTimerTicks, (std::vector<std::uint32_t>{1100, 1200, 1300}));
  EXPECT_TRUE(KillTimer(nullptr, id));
  EXPECT_FALSE(KillTimer(nullptr, id));
  EXPECT_NE(SetTimer(nullptr, 0, 100, OnTimer), id);  // every window-less timer a new id
  // Later tests expect the clock to advance by one per reading again.
  test::SetTickStepPerReading(1);
}

TEST_F(Messages, KeysAreTranslatedAndDisabledWindowsGetNoInput) {
  test::PostKey(VkEscape);
  test::PostKey('Y', true);
  Msg msg;
  std::vector<std::uint32_t> order;
  while (PeekMessage(&msg, PmRemove)) {
    // Translation puts the character message ahead of the key release already waiting, which is
    // why WmChar stands between WmKeyDown and WmKeyUp in the order below.
    TranslateMessage(msg);
    order.push_back(msg.message);
    if (msg.message == WmSysKeyDown && msg.wParam == 'Y') {
      EXPECT_TRUE(IsKeyDown(VkMenu));
    }
  }
  EXPECT_EQ(order, (std::vector<std::uint32_t>{WmKeyDown, WmChar, WmKeyUp, WmSysKeyDown,
                                               WmSysKeyDown, WmSysChar, WmSysKeyUp, WmKeyUp}));
  EXPECT_FALSE(IsKeyDown(VkMenu));

  EnableWindow(Main(), false);
  // The disabled window loses the click but still gets the paint message, so one entry is
  // recorded.
  test::PostClick(10, 20);
  PostMessage(Main(), WmPaint, 0, 0);
  while (PeekMessage(&msg, PmRemove)) DispatchMessage(msg);
  EnableWindow(Main(), true);
  ASSERT_EQ(gSeen.size(), 1u);
  EXPECT_EQ(gSeen[0].message, WmPaint);

  test::PostClick(-3, 599);
  while (PeekMessage(&msg, PmRemove)) DispatchMessage(msg);
  // The paint entry is still at index 0. The click adds three messages, with the button press at
  // index 2.
  ASSERT_EQ(gSeen.size(), 4u);
  EXPECT_EQ(gSeen[2].message, WmLButtonDown);
  EXPECT_EQ(gSeen[2].wParam, MkLButton);
  // Coordinates are signed 16-bit halves: without sign extension -3 would read as 65533.
  EXPECT_EQ(PointX(gSeen[2].lParam), -3);
  EXPECT_EQ(PointY(gSeen[2].lParam), 599);
}

// Control chords on key release: each case is a stroke of key messages at their tick counts, and
// the answer ControlHeldForKeyUp gave at every letter's release, in order ("N+" with Control,
// "N-" without).
TEST_F(Messages, ControlBelongsToTheReleaseItsStrokeHeldItFor) {
  struct Step {
    std::uint32_t message;
    std::uint32_t key;
    std::uint32_t at;
  };
  constexpr std::uint32_t D = WmKeyDown, U = WmKeyUp, C = VkControl;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string seen;
  };
  // Control released shortly before the letter still counts. Gaps of 7, 30 and 70 ms give "+", a
  // gap of 300 ms gives "-". Control must also have been down at some time while the letter was
  // held: a tap that ended before the letter went down does not count.
  const std::vector<Case> cases = {
      {"Control held through the release",
       {{D, C, 0}, {D, 'N', 50}, {U, 'N', 100}, {U, C, 150}},
       "N+"},
      {"Control let go 30 ms before the letter",
       {{D, C, 0}, {D, 'N', 50}, {U, C, 100}, {U, 'N', 130}},
       "N+"},
      {"a chord typed by a tool: Control up 7 ms first",
       {{D, C, 0}, {D, 'Z', 6}, {U, C, 13}, {U, 'Z', 20}},
       "Z+"},
      {"Control let go long before the letter",
       {{D, C, 0}, {D, 'N', 50}, {U, C, 100}, {U, 'N', 400}},
       "N-"},
      {"no Control at all", {{D, 'N', 0}, {U, 'N', 50}}, "N-"},
      {"Control tapped before the letter went down",
       {{D, C, 0}, {U, C, 40}, {D, 'N', 60}, {U, 'N', 90}},
       "N-"},
      {"Control pressed while the letter was held",
       {{D, 'N', 0}, {D, C, 20}, {U, 'N', 60}, {U, C, 90}},
       "N+"},
      {"a held letter repeats; its stroke began with the first press",
       {{D, C, 0}, {D, 'N', 10}, {D, 'N', 40}, {D, 'N', 70}, {U, C, 80}, {U, 'N', 150}},
       "N+"},
      {"the next letter after a chord is plain",
       {{D, C, 0}, {D, 'Z', 10}, {U, C, 20}, {U, 'Z', 30}, {D, 'N', 60}, {U, 'N', 90}},
       "Z+N-"},
      {"each release is read as of its own message, not the end of the queue",
       {{D, C, 0}, {D, 'S', 10}, {U, 'S', 20}, {U, C, 30}, {D, 'O', 40}, {U, 'O', 50}},
       "S+O-"},
  };
  for (const Case& c : cases) {
    test::ResetMessages();
    for (const Step& step : c.steps) {
      // All steps are queued before the first is read, so the answer must come from each message's
      // own tick count and not from the keys as they stand after the last step.
      detail::PostInputAt(step.message, step.key, step.message == U ? 0xC0000001 : 1, step.at);
    }
    std::string seen;
    Msg msg;
    while (PeekMessage(&msg, PmRemove)) {
      if (msg.message != WmKeyUp || msg.wParam == VkControl) continue;
      const auto key = static_cast<std::uint32_t>(msg.wParam);
      seen += static_cast<char>(key);
      seen += ControlHeldForKeyUp(key) ? '+' : '-';
    }
    EXPECT_EQ(seen, c.seen) << c.name;
  }
}

TEST_F(Messages, MessagesFromOtherThreadsJoinTheQueueInTheirOrder) {
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) {
        PostMessageFromAnyThread(Main(), WmUser + 5, static_cast<WParam>(t), i);
      }
    });
  }
  // Every post is finished before the queue is drained, so an empty queue means that nothing more
  // will come.
  for (std::thread& thread : threads) thread.join();
  std::vector<int> next(kThreads, 0);
  Msg msg;
  int taken = 0;
  while (PeekMessage(&msg, PmRemove)) {
    ASSERT_EQ(msg.message, WmUser + 5);
    // Threads may interleave freely; only the order within a thread is fixed. next holds the
    // number due from each thread, so a lost, doubled or swapped message fails here.
    ASSERT_EQ(msg.lParam, next[msg.wParam]++) << "thread " << msg.wParam;
    ++taken;
  }
  EXPECT_EQ(taken, kThreads * kEach);
}

}  // namespace
