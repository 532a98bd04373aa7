// Finding the SVG decks, reading one, and drawing its cards on the table's places.
#include "view/CardDeck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The keys of the first group of an index.desktop ("[KDE Backdeck]"), as written.
QHash<QString, QString> ReadDesktopGroup(const QString& path) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return keys;
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (inGroup) break;
            inGroup = true;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!inGroup || eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        if (!keys.contains(key)) keys.insert(key, line.mid(eq + 1).trimmed());
    }
    return keys;
}

std::optional<TDeckInfo> ReadDeck(const QDir& folder) {
    const QHash<QString, QString> keys =
        ReadDesktopGroup(folder.filePath(QStringLiteral("index.desktop")));
    const QString svg = keys.value(QStringLiteral("SVG"));
    // A file name, never a path that leads out of the deck's folder.
    if (svg.isEmpty() || svg.contains(QLatin1Char('/'))) return std::nullopt;
    const QString svgPath = folder.filePath(svg);
    if (!QFileInfo(svgPath).isFile()) return std::nullopt;
    TDeckInfo info;
    info.Folder = folder.dirName();
    info.Path = folder.path();
    info.Name = keys.value(QStringLiteral("Name"), info.Folder);
    info.DutchName = keys.value(QStringLiteral("Name[nl]"), info.Name);
    info.SvgFile = svgPath;
    return info;
}

// The cards by a number of their own, 0..51: the suit times 13 and the rank from the Ace.
int CardKey(TCell card) {
    return card.Suit * 13 + (card.Rank + 1);
}

const QColor TableColor = ToQColor(clBtnFace);

// A name a deck's folder may have: not empty, no path, no hidden folder.
bool IsDeckFolderName(const QString& folder) {
    return !folder.isEmpty() && !folder.contains(QLatin1Char('/')) &&
           !folder.startsWith(QLatin1Char('.'));
}

}  // namespace

QStringList CardDeckRoots() {
    return QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                     QStringLiteral("carddecks"), QStandardPaths::LocateDirectory);
}

QList<TDeckInfo> FindCardDecks(const QStringList& roots) {
    QList<TDeckInfo> decks;
    QSet<QString> seen;
    for (const QString& root : roots) {
        const QDir dir(root);
        for (const QString& name :
             dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name)) {
            if (seen.contains(name)) continue;
            if (std::optional<TDeckInfo> info = ReadDeck(QDir(dir.filePath(name)))) {
                seen.insert(name);
                decks.append(*info);
            }
        }
    }
    return decks;
}

std::optional<TDeckInfo> FindCardDeck(const QString& folder, const QStringList& roots) {
    if (!IsDeckFolderName(folder)) return std::nullopt;
    for (const QString& root : roots) {
        const QDir dir(QDir(root).filePath(folder));
        if (!dir.exists()) continue;
        if (std::optional<TDeckInfo> info = ReadDeck(dir)) return info;
    }
    return std::nullopt;
}

std::optional<TDeckInfo> FindCardDeck(const QString& folder) {
    if (!IsDeckFolderName(folder)) return std::nullopt;
    return FindCardDeck(folder, CardDeckRoots());
}

TCardDeck::~TCardDeck() = default;

QString TCardDeck::ElementOf(TCell card) {
    static const char* const Suits[] = {"diamond", "heart", "club", "spade"};
    static const char* const Faces[] = {"jack", "queen", "king"};
    const QString suit = QString::fromLatin1(Suits[std::clamp<int>(card.Suit, 0, 3)]);
    const int rank = std::clamp<int>(card.Rank, AceRank, 11);
    const QString name = rank == AceRank ? QStringLiteral("1")
                         : rank >= 9     ? QString::fromLatin1(Faces[rank - 9])
                                         : QString::number(rank + 2);
    return name + QLatin1Char('_') + suit;
}

std::shared_ptr<TCardDeck> TCardDeck::Load(const TDeckInfo& info) {
    std::shared_ptr<TCardDeck> deck(new TCardDeck());
    deck->Info_ = info;
    deck->Renderer_ = std::make_unique<QSvgRenderer>(info.SvgFile);
    if (!deck->Renderer_->isValid()) return nullptr;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = AceRank; rank <= 11; ++rank) {
            const TCell card{static_cast<std::int8_t>(rank), static_cast<std::int8_t>(suit), 1};
            if (!deck->Renderer_->elementExists(ElementOf(card))) return nullptr;
        }
    // The proportions of a card: those of the Ace of spades, as every card of a deck has.
    const QRectF bounds = deck->Renderer_->boundsOnElement(ElementOf(TCell{AceRank, 3, 1}));
    deck->CardSize_ = bounds.isEmpty() ? QSizeF(2.5, 3.5) : bounds.size();
    return deck;
}

QRect TCardDeck::PictureRect(const QRect& place) const {
    const QSizeF fitted = CardSize_.scaled(QSizeF(place.size()), Qt::KeepAspectRatio);
    const int w = std::max(1, static_cast<int>(std::lround(fitted.width())));
    const int h = std::max(1, static_cast<int>(std::lround(fitted.height())));
    return QRect(place.left() + (place.width() - w) / 2, place.top() + (place.height() - h) / 2, w,
                 h);
}

QPixmap TCardDeck::Picture(TCell card, QSize size, qreal ratio) const {
    const QSize pixels(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio)));
    if (pixels != CachedSize_) {
        // A new size (a resize, another card size, another screen): the pictures of the
        // old one are of no more use.
        Cache_.clear();
        CachedSize_ = pixels;
    }
    const int key = CardKey(card);
    if (const auto found = Cache_.constFind(key); found != Cache_.constEnd()) return *found;
    QPixmap picture(pixels);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        Renderer_->render(&painter, ElementOf(card), QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    picture.setDevicePixelRatio(ratio);
    Cache_.insert(key, picture);
    return picture;
}

int TCardDeck::FrameWidth(QSize place) {
    return std::max(2, std::min(place.width(), place.height()) / 10);
}

void TCardDeck::Paint(QPainter& painter, const QRect& place, TCell card, TColor color, bool sunken,
                      qreal ratio) const {
    painter.fillRect(place, TableColor);
    const QRect at = PictureRect(place);
    painter.drawPixmap(at, Picture(card, at.size(), ratio));
    if (color == clWhite) return;
    // The colour tells what it tells on a plain panel (in place, a note, a hint, a mark):
    // a tint over the picture light enough to read the card through, and a frame of the
    // colour itself.
    QColor tint = ToQColor(color);
    tint.setAlpha(90);
    painter.fillRect(at, tint);
    const int f = FrameWidth(place.size());
    const QColor frame = ToQColor(color);
    painter.fillRect(QRect(at.left(), at.top(), at.width(), f), frame);
    painter.fillRect(QRect(at.left(), at.bottom() + 1 - f, at.width(), f), frame);
    painter.fillRect(QRect(at.left(), at.top(), f, at.height()), frame);
    painter.fillRect(QRect(at.right() + 1 - f, at.top(), f, at.height()), frame);
    if (sunken) {
        // The selection lies lower: a shadow inside the frame, above and left.
        const QColor shadow(0, 0, 0, 110);
        painter.fillRect(QRect(at.left() + f, at.top() + f, at.width() - 2 * f, 1), shadow);
        painter.fillRect(QRect(at.left() + f, at.top() + f, 1, at.height() - 2 * f), shadow);
    }
}

}  // namespace velmora
