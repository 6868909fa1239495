#include "transfers/balancerecalc.h"

#include "db/gateway.h"
#include "db/write.h"
#include "transfers/transfer.h"

#include <QPromise>
#include <QThreadPool>

#include <atomic>
#include <memory>
#include <utility>

namespace transfers {

std::optional<db::Error> recomputeBalances(const QSqlDatabase &conn) {
    db::Write write;
    write.body = [](const QSqlDatabase &c) {
        db::exec(recalcSql(), {}, c);
        return true;
    };
    // No lookup: a run whose reply was lost counts as not done. Its marks are then still set
    // (or it did its work), and the next run recomputes what is left.
    const db::WriteOutcome out = db::runWrite(write, conn);
    if (out.stored())
        return std::nullopt;
    return out.error.value_or(db::Error(db::kConnectionMessage, db::Error::ServerGone));
}

namespace {

// One run on the calling (pool) thread, on a connection that lives only as long as the run.
std::pair<bool, QString> runOnce() {
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("hitungsaldo-%1").arg(++serial);
    std::pair<bool, QString> result{false, db::kConnectionMessage};
    if (db::openNamedConnection(name) == db::StateOpen) {
        const std::optional<db::Error> failure =
            recomputeBalances(QSqlDatabase::database(name, false));
        result = {!failure, failure ? failure->text() : QString()};
    }
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    db::resetTransactionState(name);
    return result;
}

} // namespace

BalanceRecalc::BalanceRecalc(QObject *parent)
    : QObject(parent) {
    connect(&watcher_, &QFutureWatcher<Ended>::finished, this, &BalanceRecalc::ended);
}

// The watcher lets go of a run still going; the run needs nothing of this object.
BalanceRecalc::~BalanceRecalc() = default;

void BalanceRecalc::request() {
    if (running_) {
        again_ = true;
        return;
    }
    running_ = true;
    start();
}

void BalanceRecalc::start() {
    auto promise = std::make_shared<QPromise<Ended>>();
    watcher_.setFuture(promise->future());
    promise->start();
    // The global pool is waited for when the application object goes, so a run is never cut
    // off by an ordinary exit.
    QThreadPool::globalInstance()->start([promise] {
        const auto [ok, reason] = runOnce();
        promise->addResult(Ended{ok, reason});
        promise->finish();
    });
}

void BalanceRecalc::ended() {
    const QFuture<Ended> future = watcher_.future();
    const Ended e =
        future.resultCount() > 0 ? future.result() : Ended{false, db::kConnectionMessage};
    if (again_) {
        // Postings stored during the run may have been missed by it: one more run takes them,
        // and only its end is told: it covers whatever this run failed to do.
        again_ = false;
        start();
        return;
    }
    running_ = false;
    emit finished(e.ok, e.reason);
}

} // namespace transfers
