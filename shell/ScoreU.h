// The score list: for each of the 100 numbered games the player's own best and the best of
// all players with its author, read from the settings file when the dialog is made. It is
// made for each showing and shows its texts in the language current at that moment.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;

namespace velmora {

class TBitBtn;
class THeaderControl;
class TTabList;

class TScoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TScoreForm(QWidget* parent = nullptr);

    // Sets the column widths, the title and the header of the current language, and reads
    // the 100 rows from the settings file. Runs once, from the constructor.
    void FormCreate();

    QLabel* Label1;
    TTabList* TabList1;
    TBitBtn* BitBtn1;  // Close
    QFrame* PanelEnglish;
    QFrame* PanelDutch;
    THeaderControl* HeaderEnglish;
    THeaderControl* HeaderDutch;
};

}  // namespace velmora
