// The resource registry: embedded resources register themselves during static initialisation,
// tests add theirs at run time.
#include "platform/Resources.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using Key = std::pair<std::string, int>;

// Keeps two tables of byte spans under an upper-cased type and an id, with one mutex held around
// each lookup and change. A search asks the added table first, then the embedded one. Embedded
// spans point straight at the registered memory, added ones into the copies in storage.
struct Registry {
  std::mutex mutex;
  std::map<Key, std::span<const std::uint8_t>> embedded;
  std::map<Key, std::span<const std::uint8_t>> added;
  // Storage of added bytes; a deque never moves its elements, and entries are never erased,
  // so a span handed out earlier stays valid.
  std::deque<std::vector<std::uint8_t>> storage;
};

// Built on the first call, so a registration from another file's static initialiser finds it ready
// whatever the initialisation order.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Both storing and searching go through here, so "wave" and "WAVE" give one key. The cast to
// unsigned char matters because toupper is undefined for negative values.
Key MakeKey(std::string_view type, int id) {
  std::string name(type);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return {std::move(name), id};
}

}  // namespace

std::span<const std::uint8_t> FindResource(std::string_view type, int id) {
  Registry& registry = TheRegistry();
  const Key key = MakeKey(type, id);
  std::lock_guard lock(registry.mutex);
  // An added resource of zero bytes also ends the search here, hiding the embedded one and reading
  // as absent.
  if (auto it = registry.added.find(key); it != registry.added.end()) return it->second;
  if (auto it = registry.embedded.find(key); it != registry.embedded.end()) return it->second;
  return {};
}

std::vector<int> ResourceIds(std::string_view type) {
  Registry& registry = TheRegistry();
  const std::string name = MakeKey(type, 0).first;
  std::lock_guard lock(registry.mutex);
  std::vector<int> ids;
  for (const auto* table : {&registry.added, &registry.embedded}) {
    for (const auto& [key, bytes] : *table) {
      if (key.first == name) ids.push_back(key.second);
    }
  }
  std::sort(ids.begin(), ids.end());
  // An id in both tables was collected twice, and unique drops only neighbours, hence the sort: 5,
  // 3, 5 becomes 3, 5, 5, then 3, 5.
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

namespace test {

void AddResource(std::string_view type, int id, std::span<const std::uint8_t> bytes) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  auto& stored = registry.storage.emplace_back(bytes.begin(), bytes.end());
  registry.added[MakeKey(type, id)] = std::span<const std::uint8_t>(stored.data(), stored.size());
}

void ClearAddedResources() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  // The storage stays, since spans handed out may still point into it.
  registry.added.clear();
}

}  // namespace test

namespace detail {

bool RegisterEmbeddedResource(const char* type, int id, const unsigned char* begin,
                              const unsigned char* end) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto size = static_cast<std::size_t>(end - begin);
  // For a duplicate key emplace keeps the first registration and gives false.
  return registry.embedded.emplace(MakeKey(type, id), std::span<const std::uint8_t>(begin, size))
      .second;
}

}  // namespace detail
}  // namespace platform
