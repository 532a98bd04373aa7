// Positions: Ctrl+C puts the game in play on the clipboard as velmora-solve reads it (the game
// line, a random game's table, the aces clicked and the moves made), Ctrl+V plays a record
// from the clipboard on, and the game in progress is kept at closing and continued.
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

#include <sys/resource.h>

#include <csignal>
#include <random>

#include "engine/Notation.h"
#include "engine/PlayRecord.h"
#include "profile/SettingsFile.h"
#include "profile/Statistics.h"
#include "support/FormFixture.h"
#include "support/PlaySupport.h"

using namespace velmora;
using namespace velmora::test;

class PositionCopyTest : public QObject {
    Q_OBJECT

private slots:
    void copiesTheGameTheAcesAndTheMoves();
    void restartAndANewGameStartTheRecordAgain();
    void aRandomGameIsCopiedWithItsDealtTable();
    void pastePlaysTheRecordAsClicksWould();
    void textThatIsNoPositionChangesNothing_data();
    void textThatIsNoPositionChangesNothing();
    void theGameInProgressIsKeptAndContinued();
    void aPastedPositionEarnsNoScoreAndNoCount();
    void theMessageAfterAPasteSaysItCountsNothing();
    void aPasteOverAGameInProgressAsksFirstAndCannotBeTakenBack();
    void aKeptGameGoesOnlyWhenItEnds();
    void aClipboardThatGivesNoTextIsToldApart();
    void aGameBeyondTheBoundIsNotKeptNorCopied();
    void theClosingIsOneChangeOfTheFile();
    void aHostileKeptPositionIsReadSafely_data();
    void aHostileKeptPositionIsReadSafely();
};

namespace {

QString CopyPosition(TFormVelmora& f) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    f.show();
    f.activateWindow();
    if (!QTest::qWaitForWindowActive(&f)) return QStringLiteral("the window is not active");
    QTest::keyClick(&f, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
}

// What the window shows of the table: the game, every panel's colour and whether it takes
// clicks, every label's text, the points and the free places.
struct TShot {
    TGame Game;
    std::vector<TColor> Colors;
    std::vector<bool> Enabled;
    QStringList Texts;
    QString Points, Free, GameLabel;
};

TShot Shoot(const TFormVelmora& f) {
    TShot s;
    s.Game = f.Game;
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            s.Colors.push_back(f.CardPanels[col][row]->Color());
            s.Enabled.push_back(f.CardPanels[col][row]->isEnabled());
            s.Texts << f.CardSuitLabels[col][row]->Caption()
                    << f.CardRankLabels[col][row]->Caption();
        }
        s.Colors.push_back(f.AcePanels[row]->Color());
        s.Texts << f.AceSuitLabels[row]->Caption() << f.AceRankLabels[row]->Caption();
    }
    s.Points = f.LabelPoints->Caption();
    s.Free = f.LabelFree->Caption();
    s.GameLabel = f.LabelGame->Caption();
    return s;
}

void ExpectSameShot(const TShot& a, const TShot& b, const char* what) {
    QVERIFY2(a.Game.Board == b.Game.Board && a.Game.Gaps == b.Game.Gaps &&
                 a.Game.AceSuits == b.Game.AceSuits,
             what);
    QVERIFY2(a.Colors == b.Colors, what);
    QVERIFY2(a.Enabled == b.Enabled, what);
    QCOMPARE(a.Texts, b.Texts);
    QCOMPARE(a.Points, b.Points);
    QCOMPARE(a.Free, b.Free);
    QCOMPARE(a.GameLabel, b.GameLabel);
}

// The record kept for the player, as the game writes records (the file keeps each line
// without its leading blanks, which the reader does not need); empty when none is kept.
QString Kept(const QString& player) {
    const std::string text = ReadStoredPosition(player);
    if (text.empty()) return QString();
    const auto read = ReadPlayRecord(text);
    if (const auto* error = std::get_if<std::string>(&read)) return QString::fromStdString(*error);
    return QString::fromStdString(PlayRecordText(std::get<TPlayRecord>(read)));
}

TGame DealtGame(std::int32_t n) {
    TPlayRecord record;
    record.Game = n;
    return DealtTableOf(record);
}

}  // namespace

