// The hint and "can it still be won?" on tables the game has passed through: a lost game
// says so with its points whatever was played before, the hint keeps off the tables passed
// (the first table of play among them), and "can it still be won?" keeps off none. A hint on
// a lost game with a move open marks the first move of the line to its most points. While a
// search runs the strip says so under the busy pointer; a hint with no win found in its time
// still marks the move to the most points found, and a win found by W is the hint's line.
#include <QAction>
#include <QClipboard>
#include <QTest>

#include <random>
#include <string>
#include <vector>

#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "engine/TableKey.h"
#include "solver/Hint.h"
#include "solver/HintRun.h"
#include "solver/Position.h"
#include "support/FormFixture.h"
#include "support/HintSupport.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// A table of our own on the window, as the first table of play: a move made on it puts it
// among the tables passed.
void LoadTable(TFormVelmora& f, const TGame& table) {
    f.NewGame(0);
    f.Game.Board = table.Board;
    f.Game.Gaps = table.Gaps;
    f.Game.AceSuits = table.AceSuits;
    f.Game.CardPlaces = table.CardPlaces;
    PaintAndScore(f);
}

// Near the end of a win of game 1 (diamonds, then spades).
TGame NearTheEndOfGameOne() {
    return TableOfRows(
        {
            "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --",
            "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS KS",
            "2H 3H 4H 5H 6H 7H 8H 9H TH JH TS JS QS",
            "2C 3C 4C 5C 6C 7C KC 7H 8H 9H TH JH QH",
            "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --",
            "2S 3S 4S 5S 6S 7S 8S 9S 8C -- -- -- --",
            "2H 3H 4H 5H 6H KH 9C TC JC QC -- QH KH",
            "2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC --",
        },
        "DSHCDSHC");
}

TMove MoveOf(int fromCol, int fromRow, int toCol, int toRow) {
    return TMove{TPlace::At(fromCol, fromRow), TPlace::At(toCol, toRow)};
}

void Play(TFormFixture& fx, TMove m) {
    fx.Left(m.From);
    fx.Left(m.To);
}

TKey KeyAfter(TGame table, TMove m) {
    MoveCardInModel(table, m.From, FindTarget(table, m.From, m.To));
    return TableKey(table);
}

// The strip's line while a search runs, and whether the busy pointer is over the window.
QString SearchLine(const TFormVelmora& f) {
    const auto* line = f.findChild<TLabel*>(QStringLiteral("LabelHintSearch"));
    return line != nullptr && !line->isHidden() ? line->Caption() : QString();
}

bool Busy(const TFormVelmora& f) {
    return f.testAttribute(Qt::WA_SetCursor) && f.cursor().shape() == Qt::BusyCursor;
}

// The move the hint marked: the card, and the place it goes to.
TMove Hinted(const TFormVelmora& f) {
    return TMove{f.MarkPlaces[0], f.MarkPlaces[1]};
}

}  // namespace

class HintVerdictTest : public QObject {
    Q_OBJECT

private slots:
    void hintOnALostGameSaysSoWithItsPoints();
    void showingTheWayPlaysNoLostLine();
    void hintKeepsOffTheFirstTableOfPlay();
    void canWinKeepsOffNoTablePassed();
    void aSearchShowsInTheStripUntilItEnds();
    void anUndecidedHintMarksTheMoveToTheMostPointsFound();
    void aWinFoundByCanWinIsTheLineTheHintFollows();
};

