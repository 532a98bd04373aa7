// The right-button tools (OK, Warning, To, From), the three mark slots and the step
// buttons. Slot 0 is the left-button selection, slots 1 and 2 show hints. The step buttons
// clear the marks, then take a move back or make it again as Ctrl+Z and Ctrl+Shift+Z do;
// each is enabled while there is such a move (their two menu items stay disabled).
#include <QAction>
#include <QToolButton>

#include <optional>

#include "engine/Rules.h"
#include "shell/Messages.h"
#include "shell/VelmoraU.h"

namespace velmora {

void TFormVelmora::CardMouseDown(QObject* sender, Qt::MouseButton button) {
    RunGuarded([&] {
        if (button == Qt::LeftButton) {
            CardClick(sender);
            return;
        }
        const std::optional<int> tag = TagOfControl(sender);
        if (!tag) {
            ShowMessage(QStringLiteral("CardMouseDown Error D:Unknown Object"));
            return;
        }
        const TPlace place = PlaceOfTag(*tag);
        ClearAllMarks();
        if (MarkColor == clAqua) {
            if (PanelTo->BevelOuter() == TBevel::Lowered) {
                ShowTo(place.Col, place.Row);
            } else {
                ShowFrom(place.Col, place.Row);
            }
            return;
        }
        Table.ToggleToolColor(place, MarkColor);
    });
}

void TFormVelmora::SelectTool(TPanel* panel, QAction* item, TColor color) {
    ClearAllMarks();
    for (TPanel* p : {PanelOK, PanelWarning, PanelTo, PanelFrom})
        p->SetBevelOuter(p == panel ? TBevel::Lowered : TBevel::Raised);
    MarkColor = color;
    for (QAction* a :
         {MenuItemM_MarkOK, MenuItemM_MarkWarning, MenuItemM_ShowTo, MenuItemM_ShowFrom})
        a->setChecked(a == item);
}

void TFormVelmora::MarkOKClick() {
    SelectTool(PanelOK, MenuItemM_MarkOK, clLime);
}
void TFormVelmora::MarkWarningClick() {
    SelectTool(PanelWarning, MenuItemM_MarkWarning, clFuchsia);
}
void TFormVelmora::ShowToClick() {
    SelectTool(PanelTo, MenuItemM_ShowTo, clAqua);
}
void TFormVelmora::ShowFromClick() {
    SelectTool(PanelFrom, MenuItemM_ShowFrom, clAqua);
}

void TFormVelmora::PanelMarksClick(QObject* sender) {
    ClearAllMarks();
    auto* panel = qobject_cast<TPanel*>(sender);
    switch (panel ? panel->Tag() : 0) {
        case 1:
            MarkOKClick();
            break;
        case 2:
            MarkWarningClick();
            break;
        case 3:
            ShowToClick();
            break;
        case 4:
            ShowFromClick();
            break;
        default:
            break;
    }
}

void TFormVelmora::SetMark(int slot) {
    // Slot 0, the selection, is shown sunken.
    MarkSavedColors[slot] = Table.ShowMark(MarkPlaces[slot], slot == 0);
    MarkActive[slot] = true;
}

void TFormVelmora::ClearMark(int slot) {
    Table.HideMark(MarkPlaces[slot], MarkSavedColors[slot], slot == 0);
    MarkActive[slot] = false;
    if (slot == 0) ClearHintSlots();
    MarkSavedColors[slot] = 0;
}

void TFormVelmora::ClearHintSlots() {
    // Both To targets can fall on one place (the predecessor's copies side by side in
    // columns 10 and 11). Slot 2 then saved slot 1's mark colour, so it is undone first and
    // the panel gets its own colour back.
    if (MarkActive[1] && MarkActive[2] && SamePlace(MarkPlaces[1], MarkPlaces[2])) {
        ClearMark(2);
        ClearMark(1);
        return;
    }
    if (MarkActive[1]) ClearMark(1);
    if (MarkActive[2]) ClearMark(2);
}

void TFormVelmora::ClearAllMarks() {
    if (MarkActive[0]) {
        ClearMark(0);
        PanelAt(MarkPlaces[0])->SetBevelOuter(TBevel::Raised);
    }
    ClearHintSlots();
}

void TFormVelmora::ShowTo(int col, int row) {
    // An Ace (before the ace column is complete) has no predecessor: nothing is marked.
    const TTargets to = TargetsOf(Game, col, row);
    switch (to.Kind) {
        case TTargetKind::None:
            return;
        case TTargetKind::NoRowOfSuit:
            ShowMessage(QStringLiteral("Wrong m"));
            return;
        case TTargetKind::Places:
            break;
    }
    MarkPlaces[1] = to.Places[0];
    MarkPlaces[2] = to.Places[1];
    SetMark(1);
    SetMark(2);
}

void TFormVelmora::ShowFrom(int col, int row) {
    // A column-0 place of a row without its ace yet takes no card: nothing is marked.
    const std::optional<TCopies> fits = FittingCards(Game, col, row);
    if (!fits) return;
    MarkPlaces[1] = (*fits)[0];
    SetMark(1);
    MarkPlaces[2] = (*fits)[1];
    SetMark(2);
}

void TFormVelmora::UndoClick() {
    SpeedButtonPrevious->setEnabled(false);
    SpeedButtonNext->setEnabled(false);
    ClearAllMarks();
    // "A move backward": the move is taken back as Ctrl+Z takes it, and the buttons then say
    // what can be taken back and made again.
    UndoMoveClick();
    UpdateStepButtons();
}

void TFormVelmora::NextClick() {
    SpeedButtonPrevious->setEnabled(false);
    SpeedButtonNext->setEnabled(false);
    ClearAllMarks();
    // "A move forward": the move taken back is made again, as Ctrl+Shift+Z makes it.
    RedoMoveClick();
    UpdateStepButtons();
}

void TFormVelmora::UpdateStepButtons() {
    SpeedButtonPrevious->setEnabled(History.CanUndo());
    SpeedButtonNext->setEnabled(History.CanRedo());
}

}  // namespace velmora
