"""The shoe of one 52-card deck, shuffled from a seed by the deal generator, and the card
notation the oracles print. Written from the rules of the generator and the shuffle only."""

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
