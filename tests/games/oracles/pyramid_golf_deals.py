#!/usr/bin/env python3
"""The tables of a few Pyramid and Golf deals, worked out from the games' rules alone.

The shoe holds card k = rank k % 13, suit k // 13 (S H C D). The deal generator is
state = state * 214013 + 2531011 (mod 2^32), value = (state >> 16) & 0x7FFF; a shuffle of n
cards makes 52 passes, each swapping card i with card (value % n) for i = 0 .. n - 1. The
cards are dealt from the shoe's first onto the stock, so the stock's top is the shoe's last.

Pyramid: the stock's top card goes to pyramid place 0 (the apex), the next to place 1, and so
on row by row to place 27; 24 cards stay in the stock.
Golf: five rows of seven: row r, column c takes the stock's top card in turn; 17 stay.

Output, one line per deal: "<game> <seed> <pile>:<cards bottom first>|..." with cards
written rank then suit (A23456789TJQK, SHCD).
"""
import sys


def shuffled(seed):
    cards = list(range(52))
    state = seed & 0xFFFFFFFF
    for _ in range(52):
        for i in range(52):
            state = (state * 214013 + 2531011) & 0xFFFFFFFF
            r = ((state >> 16) & 0x7FFF) % 52
            cards[i], cards[r] = cards[r], cards[i]
    return cards


def name(card):
    return "A23456789TJQK"[card % 13] + "SHCD"[card // 13]


def pyramid(seed):
    stock = shuffled(seed)  # bottom first; the last is the top
    places = [stock.pop() for _ in range(28)]
    piles = ["p%d:%s" % (k, name(c)) for k, c in enumerate(places)]
    piles.append("stock:" + " ".join(name(c) for c in stock))
    return "pyramid %d %s" % (seed, "|".join(piles))


def golf(seed):
    stock = shuffled(seed)
    columns = [[] for _ in range(7)]
    for _ in range(5):
        for c in range(7):
            columns[c].append(stock.pop())
    piles = ["t%d:%s" % (c, " ".join(name(x) for x in col)) for c, col in enumerate(columns)]
    piles.append("stock:" + " ".join(name(c) for c in stock))
    return "golf %d %s" % (seed, "|".join(piles))


def main():
    seeds = [int(a) for a in sys.argv[1:]] or [1, 617, 31337]
    for seed in seeds:
        print(pyramid(seed))
    for seed in seeds:
        print(golf(seed))


if __name__ == "__main__":
    main()
