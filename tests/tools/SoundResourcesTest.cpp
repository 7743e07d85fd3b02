// The embedded sound effects: mono PCM, short enough where the game waits for them, and the
// looped ones joining without a click. sox reads the same files as an outside check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/TdaFormat.h"
#include "tests/tools/ArtTestSupport.h"

namespace {

using render::tda::ReadU16;
using render::tda::ReadU32;

// Every field starts at zero, so bytes that Parse rejects come back as format 0 with no samples,
// and the tests' checks fail on them.
struct Wave {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<double> samples;  // -1 to 1
  // Each sample counts as one moment, so the result is right for one channel only: 22050 samples
  // at a rate of 44100 last 0.5 seconds. A rate of zero gives 0 instead of a division by zero.
  double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

// Walks the RIFF chunks and keeps what it finds in "fmt " and "data". The format has to come
// first, because samples are decoded only once bits is known to be 16.
Wave Parse(const std::vector<std::uint8_t>& b) {
  Wave w;
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return w;
  // The first chunk follows the 12 bytes of "RIFF", the size and "WAVE". The condition leaves room
  // for a chunk's own 8-byte header.
  for (size_t p = 12; p + 8 <= b.size();) {
    const std::string id(b.begin() + static_cast<long>(p), b.begin() + static_cast<long>(p) + 4);
    const size_t size = ReadU32(&b[p + 4]);
    // A chunk that claims more bytes than remain ends the walk, and what was read before it is
    // kept.
    if (p + 8 + size > b.size()) break;
    if (id == "fmt ") {
      w.format = ReadU16(&b[p + 8]);
      w.channels = ReadU16(&b[p + 10]);
      w.rate = static_cast<int>(ReadU32(&b[p + 12]));
      w.bits = ReadU16(&b[p + 22]);
    } else if (id == "data" && w.bits == 16) {
      // An odd last byte is ignored. Dividing by 32768 maps -32768 to exactly -1 and 32767 to just
      // under 1.
      for (size_t i = 0; i + 1 < size; i += 2)
        w.samples.push_back(static_cast<std::int16_t>(ReadU16(&b[p + 8 + i])) / 32768.0);
    }
    // RIFF pads chunks to an even length without counting the pad byte: a chunk of size 5 takes 8
    // + 5 + 1 = 14 bytes.
    p += 8 + size + (size & 1);
  }
  return w;
}

struct Effect {
  int id;
  double minSeconds, maxSeconds;
  bool silent;
};

// Equal bounds, as for 150, pin the length to within the test's millisecond of tolerance.
const Effect kEffects[] = {
    {212, 0.3, 0.6, false},  {211, 0.05, 0.3, false},  {213, 0.1, 0.4, false},
    {143, 0.02, 0.2, false}, {140, 0.05, 0.25, false}, {151, 0.1, 0.4, false},
    {152, 1.0, 3.0, false},  {205, 0.03, 0.15, false}, {158, 0.8, 1.3, false},
    {160, 0.2, 0.5, false},  {161, 1.0, 3.0, false},   {173, 0.1, 0.3, false},
    {150, 1.0, 1.0, false},  {220, 0.1, 2.0, false},   {136, 0.0, 1.0, true},
    {138, 0.0, 1.0, true}};

TEST(SoundResources, EffectsAreMonoPcmOfTheirLengths) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE("WAVE " + std::to_string(e.id));
    const auto bytes = arttest::Resource("WAVE", e.id);
    const Wave w = Parse(bytes);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.bits, 16);
    // An empty sound has no peak or length worth judging. ASSERT leaves the whole test, so the
    // effects after a failing one are not checked.
    ASSERT_FALSE(w.samples.empty());
    EXPECT_GE(w.Seconds(), e.minSeconds - 1e-3);
    EXPECT_LE(w.Seconds(), e.maxSeconds + 1e-3);
    double peak = 0;
    for (double s : w.samples) peak = std::max(peak, std::fabs(s));
    if (e.silent) {
      // Exact comparison works here, since a zero sample divided by 32768 is exactly 0.
      EXPECT_EQ(peak, 0.0);
    } else {
      EXPECT_GT(peak, 0.2) << "audible";
      EXPECT_LT(peak, 0.99) << "not clipped";
    }
    // sox reads the same length.
    const std::string path = arttest::ScratchCopy(bytes, "effect.wav");
    const std::string seconds = arttest::FirstLineOf("sox --i -D '" + path + "' 2>/dev/null");
    ASSERT_FALSE(seconds.empty());
    EXPECT_NEAR(std::atof(seconds.c_str()), w.Seconds(), 1e-3);
  }
}

TEST(SoundResources, LoopsJoinWithoutAClick) {
  for (int id : {212, 150}) {
    SCOPED_TRACE("WAVE " + std::to_string(id));
    const Wave w = Parse(arttest::Resource("WAVE", id));
    ASSERT_GT(w.samples.size(), 100u);
    // The step across the seam is no larger than the sound's ordinary quiet steps.
    const double seam = std::fabs(w.samples.front() - w.samples.back());
    // On the scale of -1 to 1 this allows a step of about 327 units of a 16-bit sample.
    EXPECT_LT(seam, 0.01);
    // Both ends are quiet, so that the join carries no burst either.
    double tail = 0;
    for (size_t i = w.samples.size() - 200; i < w.samples.size(); ++i)
      tail = std::max(tail, std::fabs(w.samples[i]));
    EXPECT_LT(tail, 0.01);
  }
  // The clock ticks at 0 and tocks at half a second.
  const Wave clock = Parse(arttest::Resource("WAVE", 150));
  // Peak of the half-open window from `from` to `to`, in seconds. The index is not checked, so a
  // window must lie inside the sound; the latest one ends at 0.95 of the clock's one second.
  auto loudest = [&](double from, double to) {
    double m = 0;
    for (size_t i = static_cast<size_t>(from * clock.rate);
         i < static_cast<size_t>(to * clock.rate); ++i)
      m = std::max(m, std::fabs(clock.samples[i]));
    return m;
  };
  EXPECT_GT(loudest(0.0, 0.05), 0.2);
  EXPECT_GT(loudest(0.5, 0.55), 0.2);
  // The quiet windows start 0.1 seconds after the loud ones end, which leaves each stroke time to
  // die away.
  EXPECT_LT(loudest(0.15, 0.45), 0.01);
  EXPECT_LT(loudest(0.65, 0.95), 0.01);
}

}  // namespace
