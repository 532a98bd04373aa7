// The hint search off the window's thread: one search at a time on the thread pool; a new
// one, Cancel or the end of the window stops the one before, and what a stopped search finds
// never reaches the window.
#pragma once

#include <QFutureWatcher>
#include <QList>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

#include "engine/Model.h"
#include "solver/Hint.h"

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

private:
    TFinished Finished_;
    std::shared_ptr<std::atomic<bool>> Cancel_;
    quint64 Generation_ = 0;
    bool Running_ = false;
    QList<QFutureWatcher<THintResult>*> Watchers_;
};

}  // namespace velmora
