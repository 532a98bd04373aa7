// Positions beside the program's own commands: the record of the game in play copied to the
// clipboard, a record pasted from it and played on, and the game in play kept when the
// window closes and continued later. A record is replayed through the window's own routines
// (ChooseAce, MoveCard, UpdateScore), so the table, its colours and the history for taking
// moves back are those of the same clicks made just now.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <variant>

#include "engine/PlayRecord.h"
#include "engine/Rules.h"
#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "shell/VelmoraU.h"

namespace velmora {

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
    QApplication::clipboard()->setText(QString::fromStdString(PlayRecordText(Record)));
}

void TFormVelmora::PastePositionClick() {
    PastePosition(QApplication::clipboard()->text().toStdString());
}

bool TFormVelmora::PastePosition(const std::string& text) {
    if (text.size() > MaxPositionText) {
        ShowMessage(AidTexts.NotAPosition.arg(QStringLiteral("more than 1 MiB of text")));
        return false;
    }
    // A game in progress is left only after a question; a text that is no position gets its
    // message alone, and the game stays.
    const auto playable = [&text] {
        const auto read = ReadPlayRecord(text);
        const auto* record = std::get_if<TPlayRecord>(&read);
        return record && std::holds_alternative<TGame>(ReplayRecord(*record));
    };
    if (!Record.Moves.empty() && !Score(Game).Over && playable() &&
        !AskYesNo(AidTexts.LeaveGameInProgress))
        return false;
    return PlayPosition(text);
}

void TFormVelmora::ContinuePositionClick() {
    const std::string text = ReadStoredPosition(PlayerName);
    // Another copy of the game may have taken it meanwhile.
    if (text.empty()) {
        MenuItemT_ContinuePosition->setEnabled(false);
        return;
    }
    // The position stays stored: the next close of the window keeps the table in play then.
    PlayPosition(text);
}

bool TFormVelmora::PlayPosition(const std::string& text) {
    StopHint();
    // The whole record is read and made through the engine first, so that a text that is no
    // position leaves the table in play as it was.
    const auto read = ReadPlayRecord(text);
    const auto* record = std::get_if<TPlayRecord>(&read);
    const auto played = record ? ReplayRecord(*record) : std::variant<TGame, std::string>();
    const std::string* error =
        record ? std::get_if<std::string>(&played) : std::get_if<std::string>(&read);
    if (error) {
        ShowMessage(AidTexts.NotAPosition.arg(QString::fromStdString(*error)));
        return false;
    }
    NewGame(record->Game, record->Table ? &*record->Table : nullptr);
    // The deal continued was counted when it was left, and a pasted one was not played here
    // from its deal: neither counts in the statistics again, and neither earns a best score
    // by moves it did not make here.
    DealCount_ = TDealCount::Ended;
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

void TFormVelmora::KeepGameInPlay() {
    // A game in progress has a move made after the ace column and is not over. A table at
    // the deal or at the aces replaces nothing, so that a start followed by a close never
    // loses the game kept before.
    if (Record.Moves.empty()) return;
    if (!Score(Game).Over) {
        WriteStoredPosition(PlayerName, PlayRecordText(Record));
        return;
    }
    // A game played to its end is not in progress: when the position kept was of this deal
    // (continued, then finished), it goes; a kept position of another deal stays.
    const auto kept = ReadPlayRecord(ReadStoredPosition(PlayerName));
    const auto* record = std::get_if<TPlayRecord>(&kept);
    if (record && record->Game == Record.Game &&
        (record->Game != 0 || (record->Table && *record->Table == Game.DealtBoard)))
        WriteStoredPosition(PlayerName, std::string());
}

}  // namespace velmora
