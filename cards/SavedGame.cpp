// The saved-game codec: the writer lays the fields out in their fixed order; the reader walks
// the same order over the whole file held in memory and checks every field where it enters,
// so that nothing of a damaged or foreign file can reach the running game.
#include "cards/SavedGame.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>
#include <utility>

#include "cards/BinaryIO.h"
#include "cards/Deck.h"
#include "cards/GameServices.h"

namespace {

// A cursor over the file's bytes; a read past the end fails and leaves the value alone.
class Reader {
 public:
  // Keeps a view and no copy, so the caller's bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : data(bytes) {}

  bool Bytes(void* out, std::size_t n) {
    // Compares with what is left instead of adding pos and n, a sum that could wrap. With 10 bytes
    // and pos at 8, a request for 4 finds 2 left and fails with pos unmoved.
    if (data.size() - pos < n) return false;
    std::memcpy(out, data.data() + pos, n);
    pos += n;
    return true;
  }
  bool I32(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!U32(raw)) return false;
    value = static_cast<std::int32_t>(raw);
    return true;
  }
  bool U32(std::uint32_t& value) {
    unsigned char raw[4];
    if (!Bytes(raw, 4)) return false;
    value = binio::LoadU32(raw);
    return true;
  }
  // The rest of the file as a stream, for the record readers of the history and the piles.
  std::istringstream Rest() const {
    // The stream gets its own copy of the bytes, so reading from it does not move pos; the caller
    // has to call Advance afterwards.
    return std::istringstream(std::string(data.substr(pos)), std::ios::binary);
  }
  // n counts from where Rest began, not from the start of the file. pos must not pass the end, or
  // the subtraction in Bytes would wrap.
  void Advance(std::streamoff n) { pos += static_cast<std::size_t>(n); }

 private:
  std::string_view data;
  std::size_t pos = 0;
};

// Relies on the game ids being contiguous between these two. Decode uses it to tell another game's
// file from one that names no game.
bool ValidGameId(std::int32_t id) { return id >= GameKlondike && id <= GameFrenchRevolution; }

// A card of the shoe as this program deals it: the lessons deal deck number 1 from a one-deck
// shoe, so deck 1 is always accepted.
bool IsDealtCard(const TCCard& card, const TCDeck& shoe) {
  const int decks = std::max<int>(shoe.numDecks, 2);
  // ranksPerSuit is tested first because the later terms divide by it. Rank and suit must follow
  // from the id: with 13 ranks, id 27 must carry rank 1 and suit 2.
  return shoe.ranksPerSuit > 0 && card.deck >= 0 && card.deck < decks && card.id >= 0 &&
         card.id < shoe.cardsPerDeck && card.rank == card.id % shoe.ranksPerSuit &&
         card.suit == card.id / shoe.ranksPerSuit && card.faceUp <= 1;
}

// Appends one loaded pile for each stored slot, in slot order. Records are matched to piles by
// position, so the slots must come in the order in which the piles were written.
SavedGameProblem ReadPiles(Reader& reader, const TCDeck& shoe, std::span<const SavedPileSlot> slots,
                           std::int32_t shoeCount, std::vector<TCPile>& piles) {
  std::istringstream in = reader.Rest();
  std::set<std::pair<int, int>> seen;
  std::int32_t held = 0;
  for (const SavedPileSlot& slot : slots) {
    if (!slot.stored) continue;
    // Loading into a copy leaves the running game's pile as it was if the file is refused.
    TCPile pile = *slot.pile;
    if (pile.Load(in, nullptr) != PileLoadResult::Ok) return SavedGameProblem::Cards;
    if (pile.visibleCount > pile.capacity) return SavedGameProblem::Cards;
    // Starts afresh for each pile, so a backup may repeat cards of the table but not hold one
    // twice itself; seen spans the piles that are not copies.
    std::set<std::pair<int, int>> inCopy;
    for (std::int32_t i = 0; i < pile.Count(); ++i) {
      const TCCard& card = pile.CardAt(i);
      if (!IsDealtCard(card, shoe)) return SavedGameProblem::Cards;
      // In a one-deck shoe a lesson's deck 1 names the same cards as a deal's deck 0.
      const int deck = shoe.numDecks <= 1 ? 0 : card.deck;
      // emplace reports false for a pair already present. In a one-deck shoe, id 5 of deck 0 and
      // id 5 of deck 1 both become (0, 5), and the second is refused.
      if (!(slot.copy ? inCopy : seen).emplace(deck, card.id).second) {
        return SavedGameProblem::Cards;
      }
    }
    if (!slot.copy) held += pile.Count();
    piles.push_back(std::move(pile));
  }
  // Fewer cards than the shoe count are accepted, more are not; copies were left out of the sum.
  if (held > shoeCount) return SavedGameProblem::Cards;
  reader.Advance(in.tellg());
  return SavedGameProblem::None;
}

