// Scripted dialogs for the test backend: each modal dialog plays the actions of its script as
// real input, one action each time its loop would wait, and is closed like a player would close
// it when the script has nothing more.
#include <cstdio>
#include <cstdlib>
#include <deque>

#include "platform/Clock.h"
#include "platform/DialogInternal.h"

namespace platform {
namespace {

struct Scripts {
  // ScriptDialog hands out references into this queue. Adding at the end of a deque leaves them
  // valid, which a vector would not guarantee.
  std::deque<test::DialogScript> pending;
  // Entries are only ever appended, since removing one would shift the indexes that dialogs hold.
  std::vector<test::DialogScript> running;  // assigned to a dialog, indexed by Dialog::script
};

Scripts& Sc() {
  static Scripts scripts;
  return scripts;
}

// Ends the whole test run. Because it never returns, callers may use a pointer right after their
// null check without another branch.
[[noreturn]] void Fail(const kit::Dialog& d, const char* what) {
  std::fprintf(stderr, "dialog \"%s\": %s\n", d.caption.c_str(), what);
  std::abort();
}

void ClickAt(const Rect& r, bool doubleClick = false) {
  test::PostClick(r.left + r.Width() / 2, r.top + r.Height() / 2, doubleClick);
}

Rect ItemRect(kit::Dialog& d, int id) {
  kit::Control* c = d.Item(id);
  if (c == nullptr) Fail(d, "the script names a control the dialog does not have");
  return d.ScreenRect(*c);
}

// A list item made visible, and its rectangle on the screen.
Rect ListItemRect(kit::Dialog& d, int id, int index) {
  kit::Control* c = d.Item(id);
  if (c == nullptr || c->kind != ControlKind::ListBox) Fail(d, "the script names no list box");
  if (index < 0 || index >= static_cast<int>(c->items.size())) Fail(d, "no such list item");
  const int visible = kit::VisibleLines(*d.font, *c);
  // Scrolls the list directly and by as little as possible. With 5 rows visible from topLine 0,
  // item 7 sets topLine to 3 and becomes the last visible row.
  if (index < c->topLine) c->topLine = index;
  if (index >= c->topLine + visible) c->topLine = index - visible + 1;
  const Rect content = kit::ContentRect(*c).Offset(d.ClientX(), d.ClientY());
  const int top = content.top + (index - c->topLine) * d.font->Height();
  // The scroll bar's width is taken off whether or not the bar is shown, so the click in the
  // middle lands on the row and not on the bar.
  return {content.left, top, content.right - kit::kScrollBarWidth, top + d.font->Height()};
}

// Wait and Do take effect at once; the other kinds post input and leave its handling to the
// dialog.
void Perform(kit::Dialog& d, const test::DialogScript::Action& a) {
  using Kind = test::DialogScript::Action::Kind;
  switch (a.kind) {
    case Kind::Press:
      ClickAt(ItemRect(d, a.id));
      break;
    case Kind::Type:
      // Called only for its check: it aborts when the control does not exist.
      ItemRect(d, a.id);
      // PostText names no control, so the focus has to be on the field before the text is posted.
      SetDlgItemFocus(d.handle, a.id);
      test::PostText(a.text);
      break;
    case Kind::Key:
      test::PostKey(a.value, a.flag);
      break;
    case Kind::Chord:
      // The modifier, carried in the action's id, goes down before the key and up after it, so the
      // key arrives while it is held.
      PostMessage(MainWindow(), WmKeyDown, static_cast<WParam>(a.id), 1);
      test::PostKey(a.value);
      PostMessage(MainWindow(), WmKeyUp, static_cast<WParam>(a.id),
                  static_cast<LParam>(0xC0000001u));
      break;
    case Kind::ClickText: {
      kit::Control* c = d.Item(a.id);
      if (c == nullptr || c->kind != ControlKind::Edit) Fail(d, "the script names no edit field");
      const std::string_view text(c->text);
      const std::size_t from = CodePointOffset(c->text, a.value);
      // The index must name an existing code point; one equal to the text's length is refused too.
      if (from >= text.size()) Fail(d, "the edit field's text is shorter");
      // Just inside the code point's left edge: a click there puts the caret before it.
      const Rect r = kit::ContentRect(*c).Offset(d.ClientX(), d.ClientY());
      // The reverse of CaretFromX: the width of the text before the code point, less the
      // horizontal scroll.
      const int x = r.left - c->scrollX + d.font->TextWidth(text.substr(0, from)) + 1;
      test::PostClick(x, r.top + r.Height() / 2, a.flag);
      break;
    }
    case Kind::Chars:
      test::PostText(a.text);
      break;
    case Kind::Close:
      ClickAt(d.CloseBoxRect());
      break;
    case Kind::Select:
      ClickAt(ListItemRect(d, a.id, static_cast<int>(a.value)));
      break;
    case Kind::DoubleClick:
      ClickAt(ListItemRect(d, a.id, static_cast<int>(a.value)), true);
      break;
    case Kind::Click:
      test::PostClick(a.x, a.y);
      break;
    case Kind::Wait:
      test::AdvanceTicks(a.value);
      break;
    case Kind::Do:
      a.action(d.handle);
      break;
  }
}

}  // namespace

namespace kit {

void AssignScript(Dialog& d) {
  auto& pending = Sc().pending;
  for (auto it = pending.begin(); it != pending.end(); ++it) {
    // Scripts are tried in the order they were made, and one without a caption fits any dialog. A
    // general script made before a specific one can therefore take its dialog.
    if (!it->caption.empty() && it->caption != d.templateCaption) continue;
    // The script leaves the queue, so it serves one dialog only. Without a match d.script stays as
    // it was.
    Sc().running.push_back(std::move(*it));
    pending.erase(it);
    d.script = static_cast<int>(Sc().running.size()) - 1;
    return;
  }
}

// Plays one step for the topmost dialog and returns whether it did; false means no modal dialog is
// open or it has already ended.
bool ScriptIdle() {
  Dialog* d = Top();
  if (d == nullptr || !d->modal || d->ended) return false;
  if (d->script >= 0) {
    auto& actions = Sc().running[static_cast<std::size_t>(d->script)].actions;
    if (d->nextAction < actions.size()) {
      // The action is copied and the index advanced before it runs. A Do action may open another
      // dialog, whose AssignScript can grow the running vector and invalidate the reference to
      // actions.
      const auto action = actions[d->nextAction++];
      Perform(*d, action);
      return true;
    }
  }
  // Nothing scripted (any more): the close box, then Enter, as a player would.
  if (test::DialogRecord* r = Record(*d)) r->unscripted = true;
  // The counter moves on with each call: first closing, then Enter, and the third time the test
  // aborts.
  switch (d->fallback++) {
    case 0: {
      EnterCall();
      // The procedure may destroy the dialog, so only the handle is kept and Find looks the dialog
      // up again after the call.
      const HDialog h = d->handle;
      if (CallProc(h, WmClose, 0, 0) == 0 && Find(h) != nullptr) {
        // If WmClose returned 0 and the dialog is still there, Cancel is notified, even when no
        // such control exists; only a disabled one prevents it.
        const Control* cancel = Find(h)->Item(IdCancel);
        if (cancel == nullptr || cancel->enabled) Notify(*Find(h), IdCancel, BnClicked);
      }
      LeaveCall();
      return true;
    }
    case 1:
      test::PostKey(VkReturn);
      return true;
    default:
      Fail(*d, "stays open although its script is done, closing and Enter did not end it");
  }
}

}  // namespace kit

namespace test {

using Action = DialogScript::Action;

namespace {
Action Make(Action::Kind kind, int id = 0, std::string text = {}, std::uint32_t value = 0,
            bool flag = false) {
  // The braces follow the order of the members of Action, so a member added there must be matched
  // here.
  Action a{kind, 0, {}, 0, false, 0, 0, {}};
  a.id = id;
  a.text = std::move(text);
  a.value = value;
  a.flag = flag;
  return a;
}
}  // namespace

// Like the other builders, it appends one action and returns the script, so calls can be chained
// and play in the order written.
DialogScript& DialogScript::Press(int id) {
  actions.push_back(Make(Action::Kind::Press, id));
  return *this;
}
DialogScript& DialogScript::Type(int id, std::string text) {
  actions.push_back(Make(Action::Kind::Type, id, std::move(text)));
  return *this;
}
DialogScript& DialogScript::Key(std::uint32_t virtualKey, bool alt) {
  actions.push_back(Make(Action::Kind::Key, 0, {}, virtualKey, alt));
  return *this;
}
DialogScript& DialogScript::Chord(std::uint32_t modifier, std::uint32_t virtualKey) {
  actions.push_back(Make(Action::Kind::Chord, static_cast<int>(modifier), {}, virtualKey));
  return *this;
}
DialogScript& DialogScript::ClickText(int id, std::size_t index, bool doubleClick) {
  actions.push_back(
      Make(Action::Kind::ClickText, id, {}, static_cast<std::uint32_t>(index), doubleClick));
  return *this;
}
DialogScript& DialogScript::Chars(std::string text) {
  actions.push_back(Make(Action::Kind::Chars, 0, std::move(text)));
  return *this;
}
DialogScript& DialogScript::Close() {
  actions.push_back(Make(Action::Kind::Close));
  return *this;
}
DialogScript& DialogScript::Select(int id, int index) {
  // The index travels as an unsigned value and is cast back in Perform, so a negative one turns
  // negative again and fails the check in ListItemRect.
  actions.push_back(Make(Action::Kind::Select, id, {}, static_cast<std::uint32_t>(index)));
  return *this;
}
DialogScript& DialogScript::DoubleClick(int id, int index) {
  actions.push_back(Make(Action::Kind::DoubleClick, id, {}, static_cast<std::uint32_t>(index)));
  return *this;
}
DialogScript& DialogScript::Click(int x, int y) {
  Action a = Make(Action::Kind::Click);
  a.x = x;
  a.y = y;
  actions.push_back(std::move(a));
  return *this;
}
DialogScript& DialogScript::Wait(std::uint32_t milliseconds) {
  actions.push_back(Make(Action::Kind::Wait, 0, {}, milliseconds));
  return *this;
}
DialogScript& DialogScript::Do(std::function<void(HDialog)> action) {
  Action a = Make(Action::Kind::Do);
  a.action = std::move(action);
  actions.push_back(std::move(a));
  return *this;
}

// The returned reference is for adding actions right away; it must not be used once a dialog has
// taken the script or ClearDialogs has run.
DialogScript& ScriptDialog(std::string templateCaption) {
  Sc().pending.emplace_back();
  Sc().pending.back().caption = std::move(templateCaption);
  return Sc().pending.back();
}

void ClearDialogs() {
  // Only scripts still waiting are dropped; those in running stay, as dialogs refer to them by
  // index.
  Sc().pending.clear();
  kit::ClearRecords();
  kit::ForgetPressedKeys();
}

}  // namespace test
}  // namespace platform
