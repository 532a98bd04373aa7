// Dragging a place of the card table with the left button: the press, the pointer leaving
// the platform's drag distance, a copy of the place's panel that follows the pointer, and
// the release over a place of the table or elsewhere. It finds places by their panels, in
// the coordinates of the widgets as they lie, so it follows the table wherever and however
// large it is laid out. What a drag means for the game is its owner's: the handlers below.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include "engine/Model.h"

namespace velmora {

class TCardTable;
class TPanel;

// The copy of a panel that follows the pointer: a picture of the panel and its texts drawn
// at the screen's device pixel ratio, so it is as sharp as the panel itself, with a shadow.
// It lies above every other control of its parent and lets the mouse through.
class TDragImage : public QWidget {
    Q_OBJECT
public:
    explicit TDragImage(QWidget* parent);
    // Takes the picture of the panel (its labels on it, nothing else lying over it).
    void TakePicture(TPanel* panel);
    const QPixmap& Picture() const { return Picture_; }
    // How far its shadow falls below and right of it, in pixels.
    static constexpr int Shadow = 3;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap Picture_;
};

class TCardDrag : public QObject {
    Q_OBJECT
public:
    struct THandlers {
        // The left button went down on the place, before the press is handled as a click.
        std::function<void(TPlace)> Pressed;
        // The pointer has gone the drag distance from the press: whether the place is dragged
        // now (its panel then follows the pointer) or the press stays a click.
        std::function<bool(TPlace)> Started;
        // The button came up during a drag, over the place or (none) over anything else.
        std::function<void(TPlace from, std::optional<TPlace> over)> Dropped;
        // The drag ended without a drop (Esc, or another button pressed).
        std::function<void(TPlace from)> Cancelled;
    };

    // Watches the presses on every card panel and its labels of the table; the copy of a
    // dragged panel lies on layer (the window), which must hold the table.
    TCardDrag(const TCardTable& table, QWidget* layer, THandlers handlers);

    bool Dragging() const { return Dragging_; }
    // Ends the drag under way without a drop; false when there is none.
    bool Cancel();
    // The place whose panel lies under the point of the screen; none outside the table.
    std::optional<TPlace> PlaceAt(QPointF global) const;
    TDragImage* Image() const { return Image_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Press(QObject* watched, const QMouseEvent* event);
    void Move(const QMouseEvent* event);
    void Release(const QMouseEvent* event);
    void ShowImageAt(QPointF global);
    void End();

    const TCardTable& Table_;
    THandlers Handlers_;
    QPointer<TDragImage> Image_;
    // The press of the left button being followed: its place, where on the screen it was
    // and where in its panel.
    bool Pressed_ = false;
    bool Dragging_ = false;
    // The press stays a click: the owner refused the drag, or it was cancelled.
    bool Refused_ = false;
    TPlace From_;
    QPointF PressAt_;
    QPointF Grip_;
    quint64 PressStamp_ = ~quint64(0);
};

}  // namespace velmora
