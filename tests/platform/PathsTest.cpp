// The mapping of stored Windows-style paths, path splitting, and whole-file writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// The test sets no environment itself, so it holds only when the scratch config and data folders
// are already in force before ConfigFolder and DataFolder are called.
TEST(Paths, FoldersFollowXdg) {
  EXPECT_EQ(ConfigFolder(), testsupport::ScratchDir() / "config" / "vellora");
  EXPECT_EQ(DataFolder(), testsupport::ScratchDir() / "data" / "vellora");
}

// Each stored path goes through both mappings. MapProgramPath may leave an absolute or relative
// Unix-style path outside the data folder, while MapDataPath puts the same path below it.
TEST(Paths, StoredPathsMapIntoTheDataFolder) {
  // `real` for a path of any kind (a deck file may lie anywhere), `own` for a path that must
  // name one of the program's own files (the score file), which never leaves the data folder.
  const fs::path data = DataFolder();
  // The install folder prefix matches in either case and with either separator, but only as a
  // whole name: c:\tarnekx\a keeps tarnekx and loses just the drive. Steps of ".", ".." and empty
  // names are dropped rather than resolved, so c:\tarnek\..\..\etc\passwd ends at etc/passwd under
  // the data folder. In the `real` column the relative ../../etc/passwd keeps its climbing steps.
  const struct {
    const char* stored;
    fs::path real, own;
  } cases[] = {
      {"c:\\tarnek", data, data},
      {"C:\\Tarnek\\VLScore.ini", data / "VLScore.ini", data / "VLScore.ini"},
      {"c:/tarnek/decks/my.tc", data / "decks" / "my.tc", data / "decks" / "my.tc"},
      {"c:\\tarnekx\\a", data / "tarnekx" / "a", data / "tarnekx" / "a"},
      {"d:\\cards\\my.tc", data / "cards" / "my.tc", data / "cards" / "my.tc"},
      {"\\VLScore.ini", data / "VLScore.ini", data / "VLScore.ini"},
      {"c:\\tarnek\\..\\..\\etc\\passwd", data / "etc" / "passwd", data / "etc" / "passwd"},
      {"c:\\tarnek\\.\\x\\\\y", data / "x" / "y", data / "x" / "y"},
      {"/home/ann/decks/my.tc", "/home/ann/decks/my.tc", data / "home/ann/decks/my.tc"},
      {"/dev/zero", "/dev/zero", data / "dev" / "zero"},
      {"songs\\a.mid", "songs/a.mid", data / "songs" / "a.mid"},
      {"../../etc/passwd", "../../etc/passwd", data / "etc" / "passwd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapProgramPath(c.stored), c.real) << c.stored;
    EXPECT_EQ(MapDataPath(c.stored), c.own) << c.stored;
  }
  // A path that already lies in the data folder is recognised and not nested a second time, unlike
  // /home/ann/decks/my.tc above, which is placed below it.
  EXPECT_EQ(MapDataPath((data / "x.ini").string()), data / "x.ini");
  // The two ".." steps after the data folder's own prefix are dropped, so the result stays
  // directly in that folder instead of two levels up.
  EXPECT_EQ(MapDataPath((data / ".." / ".." / "x.ini").string()), data / "x.ini");
  // The added one leaves room for a terminating zero, so the token itself may have at most 15
  // characters.
  EXPECT_LE(kInstallFolderToken.size() + 1, 16u);  // saved games hold it in 16 bytes
}

// The cut falls after the last separator of either kind, and the folder part keeps that separator.
// Joining the two parts therefore gives back the input, even for a bare name, whose folder part is
// empty.
TEST(Paths, SplittingAcceptsBothSeparators) {
  EXPECT_EQ(FileNamePart("D:\\cards\\my.tc"), "my.tc");
  EXPECT_EQ(FolderPart("D:\\cards\\my.tc"), "D:\\cards\\");
  EXPECT_EQ(FileNamePart("/home/ann/x/song.mid"), "song.mid");
  EXPECT_EQ(FolderPart("/home/ann/x/song.mid"), "/home/ann/x/");
  EXPECT_EQ(FolderPart("mixed/a\\b.tc"), "mixed/a\\");
  EXPECT_EQ(FileNamePart("bare.tc"), "bare.tc");
  EXPECT_EQ(FolderPart("bare.tc"), "");
}

// The other names in a folder besides the given ones.
std::vector<std::string> OtherNames(const fs::path& dir, std::initializer_list<const char*> known) {
  std::vector<std::string> others;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
  }
  return others;
}

