// Deckforge: wraps JPEG card sheets into deck files next to them.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace deckforge {

// The deck file name for a JPEG: the file's own name cut at its first ".jp" and given the
// deck extension ("sheet.jpg" -> "sheet.tc"), in the same folder. Only the last path component
// is searched, in any case ("x.JPG" -> "x.tc"). No value when the file name holds no ".jp".
std::optional<std::string> OutputNameFor(const std::string& inputPath);

// Why a picture cannot be a card sheet, or an empty text when it is a readable 1232x528 JPEG.
std::string CheckCardSheet(const std::vector<unsigned char>& jpeg);

// Runs the command line: the processing texts go to `out`, the message of each failure (with its
// reason) to `err`. "--" ends the options. The result is 0 when every file was converted (or
// there was nothing to do), 1 when at least one failed.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace deckforge
