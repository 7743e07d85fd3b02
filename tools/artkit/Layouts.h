// Where each game puts its piles on the 800 x 600 table, with a plausible opening deal for the
// preview pictures and screenshots. The table pictures paint an empty place under every pile
// listed here, at exactly these coordinates.
#pragma once

#include <vector>

#include "tools/artkit/Canvas.h"

namespace art {

constexpr int kCardW = 88;
constexpr int kCardH = 132;

enum class Place { Stock, Waste, Foundation, Column, Cell, Reserve, Talon, Discard, Gather, None };

struct PileSpot {
  Place place;
  int x, y;
  int suit = -1;  // foundations built in one suit show it
  int down = 0;   // face-down cards in the sample deal
  int up = 0;     // face-up cards on top of them
  int downDx = 0, downDy = 0, upDx = 0, upDy = 0;
  bool kingsOnly = false;  // an emptied column takes only a King
};

struct IndicatorSpot {
  int x, y, frame;
};

struct GameLayout {
  int gameId;
  const char* name;
  int tableJpeg;  // resource id of the table picture
  uint32_t felt;  // the table's cloth
  int ranks;      // ranks per suit in the shoe
  std::vector<PileSpot> piles;
  std::vector<IndicatorSpot> indicators;  // drawn into the table by the game itself
};

// The ten games in game id order (1 Klondike ... 10 French Revolution).
const std::vector<GameLayout>& GameLayouts();

}  // namespace art
