// Card faces and backs for the eight built-in decks, and the overlay of indices.
#include "tools/artkit/Cards.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/artkit/SceneKit.h"
#include "tools/artkit/Scenes.h"
#include "tools/artkit/Suits.h"

namespace art {
namespace {

using namespace style;

// Draws complete cards in a space of 88 by 132 units with the origin at the top left, and arranges
// them into sheets. DrawSheet moves the context to a cell and calls DrawFace or DrawBack, which
// choose between the conventional deck and the picture decks. Conventional faces carry their
// indices; picture faces are left without them, and DrawOverlay makes a separate transparent sheet
// of indices on plates. Ranks count from 0 for the ace to 12 for the King, and the rank, suit,
// deck and back numbers are used as given, without range checks. Saved and restored contexts keep
// one card's clip, colours and transformation from reaching the next.
constexpr double kW = 88, kH = 132;

// The paper of a card with its edge; the three corner pixels the game keys out fall outside the
// rounded edge, so nothing is lost.
void CardBlank(cairo_t* cr, Rgb paper) {
  // The full rectangle goes down first, so the corners outside the rounded paper have a colour of
  // their own instead of whatever was there before.
  cairo_rectangle(cr, 0, 0, kW, kH);
  SetColour(cr, Hex(0x8A8478));
  cairo_fill(cr);
  // The half-unit inset puts a line of width 1 exactly on the outermost row and column of pixels
  // instead of spreading it over two.
  RoundedRect(cr, 0.5, 0.5, kW - 1, kH - 1, 3);
  FillStroke(cr, paper, kCardEdge, 1);
}

// The index box: it lies wholly within the narrowest face-up fan any game shows of a covered
// card, ten pixels of its left edge (the discard fans) and twenty of its top (the columns), so
// that the rank and the whole suit mark read in every fan.
constexpr double kIndexRight = 10.5, kIndexBottom = 19.5;

// Draws the upper left index; DrawIndex turns the context to get the lower right one from the same
// code. The plate spans 1.5 to 10.5 across and 1.5 to 19.5 down.
void IndexCorner(cairo_t* cr, int rank, int suit, bool plate) {
  if (plate) {
    RoundedRect(cr, 1.5, 1.5, kIndexRight - 1.5, kIndexBottom - 1.5, 2.5);
    FillStroke(cr, kPaper, Hex(0x8C8577), 1);
  }
  const double cx = 5.8;
  SetFont(cr, Font::SansCondensedBold, 12.5);
  const char* text = RankText(rank);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  const double maxW = 7.6;
  // A rank wider than 7.6 is squeezed sideways and keeps its height: a width of 9.5 gives a factor
  // of 0.8. Narrower ranks are not stretched.
  const double sx = e.width > maxW ? maxW / e.width : 1.0;
  cairo_save(cr);
  cairo_translate(cr, cx, 11.0);
  cairo_scale(cr, sx, 1.0);
  // The origin now lies on the column's centre line, so the squeeze works evenly on both sides,
  // and text of the greatest width covers 2.0 to 9.6.
  cairo_move_to(cr, -e.width / 2 - e.x_bearing, 0);
  SetColour(cr, Ink(suit));
  cairo_show_text(cr, text);
  cairo_restore(cr);
  FillSuit(cr, suit, cx, 15.4, 7.4, Ink(suit));
}

// ---- The conventional deck ----

struct PipSpot {
  double x, y;
};

// Serves ranks 1 to 9, the two to the ten; aces and courts are handled before it is called.
// Columns lie evenly about x = 44 and the rows about y = 66, the middle of the card.
std::vector<PipSpot> PipLayout(int rank) {
  const double l = 27, c = 44, r = 61;
  const double t = 24, b = 108, m = 66;
  // The four-row cards divide the height in thirds: 24, 52, 80 and 108. The single pips of the ten
  // sit halfway between rows, at 38 and 94.
  const double q1 = t + (b - t) / 3, q2 = t + 2 * (b - t) / 3;
  switch (rank + 1) {
    case 2:
      return {{c, t}, {c, b}};
    case 3:
      return {{c, t}, {c, m}, {c, b}};
    case 4:
      return {{l, t}, {r, t}, {l, b}, {r, b}};
    case 5:
      return {{l, t}, {r, t}, {c, m}, {l, b}, {r, b}};
    case 6:
      return {{l, t}, {r, t}, {l, m}, {r, m}, {l, b}, {r, b}};
    case 7:
      // The seven has one extra pip, at y = 45 and in the upper half alone, so this face is not
      // the same when turned. The eight adds its partner at 87.
      return {{l, t}, {r, t}, {c, (t + m) / 2}, {l, m}, {r, m}, {l, b}, {r, b}};
    case 8:
      return {{l, t}, {r, t}, {c, (t + m) / 2}, {l, m}, {r, m}, {c, (m + b) / 2}, {l, b}, {r, b}};
    case 9:
      return {{l, t}, {r, t}, {l, q1}, {r, q1}, {c, m}, {l, q2}, {r, q2}, {l, b}, {r, b}};
    // Reached for the ten; any other value outside 2 to 9 would get this layout too.
    default:
      return {{l, t},  {r, t},  {c, (t + q1) / 2}, {l, q1}, {r, q1},
              {l, q2}, {r, q2}, {c, (q2 + b) / 2}, {l, b},  {r, b}};
  }
}

void AceFace(cairo_t* cr, int suit) {
  const Rgb ink = Ink(suit);
  if (suit == Spades) {
    // The ace of spades carries the deck's mark: a ring and the maker's word.
    cairo_new_path(cr);
    cairo_arc(cr, 44, 66, 30, 0, 2 * M_PI);
    SetColour(cr, kGoldDeep, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The first ring was cleared by its stroke, so no line joins the two. They are stroked apart
    // because their widths and opacities differ.
    cairo_arc(cr, 44, 66, 26.5, 0, 2 * M_PI);
    SetColour(cr, kGoldDeep, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    FillSuit(cr, suit, 44, 64, 36, ink);
    SetFont(cr, Font::SerifBold, 6.5);
    SetColour(cr, kGoldDeep);
    TextCentred(cr, "VELLORA", 44, 108);
  } else {
    FillSuit(cr, suit, 44, 66, 34, ink);
  }
}

// The accent colours the marks on the robe's band, the jewel in a crown and the Jack's cap, so one
// choice keeps a figure consistent.
struct CourtColours {
  Rgb robe, trim, accent, hair;
};

// Takes ranks 10 to 12 only, since rank - 10 indexes the hair colours.
CourtColours CourtPalette(int rank, int suit) {
  const Rgb red = Hex(0xB3202C), blue = Hex(0x23408E), gold = Hex(0xE2B341), black = Hex(0x1E1E24),
            green = Hex(0x2E7D4F);
  const Rgb hair[3] = {Hex(0x6A3E1E), Hex(0xD9A441), Hex(0xE6E2D8)};  // J, Q, K
  const bool red_suit = IsRed(suit);
  CourtColours c;
  // King and Queen of one suit wear opposite colours: in the red suits the King is red and the
  // Queen blue, in the black suits the reverse. The next line then replaces the Jack's robe, which
  // would otherwise match the King's.
  c.robe = red_suit ? (rank == 11 ? blue : red) : (rank == 11 ? red : blue);
  if (rank == 10) c.robe = red_suit ? green : Hex(0x7A2E8E);
  c.trim = gold;
  c.accent = red_suit ? black : Hex(0xB3202C);
  c.hair = hair[rank - 10];
  (void)black;
  return c;
}

// One half of a court figure in the box x 17..71, y 13..66 (the other half is the same turned).
void CourtHalf(cairo_t* cr, int rank, int suit) {
  // Parts are painted from back to front, and that order is the layering: the robe hides the lower
  // end of the sword or halberd, the head covers the hair, and the headwear covers the top of the
  // head. The Queen's flower is drawn with her crown, after the robe, so that it lies in front.
  const CourtColours c = CourtPalette(rank, suit);
  const Rgb skin = Hex(0xF4D5B5), line = Hex(0x2A2020);
  cairo_set_line_width(cr, 0.8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  // The item held: a sword for the King, a flower for the Queen, a halberd for the Jack.
  if (rank == 12) {
    cairo_move_to(cr, 63, 18);
    cairo_line_to(cr, 63, 62);
    SetColour(cr, Hex(0x9AA3AD));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 58, 44);
    cairo_line_to(cr, 68, 44);
    SetColour(cr, c.trim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  } else if (rank == 10) {
    cairo_move_to(cr, 25, 16);
    cairo_line_to(cr, 25, 64);
    SetColour(cr, Hex(0x7A5230));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_move_to(cr, 25, 15);
    cairo_line_to(cr, 30, 21);
    cairo_line_to(cr, 25, 27);
    cairo_curve_to(cr, 21, 23, 21, 19, 25, 15);
    FillStroke(cr, Hex(0xA9B2BC), line, 0.6);
  }

  // Robe and shoulders.
  cairo_move_to(cr, 18, 66);
  cairo_curve_to(cr, 18, 52, 24, 45, 34, 43);
  cairo_line_to(cr, 54, 43);
  cairo_curve_to(cr, 64, 45, 70, 52, 70, 66);
  cairo_close_path(cr);
  FillStroke(cr, c.robe, line, 0.8);
  // A gold band down the middle with small suit marks, and trim at the collar.
  cairo_rectangle(cr, 39, 45, 10, 21);
  SetColour(cr, c.trim);
  cairo_fill(cr);
  // The marks sit at 50, 56.5 and 63, inside the band that runs from 45 to 66.
  for (int i = 0; i < 3; ++i) FillSuit(cr, suit, 44, 50 + i * 6.5, 4.5, c.accent);
  cairo_move_to(cr, 33, 43);
  cairo_curve_to(cr, 38, 49, 50, 49, 55, 43);
  SetColour(cr, c.trim);
  cairo_set_line_width(cr, 2.4);
  cairo_stroke(cr);
  // Pattern on the sleeves.
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, 26 + i * 1.5, 54 + i * 3, 1.3, 0, 2 * M_PI);
    // No new sub path is needed between the two dots, since a single line joining two full circles
    // encloses no area when filled. The same holds for the eyes and the Jack's curls; stroking
    // such a path would show the line.
    cairo_arc(cr, 62 - i * 1.5, 54 + i * 3, 1.3, 0, 2 * M_PI);
    SetColour(cr, c.trim);
    cairo_fill(cr);
  }

  // Hair behind the head.
  if (rank == 11) {
    // Has to come before the head, which covers the middle of this shape and leaves hair showing
    // at the sides.
    cairo_move_to(cr, 33, 26);
    cairo_curve_to(cr, 30, 34, 31, 42, 35, 46);
    cairo_line_to(cr, 53, 46);
    cairo_curve_to(cr, 57, 42, 58, 34, 55, 26);
    cairo_close_path(cr);
    SetColour(cr, c.hair);
    cairo_fill(cr);
  }
  // Head.
  cairo_new_path(cr);
  cairo_arc(cr, 44, 32, 9, 0, 2 * M_PI);
  FillStroke(cr, skin, line, 0.8);
  // Face.
  cairo_new_path(cr);
  cairo_arc(cr, 40.5, 31, 0.9, 0, 2 * M_PI);
  cairo_arc(cr, 47.5, 31, 0.9, 0, 2 * M_PI);
  SetColour(cr, line);
  cairo_fill(cr);
  cairo_move_to(cr, 44, 32);
  cairo_line_to(cr, 43.2, 35);
  cairo_line_to(cr, 44.4, 35);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
  cairo_move_to(cr, 41.5, 37.5);
  cairo_curve_to(cr, 43, 38.5, 45, 38.5, 46.5, 37.5);
  SetColour(cr, Hex(0xA8383A));
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  if (rank == 12) {
    // The King's beard.
    cairo_move_to(cr, 36, 35);
    cairo_curve_to(cr, 37, 44, 41, 47, 44, 48);
    cairo_curve_to(cr, 47, 47, 51, 44, 52, 35);
    // The beard's upper edge dips to 38.75 in the middle, just under the mouth, whose curve
    // reaches 38.25. Raising this edge would cover the mouth.
    cairo_curve_to(cr, 49, 40, 39, 40, 36, 35);
    FillStroke(cr, c.hair, line, 0.5);
  }

  // Headwear.
  if (rank == 12) {
    cairo_move_to(cr, 34, 26);
    cairo_line_to(cr, 34, 16);
    cairo_line_to(cr, 38.5, 21);
    cairo_line_to(cr, 44, 13.5);
    cairo_line_to(cr, 49.5, 21);
    cairo_line_to(cr, 54, 16);
    cairo_line_to(cr, 54, 26);
    cairo_close_path(cr);
    FillStroke(cr, c.trim, line, 0.7);
    cairo_new_path(cr);
    cairo_arc(cr, 44, 23, 1.6, 0, 2 * M_PI);
    SetColour(cr, c.accent);
    cairo_fill(cr);
  } else if (rank == 11) {
    cairo_move_to(cr, 36, 25);
    cairo_curve_to(cr, 36, 19, 39, 20, 40, 22);
    cairo_curve_to(cr, 41, 16, 47, 16, 48, 22);
    cairo_curve_to(cr, 49, 20, 52, 19, 52, 25);
    cairo_close_path(cr);
    FillStroke(cr, c.trim, line, 0.7);
    cairo_new_path(cr);
    cairo_arc(cr, 44, 19.5, 1.4, 0, 2 * M_PI);
    SetColour(cr, c.accent);
    cairo_fill(cr);
    // The Queen's flower.
    cairo_move_to(cr, 24, 62);
    cairo_curve_to(cr, 25, 52, 23, 44, 25, 36);
    SetColour(cr, Hex(0x2E7D4F));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (int p = 0; p < 5; ++p) {
      // Five petals stand 72 degrees apart on a circle of radius 2.6 around the top of the stem;
      // the centre is painted afterwards, over their inner edges.
      const double a = p * 2 * M_PI / 5;
      cairo_new_path(cr);
      cairo_arc(cr, 25 + 2.6 * std::cos(a), 34 + 2.6 * std::sin(a), 2, 0, 2 * M_PI);
      SetColour(cr, IsRed(suit) ? Hex(0xE25A74) : Hex(0xC8102E));
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 25, 34, 1.3, 0, 2 * M_PI);
    SetColour(cr, c.trim);
    cairo_fill(cr);
  } else {
    // The Jack's cap with a feather.
    cairo_move_to(cr, 34, 28);
    cairo_curve_to(cr, 33, 18, 52, 16, 55, 27);
    cairo_close_path(cr);
    FillStroke(cr, c.accent, line, 0.7);
    cairo_move_to(cr, 51, 21);
    cairo_curve_to(cr, 58, 14, 64, 15, 67, 17);
    cairo_curve_to(cr, 62, 18, 57, 21, 52, 24);
    SetColour(cr, c.trim);
    cairo_fill(cr);
    // Curls of hair under the cap.
    cairo_new_path(cr);
    cairo_arc(cr, 35.5, 31, 2.2, 0, 2 * M_PI);
    cairo_arc(cr, 52.5, 31, 2.2, 0, 2 * M_PI);
    SetColour(cr, c.hair);
    cairo_fill(cr);
  }
}

void CourtFace(cairo_t* cr, int rank, int suit) {
  // The frame is centred on the card: 16.5 + 55 + 16.5 = 88 and 12.5 + 107 + 12.5 = 132. A half
  // turn therefore maps it onto itself, and the numbers must change together to keep that.
  const double fx = 16.5, fy = 12.5, fw = 55, fh = 107;
  RoundedRect(cr, fx, fy, fw, fh, 2);
  SetColour(cr, Hex(0xF6EBCB));
  cairo_fill(cr);
  cairo_save(cr);
  // Filling cleared the path, so the frame is built again for the clip, which holds both halves of
  // the figure inside it.
  RoundedRect(cr, fx, fy, fw, fh, 2);
  cairo_clip(cr);
  CourtHalf(cr, rank, suit);
  // Together with the half turn this sends (x, y) to (88 - x, 132 - y), so the head at (44, 32)
  // appears again at (44, 100).
  cairo_translate(cr, 88, 132);
  cairo_rotate(cr, M_PI);
  CourtHalf(cr, rank, suit);
  cairo_restore(cr);
  // The line between the two halves, and the frame.
  cairo_move_to(cr, fx, 66);
  cairo_line_to(cr, fx + fw, 66);
  SetColour(cr, Hex(0x2A2020));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  RoundedRect(cr, fx, fy, fw, fh, 2);
  SetColour(cr, Ink(suit));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  FillSuit(cr, suit, fx + 7, fy + 8, 8, Ink(suit));
  FillSuit(cr, suit, 88 - fx - 7, 132 - fy - 8, 8, Ink(suit), true);
}

// Rank 0 is the ace, 1 to 9 are pip cards and 10 to 12 courts. The index comes last and lies over
// the rest of the face.
void ConventionalFace(cairo_t* cr, int rank, int suit) {
  CardBlank(cr, kPaper);
  if (rank == 0) {
    AceFace(cr, suit);
  } else if (rank >= 10) {
    CourtFace(cr, rank, suit);
  } else {
    // The limit of 66.5 is just past the middle, so pips on the centre row at y = 66 count with
    // the upper half and the rows below pass true.
    for (const PipSpot& p : PipLayout(rank))
      FillSuit(cr, suit, p.x, p.y, 17, Ink(suit), p.y > 66.5);
  }
  DrawIndex(cr, rank, suit, false);
}

// ---- The seaside picture decks ----

struct Theme {
  const char* name;
  Rgb back[4];  // base colours of the four backs
  Rgb backInk;  // pattern and medallion colour
};

// Entry deck - 1 belongs to picture deck deck, so the order must match the deck numbers in
// BackMotif. The conventional deck has no entry; its back colours are in BackFace.
const Theme kThemes[7] = {
    {"Sunny Beach", {Hex(0x1B8FC4), Hex(0xE0543A), Hex(0xF2B134), Hex(0x2BA59A)}, Hex(0xFFF3D6)},
    {"Sunset Bay", {Hex(0x6B2D5C), Hex(0xD9593D), Hex(0x2D1B4E), Hex(0xB8860B)}, Hex(0xFFD9A0)},
    {"Lighthouse Point",
     {Hex(0xB3202C), Hex(0x2F6E8E), Hex(0x43484F), Hex(0x7A9E7E)},
     Hex(0xF4F1E8)},
    {"Regatta", {Hex(0x0D4C8B), Hex(0xF2F2EE), Hex(0xC8102E), Hex(0xE8A33D)}, Hex(0xFFFFFF)},
    {"Lagoon", {Hex(0x0E9C8F), Hex(0x3C7A3A), Hex(0xE0794A), Hex(0x2A6FA8)}, Hex(0xF8F0D8)},
    {"Surf", {Hex(0x0E7C86), Hex(0xF08A4B), Hex(0x1F4E79), Hex(0xD4B483)}, Hex(0xFFF8E8)},
    {"Moonlit Shore", {Hex(0x0B1636), Hex(0x3C2A6B), Hex(0x1D4A5A), Hex(0x4A4F5C)}, Hex(0xE8E4C8)},
};

// Picture area inside the white border: 82 x 126 at (3, 3).
constexpr double kPx = 3, kPy = 3, kPw = 82, kPh = 126;

void SeasideFace(cairo_t* cr, int deck, int rank, int suit) {
  CardBlank(cr, kPaper);
  // The clip trims scenery that runs beyond the picture area, and it is lifted before the border
  // is drawn, or the outer half of that line would be lost.
  cairo_save(cr);
  RoundedRect(cr, kPx, kPy, kPw, kPh, 2.5);
  cairo_clip(cr);
  DrawSeasideScene(cr, deck, rank, suit);
  cairo_restore(cr);
  RoundedRect(cr, kPx, kPy, kPw, kPh, 2.5);
  SetColour(cr, Hex(0x000000), 0.25);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

// ---- Backs ----

void BackMotif(cairo_t* cr, int deck, double cx, double cy, Rgb ink, Rgb base) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_set_line_width(cr, 1.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColour(cr, ink);
  switch (deck) {
    case 1:  // the sun
      cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
      cairo_fill(cr);
      for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart, run from 10 to 14 units out and leave a gap of 3 around
        // the disc.
        const double a = i * M_PI / 6;
        cairo_move_to(cr, 10 * std::cos(a), 10 * std::sin(a));
        cairo_line_to(cr, 14 * std::cos(a), 14 * std::sin(a));
      }
      cairo_stroke(cr);
      break;
    case 2:  // a palm against the setting sun
      // Angles grow clockwise on the page, so this is the upper half of the circle, and the fill
      // closes it with a flat lower side.
      cairo_arc(cr, 0, 3, 11, M_PI, 2 * M_PI);
      cairo_fill(cr);
      cairo_rectangle(cr, -14, 4, 28, 1.5);
      cairo_fill(cr);
      // Drawn in base over the ink, the palm stands out as a gap in the sun.
      scene::Palm(cr, -3, 12, 22, 5, base, base);
      break;
    case 3:  // the lighthouse
      cairo_move_to(cr, -5, 14);
      cairo_line_to(cr, -3, -8);
      cairo_line_to(cr, 3, -8);
      cairo_line_to(cr, 5, 14);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_move_to(cr, -4, -8);
      cairo_line_to(cr, 0, -14);
      cairo_line_to(cr, 4, -8);
      cairo_close_path(cr);
      cairo_fill(cr);
      for (int i = 0; i < 2; ++i) {
        // The stripes are wider than the tower, but their overhang has the colour of the ground
        // and does not show.
        cairo_rectangle(cr, -6, -2 + i * 8, 12, 3);
        SetColour(cr, base);
        cairo_fill(cr);
      }
      break;
    case 4:  // a sail
      scene::SailBoat(cr, 0, 8, 1.2, ink, ink);
      break;
    case 5:  // a scallop shell
      for (int i = 0; i < 7; ++i) {
        // The half step centres the seven ribs in equal parts of the half circle, so the fourth, i
        // = 3, points straight up.
        const double a = M_PI + (i + 0.5) * M_PI / 7;
        cairo_move_to(cr, 0, 8);
        cairo_line_to(cr, 14 * std::cos(a), 8 + 16 * std::sin(a));
      }
      cairo_stroke(cr);
      cairo_arc(cr, 0, 8, 15, M_PI, 2 * M_PI);
      cairo_stroke(cr);
      cairo_rectangle(cr, -4, 8, 8, 4);
      cairo_fill(cr);
      break;
    case 6:  // a wave
      cairo_move_to(cr, -14, 8);
      cairo_curve_to(cr, -10, -10, 12, -14, 12, 2);
      cairo_curve_to(cr, 6, -6, -2, -2, 2, 8);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case 7:  // the moon and a star
      cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
      cairo_fill(cr);
      // The second disc, shifted up and to the right, reaches past the edge of the first and so
      // leaves a crescent, not a ring.
      cairo_arc(cr, 5, -3, 9, 0, 2 * M_PI);
      SetColour(cr, base);
      cairo_fill(cr);
      break;
    default: {  // the house crest: a V in a diamond
      cairo_move_to(cr, 0, -15);
      cairo_line_to(cr, 12, 0);
      cairo_line_to(cr, 0, 15);
      cairo_line_to(cr, -12, 0);
      cairo_close_path(cr);
      cairo_stroke(cr);
      SetFont(cr, Font::SerifBold, 15);
      TextCentred(cr, "V", 0, 5.5);
      break;
    }
  }
  cairo_restore(cr);
}

// Patterns run beyond the card in places and rely on the caller's clip to trim them.
void BackPattern(cairo_t* cr, int pattern, Rgb ink) {
  cairo_set_line_width(cr, 0.9);
  switch (pattern) {
    case 0:  // lattice
      // Starting points reach far past both sides because each line moves 132 sideways on its way
      // down; fewer of them would leave corners bare. One stroke for the whole lattice keeps the
      // crossings from turning darker.
      for (int i = -20; i < 30; ++i) {
        cairo_move_to(cr, i * 7, 0);
        cairo_line_to(cr, i * 7 + 132, 132);
        cairo_move_to(cr, i * 7, 0);
        cairo_line_to(cr, i * 7 - 132, 132);
      }
      SetColour(cr, ink, 0.35);
      cairo_stroke(cr);
      break;
    case 1:  // rows of waves
      for (int row = 0; row < 24; ++row) {
        const double y = row * 6;
        cairo_move_to(cr, 0, y);
        for (int x = 0; x < 96; x += 8)
          cairo_curve_to(cr, x + 2, y - 2.5, x + 6, y - 2.5, x + 8, y);
      }
      SetColour(cr, ink, 0.35);
      cairo_stroke(cr);
      break;
    case 2:  // dots
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 16; ++x) {
          cairo_new_path(cr);
          // Odd rows shift by 3, half the spacing, which sets the dots in a staggered pattern.
          cairo_arc(cr, x * 6 + (y % 2) * 3, y * 6, 1.2, 0, 2 * M_PI);
          SetColour(cr, ink, 0.4);
          cairo_fill(cr);
        }
      break;
    default:  // nested frames
      for (int i = 0; i < 8; ++i) {
        // Each frame moves in by 4 on every side, so its width and height shrink by 8. The last
        // one is 16 by 60 at (36, 36), still centred on (44, 66); two more steps would bring the
        // width to zero.
        RoundedRect(cr, 8 + i * 4, 8 + i * 4, 72 - i * 8, 116 - i * 8, 3);
        SetColour(cr, ink, 0.3);
        cairo_stroke(cr);
      }
      break;
  }
}

// The back number runs from 0 to 3 and selects the base colour. The layers go from field to
// pattern, inner frame, medallion and emblem.
void BackFace(cairo_t* cr, int deck, int back) {
  CardBlank(cr, kPaper);
  Rgb base, ink;
  if (deck == kConventionalDeck) {
    const Rgb bases[4] = {Hex(0xA3192B), Hex(0x1F3F8E), Hex(0x1E6A3A), Hex(0x2A2326)};
    base = bases[back];
    ink = back == 3 ? kGold : Hex(0xF6EBCB);
  } else {
    base = kThemes[deck - 1].back[back];
    // The theme's ink stays unless the base is too light for it. The three channels are summed:
    // 0xF2F2EE gives 2.83 and gets the dark ink, while 0xD4B483 gives 2.05 and keeps the theme's.
    ink = kThemes[deck - 1].backInk;
    // A light base gets a dark ink.
    if (base.r + base.g + base.b > 2.2) ink = Hex(0x1F3F6E);
  }
  RoundedRect(cr, 4, 4, kW - 8, kH - 8, 4);
  SetColour(cr, base);
  cairo_fill(cr);
  cairo_save(cr);
  RoundedRect(cr, 6, 6, kW - 12, kH - 12, 3);
  cairo_clip(cr);
  // In a picture deck the four backs get four different patterns: deck 3 has 3, 0, 1 and 2. The
  // conventional deck has dots on back 2 and the lattice on the others.
  const int pattern = deck == kConventionalDeck ? (back == 2 ? 2 : 0) : (back + deck) % 4;
  BackPattern(cr, pattern, ink);
  cairo_restore(cr);
  RoundedRect(cr, 6.5, 6.5, kW - 13, kH - 13, 3);
  SetColour(cr, ink, 0.9);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The medallion.
  Ellipse(cr, 44, 66, 22, 28);
  FillStroke(cr, base, ink, 1.4);
  BackMotif(cr, deck, 44, 66, ink, base);
}

}  // namespace

// The second index is the first turned half way round the card's centre, so the text baseline
// centre at (5.8, 11) lands at (82.2, 121). The context must have its origin at the card's corner.
void DrawIndex(cairo_t* cr, int rank, int suit, bool plate) {
  cairo_save(cr);
  IndexCorner(cr, rank, suit, plate);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, kW, kH);
  cairo_rotate(cr, M_PI);
  IndexCorner(cr, rank, suit, plate);
  cairo_restore(cr);
}

