// Cards that move: a move made by clicks, taken back and made again slides the card from
// its place to the empty place while the table has changed already; a click or a key ends
// the slide at once; with motion off, or a table that changes more than one card, nothing
// slides; the choice is kept in the settings file.
#include <QCheckBox>

#include "engine/Rules.h"
#include "support/ProgramFixture.h"
#include "view/CardSlide.h"

using namespace velmora;
using namespace velmora::test;

class CardSlideTest : public QObject {
    Q_OBJECT

    // The window of game 1 shown, its aces chosen; the first legal move.
    static TMove StartShown(TProgram& p, const QByteArray& ini = {}) {
        TFormVelmora& f = p.Run(ini.isEmpty() ? QByteArray("[Last]\nAnna=1\n") : ini);
        // Slides that last while the test looks at them, however slow the machine.
        f.SlideTime = 60000;
        f.show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&f)); }();
        p.ChooseAces(0, 2);
        return LegalMoves(f.Game).front();
    }

    static bool Sliding(TFormVelmora& f) {
        return f.CardSlide && f.CardSlide->Running() && f.CardSlide->Card()->isVisible();
    }

    // The picture slides between the two places of the move: at its start it lies on the
    // place the card left (or between the two), and the place the card goes to is covered.
    static void CheckSlideOf(TFormVelmora& f, TPlace from, TPlace to) {
        QVERIFY(Sliding(f));
        const QPoint start = f.Table.PanelAt(from)->mapTo(&f, QPoint(0, 0));
        const QPoint end = f.Table.PanelAt(to)->mapTo(&f, QPoint(0, 0));
        const QPoint at = f.CardSlide->Card()->pos();
        QVERIFY(at.x() >= std::min(start.x(), end.x()) && at.x() <= std::max(start.x(), end.x()));
        QVERIFY(at.y() >= std::min(start.y(), end.y()) && at.y() <= std::max(start.y(), end.y()));
        QCOMPARE(f.CardSlide->Cover()->pos(), end);
        QVERIFY(f.CardSlide->Cover()->isVisible());
    }

private slots:
    void aMoveSlidesAndAClickEndsIt() {
        TProgram p;
        const TMove m = StartShown(p);
        TFormVelmora& f = *p.Form;
        const TCell card = p.CellAt(m.From);
        p.Left(m.From);
        p.Left(m.To);
        // The model changed at once; only the picture follows.
        QCOMPARE(p.CellAt(m.To), card);
        QVERIFY(p.CellAt(m.From).IsEmpty());
        CheckSlideOf(f, m.From, m.To);
        // A click anywhere ends it, the card at its place.
        QTest::mouseClick(f.LabelPoints, Qt::LeftButton);
        QVERIFY(!f.CardSlide->Running());
        QVERIFY(f.CardSlide->Card()->isHidden());
        QVERIFY(f.CardSlide->Cover()->isHidden());

        // Taken back: the card slides back to where it came from; a key ends it.
        f.MenuItemT_UndoMove->trigger();
        QCOMPARE(p.CellAt(m.From), card);
        CheckSlideOf(f, m.To, m.From);
        QTest::keyClick(f.PanelCard, Qt::Key_Right);
        QVERIFY(!f.CardSlide->Running());
        QVERIFY(f.CardSlide->Card()->isHidden());

        // Made again, and left alone: the slide ends by itself.
        f.SlideTime = 150;
        f.MenuItemT_RedoMove->trigger();
        CheckSlideOf(f, m.From, m.To);
        QTRY_VERIFY(!f.CardSlide->Running());
        QVERIFY(f.CardSlide->Card()->isHidden());
        QVERIFY(f.CardSlide->Cover()->isHidden());
    }

    // A restart changes every place: nothing slides.
    void aNewTableSlidesNothing() {
        TProgram p;
        const TMove m = StartShown(p);
        TFormVelmora& f = *p.Form;
        p.Left(m.From);
        p.Left(m.To);
        f.CardSlide->Finish();
        f.RestartClick();
        QVERIFY(!f.CardSlide->Running());
        p.ChooseAces(0, 2);
        QVERIFY(!f.CardSlide->Running());
    }

    // The last move of a win: after its message, the cards lifted in a wave over the table,
    // until a click; with motion off, nothing.
    void aWinIsCelebratedUntilAClick_data() {
        QTest::addColumn<bool>("motion");
        QTest::newRow("motion") << true;
        QTest::newRow("no motion") << false;
    }
    void aWinIsCelebratedUntilAClick() {
        QFETCH(bool, motion);
        TProgram p;
        TFormVelmora& f = p.Run(motion ? QByteArray() : QByteArray("[Options]\nMotion=0\n"));
        f.CelebrationTime = 60000;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        LoadAlmostSolved(f, 5);
        QVERIFY(f.CardWave == nullptr || !f.CardWave->Running());
        p.Left(TPlace::At(12, 0));
        p.Left(TPlace::At(11, 0));
        QVERIFY(p.Messages.last().contains(QStringLiteral("100 punten")));
        if (!motion) {
            QVERIFY(f.CardWave == nullptr || !f.CardWave->Running());
            return;
        }
        QVERIFY(f.CardWave->Running());
        QVERIFY(f.CardWave->isVisible());
        QCOMPARE(f.CardWave->geometry(),
                 QRect(f.PanelCard->mapTo(&f, QPoint(0, 0)), f.PanelCard->size()));
        QTest::mouseClick(f.LabelPoints, Qt::LeftButton);
        QVERIFY(!f.CardWave->Running());
        QVERIFY(f.CardWave->isHidden());
    }

    // Motion off in the settings dialog: moves jump, and the file keeps the choice.
    void motionOffSlidesNothing() {
        TProgram p;
        const TMove m = StartShown(p);
        TFormVelmora& f = *p.Form;
        QVERIFY(OptionMotion);
        p.OnNextModal([](QWidget*) {
            QTest::mouseClick(OptionForm->CheckBoxBeweging, Qt::LeftButton);
            QTest::mouseClick(OptionForm->BitBtn1, Qt::LeftButton);
        });
        f.MenuItemSettings->trigger();
        QVERIFY(!OptionMotion);
        QVERIFY(p.ReadIni().contains("Motion=0"));
        p.Left(m.From);
        p.Left(m.To);
        QVERIFY(!p.CellAt(m.To).IsEmpty());
        QVERIFY(!Sliding(f));
    }
};

VELMORA_TEST_MAIN(CardSlideTest)
#include "CardSlideTest.moc"