void PositionCopyTest::copiesTheGameTheAcesAndTheMoves() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=5\n");
    TFormVelmora& f = fx.Start();
    QCOMPARE(CopyPosition(f), QStringLiteral("game 5\n"));
    fx.ClickAce(1);  // hearts: the first half only
    const QString half = CopyPosition(f);
    QVERIFY2(half.startsWith(QStringLiteral("game 5\n  aces: AH ")), qPrintable(half));
    fx.ClickAce(3);
    // Five moves by clicks on the card and the empty place, each the first legal one.
    for (int i = 0; i < 5; ++i) {
        const std::vector<TMove> legal = LegalMoves(f.Game);
        QVERIFY(!legal.empty());
        fx.Left(legal.front().From);
        fx.Left(legal.front().To);
    }
    const QString text = CopyPosition(f);
    const auto read = ReadPlayRecord(text.toStdString());
    QVERIFY2(std::holds_alternative<TPlayRecord>(read), qPrintable(text));
    const TPlayRecord& record = std::get<TPlayRecord>(read);
    QCOMPARE(record.Game, 5);
    QCOMPARE(int(record.Aces.size()), 2);
    QCOMPARE(record.Aces[0].Suit, 1);
    QCOMPARE(record.Aces[1].Suit, 3);
    QCOMPARE(int(record.Moves.size()), 5);
    const auto table = ReplayRecord(record);
    QVERIFY2(std::holds_alternative<TGame>(table), qPrintable(text));
    QVERIFY(std::get<TGame>(table).Board == f.Game.Board);
}

void PositionCopyTest::restartAndANewGameStartTheRecordAgain() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=7\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    const std::vector<TMove> legal = LegalMoves(f.Game);
    QVERIFY(!legal.empty());
    fx.Left(legal.front().From);
    fx.Left(legal.front().To);
    QVERIFY(CopyPosition(f).contains(QStringLiteral("     1  ")));
    f.SpeedButtonRestart->click();
    QCOMPARE(CopyPosition(f), QStringLiteral("game 7\n"));
}

void PositionCopyTest::aRandomGameIsCopiedWithItsDealtTable() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=0\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    PlayFirstMoves(fx, 4);
    const TBoard dealt = f.Game.DealtBoard;
    const QString text = CopyPosition(f);
    QVERIFY2(text.startsWith(QStringLiteral("game 0\n  ")), qPrintable(text));
    const auto read = ReadPlayRecord(text.toStdString());
    QVERIFY2(std::holds_alternative<TPlayRecord>(read), qPrintable(text));
    const TPlayRecord& record = std::get<TPlayRecord>(read);
    QVERIFY(record.Table && *record.Table == dealt);
    const auto table = ReplayRecord(record);
    QVERIFY(std::holds_alternative<TGame>(table));
    QVERIFY(std::get<TGame>(table).Board == f.Game.Board);
    // A restart keeps the random game's table in its record.
    f.SpeedButtonRestart->click();
    QCOMPARE(CopyPosition(f), QString::fromStdString("game 0\n" + BoardRowsText(dealt, "  ")));
}

void PositionCopyTest::pastePlaysTheRecordAsClicksWould() {
    // The same game played by clicks in one window and pasted into another: every panel the
    // same, and every move can be taken back, down to the ace column.
    for (const char* last : {"5", "0"}) {
        TFormFixture fx;
        fx.WriteIni(QByteArray("[Options]\nColor=1\n[Last]\nAnna=") + last + "\n");
        TFormVelmora& played = fx.Start();
        fx.ChooseAces(1, 3);
        PlayFirstMoves(fx, 12);
        const QString text = CopyPosition(played);
        const TShot before = Shoot(played);
        TFormVelmora pasted;
        QApplication::clipboard()->setText(text);
        pasted.show();
        pasted.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pasted));
        QTest::keyClick(&pasted, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fx.Messages, QStringList{pasted.AidTexts.Pasted});
        ExpectSameShot(Shoot(pasted), before, "pasted");
        QCOMPARE(pasted.LabelGame->Caption(), QString::fromLatin1(last));
        QCOMPARE(QString::fromStdString(PlayRecordText(pasted.Record)), text);
        for (int i = 0; i < 12; ++i) pasted.MenuItemT_UndoMove->trigger();
        QVERIFY(!pasted.MenuItemT_UndoMove->isEnabled());
        QCOMPARE(pasted.Phase(), TPhase::Play);
        QVERIFY(pasted.Record.Moves.empty());
        QCOMPARE(int(pasted.Record.Aces.size()), 2);
        // Back at the ace column, the table the aces left.
        TPlayRecord aces = std::get<TPlayRecord>(ReadPlayRecord(text.toStdString()));
        aces.Moves.clear();
        aces.Cards.clear();
        aces.Lines.resize(2);
        const TGame atAces = std::get<TGame>(ReplayRecord(aces));
        for (int row = 0; row < RowCount; ++row)
            for (int col = 0; col < ColCount; ++col) {
                // The colour hints' State aside, which no rule reads.
                const TCell a = atAces.Board[col][row], b = pasted.Game.Board[col][row];
                QVERIFY(a.Rank == b.Rank && a.Suit == b.Suit);
            }
        QVERIFY(atAces.Gaps == pasted.Game.Gaps);
    }
}

