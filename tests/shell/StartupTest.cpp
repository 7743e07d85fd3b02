// The start-up's own rules: the install file (and what is told when it cannot be used), and the
// deck and back chosen from the preferences with their corrections, saved at shutdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/FileProblems.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsStore.h"
#include "platform/Video.h"
#include "render/Display.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/TestFiles.h"

namespace shelltest {
namespace {

// The harness has already started the program when these tests run, so they call single start-up
// steps again and check the files and globals those steps leave behind.
class StartupTest : public ShellTest {};

// Reads the file from disk on each call, so it shows what was really written; a file that cannot
// be opened gives an empty text.
std::string InstallFileText() {
  std::ifstream in(platform::ProfilePath("tarnek.ini"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(StartupTest, TheInstallFileGivesTheMusicFolderAndGetsItsDefaultWritten) {
  // Without the file, reading it has to fall back on the default folder and write that default
  // out.
  std::filesystem::remove(platform::ProfilePath("tarnek.ini"));
  ReadInstallFile();
  EXPECT_EQ(gMusicFolder, "c:\\tarnek");
  EXPECT_NE(InstallFileText().find("installDir=c:\\tarnek"), std::string::npos);

  // Neither value is the exact default: the second differs from c:\tarnek only in its capitals,
  // and that is enough for it to be kept.
  for (const char* value : {"/home/ann/music", "C:\\Tarnek"}) {
    ASSERT_TRUE(
        platform::WritePrivateProfileString(kWindowTitle, "installDir", value, "tarnek.ini"));
    const std::string before = InstallFileText();
    ReadInstallFile();
    EXPECT_EQ(gMusicFolder, value);
    // Anything but the exact default (case counts) is left as it is.
    EXPECT_EQ(InstallFileText(), before);
  }
  EXPECT_STREQ(gInstallDir, "c:\\tarnek");
}

TEST_F(StartupTest, AnInstallFileThatCannotBeUsedIsToldOnce) {
  const std::filesystem::path file = platform::ProfilePath("tarnek.ini");
  const std::filesystem::path folder = file.parent_path();
  const std::string path = file.string();
  const struct {
    const char* name;
    std::function<void()> make;
    std::string told;
    bool written;  // the default is in a new file afterwards
  } cases[] = {
      {"too large",
       [&] {
         std::ofstream(file) << "[Tarnek's Vellora]\ninstallDir=/music\n";
         // Grows the file to 16777217 bytes, one more than 16 MiB, without writing that much text.
         std::filesystem::resize_file(file, (16u << 20) + 1);
       },
       "The install file could not be read.\n\n" + path +
           ": the file is larger than the program reads. It was kept as tarnek.ini.bad and a new "
           "one is started.",
       true},
      {"unreadable",
       [&] {
         std::ofstream(file) << "[Tarnek's Vellora]\ninstallDir=/music\n";
         // Takes all rights from the file but not from its folder, so it can still be renamed to
         // tarnek.ini.bad and a new one made beside it.
         std::filesystem::permissions(file, std::filesystem::perms::none);
       },
       "The install file could not be read.\n\n" + path +
           ": permission denied. It was kept as tarnek.ini.bad and a new one is started.",
       true},
      {"a folder in its place", [&] { std::filesystem::create_directory(file); },
       "The install file could not be saved.\n\n" + path + ": it is a folder, not a file.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::test::ClearFileProblems();
    {
      // Permission bits do not stop root, so the unreadable case needs an ordinary user. The block
      // limits this to making the file and reading it; the checks and the clean-up come after it.
      testsupport::AsOrdinaryUser user(folder);
      c.make();
      ReadInstallFile();
    }
    EXPECT_EQ(gMusicFolder, "c:\\tarnek");
    ASSERT_EQ(platform::test::FileProblemsReported().size(), 1u);
    // Only the beginning is compared, so the message may go on after this text.
    EXPECT_EQ(platform::test::FileProblemsReported()[0].rfind(c.told, 0), 0u)
        << platform::test::FileProblemsReported()[0];
    if (c.written) {
      EXPECT_NE(InstallFileText().find("installDir=c:\\tarnek"), std::string::npos);
    }
    // Works for both a file and a folder. With the .bad copy removed as well, the next case starts
    // from an empty place; removing a copy that was never made is no error.
    std::filesystem::remove_all(file);
    std::filesystem::remove(path + ".bad");
  }
}

TEST_F(StartupTest, AFirstStartWritesTheSettingsOnceAndALaterOneNotAtAll) {
  std::filesystem::remove(platform::test::SettingsFilePath());
  // The store is reloaded after its file is removed, so no settings kept in memory can hide that
  // this is a first start.
  platform::test::ReloadSettingsStore();
  // Writes are counted from here because the harness has already started the program once and may
  // have saved settings then.
  const int before = platform::test::SettingsFileWrites();
  ASSERT_EQ(InitApplication(), 1);
  EXPECT_EQ(platform::test::SettingsFileWrites(), before + 1);
  // Everything the first start made is in that one file: a new run reads it and adds nothing.
  std::ifstream in(platform::test::SettingsFilePath());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("Default Midi List"), std::string::npos);
  EXPECT_NE(text.str().find("Spy Guy"), std::string::npos);
  platform::test::ReloadSettingsStore();
  ASSERT_EQ(InitApplication(), 1);
  EXPECT_EQ(platform::test::SettingsFileWrites(), before + 1);
}

TEST_F(StartupTest, TheDeckAndBackAreCorrectedWhereTheyAreOutOfRangeAndSavedSo) {
  struct Case {
    int deck;
    const char* path;
    int back;
    int wantDeck;
    int wantBack;
  };
  // Decks 3, 5 and 8 are kept, while 9, -5 and the missing file of deck 0 all become deck 1. Backs
  // 0, 1 and 2 are kept; of the others, 7 with deck 3 becomes 0 but -1 with deck 5 becomes 3.
  const Case cases[] = {
      {0, "c:\\tarnek\\missing.tc", 0, 1, 0},
      {8, "", 1, 8, 1},
      {9, "", 2, 1, 2},
      {3, "", 7, 3, 0},
      {5, "", -1, 5, 3},
      {-5, "", 4, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    gPrefs.CurrentDeck = c.deck;
    gPrefs.CardBack = c.back;
    // The path goes into a fixed array; snprintf cuts it to fit and always ends it with a null.
    std::snprintf(gPrefs.DeckPath, sizeof gPrefs.DeckPath, "%s", c.path);
    // The graphics, the display and the video are taken down in this order, so that CreateGraphics
    // builds them anew and reads the preferences set above.
    ReleaseGraphics();
    gDisplay.reset();
    platform::CloseVideo();
    ASSERT_EQ(CreateGraphics(), 1);
    EXPECT_EQ(gPrefs.CurrentDeck, c.wantDeck);
    EXPECT_EQ(gPrefs.CardBack, c.wantBack);
    EXPECT_EQ(gDeck->backIndex, c.wantBack);
    EXPECT_TRUE(gDeck->HasImages());
  }
  SavePreferences();
  // Overwrites the values in memory, so the 1 and 0 found after loading must come from the store,
  // where the corrected values of the last case were saved.
  gPrefs.CurrentDeck = 6;
  gPrefs.CardBack = 2;
  LoadPreferences();
  EXPECT_EQ(gPrefs.CurrentDeck, 1);
  EXPECT_EQ(gPrefs.CardBack, 0);
  // The shared surfaces are there again for the tests that follow.
  EXPECT_TRUE(gBackBuffer && gBackground && gMenuBarSurface && gMenuBarImage);
  EXPECT_EQ(gMenuBarSurface->height, 50);
}

}  // namespace
}  // namespace shelltest
