// The floor of the start-up benchmark: a bare Qt Widgets program with as many panels and
// labels as Velmora's main window, and a dialog before it that Enter answers. Whatever
// Velmora takes beyond this is its own.
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int Columns = 13;
constexpr int Rows = 8;
constexpr int CardPanels = Columns * Rows + Rows;  // the table and the ace column: 112
constexpr int OtherPanels = 15;
constexpr int OtherLabels = 10;

void AskName() {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Floor..."));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Name"), &dialog));
    layout->addWidget(new QLineEdit(&dialog));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(ok);
    dialog.exec();
}

void AddMenus(QMenuBar* bar) {
    const auto menu = [bar](const char* title, std::initializer_list<const char*> items) {
        QMenu* m = bar->addMenu(QString::fromLatin1(title));
        for (const char* item : items) m->addAction(QString::fromLatin1(item));
    };
    menu("&File", {"&Open", "&Save", "E&xit"});
    bar->addAction(QStringLiteral("Settings"));
    menu("&Marks", {"&OK", "&Warning", "&To", "&From"});
    bar->addAction(QStringLiteral("Score"));
    menu("&Game", {"&Restart", "&Previous", "&Next"});
    menu("&Help", {"&Help", "&About"});
}

QFrame* AddPanel(QWidget* parent, int x, int y, int width, int height) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->setGeometry(x, y, width, height);
    return panel;
}

void BuildWindow(QMainWindow& window) {
    window.setWindowTitle(QStringLiteral("Floor"));
    AddMenus(window.menuBar());
    auto* client = new QWidget(&window);
    client->setFixedSize(550, 426);
    window.setCentralWidget(client);

    const QString suits[] = {QStringLiteral("\u2666"), QStringLiteral("\u2665"),
                             QStringLiteral("\u2663"), QStringLiteral("\u2660")};
    for (int i = 0; i < CardPanels; ++i) {
        const int col = i < Columns * Rows ? i % Columns + 1 : 0;
        const int row = i < Columns * Rows ? i / Columns : i - Columns * Rows;
        QFrame* panel = AddPanel(client, 8 + 34 * col, 4 + 48 * row, 30, 44);
        auto* suit = new QLabel(suits[i % 4], panel);
        suit->setGeometry(-2, 5, 39, 18);
        auto* rank = new QLabel(QString::number(i % 13 + 1), panel);
        rank->setGeometry(-2, 23, 39, 18);
    }
    for (int i = 0; i < OtherPanels; ++i)
        AddPanel(client, 487 + (i % 2) * 30, 4 + 28 * (i / 2), 25, 25);
    for (int i = 0; i < OtherLabels; ++i)
        (new QLabel(QStringLiteral("Label %1").arg(i), client))
            ->setGeometry(5 + 56 * i, 396, 56, 14);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    AskName();
    QMainWindow window;
    BuildWindow(window);
    window.show();
    return app.exec();
}
