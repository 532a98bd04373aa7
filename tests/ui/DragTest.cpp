// Moves by drag and drop on the offscreen window: a drag makes what the two clicks make, the
// same move, history and look; a drag that ends anywhere else gives the table and the marks
// back as they were before the press; a press that moves less than the drag distance stays
// a click; the hint's marks can be dragged; the copy of the panel that follows the pointer.
#include <QClipboard>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

#include "support/FormFixture.h"
#include "support/PlaySupport.h"
#include "view/CardDrag.h"
#include "view/CursorFrame.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Everything a click or a drag can change: the game, the history, every place's look and
// bevel, the mark slots, the captions, the messages; and after a move, the look that taking
// it back shows.
struct TOutcome {
    TBoard Board;
    TGaps Gaps;
    std::size_t Moves = 0;
    std::size_t Undos = 0;
    TTableLook Look{};
    std::vector<TBevel> Bevels;
    TRangeArray<TPlace, 0, 2> MarkPlaces;
    TRangeArray<TColor, 0, 2> MarkSavedColors;
    TRangeArray<bool, 0, 2> MarkActive;
    QString Points;
    QString Free;
    QStringList Messages;
    TTableLook LookTakenBack{};
    bool operator==(const TOutcome&) const = default;
};

// Which parts of two outcomes differ, for the failure's message.
QString Differences(const TOutcome& a, const TOutcome& b) {
    QStringList d;
    if (!(a.Board == b.Board) || !(a.Gaps == b.Gaps)) d << QStringLiteral("table");
    if (a.Moves != b.Moves || a.Undos != b.Undos) d << QStringLiteral("history");
    for (int tag = 0; tag < CardCount; ++tag) {
        const auto i = static_cast<std::size_t>(tag);
        if (!(a.Look[i] == b.Look[i]) || a.Bevels[i] != b.Bevels[i])
            d << QStringLiteral("look of %1,%2 (%3 / %4)")
                     .arg(tag % ColCount)
                     .arg(tag / ColCount)
                     .arg(a.Look[i].Color, 6, 16)
                     .arg(b.Look[i].Color, 6, 16);
    }
    if (!(a.MarkPlaces == b.MarkPlaces) || !(a.MarkActive == b.MarkActive) ||
        !(a.MarkSavedColors == b.MarkSavedColors))
        d << QStringLiteral("marks");
    if (a.Points != b.Points || a.Free != b.Free) d << QStringLiteral("captions");
    if (a.Messages != b.Messages)
        d << QStringLiteral("messages: ") + a.Messages.join('|') + " / " + b.Messages.join('|');
    if (!(a.LookTakenBack == b.LookTakenBack)) d << QStringLiteral("look taken back");
    return d.join(QStringLiteral("; "));
}

TOutcome OutcomeOf(TFormFixture& fx, bool takeBack = true) {
    TFormVelmora& f = *fx.Form;
    TOutcome o;
    o.Board = f.Game.Board;
    o.Gaps = f.Game.Gaps;
    o.Moves = f.Record.Moves.size();
    o.Undos = f.History.UndoCount();
    o.Look = f.TableLook();
    for (int tag = 0; tag < CardCount; ++tag)
        o.Bevels.push_back(f.CardPanels[tag % ColCount][tag / ColCount]->BevelOuter());
    o.MarkPlaces = f.MarkPlaces;
    o.MarkSavedColors = f.MarkSavedColors;
    o.MarkActive = f.MarkActive;
    o.Points = f.LabelPoints->Caption();
    o.Free = f.LabelFree->Caption();
    o.Messages = fx.Messages;
    if (takeBack && o.Moves > 0) {
        f.UndoMoveClick();
        o.LookTakenBack = f.TableLook();
        f.RedoMoveClick();
    }
    return o;
}

QPoint CentreOf(const QWidget* w) {
    return w->mapToGlobal(w->rect().center());
}

