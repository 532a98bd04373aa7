// Thousands of random events on the offscreen window from fixed seeds: presses of both
// buttons on card panels and labels, tool choices, the step buttons, restarts, new games,
// aces and moves. After every event the table is whole and the side bar and the empty
// places tell its state; no event ends in an error box.
#include <QAction>
#include <QMap>
#include <QToolButton>

#include <algorithm>
#include <random>
#include <string>

#include "support/FormFixture.h"
#include "support/PlaySupport.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// The phase is read from the caption the player sees, not from the game: "-" stands after a deal,
// "." once an ace is chosen, and in play the caption must be a number. Broken, the event loop and
// the move counter all rely on this one test.
bool InAceStages(const TFormVelmora& f) {
    const QString phase = f.LabelFree->Caption();
    return phase == QLatin1String("-") || phase == QLatin1String(".");
}

// Three mark slots are searched, and a slot's place counts only while its MarkActive flag is set,
// so a place left over in an inactive slot does not excuse a colour in Broken.
bool IsMarked(const TFormVelmora& f, TPlace p) {
    for (int s = 0; s < 3; ++s)
        if (f.MarkActive[s] && SamePlace(f.MarkPlaces[s], p)) return true;
    return false;
}

// What is wrong with the window and its game; empty when nothing is.
QString Broken(const TFormVelmora& f) {
    // Read once, so that every check below judges the same phase.
    const bool aceStages = InAceStages(f);
    const std::string wrong = CheckInvariants(f.Game, !aceStages);
    if (!wrong.empty()) return QString::fromStdString(wrong);
    // The step buttons say whether there is a move to take back or to make again.
    if (f.SpeedButtonPrevious->isEnabled() != f.History.CanUndo() ||
        f.SpeedButtonNext->isEnabled() != f.History.CanRedo())
        return QStringLiteral("the step buttons do not follow the history");
    // Only a blocked empty place refuses presses.
    for (int col = 0; col < ColCount; ++col)
        for (int row = 0; row < RowCount; ++row) {
            const TPlace p = TPlace::At(col, row);
            // During the ace stages this is false for every place, so there each panel must be
            // enabled. In play only a gap that IsBlocked may be disabled; that it really is
            // disabled is checked in the gap loop further down.
            const bool blockedGap = !aceStages && f.Game.Cell(p).IsEmpty() && IsBlocked(f.Game, p);
            if (!blockedGap && !f.CardPanels[col][row]->isEnabled())
                return QStringLiteral("the panel at %1,%2 is disabled").arg(col).arg(row);
        }
    // The rest holds for play only: "-" and "." would fail the number test.
    if (aceStages) return {};
    bool number = false;
    // toInt gives 0 for text that is no number, and 0 is also a valid count when the game is over.
    // The flag tells the two apart.
    const int shown = f.LabelFree->Caption().toInt(&number);
    if (!number || shown < 0 || shown > 8)
        return QStringLiteral("LabelFree shows ") + f.LabelFree->Caption();
    // Counts the gaps that are not blocked, to be held against the caption at the end. With three
    // of the eight gaps blocked, open ends at 5 and LabelFree must show "5".
    int open = 0;
    for (int i = 0; i < 8; ++i) {
        // The gap's column and row index the panels without a range check, so this loop relies on
        // all eight gaps having real places once the ace stages are over.
        const TPlace gap = f.Game.Gaps[i];
        const TPanel* panel = f.CardPanels[gap.Col][gap.Row];
        const TColor color = panel->Color();
        const bool marked = IsMarked(f, gap);
        const QString where = QStringLiteral(" at %1,%2").arg(gap.Col).arg(gap.Row);
        if (IsBlocked(f.Game, gap)) {
            if (panel->isEnabled()) return QStringLiteral("a blocked gap takes presses") + where;
            // A To hint may lie on a blocked gap for as long as it is shown.
            if (color != clRed && !(marked && color == clTeal))
                return QStringLiteral("a blocked gap is not red") + where;
        } else {
            ++open;
            if (!panel->isEnabled()) return QStringLiteral("a free gap is disabled") + where;
            // Yellow, or white and the tool colours from the OK and Warning tools, or a mark.
            const bool toolColor =
                color == clYellow || color == clWhite || color == clLime || color == clFuchsia;
            // Aqua and teal pass only on a place with an active mark, so a hint colour left behind
            // after its mark is gone is reported. The message gives the colour in hexadecimal,
            // padded to six characters.
            if (!toolColor && !(marked && (color == clAqua || color == clTeal)))
                return QStringLiteral("a free gap has colour %1").arg(color, 6, 16) + where;
        }
    }
    if (open != shown)
        return QStringLiteral("LabelFree shows %1 for %2 free gaps").arg(shown).arg(open);
    return {};
}

