// The Freecell run-move planner on positions laid out by hand: how far the plain planner
// reaches for every number of free cells and empty columns, the edge cases of empty targets,
// Expert routing and the held card, and a property sweep over random positions in both modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "games/FreecellPlanner.h"

namespace {

TCCard Card(const std::string& text) {
  const std::string ranks = "A23456789TJQK";
  const std::string suits = "SHCD";
  const int rank = static_cast<int>(ranks.find(text[0]));
  const int suit = static_cast<int>(suits.find(text[1]));
  return TCCard(1, static_cast<std::int8_t>(suit * 13 + rank), rank, suit, true);
}

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : text + " ") {
    if (ch == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  return words;
}

std::string PileText(const TCPile& pile) {
  std::string s;
  for (int i = 0; i < pile.Count(); ++i) {
    const TCCard& c = pile.CardAt(i);
    s += std::string(1, "A23456789TJQK"[c.rank]) + "SHCD"[c.suit] + " ";
  }
  return s;
}

// Twelve places as text, bottom card first; columns 0 to 7 then cells 0 to 3.
struct Position {
  std::vector<std::string> places = std::vector<std::string>(kFreecellPlaces);
};

class Table {
 public:
  explicit Table(const Position& position) {
    for (int p = 0; p < kFreecellPlaces; ++p) {
      const int capacity = p < kFreecellColumns ? kFreecellColumnCapacity : 1;
      piles[p] = TCTableau(capacity, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, capacity, kAnyRank, kAnySuit);
      for (const std::string& word : Split(position.places[p])) piles[p].TCPile::Push(Card(word));
    }
  }
  void SyncInto(TCFreecellPlanner& planner, const TCCard* held = nullptr, int heldPlace = -1) {
    const TCPile* columns[kFreecellColumns];
    const TCPile* cells[kFreecellCells];
    for (int i = 0; i < kFreecellColumns; ++i) columns[i] = &piles[i];
    for (int i = 0; i < kFreecellCells; ++i) cells[i] = &piles[kFreecellColumns + i];
    planner.Sync(columns, cells, held, heldPlace);
  }
  // Flies the planner's flights on these piles; false at the first illegal one.
  bool Replay(const TCFreecellPlanner& planner) {
    for (int i = 0; i < planner.FlightCount(); ++i) {
      const TCFlight f = planner.Flights()[i];
      TCTableau& from = piles[f.from];
      TCTableau& to = piles[f.to];
      if (from.IsEmpty()) return false;
      const TCCard c = *from.Top();
      const bool legal =
          f.to >= kFreecellColumns ? to.IsEmpty() : to.CanAcceptCard(c, true, false, false) != 0;
      if (!legal) return false;
      --from.count;
      to.TCPile::Push(c);
    }
    return true;
  }
  std::string Text(int p) const { return PileText(piles[p]); }

  TCTableau piles[kFreecellPlaces];
};

// A descending alternating run of n cards from the Queen of Spades down.
std::string RunFromQueen(int n) {
  const std::vector<std::string> run = {"QS", "JH", "TS", "9H", "8S", "7H",
                                        "6S", "5H", "4S", "3H", "2S", "AH"};
  std::string s;
  for (int i = 0; i < n; ++i) s += run[static_cast<std::size_t>(i)] + " ";
  return s;
}

// Column 0 holds the Queen-down run, column 1 the King of Hearts that takes it; `empty`
// further columns are empty and the rest hold a card; `cells` cells are free.
Position CapacityPosition(int cells, int empty, int run) {
  const std::vector<std::string> fillers = {"KS", "KC", "KD", "QH", "QC", "QD"};
  Position p;
  p.places[0] = RunFromQueen(run);
  p.places[1] = "KH";
  for (int c = 2; c < kFreecellColumns; ++c) {
    p.places[static_cast<std::size_t>(c)] =
        c - 2 < empty ? "" : fillers[static_cast<std::size_t>(c - 2)];
  }
  const std::vector<std::string> cellCards = {"2D", "3D", "4D", "5D"};
  for (int c = 0; c < kFreecellCells; ++c) {
    p.places[static_cast<std::size_t>(kFreecellColumns + c)] =
        c < cells ? "" : cellCards[static_cast<std::size_t>(c)];
  }
  return p;
}

// Plays the plan on a copy of the position and checks the property every plan must have.
void ExpectPlanCarries(const Position& position, int s, int t, int n, TCFreecellPlanner& planner) {
  Table table(position);
  Table before(position);
  ASSERT_TRUE(table.Replay(planner)) << "an illegal flight";
  for (int p = 0; p < kFreecellPlaces; ++p) {
    if (p == s || p == t) continue;
    EXPECT_EQ(table.Text(p), before.Text(p)) << "place " << p << " changed";
  }
  EXPECT_EQ(table.piles[s].Count(), before.piles[s].Count() - n);
  ASSERT_EQ(table.piles[t].Count(), before.piles[t].Count() + n);
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(table.piles[t].CardAt(before.piles[t].Count() + i) ==
                before.piles[s].CardAt(before.piles[s].Count() - n + i));
  }
}

