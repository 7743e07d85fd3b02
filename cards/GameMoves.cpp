// The kit's move step and turn-over step, which animate, move, score and record together, and
// the undo replay that takes the records back with the score each of them changed.
#include <algorithm>

#include "audio/EffectTable.h"
#include "cards/GameKit.h"
#include "cards/GameServices.h"
#include "cards/ScoreKeeper.h"

// A step here carries cards through the hand, which shows their flight, then pushes a record onto
// the history. Undo pops those records and flies the cards the other way. Score is applied before
// recording, because the record holds the change the keeper really made, not the change asked for.
// The hand is shared by these steps, so a completed one leaves its source cleared and its offsets
// as they were.
int TCCardGame::ApplyScore(int delta) {
  const std::int32_t before = gScoreKeeper.GetScore();
  gScoreKeeper.AddScore(delta);
  return gScoreKeeper.GetScore() - before;
}

// Index and count are clamped to a byte, so 300 is stored as 255 and -1 as 0. scoreKnown lets undo
// tell a change of 0 from a score that was never recorded.
void TCCardGame::Record(const TCPile& from, int index, int count, const TCPile& to, bool flip,
                        int scoreChange, std::int64_t extra) {
  if (history == nullptr) return;
  auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  TCMove move;
  move.from = static_cast<std::uint8_t>(IdOfPile(&from));
  move.index = byte(index);
  move.count = byte(count);
  move.to = static_cast<std::uint8_t>(IdOfPile(&to));
  move.flip = flip ? 1 : 0;
  move.extra = extra == kRecordAsGame ? RecordExtra() : static_cast<std::uint32_t>(extra);
  move.score = scoreChange;
  move.scoreKnown = true;
  history->Push(move);
}

// Works both for cards already dragged from the source pile and for cards still lying on it. A
// false return means nothing was scored or recorded.
bool TCCardGame::MoveCards(const MoveStep& step) {
  if (step.from == nullptr || step.to == nullptr || hand == nullptr || step.count < 1) return false;
  TCPile& from = *step.from;
  TCPile& to = *step.to;
  const bool fromHand = HandHeld() && hand->source == &from;
  if (!fromHand) {
    PutHandBack();
    if (from.Count() < step.count) return false;
  }
  // A dragged run moves whole, whatever step.count says.
  const int count = fromHand ? hand->Count() : step.count;
  // Cards in the hand have already left the pile. Lifting 2 of 7 here gives RecordIndex 7 and 5,
  // while a dragged pair gives it 5 and 5.
  const int countBefore = from.Count();
  // A lesson's move sounds as its cards land; the player's drop as it is made.
  const bool soundOnLanding = LessonRunning();
  if (step.sound && !soundOnLanding) PlayEffect(DropCard, 1, 0);
  bool placed = false;
  if (!fromHand && count == 1) {
    OnLifted(from);
    placed = hand->MoveTopAnimated(from, to, step.glideMs, step.flags, step.face) != 0;
    if (!placed) PutHandBack();
  } else {
    if (!fromHand) {
      from.Layout();
      // The position is read before the cards leave the pile. CardPosition counts from the top, so
      // a run of 3 asks for 2, its deepest card.
      const TCPoint at = from.CardPosition(count - 1);
      from.MoveTopTo(*hand, count, false);
      from.Layout();
      hand->x = at.x;
      hand->y = at.y;
      hand->SetSource(&from);
      OnLifted(from);
      hand->Layout();
    }
    if (!hand->backgroundSaved) hand->SaveBackground();
    hand->AnimateTo(to, step.glideMs, step.flags);
    // Only a pile declared with a build rule goes through table.Place. For the others the hand is
    // emptied and the pile laid out here.
    if (table.DeclOf(&to) != nullptr && table.DeclOf(&to)->rule != BuildRule::None) {
      placed = table.Place(to, *hand);
    } else {
      placed = hand->AppendTo(to) != 0;
      if (placed) {
        hand->Clear();
        to.Layout();
        to.dirty = 1;
      }
    }
    if (!placed) {
      // Refused at the last moment (no room): the cards go back where they were lifted.
      if (!fromHand) PutHandBack();
      // Refused cards that came in by a drag stay in the hand, so the caller has to deal with
      // them.
      return false;
    }
  }
  if (step.sound && soundOnLanding) PlayEffect(DropCard, 1, 0);
  hand->SetSource(nullptr);
  from.Layout();
  from.dirty = 1;
  Placed(from, to, count);
  const int applied = step.scored ? ApplyScore(ScoreOf(from, to, count)) : 0;
  const int index =
      step.index != kRecordAsGame ? step.index : RecordIndex(from, countBefore, from.Count());
  const bool flip = step.flip != kRecordAsGame ? step.flip != 0 : RecordFlip(from, to);
  Record(from, index, count, to, flip, applied, step.extra);
  // The glide's last frame showed the cards still in the hand, outlined like a selection; the
  // screen now shows them where they lie.
  RepaintMainWindow();
  return true;
}