// The left button pressed on the place (its panel, or one of its labels), the pointer moved
// in steps to the point of the screen, and, unless told not to, let go there. The pressed
// widget holds the pointer: it gets every move and the release, as the toolkit's grab gives
// them to it.
class TDragger {
public:
    TDragger(TFormFixture& fx, TPlace from, TTarget target = TTarget::Panel)
        : W_(fx.Widget(from.Col, from.Row, target)),
          Start_(W_->mapToGlobal(target == TTarget::Panel ? QPoint(W_->width() - 4, 4)
                                                          : QPoint(5, 5))) {
        QTest::mousePress(W_, Qt::LeftButton, Qt::NoModifier, W_->mapFromGlobal(Start_));
        At_ = Start_;
    }
    void MoveTo(QPoint global, int steps = 6) {
        const QPoint from = At_;
        for (int i = 1; i <= steps; ++i) {
            At_ = from + (global - from) * i / steps;
            QTest::mouseMove(W_, W_->mapFromGlobal(At_));
        }
    }
    void Release() {
        QTest::mouseRelease(W_, Qt::LeftButton, Qt::NoModifier, W_->mapFromGlobal(At_));
    }
    void DropAt(QPoint global) {
        MoveTo(global);
        Release();
    }
    QWidget* Widget() const { return W_; }
    QPoint Start() const { return Start_; }

private:
    QWidget* W_;
    QPoint Start_;
    QPoint At_;
};

void Drag(TFormFixture& fx, TPlace from, TPlace to, TTarget target = TTarget::Panel) {
    TDragger(fx, from, target).DropAt(CentreOf(fx.Form->CardPanels[to.Col][to.Row]));
}

bool Fits(const TGame& g, TPlace card, TPlace gap) {
    return FindTarget(g, card, gap) >= 0;
}

// Game 1 with the aces of diamonds and clubs chosen, and what the cases need of it: a legal
// move, an empty place the moving card does not fit, a card that does not fit the move's
// empty place, and a card that is in none of these.
struct TTable {
    TMove Move;
    TPlace OtherGap;
    TPlace OtherCard;
    TPlace Bystander;
};

void Deal(TFormFixture& fx) {
    fx.Form->RestartClick();
    fx.ChooseAces(0, 2);
}

// Anna's window, its deal's aces chosen.
TFormVelmora& StartDealt(TFormFixture& fx) {
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    Deal(fx);
    return f;
}

TTable TableOf(TFormFixture& fx) {
    const TGame& g = fx.Form->Game;
    TTable t;
    t.Move = LegalMoves(g).front();
    t.OtherGap = *fx.Find([&](TPlace p, TCell c) {
        return c.IsEmpty() && !Fits(g, t.Move.From, p) &&
               fx.Form->CardPanels[p.Col][p.Row]->isEnabled();
    });
    t.OtherCard = *fx.Find([&](TPlace p, TCell c) {
        return !c.IsEmpty() && !Fits(g, p, t.Move.To) && !SamePlace(p, t.Move.From);
    });
    t.Bystander = *fx.Find([&](TPlace p, TCell c) {
        return !c.IsEmpty() && !SamePlace(p, t.Move.From) && !SamePlace(p, t.OtherCard) &&
               !Fits(g, p, t.Move.To) && !Fits(g, p, t.OtherGap);
    });
    return t;
}

}  // namespace

class DragTest : public QObject {
    Q_OBJECT
private slots:
    void aDragMakesWhatTheTwoClicksMake();
    void aDragEndingElsewhereGivesTheTableBack();
    void aDragWhoseReleaseWentElsewhereEndsAtTheNextPress();
    void aPressWithinTheDragDistanceStaysAClick();
    void aPressThatMovesIsTheMove();
    void theHintsMarksCanBeDragged();
    void theAceStagesTakeNoDrag();
    void aDragStopsTheSearch();
    void keysWaitForTheDragToEnd();
    void theDraggedPanelFollowsThePointer();
};

