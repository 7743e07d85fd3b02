// Process-wide backend choice.
#include "platform/Backend.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Keeps one process-wide atomic choice of backend. The environment supplies its starting value on
// first access and SelectBackend overwrites it, so an explicit choice wins over the variable in
// either direction.
Backend InitialBackend() {
  const char* env = std::getenv("VELLORA_BACKEND");
  return (env != nullptr && std::strcmp(env, "test") == 0) ? Backend::Test : Backend::Real;
}

std::atomic<Backend>& BackendSlot() {
  static std::atomic<Backend> slot{InitialBackend()};
  return slot;
}

}  // namespace

void SelectBackend(Backend backend) { BackendSlot().store(backend); }

Backend CurrentBackend() { return BackendSlot().load(); }

bool IsTestBackend() { return CurrentBackend() == Backend::Test; }

}  // namespace platform
