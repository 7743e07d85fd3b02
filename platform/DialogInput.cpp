// Mouse and keyboard in dialogs: the input filter of every message loop sends dialog input to the
// topmost dialog, clicks, focus, edit fields, lists and scroll bars, mnemonics and accelerators.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/DialogInternal.h"
#include "platform/Screen.h"

namespace platform::kit {
namespace {

// Turns window messages into changes of dialog state and calls of the dialog's procedure.
// FilterInput chooses the topmost dialog and hands the message to HandleDialogInput, which
// dispatches to the mouse, key and character handlers. A press records what it captured in the
// Dialog (pressed, closePressed, dragging, thumbDrag, selecting), MouseMove acts on that capture
// and MouseUp ends it. A notification may destroy the dialog, so handlers run between EnterCall
// and LeaveCall, which keep the object in memory until they return. The two globals outlive a
// dialog, because a key's release or character can arrive after its press has closed it.
std::bitset<256> gKeysInDialog;  // keys whose press a dialog took; their release is swallowed
bool gSwallowChar = false;       // the character of a key an accelerator took

// Counted in code points like Control::limit, and used when that is 0.
constexpr std::size_t kDefaultLimit = 30000;

// Looks through the whole stack, since a modeless dialog may lie above a modal one.
bool AnyModal() {
  for (Dialog* d : Stack()) {
    if (d->modal) return true;
  }
  return false;
}

// The close request: the procedure's own WmClose handling, else the cancel command.
void SendClose(Dialog& d) {
  // The handle is copied and looked up again after the call, because the procedure may destroy the
  // dialog while it handles WmClose.
  const HDialog h = d.handle;
  if (CallProc(h, WmClose, 0, 0) != 0) return;
  Dialog* still = Find(h);
  if (still == nullptr) return;
  const Control* cancel = still->Item(IdCancel);
  // A disabled cancel button blocks closing; a dialog without one still gets the command.
  if (cancel != nullptr && !cancel->enabled) return;
  Notify(*still, IdCancel, BnClicked);
}

// An id that belongs to a control goes through Click, which also toggles a check box. Other ids
// are sent as they are, so Enter yields IdOk even in a dialog that has no such button.
void Command(Dialog& d, int id) {
  const int index = d.IndexOf(id);
  if (index >= 0) {
    if (!d.controls[static_cast<std::size_t>(index)].enabled) return;
    Click(d, index);
  } else {
    Notify(d, id, BnClicked);
  }
}

void MoveFocus(Dialog& d, int step) {
  const int n = static_cast<int>(d.controls.size());
  if (n == 0) return;
  // Without a focus the walk starts just outside the list: forward from -1 reaches index 0 first,
  // backward from n reaches n - 1.
  int i = d.focus < 0 ? (step > 0 ? -1 : n) : d.focus;
  for (int tries = 0; tries < n; ++tries) {
    // Adding n keeps the remainder from going negative: with n = 4, a step of -1 from 0 gives 3.
    // After n tries the walk is back at its start, so it ends even when no control can take the
    // focus.
    i = (i + step + n) % n;
    if (d.controls[static_cast<std::size_t>(i)].TakesFocus()) {
      SetFocusIndex(d, i, true);
      return;
    }
  }
}

// The first control with a matching letter decides the outcome. Letters are folded to lower case
// because Mnemonic returns them that way.
bool DoMnemonic(Dialog& d, std::uint32_t c) {
  if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    Control& control = d.controls[i];
    if (control.style & CsNoPrefix || Mnemonic(control.text) != c) continue;
    if (control.kind == ControlKind::Static) {
      // A label's mnemonic moves the focus to the control after it.
      for (std::size_t j = i + 1; j < d.controls.size(); ++j) {
        if (d.controls[j].TakesFocus()) {
          SetFocusIndex(d, static_cast<int>(j), true);
          return true;
        }
      }
      return true;
    }
    // A disabled match still ends the search, so a later control with the same letter is not
    // activated in its place.
    if (!control.enabled) return true;
    // A check box takes the focus along with the click; a push button is clicked and the focus
    // stays where it was.
    if (control.kind == ControlKind::CheckBox) SetFocusIndex(d, static_cast<int>(i), false);
    Click(d, static_cast<int>(i));
    return true;
  }
  return false;
}

// Finishes an edit of the text. The notification goes last, since the procedure may set the text
// again or destroy the dialog.
void Changed(Dialog& d, Control& c) {
  KeepCaretVisible(*d.font, c);
  InvalidateScreen();
  Notify(d, c.id, EnChange);
}

// Removes the selected text; false when nothing was selected.
bool EraseSelection(Control& c) {
  if (!c.HasSelection()) return false;
  // Caret and anchor count code points while the string is cut in bytes, so both ends are
  // converted. In "héllo" a selection from 1 to 3 covers bytes 1 to 4, and three bytes go.
  const std::size_t from = CodePointOffset(c.text, c.SelectionStart());
  c.text.erase(from, CodePointOffset(c.text, c.SelectionEnd()) - from);
  c.caret = c.anchor = c.SelectionStart();
  return true;
}

void InsertChar(Dialog& d, Control& c, std::uint32_t code) {
  // Typing replaces the selection, also when the new character would not fit.
  const bool erased = EraseSelection(c);
  // The limit is compared after the selection is gone, so a full field still accepts a character
  // typed over selected text. Text set by the program is not cut to the limit and may remain at or
  // above it here.
  const std::size_t limit = c.limit != 0 ? c.limit : kDefaultLimit;
  if (CodePointCount(c.text) >= limit) {
    if (erased) Changed(d, c);
    return;
  }
  std::string one;
  AppendUtf8(one, code);
  c.text.insert(CodePointOffset(c.text, c.caret), one);
  // Caret and anchor move together past the new character, which leaves no selection.
  c.anchor = ++c.caret;
  Changed(d, c);
}

// The code points of a word: letters, digits and anything beyond ASCII; the rest are single
// separators, runs of blanks counting as one.
int CharClass(std::uint32_t code) {
  if (code == ' ' || code == '\t') return 0;
  // The range test comes first for a reason: std::isalnum is defined only for values that fit an
  // unsigned char, and here it sees none above 0x7F.
  if (code >= 0x80 || std::isalnum(static_cast<int>(code)) || code == '_') return 1;
  return 2;
}

// Selects the word under code point `at` (the one before it at the end of the text).
void SelectWord(Control& c, std::size_t at) {
  std::vector<std::uint32_t> codes;
  // Decoding the text first gives indexes in the unit that caret and anchor use; NextCodePoint
  // advances pos.
  for (std::size_t pos = 0; pos < c.text.size();) codes.push_back(NextCodePoint(c.text, pos));
  if (codes.empty()) {
    c.anchor = c.caret = 0;
    return;
  }
  at = std::min(at, codes.size() - 1);
  // The selection grows both ways over neighbours of the same class, except for separators, which
  // stay single. In "ab, cd" index 1 selects 0 to 2, and index 2, the comma, selects 2 to 3.
  const int kind = CharClass(codes[at]);
  std::size_t from = at, to = at + 1;
  if (kind != 2) {
    while (from > 0 && CharClass(codes[from - 1]) == kind) --from;
    while (to < codes.size() && CharClass(codes[to]) == kind) ++to;
  }
  c.anchor = from;
  c.caret = to;
}

// Backspace and Delete change the text without a look at CsReadOnly; KeyDown must keep them away
// from a read-only field.
void EditKey(Dialog& d, Control& c, std::uint32_t vk) {
  const std::size_t length = CodePointCount(c.text);
  const bool shift = IsKeyDown(VkShift);
  const bool control = IsKeyDown(VkControl);
  switch (vk) {
    case VkBack:
    case VkDelete:
      if (EraseSelection(c)) {
        Changed(d, c);
      } else if (vk == VkBack && c.caret > 0) {
        // Erases the whole code point before the caret, which may be several bytes long.
        const std::size_t from = CodePointOffset(c.text, c.caret - 1);
        c.text.erase(from, CodePointOffset(c.text, c.caret) - from);
        c.anchor = --c.caret;
        Changed(d, c);
      } else if (vk == VkDelete && c.caret < length) {
        const std::size_t from = CodePointOffset(c.text, c.caret);
        c.text.erase(from, CodePointOffset(c.text, c.caret + 1) - from);
        Changed(d, c);
      }
      return;
    case 'A':
      // A plain A arrives separately as a character message and is inserted there; the key itself
      // acts only with Control.
      if (!control) return;
      c.anchor = 0;
      c.caret = length;
      break;
    case VkLeft:
      // An arrow without Shift closes a selection at its edge instead of moving on: with 2 to 5
      // selected, Left puts the caret at 2 and Right at 5.
      if (c.HasSelection() && !shift) {
        c.caret = c.SelectionStart();
      } else if (c.caret > 0) {
        --c.caret;
      }
      break;
    case VkRight:
      if (c.HasSelection() && !shift) {
        c.caret = c.SelectionEnd();
      } else if (c.caret < length) {
        ++c.caret;
      }
      break;
    case VkHome:
      c.caret = 0;
      break;
    case VkEnd:
      c.caret = length;
      break;
    default:
      return;
  }
  // Shift moves the caret away from the anchor; without it the selection closes at the caret.
  if (!shift && vk != 'A') c.anchor = c.caret;
  KeepCaretVisible(*d.font, c);
  InvalidateScreen();
}

// A multi-line edit field scrolls by these keys, while a list box moves its selection.
void ListKey(Dialog& d, Control& c, std::uint32_t vk) {
  const int count = LineCount(*d.font, c);
  const int page = VisibleLines(*d.font, c);
  if (c.kind == ControlKind::Edit) {
    switch (vk) {
      case VkUp:
        c.topLine -= 1;
        break;
      case VkDown:
        c.topLine += 1;
        break;
      case VkPrior:
        c.topLine -= page;
        break;
      case VkNext:
        c.topLine += page;
        break;
      case VkHome:
        c.topLine = 0;
        break;
      case VkEnd:
        c.topLine = count;
        break;
      default:
        return;
    }
    // The cases above may overshoot at either end, as End does with topLine = count; clamping here
    // corrects them all.
    ClampScroll(*d.font, c);
    InvalidateScreen();
    return;
  }
  if (count == 0) return;
  // May be -1 for no selection. Up and Down then both choose item 0.
  int selection = c.selection;
  switch (vk) {
    case VkUp:
      selection = std::max(0, selection - 1);
      break;
    case VkDown:
      selection = std::min(count - 1, selection + 1);
      break;
    case VkPrior:
      selection = std::max(0, selection - page);
      break;
    case VkNext:
      // Without a selection the page counts from item 0: with a page of 5 and 20 items the result
      // is 5.
      selection = std::min(count - 1, std::max(0, selection) + page);
      break;
    case VkHome:
      selection = 0;
      break;
    case VkEnd:
      selection = count - 1;
      break;
    default:
      return;
  }
  // A key that leaves the selection in place, such as Down on the last item, sends no
  // notification.
  if (selection == c.selection) return;
  // ListBoxSelect scrolls the item into view but tells the procedure nothing, hence the Notify
  // after it.
  ListBoxSelect(d.handle, c.id, selection);
  Notify(d, c.id, LbnSelChange);
}

// The order gives accelerators precedence over the dialog's own keys, and Tab, Enter and Escape
// precedence over the focused control.
void KeyDown(Dialog& d, std::uint32_t vk, bool alt) {
  for (const Accelerator& a : d.accelerators) {
    if (a.virtualKey && a.key == vk && !alt) {
      gSwallowChar = vk != VkEscape && vk != VkReturn && vk != VkTab && vk != VkBack;
      // The 1 stands where Notify puts its notification code. The loop must not go on after this
      // call, because the procedure may replace the accelerator table or destroy the dialog.
      CallProc(d.handle, WmCommand, MakeWParam(static_cast<unsigned>(a.command), 1), 0);
      return;
    }
  }
  if (alt) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) DoMnemonic(d, vk);
    return;
  }
  Control* focused = d.focus >= 0 ? &d.controls[static_cast<std::size_t>(d.focus)] : nullptr;
  switch (vk) {
    case VkTab:
      MoveFocus(d, IsKeyDown(VkShift) ? -1 : 1);
      return;
    case VkReturn:
      Command(d, EnterTarget(d));
      return;
    case VkEscape: {
      // Escape sends the cancel command directly, so it works without a cancel button too, but not
      // while that button is disabled.
      const Control* cancel = d.Item(IdCancel);
      if (cancel == nullptr || cancel->enabled) Notify(d, IdCancel, BnClicked);
      return;
    }
    default:
      break;
  }
  if (focused == nullptr) return;
  if (focused->kind == ControlKind::Button || focused->kind == ControlKind::CheckBox) {
    if (vk == VkSpace) {
      Click(d, d.focus);
    } else if (vk == VkLeft || vk == VkUp) {
      MoveFocus(d, -1);
    } else if (vk == VkRight || vk == VkDown) {
      MoveFocus(d, 1);
    }
  } else if (focused->kind == ControlKind::Edit && !(focused->style & CsMultiline)) {
    // A read-only field gets just the keys that move the caret or select, never Backspace or
    // Delete.
    if (focused->IsEditable() || vk == VkLeft || vk == VkRight || vk == VkHome || vk == VkEnd ||
        vk == 'A') {
      EditKey(d, *focused, vk);
    }
  } else if (focused->kind == ControlKind::Edit || focused->kind == ControlKind::ListBox) {
    ListKey(d, *focused, vk);
  }
}

