// The main window on the offscreen platform: start-up from the settings file, the layout of
// both card sizes, the painting of cells, the right-button tools and the window's commands.
#include <QClipboard>
#include <QDir>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <vector>

#include "engine/Deal.h"
#include "engine/PlayRecord.h"
#include "shell/FileDialogs.h"
#include "support/FormFixture.h"
#include "support/ProgramFixture.h"
#include "view/CardTexts.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The four right-button tools: the panel, its menu item and its colour, OK last.
struct TTool {
    TPanel* panel;
    QAction* item;
    TColor colour;
};

std::vector<TTool> Tools(const TFormVelmora& f) {
    return {{f.PanelWarning, f.MenuItemM_MarkWarning, clFuchsia},
            {f.PanelTo, f.MenuItemM_ShowTo, clAqua},
            {f.PanelFrom, f.MenuItemM_ShowFrom, clAqua},
            {f.PanelOK, f.MenuItemM_MarkOK, clLime}};
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithDefaultsWithoutAFile();
    void dealsThePlayersLastGame_data();
    void dealsThePlayersLastGame();
    void undealableLastGameStartsARandomGame_data();
    void undealableLastGameStartsARandomGame();
    void closingStoresTheShownGame();
    void undealableNumberChangesNothing();
    void englishStartShowsEnglishLetters();
    void gridCoordinatesForBothSizes();
    void everyCardControlCarriesItsTag();
    void paintingFollowsTheLeftNeighbour();
    void okAndWarningToggle();
    void toAndFromMarkTheirPlaces();
    void marksRestoreTheExactColour();
    void toOnAnAceMarksNothingAndGoesOn();
    void stepButtonsTakeMovesBackAndMakeThemAgain();
    void toolsFromPanelAndMenu();
    void chosenToolSurvivesDealsAndLanguage();
    void newDealClearsTheMarks();
    void helpViewAndAbout();
    void saveTwiceWritesTheGameEachTime();
};

void MainWindowTest::startsWithDefaultsWithoutAFile() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    QCOMPARE(OptionDutch, true);
    QCOMPARE(OptionLarge, false);
    QCOMPARE(OptionColor, false);
    QCOMPARE(OptionFast, false);
    QCOMPARE(GameChoice, 0);
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("0"));
    QVERIFY(f.LabelScore->isHidden());
    QVERIFY(f.LabelFixedScore->isHidden());
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
    QCOMPARE(f.LabelMoves->Caption(), QStringLiteral("-"));
    QCOMPARE(f.LabelPoints->Caption(), QStringLiteral("0"));
    QCOMPARE(f.LabelFixedPoints->Caption(), QStringLiteral("Punten"));
    QCOMPARE(f.LabelFixedScore->Caption(), QStringLiteral("Jouw Score"));
    QCOMPARE(f.LabelName->Caption(), QStringLiteral("Anna"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Velmora"));
    QCOMPARE(f.Client->size(), QSize(550, 426));
    QCOMPARE(f.PanelCard->size(), QSize(487, 388));
    QVERIFY(f.MenuItemM_MarkOK->isChecked());
    QCOMPARE(f.PanelOK->BevelOuter(), TBevel::Lowered);
    QCOMPARE(f.MarkColor, clLime);
    QVERIFY(!f.MenuItemT_Next->isEnabled());
    QVERIFY(!f.MenuItemT_Previous->isEnabled());
    // Nothing to take back or make again yet.
    QVERIFY(!f.SpeedButtonNext->isEnabled());
    QVERIFY(!f.SpeedButtonPrevious->isEnabled());
    QCOMPARE(CheckInvariants(f.Game, false), std::string());
    QVERIFY(fx.Messages.isEmpty());
    QVERIFY(fx.Errors.isEmpty());
}

void MainWindowTest::dealsThePlayersLastGame_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("score");
    QTest::newRow("solved, no min")
        << QByteArray("[Last]\nAnna=37\n[Anna37]\nmax=100\n") << "100/1000";
    QTest::newRow("solved, min") << QByteArray("[Last]\nAnna=37\n[Anna37]\nmax=100\nmin=80\n")
                                 << "100/80";
    QTest::newRow("a best of 57") << QByteArray("[last]\nANNA=37\n[anna37]\nMAX=57\n") << "57";
    QTest::newRow("no best") << QByteArray("[Last]\nAnna=37\n") << "0";
    QTest::newRow("someone else's best") << QByteArray("[Last]\nAnna=37\n[37]\nmax=90\n") << "0";
}

