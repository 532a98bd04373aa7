// Positions, an addition: the record of the game in play copied to the
// clipboard, a record pasted from it and played on, and the game in play kept when the
// window closes and continued later. A record is replayed through the window's own routines
// (ChooseAce, MoveCard, UpdateScore), so the table, its colours and the history for taking
// moves back are those of the same clicks made just now.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include <optional>
#include <variant>

#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "profile/SettingsFile.h"
#include "profile/Statistics.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "shell/VelmoraU.h"

namespace velmora {

namespace {

// The points of a record's table after its first move; none when it has no move or that move
// cannot be made.
std::optional<std::int32_t> FirstMovePoints(const TPlayRecord& record) {
    if (record.Moves.empty()) return std::nullopt;
    TPlayRecord first = record;
    first.Moves.resize(1);
    first.Cards.resize(1);
    const auto atFirst = ReplayRecord(first);
    const TGame* game = std::get_if<TGame>(&atFirst);
    if (game == nullptr) return std::nullopt;
    return Score(*game).Points;
}

}  // namespace

void TFormVelmora::BuildPositionItems() {
    MenuItemThisGame->addSeparator();
    MenuItemT_ContinuePosition =
        AddGameItem("MenuItemT_ContinuePosition", {}, &TFormVelmora::ContinuePositionClick);
    MenuItemT_CopyPosition =
        AddGameItem("MenuItemT_CopyPosition", {QKeySequence(Qt::CTRL | Qt::Key_C)},
                    &TFormVelmora::CopyPositionClick);
    MenuItemT_PastePosition =
        AddGameItem("MenuItemT_PastePosition", {QKeySequence(Qt::CTRL | Qt::Key_V)},
                    &TFormVelmora::PastePositionClick);
    RunGuarded(
        [&] { MenuItemT_ContinuePosition->setEnabled(!ReadStoredPosition(PlayerName).empty()); });
    ApplyPositionTexts();
}

void TFormVelmora::ApplyPositionTexts() {
    if (MenuItemT_ContinuePosition == nullptr) return;  // the texts are set before they are made
    MenuItemT_ContinuePosition->setText(AidTexts.ContinuePosition);
    MenuItemT_CopyPosition->setText(AidTexts.CopyPosition);
    MenuItemT_PastePosition->setText(AidTexts.PastePosition);
}

void TFormVelmora::CopyPositionClick() {
    // A record no reader takes is not handed on.
    if (Record.Moves.size() > MaxRecordMoves) {
        ShowMessage(AidTexts.TooLongToKeep.arg(MaxRecordMoves));
        return;
    }
    QApplication::clipboard()->setText(QString::fromStdString(PlayRecordText(Record)));
}

void TFormVelmora::PastePositionClick() {
    // The formats first: an owner of the clipboard that does not answer gives none, and then
    // the text is not asked for as well (each question waits for it in vain).
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (mime == nullptr || mime->formats().isEmpty()) {
        ShowMessage(AidTexts.NoClipboard);
        return;
    }
    if (!mime->hasText()) {
        ShowMessage(AidTexts.NoClipboardText);
        return;
    }
    // A text that does not come (its owner answered the formats, then no more) reads as
    // empty: nothing was given, which is no fault of a text.
    const QString text = mime->text();
    if (text.isEmpty()) {
        ShowMessage(AidTexts.NoClipboard);
        return;
    }
    PastePosition(text.toStdString());
}

bool TFormVelmora::PastePosition(const std::string& text, TPositionSource source) {
    if (text.size() > MaxPositionText) {
        ShowMessage(AidTexts.NotAPosition.arg(QStringLiteral("more than 1 MiB of text")));
        return false;
    }
    if (!PlayPosition(text, source)) return false;
    ShowMessage(source == TPositionSource::Opened ? AidTexts.Opened : AidTexts.Pasted);
    return true;
}

void TFormVelmora::ContinuePositionClick() {
    const TStoredPosition kept = ReadKeptPosition(OpenSettings().Snapshot(), PlayerName);
    // Another copy of the game may have taken it meanwhile.
    if (kept.Text.empty()) {
        MenuItemT_ContinuePosition->setEnabled(false);
        return;
    }
    // The deal on the table that is the kept one played on is not left for it: it goes on
    // from where it was kept.
    if (KeptText_ && *KeptText_ == kept.Text) DealCount_ = TDealCount::None;
    // The position stays stored: the next close of the window keeps the table in play then,
    // and the end of this game removes it.
    if (!PlayPosition(kept.Text, TPositionSource::Continued)) return;
    KeptText_ = kept.Text;
    PastedGame_ = kept.Pasted;
    // A deal counted as played and kept before its end goes on counting: its end, when it
    // comes, is its one end.
    if (!kept.DealInPlay || kept.Pasted) return;
    // The table is the record replayed: only the points after its first move are not known.
    if (const std::optional<std::int32_t> first = FirstMovePoints(Record)) {
        DealCount_ = TDealCount::Played;
        DealGame_ = GameOnTable();
        DealStartPoints_ = *first;
        // A kept table that a hand made over: its end is here.
        if (Score(Game).Over) CountDealEnd(Score(Game).Points);
    }
}

bool TFormVelmora::PlayPosition(const std::string& text, TPositionSource source) {
    StopHint();
    // The whole record is read and made through the engine first, so that a text that is no
    // position leaves the table in play as it was.
    const auto read = ReadPlayRecord(text);
    const auto* record = std::get_if<TPlayRecord>(&read);
    const auto played = record ? ReplayRecord(*record) : std::variant<TGame, std::string>();
    const std::string* error =
        record ? std::get_if<std::string>(&played) : std::get_if<std::string>(&read);
    if (error) {
        ShowMessage(error->find(TooManyMovesText) != std::string::npos
                        ? AidTexts.TooManyMoves.arg(MaxRecordMoves)
                        : AidTexts.NotAPosition.arg(QString::fromStdString(*error)));
        return false;
    }
    // A game in progress is not replaced unasked: a paste cannot be taken back.
    if (source != TPositionSource::Continued && !Record.Moves.empty() && !Score(Game).Over &&
        !AskYesNo(source == TPositionSource::Opened ? AidTexts.OpenOver : AidTexts.PasteOver))
        return false;
    NewGame(record->Game, record->Table ? &*record->Table : nullptr);
    // Moves made by the replay are not made here: they count in no statistics and earn no
    // best score. A pasted game counts nothing whatever is played after it; a continued one
    // counts as its kept position says (ContinuePositionClick).
    DealCount_ = TDealCount::Ended;
    PastedGame_ = source != TPositionSource::Continued;
    struct TReplaying {
        bool& Flag;
        explicit TReplaying(bool& flag) : Flag(flag) { Flag = true; }
        ~TReplaying() { Flag = false; }
    } replaying(Replaying_);
    for (const TPlayedAce& ace : record->Aces) ChooseAce(TagOf(ace.Place));
    for (const TMove& move : record->Moves) {
        const int gapIdx = FindTarget(Game, move.From, move.To);
        if (gapIdx < 0) throw ERangeError();  // the replay above made this very move
        MoveCard(move.From, gapIdx);
        UpdateScore();
    }
    return true;
}

void TFormVelmora::CountKeptLeft(TProfileEdit& file, const TStoredPosition& kept) {
    if (!kept.DealInPlay || kept.Pasted) return;
    const auto read = ReadPlayRecord(kept.Text);
    const auto* record = std::get_if<TPlayRecord>(&read);
    if (record == nullptr) return;  // a hand spoilt it: its game is not known
    const std::optional<std::int32_t> first = FirstMovePoints(*record);
    if (!first) return;
    const auto atLast = ReplayRecord(*record);
    const TGame* last = std::get_if<TGame>(&atLast);
    if (last == nullptr) return;
    CountDealEnded(file, PlayerName.toStdString(), record->Game, *first, Score(*last).Points,
                   false);
}

void TFormVelmora::KeepGameInPlay(TProfileEdit& file) {
    const TStoredPosition kept = ReadKeptPosition(file, PlayerName);
    // Whether the table is the kept game played on (continued, or kept by a closing that the
    // window outlived), and not another copy's since.
    const bool tableKept = KeptText_ && !kept.Text.empty() && *KeptText_ == kept.Text;
    // A game in progress has a move made after the ace column and is not over. A table at
    // the deal or at the aces replaces nothing, so that a start followed by a close never
    // loses the game kept before.
    if (Record.Moves.empty() || Score(Game).Over) {
        // A kept game goes when that game itself ends (and its end removed it already, unless
        // that write was refused).
        if (tableKept && Score(Game).Over && !Record.Moves.empty()) {
            StorePosition(file, PlayerName, TStoredPosition{});
            KeptText_.reset();
        } else {
            MoveOldPosition(file, PlayerName);
        }
        // A deal played and taken back to its ace column, not kept, is left.
        if (!tableKept) CountDealLeftIn(file);
        return;
    }
    // The kept game of another deal is left for this one: its one end is here, not won.
    if (!tableKept) CountKeptLeft(file, kept);
    const TStoredPosition now{PlayRecordText(Record), DealCount_ == TDealCount::Played,
                              PastedGame_};
    if (Record.Moves.size() > MaxRecordMoves || !StorePosition(file, PlayerName, now)) {
        // Too long to keep (the player was told when it grew so): nothing is kept, and the
        // deal is left.
        StorePosition(file, PlayerName, TStoredPosition{});
        KeptText_.reset();
        CountDealLeftIn(file);
        return;
    }
    // Kept, the deal is not left: it counts at its real end, continued. A window that stays
    // (a logout cancelled) plays on the kept game.
    KeptText_ = ReadKeptPosition(file, PlayerName).Text;
}

}  // namespace velmora
