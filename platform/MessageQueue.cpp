// Windows, the message queue, timers and the key state.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Utf8.h"

namespace platform {

// Keeps the windows, the message queue, the timers and the key state in one State, which has no
// lock; other threads hand their messages in through the locked Inbox. GetMessage and PeekMessage
// take the next message from the queue, the pending quit or a due timer, update the key state and
// offer it to the input filter. The caller's loop then passes it to TranslateMessage, which may
// put a character message in front of the queue, and to DispatchMessage, which calls the timer or
// window procedure. On the test backend a virtual clock and idle handlers stand in for waiting.
struct Window {
  std::string className;
  std::string title;
  WindowProc proc;
  int x = 0, y = 0, width = 0, height = 0;
  bool enabled = true;
  // Cleared by DestroyWindow, while the object stays in State::windows. Old pointers can thus
  // still be recognised as dead, and no later window gets the same address.
  bool alive = true;
};

namespace {

struct Timer {
  Window* window = nullptr;
  std::uintptr_t id = 0;
  std::uint32_t elapse = 1;
  TimerProc proc = nullptr;
  // The tick count at which it fires next. Ticks wrap around, so it is compared by signed
  // difference, never directly.
  std::uint32_t due = 0;
};

struct State {
  // std::less<> lets find() take a string_view without building a string.
  std::map<std::string, WindowProc, std::less<>> classes;
  std::vector<std::unique_ptr<Window>> windows;
  std::deque<Msg> queue;
  bool quitPending = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  // Raised before use, so the first timer without a window gets 0x8000.
  std::uintptr_t nextTimerId = 0x7FFF;
  std::array<bool, 256> keys{};
  std::array<std::uint32_t, 256> pressedAt{};  // tick count of each key's last press
  std::uint32_t controlReleasedAt = 0;
  bool controlReleased = false;        // controlReleasedAt holds a release
  std::uint32_t lastReleased = 0;      // the key of the last key-up taken, and whether Control
  bool lastReleaseHadControl = false;  // belonged to it
  std::function<bool(const Msg&)> inputFilter;
  std::function<bool()> dialogIdle;
  std::function<bool()> testIdle;
  std::uint64_t retrieved = 0;
};

State& S() {
  static State state;
  return state;
}

// Messages posted from other threads, waiting to join the queue.
struct Inbox {
  std::mutex mutex;
  std::vector<Msg> messages;
};

Inbox& TheInbox() {
  static Inbox inbox;
  return inbox;
}

// Swapping the list out keeps the lock short. Windows are checked here and not when posting,
// because IsWindow reads State, which other threads must not touch.
void TakeInbox() {
  Inbox& inbox = TheInbox();
  std::vector<Msg> arrived;
  {
    std::lock_guard lock(inbox.mutex);
    arrived.swap(inbox.messages);
  }
  for (const Msg& m : arrived) {
    if (IsWindow(m.window)) S().queue.push_back(m);
  }
}

// The signed difference survives the wrap of the tick count: with due = 5 and now = 0xFFFFFFFB it
// is -10, not yet due, although now is the larger number.
bool Due(const Timer& timer, std::uint32_t now) {
  return static_cast<std::int32_t>(now - timer.due) >= 0;
}

// Removes (or copies) the next message: the queue first, then the quit message, then a due timer.
bool TakeNext(Msg* msg, bool remove) {
  State& s = S();
  TakeInbox();
  if (!s.queue.empty()) {
    *msg = s.queue.front();
    if (remove) s.queue.pop_front();
    return true;
  }
  // Quit is a flag and not a queue entry, so messages posted before or after PostQuitMessage are
  // still delivered ahead of it.
  if (s.quitPending) {
    *msg = Msg{nullptr, WmQuit, static_cast<WParam>(s.quitCode), 0, GetTickCount()};
    if (remove) s.quitPending = false;
    return true;
  }
  const std::uint32_t now = GetTickCount();
  for (Timer& timer : s.timers) {
    if (!Due(timer, now)) continue;
    *msg = Msg{timer.window, WmTimer, timer.id, 0, now};
    // Counted from now and not from the old due time, so a late timer fires once instead of
    // catching up: due at 1000 with elapse 100 and taken at 1350, it is next due at 1450.
    if (remove) timer.due = now + timer.elapse;
    return true;
  }
  return false;
}

// Takes the next message. One that the dialog kit consumes comes back as WmNull for no window,
// so that every loop sees the kit's work at once (a dialog may have ended by it).
bool TakeForCaller(Msg* msg, bool remove) {
  State& s = S();
  if (!TakeNext(msg, remove)) return false;
  // A message only looked at will be taken later; noting or filtering it now would handle it
  // twice.
  if (!remove) return true;
  ++s.retrieved;
  // Comes before the filter, so that the key state also follows keys the dialog kit consumes, and
  // the filter already sees the new state.
  detail::NoteKeyMessage(*msg);
  if (msg->message != WmQuit && s.inputFilter && s.inputFilter(*msg)) {
    *msg = Msg{nullptr, WmNull, 0, 0, msg->time};
  }
  return true;
}

// On the test backend: the virtual clock jumps to the next timer. False when there is none.
bool AdvanceToNextTimer() {
  State& s = S();
  if (s.timers.empty()) return false;
  const std::uint32_t now = GetTickCount();
  std::uint32_t wait = 0xFFFFFFFFu;
  for (const Timer& timer : s.timers) {
    const auto left = static_cast<std::int32_t>(timer.due - now);
    // An overdue timer has a negative difference, which as an unsigned number would be a huge
    // wait; it counts as 0.
    wait = std::min(wait, left <= 0 ? 0u : static_cast<std::uint32_t>(left));
  }
  test::AdvanceTicks(wait);
  return true;
}

// With no living window PostMessage refuses the null pointer and the input is dropped.
void PostInput(std::uint32_t message, WParam wParam, LParam lParam) {
  PostMessage(MainWindow(), message, wParam, lParam);
}

}  // namespace

bool IsMouseMessage(std::uint32_t message) {
  return message >= WmMouseMove && message <= WmMouseWheel;
}

bool IsKeyMessage(std::uint32_t message) { return message >= WmKeyDown && message <= WmSysChar; }

bool RegisterWindowClass(std::string_view className, WindowProc proc) {
  State& s = S();
  if (className.empty() || !proc || s.classes.find(className) != s.classes.end()) return false;
  s.classes.emplace(std::string(className), std::move(proc));
  return true;
}

// Copies the class's procedure into the window and sends it no message. State owns the window; the
// caller gets a plain pointer, or null for an unknown class.
Window* CreateWindow(std::string_view className, std::string_view title, int x, int y, int width,
                     int height) {
  State& s = S();
  const auto it = s.classes.find(className);
  if (it == s.classes.end()) return nullptr;
  auto window = std::make_unique<Window>();
  window->className = std::string(className);
  window->title = std::string(title);
  window->proc = it->second;
  window->x = x;
  window->y = y;
  window->width = width;
  window->height = height;
  s.windows.push_back(std::move(window));
  return s.windows.back().get();
}

void DestroyWindow(Window* window) {
  if (!IsWindow(window)) return;
  // Sent while the window still counts as alive, since SendMessage ignores dead ones. Timers and
  // messages are cleared afterwards, so those the procedure adds while handling WmDestroy go too;
  // a quit it posts is a flag and survives.
  SendMessage(window, WmDestroy, 0, 0);
  window->alive = false;
  State& s = S();
  std::erase_if(s.timers, [window](const Timer& t) { return t.window == window; });
  std::erase_if(s.queue, [window](const Msg& m) { return m.window == window; });
}

// Compares addresses without following the pointer, so a pointer to a destroyed window may be
// passed.
bool IsWindow(const Window* window) {
  if (window == nullptr) return false;
  for (const auto& w : S().windows) {
    if (w.get() == window) return w->alive;
  }
  return false;
}

// The oldest living window; when it is destroyed the next one created takes its place.
Window* MainWindow() {
  for (const auto& w : S().windows) {
    if (w->alive) return w.get();
  }
  return nullptr;
}

LResult DefWindowProc(Window* window, std::uint32_t message, WParam, LParam) {
  if (message == WmClose) DestroyWindow(window);
  return 0;
}

void EnableWindow(Window* window, bool enable) {
  if (IsWindow(window)) window->enabled = enable;
}

bool IsWindowEnabled(const Window* window) { return IsWindow(window) && window->enabled; }

std::string WindowTitle(const Window* window) { return IsWindow(window) ? window->title : ""; }

LResult SendMessage(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
  if (!IsWindow(window)) return 0;
  // A copy, so that a procedure that destroys its own window returns safely.
  WindowProc proc = window->proc;
  return proc(window, message, wParam, lParam);
}

bool PostMessage(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
  if (!IsWindow(window)) return false;
  S().queue.push_back(Msg{window, message, wParam, lParam, GetTickCount()});
  return true;
}

void PostMessageFromAnyThread(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
  {
    Inbox& inbox = TheInbox();
    std::lock_guard lock(inbox.mutex);
    inbox.messages.push_back(Msg{window, message, wParam, lParam, GetTickCount()});
  }
  // The loop may be sleeping in PumpRealEvents and would otherwise not look at the inbox until
  // something else woke it.
  if (!IsTestBackend()) detail::WakeRealEvents();
}

void PostQuitMessage(int exitCode) {
  S().quitPending = true;
  S().quitCode = exitCode;
}

// Returns false for WmQuit only. A true result may also carry WmNull without a window, which gives
// the caller's loop a chance to check its own state.
bool GetMessage(Msg* msg) {
  State& s = S();
  const bool test = IsTestBackend();
  int idleRounds = 0;
  while (true) {
    if (!test) detail::PumpRealEvents(0);
    if (TakeForCaller(msg, true)) return msg->message != WmQuit;
    if (!test) {
      // Reached only when no message is left, so screen output is flushed once the pending work is
      // done and before the wait.
      FlushScreenOutput();
      detail::PumpRealEvents(detail::WaitBeforeNextTimer());
      continue;
    }
    // An idle handler may have acted at once (ended a dialog) instead of queueing input: the
    // caller gets WmNull to look at its state again.
    if ((s.dialogIdle && s.dialogIdle()) || (s.testIdle && s.testIdle())) {
      if (TakeForCaller(msg, true)) return msg->message != WmQuit;
      *msg = Msg{nullptr, WmNull, 0, 0, GetTickCount()};
      return true;
    }
    // Each round jumps to the next timer, whose message the next pass takes. The count ends the
    // loop should that never yield one; without timers it fails at once.
    if (AdvanceToNextTimer() && ++idleRounds < 1'000'000) continue;
    std::fprintf(stderr,
                 "GetMessage: nothing is queued and nothing can arrive; the loop would wait "
                 "forever (a test that opens a loop must script its input)\n");
    std::abort();
  }
}

// Never waits. Unlike GetMessage it returns true for WmQuit, so the caller must look at the
// message itself.
bool PeekMessage(Msg* msg, unsigned flags) {
  if (!IsTestBackend()) detail::PumpRealEvents(0);
  return TakeForCaller(msg, (flags & PmRemove) != 0);
}

// Due timers are not kept in the queue, so they are not reported here.
bool MessageWaiting(const Window* window, std::uint32_t message) {
  if (!IsTestBackend()) detail::PumpRealEvents(0);
  const State& s = S();
  if (message == WmQuit) return s.quitPending;
  return std::any_of(s.queue.begin(), s.queue.end(),
                     [&](const Msg& m) { return m.message == message && m.window == window; });
}

bool KeyUpWaiting(const Window* window, std::uint32_t key) {
  if (!IsTestBackend()) detail::PumpRealEvents(0);
  const State& s = S();
  return std::any_of(s.queue.begin(), s.queue.end(), [&](const Msg& m) {
    return m.message == WmKeyUp && m.window == window &&
           static_cast<std::uint32_t>(m.wParam) == key;
  });
}

void TranslateMessage(const Msg& msg) {
  State& s = S();
  const auto key = static_cast<std::uint32_t>(msg.wParam);
  if (msg.message == WmKeyDown &&
      (key == VkReturn || key == VkEscape || key == VkBack || key == VkTab)) {
    // Put at the front so that the character directly follows its key press, ahead of input
    // already queued.
    s.queue.push_front(Msg{msg.window, WmChar, key, msg.lParam, msg.time});
  } else if (msg.message == WmSysKeyDown &&
             ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
    // Key codes of letters are their capitals; Alt+F gives 'F' - 'A' + 'a' = 'f'.
    const std::uint32_t c = (key >= 'A' && key <= 'Z') ? key - 'A' + 'a' : key;
    s.queue.push_front(Msg{msg.window, WmSysChar, c, msg.lParam, msg.time});
  }
}

LResult DispatchMessage(const Msg& msg) {
  State& s = S();
  if (msg.message == WmTimer) {
    for (const Timer& timer : s.timers) {
      if (timer.window != msg.window || timer.id != msg.wParam) continue;
      if (timer.proc != nullptr) {
        // The procedure may set or kill timers and so move the vector's contents. It is copied
        // first, and the loop returns without touching the vector again.
        const TimerProc proc = timer.proc;
        proc(msg.window, WmTimer, msg.wParam, GetTickCount());
        return 0;
      }
      return SendMessage(msg.window, WmTimer, msg.wParam, 0);
    }
    return 0;  // killed since the message was made
  }
  if (!IsWindow(msg.window)) return 0;
  // A disabled window loses only mouse and key input, characters included; timers and other
  // messages still reach it.
  if ((IsMouseMessage(msg.message) || IsKeyMessage(msg.message)) && !msg.window->enabled) return 0;
  return SendMessage(msg.window, msg.message, msg.wParam, msg.lParam);
}

std::uintptr_t SetTimer(Window* window, std::uintptr_t id, std::uint32_t elapse, TimerProc proc) {
  State& s = S();
  if (window != nullptr && !IsWindow(window)) return 0;
  if (window == nullptr && proc == nullptr) return 0;
  // With 0 a timer would be due again in the same tick it was taken, and the virtual clock would
  // never move on.
  elapse = std::max<std::uint32_t>(elapse, 1);
  if (window == nullptr) {
    id = ++s.nextTimerId;
  } else {
    // Setting a window's timer again with the same id replaces it and restarts its time.
    KillTimer(window, id);
  }
  s.timers.push_back(Timer{window, id, elapse, proc, GetTickCount() + elapse});
  // Zero means failure, so a window timer with id 0 is reported as 1, though it is kept and killed
  // under 0.
  return window == nullptr ? id : (id == 0 ? 1 : id);
}

bool KillTimer(Window* window, std::uintptr_t id) {
  return std::erase_if(S().timers,
                       [&](const Timer& t) { return t.window == window && t.id == id; }) != 0;
}

bool IsKeyDown(std::uint32_t virtualKey) { return virtualKey < 256 && S().keys[virtualKey]; }

// Answers for the last key-up taken, and is false for any other key.
bool ControlHeldForKeyUp(std::uint32_t key) {
  const State& s = S();
  return s.lastReleased == key && s.lastReleaseHadControl;
}

namespace detail {

void SetInputFilter(std::function<bool(const Msg&)> filter) { S().inputFilter = std::move(filter); }
void SetDialogIdleHook(std::function<bool()> hook) { S().dialogIdle = std::move(hook); }
std::uint64_t MessagesRetrieved() { return S().retrieved; }

std::uint32_t WaitBeforeNextTimer() {
  const std::uint32_t now = GetTickCount();
  // Stays at kWaitForInput when there is no timer, or none due sooner.
  std::uint32_t wait = kWaitForInput;
  for (const Timer& timer : S().timers) {
    const auto left = static_cast<std::int32_t>(timer.due - now);
    wait = std::min(wait, left <= 0 ? 0u : static_cast<std::uint32_t>(left));
  }
  return wait;
}

void NoteKeyMessage(const Msg& msg) {
  State& s = S();
  const auto key = static_cast<std::uint32_t>(msg.wParam);
  // Messages of every kind come through here, and wParam may exceed the key tables.
  if (key >= 256) return;
  if (msg.message == WmKeyDown || msg.message == WmSysKeyDown) {
    // A held key repeats its press; the stroke began with the first.
    if (!s.keys[key]) s.pressedAt[key] = msg.time;
    s.keys[key] = true;
  }
  if (msg.message != WmKeyUp && msg.message != WmSysKeyUp) return;
  s.keys[key] = false;
  // Control's own release is only timed; lastReleased keeps the key before it.
  if (key == VkControl) {
    s.controlReleased = true;
    s.controlReleasedAt = msg.time;
    return;
  }
  // Control was let go during this key's stroke, a moment before its release.
  const bool justBefore = s.controlReleased &&
                          static_cast<std::int32_t>(s.controlReleasedAt - s.pressedAt[key]) >= 0 &&
                          msg.time - s.controlReleasedAt <= kControlGraceMs;
  s.lastReleased = key;
  // Example: key pressed at 1000, Control released at 1180, key released at 1200. Control went up
  // after the press and 20 ms before the release, which counts if kControlGraceMs is at least 20.
  s.lastReleaseHadControl = s.keys[VkControl] || justBefore;
}

// Takes the time from the caller, because NoteKeyMessage compares message times and not the
// moments of posting.
void PostInputAt(std::uint32_t message, WParam wParam, LParam lParam, std::uint32_t time) {
  if (Window* main = MainWindow()) S().queue.push_back(Msg{main, message, wParam, lParam, time});
}

}  // namespace detail

namespace test {

void SetIdleHandler(std::function<bool()> handler) { S().testIdle = std::move(handler); }

void PostKey(std::uint32_t virtualKey, bool alt) {
  if (alt) PostInput(WmSysKeyDown, VkMenu, 0);
  PostInput(alt ? WmSysKeyDown : WmKeyDown, virtualKey, 1);
  PostInput(alt ? WmSysKeyUp : WmKeyUp, virtualKey, static_cast<LParam>(0xC0000001u));
  // Alt is released last, as a plain key-up, so the key's own messages all fall while it is held.
  if (alt) PostInput(WmKeyUp, VkMenu, static_cast<LParam>(0xC0000001u));
}

// Posts one WmChar per code point and no key messages, so the key state is left alone.
void PostText(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) PostInput(WmChar, NextCodePoint(utf8, pos), 1);
}

void PostClick(int x, int y, bool doubleClick) {
  const LParam at = MakeLParam(x, y);
  PostInput(WmMouseMove, 0, at);
  PostInput(WmLButtonDown, MkLButton, at);
  PostInput(WmLButtonUp, 0, at);
  if (doubleClick) {
    PostInput(WmLButtonDblClk, MkLButton, at);
    PostInput(WmLButtonUp, 0, at);
  }
}

// Windows, classes, the filter and the idle handlers stay. The old controlReleasedAt needs no
// clearing, as it is read only while controlReleased is set.
void ResetMessages() {
  State& s = S();
  {
    std::lock_guard lock(TheInbox().mutex);
    TheInbox().messages.clear();
  }
  s.queue.clear();
  s.quitPending = false;
  s.timers.clear();
  s.keys = {};
  s.pressedAt = {};
  s.controlReleased = false;
  s.lastReleased = 0;
  s.lastReleaseHadControl = false;
}

}  // namespace test
}  // namespace platform
