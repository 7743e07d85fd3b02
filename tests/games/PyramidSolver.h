// A small Pyramid solver of the tests' own, written from the rules alone: free cards, pairs
// to thirteen and lone Kings from the pyramid and the waste's top card, draws one at a time
// and a bounded number of turns of the waste back into the stock. A depth-first search over
// the removed cards and the stock's place, remembering the positions it has seen.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace pyramidsolver {

enum class Kind { PairInPyramid, KingInPyramid, KingOnWaste, PairWithWaste, Draw, Redeal };

struct Action {
  Kind kind;
  int a = -1;  // a pyramid place
  int b = -1;  // the second pyramid place of a pair
};

struct Deal {
  std::array<int, 28> pyramid{};  // ranks 0 (Ace) to 12 (King) by place
  std::vector<int> draws;         // the stock's ranks in the order they are drawn
};

class Solver {
 public:
  Solver(const Deal& deal, int redeals, std::size_t budget)
      : d(deal), maxRedeals(redeals), limit(budget) {}

  bool Solve(std::vector<Action>& path) {
    path.clear();
    return Search(0, 0, 0, 0, path);
  }

 private:
  static int FirstCover(int k) {
    int row = 0;
    while ((row + 1) * (row + 2) / 2 <= k) ++row;
    return row < 6 ? k + row + 1 : -1;
  }
  static bool Free(std::uint32_t removed, int k) {
    if ((removed >> k) & 1u) return false;
    const int c = FirstCover(k);
    return c < 0 || (((removed >> c) & 1u) && ((removed >> (c + 1)) & 1u));
  }
  int WasteTop(std::uint32_t used, int pos) const {
    for (int i = pos - 1; i >= 0; --i) {
      if (!((used >> i) & 1u)) return i;
    }
    return -1;
  }
  int NextDraw(std::uint32_t used, int pos) const {
    for (int i = pos; i < static_cast<int>(d.draws.size()); ++i) {
      if (!((used >> i) & 1u)) return i;
    }
    return -1;
  }

  bool Search(std::uint32_t removed, std::uint32_t used, int pos, int redeals,
              std::vector<Action>& path) {
    if (removed == (1u << 28) - 1) return true;
    if (seen.size() > limit) return false;
    const std::uint64_t key =
        (static_cast<std::uint64_t>(removed) << 36) | (static_cast<std::uint64_t>(used) << 12) |
        (static_cast<std::uint64_t>(pos) << 4) | static_cast<std::uint64_t>(redeals);
    if (!seen.insert(key).second) return false;
    auto tryMove = [&](Action a, std::uint32_t r, std::uint32_t u, int p, int n) {
      path.push_back(a);
      if (Search(r, u, p, n, path)) return true;
      path.pop_back();
      return false;
    };
    const int top = WasteTop(used, pos);
    for (int k = 0; k < 28; ++k) {
      if (!Free(removed, k)) continue;
      const std::uint32_t r = removed | (1u << k);
      if (d.pyramid[k] == 12) {
        if (tryMove({Kind::KingInPyramid, k}, r, used, pos, redeals)) return true;
        continue;
      }
      if (top >= 0 && d.draws[top] + d.pyramid[k] == 11 &&
          tryMove({Kind::PairWithWaste, k}, r, used | (1u << top), pos, redeals))
        return true;
      for (int m = k + 1; m < 28; ++m) {
        if (Free(removed, m) && d.pyramid[k] + d.pyramid[m] == 11 &&
            tryMove({Kind::PairInPyramid, k, m}, r | (1u << m), used, pos, redeals))
          return true;
      }
    }
    if (top >= 0 && d.draws[top] == 12 &&
        tryMove({Kind::KingOnWaste}, removed, used | (1u << top), pos, redeals))
      return true;
    const int next = NextDraw(used, pos);
    if (next >= 0) return tryMove({Kind::Draw}, removed, used, next + 1, redeals);
    if (top >= 0 && redeals < maxRedeals) {
      return tryMove({Kind::Redeal}, removed, used, 0, redeals + 1);
    }
    return false;
  }

  Deal d;
  int maxRedeals;
  std::size_t limit;
  std::unordered_set<std::uint64_t> seen;
};

}  // namespace pyramidsolver
