// Profile (.ini) files: the private-profile semantics, checked against Python's configparser and
// crudini as second readers and writers of the same files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/ProfileFile.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// The buffer starts full of x, so the text can end only at a zero the call wrote. The length up to
// that zero must equal the returned count, which therefore leaves the zero out.
std::string Read(const char* section, const char* key, const char* def, const std::string& file,
                 std::uint32_t size = 160) {
  std::vector<char> buffer(size + 1, 'x');
  const std::uint32_t n = GetPrivateProfileString(section, key, def, buffer.data(), size, file);
  EXPECT_EQ(std::string(buffer.data()).size(), n);
  return std::string(buffer.data(), n);
}

// Every (section, key, value) that configparser reads from the file, one per line.
std::map<std::string, std::string> ConfigParser(const fs::path& file) {
  const fs::path out = testsupport::NewScratchFolder() / "parsed.txt";
  // With interpolation off, a percent sign in a value stays literal, and strict=False accepts
  // repeated keys. The script stands in single quotes for the shell, so it uses only double quotes
  // itself; the two paths arrive as sys.argv[1] and sys.argv[2].
  const std::string command =
      "python3 -c 'import configparser,sys\n"
      "p=configparser.ConfigParser(interpolation=None,strict=False)\n"
      "p.read(sys.argv[1],encoding=\"utf-8\")\n"
      "o=open(sys.argv[2],\"w\")\n"
      "for s in p.sections():\n"
      "  for k,v in p.items(s,raw=True): o.write(s+\"\\t\"+k+\"\\t\"+v+\"\\n\")\n' '" +
      file.string() + "' '" + out.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::map<std::string, std::string> entries;
  std::ifstream in(out);
  for (std::string line; std::getline(in, line);) {
    // The last tab parts the value from the rest, so section and key together form the map key:
    // "Golf", tab, "scores" leads to "-5 3". A value must hold no tab for this to work.
    const std::size_t tab = line.rfind('\t');
    entries[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return entries;
}

TEST(ProfileFile, BareNamesLiveInTheConfigFolderAndPathsAreMapped) {
  EXPECT_EQ(ProfilePath("tarnek.ini"), ConfigFolder() / "tarnek.ini");
  EXPECT_EQ(ProfilePath("c:\\tarnek\\VLScore.ini"), DataFolder() / "VLScore.ini");

  // The default comes back exactly as given: a value that looks like a path is not mapped, only
  // the file's name is.
  EXPECT_EQ(Read("Tarnek's Vellora", "installDir", "c:\\tarnek", "tarnek.ini", 256), "c:\\tarnek");
  EXPECT_FALSE(fs::exists(ConfigFolder() / "tarnek.ini"));  // reading creates nothing
  ASSERT_TRUE(
      WritePrivateProfileString("Tarnek's Vellora", "installDir", "c:\\tarnek", "tarnek.ini"));
  // The default is empty here, so the expected text can come only from the file, found without
  // regard to case.
  EXPECT_EQ(Read("TARNEK'S VELLORA", "INSTALLDIR", "", "tarnek.ini"), "c:\\tarnek");
  EXPECT_EQ(ReadWholeFile(ConfigFolder() / "tarnek.ini").value_or(""),
            "[Tarnek's Vellora]\ninstallDir=c:\\tarnek\n");
}

TEST(ProfileFile, KeysAndValuesFollowTheWindowsRules) {
  const std::string file = (testsupport::NewScratchFolder() / "rules.ini").string();
  std::ofstream(file, std::ios::binary)
      << "; a comment\r\n[Klondike]\r\n  Scores =  10 20 30   \r\nTimes=\"quoted\"\r\n"
         "Dup=first\r\nDup=second\r\n\r\n[Other]\r\nScores=other\r\n";
  // The spaces around the key and the value are not part of either, so "  Scores =  10 20 30   "
  // gives "10 20 30".
  EXPECT_EQ(Read("klondike", "scores", "", file), "10 20 30");
  EXPECT_EQ(Read("Klondike", "Times", "", file), "quoted");
  EXPECT_EQ(Read("Klondike", "Dup", "", file), "first");
  EXPECT_EQ(Read("Klondike", "Missing", "dflt", file), "dflt");
  EXPECT_EQ(Read("Nope", "Scores", "", file), "");
  // Cut to the buffer: size - 1 characters and the zero.
  EXPECT_EQ(Read("Klondike", "Scores", "", file, 5), "10 2");

  // Rewriting keeps the key's spelling and place; a new key goes after the section's last line.
  ASSERT_TRUE(WritePrivateProfileString("KLONDIKE", "SCORES", "1 2 ", file));
  ASSERT_TRUE(WritePrivateProfileString("klondike", "New", "v", file));
  // Each carriage return or line feed in a value becomes one space, so "\r\n" leaves two.
  // "[Forged]" thus stays inside the value of k and cannot start a section.
  ASSERT_TRUE(WritePrivateProfileString("Fresh", "k", "line\r\n[Forged]\nx=1", file));
  // Rewriting turns every line end into a plain "\n" and keeps comments, repeated keys and quotes.
  // New lands before the blank line that parts the sections, and Fresh gets a blank line of its
  // own.
  EXPECT_EQ(ReadWholeFile(file).value_or(""),
            "; a comment\n[Klondike]\nScores=1 2 \nTimes=\"quoted\"\nDup=first\nDup=second\n"
            "New=v\n\n[Other]\nScores=other\n\n[Fresh]\nk=line  [Forged] x=1\n");
}

TEST(ProfileFile, WholeSectionsAreReadAndReplaced) {
  const std::string file = (testsupport::NewScratchFolder() / "VLScore.ini").string();
  // The length must be given, since a plain C string would stop at the first zero. The 41
  // characters take in the literal's own closing zero after the two written out.
  const std::string names = std::string("Winner0=Ann\0Winner1=Bob\0Winner2=Winner\0\0", 41);
  ASSERT_TRUE(WritePrivateProfileSection("KlondikeNames", names, file));
  ASSERT_TRUE(WritePrivateProfileString("Klondike", "Scores", "300 200 ", file));

  char buffer[300];
  std::uint32_t n = GetPrivateProfileSection("klondikenames", buffer, sizeof buffer, file);
  // The lines take 12, 12 and 15 bytes with their zeros, which makes 39; the zero that closes the
  // list is not counted.
  EXPECT_EQ(n, 39u);
  EXPECT_EQ(std::string(buffer, n + 1), names.substr(0, 40));
  EXPECT_EQ(buffer[n - 1], '\0');

  // Too small: cut at a line end, double zero, result size - 2.
  n = GetPrivateProfileSection("KlondikeNames", buffer, 20, file);
  EXPECT_EQ(n, 18u);
  EXPECT_EQ(std::string(buffer, 13), std::string("Winner0=Ann\0\0", 13));
  n = GetPrivateProfileSection("Missing", buffer, sizeof buffer, file);
  EXPECT_EQ(n, 0u);
  // Even an empty result ends in two zeros, so code that walks the list stops at once.
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], '\0');

  // The new content replaces the whole section: Winner1 and Winner2 go, while the section keeps
  // its place before Klondike.
  ASSERT_TRUE(WritePrivateProfileSection("KlondikeNames", std::string("Winner0=Cy\0\0", 12), file));
  EXPECT_EQ(ReadWholeFile(file).value_or(""),
            "[KlondikeNames]\nWinner0=Cy\n\n[Klondike]\nScores=300 200 \n");
}

