// The hint search on the thread pool.
#include "shell/HintSearch.h"

#include <QtConcurrent/QtConcurrentRun>

namespace velmora {

THintSearch::THintSearch(QObject* parent) : QObject(parent) {}

THintSearch::~THintSearch() {
    Cancel();
    for (QFutureWatcher<THintResult>* w : Watchers_) w->waitForFinished();
}

void THintSearch::Cancel() {
    if (Cancel_) Cancel_->store(true);
    Cancel_.reset();
    ++Generation_;
    Running_ = false;
}

bool THintSearch::KeptFor(const TGame& table) const {
    return Kept_ && SameTable(Kept_->Table, table);
}

double THintSearch::NextSeconds(const TGame& table, const THintBudget& budget) const {
    return KeptFor(table) ? 2 * Kept_->Seconds : budget.Seconds;
}

void THintSearch::Kept(const TGame& table, TKind kind, const THintResult& result, double seconds,
                       std::uint64_t states, std::shared_ptr<THintRun> run) {
    if (result.Verdict != TVerdict::Unknown || !result.Error.empty()) {
        Kept_.reset();
        return;
    }
    // A hint's search avoids the tables passed, so CanWin cannot go on with it; it only
    // searches twice as long.
    Kept_ = TKept{table, seconds, states, result.States,
                  kind == TKind::CanWin ? std::move(run) : nullptr};
}

void THintSearch::Start(const TGame& table, TKind kind, const THintBudget& budget,
                        const TKeySet& passed) {
    Cancel();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    Cancel_ = cancel;
    Running_ = true;
    const quint64 generation = Generation_;
    double seconds = budget.Seconds;
    std::uint64_t states = budget.MaxStates;
    std::shared_ptr<THintRun> run;
    if (kind == TKind::CanWin) {
        if (KeptFor(table)) {
            // Twice the last search's time (and tables) more, on from where it stopped.
            const auto add = [](std::uint64_t a, std::uint64_t b) {
                return a > UINT64_MAX - b ? UINT64_MAX : a + b;
            };
            seconds = 2 * Kept_->Seconds;
            states = add(Kept_->States, Kept_->States);
            run = Kept_->Run;
            if (run) states = add(states, Kept_->Searched);
        }
        Kept_.reset();  // its memory goes back before a new search takes its own
        if (!run) run = std::make_shared<THintRun>(table, budget.Bytes, TKeySet{});
    } else {
        Kept_.reset();
    }
    auto* watcher = new QFutureWatcher<THintResult>(this);
    Watchers_.append(watcher);
    connect(watcher, &QFutureWatcherBase::finished, this, [=, this] {
        Watchers_.removeOne(watcher);
        watcher->deleteLater();
        // A search that was stopped or overtaken by a newer one has nothing to say.
        if (generation != Generation_) return;
        Running_ = false;
        Cancel_.reset();
        const THintResult result = watcher->result();
        if (!result.Cancelled) Kept(table, kind, result, seconds, states, run);
        if (Finished_) Finished_(table, kind, result);
    });
    const unsigned threads = budget.Threads;
    THintBudget hintBudget = budget;
    watcher->setFuture(
        QtConcurrent::run([table, hintBudget, cancel, passed, run, seconds, states, threads] {
            // A table the search cannot read (it would have to be damaged) gives no answer, and
            // the error is shown on the window's thread.
            try {
                if (run) return run->Search(seconds, states, threads, cancel.get());
                return FindHint(table, hintBudget, cancel.get(), passed);
            } catch (const std::exception& e) {
                THintResult failed;
                failed.Error = e.what();
                return failed;
            }
        }));
}

}  // namespace velmora
