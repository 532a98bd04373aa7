// A small deck of card pictures made by the tests, in a folder of their own: an index.desktop
// and an SVG whose 52 cards are named as the system's decks name them. Each card is a white
// card with a black border and, in its middle, a square of a colour of its own (CardMark),
// so a test can tell which card a place draws.
#pragma once

#include <QColor>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "engine/Model.h"
#include "view/CardDeck.h"

namespace velmora::test {

// The colour of the square in the middle of a card of the test deck.
inline QColor CardMark(TCell card) {
    return QColor(20 + 15 * (card.Rank + 1), 40 + 50 * card.Suit, 120);
}

// Writes the deck into <root>/<folder>: its index.desktop with the names, and its SVG. Cards
// are 50 by 70: taller than wide, as real cards are.
inline bool WriteTestDeck(const QString& root, const QString& folder, const QString& name,
                          const QString& dutchName) {
    QDir dir(root);
    if (!dir.mkpath(folder)) return false;
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"3200\" "
        "height=\"400\" viewBox=\"0 0 3200 400\">\n");
    int i = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = AceRank; rank <= 11; ++rank, ++i) {
            const TCell card{static_cast<std::int8_t>(rank), static_cast<std::int8_t>(suit), 0};
            const int x = (i % 52) * 60;
            svg += QStringLiteral(
                       "<g id=\"%1\"><rect x=\"%2\" y=\"10\" width=\"50\" height=\"70\" "
                       "fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"2\"/>"
                       "<rect x=\"%3\" y=\"35\" width=\"20\" height=\"20\" "
                       "fill=\"%4\"/></g>\n")
                       .arg(TCardDeck::ElementOf(card))
                       .arg(x + 1)
                       .arg(x + 16)
                       .arg(CardMark(card).name());
        }
    svg += QStringLiteral(
        "<g id=\"back\"><rect x=\"0\" y=\"200\" width=\"50\" height=\"70\" "
        "fill=\"#204080\"/></g>\n</svg>\n");
    QFile svgFile(dir.filePath(folder + QStringLiteral("/cards.svg")));
    if (!svgFile.open(QIODevice::WriteOnly) || svgFile.write(svg.toUtf8()) < 0) return false;
    QFile index(dir.filePath(folder + QStringLiteral("/index.desktop")));
    if (!index.open(QIODevice::WriteOnly)) return false;
    const QString text = QStringLiteral(
                             "[KDE Backdeck]\nName=%1\nName[de]=Karten\nName[nl]=%2\n"
                             "SVG=cards.svg\nBack=Blue\n")
                             .arg(name, dutchName);
    return index.write(text.toUtf8()) > 0;
}

// A data folder of the test's own with a carddecks folder in it, named to the program as
// $XDG_DATA_DIRS (and an empty $XDG_DATA_HOME) for the object's life.
class TTestDecks {
public:
    TTestDecks()
        : HadDirs_(qEnvironmentVariableIsSet("XDG_DATA_DIRS")),
          HadHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
          OldDirs_(qgetenv("XDG_DATA_DIRS")),
          OldHome_(qgetenv("XDG_DATA_HOME")) {
        QDir(Dir_.path()).mkpath(QStringLiteral("data/carddecks"));
        QDir(Dir_.path()).mkpath(QStringLiteral("home"));
        qputenv("XDG_DATA_DIRS", Data().toUtf8());
        qputenv("XDG_DATA_HOME", (Dir_.path() + QStringLiteral("/home")).toUtf8());
    }
    ~TTestDecks() {
        Restore("XDG_DATA_DIRS", HadDirs_, OldDirs_);
        Restore("XDG_DATA_HOME", HadHome_, OldHome_);
    }
    TTestDecks(const TTestDecks&) = delete;
    TTestDecks& operator=(const TTestDecks&) = delete;

    QString Data() const { return Dir_.path() + QStringLiteral("/data"); }
    QString Root() const { return Data() + QStringLiteral("/carddecks"); }
    bool Add(const QString& folder, const QString& name, const QString& dutchName) const {
        return WriteTestDeck(Root(), folder, name, dutchName);
    }

private:
    static void Restore(const char* name, bool had, const QByteArray& value) {
        if (had) {
            qputenv(name, value);
        } else {
            qunsetenv(name);
        }
    }

    QTemporaryDir Dir_;
    bool HadDirs_;
    bool HadHome_;
    QByteArray OldDirs_;
    QByteArray OldHome_;
};

}  // namespace velmora::test
