// Playing on the offscreen window with real left-button presses: the ace column, every row
// of the selection table, the moves, the end of a game and the best results in the file.
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "engine/Deal.h"
#include "support/FormFixture.h"
#include "support/PlaySupport.h"
#include "view/CardTexts.h"

using namespace velmora;
using namespace velmora::test;

namespace {

bool AllBlocked(const TGame& g) {
    for (int i = 0; i < 8; ++i)
        if (!IsBlocked(g, g.Gaps[i])) return false;
    return true;
}

// A sequence of moves from the position to a table where no move is left, found by a
// depth-first search that tries the moves raising the points first.
bool PlayToEnd(TGame g, TTableSet& seen, std::vector<TMove>& path) {
    if (AllBlocked(g)) return true;
    if (!seen.insert(TableKey(g)).second || seen.size() > 200000) return false;
    std::vector<TMove> moves = LegalMoves(g);
    std::stable_sort(moves.begin(), moves.end(), [&](const TMove& a, const TMove& b) {
        return (a.To.Col == g.Cell(a.From).Rank) > (b.To.Col == g.Cell(b.From).Rank);
    });
    for (const TMove& m : moves) {
        TGame next = g;
        MoveCardInModel(next, m.From, FindTarget(next, m.From, m.To));
        path.push_back(m);
        if (PlayToEnd(next, seen, path)) return true;
        path.pop_back();
    }
    return false;
}

// A deal with each Ace directly right of a King, the other cards in deck order: the game
// ends as soon as the ace column is complete.
void DealKingsBeforeAces(TFormVelmora& f) {
    TBoard b;
    std::vector<TCell> rest;
    for (int s = 0; s < 4; ++s)
        for (int copy = 0; copy < 2; ++copy)
            for (int r = 0; r < KingRank; ++r)
                rest.push_back(TCell{static_cast<std::int8_t>(r), static_cast<std::int8_t>(s), 1});
    std::size_t next = 0;
    for (int row = 0; row < RowCount; ++row)
        for (int col = 0; col < ColCount; ++col) {
            const auto suit = static_cast<std::int8_t>(row / 2);
            if (col == 5)
                b[col][row] = TCell{KingRank, suit, 1};
            else if (col == 6)
                b[col][row] = TCell{AceRank, suit, 1};
            else
                b[col][row] = rest[next++];
        }
    f.Game.Board = b;
    f.Game.DealtBoard = b;
    f.NewGame(-1);
}

}  // namespace

class PlayTest : public QObject {
    Q_OBJECT

private slots:
    void aceColumnInTwoHalves_data();
    void aceColumnInTwoHalves();
    void aceStagesTakeOnlyAces();
    void aceColumnTakesNoClicks();
    void selectionTable();
    void doubleClickCountsAsTwoClicks();
    void gameEndsAtOnceWhenEveryGapFollowsAKing();
    void endMessageComesAfterBothLabels();
    void wholeGamePlayedByClicks();
    void solvedGameRecordsAHundred();
    void randomGameRecordsNothing();
    void refusedWriteKeepsTheGameOver();
    void restartAfterMovesDealsTheSameTable_data();
    void restartAfterMovesDealsTheSameTable();
    void colourHintsAfterTheAceColumn();
    void bestResultsOfAFinishedGame_data();
    void bestResultsOfAFinishedGame();
};

void PlayTest::aceColumnInTwoHalves_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("diamonds then clubs") << 0 << 2 << QList<int>{0, 2, 1, 3, 0, 2, 1, 3};
    QTest::newRow("hearts then spades") << 1 << 3 << QList<int>{1, 3, 0, 2, 1, 3, 0, 2};
    QTest::newRow("black first") << 3 << 0 << QList<int>{3, 0, 2, 1, 3, 0, 2, 1};
}

