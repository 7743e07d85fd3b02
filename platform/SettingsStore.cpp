// The settings store: a tree of keys in memory, mirrored whole into its text file.
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/AtomicFile.h"
#include "platform/FileProblems.h"
#include "platform/Paths.h"

namespace platform {
namespace {

using settings_format::Value;

struct Node {
  std::string name;
  Node* parent = nullptr;
  bool deleted = false;
  std::vector<Value> values;
  std::vector<std::shared_ptr<Node>> children;  // sorted by FoldedLess
};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A hash of a name ignoring case, within one node and one kind of name (key or value).
std::uint64_t FoldedHash(const void* node, std::string_view name, char kind) {
  std::uint64_t hash =
      (14695981039346656037ull ^ reinterpret_cast<std::uintptr_t>(node)) * 1099511628211ull;
  hash = (hash ^ static_cast<unsigned char>(kind)) * 1099511628211ull;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(Upper(c))) * 1099511628211ull;
  return hash;
}

// A table from hashes to numbers with no allocation per entry (open addressing), for loading.
// Equal hashes count as one entry; the caller checks the names.
class HashIndex {
 public:
  explicit HashIndex(std::size_t entries) {
    std::size_t size = 16;
    while (size < entries * 2) size <<= 1;
    slots_.assign(size, Slot{0, kEmpty});
    mask_ = size - 1;
  }
  // The number kept for the hash; when there is none, `fresh` is kept and `added` set.
  std::uint64_t& Find(std::uint64_t hash, std::uint64_t fresh, bool& added) {
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      Slot& slot = slots_[i];
      added = slot.value == kEmpty;
      if (added) slot = {hash, fresh};
      if (added || slot.hash == hash) return slot.value;
    }
  }

 private:
  static constexpr std::uint64_t kEmpty = ~0ull;
  struct Slot {
    std::uint64_t hash, value;
  };
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

// The registry's subkey order: names compared as if in upper case, byte by byte.
bool FoldedLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(Upper(x)) < static_cast<unsigned char>(Upper(y));
  });
}

class Store {
 public:
  std::recursive_mutex mutex;
  int fileWrites = 0;  // in this process, for tests

  Node* Resolve(RegKey key) {
    Load();
    if (key == kLocalMachine) return &localMachine_;
    if (key == kClassesRoot) return &classesRoot_;
    const auto it = handles_.find(key);
    if (it == handles_.end() || it->second->deleted) return nullptr;
    return it->second.get();
  }

  RegKey NewHandle(Node* node) {
    const RegKey handle = nextHandle_++;
    handles_[handle] = Share(node);
    return handle;
  }

  bool Close(RegKey key) { return handles_.erase(key) != 0; }

  static Node* Child(Node* node, std::string_view name) {
    for (const auto& child : node->children) {
      if (SameName(child->name, name)) return child.get();
    }
    return nullptr;
  }

  static Node* AddChild(Node* node, std::string_view name) {
    auto child = std::make_shared<Node>();
    child->name = std::string(name);
    child->parent = node;
    auto at = std::lower_bound(
        node->children.begin(), node->children.end(), name,
        [](const std::shared_ptr<Node>& c, std::string_view n) { return FoldedLess(c->name, n); });
    return node->children.insert(at, std::move(child))->get();
  }

  static void MarkDeleted(Node* node) {
    node->deleted = true;
    for (const auto& child : node->children) MarkDeleted(child.get());
  }

  static Value* FindValue(Node* node, std::string_view name) {
    for (Value& value : node->values) {
      if (SameName(value.name, name)) return &value;
    }
    return nullptr;
  }

  long Save() {
    // Inside a batch the change waits in memory; the batch's end writes everything once.
    if (batchDepth_ > 0) {
      batchPending_ = true;
      return RegOk;
    }
    batchPending_ = false;
    std::string reason = blocked_;
    if (reason.empty()) {
      std::vector<settings_format::Key> keys;
      Collect(&localMachine_, {"HKEY_LOCAL_MACHINE"}, keys);
      Collect(&classesRoot_, {"HKEY_CLASSES_ROOT"}, keys);
      if (WriteFileAtomically(FilePath(), settings_format::Write(keys), &reason)) {
        ++fileWrites;
        reports_.push_back({Report::Success, {}});
        return RegOk;
      }
    }
    reports_.push_back({Report::Failure, reason});
    return RegWriteFailed;
  }

