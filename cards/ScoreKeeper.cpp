// The score keeper: score and limits, the game clock, the top-ten tables in the score file and
// the name entry dialog.
#include "cards/ScoreKeeper.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FileProblems.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsStore.h"

TCScoreKeeper gScoreKeeper;
TCScoreKeeper* gScoreKeeperSelf = nullptr;
char gScoreFilePath[260] = {};
char gNewEntryName[kEntryNameSize] = {};
int gNewEntryRank = 0;

namespace {

// The longest count of seconds whose milliseconds still fit the tables' 32-bit times.
constexpr std::int32_t kMaxSeconds = 2147483;

void CopyKey(char (&out)[kTableNameSize], const char* key) {
  std::memset(out, 0, sizeof out);
  if (key != nullptr) std::strncpy(out, key, sizeof out - 1);
}

bool SameIgnoringCase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const auto ca = static_cast<unsigned char>(*a);
    const auto cb = static_cast<unsigned char>(*b);
    const int la = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
    const int lb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
    if (la != lb) return false;
    if (ca == 0) return true;
  }
}

void SetEntryName(char (&name)[kEntryNameSize], const char* text) { SanitizeEntryName(text, name); }

// Up to ten integers separated by blanks.
void ParseNumbers(const char* text, std::int32_t (&out)[kTableEntries]) {
  const char* p = text;
  for (int i = 0; i < kTableEntries; ++i) {
    while (*p == ' ') ++p;
    if (*p == '\0') return;
    char* end = nullptr;
    const long long value = std::strtoll(p, &end, 10);
    if (end == p) return;  // not a number: the rest stays as it was
    out[i] = static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
    p = end;
  }
}

std::string JoinNumbers(const std::int32_t (&values)[kTableEntries]) {
  std::string text;
  for (std::int32_t v : values) text += std::to_string(v) + " ";
  return text;
}

// The entry number of a "Winner%d=" line, or -1.
int WinnerNumber(const std::string& line, std::size_t equals) {
  constexpr std::string_view kPrefix = "winner";
  if (equals <= kPrefix.size()) return -1;
  for (std::size_t i = 0; i < kPrefix.size(); ++i) {
    const char c = line[i];
    if ((c >= 'A' && c <= 'Z' ? c + 32 : c) != kPrefix[i]) return -1;
  }
  int number = 0;
  for (std::size_t i = kPrefix.size(); i < equals; ++i) {
    if (line[i] < '0' || line[i] > '9' || number > 9) return -1;
    number = number * 10 + (line[i] - '0');
  }
  return number < kTableEntries ? number : -1;
}

// The score file as it was read at the last table selection. A save writes it back with the
// table's changes, reading it again only when someone else has written it since.
platform::ProfileDocument& ScoreDocument() {
  static platform::ProfileDocument document;
  return document;
}

bool IsKey(std::string_view name, std::string_view key) {
  return name.size() == key.size() &&
         std::equal(name.begin(), name.end(), key.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? a + 32 : a) == (b >= 'A' && b <= 'Z' ? b + 32 : b);
         });
}

