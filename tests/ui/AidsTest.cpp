// The additions on the offscreen window: moves taken back and made
// again with every colour as it was, the hint and "can it still be won?", the keyboard
// cursor and a whole game won by keys, and the names that screen readers read.
#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

#include <optional>
#include <random>
#include <vector>

#include "engine/Deal.h"
#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "engine/TableKey.h"
#include "shell/ChoiceU.h"
#include "shell/OptionsU.h"
#include "shell/VelmoraU.Dialogs.h"
#include "solver/Hint.h"
#include "solver/Position.h"
#include "support/FormFixture.h"
#include "support/HintSupport.h"
#include "support/PlaySupport.h"
#include "view/CursorFrame.h"
#include "view/Hints.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Everything the player sees of the table, and the model under it.
struct TShot {
    TGame Game;
    std::vector<TColor> Colors, FontColors;
    std::vector<bool> Enabled;
    std::vector<TBevel> Bevels;
    QStringList Texts;  // suit and rank label of every place
    std::vector<TColor> TextColors;
    QString Points, Free;
};

TShot Shoot(const TFormVelmora& f) {
    TShot s;
    s.Game = f.Game;
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const TPanel* p = f.CardPanels[col][row];
            s.Colors.push_back(p->Color());
            s.FontColors.push_back(p->FontColor());
            s.Enabled.push_back(p->isEnabled());
            s.Bevels.push_back(p->BevelOuter());
            s.Texts << f.CardSuitLabels[col][row]->Caption()
                    << f.CardRankLabels[col][row]->Caption();
            s.TextColors.push_back(f.CardSuitLabels[col][row]->FontColor());
            s.TextColors.push_back(f.CardRankLabels[col][row]->FontColor());
        }
    s.Points = f.LabelPoints->Caption();
    s.Free = f.LabelFree->Caption();
    return s;
}

// The first difference between two shots, or "".
QString Difference(const TShot& a, const TShot& b) {
    for (int i = 0; i < CardCount; ++i) {
        const QString at = QStringLiteral(" at %1,%2").arg(i % ColCount).arg(i / ColCount);
        const auto k = static_cast<std::size_t>(i);
        if (a.Colors[k] != b.Colors[k])
            return QStringLiteral("colour %1 / %2")
                       .arg(a.Colors[k], 6, 16)
                       .arg(b.Colors[k], 6, 16) +
                   at;
        if (a.FontColors[k] != b.FontColors[k])
            return QStringLiteral("font colour %1 / %2 (colour %3)")
                       .arg(a.FontColors[k], 6, 16)
                       .arg(b.FontColors[k], 6, 16)
                       .arg(a.Colors[k], 6, 16) +
                   at;
        if (a.Enabled[k] != b.Enabled[k]) return QStringLiteral("enabled") + at;
        if (a.Bevels[k] != b.Bevels[k]) return QStringLiteral("bevel") + at;
        if (a.Texts[2 * i] != b.Texts[2 * i] || a.Texts[2 * i + 1] != b.Texts[2 * i + 1])
            return QStringLiteral("texts") + at;
        if (a.TextColors[2 * k] != b.TextColors[2 * k] ||
            a.TextColors[2 * k + 1] != b.TextColors[2 * k + 1])
            return QStringLiteral("text colours") + at;
    }
    if (a.Points != b.Points) return QStringLiteral("points ") + a.Points + " / " + b.Points;
    if (a.Free != b.Free) return QStringLiteral("free places ") + a.Free + " / " + b.Free;
    if (!(a.Game.Board == b.Game.Board)) return QStringLiteral("Board (cells or State)");
    if (!(a.Game.Gaps == b.Game.Gaps)) return QStringLiteral("Gaps");
    if (!(a.Game.CardPlaces == b.Game.CardPlaces)) return QStringLiteral("CardPlaces");
    return {};
}

// A table of our own on the window, painted as a deal and the aces would leave it, and
// scored.
void LoadTable(TFormVelmora& f, const TGame& table) {
    f.NewGame(0);
    TGame& g = f.Game;
    g.Board = table.Board;
    g.Gaps = table.Gaps;
    g.AceSuits = table.AceSuits;
    g.CardPlaces = table.CardPlaces;
    PaintAndScore(f);
}

// One move left, and it ends the game at 98 points: the Jack of diamonds fills the place
// left of the King of diamonds, and the place it leaves lies right of that King.
TGame LostTable() {
    std::vector<std::string> rows = {"2D 3D 4D 5D 6D 7D 8D 9D TD -- KD JD QD"};
    const std::string suits = "DCHSDCHS";
    for (int r = 1; r < RowCount; ++r) {
        std::string row;
        for (char rank : std::string("23456789TJQK"))
            row += std::string(1, rank) + suits[static_cast<std::size_t>(r)] + " ";
        rows.push_back(row + "--");
    }
    return TableOfRows(rows, suits);
}

TPanel* PanelOf(const TFormVelmora& f, TPlace p) {
    return f.CardPanels[p.Col][p.Row];
}

// The win of game 1 from its deal, found once: the two aces and every move.
const THintResult& GameOneWin() {
    static const THintResult win = [] {
        TGame dealt;
        std::mt19937 unused;
        DealBoard(dealt, 1, unused);
        IndexBoard(dealt);
        return FindHint(dealt, StatesBudget(50'000'000));
    }();
    return win;
}

// Moves the keyboard cursor to p with the arrow keys, one press per place.
void KeyTo(const TFormVelmora& f, TPlace p) {
    const int dx = p.Col - f.KeyCursor.Col;
    const int dy = p.Row - f.KeyCursor.Row;
    for (int i = 0; i < std::abs(dx); ++i)
        QTest::keyClick(QApplication::focusWidget(), dx > 0 ? Qt::Key_Right : Qt::Key_Left);
    for (int i = 0; i < std::abs(dy); ++i)
        QTest::keyClick(QApplication::focusWidget(), dy > 0 ? Qt::Key_Down : Qt::Key_Up);
}

// The record of the game in play, made again from the deal, gives the table on the window.
bool RecordReplaysTo(const TFormVelmora& f) {
    const std::variant<TGame, std::string> replayed = ReplayRecord(f.Record);
    if (const auto* error = std::get_if<std::string>(&replayed)) {
        qWarning("%s", error->c_str());
        return false;
    }
    // The cards, not their hint states, which only the window's colour hints write.
    const TGame& g = std::get<TGame>(replayed);
    for (int row = 0; row < RowCount; ++row)
        if (RowText(g, row) != RowText(f.Game, row)) return false;
    return true;
}

// Game 5 with the Ace of spades and then the Ace of hearts, after sixteen moves of the
// player's own: the last put the card at 1,6 (0-based) into 12,6, and a search from there
// that ignores where the game has been answers with the move back.
struct TOwnMoves {
    int FirstSuit = 3;
    int SecondSuit = 1;
    std::vector<TMove> Moves;
};
TOwnMoves GameFiveOwnMoves() {
    const int moves[][4] = {{12, 4, 7, 5}, {1, 3, 7, 3},  {6, 2, 11, 3}, {7, 2, 12, 3},
                            {5, 6, 5, 0},  {0, 0, 11, 7}, {8, 7, 12, 6}, {7, 3, 6, 2},
                            {5, 5, 0, 0},  {1, 6, 12, 4}, {6, 0, 7, 3},  {12, 6, 1, 6},
                            {7, 4, 8, 7},  {4, 1, 7, 4},  {3, 3, 5, 6},  {1, 6, 12, 6}};
    TOwnMoves own;
    for (const auto& m : moves)
        own.Moves.push_back(TMove{TPlace::At(m[0], m[1]), TPlace::At(m[2], m[3])});
    return own;
}

