// The main window's layout for small and large cards: its client size, the score strip, the
// side bar and the help view around the card table. The window can be made larger than the
// standard size: the whole layout then grows by one factor, centred in the window, with
// its fonts, pictures and bevels drawn at the size shown. At the standard size every place
// is the layout's own.
#include <QEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <functional>

#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/VelmoraU.h"
#include "view/CursorFrame.h"
#include "view/Fonts.h"

namespace velmora {

namespace {

// Outer window size less this frame is the client area: borders, caption and menu bar.
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 46;
constexpr int SideBarWidth = 63;
constexpr int StripHeight = 38;
constexpr int SpeedButtonSize = 25;
constexpr int GlyphSize = 16;
// The smallest scale a screen too small for the standard size may bring.
constexpr double SmallestScale = 0.25;

QFont StripFont() {
    return OptionLarge ? PointFont("Liberation Sans", 10, true) : PointFont("Liberation Sans", 8);
}

// The window's central area: the client area lies on it, centred, at the largest scale
// that fits. It asks for no more room than the smallest it allows.
class TStage : public QWidget {
public:
    TStage(QWidget* parent, std::function<void()> resized)
        : QWidget(parent), Resized_(std::move(resized)) {}
    QSize sizeHint() const override { return minimumSize(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Resized_();
    }

private:
    std::function<void()> Resized_;
};

}  // namespace

void TFormVelmora::BuildStage() {
    Stage = new TStage(this, [this] { ScaleToStage(); });
    Stage->setObjectName(QStringLiteral("Stage"));
    setCentralWidget(Stage);
    Client = new QWidget(Stage);
    Client->setObjectName(QStringLiteral("Client"));
}

QSize TFormVelmora::StandardClientSize() const {
    return OptionLarge ? QSize(721 - FrameWidth, 551 - FrameHeight)
                       : QSize(558 - FrameWidth, 472 - FrameHeight);
}

double TFormVelmora::ScreenFit() const {
    // On a screen too small for the standard size (a desktop scale of 2 on 1920 by 1080
    // with large cards), the window starts at the largest size that fits.
    const QScreen* shown = screen();
    if (shown == nullptr) return 1.0;
    const QSize room = shown->availableGeometry().size() - QSize(FrameWidth, FrameHeight);
    const QSize base = StandardClientSize();
    const double fit =
        std::min({1.0, double(room.width()) / base.width(), double(room.height()) / base.height()});
    return std::max(fit, SmallestScale);
}

void TFormVelmora::LayoutWindow() {
    const QSize base = StandardClientSize();
    const TLayoutScale fit{ScreenFit()};
    Stage->setMinimumSize(fit.Size(base.width(), base.height()));
    // The standard layout for the card size: a maximised or full-screen window comes back
    // to it, and so does one made larger by its frame.
    const Qt::WindowStates large = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (windowState() & large) setWindowState(windowState() & ~large);
    layout()->invalidate();
    layout()->activate();
    resize(minimumSizeHint());
    Scale_ = fit;
    Client->setGeometry(QRect(QPoint(0, 0), Stage->minimumSize()));
    PlaceControls();
}

void TFormVelmora::LayoutGrid() {
    Table.PlacePanels(OptionLarge, Scale_);
}

void TFormVelmora::ScaleToStage() {
    if (!TableBuilt_) return;  // laid out by FormCreate first
    const QSize base = StandardClientSize();
    const QSize area = Stage->size();
    const double factor = std::max(SmallestScale, std::min(double(area.width()) / base.width(),
                                                           double(area.height()) / base.height()));
    const TLayoutScale scale{factor};
    const QSize shown = scale.Size(base.width(), base.height());
    // Centred; the room around it shows the window's own background.
    Client->setGeometry(QRect(
        QPoint((area.width() - shown.width()) / 2, (area.height() - shown.height()) / 2), shown));
    if (factor == Scale_.Factor) return;
    Scale_ = scale;
    PlaceControls();
    LayoutGrid();
}

void TFormVelmora::PlaceControls() {
    const bool large = OptionLarge;
    const auto pick = [large](int small, int big) { return large ? big : small; };
    const TLayoutScale& s = Scale_;
    ButtonCloseHelp->setFont(s.Font(WindowFont()));
    AlignPanels();

    PanelHelp->setGeometry(s.Rect(1, 2, pick(480, 649), pick(388, 465)));
    for (QPlainTextEdit* memo : {MemoNl, MemoEng})
        memo->setFont(s.Font(PixelFont("Liberation Sans", 16)));

    const QFont strip = s.Font(StripFont());
    struct Place {
        QWidget* w;
        int width, height, top, left;
    };
    const Place places[] = {
        {LabelPoints, pick(22, 26), 13, pick(6, 13), pick(5, 8)},
        {LabelFixedPoints, pick(40, 48), 13, pick(6, 13), pick(29, 40)},
        {LabelFixedMoves, pick(24, 51), 13, pick(6, 13), pick(74, 94)},
        {LabelMoves, pick(27, 33), 13, pick(6, 13), pick(98, 144)},
        {Bevel, pick(222, 263), pick(23, 27), pick(5, 6), pick(131, 191)},
        {PanelOK, pick(56, 65), pick(21, 25), pick(6, 7), pick(132, 192)},
        {PanelWarning, pick(56, 65), pick(21, 25), pick(6, 7), pick(186, 257)},
        {PanelTo, pick(56, 65), pick(21, 25), pick(6, 7), pick(241, 322)},
        {PanelFrom, pick(56, 65), pick(21, 25), pick(6, 7), pick(296, 387)},
    };
    for (const Place& p : places) {
        const QRect r = s.Rect(p.left, p.top, p.width, p.height);
        if (auto* label = qobject_cast<TLabel*>(p.w)) {
            label->setFont(strip);
            label->SetBounds(r.left(), r.top(), r.width(), r.height());
        } else {
            p.w->setGeometry(r);
        }
    }
    for (TPanel* panel : {PanelOK, PanelWarning, PanelTo, PanelFrom}) panel->setFont(strip);
    Bevel->setLineWidth(s.Line(1));

    const auto placeButton = [&s](QToolButton* button, int left, int top) {
        button->setGeometry(s.Rect(left, top, SpeedButtonSize, SpeedButtonSize));
        button->setIconSize(s.Size(GlyphSize, GlyphSize));
    };
    placeButton(SpeedButtonRestart, pick(400, 500), 5);
    placeButton(SpeedButtonPrevious, pick(427, 527), 5);
    placeButton(SpeedButtonNext, pick(454, 554), 5);

    const int firstTop = pick(198, 286);
    QToolButton* side[] = {SpeedButtonSave,     SpeedButtonOpen, SpeedButtonScore,
                           SpeedButtonSettings, SpeedButtonHelp, SpeedButtonExit};
    for (int i = 0; i < 6; ++i) placeButton(side[i], 30, firstTop + 30 * i);

    // The side bar's captions, each over its value in bold.
    TLabel* sideLabels[] = {LabelFixedName,  LabelName,  LabelFixedGame, LabelGame,
                            LabelFixedScore, LabelScore, LabelFixedFree, LabelFree};
    for (int i = 0; i < 8; ++i) {
        QFont f = s.Font(WindowFont());
        f.setBold(i % 2 == 1);
        sideLabels[i]->setFont(f);
        const QRect r = s.Rect(5, 5 + 15 * i, 56, 14);
        sideLabels[i]->SetBounds(r.left(), r.top(), r.width(), r.height());
    }

    const int bevel = s.Line(1);
    for (TPanel* panel : {PanelCard, PanelHelp, PanelHelpFooter, PanelAction, PanelOption, PanelOK,
                          PanelWarning, PanelTo, PanelFrom})
        panel->SetBevelWidth(bevel);
    if (CursorFrame) CursorFrame->SetRingWidth(s.Line(TCursorFrame::Ring));
    PlaceSearchLine();
}

void TFormVelmora::PlaceSearchLine() {
    if (LabelHintSearch == nullptr) return;  // the strip is laid out before the aids are made
    // Under the points and the moves, left of the marking tools, in the small cards' strip
    // font at either size: the large one's line would not fit under its captions.
    const TLayoutScale& s = Scale_;
    const QRect r = OptionLarge ? s.Rect(8, 26, 181, 12) : s.Rect(5, 21, 124, 13);
    LabelHintSearch->setFont(s.Font(PointFont("Liberation Sans", 8)));
    LabelHintSearch->SetBounds(r.left(), r.top(), r.width(), r.height());
}

void TFormVelmora::AlignPanels() {
    const TLayoutScale& s = Scale_;
    const QSize base = StandardClientSize();
    const int w = base.width();
    const int h = base.height();
    PanelOption->setGeometry(s.Rect(w - SideBarWidth, 0, SideBarWidth, h));
    PanelAction->setGeometry(s.Rect(0, h - StripHeight, w - SideBarWidth, StripHeight));
    PanelHelpFooter->setGeometry(s.Rect(0, h - StripHeight, w - SideBarWidth, StripHeight));
    PanelCard->setGeometry(s.Rect(0, 0, w - SideBarWidth, h - StripHeight));
    ButtonCloseHelp->setGeometry(s.Rect(8, (StripHeight - 25) / 2, 75, 25));
}

void TFormVelmora::FullScreenClick() {
    // Back from full screen the window is as it was before: maximised or at its size.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

namespace {

bool IsLarge(Qt::WindowStates state) {
    return state & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

}  // namespace

void TFormVelmora::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    if (MenuItemT_FullScreen) MenuItemT_FullScreen->setChecked(isFullScreen());
}

void TFormVelmora::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A window manager may resize the window before it tells the new state, and pass
    // through the normal state between maximised and full screen: the sizes seen while
    // maximised or full screen are never taken for the normal size.
    if (windowState() & Qt::WindowMinimized) return;
    // The size a window made before it was shown gets at its showing is its normal size,
    // whatever state it is shown in; only a size the window system gives counts as large.
    if (IsLarge(windowState()) && !event->spontaneous()) return;
    QList<QSize>& sizes = IsLarge(windowState()) ? LargeSizes_ : NormalSizes_;
    sizes.removeAll(size());
    sizes.append(size());
    if (sizes.size() > 8) sizes.removeFirst();
}

QSize TFormVelmora::NormalSize() const {
    if (!IsLarge(windowState())) return size();
    for (qsizetype i = NormalSizes_.size() - 1; i >= 0; --i)
        if (!LargeSizes_.contains(NormalSizes_[i])) return NormalSizes_[i];
    return minimumSizeHint();
}

TWindowPlace TFormVelmora::WindowPlace() const {
    const Qt::WindowStates state = windowState();
    QSize normal = NormalSize();
    if (normal.isEmpty()) normal = minimumSizeHint();
    TWindowPlace place{normal.width(), normal.height(), TWindowState::Normal};
    if (state & Qt::WindowMaximized) place.State = TWindowState::Maximised;
    if (state & Qt::WindowFullScreen) place.State = TWindowState::FullScreen;
    return place;
}

TWindowPlace TFormVelmora::StandardPlace() const {
    const QSize size = minimumSizeHint();
    return TWindowPlace{size.width(), size.height(), TWindowState::Normal};
}

void TFormVelmora::WriteWindowPlace() {
    velmora::WriteWindowPlace(WindowPlace(), StandardPlace());
}

namespace {

// The borders and the caption a window manager adds, as far as the window can tell before it
// is shown: those the dialogs' design sizes count (8 by 27).
constexpr int GuessedFrameWidth = 8;
constexpr int GuessedFrameHeight = 27;

// Calls its function once, when the window is first shown on the screen: by then the window
// manager has framed it and the frame is known.
class TFirstExposure : public QObject {
public:
    TFirstExposure(QWindow* window, std::function<void()> exposed)
        : QObject(window), Exposed_(std::move(exposed)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed() && Exposed_) {
            const std::function<void()> exposed = std::move(Exposed_);
            Exposed_ = nullptr;
            window->removeEventFilter(this);
            deleteLater();
            exposed();
        }
        return false;
    }

private:
    std::function<void()> Exposed_;
};

}  // namespace

void TFormVelmora::FitToScreen(QSize frame) {
    const QScreen* shown = screen();
    if (shown == nullptr) return;
    // A hand-edited size is kept between the smallest the window allows and the screen: the
    // window with its frame, so that the score strip and the step buttons stay on it.
    const QRect room = shown->availableGeometry();
    const QSize least = minimumSizeHint();
    const QSize most = room.size() - frame;
    const QSize wanted = StoredPlace_ ? QSize(StoredPlace_->Width, StoredPlace_->Height) : size();
    const QSize fitted(
        std::clamp(wanted.width(), least.width(), std::max(least.width(), most.width())),
        std::clamp(wanted.height(), least.height(), std::max(least.height(), most.height())));
    if (fitted != size()) resize(fitted);
    // The frame's top left corner on the screen, and as much of the frame as fits.
    const QSize outer = fitted + frame;
    QPoint at = isVisible() ? frameGeometry().topLeft()
                            : room.topLeft() + QPoint((room.width() - outer.width()) / 2,
                                                      (room.height() - outer.height()) / 2);
    at.setX(
        std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
    at.setY(
        std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    if (!isVisible() || at != frameGeometry().topLeft()) move(at);
}

void TFormVelmora::ShowAsLeft() {
    // Before the window is shown its frame is not known: the stored size is fitted with the
    // frame a window manager usually adds, and fitted again with the real frame once shown.
    if (StoredPlace_) FitToScreen(QSize(GuessedFrameWidth, GuessedFrameHeight));
    // A window shown maximised or full screen at once has never had its normal size.
    NormalSizes_ = {size()};
    switch (StoredPlace_ ? StoredPlace_->State : TWindowState::Normal) {
        case TWindowState::Maximised:
            showMaximized();
            break;
        case TWindowState::FullScreen:
            showFullScreen();
            break;
        case TWindowState::Normal:
            show();
            if (windowHandle() != nullptr)
                new TFirstExposure(windowHandle(), [this] {
                    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                        FitToScreen(frameGeometry().size() - size());
                });
            break;
    }
}

}  // namespace velmora
