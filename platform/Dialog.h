// The dialog kit: dialogs drawn by the platform inside the program's window over the last frame
// it presented, in the program's own wood-and-parchment look. Dialogs are made from templates and
// driven by a dialog procedure that gets WmInitDialog, WmCommand (the low word of wParam is the
// control id, the high word the notification) and WmClose (the caption's close box, or the window's
// close request while the dialog is on top); a procedure that does not handle WmClose (answers 0)
// gets the command IdCancel instead, and so does the Escape key. Enter clicks the focused push
// button or else the default button, when it is enabled. Alt + a mnemonic letter (and the plain
// letter while the focus is not in an edit field) clicks its button. Tab and Shift+Tab move the
// focus.
//
// DialogBox runs a modal loop: the owner is disabled (it gets no mouse or key input) while every
// other message (paints, timers, activation, the MIDI notification) is dispatched as usual. Only
// the topmost dialog takes input. Dialogs may nest, and a dialog may be destroyed while an inner
// one runs: its loop ends once control returns to it. Handles are generation-checked: every call
// on a handle of a dialog that is gone does nothing and answers 0 or empty.
//
// Key releases whose press went to a dialog never reach the program, so the Escape that closes a
// dialog does not arrive at the game as a released Escape.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/DialogTemplate.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"

namespace platform {

struct HDialog {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const HDialog&) const = default;
};

// Answers non-zero when it handled the message. For WmInitDialog a non-zero answer puts the focus
// on the first control that takes it; 0 leaves the focus where the procedure put it.
using DialogProc = std::function<LResult(HDialog, std::uint32_t, WParam, LParam)>;

enum Notification : unsigned {
  BnClicked = 0,
  LbnSelChange = 1,
  LbnDblClk = 2,
  EnChange = 0x300,
};

// Runs the dialog modally and returns the result given to EndDialog (0 when it was destroyed
// otherwise, -1 when it could not be made). initParam reaches WmInitDialog as lParam.
LResult DialogBox(Window* owner, const DialogTemplate& dialog, DialogProc proc,
                  LParam initParam = 0);
// Makes a modeless dialog; it takes input while it is the topmost dialog.
HDialog CreateDialog(Window* owner, const DialogTemplate& dialog, DialogProc proc,
                     LParam initParam = 0);
// Ends a modal dialog with a result (its loop returns it); a modeless one is destroyed.
void EndDialog(HDialog dialog, LResult result);
void DestroyDialog(HDialog dialog);
bool IsDialog(HDialog dialog);
// Whether msg was input that the dialog consumed. The kit takes dialog input out of the queue
// itself, so this is true only for input a loop got some other way.
bool IsDialogMessage(HDialog dialog, const Msg& msg);

// Accelerators: on a key press (virtual key) or a typed character, the command goes to the dialog
// (high word 1) before the dialog's own keyboard handling.
struct Accelerator {
  bool virtualKey = true;  // false: key is a character
  std::uint32_t key = 0;
  int command = 0;
};
void SetDialogAccelerators(HDialog dialog, std::vector<Accelerator> table);
// Sends the command of a matching accelerator to the dialog; true when one matched.
bool TranslateAccelerator(HDialog dialog, const std::vector<Accelerator>& table, const Msg& msg);

// Dialog operations.
void SetDialogCaption(HDialog dialog, std::string_view caption);
std::string DialogCaption(HDialog dialog);
// The outer rectangle (caption and borders included) in window coordinates.
Rect DialogRect(HDialog dialog);
// Moves the outer rectangle's top-left corner; nothing else changes.
void MoveDialog(HDialog dialog, int x, int y);
void CenterDialog(HDialog dialog);

void SetDlgItemText(HDialog dialog, int id, std::string_view text);
std::string DlgItemText(HDialog dialog, int id);
// Copies at most size - 1 characters (code points) with a terminating zero; returns the bytes.
std::uint32_t GetDlgItemText(HDialog dialog, int id, char* buffer, std::uint32_t size);
void EnableDlgItem(HDialog dialog, int id, bool enable);
bool IsDlgItemEnabled(HDialog dialog, int id);
bool HasDlgItem(HDialog dialog, int id);
// Focus on a control; an edit field's text gets selected, so typing replaces it.
void SetDlgItemFocus(HDialog dialog, int id);
int FocusedDlgItem(HDialog dialog);  // -1 for none
// The default push button (DM_SETDEFID / DM_GETDEFID).
void SetDefaultButton(HDialog dialog, int id);
int DefaultButton(HDialog dialog);
// The most characters an edit field takes (0: no limit of its own).
void LimitDlgItemText(HDialog dialog, int id, std::size_t maxChars);
// The selected part of a single-line edit field, in code points: {start, end}, equal when
// nothing is selected (then both are the caret).
std::pair<std::size_t, std::size_t> EditSelection(HDialog dialog, int id);
void CheckDlgButton(HDialog dialog, int id, bool checked);
bool IsDlgButtonChecked(HDialog dialog, int id);

