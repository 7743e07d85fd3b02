// The end-of-game and How-to-Play dialogs with their templates and accelerators.
#include "cards/GameDialogs.h"

#include <cstdio>

#include "cards/Game.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"

// Runs the two game dialogs: it builds their templates and key tables, and answers their messages
// against gLatestGame. The lesson dialog records itself in these two globals when it opens, and
// its buttons then drive the game through TutorialStep() and Undo(). A lesson move can end the
// game and bring up the play-again dialog from inside that call, so the play-again answer destroys
// an open lesson dialog and clears both globals. The player's answer is left in gPlayAgain.
platform::HDialog gHowToPlayDialog;
const std::vector<platform::Accelerator>* gDialogAccel = nullptr;

namespace {

using namespace platform;

// The lesson dialog is gone (ended, or destroyed by the end-of-game dialog).
void ForgetHowToPlay() {
  gHowToPlayDialog = {};
  gDialogAccel = nullptr;
}

// Steps change by one, so the button's state changes only between 0 and 1; from step 2 on it stays
// as step 1 left it.
void UpdateBackButton(HDialog dialog, int step) {
  if (step == 0) EnableDlgItem(dialog, kIdTutorialBack, false);
  if (step == 1) EnableDlgItem(dialog, kIdTutorialBack, true);
}

bool ShowsDollars() {
  return (gGameType == GameKlondike && gPrefs.KlondikeScoring != 0) ||
         (gGameType == GameCanfield && gPrefs.CanfieldScoring != 0);
}

}  // namespace

const std::vector<Accelerator>& PlayAgainAccelerators() {
  // Each key carries the id of the button it stands for, so keys and clicks share one path in
  // PlayAgainDlgProc().
  static const std::vector<Accelerator> table = {
      {true, 'N', IdCancel}, {true, VkReturn, IdOk}, {true, 'Y', IdOk}};
  return table;
}

const std::vector<Accelerator>& HowToPlayAccelerators() {
  // Must stay static: gDialogAccel keeps this table's address after the call returns.
  static const std::vector<Accelerator> table = {{false, '<', kIdTutorialBack},
                                                 {false, '>', kIdTutorialNext},
                                                 {true, VkEscape, kIdTutorialExit}};
  return table;
}

const DialogTemplate& PlayAgainDialogTemplate() {
  // The text control starts empty because score, time and game name are known only at
  // WmInitDialog.
  static const DialogTemplate dialog = {
      "Congratulations!",
      158,
      86,
      "MS Sans Serif",
      8,
      {
          {ControlKind::Button, IdOk, "&Yes", 13, 65, 50, 14, CsDefault},
          {ControlKind::Button, IdCancel, "&No", 94, 65, 50, 14, 0},
          {ControlKind::Static, kIdPlayAgainText, "", 25, 18, 107, 36, CsCenter | CsNoPrefix},
      },
      true,
  };
  return dialog;
}

const DialogTemplate& HowToPlayDialogTemplate() {
  // Three 50-wide buttons with gaps of 11 and margins of 7 fill the width of 186, so a wider
  // button means moving its neighbours.
  static const DialogTemplate dialog = {
      "How to Play",
      186,
      31,
      "MS Sans Serif",
      8,
      {
          {ControlKind::Button, kIdTutorialBack, "<< Back", 7, 10, 50, 14, CsDefault | CsNoPrefix},
          {ControlKind::Button, kIdTutorialExit, "Exit", 68, 10, 50, 14, CsNoPrefix},
          {ControlKind::Button, kIdTutorialNext, "Next >>", 129, 10, 50, 14, CsNoPrefix},
      },
      true,
  };
  return dialog;
}

// Positions assume an 800 x 600 table: a 300 x 60 window goes to (500, 540) for Canfield and to
// (250, 270) by default.
DialogPlacement HowToPlayPlacement(int gameId, int w, int h) {
  switch (gameId) {
    case GameKlondike:
      return {0, 280};
    case GameCanfield:
    case GameEagleWing:
    case GameFrenchRevolution:
      return {800 - w, 600 - h};
    case GamePyramid:
      return {(800 - w) / 2, 600 - h};
    case GameYukon:
      return {50, 50};
    case GameGolf:
      return {(800 - w) / 2, 0};
    case GameFreecell:
      return {0, 95};
    case GameSpiderette:
      return {255, 200};
    case GamePerpetualMotion:
      return {70, 200};
    default:
      return {(800 - w) / 2, (600 - h) / 2};
  }
}

