// The main window made larger than its standard size: the whole layout scaled by one
// factor and centred, fonts and pictures drawn at the size shown, the way back to the
// standard layout, full screen and its keys, and the window's size kept in the settings
// file.
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

#include <map>

#include "profile/SettingsKeys.h"
#include "support/FormFixture.h"
#include "support/ProgramFixture.h"
#include "view/CursorFrame.h"
#include "view/Glyphs.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The window with its client area at factor times the standard size.
void ScaleWindow(TFormVelmora& f, double factor) {
    const QSize base = f.StandardClientSize();
    const int menu = f.size().height() - f.Stage->height();
    f.resize(qRound(base.width() * factor), qRound(base.height() * factor) + menu);
    QApplication::processEvents();
}

// Where the layout puts card panel (col, row) at the scale.
QRect CardRect(bool large, int col, int row, const TLayoutScale& s) {
    return large ? s.Rect(51 + 46 * col, 5 + 57 * row, 41, 52)
                 : s.Rect(42 + 34 * col, 4 + 48 * row, 30, 44);
}

}  // namespace

class WindowScaleTest : public QObject {
    Q_OBJECT

private slots:
    void theWholeLayoutScalesByOneFactor_data() {
        QTest::addColumn<bool>("large");
        QTest::addColumn<double>("factor");
        for (bool large : {false, true})
            for (double factor : {1.0, 1.5, 2.0})
                QTest::addRow("%s, %.1f", large ? "large" : "small", factor) << large << factor;
    }
    void theWholeLayoutScalesByOneFactor() {
        QFETCH(bool, large);
        QFETCH(double, factor);
        TFormFixture fx;
        fx.WriteIni(large ? "[Options]\nLarge=1\n[Last]\nAnna=1\n" : "[Last]\nAnna=1\n");
        TFormVelmora& f = fx.Start();
        f.show();
        QApplication::processEvents();
        // How far each card's text reaches beyond its panel at the standard size (the
        // small cards' labels are wider than their panels, and the panel clips them).
        const auto overflow = [&f](TLabel* label) {
            const QRect text =
                label->fontMetrics()
                    .boundingRect(label->text())
                    .translated(label->pos() + QPoint(0, label->fontMetrics().ascent()));
            const QRect panel = label->parentWidget()->rect();
            return std::max({0, panel.left() - text.left(), text.right() - panel.right(),
                             panel.top() - text.top(), text.bottom() - panel.bottom()});
        };
        std::map<TLabel*, int> before;
        for (int row = 0; row < RowCount; ++row)
            for (int col = 0; col < ColCount; ++col)
                for (TLabel* label : {f.CardSuitLabels[col][row], f.CardRankLabels[col][row]})
                    before[label] = overflow(label);
        ScaleWindow(f, factor);
        QVERIFY2(qAbs(f.LayoutScale() - factor) < 0.005,
                 qPrintable(QString::number(f.LayoutScale())));
        const TLayoutScale s{f.LayoutScale()};
        const QSize base = f.StandardClientSize();
        QCOMPARE(f.Client->size(), s.Size(base.width(), base.height()));
        for (int row = 0; row < RowCount; ++row) {
            for (int col = 0; col < ColCount; ++col)
                QCOMPARE(f.CardPanels[col][row]->geometry(), CardRect(large, col, row, s));
            QCOMPARE(f.AcePanels[row]->geometry().left(), s(large ? 5 : 8));
        }
        QCOMPARE(f.PanelCard->geometry(), s.Rect(0, 0, base.width() - 63, base.height() - 38));
        QCOMPARE(f.PanelOption->geometry(), s.Rect(base.width() - 63, 0, 63, base.height()));
        QCOMPARE(f.PanelAction->geometry(), s.Rect(0, base.height() - 38, base.width() - 63, 38));
        QCOMPARE(f.PanelFrom->geometry(),
                 s.Rect(large ? 387 : 296, large ? 7 : 6, large ? 65 : 56, large ? 25 : 21));
        QCOMPARE(f.SpeedButtonExit->geometry(), s.Rect(30, large ? 436 : 348, 25, 25));
        QCOMPARE(f.SpeedButtonExit->iconSize(), s.Size(16, 16));
        // Fonts are set at the scaled height, never drawn small and enlarged.
        QCOMPARE(f.CardRankLabels[3][2]->font().pixelSize(), s(16));
        QCOMPARE(f.CardSuitLabels[3][2]->font().pixelSize(), s(16));
        QCOMPARE(f.LabelFixedName->font().pixelSize(), s(11));
        QCOMPARE(f.LabelPoints->font().pixelSize(), s(large ? 13 : 11));
        QCOMPARE(f.MemoNl->font().pixelSize(), s(16));
        QCOMPARE(f.CardPanels[0][0]->BevelWidth(), s.Line(1));
        // A card's text stays inside its panel as at the standard size: the large cards'
        // wholly, the small cards' no further out than the standard layout scaled.
        for (const auto& [label, was] : before) {
            if (label->text().isEmpty()) continue;
            QVERIFY2(overflow(label) <= s(was) + 1, qPrintable(QStringLiteral("\"%1\" %2 > %3")
                                                                   .arg(label->text())
                                                                   .arg(overflow(label))
                                                                   .arg(was)));
            if (large) QCOMPARE(overflow(label), 0);
        }
    }

