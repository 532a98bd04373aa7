// The main window's dialog commands with the real dialogs: settings (size, colour hints,
// cancel speed, language), the game choice and the score list.
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "shell/ChoiceU.h"
#include "shell/NameU.h"
#include "shell/OptionsU.h"
#include "shell/ScoreU.h"
#include "shell/VelmoraU.Dialogs.h"
#include "support/FormFixture.h"
#include "support/PlaySupport.h"
#include "support/ProgramFixture.h"
#include "view/BitBtn.h"
#include "view/CardTexts.h"
#include "view/RadioGroup.h"
#include "view/Tablist.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The program with what these tests read off its table.
struct TCommandsProgram : TProgram {
    struct TLook {
        std::vector<TColor> Colours;
        QStringList Texts;
        bool operator==(const TLook&) const = default;
    };
    TLook Look() const {
        TLook look;
        for (int c = 0; c < ColCount; ++c)
            for (int r = 0; r < RowCount; ++r) {
                look.Colours.push_back(Form->CardPanels[c][r]->Color());
                look.Texts << Form->CardSuitLabels[c][r]->Caption()
                           << Form->CardRankLabels[c][r]->Caption();
            }
        return look;
    }
};

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void okWithNothingChangedWritesTheFourKeys();
    void sizeChangeLaysOutAtOnceKeepingTheCards();
    void cancelKeepsFlagsAndFileButNotTheSelections();
    void closeBoxAfterAnOkCountsAsCancel();
    void switchingLanguageRelabelsTheTable();
    void englishStartOpensEnglishDialogs();
    void colourHintsWaitForTheNextAceColumn();
    void colourHintsTurnedOnBeforeTheColumnIsComplete_data();
    void colourHintsTurnedOnBeforeTheColumnIsComplete();
    void cancelSpeedOnlyReachesTheFile();
    void gameChoice();
    void resultGoesUnderTheGameOnTheTable_data();
    void resultGoesUnderTheGameOnTheTable();
    void scoreListShowsTheFile();
};

void CommandsTest::okWithNothingChangedWritesTheFourKeys() {
    TCommandsProgram p;
    p.Run();
    const TCommandsProgram::TLook before = p.Look();
    p.Settings(-1, -1, -1, -1);
    QCOMPARE(p.Look(), before);
    const QByteArray ini = p.ReadIni();
    QVERIFY2(ini.contains("[Options]\nLarge=0\nColor=0\nFast=0\nLang=1\n"), ini.constData());
}

void CommandsTest::sizeChangeLaysOutAtOnceKeepingTheCards() {
    TCommandsProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=4\n");
    p.ChooseAces(1, 2);
    const TPlace card = *p.Find([](TPlace, TCell c) { return !c.IsEmpty(); });
    p.Right(card);  // an OK mark
    const TCommandsProgram::TLook before = p.Look();
    p.Settings(1, -1, -1, -1);
    QVERIFY(OptionLarge);
    QCOMPARE(f.Client->size(), QSize(713, 505));
    QCOMPARE(f.CardPanels[12][7]->geometry(), QRect(603, 404, 41, 52));
    QCOMPARE(p.Look(), before);
    QVERIFY(p.ReadIni().contains("Large=1"));
    p.Settings(0, -1, -1, -1);
    QCOMPARE(f.Client->size(), QSize(550, 426));
    QCOMPARE(f.CardPanels[12][7]->geometry(), QRect(450, 340, 30, 44));
    QCOMPARE(p.Look(), before);
}

void CommandsTest::cancelKeepsFlagsAndFileButNotTheSelections() {
    TCommandsProgram p;
    TFormVelmora& f = p.Run();
    const QByteArray file = p.ReadIni();
    p.Settings(1, 1, 1, 1, false);
    QVERIFY(!OptionLarge && !OptionColor && !OptionFast && OptionDutch);
    QCOMPARE(p.ReadIni(), file);
    QCOMPARE(f.Client->size(), QSize(550, 426));
    // The next showing starts from the cancelled selections; OK then applies them.
    int shown[4] = {};
    p.OnNextModal([&](QWidget*) {
        shown[0] = OptionForm->RadioGroupAfmeting->ItemIndex();
        shown[1] = OptionForm->RadioGroupKleuren->ItemIndex();
        shown[2] = OptionForm->RadioGroupAnnuleren->ItemIndex();
        shown[3] = OptionForm->RadioGroupTaal->ItemIndex();
        QTest::mouseClick(OptionForm->BitBtn1, Qt::LeftButton);
    });
    f.SpeedButtonSettings->click();
    for (int s : shown) QCOMPARE(s, 1);
    QVERIFY(OptionLarge && OptionColor && OptionFast && !OptionDutch);
    QVERIFY(p.ReadIni().contains("Large=1\nColor=1\nFast=1\nLang=0\n"));
}