void Char(Dialog& d, std::uint32_t code) {
  if (gSwallowChar) {
    gSwallowChar = false;
    return;
  }
  for (const Accelerator& a : d.accelerators) {
    // Compared exactly, so upper and lower case are different accelerators.
    if (!a.virtualKey && a.key == code) {
      CallProc(d.handle, WmCommand, MakeWParam(static_cast<unsigned>(a.command), 1), 0);
      return;
    }
  }
  if (code < 0x20 || code == 0x7F) return;  // Enter, Escape, Tab and Backspace act on the key
  Control* focused = d.focus >= 0 ? &d.controls[static_cast<std::size_t>(d.focus)] : nullptr;
  if (focused != nullptr && focused->IsEditable() && !(focused->style & CsMultiline)) {
    InsertChar(d, *focused, code);
  } else {
    // With no editable single-line field in focus, a letter works as a mnemonic without Alt.
    DoMnemonic(d, code);
  }
}

void ScrollBarPress(Dialog& d, int index, int y) {
  Control& c = d.controls[static_cast<std::size_t>(index)];
  const ScrollGeometry g = Scroll(*d.font, c);
  // Passing the rectangle's own left edge makes this a test of y alone; the caller has already
  // found the pointer inside the bar.
  if (g.up.Contains(g.up.left, y)) {
    c.topLine -= 1;
  } else if (g.down.Contains(g.down.left, y)) {
    c.topLine += 1;
  } else if (!g.thumb.Empty() && y >= g.thumb.top && y < g.thumb.bottom) {
    d.thumbDrag = index;
    // Remembers where the thumb was gripped, so that it does not jump to the pointer on the first
    // move.
    d.thumbGrabY = y - g.thumb.top;
  } else if (!g.thumb.Empty() && y < g.thumb.top) {
    c.topLine -= g.visible;
  } else if (!g.thumb.Empty()) {
    c.topLine += g.visible;
  }
  ClampScroll(*d.font, c);
  InvalidateScreen();
}

