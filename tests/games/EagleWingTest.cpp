// Eagle Wing through the window messages: the frozen deals of the independent oracle for both
// ends of the talon sizes, stored sizes out of range, the building rules of the wings and
// foundations, refills from the talon, the scoring table with every move undone, the redeals
// with their mark for every redeal count, the repairs after a loaded game, random play and a
// saved game round trip, Autothrow to the win and the finished game, and a picture.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "platform/FileDialog.h"
#include "platform/Screen.h"
#include "platform/VirtualKeys.h"
#include "render/TdaImage.h"
#include "tests/games/EagleWingTestSupport.h"
#include "tests/games/RandomInput.h"
#include "tests/support/Png.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace eaglewingtest;
using gameharness::AllCardsOnceIn;
namespace fs = std::filesystem;

enum Suit { S, H, C, D };

class EagleWing : public Fixture {};

TEST_F(EagleWing, DealsMatchTheOracleForEveryTalonSize) {
  const auto deals = oraclefiles::ReadDeals("eaglewing-deals.txt");
  ASSERT_EQ(deals.size(), 5u);
  for (const auto& [seed, expected] : deals) {
    SCOPED_TRACE(seed);
    gPrefs.EaglewingTalon = seed >= 4 ? 21 : 13;
    TCEagleWing& e = Deal(seed);
    EXPECT_EQ(OracleLines(e), expected);
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(e)));
    EXPECT_EQ(gScoreKeeper.tableName, std::string(seed >= 4 ? "Eagle Wing221" : "Eagle Wing213"));
    for (const TCFoundation* f : e.foundations) EXPECT_EQ(f->baseRank, e.foundations[0]->baseRank);
  }
}

TEST_F(EagleWing, StoredTalonSizesOutOfRangeStillDealALegalTable) {
  struct Case {
    int stored, talon;
    const char* key;
  };
  for (const Case c : {Case{255, 21, "Eagle Wing221"}, Case{-7, 13, "Eagle Wing213"},
                       Case{16, 15, "Eagle Wing215"}, Case{44, 21, "Eagle Wing221"}}) {
    SCOPED_TRACE(c.stored);
    gPrefs.EaglewingTalon = c.stored;
    gPrefs.Autothrow = 0;
    TCEagleWing& e = Deal(9);
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(e)));
    // Eight wings, the talon and the base card left the stock.
    EXPECT_EQ(e.stock->Count(), 52 - 8 - c.talon - 1);
    EXPECT_LE(e.talon->Count(), c.talon);
    EXPECT_EQ(gScoreKeeper.tableName, std::string(c.key));
  }
}

TEST_F(EagleWing, TheBuildingRulesOfWingsAndFoundations) {
  TCEagleWing& e = Deal(1);
  // Base rank 5 (a Six): foundation 1 (hearts) holds 6H..KH, foundation 0 holds its base 6S.
  std::vector<TCCard> hearts;
  for (int r = 5; r <= 12; ++r) hearts.push_back(Up(r, H));
  Lay(e,
      {{TableauId(0), {Up(0, S)}},
       {TableauId(1), {Up(12, S)}},
       {TableauId(2), {Up(9, C), Up(8, C)}},
       {TableauId(3), {Up(10, C)}},
       {TableauId(4), {Up(0, H)}},
       {TableauId(5), {Up(4, D), Up(3, D), Up(2, D)}},
       {TableauId(6), {Up(1, D)}},
       {TableauId(7), {Up(7, C)}},
       {FoundationId(0), {Up(5, S)}},
       {FoundationId(1), hearts},
       {kPileReserve, {Down(3, C), Up(6, C)}}},
      5);
  // A King goes on an Ace of its suit.
  DragCard(*e.wings[1], 0, *e.wings[0]);
  EXPECT_EQ(CardsOf(*e.wings[0]), "AS KS |");
  // No fourth card on a wing.
  DragCard(*e.wings[6], 0, *e.wings[5]);
  EXPECT_EQ(e.wings[5]->Count(), 3);
  // A run of two goes to a wing, not to a foundation.
  DragCard(*e.wings[2], 1, *e.wings[3]);
  EXPECT_EQ(CardsOf(*e.wings[3]), "JC TC 9C |");
  // Wrap on the foundations: the Ace of hearts on the King.
  DragCard(*e.wings[4], 0, *e.foundations[1]);
  EXPECT_EQ(e.foundations[1]->Count(), 9);
  EXPECT_TRUE(AllCardsOnceIn(AllPiles(e)));
  // Runs never go up: lift the two top spades (KS on AS are not a run the other way).
  const std::string before = Describe(e);
  DragCard(*e.wings[3], 1, *e.foundations[2]);
  Click(700, 560);
  EXPECT_EQ(Describe(e), before);
}

