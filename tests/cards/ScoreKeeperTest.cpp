// The score keeper: ranking, the clock on the virtual tick count, the score file read and
// written with INI tools as outside oracles, the path in the settings store, and the name
// entry dialog driven by scripted input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/FileProblems.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsStore.h"
#include "tests/platform/TestWindow.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Gives the real file behind the program's own path, so tests can read, damage or delete it
// without going through the keeper.
std::filesystem::path ScoreFile() { return ProfilePath("c:\\tarnek\\VLScore.ini"); }

// A missing or unreadable file gives an empty text, so a search in it fails instead of stopping
// the test.
std::string ReadText(const std::filesystem::path& path) { return ReadWholeFile(path).value_or(""); }

// Runs a command and gives its standard output.
std::string RunCommand(const std::string& command) {
  // The command goes through the shell, so paths need their quotes. Just standard output is
  // collected: a tool that is not installed shows up as an empty result.
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

// Puts back what the keeper shares with the rest of the program: messages, scripted dialogs,
// settings, the score file, reported file problems, the clock and gPrefs. Each test then starts
// without a score file and with a new keeper.
class ScoreKeeperTest : public testing::Test {
 protected:
  void SetUp() override {
    testwindow::Main(nullptr);
    test::ResetMessages();
    test::ClearDialogs();
    std::filesystem::remove(test::SettingsFilePath());
    test::ReloadSettingsStore();
    std::filesystem::remove(ScoreFile());
    // The copy set aside from a damaged file would otherwise survive into the next test and
    // already occupy that name.
    std::filesystem::remove(ScoreFile().string() + ".bad");
    test::ClearFileProblems();
    test::SetTicks(100000);
    // With a step of 0, reading the clock does not move it. Time passes just through AdvanceTicks,
    // so the tests can expect exact seconds.
    test::SetTickStepPerReading(0);
    gPrefs = Preferences();
    // A fresh record has an empty name. The name entry dialog opens with this text in its field,
    // and the win test looks for it there.
    std::strcpy(gPrefs.WinnerName, "Winner");
    keeper = TCScoreKeeper();
  }
  // Tests of other groups in the same program expect the clock to move with each reading again.
  void TearDown() override { test::SetTickStepPerReading(1); }

  // A table of scores 100, 90, ... 10 with times 1000, 2000, ... and names A to J.
  void FillTable() {
    // Entries run from best to worst for a game where the higher score wins. They are set in
    // memory, so a file exists just after SaveTable.
    for (int i = 0; i < kTableEntries; ++i) {
      keeper.entryScore[i] = 100 - 10 * i;
      keeper.entryMs[i] = 1000 * (i + 1);
      std::snprintf(keeper.entryName[i], kEntryNameSize, "%c", 'A' + i);
    }
  }

  TCScoreKeeper keeper;
};

// IsBetter answers whether score a with time msA ranks above score b with time msB. The direction
// of the score decides first, the shorter time breaks a tie, and an empty entry is handled apart
// from both.
TEST_F(ScoreKeeperTest, RankingComparesScoreByDirectionThenTime) {
  struct Case {
    int low;
    std::int32_t a, b, msA, msB;
    int better;
  };
  // The empty entry needs its own rule because its score is -999999. Where low is better, a plain
  // comparison would place it above a real 999, yet the last row expects 999 to win. The third row
  // shows that a score one point higher wins even with 999999 ms against 1.
  const Case cases[] = {
      {0, 100, 100, 90000, 120000, 1},  // the same score in less time
      {0, 100, 100, 90000, 90000, 0},   // a full tie goes below
      {0, 101, 100, 999999, 1, 1},
      {1, -5, 3, 0, 0, 1},  // low is better
      {1, 3, -5, 0, 0, 0},
      {0, kEmptyScore, kEmptyScore, 0, 0, 0},  // an empty entry never ranks above anything
      {0, kEmptyScore, -999, 0, 0, 0},
      {1, 999, kEmptyScore, 0, 0, 1},  // anything beats an empty entry
  };
  for (const Case& c : cases) {
    keeper.lowIsBetter = c.low;
    EXPECT_EQ(keeper.IsBetter(c.a, c.b, c.msA, c.msB), c.better)
        << c.a << " vs " << c.b << " low " << c.low;
  }
}

TEST_F(ScoreKeeperTest, ScoreLimitsAndTheUnsetScore) {
  keeper.SelectTable("KlondikeS1");
  // An index of -1 asks for the game in progress; 0 to 9 ask for entries of the table.
  EXPECT_EQ(keeper.Score(-1), 0);
  test::AdvanceTicks(5000);
  EXPECT_EQ(keeper.Time(-1), 0);  // nothing counts until the game sets limits or scores
  keeper.SetLimits(0, 999, 0);
  // The five seconds that passed before SetLimits are counted, so the clock had been running since
  // the table was selected and was merely reported as 0.
  EXPECT_EQ(keeper.Time(-1), 5);
  keeper.SetScore(30);
  // AddScore clamps to the limits: 30 - 100 gives 0 and not -70, and 0 + 2000 on the next line
  // gives 999.
  EXPECT_EQ(keeper.AddScore(-100), 0);
  EXPECT_EQ(keeper.AddScore(2000), 999);
  keeper.SetScore(-52);  // not clamped
  EXPECT_EQ(keeper.Score(-1), -52);
  // -52 plus INT32_MIN does not fit in 32 bits. A wrapped sum would be a large positive number and
  // end at 999, so the 0 shows that the overflow is handled.
  EXPECT_EQ(keeper.AddScore(INT32_MIN), 0);
}

TEST_F(ScoreKeeperTest, TheClockStopsResumesAndCountsAcrossTheTickWrap) {
  // 4096 ms before the 32-bit tick count returns to zero. After 10000 ms the counter reads 5904,
  // and just an unsigned difference still gives ten seconds.
  test::SetTicks(0xFFFFF000u);
  keeper.SelectTable("Golf");
  keeper.SetLimits(-999, 999, 1);
  test::AdvanceTicks(10000);  // across the wrap
  EXPECT_EQ(keeper.Time(-1), 10);
  keeper.PauseClock();
  test::AdvanceTicks(60000);
  EXPECT_EQ(keeper.Time(-1), 10);
  keeper.ResumeClock();
  test::AdvanceTicks(2000);
  EXPECT_EQ(keeper.Time(-1), 12);

  // AddTime takes milliseconds and works on a running clock without disturbing it: 12 + 5 = 17.
  keeper.AddTime(5000);  // an undo
  EXPECT_EQ(keeper.Time(-1), 17);
  keeper.FinishGame(0);
  test::AdvanceTicks(30000);
  EXPECT_EQ(keeper.Time(-1), 17);  // frozen after the finish
  keeper.ResumeClock();            // a finished clock does not resume
  test::AdvanceTicks(1000);
  EXPECT_EQ(keeper.Time(-1), 17);
  keeper.AddTime(5000);  // an undo after the end runs the clock again
  EXPECT_FALSE(keeper.IsFinished());
  test::AdvanceTicks(1000);
  // 17 + 5 added + 1 that passed. The 31 seconds between the finish and the undo are not counted.
  EXPECT_EQ(keeper.Time(-1), 23);
}

TEST_F(ScoreKeeperTest, ASavedTimeSurvivesAStoppedClock) {
  keeper.SelectTable("KlondikeS1");
  keeper.SetLimits(0, 999, 0);
  // SetElapsed takes seconds, unlike AddTime, and the clock runs on from the new value.
  keeper.SetElapsed(65);
  EXPECT_EQ(keeper.Time(-1), 65);
  test::AdvanceTicks(3000);
  EXPECT_EQ(keeper.Time(-1), 68);

  // A finished game answered No, then a loaded game: the count is kept while stopped and
  // runs on from it once resumed.
  keeper.FinishGame(0);
  // Setting the time clears the finished state but does not start the clock. The 7 seconds that
  // follow are lost, and counting goes on from 200 after ResumeClock.
  keeper.SetElapsed(200);
  EXPECT_FALSE(keeper.IsFinished());
  test::AdvanceTicks(7000);
  EXPECT_EQ(keeper.Time(-1), 200);
  keeper.ResumeClock();
  test::AdvanceTicks(4000);
  EXPECT_EQ(keeper.Time(-1), 204);

  // Seconds from a damaged file stay within what the tables hold.
  keeper.SetElapsed(-40);
  EXPECT_EQ(keeper.Time(-1), 0);
  // Times are held as 32-bit milliseconds, so the largest whole number of seconds is 2147483647 /
  // 1000 = 2147483.
  keeper.SetElapsed(INT32_MAX);
  EXPECT_EQ(keeper.Time(-1), 2147483);
}

TEST_F(ScoreKeeperTest, AnEmptyTableIsSavedInTheDocumentedFormAndReadsAsPlainIni) {
  keeper.SelectTable("CanfieldS1");
  // ClearTable writes the file by itself; no SaveTable is needed before the text is read.
  keeper.ClearTable();
  const std::string text = ReadText(ScoreFile());
  std::string scores, times;
  for (int i = 0; i < 10; ++i) {
    // A space follows each number, the last one too, so the expected lists end in a space.
    scores += "-999999 ";
    times += "0 ";
  }
  EXPECT_NE(text.find("[CanfieldS1Names]"), std::string::npos) << text;
  for (int i = 0; i < 10; ++i) {
    EXPECT_NE(text.find("Winner" + std::to_string(i) + "=Winner"), std::string::npos) << i;
  }
  EXPECT_NE(text.find("[CanfieldS1]"), std::string::npos);
  EXPECT_NE(text.find("Scores=" + scores), std::string::npos) << text;
  EXPECT_NE(text.find("Times=" + times), std::string::npos);

  // Outside readers of INI files see the same sections, keys and values.
  const std::string file = ScoreFile().string();
  // The quotes keep the path one argument for the shell. The tool drops the space at the end of
  // the value, hence the shorter expected text on the next line.
  EXPECT_EQ(RunCommand("crudini --get '" + file + "' CanfieldS1Names Winner7"), "Winner\n");
  EXPECT_EQ(RunCommand("crudini --get '" + file + "' CanfieldS1 Times"), "0 0 0 0 0 0 0 0 0 0\n");
  // configparser turns keys into lower case unless optionxform is replaced; with str the keys are
  // seen as they stand in the file.
  const std::string python =
      "python3 -c \"import configparser,sys; c=configparser.ConfigParser(); "
      "c.optionxform=str; c.read(sys.argv[1]); "
      "print(sorted(c.sections()), len(c['CanfieldS1Names']), "
      "c['CanfieldS1']['Scores'].split()[9])\" '" +
      file + "'";
  EXPECT_EQ(RunCommand(python), "['CanfieldS1', 'CanfieldS1Names'] 10 -999999\n");
}

TEST_F(ScoreKeeperTest, AHandWrittenFileIsReadByKeyNumberWithDamageSkipped) {
  std::filesystem::create_directories(ScoreFile().parent_path());
  // Binary mode keeps the CR LF line ends as written. Section and key names differ in case from
  // what the keeper writes, and must still be found.
  std::ofstream(ScoreFile(), std::ios::binary)
      << "[yukonnNAMES]\r\n"
         "winner0=Ann\r\n"
         "Winner2=Cleo\r\n"  // entry 1 was saved without a name
         "no equals sign\r\n"
         "Winner4=A very long name that goes on and on\r\n"
         "Winner5=Zo\xc3\xab\x01!\r\n"
         "[YUKONN]\r\n"
         "SCORES=120 95 80 x 70\r\n";
  keeper.SelectTable("YukonN");
  EXPECT_STREQ(keeper.Name(0), "Ann");
  EXPECT_STREQ(keeper.Name(1), "Winner");  // the reader's default
  EXPECT_STREQ(keeper.Name(2), "Cleo");
  EXPECT_STREQ(keeper.Name(3), "Winner");  // the line without "=" took its place
  // The name is cut to its first 29 characters to fit the entry.
  EXPECT_STREQ(keeper.Name(4), "A very long name that goes on");
  EXPECT_STREQ(keeper.Name(5),
               "Zo?"
               "?!");
  EXPECT_STREQ(keeper.Name(-1), "");
  EXPECT_EQ(keeper.Score(0), 120);
  EXPECT_EQ(keeper.Score(2), 80);
  // The fourth word is x, so the 70 behind it is not taken either, neither as entry 3 nor as entry
  // 4.
  EXPECT_EQ(keeper.Score(3), kEmptyScore);  // the reading stops at the first non-number
  EXPECT_EQ(keeper.Time(0), 0);             // no "Times" at all
}

TEST_F(ScoreKeeperTest, TheScoreFilePathComesFromTheSettingsStore) {
  // With nothing in the store the default path is used and also written there, which the query
  // below confirms.
  FindScoreFilePath();
  EXPECT_STREQ(gScoreFilePath, "c:\\tarnek\\VLScore.ini");
  RegKey key = kNoKey;
  ASSERT_EQ(RegOpenKey(kLocalMachine, kScoresKeyPath, &key), RegOk);
  char stored[64];
  std::uint32_t size = sizeof stored;
  ASSERT_EQ(RegQueryValue(key, kScoresValueName, RegSz, stored, &size), RegOk);
  EXPECT_STREQ(stored, "c:\\tarnek\\VLScore.ini");

  RegSetString(key, kScoresValueName, "c:\\tarnek\\Other.ini");
  FindScoreFilePath();
  EXPECT_STREQ(gScoreFilePath, "c:\\tarnek\\Other.ini");

  // The unusable value is replaced in the store as well as in gScoreFilePath.
  RegSetString(key, kScoresValueName, std::string(300, 'x'));  // does not fit: replaced
  FindScoreFilePath();
  EXPECT_STREQ(gScoreFilePath, "c:\\tarnek\\VLScore.ini");
  // The query takes the buffer's size through this pointer and may change it, so it is set again
  // before the second call.
  size = sizeof stored;
  ASSERT_EQ(RegQueryValue(key, kScoresValueName, RegSz, stored, &size), RegOk);
  EXPECT_STREQ(stored, "c:\\tarnek\\VLScore.ini");
}

// Points the settings store's score-file value at `stored`.
void StoreScorePath(const std::string& stored) {
  // Changes the settings store alone. The tests call it before SelectTable and SaveTable, which
  // then work with the new path.
  RegKey key = kNoKey;
  ASSERT_EQ(RegCreateKey(kLocalMachine, kScoresKeyPath, &key), RegOk);
  RegSetString(key, kScoresValueName, stored);
  RegCloseKey(key);
}

TEST_F(ScoreKeeperTest, OneSaveIsOneWriteOfNamesScoresAndTimesTogether) {
  keeper.SelectTable("Klondike");
  FillTable();
  ASSERT_EQ(keeper.SaveTable(), 1);
  const std::string before = ReadText(ScoreFile());
  // The save dies inside its one write: the file keeps the old names, scores and times alike.
  std::strcpy(keeper.entryName[0], "New");
  keeper.entryScore[0] = 999;
  keeper.entryMs[0] = 1;
  // Makes just the next write fail, so the save after it can succeed without any further setup.
  test::InterruptNextAtomicWrite();
  EXPECT_EQ(keeper.SaveTable(), 0);
  EXPECT_EQ(ReadText(ScoreFile()), before);
  // The next save writes all three, and keeps the other tables of the file.
  platform::WritePrivateProfileString("Golf", "Scores", "-5 ", ScoreFile().string());
  // The Golf section was added behind the keeper's back. SaveTable has to take the file as it is
  // now and replace its own sections, or that table would be lost.
  ASSERT_EQ(keeper.SaveTable(), 1);
  // A second keeper has nothing in memory, so what it returns can come just from the file. It also
  // finds the table under a name in lower case.
  TCScoreKeeper reader;
  reader.SelectTable("klondike");
  EXPECT_STREQ(reader.Name(0), "New");
  EXPECT_EQ(reader.Score(0), 999);
  EXPECT_EQ(reader.Time(0), 1);
  EXPECT_NE(ReadText(ScoreFile()).find("[Golf]\nScores=-5 \n"), std::string::npos);
}

TEST_F(ScoreKeeperTest, AFailedSaveIsToldOnceAndTheFileIsUntouched) {
  keeper.SelectTable("Klondike");
  FillTable();
  ASSERT_EQ(keeper.SaveTable(), 1);
  const std::string before = ReadText(ScoreFile());
  {
    // Permission bits do not hold back the root user, so the failing save has to run as an
    // ordinary one.
    testsupport::AsOrdinaryUser user(DataFolder());
    std::filesystem::permissions(
        DataFolder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    keeper.entryScore[0] = 5000;
    EXPECT_EQ(keeper.SaveTable(), 0);
    // The second attempt fails as well, but the list of reported problems must still hold one
    // entry.
    EXPECT_EQ(keeper.SaveTable(), 0);
    // Write access is given back before the block ends, so the folder is usable again for the
    // checks and tests that follow.
    std::filesystem::permissions(DataFolder(), std::filesystem::perms::owner_all);
  }
  EXPECT_EQ(ReadText(ScoreFile()), before);
  ASSERT_EQ(test::FileProblemsReported().size(), 1u);
  const std::string& text = test::FileProblemsReported()[0];
  // Searching backwards from position 0 can match just at the start, so a result of 0 means the
  // message begins with this text.
  EXPECT_EQ(text.rfind("The top-ten table could not be saved.\n\n" + ScoreFile().string() +
                           ": permission denied.",
                       0),
            0u)
      << text;
  EXPECT_EQ(keeper.Score(0), 5000);  // the entry stays for this run
}

// Covers two rules for a path from the settings store: it is mapped below the data folder, and
// what it names there must be a regular file.
TEST_F(ScoreKeeperTest, TheStoredPathStaysInTheDataFolderAndMustNameAFile) {
  // A path outside the data folder is taken below it; the file it named is never touched.
  const std::filesystem::path outside = testsupport::NewScratchFolder() / "notes.txt";
  std::ofstream(outside) << "my notes\n";
  StoreScorePath(outside.string());
  keeper.SelectTable("Klondike");
  FillTable();
  ASSERT_EQ(keeper.SaveTable(), 1);
  EXPECT_EQ(ReadText(outside), "my notes\n");
  const std::filesystem::path mapped = MapDataPath(outside.string());
  EXPECT_EQ(ScoreFileRealPath(), mapped);
  EXPECT_NE(ReadText(mapped).find("[KlondikeNames]"), std::string::npos);

  // Inside the data folder, something that is not a file is refused, and said so.
  const struct {
    const char* stored;
    const char* reason;
  } cases[] = {{"c:\\tarnek\\Folder.ini", "it is a folder, not a file"},
               {"c:\\tarnek\\Pipe.ini", "it is not a regular file"}};
  std::filesystem::create_directories(DataFolder() / "Folder.ini");
  // Opening a named pipe for reading waits until something writes to it. The kind of file must be
  // found out before it is opened, or the test would hang here.
  mkfifo((DataFolder() / "Pipe.ini").c_str(), 0600);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    test::ClearFileProblems();
    StoreScorePath(c.stored);
    keeper.SelectTable("Klondike");
    EXPECT_EQ(keeper.SaveTable(), 0);
    ASSERT_EQ(test::FileProblemsReported().size(), 1u);
    EXPECT_NE(test::FileProblemsReported()[0].find(c.reason), std::string::npos)
        << test::FileProblemsReported()[0];
  }
  // SetUp clears away the default score file and its copy but not these names, so the test removes
  // them itself.
  std::filesystem::remove(DataFolder() / "Folder.ini");
  std::filesystem::remove(DataFolder() / "Pipe.ini");
  std::filesystem::remove(mapped);
}

TEST_F(ScoreKeeperTest, AScoreFileTooLargeToReadIsKeptAsideOnce) {
  std::filesystem::create_directories(ScoreFile().parent_path());
  std::ofstream(ScoreFile()) << "[Klondike]\nScores=1 \n";
  // Extends the small file to one byte more than 16 MiB. Its start is still a well-formed table
  // with a score of 1, so the empty entry expected below shows that nothing of it was used.
  std::filesystem::resize_file(ScoreFile(), (16u << 20) + 1);
  keeper.SelectTable("Klondike");
  EXPECT_EQ(keeper.Score(0), kEmptyScore);
  EXPECT_EQ(std::filesystem::file_size(ScoreFile().string() + ".bad"), (16u << 20) + 1);
  FillTable();
  ASSERT_EQ(keeper.SaveTable(), 1);
  // Loading and saving both meet the same file, yet one message covers them.
  ASSERT_EQ(test::FileProblemsReported().size(), 1u);
  EXPECT_NE(test::FileProblemsReported()[0].find("kept as VLScore.ini.bad"), std::string::npos)
      << test::FileProblemsReported()[0];
  std::filesystem::remove(ScoreFile().string() + ".bad");
}

// Damaged score files: each is told once however often it is read, the file as it was is kept
// beside it, and no table is written over it before that.
TEST_F(ScoreKeeperTest, ADamagedScoreFileIsToldOnceAndKeptBeforeAnythingIsWritten) {
  keeper.SelectTable("Klondike");
  FillTable();
  ASSERT_EQ(keeper.SaveTable(), 1);
  const std::string good = ReadText(ScoreFile());
  // A fixed seed gives the same noise in each run, so a failure can be repeated.
  std::mt19937 random(3110);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  // Makes a damaged copy of the sound text. The words to replace must occur in it, since replace
  // throws when the search finds nothing.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // The expected number of entries follows from where reading stops. "100 90x80" yields 100 and
  // 90, so 2. "100 9%&" yields 100 and then no 90, so 1. A broken section line hides the whole
  // list, so 0. Damage to the times or to a name leaves the ten scores intact.
  const struct {
    const char* name;
    std::string text;
    int sound;  // entries read back from rank 1 on
    const char* told;
  } cases[] = {
      {"a letter among the scores", replaced("90 80", "90x80"), 2, "1 line could not"},
      {"twelve bytes of the scores", replaced("100 90 80 70", "100 9%&*(#@!"), 1, "1 line could"},
      {"a broken section line", replaced("[Klondike]", "[Klondike"), 0, "1 line could not"},
      {"two lines run into one", replaced("\nTimes", "Times"), 10, "1 line could not"},
      {"a name line cut", replaced("Winner3=D", "Winner3D"), 10, "1 line could not"},
      {"random bytes", noise, 0, "could not be understood"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ClearFileProblems();
    // The copy made in the case before would otherwise still hold the name that this case expects
    // to be used.
    std::filesystem::remove(ScoreFile().string() + ".bad");
    std::ofstream(ScoreFile(), std::ios::binary) << c.text;
    // A new keeper, so that scores left from the case before cannot be counted as read from the
    // file.
    keeper = TCScoreKeeper();
    keeper.SelectTable("Klondike");
    int sound = 0;
    while (sound < kTableEntries && keeper.Score(sound) == 100 - 10 * sound) ++sound;
    EXPECT_EQ(sound, c.sound);
    ASSERT_EQ(test::FileProblemsReported().size(), 1u);
    EXPECT_EQ(test::FileProblemsReported()[0].rfind("The score file could not be read.", 0), 0u);
    EXPECT_NE(test::FileProblemsReported()[0].find(c.told), std::string::npos)
        << test::FileProblemsReported()[0];
    EXPECT_NE(test::FileProblemsReported()[0].find("kept as VLScore.ini.bad"), std::string::npos);
    EXPECT_EQ(ReadText(ScoreFile().string() + ".bad"), c.text);
    // Read again (a new deal) and written: nothing more is told, and the copy stays as it was.
    keeper.SelectTable("Klondike");
    // Writing over the damaged file is allowed now, because the copy beside it was made when it
    // was first read.
    keeper.entryScore[0] = 500;
    EXPECT_EQ(keeper.SaveTable(), 1);
    keeper.SelectTable("Klondike");
    EXPECT_EQ(keeper.Score(0), 500);
    EXPECT_EQ(test::FileProblemsReported().size(), 1u);
    EXPECT_EQ(ReadText(ScoreFile().string() + ".bad"), c.text);
    // A second copy would mean that reading the file again had set it aside again.
    EXPECT_FALSE(std::filesystem::exists(ScoreFile().string() + ".bad-2"));
  }
  std::filesystem::remove(ScoreFile().string() + ".bad");
}

TEST_F(ScoreKeeperTest, AScoreFileThatCannotBeUsedOrKeptIsToldAndNotWrittenOver) {
  keeper.SelectTable("Klondike");
  FillTable();
  ASSERT_EQ(keeper.SaveTable(), 1);
  const std::string good = ReadText(ScoreFile());
  // A section line without its bracket in front of an otherwise good file, enough to count as
  // damage.
  const std::string damaged = "[Klondike\n" + good;
  const fs::path folder = ScoreFile().parent_path();
  const struct {
    const char* name;
    std::function<void()> make;
    const char* told;
    // Whether a save may succeed. The unreadable file can still be moved aside, since that takes
    // rights on the folder and not on the file, so a new one is started. In the other two cases
    // nothing can be kept aside and the save is refused.
    bool saves;
  } cases[] = {
      {"a folder in its place",
       [&] {
         std::filesystem::remove(ScoreFile());
         std::filesystem::create_directory(ScoreFile());
       },
       "it is a folder, not a file. The top-ten tables cannot be kept there.", false},
      {"damaged in a folder that may not be written",
       [&] {
         std::ofstream(ScoreFile(), std::ios::binary) << damaged;
         std::filesystem::permissions(
             folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
       },
       "could not be copied aside, so no new entry is saved in it.", false},
      {"unreadable",
       [&] {
         std::ofstream(ScoreFile(), std::ios::binary) << good;
         std::filesystem::permissions(ScoreFile(), std::filesystem::perms::none);
       },
       "permission denied. It was kept as VLScore.ini.bad and a new one is started.", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ClearFileProblems();
    {
      testsupport::AsOrdinaryUser user(folder);
      c.make();
      const std::string before = ReadText(ScoreFile());
      // Three deals read the file three times; the count of one message below depends on the
      // keeper remembering that it has told.
      for (int deal = 0; deal < 3; ++deal) keeper.SelectTable("Klondike");
      // Comes after SelectTable, which loads the table and would replace these entries.
      FillTable();
      EXPECT_EQ(keeper.SaveTable(), c.saves ? 1 : 0);
      if (!c.saves) {
        EXPECT_EQ(ReadText(ScoreFile()), before);
      }
      // Restored before the clean-up below, which needs to delete inside the folder.
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    // Told once, when it was first read; the failed save adds nothing.
    ASSERT_EQ(test::FileProblemsReported().size(), 1u);
    EXPECT_NE(test::FileProblemsReported()[0].find(c.told), std::string::npos)
        << test::FileProblemsReported()[0];
    // The score file may be a folder at this point, so remove_all is used.
    std::filesystem::remove_all(ScoreFile());
    std::filesystem::remove(ScoreFile().string() + ".bad");
  }
}

// Follows a win from FinishGame through ranking, the dialog and the insertion to the file, and
// reads the file back with another keeper.
TEST_F(ScoreKeeperTest, AWinIsRankedEnteredAndSavedWithTheNameTyped) {
  keeper.SelectTable("KlondikeS1");
  keeper.SetLimits(0, 999, 0);
  FillTable();
  keeper.SetScore(75);
  keeper.SetElapsed(3725);
  // The script has to be in place before FinishGame, which shows the dialog and returns after it
  // is closed. Escape and the close box come first to show that neither ends it.
  test::ScriptDialog("Congratulations!")
      .Key(VkEscape)
      .Close()
      .Type(1006, "Zo\xc3\xab the twenty-one char")
      .Press(IdOk);
  EXPECT_EQ(keeper.FinishGame(1), 1);
  ASSERT_EQ(test::DialogsShown().size(), 1u);
  const test::DialogRecord& shown = test::DialogsShown()[0];
  EXPECT_EQ(shown.opened.Text(1008), "You made the top ten list!\nEnter your name below.");
  // 3725 seconds appear as 62:05, with minutes running past 60 instead of turning into hours. The
  // rank shown counts from 1.
  EXPECT_EQ(shown.opened.Text(1007), "Your Score:\t75\nRank:\t\t4\nTime:\t\t62:05");
  EXPECT_EQ(shown.opened.Text(1006), "Winner");
  EXPECT_EQ(shown.result, IdOk);
  // Escape and the close box left it open; the field took 20 printable characters.
  EXPECT_STREQ(gNewEntryName, "Zo the twenty-one ch");
  EXPECT_STREQ(gPrefs.WinnerName, "Zo the twenty-one ch");
  // Counted from 0, so the fourth place in the dialog is 3 here.
  EXPECT_EQ(gNewEntryRank, 3);
  // 75 goes between 80 and 70; the entries below move down one place and the old tenth, 10, falls
  // out.
  const std::int32_t scores[] = {100, 90, 80, 75, 70, 60, 50, 40, 30, 20};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(keeper.Score(i), scores[i]) << i;
  EXPECT_STREQ(keeper.Name(3), "Zo the twenty-one ch");
  EXPECT_STREQ(keeper.Name(4), "D");
  // Table entries give milliseconds, while Time(-1) gives seconds.
  EXPECT_EQ(keeper.Time(3), 3725000);

  // Read back from the file by a fresh keeper.
  TCScoreKeeper reader;
  reader.SelectTable("klondikes1");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(reader.Score(i), keeper.Score(i)) << i;
    EXPECT_EQ(reader.Time(i), keeper.Time(i)) << i;
    EXPECT_STREQ(reader.Name(i), keeper.Name(i)) << i;
  }
}

TEST_F(ScoreKeeperTest, AnEmptyNameKeepsTheNamesAfterItInPlace) {
  keeper.SelectTable("FreecellN");
  keeper.SetLimits(0, 999, 0);
  FillTable();
  // 95 lands at index 1, between A with 100 and B with 90.
  keeper.SetScore(95);
  test::ScriptDialog("Congratulations!").Type(1006, "").Key(VkBack).Press(IdOk);
  ASSERT_EQ(keeper.FinishGame(1), 1);
  EXPECT_STREQ(keeper.Name(1), "");
  TCScoreKeeper reader;
  reader.SelectTable("FreecellN");
  EXPECT_STREQ(reader.Name(1), "Winner");
  EXPECT_STREQ(reader.Name(2), "B");
  EXPECT_STREQ(reader.Name(9), "I");
}

TEST_F(ScoreKeeperTest, NoEntryForALossATieWithTheTenthOrAWeakerGame) {
  struct Case {
    int won;
    std::int32_t score, seconds;
  };
  // A loss with a score that would lead the table, a full tie with the tenth entry (10 points in
  // 10 seconds), and a faster game with fewer points. None may open the dialog.
  const Case cases[] = {{0, 500, 1}, {1, 10, 10}, {1, 5, 1}};
  for (const Case& c : cases) {
    keeper.SelectTable("KlondikeS3");
    keeper.SetLimits(0, 999, 0);
    FillTable();
    keeper.SetScore(c.score);
    keeper.SetElapsed(c.seconds);
    EXPECT_EQ(keeper.FinishGame(c.won), 0) << c.score;
    EXPECT_TRUE(keeper.IsFinished());
    EXPECT_EQ(keeper.Score(9), 10);
  }
  EXPECT_TRUE(test::DialogsShown().empty());
  // Neither selecting a table nor finishing without an entry creates the score file.
  EXPECT_FALSE(std::filesystem::exists(ScoreFile()));
}

TEST_F(ScoreKeeperTest, LongKeysAreCutToTheTableNameField) {
  // The name is cut to 19 characters, 10 for "Eagle Wing" and 9 digits. Keys that agree that far
  // end up with the same table name.
  EXPECT_EQ(keeper.SelectTable("Eagle Wing2147483647-2147483648"), 0);
  EXPECT_STREQ(keeper.tableName, "Eagle Wing214748364");
  // Returns 1 because this names the table already selected, with case ignored; the call above
  // returned 0 for a new one.
  EXPECT_EQ(keeper.SelectTable("EAGLE WING214748364"), 1);
  // The constructor cuts its key to the same 19 characters as SelectTable.
  TCScoreKeeper named("A key far longer than twenty characters");
  EXPECT_EQ(std::strlen(named.tableName), 19u);
}

}  // namespace