void MainWindowTest::dealsThePlayersLastGame() {
    QFETCH(QByteArray, ini);
    QFETCH(QString, score);
    TFormFixture fx;
    fx.WriteIni(ini);
    TFormVelmora& f = fx.Start();
    QCOMPARE(GameChoice, 37);
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("37"));
    QVERIFY(!f.LabelScore->isHidden());
    QVERIFY(!f.LabelFixedScore->isHidden());
    QCOMPARE(f.LabelScore->Caption(), score);
    TGame expected;
    std::mt19937 unused;
    DealBoard(expected, 37, unused);
    QVERIFY(f.Game.Board == expected.Board);
}

void MainWindowTest::undealableLastGameStartsARandomGame_data() {
    QTest::addColumn<QByteArray>("last");
    QTest::newRow("negative") << QByteArray("-5");
    QTest::newRow("cancelled") << QByteArray("-2");
    QTest::newRow("old game") << QByteArray("101");
    QTest::newRow("beyond the rule") << QByteArray("2147483647");
    QTest::newRow("first past the rule") << QByteArray("2133026855");
    QTest::newRow("no number") << QByteArray("zeven");
}

void MainWindowTest::undealableLastGameStartsARandomGame() {
    QFETCH(QByteArray, last);
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=" + last + "\n");
    TFormVelmora& f = fx.Start();
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("0"));
    QVERIFY(f.LabelScore->isHidden());
    QCOMPARE(CheckInvariants(f.Game, false), std::string());
    QVERIFY(fx.Messages.isEmpty());
    QVERIFY(fx.Errors.isEmpty());
}

void MainWindowTest::closingStoresTheShownGame() {
    TFormFixture fx;
    fx.WriteIni("; kept\n[Last]\nAnna=37\nBob=12\n");
    TFormVelmora& f = fx.Start();
    f.NewGame(12);
    f.close();
    const QByteArray ini = fx.ReadIni();
    QVERIFY2(ini.contains("Anna=12"), ini.constData());
    QVERIFY(ini.contains("Bob=12"));
    QVERIFY(ini.contains("; kept"));
    // The next start with the same name deals that game again.
    fx.Form.reset();
    TFormVelmora& again = fx.Start();
    QCOMPARE(again.LabelGame->Caption(), QStringLiteral("12"));
}

void MainWindowTest::undealableNumberChangesNothing() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=8\n");
    TFormVelmora& f = fx.Start();
    const TGame before = f.Game;
    RunGuarded([&] { f.NewGame(MaxDealNumber + 1); });
    QCOMPARE(fx.Errors, QStringList{QStringLiteral("Integer overflow")});
    QVERIFY(f.Game.Board == before.Board);
    QVERIFY(f.Game.CardPlaces == before.CardPlaces);
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("8"));
    RunGuarded([&] { f.NewGame(MaxDealNumber); });
    QCOMPARE(f.LabelGame->Caption(), QString::number(MaxDealNumber));
    QCOMPARE(CheckInvariants(f.Game, false), std::string());
}

void MainWindowTest::englishStartShowsEnglishLetters() {
    TFormFixture fx;
    fx.WriteIni("[Options]\nLang=0\n");
    TFormVelmora& f = fx.Start();
    QCOMPARE(OptionDutch, false);
    QCOMPARE(f.LabelFixedPoints->Caption(), QStringLiteral("Points"));
    QCOMPARE(f.MenuItemFile->title(), QStringLiteral("&File"));
    QCOMPARE(RankTexts[9], QStringLiteral("   J"));
    int faces = 0;
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            const TCell c = f.Game.Board[col][row];
            const QString text = f.CardRankLabels[col][row]->Caption();
            if (c.Rank >= 9) {
                ++faces;
                QCOMPARE(text, QString::fromLatin1(EnglishFaceTexts[c.Rank - 9]));
            }
            if (c.Rank == 8) QCOMPARE(text, QStringLiteral("  1O"));
        }
    QCOMPARE(faces, 24);
    f.HelpClick();
    QVERIFY(!f.MemoEng->isHidden());
    QVERIFY(f.MemoNl->isHidden());
}