void DragTest::aDragMakesWhatTheTwoClicksMake() {
    TFormFixture fx;
    TFormVelmora& f = StartDealt(fx);
    const TTable t = TableOf(fx);
    const auto none = [] {};
    // What was selected before the press: nothing, another card, the card itself, or an
    // empty place the card does not fit with the cards that fit it marked.
    const auto otherCard = [&] { fx.Left(t.Bystander); };
    const auto itself = [&] { fx.Left(t.Move.From); };
    const auto gapWithHints = [&] { fx.Left(t.OtherGap); };
    struct Case {
        const char* what;
        std::function<void()> before;
        TPlace from;
        TPlace to;
        TTarget target;
        bool moves;
    };
    const Case cases[] = {
        {"card to the place it fits", none, t.Move.From, t.Move.To, TTarget::Panel, true},
        {"card by its rank to the place it fits", none, t.Move.From, t.Move.To, TTarget::RankLabel,
         true},
        {"card by its suit, another selected", otherCard, t.Move.From, t.Move.To,
         TTarget::SuitLabel, true},
        {"the selected card", itself, t.Move.From, t.Move.To, TTarget::Panel, true},
        {"card, an empty place selected", gapWithHints, t.Move.From, t.Move.To, TTarget::Panel,
         true},
        {"empty place to the card that fits", none, t.Move.To, t.Move.From, TTarget::Panel, true},
        {"card to a place it does not fit", none, t.Move.From, t.OtherGap, TTarget::Panel, false},
        {"empty place to a card that does not fit", otherCard, t.Move.To, t.OtherCard,
         TTarget::Panel, false},
    };
    for (const Case& c : cases) {
        // The two clicks, first on the place pressed, from the table without a selection.
        Deal(fx);
        c.before();
        f.ClearAllMarks();
        fx.Left(c.from);
        fx.Left(c.to);
        const TOutcome clicked = OutcomeOf(fx);
        Deal(fx);
        c.before();
        Drag(fx, c.from, c.to, c.target);
        const TOutcome dragged = OutcomeOf(fx);
        QVERIFY2(dragged == clicked, c.what);
        QCOMPARE(dragged.Moves, c.moves ? std::size_t{1} : std::size_t{0});
        QVERIFY2(f.CardDrag->Image()->isHidden(), c.what);
    }
    // Without a selection before, the two clicks are the player's own.
    Deal(fx);
    fx.Left(t.Move.From);
    fx.Left(t.Move.To);
    const TOutcome clicked = OutcomeOf(fx);
    Deal(fx);
    Drag(fx, t.Move.From, t.Move.To);
    QVERIFY(OutcomeOf(fx) == clicked);
}

