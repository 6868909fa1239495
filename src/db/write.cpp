#include "db/write.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

namespace db {
namespace {

// Asks write.stored on a freshly opened connection; nullopt when the server cannot tell.
std::optional<bool> lookUp(const Write &write, const QSqlDatabase &conn) {
    if (!write.stored || !reopen(conn))
        return std::nullopt;
    try {
        return write.stored(conn);
    } catch (const Error &) {
        return std::nullopt;
    }
}

WriteOutcome outcome(WriteState state, std::optional<Error> error = std::nullopt) {
    return WriteOutcome{state, std::move(error)};
}

// Sleeps a short random time before the next attempt, growing with the attempts; false when the
// pause would leave the budget.
bool pauseBeforeRetry(int attempt, const QElapsedTimer &clock) {
    const int ceiling = qMin(50 * attempt, 500);
    const int pause = 10 + static_cast<int>(QRandomGenerator::global()->bounded(ceiling));
    if (clock.elapsed() + pause >= kWriteBudgetMs)
        return false;
    QThread::msleep(static_cast<unsigned long>(pause));
    return true;
}

} // namespace

WriteOutcome runWrite(const Write &write, const QSqlDatabase &conn) {
    QElapsedTimer clock;
    clock.start();
    if (write.resolveFirst) {
        const std::optional<bool> known = lookUp(write, conn);
        if (!known)
            return outcome(WriteState::Unknown, Error(kConnectionMessage, Error::ServerGone));
        if (*known)
            return outcome(WriteState::Stored);
    }
    for (int attempt = 1;; ++attempt) {
        bool commitSent = false;
        try {
            Transaction transaction(conn);
            Q_ASSERT(transaction.isOutermost());
            if (!write.body(conn))
                return outcome(WriteState::NotStored); // the guard rolls back
            commitSent = true;
            transaction.commit();
            return outcome(WriteState::Stored);
        } catch (const Error &e) {
            // The guard has rolled back what the server had not already.
            if (e.isDeadlock() && pauseBeforeRetry(attempt, clock))
                continue;
            if (e.isConnectionFailure() && commitSent) {
                const std::optional<bool> known = lookUp(write, conn);
                if (!known)
                    return outcome(WriteState::Unknown, e);
                return *known ? outcome(WriteState::Stored) : outcome(WriteState::NotStored, e);
            }
            return outcome(WriteState::NotStored, e);
        }
    }
}

} // namespace db
