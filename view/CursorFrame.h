// The keyboard cursor of the table: a frame over one card panel, black outside and white
// inside, so that it shows on every colour a panel can have. It lies over the panel and its
// labels and lets every mouse press through to them.
#pragma once

#include <QPointer>
#include <QWidget>

namespace velmora {

class TCursorFrame : public QWidget {
    Q_OBJECT
public:
    explicit TCursorFrame(QWidget* parent = nullptr);

    // Puts the frame over the panel (it follows the panel's size) and shows it.
    void ShowOn(QWidget* panel);
    QWidget* Panel() const { return Panel_; }

    // Width of each of the two rings, in pixels, at the standard size of the table.
    static constexpr int Ring = 2;
    // The rings' width as the table is shown: Ring, scaled with the table.
    int RingWidth() const { return RingWidth_; }
    void SetRingWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> Panel_;
    int RingWidth_ = Ring;
};

}  // namespace velmora
