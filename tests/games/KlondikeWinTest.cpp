// Whole games of Klondike won with the mouse: a deal solved by the test's own solver and
// replayed as drags, clicks and double-clicks, then the top-ten entry, the end-of-game dialog
// answered both ways, and a finished game that nothing wins a second time.
#include <gtest/gtest.h>

#include "platform/ProfileFile.h"
#include "platform/VirtualKeys.h"
#include "tests/games/KlondikeSolver.h"
#include "tests/games/KlondikeTestSupport.h"

namespace {

using namespace klondiketest;
namespace ks = klondikesolver;

// Copies the live table into the solver's model, each pile bottom card first. Foundations become
// counts, which is enough because each builds one suit up from the ace. Cards in the hand are left
// out, so the copy is complete only between moves.
ks::State ModelOf(const TCKlondike& k) {
  ks::State s;
  auto card = [](const TCCard& c) { return ks::Card{c.rank, c.suit, c.faceUp != 0}; };
  for (int i = 0; i < 7; ++i) {
    for (int j = 0; j < k.tableau[i]->Count(); ++j)
      s.columns[i].push_back(card(k.tableau[i]->CardAt(j)));
  }
  for (int j = 0; j < k.stock->Count(); ++j) s.stock.push_back(card(k.stock->CardAt(j)));
  for (int j = 0; j < k.waste->Count(); ++j) s.waste.push_back(card(k.waste->CardAt(j)));
  for (int f = 0; f < 4; ++f) s.foundation[f] = k.foundations[f]->Count();
  return s;
}

// The standard score of a replayed path, from the scoring rules.
int ExpectedScore(const std::vector<ks::Action>& path) {
  int score = 0;
  for (const ks::Action& a : path) {
    int delta = 0;
    if (a.kind == ks::Kind::ToFoundation) delta = a.from == ks::kWastePile ? 15 : 10;
    if (a.kind == ks::Kind::ToColumn && a.from == ks::kWastePile) delta = 5;
    if (a.kind == ks::Kind::TurnOver) delta = 5;
    if (a.kind == ks::Kind::Redeal) delta = -100;
    // Clamped after each action, since the floor affects what follows: 30, a redeal, then 10 gives
    // 10, whereas clamping the sum of -60 at the end would give 0.
    score = std::clamp(score + delta, 0, 999);
  }
  return score;
}

// Deals a game the solver can win and carries out the solution with the mouse. A test must set
// start to ModelOf(k) between SolvableDeal and Replay, because the expected tables are worked out
// from it.
class KlondikeWin : public gameharness::Table {
 protected:
  // A standard draw-one deal the solver wins, dealt with Autothrow off.
  TCKlondike& SolvableDeal(std::vector<ks::Action>& path, bool allowRedeal = true) {
    gPrefs.Autothrow = 0;
    gKlondikeLastAutothrow = 0;
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
      TCKlondike& k = Start<TCKlondike>(seed);
      ks::Solver solver(400000, allowRedeal);
      if (solver.Solve(ModelOf(k), path)) return k;
    }
    ADD_FAILURE() << "no deal solved";
    return static_cast<TCKlondike&>(*gCurrentGame);
  }