// List boxes.
void ListBoxReset(HDialog dialog, int id);
int ListBoxAdd(HDialog dialog, int id, std::string_view text);
int ListBoxCount(HDialog dialog, int id);
std::string ListBoxText(HDialog dialog, int id, int index);
int ListBoxSelection(HDialog dialog, int id);  // -1 for none
void ListBoxSelect(HDialog dialog, int id, int index);

// Scrolling of multi-line edit fields and list boxes: the first visible line.
int FirstVisibleLine(HDialog dialog, int id);
void ScrollDlgItem(HDialog dialog, int id, int lines);

// The open dialogs, bottom first.
std::vector<HDialog> OpenDialogs();
// Makes the kit draw the program's message boxes (MessageBox on the real backend).
void InstallDialogMessageBoxes();
// The template and procedure of a message box, as the kit shows it.
DialogTemplate MessageBoxTemplate(const MessageBoxRequest& request);
LResult MessageBoxProc(HDialog dialog, std::uint32_t message, WParam wParam, LParam lParam);
// Draws a message box icon (MbIcon... flag) 32 x 32 at (x, y).
void DrawMessageBoxIcon(Canvas& canvas, int x, int y, unsigned icon);

namespace test {

// What a dialog showed: taken after its WmInitDialog and again when it ended.
struct ControlShown {
  int id = -1;
  ControlKind kind = ControlKind::Static;
  std::string text;
  bool enabled = true, checked = false, focused = false;
  std::vector<std::string> items;
  int selection = -1;
};
struct DialogShown {
  std::string caption;
  Rect rect;
  int defaultButton = 0;
  std::vector<ControlShown> controls;
  const ControlShown* Item(int id) const;
  std::string Text(int id) const;
};
struct DialogRecord {
  std::string templateCaption;
  DialogShown opened;  // after WmInitDialog
  DialogShown ended;   // when it ended or was destroyed
  LResult result = 0;
  bool destroyed = false;   // gone without EndDialog
  bool unscripted = false;  // the kit had to close it by itself
};

// A script for a modal dialog, played one action each time its loop would wait. The actions are
// real input: clicks at the controls' places, keys and typed characters.
class DialogScript {
 public:
  DialogScript& Press(int id);                   // clicks the button or check box
  DialogScript& Type(int id, std::string text);  // focuses the field, then types
  DialogScript& Key(std::uint32_t virtualKey, bool alt = false);
  DialogScript& Chord(std::uint32_t modifier, std::uint32_t virtualKey);  // e.g. Shift+Home
  // Clicks (or double-clicks) an edit field just inside its code point `index`.
  DialogScript& ClickText(int id, std::size_t index, bool doubleClick = false);
  DialogScript& Chars(std::string text);    // types into the focused control
  DialogScript& Close();                    // clicks the close box
  DialogScript& Select(int id, int index);  // clicks a list item
  DialogScript& DoubleClick(int id, int index);
  DialogScript& Click(int x, int y);               // a click at a window point
  DialogScript& Wait(std::uint32_t milliseconds);  // lets the virtual clock (and timers) run
  DialogScript& Do(std::function<void(HDialog)> action);

  struct Action {
    enum class Kind {
      Press,
      Type,
      Key,
      Chord,
      ClickText,
      Chars,
      Close,
      Select,
      DoubleClick,
      Click,
      Wait,
      Do
    } kind;
    int id = 0;
    std::string text;
    std::uint32_t value = 0;
    bool flag = false;
    int x = 0, y = 0;
    std::function<void(HDialog)> action;
  };
  std::string caption;  // empty: the next dialog; else the next one of this template caption
  std::vector<Action> actions;
};

// Adds a script for the next modal dialog to open (or the next of that template caption). A modal
// dialog without a script, or whose script ran out, is closed as a player would: the close box
// first, then Enter; one that still stays open aborts the test.
DialogScript& ScriptDialog(std::string templateCaption = {});
// Every modal or modeless dialog opened, in opening order.
const std::vector<DialogRecord>& DialogsShown();
// Forgets the records, the unused scripts and the keys pressed in dialogs whose release is due.
void ClearDialogs();

}  // namespace test
}  // namespace platform
