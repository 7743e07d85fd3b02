// A dealt table of any game on the kit for the benchmarks: the first built-in deck, the back
// buffer and background at 565, the headless backend, and the kit's redraw requests composed
// by the game itself.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "cards/Deck.h"
#include "cards/Game.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/Backend.h"
#include "platform/Messages.h"
#include "render/Surface.h"

namespace benchtable {

inline TCGame*& BenchGame() {
  static TCGame* game = nullptr;
  return game;
}

inline platform::LResult BenchProc(platform::Window* window, std::uint32_t message,
                                   platform::WParam, platform::LParam lParam) {
  return platform::DefWindowProc(window, message, 0, lParam);
}

inline void BenchCompositor(Redraw what) {
  if (BenchGame() == nullptr) return;
  if (what == Redraw::Full) {
    BenchGame()->BuildScreen(1, 1);
  } else {
    BenchGame()->BuildScreen(0, what == Redraw::Paint);
  }
}

// The game dealt from a fixed seed with Autothrow off, made once per benchmark program.
template <class Game>
Game& Dealt(std::uint32_t seed) {
  static std::unique_ptr<Game> game = [seed] {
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
    auto made = std::make_unique<Game>();
    BenchGame() = made.get();
    gSeed = seed;
    made->NewGame(1, nullptr);
    return made;
  }();
  return *game;
}

// One drag step after a press at (x, y): the hand follows the pointer to and fro.
inline void DragSteps(TCGame& game, int x, int y, benchmark::State& state) {
  game.OnLButtonDown(x, y);
  int step = 0;
  for (auto _ : state) {
    const int dx = (step++ % 40) * 6;
    game.OnMouseMove(platform::MkLButton, 300 + dx, 350 + dx / 2);
  }
  game.OnLButtonUp(300, 350);
}

}  // namespace benchtable