void HintVerdictTest::hintOnALostGameSaysSoWithItsPoints() {
    struct Case {
        bool dutch;
        QString noWin;     // %1 the most points
        QString atLeast;   // %1 the best points found
        QString lostMove;  // beside the move marked
    };
    const Case cases[] = {
        {true,
         QStringLiteral(
             "Dit spel is niet meer te winnen.\rU kunt in totaal hoogstens %1 punten halen."),
         QStringLiteral(
             "Dit spel is niet meer te winnen.\rU kunt in totaal minstens %1 punten halen "
             "(het zoeken had geen tijd om het hoogste aantal uit te rekenen)."),
         QStringLiteral("De gemarkeerde zet leidt tot die punten.")},
        {false,
         QStringLiteral("This game can no longer be won.\rYou can reach at most %1 points in all."),
         QStringLiteral(
             "This game can no longer be won.\rYou can reach at least %1 points in all (the "
             "search had no time to work out the most)."),
         QStringLiteral("The marked move leads to those points.")},
    };
    // After 80 random moves, lost with moves still open; its most points take far more
    // tables than the budget.
    std::mt19937_64 rng(79);
    const TPlayRecord lostOpen = RandomPosition(rng, 80);
    const TGame lostTable = std::get<TGame>(ReplayRecord(lostOpen));
    QVERIFY(!LegalMoves(lostTable).empty());
    TKeySet passed = PositionTables(lostOpen);
    passed.erase(TableKey(lostTable));
    const THintResult found = FindHint(lostTable, StatesBudget(3000), nullptr, passed);
    QCOMPARE(found.Verdict, TVerdict::NotWinnable);
    QVERIFY(found.Moves.size() >= 2);
    // Game 3 with the Ace of clubs and then the Ace of hearts, played to its end.
    const std::vector<std::array<int, 4>> toTheEnd = {
        {7, 5, 6, 6},  {0, 4, 7, 0},  {9, 3, 12, 2}, {3, 3, 9, 3},  {1, 7, 8, 7},
        {1, 4, 2, 2},  {6, 1, 3, 3},  {5, 2, 1, 7},  {2, 0, 6, 1},  {8, 4, 4, 4},
        {7, 2, 4, 3},  {8, 0, 0, 4},  {0, 5, 8, 4},  {1, 6, 12, 4}, {8, 2, 1, 4},
        {11, 3, 8, 0}, {6, 2, 11, 3}, {2, 5, 0, 5},  {7, 7, 2, 5},  {0, 6, 7, 7},
        {2, 4, 0, 6},  {0, 2, 2, 4},  {3, 1, 1, 6},  {10, 2, 3, 1}, {9, 2, 0, 2}};
    for (const Case& c : cases) {
        TFormFixture fx;
        fx.WriteIni(c.dutch ? "[Options]\nLang=1\n" : "[Options]\nLang=0\n");
        TFormVelmora& f = fx.Start();
        f.HintBudget = StatesBudget(3000);

        // Pasted: every move of the position is a table passed. A move is still open, so the
        // first move of the line to those points is marked, as a win's is, and said.
        QApplication::clipboard()->setText(QString::fromStdString(PlayRecordText(lostOpen)));
        f.MenuItemT_PastePosition->trigger();
        QCOMPARE(f.Record.Moves.size(), lostOpen.Moves.size());
        f.HintClick();
        WAIT_FOR_SEARCH(f);
        QCOMPARE(fx.Errors, QStringList());
        const QString lostSaid = c.atLeast.arg(found.Points) + QLatin1Char('\r') + c.lostMove;
        QCOMPARE(fx.Messages.last(), lostSaid);
        QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
        QCOMPARE(Hinted(f), found.Moves[0]);
        QVERIFY(FindTarget(lostTable, f.MarkPlaces[0], f.MarkPlaces[1]) >= 0);
        // A click on the place marked makes the move; the next hint is the line's next move,
        // at once, said the same way.
        fx.Left(f.MarkPlaces[1]);
        QCOMPARE(f.Record.Moves.back(), found.Moves[0]);
        const qsizetype said = fx.Messages.size();
        f.HintClick();
        QVERIFY(!f.HintSearch->Running());
        QCOMPARE(fx.Messages.size(), said + 1);
        QCOMPARE(fx.Messages.last(), lostSaid);
        QCOMPARE(Hinted(f), found.Moves[1]);

        f.NewGame(3);
        fx.Left(TPlace::At(4, 3));
        fx.Left(TPlace::At(12, 2));
        for (const auto& m : toTheEnd) Play(fx, MoveOf(m[0], m[1], m[2], m[3]));
        QCOMPARE(f.Record.Moves.size(), toTheEnd.size());
        QCOMPARE(f.LabelPoints->Caption(), QStringLiteral("13"));
        QVERIFY(LegalMoves(f.Game).empty());
        f.ClearAllMarks();
        f.HintClick();
        WAIT_FOR_SEARCH(f);
        QCOMPARE(fx.Errors, QStringList());
        QCOMPARE(fx.Messages.last(), c.noWin.arg(13));
        QVERIFY(!f.MarkActive[0] && !f.MarkActive[1]);
    }
}

