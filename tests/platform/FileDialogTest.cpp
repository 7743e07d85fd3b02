// The file dialogs over a temporary folder tree: the filtered folder view, navigation, typed
// names with a default extension, the overwrite and missing-file checks, and the error codes.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/Paths.h"
#include "platform/Screen.h"
#include "tests/platform/TestWindow.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// Each test lays down a script of dialog actions, then calls GetOpenFileName or GetSaveFileName,
// which plays the script and fills the OpenFileName handed in. The script has to be queued before
// the call, because the call returns only once the dialog has ended. Results are read from three
// places: the OpenFileName, the recorded dialogs and the recorded message boxes. Those records are
// shared by all tests, so SetUp clears them and builds a new folder tree for each one.
class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    testwindow::Main(nullptr);
    test::ResetMessages();
    test::ClearDialogs();
    test::ClearMessageBoxesShown();
    // The tests compare returned paths as strings with paths built from root, so root is made
    // canonical first, without symbolic links or dot parts.
    root = fs::canonical(testsupport::NewScratchFolder());
    // The names are chosen for the filter: mixed case in name and extension, a foreign extension,
    // and a leading dot on a file that otherwise matches *.tsc.
    for (const char* file : {"Klondike.tsc", "golf.TSC", "notes.txt", ".hidden.tsc", "decks/my.tc",
                             "decks/MY2.TC", "decks/readme.txt"}) {
      fs::create_directories((root / file).parent_path());
      std::ofstream(root / file) << "x";
    }
    fs::create_directories(root / "saves");
  }
  // A save request differs from an open request in three ways: it asks before overwriting, has
  // room for 80 characters instead of 260, and starts with a name filled in.
  OpenFileName Saved(bool save) const {
    OpenFileName ofn;
    ofn.owner = testwindow::Main();
    ofn.filters = {{"Saved Game Files", "*.tsc"}};
    ofn.initialDir = root.string();
    ofn.defaultExtension = "tsc";
    ofn.flags = OfnLongNames | OfnPathMustExist | (save ? OfnOverwritePrompt : 0u);
    ofn.maxFile = save ? 80 : 260;
    if (save) ofn.file = "Klondike.tsc";
    return ofn;
  }
  static std::vector<std::string> Listed(const test::DialogShown& shown) {
    return shown.Item(FdList)->items;
  }
  fs::path root;
};

TEST_F(FileDialog, OpenListsFoldersAndMatchingFilesAndReturnsTheChoice) {
  // The picture is written inside the script because the dialog is on the screen only while the
  // call runs. Rows count from zero, so row 4 is Klondike.tsc, after the three folder rows and
  // golf.TSC.
  test::ScriptDialog()
      .Do([](HDialog) {
        EXPECT_TRUE(
            testsupport::WritePng(ComposedFrame(), testsupport::ScreenshotDir() / "open.png"));
      })
      .Select(FdList, 4)
      .Key(VkReturn);
  OpenFileName ofn = Saved(false);
  ASSERT_TRUE(GetOpenFileName(ofn));
  const test::DialogShown& shown = test::DialogsShown().back().opened;
  EXPECT_EQ(shown.caption, "Open");
  // Folders come first, then files sorted without regard to case: by byte value "K" would precede
  // "g". notes.txt fails the pattern, and .hidden.tsc is left out although its extension matches.
  EXPECT_EQ(Listed(shown),
            (std::vector<std::string>{"[..]", "[decks]", "[saves]", "golf.TSC", "Klondike.tsc"}));
  EXPECT_EQ(shown.Text(FdFilter), "Saved Game Files (*.tsc)");
  EXPECT_EQ(ofn.file, (root / "Klondike.tsc").string());
  EXPECT_EQ(ofn.fileTitle, "Klondike.tsc");
  // fileOffset and fileExtension are indexes into the full path: the first character of the name,
  // and the character after the dot.
  EXPECT_EQ(ofn.file.substr(ofn.fileOffset), "Klondike.tsc");
  EXPECT_EQ(ofn.file.substr(ofn.fileExtension), "tsc");
  EXPECT_EQ(CommDlgExtendedError(), CdErrNone);
}

