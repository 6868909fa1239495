/*
 * Runs statements that return no rows and guards multi-statement writes with nestable
 * transactions. Qt SQL failures become db::Error through errorOf(), which prefers the server's own
 * text and numeric code. exec() and Prepared throw that Error, or notConnected() when the
 * connection is closed. Each Transaction guard shares one TransactionState per connection name and
 * thread. The outermost guard begins the transaction, and inner guards only count depth. A guard
 * left without commit() marks the shared state doomed, so the outermost commit() throws and its
 * destructor rolls back.
 */
#include "db/sql.h"

#include <QHash>
#include <QSqlError>

namespace db {
namespace {

QString errorText(const QSqlError &error) {
    // The server's text is preferred; the driver's text is used only when the server gave none.
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
}

// depth counts the guards open on one connection, and doomed records that one of them ended
// without commit().
struct TransactionState {
    int depth = 0;
    bool doomed = false;
};

// Per thread, as connections are: a connection is used only by the thread that opened it.
QHash<QString, TransactionState> &transactionStates() {
    static thread_local QHash<QString, TransactionState> states;
    return states;
}

bool run(QSqlQuery &q, const QString &sql, const QVariantList &values) {
    // Forward-only: rows are read through db::Reader, so this query never needs to scroll back.
    q.setForwardOnly(true);
    if (values.isEmpty())
        return q.exec(sql); // unprepared: also right for CALL of a procedure
    if (!q.prepare(sql))
        return false;
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec();
}

} // namespace

Error::Error(const QString &text, int number)
    : std::runtime_error(text.toStdString())
    , text_(text)
    , number_(number) {}

QString Error::duplicateKey() const {
    if (!isDuplicate())
        return {};
    // "Duplicate entry '003' for key 'PRIMARY'": the key is the last quoted name.
    const QString marker = QStringLiteral("for key '");
    const qsizetype at = text_.lastIndexOf(marker);
    if (at < 0)
        return {};
    const qsizetype from = at + marker.size();
    // With no closing quote after the marker, mid() runs to the end of the text.
    const qsizetype to = text_.indexOf(QLatin1Char('\''), from);
    return text_.mid(from, to < 0 ? -1 : to - from);
}

bool Error::isConnectionFailure() const {
    // Client errors: cannot connect (2002, 2003), gone (2006), lost (2013), broken pipe (2055),
    // and on a TLS link its end or a read timeout (2026, "TLS/SSL error: unexpected eof...").
    switch (number_) {
    case 2002:
    case 2003:
    case ServerGone:
    case ServerLost:
    case 2026:
    case 2055:
        return true;
    default:
        return false;
    }
}

Error errorOf(const QSqlError &error) {
    bool ok = false;
    // A code that is empty or not a number becomes 0, which matches none of the Error constants.
    const int number = error.nativeErrorCode().toInt(&ok);
    return Error(errorText(error), ok ? number : 0);
}

Error notConnected() {
    return Error(QStringLiteral("Tidak terhubung ke server"), Error::ServerGone);
}

int exec(const QString &sql, const QVariantList &values, const QSqlDatabase &conn) {
    QSqlQuery q(conn);
    if (!conn.isOpen())
        throw notConnected();
    if (!run(q, sql, values))
        throw errorOf(q.lastError());
    return q.numRowsAffected();
}

Prepared::Prepared(const QString &sql, const QSqlDatabase &conn)
    : query_(conn) {
    if (!conn.isOpen())
        throw notConnected();
    if (!query_.prepare(sql))
        throw errorOf(query_.lastError());
}

int Prepared::exec(const QVariantList &values) {
    // Values bind by position, index i to the i-th "?", so reusing the query replaces the earlier
    // run's values.
    for (int i = 0; i < values.size(); ++i)
        query_.bindValue(i, values.at(i));
    if (!query_.exec())
        throw errorOf(query_.lastError());
    return query_.numRowsAffected();
}

Transaction::Transaction(const QSqlDatabase &conn, const QString &begin)
    : conn_(conn) {
    if (!conn_.isOpen())
        throw notConnected();
    TransactionState &state = transactionStates()[conn_.connectionName()];
    // Only the first guard on the connection opens the transaction; a second BEGIN would commit
    // the outer work.
    if (state.depth == 0) {
        if (!begin.isEmpty())
            exec(begin, {}, conn_);
        else if (!conn_.transaction())
            throw errorOf(conn_.lastError());
        // Clears a doom left by the previous transaction on this connection, which the rollback
        // has already ended.
        state.doomed = false;
        outermost_ = true;
    }
    ++state.depth;
}

Transaction::~Transaction() {
    auto it = transactionStates().find(conn_.connectionName());
    // A missing entry or depth 0 means resetTransactionState() ran while this guard was open, so
    // there is nothing left to count or roll back.
    if (it == transactionStates().end() || it->depth == 0)
        return; // the connection was opened anew meanwhile: its old transaction is gone
    if (!done_)
        it->doomed = true;
    --it->depth;
    // Example: an outer guard sets depth 0→1 and an inner guard 1→2. The inner guard is left by an
    // exception, dooms the state and sets depth 2→1. The outer commit() then throws, and its
    // destructor sets depth 1→0 and rolls back here.
    if (outermost_ && !done_)
        conn_.rollback();
}

void Transaction::commit() {
    if (done_)
        return;
    // The doom is checked before the outermost test, so an inner commit() also throws once a
    // sibling guard failed.
    const TransactionState state = transactionStates().value(conn_.connectionName());
    if (state.doomed)
        throw Error(QStringLiteral("Transaksi dibatalkan: sebagian perubahan gagal."));
    if (!outermost_) {
        done_ = true; // the outermost guard decides
        return;
    }
    if (!conn_.commit())
        throw errorOf(conn_.lastError());
    done_ = true;
}

bool inTransaction(const QSqlDatabase &conn) {
    return transactionStates().value(conn.connectionName()).depth > 0;
}

void resetTransactionState(const QString &connectionName) {
    transactionStates().remove(connectionName);
}

} // namespace db
