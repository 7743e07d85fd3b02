// UTF-8 text, the encoding of every text the platform shows or takes in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Decodes the next UTF-8 code point at text[pos] and moves pos on; bad bytes give U+FFFD.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& pos);
void AppendUtf8(std::string& out, std::uint32_t codePoint);
// Number of code points.
std::size_t CodePointCount(std::string_view text);
// Byte offset of the index-th code point (the size for an index past the end).
std::size_t CodePointOffset(std::string_view text, std::size_t index);

}  // namespace platform
