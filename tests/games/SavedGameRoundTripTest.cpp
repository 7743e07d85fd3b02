// Every game of the program saved in the middle of random play and loaded again: the same
// table, score, time and undo list come back, and undo after the load walks back to the deal.
// One row per game; a game joins by being in the game factory.
#include <filesystem>

#include "cards/GameKit.h"
#include "platform/FileDialog.h"
#include "tests/games/RandomInput.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

struct Snapshot {
  std::string table;
  int score = 0;
  int seconds = 0;
  int moves = 0;
  bool operator==(const Snapshot&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  return out << s.table << " score " << s.score << " s " << s.seconds << " moves " << s.moves;
}

Snapshot Take(const TCCardGame& game) {
  return {gameharness::Describe(game), gScoreKeeper.Score(-1), gScoreKeeper.Time(-1),
          game.history->Count()};
}

class SavedRoundTrip : public randominput::RandomTable,
                       public ::testing::WithParamInterface<int> {};

TEST_P(SavedRoundTrip, AGameSavedInTheMiddleLoadsBackWithItsUndoList) {
  const int id = GetParam();
  if (!GameAvailable(id)) GTEST_SKIP() << GameName(id) << " is not in the program yet";
  const fs::path file = fs::canonical(testsupport::NewScratchFolder()) / "round.tsc";
  for (const std::uint32_t seed : {3u, 77u}) {
    SCOPED_TRACE(testing::Message() << GameName(id) << " seed " << seed);
    gCurrentGame = MakeGame(id);
    auto& game = dynamic_cast<TCCardGame&>(*gCurrentGame);
    gSeed = seed;
    game.NewGame(1, nullptr);
    // The deal with the records of its automatic moves taken back: where undo must end.
    for (int guard = 0; game.history->Count() > 0 && guard < 60; ++guard) Key('Z');
    const std::string dealt = gameharness::Describe(game);

    std::mt19937 rng(seed);
    for (int step = 0; step < 40 && !gScoreKeeper.IsFinished(); ++step) {
      randominput::RandomStep(*this, game, rng);
    }
    if (!game.hand->IsEmpty()) game.hand->DropBack();
    // The clock creeps on at each reading; slowly, so that the dialogs' readings stay inside
    // the second the file holds.
    platform::test::SetTickStepPerReading(1);
    const Snapshot saved = Take(game);
    platform::test::ScriptDialog().Type(platform::FdName, file.string()).Key(platform::VkReturn);
    platform::test::QueueMessageBoxAnswer(platform::IdYes);  // replace the file of the last seed
    Key('S');
    ASSERT_TRUE(fs::exists(file));

    platform::test::SetTickStepPerReading(40);
    for (int step = 0; step < 20 && !gScoreKeeper.IsFinished(); ++step) {
      randominput::RandomStep(*this, game, rng);
    }
    platform::test::SetTickStepPerReading(1);
    platform::test::ClearMessageBoxesShown();
    platform::test::ScriptDialog().Type(platform::FdName, file.string()).Key(platform::VkReturn);
    Key('O');
    EXPECT_TRUE(platform::test::MessageBoxesShown().empty())
        << platform::test::MessageBoxesShown().front().text;
    // The file holds whole seconds and the clock runs on from there: a second may turn over.
    Snapshot loaded = Take(game);
    EXPECT_NEAR(loaded.seconds, saved.seconds, 1);
    loaded.seconds = saved.seconds;
    EXPECT_EQ(loaded, saved);
    platform::test::SetTickStepPerReading(40);

    for (int guard = 0; game.history->Count() > 0 && guard < 2000; ++guard) Key('Z');
    if (!game.hand->IsEmpty()) game.hand->DropBack();
    EXPECT_EQ(gameharness::Describe(game), dealt);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, SavedRoundTrip, ::testing::Range(1, kGameCount + 1),
                         [](const ::testing::TestParamInfo<int>& param) {
                           std::string name = GameName(param.param);
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