void DragTest::aDragEndingElsewhereGivesTheTableBack() {
    TFormFixture fx;
    TFormVelmora& f = StartDealt(fx);
    // A blocked empty place: moves until one is red.
    std::vector<TMove> made;
    const auto blocked = [&] {
        return fx.Find([&](TPlace p, TCell c) {
            return c.IsEmpty() && !f.CardPanels[p.Col][p.Row]->isEnabled();
        });
    };
    TTableSet seen{TableKey(f.Game)};
    for (int i = 0; i < 60 && !blocked(); ++i) {
        // The first move whose table blocks an empty place, else the first to a new table.
        std::optional<TMove> m;
        for (const TMove& each : LegalMoves(f.Game)) {
            TGame next = f.Game;
            MoveCardInModel(next, each.From, FindTarget(next, each.From, each.To));
            const TScore score = Score(next);
            const bool blocks =
                std::find(score.Blocked.begin(), score.Blocked.end(), true) != score.Blocked.end();
            if (blocks || (!m && !seen.count(TableKey(next)))) m = each;
            if (blocks) break;
        }
        QVERIFY(m);
        fx.Left(m->From);
        fx.Left(m->To);
        seen.insert(TableKey(f.Game));
        made.push_back(*m);
    }
    QVERIFY(blocked());
    const TPlace red = *blocked();
    const auto play = [&] {
        Deal(fx);
        for (const TMove& m : made) {
            fx.Left(m.From);
            fx.Left(m.To);
        }
    };
    play();
    const TTable t = TableOf(fx);
    const auto centre = [&](TPlace p) { return CentreOf(f.CardPanels[p.Col][p.Row]); };

    struct Before {
        const char* what;
        std::function<void()> act;
        // A press on the move's empty place makes the move (aPressThatMovesIsTheMove).
        bool gapTakesTheSelection = false;
    };
    const Before befores[] = {
        {"nothing selected", [] {}},
        {"a card selected", [&] { fx.Left(t.Bystander); }},
        {"the card itself selected", [&] { fx.Left(t.Move.From); }, true},
        {"an empty place selected, its cards marked", [&] { fx.Left(t.OtherGap); }},
        {"an OK mark and a To",
         [&] {
             fx.Right(t.Move.From);
             f.ShowToClick();
             fx.Right(t.Bystander);
         }},
    };
    struct End {
        const char* what;
        std::function<void(TDragger&, TPlace from)> act;
    };
    // A card let go over a card, an empty place over an empty place.
    const auto sameKind = [&](TPlace from) {
        return centre(SamePlace(from, t.Move.From) ? t.Bystander : t.OtherGap);
    };
    const End ends[] = {
        {"on another place of its kind",
         [&](TDragger& d, TPlace from) { d.DropAt(sameKind(from)); }},
        {"on the place pressed",
         [&](TDragger& d, TPlace) {
             d.MoveTo(centre(t.Bystander));
             d.DropAt(d.Start());
         }},
        {"on a blocked empty place", [&](TDragger& d, TPlace) { d.DropAt(centre(red)); }},
        {"on the ace column", [&](TDragger& d, TPlace) { d.DropAt(CentreOf(f.AcePanels[2])); }},
        {"on the side bar", [&](TDragger& d, TPlace) { d.DropAt(CentreOf(f.LabelFree)); }},
        {"outside the window",
         [&](TDragger& d, TPlace) {
             d.DropAt(f.mapToGlobal(QPoint(f.width() + 50, f.height() + 50)));
         }},
        {"by Esc over the empty place",
         [&](TDragger& d, TPlace) {
             d.MoveTo(centre(t.Move.To));
             QTest::keyClick(f.PanelCard, Qt::Key_Escape);
             d.MoveTo(centre(t.Move.To) + QPoint(3, 3));
             QVERIFY(f.CardDrag->Image()->isHidden());
             d.Release();
         }},
        {"by the right button over the empty place",
         [&](TDragger& d, TPlace) {
             d.MoveTo(centre(t.Move.To));
             QTest::mousePress(d.Widget(), Qt::RightButton, Qt::NoModifier,
                               d.Widget()->mapFromGlobal(centre(t.Move.To)));
             QTest::mouseRelease(d.Widget(), Qt::RightButton, Qt::NoModifier,
                                 d.Widget()->mapFromGlobal(centre(t.Move.To)));
             d.Release();
         }},
    };
    for (const Before& b : befores) {
        for (const End& e : ends) {
            play();
            f.MarkOKClick();
            b.act();
            // Nothing is taken back here: that would end the selection.
            const TOutcome before = OutcomeOf(fx, false);
            for (TPlace from : {t.Move.From, t.Move.To}) {
                if (b.gapTakesTheSelection && SamePlace(from, t.Move.To)) continue;
                TDragger d(fx, from);
                d.MoveTo(centre(from) + QPoint(0, 20));
                QVERIFY(!f.CardDrag->Image()->isHidden());
                e.act(d, from);
                const QString what = QStringLiteral("%1, %2, from %3,%4")
                                         .arg(b.what, e.what)
                                         .arg(from.Col)
                                         .arg(from.Row);
                const TOutcome after = OutcomeOf(fx, false);
                QVERIFY2(after == before, qPrintable(what + ": " + Differences(after, before)));
                QVERIFY2(f.CardDrag->Image()->isHidden(), qPrintable(what));
            }
        }
    }
}

