// The settings store: typed values with exact sizes, reads that refuse a smaller buffer or
// another type, case rules, the documented orders, persistence and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <map>

#include "platform/AtomicFile.h"
#include "platform/FileProblems.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace platform;

// Fixture for the cases below. The Reg functions take no store object, so the cases share one
// store in the process; each case starts from no settings file, no file kept aside, a reloaded
// store and an empty list of reported problems.
class SettingsStore : public ::testing::Test {
 protected:
  // The order matters: both files go before the reload, so that it can find nothing of an earlier
  // case, and the problem list is cleared last, so that a report made by the reload is not counted
  // against the case.
  void SetUp() override {
    std::filesystem::remove(test::SettingsFilePath());
    std::filesystem::remove(test::SettingsFilePath() + ".bad");
    test::ReloadSettingsStore();
    test::ClearFileProblems();
  }
  // Creates the key if it is missing, and the caller closes the handle. The check is an EXPECT
  // because a fatal ASSERT returns without a value and so cannot stand in a function that returns
  // one.
  static RegKey Open(const char* path) {
    RegKey key = kNoKey;
    EXPECT_EQ(RegCreateKey(kLocalMachine, path, &key), RegOk);
    return key;
  }
  // Puts the given text in place of the settings file and has the store start again from it, as a
  // new run of the program would.
  static void WriteFile(const std::string& text) {
    std::filesystem::create_directories(
        std::filesystem::path(test::SettingsFilePath()).parent_path());
    // Binary mode keeps the line ends exactly as the case wrote them. The stream is a temporary,
    // so it is closed, and its text flushed, before the reload on the next line.
    std::ofstream(test::SettingsFilePath(), std::ios::binary) << text;
    test::ReloadSettingsStore();
  }
};

TEST_F(SettingsStore, ReadsFailWhenTheValueIsLargerOrOfAnotherType) {
  const RegKey key = Open("Software\\Tarnek\\Vellora\\Preferences");
  const std::uint8_t one = 1;
  ASSERT_EQ(RegSetValue(key, "Hints", RegBinary, &one, 1), RegOk);
  ASSERT_EQ(RegSetDword(key, "Autothrow", 7), RegOk);  // a 4-byte value where 1 byte is read
  ASSERT_EQ(RegSetString(key, "WinnerName", "Ann"), RegOk);

  // A 1-byte read into a field replaces only its low byte.
  std::int32_t field = 0x12345600;
  // The size goes in as the room in the buffer and comes back as the length of the value, so it
  // has to be set again before each read.
  std::uint32_t size = 1;
  EXPECT_EQ(RegQueryValue(key, "Hints", RegBinary, &field, &size), RegOk);
  // On a little-endian machine the byte at the lowest address is the low one: 0x12345600 with 01
  // written there gives 0x12345601, and the upper three bytes stay.
  EXPECT_EQ(field, 0x12345601);

  // Room for 1 byte against a stored value of 4: the read is refused, the size comes back as the 4
  // bytes needed, and the field keeps what the read before left in it.
  size = 1;
  EXPECT_EQ(RegQueryValue(key, "Autothrow", RegDword, &field, &size), RegMoreData);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(field, 0x12345601);  // untouched
  // The room is now right, so the type alone is the reason for the refusal.
  size = 4;
  EXPECT_EQ(RegQueryValue(key, "Autothrow", RegBinary, &field, &size), RegWrongType);

  char name[8] = {};
  size = 4;  // "Ann" and its zero fit exactly
  EXPECT_EQ(RegQueryValue(key, "WinnerName", RegSz, name, &size), RegOk);
  EXPECT_STREQ(name, "Ann");
  // Three bytes would hold the letters but not the terminating zero. The read is refused rather
  // than giving a text without its end.
  size = 3;
  EXPECT_EQ(RegQueryValue(key, "WinnerName", RegSz, name, &size), RegMoreData);
  // With a null buffer the call only asks for the length, so a size of 0 is no error here: it
  // returns RegOk and sets 4, for three letters and the zero.
  size = 0;
  EXPECT_EQ(RegQueryValue(key, "WinnerName", RegSz, nullptr, &size), RegOk);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(RegQueryValue(key, "Missing", RegSz, name, &size), RegNotFound);
  // A RegDword has to come with its 4 bytes. The 1-byte value is turned away when written, so that
  // no reader meets a short one.
  EXPECT_EQ(RegSetValue(key, "Bad", RegDword, &one, 1), RegInvalidParameter);
  RegCloseKey(key);
}

