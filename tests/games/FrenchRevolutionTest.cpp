// French Revolution played through the window messages: the frozen deals and the rotation
// table against the oracle, the re-deals with their seeds, their undo and the re-deal count
// held to its range, the refusals of an empty pile, a game won from the oracle's moves with
// its bonus, random play, a saved game's round trip with a re-deal before the save, the lesson
// to its score of 70, and pictures of the table and the lesson.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "cards/GameDialogs.h"
#include "games/FrenchRevolution.h"
#include "platform/FileDialog.h"
#include "platform/Screen.h"
#include "platform/VirtualKeys.h"
#include "tests/games/GameHarness.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace {

using gameharness::Describe;
using gameharness::Up;
namespace fs = std::filesystem;

// Gives the lines of one kind in file order, each split into its key and the text after it. What
// the text means depends on the kind: a layout, pile counts or a list of moves.
std::vector<std::pair<std::string, std::string>> Oracle(const std::string& kind) {
  std::ifstream in(testsupport::SourcePath("tests/games/fixtures/french-revolution.txt"));
  std::vector<std::pair<std::string, std::string>> lines;
  for (std::string line; std::getline(in, line);) {
    std::istringstream s(line);
    std::string word, key, rest;
    s >> word >> key;
    if (word != kind) continue;
    std::getline(s, rest);
    // getline leaves the blank that followed the key, so one character is dropped. An empty rest
    // is passed on as it is, because substr(1) would throw on an empty string.
    lines.emplace_back(key, rest.empty() ? rest : rest.substr(1));
  }
  return lines;
}

// Rank 0 is the ace and rank 9 the ten, so rank 9 of suit 3 gives "TD". The text must match the
// fixture's spelling, since layouts are compared as strings.
std::string Name(const TCCard& c) {
  return std::string(1, "A23456789T"[c.rank % 10]) + "SHCD"[c.suit & 3];
}

// Pile 0 first, each pile bottom card first. An empty pile leaves nothing between its separators.
// The gather pile, the foundations and the hand are left out, so two equal texts say nothing about
// those.
std::string Piles(const TCFrenchRevolution& g) {
  std::string s;
  for (int i = 0; i < TCFrenchRevolution::kPiles; ++i) {
    if (i) s += " / ";
    for (int k = 0; k < g.tableau[i]->Count(); ++k)
      s += (k ? " " : "") + Name(g.tableau[i]->CardAt(k));
  }
  return s;
}

// CardPosition counts from the top card, while CardAt counts from the bottom. An empty pile has no
// card to ask about, so its own corner is used; the offset then lands inside the card or the empty
// place.
TCPoint TopOf(const TCPile& pile) {
  const TCPoint p = pile.IsEmpty() ? TCPoint{pile.x, pile.y} : pile.CardPosition(0);
  return {p.x + 44, p.y + 60};
}

// Every card of the 40-card shoe on the table exactly once.
::testing::AssertionResult AllThere(const TCFrenchRevolution& g) {
  std::vector<int> seen(40, 0);
  std::vector<const TCPile*> piles(g.Table().All().begin(), g.Table().All().end());
  // The hand is counted too, so a card being carried or held after a refused drop is not reported
  // as lost.
  piles.push_back(g.hand);
  for (const TCPile* p : piles) {
    for (int i = 0; i < p->Count(); ++i) {
      const TCCard& c = p->CardAt(i);
      // Checked before the card is used as an index: a rank or suit out of range would write
      // outside the 40 counters.
      if (c.rank < 0 || c.rank > 9 || c.suit < 0 || c.suit > 3) {
        return ::testing::AssertionFailure() << "no card: " << c.rank << "/" << c.suit;
      }
      // Ten counters a suit: rank 3 of suit 2 is counter 23.
      ++seen[static_cast<std::size_t>(c.suit * 10 + c.rank)];
    }
  }
  // The failure names the first wrong counter: x0 is a lost card, x2 a doubled one.
  for (int v = 0; v < 40; ++v) {
    if (seen[static_cast<std::size_t>(v)] != 1)
      return ::testing::AssertionFailure()
             << "card " << v << " x" << seen[static_cast<std::size_t>(v)];
  }
  return ::testing::AssertionSuccess();
}

