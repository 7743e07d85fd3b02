// The resource registry: embedded resources, run-time fixtures and missing ones.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Resources.h"
#include "tests/support/TestFiles.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error, which is why the caller first
// asserts that there are bytes to compare.
std::vector<std::uint8_t> ReadFile(const std::string& relative) {
  std::ifstream in(testsupport::SourcePath(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Resources, EmbeddedResourceHoldsTheFileBytes) {
  const auto expected = ReadFile("tests/platform/hello.txt");
  ASSERT_FALSE(expected.empty());
  const auto bytes = platform::FindResource("TEXT", 900);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), expected);
  // Types compare without regard to case; type and id must both match.
  EXPECT_EQ(platform::FindResource("text", 900).data(), bytes.data());
  EXPECT_TRUE(platform::FindResource("TDA", 900).empty());
  EXPECT_TRUE(platform::FindResource("TEXT", 901).empty());
}

// An added resource hides an embedded one of the same type and id, and adding again replaces the
// earlier addition. Clearing the additions uncovers the embedded ones.
TEST(Resources, AddedResourcesWinAndKeepTheirBytes) {
  const std::vector<std::uint8_t> first{1, 2, 3};
  const std::vector<std::uint8_t> second{9, 8};
  platform::test::AddResource("JPEG", 5000, first);
  const auto old = platform::FindResource("JPEG", 5000);
  platform::test::AddResource("JPEG", 5000, second);
  const auto now = platform::FindResource("JPEG", 5000);
  EXPECT_EQ(std::vector<std::uint8_t>(now.begin(), now.end()), second);
  // A span handed out before the replacement still reads the old bytes.
  EXPECT_EQ(std::vector<std::uint8_t>(old.begin(), old.end()), first);

  platform::test::AddResource("TEXT", 900, second);
  EXPECT_EQ(platform::FindResource("TEXT", 900).size(), 2u);
  EXPECT_EQ(platform::ResourceIds("jpeg"), std::vector<int>{5000});
  // Id 900 is now both embedded and added, yet it is listed once.
  EXPECT_EQ(platform::ResourceIds("TEXT"), std::vector<int>{900});
  platform::test::ClearAddedResources();
  EXPECT_TRUE(platform::FindResource("JPEG", 5000).empty());
  // The added bytes were two long, so a greater size shows that the embedded text is back.
  EXPECT_GT(platform::FindResource("TEXT", 900).size(), 2u);
}

}  // namespace
