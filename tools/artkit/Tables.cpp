// Felt, pile places and the score card of the game tables.
#include "tools/artkit/Tables.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "tools/artkit/Art.h"
#include "tools/artkit/Suits.h"

namespace art {
namespace {

const Rgb kLine = Hex(0xF4E7C6);

// The half-pixel inset centres the outer line on the border pixels of the place. The fill
// preserves the path so that the stroke can reuse it.
void PlaceOutline(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 5);
  SetColour(cr, {0, 0, 0}, 0.24);
  cairo_fill_preserve(cr);
  SetColour(cr, kLine, 0.55);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  RoundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, 3.5);
  SetColour(cr, kLine, 0.16);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

void FourSuits(cairo_t* cr, double cx, double cy) {
  const double d = 15;
  FillSuit(cr, Spades, cx, cy - d, 16, kLine);
  FillSuit(cr, Hearts, cx + d, cy, 16, kLine);
  FillSuit(cr, Clubs, cx, cy + d, 16, kLine);
  FillSuit(cr, Diamonds, cx - d, cy, 16, kLine);
}

void EmptyPlace(cairo_t* cr, const PileSpot& p) {
  const double cx = p.x + kCardW / 2.0, cy = p.y + kCardH / 2.0;
  PlaceOutline(cr, p.x, p.y, kCardW, kCardH);
  // The mark is drawn at full strength into a group and painted once at 0.3, so overlapping
  // strokes do not build up brighter spots. Popping the group also brings back the graphics state
  // from before it.
  cairo_push_group(cr);
  switch (p.place) {
    case Place::Foundation:
      // A negative suit means a foundation tied to no suit, which shows all four symbols.
      if (p.suit >= 0)
        FillSuit(cr, p.suit, cx, cy, 34, kLine);
      else
        FourSuits(cr, cx, cy);
      break;
    case Place::Column:
      if (p.kingsOnly) {
        SetFont(cr, Font::SerifBold, 30);
        SetColour(cr, kLine);
        TextCentred(cr, "K", cx, cy + 11);
      }
      break;
    case Place::Cell:
      // A free cell: fine diagonal lines inside its place.
      cairo_save(cr);
      RoundedRect(cr, p.x + 10, p.y + 10, kCardW - 20, kCardH - 20, 3);
      // Clipping also clears the path, so the rounded box is not stroked with the lines. The clip
      // lasts until the restore below.
      cairo_clip(cr);
      for (int i = -6; i <= 6; ++i) {
        // Each line moves 132 pixels across and 132 down, a slope of 45 degrees. Its ends lie
        // above and below the clipped box, so no line end shows.
        cairo_move_to(cr, cx - 66 + i * 11, cy - 66);
        cairo_line_to(cr, cx + 66 + i * 11, cy + 66);
      }
      SetColour(cr, kLine);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      cairo_restore(cr);
      break;
    default:
      break;
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.3);
}

// French Revolution's gather place is also its Draw button: a warm plate with its word.
void DrawButtonPlace(cairo_t* cr, const PileSpot& p) {
  RoundedRect(cr, p.x + 0.5, p.y + 0.5, kCardW - 1, kCardH - 1, 6);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, p.y, 0, p.y + kCardH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.30, 0.14);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.33, 0.16, 0.07);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the gradient, so ours can be dropped while it is still
  // the source for the fill just made.
  cairo_pattern_destroy(g);
  SetColour(cr, style::kGold);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  RoundedRect(cr, p.x + 4.5, p.y + 4.5, kCardW - 9, kCardH - 9, 4);
  SetColour(cr, style::kGold, 0.45);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  SetFont(cr, Font::SansBold, 15);
  EdgedTextCentred(cr, "DRAW", p.x + kCardW / 2.0, p.y + 124, style::kCream, style::kEdgeDark, 1.2);
}

