// Dragging a place of the card table, and the copy of its panel that follows the pointer.
#include "view/CardDrag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "view/CardTable.h"
#include "view/Controls.h"

namespace velmora {

TDragImage::TDragImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DragImage"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TDragImage::TakePicture(TPanel* panel) {
    Picture_ = PictureOf(panel);
    resize(panel->size() + QSize(Shadow, Shadow));
    update();
}

void TDragImage::paintEvent(QPaintEvent*) {
    // A shadow below and right of it, as of a card lifted from the table.
    QPainter painter(this);
    const QSize size = Picture_.deviceIndependentSize().toSize();
    painter.fillRect(QRect(QPoint(Shadow, Shadow), size), QColor(0, 0, 0, 90));
    painter.drawPixmap(0, 0, Picture_);
}

TCardDrag::TCardDrag(const TCardTable& table, QWidget* layer, THandlers handlers)
    : QObject(layer), Table_(table), Handlers_(std::move(handlers)) {
    Image_ = new TDragImage(layer);
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            table.CardPanels[col][row]->installEventFilter(this);
            table.CardSuitLabels[col][row]->installEventFilter(this);
            table.CardRankLabels[col][row]->installEventFilter(this);
        }
}

bool TCardDrag::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return Press(watched, static_cast<const QMouseEvent*>(event));
        case QEvent::MouseMove:
            Move(static_cast<const QMouseEvent*>(event));
            return false;
        case QEvent::MouseButtonRelease:
            // The widget still sees its release; the card panels make nothing of it.
            if (static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton)
                Release(static_cast<const QMouseEvent*>(event));
            return false;
        default:
            return false;
    }
}

bool TCardDrag::Press(QObject* watched, const QMouseEvent* event) {
    // Some toolkit versions report a double click's second press twice, as a press and as
    // the double click: one press (as the panels count it).
    if (event->type() == QEvent::MouseButtonDblClick && event->button() == Qt::LeftButton &&
        event->timestamp() == PressStamp_)
        return false;
    // A press of the left button, or any press without it, while a press is still followed:
    // its release went elsewhere (a menu or a box took the pointer). That drag is over, and
    // this press is a press like any other.
    if (Pressed_ && (event->button() == Qt::LeftButton || !(event->buttons() & Qt::LeftButton))) {
        Cancel();
        End();
    }
    // Another button during a drag ends it, and does nothing else.
    if (Dragging_) {
        Cancel();
        return true;
    }
    const std::optional<int> tag = TagOfControl(watched);
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!tag || !widget || !widget->isEnabled()) return false;
    if (event->button() != Qt::LeftButton) {
        // A right-button tool while the left button is down: the left press stays a click.
        if (Pressed_) Refused_ = true;
        return false;
    }
    PressStamp_ = event->timestamp();
    Pressed_ = true;
    Dragging_ = false;
    Refused_ = false;
    From_ = PlaceOfTag(*tag);
    PressAt_ = event->globalPosition();
    Grip_ = Table_.PanelAt(From_)->mapFromGlobal(PressAt_);
    if (Handlers_.Pressed) Handlers_.Pressed(From_);
    return false;
}

void TCardDrag::Move(const QMouseEvent* event) {
    if (!Pressed_) return;
    // The button came up where no release reached the table (a box opened meanwhile).
    if (!(event->buttons() & Qt::LeftButton)) {
        Cancel();
        End();
        return;
    }
    if (Refused_) return;
    if (!Dragging_) {
        const QPointF moved = event->globalPosition() - PressAt_;
        if (moved.manhattanLength() < QApplication::startDragDistance()) return;
        if (!Handlers_.Started || !Handlers_.Started(From_)) {
            Refused_ = true;
            return;
        }
        Dragging_ = true;
        Image_->TakePicture(Table_.PanelAt(From_));
    }
    ShowImageAt(event->globalPosition());
}

void TCardDrag::Release(const QMouseEvent* event) {
    if (!Pressed_) return;
    const bool dropped = Dragging_;
    const TPlace from = From_;
    End();
    if (dropped && Handlers_.Dropped) Handlers_.Dropped(from, PlaceAt(event->globalPosition()));
}

bool TCardDrag::Cancel() {
    if (!Dragging_) return false;
    Dragging_ = false;
    // The rest of the press, up to its release, does nothing more.
    Refused_ = true;
    Image_->hide();
    if (Handlers_.Cancelled) Handlers_.Cancelled(From_);
    return true;
}

void TCardDrag::End() {
    Pressed_ = false;
    Dragging_ = false;
    Refused_ = false;
    Image_->hide();
}

void TCardDrag::ShowImageAt(QPointF global) {
    QWidget* layer = Image_->parentWidget();
    Image_->move((layer->mapFromGlobal(global) - Grip_).toPoint());
    Image_->raise();
    Image_->show();
}

std::optional<TPlace> TCardDrag::PlaceAt(QPointF global) const {
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const TPlace p = TPlace::At(col, row);
            const TPanel* panel = Table_.PanelAt(p);
            if (panel->isVisibleTo(panel->window()) &&
                QRectF(panel->rect()).contains(panel->mapFromGlobal(global)))
                return p;
        }
    return std::nullopt;
}

}  // namespace velmora
