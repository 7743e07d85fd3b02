// Surface: a block of pixels in memory with its pixel format, pitch, origin, colour key and,
// at 8 bits, its palette. Every image the program draws lives in one: the back buffer, the
// table art, card faces and backs, save-unders and scratch surfaces. Surfaces are never lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "render/PixelFormats.h"

namespace render {

class TDAImage;

// A rectangle, inclusive on the left and top, exclusive on the right and bottom.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect&) const = default;
};

struct Point {
  int x = 0;
  int y = 0;
};

// Reasons a picture load leaves in `lastError`.
enum LoadError : int {
  kErrorDepth = 1,        // the bitmap's depth is neither 8 nor 24 (or the depth asked for)
  kErrorNotOpened = 2,    // the file could not be opened
  kErrorCompressed = 3,   // the bitmap is compressed
  kErrorNoSurface = 4,    // the surface could not be created
  kErrorBadData = 5,      // the data is not a picture the decoder accepts (damaged, truncated)
  kErrorSizeRefused = 6,  // the picture is larger than allowed or not the size expected
};

// The largest surface side and size in bytes the program makes; larger requests are refused.
constexpr int kMaxSurfaceSide = 8192;
constexpr std::size_t kMaxSurfaceBytes = std::size_t{160} << 20;

// A system palette object; this program keeps none.
struct GdiPalette;

class Surface {
 public:
  Surface();
  // Loads a BMP file (LoadBitmapFile).
  explicit Surface(const char* bitmapPath);
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  Surface(Surface&&) noexcept = default;
  Surface& operator=(Surface&&) noexcept = default;

  // Fields other classes read directly.
  int clipToWindow = 1;
  int width = 0;
  int height = 0;
  int pitch = 0;
  int requestedWidth = 0;
  int requestedHeight = 0;
  int originX = 0;
  int originY = 0;
  int bitsPerPixel = 0;
  int isPrimary = 0;
  int colorKeyIndex = -1;
  int colorKeyValue = 0;
  int lastError = 0;

  // Picture loaders (PictureLoading.cpp); 1 on success, 0 with the reason in lastError.
  // A non-zero expected size refuses any other size right after the header is read.
  virtual int LoadBitmapFile(const char* path, int flags = 0);
  virtual int LoadBitmapResource(int resourceId);
  // Writes the surface as a BMP file; 0 when the file could not be written whole.
  virtual int SaveBitmapFile(const char* path);
  virtual int LoadJpegResource(int resourceId, int bpp, int expectedWidth = 0,
                               int expectedHeight = 0);
  virtual int LoadJpegFile(const char* path, int bpp, int expectedWidth = 0,
                           int expectedHeight = 0);
  int LoadJpegMemory(std::span<const std::uint8_t> data, int bpp, int expectedWidth = 0,
                     int expectedHeight = 0);
  // A BMP file's bytes, and a device-independent bitmap without file header.
  int LoadBitmapMemory(std::span<const std::uint8_t> data);
  int LoadDibMemory(std::span<const std::uint8_t> data);

  // Creation: 8, 16 (the display's format), 16555 (555), 24 or 32 bits. Keeps the pixels of
  // a surface that already has this size and format.
  int Create(int w, int h, int bpp);
  // A new surface in the format of `like`; -1 takes like's width or height.
  int CreateCompatible(const Surface& like, int w = -1, int h = -1);
  // Adopts a pixel block that the caller made.
  int Attach(std::vector<std::uint8_t> pixels, int w, int h, int rowPitch,
             const SurfaceFormat& format);
  // Drops the pixels and the palette; the object can be created again.
  void Release();

  bool HasPixels() const { return !pixels_.empty(); }
  const SurfaceFormat& Format() const { return format_; }
  int BytesPerPixel() const { return bitsPerPixel / 8; }

  // Locks are not counted: the first Unlock unlocks. Lock gives null without pixels.
  // A lock counts the whole surface as changed; LockArea only the area the caller is about to
  // write.
  std::uint8_t* Lock();
  std::uint8_t* LockArea(const Rect& area);
  void Unlock();
  bool IsLocked() const { return lockedPixels_ != nullptr; }
  // Read access to the pixels without locking (null without pixels).
  const std::uint8_t* Bits() const { return pixels_.empty() ? nullptr : pixels_.data(); }

  // The raw value of one pixel (0 outside the surface) and a clipped single-pixel write.
  std::uint32_t ReadPixel(int x, int y) const;
  void WritePixel(int x, int y, std::uint32_t value);

  // Fills the rectangle (the whole surface without one) with a pixel value; the rectangle is
  // clipped to the surface in place. 0 without pixels.
  int Fill(int pixelValue, Rect* rect = nullptr);
  // Rewrites every pixel equal to `from` as `to`, inside the rectangle clipped to the surface.
  int ReplaceColor(int from, int to, const Rect* rect = nullptr);
  // Marks three pixels at each corner with value 1 and keys on 1 (not at 8 bits).
  void RoundCorners();
  // Quarter turns into a surface of the swapped size (1 clockwise, 3 counter-clockwise).
  void RotateInto(Surface& dest, int quarterTurns) const;
  void SetColorKey(int index) { colorKeyIndex = index; }
  // The key compared on 16, 24 and 32-bit destinations.
  void SetColorKeyValue(int value) { colorKeyValue = value; }