// Recorded as a move from the pile to itself with the flip set, which is how undo knows to turn
// the card back. The score is worked out while the card is still face down.
bool TCCardGame::TurnOver(TCPile& pile, bool sound, bool scored, int index) {
  if (pile.IsEmpty() || pile.Top()->faceUp) return false;
  if (sound) PlayEffect(FlipCard, 1, 0);
  const int applied = scored ? ApplyScore(ScoreOf(pile, pile, 1)) : 0;
  pile.Top()->TurnFaceUp();
  pile.dirty = 1;
  Record(pile, index != kRecordAsGame ? index : pile.Count() - 1, 1, pile, true, applied);
  return true;
}

// Returns how many cards were drawn, which is fewer than count when the stock runs out or the
// waste fills. A card the press already lifted counts as the first.
int TCCardGame::DrawToWaste(TCPile& stock, TCPile& waste, int count, std::uint32_t glideMs) {
  const PileDecl* decl = table.DeclOf(&waste);
  const int window = decl != nullptr ? decl->shown : 1;
  waste.visibleCount = 1;
  TCPoint target{waste.x, waste.y};
  int drawn = 0;
  // The card turns over on its way and lands on the waste face up.
  auto fly = [&] {
    hand->Animate(hand->x, hand->y, target.x, target.y, glideMs, kSqueezeX);
    TCCard card = hand->Remove(0);
    card.TurnFaceUp();
    waste.Push(card);
    hand->Clear();
    hand->SetSource(nullptr);
  };
  if (HandSource() == &stock) {
    // The card the press lifted flies first.
    if (!hand->backgroundSaved) hand->SaveBackground();
    fly();
    target.x += waste.upDx;
    drawn = 1;
  }
  while (drawn < count && !stock.IsEmpty() && !waste.IsFull()) {
    stock.MoveTopTo(*hand, 1, false);
    stock.Layout();
    hand->x = hand->pressX = stock.x;
    hand->y = hand->pressY = stock.y;
    hand->SetSource(&stock);
    hand->Layout();
    hand->SaveBackground();
    fly();
    ++drawn;
    // Fans the cards up to the declared window. With a window of 3, x 100 and upDx 20, three cards
    // land at 100, 120 and 140, and visibleCount ends at 3.
    if (waste.upDx != 0 && waste.visibleCount < window) {
      target.x += waste.upDx;
      waste.visibleCount = drawn;
    }
    PlayEffect(DrawCard, 1, 0);
    waste.Layout();
    RepaintMainWindow();
  }
  hand->Layout();
  waste.Layout();
  DragStart() = target;
  // The count left in the stock is the index where the drawn cards began: 3 drawn from 24 gives
  // 21.
  if (drawn > 0) Record(stock, stock.Count(), drawn, waste, true, 0);
  return drawn;
}

// scoreChange is only recorded here; adding it to the score is left to the caller.
void TCCardGame::TurnBack(TCPile& waste, TCPile& stock, int scoreChange) {
  PutHandBack();
  if (waste.IsEmpty()) return;
  PlayEffect(FlipCard, 1, 0);
  // The hand's offset is set to 0 for this flight and must be restored afterwards, since other
  // moves use the same hand.
  const std::int32_t downDy = hand->downDy;
  hand->downDy = 0;
  hand->x = waste.x;
  hand->y = waste.y;
  hand->SetSource(&waste);
  waste.MoveAllTo(*hand, true);
  waste.Layout();
  hand->Layout();
  hand->SaveBackground();
  hand->AnimateTo(stock, glides.drop, 0);
  // Recorded before the loop below empties the hand, while its count still equals the number of
  // cards turned back.
  Record(waste, 0, hand->Count(), stock, true, scoreChange);
  while (HandHeld()) stock.Push(hand->Remove(0));
  hand->SetSource(nullptr);
  hand->downDy = downDy;
  hand->Layout();
  stock.Layout();
  waste.visibleCount = 1;
}

