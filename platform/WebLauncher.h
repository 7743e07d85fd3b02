// The web browser: a web address opened with the desktop's default handler. The handler is
// `xdg-open`, found on PATH and started with an argument vector (never through a shell), so an
// address reaches it as one argument whatever it holds. The program does not wait for it; a
// watcher thread collects its exit status, so no finished child is left behind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What OpenWebPage gives on the test backend when it only recorded the address.
inline constexpr int kWebPageRecorded = -1;

// Starts the default browser on `address`. The process id of the started handler, or 0 when it
// could not be started (an empty address, no xdg-open, or one that ended at once with a failure:
// the launcher waits a moment for that). On the test backend nothing is started unless the test
// asked for real launches; the address is recorded and kWebPageRecorded given.
int OpenWebPage(std::string_view address);

namespace test {
// Every address OpenWebPage was given, oldest first.
const std::vector<std::string>& WebPagesOpened();
void ClearWebPagesOpened();
// Lets OpenWebPage start the real handler on the test backend too (off at start).
void SetRealWebLaunches(bool real);
}  // namespace test

}  // namespace platform