void CommandsTest::closeBoxAfterAnOkCountsAsCancel() {
    TCommandsProgram p;
    p.Run();
    p.Settings(-1, -1, -1, -1);
    const QByteArray file = p.ReadIni();
    for (bool escape : {false, true}) {
        p.OnNextModal([escape](QWidget* dialog) {
            QTest::mouseClick(OptionForm->RadioGroupAfmeting->Item(1), Qt::LeftButton);
            if (escape) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                dialog->close();
            }
        });
        p.Form->MenuItemSettings->trigger();
        QVERIFY(!OptionLarge);
        QCOMPARE(p.ReadIni(), file);
    }
}

void CommandsTest::switchingLanguageRelabelsTheTable() {
    TCommandsProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=6\n");
    p.ChooseAces(0, 3);
    p.Settings(-1, -1, -1, 1);
    QVERIFY(!OptionDutch);
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            const TCell cell = f.Game.Board[c][r];
            const QString text = f.CardRankLabels[c][r]->Caption();
            if (cell.IsEmpty()) {
                QVERIFY(text.isEmpty());
            } else {
                QCOMPARE(text, RankTexts[cell.Rank]);
                if (cell.Rank >= 9) QVERIFY(QStringLiteral("JQK").contains(text.trimmed()));
            }
        }
    QCOMPARE(f.LabelFixedPoints->Caption(), QStringLiteral("Points"));
    QCOMPARE(f.PanelWarning->Caption(), QStringLiteral("Warning"));
    QCOMPARE(ChoiceForm->CancelButton->text(), QStringLiteral("Cancel"));
    QCOMPARE(OptionForm->RadioGroupAfmeting->title(), QStringLiteral("&Size"));
    QCOMPARE(NameForm->Label1->text(), QStringLiteral("Select or type your name"));
    QVERIFY(p.ReadIni().contains("Lang=0"));
    f.HelpClick();
    QVERIFY(!f.MemoEng->isHidden() && f.MemoNl->isHidden());
    f.ButtonCloseHelpClick();
    // Cards painted later use the English letters too, also after a change of size.
    p.Settings(1, -1, -1, -1);
    f.NewGame(6);
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            const TCell cell = f.Game.Board[c][r];
            if (cell.Rank == 10)
                QCOMPARE(f.CardRankLabels[c][r]->Caption(), QStringLiteral("   Q"));
        }
    // And back to Dutch.
    p.Settings(-1, -1, -1, 0);
    QCOMPARE(RankTexts[11], QStringLiteral("   H"));
    QCOMPARE(f.LabelFixedPoints->Caption(), QStringLiteral("Punten"));
}

void CommandsTest::englishStartOpensEnglishDialogs() {
    TCommandsProgram p;
    p.WriteIni("[Options]\nLang=0\n");
    NameForm = new TNameForm();
    // The name dialog comes before the options are read: Dutch, with its design text.
    QCOMPARE(NameForm->Label1->text(), QStringLiteral("Tik je naam in, of kies deze:"));
    NameForm->BitBtn1Click();
    TFormVelmora& f = p.Start(QStringLiteral(""));
    CreateDialogs(&f);
    QCOMPARE(ChoiceForm->Label1->text(), QStringLiteral("Game no."));
    QCOMPARE(OptionForm->RadioGroupTaal->ItemIndex(), 1);
    QCOMPARE(OptionForm->RadioGroupTaal->title(), QStringLiteral("&Language"));
}