// Golf's score card: hole numbers and "Total" over the strip where the game writes the strokes
// (y 35 to 74, holes centred at 87 + 69 i, the total at 710).
void ScoreCard(cairo_t* cr) {
  const double x0 = 52.5, x1 = 752.5, top = 10, mid = 35, bottom = 76;
  RoundedRect(cr, x0 + 2, top + 3, x1 - x0, bottom - top, 4);
  SetColour(cr, {0, 0, 0}, 0.3);
  cairo_fill(cr);
  RoundedRect(cr, x0, top, x1 - x0, bottom - top, 4);
  FillStroke(cr, Hex(0xF7F0DC), Hex(0x8A7A55), 1);
  cairo_rectangle(cr, x0 + 0.5, top + 0.5, x1 - x0 - 1, mid - top - 1);
  SetColour(cr, Hex(0x2F6B3A));
  cairo_fill(cr);
  // Nine hole columns of 69 pixels, then a wider one for the total. The first runs from 52.5 to
  // 121.5, whose middle is the 87 used for its label. The loop skips both outer edges, which the
  // card's border has already drawn. The half-pixel positions keep the 1 pixel lines sharp.
  const double edges[11] = {52.5,  121.5, 190.5, 259.5, 328.5, 397.5,
                            466.5, 535.5, 604.5, 673.5, 752.5};
  for (int i = 1; i < 10; ++i) {
    cairo_move_to(cr, edges[i], top);
    cairo_line_to(cr, edges[i], bottom);
  }
  SetColour(cr, Hex(0x8A7A55));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (int i = 0; i < 10; ++i) {
    const std::string label = i < 9 ? std::to_string(i + 1) : "Total";
    SetFont(cr, Font::SansBold, 15);
    const double cx = i < 9 ? 87 + 69 * i : 710;
    EdgedTextCentred(cr, label, cx, 28, Hex(0xFFF8E6), Hex(0x173D20), 1);
  }
  // The flag of the course in the last header corner is left out: the menu bar covers it.
}

// The discard fan of Golf runs to the right edge: a lane under it.
void Lane(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 6);
  SetColour(cr, {0, 0, 0}, 0.12);
  cairo_fill_preserve(cr);
  SetColour(cr, kLine, 0.22);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The pyramid's area as a soft tray of darker cloth.
void PyramidTray(cairo_t* cr) {
  // The triangle is symmetrical about x 400, reaching 316 pixels to either side at its base.
  cairo_move_to(cr, 400, 2);
  cairo_line_to(cr, 716, 448);
  cairo_line_to(cr, 84, 448);
  cairo_close_path(cr);
  SetColour(cr, {0, 0, 0}, 0.1);
  cairo_fill_preserve(cr);
  SetColour(cr, kLine, 0.18);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

}  // namespace

// Covers the whole image, so it must run before anything else is drawn on it. The layers build up
// in order: flat colour, cloudiness, weave, then light. The seed feeds both random layers.
void DrawFelt(Image& img, Rgb felt, uint64_t seed) {
  cairo_t* cr = img.cr();
  SetColour(cr, felt);
  cairo_paint(cr);
  // A soft cloudiness from a coarse random grid, smoothly scaled up.
  Rng rng(seed);
  Image coarse(21, 16);
  for (int y = 0; y < coarse.height(); ++y) {
    uint32_t* row = coarse.Row(y);
    for (int x = 0; x < coarse.width(); ++x) {
      const uint32_t v = static_cast<uint32_t>(rng.Int(0, 255));
      const uint32_t a = 12;
      // Cairo expects colours premultiplied by alpha, so a channel must not exceed a: v 255 gives
      // 12 and v 128 gives 6. The result is a grey veil about 5 percent opaque.
      const uint32_t c = v * a / 255;
      row[x] = a << 24 | c << 16 | c << 8 | c;
    }
  }
  cairo_surface_mark_dirty(coarse.surface());
  cairo_save(cr);
  // The 21 x 16 grid spans 20 x 15 cells, 40 pixels each on an 800 x 600 table. The shift of -0.5
  // puts the centres of the outer grid pixels exactly on the image's edges, so the blending has a
  // neighbour on both sides everywhere.
  cairo_scale(cr, img.width() / 20.0, img.height() / 15.0);
  cairo_set_source_surface(cr, coarse.surface(), -0.5, -0.5);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  // The weave: a fine, faint noise.
  for (int y = 0; y < img.height(); ++y) {
    uint32_t* row = img.Row(y);
    for (int x = 0; x < img.width(); ++x) {
      // One shift serves all three channels, so the noise changes brightness rather than hue.
      // Pixels on every third diagonal, such as (0, 0) and (1, 2), get 2 more, which gives the
      // cloth its slanting thread.
      const int d = rng.Int(-5, 5) + ((x + y) % 3 == 0 ? 2 : 0);
      uint32_t p = row[x];
      auto ch = [d](uint32_t c) {
        // Clamping stops a dark channel from wrapping round: 3 shifted by -5 becomes 0.
        return static_cast<uint32_t>(std::clamp<int>(int(c) + d, 0, 255));
      };
      row[x] = 0xFF000000u | ch((p >> 16) & 0xFF) << 16 | ch((p >> 8) & 0xFF) << 8 | ch(p & 0xFF);
    }
  }
  // The pixels were written behind cairo's back, so it must be told before it draws on this
  // surface again.
  cairo_surface_mark_dirty(img.surface());
  // Light from above the middle of the table, darker toward the edges.
  const double w = img.width(), h = img.height();
  // At 800 x 600 the outer circle has a radius of 576, while the corners are 500 from its centre,
  // so even they stay a little short of the full 0.38 darkening.
  cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h * 0.42, 60, w / 2, h * 0.5, w * 0.72);
  cairo_pattern_add_color_stop_rgba(v, 0, 1, 1, 0.85, 0.07);
  cairo_pattern_add_color_stop_rgba(v, 0.6, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.38);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
}