class FrenchRevolution : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    // With automatic moves off, the table changes only by what a test does; tests that want them
    // switch them on before dealing.
    gPrefs.Autothrow = 0;
    gFrenchRevolutionLastAutothrow = -1;
    gFrenchRevolutionTutorial.lastStep = -1;
    // The tick clock moves on at each reading, so a wait on ticks ends without real time passing.
    platform::test::SetTickStepPerReading(40);
  }
  TCFrenchRevolution& Deal(std::uint32_t seed) { return Start<TCFrenchRevolution>(seed); }
  void ClickPile(const TCPile& p) {
    const TCPoint a = TopOf(p);
    Click(a.x, a.y);
  }
  void DragPile(const TCPile& from, const TCPile& to) {
    // Both points are taken before the button goes down, while the two piles still lie as the test
    // sees them.
    const TCPoint a = TopOf(from);
    const TCPoint b = TopOf(to);
    Drag(a.x, a.y, b.x, b.y);
  }
  void DoubleClickPile(const TCPile& p) {
    const TCPoint a = TopOf(p);
    DoubleClick(a.x, a.y);
  }
  // Plays the oracle's moves: F<i> by a double-click, T<i>-<j> by a drag.
  void Play(TCFrenchRevolution& g, const std::string& moves, std::size_t upTo = ~std::size_t{0}) {
    // The default upTo is the largest size_t, so without it the whole list is played. A failed
    // ASSERT in here ends only this helper; the calling test goes on.
    std::istringstream s(moves);
    std::size_t n = 0;
    for (std::string m; n < upTo && s >> m; ++n) {
      if (m[0] == 'F') {
        DoubleClickPile(*g.tableau[std::stoi(m.substr(1))]);
      } else {
        // For "T3-12" the dash is at 2, so the source is "3" and the target "12".
        const auto dash = m.find('-');
        DragPile(*g.tableau[std::stoi(m.substr(1, dash - 1))],
                 *g.tableau[std::stoi(m.substr(dash + 1))]);
      }
      ASSERT_TRUE(AllThere(g)) << n << " " << m;
      // A refused drop leaves its card in the hand, so an empty hand shows that the move was
      // taken. After the winning card this no longer has to hold.
      ASSERT_TRUE(g.hand->IsEmpty() || gScoreKeeper.IsFinished()) << n << " " << m;
    }
  }
};

TEST_F(FrenchRevolution, TheDealsAndTheRotationAreTheOracles) {
  const auto deals = Oracle("deal");
  ASSERT_EQ(deals.size(), 3u);
  for (const auto& [seed, layout] : deals) {
    TCFrenchRevolution& g = Deal(static_cast<std::uint32_t>(std::stoul(seed)));
    EXPECT_EQ(Piles(g), layout) << seed;
    // 40 cards on 13 piles make three each with one over, and that one goes to pile 0.
    EXPECT_EQ(g.tableau[0]->Count(), 4);
    EXPECT_TRUE(g.gather->IsEmpty());
    EXPECT_TRUE(AllThere(g));
  }
  // The first re-deal, made at once, follows the seed drawn after the deal's shuffle.
  const auto redeals = Oracle("redeal");
  ASSERT_EQ(redeals.size(), 2u);
  for (const auto& [seed, layout] : redeals) {
    TCFrenchRevolution& r = Deal(static_cast<std::uint32_t>(std::stoul(seed)));
    Key(platform::VkSpace);
    EXPECT_EQ(Piles(r), layout) << seed;
  }
  // This deal only supplies a game object; its cards are replaced below for each count of the
  // rotation table.
  TCFrenchRevolution& g = Deal(1);
  for (const auto& [count, piles] : Oracle("rotation")) {
    const int n = std::stoi(count);
    for (TCTableau* t : g.tableau) t->Clear();
    // Builds n different cards, suit by suit: v = 23 becomes rank 3 of suit 2. The scheme holds
    // for n up to 40.
    for (int v = 0; v < n; ++v) g.gather->Push(Up(v % 10, v / 10));
    // The cards were pushed straight onto the gather pile and not collected by a re-deal, so the
    // matching count is set by hand before RotationDeal.
    gFrenchRevolutionGatherCount = n;
    g.RotationDeal();
    std::string counts;
    for (const TCTableau* t : g.tableau)
      counts += (counts.empty() ? "" : " ") + std::to_string(t->Count());
    EXPECT_EQ(counts, piles) << n;
  }
}

