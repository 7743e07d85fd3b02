// The way of a frame to the window, on the real backend with SDL's dummy video driver (the
// window's surface in memory, so the X server's own copy is not counted):
// - a full frame presented and shown, every pixel changed, beside a memcpy of the same 16-bit
//   frame (the counter vs_memcpy; target: within 3x) and of the 32-bit picture the window is
//   given (vs_memcpy_shown), in an 800 x 600 window and scaled to the driver's 1024 x 768 full
//   screen;
// - the same frame presented again, which finds nothing changed;
// - one card-sized rectangle drawn into the back buffer and presented through the display, in a
//   window and in full screen; the present alone (the drawing of the card is not timed) beside a
//   memcpy of that rectangle's 16-bit rows (vs_memcpy; target: within 3x) and of its rows in the
//   32-bit picture the window is given (vs_memcpy_shown);
// - the whole frame scaled for a 1920 x 1080 screen (its 1440 x 1080 picture), as the full
//   screen present does it: the display's frame presented in place and scaled from its 16-bit
//   rows (target: at most 1 ms);
// - a whole card glide: a click on Klondike's stock flies one card onto the waste, composed,
//   presented and shown at every step on the real clock (CPU time per glide; the wall time is the
//   animation's own length).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/FrameScaler.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "platform/Video.h"
#include "render/Display.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ScreenSwitch.h"

namespace {

constexpr std::size_t kPixels =
    static_cast<std::size_t>(platform::kScreenWidth) * platform::kScreenHeight;

void UseDummyVideo() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SelectBackend(platform::Backend::Real);
}