TEST_F(SettingsStore, NamesIgnoreCaseAndKeepTheirSpelling) {
  const RegKey key = Open("Software\\Tarnek\\Vellora");
  RegSetString(key, "Sound Flags", "x");
  RegSetString(key, "SOUND FLAGS", "y");  // the same value, replaced in place
  std::string name;
  std::vector<std::uint8_t> data;
  ASSERT_EQ(RegEnumValue(key, 0, &name, nullptr, &data), RegOk);
  EXPECT_EQ(name, "Sound Flags");
  // RegSetString stores the terminating zero as part of the value, so one letter makes two bytes.
  EXPECT_EQ(data, (std::vector<std::uint8_t>{'y', 0}));
  // Nothing at index 1 shows that the second spelling replaced the first value and did not add
  // another.
  EXPECT_EQ(RegEnumValue(key, 1, &name, nullptr, nullptr), RegNoMoreItems);

  RegKey again = kNoKey;
  ASSERT_EQ(RegOpenKey(kLocalMachine, "software\\TARNEK\\vellora", &again), RegOk);
  RegKey sub = kNoKey;
  // Made through one handle and listed through the other: both spellings of the path lead to the
  // same key.
  RegCreateKey(again, "Midi Lists", &sub);
  ASSERT_EQ(RegEnumKey(key, 0, &name), RegOk);
  EXPECT_EQ(name, "Midi Lists");
  RegCloseKey(sub);
  RegCloseKey(again);
  RegCloseKey(key);
}

TEST_F(SettingsStore, ValuesComeBackInWritingOrderAndSubkeysSorted) {
  const RegKey list = Open("Software\\Tarnek\\Vellora\\Midi Lists\\Default Midi List");
  const char* titles[] = {"Big Band",   "Casino",  "City Life", "Classical Scene",
                          "Piano, Man", "Spy Guy", "Funk"};
  // RegSetValue stores just the bytes it is given, so each value is the single space; RegSetString
  // would have added a zero and made two bytes.
  for (const char* title : titles) RegSetValue(list, title, RegSz, " ", 1);  // no terminating zero
  RegSetValue(list, "Casino", RegSz, "  ", 2);  // rewriting keeps the place
  std::string name;
  RegType type = RegNone;
  std::vector<std::uint8_t> data;
  for (std::uint32_t i = 0; i < std::size(titles); ++i) {
    ASSERT_EQ(RegEnumValue(list, i, &name, &type, &data), RegOk);
    EXPECT_EQ(name, titles[i]);
    EXPECT_EQ(type, RegSz);
    // Index 1 is "Casino", rewritten above with two spaces. It has the new length but still its
    // old place, and the others keep their one byte.
    EXPECT_EQ(data.size(), i == 1 ? 2u : 1u);
  }
  RegCloseKey(list);

  const RegKey lists = Open("Software\\Tarnek\\Vellora\\Midi Lists");
  // With "Default Midi List", made by the first Open of this case, these come to five subkeys.
  // They are created out of order so that the sorting has work to do.
  for (const char* sub : {"zeta", "Alpha", "beta", "_under"}) {
    RegKey k = kNoKey;
    RegCreateKey(lists, sub, &k);
    RegCloseKey(k);
  }
  // Sorted ignoring case as the registry sorts: by the upper-case form, '_' after the letters.
  std::vector<std::string> order;
  for (std::uint32_t i = 0; RegEnumKey(lists, i, &name) == RegOk; ++i) order.push_back(name);
  // The choice of case decides where '_' goes: its code 0x5F lies after 'Z' (0x5A) but before 'a'
  // (0x61). Compared in lower case, "_under" would come first instead of last.
  EXPECT_EQ(order,
            (std::vector<std::string>{"Alpha", "beta", "Default Midi List", "zeta", "_under"}));
  RegCloseKey(lists);
}