void PositionCopyTest::textThatIsNoPositionChangesNothing_data() {
    QTest::addColumn<bool>("dutch");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QString table = QString::fromStdString(BoardRowsText(DealtGame(3).DealtBoard, "  "));
    QTest::newRow("words")
        << true << QStringLiteral("hello")
        << QStringLiteral(
               "Dit is geen stand van Velmora; het spel op tafel blijft zoals het was.\rline 1: "
               "expected the game line, such as 'game 17'");
    QTest::newRow("blanks") << false << QStringLiteral("  \n")
                            << QStringLiteral(
                                   "This is not a Velmora position; the game on the table stays "
                                   "as it was.\rno position: "
                                   "expected the game line, such as 'game 17'");
    // No text at all is nothing given, not a text that is no position.
    QTest::newRow("empty") << false << QString()
                           << QStringLiteral(
                                  "The clipboard gave nothing: it is empty, or the program that "
                                  "filled it did not answer.");
    QTest::newRow("no table") << false << QStringLiteral("game 0\n  aces: AH 0,0\n")
                              << QStringLiteral("\rline 2: expected row 0 of the dealt table");
    QTest::newRow("card thrice") << true
                                 << QStringLiteral("game 0\n") +
                                        table.replace(2, 2, QStringLiteral("AH"))
                                 << QStringLiteral("a third AH");
    QTest::newRow("wrong move") << true
                                << QStringLiteral(
                                       "game 1\n  aces: AD 7,4 then AC 8,4\n     1  KS "
                                       "0,0 -> 4,6\n")
                                << QStringLiteral("\rline 3: move 1 (KS 0,0 -> 4,6): 0,0 holds 2C");
    // More moves than a position holds, told by the bound in the window's language.
    const std::vector<TMove> moves(MaxRecordMoves + 1, TMove{TPlace::At(0, 0), TPlace::At(0, 1)});
    const std::vector<TCell> cards(MaxRecordMoves + 1, TCell{0, 2, 0});
    const QString huge = QString::fromStdString("game 1\n  aces: AD 7,4 then AC 8,4\n" +
                                                MoveLines(cards, moves, 1, "  "));
    QTest::newRow("too many moves, Dutch")
        << true << huge
        << QStringLiteral(
               "Deze stand heeft meer dan 10000 zetten; een stand heeft er hoogstens "
               "10000.\rHet spel op tafel blijft zoals het was.");
    QTest::newRow("too many moves, English")
        << false << huge
        << QStringLiteral(
               "This position has more than 10000 moves; a position holds at most "
               "10000.\rThe game on the table stays as it was.");
}

