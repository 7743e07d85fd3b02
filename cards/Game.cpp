// The game base class: construction, the base new game, drag following, the cancelled drag,
// peeking, the hand-over-pile test, the end of a game and the screen dimming.
#include "cards/Game.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "audio/EffectTable.h"
#include "cards/DealGenerator.h"
#include "cards/Deck.h"
#include "cards/GameDialogs.h"
#include "cards/GameServices.h"
#include "cards/ScoreKeeper.h"
#include "platform/MessageBox.h"
#include "platform/Messages.h"
#include "platform/SettingsStore.h"

// Carries the parts of play that do not depend on one game's rules. GameOver hands the result to a
// dialog through globals, reads the answer from another and may start a deal through the virtual
// NewGame. NewGame picks or keeps gSeed, records it and shuffles. During a drag OnMouseMove moves
// `hand`, HandOverPile tests where it lies and CancelDrag sends it back; a null hand is allowed in
// all three.
TCGame* gLatestGame = nullptr;
int gFinalScore = 0;
int gFinalSeconds = 0;
int gPlayAgain = 0;
std::uint32_t gSeed = 0;

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// The lowest byte goes first on any machine: 0x01020304 is stored as 04 03 02 01. If the key
// cannot be opened, the seed goes unrecorded and the deal carries on.
void WriteSeed() {
  platform::RegKey key = platform::kNoKey;
  if (platform::RegCreateKey(platform::kLocalMachine, kSeedKeyPath, &key) != platform::RegOk) {
    return;
  }
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(gSeed), static_cast<std::uint8_t>(gSeed >> 8),
      static_cast<std::uint8_t>(gSeed >> 16), static_cast<std::uint8_t>(gSeed >> 24)};
  platform::RegSetValue(key, "Seed", platform::RegBinary, bytes, 4);
  platform::RegCloseKey(key);
}

}  // namespace

// With neither a display nor a back buffer the object is still usable, but gLatestGame keeps its
// earlier value.
TCGame::TCGame() {
  // Every field starts defined; only the work that needs graphics waits for the display.
  if (!DisplayExists() && gBackBuffer == nullptr) return;
  hasGraphics = true;
  gLatestGame = this;
}

TCGame::~TCGame() {
  // A newer game may already have taken the pointer, and deleting an older one must not clear it.
  if (gLatestGame == this) gLatestGame = nullptr;
}

void TCGame::GameOver(TCPile*, int score, int seconds) {
  gFinalScore = score;
  gFinalSeconds = seconds;
  gDialogAccel = &PlayAgainAccelerators();
  PlayEffect(TickTock, -1, 0);
  {
    // The scope ends when the dialog has closed, before the effect is stopped and a new deal
    // begins.
    const MusicPauseScope quiet(MusicPause::EndOfGame);
    platform::DialogBox(platform::MainWindow(), PlayAgainDialogTemplate(), PlayAgainDlgProc);
  }
  if (gEffectTable[TickTock] != nullptr) gEffectTable[TickTock]->Stop();
  if (gPlayAgain == 1) NewGame(0, nullptr);
}

void TCGame::GameOver(TCFoundation**, int score, int seconds) {
  GameOver(static_cast<TCPile*>(nullptr), score, seconds);
}

void TCGame::GameOver(TCFoundation*, int score, int seconds) {
  GameOver(static_cast<TCPile*>(nullptr), score, seconds);
}

void TCGame::NewGame(int sameDeal, const char*) {
  if (gDeck) gDeck->Reset();
  // A repeated deal keeps gSeed, so the generator below restarts from the same seed before the
  // shuffle.
  if (sameDeal == 0) gSeed = gDealGenerator.Next();
  WriteSeed();
  gDealGenerator.Seed(gSeed);
  if (gDeck) gDeck->Shuffle();
  if (history != nullptr) history->Clear();
}

void TCGame::BuildScreen(int, int) {
  platform::MessageBox(platform::MainWindow(),
                       "Every class derived from TCGame MUST implement a BuildScreen()", "",
                       platform::MbOk | platform::MbIconError);
}

void TCGame::BeginDrag(TCPile*, int, int) {}
void TCGame::OnLButtonUp(int, int) {}
void TCGame::OnLButtonDown(int, int) {}
int TCGame::OnRButtonDown(int, int) { return 0; }
void TCGame::OnRButtonUp(int, int) {}
void TCGame::OnLButtonDblClk(int, int) {}
void TCGame::OnKeyUp(int) {}
void TCGame::LoadGame(const char*) {}
int TCGame::TutorialStep(int) { return 0; }

