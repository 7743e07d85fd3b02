// Freecell's run-move planner: how many cards of a column's run can travel to another column
// through the free cells and empty columns (and, in Expert mode, over other columns), and the
// single-card flights that carry them. It works on shadow copies of the columns and cells and
// never touches the table; a plan is simulated whole before it is offered.
#pragma once

#include <array>
#include <cstdint>

#include "cards/IntStack.h"
#include "cards/Tableau.h"

constexpr int kFreecellColumns = 8;
constexpr int kFreecellCells = 4;
// Places are numbered 0 to 7 for the columns and 8 to 11 for the cells.
constexpr int kFreecellPlaces = kFreecellColumns + kFreecellCells;
constexpr int kFreecellColumnCapacity = 20;

// One card flown from the top of one place to the top of another.
struct TCFlight {
  std::int8_t from = 0;
  std::int8_t to = 0;

  bool operator==(const TCFlight&) const = default;
};

// Which carrying-out form a plan uses: the plain one parks every card but the last on a free
// place of its own; the general one stacks parked cards onto columns as sub-moves.
enum class RunForm { Plain, General };

class TCFreecellPlanner {
 public:
  // A plan never needs more flights than this; a longer one is refused.
  static constexpr int kMaxFlights = 512;

  TCFreecellPlanner();

  // The shadows become copies of the columns and cells; a card held in the hand (when `held`
  // is given) counts as lying on its source place `heldPlace`.
  void Sync(const TCPile* const columns[kFreecellColumns],
            const TCPile* const cells[kFreecellCells], const TCCard* held, int heldPlace);

  // Empty columns plus empty cells of the shadows.
  int CountFreeSpaces() const;

  // The number of cards a run move from column s to column t carries (0 none, 1 only the top
  // card, more a run), with Expert routing over columns when `expert` is set. A result above 1
  // leaves its whole plan in Flights(); the shadows are unchanged.
  int RunMoveCount(int s, int t, bool expert);

  // How many of the top n cards of s the first task of a move to t would deliver, simulated
  // on a scratch copy (0 when impossible). Pending sub-moves are counted, not simulated.
  int PlanRunMove(int s, int t, int n, bool expert);

  // Builds the flights that carry the top n cards of s to t in the given form on a scratch
  // copy. True only when the whole plan completes: t gains exactly those n cards in order and
  // no other place changes.
  bool BuildFlights(int s, int t, int n, RunForm form, bool expert);

  const TCFlight* Flights() const { return flights.data(); }
  int FlightCount() const { return flightCount; }
  RunForm Form() const { return form; }
  const TCTableau& Shadow(int place) const { return shadow[static_cast<std::size_t>(place)]; }

 private:
  // The scratch places a simulation works on.
  using Places = std::array<TCTableau, kFreecellPlaces>;

  int SimulateFirstTask(int s, int t, int n, bool expert);
  void CopyShadowsTo(Places& places) const;
  static int FreeSpaces(const Places& places);
  static bool Accepts(const TCTableau& place, int index, const TCCard& card);
  // The first column but `skip` that holds cards and takes the card; -1 when none does.
  static int FirstTaker(const Places& places, int skip, const TCCard& card);
  // The first empty place numbered from `from` up to before `to`; -1 when none is.
  static int FirstEmpty(const Places& places, int from, int to);
  // Flies the top card of one scratch place to another and records it; false when the flight
  // is not legal or the list is full.
  bool Fly(Places& places, int from, int to);
  // Moves every parked card onto place q, most recently parked first.
  bool UnparkOnto(Places& places, IntStack& parked, int q);

  Places shadow;
  Places work;
  IntStack parked;
  IntStack pending;
  std::array<TCFlight, kMaxFlights> flights{};
  int flightCount = 0;
  RunForm form = RunForm::Plain;
};