TEST(FreecellPlanner, PlainReachForEveryNumberOfCellsAndEmptyColumns) {
  // The most cards the plain planner carries onto a column that takes the run's bottom card;
  // for one cell or more it is (cells + 1) x (empty columns + 1), below the usual doubling.
  const int reach[5][4] = {
      {1, 2, 4, 6}, {2, 4, 6, 8}, {3, 6, 9, 12}, {4, 8, 12, 16}, {5, 10, 15, 20}};
  for (int cells = 0; cells <= 4; ++cells) {
    for (int empty = 0; empty <= 3; ++empty) {
      SCOPED_TRACE("cells " + std::to_string(cells) + ", empty columns " + std::to_string(empty));
      const int longest = std::min(reach[cells][empty], 12);
      TCFreecellPlanner planner;
      const Position fits = CapacityPosition(cells, empty, longest);
      Table(fits).SyncInto(planner);
      EXPECT_EQ(planner.RunMoveCount(0, 1, false), longest);
      if (longest > 1) ExpectPlanCarries(fits, 0, 1, longest, planner);
      if (longest < 12) {
        const Position tooLong = CapacityPosition(cells, empty, longest + 1);
        Table(tooLong).SyncInto(planner);
        EXPECT_EQ(planner.RunMoveCount(0, 1, false), 0);
        EXPECT_EQ(planner.FlightCount(), 0);
      }
    }
  }
}

TEST(FreecellPlanner, DeepPlansKeepEveryPendingSubMove) {
  // One cell and five empty columns: the plan stacks cards on five columns as pending
  // sub-moves, more than a ten-entry stack holds, and every card still arrives.
  TCFreecellPlanner planner;
  Position p = CapacityPosition(1, 5, 12);
  Table(p).SyncInto(planner);
  EXPECT_EQ(planner.RunMoveCount(0, 1, false), 12);
  EXPECT_EQ(planner.Form(), RunForm::General);
  ExpectPlanCarries(p, 0, 1, 12, planner);
}

struct EdgeCase {
  const char* name;
  std::vector<std::string> places;  // columns 0..7, cells 0..3
  int s;
  int t;
  bool expert;
  int expected;
  std::vector<TCFlight> flights;  // empty: not checked
};

