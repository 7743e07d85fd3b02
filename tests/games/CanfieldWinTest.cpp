// A whole game of Canfield won with the mouse: a deal the independent solver won, replayed as
// clicks, drags, click-click moves and double-clicks, with the score the oracle counted; then
// the top-ten entry, and a finished game that nothing wins or plays a second time.
#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"
#include "tests/games/CanfieldTestSupport.h"

namespace {

using namespace canfieldtest;
using gameharness::AllCardsOnceIn;

class CanfieldWin : public gameharness::Table {
 protected:
  void DragCard(const TCPoint& from, const TCPile& to) {
    const TCPoint b = Spot(to);
    Drag(from.x, from.y, b.x, b.y);
  }
  // Replays the oracle's moves; returns the score line's value.
  int Replay(TCCanfield& c, const std::vector<oraclefiles::Move>& moves) {
    int n = 0;
    for (const oraclefiles::Move& m : moves) {
      if (m.kind == "score") return m.args.at(0);
      ++n;
      SCOPED_TRACE(std::to_string(n) + " " + m.kind);
      const auto& a = m.args;
      if (m.kind == "D") {
        Click(TopOf(*c.stock).x, TopOf(*c.stock).y);
      } else if (m.kind == "WF" || m.kind == "RF" || m.kind == "CF") {
        const TCPile& from = m.kind == "WF"   ? *c.waste
                             : m.kind == "RF" ? *c.reserve
                                              : *c.tableau[a.at(0)];
        const TCPile& to = *c.foundations[from.Top()->suit];
        if (n % 2 == 0) {
          platform::test::AdvanceTicks(1000);
          DoubleClick(TopOf(from).x, TopOf(from).y);
        } else {
          DragCard(TopOf(from), to);
        }
      } else if (m.kind == "WC" || m.kind == "RC") {
        DragCard(TopOf(m.kind == "WC" ? *c.waste : *c.reserve), *c.tableau[a.at(0)]);
      } else if (m.kind == "CC") {
        const TCPile& from = *c.tableau[a.at(0)];
        const TCPoint p = CardOf(from, a.at(1) - 1);
        if (n % 3 == 0) {
          // Click-click: the first click lifts the run, the second puts it down.
          Click(p.x, p.y);
          Click(TopOf(*c.tableau[a.at(2)]).x, TopOf(*c.tableau[a.at(2)]).y);
        } else {
          DragCard(p, *c.tableau[a.at(2)]);
        }
      } else {
        ADD_FAILURE() << "unknown move " << m.kind;
      }
      EXPECT_TRUE(c.hand->IsEmpty()) << Describe(c);
      EXPECT_TRUE(AllCardsOnceIn(AllPiles(c)));
      if (HasFailure()) return -1;
    }
    return -1;
  }
};

TEST_F(CanfieldWin, ASolvedDealIsWonWithTheMouseAndEntersTheTopTen) {
  gPrefs.Autothrow = 0;
  gCanfieldLastAutothrow = 0;
  TCCanfield& c = Start<TCCanfield>(3);
  platform::test::ScriptDialog("Congratulations!").Type(1006, "Ann").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  const int score = Replay(c, oraclefiles::ReadMoves("canfield-won-3.txt"));

  for (const TCFoundation* f : c.foundations) EXPECT_EQ(f->Count(), 13);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  EXPECT_EQ(gScoreKeeper.Score(-1), score);
  const auto& shown = platform::test::DialogsShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].opened.Text(1003).find("Your score is " + std::to_string(score) + "."),
            std::string::npos);
  EXPECT_NE(shown[1].opened.Text(1003).find("Play Canfield Again?"), std::string::npos);
  TCScoreKeeper reader;
  reader.SelectTable("CanfieldS1");
  EXPECT_EQ(reader.Score(0), score);
  EXPECT_STREQ(reader.Name(0), "Ann");

  // The finished table takes no mouse input and is not won again by Autothrow or keys.
  tablepoints::ExpectFinishedTableTakesNoInput(c);

  // An undo takes the last card back down and opens the game again.
  Key('Z');
  EXPECT_FALSE(gScoreKeeper.IsFinished());
  EXPECT_EQ(gScoreKeeper.Score(-1), score - 15);
}

}  // namespace
