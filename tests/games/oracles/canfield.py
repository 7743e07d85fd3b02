#!/usr/bin/env python3
"""Canfield from its rules alone, apart from the game's code: the layout after the deal of a
seed (draw one, standard scoring, Autothrow off, so only the automatic moves that always run),
and a small solver that finds a won game and prints the player's moves.

  canfield.py deal SEED     the table after the deal, one pile a line, and the score
  canfield.py solve SEED    the moves of a won game, one a line, and its score (or "none")

The automatic moves after every action, in passes until one changes nothing:
  1. a face-down reserve top is turned up (the pass ends);
  2. one card of the base rank on top of a column, the waste or the reserve goes to the empty
     foundation of its suit (foundations 0..3 in turn; columns before waste before reserve);
  3. every empty column in turn takes the reserve's top card while the reserve lasts, a
     face-down card landing face up.
"""
import sys

from shoe import depth_first, lesson_shoe, name, red, shuffled_shoe

STOCK_SCORE_REDEAL = -100


class Table:
    def __init__(self, shoe, automatic=True):
        # The stock is pushed in the order dealt, so its top (the end of the list) is shoe[51].
        stock = list(shoe)
        self.columns = [[stock.pop()] for _ in range(4)]
        self.reserve = [stock.pop() for _ in range(13)]  # the last of these is face up
        self.reserve_up = 1  # the reserve's top card is face up
        base = stock.pop()
        self.base = base[0]
        self.found = [[] for _ in range(4)]
        self.found[base[1]].append(base)
        self.stock = stock
        self.waste = []
        self.score = 15 if automatic else 0
        self.automatic = automatic
        if automatic:
            self.auto()

    # Rules -------------------------------------------------------------------------------
    def found_takes(self, card):
        f = self.found[card[1]]
        if not f:
            return card[0] == self.base
        if len(f) == 13:
            return False
        return (card[0] + 12) % 13 == f[-1][0]

    def column_takes(self, col, card, count=1):
        c = self.columns[col]
        if not c:
            return True
        if len(c) + count > 13:
            return False
        top = c[-1]
        return red(top) != red(card) and (card[0] + 1) % 13 == top[0]

    def reserve_top(self):
        if self.reserve and self.reserve_up:
            return self.reserve[-1]
        return None

    def auto(self):
        while True:
            if self.reserve and not self.reserve_up:
                self.reserve_up = 1
                continue
            changed = False
            for i in range(4):
                if self.found[i]:
                    continue
                for pile in self.columns + [self.waste, self.reserve]:
                    if pile and pile[-1] == (self.base, i):
                        self.found[i].append(pile.pop())
                        self.score += 10 if any(pile is c for c in self.columns) else 15
                        if pile is self.reserve:
                            self.reserve_up = 0
                        changed = True
                        break
                if changed:
                    break
            for col in range(4):
                if not self.columns[col] and self.reserve:
                    self.columns[col].append(self.reserve.pop())
                    self.reserve_up = 0
                    self.score += 5
                    changed = True
            if not changed:
                return

    def won(self):
        return all(len(f) == 13 for f in self.found)

    # Actions (as the player's mouse makes them) --------------------------------------------
    def moves(self):
        out = []
        for col in range(4):
            c = self.columns[col]
            if c and self.found_takes(c[-1]):
                out.append(("CF", col))
        if self.waste and self.found_takes(self.waste[-1]):
            out.append(("WF",))
        r = self.reserve_top()
        if r and self.found_takes(r):
            out.append(("RF",))
        for col in range(4):
            if r and self.column_takes(col, r):
                out.append(("RC", col))
        for col in range(4):
            c = self.columns[col]
            for depth in range(len(c), 0, -1):
                for to in range(4):
                    if to != col and self.columns[to] and self.column_takes(to, c[-depth], depth):
                        out.append(("CC", col, depth, to))
                    elif to != col and not self.columns[to] and depth < len(c):
                        out.append(("CC", col, depth, to))
        for col in range(4):
            if self.waste and self.column_takes(col, self.waste[-1]):
                out.append(("WC", col))
        if self.stock or self.waste:
            out.append(("D",))
        return out

    def apply(self, move):
        kind = move[0]
        if kind == "CF":
            card = self.columns[move[1]].pop()
            self.found[card[1]].append(card)
            self.score += 10
        elif kind == "WF":
            card = self.waste.pop()
            self.found[card[1]].append(card)
            self.score += 15
        elif kind == "RF":
            card = self.reserve.pop()
            self.reserve_up = 0
            self.found[card[1]].append(card)
            self.score += 15
        elif kind == "RC":
            self.columns[move[1]].append(self.reserve.pop())
            self.reserve_up = 0
            self.score += 5
        elif kind == "WC":
            self.columns[move[1]].append(self.waste.pop())
            self.score += 5
        elif kind == "CC":
            _, col, depth, to = move
            run = self.columns[col][-depth:]
            del self.columns[col][-depth:]
            self.columns[to].extend(run)
        elif kind == "D":
            if self.stock:
                self.waste.append(self.stock.pop())
            else:
                self.stock = list(reversed(self.waste))
                self.waste = []
                self.score = max(0, self.score + STOCK_SCORE_REDEAL)
        self.score = max(0, min(999, self.score))
        if self.automatic:
            self.auto()

    def key(self):
        return (tuple(tuple(c) for c in self.columns), tuple(self.reserve), self.reserve_up,
                tuple(len(f) for f in self.found), tuple(self.stock), tuple(self.waste))

    def copy(self):
        t = Table.__new__(Table)
        t.columns = [list(c) for c in self.columns]
        t.reserve = list(self.reserve)
        t.reserve_up = self.reserve_up
        t.base = self.base
        t.found = [list(f) for f in self.found]
        t.stock = list(self.stock)
        t.waste = list(self.waste)
        t.score = self.score
        t.automatic = self.automatic
        return t

    def describe(self):
        lines = []
        for i, c in enumerate(self.columns):
            lines.append("column %d: %s" % (i, " ".join(name(x) for x in c)))
        res = [name(x, i == len(self.reserve) - 1 and self.reserve_up)
               for i, x in enumerate(self.reserve)]
        lines.append("reserve: " + " ".join(res))
        for i, f in enumerate(self.found):
            lines.append("foundation %d: %s" % (i, " ".join(name(x) for x in f)))
        lines.append("stock: " + " ".join(name(x, False) for x in self.stock))
        lines.append("waste: " + " ".join(name(x) for x in self.waste))
        lines.append("score: %d" % self.score)
        return "\n".join(line.rstrip() for line in lines)