TEST_F(SettingsStore, DeletingKeysAndValues) {
  const RegKey root = Open("Software\\Tarnek\\Vellora");
  RegKey list = kNoKey, current = kNoKey;
  // One call makes the whole path, including "Midi Lists", which does not exist yet.
  RegCreateKey(root, "Midi Lists\\Mine", &list);
  RegSetString(list, "Song", "/music/song.mid");
  RegCreateKey(root, "Current Midi List\\Mine", &current);
  EXPECT_EQ(RegDeleteValue(list, "SONG"), RegOk);
  EXPECT_EQ(RegDeleteValue(list, "Song"), RegNotFound);
  // The key is deleted while the handle in list is still open, which sets up the checks that
  // follow.
  EXPECT_EQ(RegDeleteKey(root, "Midi Lists\\mine"), RegOk);
  // A handle of a deleted key does nothing harmful.
  EXPECT_EQ(RegSetString(list, "Song", "x"), RegInvalidHandle);
  EXPECT_EQ(RegEnumValue(list, 0, nullptr, nullptr, nullptr), RegInvalidHandle);
  // The handle of a deleted key still has to be closed, and that succeeds once; the second close
  // finds no such handle.
  EXPECT_EQ(RegCloseKey(list), RegOk);
  EXPECT_EQ(RegCloseKey(list), RegInvalidHandle);
  EXPECT_EQ(RegDeleteKey(root, "Midi Lists\\Mine"), RegNotFound);
  RegKey missing = kNoKey;
  EXPECT_EQ(RegOpenKey(root, "Midi Lists\\Mine", &missing), RegNotFound);
  EXPECT_EQ(missing, kNoKey);
  RegCloseKey(current);
  RegCloseKey(root);
}

TEST_F(SettingsStore, SurvivesARestartIncludingEmptyKeysAndOddNames) {
  // This key gets no value, so it comes back only if the file records keys for themselves. Its
  // name holds a tab, quotes and a percent sign, which must survive being written as text.
  const RegKey key = Open("Software\\Tarnek\\Vellora\\Current Midi List\\Tab\tand \"quote\" %");
  const std::uint8_t bytes[] = {'W', 'O', 'O', 'D', 0};
  RegKey prefs = Open("Software\\Tarnek\\Vellora\\Preferences");
  RegSetValue(prefs, "Style", RegBinary, bytes, 5);
  RegSetDword(prefs, "CurrentDeck", 0xDEADBEEF);
  // The name holds a line break, and the text a backslash, a quote, a control byte and two bytes
  // above 0x7F: characters that could break a line-based, quoted file if written as they are.
  RegSetString(prefs, "Line\nbreak", "a\\b\"c\x01\xc3\xa9");
  RegKey classes = kNoKey;
  // A key under the other root, to show that the file keeps the roots apart.
  RegCreateKey(kClassesRoot, "http\\shell\\open\\command", &classes);
  RegSetString(classes, "", "\"/usr/bin/browser\" -h \"%1\"");
  test::ReloadSettingsStore();

  EXPECT_EQ(RegSetDword(prefs, "x", 1), RegInvalidHandle);  // handles end with the run
  RegKey again = kNoKey;
  ASSERT_EQ(RegOpenKey(kLocalMachine, "Software\\Tarnek\\Vellora\\Preferences", &again), RegOk);
  std::uint8_t style[10] = {};
  // The buffer is larger than the value, so the size must come back as the 5 stored bytes and not
  // as the 10 offered.
  std::uint32_t size = sizeof style;
  ASSERT_EQ(RegQueryValue(again, "style", RegBinary, style, &size), RegOk);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(std::memcmp(style, bytes, 5), 0);
  std::uint32_t deck = 0;
  size = 4;
  ASSERT_EQ(RegQueryValue(again, "CurrentDeck", RegDword, &deck, &size), RegOk);
  EXPECT_EQ(deck, 0xDEADBEEFu);
  char text[32] = {};
  size = sizeof text;
  ASSERT_EQ(RegQueryValue(again, "Line\nbreak", RegSz, text, &size), RegOk);
  EXPECT_STREQ(text, "a\\b\"c\x01\xc3\xa9");
  RegKey current = kNoKey;
  ASSERT_EQ(RegOpenKey(kLocalMachine, "Software\\Tarnek\\Vellora\\Current Midi List", &current),
            RegOk);
  std::string name;
  ASSERT_EQ(RegEnumKey(current, 0, &name), RegOk);
  EXPECT_EQ(name, "Tab\tand \"quote\" %");
  RegKey command = kNoKey;
  ASSERT_EQ(RegOpenKey(kClassesRoot, "http\\shell\\open\\command", &command), RegOk);
  size = sizeof text;
  ASSERT_EQ(RegQueryValue(command, "", RegSz, text, &size), RegOk);
  EXPECT_STREQ(text, "\"/usr/bin/browser\" -h \"%1\"");
  (void)key;
}