void CommandsTest::colourHintsWaitForTheNextAceColumn() {
    TCommandsProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=2\n");
    p.ChooseAces(0, 2);
    const TCommandsProgram::TLook before = p.Look();
    p.Settings(-1, 1, -1, -1);
    QVERIFY(OptionColor);
    QCOMPARE(p.Look(), before);
    f.NewGame(2);
    TColor fontsBefore[ColCount][RowCount];
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) fontsBefore[c][r] = f.CardPanels[c][r]->FontColor();
    p.ChooseAces(0, 2);
    int hinted = 0;
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            const THint h = HintOf(f.Game, c, r);
            if (h == THint::None) continue;
            ++hinted;
            QCOMPARE(f.CardPanels[c][r]->Color(), h == THint::Favourable ? clLime : clFuchsia);
            // A favourable card keeps its font colour; a dangerous one's follows its colour.
            QCOMPARE(f.CardPanels[c][r]->FontColor(),
                     h == THint::Favourable ? fontsBefore[c][r] : clFuchsia);
        }
    QVERIFY(hinted > 0);
    // Turning the option off leaves the hints already drawn.
    const TCommandsProgram::TLook hintedLook = p.Look();
    p.Settings(-1, 0, -1, -1);
    QCOMPARE(p.Look(), hintedLook);
}

void CommandsTest::colourHintsTurnedOnBeforeTheColumnIsComplete_data() {
    QTest::addColumn<int>("acesFirst");
    QTest::newRow("before the first ace") << 0;
    QTest::newRow("between the two aces") << 1;
}

// The option counts from the next completed column, which can be this game's.
void CommandsTest::colourHintsTurnedOnBeforeTheColumnIsComplete() {
    QFETCH(int, acesFirst);
    TCommandsProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=2\n");
    if (acesFirst > 0) p.ClickAce(0);
    p.Settings(-1, 1, -1, -1);
    QVERIFY(OptionColor);
    if (acesFirst == 0) p.ClickAce(0);
    p.ClickAce(2);
    // Game 2 with diamonds and clubs: cards one column right of their home column, and
    // cards of their row's suit left of it.
    const TPlace lime[] = {TPlace::At(7, 1),  TPlace::At(6, 2), TPlace::At(7, 2),
                           TPlace::At(5, 3),  TPlace::At(6, 3), TPlace::At(3, 5),
                           TPlace::At(11, 5), TPlace::At(12, 6)};
    const TPlace fuchsia[] = {TPlace::At(1, 0), TPlace::At(5, 0), TPlace::At(7, 0),
                              TPlace::At(2, 3), TPlace::At(8, 3), TPlace::At(4, 4),
                              TPlace::At(2, 6), TPlace::At(3, 6), TPlace::At(7, 7)};
    for (TPlace q : lime) {
        QCOMPARE(p.ColorAt(q), clLime);
        QCOMPARE(p.CellAt(q).State, std::int8_t(2));
    }
    for (TPlace q : fuchsia) {
        QCOMPARE(p.ColorAt(q), clFuchsia);
        QCOMPARE(p.CellAt(q).State, std::int8_t(3));
    }
    int hinted = 0;
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            const TColor colour = f.CardPanels[c][r]->Color();
            hinted += colour == clLime || colour == clFuchsia;
        }
    QCOMPARE(hinted, 17);
}

void CommandsTest::cancelSpeedOnlyReachesTheFile() {
    TCommandsProgram p;
    p.Run();
    const TCommandsProgram::TLook before = p.Look();
    p.Settings(-1, -1, 1, -1);
    QVERIFY(OptionFast);
    QCOMPARE(p.Look(), before);
    QVERIFY(p.ReadIni().contains("Fast=1"));
}