TEST_F(FrenchRevolution, ReDealsFollowTheirSeedsAndTheirUndoPutsTheTableBack) {
  // Automatic moves are on here, so that undo also has to pass over the ones that follow a deal or
  // a re-deal.
  gPrefs.Autothrow = 1;
  TCFrenchRevolution& g = Deal(77);
  const std::string dealt = Piles(g);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 2);
  // Automatic moves may already have left records after the deal, so the undo below stops at this
  // count and not at zero.
  const int moves = g.history->Count();
  const int score = gScoreKeeper.Score(-1);
  ClickPile(*g.gather);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 1);
  const std::string first = Piles(g);
  EXPECT_TRUE(AllThere(g));
  Key(platform::VkSpace);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 0);
  const std::string second = Piles(g);
  Key(platform::VkSpace);  // none left: nothing happens
  EXPECT_EQ(Piles(g), second);

  // The same deal gives the same re-deals.
  Key('R');
  EXPECT_EQ(Piles(g), dealt);
  ClickPile(*g.gather);
  EXPECT_EQ(Piles(g), first);
  Key(platform::VkSpace);
  EXPECT_EQ(Piles(g), second);

  // Undo: the automatic moves after the last re-deal one at a time, then its layout, score
  // and slot; the opening mark; and so on back to the deal.
  while (g.history->Count() > moves) Key('Z');
  EXPECT_EQ(Piles(g), dealt);
  EXPECT_EQ(gScoreKeeper.Score(-1), score);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 2);
  // The backups hold 13 piles for each of the two re-deals. Once both are undone, no card may be
  // left behind in them.
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 13; ++i) EXPECT_TRUE(g.backups[i][j]->IsEmpty());
  }
}

TEST_F(FrenchRevolution, AReDealCostsThreeAPointCardAndTheCountIsHeldToItsRange) {
  // The values 7, -5 and 300 lie outside the range and must act like 2, 0 and 2.
  for (const int redraw : {0, 1, 2, 7, -5, 300}) {
    SCOPED_TRACE(redraw);
    gPrefs.FrenchRedraw = redraw;
    TCFrenchRevolution& g = Deal(5);
    const int allowed = std::clamp(redraw, 0, 2);
    // The allowed count is part of the score table's name, so games with different re-deal limits
    // have separate tables.
    EXPECT_EQ(std::string(gScoreKeeper.tableName), "French Revolution" + std::to_string(allowed));
    EXPECT_EQ(gFrenchRevolutionRedealsLeft, allowed);
    gScoreKeeper.SetScore(200);
    // Four presses are more than any setting allows; those past the limit must cost nothing.
    for (int k = 0; k < 4; ++k) Key(platform::VkSpace);
    EXPECT_EQ(gFrenchRevolutionRedealsLeft, 0);
    // All 40 cards are still off the foundations, so a re-deal costs 40 * 3 = 120. From 200, one
    // leaves 80, and two would give -40, which is held at 0.
    EXPECT_EQ(gScoreKeeper.Score(-1), std::max(0, 200 - allowed * 120));
    EXPECT_TRUE(AllThere(g));
  }
}

