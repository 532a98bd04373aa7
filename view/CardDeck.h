// Card pictures: the SVG decks found in the folders named carddecks of the system's data
// folders (on Debian those of kdegames-card-data-kf5, /usr/share/carddecks/svg-*), each with
// an index.desktop that gives its name in many languages and its SVG file, whose elements are
// named by card ("1_spade", "10_heart", "jack_club", "queen_diamond", "king_spade"). A deck
// draws a card by its element into a picture kept for the size asked, at the screen's device
// pixel ratio, and lays the place's colour on it as a frame and a tint.
#pragma once

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "engine/Model.h"
#include "view/Palette.h"

class QPainter;
class QSvgRenderer;

namespace velmora {

// A deck as its folder describes it.
struct TDeckInfo {
    QString Folder;     // the folder's name, "svg-standard": what the settings file keeps
    QString Path;       // the folder itself
    QString Name;       // its name, untranslated
    QString DutchName;  // its name in Dutch, or the untranslated one
    QString SvgFile;    // the SVG (or compressed .svgz) file, a path
    QString ShownName(bool dutch) const { return dutch ? DutchName : Name; }
};

// The folders named carddecks in the data folders ($XDG_DATA_HOME, then $XDG_DATA_DIRS), in
// that order.
QStringList CardDeckRoots();
// The decks in those folders: every folder holding an index.desktop that names an SVG file
// that exists, by folder name; a folder name met again in a later root is the earlier's.
QList<TDeckInfo> FindCardDecks(const QStringList& roots = CardDeckRoots());
// The deck of that folder name; none for an empty or unknown name. Without roots, those of
// CardDeckRoots(), looked for only for a name a deck may have (the texts look for none).
std::optional<TDeckInfo> FindCardDeck(const QString& folder, const QStringList& roots);
std::optional<TDeckInfo> FindCardDeck(const QString& folder);

class TCardDeck {
public:
    // Reads the deck's drawing; none when it cannot be read or lacks a card of the 52.
    static std::shared_ptr<TCardDeck> Load(const TDeckInfo& info);
    ~TCardDeck();
    TCardDeck(const TCardDeck&) = delete;
    TCardDeck& operator=(const TCardDeck&) = delete;

    const TDeckInfo& Info() const { return Info_; }
    // The element of a card: "1_spade" for the Ace of spades, "10_heart", "jack_club".
    static QString ElementOf(TCell card);
    // The card's picture, as large as fits size (in the layout's pixels) with the card's
    // own proportions, drawn at ratio device pixels per pixel. Pictures are kept for the
    // last size and ratio asked, so each card is drawn once per size.
    QPixmap Picture(TCell card, QSize size, qreal ratio) const;
    // Where the picture lies in a place of that rectangle: centred, as large as fits.
    QRect PictureRect(const QRect& place) const;
    // Paints a card on a place: the picture on the table's colour, and unless the place's
    // colour is white, that colour over it as a frame and a light tint that leaves the card
    // readable; a sunken place (the selection) gets a shadow line above and left.
    void Paint(QPainter& painter, const QRect& place, TCell card, TColor color, bool sunken,
               qreal ratio) const;
    // The width of the frame in a place of that size, in pixels.
    static int FrameWidth(QSize place);

private:
    TCardDeck() = default;

    TDeckInfo Info_;
    std::unique_ptr<QSvgRenderer> Renderer_;
    QSizeF CardSize_;
    mutable QSize CachedSize_;
    mutable QHash<int, QPixmap> Cache_;
};

}  // namespace velmora
