// Additions: taking moves back and making them again, the hint and
// "can it still be won?" from the solver, the keyboard cursor, and the names and
// descriptions that screen readers read. These come at the end of the "This game" menu
// after a separator; the step buttons of the strip take moves back and make them again
// through the same routines, and their two menu items stay disabled.
#include "shell/VelmoraU.Aids.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

#include "engine/Rules.h"
#include "shell/HintSearch.h"
#include "shell/Messages.h"
#include "shell/VelmoraU.h"
#include "view/CardDrag.h"
#include "view/CursorFrame.h"

namespace velmora {

QString CardName(const TAidTexts& texts, TCell cell) {
    if (cell.IsEmpty()) return texts.EmptyPlace;
    const int rank = cell.Rank + 1;  // the Ace (-1) first
    if (rank < 0 || rank >= texts.RankNames.size() || cell.Suit < 0 ||
        cell.Suit >= texts.SuitNames.size())
        return texts.EmptyPlace;
    return texts.CardOf.arg(texts.RankNames[rank], texts.SuitNames[cell.Suit]);
}

namespace {

// What a hint on a lost table says beside the step it marks: lost, its points, and that the
// step leads to them.
QString LostHintNote(const TAidTexts& texts, const THintResult& lost) {
    return (lost.PointsProven ? texts.NoWin : texts.NoWinAtLeast).arg(lost.Points) +
           QLatin1Char('\r') + texts.LostHint;
}

}  // namespace

QString GroupedNumber(const TAidTexts& texts, quint64 n) {
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, texts.DigitGroup);
    return digits;
}

QAction* TFormVelmora::AddGameItem(const char* name, const QList<QKeySequence>& keys,
                                   void (TFormVelmora::*handler)()) {
    QAction* action = MenuItemThisGame->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler] {
        // A command of the keys waits until a drag under way is over, as a click of the keys
        // does: nothing changes the table under the dragged card, and no search's answer or
        // other box opens while the button is held.
        if (DragUnderWay()) return;
        RunGuarded([&] { (this->*handler)(); });
    });
    return action;
}

void TFormVelmora::BuildPlayAids() {
    HintSearch = new THintSearch(this);
    HintSearch->SetFinished(
        [this](const TGame& table, THintSearch::TKind kind, const THintResult& result) {
            RunGuarded([&] { HintFound(table, kind, result); });
        });

    MenuItemThisGame->addSeparator();
    MenuItemT_UndoMove = AddGameItem("MenuItemT_UndoMove", {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                                     &TFormVelmora::UndoMoveClick);
    MenuItemT_RedoMove = AddGameItem(
        "MenuItemT_RedoMove",
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        &TFormVelmora::RedoMoveClick);
    MenuItemT_Hint =
        AddGameItem("MenuItemT_Hint", {QKeySequence(Qt::Key_H)}, &TFormVelmora::HintClick);
    MenuItemT_CanWin =
        AddGameItem("MenuItemT_CanWin", {QKeySequence(Qt::Key_W)}, &TFormVelmora::CanWinClick);
    MenuItemThisGame->addSeparator();
    MenuItemT_FullScreen = AddGameItem("MenuItemT_FullScreen", {QKeySequence(Qt::Key_F11)},
                                       &TFormVelmora::FullScreenClick);
    MenuItemT_FullScreen->setCheckable(true);
    MenuItemT_FullScreen->setChecked(isFullScreen());

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName(QStringLiteral("ShortcutHelp"));
    connect(help, &QShortcut::activated, this, [this] {
        if (!DragUnderWay()) RunGuarded([&] { HelpClick(); });
    });

    // The table takes the keyboard; a press on a card gives it the focus (the card panels
    // themselves take none), and keys it does not use go on to the window.
    PanelCard->setFocusPolicy(Qt::StrongFocus);
    PanelCard->installEventFilter(this);
    installEventFilter(this);
    PanelCard->setFocus();

    // A press on the table ends a search still running: the table is about to change.
    const auto stop = [this](QObject*, Qt::MouseButton) { StopHint(); };
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            connect(CardPanels[col][row], &TPanel::MouseDown, this, stop);
            connect(CardSuitLabels[col][row], &TLabel::MouseDown, this, stop);
            connect(CardRankLabels[col][row], &TLabel::MouseDown, this, stop);
        }
    SpeedButtonScore->setAccessibleName(SpeedButtonScore->toolTip());
    LabelHintSearch = new TLabel(PanelAction);
    LabelHintSearch->setObjectName(QStringLiteral("LabelHintSearch"));
    LabelHintSearch->hide();
    PlaceSearchLine();
    ApplyAidTexts();
}

