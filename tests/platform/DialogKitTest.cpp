// The dialog kit driven by scripts: modal loops that keep serving the program, nesting, a dialog
// destroyed from inside an inner one, the keyboard (Enter, Escape, mnemonics, Tab, accelerators),
// edit fields, scrolling, message boxes, and what the dialogs showed.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "tests/platform/SampleDialogs.h"
#include "tests/platform/TestWindow.h"

namespace {

using namespace platform;

// Messages that reached the main window's procedure, in order of arrival. Tests use it to tell
// what a dialog let through to its owner.
std::vector<std::uint32_t> gMainSaw;

// Records the message first, then hands WmClose on as WmNull, so the default handler never gets a
// close request for the window the tests share.
LResult MainProc(Window* window, std::uint32_t message, WParam wParam, LParam lParam) {
  gMainSaw.push_back(message);
  return DefWindowProc(window, message == WmClose ? WmNull : message, wParam, lParam);
}

Window* Main() { return testwindow::Main(); }

// Each test starts with an empty queue, no dialog scripts and an empty message log. At the end no
// dialog may be open and the owner must be enabled, because a modal dialog left behind would keep
// the main window disabled for the next test.
class DialogKit : public ::testing::Test {
 protected:
  void SetUp() override {
    testwindow::Main(MainProc);
    test::ResetMessages();
    test::ClearDialogs();
    // Cleared last, so that messages caused by the setup itself do not count as seen by the test.
    gMainSaw.clear();
  }
  void TearDown() override {
    EXPECT_TRUE(OpenDialogs().empty());
    EXPECT_TRUE(IsWindowEnabled(Main()));
  }
  static bool MainSaw(std::uint32_t message) {
    for (std::uint32_t m : gMainSaw) {
      if (m == message) return true;
    }
    return false;
  }
  // Runs the messages that are queued, as the program's own loop would.
  static void Drain() {
    Msg msg;
    // PeekMessage returns false on an empty queue, so this ends instead of waiting. Messages that
    // handlers post meanwhile are served in the same run.
    while (PeekMessage(&msg, PmRemove)) {
      TranslateMessage(msg);
      DispatchMessage(msg);
    }
  }
};

// The top-ten name entry: the edit takes 20 characters, nothing but OK ends it.
std::string gName;
// Only the OK command ends this dialog. Escape and the close box fall through to the final return
// 0, so they change nothing.
LResult NameProc(HDialog h, std::uint32_t message, WParam wParam, LParam) {
  if (message == WmInitDialog) {
    SetDlgItemText(h, 1008, "You made the top ten list!\nEnter your name below.");
    CenterDialog(h);
    SetDlgItemText(h, 1007, "Your Score:\t100\nRank:\t\t1\nTime:\t\t01:30");
    LimitDlgItemText(h, 1006, 20);
    SetDlgItemText(h, 1006, "Winner");
    SetDlgItemFocus(h, 1006);
    // Returning 0 keeps the focus that was just set on the edit; LicenceProc and SeedProc return 1
    // and leave the choice to the kit.
    return 0;
  }
  if (message == WmCommand && LowWord(wParam) == IdOk) {
    // Room for the 20 characters the edit accepts and the terminator.
    char name[30];
    GetDlgItemText(h, 1006, name, sizeof name);
    gName = name;
    EndDialog(h, IdOk);
  }
  return 0;
}

TEST_F(DialogKit, NameEntryIgnoresEscapeAndTheCloseBox) {
  bool ownerDisabled = false;
  // A script must be queued before DialogBox, which returns only when the dialog has ended; the
  // steps run inside its modal loop. The owner's state is sampled there too, since it is enabled
  // again by the time the call returns.
  test::ScriptDialog()
      .Key(VkEscape)
      .Close()
      .Type(1006, "Annabelle the Magnificent")
      .Do([&](HDialog) { ownerDisabled = !IsWindowEnabled(Main()); })
      .Key(VkReturn);
  EXPECT_EQ(DialogBox(Main(), samples::HighScore(), NameProc), IdOk);
  // The 25 typed characters are cut at the limit of 20, which falls after "Magnif".
  EXPECT_EQ(gName, "Annabelle the Magnif");
  EXPECT_TRUE(ownerDisabled);
  const test::DialogRecord& r = test::DialogsShown().back();
  // The opened snapshot keeps what the dialog showed at the start, so it still says "Winner"
  // although the name was typed over since.
  EXPECT_EQ(r.opened.Text(1006), "Winner");
  EXPECT_TRUE(r.opened.Item(1006)->focused);
  EXPECT_EQ(r.opened.Text(1008), "You made the top ten list!\nEnter your name below.");
  EXPECT_EQ(r.opened.rect.left, (800 - r.opened.rect.Width()) / 2);
  EXPECT_FALSE(r.unscripted);
}

// The end-of-game question with its accelerators; the close box answers No.
LResult PlayAgainProc(HDialog h, std::uint32_t message, WParam wParam, LParam) {
  if (message == WmInitDialog) {
    // The first member tells a virtual key (true) from a character (false); the last is the
    // command sent. N gives 2, Enter and Y give 1.
    SetDialogAccelerators(h, {{true, 'N', 2}, {true, VkReturn, 1}, {true, 'Y', 1}});
    SetDlgItemText(h, 1003, "Your score is 5.\nYour time is 00:42.\nPlay Golf Again?");
    SetDlgItemFocus(h, 1);
    return 0;
  }
  // The button's id becomes the result of DialogBox: 1 for Yes, 2 for No.
  if (message == WmCommand) EndDialog(h, LowWord(wParam));
  if (message == WmClose) EndDialog(h, 2);
  // A nonzero return marks the close as handled. A procedure that returns 0 for it, such as
  // LicenceProc, gets command 2 instead.
  return message == WmClose;
}

TEST_F(DialogKit, KeysAndClicksOfTheEndOfGameQuestion) {
  // Each case holds what the player does and the id DialogBox must return. In the last one the
  // focus starts on button 1, Tab moves it to button 2 and Space presses that.
  const struct {
    const char* what;
    std::function<void(test::DialogScript&)> script;
    LResult result;
  } cases[] = {
      {"Enter", [](auto& s) { s.Key(VkReturn); }, 1},
      {"Escape", [](auto& s) { s.Key(VkEscape); }, 2},
      {"Alt+N", [](auto& s) { s.Key('N', true); }, 2},
      {"typed y", [](auto& s) { s.Chars("y"); }, 1},
      {"close box", [](auto& s) { s.Close(); }, 2},
      {"click No", [](auto& s) { s.Press(2); }, 2},
      {"Tab then Space", [](auto& s) { s.Key(VkTab).Key(VkSpace); }, 2},
  };
  for (const auto& c : cases) {
    // The script is queued just before its own dialog, so each pass of the loop uses up exactly
    // one.
    c.script(test::ScriptDialog());
    EXPECT_EQ(DialogBox(Main(), samples::PlayAgain(), PlayAgainProc), c.result) << c.what;
  }
  // Leftover messages have to run before the checks: a key release still waiting in the queue
  // would otherwise go unnoticed.
  Drain();
  EXPECT_FALSE(MainSaw(WmKeyUp));  // the releases of the dialogs' keys stay with the dialogs
  EXPECT_FALSE(MainSaw(WmChar));
}

// The tutorial strip: Next runs a step that may end the game inside it; the end-of-game dialog
// then destroys the strip from inside its own loop.
HDialog gStrip;
// Counts the presses of Next. The second press is the one that opens the nested question.
int gStep = 0;
// Counts the strips opened so far, so that only the first one is followed by another.
int gStripsOpened = 0;
LResult StripProc(HDialog h, std::uint32_t message, WParam wParam, LParam) {
  if (message == WmInitDialog) {
    gStrip = h;
    ++gStripsOpened;
    SetDialogCaption(h, "How to Play Golf");
    return 0;
  }
  if (message == WmCommand && LowWord(wParam) == 3) {
    ++gStep;
    if (gStep == 2) {
      // The scripted move wins the game: the end-of-game dialog runs nested.
      const LResult again = DialogBox(Main(), samples::PlayAgain(),
                                      [](HDialog d, std::uint32_t m, WParam w, LParam l) {
                                        // The strip goes before PlayAgainProc ends the question,
                                        // so the inner loop finishes normally while the dialog
                                        // whose handler started it is already gone.
                                        if (m == WmCommand) DestroyDialog(gStrip);
                                        return PlayAgainProc(d, m, w, l);
                                      });
      // Result 1 is Yes. Without the count, a strip opened from here could open a further one in
      // the same way.
      if (again == 1 && gStripsOpened == 1) {
        // Yes with the tutorial still on: a new strip opens inside the old one's handler.
        DialogBox(Main(), samples::HowToPlay(), StripProc);
      }
    }
    // The Back button update runs on a dialog that may be gone: harmless.
    EnableDlgItem(h, 1005, gStep > 0);
    return 1;
  }
  if (message == WmCommand && LowWord(wParam) == 2) EndDialog(h, 2);
  return 0;
}

// The second Next opens the question from inside the strip's handler. Yes destroys the strip and
// ends the question with 1, then a second strip runs in the same handler until command 2 ends it.
// Only after that does the outermost DialogBox return, with 0.
TEST_F(DialogKit, ADialogDestroyedWhileAnInnerOneRuns) {
  // The counters are globals, so they are reset here for the case that the test runs more than
  // once in a process.
  gStep = 0;
  gStripsOpened = 0;
  // Scripts name the caption of the dialog they are for. The two for the strip are used in order:
  // this one drives the first strip, the later one the second.
  test::ScriptDialog("How to Play").Press(3).Press(3);
  test::ScriptDialog("Congratulations!").Press(1);
  test::ScriptDialog("How to Play")
      .Do([](HDialog h) {
        // The owner has to stay disabled although the first strip is gone, because the second one
        // is modal as well. The list of open dialogs must hold that one alone.
        EXPECT_FALSE(IsWindowEnabled(Main()));
        EXPECT_EQ(OpenDialogs(), std::vector<HDialog>{h});
      })
      .Press(2);
  const HDialog first = [] {
    const LResult r = DialogBox(Main(), samples::HowToPlay(), StripProc);
    EXPECT_EQ(r, 0);  // destroyed, not ended
    return gStrip;
  }();
  EXPECT_EQ(gStripsOpened, 2);
  const auto& records = test::DialogsShown();
  // Stops the test on a wrong count, since the records are indexed next. They stand in order of
  // opening: first strip, question, second strip.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_TRUE(records[0].destroyed);
  // The snapshot is taken after WmInitDialog, so it shows the caption StripProc set there.
  EXPECT_EQ(records[0].opened.caption, "How to Play Golf");
  EXPECT_EQ(records[1].result, 1);
  EXPECT_EQ(records[2].result, 2);
  EXPECT_FALSE(records[2].destroyed);
  // Every call on the gone dialog's handle does nothing.
  EnableDlgItem(first, 1005, true);
  SetDlgItemText(first, 1005, "x");
  EXPECT_FALSE(IsDialog(first));
  EXPECT_EQ(DlgItemText(first, 1005), "");
  EXPECT_EQ(DialogRect(first).Width(), 0);
  EndDialog(first, 1);
}

int gTimerRuns = 0;
// Posts a paint on each run, so one timer shows that the modal loop serves both timer callbacks
// and posted messages.
void Repaint(Window*, std::uint32_t, std::uintptr_t, std::uint32_t) {
  ++gTimerRuns;
  PostMessage(Main(), WmPaint, 0, 0);
}

LResult LicenceProc(HDialog h, std::uint32_t message, WParam wParam, LParam) {
  if (message == WmInitDialog) {
    std::string text;
    // Every line ends in a newline, so the field holds 41 lines, the last one empty; the scrolling
    // test counts on that.
    for (int i = 1; i <= 40; ++i) text += "Line " + std::to_string(i) + " of the notice.\n";
    SetDlgItemText(h, 1014, text);
    return 1;
  }
  // The close box has no branch of its own: it arrives here as command 2.
  if (message == WmCommand && LowWord(wParam) == 2) EndDialog(h, 2);
  return 0;
}

TEST_F(DialogKit, TheModalLoopServesTimersPaintsAndActivationButNoInput) {
  gTimerRuns = 0;
  // With no window the timer calls Repaint directly, and the returned id is needed to stop it. The
  // three waits of 100 in the script match its period, which gives at least three runs.
  const std::uintptr_t timer = SetTimer(nullptr, 0, 100, Repaint);
  test::ScriptDialog()
      .Do([](HDialog) { PostMessage(Main(), WmActivateApp, 0, 0); })
      .Wait(100)
      .Wait(100)
      .Wait(100)
      .Click(5, 590)  // on the game, outside the dialog
      .Do([](HDialog) { test::PostKey('X'); })
      .Do([](HDialog) { EXPECT_EQ(FocusedDlgItem(OpenDialogs().back()), 1014); })
      .Press(2);
  EXPECT_EQ(DialogBox(Main(), samples::Licence(), LicenceProc), 2);
  // Stopped before the checks, or it would go on posting paints to the main window in later tests.
  KillTimer(nullptr, timer);
  EXPECT_GE(gTimerRuns, 3);
  EXPECT_TRUE(MainSaw(WmPaint));
  EXPECT_TRUE(MainSaw(WmActivateApp));
  EXPECT_FALSE(MainSaw(WmLButtonDown));
  EXPECT_FALSE(MainSaw(WmKeyDown));
  // The game's loop runs after the dialog has closed, to show that the release of the X key was
  // not left behind for it.
  Drain();
  EXPECT_FALSE(MainSaw(WmKeyUp));
}

TEST_F(DialogKit, CloseRequestsAndTheQuitMessageEndTheTopDialog) {
  // The close request is posted to the owner, not to the dialog: the modal loop has to redirect it
  // to the dialog on top.
  test::ScriptDialog().Do([](HDialog) { PostMessage(Main(), WmClose, 0, 0); });
  EXPECT_EQ(DialogBox(Main(), samples::Licence(), LicenceProc), 2);  // close maps to command 2
  EXPECT_FALSE(MainSaw(WmClose));

  test::ScriptDialog().Do([](HDialog) { PostQuitMessage(4); });
  // A quit ends the dialog with 0, the same result a destroyed dialog gives, and not with the quit
  // code.
  EXPECT_EQ(DialogBox(Main(), samples::Licence(), LicenceProc), 0);
  Msg msg;
  // GetMessage returns false for the quit message and also takes it off the queue, so it cannot
  // end a loop in a later test.
  EXPECT_FALSE(GetMessage(&msg));  // the quit goes on to the program's loop
  EXPECT_EQ(msg.wParam, 4u);
}

TEST_F(DialogKit, ScrollingTheReadOnlyText) {
  // Visible lines count from 0, so -1 shows that a script step never took its sample.
  int afterArrow = -1, afterPage = -1, afterEnd = -1, afterWheel = -1;
  test::ScriptDialog()
      .Do([&](HDialog h) {
        // Dialog units become pixels as x × 6 / 4 and y × 13 / 8, with 2 and 4 added to round to
        // nearest. So 195 gives 293 and 183 gives 297; with the offsets the click lands 292 right
        // of and 314 below the dialog's corner.
        const Rect r = DialogRect(h);
        // The down arrow at the bottom of the field's scroll bar, in dialog units 15+180, 10+173.
        test::PostClick(r.left + 3 + (195 * 6 + 2) / 4 - 4, r.top + 22 + (183 * 13 + 4) / 8 - 5);
      })
      .Do([&](HDialog h) { afterArrow = FirstVisibleLine(h, 1014); })
      .Key(VkNext)
      .Do([&](HDialog h) { afterPage = FirstVisibleLine(h, 1014); })
      .Key(VkEnd)
      .Do([&](HDialog h) { afterEnd = FirstVisibleLine(h, 1014); })
      .Do([](HDialog) { PostMessage(Main(), WmMouseWheel, MakeWParam(0, 120), 0); })
      .Do([&](HDialog h) { afterWheel = FirstVisibleLine(h, 1014); })
      .Press(2);
  DialogBox(Main(), samples::Licence(), LicenceProc);
  EXPECT_EQ(afterArrow, 1);
  EXPECT_GT(afterPage, 10);
  EXPECT_EQ(afterEnd, 41 - 21);  // 40 lines and the empty last one; 21 lines show
  // A wheel turn of +120 goes back three lines, here from 20 to 17.
  EXPECT_EQ(afterWheel, afterEnd - 3);
}

// Each control gives its kind, id and text, then its position and size in dialog units. The edit
// comes before the button, so it gets the focus when the procedure leaves that to the kit.
DialogTemplate GameNumberEntry() {
  return {"Enter Game Number",
          140,
          50,
          "MS Sans Serif",
          8,
          {{ControlKind::Static, -1, "Game &number:", 7, 8, 60, 8},
           {ControlKind::Edit, 1000, "", 7, 18, 126, 12},
           {ControlKind::Button, IdOk, "OK", 45, 34, 50, 14}}};
}

// The game-number entry: a change makes OK the default; Escape and the close box do nothing.
LResult SeedProc(HDialog h, std::uint32_t message, WParam wParam, LParam) {
  if (message == WmInitDialog) {
    SetDlgItemText(h, 1000, "12345");
    // Comes after the text is set, so that a change notice for that text could not make OK the
    // default again before the player types.
    SetDefaultButton(h, 0);
    return 1;
  }
  // For a control's notice the high word holds the code and the low word the control's id.
  if (message == WmCommand && HighWord(wParam) == EnChange && LowWord(wParam) == 1000) {
    SetDefaultButton(h, IdOk);
  }
  if (message == WmCommand && LowWord(wParam) == IdOk) EndDialog(h, IdOk);
  return 0;
}

// "9" replaces the selected "12345" and "87" makes it "987". Left and Backspace remove the 8, "x"
// gives "9x7", and Home with Delete takes the 9 away, leaving "x7".
TEST_F(DialogKit, EditingAndTheDefaultButton) {
  const DialogTemplate seed = GameNumberEntry();
  std::string seen;
  int defaultAfterTyping = -1;
  test::ScriptDialog()
      .Key(VkEscape)
      .Close()
      .Chars("9")  // the edit has the focus with its text selected: typing replaces it
      .Chars("87")
      .Key(VkLeft)
      .Key(VkBack)
      .Chars("x")
      .Key(VkHome)
      .Key(VkDelete)
      .Do([&](HDialog h) {
        // Sampled inside the loop, while the dialog's handle is still valid.
        seen = DlgItemText(h, 1000);
        defaultAfterTyping = DefaultButton(h);
      })
      .Key(VkReturn);
  // Enter can end the dialog only because typing has made OK the default button.
  EXPECT_EQ(DialogBox(Main(), seed, SeedProc), IdOk);
  EXPECT_EQ(seen, "x7");
  EXPECT_EQ(defaultAfterTyping, IdOk);
  const test::DialogRecord& r = test::DialogsShown().back();
  EXPECT_EQ(r.ended.Text(1000), "x7");
}

LResult WordsProc(HDialog h, std::uint32_t message, WParam wParam, LParam) {
  if (message == WmInitDialog) {
    SetDlgItemText(h, 1000, "alpha beta");
    // Setting the focus afterwards selects all ten characters, so every case below starts with the
    // selection 0 to 10.
    SetDlgItemFocus(h, 1000);
    return 0;
  }
  if (message == WmCommand && LowWord(wParam) == IdOk) EndDialog(h, IdOk);
  return 0;
}

TEST_F(DialogKit, TheKeysAndClicksOfATextField) {
  const DialogTemplate entry = GameNumberEntry();
  using Steps = std::function<void(test::DialogScript&)>;
  // The selection runs from the first selected character to just after the last one. Equal numbers
  // mean a bare caret: 1, 1 is the caret after the first character.
  const struct Case {
    const char* what;
    Steps steps;
    const char* text;
    std::size_t from, to;  // the selection afterwards
  } cases[] = {
      {"focus selects all", [](auto&) {}, "alpha beta", 0, 10},
      {"typing replaces the selection", [](auto& s) { s.Chars("x"); }, "x", 1, 1},
      {"Left and Right close it at its ends", [](auto& s) { s.Key(VkLeft); }, "alpha beta", 0, 0},
      {"Right", [](auto& s) { s.Key(VkRight); }, "alpha beta", 10, 10},
      {"Shift+Left from the end",
       [](auto& s) { s.Key(VkEnd).Chord(VkShift, VkLeft).Chord(VkShift, VkLeft); }, "alpha beta", 8,
       10},
      {"and typing over it",
       [](auto& s) { s.Key(VkEnd).Chord(VkShift, VkLeft).Chord(VkShift, VkLeft).Chars("XY"); },
       "alpha beXY", 10, 10},
      {"Shift+End from the start", [](auto& s) { s.Key(VkHome).Chord(VkShift, VkEnd); },
       "alpha beta", 0, 10},
      {"Shift+Home, then Delete",
       [](auto& s) { s.Key(VkEnd).Chord(VkShift, VkHome).Key(VkDelete); }, "", 0, 0},
      {"Shift+Right, then Backspace",
       [](auto& s) { s.Key(VkHome).Chord(VkShift, VkRight).Chord(VkShift, VkRight).Key(VkBack); },
       "pha beta", 0, 0},
      {"Shift+Right back over the anchor",
       [](auto& s) {
         // The anchor is at 2. Two steps left select 0 to 2 with the caret at 0, and one step
         // right moves the caret to 1, leaving 1 to 2.
         s.Key(VkHome)
             .Key(VkRight)
             .Key(VkRight)
             .Chord(VkShift, VkLeft)
             .Chord(VkShift, VkLeft)
             .Chord(VkShift, VkRight);
       },
       "alpha beta", 1, 2},
      {"Right ends a selection at its end",
       [](auto& s) {
         // Two characters are selected, and Right puts the caret at their end, 2, instead of
         // moving past it. The dash goes in there and the caret ends at 3.
         s.Key(VkHome).Chord(VkShift, VkRight).Chord(VkShift, VkRight).Key(VkRight).Chars("-");
       },
       "al-pha beta", 3, 3},
      {"Ctrl+A", [](auto& s) { s.Key(VkHome).Chord(VkControl, 'A'); }, "alpha beta", 0, 10},
      {"Ctrl+A, then typing", [](auto& s) { s.Key(VkEnd).Chord(VkControl, 'A').Chars("z"); }, "z",
       1, 1},
      {"A without Control is a letter", [](auto& s) { s.Key(VkEnd).Key('A').Chars("a"); },
       "alpha betaa", 11, 11},
      {"a double-click selects a word", [](auto& s) { s.ClickText(1000, 7, true); }, "alpha beta",
       6, 10},
      {"and typing replaces it", [](auto& s) { s.ClickText(1000, 1, true).Chars("gamma"); },
       "gamma beta", 5, 5},
      {"a double-click on the blank", [](auto& s) { s.ClickText(1000, 5, true); }, "alpha beta", 5,
       6},
      {"a click puts the caret and ends the selection",
       [](auto& s) { s.ClickText(1000, 9).Key(VkLeft); }, "alpha beta", 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text;
    // No text here reaches 99 characters, so a sampling step that never ran fails the comparison.
    std::pair<std::size_t, std::size_t> selection{99, 99};
    test::DialogScript& script = test::ScriptDialog();
    // The case adds its steps first; the sampling and the closing Enter are then appended to the
    // same script, so they run last.
    c.steps(script);
    script
        .Do([&](HDialog h) {
          text = DlgItemText(h, 1000);
          selection = EditSelection(h, 1000);
        })
        .Key(VkReturn);
    EXPECT_EQ(DialogBox(Main(), entry, WordsProc), IdOk);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(selection, std::make_pair(c.from, c.to));
  }
}

TEST_F(DialogKit, AnUnscriptedDialogIsClosedAsAPlayerWould) {
  // With no script the kit tries the close box first, and PlayAgainProc answers that with 2.
  EXPECT_EQ(DialogBox(Main(), samples::PlayAgain(), PlayAgainProc), 2);  // the close box
  EXPECT_TRUE(test::DialogsShown().back().unscripted);
  // Cleared because an earlier test may have left a name here. NameProc ignores the close, so the
  // Enter that follows stores the default text.
  gName.clear();
  EXPECT_EQ(DialogBox(Main(), samples::HighScore(), NameProc), IdOk);  // then Enter
  EXPECT_EQ(gName, "Winner");
}

TEST_F(DialogKit, MessageBoxesDrawnByTheKit) {
  // Builds the box as an ordinary dialog and runs it modally, so the scripts can drive it.
  const auto run = [](unsigned flags) {
    return DialogBox(Main(), MessageBoxTemplate({Main(), "Text", "Caption", flags}),
                     MessageBoxProc);
  };
  test::ScriptDialog().Key(VkEscape);
  EXPECT_EQ(run(MbOk | MbIconExclamation), IdOk);  // Escape answers an OK box with OK
  // Escape and the close box must leave the Yes/No box open; only the "n" answers it.
  test::ScriptDialog().Key(VkEscape).Close().Chars("n");
  EXPECT_EQ(run(MbYesNo | MbIconQuestion), IdNo);  // a Yes/No box waits for an answer
  // Tab moves the focus from Yes to No, and Enter then presses the focused button.
  test::ScriptDialog().Key(VkTab).Key(VkReturn);
  EXPECT_EQ(run(MbYesNoCancel), IdNo);
  test::ScriptDialog().Close();
  EXPECT_EQ(run(MbOkCancel), IdCancel);
  // The last record, so these checks are about the OK/Cancel box just closed.
  const test::DialogShown& shown = test::DialogsShown().back().opened;
  EXPECT_EQ(shown.caption, "Caption");
  EXPECT_TRUE(shown.Item(IdOk)->focused);
  EXPECT_EQ(shown.defaultButton, IdOk);
}

// The modeless strip takes keys (with its character accelerators) while the game keeps its mouse.
std::vector<int> gStripCommands;
// Ends nothing, not even on command 2, so the strip outlives its Escape accelerator and the test
// has to end it.
LResult ModelessProc(HDialog, std::uint32_t message, WParam wParam, LParam) {
  if (message == WmCommand) gStripCommands.push_back(LowWord(wParam));
  return 0;
}

TEST_F(DialogKit, AModelessDialogWithItsAccelerators) {
  gStripCommands.clear();
  const HDialog strip = CreateDialog(Main(), samples::HowToPlay(), ModelessProc);
  ASSERT_TRUE(strip);
  // The angle brackets are matched as typed characters (false), Escape as a virtual key (true).
  SetDialogAccelerators(strip, {{false, '<', 1005}, {false, '>', 3}, {true, VkEscape, 2}});
  test::PostText("><");
  test::PostKey(VkEscape);
  test::PostClick(400, 590);  // on the game
  const Rect r = DialogRect(strip);
  test::PostClick(r.right - 30, r.bottom - 20);  // on "Next >>"
  // A modeless dialog has no loop of its own, so none of the posted input acts until this one
  // dispatches it.
  Drain();
  // In order of posting: ">" gives 3, "<" gives 1005, Escape gives 2 and the click on Next gives
  // 3. The click on the game adds no command.
  EXPECT_EQ(gStripCommands, (std::vector<int>{3, 1005, 2, 3}));
  EXPECT_TRUE(MainSaw(WmLButtonDown));
  EXPECT_TRUE(IsWindowEnabled(Main()));
  EndDialog(strip, 0);  // a modeless dialog goes at once
  EXPECT_FALSE(IsDialog(strip));
}

}  // namespace
