// The deals counted for the statistics, in one place: the first move, the end of a game, a
// deal left unfinished; and the statistics dialog.
#include "shell/VelmoraU.h"
#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "shell/StatisticsU.h"

namespace velmora {

void TFormVelmora::WriteDealCount(const std::function<void()>& write) {
    if (Closed_) {
        write();
        return;
    }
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
    if (DealCount_ != TDealCount::Played) return;
    DealCount_ = TDealCount::Ended;
    WriteDealCount(
        [&] { RecordDealEnded(PlayerName, DealGame_, DealStartPoints_, points, points == 100); });
}

void TFormVelmora::CountDealLeft() {
    const TDealCount count = DealCount_;
    DealCount_ = TDealCount::None;
    if (count != TDealCount::Played) return;
    const std::int32_t points = Score(Game).Points;
    WriteDealCount(
        [&] { RecordDealEnded(PlayerName, DealGame_, DealStartPoints_, points, false); });
}

void TFormVelmora::StatisticsClick() {
    StopHint();
    TStatisticsForm form(this);
    form.exec();
}

}  // namespace velmora
