// The player name dialog: asked once, before the main window exists. It offers the names
// registered in Velmora.ini and the name confirmed last, and registers a name not seen before.
#pragma once

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velmora {

// True when the name can stand as a key and inside a section name of Velmora.ini: no "=",
// "[" or "]", no ";" or "#" in front, no control character, no blank at either end. The
// empty name passes: it is a name the game has always let a player use.
bool IsStorableName(const QString& name);

// The message shown for a name that IsStorableName refuses (Dutch line, then English).
QString RefusedNameText();

// The longest name the edit box takes: its UTF-8 form stays well inside the 1023 characters
// that a string read from the file can hold, so a name always reads back whole.
inline constexpr int MaxNameLength = 255;

// The most list entries the dialog reads, whatever "num" says: a damaged count must not keep
// the program from starting.
inline constexpr int MaxListedNames = 10000;

class TNameForm : public QDialog {
    Q_OBJECT
public:
    // Builds the controls at their design places with their design (Dutch) texts and runs
    // FormCreate.
    explicit TNameForm(QWidget* parent = nullptr);

    // Loads NameCount, the registered names and the name confirmed last.
    void FormCreate();

    void SetDutchTexts();
    void SetEnglishTexts();

    QLabel* Label1;
    QLineEdit* Edit1;
    QListWidget* ListBox1;
    QPushButton* BitBtn1;

public slots:
    // Copies the selected entry into the edit box; nothing happens without a selection.
    void ListBox1Click();
    // Confirms the name: sets PlayerName, registers a new name, writes "Last", and closes
    // the dialog. A name the file cannot store is refused: a message, the dialog stays open
    // and nothing is written.
    void BitBtn1Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace velmora
