// The frozen output of the independent oracles in tests/games/oracles/ (Python scripts written
// from the games' rules alone): the tables after the deal of a few seeds and the moves of won
// games. The games' tables are written in the oracles' notation to compare with them.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cards/Pile.h"
#include "tests/support/TestFiles.h"

namespace oraclefiles {

// "7H" face up, "#7H" face down.
inline std::string CardName(const TCCard& c) {
  std::string s = c.faceUp ? "" : "#";
  s += "A23456789TJQK"[c.rank];
  s += "SHCD"[c.suit];
  return s;
}

// "label: cards bottom first", as the oracles print a pile.
inline std::string PileLine(const std::string& label, const TCPile& pile) {
  std::string s = label + ":";
  for (int i = 0; i < pile.Count(); ++i) s += " " + CardName(pile.CardAt(i));
  return s;
}

inline std::vector<std::string> ReadLines(const std::string& relative) {
  std::ifstream in(testsupport::SourcePath("tests/games/data/" + relative));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The deals file: "seed N" and then the lines of that seed's table.
inline std::map<unsigned, std::vector<std::string>> ReadDeals(const std::string& relative) {
  std::map<unsigned, std::vector<std::string>> deals;
  unsigned seed = 0;
  for (const std::string& line : ReadLines(relative)) {
    if (line.rfind("seed ", 0) == 0) {
      seed = static_cast<unsigned>(std::stoul(line.substr(5)));
      deals[seed];
    } else {
      deals[seed].push_back(line);
    }
  }
  return deals;
}

// One move of a won game: its kind ("D", "CF", "CC" ...) and its numbers.
struct Move {
  std::string kind;
  std::vector<int> args;
};

inline std::vector<Move> ReadMoves(const std::string& relative) {
  std::vector<Move> moves;
  for (const std::string& line : ReadLines(relative)) {
    std::istringstream words(line);
    Move m;
    words >> m.kind;
    for (int n; words >> n;) m.args.push_back(n);
    if (!m.kind.empty()) moves.push_back(m);
  }
  return moves;
}

}  // namespace oraclefiles
