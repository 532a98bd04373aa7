// Cards that move: the picture of a card sliding over the table from the place it left to the
// place it now lies on, on a layer above the table. The table itself has changed already;
// while the card slides, the place it goes to keeps the look it had before, so the card
// arrives where it is drawn. A press of a mouse button or a key anywhere ends the slide at
// once, the card at its place; nothing waits for a slide.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QEvent;
class QVariantAnimation;

namespace velmora {

class TPanel;

// A press of a mouse button or of a key (its shortcut's check included): what ends a
// motion at once.
bool IsPress(const QEvent* event);

// A picture on the layer, above the table, that lets the mouse through.
class TSlidePicture : public QWidget {
    Q_OBJECT
public:
    explicit TSlidePicture(QWidget* layer);
    void SetPicture(const QPixmap& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap Picture_;
};

class TCardSlide : public QObject {
    Q_OBJECT
public:
    // The pictures lie on layer (the window), which holds the table.
    explicit TCardSlide(QWidget* layer);
    ~TCardSlide() override;

    // Slides the card now on `to` from `from` to `to` in the given time; `before` is the
    // look `to` had before the card came.
    void Start(TPanel* from, TPanel* to, const QPixmap& before, int milliseconds);
    // The slide ends at once, the card at its place.
    void Finish();
    bool Running() const;
    // The sliding card and the cover of its place (for tests).
    TSlidePicture* Card() const { return Card_; }
    TSlidePicture* Cover() const { return Cover_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* Layer_;
    QPointer<TSlidePicture> Card_;
    QPointer<TSlidePicture> Cover_;
    QVariantAnimation* Animation_;
    QPoint From_;
    QPoint To_;
};

// A win celebrated: the cards of the table lifted in a wave, column after column, each
// falling back to its place, on a layer over the table. A press of a mouse button or a key
// ends it at once.
class TCardWave : public QWidget {
    Q_OBJECT
public:
    explicit TCardWave(QWidget* layer);
    ~TCardWave() override;
    // Lifts the panels (the table's cards, the ace column) lying on table, whose own
    // colour shows where a card is lifted from, in the given time.
    void Start(QWidget* table, const QList<TPanel*>& panels, int columns, int milliseconds);
    void Finish();
    bool Running() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TLifted {
        QPixmap Picture;
        QRect Place;
        double Delay = 0;  // when it starts to rise, as a part of the whole time
    };
    QList<TLifted> Cards_;
    double Rise_ = 0.3;  // how long each card is in the air, as a part of the whole time
    double Now_ = 0;
    QVariantAnimation* Animation_;
};

}  // namespace velmora