void HintVerdictTest::showingTheWayPlaysNoLostLine() {
    // The way goes to a win: on a lost table it stops after the search, with the hint's
    // message and its move marked, and plays none of the line to the most points.
    std::mt19937_64 rng(79);
    const TPlayRecord lostOpen = RandomPosition(rng, 80);
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    f.HintBudget = StatesBudget(3000);
    f.ShowWayTime = 20;
    QApplication::clipboard()->setText(QString::fromStdString(PlayRecordText(lostOpen)));
    f.MenuItemT_PastePosition->trigger();
    const std::size_t made = f.Record.Moves.size();
    fx.Messages.clear();
    f.MenuItemT_ShowWay->trigger();
    QVERIFY(f.ShowingWay());
    QTRY_VERIFY_WITH_TIMEOUT(!f.ShowingWay(), 300000);
    QCOMPARE(fx.Errors, QStringList());
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY2(fx.Messages[0].endsWith(QStringLiteral("De gemarkeerde zet leidt tot die punten.")),
             qPrintable(fx.Messages[0]));
    QCOMPARE(f.Record.Moves.size(), made);
    QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
}

void HintVerdictTest::hintKeepsOffTheFirstTableOfPlay() {
    // Near the end of a win of game 1 (diamonds, then spades), a move aside: 9C from 7,7 to
    // 9,5. A search from there alone answers with the move back; the hint goes on without it.
    const TGame first = NearTheEndOfGameOne();
    const TMove aside = MoveOf(7, 7, 9, 5);
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    LoadTable(f, first);
    Play(fx, aside);
    QCOMPARE(f.Record.Moves.size(), std::size_t{1});
    const TGame table = f.Game;
    const THintResult alone = FindHint(table, StatesBudget(200'000));
    QCOMPARE(alone.Verdict, TVerdict::Winnable);
    QVERIFY(KeyAfter(table, alone.Moves[0]) == TableKey(first));

    f.HintBudget = StatesBudget(200'000);
    f.HintClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Errors, QStringList());
    QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
    QVERIFY(FindTarget(table, f.MarkPlaces[0], f.MarkPlaces[1]) >= 0);
    QVERIFY(KeyAfter(table, Hinted(f)) != TableKey(first));
}

void HintVerdictTest::canWinKeepsOffNoTablePassed() {
    // Near the end of a win of game 2 (hearts, then clubs), a move aside: TS from 8,3 to
    // 9,2. Every win from there takes it back first, to the table passed.
    const TGame first = TableOfRows(
        {
            "2H 3H 4H 5H 6H 7H JS QS KS -- -- TC JC",
            "2C 3C 4C 5C 6C 7S 8S 6H 7H 8H 9H TH KC",
            "2D 3D 4D 5D 6D 7D 8H 9H 9S -- JS QS KS",
            "2S 3S 4S 5S 6S 7S 8S 9S TS -- JH QH KH",
            "2H 3H 4H 5H 8D 9D TD JD QD KD -- -- 7C",
            "2C 3C 4C 5C 6C 7C 8C 9C 8C 9C TC JC QC",
            "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD TS",
            "2S 3S 4S 5S 6S TH JH QH KH -- QC KC --",
        },
        "HCDSHCDS");
    const TMove aside = MoveOf(8, 3, 9, 2);
    const TMove back{aside.To, aside.From};
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    LoadTable(f, first);
    Play(fx, aside);
    const TGame table = f.Game;
    {
        // Lost only while keeping off the table passed.
        THintRun avoiding(table, std::size_t{64} << 20, TKeySet{TableKey(first)});
        QCOMPARE(avoiding.Search(600, 1'000'000, 0, nullptr).Verdict, TVerdict::NotWinnable);
    }
    f.HintBudget = StatesBudget(1'000'000);
    f.CanWinClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Messages, QStringList{QStringLiteral("Ja, dit spel is nog te winnen.")});
    // The hint too gives the win, through the table passed, not "lost".
    f.HintClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Messages.size(), 1);
    QCOMPARE(fx.Errors, QStringList());
    QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
    QCOMPARE(Hinted(f), back);
}

