#pragma once

#include "db/gateway.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

// Statements that return no rows, with bound values only: every value goes in as a "?"
// placeholder; the transaction guard.
namespace db {

// A failed statement, carrying the server's own text and error number.
class Error : public std::runtime_error {
public:
    // Server error numbers the program acts on.
    static constexpr int DuplicateKey = 1062;
    static constexpr int ServerGone = 2006; // also "not connected"
    static constexpr int ServerLost = 2013;
    // The server rolled the whole transaction back: a deadlock, or on a cluster a write set
    // that lost certification to another node's commit.
    static constexpr int Deadlock = 1213;
    // A row lock was not granted in time; the server rolled back the statement only.
    static constexpr int LockWaitTimeout = 1205;
    // A cluster node outside the primary component, or not ready: it takes no statements.
    static constexpr int NodeNotReady = 1047;

    explicit Error(const QString &text, int number = 0);
    QString text() const { return text_; }
    int number() const { return number_; }

    bool isDuplicate() const { return number_ == DuplicateKey; }
    // The key a duplicate hit, as the server names it ("PRIMARY", "uq_user_alias"); empty
    // for other errors.
    QString duplicateKey() const;
    // The connection broke (or was never there): the statement's outcome may be unknown.
    bool isConnectionFailure() const;
    bool isDeadlock() const { return number_ == Deadlock; }
    bool isLockWaitTimeout() const { return number_ == LockWaitTimeout; }
    // The server behind the connection stopped serving: the link broke, or a cluster node
    // refuses statements.
    bool isNodeUnavailable() const { return isConnectionFailure() || number_ == NodeNotReady; }

private:
    QString text_;
    int number_;
};

// The error of a failed Qt SQL call, with the server's number where it gave one.
Error errorOf(const QSqlError &error);
// Thrown where a statement needs the connection and it is not open.
Error notConnected();

// Executes a statement that returns no rows; throws Error. Returns the rows affected. Rows
// are read through db::Reader (db/reader.h), the one read path.
int exec(const QString &sql, const QVariantList &values = {},
         const QSqlDatabase &conn = sessionConnection());

// A statement run many times in one write: prepared once, executed with new values.
class Prepared {
public:
    explicit Prepared(const QString &sql, const QSqlDatabase &conn = sessionConnection());
    // Throws Error; returns the rows affected.
    int exec(const QVariantList &values);

private:
    QSqlQuery query_;
};

// One write made of several statements: rolls back unless commit() was reached.
//
// Guards nest: a guard opened while another is open on the same connection joins it (no second
// BEGIN, which would commit the outer work). An inner guard left without commit (an exception
// passing through) dooms the whole transaction: the outermost guard then rolls back, and its
// commit() throws instead of storing half of the work.
class Transaction {
public:
    // begin: the statement that opens the transaction when this guard is the outermost; the
    // driver's own when empty.
    explicit Transaction(const QSqlDatabase &conn = sessionConnection(),
                         const QString &begin = QString());
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit(); // throws Error
    bool isOutermost() const { return outermost_; }

private:
    QSqlDatabase conn_;
    bool outermost_ = false;
    bool done_ = false;
};

// A guard of this thread is open on the connection.
bool inTransaction(const QSqlDatabase &conn);
// Forgets the open guards of a connection that was closed or opened anew.
void resetTransactionState(const QString &connectionName);

} // namespace db