    // The keyboard cursor's rings grow with the table, made before or after the scale.
    void theCursorFrameScalesWithTheTable() {
        TFormFixture fx;
        TFormVelmora& f = fx.Start();
        f.show();
        QApplication::processEvents();
        ScaleWindow(f, 2.0);
        QTest::keyClick(f.PanelCard, Qt::Key_Right);
        QVERIFY(f.CursorFrame);
        QCOMPARE(f.CursorFrame->RingWidth(), 2 * TCursorFrame::Ring);
        QCOMPARE(f.CursorFrame->geometry(), f.CardPanels[1][0]->rect());
        // Drawn at that width: black, then white, then the panel's own colour.
        const QImage image = f.CardPanels[1][0]->grab().toImage();
        const int y = image.height() / 2;
        QCOMPARE(image.pixelColor(3, y), QColor(Qt::black));
        QCOMPARE(image.pixelColor(7, y), QColor(Qt::white));
        QCOMPARE(image.pixelColor(9, y), ToQColor(f.CardPanels[1][0]->Color()));
        ScaleWindow(f, 1.0);
        QCOMPARE(f.CursorFrame->RingWidth(), TCursorFrame::Ring);
    }

    // The room the layout does not take is shared out on both sides.
    void theLayoutIsCentred() {
        TFormFixture fx;
        TFormVelmora& f = fx.Start();
        f.show();
        QApplication::processEvents();
        const int menu = f.size().height() - f.Stage->height();
        f.resize(550 * 2 + 300, 426 * 2 + menu);
        QApplication::processEvents();
        QCOMPARE(f.LayoutScale(), 2.0);
        QCOMPARE(f.Client->geometry(), QRect(150, 0, 1100, 852));
        f.resize(550 * 2, 426 * 2 + 100 + menu);
        QApplication::processEvents();
        QCOMPARE(f.Client->geometry(), QRect(0, 50, 1100, 852));
        // Never smaller than the standard size.
        f.resize(300, 200);
        QApplication::processEvents();
        QVERIFY(f.width() >= 550 && f.Stage->height() >= 426);
        QCOMPARE(f.LayoutScale(), 1.0);
    }

    // A change of card size in the settings brings the window back to the standard layout
    // of the new size, from a larger window and from full screen alike.
    void aCardSizeChangeReturnsToTheStandardLayout() {
        TFormFixture fx;
        fx.WriteIni("[Last]\nAnna=1\n");
        TFormVelmora& f = fx.Start();
        f.show();
        QApplication::processEvents();
        const QSize small = f.size();
        ScaleWindow(f, 1.5);
        f.FullScreenClick();
        QApplication::processEvents();
        OptionLarge = true;
        f.LayoutWindow();
        f.LayoutGrid();
        QApplication::processEvents();
        QVERIFY(!f.isFullScreen());
        QCOMPARE(f.LayoutScale(), 1.0);
        QCOMPARE(f.Client->size(), QSize(713, 505));
        QCOMPARE(f.size(), small + QSize(163, 79));
        QCOMPARE(f.CardPanels[12][7]->geometry(), QRect(603, 404, 41, 52));
        QCOMPARE(f.CardRankLabels[12][7]->font().pixelSize(), 16);
    }

