// Message boxes on SDL, on the dialog kit, or recorded by the test backend.
#include "platform/MessageBox.h"

#include <SDL.h>

#include <deque>
#include <mutex>

#include "platform/Backend.h"
#include "platform/Dialog.h"
#include "platform/Screen.h"

namespace platform {
namespace {

// Answers a message box in one of three ways: on the test backend it records the request and takes
// a queued answer, otherwise it calls the installed presenter, and without one it opens an SDL
// box. The flags become an ordered list of button ids, and that order carries meaning: the first
// id is the default, and the last is the answer to an SDL box closed without a button. The test
// state and the presenter are single objects shared by the functions here.
struct TestState {
  std::mutex mutex;
  std::vector<MessageBoxRequest> shown;
  std::deque<int> answers;
  std::function<void(const MessageBoxRequest&)> observer;
};

TestState& Test() {
  static TestState state;
  return state;
}

std::function<int(const MessageBoxRequest&)>& Presenter() {
  static std::function<int(const MessageBoxRequest&)> presenter;
  return presenter;
}

const char* ButtonLabel(int id) {
  switch (id) {
    case IdOk:
      return "OK";
    case IdCancel:
      return "Cancel";
    case IdYes:
      return "Yes";
    case IdNo:
      return "No";
    default:
      return "?";
  }
}

int ShowWithSdl(const MessageBoxRequest& request) {
  const std::vector<int> ids = MessageBoxButtons(request.flags);
  std::vector<SDL_MessageBoxButtonData> buttons;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    SDL_MessageBoxButtonData button{};
    button.buttonid = ids[i];
    button.text = ButtonLabel(ids[i]);
    if (i == 0) button.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    // Escape goes to Cancel, to No in a two-button box, or to the only button. With Yes, No and
    // Cancel the list has three ids, so No is passed over and Cancel gets it.
    if (ids[i] == IdCancel || (ids[i] == IdNo && ids.size() == 2) || ids.size() == 1) {
      button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    }
    buttons.push_back(button);
  }
  Uint32 kind = SDL_MESSAGEBOX_INFORMATION;
  switch (request.flags & MbIconMask) {
    case MbIconError:
      kind = SDL_MESSAGEBOX_ERROR;
      break;
    case MbIconExclamation:
      kind = SDL_MESSAGEBOX_WARNING;
      break;
    default:
      break;
  }
  SDL_MessageBoxData data{};
  data.flags = kind;
  data.title = request.caption.c_str();
  data.message = request.text.c_str();
  data.numbuttons = static_cast<int>(buttons.size());
  data.buttons = buttons.data();
  int pressed = ids.front();
  if (SDL_ShowMessageBox(&data, &pressed) != 0) {
    // No way to show a box (no display): the safe answer is the default button.
    SDL_Log("%s: %s", request.caption.c_str(), request.text.c_str());
    return ids.front();
  }
  // SDL reports -1 when the box was closed without a button, which counts as the last one: Cancel
  // for MbOkCancel, No for MbYesNo.
  return pressed < 0 ? ids.back() : pressed;
}

}  // namespace

// Button values not listed here, such as 0x2, give a lone OK, so the list is never empty and
// callers can use front() and back() unchecked.
std::vector<int> MessageBoxButtons(unsigned flags) {
  switch (flags & MbButtonMask) {
    case MbOkCancel:
      return {IdOk, IdCancel};
    case MbYesNoCancel:
      return {IdYes, IdNo, IdCancel};
    case MbYesNo:
      return {IdYes, IdNo};
    default:
      return {IdOk};
  }
}

void SetMessageBoxPresenter(std::function<int(const MessageBoxRequest&)> presenter) {
  Presenter() = std::move(presenter);
}

int MessageBox(Window* owner, std::string_view text, std::string_view caption, unsigned flags) {
  MessageBoxRequest request{owner, std::string(text), std::string(caption), flags};
  if (IsTestBackend()) {
    TestState& state = Test();
    // The observer runs before the lock is taken, because std::mutex is not recursive: an observer
    // can queue the answer for this very box without a deadlock.
    if (state.observer) state.observer(request);
    std::lock_guard lock(state.mutex);
    state.shown.push_back(request);
    if (!state.answers.empty()) {
      const int answer = state.answers.front();
      state.answers.pop_front();
      return answer;
    }
    return MessageBoxButtons(flags).front();
  }
  // Once the program's window shows frames, the dialog kit draws the boxes inside it; before that
  // (or without a window) the system's message box serves.
  if (!Presenter() && HasScreenOutput() && MainWindow() != nullptr) InstallDialogMessageBoxes();
  if (Presenter()) return Presenter()(request);
  return ShowWithSdl(request);
}

namespace test {

const std::vector<MessageBoxRequest>& MessageBoxesShown() { return Test().shown; }

void ClearMessageBoxesShown() {
  std::lock_guard lock(Test().mutex);
  Test().shown.clear();
  Test().answers.clear();
}

void QueueMessageBoxAnswer(int result) {
  std::lock_guard lock(Test().mutex);
  Test().answers.push_back(result);
}

void SetMessageBoxObserver(std::function<void(const MessageBoxRequest&)> observer) {
  Test().observer = std::move(observer);
}

}  // namespace test
}  // namespace platform
