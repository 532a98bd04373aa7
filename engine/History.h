// The moves of a game, kept so that they can be taken back and made again: for every move
// the move itself, from which the table before it is worked out again, and whatever the
// caller shows beside that table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "engine/Rules.h"

namespace velmora {

// The move made on a table, taken back: the card goes back from move.To to move.From, the
// empty place back to move.To, and the card index with it, each cell keeping its State, so
// that the table is again exactly the one the move was made on. Raises ERangeError, with the
// table unchanged, when the table is not one the move can have left (no card at move.To, a
// card at move.From, move.From no empty place).
inline void TakeMoveBack(TGame& game, TMove move) {
    TCell& to = game.Cell(move.To);
    TCell& from = game.Cell(move.From);
    const int gapIdx = GapIndex(game, move.From);
    if (to.IsEmpty() || !from.IsEmpty() || gapIdx < 0) throw ERangeError();
    TCopies& copies = game.CardPlaces[to.Rank][to.Suit];
    if (!SamePlace(copies[0], move.To) && !SamePlace(copies[1], move.To)) throw ERangeError();
    TPlace& moved = SamePlace(copies[0], move.To) ? copies[0] : copies[1];
    from.Rank = to.Rank;
    from.Suit = to.Suit;
    to = EmptyCell(to.State);
    game.Gaps[gapIdx] = move.To;
    moved = move.From;
}

// The moves of one deal from the table where the ace column was completed. Making a move
// records it; taking it back makes the table before it again from the table as it is and
// keeps the look it leaves; redo returns to that one. A new move clears what could be redone.
//
// TLook is what the caller shows beside each table and wants back with it, an array of one
// comparable item per place (std::array): the window keeps the colours of every place there
// (view/TableLook.h). The history holds it as opaque data, so the engine knows no colour or
// control, and one stack keeps each table with its own look: a move, an undo or a redo can
// never bring back a look of another table.
//
// Memory: a table is no longer kept whole but made again from the moves, and a look is kept
// as the places where it differs from the look below it on its stack, whole every
// KeyframeEvery entries, so that a long game costs a few hundred bytes a move, not the
// thousands of a table and a look each.
template <typename TLook>
class TMoveHistory {
public:
    // Forgets every move: a new deal, a restart, another game.
    void Clear() {
        Undo_.Clear();
        Redo_.Clear();
    }

    bool CanUndo() const { return !Undo_.Empty(); }
    bool CanRedo() const { return !Redo_.Empty(); }
    std::size_t UndoCount() const { return Undo_.Size(); }
    std::size_t RedoCount() const { return Redo_.Size(); }

    // The tables the game has been through before game (the table the history left): visit
    // gets each, from the table before the last move back to the first one.
    template <typename F>
    void ForEachTableBefore(const TGame& game, F&& visit) const {
        TGame table = game;
        for (std::size_t i = Undo_.Size(); i-- > 0;) {
            TakeMoveBack(table, Undo_.MoveAt(i));
            visit(static_cast<const TGame&>(table));
        }
    }

    // Makes the move on game: checks it with FindTarget, records it (with look, the look of
    // the table before it) and clears the redo list. Returns the index in Gaps it went to, or
    // -1 (nothing recorded, nothing changed) when the rule refuses it.
    int MakeMove(TGame& game, const TLook& look, TMove move) {
        const int gapIdx = FindTarget(game, move.From, move.To);
        if (gapIdx < 0) return -1;
        MoveCardInModel(game, move.From, gapIdx);  // leaves the table as it was if it raises
        Undo_.Push(move, look);
        Redo_.Clear();
        return gapIdx;
    }

    // Takes the last move back: game and look (the table as it is now) become the table
    // before that move, and the table as it was is kept for redo. False, with nothing
    // changed, when there is no move to take back.
    bool Undo(TGame& game, TLook& look) {
        if (Undo_.Empty()) return false;
        const TMove move = Undo_.TopMove();
        TakeMoveBack(game, move);
        Redo_.Push(move, look);
        look = Undo_.Pop();
        return true;
    }

    // Makes the move taken back last again: game and look become the table that Undo left,
    // with everything the player had done to it, and the table as it is now is kept for
    // taking the move back again. False, with nothing changed, when there is nothing to redo.
    bool Redo(TGame& game, TLook& look) {
        if (Redo_.Empty()) return false;
        const TMove move = Redo_.TopMove();
        const int gapIdx = GapIndex(game, move.To);
        if (gapIdx < 0) throw ERangeError();  // not the table the move was taken back on
        MoveCardInModel(game, move.From, gapIdx);
        Undo_.Push(move, look);
        look = Redo_.Pop();
        return true;
    }

    // The move the next Redo makes, if any.
    std::optional<TMove> RedoMove() const {
        if (Redo_.Empty()) return std::nullopt;
        return Redo_.TopMove();
    }

    // Every how many entries of a stack a look is kept whole.
    static constexpr std::size_t KeyframeEvery = 32;

private:
    using TItem = typename TLook::value_type;

    // One list of moves with their looks: the look of entry i is the look of entry i - 1
    // changed at the places listed, or whole (Keyframes) when i is a multiple of
    // KeyframeEvery. The look of the top entry is kept whole beside it, for the next push.
    class TStack {
    public:
        bool Empty() const { return Moves_.empty(); }
        std::size_t Size() const { return Moves_.size(); }
        TMove TopMove() const { return Moves_.back(); }
        TMove MoveAt(std::size_t i) const { return Moves_[i]; }

        void Clear() {
            Moves_.clear();
            Starts_.clear();
            Changes_.clear();
            Keyframes_.clear();
        }

        void Push(TMove move, const TLook& look) {
            Starts_.push_back(static_cast<std::uint32_t>(Changes_.size()));
            if (Moves_.size() % KeyframeEvery == 0) {
                Keyframes_.push_back(look);
            } else {
                for (std::size_t p = 0; p < look.size(); ++p)
                    if (!(look[p] == Top_[p]))
                        Changes_.emplace_back(static_cast<std::uint16_t>(p), look[p]);
            }
            Moves_.push_back(move);
            Top_ = look;
        }

        // Takes the top entry off and returns its look.
        TLook Pop() {
            TLook look = Top_;
            const std::size_t top = Moves_.size() - 1;
            if (top % KeyframeEvery == 0) Keyframes_.pop_back();
            Changes_.resize(Starts_.back());
            Starts_.pop_back();
            Moves_.pop_back();
            if (!Moves_.empty()) Top_ = LookAt(Moves_.size() - 1);
            return look;
        }

    private:
        TLook LookAt(std::size_t i) const {
            TLook look = Keyframes_[i / KeyframeEvery];
            const std::size_t end = i + 1 < Starts_.size() ? Starts_[i + 1] : Changes_.size();
            for (std::size_t c = Starts_[i - i % KeyframeEvery]; c < end; ++c)
                look[Changes_[c].first] = Changes_[c].second;
            return look;
        }

        std::vector<TMove> Moves_;
        // Where the changes of each entry begin in Changes_; they run to the next one's.
        std::vector<std::uint32_t> Starts_;
        std::vector<std::pair<std::uint16_t, TItem>> Changes_;
        std::vector<TLook> Keyframes_;
        TLook Top_{};
    };

    TStack Undo_;  // the moves made, each with the look of the table before it
    TStack Redo_;  // the moves taken back, each with the look of the table after it
};

}  // namespace velmora
