// Freecell's run-move planner: the run length, the first-task count, and the whole plan built
// as single-card flights on scratch copies of the shadows.
#include "games/FreecellPlanner.h"

namespace {

// Parked places never outnumber the places; pending sub-moves are triples, one per column
// holding a stack at a time, and each push is checked all the same.
constexpr int kParkedCapacity = kFreecellPlaces;
// Eight columns and four cells make twelve places, so this is 72 values, or 24 triples.
constexpr int kPendingCapacity = 3 * 2 * kFreecellPlaces;

// Places 0 to 7 are the columns and 8 to 11 the cells.
bool IsCell(int place) { return place >= kFreecellColumns; }

// IntStack drops a value pushed on a full stack; a plan that would lose one is refused.
bool CheckedPush(IntStack& stack, int value) {
  const int before = stack.Count();
  stack.Push(value);
  return stack.Count() == before + 1;
}

// Pushed as source, target, count, so a reader must pop count, target, source. A failed push can
// leave part of a triple behind; the plan is then given up and the stack emptied before the next
// one.
bool PushTask(IntStack& pending, int source, int target, int count) {
  return CheckedPush(pending, source) && CheckedPush(pending, target) &&
         CheckedPush(pending, count);
}

void Empty(IntStack& stack) {
  while (stack.Count() > 0) stack.Pop();
}

bool SameCards(const TCPile& a, const TCPile& b) {
  if (a.Count() != b.Count()) return false;
  for (int i = 0; i < a.Count(); ++i) {
    if (!(a.CardAt(i) == b.CardAt(i))) return false;
  }
  return true;
}

}  // namespace

// Shadow and work piles are built once with matching capacities, one card for a cell; later calls
// only refill them.
TCFreecellPlanner::TCFreecellPlanner() : parked(kParkedCapacity), pending(kPendingCapacity) {
  for (int p = 0; p < kFreecellPlaces; ++p) {
    const int capacity = IsCell(p) ? 1 : kFreecellColumnCapacity;
    shadow[static_cast<std::size_t>(p)] =
        TCTableau(capacity, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, capacity, kAnyRank, kAnySuit);
    work[static_cast<std::size_t>(p)] = shadow[static_cast<std::size_t>(p)];
  }
}

void TCFreecellPlanner::Sync(const TCPile* const columns[kFreecellColumns],
                             const TCPile* const cells[kFreecellCells], const TCCard* held,
                             int heldPlace) {
  for (int p = 0; p < kFreecellPlaces; ++p) {
    const TCPile* real = IsCell(p) ? cells[p - kFreecellColumns] : columns[p];
    TCTableau& copy = shadow[static_cast<std::size_t>(p)];
    // Clearing first means that a null pile leaves its place empty instead of keeping the cards of
    // the last sync.
    copy.count = 0;
    if (real != nullptr) real->CopyTo(copy, true);
    // A lifted card is no longer on its real pile, so it is put back here and the plan sees the
    // table as it was before the lift. A card held from a foundation has heldPlace -1 and matches
    // no place.
    if (held != nullptr && heldPlace == p) copy.TCPile::Push(*held);
  }
}

// Plans run on these copies, which leaves the shadows as the reference for the check at the end of
// BuildFlights.
void TCFreecellPlanner::CopyShadowsTo(Places& places) const {
  for (std::size_t p = 0; p < places.size(); ++p) {
    places[p].count = 0;
    shadow[p].CopyTo(places[p], true);
  }
}

// Columns and cells count alike, and an empty target column is counted too.
int TCFreecellPlanner::FreeSpaces(const Places& places) {
  int free = 0;
  for (const TCTableau& place : places) free += place.IsEmpty() ? 1 : 0;
  return free;
}

int TCFreecellPlanner::CountFreeSpaces() const { return FreeSpaces(shadow); }

bool TCFreecellPlanner::Accepts(const TCTableau& place, int index, const TCCard& card) {
  if (IsCell(index)) return place.IsEmpty();
  return place.CanAcceptCard(card, true, false, false) != 0;
}

// Empty columns are passed over because FirstEmpty hands them out as free places. The lowest
// numbered column wins, and it may be the target itself, which the callers test for.
int TCFreecellPlanner::FirstTaker(const Places& places, int skip, const TCCard& card) {
  for (int k = 0; k < kFreecellColumns; ++k) {
    const TCTableau& column = places[static_cast<std::size_t>(k)];
    if (k != skip && !column.IsEmpty() && Accepts(column, k, card)) return k;
  }
  return -1;
}

// The range excludes its end: 8 to 12 searches the cells and 0 to 8 the columns.
int TCFreecellPlanner::FirstEmpty(const Places& places, int from, int to) {
  for (int k = from; k < to; ++k) {
    if (places[static_cast<std::size_t>(k)].IsEmpty()) return k;
  }
  return -1;
}