void MainWindowTest::gridCoordinatesForBothSizes() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    struct Expect {
        bool large;
        QRect col12row7;
        QRect ace0;
        QSize client;
        QSize card;
    };
    const Expect expects[] = {
        {false,
         QRect(QPoint(450, 340), QPoint(479, 383)),
         QRect(8, 4, 30, 44),
         {550, 426},
         {487, 388}},
        {true,
         QRect(QPoint(603, 404), QPoint(643, 455)),
         QRect(5, 5, 41, 52),
         {713, 505},
         {650, 467}},
    };
    // Small, large, small and large again: the same positions every time, texts kept.
    const QString text = f.CardRankLabels[5][5]->Caption();
    for (int round = 0; round < 2; ++round) {
        for (const Expect& e : expects) {
            OptionLarge = e.large;
            f.LayoutWindow();
            f.LayoutGrid();
            QCOMPARE(f.CardPanels[12][7]->geometry(), e.col12row7);
            QCOMPARE(f.AcePanels[0]->geometry(), e.ace0);
            QCOMPARE(f.Client->size(), e.client);
            QCOMPARE(f.PanelCard->size(), e.card);
            QCOMPARE(f.CardSuitLabels[3][2]->pos(), e.large ? QPoint(1, 8) : QPoint(-2, 5));
            QCOMPARE(f.CardRankLabels[3][2]->pos(), e.large ? QPoint(1, 26) : QPoint(-2, 23));
            QCOMPARE(f.CardRankLabels[3][2]->size(), QSize(39, 18));
            QCOMPARE(f.AceRankLabels[7]->pos(), e.large ? QPoint(1, 26) : QPoint(1, 23));
            QCOMPARE(f.PanelOK->geometry(),
                     e.large ? QRect(192, 7, 65, 25) : QRect(132, 6, 56, 21));
            QCOMPARE(f.SpeedButtonNext->pos(), e.large ? QPoint(554, 5) : QPoint(454, 5));
            QCOMPARE(f.SpeedButtonExit->pos(), e.large ? QPoint(30, 436) : QPoint(30, 348));
            QCOMPARE(f.CardRankLabels[5][5]->Caption(), text);
        }
    }
}

void MainWindowTest::everyCardControlCarriesItsTag() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            const int tag = row * 13 + col;
            QCOMPARE(f.CardPanels[col][row]->Tag(), tag);
            QCOMPARE(f.CardSuitLabels[col][row]->Tag(), tag);
            QCOMPARE(f.CardRankLabels[col][row]->Tag(), tag);
        }
    QCOMPARE(f.CardPanels[3][2]->Tag(), 29);
}

void MainWindowTest::paintingFollowsTheLeftNeighbour() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    // After the deal every Ace is yellow with its sign and "   A" in its colour.
    for (int s = 0; s < 4; ++s)
        for (int j = 0; j < 2; ++j) {
            const TPlace p = f.Game.CardPlaces[AceRank][s][j];
            QCOMPARE(fx.ColorAt(p), clYellow);
            QCOMPARE(f.CardRankLabels[p.Col][p.Row]->Caption(), QStringLiteral("   A"));
            QCOMPARE(f.CardSuitLabels[p.Col][p.Row]->Caption(), SuitTexts()[s]);
            QCOMPARE(f.CardRankLabels[p.Col][p.Row]->FontColor(), s < 2 ? clRed : clBlack);
        }
    // A Two of the row's suit in column 0 is silver; any other card there white.
    const TPlace c0 = TPlace::At(0, 3);
    f.Game.AceSuits[3] = 2;
    f.PaintCell(c0, TCell{0, 2, 1});
    QCOMPARE(fx.ColorAt(c0), clSilver);
    f.PaintCell(c0, TCell{0, 3, 1});
    QCOMPARE(fx.ColorAt(c0), clWhite);
    f.Game.AceSuits[3] = -1;
    f.PaintCell(c0, TCell{0, 2, 1});
    QCOMPARE(fx.ColorAt(c0), clWhite);
    // Right of an empty place white, right of silver silver, right of lime lime.
    const TPlace left = TPlace::At(4, 1), right = TPlace::At(5, 1);
    struct Case {
        TColor leftColour;
        bool leftEmpty;
        TColor expected;
    };
    const Case cases[] = {{clSilver, true, clWhite},
                          {clSilver, false, clSilver},
                          {clLime, false, clLime},
                          {clFuchsia, false, clFuchsia},
                          {clWhite, false, clWhite}};
    for (const Case& c : cases) {
        f.Game.Board[4][1] = c.leftEmpty ? EmptyCell(StateDealt) : TCell{3, 1, 1};
        f.CardPanels[4][1]->SetColor(c.leftColour);
        f.PaintCell(right, TCell{4, 1, 1});
        QCOMPARE(fx.ColorAt(right), c.expected);
        QCOMPARE(f.CardPanels[5][1]->FontColor(), c.expected);
    }
    // An empty place: plain yellow, no text, whatever it was.
    f.CardPanels[4][1]->SetColor(clLime);
    f.MakeGap(left);
    QCOMPARE(fx.ColorAt(left), clYellow);
    QVERIFY(f.CardSuitLabels[4][1]->Caption().isEmpty());
    QVERIFY(f.CardRankLabels[4][1]->Caption().isEmpty());
    QVERIFY(fx.CellAt(left).IsEmpty());
}

