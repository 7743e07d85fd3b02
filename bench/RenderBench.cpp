// The drawing layer's speed targets: a full-screen 16-bit copy beside a plain memcpy of the
// same bytes (target: within 3x), a keyed card blit, a TDA frame draw, and decoding a
// 1232 x 528 card sheet at 24 and 16 bits beside djpeg decoding the same file (target: within
// 1.5x). djpeg's time is its run less the run of a 1 x 1 picture, so that starting the
// process is not counted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "render/Surface.h"
#include "render/TdaImage.h"
#include "tests/render/RenderTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with a card-sheet-like JPEG and a 1 x 1 one, made once.
struct Pictures {
  fs::path dir;
  fs::path sheet;
  fs::path dot;
  std::vector<std::uint8_t> sheetBytes;
  Pictures() {
    std::string pattern = (fs::temp_directory_path() / "vellora-bench.XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir = pattern;
    rendertest::Picture picture{1232, 528, 3, {}};
    for (int y = 0; y < 528; ++y) {
      for (int x = 0; x < 1232; ++x) {
        // Card-sized cells with a light face, a border and some detail in them.
        const int cx = x % 88;
        const int cy = y % 132;
        const bool border = cx < 3 || cx > 84 || cy < 3 || cy > 128;
        const int detail = static_cast<int>(40 * std::sin(x * 0.21) * std::cos(y * 0.17));
        picture.data.push_back(static_cast<std::uint8_t>(border ? 20 : 220 + detail / 4));
        picture.data.push_back(static_cast<std::uint8_t>(border ? 30 : 200 + detail / 2));
        picture.data.push_back(static_cast<std::uint8_t>(border ? 90 : 180 + detail));
      }
    }
    const fs::path ppm = dir / "sheet.ppm";
    const fs::path dotPpm = dir / "dot.ppm";
    rendertest::WritePnm(ppm, picture);
    rendertest::WritePnm(dotPpm, rendertest::Picture{1, 1, 3, {128, 128, 128}});
    sheet = dir / "sheet.jpg";
    dot = dir / "dot.jpg";
    rendertest::Run({"cjpeg", "-quality", "90", ppm.string()}, sheet);
    rendertest::Run({"cjpeg", dotPpm.string()}, dot);
    sheetBytes = rendertest::ReadBytes(sheet);
  }
  ~Pictures() {
    std::error_code ignored;
    if (!dir.empty()) fs::remove_all(dir, ignored);
  }
};

Pictures& ThePictures() {
  static Pictures pictures;
  return pictures;
}

void BM_Memcpy800x600x16(benchmark::State& state) {
  std::vector<std::uint8_t> from(800 * 600 * 2, 7);
  std::vector<std::uint8_t> to(800 * 600 * 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(from.size()));
}
BENCHMARK(BM_Memcpy800x600x16);

void BM_FullScreenCopy16(benchmark::State& state) {
  render::Surface back;
  render::Surface display;
  back.Create(800, 600, 16);
  display.Create(800, 600, 16);
  back.Fill(0x1234);
  for (auto _ : state) {
    display.BlitRect(back, render::Rect{0, 0, 800, 600}, render::Rect{0, 0, 800, 600});
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 800 * 600 * 2);
}
BENCHMARK(BM_FullScreenCopy16);

void BM_KeyedCardBlit(benchmark::State& state) {
  render::Surface card;
  render::Surface back;
  card.Create(88, 132, 16);
  back.Create(800, 600, 16);
  card.Fill(0x5555);
  card.RoundCorners();
  int x = 0;
  for (auto _ : state) {
    back.Blit(card, x, 200, 0, 0);
    x = (x + 13) % 700;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_KeyedCardBlit);

void BM_TdaFrameDraw(benchmark::State& state) {
  // A 60 x 60 button: a rounded plate of runs with a literal picture in its middle.
  std::vector<render::tda::PixelPair> pairs;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 60; ++x) {
      const bool outside = (x < 4 || x > 55) && (y < 4 || y > 55);
      const bool picture = x > 15 && x < 45 && y > 15 && y < 45;
      pairs.push_back(
          outside   ? render::tda::PixelPair{render::tda::kSkip, 0}
          : picture ? render::tda::PixelPair{render::tda::kLiteral,
                                             static_cast<std::uint8_t>((x * y) % 250)}
                    : render::tda::PixelPair{render::tda::kRun, static_cast<std::uint8_t>(y / 10)});
    }
  }
  render::tda::EncodedFrame frame{60, 60, {}};
  render::tda::EncodeFrame(60, 60, pairs.data(), frame.bytes);
  std::array<std::uint8_t, 768> palette{};
  for (std::size_t i = 0; i < 768; ++i) palette[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::uint8_t> bytes = render::tda::BuildImage(std::span(&frame, 1), palette);
  render::TDAImage image;
  image.LoadMemory(bytes);
  render::Surface back;
  back.Create(800, 600, 16);
  image.DrawFrame(back, 0, 0, 0);  // converts once, as the first draw in the game does
  int x = 0;
  for (auto _ : state) {
    image.DrawFrame(back, 0, x, 100);
    x = (x + 17) % 740;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TdaFrameDraw);

void BM_DecodeSheet(benchmark::State& state) {
  const Pictures& p = ThePictures();
  render::Surface sheet;
  for (auto _ : state) {
    if (sheet.LoadJpegMemory(p.sheetBytes, static_cast<int>(state.range(0)), 1232, 528) != 1) {
      state.SkipWithError("the sheet did not decode");
      break;
    }
  }
}
BENCHMARK(BM_DecodeSheet)->Arg(24)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_DjpegSheetReference(benchmark::State& state) {
  const Pictures& p = ThePictures();
  auto runOnce = [](const fs::path& jpeg) {
    const auto start = std::chrono::steady_clock::now();
    rendertest::Run({"djpeg", "-ppm", "-outfile", "/dev/null", jpeg.string()});
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double startup = 1e9;
  for (int i = 0; i < 5; ++i) startup = std::min(startup, runOnce(p.dot));
  for (auto _ : state) {
    state.SetIterationTime(std::max(0.0, runOnce(p.sheet) - startup));
  }
  state.counters["startup_ms"] = startup * 1000;
}
BENCHMARK(BM_DjpegSheetReference)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
