// Deckforge's command line: naming, checking and wrapping card sheets into deck files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "deckforge/Deckforge.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Reads the file byte for byte: stream buffer iterators skip no white space and binary mode
// changes no line ends. A file that can't be opened gives an empty string, not an error, so it
// shows up only where the content is compared.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the bytes are in place before the next line runs. A failed open is not reported.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Calls the command line's entry function inside the test process, with string streams in place of
// the output and error streams. Each test starts with its own scratch folder and a good sheet,
// from which it makes the inputs it needs.
class Deckforge : public testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::NewScratchFolder();
    sheet = ReadFile(testsupport::SourcePath("tests/deckforge/fixtures/sheet.jpg"));
    // A fixture that can't be read comes back empty, and this stops the test before its body runs
    // with a worthless sheet.
    ASSERT_GT(sheet.size(), 1000u);
  }
  // Empties both streams first, so that out and err hold the text of the latest run only. The
  // arguments leave out the program's name, and the result is the exit status.
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return deckforge::Run(args, out, err);
  }
  fs::path dir;
  std::string sheet;
  std::ostringstream out, err;
};

// The extension matches in either case, and only the last part of the path counts: a folder called
// old.jpgs is left alone, and one called pics.jpg doesn't make readme a picture. The name ends at
// its first ".jp", not its last, so a.jp.backup.jpg gives a.tc.
TEST_F(Deckforge, OutputNamesComeFromTheFilesOwnName) {
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {"sheet.jpg", "sheet.tc"},
      {"sheet.jpeg", "sheet.tc"},
      {"/home/me/cards/beach.jpg", "/home/me/cards/beach.tc"},
      {"/home/me/old.jpgs/beach.jpg", "/home/me/old.jpgs/beach.tc"},
      {"a.jp.backup.jpg", "a.tc"},
      {"c:\\decks\\x.jpg", "c:\\decks\\x.tc"},
      {"GOOD.JPG", "GOOD.tc"},
      {"Beach.JPeg", "Beach.tc"},
  };
  for (const auto& c : cases) EXPECT_EQ(deckforge::OutputNameFor(c.input), c.output) << c.input;
  for (const char* refused : {"x.PNG", "notes.txt", "/pics.jpg/readme"}) {
    EXPECT_FALSE(deckforge::OutputNameFor(refused).has_value()) << refused;
  }
}

