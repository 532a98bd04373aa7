// The hint search off the window's thread: one search at a time on the thread pool (which
// runs it on every core); a new one, Cancel or the end of the window stops the one before,
// and what a stopped search finds never reaches the window. "Can it still be won?" asked
// again on a table it left undecided searches on from where it stopped, for twice as long.
#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "engine/Model.h"
#include "solver/Hint.h"
#include "solver/HintRun.h"

namespace velmora {

class THintSearch : public QObject {
    Q_OBJECT
public:
    enum class TKind { Hint, CanWin };
    // Called on the window's thread with the table searched and what was found.
    using TFinished = std::function<void(const TGame& table, TKind kind, const THintResult&)>;

    explicit THintSearch(QObject* parent = nullptr);
    ~THintSearch() override;  // stops the search and waits for its thread to let go

    void SetFinished(TFinished finished) { Finished_ = std::move(finished); }
    // passed: the keys of the tables the game has been through, which a hint avoids.
    void Start(const TGame& table, TKind kind, const THintBudget& budget,
               const TKeySet& passed = {});
    void Cancel();
    bool Running() const { return Running_; }
    // The seconds the next CanWin on table would search: twice the last search's when that
    // one (a hint or CanWin) left the same table undecided, else the budget's.
    double NextSeconds(const TGame& table, const THintBudget& budget) const;

private:
    // What is kept of the last undecided search: its table, how long it searched and, after
    // CanWin, the search itself to go on with.
    struct TKept {
        TGame Table;
        double Seconds = 0;
        std::uint64_t States = 0;    // the budget of tables it had
        std::uint64_t Searched = 0;  // the tables it reached, all presses together
        std::shared_ptr<THintRun> Run;
    };
    void Kept(const TGame& table, TKind kind, const THintResult& result, double seconds,
              std::uint64_t states, std::shared_ptr<THintRun> run);
    bool KeptFor(const TGame& table) const;

    std::optional<TKept> Kept_;
    TFinished Finished_;
    std::shared_ptr<std::atomic<bool>> Cancel_;
    quint64 Generation_ = 0;
    bool Running_ = false;
    QList<QFutureWatcher<THintResult>*> Watchers_;
};

}  // namespace velmora
