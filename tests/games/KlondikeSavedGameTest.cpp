// Saved games played through the window: Ctrl+S and Ctrl+O with the file dialogs, a game saved
// in the middle and loaded again (every draw mode and scoring), undo back to the deal after a
// load, another game's file with both answers, damaged files that change nothing, files that cannot
// be read told with why, a file saved with a restart pending, and a save interrupted before it was
// complete.
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "cards/SavedGame.h"
#include "games/Klondike.h"
#include "platform/AtomicFile.h"
#include "platform/FileDialog.h"
#include "platform/VirtualKeys.h"
#include "tests/games/GameHarness.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace gameharness;
namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void Patch32(std::string& file, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    file[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// What a load must give back.
struct Snapshot {
  std::string table;
  int score = 0;
  int seconds = 0;
  int moves = 0;
  bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  return out << s.table << " score " << s.score << " s " << s.seconds << " moves " << s.moves;
}

Snapshot Take(const TCCardGame& game) {
  return {Describe(game), gScoreKeeper.Score(-1), gScoreKeeper.Time(-1), game.history->Count()};
}

class KlondikeSaved : public Table {
 public:
  void SetUp() override {
    Table::SetUp();
    folder = fs::canonical(testsupport::NewScratchFolder());
    gPrefs.Autothrow = 0;
  }
  // Ctrl+S, the save dialog answered with a name in the scratch folder.
  void SaveAs(const std::string& name) {
    platform::test::ScriptDialog()
        .Type(platform::FdName, (folder / name).string())
        .Key(platform::VkReturn);
    Key('S');
  }
  // Ctrl+O, the open dialog answered with a path.
  void Open(const fs::path& path) {
    platform::test::ScriptDialog().Type(platform::FdName, path.string()).Key(platform::VkReturn);
    Key('O');
  }
  // A few moves of every kind the table allows: draws, and double-clicks on the columns.
  void PlayAWhile(int rounds) {
    for (int r = 0; r < rounds; ++r) {
      Key(platform::VkSpace);
      for (int i = 0; i < 7; ++i) DoubleClick(57 + 100 * i + 40, 170);
      platform::test::AdvanceTicks(3000);
    }
  }
  std::string LastMessage() const {
    const auto& shown = platform::test::MessageBoxesShown();
    return shown.empty() ? std::string() : shown.back().text;
  }
  fs::path folder;
};

TEST_F(KlondikeSaved, AGameSavedInTheMiddleLoadsBackWithItsUndoList) {
  struct Mode {
    int drawThree, vegas;
  };
  for (const Mode mode : {Mode{0, 0}, Mode{1, 0}, Mode{1, 1}, Mode{0, 1}}) {
    SCOPED_TRACE(testing::Message() << "draw three " << mode.drawThree << " vegas " << mode.vegas);
    gPrefs.Variant[GameKlondike] = mode.drawThree;
    gPrefs.KlondikeScoring = mode.vegas;
    TCKlondike& game = Start<TCKlondike>(4242);
    const std::string dealt = Describe(game);
    PlayAWhile(4);
    ASSERT_GT(game.history->Count(), 3);
    const Snapshot saved = Take(game);
    const std::string name = "middle" + std::to_string(mode.drawThree * 2 + mode.vegas) + ".tsc";
    SaveAs(name);
    ASSERT_TRUE(fs::exists(folder / name));

    PlayAWhile(3);
    gPrefs.Hints = 0;  // a setting changed after the save comes back from the file
    Open(folder / name);
    EXPECT_EQ(Take(game), saved);
    EXPECT_EQ(gPrefs.Hints, 1);
    EXPECT_TRUE(platform::test::MessageBoxesShown().empty()) << LastMessage();

    // Undo works on the loaded moves, back to the deal.
    while (game.history->Count() > 0) Key('Z');
    EXPECT_EQ(Describe(game), dealt);
    EXPECT_TRUE(AllCardsOnceIn(
        std::vector<const TCPile*>(game.Table().All().begin(), game.Table().All().end())));
  }
}

TEST_F(KlondikeSaved, CancelledDialogsDoNothing) {
  TCKlondike& game = Start<TCKlondike>(7);
  PlayAWhile(1);
  const Snapshot before = Take(game);
  platform::test::ScriptDialog().Key(platform::VkEscape);
  Key('S');
  platform::test::ScriptDialog().Key(platform::VkEscape);
  Key('O');
  EXPECT_EQ(Take(game), before);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(KlondikeSaved, ADamagedFileGetsItsMessageAndChangesNothing) {
  TCKlondike& game = Start<TCKlondike>(99);
  PlayAWhile(2);
  SaveAs("good.tsc");
  const std::string good = ReadFile(folder / "good.tsc");
  PlayAWhile(2);
  const Snapshot before = Take(game);
  const Preferences prefsBefore = gPrefs;

  const std::size_t historyAt = 1030;
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* reason;
  };
  const Case cases[] = {
      {"preferences 923", [](std::string& f) { Patch32(f, 90, 923); },
       "Version mismatch - preferences changed"},
      {"a foreign pile in a move", [&](std::string& f) { f[historyAt + 4 + 8] = 60; },
       "The undo moves in the file are invalid."},
      {"cut before the score", [](std::string& f) { f.resize(f.size() - 8); },
       "Error reading the saved game's score."},
      {"a card doubled",
       [](std::string& f) {
         // The last pile record is the last foundation or column; its last card becomes the
         // first card of the stock record, which starts right after the history.
         const std::uint32_t moves = static_cast<unsigned char>(f[historyAt]);
         const std::size_t stockCards = historyAt + 4 + 24 * moves + 8;
         std::memcpy(f.data() + f.size() - 12 - 12, f.data() + stockCards, 12);
       },
       "The cards in the file are invalid."},
  };
  for (const Case& c : cases) {
    std::string file = good;
    c.damage(file);
    WriteFile(folder / "bad.tsc", file);
    platform::test::ClearMessageBoxesShown();
    Open(folder / "bad.tsc");
    EXPECT_EQ(LastMessage(),
              std::string("Sorry, there was a problem loading your game.\n") + c.reason)
        << c.name;
    EXPECT_EQ(Take(game), before) << c.name;
    EXPECT_EQ(std::memcmp(&gPrefs, &prefsBefore, sizeof gPrefs), 0) << c.name;
  }
}

TEST_F(KlondikeSaved, AFileThatCannotBeReadIsToldWithItsReason) {
  TCKlondike& game = Start<TCKlondike>(77);
  PlayAWhile(2);
  const Snapshot before = Take(game);
  const std::string sorry = "Sorry, there was a problem loading your game.\n";
  {
    std::ofstream huge(folder / "huge.tsc", std::ios::binary);
    huge << std::string((4u << 20) + 1, '\0');
  }
  ASSERT_EQ(mkfifo((folder / "fifo.tsc").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "zero.tsc");
  fs::create_directory(folder / "folder.tsc");
  WriteFile(folder / "locked.tsc", "locked");
  fs::permissions(folder / "locked.tsc", fs::perms::none);
  struct Case {
    const char* name;
    std::string message;
  };
  std::vector<Case> cases = {
      {"huge.tsc", sorry + "You can only select a Klondike game file now."},
      {"fifo.tsc", sorry + (folder / "fifo.tsc").string() + ": it is not a regular file."},
      {"zero.tsc", sorry + (folder / "zero.tsc").string() + ": it is not a regular file."},
      {"folder.tsc", sorry + (folder / "folder.tsc").string() + ": it is a folder, not a file."},
      {"gone.tsc", sorry + (folder / "gone.tsc").string() + ": there is no such file."},
  };
  // The superuser reads a file whatever its permissions.
  if (geteuid() != 0) {
    cases.push_back(
        {"locked.tsc", sorry + (folder / "locked.tsc").string() + ": permission denied."});
  }
  for (const Case& c : cases) {
    platform::test::ClearMessageBoxesShown();
    // As the screen switch hands a file to the game, and as the open dialog does.
    EXPECT_EQ(game.LoadFrom((folder / c.name).c_str()), 0) << c.name;
    EXPECT_EQ(LastMessage(), c.message) << c.name;
    if (fs::is_regular_file(folder / c.name)) {
      platform::test::ClearMessageBoxesShown();
      Open(folder / c.name);
      EXPECT_EQ(LastMessage(), c.message) << c.name << " through the dialog";
    }
    EXPECT_EQ(Take(game), before) << c.name;
  }
  fs::permissions(folder / "locked.tsc", fs::perms::owner_all);
}

TEST_F(KlondikeSaved, AnotherGamesFileAsksAndSwitchesOnlyOnYes) {
  TCKlondike& game = Start<TCKlondike>(5);
  PlayAWhile(2);
  SaveAs("k.tsc");
  std::string other = ReadFile(folder / "k.tsc");
  Patch32(other, 8, GameCanfield);
  Patch32(other, 1022, GameCanfield);
  WriteFile(folder / "c.tsc", other);
  const Snapshot before = Take(game);

  platform::test::QueueMessageBoxAnswer(platform::IdNo);
  Open(folder / "c.tsc");
  const auto& shown = platform::test::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Saved game is not the current game type");
  EXPECT_EQ(
      shown[0].text,
      "The game you have selected is a Canfield game.  Do you wish to switch to Canfield now?");
  EXPECT_EQ(shown[1].text,
            "Sorry, there was a problem loading your game.\n"
            "You can only select a Klondike game file now.");
  EXPECT_EQ(Take(game), before);

  // Yes: the switch makes the file's game, which loads the file. A Klondike that calls itself
  // game 2 stands in for it, so the loaded table can be compared.
  struct Stand : TCKlondike {
    Stand() { gameId = GameCanfield; }
  };
  SetGameFactory(
      [](int id) -> std::unique_ptr<TCGame> {
        if (id == GameCanfield) return std::make_unique<Stand>();
        return std::make_unique<TCKlondike>();
      },
      [](int) { return true; });
  platform::test::ClearMessageBoxesShown();
  platform::test::QueueMessageBoxAnswer(platform::IdYes);
  Open(folder / "c.tsc");
  ReleaseReplacedGames();
  auto* switched = dynamic_cast<Stand*>(gCurrentGame.get());
  ASSERT_NE(switched, nullptr);
  EXPECT_EQ(gGameType, GameCanfield);
  EXPECT_EQ(Take(*switched), before);
  EXPECT_EQ(platform::test::MessageBoxesShown().size(), 1u);
  SetGameFactory({});
}

TEST_F(KlondikeSaved, AFileSavedWithARestartPendingLoadsAsAFreshDealOfItsSeed) {
  const std::string dealt = Describe(Start<TCKlondike>(31337));
  PlayAWhile(3);
  SaveAs("restart.tsc");
  std::string file = ReadFile(folder / "restart.tsc");
  Patch32(file, file.size() - 12, 1);
  WriteFile(folder / "restart.tsc", file);
  Start<TCKlondike>(1);
  Open(folder / "restart.tsc");
  auto& loaded = static_cast<TCKlondike&>(*gCurrentGame);
  EXPECT_EQ(gSeed, 31337u);
  EXPECT_EQ(Describe(loaded), dealt);
  EXPECT_EQ(loaded.history->Count(), 0);
  EXPECT_EQ(loaded.restartPending, 0);
}

TEST_F(KlondikeSaved, AnInterruptedSaveLeavesTheOlderFileWhole) {
  Start<TCKlondike>(8);
  PlayAWhile(1);
  SaveAs("keep.tsc");
  const std::string older = ReadFile(folder / "keep.tsc");
  PlayAWhile(2);
  platform::test::InterruptNextAtomicWrite();
  platform::test::QueueMessageBoxAnswer(platform::IdYes);  // replace it
  SaveAs("keep.tsc");
  EXPECT_EQ(ReadFile(folder / "keep.tsc"), older);
  ASSERT_FALSE(platform::test::MessageBoxesShown().empty());
  EXPECT_NE(LastMessage().find("could not be saved"), std::string::npos) << LastMessage();
}

// What the player is told when a save into `name` fails, the save made in a child process with a
// mount namespace of its own, in which `prepare` (given the scratch folder) may mount disks;
// "skip" when the system allows no such namespace.
std::string ToldInChild(KlondikeSaved& test, const std::function<bool(const fs::path&)>& prepare,
                        const std::string& name) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::string told = "skip";
    if (unshare(CLONE_NEWNS) == 0 &&
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 && prepare(test.folder)) {
      test.SaveAs(name);
      told = test.LastMessage();
    }
    if (write(pipeFds[1], told.data(), told.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipeFds[1]);
  std::string told;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) told.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return told;
}

TEST_F(KlondikeSaved, AFailedSaveGivesTheReasonTheSystemGave) {
  Start<TCKlondike>(12);
  PlayAWhile(1);
  const struct {
    const char* path;
    const char* reason;
  } places[] = {
      // A folder that is there but takes no files: not a missing folder.
      {"/proc/game.tsc", "/proc/game.tsc: permission denied"},
  };
  for (const auto& place : places) {
    SCOPED_TRACE(place.path);
    platform::test::ClearMessageBoxesShown();
    SaveAs(place.path);
    EXPECT_NE(LastMessage().find("could not be saved.\n" + std::string(place.reason)),
              std::string::npos)
        << LastMessage();
  }
  if (geteuid() != 0) {
    fs::create_directories(folder / "shut");
    fs::permissions(folder / "shut", fs::perms::owner_read | fs::perms::owner_exec);
    SaveAs("shut/game.tsc");
    EXPECT_NE(LastMessage().find("game.tsc: permission denied"), std::string::npos)
        << LastMessage();
    fs::permissions(folder / "shut", fs::perms::owner_all);
  }
  // A real full disk and a real read-only disk: a small memory disk over the scratch folder.
  const auto smallDisk = [](const fs::path& at) {
    return mount("vellora-test", at.c_str(), "tmpfs", 0, "size=64k") == 0;
  };
  const std::string full = ToldInChild(
      *this,
      [&](const fs::path& at) {
        if (!smallDisk(at)) return false;
        std::ofstream fill(at / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && fill.write(block.data(), block.size()); ++i) {
        }
        return true;
      },
      "game.tsc");
  const std::string readOnly = ToldInChild(
      *this,
      [&](const fs::path& at) {
        return smallDisk(at) &&
               mount("none", at.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
      },
      "game.tsc");
  if (full == "skip" || readOnly == "skip") GTEST_SKIP() << "no mount namespaces here";
  EXPECT_NE(full.find("game.tsc: the disk is full"), std::string::npos) << full;
  EXPECT_NE(readOnly.find("game.tsc: the disk is read-only"), std::string::npos) << readOnly;
}

}  // namespace