SavedGameProblem ReadMoves(Reader& reader, std::span<const SavedPileSlot> slots,
                           std::vector<TCMove>& moves) {
  std::istringstream in = reader.Rest();
  TCMoveHistory history;
  if (!history.Load(in)) return SavedGameProblem::Moves;
  // Searches the slots that are not stored as well, since a record may name such a pile. -1 marks
  // an id that no slot has.
  auto capacityOf = [&slots](int id) -> int {
    for (const SavedPileSlot& slot : slots) {
      if (slot.id == id) return slot.pile->capacity;
    }
    return -1;
  };
  // Going from oldest to newest lets the caller rebuild the history by pushing the records in the
  // order of the vector.
  for (const TCMove* move = history.Oldest(); move != nullptr; move = move->Newer()) {
    const int fromRoom = capacityOf(move->from);
    const int toRoom = capacityOf(move->to);
    if (fromRoom < 0 || toRoom < 0) return SavedGameProblem::Moves;
    // A move must fit both piles: 14 cards between piles with room for 13 are refused.
    if (move->count > 52 || move->count > fromRoom || move->count > toRoom) {
      return SavedGameProblem::Moves;
    }
    // history ends with this function, so the records are copied out rather than pointed to.
    TCMove copy;
    move->CopyTo(copy);
    moves.push_back(copy);
  }
  reader.Advance(in.tellg());
  return SavedGameProblem::None;
}

SavedGameProblem ReadSettings(Reader& reader, SavedGameRead& out) {
  std::uint32_t n = 0;
  // n includes the terminating zero, so 1 means an empty text. The upper limit has to be checked
  // before the read below, which puts n bytes into text.
  if (!reader.U32(n) || n < 1 || n > kSavedInstallDirMax) return SavedGameProblem::BadInstallDir;
  char text[kSavedInstallDirMax] = {};
  // The zero must be the last byte and the first one: for n = 4, three characters and a zero pass,
  // but a zero in the second byte gives a length of 1 and is refused.
  if (!reader.Bytes(text, n) || text[n - 1] != '\0' || std::strlen(text) != n - 1) {
    return SavedGameProblem::BadInstallDir;
  }
  std::memcpy(out.installDir, text, sizeof text);

  std::uint32_t size = 0;
  if (!reader.U32(size) || size != kSavedSoundBlockSize) return SavedGameProblem::SoundFlags;
  for (std::int32_t& flag : out.soundSwitches) {
    if (!reader.I32(flag) || (flag != 0 && flag != 1)) return SavedGameProblem::SoundFlags;
  }

  std::array<std::uint8_t, kPreferencesSize> block{};
  // The size is compared before Bytes uses it, because block has room for exactly one record.
  if (!reader.U32(size) || size != kSavedPreferencesSize || !reader.Bytes(block.data(), size)) {
    return SavedGameProblem::Preferences;
  }
  Preferences prefs;
  std::memcpy(&prefs, block.data(), kPreferencesSize);
  // The winner's name stays the running program's, so whatever the file holds there is moot.
  std::memset(prefs.WinnerName, 0, sizeof prefs.WinnerName);
  // A single corrected field refuses the file. The name was cleared beforehand so that a missing
  // terminator in it cannot count.
  if (SanitizePreferences(prefs) != 0) return SavedGameProblem::Preferences;
  out.prefs = prefs;
  return SavedGameProblem::None;
}

// Reads the fields in the order EncodeSavedGame writes them, and the first one that fails decides
// the problem. A change to the order or width of a field has to be made in both.
SavedGameProblem Decode(Reader& reader, std::int32_t gameId, const TCDeck& shoe,
                        std::span<const SavedPileSlot> slots, SavedGameRead& out) {
  std::array<std::uint8_t, 8> mark{};
  const bool marked = reader.Bytes(mark.data(), mark.size()) && mark == kSavedGameMark;
  if (!marked || !reader.I32(out.fileGameId)) return SavedGameProblem::NotThisGame;
  // fileGameId is already in out at this point, so the caller can name the other game when it
  // offers to switch.
  if (out.fileGameId != gameId) {
    return ValidGameId(out.fileGameId) ? SavedGameProblem::OtherGame
                                       : SavedGameProblem::NotThisGame;
  }
  if (!reader.U32(out.seed)) return SavedGameProblem::BadInstallDir;
  if (SavedGameProblem p = ReadSettings(reader, out); p != SavedGameProblem::None) return p;

  std::int32_t screenState = 0;
  if (!reader.I32(screenState) || screenState != ScreenGame) return SavedGameProblem::GlobalState;
  std::int32_t gameType = 0;
  if (!reader.I32(gameType) || gameType != gameId) return SavedGameProblem::GameType;
  // Checked before the piles are read, because ReadPiles takes this count as the upper limit for
  // the cards on the table.
  if (!reader.I32(out.shoeCount) || out.shoeCount <= 0 || out.shoeCount > shoe.Count()) {
    return SavedGameProblem::Cards;
  }
  if (SavedGameProblem p = ReadMoves(reader, slots, out.moves); p != SavedGameProblem::None) {
    return p;
  }
  if (SavedGameProblem p = ReadPiles(reader, shoe, slots, out.shoeCount, out.piles);
      p != SavedGameProblem::None) {
    return p;
  }
  if (!reader.I32(out.restartPending)) return SavedGameProblem::Score;
  // Any non-zero value is reduced to 1.
  out.restartPending = out.restartPending != 0 ? 1 : 0;
  // The score may be negative; the seconds may not.
  if (!reader.I32(out.score) || !reader.I32(out.seconds)) return SavedGameProblem::Score;
  if (out.seconds < 0) return SavedGameProblem::Score;
  return SavedGameProblem::None;
}

}  // namespace

