// What the dialog kit's parts share: a dialog's state, its controls in pixels, and the layout
// rules of text, lists and scroll bars. Not for use outside platform/.
#pragma once

#include <algorithm>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Font.h"

namespace platform::kit {

inline constexpr int kBorder = 3;          // the dialog frame on every side
inline constexpr int kCaptionHeight = 18;  // the caption bar, below it one line of face colour
inline constexpr int kClientTop = kBorder + kCaptionHeight + 1;
inline constexpr int kScrollBarWidth = 16;

struct Control {
  ControlKind kind = ControlKind::Static;
  int id = -1;
  std::string text;
  Rect rect;  // in client coordinates
  unsigned style = 0;
  unsigned icon = 0;
  bool enabled = true;
  bool checked = false;
  std::size_t limit = 0;   // edit: most code points, 0 for no limit
  std::size_t caret = 0;   // edit: caret position in code points
  std::size_t anchor = 0;  // edit: the other end of the selection; the caret when none
  int scrollX = 0;         // single-line edit: pixels scrolled to keep the caret visible
  int topLine = 0;         // multi-line edit and list box
  std::vector<std::string> items;
  int selection = -1;

  bool IsPushButton() const { return kind == ControlKind::Button; }
  bool HasSelection() const { return anchor != caret; }
  std::size_t SelectionStart() const { return std::min(anchor, caret); }
  std::size_t SelectionEnd() const { return std::max(anchor, caret); }
  bool IsEditable() const { return kind == ControlKind::Edit && !(style & CsReadOnly); }
  bool TakesFocus() const {
    return enabled && !(style & CsNoTabStop) && kind != ControlKind::Static &&
           kind != ControlKind::Icon;
  }
};

struct Dialog {
  HDialog handle;
  std::string templateCaption;
  std::string caption;
  Window* owner = nullptr;
  DialogProc proc;
  Rect rect;  // outer, in window coordinates
  bool closeBox = true;
  Font* font = nullptr;
  Font* captionFont = nullptr;
  std::vector<Control> controls;
  int focus = -1;  // index into controls
  int defaultId = 0;
  bool modal = false;
  bool alive = true;
  bool ended = false;
  LResult result = 0;
  std::vector<Accelerator> accelerators;
  // Mouse capture.
  int pressed = -1;  // control pressed with the mouse
  bool pressedInside = false;
  bool closePressed = false;
  bool dragging = false;
  int dragX = 0, dragY = 0;
  int thumbDrag = -1;  // control whose scroll thumb is dragged
  int selecting = -1;  // edit field whose text the held button selects
  int thumbGrabY = 0;
  // Test scripting.
  int record = -1;
  int script = -1;
  std::size_t nextAction = 0;
  int fallback = 0;

  Control* Item(int id);
  int IndexOf(int id) const;
  int ClientX() const { return rect.left + kBorder; }
  int ClientY() const { return rect.top + kClientTop; }
  Rect CloseBoxRect() const {
    return {rect.right - kBorder - 2 - 16, rect.top + kBorder + 2, rect.right - kBorder - 2,
            rect.top + kBorder + 2 + 14};
  }
  Rect CaptionRect() const {
    return {rect.left + kBorder, rect.top + kBorder, rect.right - kBorder,
            rect.top + kBorder + kCaptionHeight};
  }
  // A control's rectangle in window coordinates.
  Rect ScreenRect(const Control& c) const { return c.rect.Offset(ClientX(), ClientY()); }
};

// The kit's state, shared by its parts.
Dialog* Find(HDialog handle);
Dialog* Top();                 // the topmost open dialog
std::vector<Dialog*> Stack();  // the open dialogs, bottom first
LResult CallProc(HDialog handle, std::uint32_t message, WParam wParam, LParam lParam);
void Notify(Dialog& d, int id, unsigned code);
void Click(Dialog& d, int index);  // a button or check box activated
void SetFocusIndex(Dialog& d, int index, bool selectAll);
void Destroy(Dialog& d);
void Snapshot(const Dialog& d, test::DialogShown& out);
test::DialogRecord* Record(const Dialog& d);
void ClearRecords();
// Keeps destroyed dialogs' objects alive while input handling still looks at them.
void EnterCall();
void LeaveCall();
// The id that Enter clicks: the focused push button, else the default button (IdOk when none).
int EnterTarget(const Dialog& d);

// Input (DialogInput.cpp): the input filter of the message loops.
bool FilterInput(const Msg& msg);
bool HandleDialogInput(Dialog& d, const Msg& msg);
void ForgetPressedKeys();
// Test scripting (DialogScript.cpp): the idle hook.
bool ScriptIdle();
void AssignScript(Dialog& d);

// Text layout (DialogText.cpp). Prefix processing turns "&x" into x with a mnemonic underline.
struct TextLine {
  std::string text;  // still with '&' prefixes when prefix is on
};
int TabWidth(Font& font);
int LineWidth(Font& font, std::string_view line, bool prefix);
int DrawLine(Canvas& canvas, Font& font, int x, int y, std::string_view line, Color color,
             bool prefix);
// Breaks text at '\n' and between words so that every line fits width (a word longer than the
// width is broken between characters).
std::vector<std::string> WrapText(Font& font, std::string_view text, int width, bool prefix);
// The mnemonic letter of a text ("&Yes" gives 'y'), or 0.
std::uint32_t Mnemonic(std::string_view text);

// Multi-line edit and list geometry (DialogPaint.cpp).
struct ScrollGeometry {
  bool shown = false;
  Rect bar, up, down, track, thumb;
  int visible = 0, total = 0;
};
Rect ContentRect(const Control& c);  // inside the sunken frame and left of a scroll bar
std::vector<std::string> EditLines(Font& font, const Control& c);
int LineCount(Font& font, const Control& c);
int VisibleLines(Font& font, const Control& c);
ScrollGeometry Scroll(Font& font, const Control& c);  // in client coordinates
void ClampScroll(Font& font, Control& c);
// Index of the caret for a click at client x in a single-line edit.
std::size_t CaretFromX(Font& font, const Control& c, int x);
// Index of the code point under client x in a single-line edit (the count when beyond the end).
std::size_t WordAtX(Font& font, const Control& c, int x);
void KeepCaretVisible(Font& font, Control& c);

void PaintDialog(Canvas& canvas, Dialog& d, bool active);

}  // namespace platform::kit
