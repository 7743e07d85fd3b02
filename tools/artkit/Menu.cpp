// The main road's art: the menu bar, the game menu's title picture, preview sheet and game
// buttons, the spare image; and the small marks: the redeal indicator, Golf's counter plate,
// the program icon and the hint cursor.
#include <cmath>
#include <string>

#include "tools/artkit/Art.h"
#include "tools/artkit/Canvas.h"
#include "tools/artkit/Cards.h"
#include "tools/artkit/Suits.h"
#include "tools/artkit/Tables.h"

namespace art {
namespace {

using namespace style;

}  // namespace

// A warm button plate: wood when resting, glowing amber when lit, with a gold rim.
void ButtonPlate(cairo_t* cr, double x, double y, double w, double h, double r, bool lit) {
  RoundedRect(cr, x, y, w, h, r);
  if (lit)
    FillGradient3(cr, y, y + h, {1.0, 0.90, 0.55}, {0.96, 0.72, 0.26}, {0.80, 0.50, 0.12}, 0.5);
  else
    FillGradient3(cr, y, y + h, {0.56, 0.30, 0.15}, {0.43, 0.22, 0.10}, {0.28, 0.13, 0.05}, 0.5);
  SetColour(cr, lit ? Hex(0xFFF1C0) : kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // A highlight along the top edge.
  RoundedRect(cr, x + 3, y + 2.5, w - 6, h * 0.42, r * 0.7);
  SetColour(cr, {1, 1, 1}, lit ? 0.28 : 0.10);
  cairo_fill(cr);
}

// Fills the current path, keeping it, with the gold of the title lettering from y0 down to y1.
void FillGold(cairo_t* cr, double y0, double y1) {
  FillGradient3(cr, y0, y1, {1.0, 0.93, 0.62}, {0.89, 0.69, 0.29}, {0.62, 0.41, 0.12}, 0.55);
}

void ButtonLabel(cairo_t* cr, const std::string& text, double cx, double baseline, double size,
                 bool lit) {
  SetFont(cr, Font::SansBold, size);
  if (lit)
    EdgedTextCentred(cr, text, cx, baseline, Hex(0x3A1D0C), Hex(0xFFF4D0), 1.0);
  else
    EdgedTextCentred(cr, text, cx, baseline, kCream, kEdgeDark, 1.3);
}

void GoldTitle(cairo_t* cr, const char* text, double cx, double baseline, double size) {
  SetFont(cr, Font::SerifBold, size);
  cairo_save(cr);
  cairo_translate(cr, 3, 4);
  SetColour(cr, {0, 0, 0}, 0.45);
  TextCentred(cr, text, cx, baseline);
  cairo_restore(cr);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
  cairo_text_path(cr, text);
  cairo_pattern_t* g =
      cairo_pattern_create_linear(0, baseline - size * 65.0 / 88.0, 0, baseline + 2);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 0.55, 0.89, 0.69, 0.29);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.41, 0.12);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, kEdgeDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

namespace {

bool WriteMenuBar(const std::string& dir) {
  const int edges[6] = {0, 198, 421, 576, 691, 800};
  const char* labels[5] = {"Game Menu", "Options", "Minimize", "Help", "Quit"};
  for (int frame = 0; frame <= 5; ++frame) {
    Image bar(800, 50);
    cairo_t* cr = bar.cr();
    FillVertical(cr, 0, 0, 800, 50, Hex(0x4A2412), Hex(0x2A1206));
    for (int i = 0; i < 40; ++i) {  // the grain of the wood
      const double y = 2 + i * 1.2;
      cairo_move_to(cr, 0, y);
      cairo_curve_to(cr, 260, y + std::sin(i) * 1.5, 540, y - std::cos(i) * 1.5, 800, y);
      SetColour(cr, {0, 0, 0}, 0.06 + 0.04 * (i % 3));
      cairo_set_line_width(cr, 0.6);
      cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 47, 800, 3);
    SetColour(cr, kGoldDeep);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 47, 800, 1);
    SetColour(cr, kGold);
    cairo_fill(cr);
    for (int b = 0; b < 5; ++b) {
      const bool lit = frame == b + 1;
      const double x = edges[b] + 5, w = edges[b + 1] - edges[b] - 10;
      ButtonPlate(cr, x, 6, w, 36, 9, lit);
      ButtonLabel(cr, labels[b], x + w / 2, 31, 18, lit);
    }
    if (!bar.WritePng(dir + "/menubar-" + std::to_string(frame) + ".png")) return false;
  }
  return true;
}

// The game names in menu item order: the left column, then the right one.
const char* kMenuGames[10] = {"Golf",  "Pyramid",  "Freecell", "Eagle Wing", "Perpetual Motion",
                              "Yukon", "Canfield", "Klondike", "Spiderette", "French Revolution"};

bool WriteGameButtons(const std::string& dir) {
  for (int i = 0; i < 10; ++i)
    for (int lit = 0; lit < 2; ++lit) {
      Image b(221, 37);
      cairo_t* cr = b.cr();
      ButtonPlate(cr, 1.5, 1.5, 218, 34, 16, lit != 0);
      double size = 19;
      SetFont(cr, Font::SansBold, size);
      while (TextWidth(cr, kMenuGames[i]) > 196) SetFont(cr, Font::SansBold, size -= 0.5);
      ButtonLabel(cr, kMenuGames[i], 110.5, 25.5, size, lit != 0);
      b.HardenAlpha();
      char name[32];
      std::snprintf(name, sizeof name, "/gamebutton-%02d.png", 2 * i + lit);
      if (!b.WritePng(dir + name)) return false;
    }
  return true;
}

void Emblem(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx + 2, cy + 3, r, 0, 2 * M_PI);
  SetColour(cr, {0, 0, 0}, 0.35);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  FillRadial(cr, cx - r / 3, cy - r / 3, r / 6, cx, cy, r, Hex(0x9E5729), Hex(0x4D240D));
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, r - 6, 0, 2 * M_PI);
  SetColour(cr, kGold, 0.5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void FannedCards(cairo_t* cr, const Image& sheet, double cx, double cy, double scale) {
  const int picks[5][2] = {{0, 0}, {12, 1}, {11, 2}, {10, 3}, {0, 1}};
  for (int i = 0; i < 5; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, (i - 2) * 0.22);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -44, -150);
    RoundedRect(cr, 2, 3, 88, 132, 4);
    SetColour(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    RoundedRect(cr, 0, 0, 88, 132, 3);
    cairo_clip(cr);
    cairo_set_source_surface(cr, sheet.surface(), -picks[i][0] * 88.0, -picks[i][1] * 132.0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

bool WriteTitle(const std::string& dir, const Image& sheet) {
  Image title(800, 600);
  cairo_t* cr = title.cr();
  DrawFelt(title, Hex(0x1C5E34), 0x717E);
  GoldTitle(cr, "Vellora", 400, 110, 88);
  SetFont(cr, Font::SerifItalic, 22);
  SetColour(cr, kCream);
  TextCentred(cr, "a collection of ten patience games", 400, 146);
  FannedCards(cr, sheet, 112, 130, 0.5);
  FannedCards(cr, sheet, 688, 130, 0.5);
  // Panels behind the two button columns, with their headings.
  for (int side = 0; side < 2; ++side) {
    const double x = side == 0 ? 30 : 529, w = side == 0 ? 259 : 241;
    RoundedRect(cr, x, 178, w, 256, 12);
    SetColour(cr, {0, 0, 0}, 0.28);
    cairo_fill_preserve(cr);
    SetColour(cr, kGold, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  SetFont(cr, Font::SansBold, 15);
  EdgedTextCentred(cr, "Choose a game", 400, 180, kCream, kEdgeDark, 1.2);
  // The preview window at 300..499 x 199..348.
  RoundedRect(cr, 292, 191, 216, 166, 6);
  FillStroke(cr, kWoodDark, kGold, 3);
  cairo_rectangle(cr, 300, 199, 200, 150);
  SetColour(cr, Hex(0x10301C));
  cairo_fill(cr);
  SetFont(cr, Font::SerifItalic, 15);
  SetColour(cr, kCream, 0.8);
  TextCentred(cr, "Point at a game", 400, 270);
  TextCentred(cr, "to see its table", 400, 290);
  // The web link plate at 307..491 x 441..576, with the black strip the program fills.
  RoundedRect(cr, 307.5, 441.5, 184, 135, 10);
  FillVertical(cr, 307, 441, 185, 136, Hex(0x5A2E15), Hex(0x2E1406));
  RoundedRect(cr, 307.5, 441.5, 184, 135, 10);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The program fills 327..471 x 442..468 with black: the art makes that strip the plate's
  // name band, set into a gold frame that reaches over the plate's top edge, with a rivet at
  // each end and a shadow below.
  RoundedRect(cr, 322.5, 437.5, 155, 37, 4);
  FillGold(cr, 437, 475);
  SetColour(cr, kEdgeDark);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 326, 441, 147, 29);
  SetColour(cr, kWoodDark);
  cairo_fill(cr);
  cairo_rectangle(cr, 327, 442, 145, 27);
  SetColour(cr, {0, 0, 0});
  cairo_fill(cr);
  for (double rx : {324.5, 475.5}) {
    cairo_new_path(cr);
    cairo_arc(cr, rx, 455.5, 1.8, 0, 2 * M_PI);
    SetColour(cr, kWoodDark);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 324, 475, 152, 2);
  SetColour(cr, {0, 0, 0}, 0.35);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 399.5, 512, 24, 0, 2 * M_PI);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  Ellipse(cr, 399.5, 512, 24 * 0.45, 24);
  cairo_move_to(cr, 375.5, 512);
  cairo_line_to(cr, 423.5, 512);
  cairo_move_to(cr, 379, 499);
  cairo_line_to(cr, 420, 499);
  cairo_move_to(cr, 379, 525);
  cairo_line_to(cr, 420, 525);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  SetFont(cr, Font::SansBold, 16);
  EdgedTextCentred(cr, "Visit our web site", 399.5, 563, kCream, kEdgeDark, 1.2);
  // Help and Quit emblems.
  Emblem(cr, 130, 505, 44);
  SetFont(cr, Font::SerifBold, 50);
  EdgedTextCentred(cr, "?", 130, 522, kCream, kEdgeDark, 1.5);
  SetFont(cr, Font::SansBold, 17);
  EdgedTextCentred(cr, "Help", 130, 571, kCream, kEdgeDark, 1.3);
  Emblem(cr, 667, 505, 44);
  cairo_new_path(cr);
  cairo_arc(cr, 667, 507, 17, -M_PI / 2 + 0.6, 3 * M_PI / 2 - 0.6);
  SetColour(cr, kCream);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_move_to(cr, 667, 485);
  cairo_line_to(cr, 667, 507);
  cairo_stroke(cr);
  SetFont(cr, Font::SansBold, 17);
  EdgedTextCentred(cr, "Quit", 667, 571, kCream, kEdgeDark, 1.3);
  return title.WriteJpeg(dir + "/title.jpg", 90);
}

// Each game's table with a sample deal, shrunk into the sheet cell its menu item shows.
bool WritePreviews(const std::string& dir, const Image& sheet, const Image& indicators) {
  // Cell (column, row) of each game, by game id 1 to 10.
  const int cells[10][2] = {{4, 1}, {1, 0}, {3, 0}, {0, 1}, {3, 1},
                            {2, 1}, {2, 0}, {1, 1}, {4, 0}, {0, 0}};
  Image previews(1000, 300);
  for (const GameLayout& g : GameLayouts()) {
    Image table(800, 600);
    DrawTable(table, g);
    DrawSampleDeal(table, g, sheet, 0, &indicators);
    const int* c = cells[g.gameId - 1];
    previews.PasteScaled(table, c[0] * 200, c[1] * 150, 200, 150);
  }
  return previews.WriteJpeg(dir + "/previews.jpg", 90);
}

void Indicator(cairo_t* cr, double x0, int frame) {
  const double cx = x0 + 30, cy = 30;
  // A round wooden plate with a rim: gold while a redeal can follow, red when none can.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 27, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 8, cy - 8, 4, cx, cy, 27);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.50, 0.27, 0.13);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.24, 0.11, 0.04);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, frame == 0 ? kGold : Hex(0xC8483E));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (frame == 0) {
    // A clockwise arrow most of the way round: the cards go round again.
    const double r = 15, a0 = 0.2 * M_PI, a1 = 1.75 * M_PI;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    SetColour(cr, kCream);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    const double px = cx + r * std::cos(a1), py = cy + r * std::sin(a1);
    const double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
    const double nx = std::cos(a1), ny = std::sin(a1);
    cairo_move_to(cr, px + tx * 9, py + ty * 9);
    cairo_line_to(cr, px + nx * 7.5 - tx * 1, py + ny * 7.5 - ty * 1);
    cairo_line_to(cr, px - nx * 7.5 - tx * 1, py - ny * 7.5 - ty * 1);
    cairo_close_path(cr);
    cairo_fill(cr);
  } else {
    // A cross: no more rounds.
    cairo_move_to(cr, cx - 11, cy - 11);
    cairo_line_to(cr, cx + 11, cy + 11);
    cairo_move_to(cr, cx + 11, cy - 11);
    cairo_line_to(cr, cx - 11, cy + 11);
    SetColour(cr, Hex(0xE8574C));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
}

}  // namespace

void DrawIndicators(Image& strip) {
  Indicator(strip.cr(), 0, 0);
  Indicator(strip.cr(), 60, 1);
  strip.HardenAlpha();
}

bool WriteMenu(const std::string& dir) {
  Image sheet(kSheetW, kSheetH);
  DrawSheet(sheet, kConventionalDeck);
  // The previews show the tables as a player first meets them: with the default deck, its
  // indices drawn over it as the game draws them.
  Image defaultDeck(kSheetW, kSheetH), overlay(kSheetW, kSheetH);
  DrawSheet(defaultDeck, 1);
  DrawOverlay(overlay);
  defaultDeck.Paste(overlay, 0, 0);
  Image indicators(120, 60);
  DrawIndicators(indicators);
  Image spare(32, 32);
  FillSuit(spare.cr(), Diamonds, 16, 16, 28, kGold);
  spare.HardenAlpha();
  return WriteMenuBar(dir) && WriteGameButtons(dir) && WriteTitle(dir, sheet) &&
         WritePreviews(dir, defaultDeck, indicators) && spare.WritePng(dir + "/spare.png");
}

bool WriteMarks(const std::string& dir) {
  Image strip(120, 60);
  DrawIndicators(strip);
  for (int f = 0; f < 2; ++f) {
    Image one(60, 60);
    PasteCell(one.cr(), strip, f, 0, 0, 0, 60, 60);
    if (!one.WritePng(dir + "/indicator-" + std::to_string(f) + ".png")) return false;
  }
  // Golf's counter plate at (81, 426); the count is written in the box 84..119 x 434..456.
  Image plate(42, 34);
  cairo_t* cr = plate.cr();
  RoundedRect(cr, 0.5, 0.5, 41, 33, 6);
  FillVertical(cr, 0, 0, 42, 34, Hex(0x5A2E15), Hex(0x2E1406));
  RoundedRect(cr, 1, 1, 40, 32, 5.5);
  SetColour(cr, kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (double sx : {5.0, 37.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, sx, 5, 1.5, 0, 2 * M_PI);
    cairo_arc(cr, sx, 29, 1.5, 0, 2 * M_PI);
    SetColour(cr, kGold);
    cairo_fill(cr);
  }
  // The plate is opaque inside its rounded corners; the corners stay transparent.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
  RoundedRect(cr, 0, 0, 42, 34, 6);
  cairo_fill(cr);
  cairo_restore(cr);
  plate.HardenAlpha();
  if (!plate.WritePng(dir + "/golfplate.png")) return false;
  // The program icon, 32 pixels square: two fanned cards on the felt with the house V.
  {
    const int size = 32;
    Image icon(size, size);
    cairo_t* c = icon.cr();
    cairo_scale(c, size / 32.0, size / 32.0);
    RoundedRect(c, 0.5, 0.5, 31, 31, 6);
    FillStroke(c, kFelt, kGold, 1.5);
    for (int i = 0; i < 2; ++i) {
      cairo_save(c);
      cairo_translate(c, 16, 17);
      cairo_rotate(c, i == 0 ? -0.3 : 0.2);
      RoundedRect(c, -7.5, -11, 15, 21, 2);
      FillStroke(c, kPaper, kCardEdge, 0.8);
      if (i == 1) {
        SetFont(c, Font::SerifBold, 15);
        SetColour(c, kInkRed);
        TextCentred(c, "V", 0, 5);
      }
      cairo_restore(c);
    }
    if (!icon.WritePng(dir + "/icon.png")) return false;
  }
  // The hint cursor: an up arrow whose tip, the hot spot, is at (15, 1).
  Image cursor(32, 32);
  cr = cursor.cr();
  cairo_move_to(cr, 15.5, 1.5);
  cairo_line_to(cr, 26.5, 13.5);
  cairo_line_to(cr, 19.5, 13.5);
  cairo_line_to(cr, 19.5, 29.5);
  cairo_line_to(cr, 11.5, 29.5);
  cairo_line_to(cr, 11.5, 13.5);
  cairo_line_to(cr, 4.5, 13.5);
  cairo_close_path(cr);
  SetColour(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  SetColour(cr, {0, 0, 0});
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);
  cursor.HardenAlpha();
  return cursor.WritePng(dir + "/hintcursor.png");
}

}  // namespace art
