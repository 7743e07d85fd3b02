// Klondike under random input: presses, drags, clicks, double-clicks, right clicks and keys at
// random places, checking after every step that the 52 cards are all there exactly once; and
// random play undone move by move back to the deal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/VirtualKeys.h"
#include "tests/games/KlondikeTestSupport.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace klondiketest;

class KlondikeRandom : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    // Short glides: the virtual clock moves 40 ms on every reading.
    platform::test::SetTickStepPerReading(40);
  }

  // A point on a random pile of the table, sometimes on a card deep in a column.
  TCPoint RandomPoint(const TCKlondike& k, std::mt19937& rng) {
    std::vector<const TCPile*> piles = {k.stock, k.waste};
    for (const TCTableau* t : k.tableau) piles.push_back(t);
    for (const TCFoundation* f : k.foundations) piles.push_back(f);
    const TCPile* pile = piles[rng() % piles.size()];
    if (pile->Count() > 1 && rng() % 3 == 0) {
      return CardOf(*pile, static_cast<int>(rng() % static_cast<unsigned>(pile->Count())));
    }
    if (rng() % 8 == 0) return {static_cast<int>(rng() % 800), static_cast<int>(rng() % 600)};
    return TopOf(*pile);
  }

  void RandomStep(TCKlondike& k, std::mt19937& rng) {
    using namespace platform;
    const TCPoint a = RandomPoint(k, rng);
    const TCPoint b = RandomPoint(k, rng);
    switch (rng() % 12) {
      case 0:
      case 1:
      case 2:
        Drag(a.x, a.y, b.x, b.y, 1 + static_cast<int>(rng() % 5));
        break;
      case 3:
      case 4:
        Click(a.x, a.y);
        break;
      case 5:
        DoubleClick(a.x, a.y);
        break;
      case 6:
        Key(VkSpace);
        break;
      case 7:
        Key(rng() % 2 ? std::uint32_t{'Z'} : std::uint32_t{VkBack});
        break;
      case 8:
        Post(WmRButtonDown, MkRButton, a.x, a.y);
        Post(WmRButtonUp, 0, a.x, a.y);
        Drain();
        break;
      case 9:
        // A press, a wander with the button held, and the capture lost before the release.
        Post(WmLButtonDown, MkLButton, a.x, a.y);
        Post(WmMouseMove, MkLButton, b.x, b.y);
        Post(WmCaptureChanged, 0, 0, 0);
        Post(WmMouseMove, 0, b.x, b.y);
        Post(WmLButtonUp, 0, b.x, b.y);
        Drain();
        break;
      case 10:
        Post(WmMouseMove, MkLButton | MkControl, b.x, b.y);
        Drain();
        break;
      default:
        gPrefs.Autothrow = gPrefs.Autothrow ? 0 : 1;  // F6
        k.BuildScreen(0, 1);
        break;
    }
  }
};

TEST_F(KlondikeRandom, EveryCardStaysOnTheTableExactlyOnce) {
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    SCOPED_TRACE(seed);
    gPrefs.Variant[GameKlondike] = seed % 2;
    gPrefs.KlondikeScoring = (seed / 2) % 2;
    gPrefs.Autothrow = (seed / 4) % 2;
    TCKlondike& k = Start<TCKlondike>(seed);
    std::mt19937 rng(seed);
    for (int step = 0; step < 150; ++step) {
      RandomStep(k, rng);
      ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(k)))
          << "step " << step << " " << Describe(k);
      ASSERT_TRUE(platform::OpenDialogs().empty());
      const int score = gScoreKeeper.Score(-1);
      if (gPrefs.KlondikeScoring == 0) {
        ASSERT_GE(score, 0);
        ASSERT_LE(score, 999);
      }
      for (const TCTableau* t : k.tableau) {
        // Face-down cards lie only under face-up ones.
        for (int i = 1; i < t->Count(); ++i) {
          ASSERT_FALSE(t->CardAt(i - 1).faceUp && !t->CardAt(i).faceUp) << Describe(k);
        }
      }
    }
  }
}

// The tables that random play reached, recorded from an earlier build of the game: the same
// seeds must reach the same tables, score and history length, step for step every 25 steps.
TEST_F(KlondikeRandom, TheSameSeedsReachTheRecordedTables) {
  std::ostringstream reached;
  for (std::uint32_t seed = 1; seed <= 16; ++seed) {
    gPrefs.Variant[GameKlondike] = seed % 2;
    gPrefs.KlondikeScoring = (seed / 2) % 2;
    gPrefs.Autothrow = (seed / 4) % 2;
    TCKlondike& k = Start<TCKlondike>(seed);
    std::mt19937 rng(seed);
    for (int step = 1; step <= 150; ++step) {
      RandomStep(k, rng);
      if (step % 25 == 0) {
        reached << seed << " " << step << " score " << gScoreKeeper.Score(-1) << " moves "
                << k.history->Count() << " " << Describe(k) << "\n";
      }
    }
  }
  const std::string path =
      testsupport::SourcePath("tests/games/fixtures/klondike-random-tables.txt").string();
  if (const char* record = std::getenv("VELLORA_RECORD_TABLES")) {
    std::ofstream(record) << reached.str();
  }
  std::ifstream in(path);
  ASSERT_TRUE(in.good()) << path;
  std::stringstream recorded;
  recorded << in.rdbuf();
  std::istringstream want(recorded.str());
  std::istringstream got(reached.str());
  std::string wantLine, gotLine;
  int line = 0;
  while (std::getline(want, wantLine)) {
    ++line;
    ASSERT_TRUE(std::getline(got, gotLine)) << "line " << line;
    ASSERT_EQ(gotLine, wantLine) << "line " << line;
  }
  EXPECT_FALSE(std::getline(got, gotLine)) << "more tables than recorded";
}

TEST_F(KlondikeRandom, RandomPlayUndoneMoveByMoveGivesBackTheDeal) {
  for (std::uint32_t seed = 21; seed <= 28; ++seed) {
    SCOPED_TRACE(seed);
    gPrefs.Variant[GameKlondike] = seed % 2;
    gPrefs.KlondikeScoring = (seed / 2) % 2;
    gPrefs.Autothrow = 0;
    gKlondikeLastAutothrow = 0;
    TCKlondike& k = Start<TCKlondike>(seed);
    const std::string dealt = Describe(k);
    const int dealtScore = gScoreKeeper.Score(-1);
    std::mt19937 rng(seed);
    for (int step = 0; step < 120; ++step) {
      const TCPoint a = RandomPoint(k, rng);
      const TCPoint b = RandomPoint(k, rng);
      switch (rng() % 4) {
        case 0:
          Drag(a.x, a.y, b.x, b.y);
          break;
        case 1:
          Click(a.x, a.y);
          break;
        case 2:
          DoubleClick(a.x, a.y);
          break;
        default:
          Key(platform::VkSpace);
          break;
      }
    }
    EXPECT_GT(k.history->Count(), 10);
    for (int guard = 0; guard < 1000 && k.history->Count() > 0; ++guard) Key('Z');
    EXPECT_EQ(Describe(k), dealt);
    EXPECT_EQ(gScoreKeeper.Score(-1), dealtScore);
  }
}

}  // namespace
