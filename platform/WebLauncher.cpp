// The browser launcher on posix_spawnp.
#include "platform/WebLauncher.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/Backend.h"

extern char** environ;

namespace platform {
namespace {

struct LaunchLog {
  std::mutex lock;
  std::vector<std::string> addresses;
  bool real = false;
};

LaunchLog& Log() {
  static LaunchLog log;
  return log;
}

// Waits for one child on a thread of its own: the user-interface thread never blocks on the
// browser, and only this child's status is collected (other children keep theirs).
void Reap(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {
    }
  }).detach();
}

// How long a handler that cannot open anything has to say so by its exit status. xdg-open
// finds no browser within a few milliseconds; one that works hands over or keeps running.
constexpr auto kFailureWindow = std::chrono::milliseconds(400);
constexpr auto kPollStep = std::chrono::milliseconds(10);

int Spawn(const std::string& address) {
  const char* program = "xdg-open";
  std::string programArg = program;
  std::string addressArg = address;
  char* argv[] = {programArg.data(), addressArg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return 0;
  const auto until = std::chrono::steady_clock::now() + kFailureWindow;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == -1 && errno == EINTR) continue;
    if (done == pid) {
      const bool opened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      return opened ? static_cast<int>(pid) : 0;
    }
    if (done == -1) return static_cast<int>(pid);  // not ours to wait for any more
    std::this_thread::sleep_for(kPollStep);
  }
  Reap(pid);
  return static_cast<int>(pid);
}

}  // namespace

int OpenWebPage(std::string_view address) {
  if (address.empty()) return 0;
  const std::string copy(address);
  if (IsTestBackend()) {
    std::lock_guard<std::mutex> guard(Log().lock);
    Log().addresses.push_back(copy);
    if (!Log().real) return kWebPageRecorded;
  }
  return Spawn(copy);
}

namespace test {

const std::vector<std::string>& WebPagesOpened() { return Log().addresses; }

void ClearWebPagesOpened() {
  std::lock_guard<std::mutex> guard(Log().lock);
  Log().addresses.clear();
}

void SetRealWebLaunches(bool real) {
  std::lock_guard<std::mutex> guard(Log().lock);
  Log().real = real;
}

}  // namespace test
}  // namespace platform