  // Turns each action into a player's gesture and compares the table with the model after it. The
  // first difference ends the replay, since later actions assume the model's table.
  void Replay(TCKlondike& k, const std::vector<ks::Action>& path) {
    int n = 0;
    for (const ks::Action& a : path) {
      ++n;
      SCOPED_TRACE(n);
      const TCPile* from = a.from == ks::kWastePile   ? k.waste
                           : a.from == ks::kStockPile ? k.stock
                                                      : k.tableau[a.from];
      switch (a.kind) {
        case ks::Kind::Draw:
        case ks::Kind::Redeal:
          Click(TopOf(*k.stock).x, TopOf(*k.stock).y);
          break;
        case ks::Kind::TurnOver:
          Click(TopOf(*from).x, TopOf(*from).y);
          break;
        case ks::Kind::ToFoundation: {
          const TCPoint p = TopOf(*from);
          // Even-numbered actions double-click and odd ones drag, so that both ways to a
          // foundation are used.
          if (n % 2 == 0) {
            // A second passes first, so that the press does not pair up with a click of the action
            // before.
            platform::test::AdvanceTicks(1000);
            DoubleClick(p.x, p.y);
          } else {
            const TCPoint t = TopOf(*k.foundations[a.to]);
            Drag(p.x, p.y, t.x, t.y);
          }
          break;
        }
        case ks::Kind::ToColumn: {
          // CardOf counts from 0 at the top, so a run of 3 is gripped at depth 2, its deepest
          // card, and the cards on it come along.
          const TCPoint p = a.from == ks::kWastePile ? TopOf(*from) : CardOf(*from, a.depth - 1);
          const TCPoint t = TopOf(*k.tableau[a.to]);
          Drag(p.x, p.y, t.x, t.y);
          break;
        }
      }
      ASSERT_TRUE(k.hand->IsEmpty() || gScoreKeeper.IsFinished()) << Describe(k);
      ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(k)));
      // The last action is not compared: the win dialogs run inside it, and answering Yes has
      // already dealt a new table.
      if (n < static_cast<int>(path.size())) {
        ASSERT_EQ(ModelOf(k).Key(), Expect(path, n)) << Describe(k);
      }
    }
  }

  // The model's table after the first n actions of the path.
  std::string Expect(const std::vector<ks::Action>& path, int n) {
    // Built once on first use and then kept: expected[0] is the start, expected[n] the table after
    // n actions. One fixture therefore serves one path.
    if (expected.empty()) {
      ks::State s = start;
      expected.push_back(s.Key());
      for (const ks::Action& a : path) {
        Apply(s, a);
        expected.push_back(s.Key());
      }
    }
    return expected[static_cast<std::size_t>(n)];
  }
  // Applies an action without checking that it is legal, relying on the solver's path: a draw
  // needs a card in the stock, and a move needs at least depth cards in its pile.
  static void Apply(ks::State& s, const ks::Action& a) {
    auto take = [&s](int from, int depth) {
      std::vector<ks::Card> cards;
      auto& pile = from == ks::kWastePile ? s.waste : s.columns[from];
      cards.assign(pile.end() - depth, pile.end());
      pile.resize(pile.size() - static_cast<std::size_t>(depth));
      return cards;
    };
    switch (a.kind) {
      case ks::Kind::Draw: {
        ks::Card c = s.stock.back();
        s.stock.pop_back();
        c.up = true;
        s.waste.push_back(c);
        break;
      }
      case ks::Kind::Redeal:
        // Popping from the waste and pushing onto the stock reverses the order: waste 1 2 3
        // becomes stock 3 2 1, with the first card drawn on top again.
        while (!s.waste.empty()) {
          ks::Card c = s.waste.back();
          c.up = false;
          s.waste.pop_back();
          s.stock.push_back(c);
        }
        break;
      case ks::Kind::TurnOver:
        // Uncovering a card is an action of its own, so ToFoundation and ToColumn leave the new
        // top as it lies.
        s.columns[a.from].back().up = true;
        break;
      case ks::Kind::ToFoundation:
        take(a.from, 1);
        s.foundation[a.to]++;
        break;
      case ks::Kind::ToColumn: {
        const auto cards = take(a.from, a.depth);
        s.columns[a.to].insert(s.columns[a.to].end(), cards.begin(), cards.end());
        break;
      }
    }
  }

  ks::State start;
  std::vector<std::string> expected;
};

