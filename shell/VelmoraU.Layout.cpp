// The main window's layout for small and large cards: its client size, the score strip, the
// side bar and the help view around the card table.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "shell/Globals.h"
#include "shell/VelmoraU.h"
#include "view/Fonts.h"

namespace velmora {

namespace {

// Outer window size less this frame is the client area: borders, caption and menu bar.
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 46;
constexpr int SideBarWidth = 63;
constexpr int StripHeight = 38;

QFont StripFont() {
    return OptionLarge ? PointFont("Liberation Sans", 10, true) : PointFont("Liberation Sans", 8);
}

}  // namespace

void TFormVelmora::LayoutWindow() {
    const bool large = OptionLarge;
    const auto pick = [large](int small, int big) { return large ? big : small; };
    Client->setFixedSize(pick(558, 721) - FrameWidth, pick(472, 551) - FrameHeight);
    AlignPanels();

    PanelHelp->setGeometry(1, 2, pick(480, 649), pick(388, 465));

    const QFont strip = StripFont();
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
        if (auto* label = qobject_cast<TLabel*>(p.w)) {
            label->SetBounds(p.left, p.top, p.width, p.height);
        } else {
            p.w->setGeometry(p.left, p.top, p.width, p.height);
        }
    }
    for (QWidget* w : {static_cast<QWidget*>(LabelPoints), static_cast<QWidget*>(LabelFixedPoints),
                       static_cast<QWidget*>(LabelFixedMoves), static_cast<QWidget*>(LabelMoves),
                       static_cast<QWidget*>(PanelOK), static_cast<QWidget*>(PanelWarning),
                       static_cast<QWidget*>(PanelTo), static_cast<QWidget*>(PanelFrom)})
        w->setFont(strip);

    SpeedButtonRestart->move(pick(400, 500), 5);
    SpeedButtonPrevious->move(pick(427, 527), 5);
    SpeedButtonNext->move(pick(454, 554), 5);

    const int firstTop = pick(198, 286);
    QToolButton* side[] = {SpeedButtonSave,     SpeedButtonOpen, SpeedButtonScore,
                           SpeedButtonSettings, SpeedButtonHelp, SpeedButtonExit};
    for (int i = 0; i < 6; ++i) side[i]->move(30, firstTop + 30 * i);
}

void TFormVelmora::LayoutGrid() {
    Table.PlacePanels(OptionLarge);
}

void TFormVelmora::AlignPanels() {
    const int w = Client->width();
    const int h = Client->height();
    PanelOption->setGeometry(w - SideBarWidth, 0, SideBarWidth, h);
    PanelAction->setGeometry(0, h - StripHeight, w - SideBarWidth, StripHeight);
    PanelHelpFooter->setGeometry(0, h - StripHeight, w - SideBarWidth, StripHeight);
    PanelCard->setGeometry(0, 0, w - SideBarWidth, h - StripHeight);
    ButtonCloseHelp->move(8, (StripHeight - ButtonCloseHelp->height()) / 2);
}

}  // namespace velmora
