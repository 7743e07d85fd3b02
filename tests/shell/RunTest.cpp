// The whole program on the test backend: started, the game menu shown first, quit with X, its
// files written, and the boxes about damaged files shown over the finished screen.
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
    if (box.text.find("Your settings could not be saved") != std::string::npos) {
      told.push_back(box);
    }
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].caption, kWindowTitle);
  EXPECT_EQ(told[0].text.rfind("Your settings could not be saved.\n\n" +
                                   (ConfigFolder() / "settings.txt").string() +
                                   ": a part of its path is a file, not a folder.",
                               0),
            0u)
      << told[0].text;
  // The install file in the same folder is told as well, once.
  int install = 0;
  for (const auto& box : test::MessageBoxesShown()) {
    install += box.text.rfind("The install file could not be saved.", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(install, 1);
  EXPECT_EQ(ReadWholeFile(ConfigFolder()).value_or(""), "not a folder");
  std::filesystem::remove(ConfigFolder());
}

TEST(Program, BoxesAboutDamagedFilesStandOverTheWholeScreen) {
  // A damaged settings file is told at the start, a damaged score file when Klondike deals.
  std::filesystem::remove_all(ConfigFolder());
  std::filesystem::remove_all(DataFolder());
  std::filesystem::create_directories(ConfigFolder());
  std::filesystem::create_directories(DataFolder());
  WriteFileAtomically(ConfigFolder() / "settings.txt", "a line of noise\n");
  WriteFileAtomically(DataFolder() / "VLScore.ini", "[Klondike\nScores=1 2 x\n");
  test::ClearMessageBoxesShown();
  struct Seen {
    std::string text;
    int state;
    std::vector<Color> frame;
  };
  std::vector<Seen> boxes;
  test::SetMessageBoxObserver([&](const MessageBoxRequest& box) {
    boxes.push_back({box.text, gScreenState, ComposedFrame().Pixels()});
  });
  // What the screen shows once each step has been handled and the boxes are closed.
  std::vector<std::vector<Color>> settled;
  test::SetIdleHandler([&] {
    settled.push_back(ComposedFrame().Pixels());
    if (settled.size() == 1) test::PostClick(650, 300);  // Klondike
    if (settled.size() == 2) test::PostKey('X');
    return settled.size() <= 2;
  });
  EXPECT_EQ(RunVellora(), 0);
  test::SetIdleHandler({});
  test::SetMessageBoxObserver({});
  ASSERT_EQ(boxes.size(), 2u);
  ASSERT_GE(settled.size(), 2u);
  EXPECT_EQ(boxes[0].text.rfind("Your settings file could not be read.", 0), 0u) << boxes[0].text;
  EXPECT_EQ(boxes[0].state, ScreenGameMenu);
  EXPECT_TRUE(boxes[0].frame == settled[0]) << "the settings box stood over another picture";
  EXPECT_EQ(boxes[1].text.rfind("The score file could not be read.", 0), 0u) << boxes[1].text;
  EXPECT_EQ(boxes[1].state, ScreenGame);
  EXPECT_TRUE(boxes[1].frame == settled[1]) << "the score box stood over another picture";
  EXPECT_FALSE(settled[0] == settled[1]);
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