  void BeginBatch() { ++batchDepth_; }
  void EndBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0 && batchPending_) Save();
  }

  void Reload() {
    handles_.clear();
    Reset(localMachine_, "HKEY_LOCAL_MACHINE");
    Reset(classesRoot_, "HKEY_CLASSES_ROOT");
    loaded_ = false;
    blocked_.clear();
  }

  // Hands the reports gathered under the lock to the player, without the lock: the message box
  // they open is modal.
  void Deliver() {
    std::vector<Report> reports;
    {
      std::lock_guard lock(mutex);
      reports.swap(reports_);
    }
    for (const Report& report : reports) {
      switch (report.kind) {
        case Report::Success:
          ReportWriteSuccess(StoredFile::Settings);
          break;
        case Report::Failure:
          ReportWriteFailure(StoredFile::Settings, report.text);
          break;
        case Report::Notice:
          ReportFileNotice(StoredFile::Settings, report.text);
          break;
      }
    }
  }

  static std::filesystem::path FilePath() { return ConfigFolder() / "settings.txt"; }

  void Load() {
    if (loaded_) return;
    loaded_ = true;
    const OwnFile file = ReadOwnFile(FilePath(), true);
    if (file.status == OwnFile::SetAside) reports_.push_back({Report::Notice, file.notice});
    // Something that is not a file stands in the way: nothing is written over it.
    if (file.status == OwnFile::Blocked) blocked_ = file.notice;
    if (file.status != OwnFile::Ok) return;
    std::size_t unread = 0;
    auto keys = settings_format::Parse(file.text, &unread);
    if (unread > 0) KeepDamagedFile(file.text, unread);
    Build(keys);
  }

  void LoadText(std::string_view text) {
    Reload();
    loaded_ = true;
    auto keys = settings_format::Parse(text);
    Build(keys);
  }

 private:
  void Build(std::vector<settings_format::Key>& keys) {
    // An index by node and folded name for the load only, so that loading stays linear however
    // many keys and values the file holds; the children are sorted once at the end.
    std::size_t total = 0;
    for (const auto& key : keys) total += key.path.size() + key.values.size();
    HashIndex index(total);
    std::vector<Node*> parents;
    for (auto& key : keys) {
      Node* node = key.path[0] == "HKEY_LOCAL_MACHINE" ? &localMachine_ : &classesRoot_;
      for (std::size_t i = 1; i < key.path.size(); ++i) {
        bool added = false;
        std::uint64_t& slot = index.Find(FoldedHash(node, key.path[i], 'k'), 0, added);
        auto* child = reinterpret_cast<Node*>(static_cast<std::uintptr_t>(slot));
        if (child != nullptr && !SameName(child->name, key.path[i])) {
          child = Child(node, key.path[i]);  // two names with one hash: look the slow way
        }
        if (child == nullptr) {
          if (node->children.empty()) parents.push_back(node);
          auto made = std::make_shared<Node>();
          made->name = key.path[i];
          made->parent = node;
          node->children.push_back(made);
          child = made.get();
          if (slot == 0) slot = reinterpret_cast<std::uintptr_t>(child);
        }
        node = child;
      }
      node->values.reserve(node->values.size() + key.values.size());
      for (auto& value : key.values) {
        bool added = false;
        const std::uint64_t at =
            index.Find(FoldedHash(node, value.name, 'v'), node->values.size(), added);
        Value* existing = added ? nullptr : &node->values[at];
        if (existing != nullptr && !SameName(existing->name, value.name)) {
          existing = FindValue(node, value.name);
        }
        if (existing != nullptr) {
          *existing = std::move(value);
        } else {
          node->values.push_back(std::move(value));
        }
      }
    }
    for (Node* parent : parents) {
      std::sort(parent->children.begin(), parent->children.end(),
                [](const std::shared_ptr<Node>& a, const std::shared_ptr<Node>& b) {
                  return FoldedLess(a->name, b->name);
                });
    }
  }

  // Lines that could not be understood would be lost at the next write: the file as it was is
  // kept aside first, and when that fails nothing is written over it.
  void KeepDamagedFile(const std::string& text, std::size_t unread) {
    const auto aside = KeepCopyAside(FilePath(), text);
    const std::string lines = std::to_string(unread) + (unread == 1 ? " line" : " lines");
    if (aside) {
      reports_.push_back({Report::Notice, FilePath().string() + ": " + lines +
                                              " could not be understood and were left out. The "
                                              "file as it was is kept as " +
                                              aside->filename().string() + "."});
    } else {
      blocked_ = FilePath().string() + ": " + lines +
                 " could not be understood, and the file could not be copied aside";
    }
  }

  // A node owned by its parent's children vector, as a shared pointer for a handle.
  std::shared_ptr<Node> Share(Node* node) {
    if (node->parent == nullptr) return {};
    for (const auto& child : node->parent->children) {
      if (child.get() == node) return child;
    }
    return {};
  }

  static void Collect(Node* node, std::vector<std::string> path,
                      std::vector<settings_format::Key>& out) {
    // A hive root is written only when it holds values; every other key is written, so empty
    // keys (the current play list's marker) survive.
    if (path.size() > 1 || !node->values.empty()) out.push_back({path, node->values});
    for (const auto& child : node->children) {
      path.push_back(child->name);
      Collect(child.get(), path, out);
      path.pop_back();
    }
  }

  static Node Root(const char* name) {
    Node root;
    root.name = name;
    return root;
  }

  static void Reset(Node& root, const char* name) {
    MarkDeleted(&root);
    root = Root(name);
  }

  struct Report {
    enum Kind { Success, Failure, Notice } kind;
    std::string text;
  };

  bool loaded_ = false;
  int batchDepth_ = 0;
  bool batchPending_ = false;
  std::string blocked_;  // why the file may not be written this run, when it may not
  std::vector<Report> reports_;
  Node localMachine_ = Root("HKEY_LOCAL_MACHINE");
  Node classesRoot_ = Root("HKEY_CLASSES_ROOT");
  std::map<RegKey, std::shared_ptr<Node>> handles_;
  RegKey nextHandle_ = 1;
};