// Presses H and then Space on the place the cursor went to, until the game ends at 100
// points; every table in play is entered in seen, and none may come twice. Returns the
// number of hints that searched.
int PlayByHints(TFormFixture& fx, TKeySet& seen) {
    TFormVelmora& f = *fx.Form;
    int searches = 0;
    for (int step = 0; f.LabelPoints->Caption() != QStringLiteral("100"); ++step) {
        if (step >= 400) {
            qWarning("no end after 400 hints");
            return -1;
        }
        f.HintClick();
        if (f.HintSearch->Running()) {
            ++searches;
            if (!QTest::qWaitFor([&] { return !f.HintSearch->Running(); }, 300000)) {
                qWarning("a hint search still running after five minutes");
                return -1;
            }
        }
        if (!fx.Errors.isEmpty()) return -1;
        const bool moving = f.Phase() == TPhase::Play;
        QTest::keyClick(f.PanelCard, Qt::Key_Space);
        if (f.Phase() == TPhase::Play && !seen.insert(TableKey(f.Game)).second && moving) {
            qWarning("a table came back after %d hints", step + 1);
            return -1;
        }
    }
    return searches;
}

QString AccessibleText(QWidget* w, QAccessible::Text t) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(t) : QString();
}

}  // namespace

class AidsTest : public QObject {
    Q_OBJECT

private slots:
    void movesTakenBackAndMadeAgainKeepEveryColour();
    void aNewMoveEndsRedoAndANewDealEndsTheHistory();
    void movesTakenBackAfterTheEndOfAGame();
    void menuItemsComeAfterTheGamesOwn();
    void hintMarksAMoveOfAWin();
    void hintNamesTheAcesBeforeTheColumnIsComplete();
    void hintAndCanWinOnALostTable();
    void hintsAloneWinAGameWithNoTableTwice();
    void aHintAfterThePlayersOwnMoveDoesNotGoBack();
    void undecidedWhenTheBudgetRunsOut();
    void aClickStopsTheSearch();
    void aDialogStopsTheSearch();
    void keysMoveTheCursorAndPlay();
    void cursorFrameShowsOnEveryColour_data();
    void cursorFrameShowsOnEveryColour();
    void wholeGameWonFromTheKeyboard();
    void accessibleNamesInBothLanguages();
    void placesAreCellsOfOneTable();
    void aceColumnNamedBetweenTheAces();
    void pointsNamedForTheNewTableInTheAceStages();
    void helpNamesTheNewKeysAfterItsOwnText();
};

void AidsTest::movesTakenBackAndMadeAgainKeepEveryColour() {
    TFormFixture fx;
    // Colour hints on, so lime and fuchsia hints are on the table and handed on to the right.
    fx.WriteIni("[Options]\nColor=1\n[Last]\nAnna=3\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    QVERIFY(!f.MenuItemT_UndoMove->isEnabled());
    QVERIFY(!f.MenuItemT_RedoMove->isEnabled());
    std::vector<TShot> before, after;
    std::mt19937 rng(7);
    for (int step = 0; step < 25; ++step) {
        // Now and then the player's own OK and Warning colours, which no rule repaints.
        if (step % 4 == 1) {
            const TPlace card = *fx.Find([&](TPlace p, TCell c) {
                return !c.IsEmpty() && fx.ColorAt(p) == clWhite && (p.Col + p.Row + step) % 5 == 0;
            });
            fx.Right(card);
        }
        if (step == 9) {
            f.MarkWarningClick();
            fx.Right(*fx.Find(
                [&](TPlace p, TCell c) { return !c.IsEmpty() && fx.ColorAt(p) == clWhite; }));
            f.MarkOKClick();
        }
        const std::vector<TMove> moves = LegalMoves(f.Game);
        if (moves.empty()) break;
        const TMove m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
        before.push_back(Shoot(f));
        // The first click marks: the selection, and for an empty place the two cards that
        // fit it. When a mark ends, its place's font colour (which a card panel never shows)
        // takes the panel colour, as the end of any mark gives it. That is the table the move
        // is made from, and the one taking it back restores.
        std::vector<TPlace> marked{step % 2 == 0 ? m.From : m.To};
        if (step % 2 == 1) {
            const TCell card = f.Game.Cell(m.From);
            for (int j = 0; j < 2; ++j)
                marked.push_back(f.Game.CardPlaces[card.Rank][card.Suit][j]);
        }
        for (const TPlace p : marked) {
            const auto k = static_cast<std::size_t>(p.Row * ColCount + p.Col);
            before.back().FontColors[k] = before.back().Colors[k];
        }
        // Card first or place first, as a player may.
        if (step % 2 == 0) {
            fx.Left(m.From);
            fx.Left(m.To);
        } else {
            fx.Left(m.To);
            fx.Left(m.From);
        }
        QVERIFY2(f.Game.Cell(m.From).IsEmpty(), "the move was made");
        after.push_back(Shoot(f));
        QVERIFY(f.MenuItemT_UndoMove->isEnabled());
        QVERIFY(!f.MenuItemT_RedoMove->isEnabled());
        QVERIFY(f.SpeedButtonPrevious->isEnabled());
        QVERIFY(!f.SpeedButtonNext->isEnabled());
    }
    QVERIFY(before.size() >= 10);
    const std::size_t n = before.size();
    for (std::size_t k = n; k-- > 0;) {
        f.MenuItemT_UndoMove->trigger();
        const QString d = Difference(Shoot(f), before[k]);
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("taking back move %1: ").arg(k) + d));
        QVERIFY(f.MenuItemT_RedoMove->isEnabled());
    }
    QVERIFY(!f.MenuItemT_UndoMove->isEnabled());
    QVERIFY(!f.SpeedButtonPrevious->isEnabled());
    QVERIFY(f.SpeedButtonNext->isEnabled());
    QVERIFY(RecordReplaysTo(f));
    f.MenuItemT_UndoMove->trigger();  // nothing further back: the table stays
    QVERIFY(Difference(Shoot(f), before[0]).isEmpty());
    // Redo comes back to the table each move was taken back from: the table after the move
    // with the player's colours made before the next one.
    for (std::size_t k = 0; k < n; ++k) {
        f.MenuItemT_RedoMove->trigger();
        const QString d = Difference(Shoot(f), k + 1 < n ? before[k + 1] : after[k]);
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("redoing move %1: ").arg(k) + d));
    }
    QVERIFY(!f.MenuItemT_RedoMove->isEnabled());
    QCOMPARE(f.Record.Moves.size(), n);
    QVERIFY(RecordReplaysTo(f));
    f.MenuItemT_UndoMove->trigger();
    f.MenuItemT_UndoMove->trigger();
    QVERIFY(RecordReplaysTo(f));
    f.MenuItemT_RedoMove->trigger();
    // The step buttons follow the history: a move to take back and one to make again.
    QVERIFY(f.SpeedButtonPrevious->isEnabled());
    QVERIFY(f.SpeedButtonNext->isEnabled());
    QVERIFY(fx.Errors.isEmpty());
}

void AidsTest::aNewMoveEndsRedoAndANewDealEndsTheHistory() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=5\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    const auto move = [&](std::size_t which) {
        const std::vector<TMove> moves = LegalMoves(f.Game);
        QVERIFY(moves.size() > which);
        fx.Left(moves[which].From);
        fx.Left(moves[which].To);
    };
    move(0);
    move(0);
    f.UndoMoveClick();
    QVERIFY(f.MenuItemT_RedoMove->isEnabled());
    move(LegalMoves(f.Game).size() - 1);
    QVERIFY(!f.MenuItemT_RedoMove->isEnabled());
    QVERIFY(f.MenuItemT_UndoMove->isEnabled());

    // Restart, a numbered deal and a random one each end the history.
    for (int deal : {-1, 8, 0}) {
        f.UndoMoveClick();
        QVERIFY(f.MenuItemT_RedoMove->isEnabled());
        f.NewGame(deal);
        QVERIFY(!f.MenuItemT_UndoMove->isEnabled());
        QVERIFY(!f.MenuItemT_RedoMove->isEnabled());
        const TGame dealt = f.Game;
        f.UndoMoveClick();
        f.RedoMoveClick();
        QVERIFY(f.Game.Board == dealt.Board);
        fx.ChooseAces(1, 3);
        move(0);
        QVERIFY(f.MenuItemT_UndoMove->isEnabled());
    }
    // A cancelled game choice leaves the game, and its history, on the table.
    f.NewGame(GameCancelled);
    QVERIFY(f.MenuItemT_UndoMove->isEnabled());
}

