// The saved-game file: a fixture laid out byte by byte here from the field table (not by the
// writer under test) loads into the expected game; the writer puts every field at its offset;
// and damaged files, each field at a time and cut short anywhere, are refused with their reason.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cards/Deck.h"
#include "cards/MoveHistory.h"
#include "cards/Pile.h"
#include "cards/Preferences.h"
#include "cards/SavedGame.h"

namespace {

// Little-endian bytes, appended field by field.
struct Bytes {
  std::string data;
  // Appends the low byte first on any machine, so the fixture does not depend on the byte order of
  // the host. The return value lets fields be chained in file order.
  Bytes& U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>(v >> (8 * i)));
    return *this;
  }
  // Copies exactly n bytes, zeros included. A folder text given with its length plus one therefore
  // carries its terminator into the file.
  Bytes& Raw(const void* p, std::size_t n) {
    data.append(static_cast<const char*>(p), n);
    return *this;
  }
  Bytes& Zeros(std::size_t n) {
    data.append(n, '\0');
    return *this;
  }
  // deck, id, faceUp, pad, rank, suit
  Bytes& Card(int deck, int id, int up) {
    data.push_back(static_cast<char>(deck));
    data.push_back(static_cast<char>(id));
    data.push_back(static_cast<char>(up));
    data.push_back('\0');
    // Rank and suit follow from the id as in a full deck of 13 ranks: id 24 gives rank 24 % 13 =
    // 11 (Queen) and suit 24 / 13 = 1 (hearts). With the four bytes before them a card takes 12
    // bytes.
    return U32(static_cast<std::uint32_t>(id % 13)).U32(static_cast<std::uint32_t>(id / 13));
  }
  // two ignored link words, from, index, count, pad, flip, to, three pads, extra
  Bytes& Move(int from, int index, int count, std::uint32_t flip, int to, std::uint32_t extra) {
    // The record comes to 24 bytes: 8 for the links, 4 single bytes, 4 for flip, 1 for the target
    // with 3 of padding, and 4 for extra. The offsets used in the damage tests rest on this size.
    Zeros(8);
    for (int b : {from, index, count, 0}) data.push_back(static_cast<char>(b));
    U32(flip);
    data.push_back(static_cast<char>(to));
    Zeros(3);
    return U32(extra);
  }
};

// Offsets of a file with the install folder "c:\tarnek" (n = 10).
constexpr std::size_t kSeedAt = 12;
// The folder text starts at 20, right after this length word. Another folder length would shift
// each offset from kSoundSizeAt on.
constexpr std::size_t kLengthAt = 16;
// 20 + 10 bytes of folder text.
constexpr std::size_t kSoundSizeAt = 30;
constexpr std::size_t kSoundAt = 34;
// The sound block ends here: 34 + 14 switches of 4 bytes = 90.
constexpr std::size_t kPrefsSizeAt = 90;
constexpr std::size_t kPrefsAt = 94;
// 94 + 924 bytes of preferences.
constexpr std::size_t kScreenAt = 1018;
constexpr std::size_t kTypeAt = 1022;
constexpr std::size_t kShoeAt = 1026;
// Holds the number of moves; the records start 4 bytes later, at 1034.
constexpr std::size_t kHistoryAt = 1030;

// A Klondike-shaped table of three piles: a stock (code 0), a waste (8) and one column (32).
struct Table {
  TCDeck shoe;
  // The first number is the pile's capacity, which the decoder checks files against: 52 here, 24
  // for the waste and 13 for the column.
  TCPile stock{52, 57, 7, 88, 132, 0, 0, 0, 0, 145, 139, 1, kAnyRank, kAnySuit};
  TCPile waste{24, 157, 7, 88, 132, 0, 0, 0, 0, 357, 139, 1, kAnyRank, kAnySuit};
  TCPile column{13, 357, 152, 88, 132, 0, 6, 0, 26, 445, 600, 13, kAnyRank, kAnySuit};
  // Holds the addresses of the three piles above, so a copied Table would still point at the piles
  // of the first one.
  std::vector<SavedPileSlot> slots;