def solve(table, limit=300000):
    return depth_first(table, limit)


LESSON_DECKS = {
    "one": [38, 19, 1, 39, 7, 49, 16, 44, 40, 25, 8, 28, 32, 35, 21, 4, 9, 6, 33, 24, 34, 47,
            22, 23, 18, 17, 15, 43, 11, 42, 13, 30, 51, 20, 14, 10, 48, 46, 41, 27, 29, 36, 31,
            26, 3, 12, 5, 2, 45, 50, 37, 0],
    "three": [38, 19, 1, 39, 7, 49, 16, 44, 40, 25, 8, 28, 32, 35, 21, 4, 9, 6, 15, 23, 33, 47,
              22, 24, 18, 17, 34, 43, 11, 42, 13, 30, 51, 20, 14, 10, 48, 46, 41, 27, 29, 36, 31,
              26, 3, 12, 5, 2, 45, 50, 37, 0],
}

# The lesson's moves in order, each checked against the rules; "D" draws (three cards in the
# draw-three lesson), "T" turns the reserve's top card up.
LESSON = [["CF", 1], ["RC", 1], ["T"], ["CC", 0, 1, 3], ["RC", 0], ["T"], ["RC", 1], ["T"],
          ["CC", 3, 2, 2], ["RC", 3], ["T"], ["RF"], ["T"], ["D"], ["WF"], ["D"], ["WC", 2],
          ["D"], ["WF"]]


def lesson(deck):
    t = Table(lesson_shoe(LESSON_DECKS[deck]), automatic=False)
    draw = 3 if deck == "three" else 1
    print(t.describe())
    for move in LESSON:
        kind = move[0]
        if kind == "T":
            assert t.reserve and not t.reserve_up
            t.reserve_up = 1
        elif kind == "D":
            for _ in range(draw):
                t.apply(("D",))
        else:
            assert tuple(move) in t.moves() or kind == "CC", move
            if kind == "CC":
                _, col, depth, to = move
                assert t.column_takes(to, t.columns[col][-depth], depth), move
            t.apply(tuple(move))
        print("after", " ".join(str(x) for x in move))
        print(t.describe())


def main():
    if sys.argv[1] == "lesson":
        lesson(sys.argv[2])
        return
    command, seed = sys.argv[1], int(sys.argv[2])
    shoe = shuffled_shoe(seed) if seed >= 0 else None
    if command == "deal":
        print(Table(shoe).describe())
    elif command == "solve":
        table = Table(shoe)
        moves = solve(table)
        if moves is None:
            print("none")
        else:
            for m in moves:
                print(" ".join(str(x) for x in m))
                table.apply(m)
            print("score %d" % table.score)


if __name__ == "__main__":
    main()