LResult PlayAgainDlgProc(HDialog dialog, std::uint32_t message, WParam wParam, LParam) {
  switch (message) {
    case WmInitDialog: {
      char text[200];
      const int seconds = gFinalSeconds;
      // Minutes are not split into hours: 125 seconds shows as 02:05 and 3725 as 62:05.
      std::snprintf(text, sizeof text,
                    "Your score is %s%d.\nYour time is %02d:%02d.\nPlay %s Again?",
                    ShowsDollars() ? "$" : "", gFinalScore, seconds / 60, seconds % 60,
                    gLatestGame != nullptr ? GameName(gLatestGame->gameId) : "");
      SetDlgItemText(dialog, kIdPlayAgainText, text);
      SetDlgItemFocus(dialog, IdOk);
      CenterDialog(dialog);
      SetDialogAccelerators(dialog, PlayAgainAccelerators());
      return 0;
    }
    case WmCommand:
    case WmClose: {
      // The answer ends a lesson that is still open below this dialog.
      if (gHowToPlayDialog) DestroyDialog(gHowToPlayDialog);
      ForgetHowToPlay();
      // WmClose carries no control id, so closing the window counts as No.
      const int id = message == WmClose ? IdCancel : LowWord(wParam);
      if (id == IdOk) gPlayAgain = 1;
      if (id == IdCancel) gPlayAgain = 0;
      EndDialog(dialog, id);
      return 1;
    }
    default:
      return 0;
  }
}

LResult HowToPlayDlgProc(HDialog dialog, std::uint32_t message, WParam wParam, LParam) {
  TCGame* game = gLatestGame;
  // Without a game there is no lesson to step, so a command or close just ends the dialog.
  if (game == nullptr) {
    if (message == WmCommand || message == WmClose) EndDialog(dialog, IdCancel);
    return 0;
  }
  switch (message) {
    case WmInitDialog: {
      gDialogAccel = &HowToPlayAccelerators();
      SetDialogAccelerators(dialog, HowToPlayAccelerators());
      const Rect outer = DialogRect(dialog);
      const DialogPlacement at = HowToPlayPlacement(game->gameId, outer.Width(), outer.Height());
      MoveDialog(dialog, at.x, at.y);
      // Lets PlayAgainDlgProc() find and destroy this dialog if the game ends during the lesson.
      gHowToPlayDialog = dialog;
      char caption[64];
      std::snprintf(caption, sizeof caption, "How to Play %s", GameName(game->gameId));
      SetDialogCaption(dialog, caption);
      UpdateBackButton(dialog, game->tutorialStep);
      return 0;
    }
    case WmCommand: {
      const int id = LowWord(wParam);
      if (id == kIdTutorialExit) {
        // Cleared before TutorialStep(-1), because LessonRunning() reads this flag and the
        // composition draws the lesson overlay only while it is set.
        if (game->gameId >= 0 && game->gameId <= kGameCount) gPrefs.Tutorial[game->gameId] = 0;
        game->TutorialStep(-1);
        EndDialog(dialog, IdCancel);
        ForgetHowToPlay();
        return 0;
      }
      if (id == kIdTutorialBack && game->tutorialStep > 0) {
        // Going back from step 3 sets 2, undoes a move, then shows step 2 again; at step 0 the
        // press does nothing.
        --game->tutorialStep;
        game->Undo();
        game->TutorialStep(game->tutorialStep);
      } else if (id == kIdTutorialNext) {
        ++game->tutorialStep;
        // A nonzero result means the lesson is over.
        if (game->TutorialStep(game->tutorialStep) != 0) {
          EndDialog(dialog, IdOk);
          // The step may already have led to the play-again dialog, which clears the globals; the
          // test keeps a different lesson dialog recorded since then from being forgotten.
          if (gHowToPlayDialog == dialog) ForgetHowToPlay();
        }
      }
      // The dialog may be gone by now (the end-of-game dialog destroys it); the kit ignores
      // calls on a dialog that is gone.
      UpdateBackButton(dialog, game->tutorialStep);
      return 1;
    }
    default:
      return 0;
  }
}
