// Deckforge's command line: naming, checking and wrapping card sheets into deck files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "deckforge/Deckforge.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class Deckforge : public testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::NewScratchFolder();
    sheet = ReadFile(testsupport::SourcePath("tests/deckforge/fixtures/sheet.jpg"));
    ASSERT_GT(sheet.size(), 1000u);
  }
  int Run(std::vector<std::string> args) {
    out.str("");
    return deckforge::Run(args, out);
  }
  fs::path dir;
  std::string sheet;
  std::ostringstream out;
};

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
  };
  for (const auto& c : cases) EXPECT_EQ(deckforge::OutputNameFor(c.input), c.output) << c.input;
  for (const char* refused : {"x.JPG", "notes.txt", "/pics.jpg/readme"}) {
    EXPECT_FALSE(deckforge::OutputNameFor(refused).has_value()) << refused;
  }
}

TEST_F(Deckforge, WrapsASheetWithTheVersionWord) {
  WriteFile(dir / "beach.jpg", sheet);
  const std::string name = (dir / "beach.jpg").string();
  EXPECT_EQ(Run({name}), 0);
  EXPECT_EQ(out.str(), "Processing file " + name + " :  \n");
  EXPECT_EQ(ReadFile(dir / "beach.tc"), std::string("\x01\x00\x00\x00", 4) + sheet);
  // Nothing but the input and the deck file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(Deckforge, EachFailureHasItsMessageAndTheRestGoOn) {
  WriteFile(dir / "a.jpg", sheet);
  WriteFile(dir / "b.txt", sheet);
  WriteFile(dir / "empty.jpg", "");
  WriteFile(dir / "small.jpg",
            ReadFile(testsupport::SourcePath("tests/deckforge/fixtures/small.jpg")));
  WriteFile(dir / "cut.jpg", sheet.substr(0, sheet.size() / 2));
  WriteFile(dir / "noise.jpg", std::string(3000, '\x5A'));
  const auto p = [&](const char* name) { return (dir / name).string(); };

  const struct {
    std::string name;
    std::string message;
  } cases[] = {
      {p("b.txt"), "Source file must be a jpeg\n"},
      {p("missing.jpg"), "Unable to open file " + p("missing.jpg") + "\n"},
      {dir.string(), "Unable to open file " + dir.string() + "\n"},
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
    EXPECT_EQ(out.str().rfind("Processing file " + c.name + " :  " + c.message, 0), 0u)
        << out.str();
  }
  EXPECT_FALSE(fs::exists(dir / "b.tc"));
  EXPECT_FALSE(fs::exists(dir / "cut.tc"));

  // A failure in the middle does not stop the files after it, and the status says one failed.
  EXPECT_EQ(Run({p("b.txt"), p("a.jpg")}), 1);
  EXPECT_EQ(out.str(), "Processing file " + p("b.txt") + " :  Source file must be a jpeg\n" +
                           "Processing file " + p("a.jpg") + " :  \n");
  EXPECT_TRUE(fs::exists(dir / "a.tc"));
}

TEST_F(Deckforge, AFifoIsRefusedWithoutWaiting) {
  const fs::path fifo = dir / "pipe.jpg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Run({fifo.string()}), 1);
  EXPECT_NE(out.str().find("Unable to open file"), std::string::npos);
}

TEST_F(Deckforge, AFailedWriteLeavesNoPartOfAFile) {
  // The output name is taken by a folder with something in it, so the final rename fails.
  WriteFile(dir / "a.jpg", sheet);
  fs::create_directory(dir / "a.tc");
  WriteFile(dir / "a.tc" / "keep", "x");
  EXPECT_EQ(Run({(dir / "a.jpg").string()}), 1);
  EXPECT_NE(out.str().find("Unable to open output file " + (dir / "a.tc").string()),
            std::string::npos);
  EXPECT_EQ(ReadFile(dir / "a.tc" / "keep"), "x");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(Deckforge, TheProgramItself) {
  WriteFile(dir / "deck one.jpg", sheet);
  const std::string command =
      std::string("cd '") + dir.string() + "' && " + DECKFORGE_PATH + " 'deck one.jpg' > out.txt";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
  EXPECT_EQ(ReadFile(dir / "out.txt"), "Processing file deck one.jpg :  \n");
  EXPECT_TRUE(fs::exists(dir / "deck one.tc"));

  EXPECT_EQ(WEXITSTATUS(std::system((std::string(DECKFORGE_PATH) + " > /dev/null").c_str())), 0);
  EXPECT_EQ(
      WEXITSTATUS(std::system((std::string(DECKFORGE_PATH) + " nothing.txt > /dev/null").c_str())),
      1);
  const std::string help =
      std::string(DECKFORGE_PATH) + " --help > '" + (dir / "help.txt").string() + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(help.c_str())), 0);
  EXPECT_NE(ReadFile(dir / "help.txt").find("Usage: deckforge"), std::string::npos);
}

}  // namespace
