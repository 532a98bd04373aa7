// The deals counted for the statistics, in one place: the first move, the end of a game, a
// deal left unfinished; and the statistics dialog.
#include "shell/VelmoraU.h"
#include "profile/SettingsFile.h"
#include "shell/Globals.h"
#include "shell/Messages.h"
#include "shell/StatisticsU.h"

namespace velmora {

void TFormVelmora::WriteDealCount(const std::function<void()>& write, bool closing) {
    // At the end of a run the closing's own guard tells a refusal, in a box or on standard
    // error when nobody is there to answer one.
    if (closing) {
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

void TFormVelmora::CountDealLeft(bool closing) {
    if (DealCount_ != TDealCount::Played) return;
    // Counted as ended: should the window stay (a logout cancelled), the deal played on
    // counts no more.
    DealCount_ = TDealCount::Ended;
    const std::int32_t points = Score(Game).Points;
    WriteDealCount([&] { RecordDealEnded(PlayerName, DealGame_, DealStartPoints_, points, false); },
                   closing);
}

void TFormVelmora::CountNewDeal() {
    CountDealLeft();
    DealCount_ = TDealCount::None;
    DealRecordsNothing_ = false;
}

void TFormVelmora::CountNothingMore() {
    CountDealLeft();
    DealCount_ = TDealCount::Ended;
    DealRecordsNothing_ = true;
}

void TFormVelmora::StatisticsClick() {
    StopHint();
    TStatisticsForm form(this);
    form.exec();
}

}  // namespace velmora