TEST(FreecellPlanner, EdgeCases) {
  const std::vector<EdgeCase> cases = {
      {"two cells, a run of three: parked in the cells, the bottom flies, the two come back",
       {"9S 8H 7S", "TH", "KS", "KC", "KD", "QH", "QC", "QD", "", "", "2D", "3D"},
       0,
       1,
       false,
       3,
       {{0, 8}, {0, 9}, {0, 1}, {9, 1}, {8, 1}}},
      {"two cells, a run of four is refused",
       {"TH 9S 8H 7S", "JS", "KS", "KC", "KD", "QH", "QC", "QD", "", "", "2D", "3D"},
       0,
       1,
       false,
       0,
       {}},
      {"one cell and one empty column: four cards, one pending sub-move of two",
       {"TH 9S 8H 7S", "JS", "", "KC", "KD", "QH", "QC", "QD", "", "AD", "2D", "3D"},
       0,
       1,
       false,
       4,
       {{0, 8}, {0, 2}, {8, 2}, {0, 8}, {0, 1}, {8, 1}, {2, 8}, {2, 1}, {8, 1}}},
      {"empty target, one cell, the target the only empty column: two cards go",
       {"9S 8H 7S", "", "KS", "KC", "KD", "QH", "QC", "QD", "", "AD", "2D", "3D"},
       0,
       1,
       false,
       2,
       {{0, 8}, {0, 1}, {8, 1}}},
      {"Expert, no free place: the top card waits on another column that takes it",
       {"8H 7S", "9S", "8D", "KC", "KD", "QH", "QC", "QD", "AS", "AD", "2D", "3D"},
       0,
       1,
       true,
       2,
       {{0, 2}, {0, 1}, {2, 1}}},
      {"the same without Expert finds no place",
       {"8H 7S", "9S", "8D", "KC", "KD", "QH", "QC", "QD", "AS", "AD", "2D", "3D"},
       0,
       1,
       false,
       0,
       {}},
      {"a bottom card of the target's colour gives nothing",
       {"9S 8H 7S", "TS", "KS", "KC", "KD", "QH", "QC", "QD", "", "", "2D", "3D"},
       0,
       1,
       false,
       0,
       {}},
      {"a run longer than needed is cut where a card fits the target",
       {"KH QS JH TS 9H", "JD", "KS", "KC", "KD", "QH", "QC", "QD", "", "", "2D", "3D"},
       0,
       1,
       false,
       2,
       {{0, 8}, {0, 1}, {8, 1}}},
      {"a target not above the source's top card gives nothing",
       {"9S 8H", "7S", "KS", "KC", "KD", "QH", "QC", "QD", "", "", "2D", "3D"},
       0,
       1,
       true,
       0,
       {}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Position p;
    for (std::size_t i = 0; i < c.places.size(); ++i) p.places[i] = c.places[i];
    TCFreecellPlanner planner;
    Table(p).SyncInto(planner);
    ASSERT_EQ(planner.RunMoveCount(c.s, c.t, c.expert), c.expected);
    if (!c.flights.empty()) {
      const std::vector<TCFlight> got(planner.Flights(), planner.Flights() + planner.FlightCount());
      EXPECT_EQ(got, c.flights);
    }
    if (c.expected > 1) ExpectPlanCarries(p, c.s, c.t, c.expected, planner);
  }
}

TEST(FreecellPlanner, TheHeldCardCountsAsLyingOnItsSource) {
  // The Seven of Spades is in the hand, lifted from column 0: the run is still three cards.
  Position p;
  p.places = {"9S 8H", "TH", "KS", "KC", "KD", "QH", "QC", "QD", "", "", "2D", "3D"};
  TCFreecellPlanner planner;
  const TCCard held = Card("7S");
  Table(p).SyncInto(planner, &held, 0);
  EXPECT_EQ(planner.Shadow(0).Count(), 3);
  EXPECT_EQ(planner.CountFreeSpaces(), 2);
  EXPECT_EQ(planner.RunMoveCount(0, 1, false), 3);

  // A card held from a cell fills that cell: one free cell carries two cards, not three.
  Position q;
  q.places = {"9S 8H 7S", "TH", "KS", "KC", "KD", "QH", "QC", "QD", "", "", "2D", "3D"};
  const TCCard fromCell = Card("AS");
  Table(q).SyncInto(planner, &fromCell, 9);
  EXPECT_EQ(planner.CountFreeSpaces(), 1);
  EXPECT_EQ(planner.RunMoveCount(0, 1, false), 0);
  Table(q).SyncInto(planner);
  EXPECT_EQ(planner.RunMoveCount(0, 1, false), 3);
}

// Random positions: a shuffled deck spread over the places, then random legal single moves
// so that runs form. Every pair of columns with a run to move must carry exactly its cards.
TEST(FreecellPlanner, EveryPlanOnRandomPositionsCarriesExactlyItsRun) {
  std::mt19937 random(1234);
  int runsChecked = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> deck;
    for (int s = 0; s < 4; ++s) {
      for (int r = 0; r < 13; ++r) deck.push_back(std::string(1, "A23456789TJQK"[r]) + "SHCD"[s]);
    }
    std::shuffle(deck.begin(), deck.end(), random);
    Position p;
    // Take some cards away (as if sent home), keeping a few places empty.
    const int onTable = 20 + static_cast<int>(random() % 30);
    for (int i = 0; i < onTable; ++i) {
      int place = static_cast<int>(random() % kFreecellPlaces);
      if (place >= kFreecellColumns && !p.places[static_cast<std::size_t>(place)].empty())
        place = static_cast<int>(random() % kFreecellColumns);
      p.places[static_cast<std::size_t>(place)] += deck[static_cast<std::size_t>(i)] + " ";
    }
    Table table(p);
    for (int step = 0; step < 200; ++step) {
      const int from = static_cast<int>(random() % kFreecellPlaces);
      const int to = static_cast<int>(random() % kFreecellColumns);
      TCTableau& a = table.piles[from];
      TCTableau& b = table.piles[to];
      if (a.IsEmpty() || from == to || b.IsEmpty()) continue;
      const TCCard c = *a.Top();
      if (!b.CanAcceptCard(c, true, false, false)) continue;
      --a.count;
      b.TCPile::Push(c);
    }
    Position settled;
    for (int i = 0; i < kFreecellPlaces; ++i)
      settled.places[static_cast<std::size_t>(i)] = table.Text(i);
    for (int s = 0; s < kFreecellColumns; ++s) {
      for (int t = 0; t < kFreecellColumns; ++t) {
        for (bool expert : {false, true}) {
          TCFreecellPlanner planner;
          Table(settled).SyncInto(planner);
          const int n = planner.RunMoveCount(s, t, expert);
          if (n <= 1) continue;
          ++runsChecked;
          SCOPED_TRACE("round " + std::to_string(round) + " " + std::to_string(s) + "->" +
                       std::to_string(t));
          ExpectPlanCarries(settled, s, t, n, planner);
          // Planning leaves the shadows as they were synced.
          for (int i = 0; i < kFreecellPlaces; ++i)
            EXPECT_EQ(PileText(planner.Shadow(i)), table.Text(i));
        }
      }
    }
  }
  EXPECT_GT(runsChecked, 100);
}

}  // namespace