TEST_F(Deckforge, WrapsASheetWithTheVersionWord) {
  WriteFile(dir / "beach.jpg", sheet);
  const std::string name = (dir / "beach.jpg").string();
  EXPECT_EQ(Run({name}), 0);
  EXPECT_EQ(out.str(), "Processing file " + name + " :  \n");
  // A deck file is four bytes, 01 00 00 00, followed by the unchanged JPEG. The length 4 must be
  // given, because the literal would otherwise end at its first zero byte.
  EXPECT_EQ(ReadFile(dir / "beach.tc"), std::string("\x01\x00\x00\x00", 4) + sheet);
  // Nothing but the input and the deck file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(Deckforge, EachFailureHasItsMessageAndReasonAndTheRestGoOn) {
  WriteFile(dir / "a.jpg", sheet);
  WriteFile(dir / "b.txt", sheet);
  WriteFile(dir / "empty.jpg", "");
  WriteFile(dir / "small.jpg",
            ReadFile(testsupport::SourcePath("tests/deckforge/fixtures/small.jpg")));
  // Half a sheet still begins like a JPEG but runs out of data, so it must be told apart from
  // noise.jpg, which has no JPEG start at all.
  WriteFile(dir / "cut.jpg", sheet.substr(0, sheet.size() / 2));
  WriteFile(dir / "noise.jpg", std::string(3000, '\x5A'));
  const auto p = [&](const char* name) { return (dir / name).string(); };
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a plain
  // open would hang the test instead of failing it.
  ASSERT_EQ(mkfifo(p("pipe.jpg").c_str(), 0600), 0);
  // Just over the limit, without writing 17 MB: a sparse file.
  WriteFile(dir / "huge.jpg", "");
  // 17 << 20 is 17,825,792 bytes, against a limit of 16 MiB, or 16,777,216.
  ASSERT_EQ(truncate(p("huge.jpg").c_str(), 17 << 20), 0);

  const struct {
    std::string name;
    std::string message;
  } cases[] = {
      {p("b.txt"), "Source file must be a jpeg\n"},
      {p("missing.jpg"), "Unable to open file " + p("missing.jpg") + " (no such file)\n"},
      {dir.string(), "Unable to open file " + dir.string() + " (it is a folder, not a file)\n"},
      {p("pipe.jpg"), "Unable to open file " + p("pipe.jpg") + " (it is not a regular file)\n"},
      {"/dev/zero", "Unable to open file /dev/zero (it is not a regular file)\n"},
      {p("huge.jpg"), "Unable to open file " + p("huge.jpg") +
                          " (the file is larger than 16 MiB, the most a deck file may hold)\n"},
      {p("empty.jpg"), "Not a card sheet: the file is empty\n"},
      {p("small.jpg"),
       "Not a card sheet: the picture is 64x48 pixels; a card sheet must be 1232x528\n"},
      {p("cut.jpg"), "Not a card sheet: the JPEG data is damaged"},
      {p("noise.jpg"), "Not a card sheet: not a readable JPEG picture"},
      {std::string(300, 'n') + ".jpg", "File name too long (at most 255 characters)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run({c.name}), 1);
    // The processing text on the output, the message with its reason on the error stream.
    EXPECT_EQ(out.str(), "Processing file " + c.name + " :  ");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The entries for cut.jpg and noise.jpg have no line end and leave the rest of the message
    // open.
    EXPECT_EQ(err.str().rfind(c.message, 0), 0u) << err.str();
  }
  EXPECT_FALSE(fs::exists(dir / "b.tc"));
  EXPECT_FALSE(fs::exists(dir / "cut.tc"));

  // A failure in the middle does not stop the files after it, and the status says one failed.
  EXPECT_EQ(Run({p("b.txt"), p("a.jpg")}), 1);
  // The line end after the processing text comes only with success, so the second file's text
  // follows the first's on the same line.
  EXPECT_EQ(out.str(),
            "Processing file " + p("b.txt") + " :  Processing file " + p("a.jpg") + " :  \n");
  EXPECT_EQ(err.str(), "Source file must be a jpeg\n");
  EXPECT_TRUE(fs::exists(dir / "a.tc"));
}

TEST_F(Deckforge, AnUnreadableInputOrUnwritableFolderSaysWhy) {
  WriteFile(dir / "locked.jpg", sheet);
  const fs::path shut = dir / "shut";
  fs::create_directory(shut);
  WriteFile(shut / "a.jpg", sheet);
  // Permission bits don't hold back root, so the refusals below need an ordinary user.
  testsupport::AsOrdinaryUser user(dir);
  fs::permissions(dir / "locked.jpg", fs::perms::none);
  EXPECT_EQ(Run({(dir / "locked.jpg").string()}), 1);
  EXPECT_EQ(err.str(),
            "Unable to open file " + (dir / "locked.jpg").string() + " (permission denied)\n");
  // Without the write permission the input can still be found and read, but no new file can be
  // made beside it, so the failure falls on the output.
  fs::permissions(shut, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Run({(shut / "a.jpg").string()}), 1);
  EXPECT_EQ(err.str(),
            "Unable to open output file " + (shut / "a.tc").string() + " (permission denied)\n");
  fs::permissions(shut, fs::perms::owner_all);
}

TEST_F(Deckforge, DoubleDashEndsTheOptions) {
  WriteFile(dir / "--help.jpg", sheet);
  const std::string cwd = fs::current_path().string();
  // Only a relative name can begin with dashes, so the run has to take place in the folder itself.
  // The current folder belongs to the whole process and is put back at the end.
  fs::current_path(dir);
  EXPECT_EQ(Run({"--", "--help.jpg"}), 0);
  EXPECT_EQ(out.str(), "Processing file --help.jpg :  \n");
  EXPECT_TRUE(fs::exists(dir / "--help.tc"));
  // After the double dash even --help is a file name, and the missing file is reported before its
  // extension is.
  EXPECT_EQ(Run({"--", "--help"}), 1);
  EXPECT_EQ(err.str(), "Unable to open file --help (no such file)\n");
  EXPECT_EQ(Run({"--"}), 0);
  EXPECT_EQ(out.str(), "SYNTAX: Deckforge filename1 [filename2] etc.\n");
  fs::current_path(cwd);
}

TEST_F(Deckforge, TheHelpNamesThePlaceInTheGameWhereADeckIsLoaded) {
  EXPECT_EQ(Run({"--help"}), 0);
  // The Options screen's tab and the last entry of its deck list, as the game shows them.
  std::string text = out.str();
  // The help text may break a line inside the phrase, so line ends become spaces before the
  // search.
  std::replace(text.begin(), text.end(), '\n', ' ');
  EXPECT_NE(text.find("Options screen: Cards, then Load Deck From Disk."), std::string::npos)
      << text;
  EXPECT_EQ(text.find("Decks."), std::string::npos) << text;
}

TEST_F(Deckforge, AFailedWriteLeavesNoPartOfAFile) {
  // The output name is taken by a folder with something in it, so the final rename fails.
  WriteFile(dir / "a.jpg", sheet);
  fs::create_directory(dir / "a.tc");
  WriteFile(dir / "a.tc" / "keep", "x");
  EXPECT_EQ(Run({(dir / "a.jpg").string()}), 1);
  EXPECT_EQ(err.str(), "Unable to open output file " + (dir / "a.tc").string() +
                           " (it is a folder, not a file)\n");
  EXPECT_EQ(ReadFile(dir / "a.tc" / "keep"), "x");
  // The iterator lists names with a leading dot too, so a forgotten temporary file would raise the
  // count above a.jpg and a.tc.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(Deckforge, ASymbolicLinkAsTheOutputIsWrittenThrough) {
  WriteFile(dir / "a.jpg", sheet);
  fs::create_directory(dir / "real");
  WriteFile(dir / "real" / "a.tc", "old deck");
  const std::string deck = std::string("\x01\x00\x00\x00", 4) + sheet;
  const struct {
    const char* name;
    fs::path link;  // what a.tc links to
    fs::path written;
  } cases[] = {
      {"relative", "real/a.tc", dir / "real" / "a.tc"},
      {"absolute", dir / "real" / "a.tc", dir / "real" / "a.tc"},
      {"to a link", "b.tc", dir / "real" / "a.tc"},
      {"to no file yet", "real/new.tc", dir / "real" / "new.tc"},
  };
  // Gives the third case a chain: a.tc leads to b.tc, which leads to real/a.tc.
  fs::create_symlink("real/a.tc", dir / "b.tc");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the old content back, or the deck written by an earlier case would satisfy the check
    // below.
    WriteFile(dir / "real" / "a.tc", "old deck");
    // Removes the link and not its target; the new link can't be created while the name is taken.
    fs::remove(dir / "a.tc");
    fs::create_symlink(c.link, dir / "a.tc");
    EXPECT_EQ(Run({(dir / "a.jpg").string()}), 0) << err.str();
    EXPECT_TRUE(fs::is_symlink(dir / "a.tc"));
    EXPECT_EQ(fs::read_symlink(dir / "a.tc"), c.link);
    EXPECT_EQ(ReadFile(c.written), deck);
  }
  // No temporary file is left in either folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
  // These are a.tc and new.tc, the second made through the link that led to no file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 2);
}

