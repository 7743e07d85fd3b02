// The move history: push and pop, the 24-byte stored form, damaged streams, and the value stack.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cards/IntStack.h"
#include "cards/MoveHistory.h"

namespace {

// Exercises TCMoveHistory by pushing moves, popping the newest and sending the rest through Save
// and Load in string streams. Results are compared byte for byte or as Rec values, which leave out
// the links so that two histories with the same moves compare equal. The links are walked
// separately after pops and loads, since equal values alone would not show a broken chain. Two
// short tests cover TCMove's turn-over rule and the bounded IntStack.
struct Rec {
  std::uint8_t from, index, count, to;
  std::uint32_t flip, extra;
  bool operator==(const Rec&) const = default;
};

std::vector<Rec> OldestFirst(const TCMoveHistory& history) {
  std::vector<Rec> out;
  for (const TCMove* m = history.Oldest(); m != nullptr; m = m->Newer()) {
    out.push_back({m->from, m->index, m->count, m->to, m->flip, m->extra});
  }
  return out;
}

// Walks the links both ways and checks that they agree with each other and with the count.
void ExpectConsistentLinks(const TCMoveHistory& history) {
  int forward = 0;
  // Starting from null demands that the oldest move has no older neighbour, and that Newest() is
  // null when the history is empty.
  const TCMove* last = nullptr;
  for (const TCMove* m = history.Oldest(); m != nullptr; m = m->Newer()) {
    EXPECT_EQ(m->Older(), last);
    last = m;
    ++forward;
  }
  EXPECT_EQ(last, history.Newest());
  int backward = 0;
  for (const TCMove* m = history.Newest(); m != nullptr; m = m->Older()) ++backward;
  EXPECT_EQ(forward, history.Count());
  EXPECT_EQ(backward, history.Count());
}

std::string Saved(const TCMoveHistory& history) {
  std::ostringstream out;
  history.Save(out);
  return out.str();
}

const Rec kA{0, 1, 1, 8, 1, 3};
const Rec kB{32, 2, 3, 35, 0, 0xFFFFFFF6u};  // extra holds a negative score (-10).
const Rec kC{33, 0, 1, 33, 1, 0};

void Push(TCMoveHistory& history, const Rec& r) {
  history.Push(r.from, r.index, r.count, r.to, r.flip, r.extra);
}

TEST(MoveHistory, OneRecordHasTheFixedLayout) {
  TCMoveHistory history;
  history.Push(32, 5, 3, 26, 0x01020304, 0xA1B2C3D4);
  // The explicit length is needed because the literal holds zero bytes, which would otherwise end
  // the string early. One record gives 4 + 24 = 28 bytes, with numbers stored lowest byte first.
  const std::string expected(
      "\x01\x00\x00\x00"                  // count
      "\x00\x00\x00\x00\x00\x00\x00\x00"  // the two link words
      "\x20\x05\x03\x00"                  // from, index, count, padding
      "\x04\x03\x02\x01"                  // flip
      "\x1A\x00\x00\x00"                  // to, padding
      "\xD4\xC3\xB2\xA1",                 // extra
      28);
  EXPECT_EQ(Saved(history), expected);
}

TEST(MoveHistory, PopTakesTheNewestAndSaveWritesWhatIsLeft) {
  TCMoveHistory history;
  Push(history, kA);
  Push(history, kB);
  Push(history, kC);
  TCMove popped;
  ASSERT_TRUE(history.Pop(popped));
  EXPECT_EQ((Rec{popped.from, popped.index, popped.count, popped.to, popped.flip, popped.extra}),
            kC);
  EXPECT_EQ(history.Count(), 2);
  ExpectConsistentLinks(history);

  std::istringstream in(Saved(history));
  TCMoveHistory loaded;
  ASSERT_TRUE(loaded.Load(in));
  EXPECT_EQ(OldestFirst(loaded), (std::vector<Rec>{kA, kB}));
  EXPECT_EQ(Saved(history).size(), 4u + 2 * 24);
}

TEST(MoveHistory, EmptiedHistorySavesJustTheCount) {
  TCMoveHistory history;
  Push(history, kA);
  TCMove popped;
  ASSERT_TRUE(history.Pop(popped));
  EXPECT_EQ(history.Oldest(), nullptr);
  EXPECT_EQ(Saved(history), std::string(4, '\0'));

  TCMove untouched;
  // A marker value, to show that a failed Pop does not write to its argument.
  untouched.from = 77;
  EXPECT_FALSE(history.Pop(untouched));
  EXPECT_EQ(untouched.from, 77);
}

TEST(MoveHistory, LoadIgnoresLinkWordsAndPaddingAndKeepsNegativeExtras) {
  TCMoveHistory history;
  Push(history, kA);
  Push(history, kB);
  std::string bytes = Saved(history);
  for (std::size_t record = 0; record < 2; ++record) {
    const std::size_t at = 4 + record * 24;
    // Offsets within a record: 0 to 7 are the links, 11 and 17 to 19 the padding. Load must
    // rebuild the links from the order of the records, so garbage here changes nothing.
    for (std::size_t i : {0, 1, 2, 3, 4, 5, 6, 7, 11, 17, 18, 19}) bytes[at + i] = '\xEE';
  }
  std::istringstream in(bytes);
  TCMoveHistory loaded;
  Push(loaded, kC);  // Load replaces whatever was there.
  ASSERT_TRUE(loaded.Load(in));
  EXPECT_EQ(OldestFirst(loaded), (std::vector<Rec>{kA, kB}));
  EXPECT_EQ(static_cast<std::int32_t>(loaded.Newest()->extra), -10);
  ExpectConsistentLinks(loaded);
}

TEST(MoveHistory, DamagedStreamsStopTheLoad) {
  TCMoveHistory history;
  Push(history, kA);
  Push(history, kB);
  Push(history, kC);
  const std::string whole = Saved(history);

  const struct {
    const char* what;
    std::string bytes;
    int records;
  } cases[] = {
      {"empty stream", "", 0},
      {"short count", whole.substr(0, 3), 0},
      {"cut inside the second record", whole.substr(0, 4 + 24 + 10), 1},
      {"cut after two records", whole.substr(0, 4 + 48), 2},
      {"count far above the data", std::string("\xFF\xFF\xFF\x7F", 4) + whole.substr(4), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.bytes);
    TCMoveHistory loaded;
    EXPECT_FALSE(loaded.Load(in));
    // Whole records read before the damage stay. The cut at 4 + 24 + 10 bytes leaves one, and the
    // count 0x7FFFFFFF still ends with the three that the stream holds.
    EXPECT_EQ(loaded.Count(), c.records);
    ExpectConsistentLinks(loaded);
  }
}

TEST(MoveHistory, NegativeCountLoadsEmpty) {
  // Read lowest byte first, this count is -2, which means no records rather than a failure.
  std::istringstream in(std::string("\xFE\xFF\xFF\xFF", 4));
  TCMoveHistory loaded;
  EXPECT_TRUE(loaded.Load(in));
  EXPECT_EQ(loaded.Count(), 0);
}

TEST(MoveHistory, TurnOverRecords) {
  const struct {
    std::uint8_t from, to, count;
    std::uint32_t flip;
    bool turnOver;
  } cases[] = {
      {32, 32, 1, 1, true},  {32, 32, 2, 1, false}, {32, 32, 1, 0, false},
      {32, 33, 1, 1, false}, {0, 0, 1, 7, true},
  };
  for (const auto& c : cases) {
    // The constructor takes count before to, unlike the case rows. A turn-over needs equal from
    // and to, a count of 1 and a non-zero flip, so 7 serves as well as 1.
    TCMove move(c.from, 0, c.count, c.to, c.flip, nullptr, 0);
    EXPECT_EQ(move.IsTurnOver(), c.turnOver) << int(c.from) << "->" << int(c.to);
  }
}

TEST(IntStack, BoundedAndMinusOneWhenEmpty) {
  IntStack stack;
  // The eleventh push, value 10, is dropped because ten values are held already, so the first Pop
  // gives 9 and nine more empty the stack.
  for (int i = 0; i < 11; ++i) stack.Push(i);
  EXPECT_EQ(stack.Count(), 10);
  EXPECT_EQ(stack.Pop(), 9);
  for (int i = 0; i < 9; ++i) stack.Pop();
  EXPECT_EQ(stack.Pop(), -1);
  EXPECT_EQ(stack.Count(), 0);
}

}  // namespace