TEST_F(EagleWing, AnEmptyWingIsRefilledFromTheTalonAndAfterItAnyCardMayGoThere) {
  TCEagleWing& e = Deal(1);
  Lay(e,
      {{TableauId(0), {Up(7, S)}},
       {TableauId(1), {Up(8, S)}},
       {TableauId(2), {Up(3, H)}},
       {TableauId(3), {Up(4, H)}},
       {TableauId(4), {Up(9, D)}},
       {TableauId(5), {Up(10, D)}},
       {TableauId(6), {Up(1, C)}},
       {TableauId(7), {Up(2, C)}},
       {FoundationId(0), {Up(5, S)}},
       {kPileReserve, {Down(11, C), Up(11, H)}}},
      5);
  gScoreKeeper.SetScore(100);
  DragCard(*e.wings[0], 0, *e.wings[1]);  // wing 0 empties: the talon's queen fills it, +5
  EXPECT_EQ(CardsOf(*e.wings[0]), "QH |");
  EXPECT_EQ(CardsOf(*e.talon), "QC |");  // and the card under it is turned up
  EXPECT_EQ(Score(), 105);
  DragCard(*e.wings[2], 0, *e.wings[3]);
  EXPECT_EQ(CardsOf(*e.wings[2]), "QC |");
  EXPECT_TRUE(e.talon->IsEmpty());
  DragCard(*e.wings[4], 0, *e.wings[5]);
  EXPECT_TRUE(e.wings[4]->IsEmpty());  // the talon is empty: the wing stays open
  DragCard(*e.wings[6], 0, *e.wings[4]);
  EXPECT_EQ(CardsOf(*e.wings[4]), "2C |");
  EXPECT_EQ(Score(), 110);
}

TEST_F(EagleWing, TheScoringTableWithEveryMoveUndone) {
  TCEagleWing& e = Deal(1);
  Lay(e,
      {{TableauId(0), {Up(7, S)}},
       {TableauId(1), {Up(8, S)}},
       {TableauId(2), {Up(6, H)}},
       {TableauId(3), {Up(9, C)}},
       {TableauId(4), {Up(9, D)}},
       {TableauId(5), {Up(10, D)}},
       {TableauId(6), {Up(4, D)}},
       {TableauId(7), {Up(12, C)}},
       {FoundationId(0), {Up(5, S), Up(6, S)}},
       {FoundationId(1), {Up(5, H)}},
       {kPileWaste, {Up(11, C)}},
       {kPileReserve, {Down(0, D), Down(3, D), Up(8, D)}}},
      5);
  gScoreKeeper.SetScore(500);
  struct Step {
    const char* what;
    std::function<void()> act;
    int change;
  };
  const Step steps[] = {
      {"a wing card to a foundation", [&] { DragCard(*e.wings[0], 0, *e.foundations[0]); },
       10 + 5},  // and the talon's top card refills the wing
      {"the waste to a wing", [&] { DragCard(*e.waste, 0, *e.wings[7]); }, 5},
      {"the talon to a wing", [&] { DragCard(*e.talon, 0, *e.wings[6]); }, 5},
      {"a foundation card back to a wing", [&] { DragCard(*e.foundations[0], 0, *e.wings[1]); },
       -15},
      {"a wing to a wing, the talon refilling it", [&] { DragCard(*e.wings[0], 0, *e.wings[4]); },
       5},
      {"a double-click up from a wing",
       [&] { DoubleClick(Spot(*e.wings[2]).x, Spot(*e.wings[2]).y); }, 10},
  };
  // Each table with its score and whether the card taken back from its foundation came later:
  // that move's cost stays paid when it is undone.
  std::map<std::string, std::pair<int, bool>> earlier = {{Describe(e), {Score(), true}}};
  bool costLater = true;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int before = Score();
    step.act();
    Click(700, 560);
    EXPECT_EQ(Score(), before + step.change) << Describe(e);
    EXPECT_TRUE(AllCardsOnceIn(AllPiles(e)));
    if (step.change == -15) costLater = false;
    earlier[Describe(e)] = {Score(), costLater};
  }
  // Undo lands on the earlier tables with their exact scores (a move and its refill are two
  // records), down to the start, less the 15 that the foundation card's return cost.
  int known = 0;
  while (e.history->Count() > 0) {
    Key('Z');
    const auto found = earlier.find(Describe(e));
    if (found == earlier.end()) continue;
    ++known;
    EXPECT_EQ(Score(), found->second.first - (found->second.second ? 15 : 0));
  }
  EXPECT_GE(known, 5);
  EXPECT_EQ(Score(), 500 - 15);
}

