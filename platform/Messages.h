// The program's window messages: the message kinds (with their Windows values), windows with a
// window procedure, SendMessage (a synchronous, re-entrant call of the procedure), PostMessage and
// the quit message (queued), GetMessage and PeekMessage (which, when the queue is empty, produce
// due timer messages and translate the input of the real window), and window-less timers whose
// callbacks run on this thread from every message loop, modal ones included.
//
// Input reaches the queue as messages for the main window (the first window created). While that
// window is disabled (a modal dialog is open) DispatchMessage drops mouse and key messages for it;
// the dialog kit takes them out of the queue first, and the loop then gets WmNull for no window
// in their place (dispatching it does nothing).
//
// Test backend: nothing comes from a real window. Tests post input themselves (PostMessage, or
// test::PostKey and friends). When the queue is empty GetMessage first lets the idle handlers act
// (the dialog kit's script, then the test's own), then moves the virtual clock on to the next
// timer; with nothing at all to wait for it reports the hang and aborts, so a test never blocks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/VirtualKeys.h"

namespace platform {

struct Window;

enum MessageKind : std::uint32_t {
  WmNull = 0x0000,
  WmDestroy = 0x0002,
  WmMove = 0x0003,
  WmPaint = 0x000F,
  WmClose = 0x0010,
  WmQuit = 0x0012,
  WmActivateApp = 0x001C,
  WmKeyDown = 0x0100,
  WmKeyUp = 0x0101,
  WmChar = 0x0102,        // wParam: a Unicode code point (also 0x08, 0x09, 0x0D, 0x1B for keys)
  WmSysKeyDown = 0x0104,  // a key pressed while Alt is held
  WmSysKeyUp = 0x0105,
  WmSysChar = 0x0106,  // the character of a key pressed with Alt (mnemonics)
  WmInitDialog = 0x0110,
  WmCommand = 0x0111,    // wParam: low word the id, high word the notification code
  WmTimer = 0x0113,      // wParam: the timer id
  WmMouseMove = 0x0200,  // wParam: MouseKeyFlags; lParam: x in the low 16 bits, y in the high
  WmLButtonDown = 0x0201,
  WmLButtonUp = 0x0202,
  WmLButtonDblClk = 0x0203,
  WmRButtonDown = 0x0204,
  WmRButtonUp = 0x0205,
  WmRButtonDblClk = 0x0206,
  WmMouseWheel = 0x020A,  // wParam: high word the signed distance, 120 a notch, up positive
  WmCaptureChanged = 0x0215,
  WmQueryNewPalette = 0x030F,
  WmUser = 0x0400,
  MmMciNotify = 0x03B9,  // wParam: MciNotifySuccessful and so on
};

enum MciNotifyCode : std::uint32_t {
  MciNotifySuccessful = 1,
  MciNotifySuperseded = 2,
  MciNotifyAborted = 4,
  MciNotifyFailure = 8,
};

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

struct Msg {
  Window* window = nullptr;
  std::uint32_t message = WmNull;
  WParam wParam = 0;
  LParam lParam = 0;
  std::uint32_t time = 0;  // tick count when the message was queued
};

using WindowProc = std::function<LResult(Window*, std::uint32_t, WParam, LParam)>;
// A timer callback: window (null for window-less timers), WmTimer, the timer id, the tick count.
using TimerProc = void (*)(Window*, std::uint32_t, std::uintptr_t, std::uint32_t);

constexpr LParam MakeLParam(int low, int high) {
  return static_cast<LParam>(static_cast<std::uint32_t>(low & 0xFFFF) |
                             static_cast<std::uint32_t>(high & 0xFFFF) << 16);
}
constexpr WParam MakeWParam(unsigned low, unsigned high) {
  return static_cast<WParam>((low & 0xFFFFu) | (high & 0xFFFFu) << 16);
}
constexpr int LowWord(std::uintptr_t value) { return static_cast<int>(value & 0xFFFF); }
constexpr int HighWord(std::uintptr_t value) { return static_cast<int>((value >> 16) & 0xFFFF); }
// The signed x and y of a mouse message.
constexpr int PointX(LParam lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
constexpr int PointY(LParam lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

bool IsMouseMessage(std::uint32_t message);
bool IsKeyMessage(std::uint32_t message);  // key down/up, characters, their Alt forms

// Registers a window class: its name and window procedure. False when the name is empty, taken,
// or the procedure is empty.
bool RegisterWindowClass(std::string_view className, WindowProc proc);
// Creates a window of a registered class; nullptr for an unknown class. The first window created
// is the main window, which receives the input.
Window* CreateWindow(std::string_view className, std::string_view title, int x, int y, int width,
                     int height);
// Sends WmDestroy, then the window is gone: later sends and posts to it do nothing.
void DestroyWindow(Window* window);
bool IsWindow(const Window* window);
Window* MainWindow();
// The default handling of a message: WmClose destroys the window; everything else gives 0.
LResult DefWindowProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam);

// A disabled window gets no mouse or key input (dialogs disable their owner).
void EnableWindow(Window* window, bool enable);
bool IsWindowEnabled(const Window* window);
std::string WindowTitle(const Window* window);

// Calls the window procedure at once and returns its result (0 for a missing window).
LResult SendMessage(Window* window, std::uint32_t message, WParam wParam, LParam lParam);
// Queues a message; false for a missing window. User-interface thread only.
bool PostMessage(Window* window, std::uint32_t message, WParam wParam, LParam lParam);
// Queues a message from any thread (the sound threads' notifications) and wakes a loop that
// sleeps in its wait; it joins the queue when a loop next looks at it.
void PostMessageFromAnyThread(Window* window, std::uint32_t message, WParam wParam, LParam lParam);
// The quit message, delivered once the queue is empty; GetMessage then returns false with the
// code in wParam.
void PostQuitMessage(int exitCode);

// Waits for the next message. False when it is the quit message.
bool GetMessage(Msg* msg);
enum PeekFlags : unsigned { PmNoRemove = 0, PmRemove = 1 };
// Like GetMessage without waiting: false when nothing is there.
bool PeekMessage(Msg* msg, unsigned flags);
// Whether a message of this kind for the window waits in the queue, looked at without taking
// it (WmQuit: whether the quit message is pending, whatever the window). Real-window events
// are translated into the queue first.
bool MessageWaiting(const Window* window, std::uint32_t message);
// Whether the release of this key (a virtual-key code, without Alt) waits in the queue for the
// window, looked at the same way.
bool KeyUpWaiting(const Window* window, std::uint32_t key);
// Adds the character messages of a key press as the Windows translation does: WmChar for Enter,
// Escape, Backspace and Tab (typed text arrives as WmChar already), WmSysChar for Alt + a letter
// or digit. The real backend's input does this itself; posted test keys go through it too.
void TranslateMessage(const Msg& msg);
// Hands the message to its window procedure (a timer message to its callback) and returns the
// result; mouse and key messages for a disabled window are dropped.
LResult DispatchMessage(const Msg& msg);

// Starts a timer of elapse milliseconds (at least 1). With a callback the callback is called, else
// WmTimer goes to the window. A window-less timer (window null) gets a new id, which is returned;
// a window timer uses the given id (and replaces a running one of that id). 0 on failure.
std::uintptr_t SetTimer(Window* window, std::uintptr_t id, std::uint32_t elapse, TimerProc proc);
bool KillTimer(Window* window, std::uintptr_t id);

// Whether a key is held now (VkControl, VkShift, VkMenu, or any other virtual key), as of the
// key message last taken from the queue.
bool IsKeyDown(std::uint32_t virtualKey);
// Whether Control belongs to the stroke of `key` whose release was last taken from the queue:
// Control held as of that release, or let go at most kControlGraceMs before it while the key was
// down (quick typing, and tools that type a chord, often lift Control first).
inline constexpr std::uint32_t kControlGraceMs = 200;
bool ControlHeldForKeyUp(std::uint32_t key);

namespace detail {
// The dialog kit's hooks into the loops. The input filter sees every message GetMessage or
// PeekMessage removes before the caller does, and takes it (true) when a dialog consumes it.
void SetInputFilter(std::function<bool(const Msg&)> filter);
// Called on the test backend when a loop would wait; true when it queued something or acted.
void SetDialogIdleHook(std::function<bool()> hook);
// Number of messages GetMessage has returned; loops use it to notice progress.
std::uint64_t MessagesRetrieved();
// Records the key state of a removed key message (kept here so both backends agree).
void NoteKeyMessage(const Msg& msg);
// Queues input for the main window with the tick count at which it happened.
void PostInputAt(std::uint32_t message, WParam wParam, LParam lParam, std::uint32_t time);
// Wakes the real backend's wait from another thread.
void WakeRealEvents();
// Translates pending real-window events into queued messages, waiting up to waitMs for the
// first (kWaitForInput: until one comes); false when there were none.
inline constexpr std::uint32_t kWaitForInput = 0xFFFFFFFFu;
bool PumpRealEvents(std::uint32_t waitMs);
// How long GetMessage on the real backend would wait now: until the next timer is due, or
// kWaitForInput when no timer runs.
std::uint32_t WaitBeforeNextTimer();
}  // namespace detail

namespace test {
// Called when GetMessage on the test backend would wait and the dialogs have nothing to do;
// true when it queued something. An empty function removes it.
void SetIdleHandler(std::function<bool()> handler);
// Queues a key press and release (down, translated characters, up) for the main window.
void PostKey(std::uint32_t virtualKey, bool alt = false);
// Queues typed text as WmChar messages for the main window.
void PostText(std::string_view utf8);
// Queues a left click (down and up) at a point of the main window.
void PostClick(int x, int y, bool doubleClick = false);
// Drops every queued message, the quit request, all timers and key states.
void ResetMessages();
}  // namespace test

}  // namespace platform
