// Stronger bounds for "can this table still be won?", measured beside PointsBound.
//
// Both start from the over-estimate that PointsBound describes: G, the places that may ever
// be empty, and Hold(p), the cards that may ever lie at p; a card outside G never moves. On
// every table reachable from here each empty place lies in G and each place holds a card of
// Hold(p). Here the over-estimate can also be told that some cards never move (those that a
// win must keep where they are): then it over-estimates the plays in which they stay, which
// takes in every winning play.
//
// SlotBound. The places that can ever take a card D are its slots: the places of G whose
// left neighbour may hold D's predecessor (for a Two, column 0 of a row of its suit). When D
// has one slot only, D can be put there once and never leave it again (it has nowhere else to
// go), and the other copy can then go nowhere at all: in any play at most one move of D is
// made. A win needs both copies at their home places (column = rank, in the two rows of the
// suit), so either both are there already and neither may move, or one is home and the other
// goes home by that one move. The copy a win so keeps in place is taken as never moving, and
// the over-estimate is worked out again; where the win's needs (every home place able to hold
// its card, no copy frozen away from home) are no longer met, no win is left.
//
// SubgameBound. Then smaller games of 12 cards, both copies of each: each suit alone, and the
// Jacks, Queens and Kings of all suits. Their cards are followed exactly, every other card is
// free to leave any place of G at any time (which only adds plays). A followed card may go to
// a place of G that holds no followed card: a Two to column 0 of a row of its suit, a card
// whose predecessor is followed right of a copy of it, any other card where the left
// neighbour may hold its predecessor (Hold) and holds no followed card. A card kept in place
// or outside G never moves. Every play, seen through the followed cards, is a play of this
// smaller game, so when it cannot put all of them home, no play can.
#include "bench/solver/StrongBound.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "solver/Bound.h"

namespace velmora {

namespace {

constexpr int NotWon = 99;

constexpr std::uint64_t Bit(int suit, int rank) {
    return std::uint64_t{1} << (12 * suit + rank);
}
constexpr std::uint64_t KingBits = Bit(0, 11) | Bit(1, 11) | Bit(2, 11) | Bit(3, 11);
constexpr std::uint64_t Successors(std::uint64_t cards) {
    return (cards & ~KingBits) << 1;
}

using TPlaceFlags = std::array<std::array<bool, ColCount>, RowCount>;

struct TRelaxed {
    TPlaceFlags InG{};
    std::uint64_t Hold[RowCount][ColCount] = {};
};

// The over-estimate, with the cards at kept places never moving.
void Relax(const TGame& game, const TPlaceFlags& kept, TRelaxed& r) {
    std::uint64_t card[RowCount][ColCount];
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const TCell& c = game.Board[col][row];
            r.InG[row][col] = c.IsEmpty();
            card[row][col] = c.IsEmpty() || c.Rank == AceRank ? 0 : Bit(c.Suit, c.Rank);
        }
    for (bool grown = true; grown;) {
        std::uint64_t placeable = 0;
        for (int row = 0; row < RowCount; ++row) {
            const int suit = game.AceSuits[row];
            for (int col = 0; col < ColCount; ++col) {
                if (!r.InG[row][col]) {
                    r.Hold[row][col] = card[row][col];
                    continue;
                }
                const std::uint64_t arriving = col == 0 ? (suit >= 0 && suit < 4 ? Bit(suit, 0) : 0)
                                                        : Successors(r.Hold[row][col - 1]);
                placeable |= arriving;
                r.Hold[row][col] = arriving | card[row][col];
            }
        }
        grown = false;
        for (int row = 0; row < RowCount; ++row)
            for (int col = 0; col < ColCount; ++col)
                if (!r.InG[row][col] && !kept[row][col] && (card[row][col] & placeable)) {
                    r.InG[row][col] = true;
                    grown = true;
                }
    }
}

// The two rows of each suit, or false when the ace column is not a complete one.
bool RowsOfSuits(const TGame& game, int rows[4][2]) {
    int found[4] = {};
    for (int row = 0; row < RowCount; ++row) {
        const int suit = game.AceSuits[row];
        if (suit < 0 || suit > 3 || found[suit] == 2) return false;
        rows[suit][found[suit]++] = row;
    }
    return true;
}

bool IsHome(TPlace p, int rank, const int rows[2]) {
    return p.Col == rank && (p.Row == rows[0] || p.Row == rows[1]);
}

// Whether the over-estimate still lets every home place hold its card, with no copy that
// never moves away from home.
bool WinStillSeen(const TGame& game, const TRelaxed& r, const int rows[4][2]) {
    for (int row = 0; row < RowCount; ++row) {
        const int suit = game.AceSuits[row];
        for (int col = 0; col < 12; ++col)
            if (!(r.Hold[row][col] & Bit(suit, col))) return false;
    }
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 12; ++rank)
            for (int copy = 0; copy < 2; ++copy) {
                const TPlace p = game.CardPlaces[rank][suit][copy];
                if (p.Col < 0 || p.Row < 0) return false;
                if (!r.InG[p.Row][p.Col] && !IsHome(p, rank, rows[suit])) return false;
            }
    return true;
}

