// The right-button tools (OK, Warning, To, From), the three mark slots and the step
// buttons. Slot 0 is the left-button selection, slots 1 and 2 show hints.
#include <QAction>
#include <QToolButton>

#include "engine/Rules.h"
#include "shell/Messages.h"
#include "shell/VelmoraU.h"

namespace velmora {

namespace {

int TagOf(QObject* sender, bool& ok) {
    ok = true;
    if (auto* label = qobject_cast<TLabel*>(sender)) return label->Tag();
    if (auto* panel = qobject_cast<TPanel*>(sender)) return panel->Tag();
    ok = false;
    return 0;
}

}  // namespace

void TFormVelmora::CardMouseDown(QObject* sender, Qt::MouseButton button) {
    RunGuarded([&] {
        if (button == Qt::LeftButton) {
            CardClick(sender);
            return;
        }
        bool ok = false;
        const int tag = TagOf(sender, ok);
        if (!ok) {
            ShowMessage(QStringLiteral("CardMouseDown Error D:Unknown Object"));
            return;
        }
        const int col = tag % 13;
        const int row = tag / 13;
        ClearAllMarks();
        if (MarkColor == clAqua) {
            if (PanelTo->BevelOuter() == TBevel::Lowered) {
                ShowTo(col, row);
            } else {
                ShowFrom(col, row);
            }
            return;
        }
        TPanel* panel = CardPanels[col][row];
        panel->SetColor(panel->Color() == clWhite ? MarkColor : clWhite);
        panel->SetFontColor(panel->Color());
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
    TPanel* panel = PanelAt(MarkPlaces[slot]);
    MarkSavedColors[slot] = panel->Color();
    SetPanelColor(panel, MarkSavedColors[slot] == clWhite ? clAqua : clTeal);
    MarkActive[slot] = true;
    if (slot == 0) panel->SetBevelOuter(TBevel::Lowered);
}

void TFormVelmora::ClearMark(int slot) {
    TPanel* panel = PanelAt(MarkPlaces[slot]);
    SetPanelColor(panel, MarkSavedColors[slot]);
    MarkActive[slot] = false;
    if (slot == 0) {
        panel->SetBevelOuter(TBevel::Raised);
        ClearHintSlots();
    }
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
    const TCell x = Game.Board[col][row];
    if (x.Rank == 0 && !x.IsEmpty()) {
        int found = -1;
        for (int r = 0; r < 4 && found < 0; ++r)
            if (Game.AceSuits[r] == x.Suit) found = r;
        if (found < 0) {
            ShowMessage(QStringLiteral("Wrong m"));
            return;
        }
        MarkPlaces[1] = TPlace::At(0, found);
        MarkPlaces[2] = TPlace::At(0, found + 4);
    } else if (x.IsEmpty()) {
        return;
    } else {
        // An Ace has no predecessor: the index check raises the run-time error.
        TPlace targets[2];
        for (int j = 0; j < 2; ++j) {
            const TPlace p = Game.CardPlaces[x.Rank - 1][x.Suit][j];
            targets[j] = p.Col < 11 ? TPlace::At(p.Col + 1, p.Row) : p;
        }
        MarkPlaces[1] = targets[0];
        MarkPlaces[2] = targets[1];
    }
    SetMark(1);
    SetMark(2);
}

void TFormVelmora::ShowFrom(int col, int row) {
    int suit = 0;
    int rank = 0;
    if (col == 0) {
        suit = Game.AceSuits[row];
        rank = 0;
    } else {
        const TCell left = Game.Board[col - 1][row];
        if (left.IsEmpty() || left.Rank > 10) return;
        suit = left.Suit;
        rank = left.Rank + 1;
    }
    // A row without its ace yet (suit -1) fails the index check here.
    MarkPlaces[1] = Game.CardPlaces[rank][suit][0];
    SetMark(1);
    MarkPlaces[2] = Game.CardPlaces[rank][suit][1];
    SetMark(2);
}

void TFormVelmora::UndoClick() {
    SpeedButtonPrevious->setEnabled(false);
    SpeedButtonNext->setEnabled(false);
    ClearAllMarks();
    SpeedButtonNext->setEnabled(true);
    SpeedButtonPrevious->setEnabled(true);
}

void TFormVelmora::NextClick() {
    SpeedButtonPrevious->setEnabled(false);
    SpeedButtonNext->setEnabled(false);
    ClearAllMarks();
}

}  // namespace velmora
