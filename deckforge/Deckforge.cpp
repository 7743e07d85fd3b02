// The Deckforge command line: each named JPEG card sheet is checked and wrapped into a deck
// file beside it. The deck file is written whole or not at all (a unique temporary file in the
// same folder, then a rename).
#include "deckforge/Deckforge.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "cards/DeckFileFormat.h"

namespace deckforge {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxNameLength = 255;  // The name buffer of the deck format's tools.

const char kUsage[] =
    "Usage: deckforge FILE.jpg [FILE2.jpg ...]\n"
    "Wraps each JPEG card sheet (1232x528 pixels: 13 cards of 88x132 and a column of four\n"
    "backs, in rows of Spades, Hearts, Clubs and Diamonds) into a Vellora deck file beside it:\n"
    "sheet.jpg becomes sheet.tc. Load it in the game from Options, Decks.\n"
    "The exit status is 0 when every file was converted, 1 when one failed.\n";

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
  std::error_code error;
  // Only regular files: a FIFO or a device could block or never end.
  if (!fs::is_regular_file(path, error)) return false;
  const auto size = fs::file_size(path, error);
  if (error || size > deckfile::kMaxFileSize) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad() && bytes.size() <= deckfile::kMaxFileSize;
}

bool WriteDeckFile(const std::string& outputPath, const std::vector<unsigned char>& jpeg) {
  std::string temporary = outputPath + ".XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) return false;
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    std::remove(temporary.c_str());
    return false;
  }
  const unsigned char version[4] = {deckfile::kVersionWritten & 0xFF, 0, 0, 0};
  bool ok = std::fwrite(version, 1, 4, file) == 4;
  ok = ok && (jpeg.empty() || std::fwrite(jpeg.data(), 1, jpeg.size(), file) == jpeg.size());
  ok = (std::fclose(file) == 0) && ok;
  std::error_code error;
  if (ok) {
    fs::permissions(temporary,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read,
                    error);
    fs::rename(temporary, outputPath, error);
    ok = !error;
  }
  if (!ok) fs::remove(temporary, error);
  return ok;
}

// Converts one file; the result is whether it worked. Messages end with a line end except
// after the processing text of a file that converts.
bool ConvertOne(const std::string& name, std::ostream& out) {
  out << "Processing file " << name << " :  ";
  if (name.size() > kMaxNameLength) {
    out << "File name too long (at most " << kMaxNameLength << " characters)\n";
    return false;
  }
  std::vector<unsigned char> jpeg;
  if (!ReadWholeFile(name, jpeg)) {
    out << "Unable to open file " << name << "\n";
    return false;
  }
  const std::optional<std::string> outputName = OutputNameFor(name);
  if (!outputName) {
    out << "Source file must be a jpeg\n";
    return false;
  }
  const std::string problem = CheckCardSheet(jpeg);
  if (!problem.empty()) {
    out << "Not a card sheet: " << problem << "\n";
    return false;
  }
  if (!WriteDeckFile(*outputName, jpeg)) {
    out << "Unable to open output file " << *outputName << "\n";
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> OutputNameFor(const std::string& inputPath) {
  const std::size_t slash = inputPath.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = inputPath.find(".jp", nameStart);
  if (dot == std::string::npos) return std::nullopt;
  return inputPath.substr(0, dot + 1) + deckfile::kExtension;
}

int Run(const std::vector<std::string>& args, std::ostream& out) {
  if (args.empty()) {
    out << "SYNTAX: Deckforge filename1 [filename2] etc.\n";
    return 0;
  }
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  bool allConverted = true;
  bool lineOpen = false;
  for (const std::string& name : args) {
    const bool converted = ConvertOne(name, out);
    allConverted = allConverted && converted;
    lineOpen = converted;
  }
  if (lineOpen) out << "\n";
  return allConverted ? 0 : 1;
}

}  // namespace deckforge