void PlayTest::aceColumnInTwoHalves() {
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QList<int>, rows);
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=7\n");
    TFormVelmora& f = fx.Start();
    const TGame dealt = f.Game;
    // Either copy of the ace will do: take copy 1 this time.
    fx.Left(f.Game.CardPlaces[AceRank][first][1], TTarget::RankLabel);
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("."));
    for (int j = 0; j < 4; ++j) {
        const TPlace p = f.Game.Gaps[j];
        QVERIFY(fx.CellAt(p).IsEmpty());
        QCOMPARE(fx.ColorAt(p), clYellow);
    }
    fx.ClickAce(second);
    QVERIFY(f.LabelFree->Caption() != QStringLiteral("."));
    for (int r = 0; r < RowCount; ++r) {
        QCOMPARE(f.Game.AceSuits[r], rows[r]);
        QCOMPARE(f.AceSuitLabels[r]->Caption().right(1).at(0).unicode(),
                 QStringLiteral("\u00a8\u00a9\u00a7\u00aa").at(rows[r]).unicode());
        QCOMPARE(f.AceRankLabels[r]->Caption(), QStringLiteral("   A"));
        QCOMPARE(f.AceRankLabels[r]->FontColor(), rows[r] < 2 ? clRed : clBlack);
        QCOMPARE(f.AcePanels[r]->Color(), clSilver);
    }
    // Gaps: copies 0 and 1 of the first suit, of its partner, of the second, of its partner.
    const int order[4] = {first, PartnerSuit(first), second, PartnerSuit(second)};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(f.Game.Gaps[i], dealt.CardPlaces[AceRank][order[i / 2]][i % 2]);
    QCOMPARE(CheckInvariants(f.Game, true), std::string());
    QVERIFY(fx.Messages.isEmpty());
}

void PlayTest::aceStagesTakeOnlyAces() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    const TPlace card = *fx.Find([](TPlace, TCell c) { return c.Rank > AceRank; });
    const TGame before = f.Game;
    fx.Left(card);
    QCOMPARE(fx.Messages, QStringList{QStringLiteral("Kies een Aas")});
    QVERIFY(f.Game.Board == before.Board);
    QVERIFY(!f.MarkActive[0]);
    fx.ClickAce(1);
    // One of the places the first aces left, and a card, in the second stage.
    fx.Left(f.Game.Gaps[0]);
    fx.Left(card, TTarget::SuitLabel);
    QCOMPARE(fx.Messages.size(), 3);
    QCOMPARE(fx.Messages[1], QStringLiteral("Kies een Aas"));
    QCOMPARE(fx.Messages[2], QStringLiteral("Kies een Aas"));
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("."));
}

void PlayTest::aceColumnTakesNoClicks() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    for (int stage = 0; stage < 3; ++stage) {
        for (int r = 0; r < RowCount; ++r) {
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
                QTest::mouseClick(f.AcePanels[r], b);
                QTest::mouseClick(f.AceRankLabels[r], b);
            }
        }
        QVERIFY(fx.Messages.isEmpty());
        QVERIFY(fx.Errors.isEmpty());
        QVERIFY(!f.MarkActive[0]);
        if (stage < 2) fx.ClickAce(stage == 0 ? 0 : 2);
    }
}