void MouseDown(Dialog& d, int x, int y, bool doubleClick) {
  // The close box lies inside the caption's rectangle and must be tested first, or a press on it
  // would start a drag.
  if (d.closeBox && d.CloseBoxRect().Contains(x, y)) {
    d.closePressed = true;
    InvalidateScreen();
    return;
  }
  if (d.CaptionRect().Contains(x, y)) {
    d.dragging = true;
    d.dragX = x - d.rect.left;
    d.dragY = y - d.rect.top;
    return;
  }
  const int cx = x - d.ClientX(), cy = y - d.ClientY();
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    Control& c = d.controls[i];
    // Labels and icons are skipped, so a control that lies under one still gets the press.
    if (!c.rect.Contains(cx, cy) || c.kind == ControlKind::Static || c.kind == ControlKind::Icon) {
      continue;
    }
    // A disabled control takes the press without effect; nothing beneath it is tried.
    if (!c.enabled) return;
    const int index = static_cast<int>(i);
    switch (c.kind) {
      case ControlKind::Button:
      case ControlKind::CheckBox:
        SetFocusIndex(d, index, false);
        // The press just arms the control; MouseUp clicks it if the button is released over it.
        d.pressed = index;
        d.pressedInside = true;
        break;
      case ControlKind::Edit:
        if (c.style & CsMultiline) {
          SetFocusIndex(d, index, false);
          const ScrollGeometry g = Scroll(*d.font, c);
          if (g.shown && g.bar.Contains(cx, cy)) ScrollBarPress(d, index, cy);
        } else {
          // Anchor and previous focus are read before SetFocusIndex, which closes the selection
          // and changes d.focus. Without that a Shift-click could not extend the old selection.
          const std::size_t anchor = c.anchor;
          const bool extend = IsKeyDown(VkShift) && d.focus == index;
          SetFocusIndex(d, index, false);
          c.caret = CaretFromX(*d.font, c, cx);
          if (doubleClick) {
            // The double-click's code point is the one under the pointer, not the gap nearest it.
            SelectWord(c, WordAtX(*d.font, c, cx));
          } else {
            c.anchor = extend ? anchor : c.caret;
            d.selecting = index;  // a drag with the button held selects
          }
          KeepCaretVisible(*d.font, c);
        }
        break;
      case ControlKind::ListBox: {
        SetFocusIndex(d, index, false);
        const ScrollGeometry g = Scroll(*d.font, c);
        if (g.shown && g.bar.Contains(cx, cy)) {
          ScrollBarPress(d, index, cy);
          break;
        }
        // Row under the pointer plus the first visible item: with topLine 3, content top 10, line
        // height 16 and cy 45 the row is 35 / 16 = 2, so item 5.
        const int item = c.topLine + (cy - ContentRect(c).top) / std::max(1, d.font->Height());
        if (item < 0 || item >= static_cast<int>(c.items.size())) break;
        // Handle and id are copied because the procedure may close the dialog on LbnSelChange;
        // LbnDblClk then has no receiver and is dropped.
        const HDialog h = d.handle;
        const int id = c.id;
        if (item != c.selection) {
          c.selection = item;
          Notify(d, id, LbnSelChange);
        }
        if (doubleClick && Find(h) != nullptr) Notify(*Find(h), id, LbnDblClk);
        break;
      }
      default:
        break;
    }
    InvalidateScreen();
    return;
  }
}