// The number of slots of a card, the places of G that can ever take it; only is the last.
int SlotsOf(const TRelaxed& r, const int rows[2], int suit, int rank, TPlace& only) {
    int n = 0;
    const auto visit = [&](int col, int row) {
        if (!r.InG[row][col]) return;
        only = TPlace::At(col, row);
        ++n;
    };
    if (rank == 0) {
        visit(0, rows[0]);
        visit(0, rows[1]);
        return n;
    }
    for (int row = 0; row < RowCount; ++row)
        for (int col = 1; col < ColCount; ++col)
            if (r.Hold[row][col - 1] & Bit(suit, rank - 1)) visit(col, row);
    return n;
}

// SlotBound's work: false when no win is left; r is then the last over-estimate.
bool SlotsLeaveAWin(const TGame& game, const int rows[4][2], TPlaceFlags& kept, TRelaxed& r) {
    for (;;) {
        Relax(game, kept, r);
        if (!WinStillSeen(game, r, rows)) return false;
        bool learnt = false;
        for (int suit = 0; suit < 4; ++suit)
            for (int rank = 0; rank < 12; ++rank) {
                TPlace slot;
                if (SlotsOf(r, rows[suit], suit, rank, slot) > 1) continue;
                const TPlace at[2] = {game.CardPlaces[rank][suit][0],
                                      game.CardPlaces[rank][suit][1]};
                const bool home[2] = {IsHome(at[0], rank, rows[suit]),
                                      IsHome(at[1], rank, rows[suit])};
                // Both home: neither may move (the one move would take a copy away for good).
                // One home: the other must go home by the one move, into the one slot.
                int stays[2] = {-1, -1};
                if (home[0] && home[1]) {
                    stays[0] = 0;
                    stays[1] = 1;
                } else if (home[0] != home[1]) {
                    const int mover = home[0] ? 1 : 0;
                    if (!IsHome(slot, rank, rows[suit]) || slot == at[1 - mover] ||
                        slot == at[mover] || !r.InG[slot.Row][slot.Col])
                        return false;
                    stays[0] = 1 - mover;
                } else {
                    return false;
                }
                for (int s : stays) {
                    if (s < 0) continue;
                    const TPlace p = at[s];
                    if (!kept[p.Row][p.Col]) {
                        kept[p.Row][p.Col] = true;
                        learnt = true;
                    }
                }
            }
        if (!learnt) return true;
    }
}

}  // namespace

int SlotBound(const TGame& game) {
    const int bound = PointsBound(game);
    int rows[4][2];
    if (bound < 100 || !RowsOfSuits(game, rows)) return bound;
    TPlaceFlags kept{};
    TRelaxed r;
    return SlotsLeaveAWin(game, rows, kept, r) ? bound : NotWon;
}

