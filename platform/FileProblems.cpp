// The texts about failed writes and damaged files, each told once, and their hand-off to the
// shell's message box.
#include "platform/FileProblems.h"

#include <mutex>
#include <set>

namespace platform {
namespace {

// Builds the messages about failed writes and unreadable files and passes them to one handler. A
// write failure is told once per kind of file until a success clears its flag; a notice told once
// leaves its key in a set. Tell records each text, then calls the handler or, while there is none,
// queues the text for SetFileProblemHandler to deliver.
struct State {
  std::recursive_mutex mutex;
  bool told[static_cast<int>(StoredFile::Count)] = {};
  // The transparent comparison lets FileNoticeTold search by string_view without building a
  // string.
  std::set<std::string, std::less<>> noticesTold;
  std::vector<std::string> waiting;
  std::vector<std::string> reported;
  std::function<void(const std::string&)> handler;
};

State& S() {
  static State state;
  return state;
}

const char* Opening(StoredFile what) {
  switch (what) {
    case StoredFile::Settings:
      return "Your settings could not be saved.";
    case StoredFile::Scores:
      return "The top-ten table could not be saved.";
    case StoredFile::SavedGame:
      return "Your game could not be saved.";
    case StoredFile::InstallFile:
      return "The install file could not be saved.";
    case StoredFile::Count:
      break;
  }
  return "";
}

const char* Consequence(StoredFile what) {
  switch (what) {
    case StoredFile::Settings:
      return "The program goes on with your changes, but they will be lost when it ends.";
    case StoredFile::Scores:
      return "The new entry is kept only until the program ends.";
    case StoredFile::SavedGame:
      return "The game goes on; nothing that was saved before was lost.";
    case StoredFile::InstallFile:
      return "The program goes on with the install folder it starts with.";
    case StoredFile::Count:
      break;
  }
  return "";
}

void Tell(std::string text) {
  State& s = S();
  // A copy taken under the lock, so replacing the handler while a box is open does not destroy the
  // function being run.
  std::function<void(const std::string&)> handler;
  {
    std::lock_guard lock(s.mutex);
    s.reported.push_back(text);
    if (!s.handler) {
      s.waiting.push_back(std::move(text));
      return;
    }
    handler = s.handler;
  }
  // The box is modal; no lock is held while it is shown.
  handler(text);
}

}  // namespace

void ReportWriteFailure(StoredFile what, std::string_view reason) {
  {
    std::lock_guard lock(S().mutex);
    bool& told = S().told[static_cast<int>(what)];
    if (told) return;
    // Set before Tell, so the same failure arising while the box is shown does not open another.
    told = true;
  }
  Tell(std::string(Opening(what)) + "\n\n" + std::string(reason) + ".\n\n" + Consequence(what));
}

// Re-arms the report: the next failed write of this kind is told again.
void ReportWriteSuccess(StoredFile what) {
  std::lock_guard lock(S().mutex);
  S().told[static_cast<int>(what)] = false;
}

void ReportFileNotice(StoredFile what, std::string_view notice) {
  const char* opening = what == StoredFile::Settings      ? "Your settings file could not be read."
                        : what == StoredFile::Scores      ? "The score file could not be read."
                        : what == StoredFile::InstallFile ? "The install file could not be read."
                                                          : "The saved game could not be read.";
  Tell(std::string(opening) + "\n\n" + std::string(notice));
}

void ReportFileNoticeOnce(StoredFile what, std::string_view notice, std::string_view key) {
  {
    std::lock_guard lock(S().mutex);
    // Without a key the notice text itself is the key; with one, differing texts count as the same
    // notice.
    if (!S().noticesTold.emplace(key.empty() ? notice : key).second) return;
  }
  ReportFileNotice(what, notice);
}

bool FileNoticeTold(std::string_view key) {
  std::lock_guard lock(S().mutex);
  return S().noticesTold.find(key) != S().noticesTold.end();
}

void SetFileProblemHandler(std::function<void(const std::string& text)> handler) {
  std::vector<std::string> waiting;
  {
    std::lock_guard lock(S().mutex);
    S().handler = handler;
    // An empty handler leaves the queue alone, and later texts join it until a real handler is
    // set.
    if (handler) waiting.swap(S().waiting);
  }
  // Delivered oldest first, on the caller's thread and after the lock is released, as the handler
  // may block.
  for (const std::string& text : waiting) handler(text);
}

namespace test {

const std::vector<std::string>& FileProblemsReported() { return S().reported; }

// The handler stays installed; only the records, the queue and the told marks are reset.
void ClearFileProblems() {
  std::lock_guard lock(S().mutex);
  S().reported.clear();
  S().waiting.clear();
  S().noticesTold.clear();
  for (bool& told : S().told) told = false;
}

}  // namespace test
}  // namespace platform