void MainWindowTest::okAndWarningToggle() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    const TPlace card = *fx.Find([](TPlace, TCell c) { return c.Rank > 0; });
    QCOMPARE(fx.ColorAt(card), clWhite);
    fx.Right(card);
    QCOMPARE(fx.ColorAt(card), clLime);
    fx.Right(card, TTarget::RankLabel);
    QCOMPARE(fx.ColorAt(card), clWhite);
    f.MarkWarningClick();
    fx.Right(card, TTarget::SuitLabel);
    QCOMPARE(fx.ColorAt(card), clFuchsia);
    // With OK, another colour first turns white: fuchsia, the yellow of an Ace, silver.
    f.MarkOKClick();
    fx.Right(card);
    QCOMPARE(fx.ColorAt(card), clWhite);
    const TPlace ace = f.Game.CardPlaces[AceRank][0][0];
    fx.Right(ace);
    QCOMPARE(fx.ColorAt(ace), clWhite);
    f.CardPanels[card.Col][card.Row]->SetColor(clSilver);
    fx.Right(card);
    QCOMPARE(fx.ColorAt(card), clWhite);
    QCOMPARE(f.CardPanels[card.Col][card.Row]->FontColor(), clWhite);
}

void MainWindowTest::toAndFromMarkTheirPlaces() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);  // diamonds, clubs, hearts, spades, ...
    // Each of the 8 empty places follows a card below the Queen, or lies in column 0.
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("8"));
    f.ShowToClick();
    QCOMPARE(f.MarkColor, clAqua);
    // To on a Two marks column 0 of both rows its suit heads (rows 1 and 5 for clubs).
    const TPlace two = f.Game.CardPlaces[0][2][0];
    fx.Right(two);
    QCOMPARE(f.MarkPlaces[1], TPlace::At(0, 1));
    QCOMPARE(f.MarkPlaces[2], TPlace::At(0, 5));
    QVERIFY(f.MarkActive[1] && f.MarkActive[2]);
    for (TPlace p : {TPlace::At(0, 1), TPlace::At(0, 5)}) {
        const TColor saved = f.MarkSavedColors[p.Row == 1 ? 1 : 2];
        QCOMPARE(fx.ColorAt(p), saved == clWhite ? clAqua : clTeal);
    }
    // To on another card: right of each copy of its predecessor, or the predecessor
    // itself in columns 11 and 12. Game 1's cards, with their predecessors' places:
    struct ToCase {
        TPlace card;
        TCell expected;
        TPlace marks[2];
    };
    const ToCase toCases[] = {
        // Five of hearts; Fours of hearts at 2,0 and 11,0.
        {TPlace::At(12, 1), TCell{3, 1, 1}, {TPlace::At(3, 0), TPlace::At(11, 0)}},
        // Eight of diamonds; Sevens of diamonds at 12,0 and 4,4.
        {TPlace::At(0, 3), TCell{6, 0, 1}, {TPlace::At(12, 0), TPlace::At(5, 4)}},
        // Nine of clubs; Eights of clubs at 10,0 and 10,6.
        {TPlace::At(3, 0), TCell{7, 2, 1}, {TPlace::At(11, 0), TPlace::At(11, 6)}},
    };
    for (const ToCase& c : toCases) {
        QCOMPARE(fx.CellAt(c.card).Rank, c.expected.Rank);
        QCOMPARE(fx.CellAt(c.card).Suit, c.expected.Suit);
        fx.Right(c.card);
        QVERIFY(f.MarkActive[1] && f.MarkActive[2]);
        QCOMPARE(f.MarkPlaces[1], c.marks[0]);
        QCOMPARE(f.MarkPlaces[2], c.marks[1]);
    }
    // To on an empty place marks nothing.
    fx.Right(f.Game.Gaps[0]);
    QVERIFY(!f.MarkActive[1] && !f.MarkActive[2]);

    // From on column 0 marks the two Twos of the row's suit.
    f.ShowFromClick();
    QCOMPARE(f.PanelFrom->BevelOuter(), TBevel::Lowered);
    fx.Right(TPlace::At(0, 0));
    QCOMPARE(f.MarkPlaces[1], f.Game.CardPlaces[0][0][0]);
    QCOMPARE(f.MarkPlaces[2], f.Game.CardPlaces[0][0][1]);
    // From right of a King marks nothing; right of an empty place nothing either.
    const auto king = fx.Find([](TPlace p, TCell c) { return c.Rank == KingRank && p.Col < 12; });
    QVERIFY(king);
    fx.Right(TPlace::At(king->Col + 1, king->Row));
    QVERIFY(!f.MarkActive[1] && !f.MarkActive[2]);
    const auto afterGap = fx.Find([&](TPlace p, TCell) {
        return p.Col > 0 && f.Game.Board[p.Col - 1][p.Row].IsEmpty() &&
               f.CardPanels[p.Col][p.Row]->isEnabled();
    });
    QVERIFY(afterGap);
    fx.Right(*afterGap);
    QVERIFY(!f.MarkActive[1] && !f.MarkActive[2]);
    QVERIFY(fx.Messages.isEmpty());
    QVERIFY(fx.Errors.isEmpty());
}