void PositionCopyTest::textThatIsNoPositionChangesNothing() {
    QFETCH(bool, dutch);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    TFormFixture fx;
    fx.WriteIni(QByteArray("[Options]\nLang=") + (dutch ? "1" : "0") + "\n[Last]\nAnna=4\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    PlayFirstMoves(fx, 3);
    const TShot before = Shoot(f);
    const std::string record = PlayRecordText(f.Record);
    QApplication::clipboard()->setText(text);
    f.MenuItemT_PastePosition->trigger();
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY2(fx.Messages[0].contains(expected), qPrintable(fx.Messages[0]));
    ExpectSameShot(Shoot(f), before, "after the refused paste");
    QCOMPARE(PlayRecordText(f.Record), record);
    QCOMPARE(int(f.History.UndoCount()), 3);
}

void PositionCopyTest::theGameInProgressIsKeptAndContinued() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=0\n");
    QString text;
    TShot before;
    {
        TFormVelmora& f = fx.Start();
        QVERIFY(!f.MenuItemT_ContinuePosition->isEnabled());
        fx.ChooseAces(0, 3);
        PlayFirstMoves(fx, 6);
        text = QString::fromStdString(PlayRecordText(f.Record));
        before = Shoot(f);
        f.close();
    }
    QCOMPARE(Kept(QStringLiteral("Anna")), text);
    QCOMPARE(QString::fromStdString(ReadStoredPosition(QStringLiteral("Bob"))), QString());
    // The next start deals afresh; a close at the deal or at the aces keeps what was kept.
    for (const bool aces : {false, true}) {
        TFormVelmora& f = fx.Start();
        QVERIFY(f.MenuItemT_ContinuePosition->isEnabled());
        QVERIFY(!(f.Game.Board == before.Game.Board));
        if (aces) fx.ChooseAces(1, 2);
        f.close();
        QCOMPARE(Kept(QStringLiteral("Anna")), text);
    }
    TFormVelmora& f = fx.Start();
    f.MenuItemT_ContinuePosition->trigger();
    ExpectSameShot(Shoot(f), before, "continued");
    for (int i = 0; i < 6; ++i) f.MenuItemT_UndoMove->trigger();
    QVERIFY(!f.MenuItemT_UndoMove->isEnabled());
    QVERIFY(f.Record.Moves.empty());
    QCOMPARE(f.Phase(), TPhase::Play);
    // Continued and played to its end, the deal is no longer in progress: nothing is kept.
    f.MenuItemT_ContinuePosition->trigger();
    PlayAtRandom(fx, 3);
    QVERIFY(Score(f.Game).Over);
    f.close();
    QCOMPARE(QString::fromStdString(ReadStoredPosition(QStringLiteral("Anna"))), QString());
    QVERIFY(!fx.Start().MenuItemT_ContinuePosition->isEnabled());
}

void PositionCopyTest::aPastedPositionEarnsNoScoreAndNoCount() {
    // A record played to its end in one window and pasted into a fresh file: the end is shown,
    // but moves not made in this window neither raise a best score nor count as a deal. Nor
    // does the pasted deal played on, to its end by the player's own last move, or kept at
    // closing and continued to its end.
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=5\n");
    QString finished, inPlay;
    std::vector<TMove> played;
    {
        TFormVelmora& f = fx.Start();
        fx.ChooseAces(1, 3);
        std::mt19937 rng(5);
        for (int i = 0; i < 5000 && !LegalMoves(f.Game).empty(); ++i) {
            if (i == 4) inPlay = QString::fromStdString(PlayRecordText(f.Record));
            const std::vector<TMove> legal = LegalMoves(f.Game);
            const TMove m = legal[rng() % legal.size()];
            fx.Left(m.From);
            fx.Left(m.To);
        }
        QVERIFY(Score(f.Game).Over);
        finished = QString::fromStdString(PlayRecordText(f.Record));
        played = f.Record.Moves;
    }
    QVERIFY(fx.ReadIni().contains("[5]"));
    TPlayRecord cut = std::get<TPlayRecord>(ReadPlayRecord(finished.toStdString()));
    cut.Moves.pop_back();
    cut.Cards.pop_back();
    const QString beforeEnd = QString::fromStdString(PlayRecordText(cut));
    for (const QString& text : {finished, beforeEnd, inPlay}) {
        const QByteArray file = "[Last]\nAnna=5\n";
        fx.WriteIni(file);
        fx.Messages.clear();
        TFormVelmora& f = fx.Start();
        QApplication::clipboard()->setText(text);
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(QString::fromStdString(PlayRecordText(f.Record)), text);
        QCOMPARE(fx.Messages.size(), text == finished ? 2 : 1);
        if (text == beforeEnd) {
            // The player's own last move ends it: its 100 or less is no best score.
            fx.Left(played.back().From);
            fx.Left(played.back().To);
            QVERIFY(Score(f.Game).Over);
        }
        if (text == inPlay) PlayFirstMoves(fx, 1);
        f.close();
        if (text == inPlay) {
            // Kept at closing and continued, it is still the pasted game.
            TFormVelmora& g = fx.Start();
            g.MenuItemT_ContinuePosition->trigger();
            PlayAtRandom(fx, 9);
            QVERIFY(Score(g.Game).Over);
            g.close();
        }
        const QByteArray after = fx.ReadIni();
        QVERIFY2(!after.contains("[5]") && !after.contains("Statistics"), after.constData());
    }
}