void PlayTest::selectionTable() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=3\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(0, 2);
    TGame& g = f.Game;
    const auto isCard = [](TPlace, TCell c) { return !c.IsEmpty(); };
    const TPlace x = *fx.Find(isCard);
    const TPlace y = *fx.Find([&](TPlace p, TCell c) { return !c.IsEmpty() && !SamePlace(p, x); });
    std::vector<TMove> moves = LegalMoves(g);
    QVERIFY2(!moves.empty(), "game 3 offers a first move");
    const TMove m = moves.front();
    // A free gap other than the move's, and a card that does not fit the move's gap.
    TPlace other{};
    for (int i = 0; i < 8; ++i)
        if (!SamePlace(g.Gaps[i], m.To) && f.CardPanels[g.Gaps[i].Col][g.Gaps[i].Row]->isEnabled())
            other = g.Gaps[i];
    QVERIFY(other.Col >= 0);
    const TPlace misfit = *fx.Find([&](TPlace p, TCell c) {
        return !c.IsEmpty() && FindTarget(g, p, m.To) < 0 && FindTarget(g, p, other) < 0;
    });

    const auto selected = [&](TPlace p) {
        return f.MarkActive[0] && SamePlace(f.MarkPlaces[0], p) &&
               f.CardPanels[p.Col][p.Row]->BevelOuter() == TBevel::Lowered;
    };
    const auto hints = [&] { return f.MarkActive[1] || f.MarkActive[2]; };

    fx.Left(x);  // none + card: selected
    QVERIFY(selected(x));
    QVERIFY(fx.ColorAt(x) == clAqua || fx.ColorAt(x) == clTeal);
    fx.Left(x, TTarget::RankLabel);  // X + X: no selection
    QVERIFY(!f.MarkActive[0]);
    QCOMPARE(f.CardPanels[x.Col][x.Row]->BevelOuter(), TBevel::Raised);
    fx.Left(x);
    fx.Left(y);  // X + Y: Y selected
    QVERIFY(selected(y));
    QCOMPARE(f.CardPanels[x.Col][x.Row]->BevelOuter(), TBevel::Raised);
    fx.Left(misfit);
    fx.Left(other);  // X + a gap X does not fit: the gap, without hints
    QVERIFY(selected(other));
    QVERIFY(!hints());
    fx.Left(other);  // G + G: none
    QVERIFY(!f.MarkActive[0]);
    fx.Left(m.To);  // none + gap: selected with the hints of the card that fits
    QVERIFY(selected(m.To));
    const TNeeded need = NeededCard(g, m.To.Col, m.To.Row);
    QVERIFY(f.MarkActive[1] && f.MarkActive[2]);
    QCOMPARE(f.MarkPlaces[1], g.CardPlaces[need.Rank][need.Suit][0]);
    QCOMPARE(f.MarkPlaces[2], g.CardPlaces[need.Rank][need.Suit][1]);
    fx.Left(other);  // G + H: H, without hints
    QVERIFY(selected(other));
    QVERIFY(!hints());
    fx.Left(misfit);  // G + a card that does not fit: the card
    QVERIFY(selected(misfit));
    fx.Left(m.To);
    fx.Left(misfit);  // G + misfit again, from a gap selected with hints
    QVERIFY(selected(misfit));
    QVERIFY(!hints());
    QVERIFY(fx.Messages.isEmpty());  // refused moves say nothing

    // X + a gap X fits: the move.
    fx.Left(misfit);
    fx.Left(m.From);
    const TCell moving = fx.CellAt(m.From);
    const int gapIdx = GapIndex(g, m.To);
    const int copy = SamePlace(g.CardPlaces[moving.Rank][moving.Suit][0], m.From) ? 0 : 1;
    const TPlace otherCopy = g.CardPlaces[moving.Rank][moving.Suit][1 - copy];
    fx.Left(m.To, TTarget::SuitLabel);
    QVERIFY(!f.MarkActive[0] && !hints());
    QCOMPARE(fx.CellAt(m.To).Rank, moving.Rank);
    QCOMPARE(fx.CellAt(m.To).Suit, moving.Suit);
    QVERIFY(fx.CellAt(m.From).IsEmpty());
    QCOMPARE(g.Gaps[gapIdx], m.From);
    QCOMPARE(g.CardPlaces[moving.Rank][moving.Suit][copy], m.To);
    QCOMPARE(g.CardPlaces[moving.Rank][moving.Suit][1 - copy], otherCopy);
    QVERIFY(!f.SpeedButtonNext->isEnabled());
    QVERIFY(f.SpeedButtonPrevious->isEnabled());
    QCOMPARE(f.LabelMoves->Caption(), QStringLiteral("-"));
    QCOMPARE(f.LabelPoints->Caption(), QString::number(Points(g)));
    QCOMPARE(CheckInvariants(g, true), std::string());

    // G + a card that fits G: the move, the other way round.
    moves = LegalMoves(g);
    if (!moves.empty()) {
        const TMove n = moves.front();
        fx.Left(n.To);
        fx.Left(n.From, TTarget::RankLabel);
        QVERIFY(!f.MarkActive[0]);
        QVERIFY(fx.CellAt(n.From).IsEmpty());
        QVERIFY(!fx.CellAt(n.To).IsEmpty());
        QCOMPARE(CheckInvariants(g, true), std::string());
    }
}

