// Whole games of Yukon won with the mouse under both rule sets: deals the independent solver
// won, replayed as clicks that turn cards over, drags, click-click moves and double-clicks;
// then the top-ten entry, and a finished game that nothing wins a second time.
#include <gtest/gtest.h>

#include "platform/VirtualKeys.h"
#include "tests/games/YukonTestSupport.h"

namespace {

using namespace yukontest;
using gameharness::AllCardsOnceIn;

class YukonWin : public gameharness::Table, public testing::WithParamInterface<bool> {
 protected:
  bool Russian() const { return GetParam(); }
  // Replays the oracle's moves; the score they make by the scoring table.
  int Replay(TCYukon& y, const std::vector<oraclefiles::Move>& moves) {
    int n = 0;
    int score = 0;
    for (const oraclefiles::Move& m : moves) {
      ++n;
      SCOPED_TRACE(std::to_string(n) + " " + m.kind);
      const TCPile& from = *y.tableau[m.args.at(0)];
      if (m.kind == "T") {
        Click(TopOf(from).x, TopOf(from).y);
        score += 5;
      } else if (m.kind == "CF") {
        if (n % 2 == 0) {
          platform::test::AdvanceTicks(1000);
          DoubleClick(TopOf(from).x, TopOf(from).y);
        } else {
          const TCPoint b = Spot(*y.foundations[from.Top()->suit]);
          Drag(TopOf(from).x, TopOf(from).y, b.x, b.y);
        }
        score += 10;
      } else if (m.kind == "CC") {
        const TCPoint a = CardOf(from, m.args.at(1) - 1);
        const TCPile& to = *y.tableau[m.args.at(2)];
        if (n % 3 == 0) {
          Click(a.x, a.y);
          Click(TopOf(to).x, TopOf(to).y);
        } else {
          Drag(a.x, a.y, Spot(to).x, Spot(to).y);
        }
        score = std::max(score - 1, 0);
      }
      EXPECT_TRUE(y.hand->IsEmpty());
      EXPECT_TRUE(AllCardsOnceIn(AllPiles(y)));
      for (const TCTableau* t : y.tableau) EXPECT_LE(t->bounds.bottom, 600);
      if (HasFailure()) return -1;
    }
    return std::min(score, 999);
  }
};

TEST_P(YukonWin, ASolvedDealIsWonWithTheMouseAndEntersTheTopTen) {
  gPrefs.Autothrow = 0;
  gYukonLastAutothrow = 0;
  gPrefs.Variant[GameYukon] = Russian() ? 1 : 0;
  TCYukon& y = Start<TCYukon>(4);
  platform::test::ScriptDialog("Congratulations!").Type(1006, "Bo").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  const int score =
      Replay(y, oraclefiles::ReadMoves(Russian() ? "yukon-russian-won-4.txt" : "yukon-won-4.txt"));

  for (const TCFoundation* f : y.foundations) EXPECT_EQ(f->Count(), 13);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  EXPECT_EQ(gScoreKeeper.Score(-1), score);
  ASSERT_EQ(platform::test::DialogsShown().size(), 2u);
  EXPECT_NE(platform::test::DialogsShown()[1].opened.Text(1003).find("Play Yukon Again?"),
            std::string::npos);
  TCScoreKeeper reader;
  reader.SelectTable(Russian() ? "YukonR" : "YukonN");
  EXPECT_EQ(reader.Score(0), score);
  EXPECT_STREQ(reader.Name(0), "Bo");

  // F6 off and on, keys and the mouse leave the finished table alone.
  tablepoints::ExpectFinishedTableTakesNoInput(y);
}

INSTANTIATE_TEST_SUITE_P(Rules, YukonWin, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                           return param.param ? "Russian" : "Normal";
                         });

}  // namespace
