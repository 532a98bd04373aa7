// The game choice dialog and its number box.
#include "shell/ChoiceU.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "shell/Globals.h"
#include "view/DialogFrame.h"
#include "view/Fonts.h"
#include "view/RadioGroup.h"

namespace velmora {

namespace {

// The dialog's client area: its design size less the frame and the caption.
constexpr int ClientWidth = 143 - 8;
constexpr int ClientHeight = 175 - 27;

constexpr int EntrySelected = 0;
constexpr int EntryOld = 1;

constexpr int TagOK = 1;
constexpr int TagCancel = 2;

constexpr int Label1Width = 39;

constexpr int FirstGame = 1;
constexpr int LastGame = 100;

bool IsDecimalText(const QString& text) {
    int i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return false;
    }
    return true;
}

}  // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {}

int TSpinEdit::Value() {
    interpretText();
    return value();
}

// Any text may stand while the player types: a number box that refused "250" keystroke by
// keystroke would leave "25" behind, where the player meant the highest game.
QValidator::State TSpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

int TSpinEdit::valueFromText(const QString& text) const {
    const QString trimmed = text.trimmed();
    if (!IsDecimalText(trimmed)) return std::clamp(1, minimum(), maximum());
    bool ok = false;
    const qlonglong number = trimmed.toLongLong(&ok);
    // Too many digits for any integer: a number far beyond the range on its side.
    if (!ok) return trimmed.startsWith(QLatin1Char('-')) ? minimum() : maximum();
    return static_cast<int>(std::clamp<qlonglong>(number, minimum(), maximum()));
}

TChoiceForm::TChoiceForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ChoiceForm"));
    setWindowTitle(QStringLiteral("Spelkeuze"));
    setFont(DialogFont());
    SetFixedDialogFrame(this, ClientWidth, ClientHeight);

    RadioGroup1 = new TRadioGroup(QStringLiteral("RadioGroup1"), QString(),
                                  {QStringLiteral("Geselecteerd spel"), QStringLiteral("Oud spel"),
                                   QStringLiteral("Random spel")},
                                  this);
    RadioGroup1->setGeometry(8, 8, 121, 73);
    RadioGroup1->SetItemIndex(EntrySelected);
    connect(RadioGroup1, &TRadioGroup::Clicked, this, &TChoiceForm::RadioGroup1Click);

    Label1 = new QLabel(QStringLiteral("Spel no."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 90, Label1Width, 13);
    FitLabel(Label1, Label1Width);

    SpinEdit1 = new TSpinEdit(this);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    SpinEdit1->setRange(FirstGame, LastGame);
    SpinEdit1->setValue(FirstGame);
    SpinEdit1->setGeometry(72, 85, 57, 22);
    Label1->setBuddy(SpinEdit1);

    // Neither button is the dialog's default: Enter presses only the button that has the
    // focus (keyPressEvent), as it does on the platform the game comes from.
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setProperty("Tag", TagOK);
    OKButton->setAutoDefault(false);
    OKButton->setGeometry(8, 114, 57, 25);

    CancelButton = new QPushButton(QStringLiteral("Annuleren"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setProperty("Tag", TagCancel);
    CancelButton->setAutoDefault(false);
    CancelButton->setGeometry(72, 114, 57, 25);

    for (QPushButton* button : {OKButton, CancelButton}) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { ButtonClick(button->property("Tag").toInt()); });
    }

    FormCreate();
}

void TChoiceForm::FormCreate() {
    SpinEdit1->setValue(std::clamp(GameChoice, FirstGame, LastGame));
    if (OptionDutch) {
        SetDutchTexts();
    } else {
        SetEnglishTexts();
    }
}

void TChoiceForm::SetDutchTexts() {
    RadioGroup1->SetItemText(0, QStringLiteral("&Geselecteerd spel"));
    RadioGroup1->SetItemText(2, QStringLiteral("&Random spel"));
    Label1->setText(QStringLiteral("Spel no."));
    FitLabel(Label1, Label1Width);
    CancelButton->setText(QStringLiteral("Annuleren"));
}

void TChoiceForm::SetEnglishTexts() {
    RadioGroup1->SetItemText(0, QStringLiteral("&Selected Game"));
    RadioGroup1->SetItemText(2, QStringLiteral("&Random Game"));
    Label1->setText(QStringLiteral("Game no."));
    FitLabel(Label1, Label1Width);
    CancelButton->setText(QStringLiteral("Cancel"));
}

void TChoiceForm::RadioGroup1Click() {
    const bool numbered = RadioGroup1->ItemIndex() == EntrySelected;
    Label1->setVisible(numbered);
    SpinEdit1->setVisible(numbered);
}

void TChoiceForm::ButtonClick(int tag) {
    if (tag == TagCancel) {
        GameChoice = GameCancelled;
        QDialog::reject();
        return;
    }
    switch (RadioGroup1->ItemIndex()) {
        case EntrySelected:
            GameChoice = SpinEdit1->Value();
            break;
        case EntryOld:
            GameChoice = GameOld;
            break;
        default:
            GameChoice = 0;
            break;
    }
    accept();
}

void TChoiceForm::reject() {
    GameChoice = GameCancelled;
    QDialog::reject();
}

void TChoiceForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace velmora
