// A small Klondike solver for the tests (draw one, unlimited redeals, no automatic moves): a
// depth-first search over a model of the table with the common rules, written apart from the
// game so that the game's rules are checked against it. It returns the player's actions, which
// the tests replay with the mouse.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace klondikesolver {

struct Card {
  int rank = 0;  // 0 Ace .. 12 King
  int suit = 0;  // 0 Spades, 1 Hearts, 2 Clubs, 3 Diamonds
  bool up = false;
  bool Red() const { return (suit & 1) != 0; }
};

struct State {
  std::vector<Card> columns[7];
  std::vector<Card> stock;           // top at the back
  std::vector<Card> waste;           // top at the back
  int foundation[4] = {0, 0, 0, 0};  // cards on each foundation

  std::string Key() const {
    std::string k;
    for (const auto& c : columns) {
      for (const Card& card : c)
        k += static_cast<char>(card.suit * 13 + card.rank + (card.up ? 64 : 0) + 1);
      k += '|';
    }
    for (const Card& card : stock) k += static_cast<char>(card.suit * 13 + card.rank + 1);
    k += '|';
    for (const Card& card : waste) k += static_cast<char>(card.suit * 13 + card.rank + 1);
    for (int f : foundation) k += static_cast<char>('a' + f);
    return k;
  }
  bool Won() const { return foundation[0] + foundation[1] + foundation[2] + foundation[3] == 52; }
};

enum class Kind { ToFoundation, ToColumn, Draw, Redeal, TurnOver };
enum Pile { kWastePile = 7, kStockPile = 8 };  // 0..6 are the columns

struct Action {
  Kind kind;
  int from = 0;   // a column, kWastePile or kStockPile
  int depth = 0;  // cards lifted from a column (1 = its top)
  int to = 0;     // the column, or the foundation's suit
};

class Solver {
 public:
  explicit Solver(long maxNodes = 400000, bool allowRedeal = true)
      : maxNodes_(maxNodes), allowRedeal_(allowRedeal) {}

  bool Solve(const State& start, std::vector<Action>& out) {
    path_.clear();
    seen_.clear();
    nodes_ = 0;
    State s = start;
    if (!Search(s)) return false;
    out = path_;
    return true;
  }

 private:
  static bool FitsColumn(const std::vector<Card>& column, const Card& c) {
    if (column.empty()) return c.rank == 12;
    const Card& top = column.back();
    return top.up && top.Red() != c.Red() && top.rank == c.rank + 1;
  }
  // Turns a column's new top over, as the player's next click does.
  void Reveal(State& s, int column) {
    auto& c = s.columns[column];
    if (!c.empty() && !c.back().up) {
      c.back().up = true;
      path_.push_back({Kind::TurnOver, column, 1, column});
    }
  }

  bool Search(State& s) {
    if (s.Won()) return true;
    if (++nodes_ > maxNodes_) return false;
    if (!seen_.insert(s.Key()).second) return false;
    const std::size_t mark = path_.size();

    auto tryChild = [&](State next, Action a, int revealColumn) {
      path_.resize(mark);
      path_.push_back(a);
      if (revealColumn >= 0) Reveal(next, revealColumn);
      if (Search(next)) return true;
      path_.resize(mark);
      return false;
    };

    // Cards to the foundations first.
    for (int i = 0; i < 7; ++i) {
      const auto& col = s.columns[i];
      if (col.empty()) continue;
      const Card c = col.back();
      if (s.foundation[c.suit] == c.rank) {
        State n = s;
        n.columns[i].pop_back();
        n.foundation[c.suit]++;
        if (tryChild(n, {Kind::ToFoundation, i, 1, c.suit}, i)) return true;
      }
    }
    if (!s.waste.empty()) {
      const Card c = s.waste.back();
      if (s.foundation[c.suit] == c.rank) {
        State n = s;
        n.waste.pop_back();
        n.foundation[c.suit]++;
        if (tryChild(n, {Kind::ToFoundation, kWastePile, 1, c.suit}, -1)) return true;
      }
    }
    // Runs between columns, those that uncover a card first.
    for (int pass = 0; pass < 2; ++pass) {
      for (int i = 0; i < 7; ++i) {
        const auto& col = s.columns[i];
        for (std::size_t start = 0; start < col.size(); ++start) {
          if (!col[start].up) continue;
          const bool uncovers = start > 0 && !col[start - 1].up;
          const bool empties = start == 0;
          if ((pass == 0) != uncovers) continue;
          for (int j = 0; j < 7; ++j) {
            if (j == i || !FitsColumn(s.columns[j], col[start])) continue;
            if (empties && s.columns[j].empty()) continue;  // a King from one space to another
            State n = s;
            n.columns[j].insert(n.columns[j].end(), col.begin() + static_cast<long>(start),
                                col.end());
            n.columns[i].resize(start);
            const int depth = static_cast<int>(col.size() - start);
            if (tryChild(n, {Kind::ToColumn, i, depth, j}, i)) return true;
          }
        }
      }
    }
    if (!s.waste.empty()) {
      for (int j = 0; j < 7; ++j) {
        if (!FitsColumn(s.columns[j], s.waste.back())) continue;
        State n = s;
        Card c = n.waste.back();
        n.waste.pop_back();
        n.columns[j].push_back(c);
        if (tryChild(n, {Kind::ToColumn, kWastePile, 1, j}, -1)) return true;
      }
    }
    if (!s.stock.empty()) {
      State n = s;
      Card c = n.stock.back();
      c.up = true;
      n.stock.pop_back();
      n.waste.push_back(c);
      if (tryChild(n, {Kind::Draw, kStockPile, 1, kWastePile}, -1)) return true;
    } else if (!s.waste.empty() && allowRedeal_) {
      State n = s;
      while (!n.waste.empty()) {
        Card c = n.waste.back();
        c.up = false;
        n.waste.pop_back();
        n.stock.push_back(c);
      }
      if (tryChild(n, {Kind::Redeal, kWastePile, 0, kStockPile}, -1)) return true;
    }
    path_.resize(mark);
    return false;
  }

  long maxNodes_;
  bool allowRedeal_;
  long nodes_ = 0;
  std::unordered_set<std::string> seen_;
  std::vector<Action> path_;
};

}  // namespace klondikesolver
