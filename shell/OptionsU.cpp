// The settings dialog.
#include "shell/OptionsU.h"

#include "shell/Globals.h"
#include "view/BitBtn.h"
#include "view/DialogFrame.h"
#include "view/Fonts.h"
#include "view/RadioGroup.h"

namespace velmora {

namespace {

// Sets a group's caption and its two entries.
void SetGroupTexts(TRadioGroup* group, const QString& caption, const QString& item0,
                   const QString& item1) {
    group->setTitle(caption);
    group->SetItemText(0, item0);
    group->SetItemText(1, item1);
}

}  // namespace

TOptionForm::TOptionForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OptionForm"));
    setWindowTitle(QStringLiteral("Instellingen"));
    setFont(DialogFont());
    // The client area of the 338 by 136 design, less the frame and the caption.
    SetFixedDialogFrame(this, 330, 109);

    // The design texts are the Dutch ones; item 0 of every group is selected.
    RadioGroupAfmeting =
        new TRadioGroup(QStringLiteral("RadioGroupAfmeting"), QStringLiteral("&Afmeting"),
                        {QStringLiteral("&Klein"), QStringLiteral("&Groot")}, this);
    RadioGroupAfmeting->setGeometry(5, 10, 66, 56);
    RadioGroupKleuren =
        new TRadioGroup(QStringLiteral("RadioGroupKleuren"), QStringLiteral("&Kleuren"),
                        {QStringLiteral("&Niet"), QStringLiteral("&Wel")}, this);
    RadioGroupKleuren->setGeometry(80, 10, 66, 56);
    RadioGroupAnnuleren =
        new TRadioGroup(QStringLiteral("RadioGroupAnnuleren"), QStringLiteral("&Annuleren"),
                        {QStringLiteral("&Traag"), QStringLiteral("&Snel")}, this);
    RadioGroupAnnuleren->setGeometry(155, 10, 66, 56);
    RadioGroupTaal =
        new TRadioGroup(QStringLiteral("RadioGroupTaal"), QStringLiteral("&Taal"),
                        {QStringLiteral("&Nederlands"), QStringLiteral("&Engels")}, this);
    RadioGroupTaal->setGeometry(230, 10, 91, 56);
    for (auto* group :
         {RadioGroupAfmeting, RadioGroupKleuren, RadioGroupAnnuleren, RadioGroupTaal}) {
        group->SetItemIndex(0);
    }

    BitBtn1 = new TBitBtn(QStringLiteral("BitBtn1"), QStringLiteral("OK"), TGlyph::Ok, 1, this);
    BitBtn1->setGeometry(7, 75, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn2 =
        new TBitBtn(QStringLiteral("BitBtn2"), QStringLiteral("Cancel"), TGlyph::Cancel, 2, this);
    BitBtn2->setGeometry(246, 75, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BtnClick(BitBtn1->Tag()); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BtnClick(BitBtn2->Tag()); });

    FormCreate();
}

void TOptionForm::FormCreate() {
    if (OptionLarge) RadioGroupAfmeting->SetItemIndex(1);
    if (OptionColor) RadioGroupKleuren->SetItemIndex(1);
    if (OptionFast) RadioGroupAnnuleren->SetItemIndex(1);
    RadioGroupTaal->SetItemIndex(OptionDutch ? 0 : 1);
    if (OptionDutch) {
        SetDutchTexts();
    } else {
        SetEnglishTexts();
    }
}

void TOptionForm::SetDutchTexts() {
    SetGroupTexts(RadioGroupAfmeting, QStringLiteral("&Afmeting"), QStringLiteral("&Klein"),
                  QStringLiteral("&Groot"));
    SetGroupTexts(RadioGroupKleuren, QStringLiteral("&Kleuren"), QStringLiteral("&Niet"),
                  QStringLiteral("&Wel"));
    SetGroupTexts(RadioGroupAnnuleren, QStringLiteral("&Annuleren"), QStringLiteral("&Traag"),
                  QStringLiteral("&Snel"));
    SetGroupTexts(RadioGroupTaal, QStringLiteral("&Taal"), QStringLiteral("&Nederlands"),
                  QStringLiteral("&Engels"));
}

void TOptionForm::SetEnglishTexts() {
    SetGroupTexts(RadioGroupAfmeting, QStringLiteral("&Size"), QStringLiteral("&Small"),
                  QStringLiteral("&Large"));
    SetGroupTexts(RadioGroupKleuren, QStringLiteral("&Colors"), QStringLiteral("&Disable"),
                  QStringLiteral("&Enable"));
    SetGroupTexts(RadioGroupAnnuleren, QStringLiteral("&Cancel"), QStringLiteral("&Slow"),
                  QStringLiteral("&Fast"));
    SetGroupTexts(RadioGroupTaal, QStringLiteral("&Language"), QStringLiteral("&Dutch"),
                  QStringLiteral("&English"));
}

void TOptionForm::BtnClick(int tag) {
    OptionDialogOK = tag == 1;
    done(OptionDialogOK ? QDialog::Accepted : QDialog::Rejected);
}

void TOptionForm::reject() {
    OptionDialogOK = false;
    QDialog::reject();
}

}  // namespace velmora
