// The score list: its rows read from the settings file, its title and header in the
// language of the moment, and its close button.
#include <QFrame>
#include <QLabel>

#include <memory>

#include "shell/Globals.h"
#include "shell/ScoreU.h"
#include "support/PaintProbes.h"
#include "support/TestMain.h"
#include "view/BitBtn.h"
#include "view/HeaderControl.h"
#include "view/Tablist.h"

using namespace velmora;

class ScoreFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TTempConfig> Config_;

private slots:
    void init() {
        ResetGlobals();
        OptionDutch = true;
        Config_ = std::make_unique<test::TTempConfig>();
        QVERIFY(Config_->IsValid());
    }
    void cleanup() {
        Config_.reset();
        ResetGlobals();
    }

    void rowsFollowTheFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("player");
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("row");
        QTest::newRow("no result") << QByteArray() << "Bert" << 7 << "  7   - -\t   - -\t";
        QTest::newRow("own best and best with author")
            << QByteArray("[12]\nmax=80\nauthor=Anna\n[Bert12]\nmax=57\n") << "Bert" << 12
            << " 12   - 57\t   - 80\tAnna";
        QTest::newRow("min stored: mark +, the min figure")
            << QByteArray("[5]\nmax=100\nmin=93\nauthor=Carla\n[Bert5]\nmax=100\nmin=88\n")
            << "Bert" << 5 << "  5   + 88\t   + 93\tCarla";
        QTest::newRow("min 1000 stored counts as absent")
            << QByteArray("[3]\nmax=70\nmin=1000\nauthor=Dirk\n") << "Bert" << 3
            << "  3   - -\t   - 70\tDirk";
        QTest::newRow("min without max: dashes, no author")
            << QByteArray("[6]\nmin=50\nauthor=Eva\n[Bert6]\nmax=0\nmin=40\n") << "Bert" << 6
            << "  6   - -\t   - -\t";
        QTest::newRow("max that is no number: dashes, no author")
            << QByteArray("[9]\nmax=abc\nauthor=Fien\n[Bert9]\nmax=x1\n") << "Bert" << 9
            << "  9   - -\t   - -\t";
        QTest::newRow("game 100 without a blank") << QByteArray("[100]\nmax=64\nauthor=Gijs\n")
                                                  << "Bert" << 100 << "100   - -\t   - 64\tGijs";
        QTest::newRow("another player's own best is not ours")
            << QByteArray("[Anna12]\nmax=90\n") << "Bert" << 12 << " 12   - -\t   - -\t";
        // The game's own section is the best of all, not a nameless player's.
        QTest::newRow("empty name: no own result")
            << QByteArray("[12]\nmax=80\nauthor=Anna\n") << "" << 12 << " 12   - -\t   - 80\tAnna";
    }
    void rowsFollowTheFile() {
        QFETCH(QByteArray, file);
        QFETCH(QString, player);
        QFETCH(int, game);
        QFETCH(QString, row);
        if (!file.isEmpty()) QVERIFY(Config_->WriteSettings(file));
        PlayerName = player;
        TScoreForm form;
        QCOMPARE(form.TabList1->count(), 100);
        QCOMPARE(form.TabList1->item(game - 1)->text(), row);
    }

    void noFileGivesDashesInGameOrder() {
        PlayerName = QStringLiteral("Bert");
        TScoreForm form;
        QCOMPARE(form.TabList1->count(), 100);
        QVERIFY(!form.TabList1->isSortingEnabled());
        for (int game = 1; game <= 100; ++game) {
            const QString expected =
                QStringLiteral("%1   - -\t   - -\t").arg(game, 3, 10, QLatin1Char(' '));
            QCOMPARE(form.TabList1->item(game - 1)->text(), expected);
        }
        QVERIFY(!Config_->SettingsExist());  // reading makes no file
    }

    // Each showing is a new dialog and reads the file afresh.
    void eachDialogReadsTheFileAfresh() {
        PlayerName = QStringLiteral("Bert");
        {
            TScoreForm first;
            QCOMPARE(first.TabList1->item(11)->text(), QStringLiteral(" 12   - -\t   - -\t"));
        }
        QVERIFY(Config_->WriteSettings("[12]\nmax=44\nauthor=Hans\n"));
        TScoreForm second;
        QCOMPARE(second.TabList1->item(11)->text(), QStringLiteral(" 12   - -\t   - 44\tHans"));
    }

    void titleAndHeaderFollowTheLanguage_data() {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("title");
        QTest::newRow("Dutch") << true << "Anna"
                               << "Beste scores voor Anna";
        QTest::newRow("English") << false << "Anna"
                                 << "Best scores for Anna";
        QTest::newRow("Dutch, empty name") << true << ""
                                           << "Beste scores voor ";
        QTest::newRow("English, empty name") << false << ""
                                             << "Best scores for ";
    }
    void titleAndHeaderFollowTheLanguage() {
        QFETCH(bool, dutch);
        QFETCH(QString, player);
        QFETCH(QString, title);
        OptionDutch = dutch;
        PlayerName = player;
        TScoreForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QStringLiteral("Scorelijst"));
        QCOMPARE(form.Label1->text(), title);
        // The whole title is visible.
        QVERIFY(form.Label1->width() >= form.Label1->sizeHint().width());
        QCOMPARE(form.PanelDutch->isVisible(), dutch);
        QCOMPARE(form.PanelEnglish->isVisible(), !dutch);
    }

    void headerSections_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("English") << true
                                 << QStringList{"Game", "", "Your score", "", "Best score", "by"}
                                 << QList<int>{40, 15, 64, 15, 64, 19};
        QTest::newRow("Dutch") << false
                               << QStringList{"Spel", "", "Jouw score", "", "Beste score", "door"}
                               << QList<int>{40, 15, 64, 15, 64, 29};
    }
    void headerSections() {
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, widths);
        TScoreForm form;
        THeaderControl* header = english ? form.HeaderEnglish : form.HeaderDutch;
        QCOMPARE(header->SectionCount(), texts.size());
        for (int i = 0; i < header->SectionCount(); ++i) {
            QCOMPARE(header->SectionText(i), texts[i]);
            QCOMPARE(header->SectionWidth(i), widths[i]);
            QCOMPARE(header->sectionResizeMode(i), QHeaderView::Fixed);
        }
        QVERIFY(!header->sectionsClickable());
        QVERIFY(!header->sectionsMovable());
    }

    // The own value, the best value and the author begin under the header sections "Your
    // score", "Best score" and "by", in the painted dialog.
    void columnsLineUpUnderTheHeader_data() {
        QTest::addColumn<bool>("dutch");
        QTest::newRow("Dutch") << true;
        QTest::newRow("English") << false;
    }
    void columnsLineUpUnderTheHeader() {
        QFETCH(bool, dutch);
        OptionDutch = dutch;
        PlayerName = QStringLiteral("Bert");
        QVERIFY(Config_->WriteSettings("[12]\nmax=80\nauthor=Anna\n[Bert12]\nmax=57\n"));
        TScoreForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage image = form.grab().toImage();
        const QRect item = form.TabList1->visualItemRect(form.TabList1->item(11));
        const int top = form.TabList1->viewport()->mapTo(&form, item.topLeft()).y();
        THeaderControl* header = dutch ? form.HeaderDutch : form.HeaderEnglish;
        for (int section : {2, 4, 5}) {
            const int left = header->mapTo(&form, QPoint(header->SectionLeft(section), 0)).x();
            const int ink = test::FirstDarkColumn(image, left - 3, top, top + item.height() - 1);
            QVERIFY2(
                ink >= left - 3 && ink <= left + 6,
                qPrintable(
                    QStringLiteral("section %1 at %2, ink at %3").arg(section).arg(left).arg(ink)));
        }
    }

    void closeButtonClosesTheDialog() {
        TScoreForm form;
        QCOMPARE(form.size(), QSize(446, 258));
        QCOMPARE(form.BitBtn1->text(), QStringLiteral("&Close"));
        QVERIFY(!form.BitBtn1->icon().isNull());
        const int result =
            test::ExecWith(form, [&] { QTest::mouseClick(form.BitBtn1, Qt::LeftButton); });
        QCOMPARE(result, int(QDialog::Rejected));
    }
};

VELMORA_TEST_MAIN(ScoreFormTest)
#include "ScoreFormTest.moc"
