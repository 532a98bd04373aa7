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

void THintSearch::Start(const TGame& table, TKind kind, const THintBudget& budget,
                        const TKeySet& passed) {
    Cancel();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    Cancel_ = cancel;
    Running_ = true;
    const quint64 generation = Generation_;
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
        if (Finished_) Finished_(table, kind, result);
    });
    watcher->setFuture(QtConcurrent::run([table, budget, cancel, passed] {
        // A table the search cannot read (it would have to be damaged) gives no answer, and
        // the error is shown on the window's thread.
        try {
            return FindHint(table, budget, cancel.get(), passed);
        } catch (const std::exception& e) {
            THintResult failed;
            failed.Error = e.what();
            return failed;
        }
    }));
}

}  // namespace velmora