void AidsTest::movesTakenBackAfterTheEndOfAGame() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=2\n");
    TFormVelmora& f = fx.Start();
    QVERIFY(PlayToTheEnd(fx));
    QCOMPARE(fx.Messages.size(), 1);
    const QByteArray written = fx.ReadIni();
    QVERIFY2(written.contains("[Anna2]"), written.constData());
    const TShot end = Shoot(f);

    f.UndoMoveClick();
    QVERIFY(f.LabelFree->Caption() != QStringLiteral("0"));
    bool someEnabledGap = false;
    for (int i = 0; i < 8; ++i) someEnabledGap |= PanelOf(f, f.Game.Gaps[i])->isEnabled();
    QVERIFY2(someEnabledGap, "a place that can take a card takes clicks again");
    QCOMPARE(fx.ReadIni(), written);  // the results written stay

    // Made again, the move brings back the ended table as it was; its message and its
    // results came when it ended.
    f.RedoMoveClick();
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY(Difference(Shoot(f), end).isEmpty());
    QCOMPARE(fx.ReadIni(), written);
}

void AidsTest::menuItemsComeAfterTheGamesOwn() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    // The menu bar and the other menus hold the game's own items alone, in their order.
    QCOMPARE(f.menuBar()->actions(),
             (QList<QAction*>{f.MenuItemFile->menuAction(), f.MenuItemSettings,
                              f.MenuItemMarkering->menuAction(), f.MenuItemScore,
                              f.MenuItemThisGame->menuAction(), f.MenuItemHelp->menuAction(),
                              f.MenuItemStatistics}));
    const QList<QAction*> files = f.MenuItemFile->actions();
    QCOMPARE(files.size(), 5);
    QCOMPARE(files.mid(0, 3),
             (QList<QAction*>{f.MenuItemF_Open, f.MenuItemF_Save, f.MenuItemF_Exit}));
    QVERIFY(files[3]->isSeparator());
    QCOMPARE(files[4], f.MenuItemF_OpenPosition);
    QCOMPARE(f.MenuItemF_OpenPosition->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(f.MenuItemMarkering->actions(),
             (QList<QAction*>{f.MenuItemM_MarkOK, f.MenuItemM_MarkWarning, f.MenuItemM_ShowTo,
                              f.MenuItemM_ShowFrom}));
    QCOMPARE(f.MenuItemHelp->actions(), (QList<QAction*>{f.MenuItemH_Help, f.MenuItemH_About}));
    const QList<QAction*> items = f.MenuItemThisGame->actions();
    QCOMPARE(items.size(), 15);
    QCOMPARE(items[0], f.MenuItemT_Restart);
    QCOMPARE(items[1], f.MenuItemT_Previous);
    QCOMPARE(items[2], f.MenuItemT_Next);
    QVERIFY(items[3]->isSeparator());
    QCOMPARE(items[4], f.MenuItemT_UndoMove);
    QCOMPARE(items[5], f.MenuItemT_RedoMove);
    QCOMPARE(items[6], f.MenuItemT_Hint);
    QCOMPARE(items[7], f.MenuItemT_CanWin);
    QCOMPARE(items[8], f.MenuItemT_ShowWay);
    QVERIFY(items[9]->isSeparator());
    QCOMPARE(items[10], f.MenuItemT_FullScreen);
    QVERIFY(items[11]->isSeparator());
    QCOMPARE(items[12], f.MenuItemT_ContinuePosition);
    QCOMPARE(items[13], f.MenuItemT_CopyPosition);
    QCOMPARE(items[14], f.MenuItemT_PastePosition);
    QCOMPARE(f.MenuItemT_UndoMove->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
    QCOMPARE(f.MenuItemT_RedoMove->shortcuts(),
             (QList<QKeySequence>{QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    QCOMPARE(f.MenuItemT_Hint->shortcut(), QKeySequence("H"));
    QCOMPARE(f.MenuItemT_CanWin->shortcut(), QKeySequence("W"));
    QCOMPARE(f.MenuItemT_ShowWay->shortcut(), QKeySequence("D"));
    QCOMPARE(f.MenuItemT_FullScreen->shortcut(), QKeySequence("F11"));
    QCOMPARE(f.MenuItemT_ContinuePosition->shortcut(), QKeySequence());
    QCOMPARE(f.MenuItemT_CopyPosition->shortcut(), QKeySequence("Ctrl+C"));
    QCOMPARE(f.MenuItemT_PastePosition->shortcut(), QKeySequence("Ctrl+V"));
    // Ctrl+C and Ctrl+O are their menu items' keys alone: no other action of the window has
    // them.
    for (QAction* a : f.findChildren<QAction*>()) {
        QVERIFY2(a == f.MenuItemT_CopyPosition || !a->shortcuts().contains(QKeySequence("Ctrl+C")),
                 qPrintable(a->objectName()));
        QVERIFY2(a == f.MenuItemF_OpenPosition || !a->shortcuts().contains(QKeySequence("Ctrl+O")),
                 qPrintable(a->objectName()));
    }

    struct Case {
        bool dutch;
        QStringList captions;
    };
    const Case cases[] = {
        {true,
         {"&Opnieuw spelen", "Zet &Terug", "Zet &Vooruit", "Zet ongedaan &maken",
          "Zet opnieuw &doen", "T&ip", "Nog te &winnen?", "Sp&eel het voor", "Vo&lledig scherm",
          "Verder met de vorige &stand", "&Kopieer stand", "&Plak stand"}},
        {false,
         {"&Restart", "&Previous move", "&Next move", "&Undo move", "Re&do move", "&Hint",
          "&Can it still be won?", "Sho&w the way", "&Full screen", "Con&tinue the last position",
          "Cop&y position", "P&aste position"}},
    };
    for (const Case& c : cases) {
        OptionDutch = c.dutch;
        f.SwitchLanguage();
        QStringList captions;
        QString letters;
        for (QAction* a : items) {
            if (a->isSeparator()) continue;
            captions << a->text();
            const int amp = a->text().indexOf(QLatin1Char('&'));
            QVERIFY2(amp >= 0, qPrintable(a->text()));
            const QChar letter = a->text().at(amp + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable("accelerator used twice: " + a->text()));
            letters += letter;
        }
        QCOMPARE(captions, c.captions);
        // The statistics at the end of the bar, with a letter no other item of the bar has.
        QCOMPARE(f.MenuItemStatistics->text(),
                 c.dutch ? QStringLiteral("&Statistieken") : QStringLiteral("St&atistics"));
        QString barLetters;
        for (QAction* a : f.menuBar()->actions()) {
            const int amp = a->text().indexOf(QLatin1Char('&'));
            if (amp < 0) continue;
            const QChar letter = a->text().at(amp + 1).toLower();
            QVERIFY2(!barLetters.contains(letter),
                     qPrintable("accelerator used twice: " + a->text()));
            barLetters += letter;
        }
        // The File menu with "Open position" at its end: each letter once there too.
        QString fileLetters;
        for (QAction* a : f.MenuItemFile->actions()) {
            const int amp = a->text().indexOf(QLatin1Char('&'));
            if (a->isSeparator() || amp < 0) continue;
            const QChar letter = a->text().at(amp + 1).toLower();
            QVERIFY2(!fileLetters.contains(letter),
                     qPrintable("accelerator used twice: " + a->text()));
            fileLetters += letter;
        }
    }
}

void AidsTest::hintMarksAMoveOfAWin() {
    const THintResult& win = GameOneWin();
    QCOMPARE(win.Verdict, TVerdict::Winnable);
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    fx.Left(win.Aces[0]);
    fx.Left(win.Aces[1]);
    // Most of the way along the win, so the search is short; then the hint's moves to the end.
    const std::size_t ahead = win.Moves.size() - 12;
    for (std::size_t i = 0; i < ahead; ++i) {
        fx.Left(win.Moves[i].From);
        fx.Left(win.Moves[i].To);
    }
    f.HintBudget = StatesBudget(5'000'000);
    for (int step = 0; f.LabelPoints->Caption() != QStringLiteral("100"); ++step) {
        QVERIFY(step < 40);
        f.HintClick();
        WAIT_FOR_SEARCH(f);
        QVERIFY2(fx.Messages.isEmpty(), qPrintable(fx.Messages.join(" | ")));
        // The card is selected in slot 0, the place it goes to marked in slot 1.
        QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
        const TPlace card = f.MarkPlaces[0];
        const TPlace gap = f.MarkPlaces[1];
        QVERIFY(!f.Game.Cell(card).IsEmpty());
        QVERIFY(FindTarget(f.Game, card, gap) >= 0);
        QCOMPARE(PanelOf(f, card)->BevelOuter(), TBevel::Lowered);
        QCOMPARE(fx.ColorAt(gap), clTeal);  // a yellow place, marked
        // The keyboard cursor is on the marked place; a click there, or Space on every other
        // step, makes the move.
        QCOMPARE(f.KeyCursor, gap);
        const TCell moving = f.Game.Cell(card);
        if (step % 2 == 0) {
            fx.Left(gap);
        } else {
            QTest::keyClick(f.PanelCard, Qt::Key_Space);
        }
        QCOMPARE(f.Game.Cell(gap).Rank, moving.Rank);
        QCOMPARE(f.Game.Cell(gap).Suit, moving.Suit);
        QVERIFY(!f.MarkActive[0] && !f.MarkActive[1]);
    }
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY(fx.Messages[0].endsWith(QStringLiteral("U heeft 100 punten")));
    // On the won table the hint has nothing to show but that.
    f.HintClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Messages.size(), 2);
    QCOMPARE(fx.Messages[1], QStringLiteral("Dit spel is al gewonnen."));
}

void AidsTest::hintNamesTheAcesBeforeTheColumnIsComplete() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    f.HintBudget = StatesBudget(50'000'000);
    f.HintClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Messages.size(), 1);
    // Only the ace to click now is marked, so a click on a mark never swaps the two.
    QVERIFY(f.MarkActive[0] && !f.MarkActive[1] && !f.MarkActive[2]);
    const TPlace first = f.MarkPlaces[0];
    const TPlace second = f.HintLine.HintAt(f.Game, {})->Aces[1];
    QCOMPARE(f.Game.Cell(first).Rank, AceRank);
    QCOMPARE(f.Game.Cell(second).Rank, AceRank);
    QVERIFY(IsRedSuit(f.Game.Cell(first).Suit) != IsRedSuit(f.Game.Cell(second).Suit));
    const QString expected =
        QStringLiteral("Tip: klik eerst op %1 (kolom %2, rij %3),\rdan op %4 (kolom %5, rij %6).")
            .arg(CardName(f.AidTexts, f.Game.Cell(first)))
            .arg(first.Col + 1)
            .arg(first.Row + 1)
            .arg(CardName(f.AidTexts, f.Game.Cell(second)))
            .arg(second.Col + 1)
            .arg(second.Row + 1);
    QCOMPARE(fx.Messages[0], expected);
    QVERIFY(fx.Messages[0].contains(QStringLiteral("Aas van")));
    QCOMPARE(f.KeyCursor, first);  // Enter clicks the first ace

    // The first ace clicked: the second is marked now, with the cursor on it, and nothing said.
    const int firstSuit = f.Game.Cell(first).Suit;
    const int secondSuit = f.Game.Cell(second).Suit;
    fx.Left(first);
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY(f.MarkActive[0] && !f.MarkActive[1] && !f.MarkActive[2]);
    QCOMPARE(f.MarkPlaces[0], second);
    QCOMPARE(f.KeyCursor, second);
    // H names it again.
    f.HintClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Messages.size(), 2);
    QVERIFY(fx.Messages[1].startsWith(QStringLiteral("Tip: klik op ")));
    QVERIFY(f.MarkActive[0] && !f.MarkActive[1]);
    QCOMPARE(f.MarkPlaces[0], second);
    QCOMPARE(f.KeyCursor, f.MarkPlaces[0]);
    const TCell ace = f.Game.Cell(f.MarkPlaces[0]);
    QCOMPARE(ace.Rank, AceRank);
    QVERIFY(IsRedSuit(ace.Suit) != IsRedSuit(f.Game.AceSuits[0]));
    // Clicking the marked places chose the aces as the hint has them.
    fx.Left(f.MarkPlaces[0]);
    QCOMPARE(f.Game.AceSuits[0], firstSuit);
    QCOMPARE(f.Game.AceSuits[1], secondSuit);
    QVERIFY(f.Phase() == TPhase::Play);

    // A first ace off the hint's win (the other suit of its colour) marks nothing after it.
    f.RestartClick();
    f.HintClick();
    WAIT_FOR_SEARCH(f);
    QVERIFY(f.MarkActive[0] && SamePlace(f.MarkPlaces[0], first));
    const int partner = firstSuit ^ 1;
    fx.ClickAce(partner);
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("."));
    QVERIFY(!f.MarkActive[0] && !f.MarkActive[1]);
}