void PositionCopyTest::theMessageAfterAPasteSaysItCountsNothing() {
    for (const bool dutch : {true, false}) {
        TFormFixture fx;
        fx.WriteIni(QByteArray("[Options]\nLang=") + (dutch ? "1" : "0") + "\n");
        TFormVelmora& f = fx.Start();
        QApplication::clipboard()->setText(QStringLiteral("game 12\n"));
        f.MenuItemT_PastePosition->trigger();
        QCOMPARE(fx.Messages,
                 QStringList{
                     dutch ? QStringLiteral("De stand is geplakt. Een spel dat met een geplakte "
                                            "stand begint, telt niet mee in de statistieken en "
                                            "geeft geen beste score, wat er daarna ook wordt "
                                            "gespeeld.")
                           : QStringLiteral("The position is pasted. A game started from a pasted "
                                            "position counts in no statistics and records no best "
                                            "score, whatever is played after it.")});
        QCOMPARE(f.LabelGame->Caption(), QStringLiteral("12"));
    }
}

void PositionCopyTest::aPasteOverAGameInProgressAsksFirstAndCannotBeTakenBack() {
    TFormFixture fx;
    fx.WriteIni("[Options]\nLang=0\n[Last]\nAnna=4\n");
    TFormVelmora& f = fx.Start();
    QStringList asked;
    bool answer = false;
    SetQuestionSink([&](const QString& text) {
        asked << text;
        return answer;
    });
    // At the aces, nothing is in progress: no question.
    fx.ChooseAces(0, 2);
    QApplication::clipboard()->setText(QStringLiteral("game 6\n"));
    f.MenuItemT_PastePosition->trigger();
    QCOMPARE(asked, QStringList());
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("6"));
    f.NewGame(4);
    fx.ChooseAces(0, 2);
    PlayFirstMoves(fx, 3);
    const TShot before = Shoot(f);
    const std::string record = PlayRecordText(f.Record);
    // No, the default: nothing changes.
    fx.Messages.clear();
    f.MenuItemT_PastePosition->trigger();
    QCOMPARE(asked, QStringList{QStringLiteral(
                        "The game on the table is still in progress. Replace it with the pasted "
                        "position and end this game?\rThis cannot be undone.")});
    QCOMPARE(fx.Messages, QStringList());
    ExpectSameShot(Shoot(f), before, "after No");
    QCOMPARE(PlayRecordText(f.Record), record);
    // Yes: the pasted game, whose moves go back no further than its own ace column.
    answer = true;
    f.MenuItemT_PastePosition->trigger();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("6"));
    QVERIFY(!f.MenuItemT_UndoMove->isEnabled());
    f.MenuItemT_UndoMove->trigger();
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("6"));
    QCOMPARE(PlayRecordText(f.Record), std::string("game 6\n"));
    SetQuestionSink({});
    // The real box: No is its default, so Enter keeps the game in progress.
    fx.ChooseAces(0, 2);
    PlayFirstMoves(fx, 2);
    const std::string inProgress = PlayRecordText(f.Record);
    QApplication::clipboard()->setText(QStringLiteral("game 7\n"));
    bool noIsDefault = false;
    TFormFixture::OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        noIsDefault = box != nullptr && static_cast<QAbstractButton*>(box->defaultButton()) ==
                                            box->button(QMessageBox::No);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    f.MenuItemT_PastePosition->trigger();
    QVERIFY(noIsDefault);
    QCOMPARE(PlayRecordText(f.Record), inProgress);
}

