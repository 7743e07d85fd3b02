// The virtual clock of the test backend.
#include <gtest/gtest.h>

#include "platform/Clock.h"

namespace {

// Both switches are process-wide, so the reading step goes to 0 for exact values and back to 1 at
// the end for later tests.
TEST(VirtualClock, MovesOnlyWhenTold) {
  platform::test::SetTickStepPerReading(0);
  platform::test::SetTicks(1000);
  EXPECT_EQ(platform::GetTickCount(), 1000u);
  platform::Sleep(250);
  EXPECT_EQ(platform::GetTickCount(), 1250u);
  platform::test::AdvanceTicks(50);
  EXPECT_EQ(platform::GetTickCount(), 1300u);
  platform::test::SetCalendarSeconds(42);
  EXPECT_EQ(platform::GetCalendarSeconds(), 42);
  platform::test::SetTickStepPerReading(1);
}

TEST(VirtualClock, LoopsWaitingOnTheTickCountEnd) {
  platform::test::SetTicks(0xFFFFFF00u);  // Across the 32-bit wrap, as after 49 days.
  // Unsigned subtraction carries over the wrap: if start is 0xFFFFFF00, a reading of 0x10 gives
  // 0x110, or 272.
  const std::uint32_t start = platform::GetTickCount();
  int readings = 0;
  while (platform::GetTickCount() - start < 500) ++readings;
  EXPECT_GE(readings, 400);
}

}  // namespace
