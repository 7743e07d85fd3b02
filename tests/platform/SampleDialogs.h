// Dialog templates the program's dialogs use, as test fixtures for the kit: the end-of-game
// question, the tutorial strip, the name entry of the top-ten table and the licence notice, plus
// a sample of every control.
#pragma once

#include "platform/DialogTemplate.h"

namespace samples {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

// The leading values are caption, width, height, font and point size. Each control then gives
// kind, id, text, left, top, width, height and an optional style. Yes and No carry 1 and 2, the
// ids Windows uses for OK and Cancel.
inline DialogTemplate PlayAgain() {
  return {"Congratulations!",
          158,
          86,
          "MS Sans Serif",
          8,
          {{ControlKind::Button, 1, "&Yes", 13, 65, 50, 14, platform::CsDefault},
           {ControlKind::Button, 2, "&No", 94, 65, 50, 14},
           {ControlKind::Static, 1003, "", 25, 18, 107, 36, platform::CsCenter}}};
}

// The buttons are 50 wide and start 61 apart, so the last ends at 179 and leaves the same margin
// of 7 as on the left. Back is the default button, and Exit has the cancel id 2.
inline DialogTemplate HowToPlay() {
  return {"How to Play",
          186,
          31,
          "MS Sans Serif",
          8,
          {{ControlKind::Button, 1005, "<< Back", 7, 10, 50, 14, platform::CsDefault},
           {ControlKind::Button, 2, "Exit", 68, 10, 50, 14},
           {ControlKind::Button, 3, "Next >>", 129, 10, 50, 14}}};
}

// The controls stack without overlapping: the edit field runs from 34 to 47, the text below it
// from 50 to 76, and the button starts at 78.
inline DialogTemplate HighScore() {
  return {"Congratulations!",
          186,
          100,
          "MS Sans Serif",
          8,
          {{ControlKind::Static, 1008, "", 17, 11, 151, 21, platform::CsCenter},
           {ControlKind::Edit, 1006, "", 18, 34, 150, 13},
           {ControlKind::Static, 1007, "", 41, 50, 113, 26},
           {ControlKind::Button, 1, "OK", 32, 78, 120, 14, platform::CsDefault}}};
}

// The only button says OK but has the cancel id 2, and no control here is marked as default.
inline DialogTemplate Licence() {
  return {"License Agreement",
          212,
          215,
          "MS Sans Serif",
          8,
          {{ControlKind::Edit, 1014, "", 15, 10, 180, 173,
            platform::CsMultiline | platform::CsReadOnly | platform::CsVScroll},
           {ControlKind::Button, 2, "OK", 81, 190, 50, 14}}};
}

// All four static texts share the id -1, so an id cannot tell them apart; the other controls have
// ids of their own. The list box and the multi-line edit start empty. Nothing in the template
// gives the &Focused button the focus.
inline DialogTemplate Controls() {
  return {
      "Control Sampler",
      230,
      170,
      "MS Sans Serif",
      8,
      {{ControlKind::Static, -1, "Left static text that wraps onto a second line.", 7, 7, 100, 18},
       {ControlKind::Static, -1, "Tabs:\tone\ttwo\n&Mnemonic label", 7, 28, 100, 18},
       {ControlKind::Static, -1, "Centred\ntext", 115, 7, 108, 18, platform::CsCenter},
       {ControlKind::Static, -1, "Disabled static", 115, 28, 108, 9, platform::CsDisabled},
       {ControlKind::Edit, 10, "Single-line edit", 7, 50, 100, 13},
       {ControlKind::Edit, 11, "Disabled edit", 115, 50, 108, 13, platform::CsDisabled},
       {ControlKind::CheckBox, 12, "&Check box", 7, 68, 100, 10},
       {ControlKind::CheckBox, 13, "Unchecked box", 115, 68, 108, 10},
       {ControlKind::ListBox, 14, "", 7, 82, 100, 50},
       {ControlKind::Edit, 15, "", 115, 82, 108, 50,
        platform::CsMultiline | platform::CsReadOnly | platform::CsVScroll},
       {ControlKind::Button, 1, "OK", 7, 148, 50, 14, platform::CsDefault},
       {ControlKind::Button, 2, "Cancel", 63, 148, 50, 14},
       {ControlKind::Button, 16, "&Disabled", 119, 148, 50, 14, platform::CsDisabled},
       {ControlKind::Button, 17, "&Focused", 175, 148, 48, 14}}};
}

}  // namespace samples