void PlayTest::doubleClickCountsAsTwoClicks() {
    // The toolkit reports a double click's second press either as a double-click event
    // alone or as a press followed by a double-click event of the same moment.
    for (bool pressToo : {false, true}) {
        TFormFixture fx;
        fx.WriteIni("[Last]\nAnna=3\n");
        TFormVelmora& f = fx.Start();
        fx.ChooseAces(0, 2);
        const TPlace x = *fx.Find([](TPlace, TCell c) { return !c.IsEmpty(); });
        for (QWidget* target : {static_cast<QWidget*>(f.CardPanels[x.Col][x.Row]),
                                static_cast<QWidget*>(f.CardRankLabels[x.Col][x.Row])}) {
            const QPoint at(3, 3);
            const auto send = [&](QEvent::Type type, quint64 stamp) {
                QMouseEvent e(type, at, target->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
                e.setTimestamp(stamp);
                QApplication::sendEvent(target, &e);
            };
            static quint64 stamp = 1000;
            send(QEvent::MouseButtonPress, ++stamp);
            send(QEvent::MouseButtonRelease, ++stamp);
            ++stamp;
            if (pressToo) send(QEvent::MouseButtonPress, stamp);
            send(QEvent::MouseButtonDblClick, stamp);
            send(QEvent::MouseButtonRelease, ++stamp);
            QVERIFY2(!f.MarkActive[0],
                     qPrintable(QStringLiteral("%1 on %2")
                                    .arg(pressToo ? "press and double click" : "double click alone",
                                         target->metaObject()->className())));
            QCOMPARE(f.CardPanels[x.Col][x.Row]->BevelOuter(), TBevel::Raised);
        }
    }
}

void PlayTest::gameEndsAtOnceWhenEveryGapFollowsAKing() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    DealKingsBeforeAces(f);
    fx.ChooseAces(0, 3);
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("0"));
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY(fx.Messages[0].startsWith(
        QStringLiteral("Het spel is ten einde\rU kunt geen kaart meer verplaatsen\rU heeft ")));
    for (int i = 0; i < 8; ++i) {
        const TPlace p = f.Game.Gaps[i];
        QCOMPARE(fx.ColorAt(p), clRed);
        QVERIFY(!f.CardPanels[p.Col][p.Row]->isEnabled());
    }
    // A blocked place takes no press of either button.
    const TPlace gap = f.Game.Gaps[0];
    fx.Left(gap);
    fx.Right(gap);
    QVERIFY(!f.MarkActive[0]);
    QCOMPARE(fx.ColorAt(gap), clRed);
    QCOMPARE(fx.Messages.size(), 1);
}

