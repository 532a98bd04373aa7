// Showing cards, empty places and the ace column. The background colour carries the game:
// yellow for an Ace still on the table and for an empty place, silver for a card in its
// final place, white for the rest.
#include "engine/Rules.h"
#include "shell/VelmoraU.h"
#include "view/CardTexts.h"

namespace velmora {

void TFormVelmora::SetPanelColor(TPanel* panel, TColor color) {
    panel->SetColor(color);
    panel->SetFontColor(color);
}

void TFormVelmora::PaintCell(TPlace place, TCell cell) {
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
    } else if (place.Col == 0 && cell.Suit == Game.AceSuits[place.Row] && cell.Rank == 0) {
        color = clSilver;
    } else if (place.Col == 0) {
        color = clWhite;
    } else if (Game.Board[place.Col - 1][place.Row].Rank == -1) {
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
}

void TFormVelmora::MakeGap(TPlace place) {
    CardSuitLabels[place.Col][place.Row]->SetCaption(QString());
    CardRankLabels[place.Col][place.Row]->SetCaption(QString());
    TCell& cell = Game.Cell(place);
    cell.Rank = -1;
    cell.Suit = NoSuit;
    SetPanelColor(PanelAt(place), clYellow);
}

void TFormVelmora::PaintAce(int row, int suit) {
    const TColor text = IsRedSuit(suit) ? clRed : clBlack;
    AceSuitLabels[row]->SetCaption(SuitTexts()[suit]);
    AceSuitLabels[row]->SetFontColor(text);
    AceRankLabels[row]->SetCaption(RankTexts[AceRank]);
    AceRankLabels[row]->SetFontColor(text);
    AcePanels[row]->SetColor(clSilver);
}

}  // namespace velmora
