// The settings store: a tree of keys in memory, mirrored whole into its text file.
#include "platform/SettingsStore.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/AtomicFile.h"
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
    std::vector<settings_format::Key> keys;
    Collect(&localMachine_, {"HKEY_LOCAL_MACHINE"}, keys);
    Collect(&classesRoot_, {"HKEY_CLASSES_ROOT"}, keys);
    return WriteFileAtomically(FilePath(), settings_format::Write(keys)) ? RegOk : RegWriteFailed;
  }

  void Reload() {
    handles_.clear();
    Reset(localMachine_, "HKEY_LOCAL_MACHINE");
    Reset(classesRoot_, "HKEY_CLASSES_ROOT");
    loaded_ = false;
  }

  static std::filesystem::path FilePath() { return ConfigFolder() / "settings.txt"; }

 private:
  void Load() {
    if (loaded_) return;
    loaded_ = true;
    const auto text = ReadWholeFile(FilePath());
    if (!text) return;
    for (auto& key : settings_format::Parse(*text)) {
      Node* node = key.path[0] == "HKEY_LOCAL_MACHINE" ? &localMachine_ : &classesRoot_;
      for (std::size_t i = 1; i < key.path.size(); ++i) {
        Node* child = Child(node, key.path[i]);
        node = child != nullptr ? child : AddChild(node, key.path[i]);
      }
      for (auto& value : key.values) {
        if (value.type == RegDword && value.data.size() != 4) continue;
        if (Value* existing = FindValue(node, value.name)) {
          *existing = std::move(value);
        } else {
          node->values.push_back(std::move(value));
        }
      }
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

  bool loaded_ = false;
  Node localMachine_ = Root("HKEY_LOCAL_MACHINE");
  Node classesRoot_ = Root("HKEY_CLASSES_ROOT");
  std::map<RegKey, std::shared_ptr<Node>> handles_;
  RegKey nextHandle_ = 1;
};

Store& TheStore() {
  static Store store;
  return store;
}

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
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  Node* node = store.Resolve(key);
  if (node == nullptr) return RegInvalidHandle;
  return action(store, node);
}

long OpenOrCreate(RegKey parent, std::string_view subPath, RegKey* result, bool create) {
  if (result == nullptr) return RegInvalidParameter;
  *result = kNoKey;
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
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
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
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

void ReloadSettingsStore() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.Reload();
}

std::string SettingsFilePath() { return Store::FilePath().string(); }

}  // namespace test
}  // namespace platform
