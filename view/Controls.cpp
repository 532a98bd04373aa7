// Panels and labels of the table.
#include "view/Controls.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "view/CardDeck.h"
#include "view/SurfacePalette.h"

namespace velmora {

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The panel paints its own colour whatever the desktop theme, so what lies on it keeps
    // a palette that is readable on that colour.
    setPalette(SurfacePalette());
}

void TPanel::SetColor(TColor color) {
    if (Color_ == color) return;
    Color_ = color;
    update();
}

void TPanel::SetFontColor(TColor color) {
    if (FontColor_ == color) return;
    FontColor_ = color;
    if (!Caption_.isEmpty()) update();
}

void TPanel::SetBevelOuter(TBevel bevel) {
    if (Bevel_ == bevel) return;
    Bevel_ = bevel;
    update();
}

void TPanel::SetCaption(const QString& caption) {
    Caption_ = caption;
    update();
}

void TPanel::SetBevelWidth(int width) {
    width = std::max(1, width);
    if (BevelWidth_ == width) return;
    BevelWidth_ = width;
    update();
}

void TPanel::SetFace(const TCardDeck* deck, TCell card) {
    if (Deck_ == deck && Face_ == card) return;
    const bool shown = Deck_ && !Face_.IsEmpty();
    Deck_ = deck;
    Face_ = card;
    if (shown || (Deck_ && !Face_.IsEmpty())) update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    if (Deck_ && !Face_.IsEmpty()) {
        Deck_->Paint(p, r, Face_, Color_, Bevel_ == TBevel::Lowered, devicePixelRatioF());
        return;
    }
    p.fillRect(r, ToQColor(Color_));
    // The bevel, light above and left when raised, dark when lowered, is laid in the
    // screen's own pixels: at a device pixel ratio of 1.5 a one-pixel line would otherwise
    // come out one or two pixels wide by where it falls.
    const QColor light(255, 255, 255);
    const QColor dark(128, 128, 128);
    const QColor& topLeft = Bevel_ == TBevel::Raised ? light : dark;
    const QColor& bottomRight = Bevel_ == TBevel::Raised ? dark : light;
    const qreal ratio = devicePixelRatioF();
    p.save();
    p.scale(1 / ratio, 1 / ratio);
    const int w = qRound(r.width() * ratio);
    const int h = qRound(r.height() * ratio);
    const int b = std::max(1, qRound(BevelWidth_ * ratio));
    p.fillRect(QRect(0, 0, w, b), topLeft);
    p.fillRect(QRect(0, 0, b, h), topLeft);
    p.fillRect(QRect(0, h - b, w, b), bottomRight);
    p.fillRect(QRect(w - b, 0, b, h), bottomRight);
    p.restore();
    if (!Caption_.isEmpty()) {
        p.setPen(ToQColor(FontColor_));
        p.setFont(font());
        QString text = Caption_;
        text.remove(QLatin1Char('&'));
        p.drawText(r, Qt::AlignCenter, text);
    }
}

bool IsNewPress(quint64& lastPress, const QMouseEvent* event, bool isDoubleClick) {
    const quint64 stamp = event->timestamp();
    if (isDoubleClick && stamp == lastPress) return false;
    lastPress = stamp;
    return true;
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    Pressed_ = event->button() == Qt::LeftButton;
    if (IsNewPress(LastPress_, event, false)) emit MouseDown(this, event->button());
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    Pressed_ = event->button() == Qt::LeftButton;
    if (IsNewPress(LastPress_, event, true)) emit MouseDown(this, event->button());
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = Pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    Pressed_ = false;
    if (click) emit Click(this);
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void TLabel::SetFontColor(TColor color) {
    if (FontColor_ == color && palette().color(QPalette::WindowText) == ToQColor(color)) return;
    FontColor_ = color;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(color));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(color));
    setPalette(pal);
}

void TLabel::SetCaption(const QString& caption) {
    Caption_ = caption;
    setText(Symbol_ ? SymbolToUnicode(caption) : caption);
    AdjustBounds();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    Bounds_ = QRect(left, top, width, height);
    setGeometry(Bounds_);
    AdjustBounds();
}

void TLabel::SetAutoSize(bool autoSize) {
    AutoSize_ = autoSize;
    if (Bounds_.isNull()) Bounds_ = geometry();
    AdjustBounds();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) AdjustBounds();
}

void TLabel::AdjustBounds() {
    if (!AutoSize_) return;
    // The advance is where the next letter would start; a bold or slanted last letter can
    // reach past it, which the bounding rectangle shows.
    const QFontMetrics metrics(font());
    const QString shown = text();
    const int textWidth =
        std::max(metrics.horizontalAdvance(shown), metrics.boundingRect(shown).right() + 1);
    const int width = std::max(Bounds_.width(), textWidth);
    const int height = std::max(Bounds_.height(), metrics.height());
    const int left = alignment() & Qt::AlignRight ? Bounds_.right() + 1 - width : Bounds_.left();
    setGeometry(left, Bounds_.top(), width, height);
}

void TLabel::mousePressEvent(QMouseEvent* event) {
    if (IsNewPress(LastPress_, event, false)) emit MouseDown(this, event->button());
}

void TLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (IsNewPress(LastPress_, event, true)) emit MouseDown(this, event->button());
}

QString SymbolToUnicode(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        switch (ch.unicode()) {
            case 0xA7:
                ch = QChar(0x2663);
                break;  // clubs
            case 0xA8:
                ch = QChar(0x2666);
                break;  // diamonds
            case 0xA9:
                ch = QChar(0x2665);
                break;  // hearts
            case 0xAA:
                ch = QChar(0x2660);
                break;  // spades
            default:
                break;
        }
    }
    return out;
}

std::optional<int> TagOfControl(const QObject* sender) {
    if (const auto* label = qobject_cast<const TLabel*>(sender)) return label->Tag();
    if (const auto* panel = qobject_cast<const TPanel*>(sender)) return panel->Tag();
    return std::nullopt;
}

QPixmap PictureOf(TPanel* panel) {
    const qreal ratio = panel->devicePixelRatioF();
    QPixmap picture(static_cast<int>(std::ceil(panel->width() * ratio)),
                    static_cast<int>(std::ceil(panel->height() * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        panel->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
        for (TLabel* label : panel->findChildren<TLabel*>(Qt::FindDirectChildrenOnly))
            if (!label->isHidden())
                label->render(&painter, label->pos(), QRegion(), QWidget::RenderFlags());
    }
    return picture;
}

}  // namespace velmora