TEST_F(FrenchRevolution, AnEmptyPileTakesNothingAndABadDropGoesBack) {
  TCFrenchRevolution& g = Deal(1);
  gameharness::Layout layout;
  // Only the three cards named below are on the table, so AllThere cannot be used in this test.
  layout.fillStock = false;
  layout.piles = {{TableauId(0), {Up(4, 0)}},
                  {TableauId(1), {Up(3, 0)}},
                  {TableauId(2), {Up(2, 1)}},
                  {TableauId(3), {}}};
  gameharness::Lay(g, layout);
  // Hints are on so that the arrow cursor checked below means the empty pile was not offered as a
  // target, and not merely that hints were off.
  gPrefs.Hints = 1;
  // Onto an empty pile: by drag, by click-click, and no hint.
  DragPile(*g.tableau[1], *g.tableau[3]);
  EXPECT_TRUE(g.tableau[3]->IsEmpty());
  EXPECT_EQ(g.hand->Count(), 1);  // glided back and held
  const TCPoint empty = TopOf(*g.tableau[3]);
  Post(platform::WmMouseMove, 0, empty.x, empty.y);
  Drain();
  EXPECT_EQ(CurrentGameCursor(), GameCursor::Arrow);
  Click(empty.x, empty.y);
  EXPECT_TRUE(g.tableau[3]->IsEmpty());
  DoubleClickPile(*g.tableau[3]);
  EXPECT_TRUE(g.tableau[3]->IsEmpty());
  // Onto another suit: refused; onto the same suit one higher: taken.
  DragPile(*g.tableau[2], *g.tableau[0]);
  EXPECT_EQ(g.tableau[0]->Count(), 1);
  // A click on the bare table puts the refused card back, so the next drag starts with an empty
  // hand.
  Click(400, 590);
  DragPile(*g.tableau[1], *g.tableau[0]);
  EXPECT_EQ(g.tableau[0]->Count(), 2);
  // Only the 4 of spades going onto the 5 made a record; the refused drops left none.
  EXPECT_EQ(g.history->Count(), 1);
}

TEST_F(FrenchRevolution, TheOraclesGameIsWonWithItsBonusThenUndoneToTheDeal) {
  const auto wins = Oracle("win");
  ASSERT_EQ(wins.size(), 1u);
  // Both answers are queued before play, because the winning card opens the dialogs while Play is
  // still running. The first enters a name, the second declines another game.
  platform::test::ScriptDialog("Congratulations!").Type(1006, "Ann").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  TCFrenchRevolution& g = Deal(static_cast<std::uint32_t>(std::stoul(wins[0].first)));
  const std::string dealt = Describe(g);
  Play(g, wins[0].second);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  EXPECT_EQ(gScoreKeeper.Score(-1), 40 * 10 + 100);  // the bonus came before the dialog
  // A finished game must ignore the mouse and the re-deal key, so neither the records nor the
  // re-deals left may change.
  const int records = g.history->Count();
  DoubleClickPile(*g.foundations[0]);
  ClickPile(*g.gather);
  Key(platform::VkSpace);
  EXPECT_EQ(g.history->Count(), records);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 2);
  Key('Z');
  EXPECT_FALSE(gScoreKeeper.IsFinished());
  EXPECT_EQ(gScoreKeeper.Score(-1), 390);  // the bonus and the last card's ten points
  while (g.history->Count() > 0) Key('Z');
  EXPECT_EQ(Describe(g), dealt);
  EXPECT_EQ(gScoreKeeper.Score(-1), 0);
}

