#!/usr/bin/env python3
"""French Revolution from its rules alone: a 40-card shoe (Ace to Ten in four suits) shuffled
from a seed, gathered and dealt in rotation onto the first g / 3 + 1 of thirteen piles (the
gathered pile's top card first, onto pile 0), only top cards moving, onto the same suit one
rank higher or to their foundation from the Ace; an emptied pile takes nothing.

Prints the fixture tests/games/fixtures/french-revolution.txt:
  deal <seed> <pile 0> / ... / <pile 12>      the layout after the deal, bottom card first
  rotation <g> <count of pile 0> ... <count of pile 12>
  redeal <seed> <pile 0> / ... / <pile 12>    the layout after the first of two re-deals,
                       made at once after the deal: the piles gathered 0 to 12, each bottom
                       card first, shuffled (five passes) from the slot's seed, dealt again
  win <seed> <moves>   a won game found by depth-first search without a re-deal:
                       F<i> pile i's top card to its foundation, T<i>-<j> pile i onto pile j
"""
import sys

RANKS = "A23456789T"
SUITS = "SHCD"


def generator(seed):
    state = seed & 0xFFFFFFFF
    while True:
        state = (state * 214013 + 2531011) & 0xFFFFFFFF
        yield (state >> 16) & 0x7FFF


def redeal_seed(seed):
    """The generator after the deal's shuffle gives 26 values; the last one is the seed of the
    first of two re-deals (slot 1)."""
    gen = generator(seed)
    for _ in range(40 * 40):
        next(gen)
    return [next(gen) for _ in range(26)][25]


def pile_shuffle(cards, seed):
    gen = generator(seed)
    cards = list(cards)
    for _ in range(5):
        for i in range(len(cards)):
            r = next(gen) % len(cards)
            cards[i], cards[r] = cards[r], cards[i]
    return cards


def shoe(seed):
    """Card k starts as rank k % 10, suit k // 10; 40 passes, each exchanging card i with card
    (next value mod 40) for every i in order."""
    cards = [(k % 10, k // 10) for k in range(40)]
    gen = generator(seed)
    for _ in range(40):
        for i in range(40):
            r = next(gen) % 40
            cards[i], cards[r] = cards[r], cards[i]
    return cards


def rotation(gathered):
    """The gathered cards (bottom first) dealt from the top, in rotation."""
    piles = [[] for _ in range(13)]
    used = min(len(gathered) // 3 + 1, 13)
    k = 0
    for card in reversed(gathered):
        piles[k].append(card)
        k = 0 if k + 1 >= used else k + 1
    return piles


def name(card):
    return RANKS[card[0]] + SUITS[card[1]]


def solve(piles, limit=300000):
    seen = set()
    path = []
    count = [0]

    def search(piles, found):
        if all(f == 10 for f in found):
            return True
        key = (tuple(tuple(p) for p in piles), tuple(found))
        if key in seen or count[0] > limit:
            return False
        seen.add(key)
        count[0] += 1
        for i, p in enumerate(piles):
            if p and found[p[-1][1]] == p[-1][0]:
                card = p.pop()
                found[card[1]] += 1
                path.append("F%d" % i)
                if search(piles, found):
                    return True
                path.pop()
                found[card[1]] -= 1
                p.append(card)
                return False  # a card that can go up always may: nothing else is tried
        for i, p in enumerate(piles):
            if not p:
                continue
            for j, q in enumerate(piles):
                if i == j or not q or q[-1][1] != p[-1][1] or q[-1][0] != p[-1][0] + 1:
                    continue
                q.append(p.pop())
                path.append("T%d-%d" % (i, j))
                if search(piles, found):
                    return True
                path.pop()
                p.append(q.pop())
        return False

    sys.setrecursionlimit(100000)
    return path if search([list(p) for p in piles], [0, 0, 0, 0]) else None


def main():
    out = []
    for seed in (1, 2, 1000):
        piles = rotation(shoe(seed))
        out.append("deal %d %s" % (seed, " / ".join(" ".join(name(c) for c in p) for p in piles)))
    for seed in (1, 2):
        gathered = [c for p in rotation(shoe(seed)) for c in p]
        piles = rotation(pile_shuffle(gathered, redeal_seed(seed)))
        out.append("redeal %d %s" % (seed, " / ".join(" ".join(name(c) for c in p) for p in piles)))
    for g in (40, 21, 20, 3, 2):
        out.append("rotation %d %s" % (g, " ".join(str(len(p)) for p in rotation(list(range(g))))))
    for seed in range(1, 500):
        path = solve(rotation(shoe(seed)))
        if path:
            out.append("win %d %s" % (seed, " ".join(path)))
            break
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
