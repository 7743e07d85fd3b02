// The kit's route step: several cards moved one at a time through other piles (free cells,
// empty columns, columns that take them on the way) and recorded as one move, so that a single
// undo takes the whole move back.
#include "audio/EffectTable.h"
#include "cards/GameKit.h"

bool TCCardGame::MoveRoute(const std::vector<RouteLeg>& legs, std::uint32_t glideMs, int index) {
  if (legs.empty() || hand == nullptr) return false;
  for (const RouteLeg& leg : legs) {
    if (leg.from == nullptr || leg.to == nullptr || leg.from == leg.to) return false;
  }
  TCPile& source = *legs.front().from;
  TCPile& target = *legs.back().to;
  PutHandBack();
  const int sourceBefore = source.Count();
  const int targetBefore = target.Count();
  std::size_t flown = 0;
  for (; flown < legs.size(); ++flown) {
    const RouteLeg& leg = legs[flown];
    if (leg.from->IsEmpty() ||
        hand->MoveTopAnimated(*leg.from, *leg.to, glideMs, 0, kFaceAsFlown) == 0) {
      break;
    }
    // Each card sounds as it lands.
    PlayEffect(DropCard, 1, 0);
    leg.from->Layout();
    leg.to->Layout();
  }
  const int count = sourceBefore - source.Count();
  if (flown < legs.size() || count < 1 || target.Count() != targetBefore + count) {
    // A refused flight: whatever is in the hand goes back, then every card flown returns the
    // way it came, so the table is as it was and no record names cards that did not move.
    PutHandBack();
    for (std::size_t i = flown; i-- > 0;) {
      legs[i].to->MoveTopTo(*legs[i].from, 1, false);
      legs[i].from->Layout();
      legs[i].to->Layout();
      legs[i].from->dirty = 1;
      legs[i].to->dirty = 1;
    }
    return false;
  }
  source.dirty = 1;
  target.dirty = 1;
  const int applied = ApplyScore(ScoreOf(source, target, count));
  Record(source, index >= 0 ? index : source.Count(), count, target, false, applied);
  return true;
}
