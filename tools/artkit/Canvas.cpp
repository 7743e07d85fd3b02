// Cairo images, fonts from fixed Debian font files, and the PNG/JPEG writers of the art kit.
#include "tools/artkit/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The libraries' headers need FILE and size_t declared before them.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>

namespace art {
namespace {

// Wraps cairo, FreeType and libjpeg for the art generators. An Image owns a surface and the
// context that draws on it; Reset is the one place where the pair is made, so the constructor and
// both readers go through it. The free functions work on a bare context and fall into two kinds:
// those that add to or keep the current path, and those that paint and clear it, which matters
// when calls are chained. Text calls need SetFont first, which loads a font file on first use and
// ends the program if that fails. Code that writes pixels through Row must mark the surface dirty
// afterwards.
const char* FontFile(Font font) {
  switch (font) {
    case Font::Sans:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case Font::SansBold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case Font::SansCondensedBold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";
    case Font::Serif:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    case Font::SerifBold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";
    case Font::SerifItalic:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf";
    case Font::Narrow:
      return "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Bold.ttf";
  }
  return "";
}

// Opens a font once and keeps it for the rest of the run; callers borrow the face and must not
// destroy it. The array has one place per value of Font, so a new font needs a larger array as
// well as a path in FontFile.
cairo_font_face_t* FaceFor(Font font) {
  static FT_Library library = nullptr;
  static cairo_font_face_t* faces[7] = {};
  const int i = static_cast<int>(font);
  if (faces[i]) return faces[i];
  if (!library && FT_Init_FreeType(&library) != 0) {
    std::fprintf(stderr, "artkit: FreeType did not start\n");
    std::exit(1);
  }
  FT_Face face = nullptr;
  if (FT_New_Face(library, FontFile(font), 0, &face) != 0) {
    std::fprintf(stderr, "artkit: cannot open the font %s\n", FontFile(font));
    std::exit(1);
  }
  // The cairo face refers to the FreeType face without owning it, so the FreeType face has to stay
  // open as long as the cairo one is in use.
  faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
  return faces[i];
}

}  // namespace

// A t of 0 gives a and 1 gives b. Nothing is clamped, so a t outside that range runs past the two
// colours.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Up to 1 the channels are multiplied; above 1 the excess is the share mixed toward white. With f
// = 1.04 a channel of 0.8 becomes 0.808, and from f = 2 on the result is white.
Rgb Shade(Rgb c, double f) {
  if (f <= 1.0) return {c.r * f, c.g * f, c.b * f};
  return Mix(c, {1, 1, 1}, std::min(1.0, f - 1.0));
}

Image::Image(int width, int height) {
  Reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Image::~Image() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

// Takes ownership of s and frees the old pair, so a context, surface or row pointer fetched
// earlier is no longer valid. The new context starts with cairo's defaults: earlier fonts, clips
// and transformations are gone.
void Image::Reset(cairo_surface_t* s) {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = s;
  cr_ = cairo_create(surface_);
  width_ = cairo_image_surface_get_width(surface_);
  height_ = cairo_image_surface_get_height(surface_);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  // Without hinting, glyph shapes and advances are not rounded to the pixel grid, so text keeps
  // its proportions at fractional sizes and under scaling.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

// The stride counts bytes and may exceed width times 4, so the offset is added before the cast.
// The flush finishes pending drawing before pixels are touched. The row number is not checked.
uint32_t* Image::Row(int y) {
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  return reinterpret_cast<uint32_t*>(data + y * cairo_image_surface_get_stride(surface_));
}

void Image::Paste(const Image& src, double x, double y) {
  cairo_save(cr_);
  cairo_set_source_surface(cr_, src.surface(), x, y);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Image::PasteScaled(const Image& src, double x, double y, double w, double h) {
  cairo_save(cr_);
  // Moving before scaling keeps x and y in the caller's units. A source 200 wide pasted at w = 50
  // is scaled by 0.25; a source without width or height would divide by zero.
  cairo_translate(cr_, x, y);
  cairo_scale(cr_, w / src.width(), h / src.height());
  cairo_set_source_surface(cr_, src.surface(), 0, 0);
  // The filter belongs to the source pattern, so it can be set only after the surface has become
  // the source.
  cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BEST);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void Image::HardenAlpha() {
  for (int y = 0; y < height_; ++y) {
    uint32_t* row = Row(y);
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a < 128) {
        row[x] = 0;
      } else if (a < 255) {
        // Channels are stored multiplied by alpha, so a pixel made opaque must have that undone or
        // it would turn too dark. A stored 100 at alpha 200 becomes (25500 + 100) / 200 = 128;
        // adding a / 2 rounds to the nearest value.
        auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        row[x] = 0xFF000000u | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
      }
    }
  }
  cairo_surface_mark_dirty(surface_);
}

bool Image::WritePng(const std::string& path) {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

// The current picture is replaced only after the file has been read, so a failure leaves the image
// as it was.
bool Image::ReadPng(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    // On failure cairo returns an error surface, not null, and it is released like any other.
    cairo_surface_destroy(s);
    return false;
  }
  // Bring it into ARGB32 whatever the PNG held.
  cairo_surface_t* argb = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  cairo_t* c = cairo_create(argb);
  cairo_set_source_surface(c, s, 0, 0);
  cairo_paint(c);
  cairo_destroy(c);
  cairo_surface_destroy(s);
  Reset(argb);
  return true;
}

// Baseline JPEG without chroma subsampling, so that the red of an index stays sharp.
bool Image::WriteJpeg(const std::string& path, int quality) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  // The standard handler ends the program on a fatal library error, so a false result speaks of
  // opening or closing the file.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(width_);
  cinfo.image_height = static_cast<JDIMENSION>(height_);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the colour space set above, and they overwrite quality and sampling, so
  // those settings have to follow.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  for (int i = 0; i < cinfo.num_components; ++i) {
    cinfo.comp_info[i].h_samp_factor = 1;
    cinfo.comp_info[i].v_samp_factor = 1;
  }
  cinfo.optimize_coding = TRUE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> line(static_cast<size_t>(width_) * 3);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = Row(y);
    // Channels are already multiplied by alpha, so leaving the alpha out is the same as painting
    // over black.
    for (int x = 0; x < width_; ++x) {
      // Composite over black: every picture written as JPEG is opaque anyway.
      line[x * 3 + 0] = static_cast<unsigned char>((row[x] >> 16) & 0xFF);
      line[x * 3 + 1] = static_cast<unsigned char>((row[x] >> 8) & 0xFF);
      line[x * 3 + 2] = static_cast<unsigned char>(row[x] & 0xFF);
    }
    JSAMPROW rows[1] = {line.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Writes out what the library still buffers, so it must come before fclose, whose result then
  // reveals a late write error.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return std::fclose(f) == 0;
}

bool Image::ReadJpeg(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  // Reading the header picks a default output format, so this goes after it and before
  // decompression starts. The loop below relies on three bytes per pixel.
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);
  // The output size is known once decompression has started. Reset also sets width_ and height_,
  // which bound the loops below.
  Reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(cinfo.output_width),
                                   static_cast<int>(cinfo.output_height)));
  std::vector<unsigned char> line(cinfo.output_width * 3);
  for (int y = 0; y < height_; ++y) {
    JSAMPROW rows[1] = {line.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    uint32_t* row = Row(y);
    for (int x = 0; x < width_; ++x)
      row[x] = 0xFF000000u | uint32_t(line[x * 3]) << 16 | uint32_t(line[x * 3 + 1]) << 8 |
               line[x * 3 + 2];
  }
  cairo_surface_mark_dirty(surface_);
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  return true;
}

