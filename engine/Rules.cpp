// The move rule, the ace column, the phase, scoring and hints on the model.
#include "engine/Rules.h"

#include <set>

namespace velmora {

// Works on three linked views of one table: Board says what lies at a place, CardPlaces where the
// two copies of a card lie, and Gaps which eight places are empty. NeededCard turns a place into
// the card it wants; FindTarget checks a card against that and yields the gap index that
// MoveCardInModel takes. PlaceAces has to run for both halves before Gaps is complete and Score
// counts blocked places. Ranks start at -1 for the Ace, so a Two is 0, a King 11, and a card's
// rank is also its home column.
int GapIndex(const TGame& game, TPlace p) {
    // From the top entry down: the later halves of the ace column win a tie, which cannot
    // happen on a consistent table but keeps the answer fixed if it ever does.
    for (int i = 7; i >= 0; --i)
        if (SamePlace(p, game.Gaps[i])) return i;
    return -1;
}

// A left neighbour of suit 2 and rank 5 gives {2, 6}. A King is not filtered out here: it gives
// rank 12, which no card has, so a caller must compare the rank with KingRank before it indexes
// CardPlaces.
TNeeded NeededCard(const TGame& game, int col, int row) {
    if (col == 0) return TNeeded{game.AceSuits[row], 0};
    const TCell& left = game.Board[col - 1][row];
    if (left.IsEmpty()) return TNeeded{};
    return TNeeded{left.Suit, left.Rank + 1};
}

std::optional<TCopies> FittingCards(const TGame& game, int col, int row) {
    const TNeeded need = NeededCard(game, col, row);
    // Column 0 of a row whose ace is not chosen yet needs a Two of no suit: nothing fits.
    if (need.Suit == NoSuit) return std::nullopt;
    if (need.Rank > KingRank) return std::nullopt;
    return game.CardPlaces[need.Rank][need.Suit];
}

TTargets TargetsOf(const TGame& game, int col, int row) {
    const TCell x = game.Board[col][row];
    TTargets t;
    if (x.IsEmpty()) return t;
    if (x.Rank == 0) {
        for (int r = 0; r < 4; ++r) {
            if (game.AceSuits[r] != x.Suit) continue;
            t.Kind = TTargetKind::Places;
            t.Places = {TPlace::At(0, r), TPlace::At(0, r + 4)};
            return t;
        }
        t.Kind = TTargetKind::NoRowOfSuit;
        return t;
    }
    // An Ace (still on the table while the ace column is built) has no predecessor: it goes
    // nowhere, as an empty place shows nothing.
    if (x.Rank == AceRank) return t;
    const TCopies& before = game.CardPlaces[x.Rank - 1][x.Suit];
    for (int j = 0; j < 2; ++j) {
        const TPlace p = before[j];
        t.Places[static_cast<std::size_t>(j)] = p.Col < 11 ? TPlace::At(p.Col + 1, p.Row) : p;
    }
    t.Kind = TTargetKind::Places;
    return t;
}

int FindTarget(const TGame& game, TPlace cardPlace, TPlace gapPlace) {
    const TCell& card = game.Cell(cardPlace);
    if (card.IsEmpty()) return -1;
    if (!game.Cell(gapPlace).IsEmpty()) return -1;
    const int i = GapIndex(game, gapPlace);
    if (i == -1) return -1;
    const TNeeded needed = NeededCard(game, gapPlace.Col, gapPlace.Row);
    // The card's suit is a real one here, so this line also refuses a place right of a gap
    // (NoSuit) and column 0 of a row without an ace (-1).
    if (needed.Suit != card.Suit) return -1;
    if (needed.Rank != card.Rank) return -1;
    return i;
}

std::vector<TMove> LegalMoves(const TGame& game) {
    std::vector<TMove> moves;
    ForEachLegalMove(game, [&](TPlace card, int gapIdx) {
        moves.push_back({card, game.Gaps[gapIdx]});
    });
    return moves;
}

TPlace MoveCardInModel(TGame& game, TPlace cardPlace, int gapIdx) {
    // Every entry the move touches is looked up, and the move checked, before anything
    // changes: a bound that fails ends the move with the table as it was, never half moved.
    TPlace& gapEntry = game.Gaps[gapIdx];
    // Copied by value: gapEntry is a reference, and writing cardPlace into it below would lose the
    // destination.
    const TPlace target = gapEntry;
    TCell& from = game.Cell(cardPlace);
    TCell& to = game.Cell(target);
    // A source without a card has no CardPlaces entry (its suit is -1); a target that holds
    // a card would lose that card.
    if (!to.IsEmpty()) throw ERangeError();
    TCopies& copies = game.CardPlaces[from.Rank][from.Suit];
    // The two copies differ only in their place, so that picks the entry to change. The second is
    // taken without a test, which relies on CardPlaces matching Board.
    TPlace& moved = SamePlace(copies[0], cardPlace) ? copies[0] : copies[1];

    const std::int8_t rank = from.Rank;
    const std::int8_t suit = from.Suit;
    gapEntry = cardPlace;
    to.Rank = rank;
    to.Suit = suit;
    from = EmptyCell(from.State);
    moved = target;
    return target;
}

TAceHalf AceHalf(const TGame& game, int half, int suit) {
    if (half < 0 || half > 1) throw ERangeError();
    TAceHalf h;
    h.Suit = suit;
    h.Partner = PartnerSuit(suit);
    h.SuitRows = {half, half + 4};
    h.PartnerRows = {half + 2, half + 6};
    const TCopies& own = game.CardPlaces[AceRank][h.Suit];
    const TCopies& partner = game.CardPlaces[AceRank][h.Partner];
    h.Places = {own[0], own[1], partner[0], partner[1]};
    return h;
}

TAceHalf PlaceAces(TGame& game, int half, int suit) {
    // The places are read before any cell is cleared. The aces' CardPlaces entries are not
    // updated, so afterwards they still name places where no ace lies.
    const TAceHalf h = AceHalf(game, half, suit);
    for (int row : h.SuitRows) game.AceSuits[row] = h.Suit;
    for (int row : h.PartnerRows) game.AceSuits[row] = h.Partner;
    for (int i = 0; i < 4; ++i) {
        const TPlace p = h.Places[static_cast<std::size_t>(i)];
        game.Gaps[4 * half + i] = p;
        TCell& cell = game.Cell(p);
        cell = EmptyCell(cell.State);
    }
    return h;
}

TPhase PhaseOf(const TGame& game) {
    if (game.AceSuits[0] < 0) return TPhase::FirstAce;
    if (game.AceSuits[1] < 0) return TPhase::SecondAce;
    return TPhase::Play;
}

// A gap d places right of a card of rank k needs rank k + d once the places between are filled.
// With a Jack (9) two places back that is 11, a King, so the gap is open; with a Queen (10) it is
// 12, which no card has.
bool IsBlocked(const TGame& game, TPlace gap) {
    const int c = gap.Col;
    const int r = gap.Row;
    int d = 0;
    while (d <= c && game.Board[c - d][r].IsEmpty()) ++d;
    if (d > c) return false;  // only empty places back to column 0
    const int k = game.Board[c - d][r].Rank;
    return d + k > KingRank;
}

// Ranks 0, 1, 3 of the row's suit in the first three columns give 2. The count ends at 12 because
// the King's home is column 11.
int InPlaceRun(const TGame& game, int row) {
    int c = 0;
    while (c < 12 && game.Board[c][row].Suit == game.AceSuits[row] && game.Board[c][row].Rank == c)
        ++c;
    return c;
}

TScore Score(const TGame& game) {
    TScore score;
    for (int row = 0; row < RowCount; ++row) {
        score.Runs[static_cast<std::size_t>(row)] = InPlaceRun(game, row);
        score.Points += score.Runs[static_cast<std::size_t>(row)];
    }
    if (PhaseOf(game) != TPhase::Play) return score;
    int blocked = 0;
    for (int i = 0; i < 8; ++i) {
        const bool b = IsBlocked(game, game.Gaps[i]);
        score.Blocked[static_cast<std::size_t>(i)] = b;
        blocked += b ? 1 : 0;
    }
    // A gap right of another gap may count as free although no card fits it yet: filling the gaps
    // to its left can still open it.
    score.Free = 8 - blocked;
    score.Over = blocked == 8;
    return score;
}

int Points(const TGame& game) {
    return Score(game).Points;
}

THint HintOf(const TGame& game, int col, int row) {
    const TCell& x = game.Board[col][row];
    if (x.IsEmpty()) return THint::None;
    // The suit plays no part here: any card of rank 4 in column 5 is favourable.
    if (x.Rank == col - 1) return THint::Favourable;
    if (col < x.Rank && x.Suit == game.AceSuits[row]) return THint::Dangerous;
    return THint::None;
}

namespace {

// A checker must report a damaged index, not trip over it: places are tested before use.
bool OnTable(TPlace p) {
    return p.Col >= 0 && p.Col < ColCount && p.Row >= 0 && p.Row < RowCount;
}

}  // namespace

std::string CheckInvariants(const TGame& game, bool aceColumnComplete) {
    int count[14][4] = {};
    for (int col = 0; col < ColCount; ++col) {
        for (int row = 0; row < RowCount; ++row) {
            const TCell& cell = game.Board[col][row];
            if (cell.IsEmpty()) continue;
            if (cell.Suit < 0 || cell.Suit > 3 || cell.Rank < AceRank || cell.Rank > KingRank)
                return "a cell holds no valid card";
            if (++count[cell.Rank + 1][cell.Suit] > 2) return "a card lies more than twice";
        }
    }
    // Starts at the Two: PlaceAces clears the aces' cells but leaves their index entries, so
    // checking those would report a consistent table as wrong.
    for (int r = 0; r <= KingRank; ++r) {
        for (int s = 0; s < 4; ++s) {
            for (int j = 0; j < 2; ++j) {
                const TPlace p = game.CardPlaces[r][s][j];
                if (p.Col == -1 && p.Row == -1) return "a card is not indexed";
                if (!OnTable(p)) return "a card is indexed off the table";
                const TCell& cell = game.Cell(p);
                if (cell.Rank != r || cell.Suit != s) return "CardPlaces does not match Board";
            }
            // Two different places that both match Board show that the card lies there at least
            // twice; with the count above, exactly twice.
            if (SamePlace(game.CardPlaces[r][s][0], game.CardPlaces[r][s][1]))
                return "both copies indexed at one place";
        }
    }
    if (aceColumnComplete) {
        std::set<std::pair<int, int>> gaps;
        for (int i = 0; i < 8; ++i) {
            const TPlace p = game.Gaps[i];
            if (!OnTable(p)) return "a gap names no place";
            if (!game.Cell(p).IsEmpty()) return "a gap holds a card";
            gaps.insert({p.Col, p.Row});
        }
        if (gaps.size() != 8) return "two gaps name one place";
        int empty = 0;
        for (int col = 0; col < ColCount; ++col)
            for (int row = 0; row < RowCount; ++row) empty += game.Board[col][row].IsEmpty();
        // Eight different empty gaps are known by now, so a total of eight leaves no empty place
        // outside Gaps.
        if (empty != 8) return "an empty place is not a gap";
        for (int row = 0; row < RowCount; ++row)
            if (game.AceSuits[row] < 0 || game.AceSuits[row] > 3) return "a row has no ace";
    }
    return "";
}

}  // namespace velmora
