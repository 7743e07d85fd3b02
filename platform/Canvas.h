// A 32-bit (0x00RRGGBB) pixel buffer with a clip rectangle and the few drawing operations the
// dialog kit needs: fills, lines, raised and sunken edges, and coverage masks for text and icons.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

using Color = std::uint32_t;  // 0x00RRGGBB

constexpr Color Rgb(unsigned r, unsigned g, unsigned b) { return (r << 16) | (g << 8) | b; }

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom are exclusive
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Contains(int x, int y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  constexpr Rect Inset(int d) const { return {left + d, top + d, right - d, bottom - d}; }
  constexpr Rect Offset(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }
  Rect Intersect(const Rect& other) const;
};

// The colours of the dialogs, taken from the program's own art: a warm parchment face, the
// dark wood and gold of the menu for frames, captions and buttons, and the felt green for
// selections and the focus.
namespace look {
inline constexpr Color kFace = Rgb(243, 234, 214);
inline constexpr Color kLight = Rgb(252, 247, 235);
inline constexpr Color kHighlight = Rgb(255, 253, 246);
inline constexpr Color kShadow = Rgb(176, 154, 118);
inline constexpr Color kDarkShadow = Rgb(58, 29, 12);
inline constexpr Color kText = Rgb(42, 26, 16);
inline constexpr Color kGrayText = Rgb(160, 142, 116);
inline constexpr Color kWindow = Rgb(255, 253, 246);
inline constexpr Color kSelection = Rgb(31, 107, 58);
inline constexpr Color kSelectionText = Rgb(255, 243, 214);
inline constexpr Color kCaptionStart = Rgb(122, 66, 34);
inline constexpr Color kCaptionEnd = Rgb(58, 29, 12);
inline constexpr Color kCaptionText = Rgb(255, 243, 214);
inline constexpr Color kInactiveCaptionStart = Rgb(130, 114, 98);
inline constexpr Color kInactiveCaptionEnd = Rgb(88, 76, 66);
inline constexpr Color kInactiveCaptionText = Rgb(222, 212, 194);
inline constexpr Color kGold = Rgb(227, 176, 75);
inline constexpr Color kGoldDeep = Rgb(154, 106, 30);
inline constexpr Color kWood = Rgb(143, 77, 38);
inline constexpr Color kWoodDeep = Rgb(92, 44, 18);
inline constexpr Color kLitTop = Rgb(255, 228, 150);
inline constexpr Color kLitBottom = Rgb(224, 150, 52);
inline constexpr Color kTrack = Rgb(226, 213, 186);
}  // namespace look

class Canvas {
 public:
  Canvas(int width, int height, Color fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::vector<Color>& Pixels() { return pixels_; }
  const std::vector<Color>& Pixels() const { return pixels_; }

  // Drawing outside the clip rectangle (the whole canvas at first) has no effect.
  void SetClip(const Rect& clip);
  const Rect& Clip() const { return clip_; }

  void Fill(const Rect& rect, Color color);
  void Pixel(int x, int y, Color color);
  Color At(int x, int y) const;
  void HLine(int x0, int x1, int y, Color color);  // x1 exclusive
  void VLine(int x, int y0, int y1, Color color);  // y1 exclusive
  // One-pixel frame: top and left in topLeft, bottom and right in bottomRight.
  void Edge(const Rect& rect, Color topLeft, Color bottomRight);
  // Two-pixel edges: raised (a light top and left, a dark bottom and right) and sunken (fields).
  void RaisedEdge(const Rect& rect);
  void SunkenEdge(const Rect& rect);
  // A dotted focus rectangle, every other pixel.
  void FocusRect(const Rect& rect, Color color);
  // Blends color over the pixels by an 8-bit coverage mask of w x h at (x, y).
  void Mask(int x, int y, int w, int h, const std::uint8_t* coverage, int pitch, Color color);

 private:
  int width_, height_;
  std::vector<Color> pixels_;
  Rect clip_;
};

}  // namespace platform
