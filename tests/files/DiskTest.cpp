// A full disk and a read-only disk, real ones: a small tmpfs mounted in a mount namespace of its
// own (unshare), filled up or remounted read-only, under the folders of the save child. Each
// save must fail without touching what is stored, and the player be told once per kind of file
// with the disk's reason. Skipped where mount namespaces are not allowed (an ordinary user).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettings =
    "[HKEY_LOCAL_MACHINE\\Software\\Tarnek\\Scores]\n"
    "\"Vellora\"=string:\"c:\\\\tarnek\\\\VLScore.ini\\0\"\n";
constexpr const char* kScores = "[KlondikeNames]\nWinner0=Ann\n[Klondike]\nScores=5 \nTimes=9 \n";

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs the shell script with $1 the scratch folder and further arguments; its output.
std::string RunScript(const std::string& script, const std::vector<std::string>& args,
                      int* status) {
  std::string command = "unshare -m sh -c " + Quoted(script) + " sh";
  for (const auto& arg : args) command += " " + Quoted(arg);
  command += " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  *status = pclose(pipe);
  return out;
}

bool MountNamespacesWork() {
  int status = -1;
  RunScript("mount -t tmpfs none \"$1\"", {testsupport::NewScratchFolder().string()}, &status);
  return status == 0;
}

TEST(FullOrReadOnlyDisk, SavesFailHarmlesslyAndAreToldOncePerKind) {
  if (!MountNamespacesWork()) GTEST_SKIP() << "no mount namespaces here";
  const char* const script =
      "set -e\n"
      "mount -t tmpfs -o size=256k vellora-test \"$1\"\n"
      "mkdir -p \"$1/config/vellora\" \"$1/data/vellora\"\n"
      "printf '%s' \"$2\" > \"$1/config/vellora/settings.txt\"\n"
      "printf '%s' \"$3\" > \"$1/data/vellora/VLScore.ini\"\n"
      "if [ \"$4\" = full ]; then head -c 1000000 /dev/zero > \"$1/fill\" 2>/dev/null || true;\n"
      "else mount -o remount,ro \"$1\"; fi\n"
      "XDG_CONFIG_HOME=\"$1/config\" XDG_DATA_HOME=\"$1/data\" \"$5\" once\n"
      "echo '== settings'; cat \"$1/config/vellora/settings.txt\"\n"
      "echo '== scores'; cat \"$1/data/vellora/VLScore.ini\"\n"
      "echo '== files'; ls -A \"$1/config/vellora\"; ls -A \"$1/data/vellora\"\n";
  const struct {
    const char* mode;
    const char* reason;
  } cases[] = {{"full", "the disk is full"}, {"read-only", "the disk is read-only"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    int status = -1;
    const std::string out = RunScript(
        script,
        {testsupport::NewScratchFolder().string(), kSettings, kScores, c.mode, SAVE_CHILD_PATH},
        &status);
    ASSERT_EQ(status, 0) << out;
    std::vector<std::string> told;
    for (std::size_t at = out.find("told: "); at != std::string::npos;
         at = out.find("told: ", at + 1)) {
      told.push_back(out.substr(at, out.find('\n', at) - at));
    }
    ASSERT_EQ(told.size(), 2u) << out;
    EXPECT_EQ(told[0].rfind("told: Your settings could not be saved.", 0), 0u) << told[0];
    EXPECT_EQ(told[1].rfind("told: The top-ten table could not be saved.", 0), 0u) << told[1];
    for (const auto& text : told) EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    // What was stored is as it was, and nothing else was left.
    EXPECT_NE(
        out.find(std::string("== settings\n") + kSettings + "== scores\n" + kScores + "== files\n"),
        std::string::npos)
        << out;
    EXPECT_EQ(out.substr(out.find("== files\n")), "== files\nsettings.txt\nVLScore.ini\n");
  }
}

}  // namespace