TEST(AtomicFile, WritesWholeAndSurvivesAnInterruptedWrite) {
  const fs::path dir = testsupport::NewScratchFolder();
  const fs::path file = dir / "sub" / "f.txt";
  // Nothing here creates "sub", so the write has to make the parent folder too.
  ASSERT_TRUE(WriteFileAtomically(file, "first"));
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "first");

  // The interruption applies to one write only: the "third" write below succeeds without any
  // reset.
  test::InterruptNextAtomicWrite();
  EXPECT_FALSE(WriteFileAtomically(file, "second"));
  // The old content is intact, and the abandoned temporary file is gone by the next write.
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "first");
  ASSERT_TRUE(WriteFileAtomically(file, "third"));
  EXPECT_EQ(ReadWholeFile(file).value_or(""), "third");
  EXPECT_EQ(OtherNames(dir / "sub", {"f.txt"}), std::vector<std::string>{});
  EXPECT_FALSE(ReadWholeFile(dir / "missing").has_value());
  // The file now holds the five bytes of "third", so a limit of 3 gives no value at all, not a
  // shortened text.
  EXPECT_FALSE(ReadWholeFile(file, 3).has_value());  // larger than allowed
}

// A leftover is recognised by its whole name: a dot, the target's name, a dot, six letters or
// digits, and the suffix. A matching name is still not enough, because a lock on the file shows
// that its writer is alive.
TEST(AtomicFile, RemovesOnlyItsOwnLeftoversThatNoWriterHolds) {
  const fs::path dir = testsupport::NewScratchFolder();
  const fs::path file = dir / "f.txt";
  const char* const dead = ".f.txt.Ab3xQ9.vellora-tmp";  // a killed writer's
  const char* const held = ".f.txt.Held00.vellora-tmp";  // a living writer's
  // Each name misses the pattern in one way: no suffix, more text after the suffix, another
  // target's name, and a hyphen among the six characters.
  const char* const keep[] = {".f.txt.backup", ".f.txt.Ab3xQ9.vellora-tmp.keep",
                              ".g.txt.Ab3xQ9.vellora-tmp", ".f.txt.Ab-xQ9.vellora-tmp"};
  for (const char* name : {dead, held}) std::ofstream(dir / name) << "part";
  for (const char* name : keep) std::ofstream(dir / name) << "mine";
  // An flock lock belongs to the open file description, so this descriptor conflicts with one the
  // writer opens itself, even within the same process. If the open fails, flock fails on -1 and
  // the assertion ends the test.
  const int holder = open((dir / held).c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);

  ASSERT_TRUE(WriteFileAtomically(file, "new"));
  EXPECT_FALSE(fs::exists(dir / dead));
  EXPECT_TRUE(fs::exists(dir / held));
  for (const char* name : keep) EXPECT_EQ(ReadWholeFile(dir / name).value_or(""), "mine") << name;
  // Closing the only descriptor drops the lock, which turns the held file into an abandoned one
  // that the next sweep may remove.
  close(holder);
  // Reading the file sweeps as well.
  EXPECT_EQ(ReadOwnFile(file, true).text, "new");
  EXPECT_FALSE(fs::exists(dir / held));
}

