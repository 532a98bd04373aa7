// The rules of play: which card a place needs, whether a move is allowed, the move itself,
// the ace column, the points, the blocked places and the colour hints.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"

namespace velmora {

// The index i with Gaps[i] equal to p, searched from entry 7 down to 0; -1 when none is.
int GapIndex(const TGame& game, TPlace p);

struct TNeeded {
    int Suit = NoSuit;  // NoSuit: no card fits
    int Rank = 0;       // unset (0) when Suit is NoSuit; 12 right of a King
};

// The card that may be put on (col, row): in column 0 the Two of the row's suit, elsewhere
// the same-suit successor of the left neighbour; nothing right of an empty place.
TNeeded NeededCard(const TGame& game, int col, int row);

// The cards that fit the place (col, row), as From shows them: both copies of the card that
// NeededCard names, copy 0 first; none right of an empty place or a King. The place itself
// need not be empty. In column 0 of a row whose ace is not chosen yet (suit -1) none fits.
std::optional<TCopies> FittingCards(const TGame& game, int col, int row);

// Where the card at (col, row) could go, as To shows it.
enum class TTargetKind {
    None,         // the place is empty, or holds an Ace: nothing to show
    Places,       // the two places in Places
    NoRowOfSuit,  // a Two whose suit heads none of rows 0..3 (the ace column is not complete)
};
struct TTargets {
    TTargetKind Kind = TTargetKind::None;
    std::array<TPlace, 2> Places{};
};
// A Two goes to column 0 of the two rows its suit heads: the first of rows 0..3 with that
// suit and the row four below it. Any other card goes right of each copy of its predecessor
// (copy 0 first), or onto the predecessor itself when that lies in column 11 or 12. The
// targets are given whether or not they are empty. An Ace has no predecessor: none.
TTargets TargetsOf(const TGame& game, int col, int row);

// The index in Gaps of gapPlace when the card at cardPlace may move there, else -1. The suit
// is compared before the rank, so an empty neighbour's unset rank is never looked at.
int FindTarget(const TGame& game, TPlace cardPlace, TPlace gapPlace);

// Calls visit(cardPlace, gapIdx) for every legal move of the table: for each empty place in
// Gaps order, each copy of the card it needs (copy 0 first), when FindTarget allows it.
template <typename F>
void ForEachLegalMove(const TGame& game, F&& visit) {
    for (int i = 0; i < 8; ++i) {
        const TPlace gap = game.Gaps[i];
        const TNeeded need = NeededCard(game, gap.Col, gap.Row);
        if (need.Suit == NoSuit || need.Rank > KingRank) continue;
        for (int copy = 0; copy < 2; ++copy) {
            const TPlace card = game.CardPlaces[need.Rank][need.Suit][copy];
            const int gapIdx = FindTarget(game, card, gap);
            if (gapIdx >= 0) visit(card, gapIdx);
        }
    }
}

// The legal moves of the table in the order of ForEachLegalMove.
std::vector<TMove> LegalMoves(const TGame& game);

// The move in the model: Gaps[gapIdx] takes the place the card leaves, the target cell
// takes the card (keeping its own State), the source becomes empty (keeping its State) and
// the moved copy's CardPlaces entry names the target. Returns the target. Raises
// ERangeError, with nothing changed, when a place is off the table, the source holds no card
// or the target holds one.
TPlace MoveCardInModel(TGame& game, TPlace cardPlace, int gapIdx);

// Half 0 or 1 of the ace column for the clicked ace's suit: the rows it and its partner
// head, and the four places (copy 0 and 1 of the suit, then of the partner) in the order
// they enter Gaps[4*half .. 4*half+3].
struct TAceHalf {
    int Suit = 0;
    int Partner = 0;
    std::array<int, 2> SuitRows{};
    std::array<int, 2> PartnerRows{};
    std::array<TPlace, 4> Places{};
};
TAceHalf AceHalf(const TGame& game, int half, int suit);

// One half of the ace column in the model: the rows' AceSuits, Gaps[4*half ..] and the four
// aces' cells emptied (their State kept). Returns what it did, for the window to paint.
TAceHalf PlaceAces(TGame& game, int half, int suit);

// How far a game is: no ace chosen yet, the aces of one colour out and the other colour
// still to choose, or play. A deal sets every AceSuits entry to -1 and each ace click fills
// half of the rows (rows 0, 2, 4 and 6 first), so rows 0 and 1 tell the phase.
enum class TPhase { FirstAce, SecondAce, Play };
TPhase PhaseOf(const TGame& game);

// True when the empty place can never take a card: counting back d places to the nearest
// card of rank k in its row, k + d > 11. Only empty places back to column 0: never blocked.
bool IsBlocked(const TGame& game, TPlace gap);

// The length of the unbroken run of in-place cards from column 0 of the row (0..12).
int InPlaceRun(const TGame& game, int row);

// The count of a table, the one place where it is made: the points, the run of in-place
// cards of each row and, in play, which of the empty places are blocked, how many can still
// take a card and whether the game is over. Before the ace column is complete the entries
// of Gaps mean nothing: no place is counted, Free is 0 and the game is not over.
struct TScore {
    int Points = 4;                    // 4 plus every in-place card: 4..100
    std::array<int, RowCount> Runs{};  // InPlaceRun of each row
    std::array<bool, 8> Blocked{};     // Blocked[i]: Gaps[i] is blocked (IsBlocked)
    int Free = 0;                      // the empty places that can still take a card, 0..8
    bool Over = false;                 // all 8 blocked: no card can move any more
};
TScore Score(const TGame& game);

// The points of Score: 4 plus every in-place card on the table, 4..100.
int Points(const TGame& game);

enum class THint { None, Favourable, Dangerous };

// Favourable: a card one column right of its home column. Dangerous: a card of its row's
// suit left of its home column. Empty places are never hinted.
THint HintOf(const TGame& game, int col, int row);

// Checks what every consistent table satisfies once the aces are dealt (each card at most
// twice, CardPlaces matching Board for every card that is not an Ace) and, when the ace
// column is complete, that exactly the Gaps places are empty. Returns "" or what is wrong.
std::string CheckInvariants(const TGame& game, bool aceColumnComplete);

}  // namespace velmora
