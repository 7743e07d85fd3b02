// A small Golf solver of the tests' own, written from the rules alone: a column's top card goes
// on the discard when it is one rank above or below the discard's top card, never on a King and
// never between Ace and King; the stock's top card may be turned onto the discard at any time.
// A depth-first search for a way to clear all seven columns, remembering the positions seen.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace golfsolver {

struct Action {
  bool draw = false;
  int column = -1;
};

struct Deal {
  std::array<std::vector<int>, 7> columns;  // ranks 0 (Ace) to 12 (King), bottom first
  std::vector<int> draws;                   // the stock's ranks in the order they are turned
};

class Solver {
 public:
  Solver(Deal deal, std::size_t budget) : d(std::move(deal)), limit(budget) {}

  bool Solve(std::vector<Action>& path) {
    path.clear();
    std::array<int, 7> heights{};
    for (int c = 0; c < 7; ++c) heights[static_cast<std::size_t>(c)] = 5;
    return Search(heights, 0, -1, path);
  }

 private:
  static bool Fits(int rank, int top) {
    return top >= 0 && top != 12 && (rank - top == 1 || top - rank == 1);
  }
  bool Search(std::array<int, 7>& heights, int drawn, int top, std::vector<Action>& path) {
    bool empty = true;
    std::uint64_t key =
        static_cast<std::uint64_t>(drawn) * 16 + static_cast<std::uint64_t>(top + 1);
    for (int h : heights) {
      empty = empty && h == 0;
      key = key * 6 + static_cast<std::uint64_t>(h);
    }
    if (empty) return true;
    if (seen.size() > limit || !seen.insert(key).second) return false;
    for (int c = 0; c < 7; ++c) {
      int& h = heights[static_cast<std::size_t>(c)];
      if (h == 0) continue;
      const int rank = d.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(h - 1)];
      if (!Fits(rank, top)) continue;
      --h;
      path.push_back({false, c});
      if (Search(heights, drawn, rank, path)) return true;
      path.pop_back();
      ++h;
    }
    if (drawn < static_cast<int>(d.draws.size())) {
      path.push_back({true, -1});
      if (Search(heights, drawn + 1, d.draws[static_cast<std::size_t>(drawn)], path)) return true;
      path.pop_back();
    }
    return false;
  }

  Deal d;
  std::size_t limit;
  std::unordered_set<std::uint64_t> seen;
};

}  // namespace golfsolver
