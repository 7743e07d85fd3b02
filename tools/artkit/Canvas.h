// Drawing helpers shared by the build-time art generators: cairo images with owned contexts,
// the Debian fonts loaded from fixed files, colours, a seeded random source, and the PNG and
// JPEG writers. Everything here is deterministic: the same call gives the same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

// 0xRRGGBB to a colour.
constexpr Rgb Hex(uint32_t v) {
  return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Shade(Rgb c, double factor);  // factor < 1 darkens, > 1 lightens toward white

enum class Font { Sans, SansBold, SansCondensedBold, Serif, SerifBold, SerifItalic, Narrow };

// An ARGB image with its own cairo context.
class Image {
 public:
  Image(int width, int height);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Raw premultiplied ARGB pixel access (after cairo_surface_flush).
  uint32_t* Row(int y);

  // Draws another image (or a part of it) at (x, y).
  void Paste(const Image& src, double x, double y);
  void PasteScaled(const Image& src, double x, double y, double w, double h);

  // Pixels with alpha below one half become fully transparent, the rest fully opaque: the TDA
  // encoder keeps no partial transparency, so art meant for it is hardened before it is written.
  void HardenAlpha();

  bool WritePng(const std::string& path);
  bool WriteJpeg(const std::string& path, int quality);
  // Reads a PNG written by WritePng (for the contact sheets); returns false on failure.
  bool ReadPng(const std::string& path);
  bool ReadJpeg(const std::string& path);

 private:
  void Reset(cairo_surface_t* s);
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0, height_ = 0;
};

// A splitmix64 stream: the generators' only source of variation.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)
  int Int(int lo, int hi);               // [lo, hi]

 private:
  uint64_t state_;
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void SetFont(cairo_t* cr, Font font, double size);

// Fills the current path and outlines it, then clears it.
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width);
// Adds an ellipse centred on (cx, cy) to the path.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Paints cell (col, row) of a grid of w x h cells (a card sheet) at (x, y).
void PasteCell(cairo_t* cr, const Image& grid, int col, int row, double x, double y, double w,
               double h);

// Width of the ink of a text, and drawing it centred on cx with its baseline at y.
double TextWidth(cairo_t* cr, std::string_view text);
void TextCentred(cairo_t* cr, std::string_view text, double cx, double baseline);
// The same with a dark edge under a light fill, the house look for labels on art.
void EdgedTextCentred(cairo_t* cr, std::string_view text, double cx, double baseline, Rgb fill,
                      Rgb edge, double edgeWidth);

// Fills the current path, keeping it, with a radial gradient from inner at the circle (fx, fy,
// fr) to outer at the circle (cx, cy, r): a lit plate or medallion.
void FillRadial(cairo_t* cr, double fx, double fy, double fr, double cx, double cy, double r,
                Rgb inner, Rgb outer);
// Fills the current path, keeping it, with a top-to-bottom gradient from y0 to y1 through mid
// at the fraction at.
void FillGradient3(cairo_t* cr, double y0, double y1, Rgb top, Rgb mid, Rgb bottom, double at);
// Fills or strokes the current path in one colour and clears it.
void FillIn(cairo_t* cr, Rgb c, double alpha = 1.0);
void StrokeIn(cairo_t* cr, double width, Rgb c, double alpha = 1.0);

// A linear top-to-bottom gradient over a rectangle.
void FillVertical(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);

}  // namespace art
