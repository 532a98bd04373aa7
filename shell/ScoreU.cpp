// The score list dialog.
#include "shell/ScoreU.h"

#include <QFrame>
#include <QLabel>

#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "view/BitBtn.h"
#include "view/DialogFrame.h"
#include "view/Fonts.h"
#include "view/HeaderControl.h"
#include "view/Tablist.h"

namespace velmora {

namespace {

// The mark and the value of one column from a section's "max" and "min": two dashes when
// no result is stored, "-" and the best points, or "+" and the "min" figure when one is
// stored.
void ColumnTexts(const TStoredResult& result, QString& mark, QString& value) {
    if (!result.Stored()) {
        mark = QStringLiteral("-");
        value = QStringLiteral("-");
    } else if (!result.MinStored()) {
        mark = QStringLiteral("-");
        value = QString::number(result.Max);
    } else {
        mark = QStringLiteral("+");
        value = QString::number(result.Min);
    }
}

QFrame* MakePanel(const QString& objectName, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

}  // namespace

TScoreForm::TScoreForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ScoreForm"));
    setWindowTitle(QStringLiteral("Scorelijst"));
    setFont(DialogFont());
    // The client area of the 454 by 285 design, less the frame and the caption.
    SetFixedDialogFrame(this, 446, 258);

    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(15, 5);
    Label1->adjustSize();

    TabList1 = new TTabList(this);
    TabList1->setObjectName(QStringLiteral("TabList1"));
    TabList1->setGeometry(10, 50, 336, 196);
    TabList1->SetTabsString(QStringLiteral("0;100;200;300;400;500;600;700;800;900;"));

    BitBtn1 =
        new TBitBtn(QStringLiteral("BitBtn1"), QStringLiteral("&Close"), TGlyph::Close, 0, this);
    BitBtn1->setGeometry(360, 220, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);

    PanelEnglish = MakePanel(QStringLiteral("PanelEnglish"), this);
    PanelEnglish->setGeometry(10, 24, 336, 25);
    HeaderEnglish =
        new THeaderControl(QStringLiteral("HeaderEnglish"),
                           {QStringLiteral("Game"), QString(), QStringLiteral("Your score"),
                            QString(), QStringLiteral("Best score"), QStringLiteral("by")},
                           {40, 15, 64, 15, 64, 19}, PanelEnglish);
    HeaderEnglish->setGeometry(0, 0, 336, 25);

    PanelDutch = MakePanel(QStringLiteral("PanelDutch"), this);
    PanelDutch->setGeometry(9, 24, 336, 25);
    HeaderDutch =
        new THeaderControl(QStringLiteral("HeaderDutch"),
                           {QStringLiteral("Spel"), QString(), QStringLiteral("Jouw score"),
                            QString(), QStringLiteral("Beste score"), QStringLiteral("door")},
                           {40, 15, 64, 15, 64, 29}, PanelDutch);
    HeaderDutch->setGeometry(0, 0, 337, 25);

    FormCreate();
}

void TScoreForm::FormCreate() {
    static constexpr int Widths[] = {40, 15, 64, 15, 64};
    for (int i = 0; i < 5; ++i) {
        HeaderEnglish->SetSectionWidth(i, Widths[i]);
        HeaderDutch->SetSectionWidth(i, Widths[i]);
    }

    if (OptionDutch) {
        Label1->setText(QStringLiteral("Beste scores voor ") + PlayerName);
    } else {
        Label1->setText(QStringLiteral("Best scores for ") + PlayerName);
    }
    Label1->adjustSize();
    PanelDutch->setVisible(OptionDutch);
    PanelEnglish->setVisible(!OptionDutch);

    const TProfileEdit file = OpenSettings().Snapshot();
    for (int game = 1; game <= 100; ++game) {
        const TGameBest best = ReadGameBest(file, game);
        QString bestMark, bestValue;
        ColumnTexts(best.Result, bestMark, bestValue);
        const QString author = QString::fromStdString(best.Author);

        const TStoredResult own = ReadPlayerResult(file, PlayerName, game);
        QString ownMark, ownValue;
        ColumnTexts(own, ownMark, ownValue);

        const QString row = QStringLiteral("%1").arg(game, 3) + QStringLiteral("   ") + ownMark +
                            QLatin1Char(' ') + ownValue + QLatin1Char('\t') +
                            QStringLiteral("   ") + bestMark + QLatin1Char(' ') + bestValue +
                            QLatin1Char('\t') + author;
        TabList1->addItem(row);
    }
}

}  // namespace velmora