void MainWindowTest::marksRestoreTheExactColour() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    f.ShowFromClick();
    // Colour both Twos of diamonds by hand, then mark them with From and clear.
    const TPlace a = f.Game.CardPlaces[0][0][0], b = f.Game.CardPlaces[0][0][1];
    const TColor before[2] = {clLime, clFuchsia};
    f.CardPanels[a.Col][a.Row]->SetColor(before[0]);
    f.CardPanels[b.Col][b.Row]->SetColor(before[1]);
    fx.Right(TPlace::At(0, 0));
    QCOMPARE(fx.ColorAt(a), clTeal);
    QCOMPARE(fx.ColorAt(b), clTeal);
    f.ClearAllMarks();
    QCOMPARE(fx.ColorAt(a), before[0]);
    QCOMPARE(fx.ColorAt(b), before[1]);
    QCOMPARE(f.MarkSavedColors[1], TColor(0));

    // Both To targets on one place (predecessor copies in columns 10 and 11 of one row):
    // the panel gets its own colour back.
    f.Game.Board[10][3] = TCell{4, 1, 1};
    f.Game.Board[11][3] = TCell{4, 1, 1};
    f.Game.CardPlaces[4][1][0] = TPlace::At(10, 3);
    f.Game.CardPlaces[4][1][1] = TPlace::At(11, 3);
    f.CardPanels[11][3]->SetColor(clWhite);
    const TPlace six = f.Game.CardPlaces[5][1][0];
    f.ShowToClick();
    fx.Right(six);
    QCOMPARE(f.MarkPlaces[1], TPlace::At(11, 3));
    QCOMPARE(f.MarkPlaces[2], TPlace::At(11, 3));
    f.ClearAllMarks();
    QCOMPARE(fx.ColorAt(TPlace::At(11, 3)), clWhite);
}

void MainWindowTest::toOnAnAceMarksNothingAndGoesOn() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    f.ShowToClick();
    fx.Right(f.Game.CardPlaces[AceRank][1][0]);
    QVERIFY(fx.Errors.isEmpty());
    QVERIFY(!f.MarkActive[1] && !f.MarkActive[2]);
    // From on column 0 before the row has its ace: no card fits yet, nothing marked.
    f.ShowFromClick();
    fx.Right(TPlace::At(0, 0));
    QVERIFY(fx.Errors.isEmpty());
    QVERIFY(!f.MarkActive[1]);
    // To on a Two before the ace column is complete.
    f.ShowToClick();
    fx.Right(f.Game.CardPlaces[0][3][0]);
    QCOMPARE(fx.Messages, QStringList{QStringLiteral("Wrong m")});
    // The game goes on: an ace can still be chosen.
    fx.ClickAce(0);
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("."));
}

