// The settings dialog: card size, colour hints, cancel speed and language as four two-way
// choices, and beside them the look of the cards (texts or a deck's pictures, and whether
// cards move). It lives for the whole run and is hidden between showings; its verdict is
// OptionDialogOK.
#pragma once

#include <QDialog>
#include <QList>

#include "view/CardDeck.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

#include "view/BitBtn.h"
#include "view/RadioGroup.h"

namespace velmora {

class TOptionForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionForm(QWidget* parent = nullptr);

    // Selects the items that show the current option flags, then applies the texts of the
    // current language. Runs once, from the constructor.
    void FormCreate();

    void SetDutchTexts();
    void SetEnglishTexts();

    // Both buttons: OptionDialogOK becomes true for Tag 1 (OK), false otherwise, and the
    // dialog closes.
    void BtnClick(int tag);

    // The close box and Esc count as Cancel.
    void reject() override;

    TRadioGroup* RadioGroupAfmeting;
    TRadioGroup* RadioGroupKleuren;
    TRadioGroup* RadioGroupAnnuleren;
    TRadioGroup* RadioGroupTaal;
    TBitBtn* BitBtn1;  // OK
    TBitBtn* BitBtn2;  // Cancel

    // The look of the cards, after the four groups: entry 0 the texts, then the decks found
    // on the system by their names in the dialog's language; and whether cards move.
    QGroupBox* GroupBoxKaarten;
    QComboBox* ComboBoxKaarten;
    QCheckBox* CheckBoxBeweging;
    // The decks of the entries after the first, as found when the dialog was first shown.
    QList<TDeckInfo> Decks;
    // Reads the decks on the system into the list, the deck of the file chosen, the first
    // time only: start-up reads no deck folder, as the dialog may never be opened.
    void FillDecks();
    // The folder name of the deck chosen; empty for the texts.
    QString ChosenDeck() const;

private:
    void SetLookTexts(bool dutch);
    bool DecksFilled_ = false;
};

}  // namespace velmora
