// The program's embedded resources: read-only bytes under a (type, numeric id) key, built into
// the program by cmake/VelloraResources.cmake. The bytes live for the whole process and are
// never written, so several objects may point into the same resource at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// The bytes of resource (type, id), or an empty span when the program has none. Type names
// ("TDA", "JPEG", "WAVE", "MIDI", "TEXT", "SBF", "ICON", "CURSOR") compare without regard to
// case.
std::span<const std::uint8_t> FindResource(std::string_view type, int id);

// The ids of every resource of a type, ascending (for checks over all shipped resources).
std::vector<int> ResourceIds(std::string_view type);

namespace test {

// Registers (or replaces) a resource at run time; it wins over an embedded one of the same key.
// The bytes are copied and stay valid until the process ends, also after a replacement.
void AddResource(std::string_view type, int id, std::span<const std::uint8_t> bytes);
// Forgets every resource added with AddResource (their bytes stay allocated).
void ClearAddedResources();

}  // namespace test

namespace detail {

// Called by the generated code of each embedded resource while the program starts.
bool RegisterEmbeddedResource(const char* type, int id, const unsigned char* begin,
                              const unsigned char* end);

}  // namespace detail
}  // namespace platform
