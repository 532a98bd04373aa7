// The deals played as the window counts them (the first move after the ace column, the end
// shown once, a deal left unfinished by a new deal or a restart, a deal kept at closing and
// counted at its real end once continued, moves taken back, two players, a nameless one) and the statistics dialog in both languages, with
// its clear button behind a question.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <optional>
#include <utility>

#include "engine/Deal.h"
#include "engine/PlayRecord.h"
#include "profile/Statistics.h"
#include "shell/StatisticsU.h"
#include "support/FormFixture.h"
#include "support/PlaySupport.h"
#include "view/RadioGroup.h"

using namespace velmora;
using namespace velmora::test;

namespace {

TDealFigures Figures(const QString& player, std::int32_t game = AllGames) {
    return ReadDealFigures(OpenSettings().Snapshot(), StatisticsSection(player.toStdString()),
                           game);
}

// The points the deals of a sequence must have counted: each ended deal's points at its end,
// each deal left unfinished its points when left, a kept deal left for another kept one its
// points when kept; a deal in play or kept, not yet ended, its points at its first move.
struct TPointsTally {
    struct TDeal {
        int Start = 0;
        int Now = 0;
    };
    int Counted = 0;
    std::optional<TDeal> InPlay;
    std::optional<TDeal> Kept;
    void Leave() {
        if (InPlay) Counted += InPlay->Now;
        InPlay.reset();
    }
    // The window closed: the deal in play is kept, in place of the one kept before.
    void Keep() {
        if (!InPlay) return;
        if (Kept) Counted += Kept->Now;
        Kept = InPlay;
        InPlay.reset();
    }
    int Total() const { return Counted + (InPlay ? InPlay->Start : 0) + (Kept ? Kept->Start : 0); }
};

// Game 3 dealt and played by clicks as its win goes, its aces and then moves of its win.
bool PlayGameThree(TFormFixture& fx, std::size_t from, std::size_t to) {
    TFormVelmora& f = *fx.Form;
    const auto read = ReadPlayRecord(WonGameThree());
    if (!std::holds_alternative<TPlayRecord>(read)) return false;
    const TPlayRecord& won = std::get<TPlayRecord>(read);
    if (from == 0) {
        f.NewGame(3);
        for (const TPlayedAce& ace : won.Aces) fx.Left(ace.Place);
    }
    for (std::size_t i = from; i < to; ++i) {
        fx.Left(won.Moves[i].From);
        fx.Left(won.Moves[i].To);
    }
    return f.Record.Moves.size() == to;
}

// Game 7 laid out with a King directly left of each ace in the last column: its ace column
// completed, every empty place is blocked, and the deal is over without a move.
bool OverAtItsAces(TFormFixture& fx) {
    TFormVelmora& f = *fx.Form;
    f.NewGame(7);
    TBoard& b = f.Game.Board;
    for (int row = 0; row < RowCount; ++row)
        for (const auto& [col, rank] : {std::pair{12, AceRank}, std::pair{11, KingRank}}) {
            if (b[col][row].Rank == rank) continue;
            bool swapped = false;
            for (int c = 0; c < ColCount && !swapped; ++c)
                for (int r = 0; r < RowCount && !swapped; ++r) {
                    const bool placed = (c == 12 || c == 11) && r < row;
                    if (placed || (c == col && r == row) || b[c][r].Rank != rank ||
                        (c >= 11 && r == row))
                        continue;
                    std::swap(b[c][r], b[col][row]);
                    swapped = true;
                }
        }
    f.Game.DealtBoard = b;
    IndexBoard(f.Game);
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col)
            f.PaintCell(TPlace::At(col, row), f.Game.Cell(TPlace::At(col, row)));
    fx.ChooseAces(0, 2);
    return Score(f.Game).Over && f.Record.Moves.empty();
}

int PointsShown(const TFormVelmora& f) {
    return f.LabelPoints->Caption().toInt();
}

