// The look of the cards beside the program's own: a deck's pictures in place of the texts,
// chosen in the settings dialog and kept in the settings file.
#include <QCheckBox>

#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/OptionsU.h"
#include "shell/VelmoraU.h"
#include "view/CardDeck.h"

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

}  // namespace velmora
