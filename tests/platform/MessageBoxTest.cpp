// Message boxes on the test backend: recorded, answered from a queue or by the first button.
#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

using namespace platform;

// MessageBox returns at once with an answer and leaves a record of its text, caption, flags and
// owner. Queued answers are used up first; after that the first button of the set is the answer.
// The record and the queue outlive a test, so the record is cleared at the start.
TEST(MessageBox, RecordsAndAnswers) {
  test::ClearMessageBoxesShown();
  EXPECT_EQ(MessageBox(nullptr, "Deck didn't verify!", "SERIOUS ERROR!", MbOk | MbIconExclamation),
            IdOk);
  test::QueueMessageBoxAnswer(IdNo);
  EXPECT_EQ(MessageBox(nullptr, "Save?", "Question", MbYesNo | MbIconQuestion), IdNo);
  // The queued No is spent by now, so Yes, the first button, answers.
  EXPECT_EQ(MessageBox(nullptr, "Again?", "Question", MbYesNoCancel), IdYes);

  const auto& shown = test::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Deck didn't verify!");
  EXPECT_EQ(shown[0].caption, "SERIOUS ERROR!");
  EXPECT_EQ(shown[0].flags & MbIconMask, unsigned{MbIconExclamation});
  EXPECT_EQ(shown[0].owner, nullptr);
}

TEST(MessageBox, ButtonSets) {
  EXPECT_EQ(MessageBoxButtons(MbOk), (std::vector<int>{IdOk}));
  EXPECT_EQ(MessageBoxButtons(MbOkCancel | MbIconError), (std::vector<int>{IdOk, IdCancel}));
  EXPECT_EQ(MessageBoxButtons(MbYesNo), (std::vector<int>{IdYes, IdNo}));
  EXPECT_EQ(MessageBoxButtons(MbYesNoCancel), (std::vector<int>{IdYes, IdNo, IdCancel}));
}

}  // namespace
