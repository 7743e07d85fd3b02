// The table of piles a game declares: one PileDecl per pile (its role, move-record code, place,
// fans, capacity, building rule and base rank). The table builds and owns the piles from the
// declarations, resets them for a new deal, answers which pile lies under a point and which pile a
// code names (both ways), asks a pile's building rule without changing anything, places cards
// by that rule, and gives the piles in composition order or in any stored order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cards/Foundation.h"
#include "cards/Pile.h"
#include "cards/PileId.h"
#include "cards/Tableau.h"

// What a pile is for. Foundations are built as TCFoundation, tableau columns as TCTableau,
// every other role as a plain TCPile.
enum class PileRole : std::uint8_t { Stock, Waste, Foundation, Tableau, Cell, Reserve };

// How cards are built on a pile.
enum class BuildRule : std::uint8_t {
  None,               // nothing is put on it by hand
  OneCard,            // an empty pile takes any one card (a free cell)
  DownAltColour,      // one rank lower, the other colour
  DownAltColourWrap,  // the same, an Ace taking a King
  DownInSuit,         // one rank lower, the same suit
  DownInSuitWrap,     // the same, an Ace taking a King
  DownAnySuit,        // one rank lower, any suit
  DownAnySuitWrap,    // the same, an Ace taking a King
  UpInSuit,           // one rank higher in the pile's suit, from the base rank
  UpInSuitWrap,       // the same, a King taking an Ace
};

// The condition triplet of the tableau and foundation tests.
struct BuildFlags {
  bool altColour = false;
  bool sameSuit = false;
  bool wrap = false;
};
BuildFlags FlagsOf(BuildRule rule);

// An offset from one card to the next in a fan.
struct Fan {
  int dx = 0;
  int dy = 0;
};

// A far edge one card past the pile's place (x + card width, y + card height).
inline constexpr int kOneCardPast = -1;

struct PileDecl {
  PileRole role = PileRole::Stock;
  PileId id = kPileStock;
  int x = 0;
  int y = 0;
  Fan down{};  // from a face-down card to the next
  Fan up{};    // from a face-up card to the next
  int capacity = 52;
  int shown = 1;  // the window: only the top `shown` cards are laid out and drawn
  BuildRule rule = BuildRule::None;
  int baseRank = kAnyRank;
  int baseSuit = kAnySuit;
  int maxX = kOneCardPast;
  int maxY = kOneCardPast;
  bool peekable = true;  // a right-button press may peek at it
  bool onTable = true;   // false: kept with the table (its code, a saved game) but never drawn
                         // nor pressed (a copy a game keeps for its undo)
};

class PileTable {
 public:
  PileTable() = default;
  PileTable(const PileTable&) = delete;
  PileTable& operator=(const PileTable&) = delete;

  // Builds one pile per PileDecl for cards of w x h, in composition order.
  void Build(const std::vector<PileDecl>& decls, int cardWidth, int cardHeight);
  // Takes a pile the caller owns into the table (screens and small test tables).
  void Add(TCPile* pile, PileId id, bool peekable = false);
  // A new deal: every pile is emptied and takes its declaration's fans, window and base again;
  // place and capacity stay as built. Decls are matched by code; piles without one are only
  // emptied.
  void Reset(const std::vector<PileDecl>& decls);

  // The pile of a code, or none.
  TCPile* FromId(int id) const;
  // The code of a pile of the table, or kPileNone.
  int IdOf(const TCPile* pile) const;
  // The role of a pile, or none when it is not in the table.
  const PileDecl* DeclOf(const TCPile* pile) const;
  // The piles on the table in composition order.
  const std::vector<TCPile*>& All() const { return order; }
  std::vector<TCPile*> OfRole(PileRole role) const;
  // The piles of a list of codes, in that order (the stored order of a saved game); codes the
  // table does not have are left out.
  std::vector<TCPile*> InOrder(const std::vector<PileId>& ids) const;
  // The order in which a press, release or double-click looks at the piles: the groups of
  // one role from the last drawn to the first, each group in its own order (a row left to
  // right).
  const std::vector<TCPile*>& HitOrder() const { return hitOrder; }
  // The first pile in hit order whose bounds hold the point; none when there is none.
  TCPile* Under(int x, int y) const;

  // Whether the pile's building rule takes the cards (bottom card first); nothing changes.
  bool Accepts(const TCPile& target, const TCPile& cards) const;
  bool AcceptsCard(const TCPile& target, const TCCard& card) const;
  // Places all cards of `from` on the target by its rule (an open foundation suit becomes the
  // card's) and empties `from`; false, with nothing changed, when the rule refuses.
  bool Place(TCPile& target, TCPile& from) const;

  static bool Contains(const TCPile& pile, int x, int y);

 private:
  struct Entry {
    std::unique_ptr<TCPile> plain;
    std::unique_ptr<TCFoundation> foundation;
    std::unique_ptr<TCTableau> tableau;
    TCPile* pile = nullptr;
    PileDecl decl;
  };
  const Entry* Find(const TCPile* pile) const;
  void OrderHits();

  std::vector<Entry> entries;
  std::vector<TCPile*> order;
  std::vector<TCPile*> hitOrder;
};