// One kind of random event each. The shares are set by the roll in the event loop, except for
// ToolRound, which is not rolled but follows a change of phase.
enum class TEvent {
    LeftPress,
    RightPress,
    GapPress,
    Ace,
    Move,
    Tool,
    Step,
    Restart,
    NewGame,
    ToolRound,
};

// These names are the keys of the event counts in the summary and appear in each failure message.
// The switch has no default, so a compiler that checks enum switches can point out a new event
// without a name.
const char* EventName(TEvent e) {
    switch (e) {
        case TEvent::LeftPress:
            return "left press";
        case TEvent::RightPress:
            return "right press";
        case TEvent::GapPress:
            return "press on a gap";
        case TEvent::Ace:
            return "ace";
        case TEvent::Move:
            return "move";
        case TEvent::Tool:
            return "tool";
        case TEvent::Step:
            return "step";
        case TEvent::Restart:
            return "restart";
        case TEvent::NewGame:
            return "new game";
        case TEvent::ToolRound:
            return "every tool once";
    }
    return "?";
}

}  // namespace

// Qt Test runs the _data slot first and then the test slot once per row, so each seed gets a fresh
// window and its own result. The class is declared in a .cpp file, which is why the .moc file is
// included at the end.
class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomEventsKeepTheGameWhole_data();
    void randomEventsKeepTheGameWhole();
};

void MonkeyTest::randomEventsKeepTheGameWhole_data() {
    // The column types must match the QFETCH types in the test exactly; hence the u suffix on the
    // seeds.
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("seed 1") << 1u << QByteArray("[Last]\nAnna=7\n");
    QTest::newRow("seed 2, colour hints") << 2u << QByteArray("[Options]\nColor=1\n");
    QTest::newRow("seed 3, large cards, English")
        << 3u << QByteArray("[Options]\nLarge=1\nLang=0\n[Last]\nAnna=55\n");
    QTest::newRow("seed 4, colour hints, large cards")
        << 4u << QByteArray("[Options]\nLarge=1\nColor=1\n[Last]\nAnna=100\n");
    // A long run by hand (on the sanitizer build, say): VELMORA_MONKEY_SEEDS=N adds the seeds
    // 5 .. N + 4, each with options of its own.
    const int more = qEnvironmentVariableIntValue("VELMORA_MONKEY_SEEDS");
    // An unset or non-numeric variable reads as 0, and then no rows are added.
    for (int i = 0; i < more; ++i) {
        const unsigned seed = 5u + static_cast<unsigned>(i);
        // The low three bits of the seed set the options and the remainder sets Anna's number,
        // kept within 0 to 100. Seed 6 is binary 110: Large=0, Color=1, Lang=1, Anna=6.
        const QByteArray ini =
            QStringLiteral("[Options]\nLarge=%1\nColor=%2\nLang=%3\n[Last]\nAnna=%4\n")
                .arg(seed & 1)
                .arg((seed >> 1) & 1)
                .arg((seed >> 2) & 1)
                .arg(seed % 101)
                .toLatin1();
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << ini;
    }
}

