// WAVE parsing and conversion: files made by sox checked against sox's own decoding, a table of
// damaged files that must be refused, and the conversion into the mixer's format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/WaveData.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaveBuilder.h"

namespace {

using testsupport::Bytes;
using testsupport::FmtBody;
using testsupport::FmtFields;
using testsupport::RiffWave;
using testsupport::WaveChunk;

// Runs a shell command and returns what it wrote on its standard output.
std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // A pipe that can't be opened gives an empty string and no failure here; the caller's comparison
  // with the output is what fails then.
  if (pipe == nullptr) return out;
  char buffer[4096];
  // The bytes are appended by count, not as a C string, so the zero bytes that raw samples are
  // full of survive.
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // pclose gives the shell's wait status, so a tool that is missing or exits with an error fails
  // the test and names the command. The check is not fatal: the output read so far is still
  // returned.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

// A file that can't be opened reads as empty, so callers check the size before they index into the
// result.
Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Puts a chunk between the "fmt " chunk and the rest of a canonical 44-byte-header file.
Bytes InsertChunkAfterFormat(const Bytes& wave, const WaveChunk& chunk) {
  Bytes out;
  // 36 bytes are the 12-byte RIFF header, the 8-byte chunk header of "fmt " and its 16-byte body.
  // The input must be at least that long and have its fmt chunk first with no extension.
  for (std::size_t i = 0; i < 36; ++i) out.push_back(wave[i]);
  for (char c : chunk.id) out.push_back(static_cast<std::uint8_t>(c));
  // The size field counts the body alone. The 15-byte LIST body used below stores 15, though 16
  // bytes follow with the pad.
  testsupport::PutU32(out, static_cast<std::uint32_t>(chunk.body.size()));
  for (std::uint8_t b : chunk.body) out.push_back(b);
  // Chunks start at even offsets, so an odd body needs a zero byte after it; otherwise a reader
  // would look for the next chunk one byte too far.
  if (chunk.body.size() % 2 != 0) out.push_back(0);
  for (std::size_t i = 36; i < wave.size(); ++i) out.push_back(wave[i]);
  // The RIFF size leaves out the first 8 bytes, the tag and the size field itself. It has to be
  // rewritten because the file grew: 300 bytes store 292, or 0x124, written low byte first as
  // 0x24, 0x01, 0, 0.
  const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(riffSize >> (8 * i));
  return out;
}

// One sound for sox to make. The arguments come in two parts because the file name stands between
// them: format options go before it, the synth effect after it.
struct SoxCase {
  const char* name;
  const char* soxArguments;  // Everything between "sox -n" and the file name.
  const char* synth;
  bool insertList;
};

TEST(WaveData, DecodesLikeSox) {
  // Both sample sizes and both channel counts are covered. "synth 11s" asks for 11 samples, not
  // seconds, so the last case has 11 bytes of 8-bit mono data and an odd data chunk.
  const SoxCase cases[] = {
      {"8-bit mono 11025", "-r 11025 -b 8 -c 1", "synth 0.1 sine 440", false},
      {"16-bit mono 22050", "-r 22050 -b 16 -c 1", "synth 0.07 square 300", false},
      {"16-bit stereo 44100", "-r 44100 -b 16 -c 2", "synth 0.1 sine 440 sine 660", false},
      {"8-bit stereo 8000", "-r 8000 -b 8 -c 2", "synth 0.05 sawtooth 200 sine 900", false},
      {"16-bit mono with a LIST chunk", "-r 16000 -b 16 -c 1", "synth 0.03 sine 1000", true},
      {"8-bit odd length with a LIST chunk", "-r 11025 -b 8 -c 1", "synth 11s sine 500", true},
  };
  const auto folder = testsupport::NewScratchFolder();
  for (const SoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder / "sound.wav";
    // Every case uses the same file name. Removing the old file keeps a failed sox run from
    // passing the previous case's sound on to this one.
    std::filesystem::remove(path);
    Capture(std::string("sox -n ") + c.soxArguments + " '" + path.string() + "' " + c.synth);
    Bytes bytes = ReadFile(path);
    // More than a 44-byte header means there are samples, and it also covers the 36 bytes that
    // InsertChunkAfterFormat reads without checking.
    ASSERT_GT(bytes.size(), 44u);
    if (c.insertList) {
      // An odd-sized LIST chunk and its pad byte before the samples.
      bytes = InsertChunkAfterFormat(
          bytes, {"LIST", {'I', 'N', 'F', 'O', 'I', 'C', 'M', 'T', 3, 0, 0, 0, 'h', 'i', 0}});
      // Written back so that sox and soxi below read the same bytes as ParseWave, the extra chunk
      // included.
      WriteFile(path, bytes);
    }

    platform::WaveData wave;
    ASSERT_TRUE(platform::ParseWave(bytes, wave));
    // "-t raw -" sends the samples to standard output without a header. No encoding is asked for,
    // so sox keeps the file's own and the two can be compared byte for byte.
    const std::string raw = Capture("sox '" + path.string() + "' -t raw -");
    EXPECT_EQ(std::string(wave.samples.begin(), wave.samples.end()), raw);
    // Format tag 1 is plain PCM.
    EXPECT_EQ(wave.format.formatTag, 1);
    // soxi prints the bare number and a line end, hence the added newline here and in the checks
    // below.
    EXPECT_EQ(std::to_string(wave.format.samplesPerSec) + "\n",
              Capture("soxi -r '" + path.string() + "'"));
    EXPECT_EQ(std::to_string(wave.format.channels) + "\n",
              Capture("soxi -c '" + path.string() + "'"));
    EXPECT_EQ(std::to_string(wave.format.bitsPerSample) + "\n",
              Capture("soxi -b '" + path.string() + "'"));
    // "soxi -s" counts samples per channel, which is a frame count: a stereo file of 400 bytes at
    // 16 bits has 100, not 200.
    EXPECT_EQ(std::to_string(wave.FrameCount()) + "\n", Capture("soxi -s '" + path.string() + "'"));
  }
}

// A small valid file that the table below damages one way at a time.
Bytes ValidFmt() { return FmtBody({1, 1, 22050, 16}); }
// Sixteen bytes, which make eight samples in the 16-bit mono format of ValidFmt.
Bytes EightSamples() { return Bytes(16, 0x10); }

TEST(WaveData, RefusesDamagedFiles) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The tag "RIFF" stands at offset 0 and the form type "WAVE" at offset 8, so changing one byte
  // spoils just one of them.
  Bytes notRiff = RiffWave({{"fmt ", ValidFmt()}, {"data", EightSamples()}});
  notRiff[0] = 'X';
  Bytes notWave = RiffWave({{"fmt ", ValidFmt()}, {"data", EightSamples()}});
  notWave[8] = 'A';
  Bytes cutInData = RiffWave({{"fmt ", ValidFmt()}, {"data", EightSamples()}});
  // The data chunk still declares 16 bytes but only 13 are left.
  cutInData.resize(cutInData.size() - 3);
  Bytes fmtShort = ValidFmt();
  // 14 bytes end just before the bits-per-sample field, the last two bytes of a PCM format.
  fmtShort.resize(14);
  // A third value in a chunk is the size it declares in place of its real one, and a fifth in
  // FmtBody is the block align. Each case should be wrong in one way only: three channels and 24
  // bits get 18 data bytes, which are whole blocks of 6 and 3, and "no channels" gets a block
  // align that isn't zero. The last case is 122000 bytes at 2000 bytes a second, or 61 seconds.
  const Case cases[] = {
      {"empty", {}},
      {"only the RIFF header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'}},
      {"not RIFF", notRiff},
      {"RIFF but not WAVE", notWave},
      {"no fmt chunk", RiffWave({{"data", EightSamples()}})},
      {"no data chunk", RiffWave({{"fmt ", ValidFmt()}})},
      {"empty data", RiffWave({{"fmt ", ValidFmt()}, {"data", {}}})},
      {"less than one block", RiffWave({{"fmt ", ValidFmt()}, {"data", {7}}})},
      {"fmt shorter than 16 bytes", RiffWave({{"fmt ", fmtShort}, {"data", EightSamples()}})},
      {"fmt size past the end", RiffWave({{"fmt ", ValidFmt(), 0x7FFFFFF0}})},
      {"data truncated", cutInData},
      {"data size 0xFFFFFFFF",
       RiffWave({{"fmt ", ValidFmt()}, {"data", EightSamples(), 0xFFFFFFFF}})},
      {"other chunk past the end",
       RiffWave({{"fmt ", ValidFmt()}, {"LIST", {1, 2}, 100}, {"data", EightSamples()}})},
      {"IEEE float", RiffWave({{"fmt ", FmtBody({3, 1, 22050, 32})}, {"data", EightSamples()}})},
      {"extensible",
       RiffWave({{"fmt ", FmtBody({0xFFFE, 1, 22050, 16})}, {"data", EightSamples()}})},
      {"ADPCM", RiffWave({{"fmt ", FmtBody({2, 1, 22050, 4, 256})}, {"data", EightSamples()}})},
      {"no channels",
       RiffWave({{"fmt ", FmtBody({1, 0, 22050, 16, 2})}, {"data", EightSamples()}})},
      {"three channels", RiffWave({{"fmt ", FmtBody({1, 3, 22050, 16})}, {"data", Bytes(18, 0)}})},
      {"zero bits", RiffWave({{"fmt ", FmtBody({1, 1, 22050, 0, 1})}, {"data", EightSamples()}})},
      {"12 bits", RiffWave({{"fmt ", FmtBody({1, 1, 22050, 12, 2})}, {"data", EightSamples()}})},
      {"24 bits", RiffWave({{"fmt ", FmtBody({1, 1, 22050, 24})}, {"data", Bytes(18, 0)}})},
      {"rate 0", RiffWave({{"fmt ", FmtBody({1, 1, 0, 16})}, {"data", EightSamples()}})},
      {"rate 1000000",
       RiffWave({{"fmt ", FmtBody({1, 1, 1000000, 16})}, {"data", EightSamples()}})},
      {"block align 0",
       RiffWave({{"fmt ", FmtBody({1, 1, 22050, 16, 0})}, {"data", EightSamples()}})},
      {"block align 3",
       RiffWave({{"fmt ", FmtBody({1, 1, 22050, 16, 3})}, {"data", EightSamples()}})},
      {"longer than a minute",
       RiffWave({{"fmt ", FmtBody({1, 1, 2000, 8})}, {"data", Bytes(2000 * 61, 128)}})},
  };
  for (const Case& c : cases) {
    platform::WaveData wave;
    EXPECT_FALSE(platform::ParseWave(c.bytes, wave)) << c.name;
    // The same bytes go through the one-step call too, which reports a refusal as a null pointer.
    EXPECT_EQ(platform::DecodeWave(c.bytes, 44100), nullptr) << c.name;
  }
}

TEST(WaveData, ReadsTheChunksItNeeds) {
  // The first data chunk counts, a later fmt is ignored, and a ragged end is trimmed to blocks.
  const Bytes first = {1, 0, 2, 0, 3};
  // Each chunk that should be passed over holds values that would show: the second fmt says stereo
  // at 44100, the second data chunk is all nines. The block is 2 bytes, so the first data chunk's
  // 5 bytes are cut to 4.
  const Bytes bytes = RiffWave({{"fact", {4, 0, 0, 0}},
                                {"fmt ", FmtBody({1, 1, 8000, 16, -1, true})},
                                {"data", first},
                                {"fmt ", FmtBody({1, 2, 44100, 8})},
                                {"data", {9, 9, 9, 9}}});
  platform::WaveData wave;
  ASSERT_TRUE(platform::ParseWave(bytes, wave));
  EXPECT_EQ(wave.format.samplesPerSec, 8000u);
  EXPECT_EQ(wave.format.channels, 1);
  EXPECT_EQ(Bytes(wave.samples.begin(), wave.samples.end()), (Bytes{1, 0, 2, 0}));

  // A missing pad byte after an odd last chunk is no fault.
  Bytes unpadded = RiffWave({{"fmt ", FmtBody({1, 1, 8000, 8})}, {"data", {128, 129, 130}}});
  // Three data bytes are padded to four; this takes the pad off and leaves the samples whole.
  unpadded.pop_back();
  // The wave still holds the two frames parsed above, so a count of 3 also shows that a new parse
  // replaces the old samples.
  ASSERT_TRUE(platform::ParseWave(unpadded, wave));
  EXPECT_EQ(wave.FrameCount(), 3u);
}

TEST(WaveData, ConvertsToStereoFloat) {
  // 8-bit samples are unsigned around 128; a mono sound goes to both channels at full level.
  const Bytes eight = RiffWave({{"fmt ", FmtBody({1, 1, 44100, 8})}, {"data", {128, 0, 255, 192}}});
  // The device rate equals the file's rate, so no resampling blurs the values and they can be
  // compared exactly.
  auto sound = platform::DecodeWave(eight, 44100);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->rate, 44100);
  // Each value is (v - 128) / 128, written twice: 0 gives -1, 255 gives 127/128 and 192 gives
  // 64/128 = 0.5. The positive side stops just short of 1.
  EXPECT_EQ(sound->frames,
            (std::vector<float>{0, 0, -1, -1, 127 / 128.0f, 127 / 128.0f, 0.5f, 0.5f}));

