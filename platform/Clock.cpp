// Real and virtual clocks.
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

#include "platform/Backend.h"

namespace platform {
namespace {

// Serves time either from the system's clocks or from atomics that the test controls share, chosen
// on each call by IsTestBackend. On the virtual side a tick reading itself advances the count, and
// Sleep adds its length at once and then tells the listener, so neither waits in real time.
struct VirtualClock {
  std::atomic<std::uint32_t> ticks{0};
  std::atomic<std::uint32_t> stepPerReading{1};
  std::atomic<std::int64_t> calendarSeconds{1'000'000'000};
};

VirtualClock& Virtual() {
  static VirtualClock clock;
  return clock;
}

struct SleepListenerSlot {
  std::mutex mutex;
  std::function<void(std::uint32_t)> listener;
};

SleepListenerSlot& SleepListener() {
  static SleepListenerSlot slot;
  return slot;
}

// Fixed at the first call, so real ticks count from the first reading, not from process launch.
std::chrono::steady_clock::time_point ProcessStart() {
  static const auto start = std::chrono::steady_clock::now();
  return start;
}

}  // namespace

std::uint32_t GetTickCount() {
  if (IsTestBackend()) {
    VirtualClock& clock = Virtual();
    // Returns the count before the step: with ticks 100 and step 1, this reading gives 100 and the
    // next 101.
    return clock.ticks.fetch_add(clock.stepPerReading.load());
  }
  const auto elapsed = std::chrono::steady_clock::now() - ProcessStart();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  // Narrowing keeps the low 32 bits, so the count returns to 0 after 4294967295, about 49.7 days.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

std::int64_t GetCalendarSeconds() {
  if (IsTestBackend()) return Virtual().calendarSeconds.load();
  return static_cast<std::int64_t>(std::time(nullptr));
}

void Sleep(std::uint32_t milliseconds) {
  if (IsTestBackend()) {
    Virtual().ticks.fetch_add(milliseconds);
    std::function<void(std::uint32_t)> listener;
    {
      SleepListenerSlot& slot = SleepListener();
      std::lock_guard lock(slot.mutex);
      // Copied under the lock but called after its release, so a listener can call
      // SetSleepListener itself without deadlocking.
      listener = slot.listener;
    }
    if (listener) listener(milliseconds);
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace test {

void SetTicks(std::uint32_t ticks) { Virtual().ticks.store(ticks); }
void AdvanceTicks(std::uint32_t milliseconds) { Virtual().ticks.fetch_add(milliseconds); }
void SetCalendarSeconds(std::int64_t seconds) { Virtual().calendarSeconds.store(seconds); }
void SetTickStepPerReading(std::uint32_t milliseconds) {
  Virtual().stepPerReading.store(milliseconds);
}

void SetSleepListener(std::function<void(std::uint32_t)> listener) {
  SleepListenerSlot& slot = SleepListener();
  std::lock_guard lock(slot.mutex);
  slot.listener = std::move(listener);
}

}  // namespace test
}  // namespace platform