void HintVerdictTest::aSearchShowsInTheStripUntilItEnds() {
    struct Case {
        bool dutch;
        QString hint, canWin;
    };
    const Case cases[] = {
        {true, QStringLiteral("Zoeken naar een tip…"), QStringLiteral("Zoeken naar winst…")},
        {false, QStringLiteral("Searching for a hint…"), QStringLiteral("Searching for a win…")},
    };
    for (const Case& c : cases) {
        TFormFixture fx;
        fx.WriteIni(c.dutch ? "[Options]\nLang=1\n[Last]\nAnna=29\n"
                            : "[Options]\nLang=0\n[Last]\nAnna=29\n");
        TFormVelmora& f = fx.Start();
        fx.ChooseAces(0, 2);
        f.HintBudget = StatesBudget(3000);
        QCOMPARE(SearchLine(f), QString());
        QVERIFY(!Busy(f));

        // The answer reaches the window only through its event loop: until then it searches.
        f.HintClick();
        QCOMPARE(SearchLine(f), c.hint);
        QVERIFY(Busy(f));
        // Under the points and the moves, left of the marking tools, inside the strip.
        const auto* line = f.findChild<TLabel*>(QStringLiteral("LabelHintSearch"));
        QCOMPARE(line->parentWidget(), f.PanelAction);
        QVERIFY(f.PanelAction->rect().contains(line->geometry()));
        for (QWidget* w : {static_cast<QWidget*>(f.LabelPoints),
                           static_cast<QWidget*>(f.LabelMoves), static_cast<QWidget*>(f.Bevel)})
            QVERIFY(!line->geometry().intersects(w->geometry()));
        WAIT_FOR_SEARCH(f);
        QCOMPARE(fx.Messages.size(), 1);
        QCOMPARE(SearchLine(f), QString());
        QVERIFY(!Busy(f));

        // W's line, in the language switched to while it searches; a click on the table stops
        // the search, and the line and the pointer go with it.
        f.CanWinClick();
        QCOMPARE(SearchLine(f), c.canWin);
        if (c.dutch) {
            f.SetEnglishTexts();
            QCOMPARE(SearchLine(f), QStringLiteral("Searching for a win…"));
        } else {
            f.SetDutchTexts();
            QCOMPARE(SearchLine(f), QStringLiteral("Zoeken naar winst…"));
        }
        QVERIFY(Busy(f));
        fx.Left(LegalMoves(f.Game).front().From);
        QVERIFY(!f.HintSearch->Running());
        QCOMPARE(SearchLine(f), QString());
        QVERIFY(!Busy(f));
        QTest::qWait(50);  // the stopped search's answer, if it comes, says nothing
        QCOMPARE(fx.Messages.size(), 1);
    }
}