void MouseMove(Dialog& d, int x, int y) {
  if (d.dragging) {
    // The caption stays on the screen.
    const int left = std::clamp(x - d.dragX, 40 - d.rect.Width(), kScreenWidth - 40);
    const int top = std::clamp(y - d.dragY, 0, kScreenHeight - kClientTop);
    MoveDialog(d.handle, left, top);
  } else if (d.selecting >= 0) {
    Control& c = d.controls[static_cast<std::size_t>(d.selecting)];
    // The anchor keeps the place of the press, so moving the caret alone stretches the selection.
    c.caret = CaretFromX(*d.font, c, x - d.ClientX());
    KeepCaretVisible(*d.font, c);
  } else if (d.thumbDrag >= 0) {
    Control& c = d.controls[static_cast<std::size_t>(d.thumbDrag)];
    const ScrollGeometry g = Scroll(*d.font, c);
    const int room = g.track.Height() - g.thumb.Height();
    const int range = g.total - g.visible;
    if (room > 0 && range > 0) {
      const int offset = y - d.ClientY() - d.thumbGrabY - g.track.top;
      // Maps thumb travel to lines, rounded to the nearest: with room 100, range 20 and offset 37
      // it gives (740 + 50) / 100 = 7. ClampScroll handles a pointer beyond the track.
      c.topLine = (offset * range + room / 2) / room;
      ClampScroll(*d.font, c);
    }
  } else if (d.pressed >= 0) {
    d.pressedInside = d.ScreenRect(d.controls[static_cast<std::size_t>(d.pressed)]).Contains(x, y);
  } else if (d.closePressed) {
    return;
  }
  InvalidateScreen();
}