// One step of a sequence, as a player makes it on the window.
bool Step(TFormFixture& fx, char step, TPointsTally& tally) {
    const bool closes = step == 'C' || step == 'b' || step == 'a' || step == '-';
    if (closes) tally.Keep();
    if (step != 'U' && step != 'm' && step != 'g' && !closes) tally.Leave();
    if (step == 'K') tally.InPlay = std::exchange(tally.Kept, std::nullopt);
    const bool done = [&] {
        TFormVelmora& f = *fx.Form;
        const auto win = [&](int game) {
            f.NewGame(game);
            LoadAlmostSolved(f, game);
            fx.Left(TPlace::At(12, 0));
            fx.Left(TPlace::At(11, 0));
            return f.LabelPoints->Caption() == QLatin1String("100");
        };
        const auto restartAs = [&](const QString& player) {
            f.close();
            fx.Start(player);
            return true;
        };
        switch (step) {
            case 'W':  // a won deal of game 9
                return win(9);
            case '0':  // a won random deal
                return win(0);
            case 'L': {  // a deal of game 5 played to an end that is no win
                f.NewGame(5);
                return PlayToTheEnd(fx) && f.LabelPoints->Caption() != QLatin1String("100");
            }
            case 'A':  // game 7's aces, no move
                f.NewGame(7);
                fx.ChooseAces(0, 2);
                return true;
            case 'M': {  // game 7's aces and one move: the deal in play
                f.NewGame(7);
                fx.ChooseAces(0, 2);
                const TMove m = LegalMoves(f.Game).at(0);
                fx.Left(m.From);
                fx.Left(m.To);
                return f.History.UndoCount() == 1;
            }
            case 'G':  // game 3 played to one move before its win: the deal in play
                return PlayGameThree(fx, 0, 183);
            case 'g':  // the last move of game 3's win
                return PlayGameThree(fx, 183, 184) && PointsShown(f) == 100;
            case 'X':  // a deal over at its ace column, without a move
                return OverAtItsAces(fx);
            case 'K':  // "Continue the last position"
                f.MenuItemT_ContinuePosition->trigger();
                return !f.Record.Moves.empty();
            case 'm': {  // one more move in the deal on the table
                const TMove m = LegalMoves(f.Game).at(0);
                fx.Left(m.From);
                fx.Left(m.To);
                return true;
            }
            case 'S':  // the desktop session ending: the window's closing work, the window stays
                f.FormClose();
                return true;
            case 'U': {  // the last move taken back and made again by clicks
                const TMove m = f.Record.Moves.back();
                f.UndoMoveClick();
                fx.Left(m.From);
                fx.Left(m.To);
                return true;
            }
            case 'N':  // a new deal, as the game choice deals it
                f.NewGame(8);
                return true;
            case 'R':
                f.SpeedButtonRestart->click();
                return true;
            case 'C':  // the window closed, and the program started again
                return restartAs(PlayerName);
            case 'b':
                return restartAs(QStringLiteral("Bob"));
            case 'a':
                return restartAs(QStringLiteral("Anna"));
            case '-':
                return restartAs(QString());
        }
        return false;
    }();
    const TFormVelmora& f = *fx.Form;
    switch (step) {
        case 'W':
        case '0':
        case 'L':
            tally.Counted += PointsShown(f);
            break;
        case 'g':  // the end of a deal counted already counts nothing
            if (tally.InPlay) tally.Counted += PointsShown(f);
            tally.InPlay.reset();
            break;
        case 'M':
            tally.InPlay = TPointsTally::TDeal{PointsShown(f), PointsShown(f)};
            break;
        case 'G': {  // its points at its first move, and now
            const TGame first = std::get<TGame>(ReplayRecord([&] {
                TPlayRecord r = f.Record;
                r.Moves.resize(1);
                r.Cards.resize(1);
                r.Lines.clear();
                return r;
            }()));
            tally.InPlay = TPointsTally::TDeal{Score(first).Points, PointsShown(f)};
            break;
        }
        case 'U':  // an ended deal is counted already
        case 'm':
            if (tally.InPlay) tally.InPlay->Now = PointsShown(f);
            break;
    }
    return done;
}

}  // namespace