// The frame of the redeal mark drawn under the stock: 0 a redeal is left, 1 none.
int MarkShown() {
  render::TDAImage mark(std::uint16_t{270});
  int frame = -1;
  for (int f = 0; f < 2; ++f) {
    render::Surface probe;
    probe.CreateCompatible(*gBackground, 800, 600);
    probe.Blit(*gBackground, 0, 0, 0, 0);
    mark.DrawFrame(probe, f, 20, 496);
    bool same = true;
    for (int y = 496; y < 556 && same; ++y) {
      for (int x = 20; x < 80 && same; ++x)
        same = probe.ReadPixel(x, y) == gBackground->ReadPixel(x, y);
    }
    if (same) frame = frame == -1 ? f : 2;
  }
  return frame;
}

TEST_F(EagleWing, RedealsForEveryCountWithTheirMarkAndUndo) {
  for (int redeals : {0, 1, 2}) {
    SCOPED_TRACE(redeals);
    gPrefs.EaglewingRedraw = redeals;
    TCEagleWing& e = Deal(11);
    EXPECT_EQ(MarkShown(), redeals == 0 ? 1 : 0);
    const std::string stockBefore = CardsOf(*e.stock);
    const int dealtMoves = e.history->Count();
    gScoreKeeper.SetScore(150);
    for (int pass = 0; pass <= redeals + 1; ++pass) {
      while (!e.stock->IsEmpty()) ClickOn(*e.stock);
      const int waste = e.waste->Count();
      std::vector<TCCard> wasteOrder;
      for (int i = 0; i < waste; ++i) wasteOrder.push_back(e.waste->CardAt(i));
      const int before = Score();
      ClickOn(*e.stock);  // a redeal while one is left, else nothing
      if (pass < redeals) {
        // The stock in the order the waste was drawn, face down; -100 (never below 0).
        EXPECT_EQ(e.stock->Count(), waste);
        EXPECT_EQ(e.stock->Top()->rank, e.stock->CardAt(e.stock->Count() - 1).rank);
        EXPECT_FALSE(e.stock->Top()->faceUp);
        EXPECT_EQ(Score(), std::max(0, before - 100));
        for (int i = 0; i < waste; ++i) {
          EXPECT_TRUE(e.stock->CardAt(waste - 1 - i) == wasteOrder[static_cast<std::size_t>(i)]);
        }
      } else {
        EXPECT_EQ(e.waste->Count(), waste);
        EXPECT_TRUE(e.stock->IsEmpty());
      }
      EXPECT_TRUE(AllCardsOnceIn(AllPiles(e)));
    }
    EXPECT_EQ(gEagleWingRedealsLeft, 0);
    EXPECT_EQ(MarkShown(), 1);
    // Undone back to the deal: every redeal and its points come back, the stock in its order.
    while (e.history->Count() > dealtMoves) Key('Z');
    ASSERT_EQ(e.history->Count(), dealtMoves);
    EXPECT_EQ(CardsOf(*e.stock), stockBefore);
    EXPECT_EQ(Score(), 150);
    EXPECT_EQ(gEagleWingRedealsLeft, redeals);
    EXPECT_EQ(MarkShown(), redeals == 0 ? 1 : 0);
  }
}