// A row of at most ten whole numbers separated by blanks, as the tables write them.
bool IsNumberRow(std::string_view value) {
  int count = 0;
  std::size_t at = 0;
  while (at < value.size()) {
    if (value[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = at + (value[at] == '-' ? 1 : 0);
    const std::size_t digits = end;
    while (end < value.size() && value[end] >= '0' && value[end] <= '9') ++end;
    if (end == digits || (end < value.size() && value[end] != ' ') || ++count > kTableEntries) {
      return false;
    }
    at = end;
  }
  return true;
}

// The score file with what cannot belong to it taken out: lines that are neither a section, a
// key nor a comment, and Scores and Times values that are not a row of numbers (which become the
// row the tables read from them). `damaged` counts the lines.
std::string RepairScoreFile(std::string_view text, int& damaged) {
  damaged = 0;
  std::vector<platform::profile_format::Line> kept;
  for (platform::profile_format::Line& line : platform::profile_format::Parse(text)) {
    const std::size_t body = line.raw.find_first_not_of(" \t");
    const bool understood = line.kind != platform::profile_format::Line::Other ||
                            body == std::string::npos || line.raw[body] == ';' ||
                            line.raw[body] == '#';
    if (!understood) {
      ++damaged;
      continue;
    }
    const bool scores = IsKey(line.name, "Scores");
    if (line.kind == platform::profile_format::Line::Entry &&
        (scores || IsKey(line.name, "Times")) && !IsNumberRow(line.value)) {
      ++damaged;
      std::int32_t row[kTableEntries];
      std::fill(std::begin(row), std::end(row), scores ? kEmptyScore : 0);
      ParseNumbers(line.value.c_str(), row);
      line.raw = line.name + "=" + JoinNumbers(row);
    }
    kept.push_back(std::move(line));
  }
  return platform::profile_format::Write(kept);
}

// Reads the score file into the document. A file that cannot be read is moved aside, one with
// damaged lines is copied aside and written again without them, and the player is told; when
// the copy cannot be made, nothing is written over the file. Something that is not a file in
// its place keeps the tables from being saved, which is told as well.
void ReadScoreFile(const std::filesystem::path& path) {
  platform::ProfileDocument& document = ScoreDocument();
  std::string notice;
  document.Load(path, true, &notice);
  if (!notice.empty()) platform::ReportFileNotice(platform::StoredFile::Scores, notice);
  if (!document.Blocked().empty()) {
    platform::ReportFileNoticeOnce(
        platform::StoredFile::Scores,
        document.Blocked() + ". The top-ten tables cannot be kept there.");
    return;
  }
  const std::string& text = document.OriginalText();
  int damaged = 0;
  const std::string repaired = RepairScoreFile(text, damaged);
  if (damaged == 0) return;
  // The same damaged file read again (its repair could not be written) is told once only.
  const std::string key = path.string() + "\n" + std::to_string(std::hash<std::string>{}(text));
  const std::string lines = std::to_string(damaged) + (damaged == 1 ? " line" : " lines");
  const std::string refusal = path.string() + ": " + lines + " could not be understood";
  if (platform::FileNoticeTold(key)) {
    document.Refuse(refusal);
    return;
  }
  if (const auto aside = platform::KeepCopyAside(path, text)) {
    platform::ReportFileNoticeOnce(platform::StoredFile::Scores,
                                   path.string() + ": " + lines +
                                       " could not be understood and were left out. The file as "
                                       "it was is kept as " +
                                       aside->filename().string() + ".",
                                   key);
    std::string reason;
    if (!platform::WriteFileAtomically(path, repaired, &reason)) {
      platform::ReportWriteFailure(platform::StoredFile::Scores, reason);
    }
    document.Load(path, false);
    return;
  }
  // Kept as it is: a table saved now would lose what the damaged lines still hold.
  platform::ReportFileNoticeOnce(
      platform::StoredFile::Scores,
      refusal + ", and the file could not be copied aside, so no new entry is saved in it.", key);
  document.Refuse(refusal);
}

// The value of a key of the table's section, cut like a read into a buffer of 160.
std::string TableValue(const char* table, const char* key) {
  const std::string_view value = ScoreDocument().Value(table, key).value_or("");
  return std::string(value.substr(0, 159));
}

}  // namespace

std::filesystem::path ScoreFileRealPath() {
  FindScoreFilePath();
  return platform::MapDataPath(gScoreFilePath);
}

void SanitizeEntryName(const char* in, char (&out)[kEntryNameSize]) {
  std::memset(out, 0, sizeof out);
  std::size_t n = 0;
  for (const char* p = in; p != nullptr && *p != '\0' && n < kEntryNameSize - 1; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 0x80 && c < 0xC0) continue;  // the rest of a UTF-8 sequence
    out[n++] = c >= 32 && c <= 126 ? static_cast<char>(c) : '?';
  }
}

