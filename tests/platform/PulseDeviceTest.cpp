// The audio device on a PulseAudio server: a private one, started by the test, whose sink writes
// what it plays into a pipe. The test runs alone: the stream plays in real time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Backend.h"
#include "tests/platform/AudioDeviceChecks.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace audiochecks;

class PulseAudioDevice : public testing::Test {
 protected:
  void TearDown() override {
    platform::CloseAudio();
    platform::SelectBackend(platform::Backend::Test);
  }
};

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

TEST_F(PulseAudioDevice, PlaysTheMixAndTheStreamGoesWhileQuiet) {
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
