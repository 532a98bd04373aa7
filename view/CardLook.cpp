// The look of the table kept with each move, and the table shown again from it.
#include "view/CardTable.h"

namespace velmora {

TTableLook TCardTable::Look() const {
    TTableLook look{};
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            const TPlace p = TPlace::At(col, row);
            const TPanel* panel = PanelAt(p);
            look[static_cast<std::size_t>(TagOf(p))] =
                TPlaceLook{panel->Color(), panel->FontColor(),
                           CardSuitLabels[col][row]->FontColor(), panel->isEnabled()};
        }
    return look;
}

void TCardTable::ShowLook(const TGame& game, const TTableLook& look) {
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const TPlace p = TPlace::At(col, row);
            const TCell cell = game.Cell(p);
            if (cell.IsEmpty()) {
                ShowGap(p);
            } else {
                ShowCard(game, p, cell);
            }
            const TPlaceLook& l = look[static_cast<std::size_t>(TagOf(p))];
            TPanel* panel = PanelAt(p);
            panel->SetColor(l.Color);
            panel->SetFontColor(l.FontColor);
            panel->setEnabled(l.Enabled);
            // An empty place's labels show nothing, but keep the colour of the card that
            // left; they get it back too.
            CardSuitLabels[col][row]->SetFontColor(l.TextColor);
            CardRankLabels[col][row]->SetFontColor(l.TextColor);
        }
}

}  // namespace velmora
