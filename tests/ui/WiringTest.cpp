// Which control reaches which handler: every speed button, menu item, tool panel and card
// control of the main window is pressed or triggered as a player would, found by its object
// name, and the handler's visible effect is checked, including which dialog (if any) it
// opened. A control wired to the wrong handler fails its row.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>

#include "shell/ChoiceU.h"
#include "shell/OptionsU.h"
#include "shell/ScoreU.h"
#include "shell/VelmoraU.Dialogs.h"
#include "support/FormFixture.h"
#include "view/RadioGroup.h"

using namespace velmora;
using namespace velmora::test;

namespace {

enum class THandler {
    FormClose,
    Open,
    Save,
    OpenPosition,
    Exit,
    Settings,
    Score,
    Help,
    CloseHelp,
    About,
    Restart,
    Undo,
    Next,
    MarkOK,
    MarkWarning,
    ShowTo,
    ShowFrom,
};

// Game 1 shown, its dialogs made, the working directory a fresh folder (Save writes there).
struct TWiredWindow : TFormFixture {
    // OldDir is read in the initialiser, before the body changes the working directory. The
    // settings are written before Start, and the folder is made before setCurrent, which fails on
    // a folder that does not exist.
    TWiredWindow() : OldDir(QDir::currentPath()) {
        WriteIni("[Last]\nAnna=1\n");
        TFormVelmora& f = Start();
        CreateDialogs(&f);
        QDir().mkpath(WorkDir());
        QDir::setCurrent(WorkDir());
        f.show();
    }
    // This body runs before the base fixture is torn down, so the dialogs go while the window they
    // were made with is still there, and the process has already left the work folder.
    ~TWiredWindow() {
        QDir::setCurrent(OldDir);
        DestroyDialogs();
    }
    QString WorkDir() const { return QDir(Config.ConfigHome()).filePath(QStringLiteral("work")); }

    // Selects a free empty place that has a card to take: slot 0 and both hint slots are
    // active, in their mark colours. The aces are chosen first unless they are already.
    void MarkEverySlot() {
        if (Form->Phase() != TPhase::Play) ChooseAces(0, 2);
        Unmarked.clear();
        for (int c = 0; c < ColCount; ++c)
            for (int r = 0; r < RowCount; ++r) Unmarked.push_back(Form->CardPanels[c][r]->Color());
        const TGame& g = Form->Game;
        for (int i = 0; i < 8 && !Form->MarkActive[0]; ++i) {
            const TPlace gap = g.Gaps[i];
            const bool takesACard = gap.Col == 0 || (!g.Board[gap.Col - 1][gap.Row].IsEmpty() &&
                                                     g.Board[gap.Col - 1][gap.Row].Rank < 11);
            if (takesACard && Form->CardPanels[gap.Col][gap.Row]->isEnabled()) Left(gap);
        }
        QVERIFY(Form->MarkActive[0] && Form->MarkActive[1] && Form->MarkActive[2]);
        QCOMPARE(Form->CardPanels[Form->MarkPlaces[0].Col][Form->MarkPlaces[0].Row]->BevelOuter(),
                 TBevel::Lowered);
    }
    // No slot active, and every panel back in the colour it had before the marks.
    void CheckNoMarkLeft() {
        QVERIFY(!Form->MarkActive[0] && !Form->MarkActive[1] && !Form->MarkActive[2]);
        int i = 0;
        for (int c = 0; c < ColCount; ++c)
            for (int r = 0; r < RowCount; ++r) {
                QCOMPARE(Form->CardPanels[c][r]->Color(), Unmarked[i++]);
                QCOMPARE(Form->CardPanels[c][r]->BevelOuter(), TBevel::Raised);
            }
    }

