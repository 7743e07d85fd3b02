// SpriteSheet: an 8-bit surface holding equally sized frames stacked one under the other,
// loaded from an "SBF" resource or file, drawn a frame at a time with the normal blit.
#pragma once

#include <cstdint>
#include <span>

#include "render/Surface.h"

namespace render {

class SpriteSheet : public Surface {
 public:
  // The SBF layout: u16 frame count, u16 extra word, u32 bytes per frame, u32 unused, a 40-byte
  // bitmap information header giving the frame size, 256 palette quads, then the frames.
  static constexpr std::size_t kHeaderSize = 12 + 40 + 1024;

  SpriteSheet();
  ~SpriteSheet() override;

  int loadSource = 0;  // 1 resource, 2 file, 0 not loaded
  std::uint16_t extraWord = 0;
  int frameCount = 0;
  int bytesPerFrame = 0;
  int frameWidth = 0;
  int frameHeight = 0;

  // Loads the "SBF" resource; 1 or 0.
  int LoadBitmapResource(int resourceId) override;
  virtual int LoadSbfFile(const char* path);
  // Loads SBF bytes, marking the sheet as loaded from `source`; data that ends early stops the
  // copy, the rest of the sheet staying 0.
  int LoadSbfMemory(std::span<const std::uint8_t> data, int source);

  // w and h 0 mean the frame size, dw and dh -1 mean w and h.
  void DrawFrame(Surface& dest, int frame, int dx, int dy, int w = 0, int h = 0, int dw = -1,
                 int dh = -1, int rotation = 0) const;
};

}  // namespace render