// Makes and records one single-card flight. All the tests come before the first change, so a
// refused flight leaves both the piles and the list as they were.
bool TCFreecellPlanner::Fly(Places& places, int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= kFreecellPlaces || to >= kFreecellPlaces) {
    return false;
  }
  TCTableau& source = places[static_cast<std::size_t>(from)];
  TCTableau& target = places[static_cast<std::size_t>(to)];
  if (source.IsEmpty() || flightCount >= kMaxFlights) return false;
  const TCCard card = *source.Top();
  if (!Accepts(target, to, card)) return false;
  --source.count;
  target.TCPile::Push(card);
  flights[static_cast<std::size_t>(flightCount++)] = {static_cast<std::int8_t>(from),
                                                      static_cast<std::int8_t>(to)};
  return true;
}

// The place parked last is emptied first, which rebuilds the run. With a five in cell 8 and a six
// in cell 9, and a seven just landed on q, the six flies first and then the five.
bool TCFreecellPlanner::UnparkOnto(Places& places, IntStack& stack, int q) {
  while (stack.Count() > 0) {
    if (!Fly(places, stack.Pop(), q)) return false;
  }
  return true;
}

int TCFreecellPlanner::RunMoveCount(int s, int t, bool expert) {
  flightCount = 0;
  if (s == t || s < 0 || t < 0 || s >= kFreecellColumns || t >= kFreecellColumns) return 0;
  const TCTableau& source = shadow[static_cast<std::size_t>(s)];
  if (source.IsEmpty()) return 0;
  const TCCard top = *source.Top();
  const TCCard* d = shadow[static_cast<std::size_t>(t)].Top();
  // Ranks rise from the top of the run downwards, so a target card no higher than the top card can
  // take nothing from it.
  if (d != nullptr && d->rank <= top.rank) return 0;

  // Walk down the alternating run; against a card on t it is cut where a card fits t by rank.
  int n = 1;
  for (int i = source.Count() - 2; i >= 0; --i) {
    const TCCard& upper = source.CardAt(i + 1);
    const TCCard& lower = source.CardAt(i);
    if (lower.rank != upper.rank + 1 || lower.IsRed() == upper.IsRed()) break;
    ++n;
    // With a six, seven and eight from the top down and a nine on t, the walk stops at the eight
    // with n = 3. If the eight has the nine's colour the answer is 0, since no other card of the
    // run has the right rank.
    if (d != nullptr && lower.rank + 1 == d->rank) {
      if (lower.IsRed() == d->IsRed()) n = 0;
      break;
    }
  }
  if (n == 0) return 0;

  const int count = PlanRunMove(s, t, n, expert);
  // Zero or one card needs no plan, and the flight list is already empty here. The count can be
  // below n when t is an empty column.
  if (count <= 1) return count;
  const RunForm chosen = count <= CountFreeSpaces() ? RunForm::Plain : RunForm::General;
  return BuildFlights(s, t, count, chosen, expert) ? count : 0;
}

int TCFreecellPlanner::PlanRunMove(int s, int t, int n, bool expert) {
  // The simulation's flights are scratch; only BuildFlights leaves a plan.
  const int result = SimulateFirstTask(s, t, n, expert);
  flightCount = 0;
  return result;
}

// Plays the run until its n-th card, or an earlier one, can land on t, and returns how many cards
// t would end up with. Zero means that the run gets stuck.
int TCFreecellPlanner::SimulateFirstTask(int s, int t, int n, bool expert) {
  flightCount = 0;
  if (s == t || s < 0 || t < 0 || s >= kFreecellColumns || t >= kFreecellColumns || n < 1) {
    return 0;
  }
  CopyShadowsTo(work);
  Empty(parked);
  Empty(pending);
  int pendingCards = 0;
  int result = 0;
  TCTableau& source = work[static_cast<std::size_t>(s)];
  for (int i = 0; i < n; ++i) {
    if (source.IsEmpty()) return 0;
    const TCCard c = *source.Top();
    const int free = FreeSpaces(work);
    // Cards that reach t: this one, those parked singly and those stacked on helper columns. With
    // three empty cells, one spare empty column and a run of eight, four cards are stacked on the
    // column, three more are parked, and the last gives 3 + 1 + 4 = 8.
    const int delivered = parked.Count() + 1 + pendingCards;
    if (i == n - 1) {
      result = Accepts(work[static_cast<std::size_t>(t)], t, c) ? delivered : 0;
      break;
    }
    int q = -1;
    if (expert && n > free) {
      q = FirstTaker(work, s, c);
      if (q == t) return delivered;
      if (q >= 0) {
        // Added before UnparkOnto, which empties the parked stack and would lose the count.
        pendingCards += parked.Count() + 1;
        if (!Fly(work, s, q) || !UnparkOnto(work, parked, q)) return 0;
        continue;
      }
    }
    const int cell = FirstEmpty(work, kFreecellColumns, kFreecellPlaces);
    if (cell >= 0) {
      if (!Fly(work, s, cell) || !CheckedPush(parked, cell)) return 0;
      continue;
    }
    q = FirstEmpty(work, 0, kFreecellColumns);
    if (q < 0) return 0;
    // If t is the empty column found, the count ends here and the run is cut. With two empty cells
    // and no other empty column, a run of five gives 2 + 1 = 3.
    if (q == t) return delivered;
    if (!Fly(work, s, q)) return 0;
    // With nothing parked, a lone card on an empty column is treated as parked, so the next card
    // can take it along and free that column again.
    if (parked.Count() == 0) {
      if (!CheckedPush(parked, q)) return 0;
    } else {
      pendingCards += parked.Count() + 1;
      if (!UnparkOnto(work, parked, q)) return 0;
    }
  }
  return result;
}

