// The move records every game leaves in a saved game, byte for byte: a short scripted sequence
// in each game on a laid-out table, the file written, and its records compared with the values
// each game's rules give (source, index, count, flip, target, extra). Then a file written the
// way those rules write it loads and undoes: one undo takes back a Pyramid pair.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "games/Canfield.h"
#include "games/EagleWing.h"
#include "games/Freecell.h"
#include "games/FrenchRevolution.h"
#include "games/Golf.h"
#include "games/Klondike.h"
#include "games/PerpetualMotion.h"
#include "games/Pyramid.h"
#include "games/Spiderette.h"
#include "games/Yukon.h"
#include "tests/games/GameHarness.h"
#include "tests/games/TablePoints.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using gameharness::CardsOf;
using gameharness::Down;
using gameharness::Lay;
using gameharness::Up;
using tablepoints::TopOf;

constexpr int S = 0, H = 1, C = 2, D = 3;

struct Rec {
  int from = 0;
  int index = 0;
  int count = 0;
  std::uint32_t flip = 0;
  int to = 0;
  std::uint32_t extra = 0;
  bool operator==(const Rec&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rec& r) {
  return out << "{" << r.from << " i" << r.index << " n" << r.count << " f" << r.flip << " > "
             << r.to << " x" << r.extra << "}";
}

std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b.at(at)) | static_cast<std::uint32_t>(b.at(at + 1)) << 8 |
         static_cast<std::uint32_t>(b.at(at + 2)) << 16 |
         static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}

std::vector<unsigned char> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class MoveRecords : public gameharness::Table {
 protected:
  void SetUp() override {
    gameharness::Table::SetUp();
    gPrefs.Autothrow = 0;
    folder = fs::canonical(testsupport::NewScratchFolder());
  }

  fs::path Save(TCCardGame& game) {
    const fs::path file = folder / "records.tsc";
    std::vector<TCPile*> piles = game.SavedPiles();
    EXPECT_EQ(game.WriteSavedGameTo(file.string(), *game.history, piles.data(),
                                    static_cast<int>(piles.size())),
              1);
    return file;
  }

  // The records of the saved game, read from the file's bytes; the padding is zero.
  std::vector<Rec> SavedRecords(TCCardGame& game) {
    const std::vector<unsigned char> bytes = ReadAll(Save(game));
    std::vector<Rec> records;
    if (bytes.size() < 20) return records;
    const std::size_t history = 1020 + Le32(bytes, 16);
    const std::uint32_t n = Le32(bytes, history);
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::size_t at = history + 4 + 24 * i;
      records.push_back({bytes.at(at + 8), bytes.at(at + 9), bytes.at(at + 10),
                         Le32(bytes, at + 12), bytes.at(at + 16), Le32(bytes, at + 20)});
      EXPECT_EQ(bytes.at(at + 11) | bytes.at(at + 17) | bytes.at(at + 18) | bytes.at(at + 19), 0);
    }
    return records;
  }

  void DoubleClickOn(const TCPile& pile) {
    platform::test::AdvanceTicks(1000);
    const TCPoint p = TopOf(pile);
    DoubleClick(p.x, p.y);
  }
  void ClickOn(const TCPile& pile) {
    const TCPoint p = TopOf(pile);
    Click(p.x, p.y);
  }
  void DragOnto(const TCPile& from, const TCPile& to) {
    const TCPoint a = TopOf(from);
    const TCPoint b = TopOf(to);
    Drag(a.x, a.y, b.x, b.y);
  }

  fs::path folder;
};

TEST_F(MoveRecords, Klondike) {
  TCKlondike& k = Start<TCKlondike>(1);
  Lay(k, {{{kPileWaste, {Up(0, S)}}, {TableauId(0), {Up(0, H)}}}});
  DoubleClickOn(*k.waste);       // the waste's Ace up: a double-click's index is 0
  DoubleClickOn(*k.tableau[0]);  // the column's Ace up: index 0 as well
  Key(platform::VkSpace);        // one card drawn: the stock's count after the draw
  EXPECT_EQ(SavedRecords(k),
            (std::vector<Rec>{{8, 0, 1, 0, 24, 1}, {32, 0, 1, 0, 25, 1}, {0, 49, 1, 1, 8, 1}}));
}

TEST_F(MoveRecords, Canfield) {
  TCCanfield& c = Start<TCCanfield>(1);
  gameharness::Layout l;
  for (int s = 0; s < 4; ++s) l.piles.push_back({FoundationId(s), {Up(6, s)}});
  l.piles.push_back({TableauId(0), {Up(7, H)}});
  l.piles.push_back({TableauId(1), {Up(9, S)}});
  l.piles.push_back({TableauId(2), {Up(2, D)}});
  l.piles.push_back({TableauId(3), {Up(4, S)}});
  l.piles.push_back({kPileReserve, {Up(3, D)}});
  l.piles.push_back({kPileWaste, {Up(7, S)}});
  Lay(c, l);
  for (TCFoundation* f : c.foundations) f->baseRank = 6;
  DoubleClickOn(*c.waste);  // the waste's card up: index 0
  // The column's card up, counted without it; the reserve fills the column, counted with it.
  DoubleClickOn(*c.tableau[0]);
  Key(platform::VkSpace);  // one card drawn: the stock's count after the draw
  EXPECT_EQ(
      SavedRecords(c),
      (std::vector<Rec>{
          {8, 0, 1, 0, 24, 1}, {32, 0, 1, 0, 25, 1}, {44, 1, 1, 0, 32, 1}, {0, 41, 1, 1, 8, 1}}));
}