  int ToPixel16(int rgb) const;
  int FromPixel16(int pixel) const;
  int Is555() const;

  // Palettes act on 8-bit surfaces only; elsewhere they do nothing and report success.
  int SetPaletteEntries(Palette& entries, int clearFirst);
  void SetDefaultPalette();
  int CopyPaletteFrom(const Surface& source, int clearFirst);
  void SetPaletteFromImage(const TDAImage& image, int clearFirst);
  void SetPaletteFromRgbQuads(std::span<const std::uint8_t, 1024> quads, int clearFirst);
  void SetPaletteFromRgbSource(std::span<const std::uint8_t, 768> rgb, int clearFirst);
  void SetBuiltInPalette();
  int GetPaletteEntries(Palette& out) const;
  bool HasPalette() const { return hasPalette_; }
  const Palette& PaletteRef() const { return palette_; }
  // Always null: the system palette is not used on this platform.
  GdiPalette* GetGdiPalette() const { return nullptr; }

  // Blitting (Blit.cpp), called on the destination. See the file for the rules.
  void Blit(const Surface& src, int dx, int dy, int sx, int sy, int sw = 0, int sh = 0, int dw = -1,
            int dh = -1, int rotation = 0);
  void DrawTo(Surface& dest, int dx, int dy, int sx, int sy, int sw = 0, int sh = 0, int dw = -1,
              int dh = -1, int rotation = 0) const;
  void BlitRect(const Surface& src, const Rect& dstRect, const Rect& srcRect, int rotation = 0);

  // Colour lookups and the 8-bit tools (SurfaceTools.cpp).
  // A pixel as a colour 0x00BBGGRR.
  int PixelToColorRef(int pixel) const;
  // The palette index nearest a colour 0x00BBGGRR (8 bits only, else 0).
  int NearestPaletteIndex(int colorRef) const;
  int RemapToPalette(const Palette& entries);
  int RemapToBuiltInPalette();
  int CreateIndexedCopy(const Surface& source, int w = -1, int h = -1);
  // 24-bit: box average into a smaller destination, a stretched copy into a larger one.
  int ShrinkInto(Surface& dest) const;
  // Error-diffuses a 24-bit source of this surface's size into the built-in palette.
  int DitherFrom24(const Surface& source);
  int FreeStaticColorSlots();
  // Same size and depth: 1 mirrors each row, 2 flips the rows.
  int MirrorInto(Surface& dest, int mode) const;
  int FillRect(const Rect& rect, int value);
  int FillBox(int left, int top, int right, int bottom, int value);
  // One-pixel outline through the corner points (both included); `pixels` is a locked pointer.
  void DrawFrameRect(int left, int top, int right, int bottom, int value,
                     std::uint8_t* pixels = nullptr);
  void DrawHLine(int x, int y, int length, int value, std::uint8_t* pixels = nullptr);
  void DrawVLine(int x, int y, int length, int value, std::uint8_t* pixels = nullptr);
  int ReplaceColorInBox(int from, int to, int x, int y, int w, int h);

  // The area written since the last ForgetChanged (clipped to the surface; empty when nothing
  // was): every write through the surface's own operations and locks is counted. Whoever copies
  // the surface onward (the display's present) copies only this and then forgets it.
  const Rect& Changed() const { return changed_; }
  void NoteChanged(const Rect& area) const;
  void ForgetChanged() const { changed_ = {}; }

 protected:
  // Reads a whole picture file of at most maxBytes; 0 with lastError set when it cannot.
  int ReadPictureFile(const char* path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);

 private:
  int Allocate(int w, int h, const SurfaceFormat& format);
  // A row about to be written: it counts as changed. RawRow leaves that to the caller.
  std::uint8_t* Row(int y) {
    NoteChanged({0, y, width, y + 1});
    return RawRow(y);
  }
  std::uint8_t* RawRow(int y) { return pixels_.data() + static_cast<std::size_t>(y) * pitch; }

  SurfaceFormat format_;
  std::vector<std::uint8_t> pixels_;
  std::uint8_t* lockedPixels_ = nullptr;
  Palette palette_{};
  bool hasPalette_ = false;
  mutable Rect changed_;
};

// The smallest rectangle holding both (an empty one adds nothing).
Rect UnionOf(const Rect& a, const Rect& b);

// The pitch of a surface row: width x bytes per pixel rounded up to 4, or 0 when the size is
// not allowed (too large, or no pixels).
std::size_t SurfacePitch(int w, int bitsPerPixel);

}  // namespace render