void AidsTest::hintAndCanWinOnALostTable() {
    struct Case {
        bool dutch;
        QString noWin;
        QString atLeast;   // %1 the best points found
        QString lostMove;  // after H, beside the move marked
    };
    const Case cases[] = {
        {true,
         QStringLiteral(
             "Dit spel is niet meer te winnen.\rU kunt in totaal hoogstens 98 punten halen."),
         QStringLiteral(
             "Dit spel is niet meer te winnen.\rU kunt in totaal minstens %1 punten halen "
             "(het zoeken had geen tijd om het hoogste aantal uit te rekenen)."),
         QStringLiteral("De gemarkeerde zet leidt tot die punten.")},
        {false,
         QStringLiteral("This game can no longer be won.\rYou can reach at most 98 points in all."),
         QStringLiteral(
             "This game can no longer be won.\rYou can reach at least %1 points in all (the "
             "search had no time to work out the most)."),
         QStringLiteral("The marked move leads to those points.")},
    };
    // After 80 random moves: lost at once (its points bound is below 100), but its most
    // points take far more tables than the budget.
    std::mt19937_64 rng(79);
    const TGame lostLong = std::get<TGame>(ReplayRecord(RandomPosition(rng, 80)));
    const int found = FindHint(lostLong, StatesBudget(3000)).Points;
    for (const Case& c : cases) {
        TFormFixture fx;
        fx.WriteIni(c.dutch ? "[Options]\nLang=1\n" : "[Options]\nLang=0\n");
        TFormVelmora& f = fx.Start();
        LoadTable(f, LostTable());
        QCOMPARE(f.LabelPoints->Caption(), QStringLiteral("97"));
        f.CanWinClick();
        WAIT_FOR_SEARCH(f);
        f.HintClick();
        WAIT_FOR_SEARCH(f);
        // W gives the points; H marks the move to them too: the Jack of diamonds after the Ten.
        QCOMPARE(fx.Messages, (QStringList{c.noWin, c.noWin + QLatin1Char('\r') + c.lostMove}));
        QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
        QCOMPARE(f.MarkPlaces[0], TPlace::At(11, 0));
        QCOMPARE(f.MarkPlaces[1], TPlace::At(9, 0));

        LoadTable(f, lostLong);
        f.HintBudget = StatesBudget(3000);
        f.CanWinClick();
        WAIT_FOR_SEARCH(f);
        QCOMPARE(fx.Messages.size(), 3);
        QCOMPARE(fx.Messages[2], c.atLeast.arg(found));
    }
    // A table that can still be won says so.
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    TGame winnable = LostTable();
    std::swap(winnable.Board[10][0], winnable.Board[11][0]);  // JD KD -> KD JD
    winnable = TableOfRows(
        {RowText(winnable, 0), RowText(winnable, 1), RowText(winnable, 2), RowText(winnable, 3),
         RowText(winnable, 4), RowText(winnable, 5), RowText(winnable, 6), RowText(winnable, 7)},
        "DCHSDCHS");
    LoadTable(f, winnable);
    f.CanWinClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Messages, QStringList{QStringLiteral("Ja, dit spel is nog te winnen.")});
}

