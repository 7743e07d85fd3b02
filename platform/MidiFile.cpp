// The Standard MIDI File check: the header chunk, then every track chunk event by event.
#include "platform/MidiFile.h"

#include <algorithm>

namespace platform {
namespace {

// Checks the bytes of a song front to back and gathers what the player needs to know about it.
// CheckMidiFile reads the header, then hands each track chunk to CheckTrack, which walks it with a
// Reader of its own and passes channel events on to NoteInstrument. The first fault ends the check
// through Fail, whose text reaches the caller. One Instruments object spans all tracks, so
// instruments stay unique across the whole song, and the caller's info is written only on success.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes_) : bytes(bytes_) {}
  std::size_t Left() const { return bytes.size() - pos; }
  bool Byte(std::uint8_t* value) {
    if (Left() < 1) return false;
    *value = bytes[pos++];
    return true;
  }
  bool Peek(std::uint8_t* value) const {
    if (Left() < 1) return false;
    *value = bytes[pos];
    return true;
  }
  // Big-endian read of at most four bytes; on failure neither the position nor the value changes.
  bool Big(int count, std::uint32_t* value) {
    if (Left() < static_cast<std::size_t>(count)) return false;
    *value = 0;
    for (int i = 0; i < count; ++i) *value = *value << 8 | bytes[pos++];
    return true;
  }
  // A variable-length quantity of at most four bytes, as the format allows.
  bool Vlq(std::uint32_t* value) {
    *value = 0;
    // Each byte adds seven bits: 0x81 0x48 gives 1 * 128 + 72 = 200. A fourth byte that still has
    // its top bit set fails.
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b = 0;
      if (!Byte(&b)) return false;
      *value = *value << 7 | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool Skip(std::size_t count) {
    if (Left() < count) return false;
    pos += count;
    return true;
  }
  // Does no bounds check of its own: the caller must first make sure that Left() is at least
  // count.
  std::span<const std::uint8_t> Take(std::size_t count) {
    const std::span<const std::uint8_t> part = bytes.subspan(pos, count);
    pos += count;
    return part;
  }

 private:
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

bool Fail(std::string* why, const char* text) {
  if (why != nullptr) *why = text;
  return false;
}

// Data bytes of a channel message of status `status`.
int ChannelDataBytes(std::uint8_t status) {
  // Program change (0xC) and channel pressure (0xD) carry one byte, the other channel messages
  // two.
  const int kind = status >> 4;
  return kind == 0xC || kind == 0xD ? 1 : 2;
}

constexpr int kPercussionChannel = 9;
constexpr int kPercussionBank = 128;

// Notes the instrument a program change selects.
struct Instruments {
  // Banks 0 to 128 with 128 programs each make 16512 entries; the highest index is 128 * 128 + 127
  // = 16511.
  std::vector<bool> seen = std::vector<bool>((kPercussionBank + 1) * 128);
  // Both pointers borrow fields of the caller's result, which must outlive this object.
  std::vector<int>* list = nullptr;
  std::uint16_t* defaultChannels = nullptr;
  std::uint16_t changed = 0;  // channels that have had a program change
};

void NoteInstrument(std::uint8_t status, const std::uint8_t* data, int* banks, Instruments* found) {
  const int channel = status & 0x0F;
  const auto bit = static_cast<std::uint16_t>(1u << channel);
  // Controller 0 selects the bank, which takes effect at the channel's next program change.
  if ((status >> 4) == 0xB && data[0] == 0) banks[channel] = data[1];
  // A note-on with velocity 0 is a release, so it does not count as playing.
  if ((status >> 4) == 0x9 && data[1] != 0 && (found->changed & bit) == 0) {
    *found->defaultChannels = static_cast<std::uint16_t>(*found->defaultChannels | bit);
  }
  if ((status >> 4) != 0xC) return;
  found->changed = static_cast<std::uint16_t>(found->changed | bit);
  std::vector<bool>* seen = &found->seen;
  std::vector<int>* instruments = found->list;
  const int bank = channel == kPercussionChannel ? kPercussionBank : banks[channel];
  // Bank 8 with program 5 gives 1029. Data bytes are below 128 by now, so the index stays inside
  // `seen`.
  const int instrument = bank * 128 + data[0];
  if (!(*seen)[static_cast<std::size_t>(instrument)]) {
    (*seen)[static_cast<std::size_t>(instrument)] = true;
    instruments->push_back(instrument);
  }
}

bool CheckTrack(std::span<const std::uint8_t> track, std::uint64_t* lastTick,
                Instruments* instruments, std::string* why) {
  Reader r(track);
  int banks[16] = {};
  std::uint8_t running = 0;
  std::uint64_t tick = 0;
  bool ended = false;
  while (r.Left() > 0) {
    // The end event must be the last thing in its chunk; even one byte after it fails the track.
    if (ended) return Fail(why, "Events after the end of a track");
    std::uint32_t delta = 0;
    if (!r.Vlq(&delta)) return Fail(why, "A damaged event time");
    tick += delta;
    std::uint8_t status = 0;
    // Only peeked at, because under running status this byte is already the event's first data
    // byte and must stay for the loop below.
    if (!r.Peek(&status)) return Fail(why, "A track ends inside an event");
    if (status & 0x80) {
      r.Byte(&status);
    } else if (running != 0) {
      status = running;
    } else {
      return Fail(why, "A data byte without a status");
    }
    if (status == 0xFF) {
      std::uint8_t type = 0;
      std::uint32_t length = 0;
      if (!r.Byte(&type) || !r.Vlq(&length) || !r.Skip(length)) {
        return Fail(why, "A damaged meta event");
      }
      if (type == 0x2F) ended = true;
      // Meta and system exclusive events cancel running status, so the next event must bring its
      // own status byte.
      running = 0;
    } else if (status == 0xF0 || status == 0xF7) {
      std::uint32_t length = 0;
      if (!r.Vlq(&length) || !r.Skip(length)) return Fail(why, "A damaged system exclusive event");
      running = 0;
    } else if (status >= 0xF0) {
      return Fail(why, "A system message inside a track");
    } else {
      std::uint8_t data[2] = {};
      for (int i = 0; i < ChannelDataBytes(status); ++i) {
        // A set top bit would be a new status byte inside the event; refusing it also keeps the
        // values usable as indices.
        if (!r.Byte(&data[i]) || (data[i] & 0x80)) return Fail(why, "A damaged channel event");
      }
      NoteInstrument(status, data, banks, instruments);
      running = status;
    }
  }
  // An empty chunk also fails here, since the loop never ran.
  if (!ended) return Fail(why, "A track without its end");
  *lastTick = std::max(*lastTick, tick);
  return true;
}

}  // namespace

bool CheckMidiFile(std::span<const std::uint8_t> bytes, MidiFileInfo* info, std::string* why) {
  if (bytes.size() > kMaxMidiFileBytes) return Fail(why, "The song file is too large");
  Reader r(bytes);
  std::uint32_t id = 0, length = 0, format = 0, tracks = 0, division = 0;
  if (!r.Big(4, &id) || id != 0x4D546864u) return Fail(why, "Not a MIDI song (no MThd header)");
  // The order matters: length < 6 is ruled out before length - 6, which would otherwise wrap
  // around. Longer headers are accepted and their extra bytes skipped.
  if (!r.Big(4, &length) || length < 6 || !r.Big(2, &format) || !r.Big(2, &tracks) ||
      !r.Big(2, &division) || !r.Skip(length - 6)) {
    return Fail(why, "A damaged MIDI header");
  }
  if (format > 2) return Fail(why, "An unknown MIDI file format");
  if (tracks == 0 || (format == 0 && tracks != 1))
    return Fail(why, "A MIDI file without its tracks");
  if (division == 0) return Fail(why, "A MIDI file without a time division");
  MidiFileInfo found;
  Instruments instruments;
  instruments.list = &found.instruments;
  instruments.defaultChannels = &found.defaultChannels;
  found.format = static_cast<int>(format);
  found.division = static_cast<int>(division);
  // Only track chunks count towards the header's number, and bytes after the last one are not
  // looked at. Each round consumes at least eight bytes, so the loop ends even when tracks are
  // lacking.
  while (found.trackCount < static_cast<int>(tracks)) {
    // The length is compared with what is left before Take, which relies on it.
    if (!r.Big(4, &id) || !r.Big(4, &length) || r.Left() < length) {
      return Fail(why, "A MIDI file that ends inside a chunk");
    }
    const std::span<const std::uint8_t> chunk = r.Take(length);
    // Chunks of other kinds are skipped, as the format asks.
    if (id != 0x4D54726Bu) continue;
    if (!CheckTrack(chunk, &found.lastTick, &instruments, why)) return false;
    ++found.trackCount;
  }
  if (info != nullptr) *info = found;
  return true;
}

}  // namespace platform