void TCGame::CancelDrag() {
  if (!dragging || hand == nullptr || hand->IsEmpty()) return;
  // The glide ends where the source's next card would lie; a hand without a source stays at its
  // own place.
  const TCPoint to =
      hand->source != nullptr ? hand->source->NextCardPosition() : TCPoint{hand->x, hand->y};
  hand->Animate(hand->x, hand->y, to.x, to.y, 1000, 0);
  dragging = 0;
  hand->Layout();
}

void TCGame::OnMouseMove(int flags, int x, int y) {
  if (hand != nullptr && hand->backgroundSaved && (flags & platform::MkLButton) != 0) {
    // Measured from the press point on every move, so a pointer that comes back inside the square
    // leaves the hand where it last was, with `moved` still 1.
    if (std::abs(hand->pressX - x) > kDragThreshold ||
        std::abs(hand->pressY - y) > kDragThreshold) {
      moved = 1;
      int hx = std::max(x - grabX, 0);
      int hy = std::max(y - grabY, 0);
      // With the pointer at 790, grabX 30 and a hand 88 wide, 760 + 88 passes 800, so x becomes
      // 712. The whole fan's bounds count, not one card's.
      if (hx + hand->bounds.Width() > kScreenWidth) hx = kScreenWidth - hand->bounds.Width();
      if (hy + hand->bounds.Height() > kScreenHeight) hy = kScreenHeight - hand->bounds.Height();
      hand->x = hx;
      hand->y = hy;
      hand->Layout();
      hand->dirty = 1;
    }
    RepaintMainWindow();
  }
  // Any of the low 16 flag bits keeps the drag alive, not just the left button's.
  if ((flags & 0xFFFF) == 0) dragging = 0;
}

void TCGame::PeekCard(TCPile* pile, int x, int y) {
  if (pile == nullptr) return;
  // With 7 cards in the pile and a count of 3 at the point, `highlighted` becomes 4.
  pile->highlighted = pile->Count() - pile->FaceUpCountAt(x, y);
  pile->dirty = 1;
}

int TCGame::HandOverPile(const TCPile* target) const {
  if (hand == nullptr || target == nullptr || !hand->backgroundSaved || hand->IsEmpty()) return 0;
  const int w = gDeck && gDeck->cardWidth > 0 ? gDeck->cardWidth : hand->cardWidth;
  const int h = gDeck && gDeck->cardHeight > 0 ? gDeck->cardHeight : hand->cardHeight;
  const TCRect& b = target->bounds;
  auto inside = [&b](int px, int py) {
    // Left and top edges count as inside, right and bottom do not: a card 88 wide at x 100 reaches
    // a pile whose left is 188.
    return px >= b.left && px < b.right && py >= b.top && py < b.bottom;
  };
  const int x = hand->x;
  const int y = hand->y;
  return inside(x, y) || inside(x + w, y) || inside(x, y + h) || inside(x + w, y + h) ? 1 : 0;
}

void TCGame::ShowMessage(const char* text, const char* caption) {
  platform::MessageBox(platform::MainWindow(), text != nullptr ? text : "",
                       caption != nullptr ? caption : "", platform::MbOk);
}

void TCGame::DimScreen(render::Surface& surface, int, int) {
  surface.Fill(1);
  std::uint8_t* pixels = surface.Lock();
  if (pixels != nullptr) {
    const int b = surface.BytesPerPixel();
    const int rowBytes = surface.width * b;
    for (int y = 0; y < surface.height; ++y) {
      std::uint8_t* row = pixels + static_cast<std::size_t>(y) * surface.pitch;
      // Even rows blacken pixels 0, 2, 4 and odd rows 1, 3, 5. Offsets are in bytes, so any pixel
      // size works, and the bound keeps the last pixel within the row. The pixels left at 1 match
      // the colour key set below.
      for (int offset = (y & 1) != 0 ? b : 0; offset + b <= rowBytes; offset += 2 * b) {
        std::memset(row + offset, 0, static_cast<std::size_t>(b));
      }
    }
    surface.Unlock();
  }
  surface.SetColorKey(1);
  surface.SetColorKeyValue(1);
}
