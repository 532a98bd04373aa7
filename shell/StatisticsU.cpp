// The statistics dialog.
#include "shell/StatisticsU.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <array>

#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "view/BitBtn.h"
#include "view/DialogFrame.h"
#include "view/Fonts.h"
#include "view/RadioGroup.h"

namespace velmora {

// The figures in the order of the rows of GridTotals and the columns of GridGames after the
// game's own.
constexpr int FigureCount = 7;

struct TStatisticsForm::TTexts {
    const char* Caption;
    const char* For;  // %1 the player
    const char* Nameless;
    const char* AllPlayers;
    const char* NoName;  // the player's column of a nameless player
    std::array<const char*, FigureCount> Figures;
    std::array<const char*, FigureCount> Columns;  // the same, short, over the per-game table
    const char* Game;
    const char* Random;
    const char* Whose;
    const char* WhoseOwn;
    const char* None;
    const char* Clear;
    const char* Close;
    const char* ClearQuestion;
};

namespace {

const TStatisticsForm::TTexts* DutchTexts();
const TStatisticsForm::TTexts* EnglishTexts();

QString T(const char* text) {
    return QString::fromUtf8(text);
}

// The seven figures as the tables show them: the rate with "%", average and best as "-"
// while nothing was played.
std::array<QString, FigureCount> FigureTexts(const TDealFigures& f) {
    const bool none = f.Played == 0;
    const auto number = [](std::int32_t n) { return QString::number(n); };
    return {number(f.Played),
            number(f.Won),
            none ? QStringLiteral("-") : number(f.WinRate()) + QLatin1Char('%'),
            number(f.Run),
            number(f.LongestRun),
            none ? QStringLiteral("-") : number(f.AveragePoints()),
            none ? QStringLiteral("-") : number(f.Best)};
}

QTableWidget* MakeGrid(const QString& objectName, QWidget* parent) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(objectName);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::StrongFocus);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setHighlightSections(false);
    return grid;
}

void SetCell(QTableWidget* grid, int row, int col, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->setItem(row, col, item);
}

}  // namespace

TStatisticsForm::TStatisticsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("StatisticsForm"));
    setFont(DialogFont());
    SetFixedDialogFrame(this, 560, 440);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 6, 536, 16);

    GridTotals = MakeGrid(QStringLiteral("GridTotals"), this);
    GridTotals->setGeometry(10, 26, 400, 152);
    GridTotals->setRowCount(FigureCount);
    GridTotals->setColumnCount(2);
    GridTotals->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    RadioGroupWhose =
        new TRadioGroup(QStringLiteral("RadioGroupWhose"), QString(), {QString(), QString()}, this);
    RadioGroupWhose->setGeometry(10, 184, 400, 56);
    RadioGroupWhose->SetItemIndex(0);
    connect(RadioGroupWhose, &TRadioGroup::Clicked, this,
            [this](int) { FillGames(OpenSettings().Snapshot()); });

    GridGames = MakeGrid(QStringLiteral("GridGames"), this);
    GridGames->setGeometry(10, 246, 540, 184);
    GridGames->setColumnCount(1 + FigureCount);
    GridGames->verticalHeader()->hide();
    GridGames->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    LabelNone = new QLabel(GridGames->viewport());
    LabelNone->setObjectName(QStringLiteral("LabelNone"));
    LabelNone->setGeometry(8, 8, 500, 16);

    ButtonClear = new QPushButton(this);
    ButtonClear->setObjectName(QStringLiteral("ButtonClear"));
    ButtonClear->setGeometry(420, 26, 130, 25);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });

    BitBtn1 = new TBitBtn(QStringLiteral("BitBtn1"), QString(), TGlyph::Close, 0, this);
    BitBtn1->setGeometry(420, 153, 130, 25);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    BitBtn1->setFocus();

    if (OptionDutch) {
        SetDutchTexts();
    } else {
        SetEnglishTexts();
    }
}

void TStatisticsForm::SetDutchTexts() {
    ApplyTexts(*DutchTexts());
}

void TStatisticsForm::SetEnglishTexts() {
    ApplyTexts(*EnglishTexts());
}

