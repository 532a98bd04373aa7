// The four right-button tools pressed on every place of the table in every phase of a game:
// none ends in an error box. An Ace (before the ace column is complete) and an empty place
// show no To targets, a column-0 place of a row without its ace shows no From cards; the
// one message is "Wrong m", for To on a Two whose suit heads none of rows 0..3.
#include <functional>
#include <set>

#include "support/FormFixture.h"
#include "support/PlaySupport.h"

using namespace velmora;
using namespace velmora::test;

namespace {

enum class TKind { Ace, Two, Card, Empty, Blocked, ColumnZero, RightOfKing, RightOfEmpty };

const char* KindName(TKind k) {
    switch (k) {
        case TKind::Ace:
            return "an Ace";
        case TKind::Two:
            return "a Two";
        case TKind::Card:
            return "a card";
        case TKind::Empty:
            return "an empty place";
        case TKind::Blocked:
            return "a blocked place";
        case TKind::ColumnZero:
            return "column 0";
        case TKind::RightOfKing:
            return "right of a King";
        case TKind::RightOfEmpty:
            return "right of an empty place";
    }
    return "?";
}

// The kinds a place belongs to (column 0 and right of a King or an empty place beside what
// it holds).
std::set<TKind> KindsOf(const TGame& g, TPlace p, bool play) {
    std::set<TKind> kinds;
    const TCell x = g.Cell(p);
    if (x.IsEmpty()) {
        kinds.insert(play && IsBlocked(g, p) ? TKind::Blocked : TKind::Empty);
    } else {
        kinds.insert(x.Rank == AceRank ? TKind::Ace : x.Rank == 0 ? TKind::Two : TKind::Card);
    }
    if (p.Col == 0) kinds.insert(TKind::ColumnZero);
    if (p.Col > 0) {
        const TCell left = g.Board[p.Col - 1][p.Row];
        if (left.IsEmpty()) kinds.insert(TKind::RightOfEmpty);
        if (!left.IsEmpty() && left.Rank == KingRank) kinds.insert(TKind::RightOfKing);
    }
    return kinds;
}

bool HeadsAnUpperRow(const TGame& g, int suit) {
    for (int r = 0; r < 4; ++r)
        if (g.AceSuits[r] == suit) return true;
    return false;
}

struct TPhaseCase {
    const char* Name;
    // Brings the window to the phase; false when it could not.
    std::function<bool(TFormFixture&)> Reach;
    // The kinds of place this phase must have, so that each is pressed.
    std::set<TKind> Kinds;
};

struct TToolCase {
    const char* Name;
    TPanel* TFormVelmora::*Panel;
};

}  // namespace

class RightButtonToolsTest : public QObject {
    Q_OBJECT
private slots:
    void everyToolOnEveryPlaceInEveryPhase();
};

void RightButtonToolsTest::everyToolOnEveryPlaceInEveryPhase() {
    const TPhaseCase phases[] = {
        {"after the deal",
         [](TFormFixture&) { return true; },
         {TKind::Ace, TKind::Two, TKind::Card, TKind::ColumnZero, TKind::RightOfKing}},
        {"after the first ace",
         [](TFormFixture& fx) {
             fx.ClickAce(0);
             return fx.Form->LabelFree->Caption() == QLatin1String(".");
         },
         {TKind::Ace, TKind::Two, TKind::Card, TKind::Empty, TKind::ColumnZero, TKind::RightOfKing,
          TKind::RightOfEmpty}},
        {"in play",
         [](TFormFixture& fx) {
             fx.ChooseAces(0, 2);
             const std::vector<TMove> moves = LegalMoves(fx.Form->Game);
             if (moves.empty()) return false;
             fx.Left(moves.front().From);
             fx.Left(moves.front().To);
             return fx.Form->Record.Moves.size() == 1;
         },
         {TKind::Two, TKind::Card, TKind::Empty, TKind::Blocked, TKind::ColumnZero,
          TKind::RightOfKing, TKind::RightOfEmpty}},
        {"game over",
         [](TFormFixture& fx) {
             return PlayToTheEnd(fx) && fx.Form->LabelFree->Caption() == QLatin1String("0");
         },
         {TKind::Two, TKind::Card, TKind::Blocked, TKind::ColumnZero, TKind::RightOfEmpty}},
    };
    const TToolCase tools[] = {
        {"OK", &TFormVelmora::PanelOK},
        {"Warning", &TFormVelmora::PanelWarning},
        {"To", &TFormVelmora::PanelTo},
        {"From", &TFormVelmora::PanelFrom},
    };
    for (const TPhaseCase& phase : phases) {
        for (const TToolCase& tool : tools) {
            TFormFixture fx;
            fx.WriteIni("[Last]\nAnna=2\n");
            TFormVelmora& f = fx.Start();
            QVERIFY2(phase.Reach(fx), phase.Name);
            fx.Messages.clear();
            QTest::mouseClick(f.*tool.Panel, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
            const bool play = f.Phase() == TPhase::Play;
            const bool to = tool.Panel == &TFormVelmora::PanelTo;
            const bool from = tool.Panel == &TFormVelmora::PanelFrom;
            std::set<TKind> pressed;
            for (int row = 0; row < RowCount; ++row)
                for (int col = 0; col < ColCount; ++col) {
                    const TPlace p = TPlace::At(col, row);
                    const std::set<TKind> kinds = KindsOf(f.Game, p, play);
                    const TCell x = f.Game.Cell(p);
                    QString where = QStringLiteral("%1, %2 at %3,%4:")
                                        .arg(QLatin1String(phase.Name), QLatin1String(tool.Name))
                                        .arg(col)
                                        .arg(row);
                    for (TKind k : kinds) where += QLatin1Char(' ') + QLatin1String(KindName(k));
                    const qsizetype messages = fx.Messages.size();
                    const bool enabled = f.CardPanels[col][row]->isEnabled();
                    const auto marksBefore = f.MarkActive;
                    fx.Right(p);
                    QVERIFY2(fx.Errors.isEmpty(),
                             qPrintable(where + QStringLiteral(": error box \"") +
                                        fx.Errors.join(QLatin1Char('|')) + QLatin1Char('"')));
                    const bool wrong = enabled && to && !x.IsEmpty() && x.Rank == 0 &&
                                       !HeadsAnUpperRow(f.Game, x.Suit);
                    QCOMPARE(fx.Messages.mid(messages),
                             wrong ? QStringList{QStringLiteral("Wrong m")} : QStringList{});
                    // A blocked place takes no press at all.
                    if (!enabled) {
                        QVERIFY2(f.MarkActive == marksBefore, qPrintable(where));
                        pressed.insert(kinds.begin(), kinds.end());
                        continue;
                    }
                    // What has nowhere to go or nothing to take marks nothing.
                    const bool none = (to && (x.IsEmpty() || x.Rank == AceRank || wrong)) ||
                                      (from && col == 0 && f.Game.AceSuits[row] < 0) ||
                                      (!to && !from);
                    if (none) QVERIFY2(!f.MarkActive[1] && !f.MarkActive[2], qPrintable(where));
                    pressed.insert(kinds.begin(), kinds.end());
                }
            for (TKind k : phase.Kinds)
                QVERIFY2(pressed.count(k), qPrintable(QStringLiteral("%1: no place is %2")
                                                          .arg(QLatin1String(phase.Name),
                                                               QLatin1String(KindName(k)))));
        }
    }
}

VELMORA_TEST_MAIN(RightButtonToolsTest)
#include "RightButtonToolsTest.moc"
