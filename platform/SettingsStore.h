// The settings store in place of the registry: two hives (local machine and classes root) of
// keys and subkeys holding typed values (32-bit number, string, binary) with their exact byte
// size. Key and value names are case-insensitive (ASCII letters) and case-preserving.
//
// Order: values enumerate in the order they were first written (writing an existing value keeps
// its place); subkeys enumerate sorted by name ignoring ASCII case, as the registry does.
//
// The store is kept in one readable text file, ConfigFolder()/settings.txt, read on first use and
// written whole (temporary file and rename) after every change that changes something. A damaged
// file is read as far as it is sound: lines that cannot be understood are skipped, and values
// under a key line that cannot be understood are skipped up to the next good key line; the
// damaged file is then kept as settings.txt.bad. A file that cannot be read at all is moved
// aside the same way. Every failed write is reported to the player (platform/FileProblems.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An open key. The two hive roots are always open; every other handle comes from RegCreateKey or
// RegOpenKey and is given back with RegCloseKey. A handle whose key was deleted, or that was
// closed, makes every call fail harmlessly.
using RegKey = std::uint32_t;
inline constexpr RegKey kNoKey = 0;
inline constexpr RegKey kLocalMachine = 0x80000002u;
inline constexpr RegKey kClassesRoot = 0x80000000u;

enum RegType : std::uint32_t { RegNone = 0, RegSz = 1, RegBinary = 3, RegDword = 4 };

// Results, with the Windows error numbers the program was designed with.
enum RegResult : long {
  RegOk = 0,
  RegNotFound = 2,
  RegInvalidHandle = 6,
  RegInvalidParameter = 87,
  RegMoreData = 234,      // the value is larger than the caller's buffer
  RegWrongType = 1630,    // the value is stored with another type
  RegNoMoreItems = 259,   // enumeration past the end
  RegWriteFailed = 1021,  // the store could not be written to disk; memory holds the change
};

// Opens subPath ('\'-separated, may be empty) below parent, creating each missing level.
long RegCreateKey(RegKey parent, std::string_view subPath, RegKey* result);
// Opens an existing key; RegNotFound when some level is missing.
long RegOpenKey(RegKey parent, std::string_view subPath, RegKey* result);
long RegCloseKey(RegKey key);

// Stores size bytes of data under name ("" is the key's default value), replacing any value of
// that name, whatever its type. A RegDword must be 4 bytes.
long RegSetValue(RegKey key, std::string_view name, RegType type, const void* data,
                 std::uint32_t size);
// Reads a value of the given type. *size is the buffer size on entry and the value's size on
// return. Fails with RegMoreData (nothing copied) when the value is larger than the buffer, with
// RegWrongType when it has another type, RegNotFound when missing. data may be null to ask the
// size only.
long RegQueryValue(RegKey key, std::string_view name, RegType type, void* data,
                   std::uint32_t* size);
// The type and size of a value.
long RegQueryValueInfo(RegKey key, std::string_view name, RegType* type, std::uint32_t* size);

// The index-th subkey name, in the documented order; RegNoMoreItems past the end.
long RegEnumKey(RegKey key, std::uint32_t index, std::string* name);
// The index-th value, in writing order; any of the outputs may be null.
long RegEnumValue(RegKey key, std::uint32_t index, std::string* name, RegType* type,
                  std::vector<std::uint8_t>* data);

// Deletes subPath below parent with everything below it. Handles to it stop working.
long RegDeleteKey(RegKey parent, std::string_view subPath);
long RegDeleteValue(RegKey key, std::string_view name);

// Helpers for the common cases.
long RegSetDword(RegKey key, std::string_view name, std::uint32_t value);
// A string stored with its terminating zero (length + 1 bytes).
long RegSetString(RegKey key, std::string_view name, std::string_view text);

// While one lives, changes are kept in memory and the file is written once, when the outermost
// batch ends (when something changed); a failed write is reported then.
class SettingsBatch {
 public:
  SettingsBatch();
  ~SettingsBatch();
  SettingsBatch(const SettingsBatch&) = delete;
  SettingsBatch& operator=(const SettingsBatch&) = delete;
};

namespace test {

// Forgets the store in memory and closes every handle, as a new run of the program would; the
// next call reads the file again.
void ReloadSettingsStore();
// The store's file.
std::string SettingsFilePath();
// How many times the file has been written in this process.
int SettingsFileWrites();
// Forgets the store as ReloadSettingsStore does and takes text as the file's content, without
// the disk: nothing is read, kept aside or written until the next change.
void LoadSettingsStoreFromText(std::string_view text);

}  // namespace test

// The text form of the store, and the reader of it (exposed for the fuzz target and tests).
namespace settings_format {
struct Value {
  std::string name;
  RegType type = RegBinary;
  std::vector<std::uint8_t> data;
};
struct Key {
  std::vector<std::string>
      path;  // the hive's name, then the key names, e.g. "HKEY_CLASSES_ROOT", "http"
  std::vector<Value> values;
};
// Parses as much of text as is sound; `unread`, when given, counts the lines that were not
// understood (blank lines and comments are understood).
std::vector<Key> Parse(std::string_view text, std::size_t* unread = nullptr);
std::string Write(const std::vector<Key>& keys);
}  // namespace settings_format

}  // namespace platform
