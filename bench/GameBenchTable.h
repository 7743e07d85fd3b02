// The table a game's benchmarks run on: the first built-in deck, the back buffer and
// background on the headless backend, a compositor that composes the current game, and the
// game dealt from a fixed seed with Autothrow off.
#pragma once

#include <memory>

#include "cards/Deck.h"
#include "cards/Game.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "platform/Backend.h"
#include "platform/Messages.h"
#include "render/Surface.h"

namespace benchtable {

inline TCGame*& Current() {
  static TCGame* game = nullptr;
  return game;
}

inline platform::LResult Proc(platform::Window* window, std::uint32_t message, platform::WParam,
                              platform::LParam lParam) {
  return platform::DefWindowProc(window, message, 0, lParam);
}

inline void Compose(Redraw what) {
  if (Current() == nullptr) return;
  if (what == Redraw::Full) {
    Current()->BuildScreen(1, 1);
  } else {
    Current()->BuildScreen(0, what == Redraw::Paint);
  }
}

inline void SetUpGraphics() {
  static const bool ready = [] {
    platform::SelectBackend(platform::Backend::Test);
    platform::RegisterWindowClass("bench table", Proc);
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
    SetCompositor(Compose);
    return true;
  }();
  (void)ready;
}

// The game of the class, dealt once and kept for every benchmark that asks for it.
template <class Game>
Game& Dealt(std::uint32_t seed = 17) {
  static std::unique_ptr<Game> game = [seed] {
    SetUpGraphics();
    gPrefs.Autothrow = 0;
    auto made = std::make_unique<Game>();
    Current() = made.get();
    gSeed = seed;
    made->NewGame(1, nullptr);
    return made;
  }();
  Current() = game.get();
  return *game;
}

}  // namespace benchtable
