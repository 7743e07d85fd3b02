// The card table as the player sees it, with the program's own decks and table art: a row of
// cards, tableau fans over face-down cards, a foundation, an empty pile's outline and a card
// squeezed half-way through turning over. Each picture is checked and written as a PNG for
// looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cards/Deck.h"
#include "cards/Foundation.h"
#include "cards/Tableau.h"
#include "render/Surface.h"
#include "tests/cards/PileFixtures.h"
#include "tests/render/RenderTestSupport.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using pilefix::Card;

// Into the screenshot folder ($VELLORA_SCREENSHOT_DIR to keep them).
void SavePng(render::Surface& picture, const std::string& name) {
  const fs::path bmp = testsupport::NewScratchFolder() / (name + ".bmp");
  ASSERT_EQ(picture.SaveBitmapFile(bmp.c_str()), 1);
  const fs::path png = testsupport::ScreenshotDir() / (name + ".png");
  ASSERT_EQ(rendertest::Run({rendertest::kConvert, bmp.string(), png.string()}), 0);
}

// The middle pixel of a card image, where no index or corner lies.
std::uint32_t Middle(const render::Surface& image) { return image.ReadPixel(44, 66); }

class CardTablePicture : public testing::TestWithParam<int> {};

TEST_P(CardTablePicture, RowsAndFansDrawWhereTheyLie) {
  const int deckNumber = GetParam();
  render::Surface display;
  display.Create(800, 600, 16);
  TCDeck shoe(1, 52);
  DeckChoice choice{1, deckNumber, "", ""};
  ASSERT_EQ(shoe.SelectDeck(display, choice), 1);
  ASSERT_EQ(choice.currentDeck, deckNumber);

  render::Surface table;
  ASSERT_EQ(table.LoadJpegResource(256, 16), 1);  // the Klondike table
  ASSERT_EQ(table.width, 800);

  // Hearts from Ace to King, fanned to the right.
  TCPile row(13, 12, 12, 88, 132, 0, 0, 48, 0, 800, 600, 13, kAnyRank, kAnySuit);
  for (int r = 0; r < 13; ++r) row.Push(Card(r, SuitHearts));
  row.Draw(table, shoe, 0);

  // Seven columns: k face-down cards under a short run of alternating colours.
  std::vector<TCTableau> columns;
  for (int k = 0; k < 7; ++k) {
    columns.emplace_back(20, 12 + 112 * k, 170, 88, 132, 0, 8, 0, 24, 800, 600, 20, kAnyRank,
                         kAnySuit);
    for (int d = 0; d < k; ++d) columns[k].Push(Card((d * 5 + k) % 13, (k + d) % 4, false));
    for (int u = 0; u < 1 + k % 3; ++u) {
      columns[k].Push(Card(RankKing - k - u, (k + u) % 2 == 0 ? SuitSpades : SuitDiamonds));
    }
    columns[k].Layout();
    columns[k].Draw(table, shoe, 0);
  }

  TCFoundation foundation(700, 440, 88, 132, 800, 600, RankAce, SuitClubs);
  foundation.Push(Card(RankAce, SuitClubs));
  foundation.Push(Card(RankTwo, SuitClubs));
  foundation.Draw(table, shoe, 0);
  shoe.DrawOutline(250, 590, 440, 88, 132, table, 1.0, 1.0);
  shoe.DrawCard(500, 440, Card(RankQueen, SuitSpades), table, 88, 132, 0.5, 1.0, 0);
  shoe.DrawCard(420, 440, Card(RankQueen, SuitSpades, false), table, 0, 0, 1.0, 1.0, 0);

  // Each face-up card shows its own face where nothing lies over it.
  for (int r = 0; r < 12; ++r) {
    EXPECT_EQ(table.ReadPixel(12 + 48 * r + 24, 12 + 66), shoe.faces[13 + r]->ReadPixel(24, 66))
        << "row card " << r;
  }
  EXPECT_EQ(table.ReadPixel(12 + 48 * 12 + 44, 78), Middle(*shoe.faces[25]));
  for (int k = 0; k < 7; ++k) {
    const TCTableau& column = columns[k];
    const TCCard& top = *column.Top();
    const TCPoint at = column.CardPosition(0);
    EXPECT_EQ(table.ReadPixel(at.x + 44, at.y + 66), Middle(*shoe.faces[shoe.FaceIndex(top)]))
        << "column " << k;
    if (k > 0) {  // the sliver of the first face-down card
      EXPECT_EQ(table.ReadPixel(12 + 112 * k + 44, 173), shoe.backs[1]->ReadPixel(44, 3));
    }
  }
  EXPECT_EQ(table.ReadPixel(744, 506), Middle(*shoe.faces[27]));  // the Two of Clubs on top
  EXPECT_EQ(table.ReadPixel(590, 500), 0x07E0u);                  // the outline's left side
  EXPECT_EQ(table.ReadPixel(500 + 22, 506), shoe.faces[11]->ReadPixel(44, 66));
  EXPECT_EQ(table.ReadPixel(464, 506), Middle(*shoe.backs[1]));

  SavePng(table, "card-table-deck" + std::to_string(deckNumber));
}

INSTANTIATE_TEST_SUITE_P(BuiltInDecks, CardTablePicture, testing::Values(1, 8));

}  // namespace
