// The dialog kit's state: the open dialogs with their generation-checked handles, the modal and
// modeless dialogs, the operations on dialogs and controls, and the composition hook.
#include <algorithm>
#include <cstring>

#include "platform/Backend.h"
#include "platform/DialogInternal.h"
#include "platform/Screen.h"

namespace platform {
namespace kit {
namespace {

// Owns the dialogs and implements the public calls on them. Make builds a Dialog from its template
// and puts it in a slot, Initialise sends it WmInitDialog, and then DialogBox pumps messages until
// it ends or CreateDialog returns the handle. Callers hold handles, which Find checks against the
// slot, so a stale one finds nothing. Destroy moves the object to the graveyard instead of freeing
// it; the graveyard empties when callDepth is 0, so code that keeps a Dialog reference across a
// procedure call must hold that count up.
struct Slot {
  std::uint32_t generation = 1;
  std::unique_ptr<Dialog> dialog;
};

// One instance serves the whole kit. Slots are reused but not removed, so the index inside a
// handle stays meaningful, and the stack holds handles rather than pointers.
struct State {
  std::vector<Slot> slots;
  std::vector<HDialog> stack;                      // open dialogs, bottom first
  std::vector<std::unique_ptr<Dialog>> graveyard;  // destroyed while a procedure may still run
  // Procedures, input handlers and modal loops now running; destroyed dialogs are freed at 0.
  int callDepth = 0;
  // Open DialogBox calls; their owners are enabled again when it drops to 0.
  int modalLoops = 0;
  // Dialog::record is an index into this list, so entries must not be removed singly.
  std::vector<test::DialogRecord> records;
  bool hooked = false;
};

// Built on first use, which makes it independent of the order in which static objects are
// initialised.
State& S() {
  static State state;
  return state;
}

// Installs the filter, idle hook and painter once, with the first dialog made. The painter draws
// from the bottom up and marks the last dialog as active.
void Hook() {
  State& s = S();
  if (s.hooked) return;
  s.hooked = true;
  detail::SetInputFilter(FilterInput);
  detail::SetDialogIdleHook(ScriptIdle);
  detail::SetOverlayPainter(
      [](Canvas& canvas) {
        const std::vector<Dialog*> stack = Stack();
        for (Dialog* d : stack) PaintDialog(canvas, *d, d == stack.back());
      },
      [] {
        Rect all;
        for (const Dialog* d : Stack()) all = all.Union(d->rect);
        return all;
      });
}

// Freeing waits until no procedure, handler or modal loop is running that might still hold a
// reference.
void BuryTheDead() {
  if (S().callDepth == 0) S().graveyard.clear();
}

// Converts template units to pixels, rounding halves up: 7 units with base 6 and divisor 4 are
// 10.5 and give 11.
int Px(int units, int base, int divisor) { return (units * base + divisor / 2) / divisor; }

// Returns an empty handle when a font cannot be had or the slots are used up. The dialog is on the
// stack on return, but its procedure has not been called.
HDialog Make(Window* owner, const DialogTemplate& t, DialogProc proc, bool modal) {
  Hook();
  Font* font = Font::Get(t.fontName, t.pointSize);
  Font* captionFont = Font::Get(t.fontName, t.pointSize, true);
  if (font == nullptr || captionFont == nullptr) return {};
  State& s = S();
  std::size_t index = 0;
  while (index < s.slots.size() && s.slots[index].dialog) ++index;
  if (index == s.slots.size()) s.slots.emplace_back();
  // A handle keeps index + 1 in its low 16 bits, so 0xFFFE is the last usable index.
  if (index >= 0xFFFF) return {};
  Slot& slot = s.slots[index];
  // Each reuse of a slot changes the generation, so handles to its former dialog no longer match.
  // It wraps within 16 bits and skips 0; the first dialog in slot 0 gets generation 2 and the
  // handle 0x20001.
  slot.generation = (slot.generation + 1) & 0xFFFF;
  if (slot.generation == 0) slot.generation = 1;
  auto d = std::make_unique<Dialog>();
  d->handle = HDialog{slot.generation << 16 | static_cast<std::uint32_t>(index + 1)};
  d->templateCaption = t.caption;
  d->caption = t.caption;
  d->owner = owner;
  d->proc = std::move(proc);
  d->closeBox = t.closeBox;
  d->font = font;
  d->captionFont = captionFont;
  d->modal = modal;
  const int bx = font->AverageCharWidth(), by = font->Height();
  // Template sizes describe the client area; the frame and caption are added in pixels. With a
  // base of 6, a cx of 200 gives 300 + 6 = 306.
  const int width = Px(t.cx, bx, 4) + 2 * kBorder;
  const int height = Px(t.cy, by, 8) + kClientTop + kBorder;
  const int x = (kScreenWidth - width) / 2, y = (kScreenHeight - height) / 2;
  d->rect = {x, y, x + width, y + height};
  for (const ControlTemplate& ct : t.controls) {
    Control c;
    c.kind = ct.kind;
    c.id = ct.id;
    c.text = ct.text;
    c.style = ct.style;
    c.icon = ct.icon;
    c.enabled = !(ct.style & CsDisabled);
    // Right and bottom edges are converted from the sums, not from rounded sizes, so neighbours
    // meet exactly. With base 6, x 3 and cx 5 span pixels 5 to 12, and a control at x 8 starts at
    // 12; a width rounded by itself would reach 13.
    c.rect = {Px(ct.x, bx, 4), Px(ct.y, by, 8), Px(ct.x + ct.cx, bx, 4), Px(ct.y + ct.cy, by, 8)};
    c.caret = CodePointCount(c.text);
    // The first button marked CsDefault wins; a defaultId of 0 means none yet.
    if (ct.kind == ControlKind::Button && (ct.style & CsDefault) && d->defaultId == 0) {
      d->defaultId = ct.id;
    }
    d->controls.push_back(std::move(c));
  }
  // Copied out because d is empty after the move into the slot.
  const HDialog handle = d->handle;
  slot.dialog = std::move(d);
  s.stack.push_back(handle);
  s.records.emplace_back();
  s.records.back().templateCaption = t.caption;
  slot.dialog->record = static_cast<int>(s.records.size() - 1);
  InvalidateScreen();
  return handle;
}

// Runs WmInitDialog and applies its answer.
bool Initialise(HDialog h, LParam initParam) {
  const LResult answer = CallProc(h, WmInitDialog, 0, initParam);
  // The procedure may have destroyed the dialog during WmInitDialog, so it is looked up again.
  Dialog* d = Find(h);
  if (d == nullptr) return false;
  // A nonzero answer asks for the default focus, which goes to the first control able to take it
  // unless the procedure has already set one.
  if (answer != 0 && d->focus < 0) {
    for (std::size_t i = 0; i < d->controls.size(); ++i) {
      if (d->controls[i].TakesFocus()) {
        SetFocusIndex(*d, static_cast<int>(i), true);
        break;
      }
    }
  }
  // Taken after the procedure has run, so the record shows the texts and lists it filled in.
  if (test::DialogRecord* r = Record(*d)) Snapshot(*d, r->opened);
  InvalidateScreen();
  return true;
}

}  // namespace

Control* Dialog::Item(int id) {
  const int i = IndexOf(id);
  return i < 0 ? nullptr : &controls[static_cast<std::size_t>(i)];
}

int Dialog::IndexOf(int id) const {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// The low 16 bits are the slot index plus one, which leaves 0 for the empty handle. Comparing the
// whole handle rejects older generations: once slot 0 is reused as 0x30001, 0x20001 finds nothing.
Dialog* Find(HDialog h) {
  const std::uint32_t index = (h.value & 0xFFFF);
  if (index == 0 || index > S().slots.size()) return nullptr;
  Slot& slot = S().slots[index - 1];
  if (!slot.dialog || slot.dialog->handle != h || !slot.dialog->alive) return nullptr;
  return slot.dialog.get();
}

// The pointers are for immediate use; a procedure call may free the dialogs they point to.
std::vector<Dialog*> Stack() {
  std::vector<Dialog*> out;
  for (HDialog h : S().stack) {
    if (Dialog* d = Find(h)) out.push_back(d);
  }
  return out;
}

Dialog* Top() {
  const auto& stack = S().stack;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (Dialog* d = Find(*it)) return d;
  }
  return nullptr;
}

// Gives 0 when the dialog is gone or has no procedure, which callers take as not handled. At an
// outer depth of 0 the dialog may be freed before this returns.
LResult CallProc(HDialog h, std::uint32_t message, WParam wParam, LParam lParam) {
  Dialog* d = Find(h);
  if (d == nullptr || !d->proc) return 0;
  // The copy keeps the callable itself alive while it runs, whatever happens to the dialog.
  DialogProc proc = d->proc;  // the dialog may be destroyed inside
  ++S().callDepth;
  const LResult result = proc(h, message, wParam, lParam);
  --S().callDepth;
  BuryTheDead();
  InvalidateScreen();
  return result;
}

void Notify(Dialog& d, int id, unsigned code) {
  CallProc(d.handle, WmCommand, MakeWParam(static_cast<unsigned>(id), code), 0);
}

void Click(Dialog& d, int index) {
  Control& c = d.controls[static_cast<std::size_t>(index)];
  if (!c.enabled) return;
  // Toggled before the notification, so the procedure already reads the new state.
  if (c.kind == ControlKind::CheckBox) c.checked = !c.checked;
  Notify(d, c.id, BnClicked);
}

// An index of -1 clears the focus. Whether the control can take it is for the caller to check.
// Keyboard moves select the whole text of a single-line field, while mouse presses pass false and
// place the caret themselves.
void SetFocusIndex(Dialog& d, int index, bool selectAll) {
  d.focus = index;
  if (index >= 0) {
    Control& c = d.controls[static_cast<std::size_t>(index)];
    if (c.kind == ControlKind::Edit && !(c.style & CsMultiline)) {
      if (selectAll) {
        c.anchor = 0;
        c.caret = CodePointCount(c.text);
      } else {
        c.anchor = c.caret;
      }
      KeepCaretVisible(*d.font, c);
    }
  }
  InvalidateScreen();
}

int EnterTarget(const Dialog& d) {
  if (d.focus >= 0 && d.controls[static_cast<std::size_t>(d.focus)].IsPushButton()) {
    return d.controls[static_cast<std::size_t>(d.focus)].id;
  }
  return d.defaultId != 0 ? d.defaultId : IdOk;
}

// Null for a dialog whose record was cleared; callers must test for it.
test::DialogRecord* Record(const Dialog& d) {
  auto& records = S().records;
  if (d.record < 0 || d.record >= static_cast<int>(records.size())) return nullptr;
  return &records[static_cast<std::size_t>(d.record)];
}

// Copies everything, so the picture remains after the dialog is gone.
void Snapshot(const Dialog& d, test::DialogShown& out) {
  out.caption = d.caption;
  out.rect = d.rect;
  out.defaultButton = d.defaultId;
  out.controls.clear();
  for (std::size_t i = 0; i < d.controls.size(); ++i) {
    const Control& c = d.controls[i];
    out.controls.push_back({c.id, c.kind, c.text, c.enabled, c.checked,
                            static_cast<int>(i) == d.focus, c.items, c.selection});
  }
}

void EnterCall() { ++S().callDepth; }

// Must match an earlier EnterCall; a count left too high would keep the graveyard from emptying.
void LeaveCall() {
  --S().callDepth;
  BuryTheDead();
}

void ClearRecords() {
  State& s = S();
  s.records.clear();
  for (Slot& slot : s.slots) {
    // Open dialogs lose their index, or they would later write into the record of a newer dialog.
    if (slot.dialog) slot.dialog->record = -1;
  }
}

void Destroy(Dialog& d) {
  // A second call on a dialog already in the graveyard does nothing.
  if (!d.alive) return;
  if (test::DialogRecord* r = Record(d)) {
    Snapshot(d, r->ended);
    // Marks a dialog that went away without EndDialog.
    if (!d.ended) r->destroyed = true;
  }
  d.alive = false;
  State& s = S();
  std::erase(s.stack, d.handle);
  const std::uint32_t index = d.handle.value & 0xFFFF;
  // The slot becomes free for reuse at once, while the object lives on for callers further up.
  s.graveyard.push_back(std::move(s.slots[index - 1].dialog));
  // With callDepth at 0 this frees d itself, so nothing below may touch it.
  BuryTheDead();
  InvalidateScreen();
}

}  // namespace kit

using kit::Dialog;
using kit::Find;

// Runs a nested message loop and returns the result given to EndDialog. It returns -1 if the
// dialog could not be made, and 0 if it was destroyed from inside or by a quit message.
LResult DialogBox(Window* owner, const DialogTemplate& t, DialogProc proc, LParam initParam) {
  const HDialog h = kit::Make(owner, t, std::move(proc), true);
  if (!h) return -1;
  kit::State& s = kit::S();
  ++s.modalLoops;
  ++s.callDepth;  // the dialog's object stays while this loop looks at it
  // An owner already disabled, say by an outer modal dialog, is left for that one to enable.
  Window* disabled = IsWindowEnabled(owner) ? owner : nullptr;
  if (disabled != nullptr) EnableWindow(disabled, false);
  if (Dialog* d = Find(h)) kit::AssignScript(*d);
  // The answer needs no check: if the procedure destroyed the dialog, the loop below notices on
  // its first pass.
  kit::Initialise(h, initParam);
  LResult result = 0;
  while (true) {
    Dialog* d = Find(h);
    if (d == nullptr) break;  // destroyed from inside
    // Checked before waiting for a message, so a dialog ended during WmInitDialog closes at once.
    if (d->ended) {
      result = d->result;
      kit::Destroy(*d);
      break;
    }
    Msg msg;
    if (!GetMessage(&msg)) {
      // The quit message ends the dialog and goes on to the loops below.
      PostQuitMessage(static_cast<int>(msg.wParam));
      if (Dialog* q = Find(h)) kit::Destroy(*q);
      break;
    }
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  --s.callDepth;
  --s.modalLoops;
  kit::BuryTheDead();
  // The owner takes input again once no modal dialog remains.
  if (disabled != nullptr && s.modalLoops == 0) EnableWindow(disabled, true);
  InvalidateScreen();
  return result;
}

HDialog CreateDialog(Window* owner, const DialogTemplate& t, DialogProc proc, LParam initParam) {
  const HDialog h = kit::Make(owner, t, std::move(proc), false);
  if (h) kit::Initialise(h, initParam);
  // Empty when the procedure destroyed or ended the dialog while it was being initialised.
  return Find(h) != nullptr ? h : HDialog{};
}

// A modal dialog is just marked here and destroyed by its own loop, which still has to read the
// result. A modeless one has no loop and goes at once.
void EndDialog(HDialog h, LResult result) {
  Dialog* d = Find(h);
  if (d == nullptr) return;
  if (test::DialogRecord* r = kit::Record(*d)) r->result = result;
  d->ended = true;
  d->result = result;
  if (!d->modal) kit::Destroy(*d);
}

void DestroyDialog(HDialog h) {
  if (Dialog* d = Find(h)) kit::Destroy(*d);
}

bool IsDialog(HDialog h) { return Find(h) != nullptr; }

// Serves the topmost dialog alone, and nothing but mouse and key messages.
bool IsDialogMessage(HDialog h, const Msg& msg) {
  Dialog* d = Find(h);
  if (d == nullptr || d != kit::Top()) return false;
  if (!IsMouseMessage(msg.message) && !IsKeyMessage(msg.message)) return false;
  return kit::HandleDialogInput(*d, msg);
}

void SetDialogAccelerators(HDialog h, std::vector<Accelerator> table) {
  if (Dialog* d = Find(h)) d->accelerators = std::move(table);
}

bool TranslateAccelerator(HDialog h, const std::vector<Accelerator>& table, const Msg& msg) {
  if (Find(h) == nullptr) return false;
  for (const Accelerator& a : table) {
    // Virtual keys are matched on WmKeyDown, so combinations with Alt, which arrive as
    // WmSysKeyDown, do not count.
    const bool match = a.virtualKey ? (msg.message == WmKeyDown && msg.wParam == a.key)
                                    : (msg.message == WmChar && msg.wParam == a.key);
    if (!match) continue;
    kit::CallProc(h, WmCommand, MakeWParam(static_cast<unsigned>(a.command), 1), 0);
    return true;
  }
  return false;
}

void SetDialogCaption(HDialog h, std::string_view caption) {
  if (Dialog* d = Find(h)) {
    d->caption = std::string(caption);
    InvalidateScreen();
  }
}

std::string DialogCaption(HDialog h) {
  Dialog* d = Find(h);
  return d != nullptr ? d->caption : std::string();
}

Rect DialogRect(HDialog h) {
  Dialog* d = Find(h);
  return d != nullptr ? d->rect : Rect{};
}

void MoveDialog(HDialog h, int x, int y) {
  if (Dialog* d = Find(h)) {
    d->rect = d->rect.Offset(x - d->rect.left, y - d->rect.top);
    InvalidateScreen();
  }
}

void CenterDialog(HDialog h) {
  if (Dialog* d = Find(h)) {
    MoveDialog(h, (kScreenWidth - d->rect.Width()) / 2, (kScreenHeight - d->rect.Height()) / 2);
  }
}

void SetDlgItemText(HDialog h, int id, std::string_view text) {
  Dialog* d = Find(h);
  kit::Control* c = d != nullptr ? d->Item(id) : nullptr;
  if (c == nullptr) return;
  c->text = std::string(text);
  // Caret, selection and scroll position refer to the old text and could lie beyond the end of the
  // new one, so they are reset first. Setting the text from an EnChange handler sends EnChange
  // again.
  if (c->kind == ControlKind::Edit) {
    c->caret = CodePointCount(c->text);
    c->anchor = c->caret;
    c->scrollX = 0;
    c->topLine = 0;
    kit::KeepCaretVisible(*d->font, *c);
    // An edit field reports a change of its text, also one made by the program.
    kit::Notify(*d, id, EnChange);
  }
  InvalidateScreen();
}

std::string DlgItemText(HDialog h, int id) {
  Dialog* d = Find(h);
  const kit::Control* c = d != nullptr ? d->Item(id) : nullptr;
  return c != nullptr ? c->text : std::string();
}

// Returns the number of bytes copied, without the terminating zero. A missing control gives an
// empty string.
std::uint32_t GetDlgItemText(HDialog h, int id, char* buffer, std::uint32_t size) {
  if (buffer == nullptr || size == 0) return 0;
  const std::string text = DlgItemText(h, id);
  // First cuts to size - 1 code points, then steps back by whole characters until the bytes fit.
  // For "héé" (5 bytes) and size 4 it goes from 5 to 3 and copies "hé" plus the zero.
  std::size_t bytes = CodePointOffset(text, size - 1);
  // Never more bytes than the buffer holds, and never half a character.
  while (bytes > size - 1) {
    do {
      --bytes;
    } while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80);
  }
  std::memcpy(buffer, text.data(), bytes);
  buffer[bytes] = '\0';
  return static_cast<std::uint32_t>(bytes);
}

void EnableDlgItem(HDialog h, int id, bool enable) {
  Dialog* d = Find(h);
  kit::Control* c = d != nullptr ? d->Item(id) : nullptr;
  if (c == nullptr || c->enabled == enable) return;
  c->enabled = enable;
  // A disabled control must not keep the focus, or keys would still reach it.
  if (!enable && d->focus == d->IndexOf(id)) d->focus = -1;
  InvalidateScreen();
}

bool IsDlgItemEnabled(HDialog h, int id) {
  Dialog* d = Find(h);
  const kit::Control* c = d != nullptr ? d->Item(id) : nullptr;
  return c != nullptr && c->enabled;
}

bool HasDlgItem(HDialog h, int id) {
  Dialog* d = Find(h);
  return d != nullptr && d->Item(id) != nullptr;
}

void SetDlgItemFocus(HDialog h, int id) {
  Dialog* d = Find(h);
  if (d == nullptr) return;
  const int index = d->IndexOf(id);
  // Tests enabled rather than TakesFocus, so the program can focus a control that Tab skips.
  if (index >= 0 && d->controls[static_cast<std::size_t>(index)].enabled) {
    kit::SetFocusIndex(*d, index, true);
  }
}

int FocusedDlgItem(HDialog h) {
  Dialog* d = Find(h);
  if (d == nullptr || d->focus < 0) return -1;
  return d->controls[static_cast<std::size_t>(d->focus)].id;
}

void SetDefaultButton(HDialog h, int id) {
  if (Dialog* d = Find(h)) {
    d->defaultId = id;
    InvalidateScreen();
  }
}

int DefaultButton(HDialog h) {
  Dialog* d = Find(h);
  return d != nullptr ? d->defaultId : 0;
}

// Start and end in code points; equal values give the caret position. Anything but an edit field
// yields zeros.
std::pair<std::size_t, std::size_t> EditSelection(HDialog h, int id) {
  Dialog* d = Find(h);
  const kit::Control* c = d != nullptr ? d->Item(id) : nullptr;
  if (c == nullptr || c->kind != ControlKind::Edit) return {0, 0};
  return {c->SelectionStart(), c->SelectionEnd()};
}

// Applies to typing from now on; text already in the field is not shortened, and 0 selects the
// default limit.
void LimitDlgItemText(HDialog h, int id, std::size_t maxChars) {
  Dialog* d = Find(h);
  if (kit::Control* c = d != nullptr ? d->Item(id) : nullptr) c->limit = maxChars;
}

// Sends no BnClicked, unlike a click by the user.
void CheckDlgButton(HDialog h, int id, bool checked) {
  Dialog* d = Find(h);
  if (kit::Control* c = d != nullptr ? d->Item(id) : nullptr) {
    c->checked = checked;
    InvalidateScreen();
  }
}

bool IsDlgButtonChecked(HDialog h, int id) {
  Dialog* d = Find(h);
  const kit::Control* c = d != nullptr ? d->Item(id) : nullptr;
  return c != nullptr && c->checked;
}

namespace {
// Null for a missing dialog, a missing id or another kind of control, which turns the list box
// calls below into no-ops or empty answers.
kit::Control* List(HDialog h, int id) {
  Dialog* d = Find(h);
  kit::Control* c = d != nullptr ? d->Item(id) : nullptr;
  return (c != nullptr && c->kind == ControlKind::ListBox) ? c : nullptr;
}
}  // namespace

void ListBoxReset(HDialog h, int id) {
  if (kit::Control* c = List(h, id)) {
    c->items.clear();
    c->selection = -1;
    c->topLine = 0;
    InvalidateScreen();
  }
}

// Returns the index of the new item, or -1 without a list box.
int ListBoxAdd(HDialog h, int id, std::string_view text) {
  kit::Control* c = List(h, id);
  if (c == nullptr) return -1;
  c->items.emplace_back(text);
  InvalidateScreen();
  return static_cast<int>(c->items.size()) - 1;
}

int ListBoxCount(HDialog h, int id) {
  kit::Control* c = List(h, id);
  return c != nullptr ? static_cast<int>(c->items.size()) : 0;
}

std::string ListBoxText(HDialog h, int id, int index) {
  kit::Control* c = List(h, id);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->items.size())) return {};
  return c->items[static_cast<std::size_t>(index)];
}