// The player reads the end of the game beside its figures: when the message comes, the
// points and the free count already show the ended table.
void PlayTest::endMessageComesAfterBothLabels() {
    struct TCase {
        const char* Name;
        std::function<void(TFormFixture&)> Prepare;  // the table before its last step
        std::function<void(TFormFixture&)> End;      // the step that ends the game
    };
    const TCase cases[] = {
        {"the last move of a solved game", [](TFormFixture& fx) { LoadAlmostSolved(*fx.Form, 9); },
         [](TFormFixture& fx) {
             fx.Left(TPlace::At(12, 0));
             fx.Left(TPlace::At(11, 0));
         }},
        {"an ace column that leaves no move",
         [](TFormFixture& fx) {
             DealKingsBeforeAces(*fx.Form);
             fx.ClickAce(0);
         },
         [](TFormFixture& fx) { fx.ClickAce(3); }},
    };
    for (const TCase& c : cases) {
        TFormFixture fx;
        TFormVelmora& f = fx.Start();
        c.Prepare(fx);
        const QString pointsBefore = f.LabelPoints->Caption();
        const QString freeBefore = f.LabelFree->Caption();
        QStringList seen;  // the two captions as each end message arrived
        const TMessageSink previous = SetMessageSink([&](TMessageKind kind, const QString& text) {
            if (kind == TMessageKind::Message &&
                text.startsWith(QStringLiteral("Het spel is ten einde\r")))
                seen << f.LabelPoints->Caption() + QLatin1Char('/') + f.LabelFree->Caption();
        });
        c.End(fx);
        SetMessageSink(previous);
        const QString after = f.LabelPoints->Caption() + QLatin1Char('/') + f.LabelFree->Caption();
        QVERIFY2(f.LabelPoints->Caption() != pointsBefore, c.Name);
        QVERIFY2(f.LabelFree->Caption() != freeBefore, c.Name);
        QVERIFY2(f.LabelFree->Caption() == QStringLiteral("0"), c.Name);
        QVERIFY2(seen == QStringList{after},
                 qPrintable(QString::fromLatin1(c.Name) + QStringLiteral(": ") + seen.join(',') +
                            QStringLiteral(" instead of ") + after));
    }
}

void PlayTest::wholeGamePlayedByClicks() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=5\n[5]\nmax=4\nauthor=Bob\n");
    TFormVelmora& f = fx.Start();
    fx.ChooseAces(1, 3);
    const TGame start = f.Game;
    TTableSet seen;
    std::vector<TMove> path;
    QVERIFY2(PlayToEnd(start, seen, path), "a way to the end of game 5");
    QVERIFY(!path.empty());
    for (const TMove& m : path) {
        fx.Left(m.From);
        fx.Left(m.To);
        QVERIFY(!f.MarkActive[0]);
        QCOMPARE(CheckInvariants(f.Game, true), std::string());
    }
    const int points = Points(f.Game);
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("0"));
    QCOMPARE(f.LabelPoints->Caption(), QString::number(points));
    QCOMPARE(fx.Messages.size(), 1);
    QCOMPARE(fx.Messages[0],
             QStringLiteral(
                 "Het spel is ten einde\rU kunt geen kaart meer verplaatsen\rU heeft %1 punten")
                 .arg(points));
    const QByteArray ini = fx.ReadIni();
    QVERIFY2(ini.contains("[Anna5]"), ini.constData());
    QVERIFY(ini.contains(QByteArray("max=") + QByteArray::number(points)));
    if (points > 4) QVERIFY(ini.contains("author=Anna"));

    // The same result again writes nothing but the deals played.
    f.NewGame(5);
    fx.ChooseAces(1, 3);
    for (const TMove& m : path) {
        fx.Left(m.From);
        fx.Left(m.To);
    }
    QCOMPARE(fx.Messages.size(), 2);
    QCOMPARE(WithoutStatistics(fx.ReadIni()), WithoutStatistics(ini));
}

void PlayTest::solvedGameRecordsAHundred() {
    TFormFixture fx;
    fx.WriteIni("[Anna9]\nmax=88\n[9]\nmax=99\nauthor=Bob\n");
    TFormVelmora& f = fx.Start();
    LoadAlmostSolved(f, 9);
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("1"));
    QCOMPARE(f.LabelPoints->Caption(), QStringLiteral("99"));
    fx.Left(TPlace::At(12, 0));
    fx.Left(TPlace::At(11, 0));
    QCOMPARE(f.LabelPoints->Caption(), QStringLiteral("100"));
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("0"));
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY(fx.Messages[0].endsWith(QStringLiteral("U heeft 100 punten")));
    QCOMPARE(fx.ColorAt(TPlace::At(11, 0)), clSilver);
    const QByteArray ini = fx.ReadIni();
    QVERIFY2(ini.contains("[Anna9]\nmax=100"), ini.constData());
    QVERIFY(ini.contains("[9]\nmax=100\nauthor=Anna"));
    // The side bar shows a stored 100 with the "min" it has none of.
    f.NewGame(9);
    QCOMPARE(f.LabelScore->Caption(), QStringLiteral("100/1000"));
}