TEST(ProfileFile, AnotherReaderSeesWhatWeWrote) {
  const fs::path file = testsupport::NewScratchFolder() / "VLScore.ini";
  const std::string path = file.string();
  std::string scores;
  for (int i = 0; i < 10; ++i) scores += "-999999 ";
  WritePrivateProfileSection("Klondike DrawNames",
                             std::string("Winner0=Ann Lee\0Winner1=O'Brien %d\0\0", 36), path);
  WritePrivateProfileString("Klondike Draw", "Scores", scores, path);
  WritePrivateProfileString("Klondike Draw", "Times", "0 0 0 ", path);
  WritePrivateProfileString("Golf", "Scores", "-5 3 ", path);
  const auto seen = ConfigParser(file);
  EXPECT_EQ(seen.size(), 5u);
  // configparser turns key names into lower case but leaves section names alone, hence "winner0"
  // after an unchanged section.
  EXPECT_EQ(seen.at("Klondike DrawNames\twinner0"), "Ann Lee");
  EXPECT_EQ(seen.at("Klondike DrawNames\twinner1"), "O'Brien %d");
  // configparser strips values, so the last of the 80 characters, a space, is absent from what it
  // reads.
  EXPECT_EQ(seen.at("Klondike Draw\tscores"), scores.substr(0, scores.size() - 1));
  EXPECT_EQ(seen.at("Klondike Draw\ttimes"), "0 0 0");
  EXPECT_EQ(seen.at("Golf\tscores"), "-5 3");
}

TEST(ProfileFile, WeReadWhatAnotherWriterWrote) {
  const fs::path file = testsupport::NewScratchFolder() / "tarnek.ini";
  const std::string path = file.string();
  // The section name holds an apostrophe, so it stands in double quotes inside the shell command.
  // The third call adds to the first section after Other exists, which puts a key in the middle of
  // the file. The calls are chained with &&, so any failure shows in the exit status.
  const std::string command = "crudini --set '" + path + "' \"Tarnek's Vellora\" installDir " +
                              "'/home/ann/Music' && crudini --set '" + path +
                              "' Other key 'a = b' && crudini --set '" + path +
                              "' \"Tarnek's Vellora\" second 2";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(Read("tarnek's vellora", "installdir", "c:\\tarnek", path), "/home/ann/Music");
  // Only the first equals sign parts key from value; the second belongs to the value.
  EXPECT_EQ(Read("Other", "key", "", path), "a = b");
  EXPECT_EQ(Read("Tarnek's Vellora", "second", "", path), "2");
  // And crudini reads our change back.
  ASSERT_TRUE(WritePrivateProfileString("Tarnek's Vellora", "installDir", "c:\\tarnek", path));
  const std::string get =
      "crudini --get '" + path + "' \"Tarnek's Vellora\" installDir > '" + path + ".out'";
  ASSERT_EQ(std::system(get.c_str()), 0);
  EXPECT_EQ(ReadWholeFile(path + ".out").value_or(""), "c:\\tarnek\n");
}

}  // namespace
