// Renders the small, large and score-card glyph sets as strips of equal cells.
#include "tools/artkit/Glyphs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artkit/Art.h"
#include "tools/artkit/Canvas.h"
#include "tools/artkit/Suits.h"

namespace art {

// Each character from 33 to 126 is drawn into a reused cell as an outlined, gradient-filled shape,
// its ink is measured, and it is redrawn narrower until it fits its advance less one pixel. The
// cell is then pasted at the slot given by the character code minus 32. WriteGlyphs sets up three
// styles and sends them in turn through WriteStrip, which drives DrawGlyph and InkColumns. The
// advance tables limit the ink, so changing an entry can change the drawn glyph too.
const std::array<int, kGlyphCount> kLargeAdvances = {
    31, 10, 19, 23, 24, 35, 30, 9,  13, 12, 15, 21, 10, 12, 10, 38,  // 32..47
    23, 17, 24, 24, 24, 24, 23, 23, 23, 24, 10, 10, 21, 21, 21, 22,  // 48..63
    29, 30, 26, 27, 26, 24, 22, 29, 27, 10, 23, 30, 23, 31, 27, 29,  // 64..79
    24, 30, 28, 25, 26, 27, 30, 38, 30, 30, 27, 13, 12, 13, 21, 21,  // 80..95
    11, 23, 22, 24, 22, 24, 17, 22, 22, 9,  13, 24, 9,  34, 22, 23,  // 96..111
    22, 22, 17, 21, 17, 21, 24, 36, 26, 24, 21, 15, 7,  15, 23};     // 112..126

// Indexed by character code minus 32: 'A' is entry 33, with advance 17 and so 16 pixels for ink. A
// list that is too short still compiles, its missing entries being zero.
const std::array<int, kGlyphCount> kSmallAdvances = {
    15, 7,  11, 14, 14, 20, 17, 7,  8,  9,  10, 12, 6,  8,  6,  8,   // 32..47
    14, 10, 14, 14, 14, 14, 14, 14, 14, 14, 6,  6,  13, 12, 13, 13,  // 48..63
    16, 17, 15, 15, 15, 14, 13, 16, 16, 7,  14, 17, 13, 18, 16, 16,  // 64..79
    14, 17, 16, 15, 15, 15, 17, 21, 17, 17, 15, 8,  8,  9,  12, 12,  // 80..95
    7,  14, 13, 13, 13, 13, 10, 13, 13, 7,  9,  14, 7,  19, 13, 13,  // 96..111
    13, 14, 10, 14, 9,  13, 14, 20, 15, 14, 13, 10, 5,  10, 13};     // 112..126

namespace {

struct GlyphStyle {
  int cellW, cellH;
  double size, baseline, edge;
  Font font;
  Rgb top, bottom, edgeColour;
  const std::array<int, kGlyphCount>* advances;
};

// Columns of the cell that hold any opaque pixel: [first, last], or first > last when empty.
std::pair<int, int> InkColumns(Image& strip, int x0, int w, int h) {
  // Starting past both ends leaves first above last when no pixel is found, which WriteStrip reads
  // as an empty cell.
  int first = w, last = -1;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = strip.Row(y);
    for (int x = 0; x < w; ++x)
      if (row[x0 + x] >> 24) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  }
  return {first, last};
}

void DrawGlyph(Image& cell, const GlyphStyle& s, char c, double squeeze) {
  cairo_t* cr = cell.cr();
  cairo_save(cr);
  // The cell still holds the previous glyph or squeeze, so it must be wiped first.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  const int index = c - 32;
  const double room = std::min((*s.advances)[index] - 1, s.cellW);
  const char text[2] = {c, 0};
  SetFont(cr, s.font, s.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // The 0.5 floor avoids dividing by zero for a glyph without width. With room 29, edge 1.5 and
  // width 28, the scale is 25.5 / 28, about 0.91, before the squeeze.
  double sx = std::min(1.0, (room - 2 * s.edge - 0.5) / std::max(e.width, 0.5)) * squeeze;
  const double inkW = e.width * sx + 2 * s.edge;
  const double left = std::max(0.0, std::floor((room - inkW) / 2)) + s.edge;
  cairo_save(cr);
  cairo_translate(cr, left, s.baseline);
  cairo_scale(cr, sx, 1.0);
  cairo_move_to(cr, -e.x_bearing, 0);
  cairo_text_path(cr, text);
  cairo_restore(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Set after the restore, so that the horizontal scale doesn't thin the outline; the fill then
  // covers its inner half.
  cairo_set_line_width(cr, 2 * s.edge);
  SetColour(cr, s.edgeColour);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, s.baseline - s.size * 0.75, 0, s.baseline);
  cairo_pattern_add_color_stop_rgb(p, 0, s.top.r, s.top.g, s.top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, s.bottom.r, s.bottom.g, s.bottom.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cell.HardenAlpha();
}

bool WriteStrip(const GlyphStyle& s, const std::string& path) {
  Image strip(s.cellW * kGlyphCount, s.cellH);
  Image cell(s.cellW, s.cellH);
  for (int i = 1; i < kGlyphCount; ++i) {
    const int room = std::min((*s.advances)[i] - 1, s.cellW);
    // Squeeze until the hardened ink fits the glyph's room.
    for (double squeeze = 1.0; squeeze > 0.3; squeeze -= 0.05) {
      DrawGlyph(cell, s, static_cast<char>(32 + i), squeeze);
      auto [first, last] = InkColumns(cell, 0, s.cellW, s.cellH);
      // The pixels decide, not the computed width: for the large 'A', advance 30, the last inked
      // column may be 28 at most. If no squeeze fits, the narrowest try is kept.
      if (first > last || (first >= 0 && last < room)) break;
    }
    strip.Paste(cell, i * s.cellW, 0);
  }
  return strip.WritePng(path);
}

}  // namespace

bool WriteGlyphs(const std::string& dir) {
  const Rgb edge = style::kEdgeDark;
  const GlyphStyle small{
      21, 20, 17.0, 14.8, 1.0, Font::SansBold, Hex(0xFFFBEA), Hex(0xF3D9A4), edge, &kSmallAdvances};
  const GlyphStyle large{
      37, 36, 31.0, 27.0, 1.5, Font::SansBold, Hex(0xFFFBEA), Hex(0xF0CF8E), edge, &kLargeAdvances};
  // The score card's numbers: ink of a pen on the card, with an edge of the card's own paper so
  // that the hardened outline disappears into it.
  const Rgb paper = Hex(0xF7F0DC);
  const GlyphStyle golf{37,
                        36,
                        29.0,
                        30.0,
                        1.0,
                        Font::SansBold,
                        Hex(0x1F3A70),
                        Hex(0x1A2F5C),
                        paper,
                        &kLargeAdvances};
  return WriteStrip(small, dir + "/glyphs-small.png") &&
         WriteStrip(large, dir + "/glyphs-large.png") && WriteStrip(golf, dir + "/glyphs-golf.png");
}

}  // namespace art