// The state advances by a fixed odd step with wrap-around, and the mixing works on a copy, so
// equal seeds give equal sequences and a seed of 0 is as usable as another.
uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The top 53 bits, as many as a double holds exactly, are divided by 2 to the 53rd, giving a
// fraction from 0 to just under 1. A fraction of 0.5 between 34 and 72 gives 53.
double Rng::Uniform(double lo, double hi) {
  return lo + (hi - lo) * static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

// Both ends are included: 3 to 5 has three values, and a remainder of 2 gives 5. The call needs hi
// >= lo, since hi = lo - 1 would make the divisor zero.
int Rng::Int(int lo, int hi) {
  return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is held to half the shorter side: 10 by 40 with r = 8 uses 5, giving round ends.
  // The straight sides are the lines cairo adds between successive arcs.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SetFont(cairo_t* cr, Font font, double size) {
  cairo_set_font_face(cr, FaceFor(font));
  cairo_set_font_size(cr, size);
}

// The outline goes on after the fill, so its inner half stays visible over it.
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width) {
  SetColour(cr, fill);
  cairo_fill_preserve(cr);
  SetColour(cr, line);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The scale is undone before the caller strokes, so the pen keeps an even width; the path itself
// survives the restore. Neither radius may be zero, as cairo cannot invert such a scale.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void PasteCell(cairo_t* cr, const Image& grid, int col, int row, double x, double y, double w,
               double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // The whole grid is shifted until the wanted cell lies at (x, y), and the clip hides its
  // neighbours. Column 2, row 1 of 88 by 132 cells drawn at (10, 20) puts the grid's origin at
  // (-166, -112).
  cairo_set_source_surface(cr, grid.surface(), x - col * w, y - row * h);
  cairo_paint(cr);
  cairo_restore(cr);
}

double TextWidth(cairo_t* cr, std::string_view text) {
  std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.width;
}

void TextCentred(cairo_t* cr, std::string_view text, double cx, double baseline) {
  std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // The bearing is the gap between the pen and the first ink. With a width of 20, a bearing of 2
  // and cx = 50 the pen starts at 38 and the ink runs from 40 to 60.
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
  cairo_show_text(cr, s.c_str());
}

void EdgedTextCentred(cairo_t* cr, std::string_view text, double cx, double baseline, Rgb fill,
                      Rgb edge, double edgeWidth) {
  std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, baseline);
  cairo_text_path(cr, s.c_str());
  SetColour(cr, edge);
  // Half of a stroke falls inside the letters, where the fill covers it, so the width is doubled
  // to leave edgeWidth visible outside.
  cairo_set_line_width(cr, edgeWidth * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The rectangle is added to the current path, so a path left over from earlier would be filled
// with it.
void FillVertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double fx, double fy, double fr, double cx, double cy, double r,
                Rgb inner, Rgb outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(fx, fy, fr, cx, cy, r);
  cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
  cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void FillGradient3(cairo_t* cr, double y0, double y1, Rgb top, Rgb mid, Rgb bottom, double at) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, at, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void FillIn(cairo_t* cr, Rgb c, double alpha) {
  SetColour(cr, c, alpha);
  cairo_fill(cr);
}

// Leaves its colour and line width set on the context; later strokes that rely on an older width
// must set it again.
void StrokeIn(cairo_t* cr, double width, Rgb c, double alpha) {
  SetColour(cr, c, alpha);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

}  // namespace art