void AidsTest::hintsAloneWinAGameWithNoTableTwice() {
    // From the deal, H and Space alone: the first hint searches and keeps its win; every hint
    // after it is the next step of that line, at once.
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    f.HintBudget = StatesBudget(50'000'000);
    TKeySet seen;
    QCOMPARE(PlayByHints(fx, seen), 1);
    QVERIFY(fx.Messages.last().endsWith(QStringLiteral("U heeft 100 punten")));

    // Restart drops the line: the first hint searches again.
    f.RestartClick();
    f.HintClick();
    QVERIFY(f.HintSearch->Running());
    WAIT_FOR_SEARCH(f);
}

void AidsTest::aHintAfterThePlayersOwnMoveDoesNotGoBack() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    f.NewGame(5);
    const TOwnMoves own = GameFiveOwnMoves();
    fx.ClickAce(own.FirstSuit);
    fx.ClickAce(own.SecondSuit);
    TKeySet seen{TableKey(f.Game)};
    for (const TMove& m : own.Moves) {
        fx.Left(m.From);
        fx.Left(m.To);
        QVERIFY(seen.insert(TableKey(f.Game)).second);
    }
    QCOMPARE(f.Record.Moves.size(), own.Moves.size());
    const TGame position = f.Game;
    f.HintBudget = StatesBudget(5'000'000);
    f.HintClick();
    WAIT_FOR_SEARCH(f);
    QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
    const TMove back{own.Moves.back().To, own.Moves.back().From};
    // The search from here alone would answer with the move back; the window's does not.
    const auto after = [](TGame table, TMove m) {
        MoveCardInModel(table, m.From, FindTarget(table, m.From, m.To));
        return TableKey(table);
    };
    const TKey before = after(position, back);
    const THintResult alone = FindHint(position, StatesBudget(5'000'000));
    QVERIFY(after(position, alone.Moves[0]) == before);
    const TMove hinted{f.MarkPlaces[0], f.MarkPlaces[1]};
    QVERIFY(seen.count(after(position, hinted)) == 0);

    // Taken back, the player's move is on the line: the next hint makes it again, at once;
    // and so is the hint's own move after it is made, taken back and made again.
    f.UndoMoveClick();
    f.HintClick();
    QVERIFY(!f.HintSearch->Running());
    QCOMPARE((TMove{f.MarkPlaces[0], f.MarkPlaces[1]}), own.Moves.back());
    f.RedoMoveClick();
    f.HintClick();
    QVERIFY(!f.HintSearch->Running());
    QCOMPARE((TMove{f.MarkPlaces[0], f.MarkPlaces[1]}), hinted);
    QTest::keyClick(f.PanelCard, Qt::Key_Space);
    f.UndoMoveClick();
    f.HintClick();
    QVERIFY(!f.HintSearch->Running());
    QCOMPARE((TMove{f.MarkPlaces[0], f.MarkPlaces[1]}), hinted);

    // By hints alone from here to the end, and no table of the whole game comes twice.
    QVERIFY(PlayByHints(fx, seen) >= 0);
    QVERIFY(fx.Messages.last().contains(QStringLiteral("100")));
}

void AidsTest::undecidedWhenTheBudgetRunsOut() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=29\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    f.HintBudget = StatesBudget(3000);
    f.HintBudget.Seconds = 3;
    f.HintClick();
    WAIT_FOR_SEARCH(f);
    // What was searched, and that W searches longer: after the hint twice its time, and
    // each W again on the same table twice the last, going on from where it stopped.
    const QRegularExpression searched(
        QStringLiteral("Doorzocht: ([0-9.]+) standen in [0-9]+ seconden"));
    const auto tables = [&](const QString& message) {
        const QRegularExpressionMatch m = searched.match(message);
        return m.hasMatch() ? m.captured(1).remove(QLatin1Char('.')).toULongLong() : 0;
    };
    f.CanWinClick();
    WAIT_FOR_SEARCH(f);
    f.CanWinClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Messages.size(), 3);
    // The hint found no win, and shows the move to the most points it found.
    QVERIFY2(fx.Messages[0].startsWith(
                 QStringLiteral("Geen winst gevonden in die tijd: deze zet leidt tot ")),
             qPrintable(fx.Messages[0]));
    QVERIFY(fx.Messages[0].contains(QStringLiteral(" punten.\rDoorzocht: ")));
    QVERIFY(fx.Messages[0].endsWith(
        QStringLiteral(" Druk op W om 6 seconden te zoeken of dit spel nog te winnen is.")));
    for (int i : {1, 2}) {
        QVERIFY2(fx.Messages[i].startsWith(QStringLiteral(
                     "Niet beslist: het zoeken kon het in de beschikbare tijd niet beslissen.\r"
                     "Doorzocht: ")),
                 qPrintable(fx.Messages[i]));
    }
    QVERIFY(fx.Messages[1].endsWith(
        QStringLiteral(" Druk nog eens op W om 12 seconden verder te zoeken.")));
    QVERIFY(fx.Messages[2].endsWith(
        QStringLiteral(" Druk nog eens op W om 24 seconden verder te zoeken.")));
    QVERIFY(tables(fx.Messages[0]) > 0);
    // The second W goes on from the tables of the first, for twice its budget of tables more
    // (the budget here: 3000, then 6000, then 12000).
    QVERIFY2(tables(fx.Messages[2]) >= tables(fx.Messages[1]) + 12000,
             qPrintable(fx.Messages.join(QLatin1Char('|'))));
    QVERIFY(f.MarkActive[0] && f.MarkActive[1]);
    // A move makes another table: W begins again with its own time.
    fx.Messages.clear();
    const TMove m = LegalMoves(f.Game).front();
    fx.Left(m.From);
    fx.Left(m.To);
    f.SetEnglishTexts();
    f.CanWinClick();
    WAIT_FOR_SEARCH(f);
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY2(fx.Messages[0].startsWith(QStringLiteral(
                 "Not decided: the search could not decide in the time it has.\rSearched: ")),
             qPrintable(fx.Messages[0]));
    QVERIFY(fx.Messages[0].endsWith(QStringLiteral(" Press W again to search on for 6 seconds.")));
}

void AidsTest::aClickStopsTheSearch() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=29\n");
    TFormVelmora& f = fx.Start();
    // The keys of taking back and making again reach the window's shortcuts.
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // A search that would run for minutes.
    f.HintBudget = StatesBudget(UINT64_MAX);
    const auto move = [&] {
        const TMove m = LegalMoves(f.Game).front();
        fx.Left(m.From);
        fx.Left(m.To);
    };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, k, m);
    };
    struct Case {
        const char* what;
        std::function<void()> before;  // what the player did before asking for the hint
        std::function<void()> act;
        bool changesTable = false;
    };
    const auto nothing = [] {};
    const auto moveAndTakeBack = [&] {
        move();
        f.MenuItemT_UndoMove->trigger();
    };
    const Case cases[] = {
        {"a click on a card", nothing,
         [&] { fx.Left(*fx.Find([](TPlace, TCell c) { return !c.IsEmpty(); })); }},
        {"a new deal", nothing, [&] { f.RestartClick(); }, true},
        {"a key on the table", nothing, [&] { QTest::keyClick(f.PanelCard, Qt::Key_Space); }},
        {"Ctrl+Z", move, [&] { key(Qt::Key_Z, Qt::ControlModifier); }, true},
        {"the menu's undo", move, [&] { f.MenuItemT_UndoMove->trigger(); }, true},
        {"Ctrl+Y", moveAndTakeBack, [&] { key(Qt::Key_Y, Qt::ControlModifier); }, true},
        {"Ctrl+Shift+Z", moveAndTakeBack,
         [&] { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }, true},
        {"the menu's redo", moveAndTakeBack, [&] { f.MenuItemT_RedoMove->trigger(); }, true},
    };
    for (const Case& c : cases) {
        f.RestartClick();
        fx.ChooseAces(0, 2);
        c.before();
        const TGame asked = f.Game;
        f.HintClick();
        QVERIFY(f.HintSearch->Running());
        c.act();
        QVERIFY2(!f.HintSearch->Running(), c.what);
        // The command did reach the table.
        QVERIFY2(c.changesTable == !(f.Game.Board == asked.Board), c.what);
        QTest::qWait(20);  // whatever the stopped search finds is not shown
        QVERIFY2(fx.Messages.isEmpty(), c.what);
        QVERIFY2(!f.MarkActive[1], c.what);
    }
}