Store& TheStore() {
  static Store store;
  return store;
}

// The store's lock for one call; what the call has to tell the player is told after it.
class Session {
 public:
  Session() : store(TheStore()), lock_(store.mutex) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session() {
    lock_.unlock();
    store.Deliver();
  }
  Store& store;

 private:
  std::unique_lock<std::recursive_mutex> lock_;
};

// Splits a '\'-separated path into its non-empty names.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Runs action(store, node) on an open key under the store's lock; RegInvalidHandle for a key
// that is not open.
template <typename Action>
long OnKey(RegKey key, Action action) {
  Session session;
  Node* node = session.store.Resolve(key);
  if (node == nullptr) return RegInvalidHandle;
  return action(session.store, node);
}

long OpenOrCreate(RegKey parent, std::string_view subPath, RegKey* result, bool create) {
  if (result == nullptr) return RegInvalidParameter;
  *result = kNoKey;
  Session session;
  Store& store = session.store;
  Node* node = store.Resolve(parent);
  if (node == nullptr) return RegInvalidHandle;
  bool changed = false;
  for (std::string_view name : SplitPath(subPath)) {
    Node* child = Store::Child(node, name);
    if (child == nullptr) {
      if (!create) return RegNotFound;
      child = Store::AddChild(node, name);
      changed = true;
    }
    node = child;
  }
  if (node->parent == nullptr) {
    // A hive root opened by an empty path: its predefined handle serves.
    *result = parent;
  } else {
    *result = store.NewHandle(node);
  }
  // A key made only in memory still serves this run, so a failed write is not an error here.
  if (changed) store.Save();
  return RegOk;
}

}  // namespace

SettingsBatch::SettingsBatch() {
  const Session session;
  session.store.BeginBatch();
}

SettingsBatch::~SettingsBatch() {
  const Session session;
  session.store.EndBatch();
}

long RegCreateKey(RegKey parent, std::string_view subPath, RegKey* result) {
  return OpenOrCreate(parent, subPath, result, true);
}

long RegOpenKey(RegKey parent, std::string_view subPath, RegKey* result) {
  return OpenOrCreate(parent, subPath, result, false);
}

long RegCloseKey(RegKey key) {
  if (key == kLocalMachine || key == kClassesRoot) return RegOk;
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  return store.Close(key) ? RegOk : RegInvalidHandle;
}

