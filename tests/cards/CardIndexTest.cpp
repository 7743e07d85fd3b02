// The corner index of every built-in deck and of a deck file, as the game cuts the faces: cropped
// to the narrowest face-up fan any game shows of a covered card, the rank and the whole suit mark
// must be there, the four suits' marks must differ and every rank must have its own shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cards/Deck.h"
#include "render/Surface.h"
#include "tests/cards/SheetFixture.h"

namespace {

// The narrowest fans of face-up cards: ten pixels of a card's left edge show in Golf's discard
// fan (French Revolution's rows show 12, Klondike's draw-three waste 20), twenty pixels of its
// top in Freecell's columns (Spiderette and Yukon show 21, Klondike and the rest 26).
constexpr int kStripW = 10;
constexpr int kStripH = 20;
// Within the strip the rank lies above this row and the suit mark below it.
constexpr int kSuitTop = 12;

// The ink of one face's strip: the index's dark or red pixels, true where there is ink.
using Mask = std::vector<bool>;

bool IsInk(const render::Surface& face, int x, int y) {
  const int rgb = face.FromPixel16(static_cast<int>(face.ReadPixel(x, y)));
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  const bool dark = r + g + b < 3 * 100;
  const bool red = r > 140 && r - g > 90 && r - b > 70;
  return dark || red;
}

// The card's own edge (its outermost row and column) is left out: a deck may draw it dark.
Mask StripInk(const render::Surface& face, int top, int bottom) {
  Mask mask;
  for (int y = std::max(top, 1); y < bottom; ++y) {
    for (int x = 1; x < kStripW; ++x) mask.push_back(IsInk(face, x, y));
  }
  return mask;
}

int Difference(const Mask& a, const Mask& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

std::string Picture(const Mask& m) {
  std::string out;
  for (std::size_t i = 0; i < m.size(); ++i) {
    out += m[i] ? '#' : '.';
    if (i % (kStripW - 1) == kStripW - 2) out += '\n';
  }
  return out;
}

int InkCount(const Mask& m) {
  int n = 0;
  for (bool ink : m) n += ink;
  return n;
}

const char* const kSuits[4] = {"Spades", "Hearts", "Clubs", "Diamonds"};
const char* const kRanks[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// A deck file holding a blank white sheet: what the game draws on it is the index alone.
std::vector<std::uint8_t> BlankDeckFile() {
  std::vector<std::uint8_t> file = {1, 0, 0, 0};
  const auto jpeg = sheetfix::MakeJpeg(1232, 528, [](int, int) {
    return sheetfix::Rgb{255, 255, 255};
  });
  file.insert(file.end(), jpeg.begin(), jpeg.end());
  return file;
}

// Checks the strips of one deck's 52 faces.
void CheckStrips(const TCDeck& shoe) {
  ASSERT_GE(shoe.faces.size(), 52u);
  std::vector<Mask> rankPart(52), suitPart(52);
  for (int i = 0; i < 52; ++i) {
    rankPart[i] = StripInk(*shoe.faces[i], 0, kSuitTop);
    suitPart[i] = StripInk(*shoe.faces[i], kSuitTop, kStripH);
    SCOPED_TRACE(std::string(kRanks[i % 13]) + " of " + kSuits[i / 13]);
    EXPECT_GE(InkCount(rankPart[i]), 12) << "no rank in the strip";
    EXPECT_GE(InkCount(suitPart[i]), 12) << "no suit mark in the strip";
  }
  // The marks of the four suits differ from each other on every rank, the two of one colour too.
  for (int rank = 0; rank < 13; ++rank) {
    for (int a = 0; a < 4; ++a) {
      for (int b = a + 1; b < 4; ++b) {
        EXPECT_GE(Difference(suitPart[a * 13 + rank], suitPart[b * 13 + rank]), 6)
            << kRanks[rank] << ": " << kSuits[a] << " and " << kSuits[b] << " look alike";
      }
    }
  }
  // Every rank of a suit has its own shape.
  for (int suit = 0; suit < 4; ++suit) {
    for (int a = 0; a < 13; ++a) {
      for (int b = a + 1; b < 13; ++b) {
        EXPECT_GE(Difference(rankPart[suit * 13 + a], rankPart[suit * 13 + b]), 6)
            << kSuits[suit] << ": " << kRanks[a] << " and " << kRanks[b] << " look alike";
      }
    }
  }
}

TEST(CardIndex, ADeckFilesIndexLiesWhollyInTheNarrowestFans) {
  render::Surface display;
  display.Create(800, 600, 16);
  TCDeck shoe(1, 52);
  ASSERT_EQ(shoe.LoadDeckFileContent(display, BlankDeckFile()), 1);
  for (int i = 0; i < 52; ++i) {
    SCOPED_TRACE(std::string(kRanks[i % 13]) + " of " + kSuits[i / 13]);
    const render::Surface& face = *shoe.faces[i];
    // Nothing of the top-left index lies outside the strip, so no fan cuts it.
    int outside = 0, lastRow = 0;
    for (int y = 1; y < 66; ++y) {
      for (int x = 1; x < 44; ++x) {
        if (!IsInk(face, x, y)) continue;
        if (x >= kStripW || y >= kStripH) ++outside;
        if (y == kStripH - 1) ++lastRow;
      }
    }
    EXPECT_EQ(outside, 0);
    // and the mark ends above the strip's last row: the next card's edge does not touch it.
    EXPECT_EQ(lastRow, 0);
  }
  CheckStrips(shoe);
}

class BuiltInDeckIndex : public testing::TestWithParam<int> {};

TEST_P(BuiltInDeckIndex, ReadsInTheNarrowestFans) {
  render::Surface display;
  display.Create(800, 600, 16);
  TCDeck shoe(1, 52);
  DeckChoice choice{0, GetParam(), "", ""};
  ASSERT_EQ(shoe.SelectDeck(display, choice), 1);
  ASSERT_EQ(choice.currentDeck, GetParam());
  CheckStrips(shoe);

  // The index reads the same whatever the picture under it: as on the blank deck file.
  TCDeck blank(1, 52);
  ASSERT_EQ(blank.LoadDeckFileContent(display, BlankDeckFile()), 1);
  for (int i = 0; i < 52; ++i) {
    const Mask here = StripInk(*shoe.faces[i], 0, kStripH);
    const Mask plain = StripInk(*blank.faces[i], 0, kStripH);
    EXPECT_LE(Difference(here, plain), 8) << kRanks[i % 13] << " of " << kSuits[i / 13] << "\n"
                                          << Picture(here) << Picture(plain);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDeck, BuiltInDeckIndex, testing::Range(1, 9));

}  // namespace
