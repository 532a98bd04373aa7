// Start-up, the main window's controls and menu, and the window's own commands: help view,
// About box and Exit.
#include "shell/VelmoraU.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

#include <chrono>
#include <csignal>

#include "engine/Deal.h"
#include "profile/SettingsFile.h"
#include "shell/CommandLine.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "shell/Termination.h"
#include "shell/VelmoraU.Dialogs.h"
#include "view/CardTexts.h"
#include "view/Fonts.h"
#include "view/Glyphs.h"

// The resources live in a static library, whose unused objects the linker would drop.
static void InitResources() {
    Q_INIT_RESOURCE(velmora);
}

namespace velmora {

extern const char* const VelmoraAuthor;
extern const char* const VelmoraWeb;
QString DutchHelpText();
QString EnglishHelpText();

namespace {

// The project's icon, as the desktop shows it beside the program's entry.
QIcon ProgramIcon() {
    InitResources();
    return QIcon(QStringLiteral(":/org.velmora.Velmora.svg"));
}

TLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int x, int y,
                  bool bold = false) {
    auto* label = new TLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont f = WindowFont();
    f.setBold(bold);
    label->setFont(f);
    label->SetBounds(x, y, 56, 14);
    // The strip's and the side bar's labels show their whole caption in either language.
    label->SetAutoSize(true);
    label->SetCaption(caption);
    return label;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, TGlyph glyph) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(MakeGlyph(glyph));
    button->setIconSize(QSize(16, 16));
    button->resize(25, 25);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

TPanel* MakeToolPanel(QWidget* parent, const char* name, const QString& caption, int tag,
                      TColor color) {
    auto* panel = new TPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetCaption(caption);
    panel->SetTag(tag);
    panel->SetColor(color);
    panel->SetFontColor(clBlack);
    return panel;
}

QAction* MakeItem(QMenu* menu, const char* name, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

}  // namespace

TFormVelmora::TFormVelmora(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormVelmora"));
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowIcon(ProgramIcon());
    setFont(WindowFont());
    BuildWindow();
    BuildMenu();
    FormCreate();
    BuildPlayAids();
    BuildPositionItems();
    BuildFileItems();
    BuildDrag();
    BuildShowWay();
}

void TFormVelmora::BuildWindow() {
    BuildStage();

    PanelCard = new TPanel(Client);
    PanelCard->setObjectName(QStringLiteral("PanelCard"));

    PanelHelp = new TPanel(Client);
    PanelHelp->setObjectName(QStringLiteral("PanelHelp"));
    PanelHelp->hide();
    for (bool dutch : {true, false}) {
        auto* memo = new QPlainTextEdit(PanelHelp);
        memo->setObjectName(dutch ? QStringLiteral("MemoNl") : QStringLiteral("MemoEng"));
        memo->setReadOnly(true);
        memo->setFont(PixelFont("Liberation Sans", 16));
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->setPlainText(dutch ? DutchHelpText() : EnglishHelpText());
        (dutch ? MemoNl : MemoEng) = memo;
    }
    MemoEng->hide();
    auto* helpLayout = new QVBoxLayout(PanelHelp);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    helpLayout->addWidget(MemoNl);
    helpLayout->addWidget(MemoEng);

    PanelHelpFooter = new TPanel(Client);
    PanelHelpFooter->setObjectName(QStringLiteral("PanelHelpFooter"));
    PanelHelpFooter->hide();
    ButtonCloseHelp = new QPushButton(QStringLiteral("Terug"), PanelHelpFooter);
    ButtonCloseHelp->setObjectName(QStringLiteral("ButtonCloseHelp"));
    ButtonCloseHelp->resize(75, 25);

    PanelAction = new TPanel(Client);
    PanelAction->setObjectName(QStringLiteral("PanelAction"));
    LabelPoints = MakeLabel(PanelAction, "LabelPoints", QStringLiteral("0"), 5, 6);
    LabelPoints->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelFixedPoints = MakeLabel(PanelAction, "LabelFixedPoints", QStringLiteral("Punten"), 29, 6);
    LabelMoves = MakeLabel(PanelAction, "LabelMoves", QString(), 98, 6);
    LabelMoves->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LabelFixedMoves = MakeLabel(PanelAction, "LabelFixedMoves", QStringLiteral("Zet:"), 74, 6);
    Bevel = new QFrame(PanelAction);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    PanelOK = MakeToolPanel(PanelAction, "PanelOK", QStringLiteral("OK"), 1, clLime);
    PanelOK->SetBevelOuter(TBevel::Lowered);
    PanelWarning =
        MakeToolPanel(PanelAction, "PanelWarning", QStringLiteral("Gevaar"), 2, clFuchsia);
    PanelTo = MakeToolPanel(PanelAction, "PanelTo", QStringLiteral("Naar"), 3, clAqua);
    PanelFrom = MakeToolPanel(PanelAction, "PanelFrom", QStringLiteral("Van"), 4, clAqua);
    SpeedButtonRestart = MakeSpeedButton(PanelAction, "SpeedButtonRestart", TGlyph::Restart);
    SpeedButtonPrevious = MakeSpeedButton(PanelAction, "SpeedButtonPrevious", TGlyph::Previous);
    SpeedButtonNext = MakeSpeedButton(PanelAction, "SpeedButtonNext", TGlyph::Next);

    PanelOption = new TPanel(Client);
    PanelOption->setObjectName(QStringLiteral("PanelOption"));
    LabelFixedName = MakeLabel(PanelOption, "LabelFixedName", QStringLiteral("Naam"), 5, 5);
    LabelName = MakeLabel(PanelOption, "LabelName", QString(), 5, 20, true);
    LabelFixedGame = MakeLabel(PanelOption, "LabelFixedGame", QStringLiteral("Spel"), 5, 35);
    LabelGame = MakeLabel(PanelOption, "LabelGame", QString(), 5, 50, true);
    LabelFixedScore = MakeLabel(PanelOption, "LabelFixedScore", QStringLiteral("Je Score"), 5, 65);
    LabelScore = MakeLabel(PanelOption, "LabelScore", QString(), 5, 80, true);
    LabelFixedFree = MakeLabel(PanelOption, "LabelFixedFree", QStringLiteral("#vrij..."), 5, 95);
    LabelFree = MakeLabel(PanelOption, "LabelFree", QString(), 5, 110, true);
    SpeedButtonSave = MakeSpeedButton(PanelOption, "SpeedButtonSave", TGlyph::Save);
    SpeedButtonOpen = MakeSpeedButton(PanelOption, "SpeedButtonOpen", TGlyph::Open);
    SpeedButtonScore = MakeSpeedButton(PanelOption, "SpeedButtonScore", TGlyph::Score);
    SpeedButtonScore->setToolTip(QStringLiteral("Score"));
    SpeedButtonScore->setProperty("hint", QStringLiteral("Score"));
    SpeedButtonSettings = MakeSpeedButton(PanelOption, "SpeedButtonSettings", TGlyph::Settings);
    SpeedButtonHelp = MakeSpeedButton(PanelOption, "SpeedButtonHelp", TGlyph::Help);
    SpeedButtonExit = MakeSpeedButton(PanelOption, "SpeedButtonExit", TGlyph::Exit);

    // Every handler runs guarded: a run-time error ends its work and the program goes on.
    const auto wire = [this](QToolButton* button, void (TFormVelmora::*handler)()) {
        connect(button, &QToolButton::clicked, this,
                [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
    };
    wire(SpeedButtonRestart, &TFormVelmora::RestartClick);
    wire(SpeedButtonPrevious, &TFormVelmora::UndoClick);
    wire(SpeedButtonNext, &TFormVelmora::NextClick);
    wire(SpeedButtonSave, &TFormVelmora::SaveClick);
    wire(SpeedButtonOpen, &TFormVelmora::OpenClick);
    wire(SpeedButtonScore, &TFormVelmora::ScoreClick);
    wire(SpeedButtonSettings, &TFormVelmora::SettingsClick);
    wire(SpeedButtonHelp, &TFormVelmora::HelpClick);
    wire(SpeedButtonExit, &TFormVelmora::ExitClick);
    connect(ButtonCloseHelp, &QPushButton::clicked, this,
            [this] { RunGuarded([&] { ButtonCloseHelpClick(); }); });
    for (TPanel* panel : {PanelOK, PanelWarning, PanelTo, PanelFrom})
        connect(panel, &TPanel::Click, this,
                [this](QObject* sender) { RunGuarded([&] { PanelMarksClick(sender); }); });
}

void TFormVelmora::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    MenuItemFile = bar->addMenu(QStringLiteral("&Bestand"));
    MenuItemFile->setObjectName(QStringLiteral("MenuItemFile"));
    MenuItemF_Open = MakeItem(MenuItemFile, "MenuItemF_Open", QStringLiteral("&Open spel"));
    MenuItemF_Save = MakeItem(MenuItemFile, "MenuItemF_Save", QStringLiteral("&Bewaren"));
    MenuItemF_Exit = MakeItem(MenuItemFile, "MenuItemF_Exit", QStringLiteral("&Einde"));
    MenuItemSettings = bar->addAction(QStringLiteral("Instellingen"));
    MenuItemSettings->setObjectName(QStringLiteral("MenuItemSettings"));
    MenuItemMarkering = bar->addMenu(QStringLiteral("&Markering"));
    MenuItemMarkering->setObjectName(QStringLiteral("MenuItemMarkering"));
    MenuItemM_MarkOK = MakeItem(MenuItemMarkering, "MenuItemM_MarkOK", QStringLiteral("Kies &OK"));
    MenuItemM_MarkWarning =
        MakeItem(MenuItemMarkering, "MenuItemM_MarkWarning", QStringLiteral("Kies &Gevaar"));
    MenuItemM_ShowTo =
        MakeItem(MenuItemMarkering, "MenuItemM_ShowTo", QStringLiteral("Keuze &Naar"));
    MenuItemM_ShowFrom =
        MakeItem(MenuItemMarkering, "MenuItemM_ShowFrom", QStringLiteral("Keuze &Van"));
    for (QAction* a :
         {MenuItemM_MarkOK, MenuItemM_MarkWarning, MenuItemM_ShowTo, MenuItemM_ShowFrom})
        a->setCheckable(true);
    MenuItemM_MarkOK->setChecked(true);
    MenuItemScore = bar->addAction(QStringLiteral("Score"));
    MenuItemScore->setObjectName(QStringLiteral("MenuItemScore"));
    MenuItemThisGame = bar->addMenu(QStringLiteral("&Dit spel"));
    MenuItemThisGame->setObjectName(QStringLiteral("MenuItemThisGame"));
    MenuItemT_Restart =
        MakeItem(MenuItemThisGame, "MenuItemT_Restart", QStringLiteral("&Opnieuw spelen"));
    MenuItemT_Previous =
        MakeItem(MenuItemThisGame, "MenuItemT_Previous", QStringLiteral("Zet &Terug"));
    MenuItemT_Next = MakeItem(MenuItemThisGame, "MenuItemT_Next", QStringLiteral("Zet &Vooruit"));
    MenuItemT_Previous->setEnabled(false);
    MenuItemT_Next->setEnabled(false);
    MenuItemHelp = bar->addMenu(QStringLiteral("&Help"));
    MenuItemHelp->setObjectName(QStringLiteral("MenuItemHelp"));
    MenuItemH_Help = MakeItem(MenuItemHelp, "MenuItemH_Help", QStringLiteral("&Hoe te spelen?"));
    MenuItemH_About = MakeItem(MenuItemHelp, "MenuItemH_About", QStringLiteral("&About"));
    // An addition, at the end of the bar after the game's own menus.
    MenuItemStatistics = bar->addAction(QStringLiteral("&Statistieken"));
    MenuItemStatistics->setObjectName(QStringLiteral("MenuItemStatistics"));

    const auto wire = [this](QAction* action, void (TFormVelmora::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded([&] { (this->*handler)(); }); });
    };
    wire(MenuItemF_Open, &TFormVelmora::OpenClick);
    wire(MenuItemF_Save, &TFormVelmora::SaveClick);
    wire(MenuItemF_Exit, &TFormVelmora::ExitClick);
    wire(MenuItemSettings, &TFormVelmora::SettingsClick);
    wire(MenuItemM_MarkOK, &TFormVelmora::MarkOKClick);
    wire(MenuItemM_MarkWarning, &TFormVelmora::MarkWarningClick);
    wire(MenuItemM_ShowTo, &TFormVelmora::ShowToClick);
    wire(MenuItemM_ShowFrom, &TFormVelmora::ShowFromClick);
    wire(MenuItemScore, &TFormVelmora::ScoreClick);
    wire(MenuItemT_Restart, &TFormVelmora::RestartClick);
    wire(MenuItemT_Previous, &TFormVelmora::UndoClick);
    wire(MenuItemT_Next, &TFormVelmora::NextClick);
    wire(MenuItemH_Help, &TFormVelmora::HelpClick);
    wire(MenuItemH_About, &TFormVelmora::MenuItemH_AboutClick);
    wire(MenuItemStatistics, &TFormVelmora::StatisticsClick);
}

void TFormVelmora::FormCreate() {
    // The application's title: the message boxes' caption from here on, and the name a task
    // bar reads (the window's icon name); the window's caption stays "Velmora".
    QCoreApplication::setApplicationName(ApplicationTitle());
    setWindowIconText(ApplicationTitle());
    Random_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    LabelName->SetCaption(PlayerName);

    // The file is read once for the options, the last game and the first deal's result: a
    // file that years of play made large costs one read at start-up, not several.
    const TProfileEdit settings = OpenSettings().Snapshot();
    StartSettings_ = &settings;
    ReadOptions(settings);
    GameChoice = ReadLastGame(settings, PlayerName);
    StoredPlace_ = ReadWindowPlace(settings);
    // A hand-edited last game that cannot be dealt (negative, the old-game choice, beyond
    // the deal rule's range) starts a random game instead.
    if (!CanDeal(GameChoice) || GameChoice == GameOld) GameChoice = 0;

    MarkColor = clLime;
    LayoutWindow();
    Table.CreateGrid(PanelCard, this, [this](QObject* sender, Qt::MouseButton button) {
        CardMouseDown(sender, button);
    });
    TableBuilt_ = true;
    LayoutGrid();
    ShowDeck();
    RankTexts = DutchRankTexts();
    if (OptionDutch) {
        SetDutchTexts();
    } else {
        SetEnglishTexts();
    }
    RunGuarded([&] { NewGame(GameChoice); });
    StartSettings_ = nullptr;
    for (int i = 0; i < 3; ++i) MarkActive[i] = false;
}

void TFormVelmora::FormClose() {
    // One change of the file under one lock: the last game, the game in play kept (or the
    // deal left), the window's place. A refusal loses none of them to another: the closing's
    // guard tells it, and the file stays as it was.
    const std::int32_t game = GameOnTable();
    const TWindowPlace place = WindowPlace();
    const TWindowPlace first = StandardPlace();
    OpenSettings().Update([&](TProfileEdit& file) {
        WriteLastGame(file, PlayerName, game);
        KeepGameInPlay(file);
        velmora::WriteWindowPlace(file, place, first);
    });
}

void TFormVelmora::closeEvent(QCloseEvent* event) {
    if (!Closed_) {
        Closed_ = true;
        // Closed by a signal or the session's end, a refused write goes to standard error:
        // a box would keep the program alive until someone clicks it.
        if (EndingUnattended())
            RunUnattended([&] { FormClose(); });
        else
            RunGuarded([&] { FormClose(); });
    }
    event->accept();
}

void TFormVelmora::HelpClick() {
    PanelHelp->show();
    PanelHelpFooter->show();
    PanelCard->hide();
    PanelAction->hide();
}

void TFormVelmora::ButtonCloseHelpClick() {
    PanelHelp->hide();
    PanelHelpFooter->hide();
    PanelCard->show();
    PanelAction->show();
}

void TFormVelmora::MenuItemH_AboutClick() {
    StopHint();
    ShowMessage(QStringLiteral("Velmora\rwerd geschreven door\r") +
                QString::fromUtf8(VelmoraAuthor) + QStringLiteral("\rZie ook ") +
                QString::fromUtf8(VelmoraWeb));
}

void TFormVelmora::ExitClick() {
    close();
}

TWindowEnds MainWindowEnds() {
    return {[] {
                if (FormVelmora) FormVelmora->close();
            },
            [] {
                if (FormVelmora) FormVelmora->FormClose();
            }};
}

int RunVelmora(int argc, char* argv[]) {
    // A write beyond the user's file size limit (ulimit -f) fails and is reported as a
    // refused write, instead of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (const auto answered = AnswerCommandLine(argc, argv)) return *answered;
    BeginWindowSystemStart();
    QApplication app(argc, argv);
    EndWindowSystemStart();
    if (const auto refused = RefuseArguments(argc, argv)) return *refused;
    WatchTermination(MainWindowEnds());
    // Until the main window gives the application its title, the program's own name stands
    // for it, not the binary's.
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    QGuiApplication::setWindowIcon(ProgramIcon());
    // The desktop entry's name: on Wayland the windows carry it, so that the desktop shows
    // them under the entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    UseStoredLanguage();
    RunNameDialog();
    if (TerminationRequested()) {
        DestroyDialogs();
        RaiseTerminationSignal();
        return 0;
    }
    auto* form = new TFormVelmora();
    FormVelmora = form;
    CreateDialogs(form);
    if (const QScreen* screen = form->screen()) {
        form->adjustSize();
        form->move(screen->availableGeometry().center() - form->rect().center());
    }
    form->ShowAsLeft();
    // A file named on the command line (a double click on a saved game): played on over the
    // deal the window starts with, as Open position would.
    const QString file = PositionFileArgument(argc, argv);
    if (!file.isEmpty()) RunGuarded([&] { form->OpenPositionFile(file); });
    const int code = app.exec();
    DestroyDialogs();
    delete form;
    FormVelmora = nullptr;
    RaiseTerminationSignal();
    return code;
}

}  // namespace velmora
