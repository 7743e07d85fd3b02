// The deck file (".tc"): a 32-bit little-endian version word, then a JPEG card sheet byte for
// byte to the end of the file. Deckforge writes it and the game reads it; these constants are
// all the two programs share.
#pragma once

#include <cstddef>
#include <cstdint>

namespace deckfile {

constexpr std::uint32_t kVersionWritten = 1;
constexpr bool IsAcceptedVersion(std::uint32_t version) { return version == 0 || version == 1; }

constexpr int kSheetWidth = 1232;  // 14 columns of 88-pixel cards
constexpr int kSheetHeight = 528;  // 4 rows of 132-pixel cards
constexpr std::size_t kHeaderSize = 4;
// A card sheet is far smaller; anything larger is not a deck file.
constexpr std::size_t kMaxFileSize = 16u * 1024 * 1024;

constexpr const char* kExtension = "tc";

}  // namespace deckfile
