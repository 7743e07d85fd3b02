// The mapping of stored Windows-style paths, path splitting, and whole-file writing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

TEST(Paths, FoldersFollowXdg) {
  EXPECT_EQ(ConfigFolder(), testsupport::ScratchDir() / "config" / "vellora");
  EXPECT_EQ(DataFolder(), testsupport::ScratchDir() / "data" / "vellora");
}

TEST(Paths, StoredPathsMapIntoTheDataFolder) {
  const fs::path data = DataFolder();
  const struct {
    const char* stored;
    fs::path real;
  } cases[] = {
      {"c:\\tarnek", data},
      {"C:\\Tarnek\\VLScore.ini", data / "VLScore.ini"},
      {"c:/tarnek/decks/my.tc", data / "decks" / "my.tc"},
      {"c:\\tarnekx\\a", data / "tarnekx" / "a"},
      {"d:\\cards\\my.tc", data / "cards" / "my.tc"},
      {"\\VLScore.ini", data / "VLScore.ini"},
      {"c:\\tarnek\\..\\..\\etc\\passwd", data / "etc" / "passwd"},
      {"c:\\tarnek\\.\\x\\\\y", data / "x" / "y"},
      {"/home/ann/decks/my.tc", "/home/ann/decks/my.tc"},
      {"songs\\a.mid", "songs/a.mid"},
  };
  for (const auto& c : cases) EXPECT_EQ(MapProgramPath(c.stored), c.real) << c.stored;
  EXPECT_LE(kInstallFolderToken.size() + 1, 16u);  // saved games hold it in 16 bytes
}

TEST(Paths, SplittingAcceptsBothSeparators) {
  EXPECT_EQ(FileNamePart("D:\\cards\\my.tc"), "my.tc");
  EXPECT_EQ(FolderPart("D:\\cards\\my.tc"), "D:\\cards\\");
  EXPECT_EQ(FileNamePart("/home/ann/x/song.mid"), "song.mid");
  EXPECT_EQ(FolderPart("/home/ann/x/song.mid"), "/home/ann/x/");
  EXPECT_EQ(FolderPart("mixed/a\\b.tc"), "mixed/a\\");
  EXPECT_EQ(FileNamePart("bare.tc"), "bare.tc");
  EXPECT_EQ(FolderPart("bare.tc"), "");
}

TEST(AtomicFile, WritesWholeAndSurvivesAnInterruptedWrite) {
  const fs::path dir = testsupport::NewScratchFolder();
  const fs::path file = dir / "sub" / "f.txt";
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "first");

  test::InterruptNextAtomicWrite();
  EXPECT_FALSE(WriteFileAtomically(file, "second"));
  // The old content is intact; the abandoned temporary file is beside it, never over it.
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "first");
  int others = 0;
  for (const auto& entry : fs::directory_iterator(dir / "sub")) others += entry.path() != file;
  EXPECT_EQ(others, 1);

  ASSERT_TRUE(WriteFileAtomically(file, "third"));
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "third");
  EXPECT_FALSE(ReadWholeFile(dir / "missing").has_value());
  EXPECT_FALSE(ReadWholeFile(file, 3).has_value());  // larger than allowed
}

}  // namespace
