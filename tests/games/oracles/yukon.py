#!/usr/bin/env python3
"""Yukon from its rules alone, apart from the game's code: the layout after the deal of a seed
(or of the lesson's fixed deck), and a small solver that finds a won game and prints the
player's moves.

  yukon.py deal SEED|lesson      the table after the deal, one pile a line
  yukon.py solve SEED [russian]  the moves of a won game, one a line (or "none")

Moves: "T c" turns column c's face-down top up; "CF c" sends column c's top to its
foundation; "CC c d t" moves the card d deep in column c (1 = the top) with every card on it
onto column t.
"""
import sys

from shoe import depth_first, lesson_shoe, name, red, shuffled_shoe

LESSON_DECK = [38, 19, 1, 39, 7, 49, 16, 44, 40, 25, 8, 28, 32, 35, 21, 4, 9, 6, 33, 24, 34, 47,
               22, 23, 18, 17, 15, 43, 11, 42, 13, 30, 51, 20, 14, 10, 48, 46, 41, 27, 29, 36,
               31, 26, 3, 12, 5, 2, 45, 50, 37, 0]


class Table:
    def __init__(self, shoe, russian=False):
        stock = list(shoe)  # the top of the stock is the end of the list
        self.columns = [[] for _ in range(7)]  # (card, up) bottom first
        for r in range(7):
            for j in range(r, 7):
                self.columns[j].append((stock.pop(), j == r))
        for _ in range(4):
            for j in range(1, 7):
                self.columns[j].append((stock.pop(), True))
        self.found = [0, 0, 0, 0]
        self.russian = russian

    def won(self):
        return sum(self.found) == 52

    def fits(self, to, card):
        c = self.columns[to]
        if not c:
            return card[0] == 12
        top, up = c[-1]
        if not up or top[0] != card[0] + 1:
            return False
        return top[1] == card[1] if self.russian else red(top) != red(card)

    def moves(self):
        out = []
        for col, c in enumerate(self.columns):
            if c and not c[-1][1]:
                out.append(("T", col))
        for col, c in enumerate(self.columns):
            if c and c[-1][1] and self.found[c[-1][0][1]] == c[-1][0][0]:
                out.append(("CF", col))
        reveal, other = [], []
        for col, c in enumerate(self.columns):
            for depth in range(1, len(c) + 1):
                card, up = c[-depth]
                if not up:
                    break
                if depth == len(c) and card[0] == 12:
                    continue  # a King at the bottom of its column stays
                for to in range(7):
                    if to != col and self.fits(to, card):
                        opens = depth == len(c) or not c[-depth - 1][1]
                        (reveal if opens else other).append(("CC", col, depth, to))
        return out + reveal + other

    def apply(self, move):
        if move[0] == "T":
            card, _ = self.columns[move[1]].pop()
            self.columns[move[1]].append((card, True))
        elif move[0] == "CF":
            card, _ = self.columns[move[1]].pop()
            self.found[card[1]] += 1
        else:
            _, col, depth, to = move
            run = self.columns[col][-depth:]
            del self.columns[col][-depth:]
            self.columns[to].extend(run)

    def key(self):
        return (tuple(tuple(c) for c in self.columns), tuple(self.found))

    def copy(self):
        t = Table.__new__(Table)
        t.columns = [list(c) for c in self.columns]
        t.found = list(self.found)
        t.russian = self.russian
        return t

    def describe(self):
        lines = ["column %d: %s" % (i, " ".join(name(card, up) for card, up in c))
                 for i, c in enumerate(self.columns)]
        return "\n".join(line.rstrip() for line in lines)


def solve(table, limit=200000):
    # Turning a card up is always right; no other order is needed.
    return depth_first(table, limit, lambda move: move[0] == "T")


def main():
    command, which = sys.argv[1], sys.argv[2]
    russian = len(sys.argv) > 3 and sys.argv[3] == "russian"
    shoe = lesson_shoe(LESSON_DECK) if which == "lesson" else shuffled_shoe(int(which))
    if command == "deal":
        print(Table(shoe).describe())
    elif command == "solve":
        moves = solve(Table(shoe, russian))
        if moves is None:
            print("none")
        else:
            for m in moves:
                print(" ".join(str(x) for x in m))




# The lessons' scripted moves, checked against the rules: (kind, column, depth, target).
LESSONS = {
    "normal": [("CF", 6, 1, 0), ("CC", 4, 1, 0), ("CF", 4, 1, 2), ("CC", 2, 3, 0),
               ("CC", 0, 1, 2), ("CC", 4, 3, 0), ("CC", 4, 1, 6), ("CC", 5, 5, 1),
               ("CC", 5, 1, 1), ("CC", 2, 3, 1), ("CC", 2, 1, 1), ("CF", 2, 1, 0),
               ("CC", 6, 2, 2)],
    "russian": [("CF", 6, 1, 0), ("CC", 5, 1, 0), ("CC", 2, 1, 5), ("CC", 2, 1, 0),
                ("CC", 2, 3, 0), ("CC", 1, 5, 3), ("CC", 3, 4, 6), ("CC", 6, 8, 3),
                ("CC", 3, 3, 6), ("CC", 0, 1, 3), ("CC", 5, 3, 0), ("CC", 4, 1, 5)],
}


def lesson(which):
    """Plays a lesson's moves, each followed by the turn-over it uncovers; prints the table
    after every step and the lesson's score: 10 for a card to a foundation, 5 for a turn-over
    in the Normal lesson, nothing for anything else."""
    t = Table(lesson_shoe(LESSON_DECK), which == "russian")
    score = 0
    for step, (kind, col, depth, to) in enumerate(LESSONS[which], 1):
        c = t.columns[col]
        card, up = c[-depth]
        assert up, (step, "face down")
        if kind == "CF":
            assert t.found[card[1]] == card[0] and to == card[1], (step, "foundation")
            t.apply(("CF", col))
            score += 10
        else:
            assert t.fits(to, card), (step, "refused")
            t.apply(("CC", col, depth, to))
        if c and not c[-1][1]:
            t.apply(("T", col))
            if which != "russian":
                score += 5
        print("step %d score %d" % (step, score))
        print(t.describe())


if __name__ == "__main__":
    if sys.argv[1] == "lesson":
        lesson(sys.argv[2])
    else:
        main()
