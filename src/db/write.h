#pragma once

#include "db/gateway.h"
#include "db/sql.h"

#include <QSqlDatabase>

#include <functional>
#include <optional>

// The one way the program writes: every save, sale, cancellation, transfer and session stamp
// runs through runWrite(), which owns the transaction, retries what the server rolled back,
// and finds out what became of a write whose COMMIT reply was lost.
namespace db {

enum class WriteState {
    Stored,    // committed
    NotStored, // nothing of it is stored
    Unknown,   // COMMIT was sent, its reply was lost, and the server could not be asked since
};

struct [[nodiscard]] WriteOutcome {
    WriteState state = WriteState::NotStored;
    // The server's error behind NotStored or Unknown; empty when the body declined to write.
    std::optional<Error> error;

    bool stored() const { return state == WriteState::Stored; }
    bool unknown() const { return state == WriteState::Unknown; }
    // Not stored because the body found a reason of its own (a changed row, a low balance).
    bool refused() const { return state == WriteState::NotStored && !error; }
};

struct Write {
    // The transaction's statements, on conn, inside one transaction the runner opened. Throws
    // Error; returns false to write nothing (the caller keeps its own reason). It may run more
    // than once, so it reads again whatever it checks (a balance, a loaded row) and keeps no
    // state of an earlier run except the keys it means to reuse.
    std::function<bool(const QSqlDatabase &conn)> body;
    // Whether the write is stored, looked up by its key on a fresh connection after a lost
    // COMMIT reply (and before writing, with resolveFirst). Throws Error when it cannot tell.
    std::function<bool(const QSqlDatabase &conn)> stored;
    // An earlier attempt ended Unknown: look it up first, and write only when it is not stored.
    bool resolveFirst = false;
};

// All attempts of one write, conflicts retried included, end within this budget.
inline constexpr int kWriteBudgetMs = 10'000;

// Runs the write in one transaction on conn (never inside another transaction).
// - Deadlock or certification conflict (1213), in the body or at COMMIT: rolled back and run
//   again after a short random pause while the budget lasts; then NotStored with the error.
// - Lock wait timeout (1205): rolled back whole, NotStored, no retry.
// - Connection failure before COMMIT was sent: NotStored. After it was sent: the connection is
//   opened anew and write.stored asked; Stored or NotStored by its answer, Unknown without one.
// - Any other error: rolled back, NotStored with the error.
[[nodiscard]] WriteOutcome runWrite(const Write &write,
                                    const QSqlDatabase &conn = sessionConnection());

} // namespace db
