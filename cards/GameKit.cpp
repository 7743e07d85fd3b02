// The game kit: the table set up from the game's declaration, the new deal, the composition
// with the Autothrow watch, the keys, saving and loading, the automatic-move loop and the win.
#include "cards/GameKit.h"

#include <algorithm>

#include "audio/EffectTable.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"
#include "cards/Preferences.h"
#include "cards/ScoreKeeper.h"
#include "platform/VirtualKeys.h"

namespace {

// The pixel depth to load pictures at: the back buffer's, 555 included.
int DisplayDepth() {
  if (gBackBuffer == nullptr || !gBackBuffer->HasPixels()) return 16;
  if (gBackBuffer->bitsPerPixel == 16 && gBackBuffer->Is555()) return 16555;
  return gBackBuffer->bitsPerPixel;
}

}  // namespace

TCCardGame::TCCardGame(int id, GameStatics s) : statics(s) {
  gameId = id;
  if (statics.lastAutothrow == nullptr) statics.lastAutothrow = &ownAutothrow;
  if (statics.lesson == nullptr) statics.lesson = &ownLesson;
  if (statics.dragStart == nullptr) statics.dragStart = &ownDragStart;
  if (statics.suppressClicks == nullptr) statics.suppressClicks = &ownSuppress;
}

TCCardGame::~TCCardGame() {
  // The overlay is the class's, but it is drawn for this object's table only.
  statics.lesson->overlay.reset();
}

PileDecl TCCardGame::HandDecl() const {
  PileDecl decl;
  decl.capacity = 52;
  decl.shown = 13;
  return decl;
}

std::vector<PileId> TCCardGame::SavedOrder() const {
  std::vector<PileId> ids;
  for (const TCPile* pile : table.All()) ids.push_back(static_cast<PileId>(table.IdOf(pile)));
  return ids;
}

void TCCardGame::SetUpTable(int backgroundJpeg, int decks, int cards, int ranks) {
  background = std::make_unique<render::Surface>();
  if (gBackBuffer != nullptr && backgroundJpeg != 0) {
    background->LoadJpegResource(backgroundJpeg, DisplayDepth());
  }
  const int w = gDeck && gDeck->cardWidth > 0 ? gDeck->cardWidth : 88;
  const int h = gDeck && gDeck->cardHeight > 0 ? gDeck->cardHeight : 132;
  table.Build(Piles(), w, h);
  const PileDecl s = HandDecl();
  const int maxX = s.maxX == kOneCardPast ? s.x + w : s.maxX;
  const int maxY = s.maxY == kOneCardPast ? s.y + h : s.maxY;
  ownedHand = std::make_unique<TCMovingPile>(platform::MainWindow(), gBackBuffer.get(), s.capacity,
                                             s.x, s.y, w, h, s.down.dx, s.down.dy, s.up.dx, s.up.dy,
                                             maxX, maxY, s.shown, kAnyRank, kAnySuit);
  hand = ownedHand.get();
  dragging = 0;
  if (gDeck) {
    gDeck->Init(static_cast<std::int8_t>(decks), static_cast<std::int8_t>(cards), ranks);
  }
  ownedHistory = std::make_unique<TCMoveHistory>();
  history = ownedHistory.get();
}

TCPile* TCCardGame::PileFromId(int id) const {
  if (id == kPileHand) return hand;
  return table.FromId(id);
}

int TCCardGame::IdOfPile(const TCPile* pile) const {
  if (pile != nullptr && pile == hand) return kPileHand;
  return table.IdOf(pile);
}

bool TCCardGame::LessonRunning() const {
  return gameId >= 1 && gameId <= kGameCount && gPrefs.Tutorial[gameId] != 0;
}

void TCCardGame::NewGame(int sameDeal, const char* path) {
  const ScoreRules rules = Scoring();
  const std::int32_t previous = gScoreKeeper.GetScore();
  const int same = gScoreKeeper.SelectTable(rules.key.c_str());
  // A balance carried over stays within the limits, like every other score change.
  const std::int64_t start =
      rules.carryOver && same ? static_cast<std::int64_t>(previous) + rules.start : rules.start;
  gScoreKeeper.SetScore(
      static_cast<std::int32_t>(std::clamp<std::int64_t>(start, rules.min, rules.max)));
  gScoreKeeper.SetLimits(rules.min, rules.max, rules.lowIsBetter);
  TCGame::NewGame(sameDeal, nullptr);
  ++dealSerial;

  table.Reset(Piles());
  if (hand != nullptr) {
    hand->Clear();
    hand->SetSource(nullptr);
    hand->backgroundSaved = 0;
  }
  moved = 0;
  *statics.suppressClicks = 0;
  ResetDeal();

  if (LessonRunning()) {
    DealTutorial();
    TutorialStep(0);
  } else if (path == nullptr || LoadFrom(path) == 0) {
    // A file that could not be loaded leaves a fresh deal, never an empty table.
    Deal();
  }
  AfterNewGame();
}

