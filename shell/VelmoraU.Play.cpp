// The game on the main window: dealing, the ace column, the left-button play, the moves,
// the points and the end of a game.
#include <QToolButton>

#include <optional>

#include "engine/Deal.h"
#include "engine/Rules.h"
#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "shell/VelmoraU.h"

namespace velmora {

namespace {

const QString OldGameMessage =
    QStringLiteral("Deze optie werkt nog niet\rThis option doesn't work");

}  // namespace

void TFormVelmora::NewGame(std::int32_t n, const TBoard* dealt) {
    // The guards look at the argument: Restart (-1) always lays the game out again, also
    // after the game choice dialog was cancelled or offered the old game.
    if (n == GameCancelled) return;
    if (n == GameOld) {
        ShowMessage(OldGameMessage);
        return;
    }
    // Numbers the deal rule cannot compute come only from a hand-edited file; refuse them
    // before anything on the table changes.
    if (n >= 0 && !CanDeal(n)) throw EIntOverflow();
    CountNewDeal();
    // A new deal starts without marks, so no colour of the old game comes back later.
    ClearAllMarks();
    // The phase goes back to the first ace with the ace column (AceSuits), and the record
    // of the game in play starts again; a restart keeps the game's number.
    ClearCardIndex(Game);
    TPlayRecord record;
    record.Game = n >= 0 ? n : Record.Game;
    if (n < 0) record.Table = Record.Table;  // a random game keeps its table
    Record = std::move(record);
    LabelMoves->SetCaption(QStringLiteral("-"));
    if (n >= 0) {
        LabelGame->SetCaption(QString::number(n));
        if (n == 0) {
            LabelScore->hide();
            LabelFixedScore->hide();
        } else {
            LabelScore->show();
            LabelFixedScore->show();
            const TStoredResult own = StartSettings_
                                          ? ReadPlayerResult(*StartSettings_, PlayerName, n)
                                          : ReadPlayerResult(PlayerName, n);
            LabelScore->SetCaption(own.Max == 100
                                       ? QStringLiteral("100/") + QString::number(own.Min)
                                       : QString::number(own.Max));
        }
        if (n == 0 && dealt) {
            Game.Board = *dealt;
            Game.DealtBoard = *dealt;
        } else {
            DealBoard(Game, n, Random_);
        }
        // A random game is dealt by no number: its record holds the table itself.
        if (n == 0) Record.Table = Game.DealtBoard;
    } else {
        // Restart: the table as it was dealt, also once the aces have left it.
        Game.Board = Game.DealtBoard;
    }
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            const TPlace place = TPlace::At(col, row);
            SetPanelColor(PanelAt(place), clWhite);
            IndexCard(Game, place);
            PaintCell(place, Game.Cell(place));
        }
    }
    Table.ClearAceColumn();
    LabelFree->SetCaption(QStringLiteral("-"));
    PlayAidsNewGame();
}

void TFormVelmora::RestartClick() {
    RunGuarded([&] { NewGame(-1); });
}

void TFormVelmora::ChooseAce(int tag) {
    const int half = Phase() == TPhase::FirstAce ? 0 : 1;
    const int suit = Game.Cell(PlaceOfTag(tag)).Suit;
    // The aces change the table under any marks made during the ace stages (a From on
    // column 0 marks a Two that turns silver, a To target can become an empty place): clear
    // them first, as a new deal does, so no colour saved before is brought back later.
    ClearAllMarks();
    // The model first (rows, Gaps, the aces' cells emptied), then the column and the places.
    const TAceHalf ace = PlaceAces(Game, half, suit);
    Record.Aces.push_back({suit, PlaceOfTag(tag)});
    for (int r : ace.SuitRows) PaintAce(r, ace.Suit);
    for (int r : ace.PartnerRows) PaintAce(r, ace.Partner);
    for (const TPlace p : ace.Places) MakeGap(p);
    if (half == 0) {
        LabelFree->SetCaption(QStringLiteral("."));
        UpdatePlayAids();
        MarkHintsNextAce();
        return;
    }
    UpdateScore();
    if (OptionColor) ColourHints();
    UpdatePlayAids();
}