TEST_F(SettingsStore, ADamagedFileIsReadAsFarAsItIsSound) {
  // Good and bad lines are mixed, as are the two kinds of line end, so that reading has to go on
  // after each fault. In the file a backslash is written doubled and the terminating zero of a
  // string is spelled out as \0.
  WriteFile(
      "; comment\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Tarnek\\Vellora\\Preferences]\r\n"
      "\"Hints\"=binary:01\r\n"
      "\"Bad hex\"=binary:0\r\n"
      "\"Bad type\"=number:3\r\n"
      "no quotes=binary:01\r\n"
      "\"CurrentDeck\"=dword:00000003\n"
      "[HKEY_NOWHERE\\Software]\n"
      "\"Lost\"=dword:00000001\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Tarnek\\Scores]\n"
      "\"Vellora\"=string:\"c:\\\\tarnek\\\\VLScore.ini\\0\"\n"
      "\"Cut\"=string:\"no end");
  RegKey prefs = kNoKey;
  ASSERT_EQ(RegOpenKey(kLocalMachine, "Software\\Tarnek\\Vellora\\Preferences", &prefs), RegOk);
  std::vector<std::string> names;
  std::string name;
  for (std::uint32_t i = 0; RegEnumValue(prefs, i, &name, nullptr, nullptr) == RegOk; ++i) {
    names.push_back(name);
  }
  // "CurrentDeck" stands after three bad lines of the same key, so a bad line costs only itself.
  EXPECT_EQ(names, (std::vector<std::string>{"Hints", "CurrentDeck"}));
  RegKey scores = kNoKey;
  ASSERT_EQ(RegOpenKey(kLocalMachine, "Software\\Tarnek\\Scores", &scores), RegOk);
  char path[64];
  std::uint32_t size = sizeof path;
  ASSERT_EQ(RegQueryValue(scores, "Vellora", RegSz, path, &size), RegOk);
  EXPECT_STREQ(path, "c:\\tarnek\\VLScore.ini");
  // The last string has no closing quote. It is dropped whole, not stored as the part that was
  // there.
  EXPECT_EQ(RegQueryValueInfo(scores, "Cut", nullptr, nullptr), RegNotFound);

  // The damaged file is kept as it was, and the player told once.
  EXPECT_EQ(ReadWholeFile(test::SettingsFilePath() + ".bad").value_or("").substr(0, 11),
            "; comment\r\n");
  ASSERT_EQ(test::FileProblemsReported().size(), 1u);
  // The six are the one-digit hex, the unknown type, the name without quotes, the unknown root,
  // the value "Lost" below that root, and the unclosed string.
  EXPECT_NE(test::FileProblemsReported()[0].find("6 lines could not be understood"),
            std::string::npos)
      << test::FileProblemsReported()[0];

  // The next write puts a sound file back.
  RegSetDword(scores, "x", 1);
  // The file is written anew from what the store holds, so the lines it could not read are gone
  // while "Hints", untouched since loading, is still there.
  const auto text = ReadWholeFile(test::SettingsFilePath());
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->find("Bad"), std::string::npos);
  EXPECT_NE(text->find("\"Hints\"=binary:01"), std::string::npos);
}

TEST_F(SettingsStore, AnInterruptedWriteLosesNothingThatWasStored) {
  RegKey key = Open("Software\\Tarnek\\Seed");
  RegSetDword(key, "Seed", 11);
  test::InterruptNextAtomicWrite();
  RegSetDword(key, "Seed", 22);  // the program dies between the temporary file and the rename
  test::ReloadSettingsStore();
  // The handle from before the reload is no longer valid, so the key is opened again.
  ASSERT_EQ(RegOpenKey(kLocalMachine, "Software\\Tarnek\\Seed", &key), RegOk);
  std::uint32_t seed = 0, size = 4;
  ASSERT_EQ(RegQueryValue(key, "Seed", RegDword, &seed, &size), RegOk);
  // The file still has the old value complete: the new text had gone only to the temporary file,
  // and without the rename it does not count.
  EXPECT_EQ(seed, 11u);
}

