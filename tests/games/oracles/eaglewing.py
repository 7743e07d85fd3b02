#!/usr/bin/env python3
"""Eagle Wing from its rules alone, apart from the game's code.

  eaglewing.py deal SEED TALON     the table after the deal (Autothrow off), one pile a line
  eaglewing.py lesson              the lesson's table after each step, and its score
  eaglewing.py solve SEED          a won game with Autothrow on, talon 13 and two redeals: the
                                   player's moves one a line ("W from to count", "X to" waste
                                   to wing, "T to" talon to wing, "D" draw, "R" redeal) and
                                   the score

The deal: all 52 cards onto the stock (the shoe's last card on top); one card face up to each
of the eight wings; TALON cards face down to the talon, its top card then turned up; the
stock's top card fixes the base rank and goes to the foundation of its suit (+15). Then the
automatic moves that always run, in passes: the talon's top card is turned up; a card of the
base rank on top of a wing (+10), the waste or the talon (+15) goes to its empty foundation;
else the first empty wing takes the talon's top card (+5).
Foundation i builds suit i (S H C D) up from the base rank, a King taking an Ace.
"""
import sys

from shoe import depth_first, lesson_shoe, name, shuffled_shoe

LESSON = [25, 19, 1, 34, 7, 49, 16, 44, 40, 38, 37, 15, 32,
          35, 21, 4, 9, 6, 33, 13, 24, 47, 22, 23, 18, 12,
          48, 2, 43, 50, 17, 30, 51, 20, 14, 10, 11, 46, 41,
          27, 29, 36, 31, 26, 3, 39, 28, 45, 5, 42, 8, 0]


class Table:
    def __init__(self, shoe, talon, lesson=False):
        self.stock = list(shoe)  # top is the end of the list
        self.wings = [[(self.stock.pop(), True)] for _ in range(8)]
        self.talon = [(self.stock.pop(), False) for _ in range(talon)]
        self.talon[-1] = (self.talon[-1][0], True)
        base = self.stock.pop()
        self.base = base[0]
        self.found = [[] for _ in range(4)]
        self.found[base[1]].append((base, True))
        self.waste = []
        self.score = 0 if lesson else 15
        if not lesson:
            self.auto()

    def add(self, d):
        self.score = max(0, min(999, self.score + d))

    def auto(self):
        while True:
            if self.talon and not self.talon[-1][1]:
                self.talon[-1] = (self.talon[-1][0], True)
                continue
            moved = False
            for f in range(4):
                if self.found[f]:
                    continue
                for pile, gain in [(w, 10) for w in self.wings] + [(self.waste, 15),
                                                                     (self.talon, 15)]:
                    if pile and pile[-1][0] == (self.base, f):
                        self.found[f].append(pile.pop())
                        self.add(gain)
                        moved = True
                        break
                if moved:
                    break
            if moved:
                continue
            empty = [w for w in self.wings if not w]
            if empty and self.talon:
                empty[0].append(self.talon.pop())
                self.add(5)
                continue
            return

    def lines(self):
        def pile(label, cards):
            return label + ":" + "".join(" " + name(c, up) for c, up in cards)
        out = [pile("stock", self.stock_cards()), pile("waste", self.waste),
               pile("talon", self.talon)]
        out += [pile("w%d" % i, w) for i, w in enumerate(self.wings)]
        out += [pile("f%d" % i, f) for i, f in enumerate(self.found)]
        out.append("score: %d" % self.score)
        return out

    def stock_cards(self):
        return [(c, False) for c in self.stock]

    # The lesson's scripted moves, each checked against the rules.
    def wing_takes(self, w, card, n=1):
        wing = self.wings[w]
        if not wing:
            return True
        top = wing[-1][0]
        return len(wing) + n <= 3 and top[1] == card[1] and (card[0] + 1) % 13 == top[0]

    def found_takes(self, card):
        f = self.found[card[1]]
        if not f:
            return card[0] == self.base
        return len(f) < 13 and (f[-1][0][0] + 1) % 13 == card[0]

    def talon_to_wing(self, w):
        assert self.wing_takes(w, self.talon[-1][0])
        self.wings[w].append(self.talon.pop())
        if self.talon:
            self.talon[-1] = (self.talon[-1][0], True)

    def draw(self):
        self.waste.append((self.stock.pop(), True))

    def to_found(self, pile, gain):
        card = pile[-1][0]
        assert self.found_takes(card)
        self.found[card[1]].append(pile.pop())
        self.add(gain)

    def wing_move(self, src, w, n=1):
        assert self.wing_takes(w, src[-n][0], n)
        self.wings[w].extend(src[-n:])
        del src[-n:]