void TFormVelmora::ApplyAidTexts() {
    if (MenuItemT_UndoMove == nullptr) return;  // the language is set before they are made
    MenuItemT_UndoMove->setText(AidTexts.UndoMove);
    MenuItemT_RedoMove->setText(AidTexts.RedoMove);
    MenuItemT_Hint->setText(AidTexts.Hint);
    MenuItemT_CanWin->setText(AidTexts.CanWin);
    MenuItemT_FullScreen->setText(AidTexts.FullScreen);
    if (!LabelHintSearch->isHidden()) ShowSearching(SearchingKind_);
    ApplyPositionTexts();
    UpdatePlayAids();
}

void TFormVelmora::PlayAidsNewGame() {
    // The window runs its first deal before the aids are built.
    if (HintSearch == nullptr) return;
    StopHint();
    History.Clear();
    HintLine = THintLine();
    KeyCursor = TPlace::At(0, 0);
    if (CursorFrame) CursorFrame->ShowOn(PanelAt(KeyCursor));
    UpdatePlayAids();
}

void TFormVelmora::UpdatePlayAids() {
    if (MenuItemT_UndoMove == nullptr) return;
    MenuItemT_UndoMove->setEnabled(History.CanUndo());
    MenuItemT_RedoMove->setEnabled(History.CanRedo());
    UpdateStepButtons();
    UpdateAccessibleNames();
}

TTableLook TFormVelmora::TableLook() const {
    return Table.Look();
}

void TFormVelmora::ShowTableLook(const TTableLook& look) {
    SlideCard([&] { Table.ShowLook(Game, look); });
    // The colours come back as they were; the captions are the engine's count of the table.
    ShowScore(Score(Game));
}

void TFormVelmora::UndoMoveClick() {
    StopHint();
    ClearAllMarks();
    TTableLook look = TableLook();
    const TGame after = Game;
    if (!History.Undo(Game, look)) return;
    // The record of the game in play follows the table, and so does the hint's line.
    if (!Record.Moves.empty()) {
        HintLine.TakenBack(Game, Record.Moves.back(), after);
        Record.Moves.pop_back();
        Record.Cards.pop_back();
    }
    ShowTableLook(look);
    UpdatePlayAids();
}

void TFormVelmora::RedoMoveClick() {
    StopHint();
    ClearAllMarks();
    // Back to the table the move was taken back from, the player's own colours on it
    // included. A game that ended there has had its message and its results already.
    const std::optional<TMove> move = History.RedoMove();
    TTableLook look = TableLook();
    if (!move || !History.Redo(Game, look)) return;
    Record.Moves.push_back(*move);
    Record.Cards.push_back(Game.Cell(move->To));
    ShowTableLook(look);
    UpdatePlayAids();
}

bool TFormVelmora::DragUnderWay() const {
    return CardDrag && CardDrag->Dragging();
}

void TFormVelmora::HintClick() {
    // On the line of the last win found (or of a lost table's most points), its next step is
    // the hint, at once.
    if (const std::optional<THintResult> next = HintLine.HintAt(Game, PassedTables())) {
        StopHint();
        ShowHint(Game, *next,
                 next->Verdict == TVerdict::Winnable ? QString() : LostHintNote(AidTexts, *next));
        return;
    }
    StartHint(THintSearch::TKind::Hint);
}