// Every file and folder below a folder with its content ("/" for folders), to show that a
// failed write changed nothing on disk.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
  // A map is ordered by path, so two snapshots compare equal whatever order the directory is
  // walked in.
  std::map<std::string, std::string> seen;
  if (!std::filesystem::exists(root)) return seen;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // A file that cannot be read still gets an entry, so its appearing or vanishing shows up in
    // the comparison.
    seen[entry.path().string()] =
        entry.is_directory() ? "/" : ReadWholeFile(entry.path()).value_or("?unreadable");
  }
  return seen;
}

// The configuration folder of one case, for as long as it lives.
class CaseFolder {
 public:
  // The variable is set before the reload, so that the store takes up the new folder and drops
  // what it held from the old one.
  CaseFolder() : root_(testsupport::NewScratchFolder()) {
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
    test::ReloadSettingsStore();
  }
  // Points the store back at the shared configuration folder and reloads, so that later cases do
  // not go on using this one.
  ~CaseFolder() {
    setenv("XDG_CONFIG_HOME", (testsupport::ScratchDir() / "config").c_str(), 1);
    test::ReloadSettingsStore();
  }
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Vellora() const { return root_ / "vellora"; }

 private:
  std::filesystem::path root_;
};

TEST_F(SettingsStore, AFailedSaveIsToldOnceAndDamagesNothing) {
  namespace fs = std::filesystem;
  // 0x0b is 11, so writing 22 below is a real change and the store has something to save.
  const std::string stored =
      "[HKEY_LOCAL_MACHINE\\Software\\Tarnek\\Seed]\n\"Seed\"=dword:0000000b\n";
  const struct {
    const char* name;
    std::function<void(const CaseFolder&)> arrange;
    const char* reason;
  } cases[] = {
      {"the config folder is read-only",
       [&](const CaseFolder& c) {
         fs::create_directory(c.Vellora());
         std::ofstream(c.Vellora() / "settings.txt") << stored;
         // Read and execute let the folder be listed and entered, but no file can be created or
         // renamed in it.
         fs::permissions(c.Vellora(), fs::perms::owner_read | fs::perms::owner_exec);
       },
       "permission denied"},
      {"settings.txt is read-only",
       [&](const CaseFolder& c) {
         fs::create_directory(c.Vellora());
         std::ofstream(c.Vellora() / "settings.txt") << stored;
         // The folder stays writable here, and on POSIX a rename over a file needs only the
         // folder's permission. The refusal therefore has to come from the store looking at the
         // mode of the file itself.
         fs::permissions(c.Vellora() / "settings.txt", fs::perms::owner_read);
       },
       "the file is read-only"},
      {"settings.txt is a folder",
       [](const CaseFolder& c) { fs::create_directories(c.Vellora() / "settings.txt" / "x"); },
       "it is a folder, not a file"},
      {"the vellora folder is a plain file",
       [](const CaseFolder& c) { std::ofstream(c.Vellora()) << "mine"; },
       "a part of its path is a file, not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseFolder folder;
    // Permission bits do not hold back root, so these cases need an ordinary user. Declared after
    // folder, this object is destroyed first, before folder switches the configuration back.
    testsupport::AsOrdinaryUser user(folder.Root());
    c.arrange(folder);
    // Taken after the arranging, so that only changes made by the calls below can show.
    const auto before = Snapshot(folder.Root());
    test::ClearFileProblems();

    RegKey key = kNoKey;
    // In the last two cases the key is new and cannot be kept on disk, yet creating it succeeds;
    // the failure is returned by the writes of values.
    ASSERT_EQ(RegCreateKey(kLocalMachine, "Software\\Tarnek\\Seed", &key), RegOk);
    EXPECT_EQ(RegSetDword(key, "Seed", 22), RegWriteFailed);
    EXPECT_EQ(RegSetDword(key, "Other", 1), RegWriteFailed);
    // The change serves for the rest of the run, the player is told once why it is not kept,
    // and nothing on disk has changed.
    std::uint32_t seed = 0, size = 4;
    EXPECT_EQ(RegQueryValue(key, "Seed", RegDword, &seed, &size), RegOk);
    EXPECT_EQ(seed, 22u);
    ASSERT_EQ(test::FileProblemsReported().size(), 1u);
    const std::string& text = test::FileProblemsReported()[0];
    // rfind with position 0 can match only at the start, so this checks how the message begins.
    EXPECT_EQ(text.rfind("Your settings could not be saved.", 0), 0u) << text;
    EXPECT_NE(text.find(std::string(c.reason) + "."), std::string::npos) << text;
    EXPECT_EQ(Snapshot(folder.Root()), before);
    RegCloseKey(key);
    fs::permissions(folder.Root(), fs::perms::owner_all);
    // The permissions are given back so that the folder can be cleared away later. In the last
    // case this path is a plain file, which was not locked.
    if (fs::is_directory(folder.Vellora())) fs::permissions(folder.Vellora(), fs::perms::owner_all);
  }
}

TEST_F(SettingsStore, AfterASuccessfulSaveTheNextFailureIsToldAgain) {
  CaseFolder folder;
  testsupport::AsOrdinaryUser user(folder.Root());
  RegKey key = kNoKey;
  ASSERT_EQ(RegCreateKey(kLocalMachine, "Software\\Tarnek\\Seed", &key), RegOk);
  // This first save also creates the vellora folder, which lock needs to exist.
  ASSERT_EQ(RegSetDword(key, "Seed", 1), RegOk);
  const auto lock = [&](bool locked) {
    std::filesystem::permissions(folder.Vellora(), locked ? std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_exec
                                                          : std::filesystem::perms::owner_all);
  };
  lock(true);
  EXPECT_EQ(RegSetDword(key, "Seed", 2), RegWriteFailed);
  EXPECT_EQ(RegSetDword(key, "Seed", 3), RegWriteFailed);
  lock(false);
  // A save that works makes the next failure news again. The failures at 2 and 3 share one report
  // and the one at 5 brings the second, hence two in all.
  EXPECT_EQ(RegSetDword(key, "Seed", 4), RegOk);
  lock(true);
  // The store holds 5 from here on although the file still says 4. That is why writing 5 again
  // below counts as no change.
  EXPECT_EQ(RegSetDword(key, "Seed", 5), RegWriteFailed);
  EXPECT_EQ(test::FileProblemsReported().size(), 2u);
  // Writing what is already stored writes nothing, so it cannot fail.
  EXPECT_EQ(RegSetDword(key, "Seed", 5), RegOk);
  lock(false);
  RegCloseKey(key);
}

TEST_F(SettingsStore, AFileThatCannotBeReadIsKeptAsideBeforeDefaultsAreWritten) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::function<void(const fs::path&)> spoil;
    const char* reason;
  } cases[] = {
      {"unreadable", [](const fs::path& f) { fs::permissions(f, fs::perms::none); },
       "permission denied"},
      {"over the size cap", [](const fs::path& f) { fs::resize_file(f, (16u << 20) + 1); },
       "the file is larger than the program reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CaseFolder folder;
    testsupport::AsOrdinaryUser user(folder.Root());
    const fs::path file = folder.Vellora() / "settings.txt";
    fs::create_directory(folder.Vellora());
    std::ofstream(file) << "[HKEY_LOCAL_MACHINE\\Software]\n\"Mine\"=dword:00000001\n";
    c.spoil(file);
    // Taken after the spoiling: 16777217 bytes in the second case, one more than 16 MiB. Asking
    // for the size needs no right to read the file, so it works in the first case too.
    const auto size = fs::file_size(file);
    test::ClearFileProblems();

    RegKey key = kNoKey;
    ASSERT_EQ(RegCreateKey(kLocalMachine, "Software\\Tarnek", &key), RegOk);
    // The write succeeds although the old file could not be read, because that file is moved out
    // of the way first and not overwritten.
    EXPECT_EQ(RegSetDword(key, "Fresh", 1), RegOk);
    RegCloseKey(key);
    // The size is compared and not the content, since in the first case the file kept aside is
    // still unreadable.
    EXPECT_EQ(fs::file_size(folder.Vellora() / "settings.txt.bad"), size);
    EXPECT_NE(ReadWholeFile(file).value_or("").find("\"Fresh\""), std::string::npos);
    // One message has to carry both the reason and the name under which the old file was kept.
    ASSERT_EQ(test::FileProblemsReported().size(), 1u);
    const std::string& text = test::FileProblemsReported()[0];
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_NE(text.find("kept as settings.txt.bad"), std::string::npos) << text;
  }
}

}  // namespace