// Writes the values without checking them, so the content must already satisfy the rules in Decode
// for the file to load again.
std::string EncodeSavedGame(const SavedGameContent& content) {
  std::ostringstream out(std::ios::binary);
  out.write(reinterpret_cast<const char*>(kSavedGameMark.data()), kSavedGameMark.size());
  binio::WriteI32(out, content.gameId);
  binio::WriteU32(out, content.seed);
  // Leaves room for the zero: a folder of 20 characters is cut to 15 and stored with the length
  // 16.
  const std::string dir = content.installDir.substr(0, kSavedInstallDirMax - 1);
  binio::WriteU32(out, static_cast<std::uint32_t>(dir.size() + 1));
  out.write(dir.c_str(), static_cast<std::streamsize>(dir.size() + 1));
  binio::WriteU32(out, kSavedSoundBlockSize);
  for (std::int32_t flag : content.soundSwitches) binio::WriteI32(out, flag);
  binio::WriteU32(out, kSavedPreferencesSize);
  const auto prefs = PreferencesToBytes(content.prefs);
  out.write(reinterpret_cast<const char*>(prefs.data()),
            static_cast<std::streamsize>(prefs.size()));
  binio::WriteI32(out, content.screenState);
  binio::WriteI32(out, content.gameType);
  binio::WriteI32(out, content.shoeCount);
  if (content.history != nullptr) {
    content.history->Save(out);
  } else {
    binio::WriteI32(out, 0);
  }
  // The order of the piles is part of the format, as DecodeSavedGame expects them in the order of
  // its stored slots.
  for (const TCPile* pile : content.piles) pile->Save(out);
  binio::WriteI32(out, content.restartPending);
  binio::WriteI32(out, content.score);
  binio::WriteI32(out, content.seconds);
  return std::move(out).str();
}

SavedGameRead DecodeSavedGame(std::string_view bytes, std::int32_t gameId, const TCDeck& shoe,
                              std::span<const SavedPileSlot> slots) {
  SavedGameRead out;
  Reader reader(bytes);
  // After a refusal out may be partly filled, so apart from fileGameId for another game's file its
  // fields count only when problem is None.
  out.problem = Decode(reader, gameId, shoe, slots, out);
  return out;
}

// Gives an empty text for None, and a null gameName is treated as an empty name. The problems that
// share a case are told to the player in the same words.
std::string SavedGameProblemText(SavedGameProblem problem, const char* gameName) {
  const std::string name = gameName != nullptr ? gameName : "";
  std::string reason;
  switch (problem) {
    case SavedGameProblem::None:
      return {};
    case SavedGameProblem::OtherGame:
    case SavedGameProblem::NotThisGame:
      reason = "You can only select a " + name + " game file now.";
      break;
    case SavedGameProblem::BadInstallDir:
    case SavedGameProblem::GlobalState:
      reason = "Version mismatch - invalid global state";
      break;
    case SavedGameProblem::SoundFlags:
      reason = "Version mismatch - Sound flags";
      break;
    case SavedGameProblem::Preferences:
      reason = "Version mismatch - preferences changed";
      break;
    case SavedGameProblem::GameType:
      reason = "You can only load a " + name + " game file now.";
      break;
    case SavedGameProblem::Cards:
      reason = "The cards in the file are invalid.";
      break;
    case SavedGameProblem::Moves:
      reason = "The undo moves in the file are invalid.";
      break;
    case SavedGameProblem::Score:
      reason = "Error reading the saved game's score.";
      break;
  }
  return "Sorry, there was a problem loading your game.\n" + reason;
}

std::string SwitchGameQuestion(const char* fileGameName) {
  const std::string name = fileGameName != nullptr ? fileGameName : "";
  return "The game you have selected is a " + name + " game.  Do you wish to switch to " + name +
         " now?";
}
