// The look of the cards, an addition: a deck's pictures in place of the texts,
// chosen in the settings dialog and kept in the settings file.
#include <QCheckBox>

#include <array>

#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/OptionsU.h"
#include "shell/VelmoraU.h"
#include "view/CardDeck.h"
#include "view/CardSlide.h"

namespace velmora {

void TFormVelmora::ShowDeck() {
    // An unknown or unreadable deck is the texts; the file keeps the name it has.
    std::shared_ptr<TCardDeck> deck;
    if (const std::optional<TDeckInfo> info = FindCardDeck(QString::fromStdString(OptionDeck)))
        deck = TCardDeck::Load(*info);
    if (deck || Table.Deck()) Table.SetDeck(std::move(deck));
}

void TFormVelmora::ApplyLookChoice() {
    const std::string deck = OptionForm->ChosenDeck().toStdString();
    const bool motion = OptionForm->CheckBoxBeweging->isChecked();
    // The file of a player who leaves the look as it is keeps the four options alone.
    const bool deckChanged = deck != OptionDeck && !(deck.empty() && !Table.Deck());
    if (!deckChanged && motion == OptionMotion) return;
    OptionDeck = deck;
    OptionMotion = motion;
    if (deckChanged) ShowDeck();
    WriteLookOptions();
}

void TFormVelmora::SlideCard(const std::function<void()>& change) {
    if (!OptionMotion || !isVisible()) {
        change();
        return;
    }
    if (!CardSlide) CardSlide = new TCardSlide(this);
    CardSlide->Finish();
    // The cards every place shows before the change, and the look of the empty places, one
    // of which the card may come to.
    std::array<TCell, CardCount> before{};
    std::array<QPixmap, CardCount> empty{};
    for (int tag = 0; tag < CardCount; ++tag) {
        TPanel* panel = PanelAt(PlaceOfTag(tag));
        before[static_cast<std::size_t>(tag)] = panel->Face();
        if (panel->Face().IsEmpty() && panel->isVisible())
            empty[static_cast<std::size_t>(tag)] = PictureOf(panel);
    }
    change();
    // One card gone from one place and come to another: a move, made, taken back or made
    // again. Any other change (a new table) slides nothing.
    int from = -1;
    int to = -1;
    for (int tag = 0; tag < CardCount; ++tag) {
        const TCell was = before[static_cast<std::size_t>(tag)];
        const TCell is = PanelAt(PlaceOfTag(tag))->Face();
        if (was == is) continue;
        if (!was.IsEmpty() && is.IsEmpty() && from < 0) {
            from = tag;
        } else if (was.IsEmpty() && !is.IsEmpty() && to < 0) {
            to = tag;
        } else {
            return;
        }
    }
    if (from < 0 || to < 0 ||
        before[static_cast<std::size_t>(from)] != PanelAt(PlaceOfTag(to))->Face())
        return;
    const QPixmap& cover = empty[static_cast<std::size_t>(to)];
    if (cover.isNull()) return;
    CardSlide->Start(PanelAt(PlaceOfTag(from)), PanelAt(PlaceOfTag(to)), cover, SlideTime);
}

void TFormVelmora::Celebrate() {
    if (!OptionMotion || !isVisible() || PanelCard->isHidden()) return;
    if (CardSlide) CardSlide->Finish();
    if (!CardWave) CardWave = new TCardWave(this);
    QList<TPanel*> panels;
    for (int row = 0; row < RowCount; ++row) {
        panels.append(AcePanels[row]);
        for (int col = 0; col < ColCount; ++col) panels.append(CardPanels[col][row]);
    }
    CardWave->Start(PanelCard, panels, ColCount + 1, CelebrationTime);
}

}  // namespace velmora