void TFormVelmora::CardClick(QObject* sender) {
    const std::optional<int> tag = TagOfControl(sender);
    if (!tag) {
        ShowMessage(QStringLiteral("CardClick Error:Illegal Object"));
        return;
    }
    const TPlace clicked = PlaceOfTag(*tag);
    const TCell cell = Game.Cell(clicked);
    if (cell.IsEmpty() && GapIndex(Game, clicked) == -1) {
        ShowMessage(QStringLiteral("CardClick: ") + QStringLiteral("Error"));
        return;
    }
    if (Phase() != TPhase::Play) {
        if (!cell.IsEmpty() && cell.Rank == AceRank) {
            ChooseAce(*tag);
        } else {
            ShowMessage(QStringLiteral("Kies een Aas"));
        }
        return;
    }
    if (MarkActive[0]) {
        const int selIdx = GapIndex(Game, MarkPlaces[0]);
        const int clickIdx = GapIndex(Game, clicked);
        ClearHintSlots();
        if (selIdx == -1 && clickIdx == -1) {
            ClearMark(0);
            if (SamePlace(clicked, MarkPlaces[0])) return;
            MarkPlaces[0] = clicked;
            SetMark(0);
        } else if (selIdx != -1 && clickIdx != -1) {
            ClearMark(0);
            if (clickIdx == selIdx) return;
            MarkPlaces[0] = clicked;
            SetMark(0);
        } else if (selIdx != -1) {
            const int i = FindTarget(Game, clicked, MarkPlaces[0]);
            ClearMark(0);
            if (i >= 0) {
                MoveCard(clicked, i);
                UpdateScore();
            } else {
                MarkPlaces[0] = clicked;
                SetMark(0);
            }
        } else {
            const int i = FindTarget(Game, MarkPlaces[0], clicked);
            ClearMark(0);
            if (i >= 0) {
                MoveCard(MarkPlaces[0], i);
                UpdateScore();
            } else {
                MarkPlaces[0] = clicked;
                SetMark(0);
            }
        }
        return;
    }
    ClearHintSlots();
    MarkPlaces[0] = clicked;
    if (cell.IsEmpty()) ShowFrom(clicked.Col, clicked.Row);
    SetMark(0);
}

void TFormVelmora::MoveCard(TPlace cardPlace, int gapIdx) {
    // The history makes the move in the model and keeps the table as it was, so that the
    // move can be taken back.
    const TPlace target = Game.Gaps[gapIdx];
    if (History.MakeMove(Game, TableLook(), TMove{cardPlace, target}) < 0) throw ERangeError();
    Record.Moves.push_back({cardPlace, target});
    Record.Cards.push_back(Game.Cell(target));
    SlideCard([&] {
        PaintCell(target, Game.Cell(target));
        MakeGap(cardPlace);
    });
    UpdatePlayAids();
    CountDealMove();
    // Told once: a game of more moves than a position holds is neither kept at closing nor
    // copied.
    if (Record.Moves.size() > MaxRecordMoves && !TooLongTold_ && !Replaying_) {
        TooLongTold_ = true;
        ShowMessage(AidTexts.TooLongToKeep.arg(MaxRecordMoves));
    }
}

void TFormVelmora::UpdateScore() {
    // The record goes under the number of the game on the table; a random game (0) has none.
    const std::int32_t n = GameOnTable();
    const TScore score = Score(Game);
    for (int i = 0; i < 8; ++i)
        Table.PaintGapState(Game.Gaps[i], score.Blocked[static_cast<std::size_t>(i)]);
    for (int row = 0; row < RowCount; ++row)
        Table.PaintInPlace(row, score.Runs[static_cast<std::size_t>(row)]);
    ShowScore(score);
    if (!score.Over) return;

    ShowMessage(
        QStringLiteral("Het spel is ten einde\rU kunt geen kaart meer verplaatsen\rU heeft ") +
        QString::number(score.Points) + QStringLiteral(" punten"));
    if (score.Points == 100) Celebrate();
    CountDealEnd(score.Points);
    // A game started from a pasted position is not the player's play from its deal.
    if (n <= 0 || Replaying_ || PastedGame_) return;
    RecordResult(PlayerName, n, score.Points);
}

void TFormVelmora::ShowScore(const TScore& score) {
    LabelPoints->SetCaption(QString::number(score.Points));
    LabelFree->SetCaption(QString::number(score.Free));
}

void TFormVelmora::ColourHints() {
    for (int row = 0; row < RowCount; ++row) {
        for (int col = 0; col < ColCount; ++col) {
            TCell& x = Game.Board[col][row];
            const THint hint = HintOf(Game, col, row);
            Table.PaintHint(TPlace::At(col, row), hint);
            if (hint == THint::Favourable) x.State = StateFavourable;
            if (hint == THint::Dangerous) x.State = StateDangerous;
        }
    }
}

}  // namespace velmora
