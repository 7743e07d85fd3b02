// The file open and save dialogs, drawn by the dialog kit: a folder view filtered by the chosen
// pattern (matched ignoring case), folder navigation ("[..]", "[folder]", the Up button, or a
// folder typed into the name field), a name field, and the checks the flags ask for.
//
// Paths: the start folder may be a stored program path ("c:\tarnek") or a real one; the result is
// always a real path. Both separators are accepted in a typed name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Messages.h"

namespace platform {

enum OpenFileFlags : unsigned {
  OfnOverwritePrompt = 0x00000002,  // save: ask before replacing a file
  OfnPathMustExist = 0x00000800,    // the folder of a typed name must exist
  OfnFileMustExist = 0x00001000,    // open: the file must exist
  OfnLongNames = 0x00200000,        // always so here
};

enum CommDlgError : unsigned {
  CdErrNone = 0,                  // cancelled, or no error
  FnErrSubclassFailure = 0x3001,  // the dialog could not be made
  FnErrInvalidFilename = 0x3002,  // the proposed name is not a valid file name
  FnErrBufferTooSmall = 0x3003,   // the chosen name or path is longer than the caller allows
};

struct FileFilter {
  std::string description;  // "Saved Game Files"
  std::string patterns;     // "*.tsc", several separated by ';'
};

struct OpenFileName {
  Window* owner = nullptr;
  std::vector<FileFilter> filters;
  int filterIndex = 1;  // 1-based; the one shown first, and the one chosen on return
  std::string initialDir;
  std::string defaultExtension;  // without the dot, added to a typed name without extension
  std::string title;             // empty: "Open" or "Save As"
  unsigned flags = 0;
  std::string file;            // in: the proposed name; out: the chosen full path
  std::size_t maxFile = 260;   // the name field's room in characters, its terminating zero included
  std::size_t maxPath = 4096;  // the full path's room, its terminating zero included
  // Out:
  std::string fileTitle;          // the chosen file's name with its extension
  std::size_t fileOffset = 0;     // where the name starts in file
  std::size_t fileExtension = 0;  // where the extension starts in file (after the dot), 0 for none
};

// True when the player chose a file; false for Cancel and for the errors of CommDlgExtendedError.
bool GetOpenFileName(OpenFileName& ofn);
bool GetSaveFileName(OpenFileName& ofn);
// The reason of the last false answer; CdErrNone for a cancel.
unsigned CommDlgExtendedError();

// Whether name matches a pattern list such as "*.tc;*.tsc", ignoring ASCII case.
bool MatchesFilter(std::string_view name, std::string_view patterns);

// Control ids of the dialog, for scripts.
enum FileDialogItem : int {
  FdFolder = 1101,
  FdUp = 1102,
  FdList = 1120,
  FdFilter = 1136,
  FdName = 1152,
};

}  // namespace platform