// The step buttons clear the marks, then take a move back and make it again as Ctrl+Z and
// Ctrl+Shift+Z do: the same tables, looks, record and limits, and a search under way stops.
// Each is enabled while there is a move for it, after every change of the history; their
// two menu items stay disabled.
void MainWindowTest::stepButtonsTakeMovesBackAndMakeThemAgain() {
    enum class TWay { Buttons, Keys };
    struct TStep {
        const char* Name;
        std::function<void(TFormFixture&, TWay)> Do;
        bool Previous, Next;  // the buttons' state after it
    };
    // The buttons' handlers themselves (also where a disabled button takes no click), and
    // the commands of Ctrl+Z and Ctrl+Shift+Z (a disabled one does nothing).
    const auto back = [](TFormFixture& fx, TWay way) {
        if (way == TWay::Buttons)
            RunGuarded([&] { fx.Form->UndoClick(); });
        else
            fx.Form->MenuItemT_UndoMove->trigger();
    };
    const auto forward = [](TFormFixture& fx, TWay way) {
        if (way == TWay::Buttons)
            RunGuarded([&] { fx.Form->NextClick(); });
        else
            fx.Form->MenuItemT_RedoMove->trigger();
    };
    const auto move = [](TFormFixture& fx, TWay) {
        const TMove m = LegalMoves(fx.Form->Game).back();
        fx.Left(m.From);
        fx.Left(m.To);
    };
    // A selection and a hint mark on the table before a step: the step ends both.
    const auto marked = [](auto step) {
        return [step](TFormFixture& fx, TWay way) {
            const TPlace card = *fx.Find([](TPlace, TCell c) { return c.Rank > 0; });
            fx.Left(card);
            QVERIFY(fx.Form->MarkActive[0]);
            step(fx, way);
            QVERIFY(!fx.Form->MarkActive[0] && !fx.Form->MarkActive[1]);
            QCOMPARE(fx.Form->CardPanels[card.Col][card.Row]->BevelOuter(), TBevel::Raised);
        };
    };
    const auto buttonClick = [](QToolButton* TFormVelmora::*button, auto keys) {
        return [button, keys](TFormFixture& fx, TWay way) {
            if (way == TWay::Buttons) {
                QVERIFY((fx.Form.get()->*button)->isEnabled());
                QTest::mouseClick(fx.Form.get()->*button, Qt::LeftButton);
            } else {
                keys(fx, way);
            }
        };
    };
    const TStep steps[] = {
        {"the deal", [](TFormFixture&, TWay) {}, false, false},
        {"the first ace", [](TFormFixture& fx, TWay) { fx.ClickAce(0); }, false, false},
        {"nothing to take back at the aces", back, false, false},
        {"the second ace", [](TFormFixture& fx, TWay) { fx.ClickAce(2); }, false, false},
        {"a move", move, true, false},
        {"another move", move, true, false},
        {"a third move", move, true, false},
        {"one back, by a click", marked(buttonClick(&TFormVelmora::SpeedButtonPrevious, back)),
         true, true},
        {"another back", back, true, true},
        {"the last back", back, false, true},
        {"nothing further back", back, false, true},
        {"one forward, by a click", marked(buttonClick(&TFormVelmora::SpeedButtonNext, forward)),
         true, true},
        {"one back again", back, false, true},
        {"forward", forward, true, true},
        {"a search stopped by a step",
         [back](TFormFixture& fx, TWay way) {
             fx.Form->HintBudget.Seconds = 600;
             fx.Form->HintBudget.MaxStates = UINT64_MAX;
             fx.Form->CanWinClick();
             QVERIFY(fx.Form->HintSearch->Running());
             back(fx, way);
             QVERIFY(!fx.Form->HintSearch->Running());
         },
         false, true},
        {"forward again", forward, true, true},
        {"forward once more", forward, true, true},
        {"forward to the end", forward, true, false},
        {"nothing further forward", forward, true, false},
        {"back, then a new move ends what could be made again",
         [back, move](TFormFixture& fx, TWay way) {
             back(fx, way);
             move(fx, way);
         },
         true, false},
        {"restart", [](TFormFixture& fx, TWay) { fx.Form->RestartClick(); }, false, false},
        {"the aces and a move again",
         [move](TFormFixture& fx, TWay way) {
             fx.ChooseAces(0, 2);
             move(fx, way);
         },
         true, false},
        {"back, then a new deal",
         [back](TFormFixture& fx, TWay way) {
             back(fx, way);
             QVERIFY(fx.Form->SpeedButtonNext->isEnabled());
             fx.Form->NewGame(5);
         },
         false, false},
        {"a pasted position with a move",
         [move](TFormFixture& fx, TWay way) {
             fx.Form->NewGame(1);
             fx.ChooseAces(0, 2);
             move(fx, way);
             fx.Form->CopyPositionClick();
             fx.Form->NewGame(5);
             fx.Form->MenuItemT_PastePosition->trigger();
             QCOMPARE(fx.Form->Record.Moves.size(), std::size_t{1});
         },
         true, false},
        {"back from the pasted move", back, false, true},
        {"the game kept and continued",
         [forward](TFormFixture& fx, TWay way) {
             forward(fx, way);
             fx.Form->FormClose();
             fx.Form->NewGame(7);
             fx.Form->ContinuePositionClick();
             QCOMPARE(fx.Form->Record.Moves.size(), std::size_t{1});
         },
         true, false},
    };
    // What a step leaves: the table, its look and captions, the record of the game.
    struct TOutcome {
        TBoard Board;
        TGaps Gaps;
        std::vector<TMove> Moves;
        TTableLook Look;
        QString Points, Free;
        bool operator==(const TOutcome&) const = default;
    };
    const auto run = [&](TWay way, std::vector<TOutcome>& outcomes) {
        TFormFixture fx;
        fx.WriteIni("[Last]\nAnna=1\n");
        TFormVelmora& f = fx.Start();
        for (const TStep& step : steps) {
            step.Do(fx, way);
            const QString where = QString::fromLatin1(step.Name) +
                                  (way == TWay::Buttons ? QStringLiteral(", by the buttons")
                                                        : QStringLiteral(", by the keys"));
            QVERIFY2(f.SpeedButtonPrevious->isEnabled() == step.Previous, qPrintable(where));
            QVERIFY2(f.SpeedButtonNext->isEnabled() == step.Next, qPrintable(where));
            QVERIFY2(!f.MenuItemT_Previous->isEnabled() && !f.MenuItemT_Next->isEnabled(),
                     qPrintable(where));
            QVERIFY2(fx.Errors.isEmpty(), qPrintable(where + fx.Errors.join(QLatin1Char('|'))));
            outcomes.push_back({f.Game.Board, f.Game.Gaps, f.Record.Moves, f.TableLook(),
                                f.LabelPoints->Caption(), f.LabelFree->Caption()});
        }
    };
    std::vector<TOutcome> byButtons, byKeys;
    run(TWay::Buttons, byButtons);
    QCOMPARE(byButtons.size(), std::size(steps));
    run(TWay::Keys, byKeys);
    QCOMPARE(byKeys.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i)
        QVERIFY2(byButtons[i] == byKeys[i], steps[i].Name);
    // The steps did what they say: three moves made, taken back to the aces and made again.
    QCOMPARE(byButtons[7].Moves.size(), std::size_t{2});
    QCOMPARE(byButtons[9].Moves.size(), std::size_t{0});
    QVERIFY(byButtons[9].Board == byButtons[3].Board);
    QVERIFY(byButtons[11].Board == byButtons[4].Board);
    QVERIFY(byButtons[11].Look == byButtons[4].Look);
}