int ListBoxSelection(HDialog h, int id) {
  kit::Control* c = List(h, id);
  return c != nullptr ? c->selection : -1;
}

void ListBoxSelect(HDialog h, int id, int index) {
  kit::Control* c = List(h, id);
  if (c == nullptr) return;
  // An index out of range clears the selection instead of being clamped.
  c->selection = (index >= 0 && index < static_cast<int>(c->items.size())) ? index : -1;
  Dialog* d = Find(h);
  if (c->selection >= 0) {
    // Scrolls no further than needed: with 5 visible lines and topLine 0, selecting item 7 gives 7
    // - 5 + 1 = 3, so items 3 to 7 show.
    const int visible = kit::VisibleLines(*d->font, *c);
    if (c->selection < c->topLine) c->topLine = c->selection;
    if (c->selection >= c->topLine + visible) c->topLine = c->selection - visible + 1;
  }
  InvalidateScreen();
}

int FirstVisibleLine(HDialog h, int id) {
  Dialog* d = Find(h);
  const kit::Control* c = d != nullptr ? d->Item(id) : nullptr;
  return c != nullptr ? c->topLine : 0;
}

// Positive counts scroll down; the clamp stops at either end, so large values are fine.
void ScrollDlgItem(HDialog h, int id, int lines) {
  Dialog* d = Find(h);
  kit::Control* c = d != nullptr ? d->Item(id) : nullptr;
  if (c == nullptr) return;
  c->topLine += lines;
  kit::ClampScroll(*d->font, *c);
  InvalidateScreen();
}

std::vector<HDialog> OpenDialogs() {
  std::vector<HDialog> out;
  for (Dialog* d : kit::Stack()) out.push_back(d->handle);
  return out;
}

namespace test {

const ControlShown* DialogShown::Item(int id) const {
  for (const ControlShown& c : controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

std::string DialogShown::Text(int id) const {
  const ControlShown* c = Item(id);
  return c != nullptr ? c->text : std::string();
}

// Refers to the live list, so the next dialog made may move its entries; copy what must last.
const std::vector<DialogRecord>& DialogsShown() { return kit::S().records; }

}  // namespace test
}  // namespace platform
