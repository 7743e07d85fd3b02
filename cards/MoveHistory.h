// The undo list: every move a game makes is pushed as a TCMove record, taken back newest
// first, and written into saved games in a fixed 24-byte form.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "cards/PileId.h"

class TCMove {
 public:
  TCMove() = default;  // Empty links and unset data: a record to pop into.
  TCMove(std::uint8_t from, std::uint8_t index, std::uint8_t count, std::uint8_t to,
         std::uint32_t flip, TCMove* older, std::uint32_t extra);

  // Links this record after `older` (which may be none).
  void LinkAfter(TCMove* olderMove);
  // Copies the data, not the links.
  void CopyTo(TCMove& other) const;
  TCMove* Older() const { return older; }
  TCMove* Newer() const { return newer; }
  void SetOlder(TCMove* move) { older = move; }
  void SetNewer(TCMove* move) { newer = move; }
  // A card turned over in place: from == to, one card, flip set.
  bool IsTurnOver() const { return from == to && count == 1 && flip != 0; }

  TCMove* older = nullptr;
  TCMove* newer = nullptr;
  std::uint8_t from = 0;
  std::uint8_t index = 0;
  std::uint8_t count = 0;
  std::uint32_t flip = 0;
  std::uint8_t to = 0;
  std::uint32_t extra = 0;
  // The score change the move made, kept with it in memory so that its undo gives back exactly
  // that (limits may have cut it short). Not part of the stored form: a record read from a
  // saved game has `scoreKnown` clear and its game works the change out from its rules.
  std::int32_t score = 0;
  bool scoreKnown = false;
};

constexpr int kStoredMoveSize = 24;

class TCMoveHistory {
 public:
  TCMoveHistory() = default;
  ~TCMoveHistory();
  TCMoveHistory(const TCMoveHistory&) = delete;
  TCMoveHistory& operator=(const TCMoveHistory&) = delete;

  void Clear();
  int Count() const { return count; }
  void Push(std::uint8_t from, std::uint8_t index, std::uint8_t moved, std::uint8_t to,
            std::uint32_t flip, std::uint32_t extra);
  // Appends a copy of the record's data, its score change included.
  void Push(const TCMove& record);
  // Copies the newest record into `out` and removes it; false (and `out` untouched) when empty.
  bool Pop(TCMove& out);
  // The record count, then the records oldest first.
  void Save(std::ostream& out) const;
  // Replaces the history by a stored one; stops at the first short read. True when the stream
  // is still good; the records read before a failure stay, fully linked.
  bool Load(std::istream& in);

  TCMove* Oldest() const { return oldest; }
  TCMove* Newest() const { return newest; }

 private:
  void Append(TCMove* move);

  std::int32_t count = 0;
  TCMove* oldest = nullptr;
  TCMove* newest = nullptr;
};
