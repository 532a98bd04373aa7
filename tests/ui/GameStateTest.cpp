// The window's state is its game's: the phase comes from the game's ace column and the
// number of the game on the table from the record of the game in play, and that record
// follows every path that deals, restarts, places aces or moves, takes moves back and makes
// them again. The captions show the same state and are never read back.
#include <functional>

#include "engine/PlayRecord.h"
#include "support/FormFixture.h"

using namespace velmora;
using namespace velmora::test;

namespace {

constexpr int Diamonds = 0, Hearts = 1, Clubs = 2, Spades = 3;

// A legal move made by two clicks, the card and then the empty place.
void ClickAMove(TFormFixture& fx) {
    const std::vector<TMove> moves = LegalMoves(fx.Form->Game);
    QVERIFY(!moves.empty());
    fx.Left(moves.front().From);
    fx.Left(moves.front().To);
}

}  // namespace

class GameStateTest : public QObject {
    Q_OBJECT

private slots:
    void phaseAndGameFollowEveryPath();
};

void GameStateTest::phaseAndGameFollowEveryPath() {
    TFormFixture fx;
    fx.WriteIni("[Last]\nAnna=1\n");
    TFormVelmora& f = fx.Start();
    struct TStep {
        const char* what;
        std::function<void()> act;
        TPhase phase;
        std::int32_t game;
        int aces;
        int moves;
    };
    const TStep steps[] = {
        {"start-up: the last game", [] {}, TPhase::FirstAce, 1, 0, 0},
        {"a numbered game", [&] { f.NewGame(7); }, TPhase::FirstAce, 7, 0, 0},
        {"the first ace", [&] { fx.ClickAce(Diamonds); }, TPhase::SecondAce, 7, 1, 0},
        {"the second ace", [&] { fx.ClickAce(Clubs); }, TPhase::Play, 7, 2, 0},
        {"a move", [&] { ClickAMove(fx); }, TPhase::Play, 7, 2, 1},
        {"another move", [&] { ClickAMove(fx); }, TPhase::Play, 7, 2, 2},
        {"a move taken back", [&] { f.UndoMoveClick(); }, TPhase::Play, 7, 2, 1},
        {"the next taken back", [&] { f.UndoMoveClick(); }, TPhase::Play, 7, 2, 0},
        {"nothing left to take back", [&] { f.UndoMoveClick(); }, TPhase::Play, 7, 2, 0},
        {"made again", [&] { f.RedoMoveClick(); }, TPhase::Play, 7, 2, 1},
        {"restart", [&] { f.RestartClick(); }, TPhase::FirstAce, 7, 0, 0},
        {"the first ace again", [&] { fx.ClickAce(Spades); }, TPhase::SecondAce, 7, 1, 0},
        {"the game choice cancelled", [&] { f.NewGame(GameCancelled); }, TPhase::SecondAce, 7, 1,
         0},
        {"the old game chosen", [&] { f.NewGame(GameOld); }, TPhase::SecondAce, 7, 1, 0},
        {"restart once the choice was cancelled", [&] { f.RestartClick(); }, TPhase::FirstAce, 7, 0,
         0},
        {"a random game", [&] { f.NewGame(0); }, TPhase::FirstAce, 0, 0, 0},
        {"its aces", [&] { fx.ChooseAces(Hearts, Spades); }, TPhase::Play, 0, 2, 0},
        {"restart of the random game", [&] { f.RestartClick(); }, TPhase::FirstAce, 0, 0, 0},
    };
    for (const TStep& s : steps) {
        s.act();
        const QByteArray what = s.what;
        QVERIFY2(f.Phase() == s.phase, what);
        QVERIFY2(f.GameOnTable() == s.game, what);
        QVERIFY2(f.Record.Game == s.game, what);
        QVERIFY2(f.Record.Aces.size() == static_cast<std::size_t>(s.aces), what);
        QVERIFY2(f.Record.Moves.size() == static_cast<std::size_t>(s.moves), what);
        // What the player sees says the same.
        QVERIFY2(f.LabelGame->Caption() == QString::number(s.game), what);
        const QString free = f.LabelFree->Caption();
        switch (s.phase) {
            case TPhase::FirstAce:
                QVERIFY2(free == QStringLiteral("-"), what);
                break;
            case TPhase::SecondAce:
                QVERIFY2(free == QStringLiteral("."), what);
                break;
            case TPhase::Play:
                QVERIFY2(free == QString::number(Score(f.Game).Free), what);
                break;
        }
        // A numbered game's record lays out the very table on the window.
        if (s.game > 0) {
            const auto replayed = ReplayRecord(f.Record);
            QVERIFY2(std::holds_alternative<TGame>(replayed), what);
            QVERIFY2(std::get<TGame>(replayed).Board == f.Game.Board, what);
        }
    }
    QCOMPARE(fx.Messages.count(QStringLiteral("Kies een Aas")), 0);
    QVERIFY(fx.Errors.isEmpty());
}

VELMORA_FORM_TEST_MAIN(GameStateTest)
#include "GameStateTest.moc"