void MainWindowTest::toolsFromPanelAndMenu() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    const std::vector<TTool> cases = Tools(f);
    for (const TTool& c : cases) {
        for (bool viaMenu : {false, true}) {
            f.MarkOKClick();
            if (viaMenu) {
                c.item->trigger();
            } else {
                QTest::mouseClick(c.panel, Qt::LeftButton);
            }
            QCOMPARE(f.MarkColor, c.colour);
            for (const TTool& other : cases) {
                QCOMPARE(other.panel->BevelOuter() == TBevel::Lowered, other.panel == c.panel);
                QCOMPARE(other.item->isChecked(), other.item == c.item);
            }
        }
    }
}

// The tool stays the player's choice: a new deal, Restart and a change of language keep
// it, in its colour, its sunken panel and its ticked menu item.
void MainWindowTest::chosenToolSurvivesDealsAndLanguage() {
    TProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=1\n");
    const std::vector<TTool> tools = Tools(f);
    struct TEvent {
        const char* what;
        std::function<void()> act;
    };
    const TEvent events[] = {
        {"a new deal", [&] { f.NewGame(2); }},
        {"Restart", [&] { QTest::mouseClick(f.SpeedButtonRestart, Qt::LeftButton); }},
        {"a change of language",
         [&] {
             const bool dutch = OptionDutch;
             p.Language(dutch ? 1 : 0);
             QVERIFY(OptionDutch != dutch);
         }},
    };
    for (const TEvent& e : events)
        for (const TTool& t : tools) {
            // Another tool first, so the one chosen is not the one the window starts with.
            QTest::mouseClick(&t == &tools[0] ? f.PanelOK : f.PanelWarning, Qt::LeftButton);
            QTest::mouseClick(t.panel, Qt::LeftButton);
            e.act();
            const QString what =
                QString::fromLatin1(e.what) + QStringLiteral(", ") + t.panel->objectName();
            QVERIFY2(f.MarkColor == t.colour, qPrintable(what));
            for (const TTool& other : tools) {
                QVERIFY2((other.panel->BevelOuter() == TBevel::Lowered) == (&other == &t),
                         qPrintable(what + QStringLiteral(": ") + other.panel->objectName()));
                QVERIFY2(other.item->isChecked() == (&other == &t),
                         qPrintable(what + QStringLiteral(": ") + other.item->objectName()));
            }
            if (t.colour == clAqua) continue;
            // The right button paints in the tool's colour, and a second press takes it off.
            const TPlace card = *p.Find([](TPlace, TCell c) { return c.Rank > AceRank; });
            QCOMPARE(p.ColorAt(card), clWhite);
            p.Right(card);
            QVERIFY2(p.ColorAt(card) == t.colour, qPrintable(what));
            p.Right(card);
        }
    QVERIFY(p.Errors.isEmpty());
}

