// Freecell deals and whole games: the layouts of frozen seeds as the rules give them, and deals
// solved by Debian's Freecell solver replayed card by card with the mouse until the game is won.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/ProfileFile.h"
#include "tests/games/FreecellSolver.h"
#include "tests/games/FreecellTestSupport.h"

namespace {

using namespace freecelltest;

class FreecellWin : public gameharness::Table {
 protected:
  TCFreecell& Dealt(std::uint32_t seed) {
    gPrefs.Autothrow = 0;
    gFreecellLastAutothrow = 0;
    return Start<TCFreecell>(seed);
  }
  TCPile* PlaceOf(TCFreecell& f, int place, const TCCard& card) {
    if (place == fcsolve::kFoundations) return f.foundations[card.suit];
    if (place >= fcsolve::kColumns) return f.cells[place - fcsolve::kColumns];
    return f.tableau[place];
  }
  // Plays the solver's solution of the dealt table card by card; the number of cards moved.
  int PlaySolution(TCFreecell& f) {
    std::vector<fcsolve::Move> solution;
    const std::string output = fcsolve::Solve(Board(f));
    EXPECT_FALSE(output.empty()) << "fc-solve could not be run";
    // The solver wins each of these deals; a deal it gave up on would be a failure here.
    EXPECT_TRUE(fcsolve::Parse(output, solution)) << output.substr(0, 200);
    int step = 0;
    for (const fcsolve::Move& m : solution) {
      std::vector<fcsolve::Move> singles;
      if (m.count == 1) {
        singles.push_back(m);
      } else {
        std::vector<int> freeCells;
        std::vector<int> emptyColumns;
        for (int c = 0; c < 4; ++c) {
          if (f.cells[c]->IsEmpty()) freeCells.push_back(fcsolve::kColumns + c);
        }
        for (int c = 0; c < 8; ++c) {
          if (f.tableau[c]->IsEmpty() && c != m.to) emptyColumns.push_back(c);
        }
        if (!fcsolve::Expand(m.count, m.from, m.to, freeCells, emptyColumns, singles)) {
          ADD_FAILURE() << "a move of " << m.count << " cards the free places cannot carry";
          return step;
        }
      }
      for (const fcsolve::Move& single : singles) {
        ++step;
        // The winning card ends the game: a new deal may already lie on the table after it.
        const bool last = &m == &solution.back() && &single == &singles.back();
        if (!DragCard(f, single.from, single.to) && !last) {
          ADD_FAILURE() << "move " << step << " refused: " << Describe(f);
          return step;
        }
      }
      if (!gameharness::AllCardsOnceIn(AllPiles(f))) {
        ADD_FAILURE() << "cards lost or doubled after move " << step;
        return step;
      }
    }
    return step;
  }
  // One card dragged from its pile to another; true when it arrived there.
  bool DragCard(TCFreecell& f, int from, int to) {
    TCPile* source = PlaceOf(f, from, TCCard());
    if (source->IsEmpty()) return false;
    const TCCard card = *source->Top();
    TCPile* target = PlaceOf(f, to, card);
    const int before = target->Count();
    const TCPoint a = TopOf(*source);
    const TCPoint b = TopOf(*target);
    platform::test::AdvanceTicks(1000);
    Drag(a.x, a.y, b.x, b.y);
    return target->Count() == before + 1 && target->Top() != nullptr && *target->Top() == card &&
           f.hand->IsEmpty();
  }
};

// The frozen layouts, worked out from the rules by freecell_deal.py: seed -> board text.
std::map<std::uint32_t, std::string> FrozenDeals() {
  std::ifstream in(std::string(std::getenv("VELLORA_SOURCE_DIR")) +
                   "/tests/games/fixtures/freecell_deals.txt");
  std::map<std::uint32_t, std::string> deals;
  std::string line;
  std::uint32_t seed = 0;
  while (std::getline(in, line)) {
    if (line.rfind("seed ", 0) == 0) {
      seed = static_cast<std::uint32_t>(std::stoul(line.substr(5)));
    } else if (line.rfind(": ", 0) == 0) {
      deals[seed] += line + "\n";
    }
  }
  return deals;
}

TEST_F(FreecellWin, EveryFrozenDealLaysOutAsTheRulesSay) {
  const auto deals = FrozenDeals();
  ASSERT_GE(deals.size(), 3u);
  for (const auto& [seed, board] : deals) {
    SCOPED_TRACE(seed);
    TCFreecell& f = Dealt(seed);
    EXPECT_EQ(Board(f), board);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(f.tableau[i]->Count(), i < 4 ? 7 : 6);
      for (int j = 0; j < f.tableau[i]->Count(); ++j) EXPECT_TRUE(f.tableau[i]->CardAt(j).faceUp);
    }
    EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(f)));
    EXPECT_EQ(gScoreKeeper.GetScore(), 0);
  }
}

TEST_F(FreecellWin, DealsSolvedByTheOutsideSolverAreWonCardByCard) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    // Every win enters an empty top-ten table, so each asks for a name.
    std::filesystem::remove(platform::ProfilePath("c:\\tarnek\\VLScore.ini"));
    SCOPED_TRACE("seed " + std::to_string(seed));
    TCFreecell& f = Dealt(seed);
    platform::test::ScriptDialog("Congratulations!").Type(1006, "Fay").Press(platform::IdOk);
    platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
    const int moves = PlaySolution(f);
    EXPECT_TRUE(gScoreKeeper.IsFinished());
    EXPECT_EQ(gScoreKeeper.Score(-1), moves);
    for (const TCFoundation* foundation : f.foundations) EXPECT_EQ(foundation->Count(), 13);
    EXPECT_TRUE(platform::OpenDialogs().empty());
    // The finished table takes no more moves from the mouse.
    const std::string won = Describe(f);
    const TCPoint a = TopOf(*f.foundations[0]);
    const TCPoint b = TopOf(*f.tableau[0]);
    Drag(a.x, a.y, b.x, b.y);
    Click(a.x, a.y);
    EXPECT_EQ(Describe(f), won);
  }
}

TEST_F(FreecellWin, AnotherGameAfterAWinIsANewDeal) {
  TCFreecell& f = Dealt(3);
  platform::test::ScriptDialog("Congratulations!").Type(1006, "Gil").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdOk);  // Yes
  PlaySolution(f);
  const auto& shown = platform::test::DialogsShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].opened.Text(1003).find("Play Freecell Again?"), std::string::npos);
  EXPECT_FALSE(gScoreKeeper.IsFinished());
  EXPECT_EQ(gScoreKeeper.GetScore(), 0);
  EXPECT_NE(gSeed, 3u);
  int onColumns = 0;
  for (const TCTableau* column : f.tableau) onColumns += column->Count();
  EXPECT_EQ(onColumns, 52);
  EXPECT_EQ(f.history->Count(), 0);
}

}  // namespace