class StatisticsTest : public QObject {
    Q_OBJECT
private slots:
    void sequencesGiveTheirCounts_data();
    void sequencesGiveTheirCounts();
    void theMenuItemOpensTheDialog();
    void dialogShowsTheFiguresInBothLanguages();
    void aFileWithoutThemShowsNothingPlayed();
    void clearAsksFirstAndClearsOnlyTheOwn();
    void aNamelessPlayerHasNoColumnToClear();
    void everyGameCountedHasItsRowAndIsCleared();
};

void StatisticsTest::sequencesGiveTheirCounts_data() {
    QTest::addColumn<QByteArray>("steps");
    // Played, won, current run, longest run: Anna's and all players'.
    QTest::addColumn<QList<int>>("anna");
    QTest::addColumn<QList<int>>("all");
    QTest::addColumn<int>("randomPlayed");
    QTest::newRow("a win") << QByteArray("W") << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1}
                           << 0;
    QTest::newRow("a loss") << QByteArray("L") << QList<int>{1, 0, 0, 0} << QList<int>{1, 0, 0, 0}
                            << 0;
    QTest::newRow("wins, a loss, a win")
        << QByteArray("WWLW") << QList<int>{4, 3, 1, 2} << QList<int>{4, 3, 1, 2} << 0;
    QTest::newRow("a deal in play counts as played")
        << QByteArray("WM") << QList<int>{2, 1, 1, 1} << QList<int>{2, 1, 1, 1} << 0;
    QTest::newRow("left by a new deal")
        << QByteArray("WMN") << QList<int>{2, 1, 0, 1} << QList<int>{2, 1, 0, 1} << 0;
    QTest::newRow("left by a restart")
        << QByteArray("WMR") << QList<int>{2, 1, 0, 1} << QList<int>{2, 1, 0, 1} << 0;
    QTest::newRow("kept by closing the window: played, not ended")
        << QByteArray("WMC") << QList<int>{2, 1, 1, 1} << QList<int>{2, 1, 1, 1} << 0;
    QTest::newRow("kept, continued and won: one deal, won")
        << QByteArray("GCKg") << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1} << 0;
    QTest::newRow("kept, continued and left: one deal, not won")
        << QByteArray("WGCKN") << QList<int>{2, 1, 0, 1} << QList<int>{2, 1, 0, 1} << 0;
    QTest::newRow("kept, continued, kept again, continued and won")
        << QByteArray("GCKCKg") << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1} << 0;
    QTest::newRow("kept, another deal ended meanwhile, continued and won")
        << QByteArray("GCLKg") << QList<int>{2, 1, 1, 1} << QList<int>{2, 1, 1, 1} << 0;
    QTest::newRow("kept, then left for another deal kept at a closing")
        << QByteArray("WGCMC") << QList<int>{3, 1, 0, 1} << QList<int>{3, 1, 0, 1} << 0;
    QTest::newRow("continued, left, continued again and won: counted once, not won")
        << QByteArray("GCKNCKg") << QList<int>{1, 0, 0, 0} << QList<int>{1, 0, 0, 0} << 0;
    QTest::newRow("the aces alone count nothing")
        << QByteArray("WANRC") << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1} << 0;
    QTest::newRow("a deal over at its ace column counts nothing")
        << QByteArray("WX") << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1} << 0;
    QTest::newRow("an end shown again after undo counts once")
        << QByteArray("LUUN") << QList<int>{1, 0, 0, 0} << QList<int>{1, 0, 0, 0} << 0;
    QTest::newRow("a win shown again after undo counts once")
        << QByteArray("WUUN") << QList<int>{1, 1, 1, 1} << QList<int>{1, 1, 1, 1} << 0;
    QTest::newRow("a move taken back and made again: one deal")
        << QByteArray("MUUN") << QList<int>{1, 0, 0, 0} << QList<int>{1, 0, 0, 0} << 0;
    QTest::newRow("a logout cancelled: the deal kept, played on, left once")
        << QByteArray("MSmN") << QList<int>{1, 0, 0, 0} << QList<int>{1, 0, 0, 0} << 0;
    QTest::newRow("a random deal counts overall and on its own row")
        << QByteArray("W0") << QList<int>{2, 2, 2, 2} << QList<int>{2, 2, 2, 2} << 1;
    QTest::newRow("two players") << QByteArray("WbLaW") << QList<int>{2, 2, 2, 2}
                                 << QList<int>{3, 2, 1, 1} << 0;
    QTest::newRow("a nameless player counts among all players only")
        << QByteArray("-W0a") << QList<int>{0, 0, 0, 0} << QList<int>{2, 2, 2, 2} << 1;
}

