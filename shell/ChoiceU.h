// The game choice dialog: a numbered game, the old game or a random game. Its verdict is
// GameChoice; it lives for the whole run and keeps its choice between showings.
#pragma once

#include <QDialog>
#include <QSpinBox>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace velmora {

class TRadioGroup;

// A number box for a whole number in its range (1..100 here). Whatever is typed may stand
// while typing; when the box loses the focus, or when its text is read, a number outside the
// range is brought to the nearer bound and text that is no number counts as the minimum.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    // The value of what the box shows now, brought into the range; the text is put right.
    int Value();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
};

class TChoiceForm : public QDialog {
    Q_OBJECT
public:
    // Builds the controls at their design places and runs FormCreate.
    explicit TChoiceForm(QWidget* parent = nullptr);

    // Shows GameChoice in the number box (brought into 1..100) and applies the current
    // language.
    void FormCreate();

    void SetDutchTexts();
    void SetEnglishTexts();

    TRadioGroup* RadioGroup1;
    QLabel* Label1;
    TSpinEdit* SpinEdit1;
    QPushButton* OKButton;      // Tag 1
    QPushButton* CancelButton;  // Tag 2

public slots:
    // The number and its caption show only for the selected-game entry.
    void RadioGroup1Click();
    // Both buttons: Tag 2 cancels (GameChoice -2); otherwise GameChoice follows the entry,
    // the number for entry 0, 101 for entry 1, 0 (random) for entry 2. Closes the dialog.
    void ButtonClick(int tag);

    // The close box and Esc count as Cancel.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmora
