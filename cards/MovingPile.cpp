// The hand: its save-under, its drawing, and the blocking card animations.
#include "cards/MovingPile.h"

#include <algorithm>
#include <cmath>

#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "platform/Clock.h"
#include "platform/Video.h"
#include "render/Surface.h"

namespace {

constexpr int kOutlineColour = 250;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

}  // namespace

TCMovingPile::TCMovingPile() = default;

TCMovingPile::TCMovingPile(platform::Window* window, render::Surface* table, std::int32_t cap,
                           std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t h,
                           std::int32_t ddx, std::int32_t ddy, std::int32_t udx, std::int32_t udy,
                           std::int32_t mx, std::int32_t my, std::int32_t visible,
                           std::int32_t rank, std::int32_t suit)
    : TCPile(cap, px, py, w, h, ddx, ddy, udx, udy, mx, my, visible, rank, suit),
      repaintWindow(window),
      backBuffer(table) {
  if (backBuffer != nullptr) {
    saveUnder = std::make_unique<render::Surface>();
    saveUnder->CreateCompatible(*backBuffer, kScreenWidth, kScreenHeight);
    if (gDeck && !gDeck->faces.empty() && gDeck->faces[0]) {
      saveUnder->CopyPaletteFrom(*gDeck->faces[0], 0);
    }
  }
}

TCMovingPile::~TCMovingPile() = default;

void TCMovingPile::CopyArea(bool toSaveUnder) {
  if (backBuffer == nullptr || saveUnder == nullptr) return;
  // Both rectangles are clipped together, so that an area reaching past the screen's edge is
  // kept and put back pixel for pixel rather than squeezed.
  const int left = std::max(savedAt.x, 0);
  const int top = std::max(savedAt.y, 0);
  const int right =
      std::min({savedAt.x + savedWidth, backBuffer->width, savedAt.x + saveUnder->width});
  const int bottom =
      std::min({savedAt.y + savedHeight, backBuffer->height, savedAt.y + saveUnder->height});
  if (right <= left || bottom <= top) return;
  const int w = right - left;
  const int h = bottom - top;
  const int ux = left - savedAt.x;
  const int uy = top - savedAt.y;
  if (toSaveUnder) {
    saveUnder->Blit(*backBuffer, ux, uy, left, top, w, h, w, h);
  } else {
    backBuffer->Blit(*saveUnder, left, top, ux, uy, w, h, w, h);
  }
}

void TCMovingPile::SaveBackground() {
  dirty = 0;
  if (source != nullptr) source->dirty = 1;
  // The hand is clean, so this composition leaves it out of the area about to be kept.
  RequestRedraw(Redraw::ComposeOnly);
  savedAt = {x, y};
  savedWidth = bounds.Width();
  savedHeight = bounds.Height();
  CopyArea(true);
  dirty = 1;
  RequestRedraw(Redraw::Paint);
  backgroundSaved = 1;
}

void TCMovingPile::RestoreBackground() {
  // Without a kept area the save-under holds an old picture, which must not be put back.
  if (backgroundSaved) CopyArea(false);
  backgroundSaved = 0;
  dirty = 1;
}

void TCMovingPile::Draw(render::Surface& target, const TCDeck& shoe, bool outline) {
  dirty = 0;
  if (IsEmpty()) return;
  bounds.left = x;
  bounds.top = y;
  if (backgroundSaved) {
    CopyArea(false);
    savedAt = {x, y};
    CopyArea(true);
  }
  DrawWindow(target, shoe, cardWidth, cardHeight, scaleX, scaleY, drawMode);
  if (outline) {
    shoe.DrawOutline(kOutlineColour, bounds.left, bounds.top, bounds.Width(), bounds.Height(),
                     target, scaleX, scaleY);
  }
}

void TCMovingPile::EraseAndDraw(render::Surface& target, const TCDeck& shoe, int pixelValue) {
  TCRect area = bounds;
  target.Fill(pixelValue, &area);
  Draw(target, shoe, false);
}

void TCMovingPile::DropBack() {
  if (source == nullptr) return;
  if (backgroundSaved && !IsEmpty()) RestoreBackground();
  if (!source->IsEmpty()) bounds = {};
  // A source without room keeps nothing and loses nothing: the cards stay in the hand.
  if (!AppendTo(*source)) return;
  source->Layout();
  source = nullptr;
  Clear();
  dirty = 1;
}

void TCMovingPile::TurnAllOver() {
  for (std::int32_t i = 0; i < count; ++i) CardAt(i).Flip();
}

void TCMovingPile::Animate(std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                           std::int32_t toY, std::uint32_t duration, int flags) {
  if (IsEmpty()) return;
  const std::int32_t dx = toX - fromX;
  const std::int32_t dy = toY - fromY;
  const double stepX = duration > 0 ? static_cast<double>(dx) / duration : 0.0;
  const double stepY = duration > 0 ? static_cast<double>(dy) / duration : 0.0;
  const std::uint32_t half = duration / 2;
  std::int32_t squeezeX = 0;
  std::int32_t squeezeY = 0;
  bool turned = false;
  if ((flags & kOnlyIfFaceDown) && Top()->faceUp) flags = 0;
  if ((flags & kOnlyIfFaceUp) && !Top()->faceUp) flags = 0;

  // The glide is shown at the display's pace: a picture per refresh, the first at once. Each
  // picture places the cards by the time it is shown, so the pace changes no position, and the
  // last one comes as soon as the flight's time is up.
  const std::uint64_t rate =
      static_cast<std::uint64_t>(std::max(platform::DisplayRefreshRate(), 1));
  std::uint64_t shown = 0;
  const std::uint32_t start = platform::GetTickCount();
  for (;;) {
    // Elapsed time in wrapping arithmetic, so a tick count that wraps mid-flight is harmless.
    const std::uint32_t t = platform::GetTickCount() - start;
    if (t >= duration) break;
    if (flags != 0) {
      if (!turned && t > half) {
        TurnAllOver();
        turned = true;
      }
      // A flight too short to have a half has no squeeze.
      if (half > 0) {
        const double s =
            t <= half ? static_cast<double>(half - t) / half : static_cast<double>(t - half) / half;
        if (flags & kSqueezeX) {
          scaleX = s;
          squeezeX = static_cast<std::int32_t>((1.0 - s) * 44.0);
        }
        if (flags & kSqueezeY) {
          scaleY = s;
          squeezeY = static_cast<std::int32_t>((1.0 - s) * 66.0);
        }
      }
    }
    std::int32_t px = fromX + static_cast<std::int32_t>(t * stepX);
    std::int32_t py = fromY + static_cast<std::int32_t>(t * stepY);
    if ((dx < 0 && px < toX) || (dx > 0 && px > toX)) px = toX;
    if ((dy < 0 && py < toY) || (dy > 0 && py > toY)) py = toY;
    x = px + squeezeX;
    y = py + squeezeY;
    Layout();
    dirty = 1;
    if (repaintWindow != nullptr) RequestRedraw(Redraw::Paint);
    // Wait for the next refresh after the one just shown, or the end of the flight if sooner; a
    // picture that took longer than a refresh skips the refreshes it missed.
    const std::uint32_t now = platform::GetTickCount() - start;
    if (now >= duration) continue;
    shown = std::max(shown + 1, now * rate / 1000 + 1);
    const std::uint64_t next = (shown * 1000 + rate - 1) / rate;
    platform::Sleep(static_cast<std::uint32_t>(std::min<std::uint64_t>(next, duration) - now));
  }
  // A step slower than half the flight may have jumped past the turning point.
  if (flags != 0 && !turned) TurnAllOver();
  scaleX = 1.0;
  scaleY = 1.0;
  x = toX;
  y = toY;
  Layout();
  RestoreBackground();
  if (repaintWindow != nullptr) RequestRedraw(Redraw::Paint);
}

void TCMovingPile::AnimateTo(const TCPile& pile, std::uint32_t duration, int flags) {
  const TCPoint to = pile.NextCardPosition();
  Animate(x, y, to.x, to.y, duration, flags);
}

namespace {

void ApplyFaceMode(TCCard& card, int faceMode) {
  if (faceMode == kEndFaceUp) card.TurnFaceUp();
  if (faceMode == kEndFaceDown) card.TurnFaceDown();
}

}  // namespace

int TCMovingPile::MoveTopAnimated(TCPile& from, TCPile& to, std::uint32_t duration, int flags,
                                  int faceMode) {
  if (!IsEmpty() || from.IsEmpty() || capacity < 1) return 0;
  from.Layout();
  x = from.bounds.right - cardWidth;
  y = from.bounds.bottom - cardHeight;
  from.MoveTopTo(*this, 1, false);
  from.Layout();
  SetSource(&from);
  Layout();
  SaveBackground();
  AnimateTo(to, duration, flags);
  if (to.IsFull()) return 0;
  to.Push(Remove(0));
  to.dirty = 1;
  dirty = 1;
  ApplyFaceMode(*to.Top(), faceMode);
  to.Layout();
  return 1;
}

int TCMovingPile::DropAnimated(TCPile& to, std::uint32_t duration, int flags, int faceMode) {
  if (IsEmpty()) return 0;
  Layout();
  if (!backgroundSaved) SaveBackground();
  AnimateTo(to, duration, flags);
  if (to.IsFull()) return 0;
  to.Push(Remove(0));
  ApplyFaceMode(*to.Top(), faceMode);
  to.Layout();
  dirty = 1;
  to.dirty = 1;
  return 1;
}
