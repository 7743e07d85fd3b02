// The millisecond tick count, calendar time and sleeping. On the test backend the clock is
// virtual: it moves only when a test sets it, when the program sleeps, and by a small step on
// every reading, so that loops waiting on the tick count always end and end at once.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start, wrapping at 2^32 like the Windows tick count.
std::uint32_t GetTickCount();

// Seconds since 1970-01-01 UTC.
std::int64_t GetCalendarSeconds();

// Blocks for the given milliseconds (the virtual clock just moves on).
void Sleep(std::uint32_t milliseconds);

namespace test {

// Controls of the virtual clock; they have no effect on the real backend.
void SetTicks(std::uint32_t ticks);
void AdvanceTicks(std::uint32_t milliseconds);
void SetCalendarSeconds(std::int64_t seconds);
// Milliseconds added on every GetTickCount reading (1 by default; 0 freezes the clock).
void SetTickStepPerReading(std::uint32_t milliseconds);
// Called with the milliseconds of every Sleep on the test backend, after the clock has moved;
// the test audio device plays during the program's sleeps through it. An empty function
// removes it.
void SetSleepListener(std::function<void(std::uint32_t milliseconds)> listener);

}  // namespace test
}  // namespace platform