void DrawTable(Image& img, const GameLayout& game) {
  // Adding the game's number to the seed gives each game its own cloth pattern. The felt comes
  // first because it would cover the tray, card and places.
  DrawFelt(img, Hex(game.felt), 0x5EED0000u + static_cast<uint64_t>(game.gameId));
  cairo_t* cr = img.cr();
  if (game.gameId == 3) PyramidTray(cr);
  if (game.gameId == 5) {
    ScoreCard(cr);
    Lane(cr, 158, 464, 766 - 158 + 22, kCardH);
  }
  for (const PileSpot& p : game.piles) {
    if (game.gameId == 3 && p.place == Place::Column) continue;  // the tray holds them
    // A gather place gets the button instead of an outline, and Place::None gets nothing painted.
    if (p.place == Place::Gather)
      DrawButtonPlace(cr, p);
    else if (p.place != Place::None)
      EmptyPlace(cr, p);
  }
}

void DrawSampleDeal(Image& img, const GameLayout& game, const Image& sheet, int back,
                    const Image* indicators) {
  // The marks go on before the cards, so a card that reaches over one hides it. Passing null for
  // the indicators leaves them out.
  cairo_t* cr = img.cr();
  if (indicators)
    for (const IndicatorSpot& m : game.indicators)
      PasteCell(cr, *indicators, m.frame, 0, m.x, m.y, 60, 60);
  // A fixed shuffle of the game's shoe.
  std::vector<int> cards(static_cast<size_t>(4 * game.ranks));
  std::iota(cards.begin(), cards.end(), 0);
  Rng rng(0xDEA1u + static_cast<uint64_t>(game.gameId));
  // Shuffles from the end, swapping each card with one at or before it. The game needs at least
  // one rank, since size() - 1 would wrap round for an empty shoe.
  for (size_t i = cards.size() - 1; i > 0; --i)
    std::swap(cards[i], cards[static_cast<size_t>(rng.Int(0, static_cast<int>(i)))]);
  size_t next = 0;
  auto drawCell = [&](int col, int row, double x, double y) {
    PasteCell(cr, sheet, col, row, x, y, kCardW, kCardH);
  };
  for (const PileSpot& p : game.piles) {
    double x = p.x, y = p.y;
    for (int i = 0; i < p.down; ++i) {
      // Column 13 of the sheet holds the backs, and back picks the row. Face-down cards take
      // nothing from the shoe.
      drawCell(13, back, x, y);
      x += p.downDx;
      y += p.downDy;
    }
    // The face-up cards carry on from where the next face-down one would have gone. When the shoe
    // runs out, the remaining places simply stay empty.
    for (int i = 0; i < p.up && next < cards.size(); ++i) {
      const int card = cards[next++];
      // Cards are numbered suit by suit: with 13 ranks, card 30 is column 4 of row 2, the five of
      // clubs.
      drawCell(card % game.ranks, card / game.ranks, x, y);
      x += p.upDx;
      y += p.upDy;
    }
  }
}

bool WriteTables(const std::string& dir) {
  for (const GameLayout& g : GameLayouts()) {
    Image table(800, 600);
    DrawTable(table, g);
    // The name comes from tableJpeg, not gameId, and Screenshot looks the picture up the same way.
    // The first failed write ends the run, leaving the earlier files in place.
    if (!table.WriteJpeg(dir + "/table-" + std::to_string(g.tableJpeg) + ".jpg", 90)) return false;
  }
  return true;
}

}  // namespace art
