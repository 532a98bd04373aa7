// "Show the way": the hint's line played by itself to the win, each step marked first; a key
// or a click stops it; the deal it plays counts in no statistics and earns no best score; the
// strip says so while it runs; the item stands after the hint's items in both languages.
#include "support/ProgramFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The table of LoadAlmostSolved with row 1 as row 0: two Kings wait to step left into the
// empty place before them, and then the game is won.
void LoadTwoMovesFromTheWin(TFormVelmora& f, int game) {
    LoadAlmostSolved(f, game);
    TGame& g = f.Game;
    std::swap(g.Board[11][1], g.Board[12][1]);
    g.Gaps[1] = TPlace::At(11, 1);
    const auto aces = g.AceSuits;
    const auto gaps = g.Gaps;
    ClearCardIndex(g);
    g.AceSuits = aces;
    g.Gaps = gaps;
    for (int r = 0; r < RowCount; ++r)
        for (int c = 0; c < ColCount; ++c)
            if (!g.Board[c][r].IsEmpty()) IndexCard(g, TPlace::At(c, r));
    PaintAndScore(f);
    // Shown, as the window's keys reach only a window on the screen.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
}

}  // namespace

class ShowWayTest : public QObject {
    Q_OBJECT

private slots:
    void theItemFollowsTheHintsInBothLanguages() {
        TProgram p;
        TFormVelmora& f = p.Run();
        QCOMPARE(f.MenuItemT_ShowWay->text(), QStringLiteral("Sp&eel het voor"));
        QCOMPARE(f.MenuItemT_ShowWay->shortcut(), QKeySequence(Qt::Key_D));
        p.Language(1);
        QCOMPARE(f.MenuItemT_ShowWay->text(), QStringLiteral("Sho&w the way"));
        QCOMPARE(f.PanelShowWay->Caption(), QStringLiteral("Showing the way (not counted)"));
        p.Language(0);
        QCOMPARE(f.PanelShowWay->Caption(), QStringLiteral("Speelt het voor (telt niet mee)"));
    }

    // Shown to its end: the end's message as ever, and neither statistics nor a best score.
    void theWayIsShownToTheWinAndCountsNothing() {
        TProgram p;
        TFormVelmora& f = p.Run(QByteArray("[Last]\nAnna=5\n"));
        f.ShowWayTime = 20;
        LoadTwoMovesFromTheWin(f, 5);
        const QByteArray before = p.ReadIni();
        QTest::keyClick(f.PanelCard, Qt::Key_D);
        QVERIFY(f.ShowingWay());
        QVERIFY(!f.PanelShowWay->isHidden());
        QTRY_VERIFY(!f.ShowingWay());
        QCOMPARE(Score(f.Game).Points, 100);
        QCOMPARE(f.Record.Moves.size(), std::size_t(2));
        QVERIFY(p.Messages.last().contains(QStringLiteral("100 punten")));
        QVERIFY(f.PanelShowWay->isHidden());
        const QByteArray after = p.ReadIni();
        QVERIFY2(!after.contains("[Statistics"), after.constData());
        QVERIFY2(!after.contains("[5]") && !after.contains("[Anna5]"), after.constData());
        QCOMPARE(WithoutStatistics(after), WithoutStatistics(before));
    }

    // Each step is marked before it is made; a key stops the way at once, and the moves it
    // made count for nothing either.
    void aKeyStopsTheWay() {
        TProgram p;
        TFormVelmora& f = p.Run(QByteArray("[Last]\nAnna=5\n"));
        f.ShowWayTime = 500;
        LoadTwoMovesFromTheWin(f, 5);
        f.MenuItemT_ShowWay->trigger();
        QTRY_COMPARE(f.Record.Moves.size(), std::size_t(1));
        // The second King marked as a hint marks it: the card selected, its place marked.
        QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
        QCOMPARE(f.MarkPlaces[0], TPlace::At(12, 1));
        QCOMPARE(f.MarkPlaces[1], TPlace::At(11, 1));
        QVERIFY(!f.PanelShowWay->isHidden());
        QTest::keyClick(f.PanelCard, Qt::Key_Right);
        QVERIFY(!f.ShowingWay());
        QVERIFY(f.PanelShowWay->isHidden());
        QTest::qWait(3 * f.ShowWayTime);
        QCOMPARE(f.Record.Moves.size(), std::size_t(1));
        QVERIFY(!p.ReadIni().contains("[Statistics"));
        // A deal counts nothing more once shown: the last move by hand records no best.
        f.ClearAllMarks();
        p.Left(TPlace::At(12, 1));
        p.Left(TPlace::At(11, 1));
        QCOMPARE(Score(f.Game).Points, 100);
        QVERIFY(!p.ReadIni().contains("[Statistics"));
        QVERIFY(!p.ReadIni().contains("[5]"));
    }

    // From the deal: the search finds the way, and the aces are clicked as the way has them,
    // marked first, with none of the hint's messages.
    void fromTheDealTheAcesAreClickedWithoutAWord() {
        TProgram p;
        TFormVelmora& f = p.Run(QByteArray("[Last]\nAnna=1\n"));
        f.ShowWayTime = 50;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(f.PanelCard, Qt::Key_D);
        QVERIFY(f.ShowingWay());
        QTRY_VERIFY_WITH_TIMEOUT(f.Phase() == TPhase::Play, 30000);
        QTest::keyClick(f.PanelCard, Qt::Key_Escape);
        QVERIFY(!f.ShowingWay());
        QCOMPARE(f.Record.Aces.size(), std::size_t(2));
        QVERIFY2(p.Messages.isEmpty(), qPrintable(p.Messages.join(QStringLiteral(" | "))));
        QVERIFY(p.Errors.isEmpty());
    }

    // D again, or a click, stops it too; D then starts it anew. Stopped before its first
    // step, it leaves the deal counted as ever.
    void dStopsAndStartsIt() {
        TProgram p;
        TFormVelmora& f = p.Run(QByteArray("[Last]\nAnna=5\n"));
        f.ShowWayTime = 60000;
        LoadTwoMovesFromTheWin(f, 5);
        QTest::keyClick(f.PanelCard, Qt::Key_D);
        QVERIFY(f.ShowingWay());
        QTest::keyClick(f.PanelCard, Qt::Key_D);
        QVERIFY(!f.ShowingWay());
        // Between two presses the window's loop runs.
        QCoreApplication::processEvents();
        QTest::keyClick(f.PanelCard, Qt::Key_D);
        QVERIFY(f.ShowingWay());
        QTest::mouseClick(f.LabelPoints, Qt::LeftButton);
        QVERIFY(!f.ShowingWay());
        // Stopped before its first step, the way played nothing: the deal played by hand
        // counts as ever.
        QVERIFY(f.Record.Moves.empty());
        f.ClearAllMarks();
        for (const int row : {0, 1}) {
            p.Left(TPlace::At(12, row));
            p.Left(TPlace::At(11, row));
        }
        QCOMPARE(Score(f.Game).Points, 100);
        QVERIFY(p.ReadIni().contains("[Statistics"));
        QVERIFY(p.ReadIni().contains("[5]"));
    }
};

VELMORA_TEST_MAIN(ShowWayTest)
#include "ShowWayTest.moc"