TKeySet TFormVelmora::PassedTables() const {
    TKeySet passed;
    History.ForEachTableBefore(Game, [&](const TGame& table) { passed.insert(TableKey(table)); });
    return passed;
}

void TFormVelmora::CanWinClick() {
    StartHint(THintSearch::TKind::CanWin);
}

void TFormVelmora::StartHint(THintSearch::TKind kind) {
    ShowSearching(kind);
    // Only the hint avoids the tables passed; "can it still be won?" asks of every way on.
    HintSearch->Start(Game, kind, HintBudget,
                      kind == THintSearch::TKind::Hint ? PassedTables() : TKeySet{});
}

void TFormVelmora::StopHint() {
    if (HintSearch == nullptr || !HintSearch->Running()) return;
    HintSearch->Cancel();
    SearchEnded();
}

void TFormVelmora::ShowSearching(THintSearch::TKind kind) {
    SearchingKind_ = kind;
    setCursor(Qt::BusyCursor);
    LabelHintSearch->SetCaption(kind == THintSearch::TKind::Hint ? AidTexts.HintSearching
                                                                 : AidTexts.CanWinSearching);
    LabelHintSearch->show();
    LabelHintSearch->raise();
}

void TFormVelmora::SearchEnded() {
    unsetCursor();
    LabelHintSearch->hide();
}

void TFormVelmora::HintFound(const TGame& table, THintSearch::TKind kind, const THintResult& r) {
    SearchEnded();
    // Every change of the table and every dialog stops the search; this only guards that
    // rule, so no answer ever opens over another box or dialog.
    if (!SameTable(table, Game) || r.Cancelled || QApplication::activeModalWidget()) return;
    if (!r.Error.empty()) {
        ShowError(QStringLiteral("HintFound: ") + QString::fromStdString(r.Error));
        return;
    }
    const TAidTexts& t = AidTexts;
    const QString noWin = (r.PointsProven ? t.NoWin : t.NoWinAtLeast).arg(r.Points);
    // Undecided: what was searched, and how W searches longer (on from there, after W).
    const auto undecided = [&](const QString& text, const QString& more) {
        const double next = HintSearch->NextSeconds(table, HintBudget);
        return text + QLatin1Char('\r') +
               t.Searched.arg(GroupedNumber(t, r.States)).arg(qRound(r.Seconds)) +
               QLatin1Char(' ') + more.arg(qRound(next));
    };
    if (kind == THintSearch::TKind::CanWin) {
        // A win found by W is the line the next hints follow.
        if (r.Verdict == TVerdict::Winnable) HintLine = THintLine(table, r);
        ShowMessage(r.Verdict == TVerdict::Winnable
                        ? (r.Aces.empty() && r.Moves.empty() ? t.WonAlready : t.CanWinYes)
                    : r.Verdict == TVerdict::NotWinnable ? noWin
                                                         : undecided(t.NotDecided, t.SearchOn));
        return;
    }
    if (r.Verdict == TVerdict::NotWinnable) {
        // While a move is open, the first step to the most points, marked as a win's is; the
        // next hints follow its line. With no move left, only the points.
        if (r.Aces.empty() && r.Moves.empty()) {
            ShowMessage(noWin);
            return;
        }
        HintLine = THintLine(table, r);
        ShowHint(table, r, LostHintNote(t, r));
        return;
    }
    if (r.Verdict != TVerdict::Winnable) {
        // No win in its time: still the move to the most points found, marked as a win's
        // is, and how W searches on.
        if (!r.Aces.empty() || !r.Moves.empty()) {
            ShowHint(table, r, undecided(t.NoWinYet.arg(r.Points), t.SearchWithW));
        } else {
            ShowMessage(undecided(t.NoHint, t.SearchWithW));
        }
        return;
    }
    HintLine = THintLine(table, r);
    // Showing the way, the way goes on from the line.
    if (ShowingWay()) return;
    ShowHint(table, r);
}