void PlayTest::randomGameRecordsNothing() {
    TFormFixture fx;
    fx.WriteIni("[Options]\nLarge=0\n");
    TFormVelmora& f = fx.Start();
    const QByteArray before = fx.ReadIni();
    LoadAlmostSolved(f, 0);
    fx.Left(TPlace::At(12, 0));
    fx.Left(TPlace::At(11, 0));
    QCOMPARE(fx.Messages.size(), 1);
    QCOMPARE(WithoutStatistics(fx.ReadIni()), before);
}

void PlayTest::refusedWriteKeepsTheGameOver() {
    TFormFixture fx;
    TFormVelmora& f = fx.Start();
    // The settings folder's place is taken by a plain file: no write can succeed.
    const QString folder = QFileInfo(fx.IniPath()).path();
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LoadAlmostSolved(f, 9);
    fx.Left(TPlace::At(12, 0));
    fx.Left(TPlace::At(11, 0));
    QCOMPARE(fx.Messages.size(), 1);
    // The deal counted at its move, told once a run, and the best result at its end.
    QCOMPARE(fx.Errors.size(), 2);
    for (const QString& error : fx.Errors)
        QVERIFY(error.startsWith(QStringLiteral("Unable to write to ")));
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("0"));
    QCOMPARE(f.LabelPoints->Caption(), QStringLiteral("100"));
}

void PlayTest::restartAfterMovesDealsTheSameTable_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("moves");  // -1: only the first ace clicked
    QTest::newRow("game 3 after moves") << QByteArray("[Last]\nAnna=3\n") << 3;
    QTest::newRow("game 3 after the first ace") << QByteArray("[Last]\nAnna=3\n") << -1;
    // A random game is laid out again as it was dealt, not dealt afresh.
    QTest::newRow("random game after moves") << QByteArray() << 3;
    QTest::newRow("random game after the first ace") << QByteArray() << -1;
}

void PlayTest::restartAfterMovesDealsTheSameTable() {
    QFETCH(QByteArray, ini);
    QFETCH(int, moves);
    TFormFixture fx;
    if (!ini.isEmpty()) fx.WriteIni(ini);
    TFormVelmora& f = fx.Start();
    const QString game = f.LabelGame->Caption();
    const TGame dealt = f.Game;
    if (moves < 0) {
        fx.ClickAce(0);
        QCOMPARE(f.LabelFree->Caption(), QStringLiteral("."));
    } else {
        fx.ChooseAces(0, 2);
    }
    for (int i = 0; i < moves; ++i) {
        const auto legal = LegalMoves(f.Game);
        if (legal.empty()) break;
        fx.Left(legal.front().From);
        fx.Left(legal.front().To);
    }
    f.SpeedButtonRestart->click();
    QVERIFY(f.Game.Board == dealt.Board);
    QVERIFY(f.Game.CardPlaces == dealt.CardPlaces);
    QCOMPARE(f.LabelFree->Caption(), QStringLiteral("-"));
    QCOMPARE(f.LabelGame->Caption(), game);
    for (int r = 0; r < RowCount; ++r) {
        QCOMPARE(f.Game.AceSuits[r], -1);
        QCOMPARE(f.AcePanels[r]->Color(), clSilver);
        QVERIFY(f.AceRankLabels[r]->Caption().isEmpty());
    }
    for (int c = 0; c < ColCount; ++c)
        for (int r = 0; r < RowCount; ++r) {
            const TCell cell = dealt.Board[c][r];
            QCOMPARE(f.CardRankLabels[c][r]->Caption(), RankTexts[cell.Rank]);
        }
    // Restart straight after the deal changes nothing either.
    f.MenuItemT_Restart->trigger();
    QVERIFY(f.Game.CardPlaces == dealt.CardPlaces);
    QVERIFY(fx.Errors.isEmpty());
}