bool TCFreecellPlanner::BuildFlights(int s, int t, int n, RunForm chosen, bool expert) {
  flightCount = 0;
  // TCFreecell::RunMove reads the form back to choose the index of its move record.
  form = chosen;
  if (s == t || s < 0 || t < 0 || s >= kFreecellColumns || t >= kFreecellColumns || n < 1 ||
      n > shadow[static_cast<std::size_t>(s)].Count()) {
    return false;
  }
  CopyShadowsTo(work);
  Empty(parked);
  Empty(pending);
  bool ok = true;

  // Each card but the last gets its own place, so n cards take 2n - 1 flights: three cards make
  // five.
  if (chosen == RunForm::Plain) {
    for (int i = 0; i < n - 1 && ok; ++i) {
      int place = FirstEmpty(work, kFreecellColumns, kFreecellPlaces);
      if (place < 0) place = FirstEmpty(work, 0, kFreecellColumns);
      ok = place >= 0 && Fly(work, s, place) && CheckedPush(parked, place);
    }
    ok = ok && Fly(work, s, t) && UnparkOnto(work, parked, t);
  } else {
    // The whole run is the first task. Stacks left on helper columns become further tasks, and the
    // newest is popped first because it holds the higher cards, which must reach t before the
    // rest. Eight cards with three cells and one spare column take 21 flights: seven to build the
    // helper stack, seven for the other four cards, seven to bring the stack over.
    ok = PushTask(pending, s, t, n);
    while (ok && pending.Count() >= 3) {
      const int m = pending.Pop();
      const int target = pending.Pop();
      const int from = pending.Pop();
      for (int i = 0; i < m && ok; ++i) {
        const TCTableau& here = work[static_cast<std::size_t>(from)];
        if (here.IsEmpty()) {
          ok = false;
          break;
        }
        const TCCard c = *here.Top();
        const int free = FreeSpaces(work);
        if (i == m - 1 && Accepts(work[static_cast<std::size_t>(t)], t, c)) {
          ok = Fly(work, from, t) && UnparkOnto(work, parked, t);
          continue;
        }
        int q = expert && m > free ? FirstTaker(work, from, c) : -1;
        if (q >= 0) {
          // Cards that landed on the target itself need no further task. The count is read before
          // UnparkOnto clears the parked places.
          if (q != target) ok = PushTask(pending, q, target, parked.Count() + 1);
          ok = ok && Fly(work, from, q) && UnparkOnto(work, parked, q);
          continue;
        }
        const int cell = FirstEmpty(work, kFreecellColumns, kFreecellPlaces);
        if (cell >= 0) {
          ok = Fly(work, from, cell) && CheckedPush(parked, cell);
          continue;
        }
        q = FirstEmpty(work, 0, kFreecellColumns);
        if (q < 0) {
          ok = false;
        } else if (!Fly(work, from, q)) {
          ok = false;
        } else if (parked.Count() == 0) {
          ok = CheckedPush(parked, q);
        } else {
          ok = PushTask(pending, q, target, parked.Count() + 1) && UnparkOnto(work, parked, q);
        }
      }
    }
  }
  // Anything left on either stack means that a card never reached t.
  ok = ok && parked.Count() == 0 && pending.Count() == 0;

  // The plan counts only when t gained exactly s's top n cards in order and nothing else moved.
  const TCTableau& before = shadow[static_cast<std::size_t>(s)];
  const TCTableau& target = shadow[static_cast<std::size_t>(t)];
  const TCTableau& after = work[static_cast<std::size_t>(t)];
  // Helper columns may have held cards on the way, so each place other than s and t must match its
  // shadow again.
  for (int p = 0; p < kFreecellPlaces && ok; ++p) {
    if (p != s && p != t)
      ok = SameCards(shadow[static_cast<std::size_t>(p)], work[static_cast<std::size_t>(p)]);
  }
  ok = ok && work[static_cast<std::size_t>(s)].Count() == before.Count() - n &&
       after.Count() == target.Count() + n;
  for (int i = 0; i < n && ok; ++i) {
    ok = after.CardAt(target.Count() + i) == before.CardAt(before.Count() - n + i);
  }
  // TCFreecell::RunMove takes an empty flight list as no plan, so a partly built one must not
  // remain.
  if (!ok) flightCount = 0;
  return ok;
}
