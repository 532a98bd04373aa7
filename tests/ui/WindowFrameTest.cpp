// What the window system gets from the program: captions the labels show whole, the
// dialogs' frames and where they open, the glyphs of the speed buttons, the window's icon
// and the application's title.
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QScreen>
#include <QToolButton>

#include "shell/ChoiceU.h"
#include "shell/NameU.h"
#include "shell/OptionsU.h"
#include "shell/ScoreU.h"
#include "support/FormFixture.h"
#include "support/ProgramFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The distance between two points, in the larger of the two directions.
int Apart(QPoint a, QPoint b) {
    return std::max(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

// The width the label's text needs: the advance, or further where the last letter reaches
// past it.
int TextWidth(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    return std::max(metrics.horizontalAdvance(label->text()),
                    metrics.boundingRect(label->text()).right() + 1);
}

}  // namespace

class WindowFrameTest : public QObject {
    Q_OBJECT

private slots:
    // Every label of the score strip and the side bar shows its whole caption in both card
    // sizes and both languages, from its place in the layout, inside its panel.
    void theStripAndSideBarLabelsShowTheirWholeCaption_data() {
        QTest::addColumn<QByteArray>("options");
        QTest::newRow("small, Dutch") << QByteArray("Large=0\nLang=1\n");
        QTest::newRow("small, English") << QByteArray("Large=0\nLang=0\n");
        QTest::newRow("large, Dutch") << QByteArray("Large=1\nLang=1\n");
        QTest::newRow("large, English") << QByteArray("Large=1\nLang=0\n");
    }
    void theStripAndSideBarLabelsShowTheirWholeCaption() {
        QFETCH(QByteArray, options);
        TFormFixture fx;
        fx.WriteIni("[Options]\n" + options + "[Last]\nAnna=7\n[Anna7]\nmax=100\n");
        TFormVelmora& f = fx.Start();
        fx.ChooseAces(0, 2);
        struct TPlaced {
            TLabel* Label;
            int Left;  // where the layout puts its left edge (its right edge if right-aligned)
        };
        const bool large = OptionLarge;
        const TPlaced labels[] = {
            {f.LabelPoints, large ? 8 + 26 : 5 + 22},
            {f.LabelFixedPoints, large ? 40 : 29},
            {f.LabelFixedMoves, large ? 94 : 74},
            {f.LabelMoves, large ? 144 + 33 : 98 + 27},
            {f.LabelFixedName, 5},
            {f.LabelName, 5},
            {f.LabelFixedGame, 5},
            {f.LabelGame, 5},
            {f.LabelFixedScore, 5},
            {f.LabelScore, 5},
            {f.LabelFixedFree, 5},
            {f.LabelFree, 5},
        };
        for (const TPlaced& p : labels) {
            const QString what =
                p.Label->objectName() + QStringLiteral(" \"") + p.Label->text() + QLatin1Char('"');
            QVERIFY2(!p.Label->text().isEmpty(), qPrintable(what));
            QVERIFY2(p.Label->width() >= TextWidth(p.Label), qPrintable(what));
            QVERIFY2(p.Label->height() >= QFontMetrics(p.Label->font()).height(), qPrintable(what));
            const bool right = p.Label->alignment() & Qt::AlignRight;
            QCOMPARE(right ? p.Label->geometry().right() + 1 : p.Label->x(), p.Left);
            QVERIFY2(p.Label->geometry().right() < p.Label->parentWidget()->width(),
                     qPrintable(what));
        }
    }

    // A dialog of fixed size offers a close box and no minimise or maximise button.
    void theDialogsHaveACloseBoxOnly() {
        TFormFixture fx;
        TFormVelmora& f = fx.Start();
        TNameForm name;
        TChoiceForm choice(&f);
        TOptionForm options(&f);
        TScoreForm score(&f);
        for (QDialog* dialog : std::initializer_list<QDialog*>{&name, &choice, &options, &score}) {
            const Qt::WindowFlags flags = dialog->windowFlags();
            const QString what = dialog->objectName();
            QVERIFY2(flags & Qt::CustomizeWindowHint, qPrintable(what));
            QVERIFY2(flags & Qt::WindowTitleHint, qPrintable(what));
            QVERIFY2(flags & Qt::WindowCloseButtonHint, qPrintable(what));
            QVERIFY2(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)),
                     qPrintable(what));
            QVERIFY2(!(flags & Qt::WindowContextHelpButtonHint), qPrintable(what));
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        }
    }

    // Every speed button shows a glyph of its own: a picture with something drawn on it,
    // unlike every other button's.
    void everySpeedButtonShowsItsOwnGlyph() {
        TFormFixture fx;
        TFormVelmora& f = fx.Start();
        const QList<QToolButton*> buttons = {
            f.SpeedButtonRestart,  f.SpeedButtonPrevious, f.SpeedButtonNext,
            f.SpeedButtonSave,     f.SpeedButtonOpen,     f.SpeedButtonScore,
            f.SpeedButtonSettings, f.SpeedButtonHelp,     f.SpeedButtonExit};
        QList<QImage> glyphs;
        for (QToolButton* b : buttons) {
            const QImage image = b->icon().pixmap(b->iconSize()).toImage();
            QVERIFY2(!image.isNull(), qPrintable(b->objectName()));
            int drawn = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(drawn > 10, qPrintable(b->objectName()));
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                QVERIFY2(glyphs[i] != image, qPrintable(b->objectName() + QStringLiteral(" / ") +
                                                        buttons[i]->objectName()));
            glyphs << image;
        }
    }

    // The dialogs open centred over the main window wherever it stands, the name dialog
    // (which comes before it) on the screen.
    void dialogsOpenCentredOverTheirParent() {
        TProgram p;
        TFormVelmora& f = p.Run();
        f.move(40, 30);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QPoint window = f.frameGeometry().center();
        const QPoint screen = f.screen()->availableGeometry().center();
        QVERIFY(Apart(window, screen) > 40);
        struct TOpen {
            const char* what;
            std::function<void()> open;
        };
        const TOpen dialogs[] = {
            {"game choice", [&] { f.SpeedButtonOpen->click(); }},
            {"settings", [&] { f.SpeedButtonSettings->click(); }},
            {"score list", [&] { f.SpeedButtonScore->click(); }},
        };
        for (const TOpen& d : dialogs) {
            QPoint centre;
            p.OnNextModal([&](QWidget* dialog) {
                centre = dialog->frameGeometry().center();
                dialog->close();
            });
            d.open();
            QVERIFY2(Apart(centre, window) <= 2,
                     qPrintable(QStringLiteral("%1 at %2,%3, the window at %4,%5")
                                    .arg(QString::fromLatin1(d.what))
                                    .arg(centre.x())
                                    .arg(centre.y())
                                    .arg(window.x())
                                    .arg(window.y())));
        }
        TNameForm name;
        QPoint centre;
        ExecWith(name, [&] { centre = name.frameGeometry().center(); });
        QVERIFY2(Apart(centre, screen) <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    // The window shows the project's icon; the application's title is the name a task bar
    // reads, while the caption stays "Velmora".
    void theWindowCarriesTheIconAndTheTitle() {
        TFormFixture fx;
        TFormVelmora& f = fx.Start();
        QCOMPARE(f.windowTitle(), QStringLiteral("Velmora"));
        QCOMPARE(f.windowIconText(), QStringLiteral("Velmora Version 2.1"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Velmora Version 2.1"));
        const QImage icon = f.windowIcon().pixmap(32, 32).toImage();
        QVERIFY(!icon.isNull());
        // The Ace of spades: a white card with a black spade in its middle.
        QCOMPARE(QColor(icon.pixel(16, 16)).lightness() < 80, true);
        QCOMPARE(QColor(icon.pixel(16, 6)).lightness() > 200, true);
    }
};

VELMORA_TEST_MAIN(WindowFrameTest)
#include "WindowFrameTest.moc"