void PlayTest::colourHintsAfterTheAceColumn() {
    // Without the option first: the colours every place has without hints.
    std::vector<TColor> plain;
    for (bool colour : {false, true}) {
        TFormFixture fx;
        fx.WriteIni(colour ? "[Options]\nColor=1\n[Last]\nAnna=2\n" : "[Last]\nAnna=2\n");
        TFormVelmora& f = fx.Start();
        fx.ChooseAces(0, 2);
        int hinted = 0;
        std::size_t i = 0;
        for (int c = 0; c < ColCount; ++c)
            for (int r = 0; r < RowCount; ++r, ++i) {
                const TPlace p = TPlace::At(c, r);
                const THint h = HintOf(f.Game, c, r);
                hinted += h != THint::None;
                if (!colour) {
                    plain.push_back(fx.ColorAt(p));
                    // A card a hint would mark is neither in place nor empty: plain white.
                    if (h != THint::None) QCOMPARE(fx.ColorAt(p), clWhite);
                    QCOMPARE(fx.CellAt(p).State, std::int8_t(1));
                    continue;
                }
                const TColor want = h == THint::None         ? plain[i]
                                    : h == THint::Favourable ? clLime
                                                             : clFuchsia;
                QCOMPARE(fx.ColorAt(p), want);
                QCOMPARE(fx.CellAt(p).State, std::int8_t(h == THint::None         ? 1
                                                         : h == THint::Favourable ? 2
                                                                                  : 3));
            }
        QVERIFY(hinted > 0);
    }
}

// The best results at the end of game 9 (100 points): only a strictly higher result
// replaces a stored one; a nameless player has no section of its own, and a best of all it
// beats is written with an empty author, so no player is credited with it.
void PlayTest::bestResultsOfAFinishedGame_data() {
    QTest::addColumn<QString>("player");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("equal to the stored best")
        << "Anna" << QByteArray("[Anna9]\nmax=100\n[9]\nmax=100\nauthor=Bob\n")
        << QByteArray("[Anna9]\nmax=100\n[9]\nmax=100\nauthor=Bob\n");
    // An equal best written in another form: any write would show.
    QTest::newRow("equal to the stored best, in hexadecimal")
        << "Anna" << QByteArray("[Anna9]\nmax=0x64\n[9]\nmax=0x64\nauthor=Bob\n")
        << QByteArray("[Anna9]\nmax=0x64\n[9]\nmax=0x64\nauthor=Bob\n");
    QTest::newRow("equal overall, higher for the player")
        << "Anna" << QByteArray("[Anna9]\nmax=60\n[9]\nmax=100\nauthor=Bob\n")
        << QByteArray("[Anna9]\nmax=100\n[9]\nmax=100\nauthor=Bob\n");
    QTest::newRow("empty name: the best raised, credited to nobody")
        << "" << QByteArray("[9]\nmax=50\nauthor=Bob\n") << QByteArray("[9]\nmax=100\nauthor=\n");
    QTest::newRow("empty name, nothing stored: the best with an empty author")
        << "" << QByteArray("[Options]\nLarge=0\n")
        << QByteArray("[Options]\nLarge=0\n[9]\nmax=100\nauthor=\n");
    QTest::newRow("empty name, equal to the best: Bob's stays")
        << "" << QByteArray("[9]\nmax=100\nauthor=Bob\n")
        << QByteArray("[9]\nmax=100\nauthor=Bob\n");
}

void PlayTest::bestResultsOfAFinishedGame() {
    QFETCH(QString, player);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TFormFixture fx;
    fx.WriteIni(before);
    TFormVelmora& f = fx.Start(player);
    LoadAlmostSolved(f, 9);
    fx.Left(TPlace::At(12, 0));
    fx.Left(TPlace::At(11, 0));
    QCOMPARE(fx.Messages.size(), 1);
    QVERIFY(fx.Messages[0].endsWith(QStringLiteral("U heeft 100 punten")));
    QVERIFY(fx.Errors.isEmpty());
    QCOMPARE(WithoutStatistics(fx.ReadIni()), after);
}

VELMORA_TEST_MAIN(PlayTest)
#include "PlayTest.moc"
