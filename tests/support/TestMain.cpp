// The main of every test program: the test backend, private XDG folders, then GoogleTest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Backend.h"
#include "tests/support/TestFiles.h"

int main(int argc, char** argv) {
  platform::SelectBackend(platform::Backend::Test);
  const auto& scratch = testsupport::ScratchDir();
  setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
  setenv("HOME", (scratch / "home").c_str(), 1);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