TCScoreKeeper::TCScoreKeeper() {
  gScoreKeeperSelf = this;
  for (int i = 0; i < kTableEntries; ++i) {
    entryScore[i] = kEmptyScore;
    entryMs[i] = 0;
    std::memset(entryName[i], 0, kEntryNameSize);
  }
}

TCScoreKeeper::TCScoreKeeper(const char* key) : TCScoreKeeper() { CopyKey(tableName, key); }

TCScoreKeeper::~TCScoreKeeper() {
  if (gScoreKeeperSelf == this) gScoreKeeperSelf = nullptr;
}

int TCScoreKeeper::SelectTable(const char* key) {
  const int same = key != nullptr && SameIgnoringCase(key, tableName) ? 1 : 0;
  finished = 0;
  score = 0;
  clockStart = platform::GetTickCount();
  accumulatedMs = 0;
  CopyKey(tableName, key);
  scoreValid = 0;
  running = 1;
  LoadTable();
  minScore = -999999;
  maxScore = 999999;
  lowIsBetter = 0;
  return same;
}

void TCScoreKeeper::SetLimits(std::int32_t min, std::int32_t max, int low) {
  minScore = min;
  maxScore = max;
  lowIsBetter = low;
  running = 1;
  scoreValid = 1;
}

void TCScoreKeeper::SetScore(std::int32_t value) { score = value; }

std::int32_t TCScoreKeeper::AddScore(std::int32_t delta) {
  scoreValid = 1;
  const long long sum = static_cast<long long>(score) + delta;
  score = static_cast<std::int32_t>(std::clamp<long long>(sum, minScore, maxScore));
  return score;
}

std::int32_t TCScoreKeeper::Score(int rank) const {
  if (rank >= 0 && rank < kTableEntries) return entryScore[rank];
  return scoreValid ? score : 0;
}

std::uint32_t TCScoreKeeper::ElapsedMs() const {
  std::uint64_t ms = accumulatedMs;
  if (running && !finished) ms += platform::GetTickCount() - clockStart;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(ms, INT32_MAX));
}

std::int32_t TCScoreKeeper::Time(int rank) const {
  if (rank >= 0 && rank < kTableEntries) return entryMs[rank];
  return scoreValid ? static_cast<std::int32_t>(ElapsedMs() / 1000) : 0;
}

const char* TCScoreKeeper::Name(int rank) const {
  return rank >= 0 && rank < kTableEntries ? entryName[rank] : "";
}

void TCScoreKeeper::PauseClock() {
  if (!running) return;
  accumulatedMs = ElapsedMs();
  running = 0;
}

void TCScoreKeeper::ResumeClock() {
  if (finished || running) return;
  clockStart = platform::GetTickCount();
  running = 1;
}

void TCScoreKeeper::AddTime(std::int32_t ms) {
  finished = 0;
  if (!running) {
    running = 1;
    clockStart = platform::GetTickCount();
  }
  clockStart -= static_cast<std::uint32_t>(ms);
}

void TCScoreKeeper::SetElapsed(std::int32_t seconds) {
  // The count goes into the accumulated part, so that it survives a stopped clock; the
  // seconds come from a file and are kept within what the tables can hold.
  seconds = std::clamp(seconds, 0, kMaxSeconds);
  accumulatedMs = static_cast<std::uint32_t>(seconds) * 1000u;
  clockStart = platform::GetTickCount();
  finished = 0;
}

int TCScoreKeeper::IsBetter(std::int32_t scoreA, std::int32_t scoreB, std::int32_t msA,
                            std::int32_t msB) const {
  if (scoreA == kEmptyScore) return 0;
  if (scoreB == kEmptyScore) return 1;
  if (scoreA != scoreB) return lowIsBetter ? scoreA < scoreB : scoreA > scoreB;
  return msA < msB ? 1 : 0;
}

