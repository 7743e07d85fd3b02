// Perpetual Motion under random input, checking after every step that the 52 cards are all
// there exactly once and the score within its limits, with F9 play stopped by the next key;
// and a game saved in the middle that loads back with its table, score, time and undo list.
#include <gtest/gtest.h>

#include <random>

#include "platform/FileDialog.h"
#include "platform/VirtualKeys.h"
#include "tests/games/PerpetualMotionTestSupport.h"
#include "tests/games/RandomInput.h"

namespace {

using namespace perpetualtest;
using perpetualtest::Table;
namespace fs = std::filesystem;

class PerpetualMotionRandom : public Table {
 protected:
  void SetUp() override {
    Table::SetUp();
    platform::test::SetTickStepPerReading(40);
  }
  // The shared random input, and now and then the game's own F9 play.
  void RandomStep(TCPerpetualMotion& g, std::mt19937& rng) {
    using namespace platform;
    if (rng() % 12 != 0) {
      randominput::RandomStep(*this, g, rng);
      return;
    }
    // F9 and the key that stops it, released while it plays; F9 again turns it off (left on,
    // the next move would play on until a key that random input may never send).
    PostMessage(gameharness::MainWindow(), WmKeyUp, VkF9, static_cast<LParam>(0xC0000001u));
    PostMessage(gameharness::MainWindow(), WmKeyUp, 'Q', static_cast<LParam>(0xC0000001u));
    PostMessage(gameharness::MainWindow(), WmKeyUp, VkF9, static_cast<LParam>(0xC0000001u));
    Drain();
  }
};

TEST_F(PerpetualMotionRandom, EveryCardStaysOnTheTableExactlyOnce) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    gPrefs.Autothrow = seed % 2;
    gPrefs.Hints = (seed / 2) % 2;
    TCPerpetualMotion& g = Deal(seed);
    std::mt19937 rng(seed);
    for (int step = 0; step < 200; ++step) {
      RandomStep(g, rng);
      ASSERT_TRUE(AllThere(g)) << "step " << step << " " << Describe(g);
      ASSERT_TRUE(platform::OpenDialogs().empty());
      ASSERT_GE(gScoreKeeper.Score(-1), 0);
      ASSERT_LE(gScoreKeeper.Score(-1), 9999);
      ASSERT_TRUE(g.redealPile->IsEmpty());
      for (int i = 0; i < g.stock->Count(); ++i) ASSERT_FALSE(g.stock->CardAt(i).faceUp);
      for (const TCTableau* t : g.tableau) {
        for (int i = 0; i < t->Count(); ++i) ASSERT_TRUE(t->CardAt(i).faceUp);
      }
    }
    gPerpetualMotionAutoPlay = 0;
  }
}

class PerpetualMotionSaved : public Table {
 protected:
  void SetUp() override {
    Table::SetUp();
    folder = fs::canonical(testsupport::NewScratchFolder());
  }
  void SaveAs(const std::string& name) {
    platform::test::ScriptDialog()
        .Type(platform::FdName, (folder / name).string())
        .Key(platform::VkReturn);
    Key('S');
  }
  void Open(const fs::path& path) {
    platform::test::ScriptDialog().Type(platform::FdName, path.string()).Key(platform::VkReturn);
    Key('O');
  }
  fs::path folder;
};

TEST_F(PerpetualMotionSaved, AGameSavedInTheMiddleLoadsBackWithItsUndoList) {
  const auto wins = OracleLines("win");
  ASSERT_EQ(wins.size(), 1u);
  platform::test::SetTickStepPerReading(40);
  TCPerpetualMotion& g = Deal(wins[0].first);
  const std::string dealt = Describe(g);
  // The oracle's game up to its second re-deal and a discard: every kind of record.
  std::istringstream clicks(wins[0].second);
  int redeals = 0;
  bool discarded = false;
  for (std::string c; clicks >> c && (redeals < 2 || !discarded);) {
    if (c == "D" || c == "R") ClickPile(*g.stock);
    if (c == "X") ClickPile(*g.tableau[0]);
    if (c[0] == 'M') ClickPile(*g.tableau[c[1] - '0']);
    redeals += c == "R" ? 1 : 0;
    discarded = discarded || (c == "X" && redeals >= 2);
  }
  ASSERT_GT(g.discard->Count(), 0);
  platform::test::SetTickStepPerReading(1);  // the clock stands nearly still over the load
  platform::test::AdvanceTicks(7000);
  const std::string table = Describe(g);
  const int score = gScoreKeeper.Score(-1);
  const int seconds = gScoreKeeper.Time(-1);
  const int records = g.history->Count();
  SaveAs("middle.tsc");
  ASSERT_TRUE(fs::exists(folder / "middle.tsc"));

  for (int i = 0; i < 6; ++i) ClickPile(*g.stock);
  Open(folder / "middle.tsc");
  EXPECT_EQ(Describe(g), table);
  EXPECT_EQ(gScoreKeeper.Score(-1), score);
  EXPECT_EQ(gScoreKeeper.Time(-1), seconds);
  EXPECT_EQ(g.history->Count(), records);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  EXPECT_EQ(gPerpetualMotionCardsLeft, 52 - g.discard->Count());

  // The loaded moves undo back to the deal, discards onto their own piles included.
  while (g.history->Count() > 0) Key('Z');
  EXPECT_EQ(Describe(g), dealt);
  EXPECT_TRUE(AllThere(g));
}

}  // namespace