TEST_F(KlondikeWin, ASolvedDealIsWonWithTheMouseAndEntersTheTopTen) {
  std::vector<ks::Action> path;
  TCKlondike& k = SolvableDeal(path);
  ASSERT_FALSE(path.empty());
  start = ModelOf(k);
  // Both dialogs carry the same caption and are answered in this order, the name entry and then
  // the question. They are queued before Replay because they open during its last action.
  platform::test::ScriptDialog("Congratulations!").Type(1006, "Ann").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  Replay(k, path);

  for (const TCFoundation* f : k.foundations) EXPECT_EQ(f->Count(), 13);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  const int score = ExpectedScore(path);
  EXPECT_EQ(gScoreKeeper.Score(-1), score);
  const auto& shown = platform::test::DialogsShown();
  ASSERT_EQ(shown.size(), 2u);
  // The fixed words are 14 characters long, so a score of 640 compares the first 17 and ignores
  // the rest of the text.
  EXPECT_EQ(shown[1].opened.Text(1003).substr(0, 14 + std::to_string(score).size()),
            "Your score is " + std::to_string(score));
  EXPECT_NE(shown[1].opened.Text(1003).find("Play Klondike Again?"), std::string::npos);
  EXPECT_EQ(shown[1].result, platform::IdCancel);
  EXPECT_EQ(gPlayAgain, 0);

  // The entry is in the score file; a fresh keeper reads it back.
  TCScoreKeeper reader;
  reader.SelectTable("KlondikeS1");
  EXPECT_EQ(reader.Score(0), score);
  EXPECT_STREQ(reader.Name(0), "Ann");
  EXPECT_STREQ(gPrefs.WinnerName, "Ann");

  // No answered, the table stays; neither Autothrow switched off and on again nor a key
  // wins it a second time, and the mouse does nothing to it.
  const std::string table = Describe(k);
  gPrefs.Autothrow = 0;
  k.BuildScreen(0, 1);
  gPrefs.Autothrow = 1;
  k.BuildScreen(0, 1);
  Key(platform::VkSpace);
  Click(TopOf(*k.foundations[0]).x, TopOf(*k.foundations[0]).y);
  Drag(TopOf(*k.foundations[1]).x, TopOf(*k.foundations[1]).y, 100, 300);
  EXPECT_EQ(platform::test::DialogsShown().size(), 2u);
  EXPECT_EQ(Describe(k), table);
  TCScoreKeeper again;
  again.SelectTable("KlondikeS1");
  // Slot 0 holds the one win; an empty slot 1 shows that no second entry was written.
  EXPECT_EQ(again.Score(1), kEmptyScore);
}

TEST_F(KlondikeWin, YesDealsAgainWithANewSeed) {
  std::vector<ks::Action> path;
  TCKlondike& k = SolvableDeal(path);
  start = ModelOf(k);
  // Read after SolvableDeal, whose tries change gSeed themselves.
  const std::uint32_t seed = gSeed;
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdOk);  // the name as offered
  platform::test::ScriptDialog("Congratulations!").Key('Y');
  Replay(k, path);
  // The new deal was made within Replay's last action and into the same game object, so k now
  // shows the next game.
  EXPECT_EQ(gPlayAgain, 1);
  EXPECT_NE(gSeed, seed);
  EXPECT_FALSE(gScoreKeeper.IsFinished());
  EXPECT_EQ(gScoreKeeper.Score(-1), 0);
  EXPECT_EQ(k.stock->Count(), 24);
  EXPECT_TRUE(gameharness::AllCardsOnceIn(AllPiles(k)));
  TCScoreKeeper reader;
  reader.SelectTable("KlondikeS1");
  EXPECT_STREQ(reader.Name(0), "Winner");
}

TEST_F(KlondikeWin, AVegasWinShowsDollarsAndMakesNoEntry) {
  gPrefs.KlondikeScoring = 1;
  gGameType = GameKlondike;
  std::vector<ks::Action> path;
  TCKlondike& k = SolvableDeal(path, false);  // Vegas draw one allows no redeal
  start = ModelOf(k);
  // The balance carries over from every deal tried before, 52 paid for each.
  const int dealt = gScoreKeeper.Score(-1);
  EXPECT_LE(dealt, -52);
  EXPECT_EQ(dealt % 52, 0);
  platform::test::ScriptDialog("Congratulations!").Key(platform::VkEscape);
  Replay(k, path);
  const auto& shown = platform::test::DialogsShown();
  ASSERT_EQ(shown.size(), 1u);  // no name entry
  EXPECT_EQ(shown[0].opened.Text(1003).substr(0, 15), "Your score is $");
  // Each of the 52 cards earns 5 on its way up, 260 in all: solved on the third deal, the balance
  // goes from -156 to 104.
  EXPECT_EQ(gScoreKeeper.Score(-1), dealt + 52 * 5);
  TCScoreKeeper reader;
  reader.SelectTable("KlondikeV1");
  EXPECT_EQ(reader.Score(0), kEmptyScore);
}

}  // namespace
