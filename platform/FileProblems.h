// Telling the player about files that could not be written or read: the settings, the top-ten
// tables, saved games, the install file. The writers report here; the program's shell shows each
// text in a message box. A failing kind of file is told once, not at every further write that
// fails, until a write of that kind succeeds again.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class StoredFile { Settings, Scores, SavedGame, InstallFile, Count };

// A write failed; `reason` is the plain account of the writer ("<path>: the disk is full").
void ReportWriteFailure(StoredFile what, std::string_view reason);
// A write succeeded: a later failure of that kind is told again.
void ReportWriteSuccess(StoredFile what);
// Something the player should know once about a file that was read (a damaged file kept aside).
void ReportFileNotice(StoredFile what, std::string_view notice);
// The same, told only the first time for its `key` (the notice itself when empty): for a problem
// that every further reading of the file would find again.
void ReportFileNoticeOnce(StoredFile what, std::string_view notice, std::string_view key = {});
// Whether a notice of that key has been told.
bool FileNoticeTold(std::string_view key);

// Who shows the texts. Texts reported before a handler is installed wait and are handed to it
// when it is; an empty function removes it.
void SetFileProblemHandler(std::function<void(const std::string& text)> handler);

namespace test {

// Every text reported since the last clear, oldest first, and the telling state reset.
const std::vector<std::string>& FileProblemsReported();
void ClearFileProblems();

}  // namespace test
}  // namespace platform
