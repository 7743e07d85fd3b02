// The table of piles: building from the PileDecls, the codes both ways, hit tests and the
// building rules.
#include "cards/PileTable.h"

#include <algorithm>

// The default covers rules that need no flag: DownAnySuit is the plain one-rank-lower test, and
// None and OneCard are decided in Accepts without flags. UpInSuitWrap sets only the wrap, because
// the foundation calls take no other flag.
BuildFlags FlagsOf(BuildRule rule) {
  switch (rule) {
    case BuildRule::DownAltColour:
      return {true, false, false};
    case BuildRule::DownAltColourWrap:
      return {true, false, true};
    case BuildRule::DownInSuit:
      return {false, true, false};
    case BuildRule::DownInSuitWrap:
      return {false, true, true};
    case BuildRule::DownAnySuitWrap:
      return {false, false, true};
    case BuildRule::UpInSuitWrap:
      return {false, false, true};
    default:
      return {};
  }
}

// New piles are added to those already in the table. Each pile is allocated on its own, so the raw
// pointers in `order` and `hitOrder` stay valid when the entries move.
void PileTable::Build(const std::vector<PileDecl>& decls, int w, int h) {
  entries.reserve(entries.size() + decls.size());
  for (const PileDecl& s : decls) {
    Entry e;
    e.decl = s;
    // With x 100 and cards 71 wide the edge becomes 171, so the next card's place can never lie
    // right of 100, whatever the fan.
    const int maxX = s.maxX == kOneCardPast ? s.x + w : s.maxX;
    const int maxY = s.maxY == kOneCardPast ? s.y + h : s.maxY;
    if (s.role == PileRole::Foundation) {
      e.foundation =
          std::make_unique<TCFoundation>(s.x, s.y, w, h, maxX, maxY, s.baseRank, s.baseSuit);
      // The foundation's constructor takes no capacity, so it is set here.
      e.foundation->SetCapacity(s.capacity);
      e.pile = e.foundation.get();
    } else if (s.role == PileRole::Tableau) {
      e.tableau =
          std::make_unique<TCTableau>(s.capacity, s.x, s.y, w, h, s.down.dx, s.down.dy, s.up.dx,
                                      s.up.dy, maxX, maxY, s.shown, s.baseRank, s.baseSuit);
      e.pile = e.tableau.get();
    } else {
      e.plain = std::make_unique<TCPile>(s.capacity, s.x, s.y, w, h, s.down.dx, s.down.dy, s.up.dx,
                                         s.up.dy, maxX, maxY, s.shown, s.baseRank, s.baseSuit);
      e.pile = e.plain.get();
    }
    // A pile kept off the table still gets an entry, so its code resolves and Reset empties it.
    if (s.onTable) order.push_back(e.pile);
    entries.push_back(std::move(e));
  }
  OrderHits();
}

// Walking the entries backwards lists each role by its last pile. Stock, waste, foundations and
// tableau columns declared in that order are searched as columns, foundations, waste, stock, with
// each row still running left to right.
void PileTable::OrderHits() {
  std::vector<PileRole> roles;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (std::find(roles.begin(), roles.end(), it->decl.role) == roles.end()) {
      roles.push_back(it->decl.role);
    }
  }
  hitOrder.clear();
  for (PileRole role : roles) {
    for (const Entry& e : entries) {
      if (e.decl.role == role && e.decl.onTable) hitOrder.push_back(e.pile);
    }
  }
}

// The caller's pile must outlive the table, which keeps only the pointer. Its rule stays None, so
// Accepts refuses cards for it.
void PileTable::Add(TCPile* pile, PileId id, bool peekable) {
  Entry e;
  e.pile = pile;
  e.decl.id = id;
  e.decl.peekable = peekable;
  e.decl.role = PileRole::Reserve;
  order.push_back(pile);
  entries.push_back(std::move(e));
  OrderHits();
}

void PileTable::Reset(const std::vector<PileDecl>& decls) {
  for (Entry& e : entries) {
    e.pile->Clear();
    e.pile->highlighted = -1;
    for (const PileDecl& s : decls) {
      if (s.id != e.decl.id) continue;
      e.pile->downDx = s.down.dx;
      e.pile->downDy = s.down.dy;
      e.pile->upDx = s.up.dx;
      e.pile->upDy = s.up.dy;
      e.pile->visibleCount = s.shown;
      e.pile->baseRank = s.baseRank;
      // Brings back the declared suit, so a foundation that took its suit from a card in the last
      // deal is open again.
      e.pile->baseSuit = s.baseSuit;
      // What an option changes between deals: the fans, the shown window and the rule.
      e.decl.down = s.down;
      e.decl.up = s.up;
      e.decl.shown = s.shown;
      // Accepts and Place read the rule from this copy, so a changed option takes effect only
      // through it.
      e.decl.rule = s.rule;
    }
    e.pile->Layout();
  }
}

