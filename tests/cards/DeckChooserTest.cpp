// The deck chooser through the real open-file dialog, played by a script: a choice loads the
// deck file and records it, a cancel changes nothing, and paths that the preferences cannot
// hold are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include "cards/CardSheet.h"
#include "cards/Deck.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "tests/cards/SheetFixture.h"
#include "tests/cards/TableFixture.h"

namespace {

namespace fs = std::filesystem;

// Drives ChooseDeckFile from start to finish with scripted keys and then inspects the DeckChoice,
// the shoe's images and any message box. The fixture clears the shared dialog and message records,
// registers the overlay and writes one good deck file into a scratch folder. A test must queue its
// script before the call, because the dialog is played to its end inside it.
std::vector<std::uint8_t> DeckFileOf(const std::vector<std::uint8_t>& jpeg) {
  std::vector<std::uint8_t> bytes = {1, 0, 0, 0};
  std::copy(jpeg.begin(), jpeg.end(), std::back_inserter(bytes));
  return bytes;
}

class DeckChooser : public testing::Test {
 protected:
  void SetUp() override {
    platform::test::ResetMessages();
    platform::test::ClearDialogs();
    platform::test::ClearMessageBoxesShown();
    platform::test::AddResource("TDA", cardsheet::kOverlayResource, sheetfix::MarkerOverlay());
    // The folder's own name contains "a.tc", so the path ends in "ta.tc/a.tc". Searching for the
    // file name from the front would cut inside the folder's name, which the check of
    // deckStartPath would show. The canonical form keeps the string comparisons exact.
    folder = fs::canonical(testsupport::NewScratchFolder()) / "ta.tc";
    fs::create_directories(folder);
    sheetfix::WriteBytes(folder / "a.tc",
                         DeckFileOf(sheetfix::MakeJpeg(1232, 528, sheetfix::CellColour)));
    // Kept only to compare addresses: a loaded deck brings new surfaces, so an equal pointer means
    // the old faces are still in place.
    before = table.shoe.faces[0].get();
  }
  int Choose(DeckChoice& choice) {
    return table.shoe.ChooseDeckFile(table.display, table.window, choice, folder.string());
  }
  tablefix::Table table;
  fs::path folder;
  const render::Surface* before = nullptr;
};

TEST_F(DeckChooser, AChoiceLoadsTheFileAndRecordsIt) {
  platform::test::ScriptDialog().Type(platform::FdName, "a.tc").Key(platform::VkReturn);
  DeckChoice choice{2, 5, "", ""};
  // Matches cardBack in the choice; choosing a deck file must leave both at 2.
  table.shoe.backIndex = 2;
  ASSERT_NE(Choose(choice), 0);
  EXPECT_EQ(choice.currentDeck, 0);
  EXPECT_EQ(choice.deckPath, (folder / "a.tc").string());
  // Cut after the last separator, not where the file's name first occurs in the path.
  EXPECT_EQ(choice.deckStartPath, folder.string() + "/");
  EXPECT_EQ(choice.cardBack, 2);
  EXPECT_EQ(table.shoe.backIndex, 2);
  EXPECT_NE(table.shoe.faces[0].get(), before);
  EXPECT_EQ(table.shoe.faces[0]->ReadPixel(5, 7), 0xF800u);  // with the overlay

  const platform::test::DialogShown& shown = platform::test::DialogsShown().back().opened;
  EXPECT_EQ(shown.Text(platform::FdFilter), "Tarnek Card Decks (*.tc)");
}

TEST_F(DeckChooser, ANameTypedWithoutExtensionAndAMissingFile) {
  // The default extension is added; a missing file is recorded, and the next start falls back.
  platform::test::ScriptDialog().Type(platform::FdName, "gone").Key(platform::VkReturn);
  DeckChoice choice{0, 5, "", folder.string() + "/"};
  // The recorded start folder wins over the last argument: the path found lies in `folder`, not in
  // /nowhere. The result is nonzero although no file was loaded.
  ASSERT_NE(table.shoe.ChooseDeckFile(table.display, table.window, choice, "/nowhere"), 0);
  EXPECT_EQ(choice.deckPath, (folder / "gone.tc").string());
  EXPECT_EQ(choice.currentDeck, 0);
  EXPECT_EQ(table.shoe.faces[0].get(), before);
}

TEST_F(DeckChooser, CancelChangesNothing) {
  platform::test::ScriptDialog().Key(platform::VkEscape);
  DeckChoice choice{1, 4, "/old/deck.tc", "/old/"};
  EXPECT_EQ(Choose(choice), 0);
  EXPECT_EQ(choice.currentDeck, 4);
  EXPECT_EQ(choice.deckPath, "/old/deck.tc");
  EXPECT_EQ(choice.deckStartPath, "/old/");
  EXPECT_EQ(table.shoe.faces[0].get(), before);
}

// The folder path alone reaches 280 characters, and a usable deck file really lies there, so
// length is the only ground for refusal. The choice and the faces must stay as they were.
TEST_F(DeckChooser, APathTooLongForThePreferencesIsRefused) {
  fs::path deep = folder;
  while (deep.string().size() < 280) deep /= "a-rather-long-folder-name";
  fs::create_directories(deep);
  sheetfix::WriteBytes(deep / "a.tc", sheetfix::ReadBytes(folder / "a.tc"));
  platform::test::ScriptDialog().Type(platform::FdName, "a.tc").Key(platform::VkReturn);
  // The dialog starts in the deep folder through deckStartPath, so the script has to type only the
  // short file name.
  DeckChoice choice{1, 4, "", deep.string()};
  EXPECT_EQ(Choose(choice), 0);
  EXPECT_EQ(choice.currentDeck, 4);
  EXPECT_TRUE(choice.deckPath.empty());
  EXPECT_EQ(table.shoe.faces[0].get(), before);
  ASSERT_EQ(platform::test::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(platform::test::MessageBoxesShown()[0].text, "The path of this deck file is too long.");
}

}  // namespace
