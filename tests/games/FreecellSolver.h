// Debian's Freecell solver as an outside oracle: a board is written to a unique temporary file,
// fc-solve solves it, and its move list is read back as single-card moves, with its moves of
// several cards expanded here through the free cells and empty columns (apart from the game's
// own planner, which the replay must not lean on).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fcsolve {

// Places: 0..7 columns, 8..11 cells, kFoundations the foundation of the card's suit.
constexpr int kColumns = 8;
constexpr int kCells = 4;
constexpr int kFoundations = 12;

struct Move {
  int from = 0;
  int to = 0;
  int count = 1;
};

// The solver's full output for a board in its text form; empty when it could not be run.
inline std::string Solve(const std::string& board) {
  char path[] = "/tmp/vellora-fcsolve-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  const bool written = write(fd, board.data(), board.size()) == static_cast<ssize_t>(board.size());
  close(fd);
  std::string output;
  if (written) {
    // The path comes from mkstemp: letters, digits and the fixed prefix only.
    const std::string command = std::string("fc-solve -m ") + path + " 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      std::size_t n = 0;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
      pclose(pipe);
    }
  }
  unlink(path);
  return output;
}

// The solver's moves in order; false when the output holds no solution.
inline bool Parse(const std::string& output, std::vector<Move>& moves) {
  if (output.find("This game is solveable.") == std::string::npos) return false;
  const std::regex toFoundation("Move a card from (stack|freecell) (\\d+) to the foundations");
  const std::regex single("Move a card from (stack|freecell) (\\d+) to (stack|freecell) (\\d+)");
  const std::regex run("Move (\\d+) cards from stack (\\d+) to stack (\\d+)");
  const auto place = [](const std::string& kind, const std::string& n) {
    return (kind == "freecell" ? kColumns : 0) + std::stoi(n);
  };
  std::istringstream lines(output);
  std::string line;
  std::smatch m;
  while (std::getline(lines, line)) {
    if (std::regex_search(line, m, toFoundation)) {
      moves.push_back({place(m[1], m[2]), kFoundations, 1});
    } else if (std::regex_search(line, m, single)) {
      moves.push_back({place(m[1], m[2]), place(m[3], m[4]), 1});
    } else if (std::regex_search(line, m, run)) {
      moves.push_back({std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[1])});
    }
  }
  return !moves.empty();
}

// Expands a move of k cards from column a to column b into single-card moves through the
// given free cells and empty columns (b not among them), by the usual halving through an
// empty column. False when the resources cannot carry k cards.
inline bool Expand(int k, int a, int b, const std::vector<int>& cells, std::vector<int> empties,
                   std::vector<Move>& out) {
  const int c = static_cast<int>(cells.size());
  if (k <= c + 1) {
    for (int i = 0; i < k - 1; ++i) out.push_back({a, cells[static_cast<std::size_t>(i)], 1});
    out.push_back({a, b, 1});
    for (int i = k - 2; i >= 0; --i) out.push_back({cells[static_cast<std::size_t>(i)], b, 1});
    return true;
  }
  if (empties.empty()) return false;
  const int x = empties.back();
  empties.pop_back();
  const int reach = (c + 1) << empties.size();
  const int upper = std::min(k - 1, reach);
  if (k - upper > reach) return false;
  return Expand(upper, a, x, cells, empties, out) && Expand(k - upper, a, b, cells, empties, out) &&
         Expand(upper, x, b, cells, empties, out);
}

}  // namespace fcsolve
