// The display's 16-bit pixel format setting.
#include "platform/DisplayFormat.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Keeps the display's 16-bit format in one atomic that any thread may read or replace. The
// environment is consulted once, at the first get or set, so a later change of the variable has no
// effect.
std::atomic<Display16BitFormat>& Slot() {
  static std::atomic<Display16BitFormat> slot{[] {
    const char* env = std::getenv("VELLORA_DISPLAY_FORMAT");
    return env != nullptr && std::strcmp(env, "555") == 0 ? Display16BitFormat::Rgb555
                                                          : Display16BitFormat::Rgb565;
  }()};
  return slot;
}

}  // namespace

Display16BitFormat GetDisplay16BitFormat() { return Slot().load(); }

void SetDisplay16BitFormat(Display16BitFormat format) { Slot().store(format); }

}  // namespace platform
