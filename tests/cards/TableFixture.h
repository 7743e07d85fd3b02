// A small table for tests of drawing and animation: a display-format back buffer over a
// patterned background, piles composed the way a game composes them, a main window, and a
// compositor that composes on every redraw request and records what every paint showed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/MovingPile.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "render/Surface.h"

namespace tablefix {

// A distinct pixel value per face and per back, never the key value 1.
inline std::uint32_t FaceValue(int face) {
  return 0x2000u + static_cast<std::uint32_t>(face) * 131u;
}
inline std::uint32_t BackValue(int back) {
  return 0xC000u + static_cast<std::uint32_t>(back) * 17u;
}

// Gives the shoe flat-coloured faces and backs in the display's format, with round corners.
inline void GiveFlatImages(TCDeck& shoe, const render::Surface& display) {
  auto flat = [&display](std::uint32_t value) {
    auto card = std::make_unique<render::Surface>();
    card->CreateCompatible(display, 88, 132);
    card->Fill(static_cast<int>(value));
    card->RoundCorners();
    return card;
  };
  shoe.faces.clear();
  shoe.backs.clear();
  for (int i = 0; i < 53; ++i) shoe.faces.push_back(flat(FaceValue(i)));
  for (int i = 0; i < 4; ++i) shoe.backs.push_back(flat(BackValue(i)));
  shoe.numBacks = 4;
  shoe.cardWidth = 88;
  shoe.cardHeight = 132;
}

inline std::uint32_t Pattern(int x, int y) {
  return static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFFFF) | 0x0800u;
}

inline void PaintPattern(render::Surface& s) {
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) s.WritePixel(x, y, Pattern(x, y));
  }
}

// Counts pixels that differ between two surfaces of one size.
inline int DifferingPixels(const render::Surface& a, const render::Surface& b) {
  int differ = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) differ += a.ReadPixel(x, y) != b.ReadPixel(x, y) ? 1 : 0;
  }
  return differ;
}

struct Paint {
  std::int32_t x, y;
  double scaleX, scaleY;
  int topFaceUp;
  std::uint32_t at = 0;  // the tick count when it was presented
};

// The game's side of the drawing: background, piles and hand, composed into the back buffer
// on every repaint request as a game's BuildScreen would do it.
class Table {
 public:
  explicit Table(int depth = 16) : shoe(1, 52) {
    display.Create(800, 600, depth);
    background.CreateCompatible(display, 800, 600);
    PaintPattern(background);
    backBuffer.CreateCompatible(display, 800, 600);
    backBuffer.Blit(background, 0, 0, 0, 0);
    GiveFlatImages(shoe, display);
    static const bool registered = platform::RegisterWindowClass(
        "TestTable", [](platform::Window* w, std::uint32_t message, platform::WParam wParam,
                        platform::LParam lParam) {
          return platform::DefWindowProc(w, message, wParam, lParam);
        });
    (void)registered;
    window = platform::CreateWindow("TestTable", "table", 0, 0, 800, 600);
    SetCompositor([this](Redraw what) { Compose(what != Redraw::ComposeOnly); });
  }
  ~Table() {
    SetCompositor({});
    platform::DestroyWindow(window);
  }

  void Compose(bool present) {
    for (TCPile* pile : piles) {
      if (!pile->dirty) continue;
      backBuffer.Blit(background, pile->x, pile->y, pile->x, pile->y, pile->maxX - pile->x,
                      pile->maxY - pile->y);
      pile->Draw(backBuffer, shoe, 0);
    }
    if (hand != nullptr && !hand->IsEmpty() && hand->dirty) hand->Draw(backBuffer, shoe, false);
    if (present) {
      ++paints;
      if (hand != nullptr && !hand->IsEmpty()) {
        paintLog.push_back({hand->x, hand->y, hand->scaleX, hand->scaleY, hand->Top()->faceUp,
                            platform::GetTickCount()});
      }
    } else {
      ++composeOnly;
    }
  }

  render::Surface display;
  render::Surface background;
  render::Surface backBuffer;
  TCDeck shoe;
  std::vector<TCPile*> piles;
  TCMovingPile* hand = nullptr;
  int paints = 0;
  int composeOnly = 0;
  std::vector<Paint> paintLog;
  platform::Window* window = nullptr;
};

}  // namespace tablefix