    const QString OldDir;
    // Empty until MarkEverySlot fills it, so CheckNoMarkLeft may only be called after that.
    std::vector<TColor> Unmarked;
};

// Ties a tool to the object names of its panel and menu item and to the mark colour it sets.
// ShowTo and ShowFrom share clAqua, so the colour alone cannot tell them apart; the lowered panel
// and the checked item do.
struct TTool {
    THandler Handler;
    const char* Panel;
    const char* Item;
    TColor Colour;
};
const TTool Tools[] = {
    {THandler::MarkOK, "PanelOK", "MenuItemM_MarkOK", clLime},
    {THandler::MarkWarning, "PanelWarning", "MenuItemM_MarkWarning", clFuchsia},
    {THandler::ShowTo, "PanelTo", "MenuItemM_ShowTo", clAqua},
    {THandler::ShowFrom, "PanelFrom", "MenuItemM_ShowFrom", clAqua},
};

// Gives a pointer into Tools itself, not to a copy, because the final checks compare addresses to
// find the chosen tool. It is null for a handler that is no tool, so only the tool cases may
// dereference it.
const TTool* ToolOf(THandler h) {
    for (const TTool& t : Tools)
        if (t.Handler == h) return &t;
    return nullptr;
}

}  // namespace

// Lets the enum travel through a test data column as a QVariant. The macro has to stand at global
// scope, outside the namespace.
Q_DECLARE_METATYPE(THandler)

class WiringTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with the test slot by the _data suffix, so the two must be renamed
    // together.
    void controlReachesItsHandler_data();
    void controlReachesItsHandler();
    void cardControlsReachCardMouseDown();
};

void WiringTest::controlReachesItsHandler_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<THandler>("handler");
    const struct {
        const char* Control;
        THandler Handler;
    } rows[] = {
        {"FormVelmora", THandler::FormClose},
        {"SpeedButtonOpen", THandler::Open},
        {"MenuItemF_Open", THandler::Open},
        {"SpeedButtonSave", THandler::Save},
        {"MenuItemF_Save", THandler::Save},
        {"MenuItemF_OpenPosition", THandler::OpenPosition},
        {"SpeedButtonExit", THandler::Exit},
        {"MenuItemF_Exit", THandler::Exit},
        {"SpeedButtonSettings", THandler::Settings},
        {"MenuItemSettings", THandler::Settings},
        {"SpeedButtonScore", THandler::Score},
        {"MenuItemScore", THandler::Score},
        {"SpeedButtonHelp", THandler::Help},
        {"MenuItemH_Help", THandler::Help},
        {"ButtonCloseHelp", THandler::CloseHelp},
        {"MenuItemH_About", THandler::About},
        {"SpeedButtonRestart", THandler::Restart},
        {"MenuItemT_Restart", THandler::Restart},
        {"SpeedButtonPrevious", THandler::Undo},
        {"MenuItemT_Previous", THandler::Undo},
        {"SpeedButtonNext", THandler::Next},
        {"MenuItemT_Next", THandler::Next},
        {"PanelOK", THandler::MarkOK},
        {"PanelWarning", THandler::MarkWarning},
        {"PanelTo", THandler::ShowTo},
        {"PanelFrom", THandler::ShowFrom},
        {"MenuItemM_MarkOK", THandler::MarkOK},
        {"MenuItemM_MarkWarning", THandler::MarkWarning},
        {"MenuItemM_ShowTo", THandler::ShowTo},
        {"MenuItemM_ShowFrom", THandler::ShowFrom},
    };
    for (const auto& row : rows) QTest::newRow(row.Control) << QString(row.Control) << row.Handler;
}

