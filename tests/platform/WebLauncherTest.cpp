// The browser launcher with a stub xdg-open first on PATH: the stub writes the arguments it got
// into a file, so the test sees exactly what the launcher passed, and the launched process must
// be gone (reaped, not a zombie) once it has finished.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/WebLauncher.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// The stub: the argument count, then each argument ended by a zero byte; written beside and
// renamed, so the file is complete once it exists.
constexpr const char* kStub =
    "#!/bin/sh\n"
    "out=\"$(dirname \"$0\")/argv\"\n"
    "printf '%s\\n' \"$#\" > \"$out.part\"\n"
    "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$out.part\"; done\n"
    "mv \"$out.part\" \"$out\"\n";

class WebLauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::NewScratchFolder();
    const fs::path stub = dir / "xdg-open";
    std::ofstream(stub) << kStub;
    fs::permissions(stub, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath = path != nullptr ? path : "";
    setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    platform::test::SetRealWebLaunches(true);
    platform::test::ClearWebPagesOpened();
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    platform::test::SetRealWebLaunches(false);
  }

  // The arguments the stub recorded; empty when it did not run within a few seconds.
  std::vector<std::string> RecordedArguments() const {
    const fs::path file = dir / "argv";
    for (int i = 0; i < 500 && !fs::exists(file); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file, std::ios::binary);
    std::string count;
    std::getline(in, count);
    std::vector<std::string> args;
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    if (count != std::to_string(args.size())) args.push_back("<count " + count + ">");
    return args;
  }

  // Whether the process is gone from the process table: finished and collected.
  static bool Reaped(int pid) {
    const fs::path proc = "/proc/" + std::to_string(pid);
    for (int i = 0; i < 500 && fs::exists(proc); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !fs::exists(proc);
  }

  fs::path dir;
  std::string oldPath;
};

TEST_F(WebLauncherTest, TheAddressArrivesAsTheOnlyArgumentAndNoShellSeesIt) {
  const std::vector<std::string> addresses = {
      "https://www.example.com/vellora/",
      // Blanks, a command separator, a substitution and quotes stay inside the one argument.
      "https://www.example.com/a b;touch " + (dir / "pwned").string() + " $(id) 'q\" -h",
  };
  for (const std::string& address : addresses) {
    fs::remove(dir / "argv");
    const int pid = platform::OpenWebPage(address);
    ASSERT_GT(pid, 0);
    EXPECT_EQ(RecordedArguments(), std::vector<std::string>{address});
    EXPECT_TRUE(Reaped(pid)) << "process " << pid << " was left behind";
  }
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_EQ(platform::test::WebPagesOpened(), addresses);
}

TEST_F(WebLauncherTest, NothingStartsWithoutAnAddressOrWithoutAHandler) {
  EXPECT_EQ(platform::OpenWebPage(""), 0);
  setenv("PATH", (dir / "nothing-here").c_str(), 1);
  EXPECT_EQ(platform::OpenWebPage("https://www.example.com/"), 0);
}

TEST_F(WebLauncherTest, AHandlerThatFailsAtOnceOpenedNothing) {
  const struct {
    const char* script;
    bool started;
  } handlers[] = {
      {"#!/bin/sh\necho 'xdg-open: no method available' >&2\nexit 3\n", false},
      {"#!/bin/sh\nkill -9 $$\n", false},
      {"#!/bin/sh\nexit 0\n", true},
      {"#!/bin/sh\nsleep 1\n", true},  // a browser that keeps running
  };
  for (const auto& h : handlers) {
    SCOPED_TRACE(h.script);
    std::ofstream(dir / "xdg-open", std::ios::trunc) << h.script;
    const int pid = platform::OpenWebPage("https://www.example.com/");
    if (h.started) {
      EXPECT_GT(pid, 0);
      EXPECT_TRUE(Reaped(pid)) << "process " << pid << " was left behind";
    } else {
      EXPECT_EQ(pid, 0);
    }
  }
}

TEST(WebLauncherTestBackend, RecordsWithoutStartingAnything) {
  platform::test::ClearWebPagesOpened();
  EXPECT_EQ(platform::OpenWebPage("https://www.example.com/"), platform::kWebPageRecorded);
  EXPECT_EQ(platform::test::WebPagesOpened(), std::vector<std::string>{"https://www.example.com/"});
}

}  // namespace