// A leftover is removed only if its name is a dot, the output's name, a dot, six letters or digits
// and the suffix, and its content is empty or starts as a deck file does. It must also be a
// regular file of the same user that no one has locked.
TEST_F(Deckforge, AKilledRunsTemporaryFilesGoAtTheNextRunAndNoOneElses) {
  WriteFile(dir / "a.jpg", sheet);
  WriteFile(dir / "a.tc", "old deck");
  const std::string deck = std::string("\x01\x00\x00\x00", 4) + sheet;
  const struct {
    std::string name;
    std::string content;
    bool removed;
  } cases[] = {
      {".a.tc.Xy3k9Q.deckforge-tmp", deck, true},
      {".a.tc.000000.deckforge-tmp", deck.substr(0, 2000), true},    // killed while writing
      {".a.tc.q8W2ee.deckforge-tmp", "", true},                      // killed before writing
      {".a.tc.Zz9Zz9.deckforge-tmp", "notes of the player", false},  // not a deck file
      {".a.tc.Xy3k9.deckforge-tmp", deck, false},                    // five letters
      {".a.tc.Xy3k9Q7.deckforge-tmp", deck, false},                  // seven letters
      {".a.tc.Xy-k9Q.deckforge-tmp", deck, false},
      {".b.tc.Xy3k9Q.deckforge-tmp", deck, false},  // another output's
      {".a.tc.Xy3k9Q", deck, false},
      {"a.tc.Xy3k9Q.deckforge-tmp", deck, false},
      {".a.tc.Xy3k9Q.vellora-tmp", deck, false},
  };
  for (const auto& c : cases) WriteFile(dir / c.name, c.content);
  // A link of the temporary form, and a temporary file another run is still writing (locked).
  fs::create_symlink("a.jpg", dir / ".a.tc.LiNk00.deckforge-tmp");
  // One of another user's (when the test may give it away).
  WriteFile(dir / ".a.tc.0ther0.deckforge-tmp", deck);
  // Only root can give a file away. Otherwise the file stays the test's own and is an ordinary
  // leftover, which is why the check below expects it to exist exactly when givenAway is true.
  const bool givenAway =
      geteuid() == 0 && chown((dir / ".a.tc.0ther0.deckforge-tmp").c_str(), 65534, 65534) == 0;
  WriteFile(dir / ".a.tc.BuSy00.deckforge-tmp", deck);
  const int busy = open((dir / ".a.tc.BuSy00.deckforge-tmp").c_str(), O_RDONLY);
  ASSERT_GE(busy, 0);
  // This kind of lock belongs to the open file and not to the process, so it shuts out a second
  // open of the same file even though the run happens in this very process.
  ASSERT_EQ(flock(busy, LOCK_EX), 0);

  EXPECT_EQ(Run({(dir / "a.jpg").string()}), 0) << err.str();
  EXPECT_EQ(ReadFile(dir / "a.tc"), deck);
  for (const auto& c : cases) EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.name;
  EXPECT_TRUE(fs::is_symlink(dir / ".a.tc.LiNk00.deckforge-tmp"));
  EXPECT_EQ(fs::exists(dir / ".a.tc.0ther0.deckforge-tmp"), givenAway);
  EXPECT_TRUE(fs::exists(dir / ".a.tc.BuSy00.deckforge-tmp"));
  // Closing the only descriptor releases the lock.
  close(busy);
  // Once no one holds it, it is a leftover like the others.
  EXPECT_EQ(Run({(dir / "a.jpg").string()}), 0) << err.str();
  EXPECT_FALSE(fs::exists(dir / ".a.tc.BuSy00.deckforge-tmp"));
}

