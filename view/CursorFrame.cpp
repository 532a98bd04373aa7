// The keyboard cursor's frame.
#include "view/CursorFrame.h"

#include <QEvent>
#include <QPainter>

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

void TCursorFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    for (int i = 0; i < 2 * Ring; ++i) {
        p.setPen(i < Ring ? Qt::black : Qt::white);
        p.drawRect(r.adjusted(i, i, -i - 1, -i - 1));
    }
}

}  // namespace velmora