void PositionCopyTest::aKeptGameGoesOnlyWhenItEnds() {
    // Game 5 kept in progress; a finished game 5 pasted, and game 5 played afresh to its end,
    // are other games of that deal: the kept one stays until it ends itself.
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=5\n");
    QString kept, finished;
    {
        TFormVelmora& f = fx.Start();
        fx.ChooseAces(1, 3);
        PlayFirstMoves(fx, 3);
        kept = QString::fromStdString(PlayRecordText(f.Record));
        f.close();
    }
    QCOMPARE(Kept(QStringLiteral("Anna")), kept);
    {
        TFormVelmora& f = fx.Start();
        fx.ChooseAces(1, 3);
        PlayAtRandom(fx, 11);
        QVERIFY(Score(f.Game).Over);
        finished = QString::fromStdString(PlayRecordText(f.Record));
        f.close();
    }
    QCOMPARE(Kept(QStringLiteral("Anna")), kept);
    {
        TFormVelmora& f = fx.Start();
        QApplication::clipboard()->setText(finished);
        f.MenuItemT_PastePosition->trigger();
        QVERIFY(Score(f.Game).Over);
        f.close();
    }
    QCOMPARE(Kept(QStringLiteral("Anna")), kept);
    // Continued and played to its end: that game itself ends, and goes.
    TFormVelmora& f = fx.Start();
    f.MenuItemT_ContinuePosition->trigger();
    PlayAtRandom(fx, 3);
    QVERIFY(Score(f.Game).Over);
    QCOMPARE(Kept(QStringLiteral("Anna")), QString());
    QVERIFY(!f.MenuItemT_ContinuePosition->isEnabled());
}

void PositionCopyTest::aClipboardThatGivesNoTextIsToldApart() {
    for (const bool dutch : {true, false}) {
        TFormFixture fx;
        fx.WriteIni(QByteArray("[Options]\nLang=") + (dutch ? "1" : "0") + "\n[Last]\nAnna=4\n");
        TFormVelmora& f = fx.Start();
        fx.ChooseAces(0, 2);
        PlayFirstMoves(fx, 2);
        const TShot before = Shoot(f);
        // An owner that gives no formats at all, as one that does not answer does.
        QApplication::clipboard()->setMimeData(new QMimeData);
        f.MenuItemT_PastePosition->trigger();
        // A picture, no text.
        auto* picture = new QMimeData;
        picture->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
        QApplication::clipboard()->setMimeData(picture);
        f.MenuItemT_PastePosition->trigger();
        QCOMPARE(fx.Messages,
                 dutch
                     ? (QStringList{QStringLiteral("Het klembord gaf niets: het is leeg, of het "
                                                   "programma dat het vulde antwoordde niet.\rHet "
                                                   "spel op tafel blijft zoals het was."),
                                    QStringLiteral("Het klembord bevat geen tekst.\rHet spel op "
                                                   "tafel blijft zoals het was.")})
                     : (QStringList{QStringLiteral("The clipboard gave nothing: it is empty, or "
                                                   "the program that filled it did not answer."
                                                   "\rThe game on the table stays as it was."),
                                    QStringLiteral("The clipboard holds no text.\rThe game on the "
                                                   "table stays as it was.")}));
        ExpectSameShot(Shoot(f), before, "after a clipboard without text");
    }
}

void PositionCopyTest::aGameBeyondTheBoundIsNotKeptNorCopied() {
    // A game that has grown beyond the moves a position holds (here the record filled by hand
    // up to the bound, then one move more by clicks): told once, not copied, and at closing
    // not kept, nor is the game kept before offered for it; its deal counts as left.
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=4\n");
    {
        TFormVelmora& f = fx.Start();
        fx.ChooseAces(0, 2);
        PlayFirstMoves(fx, 1);
        f.close();
    }
    QVERIFY(!Kept(QStringLiteral("Anna")).isEmpty());
    fx.Messages.clear();
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    PlayFirstMoves(fx, 1);
    f.Record.Moves.resize(MaxRecordMoves, f.Record.Moves.front());
    f.Record.Cards.resize(MaxRecordMoves, f.Record.Cards.front());
    QVERIFY(fx.Messages.isEmpty());
    PlayFirstMoves(fx, 2);
    QCOMPARE(fx.Messages,
             QStringList{QStringLiteral(
                 "Dit spel heeft nu meer dan 10000 zetten, meer dan een stand kan bevatten: het "
                 "wordt bij het sluiten niet bewaard om verder te spelen en kan niet als stand "
                 "worden gekopieerd.")});
    QCOMPARE(CopyPosition(f), QStringLiteral("before"));
    QCOMPARE(fx.Messages.size(), 2);
    f.close();
    QCOMPARE(Kept(QStringLiteral("Anna")), QString());
    const TDealFigures mine =
        ReadDealFigures(OpenSettings().Snapshot(), StatisticsSection("Anna"), AllGames);
    QCOMPARE(mine.Played, 2);  // both deals ended: the one kept before, left for this one
    QCOMPARE(mine.Won, 0);
    QCOMPARE(ReadDealFigures(OpenSettings().Snapshot(), StatisticsSection("Anna"), 4).Points,
             mine.Points);
}