// Every dialog stops the search as a click does, so no answer ever opens over it; and an
// answer that comes while some other box is open is not shown either.
void AidsTest::aDialogStopsTheSearch() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=29\n");
    TFormVelmora& f = fx.Start();
    CreateDialogs(&f);
    f.HintBudget = StatesBudget(UINT64_MAX);
    struct Case {
        const char* what;
        QAction* item;
        qsizetype messages;  // the About box is a message of its own
    };
    const Case cases[] = {
        {"the game choice", f.MenuItemF_Open, 0},
        {"the settings", f.MenuItemSettings, 0},
        {"the score list", f.MenuItemScore, 0},
        {"the About box", f.MenuItemH_About, 1},
    };
    for (const Case& c : cases) {
        fx.Messages.clear();
        f.RestartClick();
        fx.ChooseAces(0, 2);
        f.CanWinClick();
        QVERIFY(f.HintSearch->Running());
        bool stopped = false;
        // Closing the dialog counts as Cancel; the search is asked about while it is open.
        TFormFixture::OnNextModal([&](QWidget*) { stopped = !f.HintSearch->Running(); });
        c.item->trigger();
        QVERIFY2(stopped || c.messages == 1, c.what);
        QVERIFY2(!f.HintSearch->Running(), c.what);
        QTest::qWait(20);
        QVERIFY2(fx.Messages.size() == c.messages, c.what);
    }
    // A quick answer that arrives while a box of another kind is open is dropped.
    fx.Messages.clear();
    f.RestartClick();
    fx.ChooseAces(0, 2);
    f.HintBudget = StatesBudget(1);
    QDialog other(&f);
    TFormFixture::OnNextModal([&](QWidget*) { WAIT_FOR_SEARCH(f); });
    f.CanWinClick();
    QVERIFY(f.HintSearch->Running());
    other.exec();
    QVERIFY2(fx.Messages.isEmpty(), qPrintable(fx.Messages.join(QLatin1Char('|'))));
    DestroyDialogs();
}