  Bytes stereo16;
  // Two stereo frames, left before right. The cast keeps the two's complement bits, so -32768 is
  // stored as 0x8000 and -1 as 0xFFFF.
  for (int v : {-32768, 32767, 16384, -1})
    testsupport::PutU16(stereo16, static_cast<std::uint16_t>(v));
  sound = platform::DecodeWave(RiffWave({{"fmt ", FmtBody({1, 2, 22050, 16})}, {"data", stereo16}}),
                               22050);
  ASSERT_NE(sound, nullptr);
  // Both signs are divided by 32768, a power of two, so the floats are exact and equality is a
  // fair test. The channels stay separate.
  EXPECT_EQ(sound->frames, (std::vector<float>{-1, 32767 / 32768.0f, 0.5f, -1 / 32768.0f}));

  // A device rate of 0 is refused, although the file itself is good.
  EXPECT_EQ(platform::DecodeWave(eight, 0), nullptr);
}

// Root mean square of the difference between our resampled left channel and sox's, and of
// sox's signal, over the frames both have.
struct Comparison {
  // While CompareWithSox runs, both fields hold sums of squares; they become roots of means only
  // at its end.
  double differenceRms = 0;
  double signalRms = 0;
};

Comparison CompareWithSox(const std::filesystem::path& path, const platform::SoundSamples& ours,
                          int rate) {
  // sox turns the same file into interleaved 32-bit stereo floats at the device rate. "-c 2"
  // doubles a mono sound as our conversion does, so both sides have the same layout.
  const std::string raw =
      Capture("sox '" + path.string() + "' -e floating-point -b 32 -c 2 -t raw - rate -v " +
              std::to_string(rate));
  std::vector<float> sox(raw.size() / sizeof(float));
  // Copied rather than read through a cast pointer, since a string's characters need not be
  // aligned for floats.
  std::memcpy(sox.data(), raw.data(), sox.size() * sizeof(float));
  // Two resamplers may round the length differently, so a difference of up to two frames passes.
  EXPECT_NEAR(static_cast<double>(sox.size() / 2), static_cast<double>(ours.FrameCount()), 2.0);
  Comparison c;
  const std::size_t frames = std::min(sox.size() / 2, ours.FrameCount());
  for (std::size_t i = 0; i < frames; ++i) {
    const double d = ours.frames[2 * i] - sox[2 * i];
    c.differenceRms += d * d;
    c.signalRms += static_cast<double>(sox[2 * i]) * sox[2 * i];
  }
  // With no frames in common this is 0/0, a NaN, and both comparisons in the caller then fail
  // instead of passing by accident.
  c.differenceRms = std::sqrt(c.differenceRms / static_cast<double>(frames));
  c.signalRms = std::sqrt(c.signalRms / static_cast<double>(frames));
  return c;
}

