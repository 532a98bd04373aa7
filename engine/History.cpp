// The history of the moves of a deal.
#include "engine/History.h"

#include "engine/Rules.h"

namespace velmora {

void TMoveHistory::Clear() {
    Undo_.clear();
    Redo_.clear();
}

int TMoveHistory::MakeMove(TGame& game, const TTableLook& look, TMove move) {
    const int gapIdx = FindTarget(game, move.From, move.To);
    if (gapIdx < 0) return -1;
    Undo_.push_back(TEntry{TTableState{game, look}, move});
    try {
        MoveCardInModel(game, move.From, gapIdx);
    } catch (...) {
        Undo_.pop_back();  // the engine leaves the table as it was
        throw;
    }
    Redo_.clear();
    return gapIdx;
}

bool TMoveHistory::Undo(TGame& game, TTableLook& look) {
    if (Undo_.empty()) return false;
    TEntry& last = Undo_.back();
    Redo_.push_back(TEntry{TTableState{game, look}, last.Move});
    game = last.Table.Game;
    look = last.Table.Look;
    Undo_.pop_back();
    return true;
}

bool TMoveHistory::Redo(TGame& game, TTableLook& look) {
    if (Redo_.empty()) return false;
    TEntry& next = Redo_.back();
    Undo_.push_back(TEntry{TTableState{game, look}, next.Move});
    game = next.Table.Game;
    look = next.Table.Look;
    Redo_.pop_back();
    return true;
}

std::optional<TMove> TMoveHistory::RedoMove() const {
    if (Redo_.empty()) return std::nullopt;
    return Redo_.back().Move;
}

}  // namespace velmora