void WiringTest::controlReachesItsHandler() {
    QFETCH(QString, control);
    QFETCH(THandler, handler);
    TWiredWindow fx;
    TFormVelmora& f = *fx.Form;
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QObject* object = f.objectName() == control ? &f : f.findChild<QObject*>(control);
    QVERIFY2(object, qPrintable(control));
    auto* action = qobject_cast<QAction*>(object);

    // The state the handler is to change.
    const TTool* tool = ToolOf(handler);
    TGame stepBefore, stepAfter;
    switch (handler) {
        case THandler::FormClose:
        case THandler::Exit:
            f.NewGame(7);
            break;
        case THandler::CloseHelp:
            f.HelpClick();
            break;
        case THandler::Restart:
            fx.ClickAce(0);
            QCOMPARE(f.LabelFree->Caption(), QStringLiteral("."));
            break;
        case THandler::Undo:
        case THandler::Next: {
            // A move made (and, for Next, taken back), then every slot marked.
            fx.ChooseAces(0, 2);
            stepBefore = f.Game;
            const TMove m = LegalMoves(f.Game).front();
            fx.Left(m.From);
            fx.Left(m.To);
            stepAfter = f.Game;
            if (handler == THandler::Next) f.UndoMoveClick();
            fx.MarkEverySlot();
            break;
        }
        case THandler::MarkOK:
        case THandler::MarkWarning:
        case THandler::ShowTo:
        case THandler::ShowFrom:
            if (handler == THandler::MarkWarning)
                f.ShowFromClick();
            else
                f.MarkWarningClick();
            fx.MarkEverySlot();
            break;
        default:
            break;
    }
    // The step items of the menu stay disabled in play; their wiring is seen with the item
    // enabled for the moment.
    if (action && !action->isEnabled()) action->setEnabled(true);

    // Whatever dialog opens is recorded, given its answer and closed.
    QWidget* opened = nullptr;
    bool scoreList = false;
    QString fileDialog, proposed;
    fx.OnNextModal([&](QWidget* modal) {
        opened = modal;
        scoreList = qobject_cast<TScoreForm*>(modal) != nullptr;
        // The save dialog takes the name it proposes; the open dialog is closed, as Cancel.
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            fileDialog = files->objectName();
            proposed = files->selectedFiles().value(0);
            if (files->acceptMode() == QFileDialog::AcceptSave)
                QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
        }
        if (modal == ChoiceForm) {
            QTest::mouseClick(ChoiceForm->RadioGroup1->Item(0), Qt::LeftButton);
            ChoiceForm->SpinEdit1->setValue(12);
            QTest::mouseClick(ChoiceForm->OKButton, Qt::LeftButton);
        } else if (modal == OptionForm) {
            QTest::mouseClick(OptionForm->RadioGroupAfmeting->Item(1), Qt::LeftButton);
            QTest::mouseClick(OptionForm->BitBtn1, Qt::LeftButton);
        }
    });
    if (handler == THandler::FormClose) {
        f.close();  // the window's close box
    } else if (action) {
        action->trigger();
    } else {
        auto* widget = qobject_cast<QWidget*>(object);
        QVERIFY(widget && widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    QCoreApplication::processEvents();  // lets the dialog watch run when nothing opened

    const bool expectsChoice = handler == THandler::Open;
    const bool expectsOptions = handler == THandler::Settings;
    const bool expectsScore = handler == THandler::Score;
    QCOMPARE(opened == ChoiceForm && opened, expectsChoice);
    QCOMPARE(opened == OptionForm && opened, expectsOptions);
    QCOMPARE(scoreList, expectsScore);
    QCOMPARE(fileDialog, handler == THandler::Save           ? QStringLiteral("SaveDialog")
                         : handler == THandler::OpenPosition ? QStringLiteral("OpenDialog")
                                                             : QString());
    QVERIFY(!opened || expectsChoice || expectsOptions || expectsScore || !fileDialog.isEmpty());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(fx.Errors.isEmpty());
    QCOMPARE(fx.Messages.isEmpty(), handler != THandler::About);
    const QFileInfo saved(QDir(fx.WorkDir()).filePath(QStringLiteral("test.vlm")));
    QCOMPARE(saved.exists(), handler == THandler::Save);
    const bool closes = handler == THandler::Exit || handler == THandler::FormClose;
    QCOMPARE(f.isVisible(), !closes);

    switch (handler) {
        case THandler::FormClose:
        case THandler::Exit:
            QVERIFY2(fx.ReadIni().contains("[Last]\nAnna=7"), fx.ReadIni().constData());
            break;
        case THandler::Open:
            QCOMPARE(f.LabelGame->Caption(), QStringLiteral("12"));
            QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
            break;
        case THandler::Save:
            // "test.vlm" proposed in the working folder, and the game written there.
            QCOMPARE(proposed, saved.absoluteFilePath());
            QCOMPARE(saved.size(), qint64(sizeof "game 1\n" - 1));
            break;
        case THandler::OpenPosition:
            QCOMPARE(f.LabelGame->Caption(), QStringLiteral("1"));
            break;
        case THandler::Settings:
            QVERIFY(OptionLarge);
            QCOMPARE(f.Client->size(), QSize(713, 505));
            QVERIFY(fx.ReadIni().contains("Large=1"));
            break;
        case THandler::Score:
            QVERIFY(f.findChildren<TScoreForm*>().isEmpty());  // made for the showing alone
            break;
        case THandler::Help:
            QVERIFY(!f.PanelHelp->isHidden() && !f.PanelHelpFooter->isHidden());
            QVERIFY(f.PanelCard->isHidden() && f.PanelAction->isHidden());
            break;
        case THandler::CloseHelp:
            QVERIFY(f.PanelHelp->isHidden() && f.PanelHelpFooter->isHidden());
            QVERIFY(!f.PanelCard->isHidden() && !f.PanelAction->isHidden());
            break;
        case THandler::About:
            QCOMPARE(fx.Messages.size(), 1);
            QVERIFY(fx.Messages[0].startsWith(QStringLiteral("Velmora\rwerd geschreven door\r")));
            break;
        case THandler::Restart:
            QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
            QCOMPARE(f.LabelGame->Caption(), QStringLiteral("1"));
            for (int r = 0; r < RowCount; ++r) QCOMPARE(f.Game.AceSuits[r], -1);
            break;
        case THandler::Undo:
        case THandler::Next:
            // The marks end, and the move is taken back or made again.
            QVERIFY(!f.MarkActive[0] && !f.MarkActive[1] && !f.MarkActive[2]);
            QVERIFY(f.Game.Board == (handler == THandler::Undo ? stepBefore : stepAfter).Board);
            QCOMPARE(f.SpeedButtonPrevious->isEnabled(), handler == THandler::Next);
            QCOMPARE(f.SpeedButtonNext->isEnabled(), handler == THandler::Undo);
            break;
        case THandler::MarkOK:
        case THandler::MarkWarning:
        case THandler::ShowTo:
        case THandler::ShowFrom:
            // The tool is chosen three ways at once, and every mark has ended.
            QCOMPARE(f.MarkColor, tool->Colour);
            for (const TTool& t : Tools) {
                auto* panel = f.findChild<TPanel*>(QString::fromLatin1(t.Panel));
                auto* item = f.findChild<QAction*>(QString::fromLatin1(t.Item));
                QCOMPARE(panel->BevelOuter() == TBevel::Lowered, &t == tool);
                QCOMPARE(item->isChecked(), &t == tool);
            }
            fx.CheckNoMarkLeft();
            break;
    }
    // The step buttons say whether there is a move to take back or to make again.
    QCOMPARE(f.SpeedButtonPrevious->isEnabled(), f.History.CanUndo());
    QCOMPARE(f.SpeedButtonNext->isEnabled(), f.History.CanRedo());
}

// Every card panel and both of its labels: the right button applies the tool (OK toggles
// white and lime, another colour first turns white), the left button plays (an Ace chosen).
void WiringTest::cardControlsReachCardMouseDown() {
    // A new window for each target, since the clicks of one round leave recoloured panels and a
    // chosen Ace behind.
    for (TTarget target : {TTarget::Panel, TTarget::SuitLabel, TTarget::RankLabel}) {
        TWiredWindow fx;
        TFormVelmora& f = *fx.Form;
        for (int c = 0; c < ColCount; ++c)
            for (int r = 0; r < RowCount; ++r) {
                const TPlace p = TPlace::At(c, r);
                const TColor before = fx.ColorAt(p);
                fx.Right(p, target);
                QCOMPARE(fx.ColorAt(p), before == clWhite ? clLime : clWhite);
            }
        // The right clicks have covered the Aces as well, so an unchanged label shows that none of
        // them was taken as play.
        QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
        fx.Left(f.Game.CardPlaces[AceRank][1][0], target);
        QCOMPARE(f.LabelFree->Caption(), QStringLiteral("."));
        QVERIFY(fx.Messages.isEmpty() && fx.Errors.isEmpty());
    }
}

VELMORA_TEST_MAIN(WiringTest)
#include "WiringTest.moc"