TEST_F(EagleWing, AStockCardGoesOnlyToTheWasteWhereItIsDrawn) {
  TCEagleWing& e = Deal(12);
  const std::string dealt = Describe(e);
  for (TCPile* target :
       {static_cast<TCPile*>(e.wings[0]), static_cast<TCPile*>(e.foundations[0]), e.talon}) {
    DragCard(*e.stock, 0, *target);
    Click(700, 560);
    EXPECT_EQ(Describe(e), dealt);
  }
  DragCard(*e.stock, 0, *e.waste);
  EXPECT_EQ(e.waste->Count(), 1);
  EXPECT_TRUE(e.waste->Top()->faceUp);
  Key('Z');
  EXPECT_EQ(Describe(e), dealt);
  EXPECT_FALSE(e.stock->Top()->faceUp);
}

TEST_F(EagleWing, AutothrowPlaysToTheWinAndTheFinishedGameTakesNoMouse) {
  gPrefs.Autothrow = 0;
  TCEagleWing& e = Deal(1);
  // Everything up but the last card of each suit, which lies on a wing.
  std::vector<std::pair<PileId, std::vector<TCCard>>> piles;
  for (int s = 0; s < 4; ++s) {
    std::vector<TCCard> up;
    for (int i = 0; i < 12; ++i) up.push_back(Up((3 + i) % 13, s));
    piles.push_back({FoundationId(s), up});
    piles.push_back({TableauId(s), {Up((3 + 12) % 13, s)}});
  }
  Lay(e, piles, 3, false);
  ASSERT_TRUE(AllCardsOnceIn(AllPiles(e)));
  gScoreKeeper.SetScore(200);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  gPrefs.Autothrow = 1;  // F6
  e.BuildScreen(0, 1);
  for (const TCFoundation* f : e.foundations) EXPECT_EQ(f->Count(), 13);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  EXPECT_EQ(Score(), 240);
  const std::string won = Describe(e);
  DragCard(*e.foundations[0], 0, *e.wings[5]);
  ClickOn(*e.stock);
  EXPECT_EQ(Describe(e), won);
  Key('Z');
  EXPECT_FALSE(gScoreKeeper.IsFinished());
}

TEST_F(EagleWing, HintsShowWhereAHeldCardMayGo) {
  gPrefs.Hints = 1;
  TCEagleWing& e = Deal(1);
  Lay(e,
      {{TableauId(0), {Up(8, S)}},
       {TableauId(1), {Up(7, S)}},
       {TableauId(2), {Up(7, H)}},
       {FoundationId(0), {Up(5, S), Up(6, S)}}},
      5);
  ClickOn(*e.wings[1]);
  ASSERT_EQ(e.hand->Count(), 1);
  for (const auto& [pile, hint] :
       std::vector<std::pair<const TCPile*, GameCursor>>{{e.wings[0], GameCursor::Hint},
                                                         {e.foundations[0], GameCursor::Hint},
                                                         {e.wings[2], GameCursor::Arrow}}) {
    const TCPoint p = Spot(*pile);
    Post(platform::WmMouseMove, 0, p.x, p.y);
    Drain();
    EXPECT_EQ(CurrentGameCursor(), hint);
  }
}

class EagleWingMore : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    platform::test::SetTickStepPerReading(40);
  }
};

