// The keyboard cursor's frame.
#include "view/CursorFrame.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace velmora {

TCursorFrame::TCursorFrame(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CursorFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TCursorFrame::ShowOn(QWidget* panel) {
    if (Panel_ != panel) {
        if (Panel_) Panel_->removeEventFilter(this);
        Panel_ = panel;
        // A child of the panel, above its labels: it moves with the panel when the table is
        // laid out anew and never covers another place.
        setParent(panel);
        panel->installEventFilter(this);
    }
    setGeometry(panel->rect());
    raise();
    show();
    update();
}

bool TCursorFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel_ && event->type() == QEvent::Resize) setGeometry(Panel_->rect());
    return QWidget::eventFilter(watched, event);
}

void TCursorFrame::SetRingWidth(int width) {
    width = std::max(1, width);
    if (RingWidth_ == width) return;
    RingWidth_ = width;
    update();
}

void TCursorFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn in the screen's own pixels, so both rings keep an even width at any device
    // pixel ratio.
    const qreal ratio = devicePixelRatioF();
    p.scale(1 / ratio, 1 / ratio);
    const QRect r(0, 0, qRound(width() * ratio), qRound(height() * ratio));
    const int ring = std::max(1, qRound(RingWidth_ * ratio));
    for (int i = 0; i < 2; ++i) {
        const QColor colour = i == 0 ? Qt::black : Qt::white;
        const QRect outer = r.adjusted(i * ring, i * ring, -i * ring, -i * ring);
        p.fillRect(QRect(outer.left(), outer.top(), outer.width(), ring), colour);
        p.fillRect(QRect(outer.left(), outer.bottom() + 1 - ring, outer.width(), ring), colour);
        p.fillRect(QRect(outer.left(), outer.top(), ring, outer.height()), colour);
        p.fillRect(QRect(outer.right() + 1 - ring, outer.top(), ring, outer.height()), colour);
    }
}

}  // namespace velmora
