// The moves of a game, kept so that they can be taken back and made again: for every move
// the whole table as it was before it, with what the window showed on each place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Model.h"
#include "engine/Move.h"

namespace velmora {

// What the window shows on one place beside the card: the panel's colour and font colour,
// the colour of the card's texts (0xRRGGBB) and whether the place takes clicks. No rule reads it;
// the history keeps it as given, because a panel's colour is not always what the rules would paint
// (the player's own marks, a colour handed on from the left neighbour).
struct TPlaceLook {
    std::uint32_t Color = 0;
    std::uint32_t FontColor = 0;
    std::uint32_t TextColor = 0;
    bool Enabled = true;
    bool operator==(const TPlaceLook&) const = default;
};

// The looks of the 104 places, indexed row * 13 + column (a place's Tag).
using TTableLook = std::array<TPlaceLook, CardCount>;

inline int LookIndex(TPlace p) {
    return p.Row * ColCount + p.Col;
}

// One table of the history: the game and its look.
struct TTableState {
    TGame Game;
    TTableLook Look{};
};

// The moves of one deal from the table where the ace column was completed. Making a move
// records the table before it; taking it back returns that table and keeps the table it
// leaves; redo returns to that one. A new move clears what could be redone.
class TMoveHistory {
public:
    // Forgets every move: a new deal, a restart, another game.
    void Clear();

    bool CanUndo() const { return !Undo_.empty(); }
    bool CanRedo() const { return !Redo_.empty(); }
    std::size_t UndoCount() const { return Undo_.size(); }
    std::size_t RedoCount() const { return Redo_.size(); }

    // Makes the move on game: checks it with FindTarget, records the table before it (with
    // look) and clears the redo list. Returns the index in Gaps it went to, or -1 (nothing
    // recorded, nothing changed) when the rule refuses it.
    int MakeMove(TGame& game, const TTableLook& look, TMove move);

    // Takes the last move back: game and look (the table as it is now) become the table
    // before that move, and the table as it was is kept for redo. False, with nothing
    // changed, when there is no move to take back.
    bool Undo(TGame& game, TTableLook& look);

    // Makes the move taken back last again: game and look become the table that Undo left,
    // with everything the player had done to it, and the table as it is now is kept for
    // taking the move back again. False, with nothing changed, when there is nothing to redo.
    bool Redo(TGame& game, TTableLook& look);

    // The move the next Redo makes, if any.
    std::optional<TMove> RedoMove() const;

private:
    struct TEntry {
        TTableState Table;
        TMove Move;
    };

    std::vector<TEntry> Undo_;  // the table before each move made
    std::vector<TEntry> Redo_;  // the table after each move taken back
};

}  // namespace velmora
