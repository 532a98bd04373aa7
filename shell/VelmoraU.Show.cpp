// "Show the way": the game plays the hint's line by itself, a step about every 0.4 seconds,
// each step marked first as a hint marks it, until the game is over, a click or a key stops
// it, or no win is known (said as H says it). It follows the kept line and searches as H
// does; the deal it plays counts in no statistics and earns no best score, and the strip
// says so while it runs.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QTimer>

#include <functional>

#include "shell/HintSearch.h"
#include "shell/Messages.h"
#include "shell/VelmoraU.h"
#include "view/CardSlide.h"

namespace velmora {

namespace {

// Watches every press of a mouse button and of a key while the way is shown.
class TEventWatch : public QObject {
public:
    TEventWatch(QObject* parent, std::function<void(QEvent*)> seen)
        : QObject(parent), Seen_(std::move(seen)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        Seen_(event);
        return false;
    }

private:
    std::function<void(QEvent*)> Seen_;
};

}  // namespace

void TFormVelmora::BuildShowWay() {
    // After the hint's items, before the separator that follows them.
    MenuItemT_ShowWay =
        AddGameItem("MenuItemT_ShowWay", {QKeySequence(Qt::Key_D)}, &TFormVelmora::ShowWayClick);
    const QList<QAction*> items = MenuItemThisGame->actions();
    const qsizetype after = items.indexOf(MenuItemT_CanWin);
    if (after >= 0 && after + 1 < items.size() && items[after + 1] != MenuItemT_ShowWay) {
        MenuItemThisGame->removeAction(MenuItemT_ShowWay);
        MenuItemThisGame->insertAction(items[after + 1], MenuItemT_ShowWay);
    }
    ShowWayWatch_ = new TEventWatch(this, [this](QEvent* event) { ShowWayStopEvent(event); });
    ShowWayTimer = new QTimer(this);
    connect(ShowWayTimer, &QTimer::timeout, this, [this] { RunGuarded([&] { ShowWayStep(); }); });

    PanelShowWay = new TPanel(PanelAction);
    PanelShowWay->setObjectName(QStringLiteral("PanelShowWay"));
    PanelShowWay->SetColor(clBtnFace);
    PanelShowWay->SetFontColor(clBlack);
    PanelShowWay->hide();
    ApplyShowWayTexts();
}

void TFormVelmora::ApplyShowWayTexts() {
    if (MenuItemT_ShowWay == nullptr) return;  // the texts are set before the item is made
    MenuItemT_ShowWay->setText(AidTexts.ShowWay);
    PanelShowWay->SetCaption(AidTexts.ShowingWay);
}

bool TFormVelmora::ShowingWay() const {
    return ShowWayTimer && ShowWayTimer->isActive();
}

void TFormVelmora::ShowWayClick() {
    // The key or the click that stopped it asks for nothing more.
    if (ShowWayStopped_) return;
    if (ShowingWay()) {
        StopShowingWay();
        return;
    }
    StopHint();
    ShowWayStep_.reset();
    ShowWaySearched_ = false;
    qApp->installEventFilter(ShowWayWatch_);
    ShowWayTimer->start(ShowWayTime);
    ShowWayStep();
    if (!ShowingWay()) return;
    // The line in the strip, over the tools that a click would stop it for anyway.
    PanelShowWay->setGeometry(Bevel->geometry());
    PanelShowWay->setFont(LabelFixedPoints->font());
    PanelShowWay->SetBevelWidth(Scale_.Line(1));
    PanelShowWay->raise();
    PanelShowWay->show();
}

void TFormVelmora::StopShowingWay() {
    if (!ShowWayTimer) return;
    ShowWayTimer->stop();
    qApp->removeEventFilter(ShowWayWatch_);
    PanelShowWay->hide();
    ShowWayStep_.reset();
    StopHint();
}

void TFormVelmora::ShowWayStep() {
    // A box open (the end of the game, the answer of a search) waits for its answer.
    if (QApplication::activeModalWidget()) return;
    if (Phase() == TPhase::Play && Score(Game).Over) {
        StopShowingWay();
        return;
    }
    if (ShowWayStep_) {
        // The step marked the last time: the clicks of the hint.
        const THintResult step = *ShowWayStep_;
        ShowWayStep_.reset();
        ClearAllMarks();
        // The deal is played by the game from here on: it counts nothing more (what it
        // counted before stays).
        CountNothingMore();
        if (!step.Aces.empty()) {
            CardMouseDown(PanelAt(step.Aces[0]), Qt::LeftButton);
        } else if (!step.Moves.empty()) {
            CardMouseDown(PanelAt(step.Moves[0].From), Qt::LeftButton);
            CardMouseDown(PanelAt(step.Moves[0].To), Qt::LeftButton);
        }
        if (!ShowingWay() || QApplication::activeModalWidget()) return;
        if (Phase() == TPhase::Play && Score(Game).Over) {
            StopShowingWay();
            return;
        }
    }
    // The next step on the line of a win, marked as a hint marks it (a lost table's line
    // is the hint's, not the way's).
    if (const std::optional<THintResult> next = HintLine.HintAt(Game, PassedTables());
        next && next->Verdict == TVerdict::Winnable) {
        ShowWaySearched_ = false;
        ShowWayStep_ = next;
        ClearAllMarks();
        const TPlace first = next->Aces.empty() ? next->Moves.front().From : next->Aces[0];
        MarkPlaces[0] = first;
        SetMark(0);
        const std::optional<TPlace> second = next->Aces.size() == 2 ? std::optional(next->Aces[1])
                                             : next->Aces.empty()
                                                 ? std::optional(next->Moves.front().To)
                                                 : std::nullopt;
        if (second) {
            MarkPlaces[1] = *second;
            SetMark(1);
        }
        KeyCursor = second && next->Aces.empty() ? *second : first;
        MoveKeyCursor(0, 0);
        return;
    }
    if (HintSearch->Running()) return;
    // Searched, and no win came of it: the search has said why, as for H.
    if (ShowWaySearched_) {
        StopShowingWay();
        return;
    }
    ShowWaySearched_ = true;
    StartHint(THintSearch::TKind::Hint);
}

void TFormVelmora::ShowWayStopEvent(QEvent* event) {
    if (!IsPress(event)) return;
    if (!ShowingWay() || QApplication::activeModalWidget()) return;
    StopShowingWay();
    // The same key (D) or click asking for the way again would start it at once.
    ShowWayStopped_ = true;
    QTimer::singleShot(0, this, [this] { ShowWayStopped_ = false; });
}

}  // namespace velmora