void HintVerdictTest::anUndecidedHintMarksTheMoveToTheMostPointsFound() {
    struct Case {
        bool dutch;
        QString noWin;  // %1 the points of the move
        QString searchW;
        QString aces;  // the start of the message of the aces
    };
    const Case cases[] = {
        {true, QStringLiteral("Geen winst gevonden in die tijd: deze zet leidt tot %1 punten."),
         QStringLiteral(" Druk op W om "), QStringLiteral("Tip: klik eerst op ")},
        {false, QStringLiteral("No win found in that time: this move leads to %1 points."),
         QStringLiteral(" Press W to search for "), QStringLiteral("Hint: click first ")},
    };
    for (const Case& c : cases) {
        // Before the ace column: the aces of the most points found, the first one marked.
        TFormFixture fx;
        fx.WriteIni(c.dutch ? "[Options]\nLang=1\n[Last]\nAnna=29\n"
                            : "[Options]\nLang=0\n[Last]\nAnna=29\n");
        TFormVelmora& f = fx.Start();
        f.HintBudget = StatesBudget(3000);
        const THintResult aces = FindHint(f.Game, f.HintBudget);
        QCOMPARE(aces.Verdict, TVerdict::Unknown);
        f.HintClick();
        WAIT_FOR_SEARCH(f);
        QCOMPARE(fx.Messages.size(), 1);
        QVERIFY2(fx.Messages[0].startsWith(c.aces), qPrintable(fx.Messages[0]));
        QVERIFY2(fx.Messages[0].contains(QLatin1Char('\r') + c.noWin.arg(aces.Points) +
                                         QLatin1Char('\r')),
                 qPrintable(fx.Messages[0]));
        QVERIFY(f.MarkActive[0]);
        QCOMPARE(f.MarkPlaces[0], aces.Aces[0]);

        // In play, with tables to search and with none (the best found is then the table
        // itself): a move is marked all the same, as a win's is, with the points it leads to
        // and how W searches on.
        fx.ChooseAces(0, 2);
        for (std::uint64_t states : {std::uint64_t{3000}, std::uint64_t{0}}) {
            fx.Messages.clear();
            f.ClearAllMarks();
            f.HintBudget = StatesBudget(states);
            const THintResult best = FindHint(f.Game, f.HintBudget);
            QCOMPARE(best.Verdict, TVerdict::Unknown);
            QVERIFY(!best.Moves.empty());
            f.HintClick();
            WAIT_FOR_SEARCH(f);
            QCOMPARE(fx.Errors, QStringList());
            QCOMPARE(fx.Messages.size(), 1);
            QVERIFY2(fx.Messages[0].startsWith(c.noWin.arg(best.Points) + QLatin1Char('\r')),
                     qPrintable(fx.Messages[0]));
            QVERIFY2(fx.Messages[0].contains(c.searchW), qPrintable(fx.Messages[0]));
            QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
            QCOMPARE(Hinted(f), best.Moves[0]);
            // A click on the place marked makes the move.
            const std::size_t made = f.Record.Moves.size();
            fx.Left(f.MarkPlaces[1]);
            QCOMPARE(f.Record.Moves.size(), made + 1);
            QCOMPARE(f.Record.Moves.back(), best.Moves[0]);
        }
    }
}

void HintVerdictTest::aWinFoundByCanWinIsTheLineTheHintFollows() {
    const TGame table = NearTheEndOfGameOne();
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    LoadTable(f, table);
    f.HintBudget = StatesBudget(200'000);
    const THintResult win = FindHint(table, f.HintBudget);
    QCOMPARE(win.Verdict, TVerdict::Winnable);
    f.CanWinClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Messages, QStringList{QStringLiteral("Ja, dit spel is nog te winnen.")});
    // The hint is the win's first move at once, with no search, and so on along it.
    for (std::size_t i = 0; i < 3 && i < win.Moves.size(); ++i) {
        f.HintClick();
        QVERIFY(!f.HintSearch->Running());
        QCOMPARE(Hinted(f), win.Moves[i]);
        fx.Left(f.MarkPlaces[1]);
    }
    QCOMPARE(fx.Messages.size(), 1);
}

VELMORA_FORM_TEST_MAIN(HintVerdictTest)
#include "HintVerdictTest.moc"
