// Pixel operations of the canvas.
#include "platform/Canvas.h"

#include <algorithm>

namespace platform {

// Draws into a row-major pixel array, with each drawing call confined to the clip rectangle. Lines
// and edges come down to Fill, which intersects with the clip once, while FocusRect goes through
// Pixel, which tests each point; Mask clips its own rectangle and blends. SetClip keeps the clip
// inside the canvas, and the writes rely on that instead of checking bounds again.
Rect Rect::Intersect(const Rect& o) const {
  Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
         std::min(bottom, o.bottom)};
  // Rectangles that do not overlap give crossed edges, such as left 10 and right 5; returning
  // zeros keeps negative sizes from callers.
  if (r.Empty()) return {};
  return r;
}

Canvas::Canvas(int width, int height, Color fill)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill),
      clip_{0, 0, width, height} {}

void Canvas::SetClip(const Rect& clip) { clip_ = clip.Intersect({0, 0, width_, height_}); }

void Canvas::Fill(const Rect& rect, Color color) {
  const Rect r = rect.Intersect(clip_);
  for (int y = r.top; y < r.bottom; ++y) {
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y * width_ + r.left), r.Width(),
                color);
  }
}

void Canvas::Pixel(int x, int y, Color color) {
  if (clip_.Contains(x, y)) pixels_[static_cast<std::size_t>(y * width_ + x)] = color;
}

Color Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void Canvas::HLine(int x0, int x1, int y, Color color) { Fill({x0, y, x1, y + 1}, color); }

void Canvas::VLine(int x, int y0, int y1, Color color) { Fill({x, y0, x + 1, y1}, color); }

void Canvas::Edge(const Rect& r, Color topLeft, Color bottomRight) {
  if (r.Empty()) return;
  // The first two lines stop one pixel short and the last two run full length, so the top-right
  // and bottom-left corners take bottomRight.
  HLine(r.left, r.right - 1, r.top, topLeft);
  VLine(r.left, r.top, r.bottom - 1, topLeft);
  HLine(r.left, r.right, r.bottom - 1, bottomRight);
  VLine(r.right - 1, r.top, r.bottom, bottomRight);
}

void Canvas::RaisedEdge(const Rect& r) {
  Edge(r, look::kLight, look::kDarkShadow);
  Edge(r.Inset(1), look::kHighlight, look::kShadow);
}

void Canvas::SunkenEdge(const Rect& r) {
  Edge(r, look::kShadow, look::kHighlight);
  Edge(r.Inset(1), look::kWoodDeep, look::kLight);
}

void Canvas::FocusRect(const Rect& r, Color color) {
  for (int x = r.left; x < r.right; x += 2) {
    Pixel(x, r.top, color);
    Pixel(x, r.bottom - 1, color);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    Pixel(r.left, y, color);
    Pixel(r.right - 1, y, color);
  }
}

void Canvas::Mask(int x, int y, int w, int h, const std::uint8_t* coverage, int pitch,
                  Color color) {
  const Rect r = Rect{x, y, x + w, y + h}.Intersect(clip_);
  for (int py = r.top; py < r.bottom; ++py) {
    for (int px = r.left; px < r.right; ++px) {
      // Indexed from the unclipped x and y, so a clipped mask stays aligned: with x = -3 and the
      // clip starting at 0, the first pixel drawn reads column 3.
      const unsigned a = coverage[(py - y) * pitch + (px - x)];
      if (a == 0) continue;
      Color& dst = pixels_[static_cast<std::size_t>(py * width_ + px)];
      if (a == 255) {
        dst = color;
        continue;
      }
      // Adding 127 rounds to the nearest value: s 1 over d 0 at a 200 gives 327 / 255 = 1, where
      // plain division gives 0.
      auto mix = [a](unsigned d, unsigned s) { return (s * a + d * (255 - a) + 127) / 255; };
      dst = Rgb(mix(dst >> 16 & 255, color >> 16 & 255), mix(dst >> 8 & 255, color >> 8 & 255),
                mix(dst & 255, color & 255));
    }
  }
}

}  // namespace platform
