// The audio device: the in-memory one of the test backend, a machine without sound, SDL's
// real device path writing its output to a file, and a private PulseAudio server whose null
// sink is recorded.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Clock.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WaveBuilder.h"

namespace {

using testsupport::Bytes;

// `frames` frames of a constant level at `rate`.
Bytes Level(std::uint32_t rate, int frames, std::int16_t level) {
  return testsupport::Wave16(rate,
                             std::vector<std::int16_t>(static_cast<std::size_t>(frames), level));
}

class AudioDevice : public testing::Test {
 protected:
  void TearDown() override {
    platform::CloseAudio();
    platform::test::SetAudioDeviceMissing(false);
    platform::SelectBackend(platform::Backend::Test);
  }
};

TEST_F(AudioDevice, TestDevicePlaysWhenPulledAndWhileTheProgramSleeps) {
  ASSERT_TRUE(platform::OpenAudio());
  EXPECT_TRUE(platform::OpenAudio());
  EXPECT_EQ(platform::AudioRate(), platform::test::kTestAudioRate);
  platform::Voice voice(platform::LoadSound(Level(platform::test::kTestAudioRate, 441, 1000)));
  ASSERT_FALSE(voice.IsEmpty());
  EXPECT_EQ(voice.DurationMs(), 10u);

  voice.Play(2);
  std::vector<std::int16_t> out = platform::test::RenderAudio(882 + 10);
  EXPECT_EQ(std::count(out.begin(), out.end(), 1000), 2 * 882);
  EXPECT_FALSE(voice.IsPlaying());

  // Sleeping 15 ms of virtual time plays 15 ms of sound.
  voice.Play(2);
  platform::Sleep(15);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_FALSE(voice.IsRepeating());
  platform::Sleep(5);
  EXPECT_FALSE(voice.IsPlaying());

  // A duplicate sounds on its own; closing the device silences both for good.
  platform::Voice copy = voice.Duplicate();
  copy.Play(-1);
  voice.Play(-1);
  platform::CloseAudio();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_FALSE(copy.IsPlaying());
  EXPECT_TRUE(platform::test::RenderAudio(10).empty());
  EXPECT_EQ(platform::LoadSound(Level(44100, 10, 1)), nullptr);
}

TEST_F(AudioDevice, SamplesMadeForAnotherRateMakeNoVoice) {
  ASSERT_TRUE(platform::OpenAudio());
  EXPECT_TRUE(platform::Voice(platform::DecodeWave(Level(8000, 100, 5), 8000)).IsEmpty());
  EXPECT_TRUE(platform::Voice(nullptr).IsEmpty());
  // A voice moved from keeps nothing; the one moved to plays.
  platform::Voice a(platform::LoadSound(Level(8000, 100, 5)));
  platform::Voice b = std::move(a);
  EXPECT_TRUE(a.IsEmpty());  // NOLINT(bugprone-use-after-move): the moved-from state is the point.
  b.Play(1);
  EXPECT_TRUE(b.IsPlaying());
}

// Every operation on a machine without sound succeeds and nothing ever plays.
void ExpectSilentEverywhere() {
  EXPECT_FALSE(platform::OpenAudio());
  EXPECT_FALSE(platform::AudioDeviceOpen());
  EXPECT_EQ(platform::AudioRate(), 0);
  EXPECT_EQ(platform::AudioMixer(), nullptr);
  EXPECT_EQ(platform::LoadSound(Level(44100, 100, 5)), nullptr);
  platform::Voice voice(platform::DecodeWave(Level(44100, 100, 5), 44100));
  EXPECT_TRUE(voice.IsEmpty());
  voice.Play(3);
  voice.Pause();
  voice.Resume();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_TRUE(voice.Duplicate().IsEmpty());
  voice.Stop();
  platform::CloseAudio();
}

TEST_F(AudioDevice, NoDeviceOnTheTestBackend) {
  platform::test::SetAudioDeviceMissing(true);
  ExpectSilentEverywhere();
}

TEST_F(AudioDevice, NoDeviceOnTheRealBackend) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  platform::SelectBackend(platform::Backend::Real);
  ExpectSilentEverywhere();
  unsetenv("SDL_AUDIODRIVER");
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A click: 5 ms of sound and 25 ms of silence, made at a rate other than the device's.
platform::SoundBuffer Click() {
  std::vector<std::int16_t> click(240, 0);
  std::fill_n(click.begin(), 40, std::int16_t{12000});
  return platform::LoadSound(testsupport::Wave16(8000, click));
}

// Plays the click three times over and waits (real time) for its end.
void PlayThreeClicks() {
  platform::Voice voice(Click());
  ASSERT_FALSE(voice.IsEmpty());
  voice.Play(3);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (voice.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_FALSE(voice.IsPlaying());
}

// The device's output (16-bit stereo at `rate`) holds the three clicks, one every 30 ms of its
// time: the passes follow each other without a gap.
void ExpectThreeClicks(const Bytes& raw, int rate) {
  std::vector<int> onsets;
  bool loud = false;
  for (std::size_t frame = 0; 4 * frame + 1 < raw.size(); ++frame) {
    const auto left = static_cast<std::int16_t>(raw[4 * frame] | (raw[4 * frame + 1] << 8));
    const bool now = left > 6000;
    if (now && !loud) onsets.push_back(static_cast<int>(frame));
    loud = now;
  }
  std::string found;
  for (const int onset : onsets) found += " " + std::to_string(onset);
  ASSERT_EQ(onsets.size(), 3u) << "clicks begin at frames" << found << " of " << raw.size() / 4;
  EXPECT_NEAR(onsets[1] - onsets[0], rate * 30 / 1000, 2);
  EXPECT_NEAR(onsets[2] - onsets[1], rate * 30 / 1000, 2);
}

TEST_F(AudioDevice, RealDeviceOutputHoldsEachPass) {
  // SDL's disk driver is a real device that writes what the callback mixed to a file.
  const auto output = testsupport::NewScratchFolder() / "device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  platform::SelectBackend(platform::Backend::Real);
  ASSERT_TRUE(platform::OpenAudio());
  const int rate = platform::AudioRate();
  ASSERT_GT(rate, 0);
  PlayThreeClicks();
  platform::CloseAudio();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");

  ExpectThreeClicks(ReadFile(output), rate);
}

// Waits (real time) until the device's rest is `resting`, doing the program thread's part.
bool SettlesTo(bool resting) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    platform::detail::SettleAudioDevice();
    if (platform::AudioDeviceResting() == resting) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(AudioDevice, AQuietDeviceRestsAndASoundWakesIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SelectBackend(platform::Backend::Real);
  ASSERT_TRUE(platform::OpenAudio());
  EXPECT_FALSE(platform::AudioDeviceResting());
  ASSERT_TRUE(SettlesTo(true)) << "nothing sounds: the device closes";
  EXPECT_TRUE(platform::AudioDeviceOpen()) << "for the program the device is still there";
  const int rate = platform::AudioRate();
  platform::Voice voice(
      platform::LoadSound(Level(static_cast<std::uint32_t>(rate), rate / 5, 900)));
  ASSERT_FALSE(voice.IsEmpty());
  voice.Play(1);
  EXPECT_FALSE(platform::AudioDeviceResting()) << "a sound wakes it at once";
  EXPECT_TRUE(voice.IsPlaying());
  // The sound plays to its end on the woken device, which then rests again.
  ASSERT_TRUE(SettlesTo(true));
  EXPECT_FALSE(voice.IsPlaying());
  // A looping sound keeps it awake; a paused one lets it rest.
  voice.Play(-1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  platform::detail::SettleAudioDevice();
  EXPECT_FALSE(platform::AudioDeviceResting());
  voice.Pause();
  ASSERT_TRUE(SettlesTo(true));
  voice.Resume();
  EXPECT_FALSE(platform::AudioDeviceResting());
  EXPECT_TRUE(voice.IsPlaying());
  platform::CloseAudio();
  EXPECT_FALSE(platform::AudioDeviceResting());
  unsetenv("SDL_AUDIODRIVER");
}

// A PulseAudio server of the test's own whose one sink writes what it plays into a pipe, at
// the program's rate and in real time; a reader keeps all of it in a file.
class PrivatePulseServer {
 public:
  PrivatePulseServer() : folder(testsupport::NewScratchFolder()) {
    std::filesystem::create_directories(folder / "run");
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
    const std::string socket = (folder / "native").string();
    const std::string pipe = (folder / "sink.fifo").string();
    server = Start(true, {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                          "--disallow-exit", "--use-pid-file=no", "-L",
                          "module-pipe-sink sink_name=vellora_test format=s16le rate=22050 "
                          "channels=2 use_system_clock_for_timing=yes file=" +
                              pipe,
                          "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
    unsetenv("SDL_AUDIODRIVER");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Answers() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    reader = Start(false, {"sh", "-c", "exec cat \"$0\" > \"$1\"", pipe, Played().string()});
  }
  ~PrivatePulseServer() {
    for (const pid_t child : {server, reader}) {
      if (child <= 0) continue;
      kill(child, SIGTERM);
      waitpid(child, nullptr, 0);
    }
    unsetenv("PULSE_SERVER");
  }
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  bool Answers() const { return Output("pactl info").find("Server Name") != std::string::npos; }
  // Whether the program has a stream on the server.
  bool ProgramPlays() const {
    return Output("pactl list sink-inputs").find("Tarnek's Vellora") != std::string::npos;
  }
  // What the sink plays from now on is what Recorded gives.
  void Record() { from = std::filesystem::file_size(Played()) / 4 * 4; }
  Bytes Recorded() const {
    // What was mixed comes out of the sink a buffer and the pipe's contents later.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Bytes all = ReadFile(Played());
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
  }

 private:
  std::filesystem::path Played() const { return folder / "played.raw"; }
  // The server keeps its runtime files in the test's folder.
  pid_t Start(bool isServer, const std::vector<std::string>& command) const {
    const pid_t child = fork();
    if (child == 0) {
      if (isServer) {
        setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
        setenv("HOME", folder.c_str(), 1);
      }
      std::vector<char*> argv;
      for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      std::freopen("/dev/null", "w", stderr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    return child;
  }
  static std::string Output(const std::string& command) {
    std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return {};
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
    pclose(pipe);
    return text;
  }

  std::filesystem::path folder;
  pid_t server = 0;
  pid_t reader = 0;
  std::size_t from = 0;
};

TEST_F(AudioDevice, APulseAudioServerPlaysTheMixAndTheStreamGoesWhileQuiet) {
  PrivatePulseServer pulse;
  ASSERT_TRUE(pulse.Answers()) << "the private PulseAudio server did not start";
  platform::SelectBackend(platform::Backend::Real);
  ASSERT_TRUE(platform::OpenAudio());
  EXPECT_EQ(platform::AudioRate(), 22050);
  EXPECT_TRUE(pulse.ProgramPlays()) << "the device is a stream on the server";

  pulse.Record();
  PlayThreeClicks();
  ExpectThreeClicks(pulse.Recorded(), 22050);

  // A second of silence takes the stream away; a sound brings it back and is heard.
  ASSERT_TRUE(SettlesTo(true));
  EXPECT_FALSE(pulse.ProgramPlays()) << "nothing of the program's wakes while it is quiet";
  pulse.Record();
  PlayThreeClicks();
  EXPECT_FALSE(platform::AudioDeviceResting());
  EXPECT_TRUE(pulse.ProgramPlays());
  ExpectThreeClicks(pulse.Recorded(), 22050);
  platform::CloseAudio();
  EXPECT_FALSE(pulse.ProgramPlays());
}
}  // namespace