TEST_F(FileDialog, NavigationAndTypedNames) {
  std::vector<std::string> inDecks;
  test::ScriptDialog()
      .DoubleClick(FdList, 1)  // [decks]
      .Do([&](HDialog h) {
        // The rows are copied out while the dialog is still in decks; the next step of the script
        // goes back up, so that "decks\\my" is resolved from root.
        for (int i = 0; i < ListBoxCount(h, FdList); ++i)
          inDecks.push_back(ListBoxText(h, FdList, i));
      })
      .Press(FdUp)
      .Type(FdName, "decks\\my")  // the other separator, and the default extension added
      .Key(VkReturn);
  OpenFileName ofn = Saved(false);
  ofn.filters = {{"Tarnek Card Decks", "*.tc"}};
  ofn.defaultExtension = "tc";
  ASSERT_TRUE(GetOpenFileName(ofn));
  EXPECT_EQ(inDecks, (std::vector<std::string>{"[..]", "my.tc", "MY2.TC"}));
  EXPECT_EQ(ofn.file, (root / "decks" / "my.tc").string());

  // A missing file is returned when it need not exist; a typed folder is entered; a pattern
  // filters the view.
  std::vector<std::string> filtered;
  // "saves" and ".." only move the view. "*.txt" replaces the filter for files, while folders stay
  // listed. "saves/new" then ends the dialog as saves/new.tsc: the folder exists, and the flags do
  // not ask for the file to exist.
  test::ScriptDialog()
      .Type(FdName, "saves")
      .Key(VkReturn)
      .Type(FdName, "..")
      .Key(VkReturn)
      .Type(FdName, "*.txt")
      .Key(VkReturn)
      .Do([&](HDialog h) {
        for (int i = 0; i < ListBoxCount(h, FdList); ++i)
          filtered.push_back(ListBoxText(h, FdList, i));
      })
      .Type(FdName, "saves/new")
      .Key(VkReturn);
  ofn = Saved(false);
  ASSERT_TRUE(GetOpenFileName(ofn));
  EXPECT_EQ(filtered, (std::vector<std::string>{"[..]", "[decks]", "[saves]", "notes.txt"}));
  EXPECT_EQ(ofn.file, (root / "saves" / "new.tsc").string());
  EXPECT_TRUE(test::MessageBoxesShown().empty());
}

