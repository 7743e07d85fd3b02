// Cutting card sheets into faces and backs, the overlay of indices, choosing the current deck,
// and drawing cards and outlines, all into memory surfaces of a chosen pixel format.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cards/CardSheet.h"
#include "cards/Deck.h"
#include "platform/Resources.h"
#include "render/Surface.h"
#include "tests/cards/PileFixtures.h"
#include "tests/cards/SheetFixture.h"
#include "tests/cards/TableFixture.h"

namespace {

using sheetfix::Rgb;

// The sheet is 14 cells of 88 by 4 cells of 132, which gives 1232 by 528: thirteen columns of
// faces and a last column of backs. It is encoded once and kept, so each caller gets a reference
// to the same bytes.
const std::vector<std::uint8_t>& CellSheet() {
  static const auto jpeg = sheetfix::MakeJpeg(1232, 528, sheetfix::CellColour);
  return jpeg;
}

std::vector<std::uint8_t> FlatSheet(Rgb colour, int w = 1232, int h = 528) {
  return sheetfix::MakeJpeg(w, h, [colour](int, int) { return colour; });
}

// Measures the distance to the nearest side and the nearest top or bottom edge, which folds the
// four corners into one. Three pixels per corner match: (87, 1) gives dx 0 and dy 1 and counts,
// while (1, 1) does not.
bool IsCorner(int x, int y) {
  const int dx = std::min(x, 87 - x);
  const int dy = std::min(y, 131 - y);
  return (dx == 0 && dy <= 1) || (dx == 1 && dy == 0);
}

class DeckImages : public testing::Test {
 protected:
  void SetUp() override {
    display.Create(800, 600, 16);
    // The overlay must be registered before a test loads a deck with the overlay asked for.
    platform::test::AddResource("TDA", cardsheet::kOverlayResource, sheetfix::MarkerOverlay());
  }
  render::Surface display;
  TCDeck shoe{1, 52};
};

// Every face and back pixel against djpeg's decoding of the same file, reduced to 16 bits.
TEST_F(DeckImages, CutMatchesTheOutsideDecoderPixelForPixel) {
  const rendertest::Picture oracle = sheetfix::DecodeWithDjpeg(CellSheet());
  ASSERT_EQ(oracle.width, 1232);
  for (int depth : {16, 16555}) {
    SCOPED_TRACE(depth);
    render::Surface screen;
    screen.Create(800, 600, depth);
    ASSERT_EQ(shoe.LoadDeck(screen, CellSheet(), false), 1);
    ASSERT_EQ(shoe.faces.size(), 53u);
    ASSERT_EQ(shoe.backs.size(), 4u);
    EXPECT_EQ(shoe.numBacks, 4);
    EXPECT_EQ(shoe.cardWidth, 88);
    EXPECT_EQ(shoe.cardHeight, 132);
    // The two depths are both 16-bit formats but pack colours differently, so the expected value
    // has to be reduced the same way as the surface under test.
    auto reduce = [depth](const Rgb& c) {
      return depth == 16 ? sheetfix::To565(c) : sheetfix::To555(c);
    };
    // Counts the wrong pixels of a cell and checks the total once, so that a bad cut reports one
    // failure per cell and not up to 11616.
    auto check = [&](const render::Surface& cell, int originX, int originY, const char* what,
                     int index) {
      int wrong = 0;
      for (int y = 0; y < 132; ++y) {
        for (int x = 0; x < 88; ++x) {
          std::uint32_t expected = reduce(sheetfix::At(oracle, originX + x, originY + y));
          // Value 1 is the colour key, so a picture pixel that reduces to 1 must become 0 or it
          // would turn transparent. This has to come before the corner line, or the corners would
          // lose their key as well.
          if (expected == 1) expected = 0;
          if (IsCorner(x, y)) expected = 1;
          wrong += cell.ReadPixel(x, y) != expected ? 1 : 0;
        }
      }
      EXPECT_EQ(wrong, 0) << what << " " << index;
      EXPECT_EQ(cell.colorKeyIndex, 1);
      EXPECT_EQ(cell.colorKeyValue, 1);
    };
    // Faces run along the rows, thirteen to a row: face 14 is cut at (88, 132). Face 52 would
    // start at y 528, which is already the height of the sheet.
    for (int i = 0; i < 52; ++i) check(*shoe.faces[i], 88 * (i % 13), 132 * (i / 13), "face", i);
    for (int i = 0; i < 4; ++i) check(*shoe.backs[i], 1144, 132 * i, "back", i);
    EXPECT_EQ(shoe.faces[52]->ReadPixel(40, 60), 0u);  // below the sheet: left empty
  }
}

TEST_F(DeckImages, OverlayMarksEveryFaceOnlyWhenAsked) {
  // Mid grey reduces to about 0x8410, far from the pure red 0xF800 of the markers, so a red pixel
  // can only come from the overlay.
  const auto grey = FlatSheet({128, 128, 128});
  for (bool overlay : {true, false}) {
    SCOPED_TRACE(overlay);
    ASSERT_EQ(shoe.LoadDeck(display, grey, overlay), 1);
    for (int i = 0; i < 52; ++i) {
      const int c = i % 13;
      const int r = i / 13;
      // The marker moves one pixel right per rank and one down per suit; face 14 has it at (6, 8).
      // An overlay cell put on the wrong face therefore misses the pixel read here.
      const std::uint32_t marker = shoe.faces[i]->ReadPixel(5 + c, 7 + r);
      EXPECT_EQ(marker == 0xF800u, overlay) << "face " << i;
      // This is where the marker of the next rank would lie, so an overlay shifted by one cell is
      // caught here too.
      EXPECT_NE(shoe.faces[i]->ReadPixel(6 + c, 7 + r), 0xF800u);
    }
  }
}

TEST_F(DeckImages, PicturesOfAnotherSizeOrNoPictureChangeNothing) {
  ASSERT_EQ(shoe.LoadDeck(display, CellSheet(), false), 1);
  // The address is kept along with a pixel, because a failed load must leave the very same surface
  // in place and not an equal copy.
  const render::Surface* face = shoe.faces[14].get();
  const std::uint32_t pixel = face->ReadPixel(40, 60);
  const auto narrow = FlatSheet({0, 0, 255}, 1231, 528);
  // A real photograph of another size, from a package the build installs (libsndfile's
  // documentation, through libfluidsynth-dev).
  const auto debian = sheetfix::ReadBytes("/usr/share/doc/libsndfile1-dev/markdown/libsndfile.jpg");
  ASSERT_FALSE(debian.empty());
  // The first 2000 bytes still begin like a JPEG and break off later, while the noise below is not
  // a JPEG from its first byte on. The two fail at different points of decoding.
  const std::vector<std::uint8_t> cut(CellSheet().begin(), CellSheet().begin() + 2000);
  const std::vector<std::uint8_t> noise(5000, 0x5A);
  for (const std::vector<std::uint8_t>* bytes : {&narrow, &debian, &cut, &noise}) {
    EXPECT_EQ(shoe.LoadDeck(display, *bytes, true), 0);
    EXPECT_EQ(shoe.DecodeFaceSheet(display, *bytes, true), 0);
    EXPECT_EQ(shoe.faces[14].get(), face);
    EXPECT_EQ(face->ReadPixel(40, 60), pixel);
  }
  // A wrong size gives the back loader's default value, a broken picture -1.
  EXPECT_EQ(shoe.DecodeBackSheet(display, narrow, 7, true), 7);
  EXPECT_EQ(shoe.DecodeBackSheet(display, noise, 7, true), -1);
  // With a good sheet the result is the number of backs, 4, and the default of 7 plays no part.
  EXPECT_EQ(shoe.DecodeBackSheet(display, CellSheet(), 7, true), 4);
}

TEST_F(DeckImages, SelectingTheDeckCorrectsTheChoice) {
  // Eight built-in decks, each a flat colour of its own.
  for (int d = 0; d < 8; ++d) {
    // Red in the middle of a five-bit step, so that decoding cannot move it to the next.
    platform::test::AddResource("JPEG", 277 + d,
                                FlatSheet({static_cast<std::uint8_t>(20 + 24 * d), 60, 90}));
  }
  // Turns the red of face 0 back into a deck number. The third deck has red 20 + 48 = 68, which is
  // 8 in five bits, and (8 - 2) / 3 + 1 = 3. A red that fits no deck gives 0. The pixel lies well
  // away from the overlay markers.
  auto deckShown = [&] {
    const std::uint32_t red = shoe.faces[0]->ReadPixel(40, 60) >> 11;
    return red >= 2 && (red - 2) % 3 == 0 ? static_cast<int>((red - 2) / 3) + 1 : 0;
  };
  // In each choice the back comes first and the deck second. Decks 9 and -5 fall back to 1, and so
  // does deck 0 when its file cannot be opened. Back 4 is past the last one and becomes 0, while
  // -1 becomes 3, the last. Of these results only deck 8 goes without the overlay.
  const struct {
    DeckChoice choice;
    int deck, back;
    bool overlay;
  } cases[] = {
      {{0, 9, "", ""}, 1, 0, true},
      {{0, 8, "", ""}, 8, 0, false},
      {{4, 3, "", ""}, 3, 0, true},
      {{-1, 2, "", ""}, 2, 3, true},
      {{2, 0, "/no/such/deck.tc", ""}, 1, 2, true},
      {{1, -5, "", ""}, 1, 1, true},
  };
  for (const auto& c : cases) {
    // SelectDeck writes the corrected deck and back into the choice it is given, so it gets a copy
    // and the table stays constant.
    DeckChoice choice = c.choice;
    SCOPED_TRACE(choice.currentDeck);
    ASSERT_EQ(shoe.SelectDeck(display, choice), 1);
    EXPECT_EQ(choice.currentDeck, c.deck);
    EXPECT_EQ(choice.cardBack, c.back);
    EXPECT_EQ(shoe.backIndex, c.back);
    EXPECT_EQ(deckShown(), c.deck);
    EXPECT_EQ(shoe.faces[0]->ReadPixel(5, 7) == 0xF800u, c.overlay);
  }
}

TEST_F(DeckImages, FaceIndexFollowsTheRanksPerSuit) {
  // The sheet always has thirteen faces per suit, whatever the ranks in play. With 10 ranks, id 14
  // is suit 1 and rank 4, so its face is 13 + 4 = 17, and id 39 is suit 3 and rank 9, so 39 + 9 =
  // 48. With 13 ranks the id is the face, and -1 passes through.
  const struct {
    int ranks, id, face;
  } cases[] = {{13, 14, 14}, {10, 14, 17}, {10, 39, 48}, {13, 51, 51}, {13, -1, -1}};
  for (const auto& c : cases) {
    shoe.ranksPerSuit = c.ranks;
    // The numbers after the id stay 0 in every case, so the index has to come from the id and the
    // ranks per suit.
    TCCard card(0, static_cast<std::int8_t>(c.id), 0, 0, true);
    EXPECT_EQ(shoe.FaceIndex(card), c.face) << c.ranks << "/" << c.id;
  }
}

TEST_F(DeckImages, EightBitFacesFromTheFramesOfATdaImage) {
  using rendertest::PairFrame;
  PairFrame first{88, 132, std::vector<render::tda::PixelPair>(88 * 132, {render::tda::kRun, 7})};
  // One skipped pixel in an otherwise solid frame shows whether the surface was filled with 254
  // before the frame was drawn.
  first.pairs[0] = {render::tda::kSkip, 0};
  PairFrame second{88, 132, std::vector<render::tda::PixelPair>(88 * 132, {render::tda::kRun, 9})};
  platform::test::AddResource("TDA", 9100, rendertest::BuildTda({first, second}));
  ASSERT_EQ(shoe.LoadFacesFromTDAResource(9100), 1);
  ASSERT_EQ(shoe.faces.size(), 53u);
  EXPECT_EQ(shoe.faces[0]->bitsPerPixel, 8);
  EXPECT_EQ(shoe.faces[0]->ReadPixel(0, 0), 254u);  // a skip leaves the fill
  EXPECT_EQ(shoe.faces[0]->ReadPixel(40, 60), 7u);
  EXPECT_EQ(shoe.faces[1]->ReadPixel(40, 60), 9u);
  EXPECT_EQ(shoe.faces[52]->ReadPixel(40, 60), 254u);  // no frame for it
  render::Palette palette{};
  ASSERT_EQ(shoe.faces[1]->GetPaletteEntries(palette), 1);
  // The faces hold palette indices, so the image's palette must travel with them; entry 9 of the
  // test palette is told apart by its red and green.
  EXPECT_EQ(palette[9].red, 9);
  EXPECT_EQ(palette[9].green, 255 - 9);
  // No resource was added under 9199. The load reports -1 and the faces of the earlier load stay
  // usable.
  EXPECT_EQ(shoe.LoadFacesFromTDAResource(9199), -1);
  EXPECT_EQ(shoe.faces[1]->ReadPixel(40, 60), 9u);
}

class CardDrawing : public testing::Test {
 protected:
  void SetUp() override {
    target.CreateCompatible(table.display, 300, 200);
    // This fill stands for "not drawn" in the whole fixture: Touched skips it, so a test that
    // reuses the target must fill it again first.
    target.Fill(0x0841);
  }
  // The columns and rows of the target that a draw touched.
  render::Rect Touched() const {
    // Starts inside out so that the first drawn pixel sets all four sides. Right and bottom are
    // one past the last pixel, and an untouched target gives back {300, 200, 0, 0}.
    render::Rect r{target.width, target.height, 0, 0};
    for (int y = 0; y < target.height; ++y) {
      for (int x = 0; x < target.width; ++x) {
        if (target.ReadPixel(x, y) == 0x0841u) continue;
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
    }
    return r;
  }
  tablefix::Table table;
  render::Surface target;
};

TEST_F(CardDrawing, ScalesStretchAndSmallerSizesCrop) {
  const TCCard down = pilefix::Card(RankTwo, SuitHearts, false);
  const TCCard up = pilefix::Card(RankTwo, SuitHearts, true);
  // A given size of 0 by 0 means the natural 88 by 132. Scales apply to the size, so 132 at 0.5
  // gives 66, and 88 at 0.001 still leaves one column. An expected height of 0 turns the vertical
  // checks off.
  const struct {
    const char* name;
    TCCard card;
    int w, h;
    double sx, sy;
    int width, height;  // of what was drawn at (10, 20)
  } cases[] = {
      {"natural size", up, 0, 0, 1.0, 1.0, 88, 132},
      {"half width", down, 0, 0, 0.5, 1.0, 44, 132},
      {"half height, given size", down, 88, 132, 1.0, 0.5, 88, 66},
      {"a thousandth", down, 0, 0, 0.001, 1.0, 1, 0},
      {"cropped at scale 1", up, 40, 50, 1.0, 1.0, 40, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    target.Fill(0x0841);
    table.shoe.DrawCard(10, 20, c.card, target, c.w, c.h, c.sx, c.sy, 0);
    const render::Rect touched = Touched();
    EXPECT_EQ(touched.left, 10);
    EXPECT_EQ(touched.Width(), c.width);
    // A one-pixel column may start below the keyed corner pixels.
    if (c.height > 0) {
      EXPECT_EQ(touched.top, 20);
      EXPECT_EQ(touched.Height(), c.height);
    }
  }
  target.Fill(0x0841);
  table.shoe.DrawCard(10, 20, up, target, 0, 0, 1.0, 1.0, 0);
  // The point is (40, 60) inside the card, and the two of hearts is face 13 + 1 = 14.
  EXPECT_EQ(target.ReadPixel(50, 80), tablefix::FaceValue(14));
  EXPECT_EQ(target.ReadPixel(10, 20), 0x0841u);  // a keyed corner
  table.shoe.backIndex = 2;
  table.shoe.DrawCard(100, 20, down, target, 0, 0, 1.0, 1.0, 0);
  EXPECT_EQ(target.ReadPixel(150, 80), tablefix::BackValue(2));
}

TEST_F(CardDrawing, CardsThatNameNoImageDrawNothing) {
  // The deck has faces 0 to 52, so ids -1, 99 and 127, the largest an int8_t holds, all miss the
  // list and must be refused before it is indexed.
  const TCCard cards[] = {TCCard(0, -1, -1, -1, true), TCCard(0, 99, 9, 9, true),
                          TCCard(0, 127, 10, 9, true)};
  for (const TCCard& card : cards) table.shoe.DrawCard(10, 20, card, target, 0, 0, 1.0, 1.0, 0);
  // Back 4 is the first index past the four backs.
  for (int back : {-1, 4, 1000}) {
    table.shoe.backIndex = back;
    table.shoe.DrawCard(10, 20, pilefix::Card(RankAce, SuitSpades, false), target, 0, 0, 1.0, 1.0,
                        0);
  }
  EXPECT_EQ(Touched(), (render::Rect{300, 200, 0, 0}));
}

TEST_F(CardDrawing, SidewaysBacksFollowTheBackInUse) {
  const TCCard down = pilefix::Card(RankAce, SuitSpades, false);
  // Rows 0 and 1 of the left column are keyed, so row 2 is the first that can show. Turned
  // clockwise, (0, 2) moves to column 131 - 2 = 129 of the top row.
  table.shoe.backs[1]->WritePixel(0, 2, 0x4444);  // top-left, one in from the corner key
  table.shoe.backIndex = 1;
  table.shoe.DrawCard(10, 20, down, target, 0, 0, 1.0, 1.0, 1);
  EXPECT_EQ(Touched(), (render::Rect{10, 20, 142, 108}));
  EXPECT_EQ(target.ReadPixel(10 + 131 - 2, 20), 0x4444u);  // a quarter turn clockwise
  target.Fill(0x0841);
  // The draw after this must show back 3; a turned picture kept from back 1 would fail the pixel
  // check.
  table.shoe.backIndex = 3;
  table.shoe.DrawCard(10, 20, down, target, 0, 0, 1.0, 1.0, 3);
  EXPECT_EQ(target.ReadPixel(60, 60), tablefix::BackValue(3));
}

TEST_F(CardDrawing, OutlinePatternAndClipping) {
  // A side below five pixels draws nothing: 4 wide, 4 high, and 10 scaled by 0.45 to 4.5. The 5 by
  // 5 outline further down is the smallest that shows.
  table.shoe.DrawOutline(250, 10, 10, 4, 30, target, 1.0, 1.0);
  table.shoe.DrawOutline(250, 10, 10, 30, 4, target, 1.0, 1.0);
  table.shoe.DrawOutline(250, 10, 10, 10, 10, target, 0.45, 1.0);
  EXPECT_EQ(Touched().right, 0);
  target.Fill(0x0841);
  table.shoe.DrawOutline(250, 20, 30, 5, 5, target, 1.0, 1.0);
  // The set pixels have an even sum of column and row, with the four corners and the centre left
  // out.
  const char* expected[] = {"..#..", ".#.#.", "#...#", ".#.#.", "..#.."};
  for (int row = 0; row < 5; ++row) {
    std::string got;
    for (int col = 0; col < 5; ++col) {
      const std::uint32_t p = target.ReadPixel(20 + col, 30 + row);
      got += p == 0x07E0u ? '#' : (p == 0x0841u ? '.' : '?');
    }
    EXPECT_EQ(got, expected[row]) << row;
  }
  // Clipped at every edge of the target; only the pixels inside are written.
  for (const render::Rect& at : {render::Rect{-3, 50, 10, 10}, render::Rect{295, 50, 10, 10},
                                 render::Rect{100, -4, 10, 10}, render::Rect{100, 196, 10, 10}}) {
    target.Fill(0x0841);
    // The rectangles in this list carry a width and a height in right and bottom, not edges: {295,
    // 50, 10, 10} would reach column 304 and is cut at 300.
    table.shoe.DrawOutline(250, at.left, at.top, at.right, at.bottom, target, 1.0, 1.0);
    const render::Rect touched = Touched();
    EXPECT_GE(touched.left, 0);
    EXPECT_LE(touched.right, 300);
    EXPECT_GT(touched.right, touched.left);
  }
  render::Surface old;
  old.Create(40, 40, 16555);
  old.Fill(0);
  table.shoe.DrawOutline(250, 0, 0, 10, 10, old, 1.0, 1.0);
  // The same colour argument gives green in each format; here it is 0x03E0 with the top bit, which
  // 5-5-5 colour does not use, set as well.
  EXPECT_EQ(old.ReadPixel(0, 5), 0x83E0u);
  render::Surface deep;
  deep.Create(40, 40, 24);
  table.shoe.DrawOutline(250, 0, 0, 10, 10, deep, 1.0, 1.0);
  EXPECT_EQ(deep.ReadPixel(0, 5), 0x00FF00u);
}

}  // namespace
