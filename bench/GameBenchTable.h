// A dealt game table for the drawing benchmarks: the first built-in deck, the back buffer and
// background at 565, a window whose procedure composes the game as the program's does, on the
// headless backend.
#pragma once

#include <cstdint>
#include <memory>

#include "cards/Deck.h"
#include "cards/Game.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/Backend.h"
#include "platform/Messages.h"
#include "render/Surface.h"

namespace gamebench {

inline TCGame*& BenchGame() {
  static TCGame* game = nullptr;
  return game;
}

inline platform::LResult BenchProc(platform::Window* window, std::uint32_t message,
                                   platform::WParam, platform::LParam lParam) {
  return platform::DefWindowProc(window, message, 0, lParam);
}

// The redraw requests of the card core, composed as the shell composes them.
inline void BenchCompositor(Redraw what) {
  TCGame* game = BenchGame();
  if (game == nullptr) return;
  if (what == Redraw::Full) {
    game->BuildScreen(1, 1);
  } else {
    game->BuildScreen(0, what == Redraw::Paint);
  }
}

// The game, dealt from `seed` with Autothrow off.
template <class Game>
struct BenchTable {
  explicit BenchTable(std::uint32_t seed) {
    platform::SelectBackend(platform::Backend::Test);
    platform::RegisterWindowClass("bench table", BenchProc);
    platform::CreateWindow("bench table", "Tarnek's Vellora", 0, 0, 800, 600);
    render::Surface display;
    display.Create(800, 600, 16);
    gDeck = std::make_unique<TCDeck>(1, 52);
    DeckChoice choice{0, 1, "", ""};
    gDeck->SelectDeck(display, choice);
    gBackBuffer = std::make_unique<render::Surface>();
    gBackBuffer->CreateCompatible(display, 800, 600);
    gBackground = std::make_unique<render::Surface>();
    gBackground->CreateCompatible(display, 800, 600);
    SetDisplayPresenter([](const render::Surface&) {});
    SetCompositor(BenchCompositor);
    gPrefs.Autothrow = 0;
    game = std::make_unique<Game>();
    BenchGame() = game.get();
    gSeed = seed;
    game->NewGame(1, nullptr);
  }
  std::unique_ptr<Game> game;
};

}  // namespace gamebench