void TCCardGame::BuildScreen(int full, int present) { Compose(full, present); }

void TCCardGame::DrawBackground() {
  if (gBackground != nullptr && background != nullptr && background->HasPixels()) {
    gBackground->Blit(*background, 0, 0, 0, 0);
  }
}

void TCCardGame::BeginDrag(TCPile* pile, int x, int y) {
  if (pile != nullptr) LiftTopCard(*pile, x, y, false);
}

void TCCardGame::Compose(int full, int present) {
  const render::Surface* overlay = statics.lesson->overlay.get();
  if (gBackBuffer != nullptr && gBackground != nullptr && gDeck) {
    render::Surface& target = *gBackBuffer;
    if (full) {
      DrawBackground();
      // The whole table, the strip under the menu bar included.
      target.Blit(*gBackground, 0, 0, 0, 0);
    }
    // The places first, then the cards: a pile drawn again never cuts into one it overlaps.
    for (TCPile* pile : table.All()) {
      if (!(pile->dirty || full)) continue;
      target.Blit(*gBackground, pile->x, pile->y, pile->x, pile->y, pile->maxX - pile->x,
                  pile->maxY - pile->y);
    }
    for (TCPile* pile : table.All()) {
      if (pile->dirty || full) pile->Draw(target, *gDeck, 0);
    }
    if (HandHeld() && (hand->dirty || full)) {
      hand->Draw(target, *gDeck, Hand() == HandState::Selected);
    }
    if (gMenuBarShown && gMenuBarSurface != nullptr) target.Blit(*gMenuBarSurface, 0, 0, 0, 0);
    if (LessonRunning() && overlay != nullptr && !HandLive()) target.Blit(*overlay, 0, 0, 0, 0);
    DrawCentrePiles();
    if (present) PresentToDisplay(target);
  }
  int& lastAutothrow = *statics.lastAutothrow;
  if (gPrefs.Autothrow != lastAutothrow) {
    lastAutothrow = gPrefs.Autothrow;
    // A lesson's script makes every move itself; automatic moves would leave it behind.
    if (gPrefs.Autothrow != 0 && !LessonRunning()) RunAfterMove();
  }
}

void TCCardGame::OnKeyUp(int key) {
  switch (key) {
    case 'Z':
    case platform::VkBack:
      Undo();
      return;
    case 'R':
      NewGame(1, nullptr);
      return;
    case 'N':
    case platform::VkF2:
      NewGame(0, nullptr);
      return;
    case 'S':
      SaveGame();
      return;
    case 'O':
      LoadGame(nullptr);
      return;
    case platform::VkSpace:
      StockAction();
      RepaintMainWindow();
      return;
    default:
      return;
  }
}

void TCCardGame::PutHandBack() {
  if (HandHeld()) hand->DropBack();
}

void TCCardGame::RunAfterMove() {
  for (;;) {
    // A finished game is not played on by the automatic moves, nor won a second time.
    if (gScoreKeeper.IsFinished()) return;
    const AutoPass pass = AutoMovePass();
    if (pass == AutoPass::ChangedAgain) continue;
    if (IsWon()) {
      // The end's sound and dialogs show the won table as it lies, with no flight's last frame.
      FullRedrawMainWindow();
      GameEnds();
      return;
    }
    if (pass == AutoPass::Nothing) {
      AfterAutoMoves();
      return;
    }
    FullRedrawMainWindow();
    RepaintMainWindow();
  }
}

void TCCardGame::GameEnds() {
  PlayEffect(WinGame, 1, 1);
  FinishAndOfferAgain(WinEntersTable());
}

void TCCardGame::FinishAndOfferAgain(int entersTable) {
  gScoreKeeper.FinishGame(entersTable);
  GameOver(static_cast<TCPile*>(nullptr), gScoreKeeper.Score(-1), gScoreKeeper.Time(-1));
}
