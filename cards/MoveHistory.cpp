// The undo list and its stored form.
#include "cards/MoveHistory.h"

#include <memory>

#include "cards/BinaryIO.h"

// Keeps the moves as a doubly linked list of heap records owned by the history. Records join and
// leave at the newest end, while saving walks from the oldest, so a loaded list comes back in the
// same order. Both forms of Push and Load go through Append, which keeps the two ends, the links
// and the count in step.
TCMove::TCMove(std::uint8_t fromPile, std::uint8_t position, std::uint8_t moved,
               std::uint8_t toPile, std::uint32_t flipped, TCMove* olderMove, std::uint32_t value)
    : older(olderMove),
      from(fromPile),
      index(position),
      count(moved),
      flip(flipped),
      to(toPile),
      extra(value) {}

// Leaves this record's own newer link alone; Append clears it.
void TCMove::LinkAfter(TCMove* olderMove) {
  older = olderMove;
  if (olderMove != nullptr) olderMove->newer = this;
}

void TCMove::CopyTo(TCMove& other) const {
  other.from = from;
  other.index = index;
  other.count = count;
  other.to = to;
  other.flip = flip;
  other.extra = extra;
  other.score = score;
  other.scoreKnown = scoreKnown;
}

TCMoveHistory::~TCMoveHistory() { Clear(); }

void TCMoveHistory::Clear() {
  while (newest != nullptr) {
    TCMove* older = newest->older;
    delete newest;
    newest = older;
  }
  // Left set, it would point at a deleted record, and the next Append would not replace it.
  oldest = nullptr;
  count = 0;
}

void TCMoveHistory::Append(TCMove* move) {
  // Must come before newest changes, since it links to the previous newest record.
  move->LinkAfter(newest);
  move->newer = nullptr;
  if (oldest == nullptr) oldest = move;
  newest = move;
  ++count;
}

void TCMoveHistory::Push(std::uint8_t from, std::uint8_t index, std::uint8_t moved, std::uint8_t to,
                         std::uint32_t flip, std::uint32_t extra) {
  Append(new TCMove(from, index, moved, to, flip, nullptr, extra));
}

void TCMoveHistory::Push(const TCMove& record) {
  auto* move = new TCMove();
  record.CopyTo(*move);
  Append(move);
}

bool TCMoveHistory::Pop(TCMove& out) {
  if (newest == nullptr) return false;
  TCMove* removed = newest;
  removed->CopyTo(out);
  newest = removed->older;
  if (newest != nullptr) {
    newest->newer = nullptr;
  } else {
    // The only record is going, so both ends become null together.
    oldest = nullptr;
  }
  delete removed;
  --count;
  return true;
}

void TCMoveHistory::Save(std::ostream& out) const {
  binio::WriteI32(out, count);
  for (const TCMove* move = oldest; move != nullptr; move = move->newer) {
    // With these 8 bytes the fields fall at 8, 9, 10, 12, 16 and 20, the offsets Load reads; 8 + 4
    // + 4 + 4 + 4 makes the 24 of kStoredMoveSize.
    binio::WriteZeros(out, 8);  // The in-memory links mean nothing on disk.
    binio::WriteU8(out, move->from);
    binio::WriteU8(out, move->index);
    binio::WriteU8(out, move->count);
    binio::WriteZeros(out, 1);
    binio::WriteU32(out, move->flip);
    binio::WriteU8(out, move->to);
    binio::WriteZeros(out, 3);
    binio::WriteU32(out, move->extra);
  }
}

// A stored count of zero or less reads no records and leaves the history empty. With a count of 3
// and data for two and a half, two records stay and the result is false.
bool TCMoveHistory::Load(std::istream& in) {
  Clear();
  std::int32_t stored = 0;
  if (!binio::ReadI32(in, stored)) return false;
  // The count comes from the file: records are read one at a time while the data lasts, and
  // nothing is allocated in advance from it.
  for (std::int32_t i = 0; i < stored && in.good(); ++i) {
    unsigned char bytes[kStoredMoveSize];
    if (!in.read(reinterpret_cast<char*>(bytes), kStoredMoveSize)) break;
    auto move = std::make_unique<TCMove>();
    move->from = bytes[8];
    move->index = bytes[9];
    move->count = bytes[10];
    move->flip = binio::LoadU32(bytes + 12);
    move->to = bytes[16];
    move->extra = binio::LoadU32(bytes + 20);
    // Ownership passes to the list here, where Clear or Pop will delete the record.
    Append(move.release());
  }
  return in.good();
}
