// TDAImage: one multi-frame TDA image, loaded from a "TDA" resource, a file or bytes, and
// drawn frame by frame onto surfaces. On the first draw onto a surface of another pixel format
// the image re-encodes itself into that format once; later draws copy runs and literals.
// Every image is validated where it enters, and drawing clips to the target on all four sides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/TdaFormat.h"

namespace render {

class Surface;

// The TDA pixel format that matches a surface: 555, 565, 24 or 32 bits, Indexed8 otherwise.
PixelFormat TargetFormatOf(const Surface& surface);

class TDAImage {
 public:
  TDAImage();
  explicit TDAImage(const char* path);
  explicit TDAImage(std::uint16_t resourceId);
  ~TDAImage();
  TDAImage(const TDAImage&) = delete;
  TDAImage& operator=(const TDAImage&) = delete;

  // 1 loaded; 0 refused (not a valid image, too large); -1 not opened, after telling the
  // player in a message box.
  int LoadFile(const char* path);
  // 1 loaded; 0 refused; -1 no such resource. The resource bytes are used in place.
  int LoadResource(std::uint16_t id);
  int LoadNamedResource(int id) { return LoadResource(static_cast<std::uint16_t>(id)); }
  // Copies the bytes of an image; 1 or 0 as for a file.
  int LoadMemory(std::span<const std::uint8_t> bytes);
  int BuildFrameTable();
  void FreeData();

  bool IsEmpty() const { return data_ == nullptr; }
  int FrameCount() const { return static_cast<int>(frames_.size()); }
  // The header's width and height: those of the largest frame.
  int Width() const;
  int Height() const;
  std::uint16_t FrameWidth(int frame) const;
  std::uint16_t FrameHeight(int frame) const;
  struct Size {
    int cx = 0;
    int cy = 0;
  };
  Size FrameSize(int frame) const;
  PixelFormat Format() const;
  // The 768 bytes of the palette (red, green, blue), or null when empty.
  const std::uint8_t* PaletteBytes() const;
  const std::uint8_t* Data() const { return data_; }
  std::size_t DataSize() const { return size_; }
  bool FromResource() const { return fromResource_; }

  // Draws a frame with its top-left corner at (x, y) plus the target's origin; parts outside
  // the target are cut off. Returns 0.
  int DrawFrame(Surface& target, int frame, int x, int y);
  // Re-encodes the image into the target's format; 1 done or already there, 0 not possible
  // (8-bit target, damaged rows, no memory), the image then unchanged.
  int ConvertTo(const Surface& target);
  // Draws one frame into locked pixels, clipped to surfaceWidth x surfaceHeight; returns the
  // frame's row count.
  int BlitFrame(std::uint8_t* pixels, int frame, int x, int y, int pitch, int surfaceWidth,
                int surfaceHeight) const;
  // A stored row (counted from the frame's top) and its byte length, or null.
  const std::uint8_t* RowData(int frame, int row, std::size_t* length) const;

  // Reads and validates a whole TDA file into `out`: 1, 0 refused, -1 not opened.
  static int LoadTdaStream(std::vector<std::uint8_t>& out, const char* path);

 private:
  int Adopt(std::vector<std::uint8_t> bytes);

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  std::vector<std::uint8_t> owned_;
  std::vector<const std::uint8_t*> frames_;
  bool fromResource_ = false;
};

// Row decoders for validated rows of `length` bytes, writing from dst onwards unclipped.
void DecodeSpans8(std::uint8_t* dst, const std::uint8_t* src, std::size_t length);
void DecodeRow(PixelFormat format, std::uint8_t* dst, const std::uint8_t* src, std::size_t length);
// The same for a row whose first pixel lands at column x of a row of clipWidth pixels:
// only columns 0 to clipWidth - 1 are written.
void DecodeRowClipped(PixelFormat format, std::uint8_t* rowStart, int x, int clipWidth,
                      const std::uint8_t* src, std::size_t length);
// Like DecodeSpans8, but skips of kind 0 copy from the reference row, which advances with
// every code.
void DecodeDeltaSpans8(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* reference,
                       std::size_t length);
// Copies count bytes, leaving dst unchanged where the source holds the transparent index 254.
void CopyTransparent8(std::uint8_t* dst, const std::uint8_t* src, std::size_t count);
// A plain version of DecodeSpans8.
void DecodeRowIndexed(std::uint8_t* dst, const std::uint8_t* src, std::size_t length);
// Converts count pixels between formats; Indexed8 sources read the palette (768 bytes).
void ConvertPixels(std::uint8_t* dst, const std::uint8_t* src, PixelFormat dstFormat,
                   PixelFormat srcFormat, const std::uint8_t* srcPalette, std::size_t count);

}  // namespace render
