// The file dialogs: the folder view, navigation and the checks of a chosen name.
#include "platform/FileDialog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/Dialog.h"
#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Runs a modal open or save dialog over one FileDialogState that lives in Run. Run checks the
// proposed name, picks the start folder and pattern, and hands the dialog's messages to Proc. Proc
// sends folder moves to Navigate, which refills the list through Fill, and sends OK or a
// double-clicked file to Accept. Accept writes the choice into the caller's OpenFileName and ends
// the dialog; after any other ending Run restores the proposed name and sets gLastError where
// there was an error.
constexpr std::size_t kMaxEntries = 5000;
constexpr std::size_t kFolderChars = 48;

unsigned gLastError = CdErrNone;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only the latest '*' is remembered: on a mismatch it swallows one more character and matching
// resumes behind it. With "a.tsc.tsc" and "*.tsc" the pattern runs out at the second dot, the star
// grows, and the second ".tsc" then matches to the end.
bool Glob(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Accepts 1 to 255 bytes without control characters. The cast matters where char is signed: UTF-8
// bytes from 0x80 up would be negative there and count as control characters.
bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

struct Entry {
  std::string name;
  bool folder;
};

struct FileDialogState {
  OpenFileName* ofn;
  bool save;
  fs::path folder;
  std::string pattern;
  // Fill adds the list box rows in this same order, so a selected row serves as an index here; the
  // two must change together.
  std::vector<Entry> entries;  // as listed
  // Set by Accept, which then ends with IdCancel; it lets Run tell this case from a real cancel.
  bool tooSmall = false;
  std::string caption;
};

// Keeps the end of a long path: of 60 characters the last 45 remain, which with the three dots
// makes 48.
std::string Shown(const fs::path& folder) {
  std::string text = folder.string();
  if (text.size() > kFolderChars) text = "..." + text.substr(text.size() - kFolderChars + 3);
  return text;
}

void Fill(HDialog h, FileDialogState& s) {
  s.entries.clear();
  std::vector<Entry> folders, files;
  std::error_code error;
  // The error_code overloads keep an unreadable folder from throwing; the list then shows what was
  // read before the error, perhaps only "..".
  for (fs::directory_iterator it(s.folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden files, as the file managers do
    std::error_code ignored;
    if (it->is_directory(ignored)) {
      folders.push_back({name, true});
    } else if (MatchesFilter(name, s.pattern)) {
      files.push_back({name, false});
    }
    // The limit applies before sorting, so in a larger folder the directory's own order decides
    // which entries are listed.
    if (folders.size() + files.size() >= kMaxEntries) break;
  }
  auto byName = [](const Entry& a, const Entry& b) {
    return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
  };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  if (s.folder.has_parent_path() && s.folder != s.folder.root_path())
    s.entries.push_back({"..", true});
  s.entries.insert(s.entries.end(), folders.begin(), folders.end());
  s.entries.insert(s.entries.end(), files.begin(), files.end());
  ListBoxReset(h, FdList);
  for (const Entry& e : s.entries) ListBoxAdd(h, FdList, e.folder ? "[" + e.name + "]" : e.name);
  SetDlgItemText(h, FdFolder, Shown(s.folder));
  EnableDlgItem(h, FdUp, s.folder != s.folder.root_path());
}

// Resolving the path turns "/a/b/.." into "/a", which is how the ".." row works. A target that is
// no folder leaves the view as it was.
void Navigate(HDialog h, FileDialogState& s, const fs::path& to) {
  std::error_code error;
  fs::path target = fs::weakly_canonical(to, error);
  if (error || !fs::is_directory(target, error)) return;
  s.folder = target;
  Fill(h, s);
}

fs::path StartFolder(const std::string& initial) {
  fs::path folder = initial.empty() ? DataFolder() : MapProgramPath(initial);
  std::error_code error;
  if (folder.is_relative()) folder = fs::absolute(folder, error);
  // The program's own folders are made when missing; any other folder falls back to the
  // nearest one that exists.
  const std::string data = DataFolder().string();
  if (!fs::is_directory(folder, error) && folder.string().rfind(data, 0) == 0) {
    fs::create_directories(folder, error);
  }
  // The root is its own parent, so the last test is what ends the climb there.
  while (!fs::is_directory(folder, error) && folder.has_parent_path() &&
         folder != folder.root_path()) {
    folder = folder.parent_path();
  }
  if (!fs::is_directory(folder, error)) folder = DataFolder();
  return fs::weakly_canonical(folder, error);
}

int Ask(FileDialogState& s, const std::string& text, unsigned flags) {
  return MessageBox(s.ofn->owner, text, s.caption, flags);
}

// The OK button: a folder is entered, a pattern filters, a file name is checked and chosen.
void Accept(HDialog h, FileDialogState& s) {
  std::string typed = DlgItemText(h, FdName);
  std::replace(typed.begin(), typed.end(), '\\', '/');
  // With no name typed, OK enters the selected folder; Navigate also handles "..".
  if (typed.empty()) {
    const int selected = ListBoxSelection(h, FdList);
    if (selected >= 0 && s.entries[static_cast<std::size_t>(selected)].folder) {
      Navigate(h, s, s.folder / s.entries[static_cast<std::size_t>(selected)].name);
    }
    return;
  }
  if (typed.find_first_of("*?") != std::string::npos) {
    // The typed pattern replaces the filter until another is typed or the dialog ends. It goes
    // through MatchesFilter, so a list with ';' works too.
    s.pattern = typed;
    Fill(h, s);
    SetDlgItemText(h, FdName, "");
    return;
  }
  fs::path path = typed[0] == '/' ? fs::path(typed) : s.folder / typed;
  std::error_code error;
  // This has to precede the name checks, which would refuse an existing folder typed as "sub/".
  if (fs::is_directory(path, error)) {
    Navigate(h, s, path);
    SetDlgItemText(h, FdName, "");
    return;
  }
  std::string name = path.filename().string();
  if (!ValidName(name) || typed.back() == '/') {
    Ask(s, typed + "\nThe file name is not valid.", MbOk | MbIconExclamation);
    return;
  }
  // "game" with the extension "tsc" becomes "game.tsc", while "game.1" stays. It is done before
  // the existence tests, so that they and the replace question concern the file finally returned.
  if (!s.ofn->defaultExtension.empty() && name.find('.') == std::string::npos) {
    name += "." + s.ofn->defaultExtension;
    path.replace_filename(name);
  }
  const fs::path folder = path.parent_path();
  if ((s.ofn->flags & OfnPathMustExist) && !fs::is_directory(folder, error)) {
    Ask(s, folder.string() + "\nThe folder does not exist.\nCheck the path and try again.",
        MbOk | MbIconExclamation);
    return;
  }
  const bool exists = fs::exists(path, error);
  if (!s.save && (s.ofn->flags & OfnFileMustExist) && !exists) {
    Ask(s, name + "\nFile not found.\nCheck the file name and try again.",
        MbOk | MbIconExclamation);
    return;
  }
  if (s.save && (s.ofn->flags & OfnOverwritePrompt) && exists &&
      Ask(s, name + " already exists.\nDo you want to replace it?", MbYesNo | MbIconExclamation) !=
          IdYes) {
    return;
  }
  // Only the folder is resolved; the name stays as checked even if the file is a link. The text
  // thus ends with name, which the offsets below rely on.
  const fs::path full = fs::weakly_canonical(folder, error) / name;
  const std::string text = error ? path.string() : full.string();
  // The added 1 is the terminating zero: a maxFile of 260 admits names of up to 259 bytes.
  if (name.size() + 1 > s.ofn->maxFile || text.size() + 1 > s.ofn->maxPath) {
    s.tooSmall = true;
    EndDialog(h, IdCancel);
    return;
  }
  s.ofn->file = text;
  s.ofn->fileTitle = name;
  // For "/data/game.tsc" the name starts at 14 - 8 = 6 and the extension at 6 + 4 + 1 = 11.
  s.ofn->fileOffset = text.size() - name.size();
  const std::size_t dot = name.rfind('.');
  s.ofn->fileExtension = dot == std::string::npos ? 0 : s.ofn->fileOffset + dot + 1;
  EndDialog(h, IdOk);
}

LResult Proc(FileDialogState& s, HDialog h, std::uint32_t message, WParam wParam) {
  if (message == WmInitDialog) {
    const auto& filters = s.ofn->filters;
    if (!filters.empty()) {
      // An index out of range selects the nearest filter: with three filters, 0 gives the first
      // and 9 the third.
      const std::size_t i = static_cast<std::size_t>(
          std::clamp(s.ofn->filterIndex, 1, static_cast<int>(filters.size())) - 1);
      SetDlgItemText(h, FdFilter, filters[i].description + " (" + filters[i].patterns + ")");
    } else {
      SetDlgItemText(h, FdFilter, "All Files (*)");
    }
    Fill(h, s);
    SetDlgItemText(h, FdName, s.ofn->file);
    // One character is held back for the terminating zero, but the limit never drops below 1.
    LimitDlgItemText(h, FdName, s.ofn->maxFile > 1 ? s.ofn->maxFile - 1 : 1);
    SetDlgItemFocus(h, FdName);
    return 0;
  }
  if (message != WmCommand) return 0;
  const int id = LowWord(wParam);
  const int code = HighWord(wParam);
  if (id == IdOk) {
    Accept(h, s);
  } else if (id == IdCancel) {
    EndDialog(h, IdCancel);
  } else if (id == FdUp) {
    Navigate(h, s, s.folder.parent_path());
  } else if (id == FdList && (code == LbnSelChange || code == LbnDblClk)) {
    const int selected = ListBoxSelection(h, FdList);
    if (selected < 0) return 1;
    // A copy, because Navigate clears and refills s.entries.
    const Entry entry = s.entries[static_cast<std::size_t>(selected)];
    // This must come before the double-click is handled, since Accept reads the file's name from
    // the field.
    if (!entry.folder) SetDlgItemText(h, FdName, entry.name);
    if (code == LbnDblClk) {
      if (entry.folder) {
        Navigate(h, s, s.folder / entry.name);
      } else {
        Accept(h, s);
      }
    }
  }
  return 1;
}

// The values follow the member order of DialogTemplate and ControlTemplate, so a member inserted
// there shifts them. Sizes are dialog units: the list spans 7 to 274 of 281, leaving equal
// margins.
DialogTemplate Layout(const std::string& caption, bool save) {
  return {caption,
          281,
          158,
          "MS Sans Serif",
          8,
          {{ControlKind::Static, -1, save ? "Save &in:" : "Look &in:", 7, 8, 40, 8},
           {ControlKind::Static, FdFolder, "", 50, 6, 188, 12, CsSunken | CsNoPrefix},
           {ControlKind::Button, FdUp, "&Up", 244, 5, 30, 14},
           {ControlKind::ListBox, FdList, "", 7, 24, 267, 90},
           {ControlKind::Static, -1, "File &name:", 7, 122, 46, 8},
           {ControlKind::Edit, FdName, "", 55, 120, 160, 12},
           {ControlKind::Button, IdOk, save ? "&Save" : "&Open", 224, 119, 50, 14, CsDefault},
           {ControlKind::Static, -1, "Files of type:", 7, 140, 46, 8},
           {ControlKind::Static, FdFilter, "", 55, 138, 160, 12, CsSunken | CsNoPrefix},
           {ControlKind::Button, IdCancel, "Cancel", 224, 137, 50, 14}}};
}

bool Run(OpenFileName& ofn, bool save) {
  gLastError = CdErrNone;
  // An empty proposal is allowed; otherwise only the part after the folder is checked, before any
  // dialog appears.
  if (!ofn.file.empty() && !ValidName(FileNamePart(ofn.file))) {
    gLastError = FnErrInvalidFilename;
    return false;
  }
  FileDialogState state{&ofn, save, StartFolder(ofn.initialDir), "*", {}, false, {}};
  if (!ofn.filters.empty()) {
    const int i = std::clamp(ofn.filterIndex, 1, static_cast<int>(ofn.filters.size()));
    ofn.filterIndex = i;
    state.pattern = ofn.filters[static_cast<std::size_t>(i - 1)].patterns;
  }
  state.caption = !ofn.title.empty() ? ofn.title : (save ? "Save As" : "Open");
  const std::string proposed = ofn.file;
  // Proc copies this field into the name box, so the folder part is dropped here; the full
  // proposal returns below unless a file is chosen.
  ofn.file = std::string(FileNamePart(proposed));
  const LResult result = DialogBox(
      ofn.owner, Layout(state.caption, save),
      [&state](HDialog h, std::uint32_t m, WParam w, LParam) { return Proc(state, h, m, w); });
  if (result == IdOk) return true;
  if (result < 0) gLastError = FnErrSubclassFailure;
  if (state.tooSmall) gLastError = FnErrBufferTooSmall;
  ofn.file = proposed;
  return false;
}

}  // namespace

// Splits the list at ';' and trims spaces, so "*.tc; *.tsc" works. Empty pieces match nothing, and
// so does an empty list.
bool MatchesFilter(std::string_view name, std::string_view patterns) {
  std::size_t start = 0;
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string_view::npos) end = patterns.size();
    std::string_view pattern = patterns.substr(start, end - start);
    while (!pattern.empty() && pattern.front() == ' ') pattern.remove_prefix(1);
    while (!pattern.empty() && pattern.back() == ' ') pattern.remove_suffix(1);
    // "*.*" means every file, also those without a dot, as on Windows.
    if (pattern == "*.*" || (!pattern.empty() && Glob(name, pattern))) return true;
    // After the last piece this is one past the size, which ends the loop.
    start = end + 1;
  }
  return false;
}

bool GetOpenFileName(OpenFileName& ofn) { return Run(ofn, false); }

bool GetSaveFileName(OpenFileName& ofn) { return Run(ofn, true); }

unsigned CommDlgExtendedError() { return gLastError; }

}  // namespace platform