const PileTable::Entry* PileTable::Find(const TCPile* pile) const {
  for (const Entry& e : entries) {
    if (e.pile == pile) return &e;
  }
  return nullptr;
}

// When two piles share a code, the one added first is found.
TCPile* PileTable::FromId(int id) const {
  for (const Entry& e : entries) {
    if (e.decl.id == id) return e.pile;
  }
  return nullptr;
}

int PileTable::IdOf(const TCPile* pile) const {
  const Entry* e = Find(pile);
  return e != nullptr ? e->decl.id : kPileNone;
}

const PileDecl* PileTable::DeclOf(const TCPile* pile) const {
  const Entry* e = Find(pile);
  return e != nullptr ? &e->decl : nullptr;
}

std::vector<TCPile*> PileTable::OfRole(PileRole role) const {
  std::vector<TCPile*> piles;
  for (const Entry& e : entries) {
    if (e.decl.role == role) piles.push_back(e.pile);
  }
  return piles;
}

std::vector<TCPile*> PileTable::InOrder(const std::vector<PileId>& ids) const {
  std::vector<TCPile*> piles;
  for (PileId id : ids) {
    if (TCPile* p = FromId(id)) piles.push_back(p);
  }
  return piles;
}

// With left 100 and right 171, x 170 is inside and 171 is not, so piles that touch never both
// claim a point.
bool PileTable::Contains(const TCPile& pile, int x, int y) {
  const TCRect& b = pile.bounds;
  return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
}

// The test uses the bounds of the last layout. Where piles overlap, the earlier one in hit order
// wins.
TCPile* PileTable::Under(int x, int y) const {
  for (TCPile* pile : hitOrder) {
    if (Contains(*pile, x, y)) return pile;
  }
  return nullptr;
}

bool PileTable::AcceptsCard(const TCPile& target, const TCCard& card) const {
  // A throwaway pile of one card lets a single card go through the same test as a run; its
  // geometry plays no part.
  TCPile one(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, kAnyRank, kAnySuit);
  one.Push(card);
  return Accepts(target, one);
}

bool PileTable::Accepts(const TCPile& target, const TCPile& cards) const {
  const Entry* e = Find(&target);
  if (e == nullptr || cards.IsEmpty()) return false;
  const BuildFlags f = FlagsOf(e->decl.rule);
  switch (e->decl.rule) {
    case BuildRule::None:
      return false;
    case BuildRule::OneCard:
      return target.IsEmpty() && cards.Count() == 1;
    case BuildRule::UpInSuit:
    case BuildRule::UpInSuitWrap:
      // The pointer is set only for piles built as foundations, so an upward rule declared on
      // another role refuses every card.
      return cards.Count() == 1 && e->foundation != nullptr &&
             e->foundation->CanAccept(cards, f.wrap) != 0;
    default:
      return e->tableau != nullptr &&
             e->tableau->CanAccept(cards, f.altColour, f.sameSuit, f.wrap) != 0;
  }
}

bool PileTable::Place(TCPile& target, TCPile& from) const {
  const Entry* e = Find(&target);
  // Asking the rule first means that a refusal leaves both piles untouched.
  if (e == nullptr || !Accepts(target, from)) return false;
  const BuildFlags f = FlagsOf(e->decl.rule);
  bool placed = false;
  if (e->foundation != nullptr) {
    placed = e->foundation->AcceptFrom(from, f.wrap) != 0;
  } else if (e->tableau != nullptr && e->decl.rule != BuildRule::OneCard) {
    placed = e->tableau->AcceptFrom(from, f.altColour, f.sameSuit, f.wrap) != 0;
  } else {
    placed = from.AppendTo(target) != 0;
  }
  if (!placed) return false;
  // AppendTo only copies, so without this the cards would lie in both piles. It waits for success,
  // because AppendTo can still refuse a full target.
  from.Clear();
  target.Layout();
  target.dirty = 1;
  return true;
}
