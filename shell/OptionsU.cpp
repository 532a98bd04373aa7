// The settings dialog.
#include "shell/OptionsU.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "shell/Globals.h"
#include "view/BitBtn.h"
#include "view/DialogFrame.h"
#include "view/Fonts.h"
#include "view/RadioGroup.h"

namespace velmora {

namespace {

constexpr int LookGroupWidth = 150;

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
    // The client area of the 338 by 136 design, less the frame and the caption, and on its
    // right the group of the look of the cards.
    SetFixedDialogFrame(this, 330 + LookGroupWidth + 9, 109);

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

    GroupBoxKaarten = new QGroupBox(QStringLiteral("&Kaarten"), this);
    GroupBoxKaarten->setObjectName(QStringLiteral("GroupBoxKaarten"));
    GroupBoxKaarten->setGeometry(330, 10, LookGroupWidth, 56);
    ComboBoxKaarten = new QComboBox(GroupBoxKaarten);
    ComboBoxKaarten->setObjectName(QStringLiteral("ComboBoxKaarten"));
    ComboBoxKaarten->setGeometry(6, 15, LookGroupWidth - 12, 20);
    CheckBoxBeweging = new QCheckBox(QStringLiteral("&Beweging"), GroupBoxKaarten);
    CheckBoxBeweging->setObjectName(QStringLiteral("CheckBoxBeweging"));
    CheckBoxBeweging->setGeometry(6, 36, LookGroupWidth - 12, 18);
    // The group's accelerator goes to the list, as a radio group's goes to its entry.
    GroupBoxKaarten->setFocusProxy(ComboBoxKaarten);
    ComboBoxKaarten->addItem(QStringLiteral("Tekst (klassiek)"));

    FormCreate();
}

void TOptionForm::FillDecks() {
    if (DecksFilled_) return;
    DecksFilled_ = true;
    Decks = FindCardDecks();
    for (const TDeckInfo& deck : Decks) ComboBoxKaarten->addItem(deck.DutchName, deck.Folder);
    // A deck the file names but the system lacks shows as the texts, which the window shows.
    const int chosen = ComboBoxKaarten->findData(QString::fromStdString(OptionDeck));
    ComboBoxKaarten->setCurrentIndex(chosen > 0 ? chosen : 0);
    SetLookTexts(RadioGroupTaal->ItemIndex() == 0);
}

void TOptionForm::FormCreate() {
    if (OptionLarge) RadioGroupAfmeting->SetItemIndex(1);
    if (OptionColor) RadioGroupKleuren->SetItemIndex(1);
    if (OptionFast) RadioGroupAnnuleren->SetItemIndex(1);
    RadioGroupTaal->SetItemIndex(OptionDutch ? 0 : 1);
    CheckBoxBeweging->setChecked(OptionMotion);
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
    SetLookTexts(true);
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
    SetLookTexts(false);
}

void TOptionForm::SetLookTexts(bool dutch) {
    GroupBoxKaarten->setTitle(dutch ? QStringLiteral("&Kaarten") : QStringLiteral("&Cards"));
    ComboBoxKaarten->setItemText(
        0, dutch ? QStringLiteral("Tekst (klassiek)") : QStringLiteral("Text (classic)"));
    for (qsizetype i = 0; i < Decks.size(); ++i)
        ComboBoxKaarten->setItemText(static_cast<int>(i + 1), Decks[i].ShownName(dutch));
    CheckBoxBeweging->setText(dutch ? QStringLiteral("&Beweging") : QStringLiteral("&Motion"));
}

QString TOptionForm::ChosenDeck() const {
    return ComboBoxKaarten->currentData().toString();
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