void DrawDeckMotif(cairo_t* cr, int deck, double cx, double cy, double scale, Rgb ink, Rgb base) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Scaling applies to line widths as well, so a motif drawn at twice the size has lines twice as
  // thick.
  cairo_scale(cr, scale, scale);
  BackMotif(cr, deck, 0, 0, ink, base);
  cairo_restore(cr);
}

void DrawFace(cairo_t* cr, int deck, int rank, int suit) {
  cairo_save(cr);
  if (deck == kConventionalDeck)
    ConventionalFace(cr, rank, suit);
  else
    SeasideFace(cr, deck, rank, suit);
  cairo_restore(cr);
}

void DrawBack(cairo_t* cr, int deck, int back) {
  cairo_save(cr);
  BackFace(cr, deck, back);
  cairo_restore(cr);
}

// Needs an image of 14 by 4 cells, 1232 by 528 pixels: the ranks from left to right, the suits
// from top to bottom and a last column of backs. Rank 3 of suit 1 starts at (264, 132).
void DrawSheet(Image& sheet, int deck) {
  cairo_t* cr = sheet.cr();
  // An opaque ground leaves no transparent pixels in the sheet, whatever a card fails to cover.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = 0; rank < 13; ++rank) {
      cairo_save(cr);
      cairo_translate(cr, rank * kW, suit * kH);
      // Limits drawing to one cell, so that a shape running over the edge of its card cannot mark
      // the neighbour.
      cairo_rectangle(cr, 0, 0, kW, kH);
      cairo_clip(cr);
      DrawFace(cr, deck, rank, suit);
      cairo_restore(cr);
    }
    cairo_save(cr);
    // Here the suit's number serves as the number of the back, which puts backs 0 to 3 in the rows
    // of column 13.
    cairo_translate(cr, 13 * kW, suit * kH);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_clip(cr);
    DrawBack(cr, deck, suit);
    cairo_restore(cr);
  }
}

void DrawOverlay(Image& overlay) {
  cairo_t* cr = overlay.cr();
  cairo_save(cr);
  // Clearing makes the image fully transparent; painting with a transparent colour in the normal
  // mode would change nothing. The restore brings the normal operator back for the indices.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 0; rank < 13; ++rank) {
      cairo_save(cr);
      cairo_translate(cr, rank * kW, suit * kH);
      // Plates are asked for here because these indices are meant to lie over pictures, where bare
      // ink could be lost. The cells match the first 13 columns of a sheet.
      DrawIndex(cr, rank, suit, true);
      cairo_restore(cr);
    }
  // Runs after the last index, since it turns the soft edges of finished shapes into fully clear
  // or fully opaque pixels; anything drawn later would bring partial alpha back.
  overlay.HardenAlpha();
}

}  // namespace art