// Each round picks an event from the phase and a roll, carries it out through the widgets or the
// form, and then checks the window and any boxes it raised. All rolls come from one generator, so
// one draw more or less anywhere changes every later event of that seed.
void MonkeyTest::randomEventsKeepTheGameWhole() {
    QFETCH(unsigned, seed);
    QFETCH(QByteArray, ini);
    constexpr int Events = 5000;
    TFormFixture fx;
    fx.WriteIni(ini);
    TFormVelmora& f = fx.Start();
    // A fault already there at the start is reported here and not blamed on the first event.
    QCOMPARE(Broken(f), QString());

    std::mt19937 rng(seed);
    // Gives 0 to n - 1. n must be at least 1, so callers test a list for being empty before they
    // roll an index into it.
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const TTarget targets[] = {TTarget::Panel, TTarget::SuitLabel, TTarget::RankLabel};
    // A press as a real mouse gives it: none on a disabled panel or its labels.
    int refused = 0;
    const auto press = [&](TPlace p, Qt::MouseButton button, TTarget target) {
        if (!fx.Widget(p.Col, p.Row, target)->isEnabled()) {
            ++refused;
            return;
        }
        fx.Press(p.Col, p.Row, button, target);
    };
    const auto anyPlace = [&] { return TPlace::At(below(ColCount), below(RowCount)); };

    TTableSet seen;  // the tables of this deal
    QMap<QString, int> events;
    int moves = 0, ends = 0;
    QMap<QString, int> messages;
    // The right-button presses that reached a place, by phase and tool: every tool is used
    // in every phase of a game.
    QMap<QString, int> toolPresses;
    // Gives a key such as "in play, To". The colour tools are recognised by MarkColor first; only
    // when neither is set does the bevel of PanelTo decide between To and From. The words must
    // stay the same as in the two lists at the end of the test, and the phase must contain no
    // comma.
    const auto phaseAndTool = [&] {
        const QString phase = f.LabelFree->Caption();
        const QString phaseName = phase == QLatin1String("-")   ? QStringLiteral("after the deal")
                                  : phase == QLatin1String(".") ? QStringLiteral("after an ace")
                                  : phase == QLatin1String("0") ? QStringLiteral("game over")
                                                                : QStringLiteral("in play");
        const QString tool = f.MarkColor == clLime      ? QStringLiteral("OK")
                             : f.MarkColor == clFuchsia ? QStringLiteral("Warning")
                             : f.PanelTo->BevelOuter() == TBevel::Lowered ? QStringLiteral("To")
                                                                          : QStringLiteral("From");
        return phaseName + QStringLiteral(", ") + tool;
    };
    QString lastPhase;
    for (int e = 0; e < Events; ++e) {
        // Taken before the event, because the event itself may end the ace stages or deal anew.
        const bool aceStages = InAceStages(f);
        const bool over = f.LabelFree->Caption() == QLatin1String("0");
        // A phase of the game just reached (after the deal, after an ace, in play, over): the
        // player tries every tool on it once, in an order of the roll.
        const QString phase = phaseAndTool().section(QLatin1Char(','), 0, 0);
        // lastPhase starts empty, so the very first event is a tool round. A second ace leaves the
        // phase at "after an ace" and brings no new round.
        const bool newPhase = phase != lastPhase;
        lastPhase = phase;
        // A player deals again soon after a game is over, and now and then in between.
        const int roll = below(1000);
        TEvent event;
        if (newPhase) {
            // The branches are cumulative limits on a roll of 0 to 999, so their order matters. A
            // roll of 100 is a new game when the game is over, but a left press otherwise. In play
            // a new game takes 2 rolls in 1000 and a move 220; from 300 upwards the shares are the
            // same in both cases.
            event = TEvent::ToolRound;
        } else if (roll < (over ? 150 : 2)) {
            event = TEvent::NewGame;
        } else if (roll < (over ? 250 : 4)) {
            event = TEvent::Restart;
        } else if (roll < 300) {
            event = TEvent::LeftPress;
        } else if (roll < 440) {
            event = TEvent::RightPress;
        } else if (roll < 520) {
            event = TEvent::GapPress;
        } else if (roll < 640) {
            event = TEvent::Ace;
        } else if (roll < 860) {
            event = TEvent::Move;
        } else if (roll < 940) {
            event = TEvent::Tool;
        } else {
            event = TEvent::Step;
        }
        // The sizes mark where this event's own boxes begin in the two lists, so earlier ones are
        // not examined again.
        const qsizetype errorsBefore = fx.Errors.size();
        const qsizetype messagesBefore = fx.Messages.size();
        const TKey tableBefore = TableKey(f.Game);

        switch (event) {
            case TEvent::LeftPress:
                press(anyPlace(), Qt::LeftButton, targets[below(3)]);
                break;
            case TEvent::RightPress: {
                const TPlace p = anyPlace();
                const TTarget target = targets[below(3)];
                // Counted before the press, so that the key names the phase and tool the press
                // met. The enabled test mirrors the one in press: a refused press must not count
                // as use of the tool.
                if (fx.Widget(p.Col, p.Row, target)->isEnabled()) ++toolPresses[phaseAndTool()];
                press(p, Qt::RightButton, target);
                break;
            }
            case TEvent::GapPress: {
                const TPlace gap = f.Game.Gaps[below(8)];
                // A negative column means the gap has no place yet; any place is pressed instead.
                press(gap.Col >= 0 ? gap : anyPlace(), Qt::LeftButton, targets[below(3)]);
                break;
            }
            case TEvent::Ace: {
                // Copy 0 of an Ace still on the table, as a player choosing it would.
                std::vector<int> suits;
                for (int s = 0; s < 4; ++s) {
                    const TPlace p = f.Game.CardPlaces[AceRank][s][0];
                    // The column is tested first, so Cell is not asked for a place off the table.
                    // The cell must also still hold this very ace, since the recorded place alone
                    // does not prove it.
                    if (p.Col >= 0 && f.Game.Cell(p).Suit == s && f.Game.Cell(p).Rank == AceRank)
                        suits.push_back(s);
                }
                if (aceStages && !suits.empty()) {
                    fx.ClickAce(suits[static_cast<std::size_t>(below(int(suits.size())))]);
                } else {
                    // Outside the ace stages, or with no ace found, the event becomes an ordinary
                    // left press, though the summary still counts it as "ace". Move falls back in
                    // the same way.
                    press(anyPlace(), Qt::LeftButton, TTarget::Panel);
                }
                break;
            }
            case TEvent::Move: {
                // A player moves on rather than back: moves to a table not seen in this deal
                // come first.
                std::vector<TMove> legal, onward;
                if (!aceStages) legal = LegalMoves(f.Game);
                for (const TMove& m : legal) {
                    // Each move is tried on a copy, so the window's own game stays untouched while
                    // the resulting table is looked up in seen.
                    TGame next = f.Game;
                    MoveCardInModel(next, m.From, FindTarget(next, m.From, m.To));
                    if (!seen.count(TableKey(next))) onward.push_back(m);
                }
                // If every legal move leads back to a seen table, the full list is kept and one of
                // those is played. With five moves of which three lead to seen tables, the choice
                // is between the other two.
                if (!onward.empty()) legal = onward;
                if (legal.empty()) {
                    press(anyPlace(), Qt::LeftButton, TTarget::Panel);
                } else {
                    const TMove m = legal[static_cast<std::size_t>(below(int(legal.size())))];
                    // A move is made as a player makes it, with two left presses: the card, then
                    // its destination.
                    press(m.From, Qt::LeftButton, targets[below(3)]);
                    press(m.To, Qt::LeftButton, TTarget::Panel);
                }
                break;
            }
            case TEvent::Tool: {
                const int which = below(8);
                TPanel* panels[] = {f.PanelOK, f.PanelWarning, f.PanelTo, f.PanelFrom};
                QAction* items[] = {f.MenuItemM_MarkOK, f.MenuItemM_MarkWarning, f.MenuItemM_ShowTo,
                                    f.MenuItemM_ShowFrom};
                if (which < 4) {
                    QTest::mouseClick(panels[which], Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
                } else {
                    // The panels and the menu items list the tools in the same order, so 0 to 3
                    // click a panel and 4 to 7 trigger the matching item: 6 gives items[2], the To
                    // tool.
                    items[which - 4]->trigger();
                }
                break;
            }
            case TEvent::Step: {
                const int which = below(4);
                QToolButton* buttons[] = {f.SpeedButtonPrevious, f.SpeedButtonNext};
                QAction* items[] = {f.MenuItemT_Previous, f.MenuItemT_Next};
                if (which < 2) {
                    QTest::mouseClick(buttons[which], Qt::LeftButton);
                } else {
                    // 0 and 1 are the buttons, 2 and 3 the menu items, so 3 triggers Next.
                    items[which - 2]->trigger();  // disabled: nothing happens
                }
                break;
            }
            case TEvent::ToolRound: {
                TPanel* panels[] = {f.PanelOK, f.PanelWarning, f.PanelTo, f.PanelFrom};
                QAction* items[] = {f.MenuItemM_MarkOK, f.MenuItemM_MarkWarning, f.MenuItemM_ShowTo,
                                    f.MenuItemM_ShowFrom};
                int order[] = {0, 1, 2, 3};
                std::shuffle(std::begin(order), std::end(order), rng);
                // After each choice of a tool comes one right press with it at a random place.
                // These rounds give even a short phase a press with every tool, which the check at
                // the end of the test demands; a press refused by a blocked gap does not count.
                for (int which : order) {
                    if (below(2) == 0) {
                        QTest::mouseClick(panels[which], Qt::LeftButton, Qt::NoModifier,
                                          QPoint(3, 3));
                    } else {
                        items[which]->trigger();
                    }
                    const TPlace p = anyPlace();
                    const TTarget target = targets[below(3)];
                    if (fx.Widget(p.Col, p.Row, target)->isEnabled()) ++toolPresses[phaseAndTool()];
                    press(p, Qt::RightButton, target);
                }
                break;
            }
            case TEvent::Restart:
                if (below(2) == 0) {
                    QTest::mouseClick(f.SpeedButtonRestart, Qt::LeftButton);
                } else {
                    f.MenuItemT_Restart->trigger();
                }
                break;
            case TEvent::NewGame: {
                // 0 to 100, where 0 asks for a random deal.
                const int n = below(101);
                RunGuarded([&] { f.NewGame(n); });
                break;
            }
        }
        ++events[QString::fromLatin1(EventName(event))];
        // Counts every event that changes the table while play is on both before and after it, so
        // a step back or forward counts too.
        if (!aceStages && TableKey(f.Game) != tableBefore && !InAceStages(f)) ++moves;
        if (InAceStages(f)) {
            // Emptied all through the ace stages, so the set begins with the table on which play
            // starts and never mixes two deals.
            seen.clear();
        } else {
            seen.insert(TableKey(f.Game));
        }

        // Random deals (game 0) come from the window's own clock-seeded generator, so the
        // game on the table is named too.
        const QString where = QStringLiteral("seed %1, event %2 (%3), game %4: ")
                                  .arg(seed)
                                  .arg(e)
                                  .arg(QString::fromLatin1(EventName(event)))
                                  .arg(f.LabelGame->Caption());
        // Broken hands back text instead of checking for itself because QVERIFY2 leaves only the
        // function it stands in; here that ends the whole test.
        const QString broken = Broken(f);
        QVERIFY2(broken.isEmpty(), qPrintable(where + broken));
        for (qsizetype i = errorsBefore; i < fx.Errors.size(); ++i)
            QVERIFY2(false,
                     qPrintable(where + QStringLiteral("error box \"%1\"").arg(fx.Errors[i])));
        for (qsizetype i = messagesBefore; i < fx.Messages.size(); ++i) {
            const QString& text = fx.Messages[i];
            // Stays empty for a text that is not one of the three expected kinds, and that fails
            // the test. The game over message is matched by its first line only and counted under
            // one name.
            QString kind;
            if (text == QStringLiteral("Kies een Aas") || text == QStringLiteral("Wrong m")) {
                kind = text;
            } else if (text.startsWith(QStringLiteral("Het spel is ten einde\r"))) {
                kind = QStringLiteral("game over");
                ++ends;
                QCOMPARE(f.LabelFree->Caption(), QStringLiteral("0"));
            }
            QVERIFY2(!kind.isEmpty(),
                     qPrintable(where + QStringLiteral("message \"%1\"").arg(text)));
            ++messages[kind];
        }
    }
    QString summary = QStringLiteral("seed %1: %2 events").arg(seed).arg(Events);
    // QMap runs in key order, and an event that never came up has no entry and is left out.
    for (auto it = events.cbegin(); it != events.cend(); ++it)
        summary += QStringLiteral(", %1 %2").arg(it.value()).arg(it.key());
    summary += QStringLiteral(
                   "; %1 presses refused by disabled panels, %2 tables changed by "
                   "moves, %3 games over")
                   .arg(refused)
                   .arg(moves)
                   .arg(ends);
    for (auto it = messages.cbegin(); it != messages.cend(); ++it)
        summary += QStringLiteral(", %1 \"%2\"").arg(it.value()).arg(it.key());
    qInfo("%s", qPrintable(summary));
    for (const char* phase : {"after the deal", "after an ace", "in play", "game over"})
        for (const char* tool : {"OK", "Warning", "To", "From"}) {
            const QString which =
                QStringLiteral("%1, %2").arg(QLatin1String(phase), QLatin1String(tool));
            // All sixteen pairs of phase and tool must have been pressed at least once. value
            // gives 0 for a missing key, so a pair that never occurred fails here by name.
            QVERIFY2(toolPresses.value(which) > 0,
                     qPrintable(QStringLiteral("seed %1: no right press %2").arg(seed).arg(which)));
        }
}

VELMORA_TEST_MAIN(MonkeyTest)

#include "MonkeyTest.moc"
