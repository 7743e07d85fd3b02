// Freecell under random input, and the run moves of random positions. Random presses, drags,
// clicks, double-clicks, right clicks and keys check after every step that the 52 cards are
// all there exactly once. On positions reached by random legal moves, every run move in both
// modes carries exactly the source's top cards, changes nothing else, pushes one record, and
// one undo restores the table and the shadows.
#include <gtest/gtest.h>

#include <random>

#include "platform/VirtualKeys.h"
#include "tests/games/FreecellTestSupport.h"
#include "tests/games/RandomInput.h"

namespace {

using namespace freecelltest;

class FreecellRandom : public randominput::RandomTable {
 protected:
  // The shared random input, and now and then the same deal again or a new one.
  void RandomStep(TCFreecell& f, std::mt19937& rng) {
    if (rng() % 10 == 0) {
      Key(rng() % 2 ? std::uint32_t{'R'} : std::uint32_t{platform::VkF2});
      return;
    }
    randominput::RandomStep(*this, f, rng);
  }
};

TEST_F(FreecellRandom, RandomInputNeverLosesOrDoublesACard) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    gPrefs.Autothrow = static_cast<int>(seed % 2);
    gFreecellLastAutothrow = gPrefs.Autothrow;
    gPrefs.Variant[GameFreecell] = static_cast<int>(seed / 2 % 2);
    gPrefs.Hints = 1;
    TCFreecell& f = Start<TCFreecell>(seed * 977);
    for (int step = 0; step < 150; ++step) {
      RandomStep(f, rng);
      ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(f)))
          << "step " << step << ": " << Describe(f);
      ASSERT_FALSE(f.hand->backgroundSaved) << "a live drag left after the release";
    }
  }
}

// The table's cards as the planner's shadows hold them.
std::string ShadowText(const TCFreecell& f) {
  std::string s;
  for (int p = 0; p < kFreecellPlaces; ++p) s += PileText(f.Planner().Shadow(p)) + "|";
  return s;
}
std::string RealText(const TCFreecell& f) {
  std::string s;
  for (const TCTableau* t : f.tableau) s += PileText(*t) + "|";
  for (const TCPile* c : f.cells) s += PileText(*c) + "|";
  return s;
}

TEST_F(FreecellRandom, EveryRunMoveOfRandomPositionsCarriesExactlyItsCardsAndUndoesWhole) {
  int checked = 0;
  for (std::uint32_t seed = 1; seed <= 80; ++seed) {
    std::mt19937 rng(seed);
    gPrefs.Autothrow = 0;
    gFreecellLastAutothrow = 0;
    TCFreecell& f = Start<TCFreecell>(seed);
    // Random legal single moves, made straight on the piles, to build runs and free places:
    // every move onto a card is taken, a move into a free place only now and then, and a card
    // its foundation takes goes up.
    const auto takes = [](const TCPile& pile, const TCCard& c) {
      if (pile.capacity == 1) return pile.IsEmpty();
      return static_cast<const TCTableau&>(pile).CanAcceptCard(c, true, false, false) != 0;
    };
    for (int i = 0; i < 3000; ++i) {
      TCPile* from =
          rng() % 3 == 0 ? f.cells[rng() % 4] : static_cast<TCPile*>(f.tableau[rng() % 8]);
      if (from->IsEmpty()) continue;
      const TCCard c = *from->Top();
      TCFoundation* home = f.foundations[c.suit];
      if (home->CanAcceptCard(c, false) && rng() % 2 == 0) {
        from->Remove(0);
        home->Push(c);
        continue;
      }
      TCPile* to = rng() % 4 == 0 ? f.cells[rng() % 4] : static_cast<TCPile*>(f.tableau[rng() % 8]);
      if (from == to || !takes(*to, c)) continue;
      if (to->IsEmpty() && rng() % 8 != 0) continue;
      from->Remove(0);
      to->Push(c);
    }
    for (TCFoundation* p : f.foundations) p->Layout();
    for (TCTableau* t : f.tableau) t->Layout();
    for (TCPile* c : f.cells) c->Layout();
    f.history->Clear();
    f.SyncShadows();
    f.BuildScreen(1, 1);
    for (int expert = 0; expert < 2; ++expert) {
      gPrefs.Variant[GameFreecell] = expert;
      for (int s = 0; s < 8; ++s) {
        for (int t = 0; t < 8; ++t) {
          if (s == t || f.tableau[s]->IsEmpty()) continue;
          const TCCard top = *f.tableau[s]->Top();
          if (!f.tableau[t]->IsEmpty() && f.tableau[t]->CanAcceptCard(top, true, false, false))
            continue;
          const int n = f.RunMoveCount(s, t);
          if (n <= 1) continue;
          ++checked;
          SCOPED_TRACE("seed " + std::to_string(seed) + (expert ? " expert " : " plain ") +
                       std::to_string(s) + "->" + std::to_string(t) + " n " + std::to_string(n));
          const std::string before = Describe(f);
          std::vector<std::string> piles;
          for (const TCPile* p : AllPiles(f)) piles.push_back(PileText(*p));
          const std::string source = PileText(*f.tableau[s]);
          const std::string target = PileText(*f.tableau[t]);
          const int score = gScoreKeeper.GetScore();
          Click(TopOf(*f.tableau[s]).x, TopOf(*f.tableau[s]).y);
          Click(TopOf(*f.tableau[t]).x, TopOf(*f.tableau[t]).y);
          ASSERT_EQ(f.history->Count(), 1) << before;
          EXPECT_EQ(f.history->Newest()->count, n);
          const std::string moved = source.substr(source.size() - (3 * n - 1));
          EXPECT_EQ(PileText(*f.tableau[t]), target.empty() ? moved : target + " " + moved);
          EXPECT_EQ(PileText(*f.tableau[s]),
                    source.size() > moved.size()
                        ? source.substr(0, source.size() - moved.size() - 1)
                        : "");
          const std::vector<const TCPile*> all = AllPiles(f);
          for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] != f.tableau[s] && all[i] != f.tableau[t]) {
              EXPECT_EQ(PileText(*all[i]), piles[i]);
            }
          }
          EXPECT_EQ(ShadowText(f), RealText(f));
          EXPECT_EQ(gScoreKeeper.GetScore(), score + 1);
          Key('Z');
          ASSERT_EQ(Describe(f), before);
          EXPECT_EQ(ShadowText(f), RealText(f));
          EXPECT_EQ(f.history->Count(), 0);
        }
      }
    }
  }
  RecordProperty("runMovesChecked", checked);
  EXPECT_GT(checked, 20);
}

}  // namespace
