// Text of the dialog kit, drawn with FreeType from Debian's fonts. The classic dialog font
// ("MS Sans Serif" 8) is served by Liberation Sans, which has the same metrics as the classic
// sans (DejaVu Sans when it is missing). Glyphs are rendered hinted and without smoothing, as the
// classic bitmap font looked.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Utf8.h"

namespace platform {

class Font {
 public:
  // The font for a face name and point size (at 96 dots per inch), shared and kept for the run;
  // nullptr when no font file can be loaded. Any face name gets the sans.
  static Font* Get(std::string_view faceName, int pointSize, bool bold = false);

  ~Font();
  int Ascent() const { return ascent_; }
  int Height() const { return height_; }  // ascent + descent, the line step
  // The Windows dialog base units: the average width of the letters, and the height.
  int AverageCharWidth() const { return averageWidth_; }

  int Advance(std::uint32_t codePoint);
  int TextWidth(std::string_view utf8);
  // Draws one line with its top at y; returns the x after it.
  int Draw(Canvas& canvas, int x, int y, std::string_view utf8, Color color);

  struct Impl;

 private:
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  int ascent_ = 0, height_ = 0, averageWidth_ = 0;
};

}  // namespace platform
