// BitmapFont: a proportional font on a TDA glyph set (frame i is character 32 + i), with word
// wrap, horizontal and vertical alignment, letter spacing, fixed-width digits and hit tests.
// It measures its glyphs once, on an 8-bit scratch surface, so it works before any display.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "render/Surface.h"
#include "render/TdaImage.h"

namespace render {

// Text flags: the low nibble aligns horizontally, the high nibble vertically.
enum TextFlags : int {
  kTextLeft = 0,
  kTextCentre = 1,
  kTextRight = 2,
  kTextJustifyAll = 3,     // the spare width spread over every character
  kTextJustifySpaces = 4,  // the spare width spread over the spaces
  kTextTop = 0x00,
  kTextMiddle = 0x10,
  kTextBottom = 0x20,
};

// Spacing arguments besides a plain number of pixels added to every advance.
constexpr int kSpacingMonospaced = -3;
constexpr int kSpacingLetter = -2;

class BitmapFont {
 public:
  static constexpr int kMaxGlyphs = 196;

  explicit BitmapFont(std::uint16_t resourceId);
  // A glyph set that stays the caller's.
  explicit BitmapFont(TDAImage* borrowedImage);
  explicit BitmapFont(const char* path);
  ~BitmapFont();
  BitmapFont(const BitmapFont&) = delete;
  BitmapFont& operator=(const BitmapFont&) = delete;

  int borrowed = 0;
  int glyphHeight = 0;
  int cellWidth = 0;
  int letterSpacing = 0;
  int glyphCount = 0;
  int averageWidth = 0;
  int maxWidth = 0;
  int digitWidth = 0;
  std::array<std::int16_t, kMaxGlyphs> glyphWidth{};
  std::array<std::int16_t, kMaxGlyphs> advance{};
  TDAImage* image = nullptr;

  void MeasureGlyphs();

  // Draws the text into the rectangle, line by line; 1 when all of it fitted.
  int DrawTextInRect(Surface& target, const char* text, const Rect& rect, int flags, int spacing,
                     int proportionalDigits);
  int DrawTextInBox(Surface& target, const char* text, int left, int top, int right, int bottom,
                    int flags, int spacing, int proportionalDigits);
  // The rectangle from the corner (null: 0, 0) and the size (0: the target's).
  int DrawTextAt(Surface& target, const char* text, const Point* corner, int w, int h, int flags,
                 int spacing, int proportionalDigits);

  // The text line, or the character counted over the drawn lines, under the point; -1 for none.
  int LineAtPoint(const Point* point, const char* text, const Rect& rect, int flags, int spacing,
                  int proportionalDigits);
  int CharAtPoint(const Point* point, const char* text, const Rect& rect, int flags, int spacing,
                  int proportionalDigits);
  // Mode 2 answers the line, mode 1 the character.
  int HitTest(int mode, const Point* point, const char* text, const Rect& rect, int flags,
              int spacing, int proportionalDigits);

  // Cuts the next line off `line`, leaving the remainder in `rest`. Returns the line's width,
  // or for the justify modes the extra space per step in 16.16 fixed point.
  int BreakLine(std::string& line, std::string& rest, int maxLineWidth, int flags, int spacing,
                int proportionalDigits) const;

  void ResetAdvances();
  // A negative width gives the glyph back its measured width.
  void SetAdvance(int character, int width);
  void SetAdvanceOf(const char* characters, int width);
  // A negative value computes the spacing from the average width again.
  void SetLetterSpacing(int spacing);

  // Glyph of a character: blanks, controls and codes outside the set are glyph 0.
  int GlyphOf(unsigned char c) const;

 private:
  int Step(int glyph, int spacing) const;
  bool IsFixedDigit(unsigned char c, int proportionalDigits) const;
  // Lays the text out; calls visit(line, charIndex, glyph, x, y, cellWidth) for every character
  // until it returns false. Returns whether all text fitted.
  template <typename Visit>
  int Layout(const char* text, const Rect& rect, int flags, int spacing, int proportionalDigits,
             Visit visit);

  std::unique_ptr<TDAImage> owned_;
};

}  // namespace render
