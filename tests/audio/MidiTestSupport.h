// Shared set-up of the music tests: a main window to receive the end-of-song notices, the test
// audio device, and helpers that pull the mix and collect the notices that reach the queue.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "tests/support/MidiBuilder.h"

namespace miditest {

inline platform::Window* NoticeWindow() {
  static platform::Window* window = [] {
    platform::RegisterWindowClass("music test", platform::DefWindowProc);
    return platform::CreateWindow("music test", "music test", 0, 0, 800, 600);
  }();
  return window;
}

struct Notice {
  platform::WParam code = 0;
  platform::LParam generation = 0;
};

// Takes every queued end-of-song notice out of the queue.
inline std::vector<Notice> TakeNotices() {
  std::vector<Notice> notices;
  platform::Msg msg;
  while (platform::PeekMessage(&msg, platform::PmRemove)) {
    if (msg.message == platform::MmMciNotify) notices.push_back({msg.wParam, msg.lParam});
  }
  return notices;
}

// Pulls the mix in 10 ms steps for at most `maxMs`, until a notice is queued: the milliseconds
// pulled, or -1 when none came.
inline int MsUntilNotice(int maxMs, std::vector<Notice>* notices) {
  for (int ms = 10; ms <= maxMs; ms += 10) {
    platform::test::RenderAudio(platform::test::kTestAudioRate / 100);
    std::vector<Notice> got = TakeNotices();
    if (!got.empty()) {
      if (notices != nullptr) *notices = got;
      return ms;
    }
  }
  return -1;
}

struct Level {
  double rms = 0;
  int peak = 0;
};

inline Level Measure(const std::vector<std::int16_t>& samples) {
  Level level;
  double sum = 0;
  for (std::int16_t s : samples) {
    sum += static_cast<double>(s) * s;
    level.peak = std::max(level.peak, std::abs(static_cast<int>(s)));
  }
  if (!samples.empty()) level.rms = std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
  return level;
}

class MusicTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SelectBackend(platform::Backend::Test);
    platform::test::ResetMessages();
    platform::CloseAudio();
    platform::test::SetAudioDeviceMissing(false);
    ASSERT_TRUE(platform::OpenAudio());
    NoticeWindow();
  }
  void TearDown() override {
    platform::test::ClearAddedResources();
    platform::CloseAudio();
    platform::test::ResetMessages();
  }
};

}  // namespace miditest