// The cache of the smaller games' searches, by the key that SubgameBound makes.
struct TSubgameCache::TImpl {
    std::unordered_map<std::string, bool> Done;
    std::size_t MaxEntries;
};

TSubgameCache::TSubgameCache(std::size_t maxEntries) : Impl_(new TImpl{{}, maxEntries}) {}
TSubgameCache::~TSubgameCache() = default;

namespace {

// A smaller game's table: the place (Tag) of each copy of each of its 12 cards, the two
// copies of a card in order.
using TSubTable = std::array<std::uint8_t, 24>;

struct TSubHash {
    std::size_t operator()(const TSubTable& t) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::uint8_t b : t) h = (h ^ b) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};

void Order(TSubTable& t) {
    for (int i = 0; i < 12; ++i)
        if (t[2 * i] > t[2 * i + 1]) std::swap(t[2 * i], t[2 * i + 1]);
}

// The 12 cards a smaller game follows, and where each may go: a Two to column 0 of the rows
// of its suit; a card whose predecessor is followed, right of a copy of it; any other card
// to a place whose left neighbour may hold its predecessor (Hold) and holds no followed card.
struct TSubgame {
    int Suit[12], Rank[12];
    int Pred[12];                 // the index of the predecessor, -1 when not followed
    std::vector<int> Places[12];  // for a card whose predecessor is not followed
    int Homes[12][2];             // the two home places' Tags, in order
};

TSubgame MakeSubgame(const int cards[12][2], const int rows[4][2], const TRelaxed& r,
                     const bool movable[CardCount]) {
    TSubgame g;
    for (int i = 0; i < 12; ++i) {
        g.Suit[i] = cards[i][0];
        g.Rank[i] = cards[i][1];
        g.Pred[i] = -1;
        for (int j = 0; j < 12; ++j)
            if (cards[j][0] == g.Suit[i] && cards[j][1] + 1 == g.Rank[i]) g.Pred[i] = j;
        const int* suitRows = rows[g.Suit[i]];
        const int a = suitRows[0] * ColCount + g.Rank[i], b = suitRows[1] * ColCount + g.Rank[i];
        g.Homes[i][0] = std::min(a, b);
        g.Homes[i][1] = std::max(a, b);
        if (g.Pred[i] >= 0) continue;
        for (int tag = 0; tag < CardCount; ++tag) {
            const int col = tag % ColCount, row = tag / ColCount;
            if (!movable[tag]) continue;
            if (g.Rank[i] == 0 ? col == 0 && (row == suitRows[0] || row == suitRows[1])
                               : col > 0 && (r.Hold[row][col - 1] & Bit(g.Suit[i], g.Rank[i] - 1)))
                g.Places[i].push_back(tag);
        }
    }
    return g;
}