TEST_F(Deckforge, TheProgramItself) {
  WriteFile(dir / "deck one.jpg", sheet);
  // Goes through the shell to the built program, so real arguments, streams and exit status are
  // tested. The quotes keep the name with a space as one argument.
  const std::string command =
      std::string("cd '") + dir.string() + "' && " + DECKFORGE_PATH + " 'deck one.jpg' > out.txt";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
  EXPECT_EQ(ReadFile(dir / "out.txt"), "Processing file deck one.jpg :  \n");
  EXPECT_TRUE(fs::exists(dir / "deck one.tc"));

  // Without arguments the status is 0, as it is for a lone double dash.
  EXPECT_EQ(WEXITSTATUS(std::system((std::string(DECKFORGE_PATH) + " > /dev/null").c_str())), 0);
  // Errors go to the error stream, the processing text to the output.
  const std::string failing = std::string(DECKFORGE_PATH) + " nothing.jpg > '" +
                              (dir / "o.txt").string() + "' 2> '" + (dir / "e.txt").string() + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(failing.c_str())), 1);
  EXPECT_EQ(ReadFile(dir / "o.txt"), "Processing file nothing.jpg :  ");
  EXPECT_EQ(ReadFile(dir / "e.txt"), "Unable to open file nothing.jpg (no such file)\n");
  const std::string help =
      std::string(DECKFORGE_PATH) + " --help > '" + (dir / "help.txt").string() + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(help.c_str())), 0);
  EXPECT_NE(ReadFile(dir / "help.txt").find("Usage: deckforge"), std::string::npos);
}

}  // namespace