void TStatisticsForm::ApplyTexts(const TTexts& t) {
    Texts_ = &t;
    setWindowTitle(T(t.Caption));
    Label1->setText(PlayerName.isEmpty() ? T(t.Nameless) : T(t.For).arg(PlayerName));
    QStringList rows;
    for (const char* figure : t.Figures) rows << T(figure);
    GridTotals->setVerticalHeaderLabels(rows);
    GridTotals->setHorizontalHeaderLabels(
        {PlayerName.isEmpty() ? T(t.NoName) : PlayerName, T(t.AllPlayers)});
    RadioGroupWhose->setTitle(T(t.Whose));
    RadioGroupWhose->SetItemText(0, PlayerName.isEmpty() ? T(t.NoName) : T(t.WhoseOwn));
    RadioGroupWhose->SetItemText(1, T(t.AllPlayers));
    QStringList columns{T(t.Game)};
    for (const char* figure : t.Columns) columns << T(figure);
    GridGames->setHorizontalHeaderLabels(columns);
    LabelNone->setText(T(t.None));
    // The figures' table as tall as its rows, with no empty strip below them.
    GridTotals->setFixedHeight(GridTotals->horizontalHeader()->sizeHint().height() +
                               FigureCount * GridTotals->verticalHeader()->defaultSectionSize() +
                               2 * GridTotals->frameWidth());
    ButtonClear->setText(T(t.Clear));
    BitBtn1->setText(T(t.Close));
    ShowFigures();
}

void TStatisticsForm::ShowFigures() {
    // A nameless player counts among all players only: no figures of its own, nothing to
    // clear.
    const bool named = !PlayerName.isEmpty();
    ButtonClear->setEnabled(named);
    RadioGroupWhose->Item(0)->setEnabled(named);
    if (!named) RadioGroupWhose->SetItemIndex(1);

    const TProfileEdit file = OpenSettings().Snapshot();
    const std::string own = StatisticsSection(PlayerName.toStdString());
    const std::string all = StatisticsSection(std::string());
    const auto ownTexts =
        FigureTexts(named ? ReadDealFigures(file, own, AllGames) : TDealFigures{});
    const auto allTexts = FigureTexts(ReadDealFigures(file, all, AllGames));
    for (int i = 0; i < FigureCount; ++i) {
        SetCell(GridTotals, i, 0, named ? ownTexts[i] : QStringLiteral("-"));
        SetCell(GridTotals, i, 1, allTexts[i]);
    }
    FillGames(file);
}

void TStatisticsForm::FillGames(const TProfileEdit& file) {
    const bool forAll = RadioGroupWhose->ItemIndex() == 1 || PlayerName.isEmpty();
    const std::string section =
        StatisticsSection(forAll ? std::string() : PlayerName.toStdString());
    GridGames->setRowCount(0);
    for (const std::int32_t game : CountedGames(file, section)) {
        const TDealFigures figures = ReadDealFigures(file, section, game);
        if (figures.Played == 0) continue;
        const int row = GridGames->rowCount();
        GridGames->insertRow(row);
        SetCell(GridGames, row, 0, game == 0 ? T(Texts_->Random) : QString::number(game));
        const auto texts = FigureTexts(figures);
        for (int i = 0; i < FigureCount; ++i) SetCell(GridGames, row, 1 + i, texts[i]);
    }
    LabelNone->setVisible(GridGames->rowCount() == 0);
}

void TStatisticsForm::ButtonClearClick() {
    if (PlayerName.isEmpty()) return;
    if (!AskYesNo(T(Texts_->ClearQuestion).arg(PlayerName))) return;
    RunGuarded([&] { ClearStatistics(PlayerName); });
    ShowFigures();
}

namespace {

const TStatisticsForm::TTexts Dutch = {
    "Statistieken",
    "Gespeelde spellen van %1",
    "Gespeelde spellen (zonder naam: alleen bij alle spelers geteld)",
    "Alle spelers",
    "Zonder naam",
    {"Gespeeld", "Gewonnen", "Percentage gewonnen", "Huidige reeks", "Langste reeks",
     "Gemiddelde punten", "Beste punten"},
    {"Gespeeld", "Gewonnen", "%", "Reeks", "Langste", "Gemiddeld", "Beste"},
    "Spel",
    "Willekeurig",
    "Per spel",
    "Eigen spellen",
    "Nog geen spellen gespeeld.",
    "&Wis mijn cijfers",
    "&Sluiten",
    "De statistieken van %1 wissen?\rDie van alle spelers blijven staan.",
};

const TStatisticsForm::TTexts English = {
    "Statistics",
    "Deals played by %1",
    "Deals played (no name: counted among all players only)",
    "All players",
    "No name",
    {"Played", "Won", "Win rate", "Current run", "Longest run", "Average points", "Best points"},
    {"Played", "Won", "%", "Run", "Longest", "Average", "Best"},
    "Game",
    "Random",
    "Per game",
    "Own deals",
    "No deals played yet.",
    "C&lear my figures",
    "&Close",
    "Clear the statistics of %1?\rThose of all players stay.",
};

const TStatisticsForm::TTexts* DutchTexts() {
    return &Dutch;
}
const TStatisticsForm::TTexts* EnglishTexts() {
    return &English;
}

}  // namespace

}  // namespace velmora