void PositionCopyTest::theClosingIsOneChangeOfTheFile() {
    // The closing writes the last game, the game kept in play and the window in one change:
    // refused (here by a file size limit that the last game alone would fit in), it leaves
    // the file as it was, not the last game written without the game kept.
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=8\n");
    TFormVelmora& f = fx.Start();
    f.NewGame(4);
    fx.ChooseAces(0, 2);
    PlayFirstMoves(fx, 2);
    const QByteArray before = fx.ReadIni();  // the deal counted as played
    QVERIFY(before.contains("Anna=8\n"));
    rlimit limit{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
    const rlimit kept = limit;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(before.size() + 8);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    f.close();
    QVERIFY(setrlimit(RLIMIT_FSIZE, &kept) == 0);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(fx.Errors.size(), 1);
    QVERIFY2(fx.Errors[0].startsWith(QStringLiteral("Unable to write to")),
             qPrintable(fx.Errors[0]));
    QCOMPARE(fx.ReadIni(), before);
    // Without the limit the same closing writes them all.
    TFormVelmora& g = fx.Start();
    g.NewGame(4);
    fx.ChooseAces(0, 2);
    PlayFirstMoves(fx, 2);
    g.close();
    QCOMPARE(ReadLastGame(QStringLiteral("Anna")), 4);
    QVERIFY(!Kept(QStringLiteral("Anna")).isEmpty());
}

void PositionCopyTest::aHostileKeptPositionIsReadSafely_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("expected");
    QTest::newRow("count too large")
        << QByteArray("Anna=99999\nAnna.1=game 3\n") << false << QString();
    QTest::newRow("negative count") << QByteArray("Anna=-1\n") << false << QString();
    QTest::newRow("hex count, no lines")
        << QByteArray("Anna=0x2\n") << true << QStringLiteral("no position");
    QTest::newRow("a line missing")
        << QByteArray("Anna=2\nAnna.1=game 3\nAnna.3=  aces: AH 0,0\n") << true << QString();
    QTest::newRow("garbage") << QByteArray("Anna=2\nAnna.1=game 3\nAnna.2=\x1B[2J\xFF\n") << true
                             << QStringLiteral("line 2: expected a line of moves");
    QTest::newRow("long line") << QByteArray("Anna=1\nAnna.1=game ") + QByteArray(5000, '7') + "\n"
                               << true << QStringLiteral("line 1: expected the game line");
    // The player's own section.
    QTest::newRow("own: count too large")
        << QByteArray("[Position (Anna)]\nLines=10011\n1=game 3\n") << false << QString();
    QTest::newRow("own: a line missing")
        << QByteArray("[Position (Anna)]\nLines=2\n1=game 3\n3=aces: AH 0,0\n") << true
        << QString();
    QTest::newRow("own: garbage") << QByteArray(
                                         "[Position (Anna)]\nLines=2\n1=game 3\n2=\x1B[2J\xFF\n")
                                  << true << QStringLiteral("line 2: expected a line of moves");
    QTest::newRow("own: another player's old form is none of Anna's")
        << QByteArray("[Position]\nAnna.1=1\nAnna.1.1=game 3\n") << false << QString();
}

void PositionCopyTest::aHostileKeptPositionIsReadSafely() {
    QFETCH(QByteArray, section);
    QFETCH(bool, enabled);
    QFETCH(QString, expected);
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=8\n" +
                (section.startsWith('[') ? section : "[Position]\n" + section));
    TFormVelmora& f = fx.Start();
    QCOMPARE(f.MenuItemT_ContinuePosition->isEnabled(), enabled);
    const TShot before = Shoot(f);
    f.MenuItemT_ContinuePosition->trigger();
    if (expected.isEmpty()) {
        // A text that reads as a position (game 3 alone) is played; else nothing changes.
        QVERIFY(fx.Messages.isEmpty() || !enabled);
        return;
    }
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY2(fx.Messages[0].contains(expected), qPrintable(fx.Messages[0]));
    QVERIFY(!fx.Messages[0].contains(QLatin1Char('\x1B')));
    ExpectSameShot(Shoot(f), before, "after the hostile position");
}

VELMORA_FORM_TEST_MAIN(PositionCopyTest)
#include "PositionCopyTest.moc"