    // The same through the settings dialog: a maximised window with small cards, large
    // chosen, comes back to the large cards' standard layout; choosing small again gives
    // the small cards' standard places.
    void theSettingsDialogReturnsToTheStandardLayout() {
        TProgram p;
        TFormVelmora& f = p.Run("[Last]\nAnna=1\n");
        f.show();
        QApplication::processEvents();
        f.showMaximized();
        QApplication::processEvents();
        QVERIFY(f.isMaximized());
        QVERIFY(f.LayoutScale() > 1.0);
        p.Settings(1, -1, -1, -1);
        QApplication::processEvents();
        QVERIFY(!f.isMaximized());
        QCOMPARE(f.LayoutScale(), 1.0);
        QCOMPARE(f.Client->size(), QSize(713, 505));
        QCOMPARE(f.CardPanels[12][7]->geometry(), QRect(603, 404, 41, 52));
        ScaleWindow(f, 1.5);
        p.Settings(0, -1, -1, -1);
        QApplication::processEvents();
        QCOMPARE(f.LayoutScale(), 1.0);
        QCOMPARE(f.Client->size(), QSize(550, 426));
        QCOMPARE(f.CardPanels[12][7]->geometry(), QRect(450, 340, 30, 44));
        QCOMPARE(f.AcePanels[0]->geometry(), QRect(8, 4, 30, 44));
    }

    // F11 and the menu item switch full screen; Esc ends a selection first, then leaves.
    void fullScreenByKeyAndEscape() {
        TFormFixture fx;
        fx.WriteIni("[Last]\nAnna=1\n");
        TFormVelmora& f = fx.Start();
        f.show();
        QApplication::processEvents();
        f.PanelCard->setFocus();
        QTest::keyClick(f.PanelCard, Qt::Key_F11);
        QVERIFY(f.isFullScreen());
        QVERIFY(f.MenuItemT_FullScreen->isChecked());
        fx.ChooseAces(0, 2);
        const TPlace card = TPlace::At(5, 5);
        fx.Left(card);
        QVERIFY(f.MarkActive[0]);
        QTest::keyClick(f.PanelCard, Qt::Key_Escape);
        QVERIFY(!f.MarkActive[0]);
        QVERIFY(f.isFullScreen());
        QTest::keyClick(f.PanelCard, Qt::Key_Escape);
        QVERIFY(!f.isFullScreen());
        QVERIFY(!f.MenuItemT_FullScreen->isChecked());
        // Out of full screen Esc only ends the selection.
        fx.Left(card);
        QTest::keyClick(f.PanelCard, Qt::Key_Escape);
        QVERIFY(!f.MarkActive[0]);
        QVERIFY(!f.isFullScreen());
        f.MenuItemT_FullScreen->trigger();
        QVERIFY(f.isFullScreen());
        f.MenuItemT_FullScreen->trigger();
        QVERIFY(!f.isFullScreen());
        // In the help view Esc first closes it, as "Terug" does; the next one leaves.
        f.FullScreenClick();
        f.HelpClick();
        QTest::keyClick(f.MemoNl, Qt::Key_Escape);
        QVERIFY(f.PanelHelp->isHidden() && !f.PanelCard->isHidden());
        QVERIFY(f.isFullScreen());
        QTest::keyClick(f.PanelCard, Qt::Key_Escape);
        QVERIFY(!f.isFullScreen());
    }

    // The glyphs are drawn for the size and the device pixel ratio asked of them.
    void glyphsAreDrawnAtTheSizeShown() {
        for (TGlyph g : {TGlyph::Restart, TGlyph::Exit, TGlyph::Help}) {
            const QIcon icon = MakeGlyph(g);
            for (double ratio : {1.0, 1.5, 2.0}) {
                const QPixmap p = icon.pixmap(QSize(24, 24), ratio);
                QCOMPARE(p.size(), QSize(qRound(24 * ratio), qRound(24 * ratio)));
                QCOMPARE(p.devicePixelRatio(), ratio);
            }
            // Drawn anew, not the small picture enlarged: a one-pixel step of the small one
            // is two pixels wide in an enlarged copy; the large one has finer edges.
            const QImage small = icon.pixmap(QSize(16, 16), 1.0).toImage();
            const QImage large = icon.pixmap(QSize(32, 32), 1.0).toImage();
            QVERIFY(large != small.scaled(32, 32));
        }
    }

