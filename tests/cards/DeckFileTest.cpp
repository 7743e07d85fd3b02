// Deck files: the version word, a sheet to the end of the file, every way a file can be unusable,
// and the round trip from Deckforge's output into the game's deck loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "cards/CardSheet.h"
#include "cards/Deck.h"
#include "platform/Resources.h"
#include "render/Surface.h"
#include "tests/cards/SheetFixture.h"

namespace {

namespace fs = std::filesystem;

// Writes deck files, good and damaged, into a scratch folder and loads them into a shoe that
// already shows another deck. Success is judged twice, by the loader's return value and by whether
// the shoe's images changed, since a refused file must leave the old deck in place. The fixture
// supplies two sheets that look different, and the last test compares whole images to tie the deck
// builder's output to the built-in path.
std::vector<std::uint8_t> DeckFileBytes(std::uint32_t version,
                                        const std::vector<std::uint8_t>& jpeg) {
  std::vector<std::uint8_t> bytes;
  // Lowest byte first: version 2 becomes 02 00 00 00.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(version >> (8 * i)));
  std::copy(jpeg.begin(), jpeg.end(), std::back_inserter(bytes));
  return bytes;
}

// The first pixel of every face and back, standing for the images a deck left.
std::vector<std::uint32_t> Signature(const TCDeck& shoe) {
  // One pixel at 44, 66, the centre of an 88 by 132 image, is enough to tell the fixture's two
  // sheets apart.
  std::vector<std::uint32_t> sig;
  for (const auto& face : shoe.faces) sig.push_back(face->ReadPixel(44, 66));
  for (const auto& back : shoe.backs) sig.push_back(back->ReadPixel(44, 66));
  return sig;
}

bool SameImages(const TCDeck& a, const TCDeck& b) {
  // Comparing the counts first keeps the shared index below within both lists.
  if (a.faces.size() != b.faces.size() || a.backs.size() != b.backs.size()) return false;
  auto same = [](const render::Surface& x, const render::Surface& y) {
    for (int row = 0; row < 132; ++row) {
      for (int col = 0; col < 88; ++col) {
        if (x.ReadPixel(col, row) != y.ReadPixel(col, row)) return false;
      }
    }
    return true;
  };
  for (std::size_t i = 0; i < a.faces.size(); ++i) {
    if (!same(*a.faces[i], *b.faces[i])) return false;
  }
  for (std::size_t i = 0; i < a.backs.size(); ++i) {
    if (!same(*a.backs[i], *b.backs[i])) return false;
  }
  return true;
}

class DeckFile : public testing::Test {
 protected:
  void SetUp() override {
    display.Create(800, 600, 16);
    dir = testsupport::NewScratchFolder();
    platform::test::AddResource("TDA", cardsheet::kOverlayResource, sheetfix::MarkerOverlay());
    // 1232 by 528 pixels make 14 columns and 4 rows of 88 by 132 images. The second sheet has a
    // single colour, so loading the first one over it shows in the signature.
    sheet = sheetfix::MakeJpeg(1232, 528, sheetfix::CellColour);
    other = sheetfix::MakeJpeg(1232, 528, [](int, int) { return sheetfix::Rgb{200, 30, 30}; });
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    sheetfix::WriteBytes(dir / name, bytes);
    return (dir / name).string();
  }
  render::Surface display;
  fs::path dir;
  std::vector<std::uint8_t> sheet;
  std::vector<std::uint8_t> other;
  TCDeck shoe{1, 52};
};

TEST_F(DeckFile, UsableAndUnusableFiles) {
  std::vector<std::uint8_t> huge = sheet;
  // The frame header's height and width (after the marker, length and precision) claim
  // 65500 x 65500: refused from the header, before any pixel memory is taken.
  for (std::size_t i = 0; i + 8 < huge.size(); ++i) {
    // Counted from the marker, the height lies at bytes 5 and 6 and the width at 7 and 8, high
    // byte first: FF DC is 255 * 256 + 220 = 65500. The loop bound keeps all of these inside the
    // file.
    if (huge[i] == 0xFF && (huge[i + 1] == 0xC0 || huge[i + 1] == 0xC1)) {
      huge[i + 5] = huge[i + 7] = 0xFF;
      huge[i + 6] = huge[i + 8] = 0xDC;
      break;
    }
  }
  const struct {
    const char* name;
    std::string path;
    int loads;
  } cases[] = {
      {"version 0", Write("v0.tc", DeckFileBytes(0, sheet)), 1},
      {"version 1", Write("v1.tc", DeckFileBytes(1, sheet)), 1},
      {"version 2", Write("v2.tc", DeckFileBytes(2, sheet)), 0},
      {"version only", Write("four.tc", DeckFileBytes(1, {})), 0},
      {"shorter than the version", Write("two.tc", {1, 0}), 0},
      {"missing", (dir / "missing.tc").string(), 0},
      {"a folder", dir.string(), 0},
      {"a device", "/dev/zero", 0},
      {"a huge picture claimed", Write("huge.tc", DeckFileBytes(1, huge)), 0},
      {"not a picture", Write("noise.tc", DeckFileBytes(1, std::vector<std::uint8_t>(4000, 0x5A))),
       0},
      {"a picture of another size",
       Write("small.tc", DeckFileBytes(1, sheetfix::MakeJpeg(88, 132, sheetfix::CellColour))), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the plain sheet, so a change in the signature can only come from the
    // file under test.
    ASSERT_EQ(shoe.LoadDeck(display, other, true), 1);
    const auto before = Signature(shoe);
    // The loaders report failure differently: -1 for the backs and for the whole deck, 0 for the
    // faces. Success is 0 for the backs here and 1 for the other two.
    EXPECT_EQ(shoe.LoadBacksFromFile(display, c.path, 0), c.loads ? 0 : -1);
    EXPECT_EQ(shoe.LoadFacesFromFile(display, c.path), c.loads);
    EXPECT_EQ(Signature(shoe) != before, c.loads == 1);
    // The two partial loads may have replaced the images, so the plain sheet is put back before
    // the whole-deck loader is tried.
    ASSERT_EQ(shoe.LoadDeck(display, other, true), 1);
    EXPECT_EQ(shoe.LoadDeckFromFile(display, c.path), c.loads ? 1 : -1);
    EXPECT_EQ(Signature(shoe) != before, c.loads == 1);
  }
}

TEST_F(DeckFile, TruncatedPicturesAreRefusedAndTheGameGoesOn) {
  ASSERT_EQ(shoe.LoadDeck(display, other, true), 1);
  const auto before = Signature(shoe);
  // The cuts run from two bytes of picture to a sheet lacking only its last 100 bytes. Even the
  // late cut must not leave some cards replaced, so the signature taken before the loop holds for
  // every round.
  for (std::size_t length :
       {std::size_t{2}, std::size_t{200}, std::size_t{700}, sheet.size() / 3, sheet.size() - 100}) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> cut(sheet.begin(), sheet.begin() + static_cast<long>(length));
    EXPECT_EQ(shoe.LoadDeckFromFile(display, Write("cut.tc", DeckFileBytes(1, cut))), -1);
    EXPECT_EQ(Signature(shoe), before);
  }
}

// Opening a pipe for reading normally blocks until something opens it for writing. Nothing does
// here, so a loader that waited would hang the test instead of failing it.
TEST_F(DeckFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  const fs::path fifo = dir / "pipe.tc";
  ASSERT_EQ(rendertest::Run({"mkfifo", fifo.string()}), 0);
  EXPECT_EQ(shoe.LoadDeckFromFile(display, fifo.string()), -1);
}

// Deckforge's output of a sheet loads exactly as the same sheet built in with the overlay.
TEST_F(DeckFile, DeckforgeOutputLoadsLikeTheBuiltInSheet) {
  const std::string jpeg = Write("beach.jpg", sheet);
  ASSERT_EQ(rendertest::Run({DECKFORGE_PATH, jpeg}, dir / "deckforge.out"), 0);
  ASSERT_TRUE(fs::exists(dir / "beach.tc"));
  ASSERT_EQ(shoe.LoadDeckFromFile(display, (dir / "beach.tc").string()), 1);

  // The same JPEG bytes are registered as a resource, so the two shoes differ only in the way the
  // sheet reached them.
  platform::test::AddResource("JPEG", 9001, sheet);
  TCDeck builtIn(1, 52);
  ASSERT_EQ(builtIn.LoadDeckFromResource(display, 9001, true), 1);
  // Equality alone would also hold if both decks lacked the overlay, so the marker pixel is
  // checked as well.
  EXPECT_TRUE(SameImages(shoe, builtIn));
  // And the overlay is on it.
  EXPECT_EQ(shoe.faces[0]->ReadPixel(5, 7), 0xF800u);
}

}  // namespace
