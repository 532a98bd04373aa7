// The moves of a game, kept so that they can be taken back and made again: for every move
// the whole table as it was before it, with whatever the caller shows beside it.
#pragma once

#include <optional>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"
#include "engine/Rules.h"

namespace velmora {

// The moves of one deal from the table where the ace column was completed. Making a move
// records the table before it; taking it back returns that table and keeps the table it
// leaves; redo returns to that one. A new move clears what could be redone.
//
// TLook is what the caller shows beside each table and wants back with it: the window keeps
// the colours of every place there (view/TableLook.h). The history holds it as opaque data,
// so the engine knows no colour or control, and one stack keeps each table with its own
// look: a move, an undo or a redo can never bring back a look of another table.
template <typename TLook>
class TMoveHistory {
public:
    // Forgets every move: a new deal, a restart, another game.
    void Clear() {
        Undo_.clear();
        Redo_.clear();
    }

    bool CanUndo() const { return !Undo_.empty(); }
    bool CanRedo() const { return !Redo_.empty(); }
    std::size_t UndoCount() const { return Undo_.size(); }
    std::size_t RedoCount() const { return Redo_.size(); }
    // The table before move i of those that can be taken back (0 the first): the tables the
    // game has been through.
    const TGame& TableBefore(std::size_t i) const { return Undo_[i].Game; }

    // Makes the move on game: checks it with FindTarget, records the table before it (with
    // look) and clears the redo list. Returns the index in Gaps it went to, or -1 (nothing
    // recorded, nothing changed) when the rule refuses it.
    int MakeMove(TGame& game, const TLook& look, TMove move) {
        const int gapIdx = FindTarget(game, move.From, move.To);
        if (gapIdx < 0) return -1;
        Undo_.push_back(TEntry{game, look, move});
        try {
            MoveCardInModel(game, move.From, gapIdx);
        } catch (...) {
            Undo_.pop_back();  // the engine leaves the table as it was
            throw;
        }
        Redo_.clear();
        return gapIdx;
    }

    // Takes the last move back: game and look (the table as it is now) become the table
    // before that move, and the table as it was is kept for redo. False, with nothing
    // changed, when there is no move to take back.
    bool Undo(TGame& game, TLook& look) { return Step(Undo_, Redo_, game, look); }

    // Makes the move taken back last again: game and look become the table that Undo left,
    // with everything the player had done to it, and the table as it is now is kept for
    // taking the move back again. False, with nothing changed, when there is nothing to redo.
    bool Redo(TGame& game, TLook& look) { return Step(Redo_, Undo_, game, look); }

    // The move the next Redo makes, if any.
    std::optional<TMove> RedoMove() const {
        if (Redo_.empty()) return std::nullopt;
        return Redo_.back().Move;
    }

private:
    struct TEntry {
        TGame Game;
        TLook Look;
        TMove Move;
    };

    // From the top of one list back to its table; the table left goes onto the other list.
    static bool Step(std::vector<TEntry>& from, std::vector<TEntry>& to, TGame& game, TLook& look) {
        if (from.empty()) return false;
        TEntry& last = from.back();
        to.push_back(TEntry{game, look, last.Move});
        game = last.Game;
        look = last.Look;
        from.pop_back();
        return true;
    }

    std::vector<TEntry> Undo_;  // the table before each move made
    std::vector<TEntry> Redo_;  // the table after each move taken back
};

}  // namespace velmora
