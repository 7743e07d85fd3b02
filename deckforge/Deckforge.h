// Deckforge: wraps JPEG card sheets into deck files next to them.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace deckforge {

// The deck file name for a JPEG: the file's own name cut at its first ".jp" and given the
// deck extension ("sheet.jpg" -> "sheet.tc"), in the same folder. Only the last path component
// is searched. No value when the file name holds no ".jp" (the search is case-sensitive).
std::optional<std::string> OutputNameFor(const std::string& inputPath);

// Why a picture cannot be a card sheet, or an empty text when it is a readable 1232x528 JPEG.
std::string CheckCardSheet(const std::vector<unsigned char>& jpeg);

// Runs the command line; messages go to `out`. The result is 0 when every file was converted,
// 1 when at least one failed, 2 for a usage error.
int Run(const std::vector<std::string>& args, std::ostream& out);

}  // namespace deckforge