void TFormVelmora::ShowHint(const TGame& table, const THintResult& r, const QString& note) {
    const TAidTexts& t = AidTexts;
    // The marks of a selection: the card (or the first ace) in slot 0, where it goes (or
    // the second ace) in slot 1. A click on the place in slot 1 then makes the move.
    const auto mark = [this](TPlace first, std::optional<TPlace> second) {
        ClearAllMarks();
        MarkPlaces[0] = first;
        SetMark(0);
        if (second) {
            MarkPlaces[1] = *second;
            SetMark(1);
        }
    };
    const auto ace = [&](TPlace p) {
        return std::tuple{CardName(t, table.Cell(p)), p.Col + 1, p.Row + 1};
    };
    // The keyboard cursor goes where the next click of the hint is, so that Space or Enter
    // makes it: the first ace to click, or the empty place the card goes to.
    const auto cursorTo = [this](TPlace p) {
        KeyCursor = p;
        MoveKeyCursor(0, 0);
    };
    const auto withNote = [&note](const QString& text) {
        return note.isEmpty() ? text : text + QLatin1Char('\r') + note;
    };
    if (r.Aces.size() == 2) {
        // Only the ace to click now is marked: a click on a marked place never chooses the
        // aces the other way round. The second is marked once the first is chosen
        // (MarkHintsNextAce).
        mark(r.Aces[0], std::nullopt);
        cursorTo(r.Aces[0]);
        const auto [name1, col1, row1] = ace(r.Aces[0]);
        const auto [name2, col2, row2] = ace(r.Aces[1]);
        ShowMessage(
            withNote(t.AcesHint.arg(name1).arg(col1).arg(row1).arg(name2).arg(col2).arg(row2)));
    } else if (r.Aces.size() == 1) {
        mark(r.Aces[0], std::nullopt);
        cursorTo(r.Aces[0]);
        const auto [name, col, row] = ace(r.Aces[0]);
        ShowMessage(withNote(t.AceHint.arg(name).arg(col).arg(row)));
    } else if (!r.Moves.empty()) {
        mark(r.Moves[0].From, r.Moves[0].To);
        cursorTo(r.Moves[0].To);
        if (!note.isEmpty()) ShowMessage(note);
    } else {
        ShowMessage(t.WonAlready);
    }
}

void TFormVelmora::MarkHintsNextAce() {
    // After the first ace of a hint's win: the second one marked, the keyboard cursor on it.
    // An ace chosen off the win marks nothing.
    if (HintLine.Empty()) return;
    const std::optional<THintResult> next = HintLine.HintAt(Game, PassedTables());
    if (!next || next->Aces.size() != 1) return;
    MarkPlaces[0] = next->Aces[0];
    SetMark(0);
    KeyCursor = next->Aces[0];
    MoveKeyCursor(0, 0);
}