void DragTest::aDragWhoseReleaseWentElsewhereEndsAtTheNextPress() {
    // A menu or a box can take the pointer during a drag, and its release with it: the next
    // press on the table finds the table as it was before the drag and is a click as always.
    TFormFixture fx;
    TFormVelmora& f = StartDealt(fx);
    const TTable t = TableOf(fx);
    fx.Left(t.Move.From);
    fx.Left(t.Bystander);
    const TOutcome clicked = OutcomeOf(fx, false);
    Deal(fx);
    TDragger d(fx, t.Move.From);
    d.MoveTo(CentreOf(f.CardPanels[t.Move.To.Col][t.Move.To.Row]));
    QVERIFY(f.CardDrag->Dragging());
    QTest::mouseRelease(f.LabelFree, Qt::LeftButton);
    fx.Left(t.Bystander);
    QVERIFY(!f.CardDrag->Dragging());
    QVERIFY(f.CardDrag->Image()->isHidden());
    const TOutcome after = OutcomeOf(fx, false);
    QVERIFY2(after == clicked, qPrintable(Differences(after, clicked)));
}

void DragTest::aPressWithinTheDragDistanceStaysAClick() {
    TFormFixture fx;
    TFormVelmora& f = StartDealt(fx);
    const TTable t = TableOf(fx);
    const int near = QApplication::startDragDistance() - 1;
    const QPoint steps[] = {{near, 0}, {0, -near}, {near / 2, near - near / 2}};
    for (bool selectedFirst : {false, true}) {
        for (const QPoint step : steps) {
            for (TPlace p : {t.Move.From, t.Move.To}) {
                Deal(fx);
                if (selectedFirst) fx.Left(p);
                fx.Left(p);
                const TOutcome clicked = OutcomeOf(fx);
                Deal(fx);
                if (selectedFirst) fx.Left(p);
                TDragger d(fx, p);
                d.MoveTo(d.Start() + step, 3);
                QVERIFY(f.CardDrag->Image()->isHidden());
                QVERIFY(!f.CardDrag->Dragging());
                d.Release();
                QVERIFY(OutcomeOf(fx) == clicked);
            }
        }
    }
    // One pixel more, and the place is dragged.
    Deal(fx);
    TDragger d(fx, t.Move.From);
    d.MoveTo(d.Start() + QPoint(near + 1, 0), 1);
    QVERIFY(f.CardDrag->Dragging());
    d.Release();
}

void DragTest::aPressThatMovesIsTheMove() {
    // With an empty place selected, the press on a card that fits it makes the move, as the
    // click always did; the pointer's way after it makes nothing more.
    TFormFixture fx;
    TFormVelmora& f = StartDealt(fx);
    const TTable t = TableOf(fx);
    fx.Left(t.Move.To);
    fx.Left(t.Move.From);
    const TOutcome clicked = OutcomeOf(fx);
    Deal(fx);
    fx.Left(t.Move.To);
    TDragger d(fx, t.Move.From);
    d.MoveTo(CentreOf(f.CardPanels[t.OtherGap.Col][t.OtherGap.Row]));
    QVERIFY(!f.CardDrag->Dragging());
    d.Release();
    QVERIFY(OutcomeOf(fx) == clicked);
}

void DragTest::theHintsMarksCanBeDragged() {
    // The hint's marks as H leaves them: the card selected (slot 0), the empty place it goes
    // to marked (slot 1). Dragging either onto the other makes the move that a click on the
    // marked place makes. One game played by hints and clicks, then by hints and drags.
    const auto play = [](bool drag) {
        std::vector<TOutcome> outcomes;
        TFormFixture fx;
        fx.WriteIni("[Last]\nAnna=1\n");
        TFormVelmora& f = fx.Start();
        f.HintBudget.Seconds = 600;
        f.HintBudget.MaxStates = 50'000'000;
        const auto hint = [&] {
            f.HintClick();
            return QTest::qWaitFor([&] { return !f.HintSearch->Running(); }, 300000) &&
                   f.MarkActive[0] && (f.Phase() != TPhase::Play || f.MarkActive[1]);
        };
        // The aces the hint names, by a click on each as it is marked.
        if (!hint()) return outcomes;
        fx.Left(f.MarkPlaces[0]);
        if (!f.MarkActive[0]) return outcomes;
        fx.Left(f.MarkPlaces[0]);
        for (int step = 0; step < 4; ++step) {
            if (!hint()) return outcomes;
            const TMove m{f.MarkPlaces[0], f.MarkPlaces[1]};
            if (!Fits(f.Game, m.From, m.To)) return outcomes;
            if (!drag) {
                fx.Left(m.To);
            } else if (step % 2 == 0) {
                Drag(fx, m.From, m.To);
            } else {
                Drag(fx, m.To, m.From);
            }
            outcomes.push_back(OutcomeOf(fx));
        }
        return outcomes;
    };
    const std::vector<TOutcome> clicked = play(false);
    QCOMPARE(clicked.size(), std::size_t{4});
    const std::vector<TOutcome> dragged = play(true);
    QCOMPARE(dragged.size(), std::size_t{4});
    for (std::size_t i = 0; i < clicked.size(); ++i) {
        QVERIFY2(dragged[i] == clicked[i], i % 2 == 0 ? "card to mark" : "mark to card");
        QCOMPARE(dragged[i].Moves, i + 1);
    }
}