TEST_F(MoveRecords, Pyramid) {
  TCPyramid& p = Start<TCPyramid>(1);
  // Three cards of the bottom row, apart: the Queen and the Ace pair, the King goes alone.
  Lay(p,
      {{{TableauId(21), {Up(11, S)}}, {TableauId(23), {Up(0, D)}}, {TableauId(25), {Up(12, C)}}}});
  ClickOn(*p.piles[21]);
  ClickOn(*p.piles[23]);
  ASSERT_EQ(p.foundation->Count(), 2);
  ClickOn(*p.piles[25]);
  ASSERT_EQ(p.foundation->Count(), 3);
  Key(platform::VkSpace);
  // Every record turns its card over and keeps nothing in extra.
  EXPECT_EQ(
      SavedRecords(p),
      (std::vector<Rec>{
          {53, 0, 1, 1, 24, 0}, {55, 0, 1, 1, 24, 0}, {57, 0, 1, 1, 24, 0}, {0, 48, 1, 1, 8, 0}}));
}

TEST_F(MoveRecords, Yukon) {
  TCYukon& y = Start<TCYukon>(1);
  Lay(y, {{{TableauId(0), {Down(5, C), Up(0, S)}}}});
  gScoreKeeper.SetScore(100);
  DoubleClickOn(*y.tableau[0]);  // the Ace up: the column's count after the lift
  ClickOn(*y.tableau[0]);        // the card beneath turned by a click: the count less one
  // The extra of each record is the score before it.
  EXPECT_EQ(SavedRecords(y), (std::vector<Rec>{{32, 1, 1, 0, 24, 100}, {32, 0, 1, 1, 32, 110}}));
}

TEST_F(MoveRecords, Golf) {
  TCGolf& g = Start<TCGolf>(1);
  Lay(g, {{{kPileWaste, {Up(4, S)}},
           {TableauId(0), {Up(5, H)}},
           {TableauId(1), {Up(9, C)}},
           {kPileStock, {Down(1, C), Down(2, C)}}},
          false});
  ClickOn(*g.tableau[0]);  // a column's card onto the discard
  ClickOn(*g.stock);       // the stock's card, turned face up on its way
  EXPECT_EQ(SavedRecords(g), (std::vector<Rec>{{32, 0, 1, 0, 8, 0}, {0, 1, 1, 1, 8, 0}}));
}

TEST_F(MoveRecords, Freecell) {
  TCFreecell& f = Start<TCFreecell>(1);
  Lay(f, {{{kPileWaste, {Up(1, S)}},
           {FoundationId(0), {Up(0, S)}},
           {TableauId(0), {Up(9, H), Up(0, H)}},
           {TableauId(1), {Up(5, C)}}},
          false});
  DoubleClickOn(*f.cells[0]);    // a cell's card up: index 1
  DoubleClickOn(*f.tableau[0]);  // a column's card up: its count after the move, less one
  DoubleClickOn(*f.tableau[1]);  // a column's card to a cell: its count after the move (0)
  EXPECT_EQ(SavedRecords(f),
            (std::vector<Rec>{{8, 1, 1, 0, 24, 0}, {32, 0, 1, 0, 25, 0}, {33, 0, 1, 0, 8, 0}}));
}

TEST_F(MoveRecords, Spiderette) {
  TCSpiderette& s = Start<TCSpiderette>(1);
  Lay(s, {{{TableauId(0), {Down(3, S), Up(5, H)}}, {TableauId(1), {Up(6, S)}}}});
  gScoreKeeper.SetScore(100);
  DragOnto(*s.tableau[0], *s.tableau[1]);  // the source's count after the lift
  ClickOn(*s.tableau[0]);                  // the card turned: the column's count
  EXPECT_EQ(SavedRecords(s), (std::vector<Rec>{{32, 1, 1, 0, 33, 100}, {32, 1, 1, 1, 32, 99}}));
}

TEST_F(MoveRecords, PerpetualMotion) {
  gPerpetualMotionAutoPlay = 0;
  TCPerpetualMotion& m = Start<TCPerpetualMotion>(1);
  Lay(m, {{{TableauId(0), {Up(4, S)}}, {TableauId(1), {Up(4, H)}}}});
  ClickOn(*m.tableau[1]);  // the Five of Hearts onto the Five of Spades, to its left
  Key(platform::VkSpace);  // four dealt: the draw pile's count after the deal
  EXPECT_EQ(SavedRecords(m), (std::vector<Rec>{{33, 0, 1, 0, 32, 0}, {0, 46, 4, 1, 32, 0}}));
}