void TFormVelmora::MoveKeyCursor(int dCol, int dRow) {
    const int col = std::clamp(KeyCursor.Col + dCol, 0, ColCount - 1);
    const int row = std::clamp(KeyCursor.Row + dRow, 0, RowCount - 1);
    KeyCursor = TPlace::At(col, row);
    if (!CursorFrame) {
        CursorFrame = new TCursorFrame(PanelAt(KeyCursor));
        CursorFrame->SetRingWidth(Scale_.Line(TCursorFrame::Ring));
    }
    CursorFrame->ShowOn(PanelAt(KeyCursor));
    // Screen readers follow the place under the cursor as if it had the focus.
    if (QAccessible::isActive()) {
        QAccessibleEvent focus(PanelAt(KeyCursor), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TFormVelmora::KeyCursorClick() {
    MoveKeyCursor(0, 0);
    TPanel* panel = PanelAt(KeyCursor);
    // As with the mouse: a disabled place (a blocked empty place) takes no click.
    if (!panel->isEnabled()) return;
    StopHint();
    CardMouseDown(panel, Qt::LeftButton);
}

bool TFormVelmora::eventFilter(QObject* watched, QEvent* event) {
    // Back from the help view, the keys are the table's again.
    if (watched == PanelCard && event->type() == QEvent::Show) PanelCard->setFocus();
    // Esc closes the help view as its "Terug" button does (in full screen too, before a
    // second Esc leaves full screen).
    if (event->type() == QEvent::KeyPress && !PanelHelp->isHidden()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            RunGuarded([&] { ButtonCloseHelpClick(); });
            return true;
        }
    }
    // Esc leaves full screen, once it has no selection or mark to end first.
    if (event->type() == QEvent::KeyPress && (watched == PanelCard || watched == this) &&
        isFullScreen()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool marks = MarkActive[0] || MarkActive[1] || MarkActive[2];
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            (PanelCard->isHidden() || !marks)) {
            RunGuarded([&] { FullScreenClick(); });
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress || PanelCard->isHidden() ||
        (watched != PanelCard && watched != this))
        return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QMainWindow::eventFilter(watched, event);
    switch (key->key()) {
        case Qt::Key_Left:
            MoveKeyCursor(-1, 0);
            return true;
        case Qt::Key_Right:
            MoveKeyCursor(1, 0);
            return true;
        case Qt::Key_Up:
            MoveKeyCursor(0, -1);
            return true;
        case Qt::Key_Down:
            MoveKeyCursor(0, 1);
            return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A click of the keys waits until a drag under way is over.
            if (!DragUnderWay()) RunGuarded([&] { KeyCursorClick(); });
            return true;
        case Qt::Key_Escape:
            // Esc ends a drag under way first, the table as it was before the press.
            if (CardDrag && CardDrag->Cancel()) return true;
            RunGuarded([&] { ClearAllMarks(); });
            return true;
        default:
            return QMainWindow::eventFilter(watched, event);
    }
}

void TFormVelmora::UpdateAccessibleNames() {
    const TAidTexts& t = AidTexts;
    if (t.RankNames.isEmpty()) return;  // before the first texts are set
    const bool play = Phase() == TPhase::Play;
    const TScore score = Score(Game);
    for (int row = 0; row < RowCount; ++row) {
        const int run = play ? score.Runs[static_cast<std::size_t>(row)] : 0;
        for (int col = 0; col < ColCount; ++col) {
            const TPlace p = TPlace::At(col, row);
            const TCell cell = Game.Cell(p);
            QString description = t.PlaceAt.arg(col + 1).arg(row + 1);
            if (play && cell.IsEmpty()) {
                // In play every empty place is one of Gaps.
                const int gap = GapIndex(Game, p);
                const bool blocked = gap >= 0 && score.Blocked[static_cast<std::size_t>(gap)];
                description += QStringLiteral(", ") + (blocked ? t.Blocked : t.Free);
            } else if (col < run) {
                description += QStringLiteral(", ") + t.InPlace;
            }
            TPanel* panel = PanelAt(p);
            const QString name = CardName(t, cell);
            if (panel->accessibleName() != name) panel->setAccessibleName(name);
            if (panel->accessibleDescription() != description)
                panel->setAccessibleDescription(description);
        }
        const int suit = Game.AceSuits[row];
        const QString aceName = suit >= 0
                                    ? CardName(t, TCell{AceRank, static_cast<std::int8_t>(suit), 1})
                                    : t.EmptyPlace;
        AcePanels[row]->setAccessibleName(aceName);
        AcePanels[row]->setAccessibleDescription(t.AcePlaceAt.arg(row + 1));
    }
    // The points of the table on the window, as UpdateScore is about to show them (a move
    // calls this before it). In the ace stages the label still shows the last game's points
    // until the ace column is complete; a screen reader hears the new table's.
    const QString points = t.PointsName.arg(score.Points);
    if (LabelPoints->accessibleName() != points) LabelPoints->setAccessibleName(points);
}

}  // namespace velmora