TEST(WaveData, ResamplesLikeSox) {
  struct Case {
    const char* soxArguments;
    int deviceRate;
  };
  // One whole-number step up (4 times), one uneven step up and one step down, which has to filter
  // out what the lower rate can't hold.
  const Case cases[] = {
      {"-r 11025 -b 8 -c 1", 44100},
      {"-r 22050 -b 16 -c 1", 48000},
      {"-r 48000 -b 16 -c 2", 44100},
  };
  const auto folder = testsupport::NewScratchFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.soxArguments) + " to " + std::to_string(c.deviceRate));
    const auto path = folder / "tone.wav";
    std::filesystem::remove(path);
    // The fades avoid hard edges at the start and end, where two resamplers would ring
    // differently, and the lower volume leaves room below clipping.
    Capture(std::string("sox -n ") + c.soxArguments + " '" + path.string() +
            "' synth 0.25 sine 440 fade 0.02 0.25 0.02 vol 0.7");
    const Bytes bytes = ReadFile(path);
    platform::WaveData wave;
    ASSERT_TRUE(platform::ParseWave(bytes, wave));
    const auto sound = platform::ConvertWave(wave, c.deviceRate);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->rate, c.deviceRate);
    const double seconds = static_cast<double>(wave.FrameCount()) / wave.format.samplesPerSec;
    // The length follows from the frames parsed, rounded to nearest: 2756 frames at 11025 Hz
    // become 11024 at 44100.
    EXPECT_EQ(sound->FrameCount(), static_cast<std::size_t>(std::lround(seconds * c.deviceRate)));
    const Comparison cmp = CompareWithSox(path, *sound, c.deviceRate);
    // A sine at 0.7 has an RMS near 0.5. A value under 0.1 means sox gave next to nothing, and the
    // relative limit below would say little.
    EXPECT_GT(cmp.signalRms, 0.1);
    // Two different band-limited resamplers agree to far better than 1 %.
    EXPECT_LT(cmp.differenceRms, 0.01 * cmp.signalRms);
  }
}

}  // namespace