int TCScoreKeeper::FinishGame(int won) {
  PauseClock();
  finished = 1;
  const auto ms = static_cast<std::int32_t>(accumulatedMs);
  if (won == 0 || !IsBetter(score, entryScore[kTableEntries - 1], ms, entryMs[kTableEntries - 1])) {
    return 0;
  }
  int rank = 0;
  while (rank < kTableEntries - 1 && !IsBetter(score, entryScore[rank], ms, entryMs[rank])) ++rank;
  gNewEntryRank = rank;
  std::strcpy(gNewEntryName, "Winner");
  gScoreKeeperSelf = this;  // the dialog shows this keeper's figures
  {
    // The music waits while the player types, and comes back with the name.
    const MusicPauseScope quiet(MusicPause::NameEntry);
    platform::DialogBox(platform::MainWindow(), HighScoreDialogTemplate(), HighScoreDlgProc);
  }
  for (int i = kTableEntries - 1; i > rank; --i) {
    entryScore[i] = entryScore[i - 1];
    entryMs[i] = entryMs[i - 1];
    std::memcpy(entryName[i], entryName[i - 1], kEntryNameSize);
  }
  entryScore[rank] = score;
  entryMs[rank] = ms;
  SetEntryName(entryName[rank], gNewEntryName);
  SaveTable();
  return 1;
}

void TCScoreKeeper::ClearTable() {
  for (int i = 0; i < kTableEntries; ++i) {
    entryScore[i] = kEmptyScore;
    entryMs[i] = 0;
    SetEntryName(entryName[i], "Winner");
  }
  if (tableName[0] != '\0') SaveTable();
}

void TCScoreKeeper::LoadTable() {
  ReadScoreFile(ScoreFileRealPath());
  for (int i = 0; i < kTableEntries; ++i) {
    entryScore[i] = kEmptyScore;
    entryMs[i] = 0;
    SetEntryName(entryName[i], "Winner");
  }
  char section[300];
  platform::CopySectionLines(ScoreDocument().SectionLines(std::string(tableName) + "Names"),
                             section, sizeof section);
  // Names go to the entry their "Winner%d" key numbers, so that an entry saved without a name
  // (no line) does not move the names after it up. A line of another form takes the place of
  // the next entry in order, as lines do in files written by hand.
  int next = 0;
  for (const char* line = section; *line != '\0' && next < kTableEntries;
       line += std::strlen(line) + 1) {
    const std::string text(line);
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
      ++next;
      continue;
    }
    const int number = WinnerNumber(text, equals);
    const int entry = number >= 0 ? number : next;
    SetEntryName(entryName[entry], text.c_str() + equals + 1);
    next = entry + 1;
  }
  ParseNumbers(TableValue(tableName, "Scores").c_str(), entryScore);
  ParseNumbers(TableValue(tableName, "Times").c_str(), entryMs);
}

int TCScoreKeeper::SaveTable() {
  std::string lines;
  for (int i = 0; i < kTableEntries; ++i) {
    if (entryName[i][0] == '\0') continue;
    lines += "Winner" + std::to_string(i) + "=" + entryName[i];
    lines += '\0';
  }
  lines += '\0';
  const std::filesystem::path path = ScoreFileRealPath();
  platform::ProfileDocument& document = ScoreDocument();
  if (document.Path() != path || !document.Unchanged()) ReadScoreFile(path);
  // Names, scores and times go to disk together, in one write of the whole file.
  document.SetSection(std::string(tableName) + "Names", lines);
  document.SetValue(tableName, "Scores", JoinNumbers(entryScore));
  document.SetValue(tableName, "Times", JoinNumbers(entryMs));
  std::string reason;
  // A file that may not be written over was told when it was read.
  const bool told = !document.Blocked().empty();
  if (!document.Save(&reason)) {
    if (!told) platform::ReportWriteFailure(platform::StoredFile::Scores, reason);
    // What is in memory no longer matches the file: the next save reads it again.
    document.Load({}, false);
    return 0;
  }
  platform::ReportWriteSuccess(platform::StoredFile::Scores);
  return 1;
}

