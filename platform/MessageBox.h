// Modal message boxes: text, caption, an icon and a set of buttons, answered with the id of
// the button pressed. The values follow the Windows message-box flags and button ids that the
// program was designed with.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Window;  // The program's window; nullptr means a box without an owner.

enum MessageBoxFlags : unsigned {
  MbOk = 0x0,
  MbOkCancel = 0x1,
  MbYesNoCancel = 0x3,
  MbYesNo = 0x4,
  MbButtonMask = 0xF,
  MbIconError = 0x10,
  MbIconQuestion = 0x20,
  MbIconExclamation = 0x30,
  MbIconInformation = 0x40,
  MbIconMask = 0xF0,
};

enum DialogResult : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

struct MessageBoxRequest {
  Window* owner = nullptr;
  std::string text;
  std::string caption;
  unsigned flags = MbOk;
};

// Shows the box and waits for the answer: IdOk, IdCancel, IdYes or IdNo.
int MessageBox(Window* owner, std::string_view text, std::string_view caption, unsigned flags);

// The buttons a flag set shows, in order, as their result ids.
std::vector<int> MessageBoxButtons(unsigned flags);

// Who draws the boxes on the real backend. The dialog kit installs itself here the first time a
// box is shown once the program's window shows frames (InstallDialogMessageBoxes); before that a
// system message box serves. Pass an empty function to remove it.
void SetMessageBoxPresenter(std::function<int(const MessageBoxRequest&)> presenter);

namespace test {

// Every box shown on the test backend, oldest first.
const std::vector<MessageBoxRequest>& MessageBoxesShown();
void ClearMessageBoxesShown();
// The answer of the next box; when none is queued a box is answered with its first button.
void QueueMessageBoxAnswer(int result);
// Called as each box is shown on the test backend, to see what is on the screen under it.
void SetMessageBoxObserver(std::function<void(const MessageBoxRequest&)> observer);

}  // namespace test
}  // namespace platform
