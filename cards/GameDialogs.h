// The two dialogs every game has: "Congratulations!" (207) at the end of a game, which shows
// the score and time and offers another game, and "How to Play" (217), the strip of three
// buttons that steps through a game's lesson. They reach their game through gLatestGame.
#pragma once

#include <vector>

#include "platform/Dialog.h"

// The open How-to-Play dialog (none while no lesson runs), and the accelerator table of the
// open game dialog, which the program's message loop may offer keys to.
extern platform::HDialog gHowToPlayDialog;
extern const std::vector<platform::Accelerator>* gDialogAccel;

// Accelerators 209 (end of game: N no; Enter and Y yes) and 219 (lesson: '<' back, '>' next,
// Escape exit).
const std::vector<platform::Accelerator>& PlayAgainAccelerators();
const std::vector<platform::Accelerator>& HowToPlayAccelerators();

// The dialogs' control ids.
enum GameDialogIds : int {
  kIdPlayAgainText = 1003,
  kIdTutorialBack = 1005,
  kIdTutorialExit = 2,
  kIdTutorialNext = 3,
};

const platform::DialogTemplate& PlayAgainDialogTemplate();
const platform::DialogTemplate& HowToPlayDialogTemplate();

platform::LResult PlayAgainDlgProc(platform::HDialog dialog, std::uint32_t message,
                                   platform::WParam wParam, platform::LParam lParam);
platform::LResult HowToPlayDlgProc(platform::HDialog dialog, std::uint32_t message,
                                   platform::WParam wParam, platform::LParam lParam);

// Where the How-to-Play dialog of a game lies, for a dialog window of w x h.
struct DialogPlacement {
  int x = 0;
  int y = 0;
  bool operator==(const DialogPlacement&) const = default;
};
DialogPlacement HowToPlayPlacement(int gameId, int w, int h);
