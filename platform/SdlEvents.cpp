// Translation of the real window's SDL events into the program's messages: mouse (with the
// Windows double-click rule and key flags), keys as Windows virtual-key codes, typed text as
// characters, focus and minimising as activation, and the close request.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Utf8.h"
#include "platform/Video.h"

namespace platform {
namespace {

constexpr std::uint32_t kDoubleClickMs = 500;
constexpr int kDoubleClickDistance = 4;

struct ClickState {
  std::uint32_t message = 0;  // the button-down message of the last press
  std::uint32_t time = 0;
  int x = 0, y = 0;
  bool pairDone = false;  // the last press completed a pair; the next one starts afresh
};

struct Translator {
  ClickState click;
  bool active = true;
  bool focused = true;
  bool minimised = false;
  Uint32 buttons = 0;         // SDL's button mask as of the last mouse event translated
  Uint8 swallowedButton = 0;  // the press that activated the window: its release is no click
};

Translator& T() {
  static Translator translator;
  return translator;
}

std::uint32_t VirtualKeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uint32_t>(key - SDLK_a + 'A');
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uint32_t>(key - SDLK_0 + '0');
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<std::uint32_t>(key - SDLK_F1) + VkF1;
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    return static_cast<std::uint32_t>(key - SDLK_KP_1) + VkNumpad0 + 1;
  }
  switch (key) {
    case SDLK_BACKSPACE:
      return VkBack;
    case SDLK_TAB:
      return VkTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VkReturn;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VkShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VkControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return VkMenu;
    case SDLK_PAUSE:
      return VkPause;
    case SDLK_CAPSLOCK:
      return VkCapital;
    case SDLK_ESCAPE:
      return VkEscape;
    case SDLK_SPACE:
      return VkSpace;
    case SDLK_PAGEUP:
      return VkPrior;
    case SDLK_PAGEDOWN:
      return VkNext;
    case SDLK_END:
      return VkEnd;
    case SDLK_HOME:
      return VkHome;
    case SDLK_LEFT:
      return VkLeft;
    case SDLK_UP:
      return VkUp;
    case SDLK_RIGHT:
      return VkRight;
    case SDLK_DOWN:
      return VkDown;
    case SDLK_INSERT:
      return VkInsert;
    case SDLK_DELETE:
      return VkDelete;
    case SDLK_KP_0:
      return VkNumpad0;
    case SDLK_KP_MULTIPLY:
      return VkMultiply;
    case SDLK_KP_PLUS:
      return VkAdd;
    case SDLK_KP_MINUS:
      return VkSubtract;
    case SDLK_KP_PERIOD:
      return VkDecimal;
    case SDLK_KP_DIVIDE:
      return VkDivide;
    case SDLK_SEMICOLON:
      return VkOemSemicolon;
    case SDLK_EQUALS:
    case SDLK_PLUS:
      return VkOemPlus;
    case SDLK_COMMA:
      return VkOemComma;
    case SDLK_MINUS:
      return VkOemMinus;
    case SDLK_PERIOD:
      return VkOemPeriod;
    case SDLK_SLASH:
      return VkOemSlash;
    case SDLK_BACKQUOTE:
      return VkOemBacktick;
    case SDLK_LEFTBRACKET:
      return VkOemOpenBracket;
    case SDLK_BACKSLASH:
      return VkOemBackslash;
    case SDLK_RIGHTBRACKET:
      return VkOemCloseBracket;
    case SDLK_QUOTE:
      return VkOemQuote;
    case SDLK_LESS:
      return VkOem102;
    default:
      return 0;
  }
}

// The flags as they were at the event being translated: several events are often translated
// in one go, so SDL's current button state may already be that of a later event.
WParam MouseFlags() {
  const Uint32 buttons = T().buttons;
  const SDL_Keymod mods = SDL_GetModState();
  WParam flags = 0;
  if (buttons & SDL_BUTTON_LMASK) flags |= MkLButton;
  if (buttons & SDL_BUTTON_RMASK) flags |= MkRButton;
  if (buttons & SDL_BUTTON_MMASK) flags |= MkMButton;
  if (mods & KMOD_SHIFT) flags |= MkShift;
  if (mods & KMOD_CTRL) flags |= MkControl;
  return flags;
}

// A pointer position inside the 800 x 600 frame, wherever the window shows it. SDL keeps
// reporting the pointer while a button is held outside the window (and in the letterbox bars of
// full screen); the program only ever saw positions inside its window.
LParam FramePoint(int x, int y) {
  detail::WindowToFrame(&x, &y);
  return MakeLParam(std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1));
}

void Post(std::uint32_t message, WParam wParam, LParam lParam) {
  PostMessage(MainWindow(), message, wParam, lParam);
}

void Activate(bool active) {
  Translator& t = T();
  if (t.active == active) return;
  t.active = active;
  Post(WmActivateApp, active ? 1 : 0, 0);
}

