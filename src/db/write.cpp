#include "db/write.h"

#include "db/failover.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <optional>

namespace db {
namespace {

bool isSession(const QSqlDatabase &conn) {
    return isSessionConnection(conn);
}

// A connection to a server that serves: the session moves to another node on a cluster.
bool freshConnection(const QSqlDatabase &conn) {
    return isSession(conn) ? recoverSession() : reopen(conn);
}

// Causal reads while it lives: what they read is read after every commit of the cluster.
// Switched off again however it ends.
class CausalReads {
public:
    explicit CausalReads(const QSqlDatabase &conn)
        : conn_(conn) {
        setCausalReads(conn_, true);
    }
    ~CausalReads() {
        try {
            setCausalReads(conn_, false);
        } catch (const Error &) {
            // A connection that broke is opened anew, with the setting off.
        }
    }
    CausalReads(const CausalReads &) = delete;
    CausalReads &operator=(const CausalReads &) = delete;

private:
    QSqlDatabase conn_;
};

// Asks write.stored on a fresh connection; nullopt when the server cannot tell.
std::optional<bool> lookUp(const Write &write, const QSqlDatabase &conn) {
    if (!write.stored || !freshConnection(conn))
        return std::nullopt;
    try {
        const CausalReads causal(conn);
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
    // The first action after the session's node stopped serving runs on the node that serves.
    if (isSession(conn) && sessionBroken())
        recoverSession();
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
            // The server's causal wait at BEGIN: the attempt's transaction starts after every
            // commit of the cluster is applied here, so what it checks and the keys it numbers
            // are read fresh, without a wait for each statement.
            Transaction transaction(conn, causalBegin());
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
            if (e.isNodeUnavailable()) {
                if (commitSent) {
                    const std::optional<bool> known = lookUp(write, conn);
                    if (!known)
                        return outcome(WriteState::Unknown, e);
                    return *known ? outcome(WriteState::Stored) : outcome(WriteState::NotStored, e);
                }
                // Not stored; the next action finds a node that serves.
                if (isSession(conn))
                    markSessionBroken();
            }
            return outcome(WriteState::NotStored, e);
        }
    }
}

} // namespace db
