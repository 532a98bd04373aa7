// The pictures, drawn on a 16 by 16 grid and painted for the size and the device pixel ratio
// they are shown at, so that they stay sharp at every scale; the toolkit derives the
// disabled look from them.
#include "view/Glyphs.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace velmora {

namespace {

void Arrow(QPainter& p, bool left, QColor colour) {
    QPainterPath path;
    if (left) {
        path.moveTo(3, 8);
        path.lineTo(9, 2);
        path.lineTo(9, 6);
        path.lineTo(14, 6);
        path.lineTo(14, 10);
        path.lineTo(9, 10);
        path.lineTo(9, 14);
    } else {
        path.moveTo(13, 8);
        path.lineTo(7, 2);
        path.lineTo(7, 6);
        path.lineTo(2, 6);
        path.lineTo(2, 10);
        path.lineTo(7, 10);
        path.lineTo(7, 14);
    }
    path.closeSubpath();
    p.fillPath(path, colour);
    p.setPen(colour.darker(160));
    p.drawPath(path);
}

// Draws the glyph on the 16 by 16 grid; the painter maps the grid onto the picture.
void DrawGlyph(QPainter& p, TGlyph glyph) {
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0, 0, 128), green(0, 128, 0), red(192, 0, 0), gold(200, 160, 0);
    switch (glyph) {
        case TGlyph::Restart: {
            p.setPen(QPen(green, 2));
            p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 280 * 16);
            QPainterPath head;
            head.moveTo(10, 1);
            head.lineTo(14, 4);
            head.lineTo(9, 6);
            head.closeSubpath();
            p.fillPath(head, green);
            break;
        }
        case TGlyph::Previous:
            Arrow(p, true, navy);
            break;
        case TGlyph::Next:
            Arrow(p, false, navy);
            break;
        case TGlyph::Save:
            p.fillRect(QRect(2, 2, 12, 12), navy);
            p.fillRect(QRect(4, 2, 8, 5), Qt::white);
            p.fillRect(QRect(5, 10, 6, 4), QColor(192, 192, 192));
            break;
        case TGlyph::Open:
            p.fillRect(QRect(1, 5, 14, 9), gold);
            p.fillRect(QRect(1, 3, 6, 3), gold.darker(120));
            p.setPen(gold.darker(160));
            p.drawRect(QRect(1, 5, 13, 8));
            break;
        case TGlyph::Score:
            p.setPen(QPen(navy, 2));
            for (int y = 3; y <= 13; y += 5) p.drawLine(3, y, 13, y);
            break;
        case TGlyph::Settings:
            p.setPen(QPen(QColor(64, 64, 64), 2));
            p.drawEllipse(QRectF(4, 4, 8, 8));
            for (int a = 0; a < 360; a += 45) {
                p.save();
                p.translate(8, 8);
                p.rotate(a);
                p.drawLine(0, 5, 0, 7);
                p.restore();
            }
            break;
        case TGlyph::Help: {
            // Drawn, not written: text here would load a font engine at start-up for one sign.
            QPainterPath hook;
            hook.moveTo(4.8, 5.6);
            hook.cubicTo(4.8, 1.6, 11.4, 1.6, 11.4, 5.4);
            hook.cubicTo(11.4, 7.6, 8.2, 7.8, 8.2, 10.4);
            p.setPen(QPen(navy, 2.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.drawPath(hook);
            p.setPen(Qt::NoPen);
            p.setBrush(navy);
            p.drawEllipse(QPointF(8.2, 13.2), 1.4, 1.4);
            break;
        }
        case TGlyph::Exit:
        case TGlyph::Cancel:
            p.setPen(QPen(red, 2.5));
            p.drawLine(4, 4, 12, 12);
            p.drawLine(12, 4, 4, 12);
            break;
        case TGlyph::Ok: {
            QPainterPath tick;
            tick.moveTo(2, 8.5);
            tick.lineTo(6, 12.5);
            tick.lineTo(14, 3.5);
            p.setPen(QPen(green, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(tick);
            break;
        }
        case TGlyph::Close:
            p.fillRect(QRect(3, 1, 9, 14), QColor(160, 110, 40));
            p.fillRect(QRect(9, 7, 2, 2), gold);
            p.setPen(QPen(navy, 1.5));
            p.drawLine(13, 8, 15, 8);
            break;
    }
}

constexpr int GlyphGrid = 16;

// An icon that draws its glyph anew for every size asked of it: the toolkit asks for the
// size in device pixels on a screen with a device pixel ratio above 1.
class TGlyphEngine : public QIconEngine {
public:
    explicit TGlyphEngine(TGlyph glyph) : Glyph_(glyph) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap picture(size.isEmpty() ? QSize(GlyphGrid, GlyphGrid) : size);
        picture.fill(Qt::transparent);
        {
            QPainter p(&picture);
            p.scale(picture.width() / qreal(GlyphGrid), picture.height() / qreal(GlyphGrid));
            DrawGlyph(p, Glyph_);
        }
        if (mode == QIcon::Normal || mode == QIcon::Active || qApp == nullptr ||
            QApplication::style() == nullptr)
            return picture;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, picture, &option);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new TGlyphEngine(Glyph_); }
    QString key() const override { return QStringLiteral("velmora-glyph"); }

private:
    TGlyph Glyph_;
};

}  // namespace

QIcon MakeGlyph(TGlyph glyph) {
    return QIcon(new TGlyphEngine(glyph));
}

}  // namespace velmora
