// Moves by drag and drop. The press of the left button on a place is the click it always
// was; when the pointer then goes the platform's drag distance, the place is dragged: its
// panel follows the pointer, and letting go over a place makes the two clicks, first on the
// place pressed and then on the place let go over, from the table and the marks as they were
// before the press, so a drag makes the very move (and refuses the very move) that the two
// clicks make. A card is let go over an empty place, an empty place (the hint's mark among
// them) over a card; let go anywhere else, or ended by Esc or another button, the drag gives
// the table and the marks back as they were before the press. In the ace stages an ace is
// clicked and never moved: the press chooses it, and the pointer's way after it does nothing.
#include <QApplication>

#include "shell/Messages.h"
#include "shell/VelmoraU.h"
#include "view/CardDrag.h"

namespace velmora {

void TFormVelmora::BuildDrag() {
    TCardDrag::THandlers handlers;
    handlers.Pressed = [this](TPlace p) { RunGuarded([&] { DragPressed(p); }); };
    handlers.Started = [this](TPlace p) {
        bool started = false;
        RunGuarded([&] { started = DragStarted(p); });
        return started;
    };
    handlers.Dropped = [this](TPlace from, std::optional<TPlace> over) {
        RunGuarded([&] { DragDropped(from, over); });
    };
    handlers.Cancelled = [this](TPlace) { RunGuarded([&] { DragCancelled(); }); };
    CardDrag = new TCardDrag(Table, this, handlers);
}

void TFormVelmora::DragPressed(TPlace) {
    DragStart_.reset();
    if (Phase() != TPhase::Play) return;
    TDragStart start{Game, TableLook(), {}, MarkPlaces, MarkSavedColors, MarkActive};
    for (int tag = 0; tag < CardCount; ++tag)
        start.Bevels[static_cast<std::size_t>(tag)] = PanelAt(PlaceOfTag(tag))->BevelOuter();
    DragStart_ = start;
}

bool TFormVelmora::DragTableKept() const {
    // A move made meanwhile (the press itself, when it completed a move, or a key) leaves
    // the table of the press behind, and with it the look saved then.
    return DragStart_ && SameTable(DragStart_->Table, Game);
}

bool TFormVelmora::DragStarted(TPlace place) {
    // Only in play, only when the press moved nothing, and never under a box.
    if (Phase() != TPhase::Play || !DragTableKept() || QApplication::activeModalWidget() ||
        !PanelAt(place)->isEnabled())
        return false;
    // The first of the two clicks, from the table of the press without a selection: the
    // place dragged is the selection (an empty place with the cards that fit it marked).
    StopHint();
    ShowDragStart();
    ClearAllMarks();
    CardMouseDown(PanelAt(place), Qt::LeftButton);
    return true;
}

void TFormVelmora::DragDropped(TPlace from, std::optional<TPlace> over) {
    if (!DragTableKept()) {
        DragStart_.reset();
        return;
    }
    // A move has a card at one end and an empty place at the other; a place that takes no
    // click (a blocked empty place) takes no drop either.
    const bool move = over && !SamePlace(*over, from) && PanelAt(*over)->isEnabled() &&
                      Game.Cell(from).IsEmpty() != Game.Cell(*over).IsEmpty();
    StopHint();
    ShowDragStart();
    if (move) {
        ClearAllMarks();
        CardMouseDown(PanelAt(from), Qt::LeftButton);
        CardMouseDown(PanelAt(*over), Qt::LeftButton);
    }
    DragStart_.reset();
}

void TFormVelmora::DragCancelled() {
    if (DragTableKept()) ShowDragStart();
    DragStart_.reset();
}

void TFormVelmora::ShowDragStart() {
    const TDragStart& start = *DragStart_;
    Table.ShowLook(Game, start.Look);
    for (int tag = 0; tag < CardCount; ++tag)
        PanelAt(PlaceOfTag(tag))->SetBevelOuter(start.Bevels[static_cast<std::size_t>(tag)]);
    MarkPlaces = start.MarkPlaces;
    MarkSavedColors = start.MarkSavedColors;
    MarkActive = start.MarkActive;
}

}  // namespace velmora