// Whether the smaller game can put all its cards home; true too when the search gives up.
bool CanBeCompleted(const TSubgame& g, const TSubTable& start, const bool movable[CardCount],
                    std::uint32_t maxStates) {
    const auto done = [&](const TSubTable& t) {
        for (int i = 0; i < 12; ++i)
            if (t[2 * i] != g.Homes[i][0] || t[2 * i + 1] != g.Homes[i][1]) return false;
        return true;
    };
    std::unordered_set<TSubTable, TSubHash> seen{start};
    std::vector<TSubTable> stack{start};
    std::vector<TSubTable> later, home;
    while (!stack.empty()) {
        const TSubTable t = stack.back();
        stack.pop_back();
        if (done(t)) return true;
        std::int8_t holder[CardCount];  // the card at each place, -1 for none followed
        std::memset(holder, -1, sizeof holder);
        for (int k = 0; k < 24; ++k) holder[t[k]] = static_cast<std::int8_t>(k / 2);
        later.clear();
        home.clear();
        for (int k = 0; k < 24; ++k) {
            const int i = k / 2;
            if (!movable[t[k]]) continue;
            const auto tryTo = [&](int tag) {
                if (holder[tag] >= 0 || !movable[tag]) return;
                TSubTable next = t;
                next[k] = static_cast<std::uint8_t>(tag);
                Order(next);
                if (!seen.insert(next).second) return;
                (tag == g.Homes[i][0] || tag == g.Homes[i][1] ? home : later).push_back(next);
            };
            if (g.Pred[i] >= 0) {
                for (int copy = 0; copy < 2; ++copy) {
                    const int pred = t[2 * g.Pred[i] + copy];
                    if (pred % ColCount + 1 < ColCount) tryTo(pred + 1);
                }
            } else {
                for (int tag : g.Places[i])
                    if (g.Rank[i] == 0 || holder[tag - 1] < 0) tryTo(tag);
            }
        }
        // Moves home last on the stack, so that they are tried first.
        stack.insert(stack.end(), later.begin(), later.end());
        stack.insert(stack.end(), home.begin(), home.end());
        if (seen.size() > maxStates) return true;
    }
    return false;
}

}  // namespace

int SubgameBound(const TGame& game, TSubgameCache& cache, int which, std::uint32_t maxStates) {
    const int bound = PointsBound(game);
    int rows[4][2];
    if (bound < 100 || !RowsOfSuits(game, rows)) return bound;
    TPlaceFlags kept{};
    TRelaxed r;
    if (!SlotsLeaveAWin(game, rows, kept, r)) return NotWon;
    // A place that never becomes empty keeps its card: a place outside G, or a kept card's.
    bool movable[CardCount];
    std::string key(CardCount + 1, '0');
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const bool m = r.InG[row][col] && !kept[row][col];
            movable[row * ColCount + col] = m;
            key[static_cast<std::size_t>(row * ColCount + col)] = m ? '1' : '0';
        }
    TSubgameCache::TImpl& c = cache.Impl();
    for (int sub = 0; sub < 5; ++sub) {
        // Smaller games 0 to 3 are the suits, 4 the Jacks, Queens and Kings of all suits.
        if (sub < 4 ? !(which & SuitSubgames) : !(which & TopSubgames)) continue;
        int cards[12][2];
        for (int i = 0; i < 12; ++i) {
            cards[i][0] = sub < 4 ? sub : i % 4;
            cards[i][1] = sub < 4 ? i : 9 + i / 4;
        }
        TSubTable t;
        for (int i = 0; i < 12; ++i)
            for (int copy = 0; copy < 2; ++copy)
                t[2 * i + copy] = static_cast<std::uint8_t>(
                    TagOf(game.CardPlaces[cards[i][1]][cards[i][0]][copy]));
        Order(t);
        // The key: the places that may move, the smaller game, the row suits, its cards'
        // places, and where its cards whose predecessor it does not follow may go (which the
        // rest of the table decides).
        const TSubgame g = MakeSubgame(cards, rows, r, movable);
        key.back() = static_cast<char>(sub);
        std::string full = key;
        for (int row = 0; row < RowCount; ++row)
            full.push_back(static_cast<char>(game.AceSuits[row]));
        full.append(t.begin(), t.end());
        for (int i = 0; i < 12; ++i) {
            if (g.Pred[i] >= 0) continue;
            full.push_back(static_cast<char>(0xFF));
            for (int tag : g.Places[i]) full.push_back(static_cast<char>(tag));
        }
        const auto it = c.Done.find(full);
        bool can;
        if (it != c.Done.end()) {
            can = it->second;
        } else {
            can = CanBeCompleted(g, t, movable, maxStates);
            if (c.Done.size() >= c.MaxEntries) c.Done.clear();
            c.Done.emplace(std::move(full), can);
        }
        if (!can) return NotWon;
    }
    return bound;
}

}  // namespace velmora