void MouseUp(Dialog& d, int x, int y) {
  if (d.closePressed) {
    d.closePressed = false;
    InvalidateScreen();
    // Leaving the box before the release cancels the close.
    if (d.CloseBoxRect().Contains(x, y)) SendClose(d);
    return;
  }
  d.dragging = false;
  d.thumbDrag = -1;
  d.selecting = -1;
  if (d.pressed >= 0) {
    const int index = d.pressed;
    // The capture is cleared before Click, since the procedure may destroy the dialog or run a
    // modal loop of its own.
    d.pressed = -1;
    d.pressedInside = false;
    InvalidateScreen();
    if (d.ScreenRect(d.controls[static_cast<std::size_t>(index)]).Contains(x, y)) Click(d, index);
  }
}

// Scrolls the focused list or multi-line field, else the first such control in the dialog,
// wherever the pointer is.
void Wheel(Dialog& d, int delta) {
  int index = d.focus;
  if (index < 0 || (d.controls[static_cast<std::size_t>(index)].kind != ControlKind::ListBox &&
                    !(d.controls[static_cast<std::size_t>(index)].style & CsMultiline))) {
    index = -1;
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
      if (d.controls[i].kind == ControlKind::ListBox || (d.controls[i].style & CsMultiline)) {
        index = static_cast<int>(i);
        break;
      }
    }
  }
  if (index < 0) return;
  Control& c = d.controls[static_cast<std::size_t>(index)];
  // A notch of 120 scrolls three lines and a positive delta goes up. Multiplying first lets a
  // partial delta count: 40 gives one line.
  c.topLine -= 3 * delta / 120;
  ClampScroll(*d.font, c);
  InvalidateScreen();
}

}  // namespace