TEST_F(FrenchRevolution, RandomInputKeepsEveryCardOnce) {
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    // The eight seeds alternate automatic moves on and off and go through the limits 0, 1 and 2.
    gPrefs.Autothrow = seed % 2;
    gPrefs.FrenchRedraw = static_cast<std::int32_t>(seed % 3);
    TCFrenchRevolution& g = Deal(seed);
    // The generator is seeded with the deal's number, so a failing run repeats with the same
    // input.
    std::mt19937 rng(seed);
    std::vector<const TCPile*> piles(g.Table().All().begin(), g.Table().All().end());
    for (int step = 0; step < 150; ++step) {
      const TCPoint a = TopOf(*piles[rng() % piles.size()]);
      const TCPoint b = TopOf(*piles[rng() % piles.size()]);
      switch (rng() % 8) {
        case 0:
        case 1:
          Drag(a.x, a.y, b.x, b.y, 1 + static_cast<int>(rng() % 4));
          break;
        case 2:
        case 3:
          Click(a.x, a.y);
          break;
        case 4:
          DoubleClick(a.x, a.y);
          break;
        case 5:
          // One key press in four asks for a re-deal and the rest undo, so undo often has to cross
          // a re-deal.
          Key(rng() % 4 == 0 ? std::uint32_t{platform::VkSpace} : std::uint32_t{'Z'});
          break;
        case 6:
          Post(platform::WmRButtonDown, platform::MkRButton, a.x, a.y);
          Post(platform::WmRButtonUp, 0, a.x, a.y);
          Drain();
          break;
        default:
          // Automatic moves are switched in mid-game, which a saved record or a held card has to
          // survive.
          gPrefs.Autothrow = gPrefs.Autothrow ? 0 : 1;
          g.BuildScreen(0, 1);
          break;
      }
      ASSERT_TRUE(AllThere(g)) << step << " " << Describe(g);
      ASSERT_TRUE(platform::OpenDialogs().empty());
      ASSERT_GE(gScoreKeeper.Score(-1), 0);
      ASSERT_LE(gScoreKeeper.Score(-1), 999);
      ASSERT_GE(gFrenchRevolutionRedealsLeft, 0);
      ASSERT_LE(gFrenchRevolutionRedealsLeft, 2);
    }
  }
}

TEST_F(FrenchRevolution, AGameSavedAfterAReDealLoadsBackAndItsUndoRestoresTheScore) {
  const fs::path folder = fs::canonical(testsupport::NewScratchFolder());
  const auto wins = Oracle("win");
  TCFrenchRevolution& g = Deal(static_cast<std::uint32_t>(std::stoul(wins[0].first)));
  // Twelve moves bring the score above zero, so that the re-deal's cost and its return on undo can
  // be seen.
  Play(g, wins[0].second, 12);
  const int before = gScoreKeeper.Score(-1);
  ASSERT_GT(before, 0);
  Key(platform::VkSpace);
  ASSERT_EQ(gFrenchRevolutionRedealsLeft, 1);
  platform::test::SetTickStepPerReading(1);
  const std::string table = Describe(g);
  const int score = gScoreKeeper.Score(-1);
  const int moves = g.history->Count();
  // The file dialog's answers are queued before the key that opens it; the same holds for loading
  // below.
  platform::test::ScriptDialog()
      .Type(platform::FdName, (folder / "fr.tsc").string())
      .Key(platform::VkReturn);
  Key('S');
  ASSERT_TRUE(fs::exists(folder / "fr.tsc"));

  // Another deal in between, so that nothing of the saved game is left in memory.
  Key('N');
  platform::test::ScriptDialog()
      .Type(platform::FdName, (folder / "fr.tsc").string())
      .Key(platform::VkReturn);
  Key('O');
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty())
      << platform::test::MessageBoxesShown().back().text;
  EXPECT_EQ(Describe(g), table);
  EXPECT_EQ(gScoreKeeper.Score(-1), score);
  EXPECT_EQ(g.history->Count(), moves);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 1);
  // The re-deal made before the save is taken back with the score it had.
  Key('Z');
  EXPECT_EQ(gScoreKeeper.Score(-1), before);
  EXPECT_EQ(gFrenchRevolutionRedealsLeft, 2);
  EXPECT_TRUE(AllThere(g));
  // The re-deal again after the load follows the loaded deal's seeds: the same layout.
  Key('Z');
  // The second undo took off only the re-deal's opening mark and no card, so this re-deal starts
  // from the same table as the one before the save.
  Key(platform::VkSpace);
  EXPECT_EQ(Describe(g), table);
}

class FrenchRevolutionLesson : public FrenchRevolution {};

