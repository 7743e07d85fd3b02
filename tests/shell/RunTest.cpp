// The whole program on the test backend: started, the game menu shown first, quit with X, and
// its files written.
#include <gtest/gtest.h>

#include <filesystem>

#include "cards/GameServices.h"
#include "platform/AtomicFile.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "platform/Screen.h"
#include "shell/Application.h"
#include "shell/ScreenSwitch.h"

namespace {

using namespace platform;

TEST(Program, StartsOnTheGameMenuAndQuitsWithX) {
  std::filesystem::remove_all(ConfigFolder());
  int state = -1, historyIndex = -1, leftState = -1;
  unsigned titlePixel = 0;
  bool keyed = false;
  test::SetIdleHandler([&] {
    if (keyed) return false;
    keyed = true;
    state = gScreenState;
    historyIndex = gHistoryIndex;
    leftState = gHistoryStates[0];
    titlePixel = ComposedFrame().At(400, 80);
    test::PostKey('X');
    return true;
  });
  EXPECT_EQ(RunVellora(), 0);
  test::SetIdleHandler({});
  EXPECT_EQ(state, ScreenGameMenu);
  EXPECT_EQ(historyIndex, 1);
  EXPECT_EQ(leftState, ScreenNone);
  // The title picture was on the screen: not the black of a display that shows nothing.
  EXPECT_NE(titlePixel, 0u);
  // The preferences were saved and the install file written.
  const auto settings = ReadWholeFile(ConfigFolder() / "settings.txt");
  ASSERT_TRUE(settings.has_value());
  EXPECT_NE(settings->find("CurrentDeck"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(ProfilePath("tarnek.ini")));
}

// CTest runs every test of this file in a process of its own, as the program registers its
// window class once per process.
TEST(Program, SettingsThatCannotBeSavedAreToldOnceInABox) {
  // The configuration folder is taken by a plain file: nothing can be saved in it.
  std::filesystem::remove_all(ConfigFolder());
  std::filesystem::create_directories(ConfigFolder().parent_path());
  WriteFileAtomically(ConfigFolder(), "not a folder");
  test::ClearMessageBoxesShown();
  bool keyed = false;
  test::SetIdleHandler([&] {
    if (keyed) return false;
    keyed = true;
    test::PostKey('X');
    return true;
  });
  EXPECT_EQ(RunVellora(), 0);
  test::SetIdleHandler({});
  std::vector<MessageBoxRequest> told;
  for (const auto& box : test::MessageBoxesShown()) {
    if (box.text.find("could not be saved") != std::string::npos) told.push_back(box);
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].caption, kWindowTitle);
  EXPECT_EQ(told[0].text.rfind("Your settings could not be saved.\n\n" +
                                   (ConfigFolder() / "settings.txt").string() +
                                   ": a part of its path is a file, not a folder.",
                               0),
            0u)
      << told[0].text;
  EXPECT_EQ(ReadWholeFile(ConfigFolder()).value_or(""), "not a folder");
  std::filesystem::remove(ConfigFolder());
}

TEST(Program, WithoutItsWindowClassItSaysSoAndEnds) {
  // The class is taken now (by the run above, or here): registering it again fails.
  RegisterWindowClass(kWindowTitle, DefWindowProc);
  test::ClearMessageBoxesShown();
  EXPECT_EQ(RunVellora(), -1);
  ASSERT_EQ(test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(test::MessageBoxesShown()[0].text, "No Window was registered");
  EXPECT_EQ(test::MessageBoxesShown()[0].caption, "Error");
}

}  // namespace
