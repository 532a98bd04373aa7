// The table drawn with a deck's pictures or with the texts: the same panels either way, the
// labels shown only with the texts.
#include "view/CardTable.h"

namespace velmora {

void TCardTable::SetDeck(std::shared_ptr<TCardDeck> deck) {
    // The panels point to the new deck before the old one goes.
    const TCardDeck* shown = deck.get();
    const bool texts = shown == nullptr;
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            TPanel* panel = CardPanels[col][row];
            panel->SetFace(shown, panel->Face());
            CardSuitLabels[col][row]->setVisible(texts);
            CardRankLabels[col][row]->setVisible(texts);
        }
    for (int row = 0; row < RowCount; ++row) {
        AcePanels[row]->SetFace(shown, AcePanels[row]->Face());
        AceSuitLabels[row]->setVisible(texts);
        AceRankLabels[row]->setVisible(texts);
    }
    Deck_ = std::move(deck);
}

}  // namespace velmora