void TCCardGame::RedrawPlace(TCPile& pile) {
  DrawBackground();
  if (gBackBuffer != nullptr && gBackground != nullptr) {
    gBackBuffer->Blit(*gBackground, pile.x, pile.y, pile.x, pile.y, pile.cardWidth,
                      pile.cardHeight);
  }
  pile.dirty = 1;
}

// Works the score out again from the game's rule for a record without a known score; a missing
// pile gives 0.
int TCCardGame::UndoScoreFallback(const TCMove& move) {
  const TCPile* from = PileFromId(move.from);
  const TCPile* to = PileFromId(move.to);
  if (from == nullptr || to == nullptr) return 0;
  return ScoreOf(*from, *to, move.count);
}

int TCCardGame::UndoGiveBack(const TCMove& move) {
  if (UndoKeepsScore(move)) return 0;
  return move.scoreKnown ? move.score : UndoScoreFallback(move);
}

// Takes back one player step, which may be several records. If a move was followed by a turn-over,
// the turn-over is popped first and the loop goes on to the move. The time is added once per call,
// even when there is nothing to undo.
void TCCardGame::Undo() {
  gScoreKeeper.AddTime(5000);
  if (history == nullptr || hand == nullptr) return;
  TCMove move;
  while (history->Pop(move)) {
    PlayEffect(SoundEffectId::Undo, 1, 0);
    PutHandBack();
    // The game may undo the record itself. If it refuses, the loop ends with the record already
    // popped.
    const OwnUndo own = UndoOwn(move);
    if (own == OwnUndo::Refused) break;
    if (own == OwnUndo::Undone) {
      const int giveBack = UndoGiveBack(move);
      if (giveBack != 0) gScoreKeeper.AddScore(-giveBack);
      if (!move.IsTurnOver()) break;
      RepaintMainWindow();
      continue;
    }
    TCPile* from = PileFromId(move.from);
    TCPile* to = PileFromId(move.to);
    // A record from a damaged file may name a pile this game lacks, or more cards than are
    // there or fit; it is dropped without touching the table.
    const int n = move.count;
    // A turn-over has the same pile on both sides, so it needs no spare room. Otherwise 3 cards
    // returning to a pile of 18 with capacity 20 are rejected.
    const bool fits = from != nullptr && to != nullptr && from != hand && to != hand && n >= 1 &&
                      to->Count() >= n && !HandHeld() && hand->capacity >= n &&
                      (from == to || from->Count() + n <= from->capacity);
    if (!fits) break;

    const std::int32_t offsets[4] = {hand->downDx, hand->downDy, hand->upDx, hand->upDy};
    to->MoveTopTo(*hand, n, false);
    to->Layout();
    // With the cards gone and the pile laid out, the next free position is where the run lay, so
    // the flight starts there.
    const TCPoint at = to->NextCardPosition();
    hand->x = at.x;
    hand->y = at.y;
    hand->SetSource(to);
    BeforeUndoFlight(move, *from);
    hand->Layout();
    hand->SaveBackground();
    hand->AnimateTo(*from, glides.undo, 0);
    if (UndoReversesOneByOne(move)) {
      while (HandHeld()) {
        TCCard card = hand->Remove(0);
        card.Flip();
        from->Push(card);
      }
    } else {
      hand->MoveTopTo(*from, n, move.flip != 0);
    }
    hand->downDx = offsets[0];
    hand->downDy = offsets[1];
    hand->upDx = offsets[2];
    hand->upDy = offsets[3];
    hand->SetSource(nullptr);
    hand->Clear();
    from->dirty = 1;
    to->dirty = 1;
    from->Layout();
    to->Layout();
    hand->RestoreBackground();
    AfterUndoPlace(move);
    const int giveBack = UndoGiveBack(move);
    if (giveBack != 0) gScoreKeeper.AddScore(-giveBack);
    // A turn-over leads on to the record before it, and the game can chain further records through
    // UndoTakesNext.
    if (!move.IsTurnOver() && !UndoTakesNext(move)) break;
    RepaintMainWindow();
  }
  RepaintMainWindow();
}