void StatisticsTest::sequencesGiveTheirCounts() {
    QFETCH(QByteArray, steps);
    QFETCH(QList<int>, anna);
    QFETCH(QList<int>, all);
    QFETCH(int, randomPlayed);
    TFormFixture fx;
    fx.Start();
    TPointsTally tally;
    for (const char step : steps) QVERIFY2(Step(fx, step, tally), qPrintable(QString(QChar(step))));
    QVERIFY(fx.Errors.isEmpty());
    const auto four = [](const TDealFigures& f) {
        return QList<int>{f.Played, f.Won, f.Run, f.LongestRun};
    };
    QCOMPARE(four(Figures(QStringLiteral("Anna"))), anna);
    QCOMPARE(four(Figures(QString())), all);
    QCOMPARE(Figures(QString()).Points, tally.Total());
    QCOMPARE(Figures(QString(), 0).Played, randomPlayed);
    QCOMPARE(Figures(QString(), 9).Played + Figures(QString(), 5).Played +
                 Figures(QString(), 7).Played + Figures(QString(), 3).Played + randomPlayed,
             all[0]);
}

void StatisticsTest::theMenuItemOpensTheDialog() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    QString title;
    TFormFixture::OnNextModal([&](QWidget* modal) {
        if (qobject_cast<TStatisticsForm*>(modal)) title = modal->windowTitle();
    });
    f.MenuItemStatistics->trigger();
    QCOMPARE(title, QStringLiteral("Statistieken"));
}

namespace {

// Anna: game 9 won twice, a random deal lost; all players: Bob's loss of game 9 besides.
const QByteArray Played =
    "[Statistics (Anna)]\nPlayed=3\nWon=2\nRun=0\nLongestRun=2\nPoints=240\nBest=100\n"
    "Played9=2\nWon9=2\nRun9=2\nLongestRun9=2\nPoints9=200\nBest9=100\n"
    "Played0=1\nPoints0=40\nBest0=40\n"
    "[Statistics]\nPlayed=4\nWon=2\nRun=0\nLongestRun=2\nPoints=270\nBest=100\n"
    "Played9=3\nWon9=2\nRun9=0\nLongestRun9=2\nPoints9=230\nBest9=100\n"
    "Played0=1\nPoints0=40\nBest0=40\n";

QStringList Column(const QTableWidget* grid, int col) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row) texts << grid->item(row, col)->text();
    return texts;
}

QStringList Row(const QTableWidget* grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid->columnCount(); ++col) texts << grid->item(row, col)->text();
    return texts;
}

QStringList Headers(const QTableWidget* grid, Qt::Orientation orientation) {
    QStringList texts;
    const int count = orientation == Qt::Horizontal ? grid->columnCount() : grid->rowCount();
    for (int i = 0; i < count; ++i)
        texts << grid->model()->headerData(i, orientation, Qt::DisplayRole).toString();
    return texts;
}

}  // namespace

