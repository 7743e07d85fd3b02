// Loading sprite sheets from SBF data and drawing their frames.
#include "render/SpriteSheet.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/Files.h"
#include "platform/Resources.h"

namespace render {
namespace {

// Decodes frame sheets into one tall 8-bit surface and draws single frames out of it. The resource
// and file loaders only fetch bytes; both hand them to the memory loader, which checks the header,
// creates the surface, installs the palette and copies the rows. Drawing then relies on the frame
// size recorded by a successful load.
constexpr std::size_t kMaxSbfFileBytes = SpriteSheet::kHeaderSize + kMaxSurfaceBytes;

}  // namespace

SpriteSheet::SpriteSheet() = default;

SpriteSheet::~SpriteSheet() = default;

int SpriteSheet::LoadSbfMemory(std::span<const std::uint8_t> data, int source) {
  auto u16 = [&data](std::size_t at) {
    return static_cast<std::uint32_t>(data[at] | (data[at + 1] << 8));
  };
  auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };
  if (data.size() < kHeaderSize) {
    lastError = kErrorBadData;
    return 0;
  }
  const std::uint32_t count = u16(0);
  const std::uint32_t perFrame = u32(4);
  const auto w = static_cast<std::int32_t>(u32(12 + 4));
  const auto h = static_cast<std::int32_t>(u32(12 + 8));
  // Positive sizes within the surface caps, and frames exactly w x h bytes.
  if (count < 1 || w < 1 || h < 1 || w > kMaxSurfaceSide || h > kMaxSurfaceSide ||
      static_cast<std::int64_t>(h) * count > kMaxSurfaceSide ||
      static_cast<std::int64_t>(w) * h != perFrame) {
    lastError = kErrorSizeRefused;
    return 0;
  }
  if (Create(w, h * static_cast<int>(count), 8) == 0) {
    lastError = kErrorNoSurface;
    return 0;
  }
  // Create keeps the old pixels when size and format already match, so without this clear a reload
  // from short data would show rows of the previous sheet.
  Fill(0);
  SetPaletteFromRgbQuads(data.subspan<12 + 40, 1024>(), 0);
  std::uint8_t* pixels = Lock();
  // Stored rows are w bytes with no padding, while surface rows are pitch bytes apart: at w = 5
  // the source advances 5 bytes and the surface 8.
  const std::size_t rowBytes = static_cast<std::size_t>(w);
  std::size_t at = kHeaderSize;
  for (std::uint32_t f = 0; f < count && at < data.size(); ++f) {
    for (int r = 0; r < h && at < data.size(); ++r) {
      // Each frame's rows are stored from its bottom row up.
      const int y = static_cast<int>(f) * h + (h - 1 - r);
      const std::size_t n = std::min(rowBytes, data.size() - at);
      std::memcpy(pixels + static_cast<std::size_t>(y) * pitch, data.data() + at, n);
      at += n;
    }
  }
  Unlock();
  // The frame fields are set only here, after the checks have passed and the pixels are in place.
  extraWord = static_cast<std::uint16_t>(u16(2));
  frameCount = static_cast<int>(count);
  bytesPerFrame = static_cast<int>(perFrame);
  frameWidth = w;
  frameHeight = h;
  loadSource = source;
  return 1;
}

int SpriteSheet::LoadBitmapResource(int resourceId) {
  const std::span<const std::uint8_t> bytes = platform::FindResource("SBF", resourceId);
  if (bytes.empty()) return 0;
  return LoadSbfMemory(bytes, 1);
}

int SpriteSheet::LoadSbfFile(const char* path) {
  std::vector<std::uint8_t> bytes;
  if (ReadPictureFile(path, bytes, kMaxSbfFileBytes) == 0) return 0;
  return LoadSbfMemory(bytes, 2);
}

void SpriteSheet::DrawFrame(Surface& dest, int frame, int dx, int dy, int w, int h, int dw, int dh,
                            int rotation) const {
  if (w == 0) w = frameWidth;
  if (h == 0) h = frameHeight;
  if (dw == -1) dw = w;
  if (dh == -1) dh = h;
  // Frames count from 0 down the sheet, so with a frame height of 20, frame 3 is read from y = 60.
  DrawTo(dest, dx, dy, 0, frameHeight * frame, w, h, dw, dh, rotation);
}

}  // namespace render