TEST_F(FrenchRevolutionLesson, StepsToScoreSeventyBackFromStepFiveAndOnToTheEnd) {
  // Set before the deal, since the lesson opens from within it.
  gPrefs.Tutorial[GameFrenchRevolution] = 1;
  PresentToPlatformFrame();
  auto& script = platform::test::ScriptDialog("How to Play");
  std::vector<int> scores;
  std::string pile12, dealt, atEnd;
  TCFrenchRevolution* g = nullptr;
  bool written = false;
  // The scripted steps run while Start has not yet returned, so the game is reached through
  // gLatestGame and kept for the checks after it.
  script.Do([&](platform::HDialog) {
    g = static_cast<TCFrenchRevolution*>(gLatestGame);
    dealt = Piles(*g);
  });
  for (int step = 1; step <= 5; ++step) {
    script.Press(kIdTutorialNext).Do([&](platform::HDialog) {
      scores.push_back(gScoreKeeper.Score(-1));
    });
  }
  script.Press(kIdTutorialBack).Do([&](platform::HDialog) {
    scores.push_back(gScoreKeeper.Score(-1));
    pile12 = Name(*g->tableau[12]->Top());
  });
  // Back left the lesson at step 4, so nine presses lead to step 13. One more, after the picture,
  // ends the lesson.
  for (int step = 5; step <= 13; ++step) script.Press(kIdTutorialNext);
  script.Do([&](platform::HDialog) {
    scores.push_back(gScoreKeeper.Score(-1));
    atEnd = Piles(*g);
    written =
        testsupport::WritePng(platform::ComposedFrame(),
                              testsupport::ScreenshotDir() / "french-revolution-how-to-play.png");
  });
  script.Press(kIdTutorialNext);
  // Runs the whole script above before it returns; the variables captured there are filled only
  // from here on.
  Start<TCFrenchRevolution>(3);
  EXPECT_TRUE(written);
  EXPECT_EQ(dealt,
            "TC 9D AC AS / TH 7S 5H / 2S 6H AH / TD 4C 8C / 8S 4D TS / 7H 3C 7D / 6C 5C 2D / "
            "9S 9H 7C / 9C 8H 4S / 3D 5D 3H / 6D 2H 6S / 2C 4H 3S / 5S AD 8D");
  // Scores after steps 1 to 5, after Back, and at step 13. Step 4 adds nothing, and Back from step
  // 5 takes 40 down to 30.
  EXPECT_EQ(scores, (std::vector<int>{10, 20, 30, 30, 40, 30, 70}));
  EXPECT_EQ(pile12, "AD");  // Back from step 5 took the Ace of Diamonds back
  EXPECT_TRUE(g->tableau[11]->IsEmpty());
  EXPECT_EQ(gPrefs.Tutorial[GameFrenchRevolution], 0);
  // The emptied pile 11 takes nothing.
  const std::string before = Piles(*g);
  DragPile(*g->tableau[0], *g->tableau[11]);
  Click(400, 590);
  EXPECT_EQ(Piles(*g), before);
  (void)atEnd;
}

TEST_F(FrenchRevolution, APictureOfATableInPlay) {
  TCFrenchRevolution& g = Deal(6);
  const auto wins = Oracle("win");
  Play(g, wins[0].second, 8);
  const TCPoint p = TopOf(*g.tableau[8]);
  // The button stays down, so the picture shows a card being carried, away from its pile.
  Post(platform::WmLButtonDown, platform::MkLButton, p.x, p.y);
  Post(platform::WmMouseMove, platform::MkLButton, p.x + 100, p.y - 200);
  Drain();
  g.BuildScreen(0, 1);
  platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
  ASSERT_TRUE(testsupport::WritePng(
      platform::ComposedFrame(), testsupport::ScreenshotDir() / "french-revolution-mid-game.png"));
  for (const TCTableau* t : g.tableau) {
    // Empty piles have no face to compare, and the carried card's pile is left out because its top
    // is in motion.
    if (t->IsEmpty() || g.hand->source == t) continue;
    const TCPoint c = t->CardPosition(0);
    // The screen pixel at an offset inside the top card must equal the pixel at the same offset in
    // that card's face picture.
    EXPECT_EQ(gBackBuffer->ReadPixel(c.x + 44, c.y + 66),
              gDeck->faces[gDeck->FaceIndex(*t->Top())]->ReadPixel(44, 66));
  }
  // Ends the drag, so that no button is left down when the test is over.
  Post(platform::WmLButtonUp, 0, p.x + 100, p.y - 200);
  Drain();
}

}  // namespace
