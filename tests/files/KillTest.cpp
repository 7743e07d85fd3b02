// Saving under fire: a child process saves the settings (or a top-ten table, or Deckforge its
// deck files) without pause and is killed with SIGKILL at a random moment of its saving, many
// times over. After every kill
// the file must be one whole version, old or new, never a mix or a part; after the next start
// no temporary file may be left. The checks read the files with the readers of their formats.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 120;

struct Folders {
  fs::path config, data;
};

// Starts the child with its own folders; returns its pid, with a pipe to its ready byte.
pid_t StartChild(const Folders& folders, const char* mode, int* readyFd) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    setenv("XDG_CONFIG_HOME", folders.config.parent_path().c_str(), 1);
    setenv("XDG_DATA_HOME", folders.data.parent_path().c_str(), 1);
    execl(SAVE_CHILD_PATH, SAVE_CHILD_PATH, mode, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  *readyFd = pipeFds[0];
  return pid;
}

// Runs the child in `mode` and kills it a random 0 to 20 ms after its first save.
void RunAndKill(const Folders& folders, const char* mode, std::mt19937& random) {
  int ready = -1;
  const pid_t pid = StartChild(folders, mode, &ready);
  ASSERT_GT(pid, 0);
  char byte = 0;
  ASSERT_EQ(read(ready, &byte, 1), 1) << "the child did not save";
  close(ready);
  std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

void RunToEnd(const Folders& folders, const char* mode) {
  int ready = -1;
  const pid_t pid = StartChild(folders, mode, &ready);
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  close(ready);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The generation every piece of "N;N;N;..." holds, or -1 when they differ.
long OneGeneration(const std::string& pad) {
  long seen = -2;
  std::size_t start = 0;
  while (start < pad.size()) {
    const std::size_t end = pad.find(';', start);
    if (end == std::string::npos) return -1;
    const long n = std::atol(pad.substr(start, end - start).c_str());
    if (seen != -2 && n != seen) return -1;
    seen = n;
    start = end + 1;
  }
  return seen;
}

Folders MakeFolders() {
  const fs::path root = testsupport::NewScratchFolder();
  Folders folders{root / "config" / "vellora", root / "data" / "vellora"};
  fs::create_directories(folders.config);
  fs::create_directories(folders.data);
  return folders;
}

// Kills the child in `mode` again and again. After each kill `generation` reads the file: the
// generation of the one whole version it holds, or 0 when it holds no whole version; it may never
// go back. Then a start of the program must leave nothing but the file in its folder.
void KillRepeatedly(const Folders& folders, const char* mode, const fs::path& file, unsigned seed,
                    const std::function<long()>& generation) {
  std::mt19937 random(seed);
  long last = 0;
  int leftoversSeen = 0;
  for (int i = 0; i < kKills; ++i) {
    RunAndKill(folders, mode, random);
    const long n = generation();
    ASSERT_GT(n, 0) << "kill " << i;
    ASSERT_GE(n, last) << "kill " << i;
    last = n;
    leftoversSeen += static_cast<int>(Names(file.parent_path()).size()) - 1;
  }
  RunToEnd(folders, "open");
  EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{file.filename().string()});
  std::printf("%s: %d kills, generation %ld, %d leftover names seen right after a kill\n", mode,
              kKills, last, leftoversSeen);
}

TEST(KillDuringSave, TheSettingsFileIsAlwaysOneWholeVersion) {
  const Folders folders = MakeFolders();
  const fs::path file = folders.config / "settings.txt";
  KillRepeatedly(folders, "settings", file, 20261219, [&]() -> long {
    const auto text = platform::ReadWholeFile(file);
    std::size_t unread = 0;
    const auto keys = platform::settings_format::Parse(text.value_or(""), &unread);
    long count = -1, pad = -1;
    for (const auto& key : keys) {
      for (const auto& value : key.values) {
        const std::string data(value.data.begin(), value.data.end());
        if (value.name == "Count") count = std::atol(data.c_str());
        if (value.name == "Pad") pad = OneGeneration(data.substr(0, data.size() - 1));
      }
    }
    // Count is saved before Pad: a whole file holds the same generation, or Count one ahead.
    EXPECT_EQ(unread, 0u);
    EXPECT_TRUE(pad > 0 && (count == pad || count == pad + 1)) << count << "/" << pad;
    return text && unread == 0 && pad > 0 && (count == pad || count == pad + 1) ? count : 0;
  });
}

TEST(KillDuringSave, TheScoreFileIsAlwaysOneWholeVersion) {
  const Folders folders = MakeFolders();
  const fs::path file = folders.data / "VLScore.ini";
  // Other tables that every save must carry over untouched, and that make each save longer.
  {
    std::ofstream out(file);
    for (int t = 0; t < 2000; ++t) out << "[Other" << t << "]\nScores=1 2 3 \nTimes=4 5 6 \n";
  }
  KillRepeatedly(folders, "scores", file, 19122026, [&]() -> long {
    platform::ProfileDocument document;
    document.Load(file, false);
    // The names, scores and times of one save, all together.
    const std::string scores(document.Value("Klondike", "Scores").value_or(""));
    const long n = std::atol(scores.c_str());
    std::string expected, names;
    for (int e = 0; e < 10; ++e) {
      expected += std::to_string(n) + " ";
      names += "Winner" + std::to_string(e) + "=Gen" + std::to_string(n) + '\0';
    }
    expected.pop_back();  // a value is read without its trailing blank
    const bool whole = scores == expected &&
                       document.Value("Klondike", "Times").value_or("") == expected &&
                       document.SectionLines("KlondikeNames") == names &&
                       document.Value("Other1999", "Times").value_or("") == "4 5 6";
    EXPECT_TRUE(whole) << document.Text().substr(document.Text().size() - 300);
    return whole ? n : 0;
  });
}

// Deckforge converting many sheets over older deck files, killed at a random moment: every deck
// file is the old one or the new one, whole, and the next run leaves nothing but the sheets and
// their deck files, whatever the killed runs left.
TEST(KillDuringSave, DeckforgesDeckFilesAreAlwaysWholeAndItsLeftoversGo) {
  constexpr int kSheets = 20;
  const fs::path folder = testsupport::NewScratchFolder();
  const auto sheet =
      platform::ReadWholeFile(testsupport::SourcePath("tests/deckforge/fixtures/sheet.jpg"));
  ASSERT_TRUE(sheet);
  const std::string deck = std::string("\x01\x00\x00\x00", 4) + *sheet;
  std::vector<std::string> args = {DECKFORGE_PATH};
  std::vector<std::string> expected;
  for (int i = 0; i < kSheets; ++i) {
    const std::string name = "s" + std::to_string(100 + i);
    std::ofstream(folder / (name + ".jpg"), std::ios::binary) << *sheet;
    std::ofstream(folder / (name + ".tc"), std::ios::binary) << "old deck " << i;
    args.push_back((folder / (name + ".jpg")).string());
    expected.push_back(name + ".jpg");
    expected.push_back(name + ".tc");
  }
  std::sort(expected.begin(), expected.end());
  const auto start = [&]() {
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(DECKFORGE_PATH, argv.data());
      _exit(127);
    }
    return pid;
  };
  const auto oldDecks = [&]() {
    for (int s = 0; s < kSheets; ++s) {
      std::ofstream(folder / ("s" + std::to_string(100 + s) + ".tc"), std::ios::binary)
          << "old deck " << s;
    }
  };
  // One whole run first: how long converting them all takes, so that the kills fall inside it.
  const auto began = std::chrono::steady_clock::now();
  pid_t pid = start();
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto runMicroseconds =
      std::max<long long>(1000, std::chrono::duration_cast<std::chrono::microseconds>(
                                    std::chrono::steady_clock::now() - began)
                                    .count());
  std::mt19937 random(20261219);
  int leftoversSeen = 0, killed = 0;
  for (int i = 0; i < kKills; ++i) {
    oldDecks();
    pid = start();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % runMicroseconds));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    killed += WIFSIGNALED(status) ? 1 : 0;
    for (int s = 0; s < kSheets; ++s) {
      const auto text = platform::ReadWholeFile(folder / ("s" + std::to_string(100 + s) + ".tc"));
      ASSERT_TRUE(text && (*text == deck || *text == "old deck " + std::to_string(s)))
          << "kill " << i << ", deck file " << s;
    }
    leftoversSeen += static_cast<int>(Names(folder).size()) - 2 * kSheets;
  }
  oldDecks();
  pid = start();
  ASSERT_GT(pid, 0);
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(Names(folder), expected);
  std::printf(
      "deckforge: %d kills (%d before it ended), %d leftover names seen right after a "
      "kill\n",
      kKills, killed, leftoversSeen);
}

}  // namespace
