// Showing cards, empty places and the ace column, the points' and the hints' colours and the
// marks. The background colour carries the game: yellow for an Ace still on the table and for
// a free empty place, red for a blocked one, silver for a card in its final place, lime and
// fuchsia for the hints and the player's notes, aqua and teal for the marks, white for the
// rest.
#include "view/CardTable.h"
#include "view/CardTexts.h"

namespace velmora {

void TCardTable::ShowCard(const TGame& game, TPlace place, TCell cell) {
    const TColor text = IsRedSuit(cell.Suit) ? clRed : clBlack;
    TLabel* suitLabel = CardSuitLabels[place.Col][place.Row];
    suitLabel->SetFontColor(text);
    suitLabel->SetCaption(SuitTexts()[cell.Suit]);
    TLabel* rankLabel = CardRankLabels[place.Col][place.Row];
    rankLabel->SetFontColor(text);
    rankLabel->SetCaption(RankTexts[cell.Rank]);

    TPanel* panel = PanelAt(place);
    TColor color;
    if (cell.Rank == AceRank) {
        color = clYellow;
    } else if (place.Col == 0 && cell.Suit == game.AceSuits[place.Row] && cell.Rank == 0) {
        color = clSilver;
    } else if (place.Col == 0) {
        color = clWhite;
    } else if (game.Board[place.Col - 1][place.Row].Rank == AceRank) {
        // Rank -1 on the left: an empty place, or an Ace still on the table whose yellow
        // belongs to it alone.
        color = clWhite;
    } else {
        // The left neighbour's colour, whatever it is: the finished run's silver carries
        // on, and so do the player's marks and the hints.
        color = CardPanels[place.Col - 1][place.Row]->Color();
    }
    SetPanelColor(panel, color);
    panel->setEnabled(true);
    panel->SetFace(Deck(), TCell{cell.Rank, cell.Suit, 0});
}

void TCardTable::ShowGap(TPlace place) {
    CardSuitLabels[place.Col][place.Row]->SetCaption(QString());
    CardRankLabels[place.Col][place.Row]->SetCaption(QString());
    SetPanelColor(PanelAt(place), clYellow);
    PanelAt(place)->SetFace(Deck(), EmptyCell(0));
}

void TCardTable::ShowAce(int row, int suit) {
    const TColor text = IsRedSuit(suit) ? clRed : clBlack;
    AceSuitLabels[row]->SetCaption(SuitTexts()[suit]);
    AceSuitLabels[row]->SetFontColor(text);
    AceRankLabels[row]->SetCaption(RankTexts[AceRank]);
    AceRankLabels[row]->SetFontColor(text);
    AcePanels[row]->SetColor(clSilver);
    AcePanels[row]->SetFace(Deck(), TCell{AceRank, static_cast<std::int8_t>(suit), 0});
}

void TCardTable::ClearAceColumn() {
    for (int i = 0; i < RowCount; ++i) {
        AcePanels[i]->SetColor(clSilver);
        AceSuitLabels[i]->SetCaption(QString());
        AceRankLabels[i]->SetCaption(QString());
        AcePanels[i]->SetFace(Deck(), EmptyCell(0));
    }
}

void TCardTable::PaintRankTexts(const TBoard& board) {
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            const TCell cell = board[col][row];
            if (!cell.IsEmpty()) CardRankLabels[col][row]->SetCaption(RankTexts[cell.Rank]);
        }
}

void TCardTable::PaintGapState(TPlace gap, bool blocked) {
    TPanel* panel = PanelAt(gap);
    SetPanelColor(panel, blocked ? clRed : clYellow);
    panel->setEnabled(!blocked);
}

void TCardTable::PaintInPlace(int row, int run) {
    for (int c = 0; c < run; ++c) SetPanelColor(CardPanels[c][row], clSilver);
}

void TCardTable::PaintHint(TPlace place, THint hint) {
    switch (hint) {
        case THint::Favourable:
            PanelAt(place)->SetColor(clLime);  // the font colour stays
            break;
        case THint::Dangerous:
            SetPanelColor(PanelAt(place), clFuchsia);
            break;
        case THint::None:
            break;
    }
}

TColor TCardTable::ShowMark(TPlace place, bool sunken) {
    TPanel* panel = PanelAt(place);
    const TColor covered = panel->Color();
    SetPanelColor(panel, covered == clWhite ? clAqua : clTeal);
    if (sunken) panel->SetBevelOuter(TBevel::Lowered);
    return covered;
}

void TCardTable::HideMark(TPlace place, TColor covered, bool raise) {
    TPanel* panel = PanelAt(place);
    SetPanelColor(panel, covered);
    if (raise) panel->SetBevelOuter(TBevel::Raised);
}

void TCardTable::ToggleToolColor(TPlace place, TColor toolColor) {
    TPanel* panel = PanelAt(place);
    SetPanelColor(panel, panel->Color() == clWhite ? toolColor : clWhite);
}

}  // namespace velmora
