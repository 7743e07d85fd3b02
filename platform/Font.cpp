// FreeType faces and a glyph cache per size.
#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

namespace platform {
namespace {

// Opens a regular or bold sans face at a pixel size and turns its glyphs into masks of one byte
// per pixel. Font::Get builds one Font per size and weight, whose constructor measures the letters
// through the same glyph cache that TextWidth and Draw use later. Each glyph is rendered on first
// use, and both methods add up the same rounded advances, so a measured width matches what is
// drawn.
const char* const kRegularFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
const char* const kBoldFiles[] = {
    "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

FT_Library Library() {
  // Initialised once, on the first call; a failure is kept as null and not tried again.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

struct Glyph {
  int left = 0, top = 0, width = 0, height = 0, advance = 0;
  std::vector<std::uint8_t> coverage;
};

}  // namespace

struct Font::Impl {
  FT_Face face = nullptr;
  // Map nodes do not move, so a reference from Get stays valid while further glyphs are added.
  std::map<std::uint32_t, Glyph> glyphs;

  const Glyph& Get(std::uint32_t code) {
    auto it = glyphs.find(code);
    if (it != glyphs.end()) return it->second;
    Glyph glyph;
    FT_UInt index = FT_Get_Char_Index(face, code);
    // A character the face lacks becomes U+FFFD; if that is lacking too, index 0 gives the face's
    // own missing-glyph shape.
    if (index == 0 && code != '?') index = FT_Get_Char_Index(face, 0xFFFD);
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) ==
        0) {
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      glyph.left = slot->bitmap_left;
      glyph.top = slot->bitmap_top;
      glyph.width = static_cast<int>(bitmap.width);
      glyph.height = static_cast<int>(bitmap.rows);
      // Advances are in 1/64 pixel, rounded to the nearest: 416 (6.5 pixels) gives 7.
      glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
      glyph.coverage.resize(static_cast<std::size_t>(glyph.width * glyph.height));
      for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
          std::uint8_t value;
          if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // One bit per pixel, leftmost in the high bit: x = 10 tests 0x20 in row[1].
            value = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
          } else {
            value = row[x];
          }
          glyph.coverage[static_cast<std::size_t>(y * glyph.width + x)] = value;
        }
      }
    }
    // A glyph that failed to load is kept too, empty and with no advance.
    return glyphs.emplace(code, std::move(glyph)).first->second;
  }
};

Font* Font::Get(std::string_view, int pointSize, bool bold) {
  static std::mutex mutex;
  static std::map<std::pair<int, bool>, std::unique_ptr<Font>> fonts;
  std::lock_guard lock(mutex);
  const auto key = std::make_pair(pointSize, bold);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second.get();
  if (Library() == nullptr) return nullptr;
  auto impl = std::make_unique<Impl>();
  for (const char* file : bold ? kBoldFiles : kRegularFiles) {
    if (FT_New_Face(Library(), file, 0, &impl->face) == 0) break;
    impl->face = nullptr;
  }
  // Nothing is stored on failure, so a later call tries the files again.
  if (impl->face == nullptr) return nullptr;
  // Points at 96 dots per inch, rounded as Windows rounds a font height (8 points: 11 pixels).
  const auto pixels = static_cast<FT_UInt>(std::lround(pointSize * 96.0 / 72.0));
  // Must precede the constructor, which reads the metrics and renders letters at this size.
  FT_Set_Pixel_Sizes(impl->face, 0, pixels);
  std::unique_ptr<Font> font(new Font(std::move(impl)));
  return fonts.emplace(key, std::move(font)).first->second.get();
}

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
  const FT_Size_Metrics& metrics = impl_->face->size->metrics;
  ascent_ = static_cast<int>((metrics.ascender + 63) >> 6);
  // The descender is negative below the baseline; negated and rounded up, -150 gives 3 pixels.
  const int descent = static_cast<int>((-metrics.descender + 63) >> 6);
  height_ = ascent_ + descent;
  // As Windows computes the dialog base unit: the letters' mean advance, rounded.
  int total = 0;
  for (char c = 'A'; c <= 'Z'; ++c) total += Advance(static_cast<std::uint32_t>(c));
  for (char c = 'a'; c <= 'z'; ++c) total += Advance(static_cast<std::uint32_t>(c));
  // Adding half of 52 rounds to nearest: a total of 300 gives 6.
  averageWidth_ = (total + 26) / 52;
}

Font::~Font() {
  if (impl_->face != nullptr) FT_Done_Face(impl_->face);
}

int Font::Advance(std::uint32_t codePoint) { return impl_->Get(codePoint).advance; }

int Font::TextWidth(std::string_view text) {
  int width = 0;
  std::size_t pos = 0;
  while (pos < text.size()) width += Advance(NextCodePoint(text, pos));
  return width;
}

int Font::Draw(Canvas& canvas, int x, int y, std::string_view text, Color color) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const Glyph& g = impl_->Get(NextCodePoint(text, pos));
    if (!g.coverage.empty()) {
      // The baseline lies ascent_ below y; with an ascent of 10, a glyph rising 8 starts at y + 2.
      canvas.Mask(x + g.left, y + ascent_ - g.top, g.width, g.height, g.coverage.data(), g.width,
                  color);
    }
    x += g.advance;
  }
  return x;
}

}  // namespace platform
