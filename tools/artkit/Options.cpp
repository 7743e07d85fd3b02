// The options screen's art, in the hand of the game menu and the help screen: the command
// column, the four tabs, the licence and promotion buttons, the check boxes and option buttons,
// the Enable All and Disable All buttons, the talon arrows, the score-table buttons and the
// picture that opens the deck list. Every button comes at rest and pressed.
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/artkit/Art.h"
#include "tools/artkit/Canvas.h"
#include "tools/artkit/Cards.h"
#include "tools/artkit/Suits.h"

namespace art {
namespace {

using namespace style;

bool Write(Image& image, const std::string& dir, const char* kind, int frame) {
  image.HardenAlpha();
  char name[64];
  std::snprintf(name, sizeof name, "/options-%s-%02d.png", kind, frame);
  return image.WritePng(dir + name);
}

// A plate filling a w x h frame with a label; pressed, it glows as the menu's buttons do.
bool PlateFrame(const std::string& dir, const char* kind, int frame, int w, int h,
                const char* label, double size, bool lit) {
  Image image(w, h);
  cairo_t* cr = image.cr();
  ButtonPlate(cr, 1.5, 1.5, w - 3, h - 3, std::min(12.0, h * 0.3), lit);
  ButtonLabel(cr, label, w / 2.0, h / 2.0 + size * 0.36, size, lit);
  return Write(image, dir, kind, frame);
}

// The command column (drawn at x 38): eight commands in rows 74 pixels apart from y 12, each
// 50 high; frame 0 all at rest, frame k command k pressed alone (drawn over frame 0).
constexpr const char* kCommands[8] = {"Resume", "New",  "Pick #", "Restart",
                                      "Pause",  "Save", "Load",   "Exit"};
constexpr int kColumnWidth = 124;

bool WriteColumn(const std::string& dir) {
  for (int frame = 0; frame <= 8; ++frame) {
    Image column(kColumnWidth, 600);
    cairo_t* cr = column.cr();
    for (int b = 0; b < 8; ++b) {
      const bool lit = frame == b + 1;
      if (frame != 0 && !lit) continue;
      const double top = 12 + 74 * b;
      ButtonPlate(cr, 1.5, top, kColumnWidth - 5, 50, 12, lit);
      ButtonLabel(cr, kCommands[b], (kColumnWidth - 2) / 2.0, top + 31, 18, lit);
    }
    if (!Write(column, dir, "column", frame)) return false;
  }
  return true;
}

// A tab: the current one stands out in gold on its felt, the others lie back in dark wood.
bool WriteTabs(const std::string& dir) {
  constexpr const char* kTabs[4] = {"Game Options", "Sound Effects", "Music Options", "Cards"};
  for (int i = 0; i < 4; ++i) {
    for (int other = 0; other <= 1; ++other) {
      Image tab(108, 36);
      cairo_t* cr = tab.cr();
      const bool current = other == 0;
      ButtonPlate(cr, 1.5, 1.5, 105, 33, 10, current);
      if (!current) {
        RoundedRect(cr, 1.5, 1.5, 105, 33, 10);
        SetColour(cr, {0, 0, 0}, 0.25);
        cairo_fill(cr);
      }
      ButtonLabel(cr, kTabs[i], 54, 23, 13, current);
      if (!Write(tab, dir, "tabs", 2 * i + other)) return false;
    }
  }
  return true;
}

// Frames 0 and 1 are one transparent pixel each; 2, 3 the licence and 4, 5 the promotion button.
bool WriteBottom(const std::string& dir) {
  for (int frame = 0; frame <= 1; ++frame) {
    Image empty(1, 1);
    if (!Write(empty, dir, "bottom", frame)) return false;
  }
  return PlateFrame(dir, "bottom", 2, 140, 70, "License", 20, false) &&
         PlateFrame(dir, "bottom", 3, 140, 70, "License", 20, true) &&
         PlateFrame(dir, "bottom", 4, 140, 70, "About Tarnek", 16, false) &&
         PlateFrame(dir, "bottom", 5, 140, 70, "About Tarnek", 16, true);
}

// The check box and option button (29 x 24): a parchment well in a gold rim; on, a dark tick or
// a gold dot.
bool WriteChecks(const std::string& dir) {
  for (int frame = 0; frame <= 3; ++frame) {
    Image image(29, 24);
    cairo_t* cr = image.cr();
    const bool option = frame >= 2;
    const bool on = frame % 2 == 1;
    if (option) {
      cairo_arc(cr, 12, 12, 10, 0, 2 * M_PI);
    } else {
      RoundedRect(cr, 2.5, 2.5, 19, 19, 3);
    }
    FillStroke(cr, kPaper, kGoldDeep, 2.5);
    if (option) {
      cairo_arc(cr, 12, 12, 8.5, 0, 2 * M_PI);
    } else {
      RoundedRect(cr, 4, 4, 16, 16, 2);
    }
    SetColour(cr, kGold);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (on && option) {
      cairo_arc(cr, 12, 12, 5.5, 0, 2 * M_PI);
      FillStroke(cr, Hex(0xB8741E), kEdgeDark, 1.2);
    } else if (on) {
      cairo_move_to(cr, 6.5, 12);
      cairo_line_to(cr, 11, 17);
      cairo_line_to(cr, 19, 6);
      SetColour(cr, Hex(0x1E4A2A));
      cairo_set_line_width(cr, 3.2);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
    }
    if (!Write(image, dir, "check", frame)) return false;
  }
  return true;
}

bool WriteSoundButtons(const std::string& dir) {
  return PlateFrame(dir, "sound", 0, 104, 55, "Enable All", 16, false) &&
         PlateFrame(dir, "sound", 1, 104, 55, "Enable All", 16, true) &&
         PlateFrame(dir, "sound", 2, 104, 55, "Disable All", 16, false) &&
         PlateFrame(dir, "sound", 3, 104, 55, "Disable All", 16, true);
}

// The talon arrows (18 x 19): frames 0, 1 down, 2, 3 up. Narrower than their 30-pixel press
// areas, so that the two buttons, drawn at the left of those areas, leave the same room on
// either side of the talon size written between them.
bool WriteTalonArrows(const std::string& dir) {
  for (int frame = 0; frame <= 3; ++frame) {
    Image image(18, 19);
    cairo_t* cr = image.cr();
    const bool lit = frame % 2 == 1;
    ButtonPlate(cr, 1.5, 1.5, 15, 16, 5, lit);
    const Rgb fill = lit ? Hex(0x3A1D0C) : kCream;
    const Rgb edge = lit ? Hex(0xFFF4D0) : kEdgeDark;
    Arrow(cr, 9, 9.5, 5.5, frame < 2 ? 1 : -1, fill, edge);
    if (!Write(image, dir, "talon", frame)) return false;
  }
  return true;
}

bool WriteScoreButtons(const std::string& dir) {
  constexpr const char* kLabels[3] = {"Back", "Clear", "Top Ten"};
  for (int frame = 0; frame <= 5; ++frame) {
    if (!PlateFrame(dir, "scores", frame, 84, 36, kLabels[frame / 2], 15, frame % 2 == 1)) {
      return false;
    }
  }
  return true;
}

// The picture in the fifth back slot that opens the deck list: a fan of three cards on a card
// shaped plate, "More Decks" beneath.
bool WriteDeckIcon(const std::string& dir) {
  Image image(88, 132);
  cairo_t* cr = image.cr();
  RoundedRect(cr, 1.5, 1.5, 85, 129, 6);
  FillVertical(cr, 1.5, 1.5, 85, 129, Hex(0x5A2E15), Hex(0x2E1406));
  RoundedRect(cr, 1.5, 1.5, 85, 129, 6);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  const int fan[3][2] = {{0, 1}, {12, 3}, {0, 0}};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 44, 92);
    cairo_rotate(cr, (i - 1) * 0.3);
    cairo_scale(cr, 0.45, 0.45);
    cairo_translate(cr, -44, -150);
    RoundedRect(cr, 0, 0, 88, 132, 5);
    cairo_clip(cr);
    DrawFace(cr, kConventionalDeck, fan[i][0], fan[i][1]);
    cairo_restore(cr);
  }
  SetFont(cr, Font::SansBold, 14);
  EdgedTextCentred(cr, "More", 44, 108, kCream, kEdgeDark, 1.2);
  EdgedTextCentred(cr, "Decks", 44, 124, kCream, kEdgeDark, 1.2);
  return Write(image, dir, "deckicon", 0);
}

}  // namespace

bool WriteOptions(const std::string& dir) {
  return WriteColumn(dir) && WriteTabs(dir) && WriteBottom(dir) && WriteChecks(dir) &&
         WriteSoundButtons(dir) && WriteTalonArrows(dir) && WriteScoreButtons(dir) &&
         WriteDeckIcon(dir);
}

}  // namespace art
