// Oracle runners, PNM files and fixture builders for the drawing tests.
#include "tests/render/RenderTestSupport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cards/Game.h"
#include "render/BitmapFont.h"

// Gives the drawing tests their outside programs, picture files and fixtures. Run starts a program
// and can send its output to a file, which ReadPnm or ReadBytes then loads; MakeTestPicture and
// WritePnm supply the input for such runs. BuildTda turns grids of pixel pairs into an encoded
// image with a fixed palette, and Patched makes altered copies of byte data. GlyphSetProblems and
// PixelsOf look at the results through the drawing classes themselves. Failures are reported
// through return values, so the calling test decides how to fail.
extern char** environ;

namespace rendertest {

int Run(const std::vector<std::string>& argv, const std::filesystem::path& output) {
  // The pointers refer to the caller's strings, which outlive the spawn call. The array has to end
  // with a null pointer, as the spawned program's argv does.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty()) {
    // Replaces descriptor 1 in the child only, truncating an earlier file. Error output still goes
    // where the test's own does.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  pid_t pid = 0;
  // A name without a slash is looked up on PATH; a full path such as kConvert is used directly.
  // The result is an error number, not -1, so it is compared with 0.
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status and counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Accepts binary colour (P6) and grey (P5) files with samples of one byte. The fields of the
// picture are filled while the header is read, so they may already have changed when false is
// returned.
bool ReadPnm(const std::filesystem::path& path, Picture& picture) {
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  std::size_t pos = 0;
  // Skips blanks and # comments before a word and stops on the blank that ends it without
  // consuming it. The step over the single blank before the samples relies on that: skipping more
  // could swallow sample bytes that look like blanks.
  auto token = [&]() {
    std::string t;
    while (pos < bytes.size()) {
      const char c = static_cast<char>(bytes[pos]);
      if (c == '#') {
        while (pos < bytes.size() && bytes[pos] != '\n') ++pos;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        if (!t.empty()) break;
        ++pos;
      } else {
        t.push_back(c);
        ++pos;
      }
    }
    return t;
  };
  const std::string magic = token();
  if (magic != "P6" && magic != "P5") return false;
  picture.channels = magic == "P6" ? 3 : 1;
  picture.width = std::stoi(token());
  picture.height = std::stoi(token());
  if (std::stoi(token()) != 255) return false;
  ++pos;  // the single blank before the samples
  const std::size_t n = static_cast<std::size_t>(picture.width) * picture.height * picture.channels;
  // A file cut short is refused before the copy could read past its end.
  if (bytes.size() < pos + n) return false;
  picture.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(pos),
                      bytes.begin() + static_cast<std::ptrdiff_t>(pos + n));
  return true;
}

bool WritePnm(const std::filesystem::path& path, const Picture& picture) {
  std::ofstream out(path, std::ios::binary);
  out << (picture.channels == 3 ? "P6" : "P5") << "\n"
      << picture.width << " " << picture.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(picture.data.data()),
            static_cast<std::streamsize>(picture.data.size()));
  return static_cast<bool>(out);
}

// Red rises from left to right, green follows a sine wave and blue is a checkerboard that
// brightens downwards, so a decoder meets both smooth areas and hard edges.
Picture MakeTestPicture(int width, int height, int channels) {
  Picture p{width, height, channels, {}};
  p.data.reserve(static_cast<std::size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The divisor is at least 1, so a picture one pixel wide or high does not divide by zero.
      const double fx = static_cast<double>(x) / std::max(1, width - 1);
      const double fy = static_cast<double>(y) / std::max(1, height - 1);
      const int r = static_cast<int>(255 * fx);
      const int g = static_cast<int>(128 + 127 * std::sin(6.0 * fx + 4.0 * fy));
      // Cells are 7 x 5 pixels. Pixel (7, 0) gives (1 + 0) % 2 = 1 and thus 180, while (7, 5)
      // gives 2 % 2 = 0 and only the gradient part. The largest value is 180 + 60 = 240.
      const int b = ((x / 7 + y / 5) % 2) * 180 + static_cast<int>(60 * fy);
      if (channels == 1) {
        p.data.push_back(static_cast<std::uint8_t>((r + g + b) / 3));
      } else {
        p.data.push_back(static_cast<std::uint8_t>(r));
        p.data.push_back(static_cast<std::uint8_t>(g));
        p.data.push_back(static_cast<std::uint8_t>(std::min(b, 255)));
      }
    }
  }
  return p;
}