TEST_F(EagleWingMore, RandomPlayKeepsEveryCardAndUndoesBackToTheDeal) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    gPrefs.EaglewingTalon = 13 + 2 * static_cast<int>(seed % 5);
    gPrefs.EaglewingRedraw = static_cast<int>(seed % 3);
    gPrefs.Autothrow = static_cast<int>(seed % 2);
    std::mt19937 rng(seed);
    TCEagleWing& e = Deal(seed);
    const std::string dealt = Describe(e);
    const int dealtScore = Score();
    const int dealtMoves = e.history->Count();
    auto records = [&e] {
      std::vector<std::array<int, 5>> list;
      for (const TCMove* m = e.history->Oldest(); m != nullptr; m = m->Newer())
        list.push_back({m->from, m->to, m->count, m->index, static_cast<int>(m->flip)});
      return list;
    };
    const auto dealtRecords = records();
    for (int step = 0; step < 300; ++step) {
      randominput::RandomStep(*this, e, rng);
      ASSERT_TRUE(AllCardsOnceIn(AllPiles(e))) << "step " << step << " " << Describe(e);
      if (gCurrentGame.get() != &e) break;
    }
    if (gCurrentGame.get() != &e) continue;
    Click(700, 560);
    for (int i = 0; i < 3000 && e.history->Count() > dealtMoves; ++i) Key('Z');
    if (!e.hand->IsEmpty()) Click(700, 560);
    // Back to the table the deal's automatic moves left, unless the play undid some of them
    // (and made others) or the last undo took one along with a turned card.
    if (records() != dealtRecords) continue;
    EXPECT_EQ(Describe(e), dealt);
    EXPECT_EQ(Score(), dealtScore);
  }
}

TEST_F(EagleWingMore, AGameSavedInTheMiddleLoadsBackWithItsBaseRankAndRedeals) {
  platform::test::SetTickStepPerReading(1);
  const fs::path folder = fs::canonical(testsupport::NewScratchFolder());
  gPrefs.EaglewingRedraw = 2;
  TCEagleWing& e = Deal(4242);
  const std::string dealt = Describe(e);
  const int dealtMoves = e.history->Count();
  const int base = e.foundations[0]->baseRank;
  while (!e.stock->IsEmpty()) ClickOn(*e.stock);
  ClickOn(*e.stock);  // one redeal used
  for (int i = 0; i < 5; ++i) ClickOn(*e.stock);
  ASSERT_EQ(gEagleWingRedealsLeft, 1);
  const std::string table = Describe(e);
  const int score = Score(), seconds = gScoreKeeper.Time(-1), moves = e.history->Count();
  const fs::path file = folder / "middle.tsc";
  platform::test::ScriptDialog().Type(platform::FdName, file.string()).Key(platform::VkReturn);
  Key('S');
  ASSERT_TRUE(fs::exists(file));

  // Another deal with another base rank and all its redeals, then the file.
  // (a new game object: the one the file goes into)
  TCEagleWing& loaded = Deal(7);
  ASSERT_EQ(gEagleWingRedealsLeft, 2);
  platform::test::ScriptDialog().Type(platform::FdName, file.string()).Key(platform::VkReturn);
  Key('O');
  EXPECT_EQ(Describe(loaded), table);
  EXPECT_EQ(Score(), score);
  EXPECT_EQ(gScoreKeeper.Time(-1), seconds);
  EXPECT_EQ(loaded.history->Count(), moves);
  EXPECT_EQ(gEagleWingRedealsLeft, 1);  // counted from the loaded history
  for (const TCFoundation* f : loaded.foundations) EXPECT_EQ(f->baseRank, base);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  while (loaded.history->Count() > dealtMoves) Key('Z');
  EXPECT_EQ(Describe(loaded), dealt);
  EXPECT_EQ(gEagleWingRedealsLeft, 2);
}

TEST_F(EagleWingMore, APictureOfATableMidGame) {
  gPrefs.EaglewingTalon = 21;
  TCEagleWing& e = Deal(31);
  for (int i = 0; i < 5; ++i) ClickOn(*e.stock);
  e.BuildScreen(1, 1);
  platform::PresentFrame(gBackBuffer->Bits(), gBackBuffer->pitch, platform::FrameFormat::Rgb565);
  ASSERT_TRUE(testsupport::WritePng(platform::ComposedFrame(),
                                    testsupport::ScreenshotDir() / "eaglewing-mid-game.png"));
  for (const TCTableau* w : e.wings) {
    if (w->IsEmpty()) continue;
    const TCPoint at = w->CardPosition(0);
    EXPECT_EQ(gBackBuffer->ReadPixel(at.x + 44, at.y + 66),
              gDeck->faces[gDeck->FaceIndex(*w->Top())]->ReadPixel(44, 66));
  }
}

}  // namespace