void DragTest::theAceStagesTakeNoDrag() {
    // An ace is clicked, not moved: the press chooses it, whatever the pointer does after.
    // A card that is no ace gets the click's message, once.
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    const TPlace ace = f.Game.CardPlaces[AceRank][0][0];
    const TPlace twoOfDiamonds = f.Game.CardPlaces[0][0][0];
    const auto other = fx.Find([&](TPlace, TCell c) { return c.Rank == AceRank && c.Suit == 2; });
    QVERIFY(other);
    for (TPlace from : {ace, twoOfDiamonds}) {
        for (int stage = 0; stage < 2; ++stage) {
            const auto deal = [&] {
                f.RestartClick();
                fx.Messages.clear();
                if (stage == 1) fx.ClickAce(3);
            };
            deal();
            if (stage == 1 && SamePlace(from, ace) && f.Game.Cell(ace).IsEmpty()) continue;
            fx.Left(from);
            const TOutcome clicked = OutcomeOf(fx, false);
            deal();
            TDragger d(fx, from);
            d.DropAt(CentreOf(f.CardPanels[other->Col][other->Row]));
            QVERIFY(f.CardDrag->Image()->isHidden());
            QVERIFY(OutcomeOf(fx, false) == clicked);
        }
    }
    QCOMPARE(fx.Messages, QStringList{QStringLiteral("Kies een Aas")});
}

void DragTest::aDragStopsTheSearch() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=29\n");
    TFormVelmora& f = fx.Start();
    f.HintBudget.Seconds = 600;
    f.HintBudget.MaxStates = UINT64_MAX;
    fx.ChooseAces(0, 2);
    const TMove m = LegalMoves(f.Game).front();
    f.HintClick();
    QVERIFY(f.HintSearch->Running());
    Drag(fx, m.From, m.To);
    QVERIFY(!f.HintSearch->Running());
    QCOMPARE(f.Record.Moves.size(), std::size_t{1});
    QTest::qWait(20);  // whatever the stopped search finds is not shown
    QVERIFY(fx.Messages.isEmpty());
    QVERIFY(!f.MarkActive[0] && !f.MarkActive[1]);
}