void StatisticsTest::dialogShowsTheFiguresInBothLanguages() {
    TTempConfig config;
    QVERIFY(config.WriteSettings(Played));
    PlayerName = QStringLiteral("Anna");
    struct Case {
        bool dutch;
        const char* title;
        const char* label;
        QStringList totalsHeader, figures, gamesHeader;
        const char* random;
        const char* clear;
    };
    const Case cases[] = {
        {true,
         "Statistieken",
         "Gespeelde spellen van Anna",
         {"Anna", "Alle spelers"},
         {"Gespeeld", "Gewonnen", "Percentage gewonnen", "Huidige reeks", "Langste reeks",
          "Gemiddelde punten", "Beste punten"},
         {"Spel", "Gespeeld", "Gewonnen", "%", "Reeks", "Langste", "Gemiddeld", "Beste"},
         "Willekeurig",
         "&Wis mijn cijfers"},
        {false,
         "Statistics",
         "Deals played by Anna",
         {"Anna", "All players"},
         {"Played", "Won", "Win rate", "Current run", "Longest run", "Average points",
          "Best points"},
         {"Game", "Played", "Won", "%", "Run", "Longest", "Average", "Best"},
         "Random",
         "C&lear my figures"},
    };
    for (const Case& c : cases) {
        OptionDutch = c.dutch;
        TStatisticsForm form;
        QCOMPARE(form.windowTitle(), QString::fromUtf8(c.title));
        QCOMPARE(form.Label1->text(), QString::fromUtf8(c.label));
        QCOMPARE(Headers(form.GridTotals, Qt::Horizontal), c.totalsHeader);
        QCOMPARE(Headers(form.GridTotals, Qt::Vertical), c.figures);
        QCOMPARE(Column(form.GridTotals, 0), (QStringList{"3", "2", "67%", "0", "2", "80", "100"}));
        QCOMPARE(Column(form.GridTotals, 1), (QStringList{"4", "2", "50%", "0", "2", "68", "100"}));
        QCOMPARE(form.ButtonClear->text(), QString::fromUtf8(c.clear));
        // The player's own games, random deals first; then those of all players.
        QCOMPARE(Headers(form.GridGames, Qt::Horizontal), c.gamesHeader);
        QCOMPARE(form.RadioGroupWhose->ItemIndex(), 0);
        QCOMPARE(form.GridGames->rowCount(), 2);
        QCOMPARE(Row(form.GridGames, 0),
                 (QStringList{c.random, "1", "0", "0%", "0", "0", "40", "40"}));
        QCOMPARE(Row(form.GridGames, 1),
                 (QStringList{"9", "2", "2", "100%", "2", "2", "100", "100"}));
        QVERIFY(form.LabelNone->isHidden());
        form.RadioGroupWhose->Item(1)->click();
        QCOMPARE(form.GridGames->rowCount(), 2);
        QCOMPARE(Row(form.GridGames, 1),
                 (QStringList{"9", "3", "2", "67%", "0", "2", "77", "100"}));
    }
}

void StatisticsTest::aFileWithoutThemShowsNothingPlayed() {
    TTempConfig config;
    QVERIFY(config.WriteSettings("[Options]\nLang=0\n[9]\nmax=57\nauthor=Anna\n[Anna9]\nmax=57\n"));
    PlayerName = QStringLiteral("Anna");
    OptionDutch = false;
    TStatisticsForm form;
    const QStringList none{"0", "0", "-", "0", "0", "-", "-"};
    QCOMPARE(Column(form.GridTotals, 0), none);
    QCOMPARE(Column(form.GridTotals, 1), none);
    QCOMPARE(form.GridGames->rowCount(), 0);
    QVERIFY(!form.LabelNone->isHidden());
    QCOMPARE(form.LabelNone->text(), QStringLiteral("No deals played yet."));
}

