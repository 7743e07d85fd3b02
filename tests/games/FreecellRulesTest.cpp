// Freecell's rules on laid-out positions, played with the mouse and keys: the double-click's
// safety rule, refused drops, the selection, run moves flown card by card and undone whole,
// the stuck notice, the finished flag, the scoring with undo, hints, peek and damaged records.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/MessageBox.h"
#include "platform/VirtualKeys.h"
#include "tests/games/FreecellTestSupport.h"

namespace {

using namespace freecelltest;

// Positions are laid by hand over a fresh deal. The helpers below aim at a pile's top card, so a
// test names piles and never screen coordinates.
class FreecellRules : public gameharness::Table {
 public:
  // The mode and autothrow are set before Start, so the game begins under them. Deal 7 only
  // supplies a running table, since Lay then puts the given position on it. gFreecellLastAutothrow
  // is kept equal to the preference here and wherever a test changes it.
  TCFreecell& Game(const Layout& layout, bool expert = true, int autothrow = 0) {
    gPrefs.Variant[GameFreecell] = expert ? 1 : 0;
    gPrefs.Autothrow = autothrow;
    gFreecellLastAutothrow = autothrow;
    TCFreecell& f = Start<TCFreecell>(7);
    Lay(f, layout);
    return f;
  }
  // Unlike the two helpers below, this leaves the clock alone, so two clicks in a row come with no
  // added time between them.
  void ClickPile(const TCPile& pile) {
    const TCPoint p = TopOf(pile);
    Click(p.x, p.y);
  }
  // Both points are taken before the press, while neither pile has changed. The clock moves on
  // 1000 ticks first, which sets the press apart in time from earlier input.
  void DragPile(const TCPile& from, const TCPile& to) {
    const TCPoint a = TopOf(from);
    const TCPoint b = TopOf(to);
    platform::test::AdvanceTicks(1000);
    Drag(a.x, a.y, b.x, b.y);
  }
  void DoubleClickPile(const TCPile& pile) {
    const TCPoint p = TopOf(pile);
    platform::test::AdvanceTicks(1000);
    DoubleClick(p.x, p.y);
  }
};

// Seven cards that never move in these positions: they fill places without taking anything.
Layout Filled() {
  // Columns 0 and 1 and cells 2 and 3 stay open, so a test can add its own cards and still know
  // which cell is the first free one.
  Layout l;
  l.columns = {"", "", "KS", "KH", "KD", "KC", "QS", "QC"};
  l.cells = {"JH", "JD", "", ""};
  return l;
}

// One double-click on a variation of Filled(), and the place where the card must end up.
struct DoubleClickCase {
  const char* name;
  // Edits a fresh copy of Filled(), so no case sees the changes of another.
  std::function<void(Layout&)> lay;
  int column;          // the column double-clicked, or -1 for cell 2
  const char* landed;  // "f<i>", "c<i>" or "hand"
};

// For a column's card with a cell free, the cases fix this limit: it goes up when its rank is at
// most two above the lowest foundation. With the lowest at 3 a Five goes (3 + 2 = 5) and a Six
// waits; with one empty a Two goes and a Three waits.
TEST_F(FreecellRules, TheDoubleClickSendsUpOnlyWhatIsSafeAndParksTheRest) {
  const std::vector<DoubleClickCase> cases = {
      {"an Ace goes up while a foundation is empty", [](Layout& l) { l.columns[0] = "5C AS"; }, 0,
       "f0"},
      {"a Two goes up while a foundation is empty",
       [](Layout& l) {
         l.columns[0] = "2S";
         l.foundations[0] = 1;
       },
       0, "f0"},
      {"a Three waits in the first free cell while a foundation is empty",
       [](Layout& l) {
         // The Two of Spades is already up, so the foundation would take this Three. Only the
         // limit holds it back: 3 is more than 0 + 2. Cells 0 and 1 are taken, so it parks in cell
         // 2, although column 1 is empty as well.
         l.columns[0] = "3S";
         l.foundations[0] = 2;
       },
       0, "c2"},
      {"a Five goes up when every foundation shows a Three",
       [](Layout& l) {
         l.columns[0] = "5S";
         l.foundations[0] = 4;
         l.foundations[1] = l.foundations[2] = l.foundations[3] = 3;
       },
       0, "f0"},
      {"a Six waits in a cell when the lowest foundation shows a Three",
       [](Layout& l) {
         l.columns[0] = "6S";
         l.foundations[0] = 5;
         l.foundations[1] = l.foundations[2] = l.foundations[3] = 3;
       },
       0, "c2"},
      {"with every cell full any card the foundation takes goes up",
       [](Layout& l) {
         // The other foundations are empty, so the limit would hold a Six back. With no cell to
         // park in, the limit no longer applies.
         l.columns[0] = "6S";
         l.cells = {"JH", "JD", "QH", "QD"};
         l.foundations[0] = 5;
       },
       0, "f0"},
      {"with every cell full a card nothing takes is selected",
       [](Layout& l) {
         // The foundation is empty and wants an Ace. Column 1 is empty too, yet the double-click
         // does not use it: the card is only picked up.
         l.columns[0] = "9S";
         l.cells = {"JH", "JD", "QH", "QD"};
       },
       0, "hand"},
      {"a cell's card goes up whatever the lowest foundation",
       [](Layout& l) {
         // The same Six would wait if it came from a column with a cell free. From a cell there is
         // nowhere better to park it, so the limit is not applied.
         l.cells[2] = "6S";
         l.foundations[0] = 5;
       },
       -1, "f0"},
      {"a cell's card no foundation takes is selected", [](Layout& l) { l.cells[2] = "6S"; }, -1,
       "hand"},
  };
  for (const DoubleClickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Layout l = Filled();
    c.lay(l);
    TCFreecell& f = Game(l);
    const TCPile& source =
        c.column >= 0 ? static_cast<const TCPile&>(*f.tableau[c.column]) : *f.cells[2];
    // The card and the count are noted before the double-click, because source refers to the live
    // pile and changes with the move.
    const TCCard card = source.Peek(0);
    const int before = source.Count();
    DoubleClickPile(source);
    const std::string where = c.landed;
    // A card that is only selected has made no move, so there must be no record and no point.
    if (where == "hand") {
      ASSERT_EQ(f.hand->Count(), 1);
      EXPECT_TRUE(f.hand->CardAt(0) == card);
      EXPECT_EQ(f.history->Count(), 0);
      EXPECT_EQ(gScoreKeeper.GetScore(), 0);
      continue;
    }
    // The second character is the index of the place: "f0" is foundation 0 and "c2" is cell 2.
    const TCPile& target = where[0] == 'f'
                               ? static_cast<const TCPile&>(*f.foundations[where[1] - '0'])
                               : *f.cells[where[1] - '0'];
    ASSERT_NE(target.Top(), nullptr);
    EXPECT_TRUE(*target.Top() == card);
    EXPECT_EQ(source.Count(), before - 1);
    EXPECT_TRUE(f.hand->IsEmpty());
    EXPECT_EQ(gScoreKeeper.GetScore(), 1);
    ASSERT_EQ(f.history->Count(), 1);
    // Records name piles by number: cells start at 8, foundations at 24 and columns at 32. A card
    // going from column 0 to cell 2 is recorded as 32 to 10.
    EXPECT_EQ(f.history->Newest()->to,
              where[0] == 'f' ? 24 + (where[1] - '0') : 8 + (where[1] - '0'));
    EXPECT_EQ(f.history->Newest()->from, c.column >= 0 ? 32 + c.column : 10);
  }
}

TEST_F(FreecellRules, ARefusedDropGoesBackAndStaysSelectedUntilAnotherCardIsPressed) {
  Layout l = Filled();
  l.columns[0] = "9S";
  l.columns[1] = "9H";
  TCFreecell& f = Game(l);
  DragPile(*f.tableau[0], *f.tableau[1]);
  ASSERT_EQ(f.hand->Count(), 1);  // back over its column, outlined
  EXPECT_EQ(f.hand->source, f.tableau[0]);
  EXPECT_EQ(f.hand->x, f.tableau[0]->x);
  EXPECT_EQ(f.hand->y, f.tableau[0]->y);
  EXPECT_EQ(f.history->Count(), 0);
  EXPECT_EQ(gScoreKeeper.GetScore(), 0);
  // A press on the held card drags it again; a press on another card selects that one.
  DragPile(*f.hand, *f.cells[2]);
  EXPECT_EQ(PileText(*f.cells[2]), "9S");
  ClickPile(*f.tableau[1]);
  ASSERT_EQ(f.hand->Count(), 1);
  EXPECT_EQ(f.hand->source, f.tableau[1]);
  ClickPile(*f.cells[0]);  // a card of a cell replaces the selection
  // Choosing another card puts the held one back first, so the Nine of Hearts must be in its
  // column again.
  EXPECT_EQ(f.hand->source, f.cells[0]);
  EXPECT_EQ(PileText(*f.tableau[1]), "9H");
  // The second click on an accepting place drops it there.
  ClickPile(*f.cells[3]);
  EXPECT_EQ(PileText(*f.cells[3]), "JH");
  // Two cards really moved, the Nine of Spades to cell 2 and the Jack to cell 3. The refused drop
  // and the changes of selection cost and earned nothing.
  EXPECT_EQ(gScoreKeeper.GetScore(), 2);
}

struct RunCase {
  const char* name;
  bool expert;
  Layout layout;
  int cards;
};

TEST_F(FreecellRules, ARunFliesCardByCardAsOneMoveAndOneUndoTakesItBackWhole) {
  // One free cell and the empty column 2 carry just four cards: two go to the empty column by way
  // of the cell, then the other two go to the target, then the first two follow.
  Layout plain = Filled();
  plain.columns[0] = "TH 9S 8H 7S";
  plain.columns[1] = "JS";
  plain.columns[2] = "";
  plain.cells = {"JH", "", "QH", "QD"};
  Layout expert = Filled();
  // No cell or column is free here. The Seven of Spades can still step aside onto the Eight of
  // Diamonds in column 6, let the Eight of Hearts go to the Nine, and then follow it.
  expert.columns[0] = "8H 7S";
  expert.columns[1] = "9S";
  expert.columns[6] = "8D";
  expert.cells = {"JH", "JD", "QH", "QD"};
  expert.columns[7] = "AH";  // no empty column at all
  const std::vector<RunCase> cases = {
      {"through a cell and an empty column", false, plain, 4},
      {"over another column in Expert mode", true, expert, 2},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    TCFreecell& f = Game(c.layout, c.expert);
    const std::string before = Describe(f);
    // A card is two characters and cards are parted by a space, so k cards take 3k - 1 characters:
    // four take 11, two take 5.
    const std::string run =
        PileText(*f.tableau[0]).substr(PileText(*f.tableau[0]).size() - (3 * c.cards - 1));
    std::vector<int> targetCounts;
    // Notes the target's height at each picture presented, which shows whether the cards land
    // singly or all at once.
    SetDisplayPresenter(
        [&](const render::Surface&) { targetCounts.push_back(f.tableau[1]->Count()); });
    ClickPile(*f.tableau[0]);
    ClickPile(*f.tableau[1]);
    // The presenter holds a reference to targetCounts, which ends with this pass of the loop. It
    // must be replaced before anything later draws.
    SetDisplayPresenter([](const render::Surface&) {});
    // Skips the target's own first card and the space after it, leaving what the run added.
    EXPECT_EQ(PileText(*f.tableau[1]).substr(3), run) << Describe(f);
    EXPECT_TRUE(f.hand->IsEmpty());
    ASSERT_EQ(f.history->Count(), 1);
    EXPECT_EQ(f.history->Newest()->count, c.cards);
    EXPECT_EQ(f.history->Newest()->from, 32);
    EXPECT_EQ(f.history->Newest()->to, 33);
    EXPECT_EQ(gScoreKeeper.GetScore(), 1);
    // The target grew one card at a time, with pictures in between.
    int grown = 0;
    for (std::size_t i = 1; i < targetCounts.size(); ++i) {
      EXPECT_LE(targetCounts[i] - targetCounts[i - 1], 1);
      if (targetCounts[i] > targetCounts[i - 1]) ++grown;
    }
    // Together with the limit of one card per picture, this shows that each card of the run landed
    // in a picture of its own.
    EXPECT_EQ(grown, c.cards);
    const std::int32_t time = gScoreKeeper.Time(-1);
    Key('Z');
    EXPECT_EQ(Describe(f), before);
    EXPECT_EQ(f.history->Count(), 0);
    EXPECT_EQ(gScoreKeeper.GetScore(), 0);
    // Taking a move back gives the point back but adds at least five to the clock.
    EXPECT_GE(gScoreKeeper.Time(-1), time + 5);
  }
}

// The drag offers only the Seven of Spades, which the Ten of Hearts refuses, so it stays selected.
// The click then asks for the whole run: two free cells carry 2 + 1 = 3 cards, just enough.
TEST_F(FreecellRules, ADraggedCardNeverStartsARunButTheNextClickDoes) {
  Layout l = Filled();
  l.columns[0] = "9S 8H 7S";
  l.columns[1] = "TH";
  l.cells = {"JH", "JD", "", ""};
  TCFreecell& f = Game(l, false);
  DragPile(*f.tableau[0], *f.tableau[1]);
  EXPECT_EQ(PileText(*f.tableau[1]), "TH");
  ASSERT_EQ(f.hand->Count(), 1);
  EXPECT_EQ(f.history->Count(), 0);
  ClickPile(*f.tableau[1]);
  EXPECT_EQ(PileText(*f.tableau[1]), "TH 9S 8H 7S");
  EXPECT_TRUE(f.tableau[0]->IsEmpty());
  // A run too long for the free places moves nothing: the second press selects the target's
  // card instead.
  Layout longRun = Filled();
  // Four cards are one more than the two free cells can carry, and there is no empty column to
  // double that.
  longRun.columns[0] = "TH 9S 8H 7S";
  longRun.columns[1] = "JS";
  longRun.cells = {"JH", "JD", "", ""};
  TCFreecell& g = Game(longRun, false);
  ClickPile(*g.tableau[0]);
  ClickPile(*g.tableau[1]);
  EXPECT_EQ(PileText(*g.tableau[0]), "TH 9S 8H 7S");
  ASSERT_EQ(g.hand->Count(), 1);
  EXPECT_EQ(g.hand->source, g.tableau[1]);
  EXPECT_EQ(g.history->Count(), 0);
  EXPECT_EQ(gScoreKeeper.GetScore(), 0);
}

TEST_F(FreecellRules, TheStuckNoticeComesOnceAfterTheMoveThatCausedItAndAgainAfterAnUndo) {
  // After the Nine of Hearts goes on the Ten of Spades every place holds a card and nothing
  // can move.
  Layout l;
  l.columns = {"KS 9H", "TS", "KH", "KD", "KC", "7S", "5D", "3C"};
  l.cells = {"JH", "JD", "JS", "JC"};
  TCFreecell& f = Game(l);
  // The list of boxes outlives a single test, so it is emptied before the counts below.
  platform::test::ClearMessageBoxesShown();
  DragPile(*f.tableau[0], *f.tableau[1]);
  ASSERT_EQ(PileText(*f.tableau[1]), "TS 9H");
  // A reference to the live list, so the later size checks see new boxes without asking again.
  const auto& boxes = platform::test::MessageBoxesShown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Sorry, you're finished.");
  EXPECT_EQ(boxes[0].caption, "");
  EXPECT_FALSE(gScoreKeeper.IsFinished());  // a notice only: undo still works
  Key(platform::VkBack);
  EXPECT_EQ(PileText(*f.tableau[0]), "KS 9H");
  // Undo leads back to a position with a move left, so it brings no notice. Repeating the move
  // does.
  EXPECT_EQ(boxes.size(), 1u);
  DragPile(*f.tableau[0], *f.tableau[1]);
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(FreecellRules, AFinishedGameTakesNoMouseActionButKeysStillWork) {
  Layout l = Filled();
  l.columns[0] = "9H";
  l.columns[1] = "TS";
  TCFreecell& f = Game(l);
  DragPile(*f.tableau[0], *f.cells[2]);
  // This move leaves a record behind, so the undo at the end has something to take back after the
  // game is finished.
  ASSERT_EQ(f.history->Count(), 1);
  gScoreKeeper.FinishGame(0);
  const std::string before = Describe(f);
  // The Nine of Hearts would fit on the Ten of Spades in a running game, so only the finished flag
  // can stop this drag.
  DragPile(*f.cells[2], *f.tableau[1]);
  ClickPile(*f.tableau[1]);
  DoubleClickPile(*f.tableau[1]);
  EXPECT_EQ(Describe(f), before);
  Key('Z');
  // Undo also lifts the finished flag, so play can go on.
  EXPECT_FALSE(gScoreKeeper.IsFinished());
  EXPECT_EQ(PileText(*f.tableau[0]), "9H");
}

TEST_F(FreecellRules, ScoringCountsMovesAndUndoGivesThemBack) {
  Layout l = Filled();
  l.columns[0] = "2S AS";
  l.columns[1] = "9H";
  l.columns[7] = "TS";
  l.cells = {"JH", "JD", "", ""};
  TCFreecell& f = Game(l, true, 0);
  // Autothrow is still off, so the Ace lying open on column 0 stays there and this move scores
  // alone.
  DragPile(*f.tableau[1], *f.tableau[7]);  // +1
  EXPECT_EQ(gScoreKeeper.GetScore(), 1);
  gPrefs.Autothrow = 1;
  gFreecellLastAutothrow = 1;
  DragPile(*f.tableau[7], *f.cells[2]);  // +1, then the Ace and the Two go up: +2
  EXPECT_EQ(gScoreKeeper.GetScore(), 4);
  EXPECT_EQ(f.foundations[0]->Count(), 2);
  // Each card sent up automatically has its own record: two drags and two automatic moves make
  // four. The undos must not send the cards up again, though autothrow stays on.
  EXPECT_EQ(f.history->Count(), 4);
  for (int i = 0; i < 4; ++i) Key('Z');  // one record each
  EXPECT_EQ(gScoreKeeper.GetScore(), 0);
  EXPECT_EQ(PileText(*f.tableau[0]), "2S AS");
  Key('Z');  // nothing left: the score stays at its floor, the clock still pays
  EXPECT_EQ(gScoreKeeper.GetScore(), 0);
}

TEST_F(FreecellRules, AnUndoRecordOfAnotherGameIsDroppedWithoutTouchingTheTable) {
  Layout l = Filled();
  l.columns[0] = "9H";
  TCFreecell& f = Game(l);
  const std::string before = Describe(f);
  // Each entry is from, count, to. Neither 0 nor 44 is a place of this table. The third wants five
  // cards back from the empty column 1, the fourth two cards from column 0, which holds one.
  const std::vector<std::array<int, 3>> records = {
      {0, 1, 32}, {32, 1, 44}, {32, 5, 33}, {8, 2, 32}};
  for (const auto& r : records) {
    f.history->Push(static_cast<PileId>(r[0]), 0, static_cast<std::uint8_t>(r[1]),
                    static_cast<PileId>(r[2]), 0, 0);
    Key('Z');
    EXPECT_EQ(Describe(f), before);
    // The bad record is used up all the same, so it cannot block the undo of older moves.
    EXPECT_EQ(f.history->Count(), 0);
  }
}

// The route step as Freecell's run moves use it, called directly.
struct RouteProbe : TCFreecell {
  using TCCardGame::MoveRoute;
};

TEST_F(FreecellRules, ARouteIsOneMoveAndARefusedFlightPutsEveryCardBack) {
  // This test starts its own game type instead of calling Game, so it sets the autothrow values
  // itself.
  gPrefs.Autothrow = 0;
  gFreecellLastAutothrow = 0;
  RouteProbe& f = Start<RouteProbe>(7);
  Layout l = Filled();
  l.columns[0] = "9S 8H 7S";
  l.columns[1] = "TH";
  Lay(f, l);
  const std::string before = Describe(f);
  // The second flight finds cell 2 full: the first card comes back and nothing is recorded.
  EXPECT_FALSE(f.MoveRoute({{f.tableau[0], f.cells[2]}, {f.tableau[0], f.cells[2]}}, 150));
  EXPECT_EQ(Describe(f), before);
  EXPECT_EQ(f.history->Count(), 0);
  EXPECT_EQ(gScoreKeeper.GetScore(), 0);
  // Through cell 2 and back: one record of the two cards that left column 0 for column 1.
  ASSERT_TRUE(f.MoveRoute(
      {{f.tableau[0], f.cells[2]}, {f.tableau[0], f.tableau[1]}, {f.cells[2], f.tableau[1]}}, 150));
  // The Seven waits in cell 2 while the Eight crosses, then lands on it. The Eight of Hearts lies
  // on a red Ten, so a route is not held to the building rule of columns; its caller must choose
  // legal flights.
  EXPECT_EQ(PileText(*f.tableau[1]), "TH 8H 7S");
  ASSERT_EQ(f.history->Count(), 1);
  EXPECT_EQ(f.history->Newest()->from, 32);
  // The record counts the cards that left column 0 for good, not the three flights, so one undo
  // can reverse it directly.
  EXPECT_EQ(f.history->Newest()->count, 2);
  EXPECT_EQ(f.history->Newest()->to, 33);
  EXPECT_EQ(gScoreKeeper.GetScore(), 1);
  Key('Z');
  EXPECT_EQ(Describe(f), before);
  EXPECT_EQ(gScoreKeeper.GetScore(), 0);
}

TEST_F(FreecellRules, HintsShowOverPlacesThatTakeTheHeldCardOrItsRun) {
  Layout l = Filled();
  l.columns[0] = "9S 8H 7S";
  l.columns[1] = "TH";
  l.columns[7] = "8D";
  l.cells = {"JH", "JD", "", ""};
  TCFreecell& f = Game(l, false);
  gPrefs.Hints = 1;
  // The Seven of Spades must be held first, since hints are about the selected card.
  ClickPile(*f.tableau[0]);
  // Moves the mouse with no button down and lets the queue run dry, so the cursor read afterwards
  // belongs to this pile.
  const auto cursorOver = [&](const TCPile& pile) {
    const TCPoint p = TopOf(pile);
    Post(platform::WmMouseMove, 0, p.x, p.y);
    Drain();
    return CurrentGameCursor();
  };
  EXPECT_EQ(cursorOver(*f.tableau[1]), GameCursor::Hint);  // the run fits
  EXPECT_EQ(cursorOver(*f.tableau[7]), GameCursor::Hint);  // the card fits
  EXPECT_EQ(cursorOver(*f.cells[2]), GameCursor::Hint);
  EXPECT_EQ(cursorOver(*f.cells[0]), GameCursor::Arrow);
  EXPECT_EQ(cursorOver(*f.tableau[2]), GameCursor::Arrow);
  // The Spades foundation is empty and takes an Ace first, so the held Seven gets no hint there.
  EXPECT_EQ(cursorOver(*f.foundations[0]), GameCursor::Arrow);
  // The selection is still held, so the next mouse move alone must pick up the changed preference.
  gPrefs.Hints = 0;
  EXPECT_EQ(cursorOver(*f.tableau[1]), GameCursor::Arrow);
}

TEST_F(FreecellRules, APeekShowsACoveredCardUntilTheButtonIsReleased) {
  Layout l = Filled();
  l.columns[0] = "9S 8H 7S";
  TCFreecell& f = Game(l);
  // The point is moved a little inside the card, onto the strip that the cards above leave
  // showing. Position 2 counts from the top card, while highlighted counts from the bottom, so
  // both mean the Nine of Spades.
  const TCPoint p = f.tableau[0]->CardPosition(2);
  Post(platform::WmRButtonDown, platform::MkRButton, p.x + 10, p.y + 5);
  Drain();
  EXPECT_EQ(f.tableau[0]->highlighted, 0);
  Post(platform::WmRButtonUp, 0, p.x + 10, p.y + 5);
  Drain();
  // The value -1 means that no card is shown.
  EXPECT_EQ(f.tableau[0]->highlighted, -1);
}

}  // namespace
