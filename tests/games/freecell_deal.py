#!/usr/bin/env python3
"""The Freecell layout a seed gives, worked out from the game's rules alone, printed as the
board text fc-solve reads: one line per column, bottom card first, each line starting ': '.

Rules: the shoe starts in order (card k is rank k mod 13 of suit k div 13, suits spades,
hearts, clubs, diamonds); the generator is state = state * 214013 + 2531011 mod 2^32 with
output (state >> 16) & 0x7FFF, seeded with the deal's seed; the shuffle makes 52 passes, each
swapping card i with card (output mod 52) for i = 0..51; the deal stacks the shoe (card 0 at
the bottom) and flies the stack's top card to column i mod 8 for i = 0..51.

Usage: freecell_deal.py SEED [SEED ...]    (one board per seed, a blank line between)
       freecell_deal.py --rand SEED COUNT   (the first COUNT outputs of the generator)
       freecell_deal.py --check FILE        (FILE's frozen deals still match; exit 1 if not)
"""
import sys

RANKS = "A23456789TJQK"
SUITS = "SHCD"


class Generator:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


def shoe_after_shuffle(seed):
    shoe = list(range(52))
    gen = Generator(seed)
    for _ in range(52):
        for i in range(52):
            r = gen.next() % 52
            shoe[i], shoe[r] = shoe[r], shoe[i]
    return shoe


def columns(seed):
    stack = shoe_after_shuffle(seed)  # stack[0] is the bottom of the temporary pile
    cols = [[] for _ in range(8)]
    for i in range(52):
        cols[i % 8].append(stack.pop())
    return cols


def name(card):
    return RANKS[card % 13] + SUITS[card // 13]


def board(seed):
    return "\n".join(": " + " ".join(name(c) for c in col) for col in columns(seed))


def frozen(path):
    """The frozen deals of a fixture file: 'seed N' lines, each followed by its board."""
    deals, seed, lines = [], None, []
    with open(path, encoding="ascii") as f:
        for line in f.read().splitlines() + ["seed end"]:
            if line.startswith("seed "):
                if seed is not None:
                    deals.append((seed, "\n".join(lines)))
                seed, lines = line.split()[1], []
            elif line.strip():
                lines.append(line)
    return deals


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        deals = frozen(argv[2])
        bad = [seed for seed, text in deals if board(int(seed)) != text]
        for seed in bad:
            print("seed %s differs from the rules" % seed, file=sys.stderr)
        return 1 if bad or not deals else 0
    if len(argv) >= 2 and argv[1] == "--rand":
        gen = Generator(int(argv[2]))
        print(" ".join(str(gen.next()) for _ in range(int(argv[3]))))
        return 0
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    print("\n\n".join(board(int(s)) for s in argv[1:]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
