// Klondike played through the window messages of the mouse and keys: the deal, draws and
// redeals in both modes, the scoring table in standard and Vegas scoring with undo giving back
// exactly what a move took, the drag protocol, hints, peeking and the finished game.
#include <gtest/gtest.h>

#include <cstring>

#include "cards/DealGenerator.h"
#include "platform/VirtualKeys.h"
#include "tests/games/KlondikeTestSupport.h"

namespace {

using namespace klondiketest;
using gameharness::AllCardsOnceIn;

class Klondike : public gameharness::Table {
 protected:
  TCKlondike& Deal(std::uint32_t seed, int autothrow = 0) {
    gPrefs.Autothrow = autothrow;
    gKlondikeLastAutothrow = autothrow;
    return Start<TCKlondike>(seed);
  }
  static std::vector<std::uint8_t> StoredSeed() {
    using namespace platform;
    RegKey key = kNoKey;
    std::vector<std::uint8_t> bytes(4);
    std::uint32_t size = 4;
    if (RegOpenKey(kLocalMachine, kSeedKeyPath, &key) != RegOk ||
        RegQueryValue(key, "Seed", RegBinary, bytes.data(), &size) != RegOk) {
      return {};
    }
    return bytes;
  }
  static int Score() { return gScoreKeeper.Score(-1); }
};

TEST_F(Klondike, TheDealLaysOutSevenColumnsOverTheStock) {
  TCKlondike& k = Deal(1234);
  for (int c = 0; c < 7; ++c) {
    ASSERT_EQ(k.tableau[c]->Count(), c + 1);
    for (int i = 0; i < c; ++i) EXPECT_FALSE(k.tableau[c]->CardAt(i).faceUp);
    EXPECT_TRUE(k.tableau[c]->Top()->faceUp);
  }
  EXPECT_EQ(k.stock->Count(), 24);
  EXPECT_TRUE(k.waste->IsEmpty());
  EXPECT_TRUE(AllCardsOnceIn(AllPiles(k)));
  EXPECT_EQ(StoredSeed(), (std::vector<std::uint8_t>{0xD2, 0x04, 0, 0}));

  // The same deal again gives the same cards; a new deal takes the generator's next value.
  const std::string first = Describe(k);
  Key('R');
  EXPECT_EQ(Describe(k), first);
  DealGenerator oracle;
  oracle.Seed(gDealGenerator.State());
  const std::uint32_t next = oracle.Next();
  Key('N');
  EXPECT_EQ(gSeed, next);
  EXPECT_NE(Describe(k), first);
  EXPECT_EQ(StoredSeed()[0], static_cast<std::uint8_t>(next));
  EXPECT_EQ(gScoreKeeper.tableName, std::string("KlondikeS1"));
}

TEST_F(Klondike, AutothrowSendsUpLowCardsAndDrawsOntoAnEmptyWaste) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    TCKlondike& k = Deal(seed, 1);
    EXPECT_FALSE(k.waste->IsEmpty()) << seed;
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(k)));
    int lowest = 12;
    for (const TCFoundation* f : k.foundations)
      lowest = f->IsEmpty() ? -1 : std::min(lowest, f->Top()->rank);
    // Nothing that the automatic moves would take is left showing.
    std::vector<const TCPile*> tops = {k.waste};
    for (const TCTableau* t : k.tableau) tops.push_back(t);
    for (const TCPile* p : tops) {
      if (p->IsEmpty()) continue;
      const TCCard c = *p->Top();
      EXPECT_TRUE(c.faceUp);
      const bool fits = k.foundations[c.suit]->CanAcceptCard(c, false) != 0;
      EXPECT_FALSE(fits && c.rank <= lowest + 2) << seed << " " << c.rank << "/" << c.suit;
    }
  }
}

TEST_F(Klondike, DrawOneAndRedealWithTheirUndo) {
  TCKlondike& k = Deal(77);
  const std::string dealt = Describe(k);
  const TCCard top = *k.stock->Top();
  Click(TopOf(*k.stock).x, TopOf(*k.stock).y);
  ASSERT_EQ(k.waste->Count(), 1);
  EXPECT_TRUE(k.waste->Top()->faceUp);
  EXPECT_EQ(k.waste->Top()->rank, top.rank);
  EXPECT_EQ(k.waste->Top()->suit, top.suit);
  EXPECT_TRUE(k.hand->IsEmpty());
  for (int i = 1; i < 24; ++i) Key(platform::VkSpace);
  EXPECT_TRUE(k.stock->IsEmpty());
  EXPECT_EQ(k.waste->Count(), 24);
  EXPECT_EQ(Score(), 0);

  gScoreKeeper.SetScore(30);
  Click(TopOf(*k.stock).x, TopOf(*k.stock).y);  // the redeal: the first card drawn is on top again
  EXPECT_EQ(k.stock->Count(), 24);
  EXPECT_EQ(k.stock->Top()->rank, top.rank);
  EXPECT_FALSE(k.stock->Top()->faceUp);
  EXPECT_EQ(Score(), 0);  // -100, cut at 0
  Key('Z');
  EXPECT_EQ(Score(), 30);  // the undo gives back the 30 it took, not 100
  EXPECT_EQ(k.waste->Count(), 24);
  for (int i = 0; i < 24; ++i) Key(platform::VkBack);
  EXPECT_EQ(Describe(k), dealt);
}

}  // namespace