void AidsTest::keysMoveTheCursorAndPlay() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=3\n");
    TFormVelmora& f = fx.Start();
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.KeyCursor, TPlace::At(0, 0));
    const auto key = [&](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f,
                        static_cast<Qt::Key>(k), m);
    };
    // The arrows move it, and stop at the edges.
    key(Qt::Key_Left);
    key(Qt::Key_Up);
    QCOMPARE(f.KeyCursor, TPlace::At(0, 0));
    QVERIFY(f.CursorFrame && f.CursorFrame->isVisible());
    QCOMPARE(f.CursorFrame->Panel(), PanelOf(f, TPlace::At(0, 0)));
    for (int i = 0; i < 20; ++i) key(Qt::Key_Right);
    for (int i = 0; i < 20; ++i) key(Qt::Key_Down);
    QCOMPARE(f.KeyCursor, TPlace::At(12, 7));
    QCOMPARE(f.CursorFrame->Panel(), PanelOf(f, TPlace::At(12, 7)));
    const auto goTo = [&](TPlace p) {
        KeyTo(f, p);
        QCOMPARE(f.KeyCursor, p);
    };
    // The aces by Space and Enter.
    goTo(f.Game.CardPlaces[AceRank][0][0]);
    key(Qt::Key_Space);
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("."));
    goTo(f.Game.CardPlaces[AceRank][2][1]);
    key(Qt::Key_Return);
    QVERIFY(f.LabelFree->Caption() != QStringLiteral("."));

    // A move: the card, then the place; Esc ends a selection.
    const TMove m = LegalMoves(f.Game).front();
    goTo(m.From);
    key(Qt::Key_Space);
    QVERIFY(f.MarkActive[0] && SamePlace(f.MarkPlaces[0], m.From));
    key(Qt::Key_Escape);
    QVERIFY(!f.MarkActive[0]);
    QCOMPARE(PanelOf(f, m.From)->BevelOuter(), TBevel::Raised);
    key(Qt::Key_Enter);
    goTo(m.To);
    key(Qt::Key_Space);
    QVERIFY(f.Game.Cell(m.From).IsEmpty());
    const TGame moved = f.Game;

    // Taken back and made again by their keys.
    key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!f.Game.Cell(m.From).IsEmpty());
    key(Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(f.Game.Board == moved.Board);
    key(Qt::Key_Z, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(f.Game.Board == moved.Board);

    // F1 opens the help view; there the arrows are the text's.
    key(Qt::Key_F1);
    QVERIFY(f.PanelHelp->isVisible());
    const TPlace at = f.KeyCursor;
    QTest::keyClick(&f, Qt::Key_Left);
    QCOMPARE(f.KeyCursor, at);
    // Esc closes it as "Terug" does, from the text or from the button, in either language.
    for (QWidget* focus : {static_cast<QWidget*>(f.MemoNl), static_cast<QWidget*>(f.MemoEng),
                           static_cast<QWidget*>(f.ButtonCloseHelp)}) {
        if (focus == f.MemoEng) f.SetEnglishTexts();
        f.HelpClick();
        QVERIFY(f.PanelHelp->isVisible() && focus->isVisible());
        QTest::keyClick(focus, Qt::Key_Escape);
        QVERIFY2(f.PanelHelp->isHidden() && f.PanelHelpFooter->isHidden(),
                 qPrintable(focus->objectName()));
        QVERIFY(f.PanelCard->isVisible() && f.PanelAction->isVisible());
    }
    f.SetDutchTexts();

    // Every deal puts the cursor back on the first place.
    f.RestartClick();
    QCOMPARE(f.KeyCursor, TPlace::At(0, 0));
    QCOMPARE(f.CursorFrame->Panel(), PanelOf(f, TPlace::At(0, 0)));

    // A blocked place takes no key, as it takes no click; a free one does.
    LoadTable(f, LostTable());
    QVERIFY(!PanelOf(f, TPlace::At(12, 1))->isEnabled());
    goTo(TPlace::At(12, 1));
    key(Qt::Key_Space);
    QVERIFY(!f.MarkActive[0]);
    goTo(TPlace::At(9, 0));
    key(Qt::Key_Space);
    QVERIFY(f.MarkActive[0] && SamePlace(f.MarkPlaces[0], TPlace::At(9, 0)));
    QVERIFY(fx.Errors.isEmpty());
}

void AidsTest::cursorFrameShowsOnEveryColour_data() {
    QTest::addColumn<bool>("large");
    QTest::newRow("small cards") << false;
    QTest::newRow("large cards") << true;
}

void AidsTest::cursorFrameShowsOnEveryColour() {
    QFETCH(bool, large);
    TFormFixture fx;
    fx.WriteIni(large ? "[Options]\nLarge=1\n" : "[Options]\nLarge=0\n");
    TFormVelmora& f = fx.Start();
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.MoveKeyCursor(1, 1);
    TPanel* panel = PanelOf(f, f.KeyCursor);
    QCOMPARE(f.CursorFrame->size(), panel->size());
    for (TColor color : {clWhite, clSilver, clYellow, clRed, clLime, clFuchsia, clAqua, clTeal}) {
        panel->SetColor(color);
        const QImage image = panel->grab().toImage();
        const QColor panelColor = ToQColor(color);
        // Two rings, black and white: on every colour at least one of them stands out.
        const QColor outer = image.pixelColor(0, image.height() / 2);
        const QColor inner = image.pixelColor(TCursorFrame::Ring, image.height() / 2);
        QCOMPARE(outer, QColor(Qt::black));
        QCOMPARE(inner, QColor(Qt::white));
        QVERIFY(outer != panelColor || inner != panelColor);
        // The middle of the card keeps the panel's colour.
        QCOMPARE(image.pixelColor(image.width() / 2, 3 * TCursorFrame::Ring), panelColor);
    }
}

void AidsTest::wholeGameWonFromTheKeyboard() {
    const THintResult& win = GameOneWin();
    QCOMPARE(win.Verdict, TVerdict::Winnable);
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const auto key = [&](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    const auto click = [&](TPlace p) {
        KeyTo(f, p);
        QCOMPARE(f.KeyCursor, p);
        key(Qt::Key_Space);
    };
    click(win.Aces[0]);
    click(win.Aces[1]);
    for (const TMove& m : win.Moves) {
        click(m.From);
        click(m.To);
        if (QTest::currentTestFailed()) return;
    }
    QCOMPARE(f.LabelPoints->Caption(), QStringLiteral("100"));
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("0"));
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY(fx.Messages[0].endsWith(QStringLiteral("U heeft 100 punten")));
    QVERIFY2(fx.ReadIni().contains("[Anna1]\nmax=100"), fx.ReadIni().constData());
}

namespace {

// A table in play with every state a place is read with: the Ten of hearts once in place
// (row 2) and once not (row 6, behind the Jack), a free empty place (right of the Ten of
// diamonds) and blocked ones (right of a King).
TGame EveryPlaceStateTable() {
    return TableOfRows(
        {"2D 3D 4D 5D 6D 7D 8D 9D TD -- KD JD QD", "2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC --",
         "2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH --", "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS --",
         "2D 3D 4D 5D 6D 7D 8D 9D TD JD QD KD --", "2C 3C 4C 5C 6C 7C 8C 9C TC JC QC KC --",
         "2H 3H 4H 5H 6H 7H 8H 9H JH TH QH KH --", "2S 3S 4S 5S 6S 7S 8S 9S TS JS QS KS --"},
        "DCHSDCHS");
}

}  // namespace

void AidsTest::accessibleNamesInBothLanguages() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    LoadTable(f, EveryPlaceStateTable());
    struct Place {
        TPlace at;
        const char* dutch[2];  // name, description
        const char* english[2];
    };
    const Place places[] = {
        {TPlace::At(8, 2),
         {"Tien van harten", "kolom 9, rij 3, op zijn plaats"},
         {"Ten of hearts", "column 9, row 3, in place"}},
        {TPlace::At(9, 6),
         {"Tien van harten", "kolom 10, rij 7"},
         {"Ten of hearts", "column 10, row 7"}},
        {TPlace::At(9, 0),
         {"lege plaats", "kolom 10, rij 1, vrij"},
         {"empty place", "column 10, row 1, free"}},
        {TPlace::At(12, 1),
         {"lege plaats", "kolom 13, rij 2, geblokkeerd"},
         {"empty place", "column 13, row 2, blocked"}},
        {TPlace::At(8, 6),
         {"Boer van harten", "kolom 9, rij 7"},
         {"Jack of hearts", "column 9, row 7"}},
        {TPlace::At(10, 0),
         {"Heer van ruiten", "kolom 11, rij 1"},
         {"King of diamonds", "column 11, row 1"}},
    };
    struct Case {
        bool dutch;
        QString restartHint;
        QString points;
    };
    const Case cases[] = {
        {true, "Spel opnieuw starten", " punten"},
        {false, "Restart this game", " points"},
    };
    for (const Case& c : cases) {
        OptionDutch = c.dutch;
        f.SwitchLanguage();
        for (const Place& p : places) {
            const char* const* want = c.dutch ? p.dutch : p.english;
            QCOMPARE(AccessibleText(PanelOf(f, p.at), QAccessible::Name),
                     QString::fromUtf8(want[0]));
            QCOMPARE(AccessibleText(PanelOf(f, p.at), QAccessible::Description),
                     QString::fromUtf8(want[1]));
        }
        QCOMPARE(AccessibleText(f.SpeedButtonRestart, QAccessible::Name), c.restartHint);
        QCOMPARE(AccessibleText(f.PanelOK, QAccessible::Name),
                 Hint(f.PanelOK).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        QCOMPARE(AccessibleText(f.LabelPoints, QAccessible::Name),
                 f.LabelPoints->Caption() + c.points);
        QCOMPARE(AccessibleText(f.AcePanels[0], QAccessible::Name),
                 QString::fromUtf8(c.dutch ? "Aas van ruiten" : "Ace of diamonds"));
    }
    // A move renames both places and tells the new points: the Jack of diamonds, the one
    // card that can move, goes in place right of the Ten, and the place it leaves, right of
    // the King, is blocked.
    OptionDutch = true;
    f.SwitchLanguage();
    const TPlace jack = TPlace::At(11, 0);
    const TPlace gap = TPlace::At(9, 0);
    fx.Left(jack);
    fx.Left(gap);
    QCOMPARE(AccessibleText(PanelOf(f, gap), QAccessible::Name), QStringLiteral("Boer van ruiten"));
    QCOMPARE(AccessibleText(PanelOf(f, gap), QAccessible::Description),
             QStringLiteral("kolom 10, rij 1, op zijn plaats"));
    QCOMPARE(AccessibleText(PanelOf(f, jack), QAccessible::Name), QStringLiteral("lege plaats"));
    QCOMPARE(AccessibleText(PanelOf(f, jack), QAccessible::Description),
             QStringLiteral("kolom 12, rij 1, geblokkeerd"));
    QCOMPARE(AccessibleText(f.LabelPoints, QAccessible::Name),
             f.LabelPoints->Caption() + QStringLiteral(" punten"));
}

namespace {

// Every object of the window's tree, depth first.
void WalkAccessible(QAccessibleInterface* node, QList<QAccessibleInterface*>& seen) {
    if (!node || seen.contains(node)) return;
    seen.append(node);
    for (int i = 0; i < node->childCount(); ++i) WalkAccessible(node->child(i), seen);
}

}  // namespace

// A screen reader finds the card table as one table of 8 rows and 13 columns: each place is
// one cell of it at its column and row, with nothing under it (neither the labels painted on
// it nor the cursor frame are objects), and its row is headed by the ace column's panel; a
// blocked empty place is read as unavailable, a free one not; the place under the keyboard
// cursor is the one focused.
void AidsTest::placesAreCellsOfOneTable() {
    TFormFixture fx;
    fx.WriteIni("[Options]\nLang=0\n[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    LoadTable(f, EveryPlaceStateTable());
    f.SwitchLanguage();
    KeyTo(f, TPlace::At(3, 2));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(f.PanelCard);
    QVERIFY(table && table->isValid());
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface* grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), RowCount);
    QCOMPARE(grid->columnCount(), ColCount);
    QVERIFY(!grid->cellAt(RowCount, 0) && !grid->cellAt(0, ColCount));
    for (int row = 0; row < RowCount; ++row) {
        QAccessibleInterface* header = QAccessible::queryAccessibleInterface(f.AcePanels[row]);
        QCOMPARE(header->role(), QAccessible::RowHeader);
        QCOMPARE(header->childCount(), 0);
        QCOMPARE(header->parent(), table);
        for (int col = 0; col < ColCount; ++col) {
            const QString at = QStringLiteral("at %1,%2").arg(col).arg(row);
            QAccessibleInterface* cell = grid->cellAt(row, col);
            QVERIFY2(cell == QAccessible::queryAccessibleInterface(f.CardPanels[col][row]),
                     qPrintable(at));
            QVERIFY2(cell->role() == QAccessible::Cell, qPrintable(at));
            QVERIFY2(cell->childCount() == 0, qPrintable(at));
            QVERIFY2(cell->parent() == table, qPrintable(at));
            QVERIFY2(table->child(table->indexOfChild(cell)) == cell, qPrintable(at));
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            QVERIFY2(place && place->columnIndex() == col && place->rowIndex() == row,
                     qPrintable(at));
            QVERIFY2(place->table() == table, qPrintable(at));
            QVERIFY2(place->rowHeaderCells() == QList<QAccessibleInterface*>{header},
                     qPrintable(at));
            // Pointed at, the place is found, not a label on it.
            const QPoint centre =
                f.CardPanels[col][row]->mapToGlobal(f.CardPanels[col][row]->rect().center());
            QVERIFY2(table->childAt(centre.x(), centre.y()) == cell, qPrintable(at));
            for (QWidget* label : {static_cast<QWidget*>(f.CardSuitLabels[col][row]),
                                   static_cast<QWidget*>(f.CardRankLabels[col][row])}) {
                QAccessibleInterface* hidden = QAccessible::queryAccessibleInterface(label);
                QVERIFY2(!hidden || !hidden->isValid(), qPrintable(at));
            }
            QVERIFY2(cell->state().focused == (col == 3 && row == 2), qPrintable(at));
            QVERIFY2(cell->state().focusable, qPrintable(at));
        }
    }
    QVERIFY(f.CursorFrame);
    QVERIFY(!QAccessible::queryAccessibleInterface(f.CursorFrame)->isValid());
    // A blocked place is unavailable and read as blocked; a free one is neither.
    QAccessibleInterface* blocked = grid->cellAt(1, 12);
    QVERIFY(blocked->state().disabled);
    QCOMPARE(blocked->text(QAccessible::Description), QStringLiteral("column 13, row 2, blocked"));
    QAccessibleInterface* free = grid->cellAt(0, 9);
    QVERIFY(!free->state().disabled);
    QCOMPARE(free->text(QAccessible::Description), QStringLiteral("column 10, row 1, free"));
    // The window's whole tree holds each place once, as a cell of the table, and no label
    // of a place.
    QList<QAccessibleInterface*> seen;
    WalkAccessible(QAccessible::queryAccessibleInterface(&f), seen);
    QVERIFY(seen.contains(table));
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            QCOMPARE(seen.count(grid->cellAt(row, col)), 1);
            for (const QAccessibleInterface* node : seen)
                QVERIFY(node->object() != f.CardSuitLabels[col][row] &&
                        node->object() != f.CardRankLabels[col][row]);
        }
}

