// Resource access, a small TDA frame decoder for the checks, and the outside decoders.
#include "tests/tools/ArtTestSupport.h"

#include <cstdio>
#include <fstream>

#include "platform/Resources.h"
#include "render/TdaFormat.h"
#include "tests/support/TestFiles.h"

namespace arttest {

using render::tda::ReadU16;
using render::tda::ReadU32;

// Supplies the art checks with raw resource bytes and two ways to decode them: TDA frames are
// unpacked here, while JPEGs go through a scratch file to an outside program whose output is read
// from a pipe. The TDA path does no bounds checks of its own, so validation has to come first.
// Failures of the piped commands show up as a zero width or an empty string.
std::vector<std::uint8_t> Resource(const char* type, int id) {
  const auto bytes = platform::FindResource(type, id);
  return {bytes.begin(), bytes.end()};
}

Tda DecodeTda(std::span<const std::uint8_t> b) {
  Tda t;
  t.width = ReadU16(&b[2]);
  t.height = ReadU16(&b[4]);
  t.frames = ReadU16(&b[6]);
  t.pixelFormat = ReadU16(&b[24]);
  for (int f = 0; f < t.frames; ++f) {
    // Frame offsets count from the start of the image: frame 2's is read at 816.
    const size_t at = ReadU32(&b[808 + 4 * static_cast<size_t>(f)]);
    const size_t size = ReadU32(&b[at]);
    Frame frame;
    frame.width = ReadU16(&b[at + 8]);
    frame.height = ReadU16(&b[at + 10]);
    frame.pixels.assign(static_cast<size_t>(frame.width * frame.height), -1);
    // Row offsets count from here, past the 20-byte frame header and one 4-byte entry per row.
    const size_t rows = at + 20 + 4 * static_cast<size_t>(frame.height);
    for (int r = 0; r < frame.height; ++r) {
      size_t p = rows + ReadU32(&b[at + 20 + 4 * static_cast<size_t>(r)]);
      const size_t end = r + 1 < frame.height
                             ? rows + ReadU32(&b[at + 20 + 4 * static_cast<size_t>(r + 1)])
                             : at + size;
      const int y = frame.height - 1 - r;  // rows are stored bottom row first
      int x = 0;
      while (p < end) {
        const std::uint8_t code = b[p++];
        // Bits 2 and 3 choose how the length is stored. 0x32 means 3 pixels of kind 2; 0x35 takes
        // its length from the next byte; 0x1B followed by 0x2C gives 0x100 | 0x2C = 300 pixels of
        // kind 3.
        int count = code >> 4;
        if ((code & 0x0C) == 0x04)
          count = b[p++];
        else if ((code & 0x0C) == 0x08)
          count = (code & 0xF0) << 4 | b[p++];
        // Kind 2 repeats one byte, kind 3 has a byte per pixel, and the others leave -1 and use no
        // data.
        const int kind = code & 3;
        for (int i = 0; i < count; ++i, ++x) {
          int value = -1;
          if (kind == 2)
            value = b[p];
          else if (kind == 3)
            value = b[p + static_cast<size_t>(i)];
          frame.pixels[static_cast<size_t>(y * frame.width + x)] = value;
        }
        if (kind == 2) p += 1;
        if (kind == 3) p += static_cast<size_t>(count);
      }
    }
    t.frame.push_back(std::move(frame));
  }
  return t;
}

// Each call gets its own folder, so equal names don't collide. The stream closes on return, so a
// command started afterwards sees all the bytes written.
std::string ScratchCopy(std::span<const std::uint8_t> bytes, const std::string& name) {
  const auto path = testsupport::NewScratchFolder() / name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

// The weights add up to 1, keeping the result within 0 to 255; pure red gives about 76.
double Picture::Luma(int x, int y) const {
  const std::uint8_t* p = &rgb[static_cast<size_t>((y * width + x) * 3)];
  return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

Picture DecodeWithDjpeg(std::span<const std::uint8_t> jpeg) {
  Picture pic;
  const std::string path = ScratchCopy(jpeg, "picture.jpg");
  FILE* in = popen(("djpeg -pnm '" + path + "' 2>/dev/null").c_str(), "r");
  if (!in) return pic;
  int w = 0, h = 0, max = 0;
  // fgetc takes the single separator after the maximum; a space in the format could also swallow
  // pixel bytes such as 0x20.
  if (std::fscanf(in, "P6 %d %d %d", &w, &h, &max) == 3 && max == 255 && std::fgetc(in) != EOF) {
    pic.rgb.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    if (std::fread(pic.rgb.data(), 1, pic.rgb.size(), in) == pic.rgb.size()) {
      // Set only after a full read, so truncated output keeps width 0.
      pic.width = w;
      pic.height = h;
    }
  }
  pclose(in);
  return pic;
}

std::string FirstLineOf(const std::string& command) {
  std::string line;
  FILE* in = popen(command.c_str(), "r");
  if (!in) return line;
  // An int keeps the byte 0xFF distinct from EOF.
  for (int c; (c = std::fgetc(in)) != EOF && c != '\n';) line += static_cast<char>(c);
  pclose(in);
  return line;
}

}  // namespace arttest
