// The art of the help and promotion screens: the page that help and the options share (a wood
// frame round a felt panel), the help screen's button column and page buttons, and the
// promotion picture with its OK plate and web panel.
#include <cmath>
#include <string>

#include "tools/artkit/Art.h"
#include "tools/artkit/Canvas.h"
#include "tools/artkit/Cards.h"
#include "tools/artkit/Suits.h"
#include "tools/artkit/Tables.h"

namespace art {

using namespace style;

// A small filled triangle pointing up (dir -1), down (1), left (-2) or right (2).
void Arrow(cairo_t* cr, double cx, double cy, double s, int dir, Rgb fill, Rgb edge) {
  cairo_new_path(cr);
  switch (dir) {
    case -1:
      cairo_move_to(cr, cx, cy - s);
      cairo_line_to(cr, cx + s, cy + s * 0.6);
      cairo_line_to(cr, cx - s, cy + s * 0.6);
      break;
    case 1:
      cairo_move_to(cr, cx, cy + s);
      cairo_line_to(cr, cx + s, cy - s * 0.6);
      cairo_line_to(cr, cx - s, cy - s * 0.6);
      break;
    case -2:
      cairo_move_to(cr, cx - s, cy);
      cairo_line_to(cr, cx + s * 0.6, cy - s);
      cairo_line_to(cr, cx + s * 0.6, cy + s);
      break;
    default:
      cairo_move_to(cr, cx + s, cy);
      cairo_line_to(cr, cx - s * 0.6, cy - s);
      cairo_line_to(cr, cx - s * 0.6, cy + s);
      break;
  }
  cairo_close_path(cr);
  FillStroke(cr, fill, edge, 1.2);
}

namespace {

// Dark wood with a fine grain across it.
void Wood(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  FillVertical(cr, x, y, w, h, Hex(0x4A2412), Hex(0x2A1206));
  for (int i = 0; i * 1.3 < h; ++i) {
    const double gy = y + 1 + i * 1.3;
    cairo_move_to(cr, x, gy);
    cairo_curve_to(cr, x + w / 3, gy + std::sin(i * 0.7) * 1.8, x + 2 * w / 3,
                   gy - std::cos(i * 0.9) * 1.8, x + w, gy);
    SetColour(cr, {0, 0, 0}, 0.05 + 0.04 * (i % 3));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A gold rule: a deep line under a bright one.
void GoldRule(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, kGoldDeep);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The page: the left column (x below 201), the felt panel (201..799 x 0..523) where help shows
// its text and the options their panels, and the strip along the bottom.
bool WritePage(const std::string& dir) {
  Image page(800, 600);
  cairo_t* cr = page.cr();
  Wood(cr, 0, 0, 800, 600);
  Image felt(599, 524);
  DrawFelt(felt, Hex(0x174F2B), 0x4E1B);
  page.Paste(felt, 201, 0);
  // A soft shadow inside the frame, then the gold rims.
  for (int i = 0; i < 8; ++i) {
    cairo_rectangle(cr, 201 + i, i, 599 - 2 * i, 524 - 2 * i);
    SetColour(cr, {0, 0, 0}, 0.07);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  GoldRule(cr, 200.5, 0, 200.5, 525);
  GoldRule(cr, 200, 524.5, 800, 524.5);
  RoundedRect(cr, 206.5, 6.5, 587, 511, 8);
  SetColour(cr, kGold, 0.35);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  return page.WritePng(dir + "/helppage.png");
}

struct ColumnButton {
  double top, bottom;
  const char* label;
  int arrow;  // 0 none, -1 up, 1 down
};
// The column's three buttons in the column's own x (it is drawn at x 38 of the screen).
constexpr ColumnButton kColumnButtons[3] = {
    {8, 69, "Exit Help", 0},
    {83, 143, "Previous", -1},
    {532, 594, "Next", 1},
};
constexpr double kColumnWidth = 124;

void DrawColumnButton(cairo_t* cr, const ColumnButton& b, bool lit) {
  const double h = b.bottom - b.top;
  ButtonPlate(cr, 1.5, b.top, kColumnWidth - 5, h, 12, lit);
  const double cx = (kColumnWidth - 2) / 2;
  const double baseline = b.top + h / 2 + 6;
  if (b.arrow == 0) {
    ButtonLabel(cr, b.label, cx, baseline, 17, lit);
    return;
  }
  SetFont(cr, Font::SansBold, 16);
  const double textW = TextWidth(cr, b.label);
  const double left = cx - (textW + 22) / 2;
  const Rgb fill = lit ? Hex(0x3A1D0C) : kCream;
  const Rgb edge = lit ? Hex(0xFFF4D0) : kEdgeDark;
  Arrow(cr, left + 7, b.top + h / 2, 7, b.arrow, fill, edge);
  ButtonLabel(cr, b.label, left + 22 + textW / 2, baseline, 16, lit);
}

// Frame 0 the three buttons at rest over a clear column (the page's wood shows through behind
// the topic list); frames 1 to 3 exit, previous and next lit, each alone.
bool WriteColumn(const std::string& dir) {
  for (int frame = 0; frame <= 3; ++frame) {
    Image column(static_cast<int>(kColumnWidth), 600);
    cairo_t* cr = column.cr();
    for (int b = 0; b < 3; ++b) {
      if (frame == 0) DrawColumnButton(cr, kColumnButtons[b], false);
      if (frame == b + 1) DrawColumnButton(cr, kColumnButtons[b], true);
    }
    column.HardenAlpha();
    if (!column.WritePng(dir + "/helpcolumn-" + std::to_string(frame) + ".png")) return false;
  }
  return true;
}

// Frames 0, 1 "Back" at rest and pressed (169 x 65), frames 2, 3 "Next" (172 x 65).
bool WritePageButtons(const std::string& dir) {
  for (int frame = 0; frame <= 3; ++frame) {
    const bool next = frame >= 2;
    const bool lit = frame % 2 == 1;
    const int w = next ? 172 : 169;
    Image button(w, 65);
    cairo_t* cr = button.cr();
    ButtonPlate(cr, 1.5, 7.5, w - 3, 52, 14, lit);
    const char* label = next ? "Next Page" : "Page Back";
    SetFont(cr, Font::SansBold, 17);
    const double textW = TextWidth(cr, label);
    const double cx = w / 2.0;
    const Rgb fill = lit ? Hex(0x3A1D0C) : kCream;
    const Rgb edge = lit ? Hex(0xFFF4D0) : kEdgeDark;
    if (next) {
      ButtonLabel(cr, label, cx - 10, 40, 17, lit);
      Arrow(cr, cx + textW / 2 + 4, 34, 7, 2, fill, edge);
    } else {
      Arrow(cr, cx - textW / 2 - 4, 34, 7, -2, fill, edge);
      ButtonLabel(cr, label, cx + 10, 40, 17, lit);
    }
    button.HardenAlpha();
    if (!button.WritePng(dir + "/pagebutton-" + std::to_string(frame) + ".png")) return false;
  }
  return true;
}

void Globe(cairo_t* cr, double cx, double cy, double r, Rgb ink) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  SetColour(cr, ink);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  Ellipse(cr, cx, cy, r * 0.45, r);
  cairo_move_to(cr, cx - r, cy);
  cairo_line_to(cr, cx + r, cy);
  cairo_move_to(cr, cx - r * 0.86, cy - r * 0.5);
  cairo_line_to(cr, cx + r * 0.86, cy - r * 0.5);
  cairo_move_to(cr, cx - r * 0.86, cy + r * 0.5);
  cairo_line_to(cr, cx + r * 0.86, cy + r * 0.5);
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
}

// The promotion picture: the title, a fan of cards, what the collection offers, the web panel
// (12..370 x 377..598) and the OK plate (587..674 x 523..596).
bool WritePromo(const std::string& dir) {
  Image promo(800, 600);
  cairo_t* cr = promo.cr();
  DrawFelt(promo, Hex(0x1C5E34), 0x9A11);

  GoldTitle(cr, "Vellora", 270, 104, 76);
  SetFont(cr, Font::SerifItalic, 21);
  SetColour(cr, kCream);
  TextCentred(cr, "ten games of patience from Tarnek", 270, 140);

  // A fan of the four Aces round a King, upper right, held from a point below them.
  const int fan[5][2] = {{0, 0}, {0, 1}, {12, 3}, {0, 2}, {0, 3}};
  for (int i = 0; i < 5; ++i) {
    cairo_save(cr);
    cairo_translate(cr, 640, 300);
    cairo_rotate(cr, (i - 2) * 0.26);
    cairo_translate(cr, -44, -250);
    RoundedRect(cr, 3, 4, 88, 132, 5);
    SetColour(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    RoundedRect(cr, 0, 0, 88, 132, 4);
    cairo_clip(cr);
    DrawFace(cr, kConventionalDeck, fan[i][0], fan[i][1]);
    cairo_restore(cr);
  }

  // What the collection offers, on a dark panel.
  RoundedRect(cr, 40.5, 170.5, 440, 186, 12);
  SetColour(cr, {0, 0, 0}, 0.28);
  cairo_fill_preserve(cr);
  SetColour(cr, kGold, 0.6);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  const char* lines[] = {
      "Klondike, Canfield, Pyramid, Yukon, Golf", "Freecell, Spiderette, Eagle Wing,",
      "Perpetual Motion, French Revolution",      "A lesson for every game",
      "Top-ten tables, saved games, music",       "Your own decks, made with Deckforge",
  };
  SetFont(cr, Font::SansBold, 17);
  for (int i = 0; i < 6; ++i) {
    const double y = 204 + i * 27;
    if (i != 2) FillSuit(cr, i % 4, 64, y - 6, 14, i % 2 == 1 ? Hex(0xE0475A) : kCream);
    SetColour(cr, kCream);
    cairo_move_to(cr, 82, y);
    cairo_show_text(cr, lines[i]);
  }

  // The web panel.
  RoundedRect(cr, 12.5, 377.5, 357, 220, 14);
  FillVertical(cr, 12, 377, 359, 222, Hex(0x5A2E15), Hex(0x2E1406));
  RoundedRect(cr, 12.5, 377.5, 357, 220, 14);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  RoundedRect(cr, 20.5, 385.5, 341, 204, 10);
  SetColour(cr, kGold, 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Globe(cr, 191, 445, 34, kGold);
  SetFont(cr, Font::SansBold, 24);
  EdgedTextCentred(cr, "Visit our web site", 191, 512, kCream, kEdgeDark, 1.4);
  SetFont(cr, Font::Sans, 15);
  SetColour(cr, Hex(0xF3D9A4));
  TextCentred(cr, "new decks, news and tips", 191, 537);
  ButtonPlate(cr, 66, 550, 250, 34, 12, true);
  ButtonLabel(cr, "Click here to go there", 191, 573, 16, true);

  // The four suits and a word of thanks beside the OK plate.
  for (int suit = 0; suit < 4; ++suit) {
    FillSuit(cr, suit, 470 + 60 * suit, 420, 34, suit % 2 == 1 ? Hex(0xE0475A) : kCream);
  }
  SetFont(cr, Font::SerifItalic, 21);
  SetColour(cr, kCream);
  TextCentred(cr, "Thank you for playing!", 560, 480);

  ButtonPlate(cr, 588, 524, 86, 72, 14, false);
  ButtonLabel(cr, "OK", 631, 568, 24, false);
  return promo.WriteJpeg(dir + "/promo.jpg", 90);
}

}  // namespace

bool WriteHelp(const std::string& dir) {
  return WritePage(dir) && WriteColumn(dir) && WritePageButtons(dir) && WritePromo(dir);
}

}  // namespace art