// A new deal ends the selection and the hints first, so no colour of the old game comes
// back when marks end later.
void MainWindowTest::newDealClearsTheMarks() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    struct TDeal {
        const char* what;
        std::function<void()> deal;
    };
    const TDeal deals[] = {
        {"another game", [&] { f.NewGame(2); }},
        {"the same game", [&] { f.NewGame(1); }},
        {"Restart", [&] { QTest::mouseClick(f.SpeedButtonRestart, Qt::LeftButton); }},
        {"a random game", [&] { f.NewGame(0); }},
    };
    const auto look = [&] {
        QList<QPair<TColor, TBevel>> panels;
        for (int c = 0; c < ColCount; ++c)
            for (int r = 0; r < RowCount; ++r)
                panels << qMakePair(f.CardPanels[c][r]->Color(), f.CardPanels[c][r]->BevelOuter());
        return panels;
    };
    for (const TDeal& d : deals) {
        fx.ChooseAces(0, 2);
        // A free empty place that a card fits: the selection and both hints.
        for (int i = 0; i < 8 && !f.MarkActive[0]; ++i) {
            const TPlace gap = f.Game.Gaps[i];
            if (f.CardPanels[gap.Col][gap.Row]->isEnabled() &&
                NeededCard(f.Game, gap.Col, gap.Row).Suit != NoSuit)
                fx.Left(gap);
        }
        QVERIFY2(f.MarkActive[0] && f.MarkActive[1] && f.MarkActive[2], d.what);
        d.deal();
        QVERIFY2(!f.MarkActive[0] && !f.MarkActive[1] && !f.MarkActive[2], d.what);
        const auto dealt = look();
        for (const auto& panel : dealt) QVERIFY2(panel.second == TBevel::Raised, d.what);
        // Marks ending now (a tool chosen) bring back no colour of the old game.
        QTest::mouseClick(f.PanelWarning, Qt::LeftButton);
        QTest::mouseClick(f.PanelOK, Qt::LeftButton);
        QVERIFY2(look() == dealt, d.what);
        QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
    }
    QVERIFY(fx.Messages.isEmpty());
}

void MainWindowTest::helpViewAndAbout() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    f.SpeedButtonHelp->click();
    QVERIFY(!f.PanelHelp->isHidden() && !f.PanelHelpFooter->isHidden());
    QVERIFY(f.PanelCard->isHidden() && f.PanelAction->isHidden());
    QVERIFY(!f.MemoNl->isHidden());
    QVERIFY(f.MemoNl->toPlainText().contains(QStringLiteral("Hulpmiddelen bij Velmora.")));
    QVERIFY(f.MemoEng->toPlainText().contains(QStringLiteral("Tools for Velmora.")));
    QTest::mouseClick(f.ButtonCloseHelp, Qt::LeftButton);
    QVERIFY(f.PanelHelp->isHidden() && !f.PanelCard->isHidden() && !f.PanelAction->isHidden());
    f.MenuItemH_About->trigger();
    QCOMPARE(fx.Messages.size(), 1);
    const QStringList lines = fx.Messages[0].split(QLatin1Char('\r'));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("Velmora"));
    QCOMPARE(lines[1], QStringLiteral("werd geschreven door"));
    // The project's own author and web page, the page the help texts give too.
    QVERIFY(!lines[2].trimmed().isEmpty());
    const QString web = QStringLiteral("https://velmora.example.org");
    QCOMPARE(lines[3], QStringLiteral("Zie ook ") + web);
    QVERIFY(f.MemoNl->toPlainText().contains(web) && f.MemoEng->toPlainText().contains(web));
}

void MainWindowTest::saveTwiceWritesTheGameEachTime() {
    // Save in the working folder under the name the dialog proposes, twice: the file there
    // holds the game on the table each time, never an empty file.
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=6\n");
    TFormVelmora& f = fx.Start();
    const QString old = QDir::currentPath();
    QVERIFY(QDir::setCurrent(fx.Config.ConfigHome()));
    QFile existing(QStringLiteral("test.vlm"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old content");
    existing.close();
    const TFileDialogHook previous = SetFileDialogHook([](const TFileDialogRequest& request) {
        return QDir(request.Folder).filePath(request.Name);
    });
    for (int i = 0; i < 2; ++i) {
        if (i == 1) fx.ChooseAces(0, 2);
        f.MenuItemF_Save->trigger();
        QFile saved(QStringLiteral("test.vlm"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray::fromStdString(PlayRecordText(f.Record)));
    }
    SetFileDialogHook(previous);
    QDir::setCurrent(old);
    QVERIFY(fx.Errors.isEmpty());
}

VELMORA_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