void CommandsTest::gameChoice() {
    TCommandsProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=37\n");
    // The number box shows the stored game; OK deals it afresh.
    int shown = 0;
    p.OnNextModal([&](QWidget*) {
        shown = ChoiceForm->SpinEdit1->value();
        QTest::mouseClick(ChoiceForm->OKButton, Qt::LeftButton);
    });
    f.SpeedButtonOpen->click();
    QCOMPARE(shown, 37);
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("37"));
    // The old game: the message, and the table untouched.
    p.ChooseAces(0, 2);
    const TCommandsProgram::TLook table = p.Look();
    p.OnNextModal([](QWidget*) {
        QTest::mouseClick(ChoiceForm->RadioGroup1->Item(1), Qt::LeftButton);
        QTest::mouseClick(ChoiceForm->OKButton, Qt::LeftButton);
    });
    f.MenuItemF_Open->trigger();
    QCOMPARE(p.Messages,
             QStringList{QStringLiteral("Deze optie werkt nog niet\rThis option doesn't work")});
    QCOMPARE(p.Look(), table);
    // Restart after the old-game choice lays the game out again, without a message.
    const qsizetype messages = p.Messages.size();
    f.SpeedButtonRestart->click();
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("37"));
    QCOMPARE(p.Messages.size(), messages);
    p.ChooseAces(0, 2);
    QCOMPARE(p.Look(), table);
    // Cancel: untouched; Restart still lays the game out again.
    p.OnNextModal([](QWidget*) { QTest::mouseClick(ChoiceForm->CancelButton, Qt::LeftButton); });
    f.MenuItemF_Open->trigger();
    QCOMPARE(p.Look(), table);
    f.SpeedButtonRestart->click();
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("37"));
    // 250 typed gives game 100; a random game hides the best score.
    p.OnNextModal([](QWidget*) {
        QTest::mouseClick(ChoiceForm->RadioGroup1->Item(0), Qt::LeftButton);
        ChoiceForm->SpinEdit1->selectAll();
        QTest::keyClicks(ChoiceForm->SpinEdit1, QStringLiteral("250"));
        QTest::mouseClick(ChoiceForm->OKButton, Qt::LeftButton);
    });
    f.MenuItemF_Open->trigger();
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("100"));
    p.OnNextModal([](QWidget*) {
        QTest::mouseClick(ChoiceForm->RadioGroup1->Item(2), Qt::LeftButton);
        QTest::mouseClick(ChoiceForm->OKButton, Qt::LeftButton);
    });
    f.MenuItemF_Open->trigger();
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("0"));
    QVERIFY(f.LabelScore->isHidden());
    QVERIFY(p.Errors.isEmpty());
}

void CommandsTest::resultGoesUnderTheGameOnTheTable_data() {
    QTest::addColumn<int>("entry");  // of the game choice dialog; -1: its Cancel button
    QTest::newRow("choice cancelled") << -1;
    QTest::newRow("old game chosen") << 1;
}

// The game choice can leave the game on the table while its own number says otherwise
// (cancelled, or the old game); the result of the game on the table goes under its number.
void CommandsTest::resultGoesUnderTheGameOnTheTable() {
    QFETCH(int, entry);
    TCommandsProgram p;
    TFormVelmora& f = p.Run("[Last]\nAnna=2\n");
    p.OnNextModal([entry](QWidget*) {
        if (entry < 0) {
            QTest::mouseClick(ChoiceForm->CancelButton, Qt::LeftButton);
            return;
        }
        QTest::mouseClick(ChoiceForm->RadioGroup1->Item(entry), Qt::LeftButton);
        QTest::mouseClick(ChoiceForm->OKButton, Qt::LeftButton);
    });
    f.SpeedButtonOpen->click();
    QCOMPARE(f.LabelGame->Caption(), QStringLiteral("2"));
    QVERIFY(PlayToTheEnd(p));
    const QByteArray ini = p.ReadIni();
    const QByteArray points = f.LabelPoints->Caption().toLatin1();
    QVERIFY2(ini.contains("[Anna2]\nmax=" + points + "\n"), ini.constData());
    QVERIFY2(ini.contains("[2]\nmax=" + points + "\nauthor=Anna\n"), ini.constData());
    QVERIFY2(!ini.contains("101]") && !ini.contains("-2]"), ini.constData());
}

void CommandsTest::scoreListShowsTheFile() {
    TCommandsProgram p;
    TFormVelmora& f = p.Run("[12]\nmax=80\nauthor=Bob\n[Anna12]\nmax=57\n");
    QStringList rows;
    QString title;
    p.OnNextModal([&](QWidget* dialog) {
        auto* score = qobject_cast<TScoreForm*>(dialog);
        QVERIFY(score);
        title = score->Label1->text();
        for (int i = 0; i < score->TabList1->count(); ++i) rows << score->TabList1->item(i)->text();
        QTest::mouseClick(score->BitBtn1, Qt::LeftButton);
    });
    f.SpeedButtonScore->click();
    QCOMPARE(title, QStringLiteral("Beste scores voor Anna"));
    QCOMPARE(rows.size(), 100);
    QCOMPARE(rows[6], QStringLiteral("  7   - -\t   - -\t"));
    QCOMPARE(rows[11], QStringLiteral(" 12   - 57\t   - 80\tBob"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

VELMORA_TEST_MAIN(CommandsTest)
#include "CommandsTest.moc"
