#!/usr/bin/env python3
"""Spiderette from its rules alone, apart from the game's code.

  spiderette.py deal SEED            the table after the deal, one pile a line
  spiderette.py lesson baby|full     the lesson's table after each step, and its score
  spiderette.py solve SEED           the moves of a won game under Baby rules with Autothrow
                                     on (one a line: "M from to count" or "D"), and its score

The deal: all 52 cards onto the stock (the shoe's last card on top); then for each row i = 0..6
one card to each column j = i..6, face up on column i, face down on the others. The stock keeps
24 cards. A row deal gives one card face up to each of the columns 0.. in turn, up to seven,
and is refused while a column is empty. A run is the top cards from the pressed card up, as
long as each is one rank below the card under it (and, under Full rules, of its suit); it goes
on an empty column or on a face-up card one rank above its bottom card.

Scores (kept within 0..999 at every change): -1 a run moved, +10 a card turned up, -1 a card
dealt in a row, +50 a suit carried to the foundation, +100 the win.

With Autothrow on, after every run moved: face-down top cards are turned up (first column
first, one a pass), then a column of exactly King..Ace of one suit goes to the foundation; four
such runs of mixed suits are sorted into single suits first (not needed by the solver's wins).
"""
import sys

from shoe import depth_first, lesson_shoe, name, shuffled_shoe

BABY = [13, 30, 51, 20, 14, 10, 48, 46, 41, 27, 29, 36, 31,
        26, 3, 38, 19, 1, 39, 7, 49, 16, 44, 40, 25, 8,
        28, 32, 35, 21, 4, 9, 6, 33, 24, 34, 47, 22, 23,
        18, 17, 15, 43, 11, 42, 12, 5, 2, 45, 50, 37, 0]
FULL = list(BABY)
FULL[8], FULL[26] = FULL[26], FULL[8]