void StatisticsTest::clearAsksFirstAndClearsOnlyTheOwn() {
    TTempConfig config;
    QVERIFY(config.WriteSettings(Played));
    TMessageRecorder recorder;
    PlayerName = QStringLiteral("Anna");
    for (const bool dutch : {true, false}) {
        OptionDutch = dutch;
        QStringList asked;
        bool answer = false;
        SetQuestionSink([&](const QString& text) {
            asked << text;
            return answer;
        });
        TStatisticsForm form;
        form.ButtonClear->click();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0], dutch ? QStringLiteral("De statistieken van Anna wissen?\rDie van "
                                                  "alle spelers blijven staan.")
                                 : QStringLiteral("Clear the statistics of Anna?\rThose of all "
                                                  "players stay."));
        QCOMPARE(config.ReadSettings(), Played);  // No: nothing changes
        QCOMPARE(form.GridTotals->item(0, 0)->text(), QStringLiteral("3"));
        if (!dutch) {
            answer = true;
            form.ButtonClear->click();
            QCOMPARE(asked.size(), 2);
            QCOMPARE(Column(form.GridTotals, 0), (QStringList{"0", "0", "-", "0", "0", "-", "-"}));
            QCOMPARE(form.GridTotals->item(0, 1)->text(), QStringLiteral("4"));
            QCOMPARE(form.GridGames->rowCount(), 0);
            QCOMPARE(Figures(QStringLiteral("Anna"), 9), TDealFigures{});
            QCOMPARE(Figures(QString(), 9).Played, 3);
        }
        SetQuestionSink({});
    }
    QVERIFY(recorder.Errors().isEmpty());
}

void StatisticsTest::aNamelessPlayerHasNoColumnToClear() {
    TTempConfig config;
    // A section a nameless player would name if it had one: still nobody's.
    QVERIFY(config.WriteSettings(Played + "[Statistics ()]\nPlayed=5\n"));
    PlayerName = QString();
    OptionDutch = true;
    TStatisticsForm form;
    QCOMPARE(form.Label1->text(),
             QStringLiteral("Gespeelde spellen (zonder naam: alleen bij alle spelers geteld)"));
    QCOMPARE(Headers(form.GridTotals, Qt::Horizontal),
             (QStringList{"Zonder naam", "Alle spelers"}));
    QCOMPARE(Column(form.GridTotals, 0), QStringList(7, QStringLiteral("-")));
    QCOMPARE(form.GridTotals->item(0, 1)->text(), QStringLiteral("4"));
    QVERIFY(!form.ButtonClear->isEnabled());
    QCOMPARE(form.RadioGroupWhose->ItemIndex(), 1);
    QVERIFY(!form.RadioGroupWhose->Item(0)->isEnabled());
    QCOMPARE(Row(form.GridGames, 1), (QStringList{"9", "3", "2", "67%", "0", "2", "77", "100"}));
}

void StatisticsTest::everyGameCountedHasItsRowAndIsCleared() {
    // Game 100 and a game beyond it that a hand-edited last game dealt: each on its row, each
    // cleared, so that no figure stays beside "no deals played yet".
    TTempConfig config;
    QVERIFY(config.WriteSettings(
        "[Options]\nLang=0\n[Statistics (Anna)]\nPlayed=2\nWon=1\nLongestRun=1\nPoints=150\n"
        "Best=100\nPlayed100=1\nPoints100=50\nBest100=50\nPlayed5000=1\nWon5000=1\n"
        "LongestRun5000=1\nPoints5000=100\nBest5000=100\n"));
    PlayerName = QStringLiteral("Anna");
    OptionDutch = false;
    SetQuestionSink([](const QString&) { return true; });
    TStatisticsForm form;
    QCOMPARE(Column(form.GridGames, 0), (QStringList{"100", "5000"}));
    QCOMPARE(Row(form.GridGames, 1),
             (QStringList{"5000", "1", "1", "100%", "0", "1", "100", "100"}));
    form.ButtonClear->click();
    SetQuestionSink({});
    QCOMPARE(form.GridGames->rowCount(), 0);
    QVERIFY(!form.LabelNone->isHidden());
    QCOMPARE(Column(form.GridTotals, 0), (QStringList{"0", "0", "-", "0", "0", "-", "-"}));
    for (const std::int32_t game : {100, 5000})
        QCOMPARE(Figures(QStringLiteral("Anna"), game), TDealFigures{});
}

VELMORA_TEST_MAIN(StatisticsTest)
#include "StatisticsTest.moc"