  Table() : shoe(1, 52) {
    slots = {{kPileStock, &stock}, {kPileWaste, &waste}, {kPileTableau, &column}};
  }
};

// The fixture: Klondike, seed 1234, three moves, stock of 2 face down, waste of 1, column of 2.
std::string Fixture() {
  // Writes the fields in file order: mark, game number, seed, folder, sound switches, preferences,
  // three state words, moves, piles, and the closing three words.
  Bytes b;
  const unsigned char mark[8] = {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xEC, 0x3F};
  b.Raw(mark, 8).U32(1).U32(1234).U32(10).Raw("c:\\tarnek", 10);
  b.U32(56);
  // Switches alternate 0, 1, 0, 1, so a reader that is one word off would return the opposite of
  // what is expected.
  for (int i = 0; i < 14; ++i) b.U32(i % 2);
  Preferences prefs;
  prefs.Autothrow = 0;
  prefs.KlondikeScoring = 1;
  std::strcpy(prefs.DeckPath, "/decks/sea.tc");
  // Copies the record straight from memory, which works because the layout test in
  // PreferencesTest.cpp pins the size and each offset.
  b.U32(924).Raw(&prefs, 924);
  b.U32(1).U32(1).U32(52);
  // Arguments are from, index, count, flip, to, extra. The piles go by their codes: 0 for the
  // stock, 8 for the waste, 32 for the column.
  b.U32(3).Move(0, 3, 1, 1, 8, 0).Move(32, 1, 1, 1, 32, 0).Move(8, 0, 1, 0, 32, 1);
  // Each pile is its window of visible cards, its card count, then the cards. Three piles must
  // come in the order of the table's slots.
  b.U32(1).U32(2).Card(0, 5, 0).Card(0, 17, 0);    // stock
  b.U32(1).U32(1).Card(0, 40, 1);                  // waste
  b.U32(13).U32(2).Card(0, 12, 1).Card(0, 24, 1);  // column: K spades, Q hearts
  // Restart flag, score and seconds. The score is signed but stored as a plain 32-bit word, so -25
  // has to survive the conversion both ways.
  b.U32(0).U32(static_cast<std::uint32_t>(-25)).U32(97);
  return b.data;
}

