// Long random sequences of every pile operation over a small table, checking after each step
// that no card was lost or doubled — including moves onto full piles, runs too long for their
// target, and stored piles read back.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cards/DealGenerator.h"
#include "cards/Deck.h"
#include "cards/Foundation.h"
#include "cards/MovingPile.h"
#include "cards/Tableau.h"
#include "tests/cards/PileFixtures.h"

namespace {

// Plays random operations on twelve piles and a hand, and after each one counts the cards to see
// that all 52 are held exactly once. A round deals the shuffled shoe over the stock and the
// columns; each step then picks two piles, a column, a foundation and an operation. The operations
// share the hand and handSource, which remembers where lifted cards came from so that later steps
// can give them back. Where an operation copies cards, the step itself must clear the side left
// over.
struct Table {
  TCPile stock{52, 20, 20, 88, 132, 0, 0, 0, 0, 800, 600, 1, kAnyRank, kAnySuit};
  TCPile waste{52, 120, 20, 88, 132, 0, 0, 14, 0, 800, 600, 3, kAnyRank, kAnySuit};
  TCPile cell{1, 220, 20, 88, 132, 0, 0, 0, 0, 800, 600, 1, kAnyRank, kAnySuit};
  std::vector<std::unique_ptr<TCFoundation>> foundations;
  std::vector<std::unique_ptr<TCTableau>> tableaus;
  // A hand without window or save-under: the flights run on the virtual clock.
  TCMovingPile hand{nullptr, nullptr, 13, 0,   0,   88, 132,      0,
                    20,      0,       20, 800, 600, 52, kAnyRank, kAnySuit};
  TCPile* handSource = nullptr;

  Table() {
    for (int i = 0; i < 4; ++i) {
      foundations.push_back(
          std::make_unique<TCFoundation>(350 + 95 * i, 20, 88, 132, 800, 600, RankAce, i));
    }
    // Small capacities, so that full destinations come up often.
    for (int i = 0; i < 5; ++i) {
      // The five columns hold 6, 8, 10, 12 and 14 cards, 50 together, so they cannot take the
      // whole shoe.
      tableaus.push_back(std::make_unique<TCTableau>(6 + 2 * i, 20 + 100 * i, 180, 88, 132, 0, 5, 0,
                                                     20, 800, 600, 52, kAnyRank, kAnySuit));
    }
  }

  std::vector<TCPile*> Piles() {
    std::vector<TCPile*> all = {&stock, &waste, &cell};
    for (auto& f : foundations) all.push_back(f.get());
    for (auto& t : tableaus) all.push_back(t.get());
    return all;
  }
  // Adds the hand, which Piles() leaves out; without it, lifted cards would count as lost.
  std::vector<const TCPile*> Everything() {
    std::vector<const TCPile*> all;
    for (TCPile* p : Piles()) all.push_back(p);
    all.push_back(&hand);
    return all;
  }
};

TEST(PileConservation, RandomOperationsNeverLoseOrDoubleACard) {
  TCDeck shoe(1, 52);
  std::mt19937 random(20240611);
  // n must be above zero, or the remainder would divide by zero; case 10 therefore checks for an
  // empty column first.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto coin = [&] { return pick(2) == 1; };

  for (int round = 0; round < 40; ++round) {
    Table table;
    gDealGenerator.Seed(static_cast<std::uint32_t>(round));
    shoe.Reset();
    shoe.Shuffle();
    for (int i = 0; i < 52; ++i) {
      TCCard card = shoe.Deal();
      if (coin()) card.TurnFaceUp();
      TCPile& target =
          pick(3) == 0 ? table.stock : *table.tableaus[static_cast<std::size_t>(pick(5))];
      // A full column refuses the card; the stock has room for the whole shoe, so the card is not
      // lost.
      if (!target.Push(card)) table.stock.Push(card);
    }
    ASSERT_EQ(pilefix::ConservationFault(table.Everything(), 52), "");

    for (int step = 0; step < 600; ++step) {
      std::vector<TCPile*> piles = table.Piles();
      // The two piles are drawn independently and may be the same one, so moves of a pile onto
      // itself are covered too.
      TCPile& a = *piles[static_cast<std::size_t>(pick(static_cast<int>(piles.size())))];
      TCPile& b = *piles[static_cast<std::size_t>(pick(static_cast<int>(piles.size())))];
      TCTableau& column = *table.tableaus[static_cast<std::size_t>(pick(5))];
      TCFoundation& foundation = *table.foundations[static_cast<std::size_t>(pick(4))];
      const int op = pick(15);
      switch (op) {
        case 0:
          // Asks for -2 to 13 cards, so negative, zero and too large counts occur.
          a.MoveTopTo(b, pick(16) - 2, coin());
          break;
        case 1:
          a.MoveAllTo(b, coin());
          break;
        case 2: {
          const TCCard card = a.Remove(pick(a.Count() + 3) - 1);
          // The depth runs from -1 to Count() + 1; out of range, Remove gives id -1 and there is
          // nothing to place. If b refuses the card, a has just freed a place for it.
          if (card.id >= 0 && !b.Push(card)) a.Push(card);
          break;
        }
        case 3:
          if (column.PickUp(table.hand, 20 + pick(500), 150 + pick(400), coin(), coin(), coin())) {
            table.handSource = &column;
          }
          break;
        case 4:
          if (foundation.PickUpTop(table.hand)) table.handSource = &foundation;
          break;
        case 5:
          // Clearing depends on the result: after a refusal the cards must stay in the hand or
          // they would be lost.
          if (column.AcceptFrom(table.hand, coin(), coin(), coin())) table.hand.Clear();
          break;
        case 6:
          if (foundation.AcceptFrom(table.hand, coin())) table.hand.Clear();
          break;
        case 7:
          // AppendTo copies all or nothing, so a success without the Clear would leave the cards
          // in both piles.
          if (table.handSource != nullptr && table.hand.AppendTo(*table.handSource)) {
            table.hand.Clear();
          }
          break;
        case 8:
          a.Shuffle();
          break;
        case 9: {
          std::stringstream stored;
          a.Save(stored);
          // Taking the capacity of a makes the stored count fit. The copy is outside Everything(),
          // so a must be refilled before the tally.
          TCPile copy(a.capacity, 0, 0, 88, 132, 0, 0, 0, 0, 800, 600, 1, kAnyRank, kAnySuit);
          ASSERT_EQ(copy.Load(stored, &shoe), PileLoadResult::Ok);
          a.Clear();
          copy.AppendTo(a);
          break;
        }
        case 11:
          // As an undo does: any run of a pile into the hand.
          if (table.hand.IsEmpty() && a.MoveTopTo(table.hand, pick(14), false) > 0) {
            table.handSource = &a;
          }
          break;
        case 12:
          table.hand.MoveTopAnimated(a, b, static_cast<std::uint32_t>(pick(40)), pick(16), pick(3));
          break;
        case 13:
          table.hand.DropAnimated(b, static_cast<std::uint32_t>(pick(40)), pick(16), pick(3));
          break;
        case 14:
          // handSource may be null or may have filled up since the lift; cards that cannot go back
          // must stay in the hand, where the tally finds them.
          table.hand.SetSource(table.handSource);
          table.hand.DropBack();
          break;
        case 10:
          if (!column.IsEmpty()) {
            const TCCard card = column.Pop(pick(column.Count()));
            if (!b.Push(card)) column.TCPile::Push(card);
          }
          break;
      }
      ASSERT_EQ(pilefix::ConservationFault(table.Everything(), 52), "")
          << "round " << round << " step " << step << " operation " << op;
    }
  }
}

}  // namespace
