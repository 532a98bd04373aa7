// The deals counted for the statistics, in one place: the first move, the end of a game, a
// deal left unfinished; and the statistics dialog.
#include "shell/VelmoraU.h"
#include "profile/SettingsFile.h"
#include "profile/Statistics.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "shell/StatisticsU.h"

namespace velmora {

void TFormVelmora::WriteDealCount(const std::function<void()>& write) {
    try {
        write();
    } catch (const EIniWriteError& e) {
        // Told once a run: a file that refuses every write would add a box to every deal.
        if (!DealCountRefused_) ShowError(WriteErrorText(e));
        DealCountRefused_ = true;
    } catch (const std::exception& e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void TFormVelmora::CountDealMove() {
    if (DealCount_ != TDealCount::None) return;
    // Marked first, so that a refused write is told once, not at every move.
    DealCount_ = TDealCount::Played;
    DealGame_ = GameOnTable();
    DealStartPoints_ = Score(Game).Points;
    WriteDealCount([&] { RecordDealPlayed(PlayerName, DealGame_, DealStartPoints_); });
}

void TFormVelmora::CountDealEnd(std::int32_t points) {
    // A deal ends once: its end shown again after moves taken back counts no more.
    const bool counts = DealCount_ == TDealCount::Played;
    // The kept game played on to its end is no longer in progress: it goes, with its count.
    const bool kept = KeptText_.has_value();
    if (!counts && !kept) return;
    if (counts) DealCount_ = TDealCount::Ended;
    WriteDealCount([&] {
        OpenSettings().Update([&](TProfileEdit& file) {
            if (counts)
                CountDealEnded(file, PlayerName.toStdString(), DealGame_, DealStartPoints_, points,
                               points == 100);
            if (kept && ReadKeptPosition(file, PlayerName).Text == *KeptText_)
                StorePosition(file, PlayerName, TStoredPosition{});
        });
    });
    if (kept) {
        KeptText_.reset();
        if (MenuItemT_ContinuePosition != nullptr)
            MenuItemT_ContinuePosition->setEnabled(!ReadStoredPosition(PlayerName).empty());
    }
}

void TFormVelmora::CountDealLeftIn(TProfileEdit& file) {
    if (DealCount_ != TDealCount::Played) return;
    // Counted as ended: should the window stay (a logout cancelled), the deal played on
    // counts no more.
    DealCount_ = TDealCount::Ended;
    CountDealEnded(file, PlayerName.toStdString(), DealGame_, DealStartPoints_, Score(Game).Points,
                   false);
    // The kept position of this very deal no longer waits for its end.
    if (!KeptText_) return;
    TStoredPosition kept = ReadKeptPosition(file, PlayerName);
    if (kept.Text == *KeptText_ && kept.DealInPlay) {
        kept.DealInPlay = false;
        StorePosition(file, PlayerName, kept);
        KeptText_ = ReadKeptPosition(file, PlayerName).Text;
    }
}

void TFormVelmora::CountDealLeft() {
    if (DealCount_ != TDealCount::Played) return;
    WriteDealCount(
        [&] { OpenSettings().Update([&](TProfileEdit& file) { CountDealLeftIn(file); }); });
}

void TFormVelmora::CountNewDeal() {
    CountDealLeft();
    DealCount_ = TDealCount::None;
    // The next deal is played here from its deal, and is no kept game.
    PastedGame_ = false;
    KeptText_.reset();
    TooLongTold_ = false;
}

void TFormVelmora::CountNothingMore() {
    CountDealLeft();
    DealCount_ = TDealCount::Ended;
    // Played by the program, not the player: recorded, and kept at closing, as a pasted
    // game is.
    PastedGame_ = true;
}

void TFormVelmora::StatisticsClick() {
    StopHint();
    TStatisticsForm form(this);
    form.exec();
}

}  // namespace velmora