TEST_F(FileDialog, ChecksOfTheChosenName) {
  // Open with "file must exist": a missing file is refused with a message; Cancel gives no file.
  test::ScriptDialog().Type(FdName, "absent").Key(VkReturn).Press(IdCancel);
  OpenFileName ofn = Saved(false);
  ofn.flags |= OfnFileMustExist;
  EXPECT_FALSE(GetOpenFileName(ofn));
  // Cancelling also returns false, so only the error code tells it from a failure. The message
  // below names absent.tsc, which shows that the extension is added before the file is looked for.
  EXPECT_EQ(CommDlgExtendedError(), CdErrNone);
  ASSERT_EQ(test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(test::MessageBoxesShown()[0].text,
            "absent.tsc\nFile not found.\nCheck the file name and try again.");

  // Save over an existing file: No keeps the dialog, Yes takes it.
  test::ClearMessageBoxesShown();
  // Answers are used in the order queued: the first Return meets No and stays in the dialog, the
  // second meets Yes. Without two answers the second box would not test the way out.
  test::QueueMessageBoxAnswer(IdNo);
  test::QueueMessageBoxAnswer(IdYes);
  test::ScriptDialog().Key(VkReturn).Key(VkReturn);
  ofn = Saved(true);
  ASSERT_TRUE(GetSaveFileName(ofn));
  EXPECT_EQ(ofn.file, (root / "Klondike.tsc").string());
  ASSERT_EQ(test::MessageBoxesShown().size(), 2u);
  EXPECT_EQ(test::MessageBoxesShown()[0].text,
            "Klondike.tsc already exists.\nDo you want to replace it?");
  EXPECT_EQ(test::MessageBoxesShown()[0].caption, "Save As");
  EXPECT_EQ(test::DialogsShown().back().opened.Text(FdName), "Klondike.tsc");

  // The folder of a typed name must exist.
  test::ClearMessageBoxesShown();
  test::ScriptDialog().Type(FdName, "nowhere/x").Key(VkReturn).Key(VkEscape);
  ofn = Saved(true);
  EXPECT_FALSE(GetSaveFileName(ofn));
  ASSERT_EQ(test::MessageBoxesShown().size(), 1u);
  EXPECT_NE(test::MessageBoxesShown()[0].text.find("The folder does not exist."),
            std::string::npos);
}

TEST_F(FileDialog, ErrorCodes) {
  // A name longer than the caller's room: the dialog ends with "buffer too small".
  const std::string longName(90, 'n');
  std::ofstream(root / (longName + ".tsc")) << "x";
  // Row 5 is the long name. With its extension it has 94 characters, more than the 80 that
  // Saved(true) allows.
  test::ScriptDialog().Select(FdList, 5).Key(VkReturn);  // after golf and Klondike
  OpenFileName ofn = Saved(true);
  // Replacing the flags drops the overwrite prompt, so choosing an existing file goes straight to
  // the length check without a message box.
  ofn.flags = OfnPathMustExist;
  EXPECT_FALSE(GetSaveFileName(ofn));
  EXPECT_EQ(CommDlgExtendedError(), FnErrBufferTooSmall);
  // On failure the caller's preset name stays untouched.
  EXPECT_EQ(ofn.file, "Klondike.tsc");

  // No script is queued here: the control character in the preset name is enough to make the call
  // fail.
  ofn = Saved(true);
  ofn.file = std::string("bad\x01name.tsc");
  EXPECT_FALSE(GetSaveFileName(ofn));
  EXPECT_EQ(CommDlgExtendedError(), FnErrInvalidFilename);
}

TEST_F(FileDialog, StartsInTheMappedInstallFolder) {
  std::string folder;
  test::ScriptDialog().Do([&](HDialog h) { folder = DlgItemText(h, FdFolder); }).Press(IdCancel);
  OpenFileName ofn = Saved(false);
  ofn.initialDir = "c:\\tarnek\\songs";  // not there yet: made, as it is the program's own
  EXPECT_FALSE(GetOpenFileName(ofn));
  EXPECT_TRUE(fs::is_directory(DataFolder() / "songs"));
  // The dialog shows at most 48 characters of the folder. A path of 60 loses its first 15 and
  // appears as "..." and the last 45.
  const std::string expected = (fs::canonical(DataFolder()) / "songs").string();
  EXPECT_EQ(folder,
            expected.size() > 48 ? "..." + expected.substr(expected.size() - 45) : expected);
}

// A pattern must cover the whole name, so *.mid does not take song.midi. Semicolons separate
// alternatives, "?" stands for exactly one character, and *.* takes even a name without a dot.
TEST(FileFilter, PatternsIgnoreCase) {
  EXPECT_TRUE(MatchesFilter("MY.TC", "*.tc"));
  EXPECT_TRUE(MatchesFilter("song.mid", "*.wav;*.mid"));
  EXPECT_FALSE(MatchesFilter("song.midi", "*.mid"));
  EXPECT_TRUE(MatchesFilter("README", "*.*"));
  EXPECT_TRUE(MatchesFilter("a1.tc", "a?.tc"));
  EXPECT_FALSE(MatchesFilter("a12.tc", "a?.tc"));
}

}  // namespace