    // The window's size and state outlive the run in [Window]; a file without it keeps
    // its lines while the window stays at its standard size.
    void theWindowPlaceIsKept() {
        {
            TFormFixture fx;
            fx.WriteIni("[Last]\nAnna=1\n");
            TFormVelmora& f = fx.Start();
            f.ShowAsLeft();
            QApplication::processEvents();
            QCOMPARE(f.WindowPlace(), f.StandardPlace());
            f.close();
            QCOMPARE(fx.ReadIni(), QByteArray("[Last]\nAnna=1\n"));
        }
        QByteArray written;
        {
            TFormFixture fx;
            fx.WriteIni("[Last]\nAnna=1\n");
            TFormVelmora& f = fx.Start();
            f.ShowAsLeft();
            QApplication::processEvents();
            f.resize(700, 600);
            QApplication::processEvents();
            f.close();
            written = fx.ReadIni();
            QVERIFY2(written.contains("[Window]\nWidth=700\nHeight=600\nState=0\n"), written);
            QVERIFY(written.startsWith("[Last]\nAnna=1\n"));
        }
        {
            TFormFixture fx;
            fx.WriteIni("[Last]\nAnna=1\n[Window]\nWidth=700\nHeight=590\nState=1\n");
            TFormVelmora& f = fx.Start();
            f.ShowAsLeft();
            QApplication::processEvents();
            QVERIFY(f.isMaximized());
            QCOMPARE(f.WindowPlace().State, TWindowState::Maximised);
            // Its normal size, never shown, is the stored one.
            f.close();
            QVERIFY2(fx.ReadIni().endsWith("[Window]\nWidth=700\nHeight=590\nState=1\n"),
                     fx.ReadIni());
        }
    }

    // Sizes a hand could write: kept between the smallest window and the screen, the
    // window's frame counted.
    void aStoredSizeIsKeptWithinTheScreen_data() {
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<bool>("standard");
        QTest::newRow("too small") << QByteArray("Width=20\nHeight=10\n") << true;
        QTest::newRow("negative") << QByteArray("Width=-700\nHeight=-600\n") << true;
        QTest::newRow("huge") << QByteArray("Width=16000\nHeight=16000\n") << false;
        QTest::newRow("beyond 32 bits") << QByteArray("Width=99999999999\nHeight=7\n") << true;
        QTest::newRow("garbage") << QByteArray("Width=wide\nHeight=\xff\xfe\nState=x\n") << true;
        QTest::newRow("state out of range") << QByteArray("State=-3\n") << true;
    }
    void aStoredSizeIsKeptWithinTheScreen() {
        QFETCH(QByteArray, window);
        QFETCH(bool, standard);
        TFormFixture fx;
        fx.WriteIni("[Last]\nAnna=1\n[Window]\n" + window);
        TFormVelmora& f = fx.Start();
        const QSize least = f.minimumSizeHint();
        f.ShowAsLeft();
        QApplication::processEvents();
        QVERIFY(!f.isMaximized() && !f.isFullScreen());
        const QSize room = f.screen()->availableGeometry().size();
        QVERIFY(f.width() >= least.width() && f.height() >= least.height());
        QVERIFY(f.width() <= std::max(least.width(), room.width()));
        QVERIFY(f.height() <= std::max(least.height(), room.height()));
        if (standard) QCOMPARE(f.size(), least);
        QVERIFY(f.LayoutScale() >= 1.0);
        // With its frame: the score strip and the step buttons at its bottom stay on the
        // screen, and a size larger than the screen takes all the room the frame leaves.
        const QRect area = f.screen()->availableGeometry();
        QVERIFY2(area.contains(f.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(f.frameGeometry().x())
                                .arg(f.frameGeometry().y())
                                .arg(f.frameGeometry().width())
                                .arg(f.frameGeometry().height())));
        if (!standard) QCOMPARE(f.frameGeometry().size(), area.size());
    }
};

VELMORA_FORM_TEST_MAIN(WindowScaleTest)
#include "WindowScaleTest.moc"