TEST_F(MoveRecords, FrenchRevolution) {
  TCFrenchRevolution& r = Start<TCFrenchRevolution>(1);
  Lay(r, {{{TableauId(0), {Up(1, H), Up(0, S)}}}, false});
  DoubleClickOn(*r.tableau[0]);  // the Ace up: the pile's count after the lift
  EXPECT_EQ(SavedRecords(r), (std::vector<Rec>{{32, 1, 1, 0, 24, 0}}));
}

TEST_F(MoveRecords, EagleWing) {
  TCEagleWing& e = Start<TCEagleWing>(1);
  Lay(e, {{{TableauId(0), {Up(7, S)}},
           {TableauId(1), {Up(1, H)}},
           {TableauId(2), {Up(2, H)}},
           {TableauId(3), {Up(3, C)}},
           {TableauId(4), {Up(9, C)}},
           {TableauId(5), {Up(10, D)}},
           {TableauId(6), {Up(11, H)}},
           {TableauId(7), {Up(12, C)}},
           {FoundationId(0), {Up(5, S)}},
           {kPileWaste, {Up(6, S)}},
           {kPileReserve, {Down(0, D), Up(8, D)}}}});
  for (TCFoundation* f : e.foundations) f->baseRank = 5;
  DoubleClickOn(*e.waste);                   // up by double-click: counted without the card
  DragOnto(*e.wings[0], *e.foundations[0]);  // a drop: the wing's count after the lift
  // The wing refilled from the talon (counted with its card), the talon's next card turned
  // (counted as it lies), then a draw (the stock's count after it).
  Key(platform::VkSpace);
  EXPECT_EQ(SavedRecords(e), (std::vector<Rec>{{8, 0, 1, 0, 24, 0},
                                               {32, 0, 1, 0, 24, 0},
                                               {44, 2, 1, 0, 32, 0},
                                               {44, 1, 1, 1, 44, 0},
                                               {0, 39, 1, 1, 8, 0}}));
}

// A saved game's bytes with its move history replaced by the given records.
void ReplaceRecords(const fs::path& file, const std::vector<Rec>& records) {
  std::vector<unsigned char> bytes = ReadAll(file);
  const std::size_t history = 1020 + Le32(bytes, 16);
  const std::uint32_t old = Le32(bytes, history);
  std::vector<unsigned char> out(bytes.begin(), bytes.begin() + static_cast<long>(history));
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  put32(static_cast<std::uint32_t>(records.size()));
  for (const Rec& r : records) {
    for (int i = 0; i < 8; ++i) out.push_back(0xEE);  // link words mean nothing on disk
    out.push_back(static_cast<unsigned char>(r.from));
    out.push_back(static_cast<unsigned char>(r.index));
    out.push_back(static_cast<unsigned char>(r.count));
    out.push_back(0);
    put32(r.flip);
    out.push_back(static_cast<unsigned char>(r.to));
    out.insert(out.end(), 3, 0);
    put32(r.extra);
  }
  out.insert(out.end(), bytes.begin() + static_cast<long>(history + 4 + 24 * old), bytes.end());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

TEST_F(MoveRecords, APyramidFileInTheRulesFormLoadsAndOneUndoTakesBackAPair) {
  TCPyramid& p = Start<TCPyramid>(1);
  // Two pairs gone and a card drawn, as the file tells it: the cards lie face down on the
  // foundation, the first pair's two records under the second's.
  Lay(p, {{{TableauId(21), {Up(3, H)}},
           {kPileWaste, {Up(9, C)}},
           {FoundationId(0), {Down(11, S), Down(0, D), Down(4, H), Down(7, C)}}}});
  gScoreKeeper.SetScore(20);
  const fs::path file = Save(p);
  ReplaceRecords(file, {{54, 0, 1, 1, 24, 0},
                        {55, 0, 1, 1, 24, 0},
                        {8, 0, 1, 1, 24, 0},
                        {56, 0, 1, 1, 24, 0},
                        {0, 47, 1, 1, 8, 0}});
  platform::test::ClearMessageBoxesShown();
  ASSERT_EQ(p.LoadFrom(file.string().c_str()), 1);
  EXPECT_TRUE(platform::test::MessageBoxesShown().empty());
  Key('Z');  // the draw
  EXPECT_EQ(CardsOf(*p.waste), "|");
  Key('Z');  // the second pair, both cards, face up where they lay
  EXPECT_EQ(CardsOf(*p.foundation), "QSd ADd |");
  // The waste's card is selected again, as after every undo.
  EXPECT_EQ(CardsOf(*p.waste) + CardsOf(*p.hand), "|5H |");
  EXPECT_EQ(CardsOf(*p.piles[24]), "8C |");
  EXPECT_EQ(gScoreKeeper.Score(-1), 10);
  Key('Z');  // the first pair
  EXPECT_TRUE(p.foundation->IsEmpty());
  EXPECT_EQ(CardsOf(*p.piles[22]) + CardsOf(*p.piles[23]), "QS |AD |");
  EXPECT_EQ(gScoreKeeper.Score(-1), 0);
  EXPECT_TRUE(p.history->Count() == 0);
}

}  // namespace