// After this, the release of a key still held is no longer swallowed by FilterInput.
void ForgetPressedKeys() {
  gKeysInDialog.reset();
  gSwallowChar = false;
}

// Returns true for ignored messages as well, so nothing handed to a dialog reaches the window
// behind it.
bool HandleDialogInput(Dialog& d, const Msg& msg) {
  const int x = PointX(msg.lParam), y = PointY(msg.lParam);
  const auto key = static_cast<std::uint32_t>(msg.wParam);
  // Keeps d valid to the end of the switch even if the procedure destroys the dialog; LeaveCall
  // below frees it.
  EnterCall();
  switch (msg.message) {
    case WmMouseMove:
      MouseMove(d, x, y);
      break;
    case WmLButtonDown:
      MouseDown(d, x, y, false);
      break;
    case WmLButtonDblClk:
      MouseDown(d, x, y, true);
      break;
    case WmLButtonUp:
      MouseUp(d, x, y);
      break;
    case WmMouseWheel:
      // The delta is signed: 0xFF88 in the high word means -120.
      Wheel(d, static_cast<std::int16_t>(HighWord(msg.wParam)));
      break;
    case WmKeyDown:
    case WmSysKeyDown:
      // Marked before KeyDown runs, because the key may close the dialog and its release must be
      // swallowed all the same.
      if (key < 256) gKeysInDialog.set(key);
      KeyDown(d, key, msg.message == WmSysKeyDown);
      break;
    case WmChar:
      Char(d, key);
      break;
    case WmSysChar:
      DoMnemonic(d, key);
      break;
    default:
      break;  // releases and the right button
  }
  LeaveCall();
  return true;
}

// True means the message is used up. Releases are checked before looking for a dialog, since the
// press may have closed the last one.
bool FilterInput(const Msg& msg) {
  if ((msg.message == WmKeyUp || msg.message == WmSysKeyUp) && msg.wParam < 256 &&
      gKeysInDialog[msg.wParam]) {
    gKeysInDialog.reset(msg.wParam);
    return true;
  }
  Dialog* top = Top();
  if (top == nullptr) {
    if (msg.message == WmChar && gSwallowChar) {
      gSwallowChar = false;
      return true;
    }
    return false;
  }
  // Messages for windows other than the main one pass through untouched.
  if (msg.window != MainWindow()) return false;
  const bool modal = AnyModal();
  if (msg.message == WmClose) {
    // With just modeless dialogs open, the close request belongs to the window.
    if (!modal) return false;
    // The window's close request while a dialog is up closes the dialog.
    EnterCall();
    SendClose(*top);
    LeaveCall();
    return true;
  }
  if (IsMouseMessage(msg.message)) {
    // While something is captured, moves and the release reach the dialog even outside its
    // rectangle; otherwise a drag would never end there.
    const bool captured = top->pressed >= 0 || top->closePressed || top->dragging ||
                          top->thumbDrag >= 0 || top->selecting >= 0;
    if (captured || msg.message == WmMouseWheel ||
        top->rect.Contains(PointX(msg.lParam), PointY(msg.lParam))) {
      return HandleDialogInput(*top, msg);
    }
    return modal;  // the disabled owner gets none; without a modal dialog the game has it
  }
  if (IsKeyMessage(msg.message)) return HandleDialogInput(*top, msg);
  return false;
}

}  // namespace platform::kit