// Three bytes per entry, red first. Entry 40 is (40, 215, 24), since 280 & 255 = 24.
std::vector<std::uint8_t> TestPaletteBytes() {
  std::vector<std::uint8_t> palette(768);
  for (int i = 0; i < 256; ++i) {
    palette[static_cast<std::size_t>(3 * i)] = static_cast<std::uint8_t>(i);
    palette[static_cast<std::size_t>(3 * i + 1)] = static_cast<std::uint8_t>(255 - i);
    palette[static_cast<std::size_t>(3 * i + 2)] = static_cast<std::uint8_t>((i * 7) & 255);
  }
  return palette;
}

// Each frame must hold width * rows pairs, because whole rows are copied by offset.
std::vector<std::uint8_t> BuildTda(const std::vector<PairFrame>& frames) {
  std::vector<render::tda::EncodedFrame> encoded;
  for (const PairFrame& f : frames) {
    // The encoder takes rows bottom first.
    std::vector<render::tda::PixelPair> stored;
    for (int r = f.rows - 1; r >= 0; --r) {
      const auto begin = f.pairs.begin() + static_cast<std::ptrdiff_t>(r) * f.width;
      stored.insert(stored.end(), begin, begin + f.width);
    }
    render::tda::EncodedFrame e{f.width, f.rows, {}};
    render::tda::EncodeFrame(f.width, f.rows, stored.data(), e.bytes);
    encoded.push_back(std::move(e));
  }
  const std::vector<std::uint8_t> palette = TestPaletteBytes();
  // The span only refers to the local palette, which lives until the image has been built.
  return render::tda::BuildImage(encoded, std::span<const std::uint8_t, 768>(palette.data(), 768));
}

// The patch must fit inside the bytes: the copy overwrites and does not make the result longer.
std::vector<std::uint8_t> Patched(const std::vector<std::uint8_t>& bytes, std::size_t at,
                                  const std::vector<std::uint8_t>& patch) {
  std::vector<std::uint8_t> out = bytes;
  std::copy(patch.begin(), patch.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
  return out;
}

std::vector<std::string> GlyphSetProblems(int resourceId, bool large) {
  std::vector<std::string> problems;
  render::TDAImage set(static_cast<std::uint16_t>(resourceId));
  const int w = large ? 37 : 21;
  const int h = large ? 36 : 20;
  if (set.FrameCount() != 95) problems.push_back("frames: " + std::to_string(set.FrameCount()));
  if (set.Width() != w || set.Height() != h) {
    problems.push_back("size " + std::to_string(set.Width()) + "x" + std::to_string(set.Height()));
  }
  // The glyph checks below assume 95 frames of the right size, so a wrong set is reported at once.
  if (!problems.empty()) return problems;
  render::BitmapFont font(&set);
  for (int g = 1; g < 95; ++g) {
    // Frame 0 is the blank, character 32, so frame 1 is '!' and frame 94 is '~'. The loop starts
    // at 1 because the blank has no ink.
    const auto c = static_cast<unsigned char>(g + 32);
    const int ink = font.glyphWidth[static_cast<std::size_t>(g)];
    // With an advance of 12 the ink may be 11 columns wide, leaving at least one free column
    // before the next glyph.
    if (ink == 0 || ink > TCGame::GlyphAdvance(large, c) - 1) {
      problems.push_back(std::string("'") + static_cast<char>(c) + "' ink " + std::to_string(ink));
    }
  }
  for (int g = 0; g < 95; ++g) {
    render::Surface s;
    s.Create(w, h, 8);
    // The background is an index other than the transparent one, so a 254 found afterwards must
    // have been drawn by the frame.
    s.Fill(7);
    set.DrawFrame(s, g, 0, 0);
    for (std::uint32_t v : PixelsOf(s)) {
      if (v == render::tda::kTransparentIndex) {
        problems.push_back("glyph " + std::to_string(g) + " shows index 254");
        break;
      }
    }
  }
  return problems;
}

// Pixel (x, y) lands at y * width + x. The values are raw, so comparing two results makes sense
// only for surfaces of the same format.
std::vector<std::uint32_t> PixelsOf(const render::Surface& surface) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < surface.height; ++y) {
    for (int x = 0; x < surface.width; ++x) out.push_back(surface.ReadPixel(x, y));
  }
  return out;
}

}  // namespace rendertest