class Table:
    def __init__(self, shoe, full=False, autothrow=False):
        self.stock = list(shoe)  # top is the end of the list
        self.cols = [[] for _ in range(7)]  # cards as [rank, suit, up]
        for i in range(7):
            for j in range(i, 7):
                r, s = self.stock.pop()
                self.cols[j].append([r, s, j == i])
        self.found = 0
        self.score = 0
        self.full = full
        self.autothrow = autothrow

    def add(self, delta):
        self.score = max(0, min(999, self.score + delta))

    def run_length(self, c):
        col = self.cols[c]
        if not col or not col[-1][2]:
            return 0
        k = 1
        while k < len(col):
            upper, lower = col[-k], col[-k - 1]
            if not lower[2] or upper[0] != lower[0] - 1 or (self.full and upper[1] != lower[1]):
                break
            k += 1
        return k

    def takes(self, t, card):
        col = self.cols[t]
        return not col or (col[-1][2] and col[-1][0] == card[0] + 1)

    def move(self, f, t, n):
        assert 1 <= n <= self.run_length(f) and f != t
        assert self.takes(t, self.cols[f][-n])
        run = self.cols[f][-n:]
        del self.cols[f][-n:]
        self.cols[t].extend(run)
        self.add(-1)
        if self.autothrow:
            self.auto()

    def turn(self, c):
        assert self.cols[c] and not self.cols[c][-1][2]
        self.cols[c][-1][2] = True
        self.add(10)

    def deal_row(self):
        assert self.stock and all(self.cols)
        n = min(7, len(self.stock))
        for c in range(n):
            r, s = self.stock.pop()
            self.cols[c].append([r, s, True])
        self.add(-n)

    def complete(self, col):
        return len(col) == 13 and all(col[i][0] == 12 - i for i in range(13))

    def auto(self):
        while True:
            down = [c for c in range(7) if self.cols[c] and not self.cols[c][-1][2]]
            if not down:
                break
            self.turn(down[0])
        carried = False
        for c in range(7):
            col = self.cols[c]
            if self.complete(col) and all(x[1] == col[0][1] for x in col):
                self.cols[c] = []
                self.found += 13
                self.add(50)
                carried = True
        if carried and self.found == 52:
            self.add(100)

    def lines(self):
        out = ["stock: " + " ".join(name((r, s), False) for r, s in self.stock)]
        for i, col in enumerate(self.cols):
            out.append("t%d:" % i + "".join(" " + name((r, s), u) for r, s, u in col))
        out.append("foundation: %d" % self.found)
        out.append("score: %d" % self.score)
        return out

    # The solver's interface ----------------------------------------------------------------
    def won(self):
        return self.found == 52

    def key(self):
        return (tuple(tuple(tuple(x) for x in col) for col in self.cols), len(self.stock))

    def copy(self):
        t = Table.__new__(Table)
        t.stock = list(self.stock)
        t.cols = [[list(x) for x in col] for col in self.cols]
        t.found, t.score, t.full, t.autothrow = self.found, self.score, self.full, self.autothrow
        return t

    def moves(self):
        out = []
        for f in range(7):
            k = self.run_length(f)
            for n in range(k, 0, -1):
                card = self.cols[f][-n]
                for t in range(7):
                    if t == f or not self.takes(t, card):
                        continue
                    # A whole column into an empty one changes nothing.
                    if not self.cols[t] and n == len(self.cols[f]):
                        continue
                    # Only a whole run goes to an empty column, or one that joins a longer run.
                    if not self.cols[t] and n != k:
                        continue
                    if not self.useful(f, t, n):
                        continue
                    out.append(("M", f, t, n))
        if self.stock and all(self.cols):
            out.append(("D",))
        # Runs that join a card of their suit first.
        def rank(m):
            if m[0] == "D":
                return 3
            f, t, n = m[1:]
            tgt = self.cols[t]
            if not tgt:
                return 2
            return 0 if tgt[-1][1] == self.cols[f][-n][1] else 1
        return sorted(out, key=rank)

    def useful(self, f, t, n):
        # A move that changes nothing that matters is not tried: the run's card beneath it
        # already takes it, and the target does not take it in its suit.
        col = self.cols[f]
        if len(col) == n:
            return bool(self.cols[t])
        beneath = col[-n - 1]
        if not beneath[2]:
            return True
        natural = beneath[0] == col[-n][0] + 1
        if not natural:
            return True
        same_here = beneath[1] == col[-n][1]
        same_there = bool(self.cols[t]) and self.cols[t][-1][1] == col[-n][1]
        return same_there and not same_here

    def apply(self, m):
        if m[0] == "D":
            self.deal_row()
        else:
            self.move(*m[1:])


def lesson(full):
    t = Table(lesson_shoe(FULL if full else BABY), full=full)
    def step(f, to, n):
        t.move(f, to, n)
        if t.cols[f] and not t.cols[f][-1][2]:
            t.turn(f)
    script = [(1, 5, 1), (1, 4, 1), (3, 1, 1), (3, 4, 1), (2, 3, 1), (3, 2, 2), (2, 4, 3),
              (6, 5, 1)]
    script += ["D"] if full else [(4, 5, 6), "D", (1, 0, 1), (5, 0, 1), (5, 3, 9), (1, 5, 1)]
    out = ["step 0"] + t.lines()
    for i, s in enumerate(script, 1):
        if s == "D":
            t.deal_row()
        else:
            step(*s)
        out += ["step %d" % i] + t.lines()
    return out


def main():
    what = sys.argv[1]
    if what == "deal":
        print("\n".join(Table(shuffled_shoe(int(sys.argv[2]))).lines()))
    elif what == "lesson":
        print("\n".join(lesson(sys.argv[2] == "full")))
    elif what == "solve":
        t = Table(shuffled_shoe(int(sys.argv[2])), autothrow=True)
        path = depth_first(t.copy(), int(sys.argv[3]) if len(sys.argv) > 3 else 20000)
        if path is None:
            print("none")
            return
        for m in path:
            t.apply(m)
            print(" ".join(str(x) for x in m))
        print("score %d" % t.score)


if __name__ == "__main__":
    main()
