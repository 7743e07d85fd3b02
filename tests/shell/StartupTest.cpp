// The start-up's own rules: the install file, and the deck and back chosen from the
// preferences with their corrections, saved at shutdown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/ProfileFile.h"
#include "platform/SettingsStore.h"
#include "platform/Video.h"
#include "render/Display.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "shell/ScreenSwitch.h"
#include "tests/shell/ShellTestSupport.h"

namespace shelltest {
namespace {

class StartupTest : public ShellTest {};

std::string InstallFileText() {
  std::ifstream in(platform::ProfilePath("tarnek.ini"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(StartupTest, TheInstallFileGivesTheMusicFolderAndGetsItsDefaultWritten) {
  std::filesystem::remove(platform::ProfilePath("tarnek.ini"));
  ReadInstallFile();
  EXPECT_EQ(gMusicFolder, "c:\\tarnek");
  EXPECT_NE(InstallFileText().find("installDir=c:\\tarnek"), std::string::npos);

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

TEST_F(StartupTest, AFirstStartWritesTheSettingsOnceAndALaterOneNotAtAll) {
  std::filesystem::remove(platform::test::SettingsFilePath());
  platform::test::ReloadSettingsStore();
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
    std::snprintf(gPrefs.DeckPath, sizeof gPrefs.DeckPath, "%s", c.path);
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