// The real window on the dummy driver; false, with the benchmark skipped, when it cannot open.
bool OpenDummyWindow(benchmark::State& state) {
  UseDummyVideo();
  std::string error;
  if (platform::OpenVideo("Tarnek's Vellora", &error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

// Two 565 frames that differ in every pixel.
struct Frames {
  std::vector<std::uint16_t> a = std::vector<std::uint16_t>(kPixels);
  std::vector<std::uint16_t> b = std::vector<std::uint16_t>(kPixels);
  Frames() {
    for (std::size_t i = 0; i < kPixels; ++i) {
      a[i] = static_cast<std::uint16_t>(i * 2654435761u >> 7);
      b[i] = static_cast<std::uint16_t>(~a[i]);
    }
  }
};

// Nanoseconds of the quickest of `rounds` runs of `copy(round)`, whose result lands in `to`.
template <typename Copy>
double BestNanoseconds(int rounds, const void* to, Copy copy) {
  double best = 1e30;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    copy(round);
    benchmark::DoNotOptimize(to);
    benchmark::ClobberMemory();
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  return best;
}

// Nanoseconds of one memcpy of `bytes` bytes between frame-sized buffers, the best of many.
double MemcpyNanoseconds(std::size_t bytes) {
  std::vector<unsigned char> from(bytes, 1), other(bytes, 2), to(bytes);
  return BestNanoseconds(200, to.data(), [&](int round) {
    std::memcpy(to.data(), (round % 2 ? from : other).data(), bytes);
  });
}

// Arg: bytes per pixel, 2 for the presented 16-bit frame, 4 for the 32-bit picture the window
// is given.
void BM_MemcpyFrame(benchmark::State& state) {
  const auto bytes = kPixels * static_cast<std::size_t>(state.range(0));
  std::vector<unsigned char> from(bytes, 1), other(bytes, 2), to(bytes);
  int i = 0;
  for (auto _ : state) {
    std::memcpy(to.data(), (++i % 2 ? from : other).data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyFrame)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

// Arg 0: an 800 x 600 window; 1: full screen, scaled to the driver's 1024 x 768.
void BM_PresentFullFrame(benchmark::State& state) {
  if (!OpenDummyWindow(state)) return;
  platform::SetFullScreen(state.range(0) == 1);
  platform::ShowMainWindow();
  const Frames frames;
  int i = 0;
  const auto present = [&] {
    platform::PresentFrame((++i % 2 ? frames.a : frames.b).data(), platform::kScreenWidth * 2,
                           platform::FrameFormat::Rgb565);
    platform::FlushScreenOutput();
  };
  present();
  for (auto _ : state) present();
  // The ratio is worked out after the timed loop from the mean time of a present.
  const auto start = std::chrono::steady_clock::now();
  constexpr int kRounds = 50;
  for (int round = 0; round < kRounds; ++round) present();
  const std::chrono::duration<double, std::nano> all = std::chrono::steady_clock::now() - start;
  const double mean = all.count() / kRounds;
  state.counters["vs_memcpy"] = mean / MemcpyNanoseconds(kPixels * 2);
  state.counters["vs_memcpy_shown"] = mean / MemcpyNanoseconds(kPixels * 4);
  platform::CloseVideo();
}
BENCHMARK(BM_PresentFullFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PresentUnchangedFrame(benchmark::State& state) {
  if (!OpenDummyWindow(state)) return;
  const Frames frames;
  platform::PresentFrame(frames.a.data(), platform::kScreenWidth * 2,
                         platform::FrameFormat::Rgb565);
  platform::FlushScreenOutput();
  for (auto _ : state) {
    platform::PresentFrame(frames.a.data(), platform::kScreenWidth * 2,
                           platform::FrameFormat::Rgb565);
    platform::FlushScreenOutput();
  }
  platform::CloseVideo();
}
BENCHMARK(BM_PresentUnchangedFrame)->Unit(benchmark::kMicrosecond);

// Nanoseconds of one memcpy of a w x h rectangle of `bytes`-byte pixels between two 800-wide
// frames, row by row, the best of many.
double MemcpyRectNanoseconds(int w, int h, int bytes) {
  const std::size_t pitch = static_cast<std::size_t>(platform::kScreenWidth) * bytes;
  std::vector<unsigned char> from(kPixels * bytes, 1), other(kPixels * bytes, 2),
      to(kPixels * bytes);
  return BestNanoseconds(400, to.data(), [&](int round) {
    const unsigned char* in = (round % 2 ? from : other).data();
    for (int y = 0; y < h; ++y) {
      const std::size_t at = (200 + y) * pitch + 300 * static_cast<std::size_t>(bytes);
      std::memcpy(to.data() + at, in + at, static_cast<std::size_t>(w) * bytes);
    }
  });
}

// Arg 0: an 800 x 600 window; 1: full screen, scaled to the driver's 1024 x 768. A card (88 x
// 132) drawn into the back buffer in one of two colours, presented and shown.
void BM_PresentCardRect(benchmark::State& state) {
  UseDummyVideo();
  static bool registered = platform::RegisterWindowClass("present bench", platform::DefWindowProc);
  benchmark::DoNotOptimize(registered);
  platform::Window* window =
      platform::CreateWindow("present bench", "Tarnek's Vellora", 0, 0, 800, 600);
  render::Display display;
  if (display.SetMode(window, 800, 600, 16, 0, 1) == 0 ||
      display.SetMode(window, 800, 600, 16, static_cast<int>(state.range(0)), 1) == 0) {
    state.SkipWithError(display.modeError.c_str());
    return;
  }
  platform::ShowMainWindow();
  render::Surface back;
  back.CreateCompatible(display);
  back.Fill(0x39E7);
  display.Present(back);
  display.Flush();
  constexpr int kCardWidth = 88, kCardHeight = 132;
  int i = 0;
  const auto present = [&] {
    render::Rect card{300, 200, 300 + kCardWidth, 200 + kCardHeight};
    back.Fill(++i % 2 ? 0xF800 : 0x07E0, &card);
    display.Present(back);
    display.Flush();
  };
  for (auto _ : state) present();
  // The ratio: the mean time of the present alone (the card drawn first, outside the clock).
  constexpr int kRounds = 2000;
  double presenting = 0;
  for (int round = 0; round < kRounds; ++round) {
    render::Rect card{300, 200, 300 + kCardWidth, 200 + kCardHeight};
    back.Fill(round % 2 ? 0xF800 : 0x07E0, &card);
    const auto start = std::chrono::steady_clock::now();
    display.Present(back);
    display.Flush();
    presenting +=
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  const double mean = presenting / kRounds;
  state.counters["vs_memcpy"] = mean / MemcpyRectNanoseconds(kCardWidth, kCardHeight, 2);
  state.counters["vs_memcpy_shown"] = mean / MemcpyRectNanoseconds(kCardWidth, kCardHeight, 4);
  display.Release();
  platform::CloseVideo();
  platform::DestroyWindow(window);
}
BENCHMARK(BM_PresentCardRect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole changed frame presented and scaled into the picture of a 1920 x 1080 screen.
void BM_PresentFullFrameScaled1080(benchmark::State& state) {
  const Frames frames;
  platform::FrameScaler scaler;
  scaler.SetWindowSize(1920, 1080);
  std::vector<std::uint32_t> window(static_cast<std::size_t>(1920) * 1080);
  const platform::Rect whole{0, 0, platform::kScreenWidth, platform::kScreenHeight};
  int i = 0;
  for (auto _ : state) {
    platform::PresentFrameInPlace((++i % 2 ? frames.a : frames.b).data(),
                                  platform::kScreenWidth * 2, platform::FrameFormat::Rgb565, whole);
    const platform::Rect drawn =
        platform::DrawShownPixelsScaled(scaler, whole, window.data(), 1920);
    benchmark::DoNotOptimize(drawn);
    benchmark::ClobberMemory();
  }
  platform::ReleaseFrame(frames.a.data());
  platform::ReleaseFrame(frames.b.data());
}
BENCHMARK(BM_PresentFullFrameScaled1080)->Unit(benchmark::kMicrosecond);

// The program started for real on the dummy driver, in a window (Arg 0) or in full screen
// (Arg 1), with Klondike dealt.
void StartKlondike(bool fullScreen) {
  std::string folder = (std::filesystem::temp_directory_path() / "vellora-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) std::abort();
  setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
  static bool registered = platform::RegisterWindowClass(kWindowTitle, MainWndProc);
  benchmark::DoNotOptimize(registered);
  if (gMainWindow == nullptr) {
    gMainWindow = platform::CreateWindow(kWindowTitle, kWindowTitle, 0, 0, 800, 600);
  }
  gFullScreen = fullScreen ? 1 : 0;
  if (InitApplication() != 1) std::abort();
  platform::ShowMainWindow();
  SwitchScreen(ScreenGame, 1, nullptr);
}

void StopProgram() {
  ShutdownApplication();
  ResetScreens();
  gDisplay.reset();
  platform::CloseVideo();
}

void ClickStock() {
  const platform::LParam at = platform::MakeLParam(100, 70);
  platform::SendMessage(gMainWindow, platform::WmLButtonDown, platform::MkLButton, at);
  platform::SendMessage(gMainWindow, platform::WmLButtonUp, 0, at);
}

void BM_CardGlide(benchmark::State& state) {
  UseDummyVideo();
  StartKlondike(state.range(0) == 1);
  int clicks = 0;
  for (auto _ : state) {
    // Draw a few cards of a fresh deal each time, so that the stock never runs out.
    if (clicks++ % 6 == 0) {
      state.PauseTiming();
      SwitchScreen(ScreenGame, 1, nullptr);
      state.ResumeTiming();
    }
    ClickStock();
  }
  StopProgram();
}
BENCHMARK(BM_CardGlide)->Arg(0)->Arg(1)->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