TEST(AtomicFile, FollowsLinksAndKeepsPermissions) {
  const fs::path dir = testsupport::NewScratchFolder();
  fs::create_directory(dir / "real");
  std::ofstream(dir / "real" / "f.txt") << "old";
  fs::permissions(dir / "real" / "f.txt", fs::perms::owner_read | fs::perms::owner_write);
  // The link's target is relative, so it must be resolved against the folder of the link, not the
  // working directory.
  fs::create_symlink("real/f.txt", dir / "link.txt");

  ASSERT_TRUE(WriteFileAtomically(dir / "link.txt", "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(ReadWholeFile(dir / "real" / "f.txt").value_or(""), "new");
  // The mask leaves only the read, write and execute bits to compare. A replacement file with
  // default permissions would usually show group or other bits here.
  EXPECT_EQ(fs::status(dir / "real" / "f.txt").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(OtherNames(dir / "real", {"f.txt"}), std::vector<std::string>{});

  // A dangling link makes its target.
  fs::create_symlink("real/fresh.txt", dir / "dangling.txt");
  ASSERT_TRUE(WriteFileAtomically(dir / "dangling.txt", "made"));
  EXPECT_EQ(ReadWholeFile(dir / "real" / "fresh.txt").value_or(""), "made");
}

TEST(AtomicFile, RefusesWhatItMayNotReplaceAndSaysWhy) {
  const fs::path dir = testsupport::NewScratchFolder();
  std::ofstream(dir / "locked.txt") << "keep";
  fs::create_directory(dir / "folder.txt");
  std::ofstream(dir / "plain") << "x";
  fs::create_directory(dir / "shut");
  // Root is not held back by permission bits, so the read-only and closed-folder cases mean
  // something only under an ordinary user. The object stays in scope for the whole test.
  testsupport::AsOrdinaryUser user(dir);
  // Renaming over a file needs write permission on its folder, not on the file. The writer
  // therefore has to respect the file's own mode for this case to be refused.
  fs::permissions(dir / "locked.txt", fs::perms::owner_read);
  fs::permissions(dir / "shut", fs::perms::owner_read | fs::perms::owner_exec);

  const struct {
    fs::path path;
    const char* reason;
  } cases[] = {
      {dir / "locked.txt", "the file is read-only"},
      {dir / "folder.txt", "it is a folder, not a file"},
      {dir / "plain" / "f.txt", "a part of its path is a file, not a folder"},
      {dir / "shut" / "f.txt", "permission denied"},
      {"/dev/null", "it is not a regular file"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(WriteFileAtomically(c.path, "new", &reason)) << c.path;
    // The reason starts with the path as the caller gave it, then a colon, a space and the cause.
    EXPECT_EQ(reason, c.path.string() + ": " + c.reason);
  }
  EXPECT_EQ(ReadWholeFile(dir / "locked.txt").value_or(""), "keep");
  EXPECT_EQ(fs::status(dir / "locked.txt").permissions() & fs::perms::all, fs::perms::owner_read);
  EXPECT_TRUE(fs::is_empty(dir / "shut"));
  fs::permissions(dir / "shut", fs::perms::owner_all);
}

TEST(AtomicFile, AnUnusableFileIsSetAsideNotOverwritten) {
  const fs::path dir = testsupport::NewScratchFolder();
  const fs::path file = dir / "f.txt";
  std::ofstream(file) << "0123456789";
  std::ofstream(dir / "f.txt.bad") << "an older one";

  // Larger than the reader takes: kept whole under the next free name.
  OwnFile read = ReadOwnFile(file, true, 4);
  EXPECT_EQ(read.status, OwnFile::SetAside);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(ReadWholeFile(dir / "f.txt.bad-2").value_or(""), "0123456789");
  EXPECT_EQ(ReadWholeFile(dir / "f.txt.bad").value_or(""), "an older one");
  EXPECT_NE(read.notice.find("kept as f.txt.bad-2"), std::string::npos) << read.notice;

  // Without setting aside, or for something that is not a file, writing is blocked.
  std::ofstream(file) << "0123456789";
  EXPECT_EQ(ReadOwnFile(file, false, 4).status, OwnFile::Blocked);
  EXPECT_TRUE(fs::exists(file));
  fs::create_directory(dir / "d.txt");
  // Permission to set aside covers regular files only: the folder stays in place and the status is
  // Blocked, not SetAside.
  read = ReadOwnFile(dir / "d.txt", true);
  EXPECT_EQ(read.status, OwnFile::Blocked);
  EXPECT_TRUE(fs::is_directory(dir / "d.txt"));
  EXPECT_EQ(ReadOwnFile(dir / "none.txt", true).status, OwnFile::Missing);

  // A copy of a damaged file never replaces one.
  EXPECT_EQ(KeepCopyAside(file, "readable part"), dir / "f.txt.bad-3");
  EXPECT_EQ(ReadWholeFile(dir / "f.txt.bad-3").value_or(""), "readable part");
}

}  // namespace