void FindScoreFilePath() {
  platform::RegKey key = platform::kNoKey;
  platform::RegCreateKey(platform::kLocalMachine, kScoresKeyPath, &key);
  char path[sizeof gScoreFilePath];
  std::uint32_t size = sizeof path;
  if (platform::RegQueryValue(key, kScoresValueName, platform::RegSz, path, &size) ==
          platform::RegOk &&
      size > 0 && std::memchr(path, '\0', size) != nullptr && path[0] != '\0') {
    std::memcpy(gScoreFilePath, path, sizeof gScoreFilePath);
  } else {
    std::snprintf(gScoreFilePath, sizeof gScoreFilePath, "%s\\VLScore.ini", gInstallDir);
    platform::RegSetString(key, kScoresValueName, gScoreFilePath);
  }
  platform::RegCloseKey(key);
}

// Dialog 228.
namespace {

constexpr int kIdHeadline = 1008;
constexpr int kIdName = 1006;
constexpr int kIdFigures = 1007;

}  // namespace

const platform::DialogTemplate& HighScoreDialogTemplate() {
  using platform::ControlKind;
  static const platform::DialogTemplate dialog = {
      "Congratulations!",
      186,
      100,
      "MS Sans Serif",
      8,
      {
          {ControlKind::Static, kIdHeadline, "", 17, 11, 151, 21, platform::CsCenter},
          {ControlKind::Edit, kIdName, "", 18, 34, 150, 13, 0},
          {ControlKind::Static, kIdFigures, "", 41, 50, 113, 26, 0},
          {ControlKind::Button, platform::IdOk, "OK", 32, 78, 120, 14, platform::CsDefault},
      },
      true,
  };
  return dialog;
}

platform::LResult HighScoreDlgProc(platform::HDialog dialog, std::uint32_t message,
                                   platform::WParam wParam, platform::LParam) {
  using namespace platform;
  const TCScoreKeeper& keeper = gScoreKeeperSelf != nullptr ? *gScoreKeeperSelf : gScoreKeeper;
  switch (message) {
    case WmInitDialog: {
      char text[160];
      std::snprintf(text, sizeof text, "You made the top %s list!\nEnter your name below.", "ten");
      SetDlgItemText(dialog, kIdHeadline, text);
      CenterDialog(dialog);
      const std::uint32_t ms = keeper.accumulatedMs;
      std::snprintf(text, sizeof text, "Your Score:\t%d\nRank:\t\t%d\nTime:\t\t%02u:%02u",
                    keeper.score, gNewEntryRank + 1, ms / 60000u, (ms / 1000u) % 60u);
      SetDlgItemText(dialog, kIdFigures, text);
      LimitDlgItemText(dialog, kIdName, kNameDialogLimit);
      char name[kEntryNameSize];
      SanitizeEntryName(gPrefs.WinnerName, name);
      name[kNameDialogLimit] = '\0';
      SetDlgItemText(dialog, kIdName, name);
      SetDlgItemFocus(dialog, kIdName);
      return 0;
    }
    case WmCommand: {
      const int id = LowWord(wParam);
      if (id == kIdName && HighWord(wParam) == EnChange) {
        // Only characters the glyph sets can draw go into a name.
        const std::string typed = DlgItemText(dialog, kIdName);
        char clean[64];
        std::size_t n = 0;
        for (const char c : typed) {
          const auto byte = static_cast<unsigned char>(c);
          if (byte >= 32 && byte <= 126 && n < sizeof clean - 1) clean[n++] = c;
        }
        clean[n] = '\0';
        if (typed != clean) SetDlgItemText(dialog, kIdName, clean);
        return 0;
      }
      if (id == IdOk) {
        char name[kEntryNameSize];
        GetDlgItemText(dialog, kIdName, name, sizeof name);
        SanitizeEntryName(name, gNewEntryName);
        std::snprintf(gPrefs.WinnerName, sizeof gPrefs.WinnerName, "%s", gNewEntryName);
        EndDialog(dialog, IdOk);
      }
      // Escape's cancel command does not end the dialog: every win makes its entry.
      return 0;
    }
    case WmClose:
      return 1;  // the close box is ignored as well
    default:
      return 0;
  }
}