void MouseButton(const SDL_MouseButtonEvent& e) {
  std::uint32_t down, up, dbl;
  if (e.button == SDL_BUTTON_LEFT) {
    down = WmLButtonDown, up = WmLButtonUp, dbl = WmLButtonDblClk;
  } else if (e.button == SDL_BUTTON_RIGHT) {
    down = WmRButtonDown, up = WmRButtonUp, dbl = WmRButtonDblClk;
  } else {
    return;
  }
  Translator& t = T();
  if (e.type == SDL_MOUSEBUTTONDOWN && !t.active && detail::TakeFocusWithoutManager()) {
    // Without a window manager the click only brings the program back, as a click on its
    // taskbar entry would: the window is active (and full screen) again from here.
    t.swallowedButton = e.button;
    t.focused = true;
    t.minimised = false;
    Activate(true);
    return;
  }
  if (e.type == SDL_MOUSEBUTTONUP && t.swallowedButton == e.button) {
    t.swallowedButton = 0;
    return;
  }
  const LParam at = FramePoint(e.x, e.y);
  if (e.type == SDL_MOUSEBUTTONUP) {
    T().buttons &= ~SDL_BUTTON(e.button);
    Post(up, MouseFlags(), at);
    return;
  }
  // The second press of a quick pair close together is a double-click, as on Windows.
  ClickState& c = T().click;
  const std::uint32_t now = GetTickCount();
  const bool pair = !c.pairDone && c.message == down && now - c.time <= kDoubleClickMs &&
                    std::abs(e.x - c.x) <= kDoubleClickDistance &&
                    std::abs(e.y - c.y) <= kDoubleClickDistance;
  c = ClickState{down, now, e.x, e.y, pair};
  T().buttons |= SDL_BUTTON(e.button);
  Post(pair ? dbl : down, MouseFlags(), at);
}

}  // namespace

void detail::NoteMinimisedWithoutManager() {
  Translator& t = T();
  t.minimised = true;
  Activate(t.focused && !t.minimised);
}

namespace {

void Key(const SDL_KeyboardEvent& e) {
  const std::uint32_t vk = VirtualKeyOf(e.keysym.sym);
  if (vk == 0) return;
  const bool alt = (e.keysym.mod & KMOD_ALT) != 0 || vk == VkMenu || vk == VkF1 + 9;
  const bool down = e.type == SDL_KEYDOWN;
  const std::uint32_t message =
      alt ? (down ? WmSysKeyDown : WmSysKeyUp) : (down ? WmKeyDown : WmKeyUp);
  LParam flags = 1;
  if (!down)
    flags |= static_cast<LParam>(0xC0000000u);
  else if (e.repeat)
    flags |= static_cast<LParam>(0x40000000u);
  // Keys keep the time SDL took them in, since a whole batch of events is translated at once and
  // the Control chord rule looks at how far apart a release of Control and of the letter were.
  const std::uint32_t age = SDL_GetTicks() - e.timestamp;
  detail::PostInputAt(message, vk, flags, GetTickCount() - std::min<std::uint32_t>(age, 60'000));
}

void Text(const char* utf8) {
  // Characters typed with Control or Alt held are commands, not text.
  if (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) return;
  const std::string_view text(utf8);
  std::size_t pos = 0;
  while (pos < text.size()) Post(WmChar, NextCodePoint(text, pos), 1);
}

void Translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      Post(WmClose, 0, 0);
      break;
    case SDL_MOUSEMOTION:
      T().buttons = e.motion.state;
      Post(WmMouseMove, MouseFlags(), FramePoint(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      MouseButton(e.button);
      break;
    case SDL_MOUSEWHEEL:
      Post(WmMouseWheel,
           MakeWParam(static_cast<unsigned>(MouseFlags()), static_cast<unsigned>(e.wheel.y * 120)),
           0);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key);
      break;
    case SDL_TEXTINPUT:
      Text(e.text.text);
      break;
    case SDL_WINDOWEVENT: {
      Translator& t = T();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          t.focused = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          t.focused = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          t.minimised = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          t.minimised = false;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          InvalidateScreenOutput();
          break;
        default:
          break;
      }
      // Focus loss and minimising are one deactivation; both gone again, one activation.
      Activate(t.focused && !t.minimised);
      break;
    }
    default:
      break;
  }
}

}  // namespace

namespace detail {

void WakeRealEvents() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
  // An event of no meaning here: the waiting loop wakes, translates nothing and takes the
  // message from the inbox.
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

bool PumpRealEvents(std::uint32_t waitMs) {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
    // No real window: only timers and posted messages can come, so the wait stays short.
    if (waitMs > 0) SDL_Delay(std::min<std::uint32_t>(waitMs, 50));
    return false;
  }
  SDL_Event event;
  bool any = false;
  if (waitMs > 0) {
    // The thread sleeps in the wait: no wake-ups while nothing happens.
    const int timeout = waitMs == kWaitForInput
                            ? -1
                            : static_cast<int>(std::min<std::uint32_t>(waitMs, 0x7FFFFFFF));
    if (SDL_WaitEventTimeout(&event, timeout) == 0) return false;
    Translate(event);
    any = true;
  }
  while (SDL_PollEvent(&event)) {
    Translate(event);
    any = true;
  }
  // The audio device's request to rest (or to wake) is what may have woken the wait.
  SettleAudioDevice();
  return any;
}

}  // namespace detail
}  // namespace platform
