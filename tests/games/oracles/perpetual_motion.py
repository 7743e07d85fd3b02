#!/usr/bin/env python3
"""Perpetual Motion from its rules alone: the shoe shuffled from a seed, the whole deck dealt
face down onto the draw pile, four dealt at a time one on each tableau pile, a top card moved
onto the leftmost pile to its left that shows its rank, four tops of one rank discarded, and the
re-deal that stacks piles 3, 2, 1 onto pile 0 and turns the lot into the draw pile unshuffled.

Prints the fixture tests/games/fixtures/perpetual-motion.txt:
  deal <seed> <tableau 0..3 after the first four> | <draw pile, bottom first>
  lesson <step> <tableau 0> / <tableau 1> / <tableau 2> / <tableau 3> / <draw pile count>
                        the lesson's table after each step, its deck dealt with the first
                        four on the tableau and its scripted moves
  win <seed> <clicks>   a won game by the play-every-move rule, as clicks:
                        D draw pile (deal four), R draw pile (re-deal), X discard four,
                        M<i> tableau pile i to the left
"""
import sys

RANKS = "A23456789TJQK"
SUITS = "SHCD"


def generator(seed):
    state = seed & 0xFFFFFFFF
    while True:
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        yield (state >> 16) & 0x7FFF


def shoe(seed):
    """Card k starts as rank k % 13, suit k // 13; 52 passes, each exchanging card i with
    card (next value mod 52) for every i in order."""
    cards = [(k % 13, k // 13) for k in range(52)]
    gen = generator(seed)
    for _ in range(52):
        for i in range(52):
            r = next(gen) % 52
            cards[i], cards[r] = cards[r], cards[i]
    return cards


def name(card):
    return RANKS[card[0]] + SUITS[card[1]]


def deal_four(stock, tableau):
    for i in range(4):
        if stock:
            tableau[i].append(stock.pop())


def play(seed, limit=20000):
    """The clicks of a won game when every available move is played, or None."""
    stock = list(shoe(seed))  # bottom first: the first card dealt lies at the bottom
    tableau = [[], [], [], []]
    discard = []
    clicks = []
    seen = set()
    while len(discard) < 52 and len(clicks) < limit:
        tops = [t[-1][0] if t else None for t in tableau]
        if None not in tops and len(set(tops)) == 1:
            for t in tableau:
                discard.append(t.pop())
            clicks.append("X")
            continue
        move = None
        for i in range(1, 4):
            if not tableau[i]:
                continue
            for j in range(i):
                if tableau[j] and tableau[j][-1][0] == tableau[i][-1][0]:
                    move = (i, j)
                    break
            if move:
                break
        if move:
            i, j = move
            tableau[j].append(tableau[i].pop())
            clicks.append("M%d" % i)
            continue
        if stock:
            deal_four(stock, tableau)
            clicks.append("D")
            continue
        stock = tableau[0] + tableau[1] + tableau[2] + tableau[3]
        tableau = [[], [], [], []]
        key = tuple(stock)
        if key in seen:
            return None  # the same draw pile again: the game goes round for ever
        seen.add(key)
        clicks.append("R")
    return clicks if len(discard) == 52 else None


LESSON_DECK = [
    13, 30, 24, 17, 14, 7, 48, 46, 41, 27, 29, 36, 31,
    26, 3, 38, 19, 1, 39, 10, 49, 16, 44, 40, 51, 8,
    28, 32, 35, 21, 4, 9, 6, 33, 25, 34, 47, 22, 23,
    18, 20, 15, 43, 11, 42, 12, 5, 2, 45, 50, 37, 0,
]

# The lesson's script: a deal ("D", a re-deal when the draw pile is empty) or a move (a, b).
LESSON_STEPS = [None, (3, 1), "D", (3, 1), "D", "D", "D", "D", "D", "D", (3, 0),
                "D", "D", "D", "D", "D", (2, 1), "D"]


def lesson():
    # The table is read backwards into the shoe and the shoe dealt onto the draw pile, so the
    # cards come off the draw pile in table order.
    stock = [(v % 13, v // 13) for v in reversed(LESSON_DECK)]
    tableau = [[], [], [], []]
    deal_four(stock, tableau)
    lines = []
    for step, action in enumerate(LESSON_STEPS):
        if action == "D":
            if stock:
                deal_four(stock, tableau)
            else:
                stock = tableau[0] + tableau[1] + tableau[2] + tableau[3]
                tableau = [[], [], [], []]
        elif action:
            a, b = action
            tableau[b].append(tableau[a].pop())
        lines.append("lesson %d %s / %d" % (
            step, " / ".join(" ".join(name(c) for c in t) for t in tableau), len(stock)))
    return lines


def main():
    out = []
    for seed in (1, 2, 1000):
        stock = list(shoe(seed))
        tableau = [[], [], [], []]
        deal_four(stock, tableau)
        out.append("deal %d %s | %s" % (seed, " ".join(name(t[0]) for t in tableau),
                                        " ".join(name(c) for c in stock)))
    out += lesson()
    for seed in range(1, 2000):
        clicks = play(seed)
        if clicks:
            out.append("win %d %s" % (seed, " ".join(clicks)))
            break
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
