// A card sliding over the table, and the pictures it is made of.
#include "view/CardSlide.h"

#include <QApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "view/Controls.h"
#include "view/Palette.h"

namespace velmora {

// Plays two motions over the table, one card sliding to its place and a wave of lifted cards,
// using pictures while the real panels stay where they are. Each Start ends a running motion,
// takes its pictures with PictureOf, installs the object as a filter on the whole application and
// starts an animation from 0 to 1, whose values become a position or a repaint. Finish undoes this
// and is reached from the animation's end, from a press that IsPress recognises and from the next
// Start. The filters return false, so the press still goes on to its target.
bool IsPress(const QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
    }
}

TSlidePicture::TSlidePicture(QWidget* layer) : QWidget(layer) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void TSlidePicture::SetPicture(const QPixmap& picture) {
    Picture_ = picture;
    // The pixmap counts device pixels, the widget logical ones: 62 pixels at a ratio of 1.5 are
    // 41.33, rounded to a width of 41.
    resize(picture.deviceIndependentSize().toSize());
    update();
}

void TSlidePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, Picture_);
}

TCardSlide::TCardSlide(QWidget* layer)
    : QObject(layer), Layer_(layer), Animation_(new QVariantAnimation(this)) {
    // Both pictures belong to the layer, not to this object, so they can go away while it lives;
    // the QPointers turn null then, which Finish and the handler below test for.
    Cover_ = new TSlidePicture(layer);
    Cover_->setObjectName(QStringLiteral("SlideCover"));
    Card_ = new TSlidePicture(layer);
    Card_->setObjectName(QStringLiteral("SlideCard"));
    Animation_->setStartValue(0.0);
    Animation_->setEndValue(1.0);
    Animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(Animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (!Card_) return;
        const double t = value.toDouble();
        // Worked out from the two ends each time, so rounding does not add up: from x 100 to 140,
        // t = 0.25 gives 110.
        Card_->move(From_ + (To_ - From_) * t);
    });
    connect(Animation_, &QVariantAnimation::finished, this, &TCardSlide::Finish);
}

TCardSlide::~TCardSlide() {
    qApp->removeEventFilter(this);
}

void TCardSlide::Start(TPanel* from, TPanel* to, const QPixmap& before, int milliseconds) {
    // start() does nothing on an animation that is still running, so an earlier slide has to end
    // first.
    Finish();
    // mapTo needs Layer_ to be an ancestor of both panels.
    From_ = from->mapTo(Layer_, QPoint(0, 0));
    To_ = to->mapTo(Layer_, QPoint(0, 0));
    Cover_->SetPicture(before);
    Cover_->move(To_);
    // The picture is taken from the target, so the table must already show the card there when
    // Start is called.
    Card_->SetPicture(PictureOf(to));
    Card_->move(From_);
    // The cover is raised first and the card after it, so the card passes over the cover when it
    // arrives.
    Cover_->raise();
    Card_->raise();
    Cover_->show();
    Card_->show();
    qApp->installEventFilter(this);
    Animation_->setDuration(milliseconds);
    Animation_->start();
}

void TCardSlide::Finish() {
    // Stopping early does not emit finished(), and when finished() led here the state is already
    // Stopped, so Finish does not call itself again.
    if (Animation_->state() != QAbstractAnimation::Stopped) Animation_->stop();
    qApp->removeEventFilter(this);
    if (Card_) Card_->hide();
    if (Cover_) Cover_->hide();
}

bool TCardSlide::Running() const {
    return Animation_->state() == QAbstractAnimation::Running;
}

bool TCardSlide::eventFilter(QObject* watched, QEvent* event) {
    // The table laid out anew: the slide's places are no more where they were.
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Hide;
    // The filter sees the events of every widget, so a resize or a hide counts only when it is the
    // layer's own.
    if (IsPress(event) || (moved && watched == Layer_)) Finish();
    return false;
}

TCardWave::TCardWave(QWidget* layer) : QWidget(layer), Animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("CardWave"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    Animation_->setStartValue(0.0);
    Animation_->setEndValue(1.0);
    connect(Animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        Now_ = value.toDouble();
        update();
    });
    connect(Animation_, &QVariantAnimation::finished, this, &TCardWave::Finish);
}

TCardWave::~TCardWave() {
    qApp->removeEventFilter(this);
}

void TCardWave::Start(QWidget* table, const QList<TPanel*>& panels, int columns, int milliseconds) {
    Finish();
    // The wave covers the table exactly, so places measured from the table's corner serve
    // unchanged as painting coordinates.
    setGeometry(QRect(table->mapTo(parentWidget(), QPoint(0, 0)), table->size()));
    Cards_.clear();
    // The wave runs from the left column to the right, each row a little after the one
    // above it.
    const double step = (1.0 - Rise_) / std::max(1, columns + 2);
    for (TPanel* panel : panels) {
        TLifted card;
        card.Picture = PictureOf(panel);
        card.Place = QRect(panel->mapTo(table, QPoint(0, 0)), panel->size());
        const int column = std::max(0, (card.Place.left() * columns) / std::max(1, table->width()));
        const int row = (card.Place.top() * 8) / std::max(1, table->height());
        // The delays leave room for the last card to land: with 14 columns the step is 0.7 / 16 =
        // 0.04375, so column 13, row 7 starts at 0.645 and is down by 0.945.
        card.Delay = step * (column + row / 4.0);
        Cards_.append(card);
    }
    Now_ = 0;
    raise();
    show();
    qApp->installEventFilter(this);
    Animation_->setDuration(milliseconds);
    Animation_->start();
}

void TCardWave::Finish() {
    if (Animation_->state() != QAbstractAnimation::Stopped) Animation_->stop();
    qApp->removeEventFilter(this);
    Cards_.clear();
    hide();
}

bool TCardWave::Running() const {
    return Animation_->state() == QAbstractAnimation::Running;
}

void TCardWave::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clBtnFace));
    const QColor shadow(0, 0, 0, 70);
    for (const TLifted& card : Cards_) {
        // Before its delay u stays 0 and after landing 1, and both give no lift. Halfway, with
        // Delay 0.2 and Now_ 0.35, u is 0.5 and a card 52 high is lifted by 31.
        const double u = std::clamp((Now_ - card.Delay) / Rise_, 0.0, 1.0);
        const int lift =
            static_cast<int>(std::lround(std::sin(u * M_PI) * card.Place.height() * 0.6));
        if (lift > 0) painter.fillRect(card.Place.translated(2, 2), shadow);
        painter.drawPixmap(card.Place.topLeft() - QPoint(0, lift), card.Picture);
    }
}

bool TCardWave::eventFilter(QObject*, QEvent* event) {
    if (IsPress(event)) Finish();
    return false;
}

}  // namespace velmora
