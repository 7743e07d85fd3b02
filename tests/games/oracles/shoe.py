"""The shoe of one 52-card deck, shuffled from a seed by the deal generator, the card notation
the oracles print, and the depth-first search their solvers share. Written from the rules of
the generator and the shuffle only."""
import sys

RANKS = "A23456789TJQK"
SUITS = "SHCD"


class DealGenerator:
    """state = state * 214013 + 2531011 (mod 2^32); value = (state >> 16) & 0x7FFF."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


def shuffled_shoe(seed):
    """The 52 cards as (rank, suit) after the shuffle: card k starts as rank k % 13, suit
    k // 13; then 52 passes, each exchanging card i with card (next value mod 52) for every i."""
    cards = [(k % 13, k // 13) for k in range(52)]
    gen = DealGenerator(seed)
    for _ in range(52):
        for i in range(52):
            r = gen.next() % 52
            cards[i], cards[r] = cards[r], cards[i]
    return cards


def lesson_shoe(table):
    """A fixed deck read backwards into the shoe: shoe card i is table entry 51 - i."""
    return [(table[51 - i] % 13, table[51 - i] // 13) for i in range(52)]


def name(card, up=True):
    rank, suit = card
    text = RANKS[rank] + SUITS[suit]
    return text if up else "#" + text


def red(card):
    return card[1] % 2 == 1


def depth_first(table, limit, forced=lambda move: False):
    """The moves of a won game found by depth-first search over the tables met (each table
    has won(), key(), moves(), copy() and apply(move)), or None within `limit` tables. A move
    for which `forced` holds is the only one tried from its table: it is never wrong."""
    seen = set()
    path = []
    nodes = [0]

    def search(t):
        if t.won():
            return True
        k = t.key()
        if k in seen or nodes[0] > limit:
            return False
        seen.add(k)
        nodes[0] += 1
        for m in t.moves():
            nxt = t.copy()
            nxt.apply(m)
            path.append(m)
            if search(nxt):
                return True
            path.pop()
            if forced(m):
                return False
        return False

    sys.setrecursionlimit(100000)
    return path if search(table) else None