class Play(Table):
    """The table with Autothrow on: after every move, passes until one changes nothing: the
    talon's top card turned up; a base card to its empty foundation (wings, waste, talon); the
    first empty wing filled from the talon (+5); a draw when the waste is empty; every wing's
    top card that fits its foundation (+10); else the waste's (+15) or the talon's (+15)."""

    def __init__(self, shoe):
        self.redeals = 2
        Table.__init__(self, shoe, 13)
        self.auto()

    def fits(self, card):
        return self.found_takes(card)

    def auto(self):
        if not hasattr(self, "redeals"):
            return Table.auto(self)
        while True:
            if self.talon and not self.talon[-1][1]:
                self.talon[-1] = (self.talon[-1][0], True)
                continue
            moved = False
            for f in range(4):
                if self.found[f]:
                    continue
                for pile, gain in [(w, 10) for w in self.wings] + [(self.waste, 15),
                                                                     (self.talon, 15)]:
                    if pile and pile[-1][0] == (self.base, f):
                        self.found[f].append(pile.pop())
                        self.add(gain)
                        moved = True
                        break
                if moved:
                    break
            if moved:
                continue
            empty = [w for w in self.wings if not w]
            if empty and self.talon:
                empty[0].append(self.talon.pop())
                self.add(5)
                continue
            if self.stock and not self.waste:
                self.draw()
                continue
            changed = False
            for w in self.wings:
                if w and self.fits(w[-1][0]):
                    self.found[w[-1][0][1]].append(w.pop())
                    self.add(10)
                    changed = True
            if self.waste and self.fits(self.waste[-1][0]):
                self.found[self.waste[-1][0][1]].append(self.waste.pop())
                self.add(15)
                continue
            if self.talon and self.fits(self.talon[-1][0]):
                self.found[self.talon[-1][0][1]].append(self.talon.pop())
                self.add(15)
                continue
            if not changed:
                return

    def won(self):
        return all(len(f) == 13 for f in self.found)

    def key(self):
        return (tuple(tuple(w) for w in self.wings), tuple(self.waste), len(self.stock),
                len(self.talon), tuple(len(f) for f in self.found), self.redeals)

    def copy(self):
        t = Play.__new__(Play)
        t.stock, t.waste, t.talon = list(self.stock), list(self.waste), list(self.talon)
        t.wings = [list(w) for w in self.wings]
        t.found = [list(f) for f in self.found]
        t.base, t.score, t.redeals = self.base, self.score, self.redeals
        return t

    def run(self, w):
        wing = self.wings[w]
        k = 1
        while k < len(wing):
            upper, lower = wing[-k][0], wing[-k - 1][0]
            if upper[1] != lower[1] or (upper[0] + 1) % 13 != lower[0]:
                break
            k += 1
        return k if wing else 0

    def moves(self):
        out = []
        for f in range(8):
            for n in range(self.run(f), 0, -1):
                for t in range(8):
                    if t != f and (self.wings[t] or n < len(self.wings[f])) and \
                            self.wing_takes(t, self.wings[f][-n][0], n):
                        out.append(("W", f, t, n))
        for t in range(8):
            if self.waste and self.wing_takes(t, self.waste[-1][0]):
                out.append(("X", t))
            if self.talon and self.wing_takes(t, self.talon[-1][0]):
                out.append(("T", t))
        if self.stock:
            out.append(("D",))
        elif self.waste and self.redeals > 0:
            out.append(("R",))
        return out

    def apply(self, m):
        if m[0] == "W":
            self.wing_move(self.wings[m[1]], m[2], m[3])
        elif m[0] == "X":
            self.wing_move(self.waste, m[1])
            self.add(5)
        elif m[0] == "T":
            self.wing_move(self.talon, m[1])
            self.add(5)
        elif m[0] == "D":
            self.draw()
        else:
            self.stock = [c for c, _ in reversed(self.waste)]
            self.waste = []
            self.redeals -= 1
            self.add(-100)
        self.auto()


def lesson():
    t = Table(lesson_shoe(LESSON), 13, lesson=True)
    steps = [
        lambda: t.to_found(t.wings[3], 10),
        lambda: t.talon_to_wing(3),
        lambda: t.wing_move(t.wings[3], 0),
        lambda: t.talon_to_wing(3),
        lambda: t.wing_move(t.wings[0], 3, 2),
        lambda: t.talon_to_wing(0),
        lambda: t.talon_to_wing(4),
        t.draw, t.draw, t.draw,
        lambda: t.wing_move(t.waste, 1),
        t.draw, t.draw,
        lambda: t.to_found(t.waste, 15),
        lambda: t.to_found(t.wings[5], 10),
        lambda: t.talon_to_wing(5),
    ]
    out = ["step 0"] + t.lines()
    for i, s in enumerate(steps, 1):
        s()
        out += ["step %d" % i] + t.lines()
    return out


def main():
    if sys.argv[1] == "deal":
        print("\n".join(Table(shuffled_shoe(int(sys.argv[2])), int(sys.argv[3])).lines()))
    elif sys.argv[1] == "lesson":
        print("\n".join(lesson()))
    elif sys.argv[1] == "solve":
        t = Play(shuffled_shoe(int(sys.argv[2])))
        path = depth_first(t.copy(), int(sys.argv[3]) if len(sys.argv) > 3 else 50000)
        if path is None:
            print("none")
            return
        for m in path:
            t.apply(m)
            print(" ".join(str(x) for x in m))
        print("score %d" % t.score)


if __name__ == "__main__":
    main()
