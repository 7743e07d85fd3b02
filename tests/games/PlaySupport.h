// Play helpers shared by the game tests on the harness: one random player's input (presses,
// drags, clicks, double-clicks, right clicks, keys, and a key while a card is held), and the
// save and load of a game through Ctrl+S and Ctrl+O with the file dialogs answered.
#pragma once

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/FileDialog.h"
#include "platform/VirtualKeys.h"
#include "tests/games/GameHarness.h"

namespace playsupport {

using Harness = gameharness::Table;

// One random action at points the test picks.
inline void RandomStep(std::mt19937& rng, const std::function<TCPoint()>& point) {
  using namespace platform;
  const TCPoint a = point();
  const TCPoint b = point();
  switch (rng() % 10) {
    case 0:
    case 1:
      Harness::Drag(a.x, a.y, b.x, b.y, 1 + static_cast<int>(rng() % 4));
      break;
    case 2:
    case 3:
    case 4:
      Harness::Click(a.x, a.y);
      break;
    case 5:
      Harness::DoubleClick(a.x, a.y);
      break;
    case 6:
      Harness::Key(VkSpace);
      break;
    case 7:
      Harness::Key(rng() % 2 ? std::uint32_t{'Z'} : std::uint32_t{VkBack});
      break;
    case 8:
      Harness::Post(WmRButtonDown, MkRButton, a.x, a.y);
      Harness::Post(WmRButtonUp, 0, a.x, a.y);
      Harness::Drain();
      break;
    default:
      // Pressed and held while a key arrives.
      Harness::Post(WmLButtonDown, MkLButton, a.x, a.y);
      Harness::Drain();
      Harness::Key(VkSpace);
      Harness::Post(WmLButtonUp, 0, b.x, b.y);
      Harness::Drain();
      break;
  }
}

// What a load must give back.
struct Snapshot {
  std::string table;
  int score = 0;
  int seconds = 0;
  int moves = 0;
  bool operator==(const Snapshot&) const = default;
};

inline Snapshot Take(const TCCardGame& game) {
  return {gameharness::Describe(game), gScoreKeeper.Score(-1), gScoreKeeper.Time(-1),
          game.history->Count()};
}

inline std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  return out << s.table << " score " << s.score << " s " << s.seconds << " moves " << s.moves;
}

// Ctrl+S or Ctrl+O, the file dialog answered with the path.
inline void SaveAs(const std::filesystem::path& path) {
  platform::test::ScriptDialog().Type(platform::FdName, path.string()).Key(platform::VkReturn);
  Harness::Key('S');
}
inline void Open(const std::filesystem::path& path) {
  platform::test::ScriptDialog().Type(platform::FdName, path.string()).Key(platform::VkReturn);
  Harness::Key('O');
}

}  // namespace playsupport