namespace {

using namespace eaglewingtest;

// A won game found by the oracle's solver (Autothrow on, talon 13, two redeals), replayed with
// the mouse.
TEST_F(EagleWing, ASolvedDealIsWonWithTheMouse) {
  gPrefs.Autothrow = 1;
  gEagleWingLastAutothrow = 1;
  const auto moves = oraclefiles::ReadMoves("eaglewing-won-4.txt");
  ASSERT_FALSE(moves.empty());
  ASSERT_EQ(moves.back().kind, "score");
  TCEagleWing& e = Deal(4);
  platform::test::ScriptDialog("Congratulations!").Type(1006, "Ann").Press(platform::IdOk);
  platform::test::ScriptDialog("Congratulations!").Press(platform::IdCancel);
  for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
    const oraclefiles::Move& m = moves[i];
    SCOPED_TRACE(testing::Message() << "move " << i << " " << m.kind);
    ASSERT_FALSE(gScoreKeeper.IsFinished());
    const int records = e.history->Count();
    if (m.kind == "D" || m.kind == "R") {
      ClickOn(*e.stock);
    } else if (m.kind == "W") {
      DragCard(*e.wings[m.args[0]], m.args[2] - 1, *e.wings[m.args[1]]);
    } else {
      DragCard(m.kind == "X" ? *e.waste : *e.talon, 0, *e.wings[m.args[0]]);
    }
    ASSERT_GT(e.history->Count(), records) << Describe(e);
    ASSERT_TRUE(e.hand->IsEmpty()) << Describe(e);
    ASSERT_TRUE(gameharness::AllCardsOnceIn(AllPiles(e)));
  }
  for (const TCFoundation* f : e.foundations) EXPECT_EQ(f->Count(), 13);
  EXPECT_TRUE(gScoreKeeper.IsFinished());
  EXPECT_EQ(Score(), moves.back().args[0]);
  const auto& shown = platform::test::DialogsShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[1].opened.Text(1003).find("Play Eagle Wing Again?"), std::string::npos);
  TCScoreKeeper reader;
  reader.SelectTable("Eagle Wing213");
  EXPECT_EQ(reader.Score(0), moves.back().args[0]);
}

}  // namespace

namespace {

using namespace eaglewingtest;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A saved file whose talon size was changed to 255 or -7 is refused with its message, and the
// game in play is left as it was.
TEST_F(EagleWingMore, ACraftedTalonSizeInASavedFileIsRefused) {
  platform::test::SetTickStepPerReading(1);
  const fs::path folder = fs::canonical(testsupport::NewScratchFolder());
  TCEagleWing& e = Deal(77);
  const fs::path good = folder / "good.tsc";
  platform::test::ScriptDialog().Type(platform::FdName, good.string()).Key(platform::VkReturn);
  Key('S');
  const std::string bytes = ReadBytes(good);
  // The preference block follows its stored size.
  const std::string size("\x9c\x03\x00\x00", 4);
  const std::size_t block = bytes.find(size);
  ASSERT_NE(block, std::string::npos);
  for (std::int32_t talon : {255, -7}) {
    SCOPED_TRACE(talon);
    std::string crafted = bytes;
    const std::size_t at = block + 4 + offsetof(Preferences, EaglewingTalon);
    std::memcpy(&crafted[at], &talon, 4);
    const fs::path bad = folder / "bad.tsc";
    std::ofstream(bad, std::ios::binary) << crafted;
    ClickOn(*e.stock);
    const std::string before = Describe(e);
    platform::test::ClearMessageBoxesShown();
    platform::test::ScriptDialog().Type(platform::FdName, bad.string()).Key(platform::VkReturn);
    Key('O');
    EXPECT_EQ(Describe(e), before);
    EXPECT_EQ(gPrefs.EaglewingTalon, 13);
    ASSERT_EQ(platform::test::MessageBoxesShown().size(), 1u);
    EXPECT_EQ(platform::test::MessageBoxesShown()[0].text.rfind("Sorry, there was a problem", 0),
              0u);
  }
}

}  // namespace