// Overwrites four bytes in place, so the file keeps its length and later offsets stay valid. The
// four bytes must lie inside the file.
void Patch32(std::string& file, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    file[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
}

TEST(SavedGame, AFixtureLaidOutByHandLoadsIntoTheExpectedGame) {
  Table t;
  const SavedGameRead read = DecodeSavedGame(Fixture(), 1, t.shoe, t.slots);
  // Stops the test here on a refusal, because the moves and piles indexed below may then be
  // missing.
  ASSERT_EQ(read.problem, SavedGameProblem::None);
  EXPECT_EQ(read.seed, 1234u);
  EXPECT_STREQ(read.installDir, "c:\\tarnek");
  EXPECT_EQ(read.soundSwitches[1], 1);
  EXPECT_EQ(read.soundSwitches[2], 0);
  EXPECT_EQ(read.prefs.Autothrow, 0);
  EXPECT_EQ(read.prefs.KlondikeScoring, 1);
  EXPECT_STREQ(read.prefs.DeckPath, "/decks/sea.tc");
  EXPECT_EQ(read.shoeCount, 52);
  ASSERT_EQ(read.moves.size(), 3u);
  EXPECT_EQ(read.moves[0].from, kPileStock);
  EXPECT_EQ(read.moves[0].index, 3);
  EXPECT_EQ(read.moves[1].from, kPileTableau);
  EXPECT_EQ(read.moves[1].flip, 1u);
  EXPECT_EQ(read.moves[2].to, kPileTableau);
  EXPECT_EQ(read.moves[2].extra, 1u);
  ASSERT_EQ(read.piles.size(), 3u);
  EXPECT_EQ(read.piles[0].Count(), 2);
  EXPECT_EQ(read.piles[1].CardAt(0).id, 40);
  EXPECT_EQ(read.piles[1].CardAt(0).faceUp, 1);
  EXPECT_EQ(read.piles[2].CardAt(1).rank, RankQueen);
  EXPECT_EQ(read.piles[2].CardAt(1).suit, SuitHearts);
  EXPECT_EQ(read.piles[2].visibleCount, 13);
  EXPECT_EQ(read.restartPending, 0);
  EXPECT_EQ(read.score, -25);
  EXPECT_EQ(read.seconds, 97);
}

// Checks the writer against fixed offsets first and through the reader afterwards. A mistake that
// writer and reader share would pass the round trip but not the offsets.
TEST(SavedGame, TheWriterPutsEveryFieldAtItsOffset) {
  Table t;
  t.stock.Push(TCCard(0, 5, 5, 0));
  t.column.Push(TCCard(0, 12, 12, 0, true));
  TCMoveHistory history;
  history.Push(0, 3, 1, 8, 1, 7);
  SavedGameContent content;
  content.gameId = 1;
  // Four different bytes, so swapped or reversed bytes would show.
  content.seed = 0xA1B2C3D4;
  content.installDir = "c:\\tarnek";
  content.soundSwitches.fill(1);
  content.gameType = 1;
  content.shoeCount = 52;
  content.history = &history;
  content.piles = {&t.stock, &t.waste, &t.column};
  content.restartPending = 1;
  content.score = -3;
  content.seconds = 61;
  const std::string file = EncodeSavedGame(content);

  // Puts a word together from its highest byte down. The cast to unsigned char keeps bytes above
  // 7F from being sign-extended into the upper bits.
  auto u32 = [&file](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
      v = v << 8 | static_cast<unsigned char>(file[at + static_cast<std::size_t>(i)]);
    return v;
  };
  EXPECT_EQ(file.substr(0, 8), std::string("\xCD\xCC\xCC\xCC\xCC\xCC\xEC\x3F", 8));
  EXPECT_EQ(u32(8), 1u);
  EXPECT_EQ(u32(kSeedAt), 0xA1B2C3D4u);
  EXPECT_EQ(u32(kLengthAt), 10u);
  // The explicit length 10 makes the comparison include the closing zero.
  EXPECT_EQ(file.substr(20, 10), std::string("c:\\tarnek\0", 10));
  EXPECT_EQ(u32(kSoundSizeAt), 56u);
  // The last of the fourteen switches, at 34 + 52 = 86; the next field starts right behind it at
  // 90.
  EXPECT_EQ(u32(kSoundAt + 13 * 4), 1u);
  EXPECT_EQ(u32(kPrefsSizeAt), 924u);
  EXPECT_EQ(u32(kScreenAt), 1u);
  EXPECT_EQ(u32(kTypeAt), 1u);
  EXPECT_EQ(u32(kShoeAt), 52u);
  EXPECT_EQ(u32(kHistoryAt), 1u);
  // The count follows the 8 link bytes, the from byte and the index byte.
  EXPECT_EQ(static_cast<unsigned char>(file[kHistoryAt + 4 + 10]), 1);  // the record's count
  // 1046 + 24m + the piles' 8 + 12c each.
  EXPECT_EQ(file.size(), 1046u + 24u + (8u + 12u) + 8u + (8u + 12u));
  // The closing words are addressed from the end, since the piles before them vary in length. They
  // are part of the fixed 1046 bytes: 1034 up to the end of the move count plus these 12. With one
  // move and two cards the file has 1046 + 24 + 20 + 8 + 20 = 1118 bytes.
  EXPECT_EQ(u32(file.size() - 12), 1u);
  EXPECT_EQ(u32(file.size() - 8), static_cast<std::uint32_t>(-3));
  EXPECT_EQ(u32(file.size() - 4), 61u);
  // The install folder and the preferences sit between, whatever their content.
  EXPECT_EQ(std::memcmp(file.data() + kPrefsAt, &content.prefs, 924), 0);

  const SavedGameRead back = DecodeSavedGame(file, 1, t.shoe, t.slots);
  ASSERT_EQ(back.problem, SavedGameProblem::None);
  EXPECT_EQ(back.piles[2].CardAt(0).rank, RankKing);
  EXPECT_EQ(back.moves[0].extra, 7u);
  EXPECT_EQ(back.restartPending, 1);
}

// Each case takes a new fixture, does one kind of damage, and expects the reason that belongs to
// the damaged field, not just a refusal.
TEST(SavedGame, DamagedFieldsAreRefusedWithTheirReason) {
  // 1030 + 4 + 72 = 1106, behind the three move records.
  const std::size_t pilesAt = kHistoryAt + 4 + 3 * 24;
  // Skips the stock (8 + 2 cards of 12), the waste (8 + 1 card) and the column's own 8-byte head:
  // 1106 + 32 + 20 + 8 = 1166.
  const std::size_t columnCardsAt = pilesAt + (8 + 24) + (8 + 12) + 8;
  struct Case {
    const char* name;
    // A std::function rather than a plain function pointer, because some of the lambdas capture
    // the two offsets above.
    std::function<void(std::string&)> damage;
    SavedGameProblem problem;
  };
  // Several rows sit just past a limit: 14 cards in a column for 13, a window of 25 in a waste for
  // 24, a shoe of 53. A shoe of 4 is too small because the fixture has 2 + 1 + 2 = 5 cards on the
  // table. Game number 2 is another game, while 11 is no game and gives the same reason as a
  // missing mark.
  const Case cases[] = {
      {"no format mark", [](std::string& f) { f[7] = 0x40; }, SavedGameProblem::NotThisGame},
      {"another game", [](std::string& f) { Patch32(f, 8, 2); }, SavedGameProblem::OtherGame},
      {"no game at all", [](std::string& f) { Patch32(f, 8, 11); }, SavedGameProblem::NotThisGame},
      {"folder length 0", [](std::string& f) { Patch32(f, kLengthAt, 0); },
       SavedGameProblem::BadInstallDir},
      {"folder length 17", [](std::string& f) { Patch32(f, kLengthAt, 17); },
       SavedGameProblem::BadInstallDir},
      {"folder unterminated", [](std::string& f) { f[29] = 'x'; }, SavedGameProblem::BadInstallDir},
      {"folder zero inside", [](std::string& f) { f[22] = '\0'; }, SavedGameProblem::BadInstallDir},
      {"sound block 55", [](std::string& f) { Patch32(f, kSoundSizeAt, 55); },
       SavedGameProblem::SoundFlags},
      {"sound switch 2", [](std::string& f) { Patch32(f, kSoundAt + 8, 2); },
       SavedGameProblem::SoundFlags},
      {"preferences 923", [](std::string& f) { Patch32(f, kPrefsSizeAt, 923); },
       SavedGameProblem::Preferences},
      {"card back 9", [](std::string& f) { Patch32(f, kPrefsAt + 8, 9); },
       SavedGameProblem::Preferences},
      {"talon 99", [](std::string& f) { Patch32(f, kPrefsAt + 88, 99); },
       SavedGameProblem::Preferences},
      {"deck path unterminated",
       [](std::string& f) { std::memset(f.data() + kPrefsAt + 404, 'a', 260); },
       SavedGameProblem::Preferences},
      {"screen state 2", [](std::string& f) { Patch32(f, kScreenAt, 2); },
       SavedGameProblem::GlobalState},
      {"game type 3", [](std::string& f) { Patch32(f, kTypeAt, 3); }, SavedGameProblem::GameType},
      {"shoe count 0", [](std::string& f) { Patch32(f, kShoeAt, 0); }, SavedGameProblem::Cards},
      {"shoe count 53", [](std::string& f) { Patch32(f, kShoeAt, 53); }, SavedGameProblem::Cards},
      {"shoe smaller than the table", [](std::string& f) { Patch32(f, kShoeAt, 4); },
       SavedGameProblem::Cards},
      {"move from a foreign pile", [](std::string& f) { f[kHistoryAt + 4 + 8] = 24; },
       SavedGameProblem::Moves},
      {"move to no pile",
       [](std::string& f) { f[kHistoryAt + 4 + 24 + 16] = static_cast<char>(0xFF); },
       SavedGameProblem::Moves},
      {"move of 200 cards", [](std::string& f) { f[kHistoryAt + 4 + 10] = static_cast<char>(200); },
       SavedGameProblem::Moves},
      {"more moves than the file holds", [](std::string& f) { Patch32(f, kHistoryAt, 1000000); },
       SavedGameProblem::Moves},
      {"pile over its capacity", [&](std::string& f) { Patch32(f, pilesAt + 32 + 20 + 4, 14); },
       SavedGameProblem::Cards},
      {"negative window",
       [&](std::string& f) { Patch32(f, pilesAt, static_cast<std::uint32_t>(-1)); },
       SavedGameProblem::Cards},
      {"window over capacity", [&](std::string& f) { Patch32(f, pilesAt + 32, 25); },
       SavedGameProblem::Cards},
      {"card id 52", [&](std::string& f) { f[columnCardsAt + 1] = 52; }, SavedGameProblem::Cards},
      {"deck 2", [&](std::string& f) { f[columnCardsAt] = 2; }, SavedGameProblem::Cards},
      {"rank disagrees with id", [&](std::string& f) { Patch32(f, columnCardsAt + 4, 3); },
       SavedGameProblem::Cards},
      {"a card twice",
       [&](std::string& f) {
         // Turns the column's first card into id 40, which already lies on the waste. Rank (40 %
         // 13 = 1) and suit (40 / 13 = 3) are changed with it, or the card would be refused for
         // disagreeing with its id and the check for duplicates would not be reached.
         f[columnCardsAt + 1] = 40;
         Patch32(f, columnCardsAt + 4, 1);
         Patch32(f, columnCardsAt + 8, 3);
       },
       SavedGameProblem::Cards},
      {"score missing", [](std::string& f) { f.resize(f.size() - 8); }, SavedGameProblem::Score},
      {"seconds missing", [](std::string& f) { f.resize(f.size() - 2); }, SavedGameProblem::Score},
      {"negative seconds",
       [](std::string& f) { Patch32(f, f.size() - 4, static_cast<std::uint32_t>(-5)); },
       SavedGameProblem::Score},
  };
  Table t;
  for (const Case& c : cases) {
    std::string file = Fixture();
    c.damage(file);
    EXPECT_EQ(DecodeSavedGame(file, 1, t.shoe, t.slots).problem, c.problem) << c.name;
  }
}

// In a one-deck game a card may carry deck 0 or deck 1, while deck 2 is refused in the test above.
TEST(SavedGame, LessonCardsOfDeckOneAreTheProgramsOwn) {
  std::string file = Fixture();
  const std::size_t columnCardsAt = kHistoryAt + 4 + 3 * 24 + (8 + 24) + (8 + 12) + 8;
  file[columnCardsAt] = 1;
  // The deck byte of the second card, one 12-byte card further on.
  file[columnCardsAt + 12] = 1;
  Table t;
  EXPECT_EQ(DecodeSavedGame(file, 1, t.shoe, t.slots).problem, SavedGameProblem::None);
}

// A file of the same table with empty stock and waste, no moves, and the given column cards
// (deck, id, rank, suit), for a shoe of `shoeCount` cards.
std::string FileWithColumn(const std::vector<std::array<int, 4>>& cards, int shoeCount) {
  Bytes b;
  const unsigned char mark[8] = {0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xEC, 0x3F};
  b.Raw(mark, 8).U32(1).U32(1234).U32(10).Raw("c:\\tarnek", 10);
  b.U32(56).Zeros(56);
  Preferences prefs;
  b.U32(924).Raw(&prefs, 924);
  b.U32(1).U32(1).U32(static_cast<std::uint32_t>(shoeCount));
  b.U32(0);
  // Stock and waste each have a window of 1 and no cards.
  b.U32(1).U32(0).U32(1).U32(0);
  b.U32(13).U32(static_cast<std::uint32_t>(cards.size()));
  for (const auto& [deck, id, rank, suit] : cards) {
    for (int v : {deck, id, 1, 0}) b.data.push_back(static_cast<char>(v));
    // Rank and suit come from the caller instead of being worked out from the id, so a test can
    // give a short shoe's numbering or a pair that does not fit.
    b.U32(static_cast<std::uint32_t>(rank)).U32(static_cast<std::uint32_t>(suit));
  }
  b.U32(0).U32(0).U32(0);
  return b.data;
}

TEST(SavedGame, AShortShoeOfAceToTenTakesExactlyItsOwnCards) {
  Table t;
  // One deck of 40 cards with ten ranks to a suit. Ids are then split by 10, not 13: id 19 is rank
  // 9 of suit 1.
  t.shoe.Init(1, 40, 10);
  // Every card the 40-card shoe deals: ids 0 to 39, rank id % 10 (Ace to Ten), suit id / 10.
  for (int id = 0; id < 40; ++id) {
    EXPECT_EQ(DecodeSavedGame(FileWithColumn({{0, id, id % 10, id / 10}}, 40), 1, t.shoe, t.slots)
                  .problem,
              SavedGameProblem::None)
        << id;
  }
  struct Refused {
    const char* name;
    std::array<int, 4> card;
  };
  // Each row isolates one rule. Id 40 has the rank and suit that division by 10 gives, so the
  // shoe's size alone rules it out. Id 19 with rank 6 is right for a full deck (19 % 13) but wrong
  // here, where the rank must be 9.
  for (const Refused& r : {
           Refused{"an id past the shoe", {0, 40, 0, 4}},
           Refused{"a Jack", {0, 10, 10, 0}},
           Refused{"a King as a full deck numbers it", {0, 12, 12, 0}},
           Refused{"a Ten with a full deck's suit", {0, 19, 6, 1}},
           Refused{"a negative id", {0, -1, 0, 0}},
       }) {
    EXPECT_EQ(DecodeSavedGame(FileWithColumn({r.card}, 40), 1, t.shoe, t.slots).problem,
              SavedGameProblem::Cards)
        << r.name;
  }
  // A one-deck shoe holds each card once, whether a lesson (deck 1) or a deal (deck 0) made it.
  EXPECT_EQ(
      DecodeSavedGame(FileWithColumn({{0, 5, 5, 0}, {1, 5, 5, 0}}, 40), 1, t.shoe, t.slots).problem,
      SavedGameProblem::Cards);
  // The counterpart to the pair above: deck 1 is accepted again once the two ids differ.
  EXPECT_EQ(
      DecodeSavedGame(FileWithColumn({{1, 5, 5, 0}, {1, 6, 6, 0}}, 40), 1, t.shoe, t.slots).problem,
      SavedGameProblem::None);
}

TEST(SavedGame, AFileCutShortAnywhereIsRefused) {
  const std::string file = Fixture();
  Table t;
  // Tries each length from 0 to one byte short of the whole file. The reason depends on where the
  // cut falls, so the test asks just for some refusal.
  for (std::size_t n = 0; n < file.size(); ++n) {
    EXPECT_NE(DecodeSavedGame(file.substr(0, n), 1, t.shoe, t.slots).problem,
              SavedGameProblem::None)
        << n;
  }
}

TEST(SavedGame, MessagesCarryTheGamesName) {
  EXPECT_EQ(SavedGameProblemText(SavedGameProblem::NotThisGame, "Klondike"),
            "Sorry, there was a problem loading your game.\n"
            "You can only select a Klondike game file now.");
  EXPECT_EQ(
      SavedGameProblemText(SavedGameProblem::GameType, "Golf"),
      "Sorry, there was a problem loading your game.\nYou can only load a Golf game file now.");
  // The text for a bad score names no game, although a name is passed in.
  EXPECT_EQ(SavedGameProblemText(SavedGameProblem::Score, "Golf"),
            "Sorry, there was a problem loading your game.\nError reading the saved game's score.");
  EXPECT_EQ(
      SwitchGameQuestion("Canfield"),
      "The game you have selected is a Canfield game.  Do you wish to switch to Canfield now?");
}

}  // namespace