void DragTest::keysWaitForTheDragToEnd() {
    // W or H pressed while a card is dragged starts no search, whose answer would open a box
    // over the dragged card and lose its drop; nor does any other command of the keys change
    // the table or open a box under it. The drop then makes its move.
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=29\n");
    TFormVelmora& f = fx.Start();
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.HintBudget.Seconds = 600;
    f.HintBudget.MaxStates = UINT64_MAX;
    fx.ChooseAces(0, 2);
    const TMove first = LegalMoves(f.Game).front();
    fx.Left(first.From);
    fx.Left(first.To);  // a move to take back
    QApplication::clipboard()->setText(QStringLiteral("no position"));
    const TMove m = LegalMoves(f.Game).front();
    const TGame before = f.Game;
    TDragger d(fx, m.From);
    d.MoveTo(CentreOf(f.CardPanels[m.To.Col][m.To.Row]));
    QVERIFY(f.CardDrag->Dragging());
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    } keys[] = {
        {"W", Qt::Key_W, Qt::NoModifier},           {"H", Qt::Key_H, Qt::NoModifier},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier}, {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
        {"F1", Qt::Key_F1, Qt::NoModifier},         {"F11", Qt::Key_F11, Qt::NoModifier},
    };
    for (const auto& k : keys) {
        QTest::keyClick(QApplication::focusWidget(), k.Key, k.Modifiers);
        QVERIFY2(!f.HintSearch->Running(), k.Name);
        QVERIFY2(fx.Messages.isEmpty() && fx.Errors.isEmpty(), k.Name);
        QVERIFY2(f.Game.Board == before.Board, k.Name);
        QVERIFY2(f.PanelHelp->isHidden() && !f.isFullScreen(), k.Name);
        QVERIFY2(f.CardDrag->Dragging() && f.CardDrag->Image()->isVisible(), k.Name);
    }
    d.Release();
    QVERIFY(f.CardDrag->Image()->isHidden());
    QCOMPARE(f.Record.Moves.size(), std::size_t{2});
    QVERIFY(f.Game.Cell(m.From).IsEmpty());
    QVERIFY(fx.Messages.isEmpty());
    // With the drag over, the keys are the commands again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W);
    QVERIFY(f.HintSearch->Running());
    f.StopHint();
}

void DragTest::theDraggedPanelFollowsThePointer() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    Deal(fx);
    const TTable t = TableOf(fx);
    TPanel* panel = f.CardPanels[t.Move.From.Col][t.Move.From.Row];
    // The keyboard cursor on the card: its frame stays on the table, not on the copy.
    f.KeyCursor = t.Move.From;
    f.MoveKeyCursor(0, 0);
    const TPlace cursorBefore = f.KeyCursor;
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.PanelCard));
    TDragger d(fx, t.Move.From);
    const QPoint grip = panel->mapFromGlobal(d.Start());
    const TDragImage* image = f.CardDrag->Image();
    for (const QPoint to : {QPoint(30, 5), QPoint(-40, 60), QPoint(90, -20)}) {
        d.MoveTo(d.Start() + to, 2);
        QVERIFY(image->isVisible());
        QCOMPARE(image->mapToGlobal(grip), d.Start() + to);
        QCOMPARE(image->size(), panel->size() + QSize(TDragImage::Shadow, TDragImage::Shadow));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.PanelCard));
    }
    // Drawn at the screen's ratio: as many pixels as the panel shows, none scaled up.
    const QPixmap& picture = image->Picture();
    const qreal ratio = panel->devicePixelRatio();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.size(), panel->size() * ratio);
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) QCOMPARE(ratio, 2.0);
    // The selected card's colour just inside the bevel, where the cursor's black ring lies
    // on the table; and the rank's text in the suit's colour.
    const QImage shown = picture.toImage();
    const int inside = static_cast<int>(2 * ratio);
    QCOMPARE(shown.pixelColor(inside, inside), ToQColor(fx.ColorAt(t.Move.From)));
    const TLabel* rank = f.CardRankLabels[t.Move.From.Col][t.Move.From.Row];
    bool text = false;
    const QColor textColor = rank->palette().color(QPalette::WindowText);
    for (int y = std::max(0, rank->y()); y < rank->y() + rank->height() && y < panel->height(); ++y)
        for (int x = std::max(0, rank->x()); x < rank->x() + rank->width() && x < panel->width();
             ++x)
            if (shown.pixelColor(static_cast<int>(x * ratio), static_cast<int>(y * ratio)) ==
                textColor)
                text = true;
    QVERIFY(text);
    d.DropAt(CentreOf(f.CardPanels[t.Move.To.Col][t.Move.To.Row]));
    QVERIFY(image->isHidden());
    QCOMPARE(f.Record.Moves.size(), std::size_t{1});
    // The keys stay the table's, the cursor where it was.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.PanelCard));
    QCOMPARE(f.KeyCursor, cursorBefore);
    QCOMPARE(f.CursorFrame->Panel(), static_cast<QWidget*>(panel));
}

VELMORA_FORM_TEST_MAIN(DragTest)
#include "DragTest.moc"