// After the first ace, the four rows it and its partner head name their aces; the other
// four are still empty, and the places the aces left are empty places.
void AidsTest::aceColumnNamedBetweenTheAces() {
    struct Case {
        int first;
        bool dutch;
        const char* rows[RowCount];
        const char* emptyPlace;
        const char* aceAt;  // %1 the row
        const char* placeAt;
    };
    const Case cases[] = {
        {0,
         true,
         {"Aas van ruiten", "lege plaats", "Aas van harten", "lege plaats", "Aas van ruiten",
          "lege plaats", "Aas van harten", "lege plaats"},
         "lege plaats",
         "aaskolom, rij %1",
         "kolom %1, rij %2"},
        {3,
         true,
         {"Aas van schoppen", "lege plaats", "Aas van klaveren", "lege plaats", "Aas van schoppen",
          "lege plaats", "Aas van klaveren", "lege plaats"},
         "lege plaats",
         "aaskolom, rij %1",
         "kolom %1, rij %2"},
        {1,
         false,
         {"Ace of hearts", "empty place", "Ace of diamonds", "empty place", "Ace of hearts",
          "empty place", "Ace of diamonds", "empty place"},
         "empty place",
         "ace column, row %1",
         "column %1, row %2"},
    };
    for (const Case& c : cases) {
        TFormFixture fx;
        fx.WriteIni(c.dutch ? "[Options]\nLang=1\n[Last]\nAnna=4\n"
                            : "[Options]\nLang=0\n[Last]\nAnna=4\n");
        TFormVelmora& f = fx.Start();
        const TGame dealt = f.Game;
        fx.ClickAce(c.first);
        QCOMPARE(f.LabelFree->Caption(), QStringLiteral("."));
        for (int r = 0; r < RowCount; ++r) {
            QCOMPARE(AccessibleText(f.AcePanels[r], QAccessible::Name),
                     QString::fromUtf8(c.rows[r]));
            QCOMPARE(AccessibleText(f.AcePanels[r], QAccessible::Description),
                     QString::fromUtf8(c.aceAt).arg(r + 1));
        }
        // The places of the first two suits' aces are empty; the other aces keep their names.
        const int suits[] = {c.first, PartnerSuit(c.first)};
        for (int s = 0; s < 4; ++s)
            for (int copy = 0; copy < 2; ++copy) {
                const TPlace p = dealt.CardPlaces[AceRank][s][copy];
                const bool left = s == suits[0] || s == suits[1];
                QCOMPARE(
                    AccessibleText(PanelOf(f, p), QAccessible::Name),
                    left ? QString::fromUtf8(c.emptyPlace)
                         : CardName(f.AidTexts, TCell{AceRank, static_cast<std::int8_t>(s), 1}));
                // Not free or blocked yet: that is told once the column is complete.
                QCOMPARE(AccessibleText(PanelOf(f, p), QAccessible::Description),
                         QString::fromUtf8(c.placeAt).arg(p.Col + 1).arg(p.Row + 1));
            }
    }
}

// The points' name tells the table on the window: after a new deal from a game with other
// points, the ace stages do not name the old figure.
void AidsTest::pointsNamedForTheNewTableInTheAceStages() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    // Game 1 with the clubs first has the Twos of clubs and diamonds in place: 6 points.
    fx.ChooseAces(2, 0);
    QCOMPARE(f.LabelPoints->Caption(), QStringLiteral("6"));
    QCOMPARE(AccessibleText(f.LabelPoints, QAccessible::Name), QStringLiteral("6 punten"));
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // Game 2 has nothing in place, with or without the diamonds' rows: 4 points.
    const Case cases[] = {
        {"a new deal", [&] { f.NewGame(2); }},
        {"its first ace", [&] { fx.ClickAce(0); }},
        {"Restart", [&] { f.SpeedButtonRestart->click(); }},
    };
    for (const Case& c : cases) {
        c.act();
        QVERIFY2(f.LabelFree->Caption() == QStringLiteral("-") ||
                     f.LabelFree->Caption() == QStringLiteral("."),
                 c.what);
        QCOMPARE(AccessibleText(f.LabelPoints, QAccessible::Name), QStringLiteral("4 punten"));
    }
    fx.ChooseAces(0, 2);
    QCOMPARE(AccessibleText(f.LabelPoints, QAccessible::Name), QStringLiteral("4 punten"));
}

void AidsTest::helpNamesTheNewKeysAfterItsOwnText() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    for (QPlainTextEdit* memo : {f.MemoNl, f.MemoEng}) {
        const QString text = memo->toPlainText();
        // The program's own text ends with the web address; the keys come after it.
        const int web = text.indexOf(QStringLiteral("https://velmora.example.org"));
        QVERIFY(web > 0);
        const QString after = text.mid(web);
        for (const char* k :
             {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "H ", "W ", "Esc", "F1", "Ctrl+C", "Ctrl+V"})
            QVERIFY2(after.contains(QString::fromUtf8(k)), k);
        QVERIFY(!text.left(web).contains(QStringLiteral("Ctrl+Z")));
    }
}

VELMORA_FORM_TEST_MAIN(AidsTest)
#include "AidsTest.moc"
