// Deck files: a version word, then a card sheet as a JPEG to the end of the file. A file is
// read whole into memory, and only when it is a regular file of a sensible size, so a path
// naming a FIFO or a device can neither hang the game nor fill its memory.
#include <vector>

#include "cards/BinaryIO.h"
#include "cards/Deck.h"
#include "cards/DeckFileFormat.h"
#include "platform/Files.h"

namespace {

bool ReadDeckFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  if (path.empty()) return false;
  return platform::ReadWholeFile(path, bytes, deckfile::kMaxFileSize) == platform::ReadResult::Ok;
}

// The picture of a deck file's content, or an empty span when the header is not one we read.
std::span<const std::uint8_t> PictureOf(std::span<const std::uint8_t> content) {
  if (content.size() < deckfile::kHeaderSize ||
      !deckfile::IsAcceptedVersion(binio::LoadU32(content.data()))) {
    return {};
  }
  return content.subspan(deckfile::kHeaderSize);
}

}  // namespace

int TCDeck::LoadBacksFromFile(const render::Surface& display, const std::string& path,
                              int defaultValue) {
  std::vector<std::uint8_t> bytes;
  if (!ReadDeckFile(path, bytes)) return -1;
  return DecodeAndCut(display, PictureOf(bytes), true, true, false) == 1 ? defaultValue : -1;
}

int TCDeck::LoadFacesFromFile(const render::Surface& display, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadDeckFile(path, bytes)) return 0;
  return DecodeAndCut(display, PictureOf(bytes), true, false, true) == 1 ? 1 : 0;
}

int TCDeck::LoadDeckFromFile(const render::Surface& display, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (!ReadDeckFile(path, bytes)) return -1;
  return LoadDeckFileContent(display, bytes);
}

int TCDeck::LoadDeckFileContent(const render::Surface& display,
                                std::span<const std::uint8_t> content) {
  return DecodeAndCut(display, PictureOf(content), true, true, true) == 1 ? 1 : -1;
}