long RegSetValue(RegKey key, std::string_view name, RegType type, const void* data,
                 std::uint32_t size) {
  if (type != RegSz && type != RegBinary && type != RegDword) return RegInvalidParameter;
  if ((type == RegDword && size != 4) || (data == nullptr && size != 0)) return RegInvalidParameter;
  return OnKey(key, [&](Store& store, Node* node) -> long {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    Value* value = Store::FindValue(node, name);
    if (value == nullptr) {
      node->values.push_back({std::string(name), type, {}});
      value = &node->values.back();
    } else if (value->type == type && value->data.size() == size &&
               (size == 0 || std::memcmp(value->data.data(), bytes, size) == 0)) {
      return RegOk;  // nothing changes, so nothing is written
    }
    value->type = type;
    value->data.assign(bytes, bytes + size);
    return store.Save();
  });
}

long RegQueryValueInfo(RegKey key, std::string_view name, RegType* type, std::uint32_t* size) {
  return OnKey(key, [&](Store&, Node* node) -> long {
    const Value* value = Store::FindValue(node, name);
    if (value == nullptr) return RegNotFound;
    if (type != nullptr) *type = value->type;
    if (size != nullptr) *size = static_cast<std::uint32_t>(value->data.size());
    return RegOk;
  });
}

long RegQueryValue(RegKey key, std::string_view name, RegType type, void* data,
                   std::uint32_t* size) {
  if (size == nullptr) return RegInvalidParameter;
  return OnKey(key, [&](Store&, Node* node) -> long {
    const Value* value = Store::FindValue(node, name);
    if (value == nullptr) return RegNotFound;
    if (value->type != type) return RegWrongType;
    const auto stored = static_cast<std::uint32_t>(value->data.size());
    const std::uint32_t room = *size;
    *size = stored;
    if (data == nullptr) return RegOk;
    if (stored > room) return RegMoreData;
    if (stored != 0) std::memcpy(data, value->data.data(), stored);
    return RegOk;
  });
}

long RegEnumKey(RegKey key, std::uint32_t index, std::string* name) {
  return OnKey(key, [&](Store&, Node* node) -> long {
    if (index >= node->children.size()) return RegNoMoreItems;
    if (name != nullptr) *name = node->children[index]->name;
    return RegOk;
  });
}

long RegEnumValue(RegKey key, std::uint32_t index, std::string* name, RegType* type,
                  std::vector<std::uint8_t>* data) {
  return OnKey(key, [&](Store&, Node* node) -> long {
    if (index >= node->values.size()) return RegNoMoreItems;
    const Value& value = node->values[index];
    if (name != nullptr) *name = value.name;
    if (type != nullptr) *type = value.type;
    if (data != nullptr) *data = value.data;
    return RegOk;
  });
}

long RegDeleteKey(RegKey parent, std::string_view subPath) {
  Session session;
  Store& store = session.store;
  Node* node = store.Resolve(parent);
  if (node == nullptr) return RegInvalidHandle;
  const auto parts = SplitPath(subPath);
  if (parts.empty()) return RegInvalidParameter;  // a key does not delete itself
  for (std::string_view name : parts) {
    node = Store::Child(node, name);
    if (node == nullptr) return RegNotFound;
  }
  Store::MarkDeleted(node);
  auto& siblings = node->parent->children;
  siblings.erase(std::find_if(siblings.begin(), siblings.end(),
                              [node](const std::shared_ptr<Node>& c) { return c.get() == node; }));
  return store.Save();
}

long RegDeleteValue(RegKey key, std::string_view name) {
  return OnKey(key, [&](Store& store, Node* node) -> long {
    const auto it = std::find_if(node->values.begin(), node->values.end(),
                                 [name](const Value& v) { return SameName(v.name, name); });
    if (it == node->values.end()) return RegNotFound;
    node->values.erase(it);
    return store.Save();
  });
}

long RegSetDword(RegKey key, std::string_view name, std::uint32_t value) {
  std::uint8_t bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return RegSetValue(key, name, RegDword, bytes, 4);
}

long RegSetString(RegKey key, std::string_view name, std::string_view text) {
  std::string bytes(text);
  bytes += '\0';
  return RegSetValue(key, name, RegSz, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

namespace test {

int SettingsFileWrites() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  return store.fileWrites;
}

}  // namespace test

namespace test {

void LoadSettingsStoreFromText(std::string_view text) {
  Session session;
  session.store.LoadText(text);
}

void ReloadSettingsStore() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.Reload();
}

std::string SettingsFilePath() { return Store::FilePath().string(); }

}  // namespace test
}  // namespace platform
