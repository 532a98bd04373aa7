// The settings dialog: card size, colour hints, cancel speed and language as four two-way
// choices. It lives for the whole run and is hidden between showings; its verdict is
// OptionDialogOK.
#pragma once

#include <QDialog>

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
};

}  // namespace velmora
