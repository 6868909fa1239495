/*
 * Runs SQL through the client library's prepared-statement API on the handle beneath a Qt
 * connection. Reader prepares the statement, binds the values through Parameters, executes it, and
 * binds every result column as text into a Cell. next() fetches a row and fetches again any column
 * that did not fit its buffer, and text and money convert a cell on demand. Failures are stored
 * rather than thrown, so callers loop on next() and then call throwIfFailed. On the session
 * connection, a node-unavailable error marks the session broken, and a broken session is recovered
 * before a read starts.
 */
#include "db/reader.h"

#include "db/failover.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDriver>

#include <mysql.h>

#include <algorithm>
#include <vector>

namespace db {
namespace {

// Qt names the handle's type after the struct the client library's MYSQL stands for.
bool isClientHandle(const QVariant &handle) {
    // typeName can be null, hence the check before comparing.
    const char *type = handle.typeName();
    return handle.isValid() && type &&
           (qstrcmp(type, "MYSQL*") == 0 || qstrcmp(type, "st_mysql*") == 0);
}

// The client library's handle behind a Qt connection.
MYSQL *nativeHandle(const QSqlDatabase &conn) {
    if (!conn.isOpen() || !conn.driver())
        return nullptr;
    QVariant handle = conn.driver()->handle();
    if (!isClientHandle(handle))
        return nullptr;
    // The variant holds a MYSQL pointer and data() points at that pointer, so it is dereferenced
    // once. The null return for a closed connection becomes notConnected in the constructor.
    return *static_cast<MYSQL **>(handle.data());
}

// Bound values as the client library takes them; the buffers live as long as the statement.
struct Parameters {
    // All four vectors are sized to n before any pointer into them is taken; a later resize could
    // move the elements and leave the binds pointing at old storage.
    std::vector<MYSQL_BIND> binds;
    std::vector<QByteArray> texts;
    std::vector<long long> wholes;
    std::vector<double> reals;

    explicit Parameters(const QVariantList &values) {
        const auto n = static_cast<std::size_t>(values.size());
        binds.resize(n);
        texts.resize(n);
        wholes.resize(n);
        reals.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const QVariant &v = values.at(static_cast<qsizetype>(i));
            MYSQL_BIND &b = binds[i];
            b = MYSQL_BIND{};
            // A null value is sent as SQL NULL whatever its type.
            if (v.isNull()) {
                b.buffer_type = MYSQL_TYPE_NULL;
                continue;
            }
            switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
                // Integer types, bool included as 0 or 1, go as 64-bit integers; continue skips
                // the string setup at the end of the loop.
                wholes[i] = v.toLongLong();
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = &wholes[i];
                continue;
            case QMetaType::Double:
            case QMetaType::Float:
                reals[i] = v.toDouble();
                b.buffer_type = MYSQL_TYPE_DOUBLE;
                b.buffer = &reals[i];
                continue;
            // Dates and date-times go as text in the layout the server reads for date literals.
            case QMetaType::QDate:
                texts[i] = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
                break;
            case QMetaType::QDateTime:
                texts[i] = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                break;
            // Anything else, QString included, goes as its UTF-8 text.
            default:
                texts[i] = v.toString().toUtf8();
                break;
            }
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = texts[i].data();
            // The length is the UTF-8 byte count, not the character count.
            b.buffer_length = static_cast<unsigned long>(texts[i].size());
        }
    }
};

// Holds one result column: the fixed buffer the library writes into, the full value length it
// reports, and the null and truncated flags. next() fills overflow for values that did not fit.
struct Cell {
    QByteArray buffer;
    QByteArray overflow; // a value longer than the buffer, fetched on its own
    unsigned long length = 0;
    my_bool null = 0;
    my_bool truncated = 0;

    // For a 2000-byte value in a 1024-byte buffer, length is 2000, so data() returns overflow; the
    // buffer holds only the first part.
    const char *data() const {
        return length > static_cast<unsigned long>(buffer.size()) ? overflow.constData()
                                                                  : buffer.constData();
    }
};

} // namespace

// Returns a user message when the driver is missing or its handle is not the client library's, and
// nullopt when it is usable. The connection object dies in its own block before removeDatabase,
// because Qt expects no copy of the named connection to be alive at that point.
std::optional<QString> checkDriverHandle() {
    const QString driver = QStringLiteral("QMYSQL");
    if (!QSqlDatabase::isDriverAvailable(driver))
        return QStringLiteral("Driver database QMYSQL tidak terpasang (paket libqt6sql6-mysql).");
    const QString name = QStringLiteral("driver-check");
    bool ok = false;
    {
        const QSqlDatabase probe = QSqlDatabase::addDatabase(driver, name);
        ok = probe.driver() && isClientHandle(probe.driver()->handle());
    }
    QSqlDatabase::removeDatabase(name);
    if (!ok)
        return QStringLiteral("Driver database QMYSQL tidak memberi akses ke pustaka klien "
                              "MariaDB yang dipakai program ini.");
    return std::nullopt;
}

// Owns the statement. The result binds point into cells, so both vectors are sized once in the
// constructor and never resized. names maps lowercased column names to indices.
struct Reader::Impl {
    MYSQL_STMT *stmt = nullptr;
    bool onSession = false;
    std::vector<MYSQL_BIND> binds;
    std::vector<Cell> cells;
    QHash<QString, int> names;

    ~Impl() {
        if (stmt)
            mysql_stmt_close(stmt);
    }

    Error error() const {
        return Error(QString::fromUtf8(mysql_stmt_error(stmt)),
                     static_cast<int>(mysql_stmt_errno(stmt)));
    }
};

// Rounds half up on the first decimal digit only: "12.5" gives 13, "12.49" gives 12 (only the 4 is
// looked at), and "-3.7" gives -4. ".5" counts as having digits and gives 1.
Money moneyFromText(QStringView text) {
    text = text.trimmed();
    bool negative = false;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    Money whole = 0;
    bool digits = false;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        whole = whole * 10 + text[i].digitValue();
        digits = true;
    }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        if (i < text.size() && text[i].isDigit()) {
            digits = true;
            if (text[i].digitValue() >= 5)
                ++whole;
            ++i;
        }
        while (i < text.size() && text[i].isDigit())
            ++i;
    }
    // Any leftover character makes the result 0: in "1,000" parsing stops at the comma, so i is
    // not at the end.
    if (!digits || i != text.size())
        return 0;
    return negative ? -whole : whole;
}

Reader::Reader(const QString &sql, const QVariantList &values, const QSqlDatabase &conn)
    : d(std::make_unique<Impl>()) {
    d->onSession = isSessionConnection(conn);
    // The first read after the session's node stopped serving runs on the node that serves now;
    // never inside a write, whose transaction lives on the connection it began on.
    if (d->onSession && sessionBroken() && !inTransaction(conn))
        recoverSessionForRead();
    MYSQL *mysql = nativeHandle(conn);
    if (!mysql) {
        // Set directly rather than through fail(), so a closed connection does not mark the
        // session broken.
        failure_ = notConnected();
        return;
    }
    d->stmt = mysql_stmt_init(mysql);
    if (!d->stmt) {
        fail(Error(QString::fromUtf8(mysql_error(mysql)), static_cast<int>(mysql_errno(mysql))));
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(d->stmt, text.constData(), static_cast<unsigned long>(text.size()))) {
        fail(d->error());
        return;
    }
    Parameters params(values);
    // The count is checked before binding, since the bind call reads as many binds as the
    // statement has markers.
    if (mysql_stmt_param_count(d->stmt) != params.binds.size()) {
        failure_ = Error(QStringLiteral("Jumlah nilai tidak cocok dengan perintah SQL"));
        return;
    }
    if ((!params.binds.empty() && mysql_stmt_bind_param(d->stmt, params.binds.data())) ||
        mysql_stmt_execute(d->stmt)) {
        fail(d->error());
        return;
    }
    // Statements that return no rows have no metadata; the Reader then has no cells, and next()
    // returns false at once.
    MYSQL_RES *meta = mysql_stmt_result_metadata(d->stmt);
    if (!meta)
        return; // not a query that returns rows
    const unsigned int count = mysql_num_fields(meta);
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    d->binds.resize(count);
    d->cells.resize(count);
    for (unsigned int c = 0; c < count; ++c) {
        // Names are stored lowercased and column() lowercases its argument, so lookup ignores
        // case.
        const QString name = QString::fromUtf8(fields[c].name, fields[c].name_length).toLower();
        d->names.insert(name, static_cast<int>(c)); // a later duplicate name wins, as in Qt
        Cell &cell = d->cells[c];
        // The declared length plus one, kept between 32 and 1024 bytes: a length of 10 gets 32,
        // 100 gets 101, and a long text column gets 1024. Longer values go to overflow.
        cell.buffer.resize(
            std::clamp<qsizetype>(static_cast<qsizetype>(fields[c].length) + 1, 32, 1024));
        MYSQL_BIND &b = d->binds[c];
        b = MYSQL_BIND{};
        // Every column is fetched as a string whatever its SQL type; the accessors convert.
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = cell.buffer.data();
        b.buffer_length = static_cast<unsigned long>(cell.buffer.size());
        b.length = &cell.length;
        b.is_null = &cell.null;
        b.error = &cell.truncated;
    }
    // The metadata is needed only for names and lengths, so it is freed once the binds are set.
    mysql_free_result(meta);
    if (count > 0 && mysql_stmt_bind_result(d->stmt, d->binds.data()))
        fail(d->error());
}

Reader::~Reader() = default;

void Reader::fail(Error error) {
    // A read that found the session's node gone leaves the recovery to the next action: the
    // fill shows what it read and says so once.
    if (d->onSession && error.isNodeUnavailable())
        markSessionBroken();
    failure_ = std::move(error);
}

int Reader::column(const QString &name) const {
    return d->names.value(name.toLower(), -1);
}

int Reader::columnCount() const {
    return static_cast<int>(d->cells.size());
}

bool Reader::next() {
    // After any failure next() keeps returning false, so a caller's loop stops.
    if (failure_ || !d->stmt || d->cells.empty())
        return false;
    const int rc = mysql_stmt_fetch(d->stmt);
    if (rc == MYSQL_NO_DATA)
        return false;
    if (rc == 1) {
        fail(d->error());
        return false;
    }
    // At least one column exceeded its buffer. Each truncated cell's length holds the full size,
    // so the value is fetched whole into overflow from offset 0; overflow is resized for every
    // such row.
    if (rc == MYSQL_DATA_TRUNCATED) {
        for (std::size_t c = 0; c < d->cells.size(); ++c) {
            Cell &cell = d->cells[c];
            if (!cell.truncated || cell.null)
                continue;
            cell.overflow.resize(static_cast<qsizetype>(cell.length));
            MYSQL_BIND b{};
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = cell.overflow.data();
            b.buffer_length = cell.length;
            unsigned long length = 0;
            b.length = &length;
            if (mysql_stmt_fetch_column(d->stmt, &b, static_cast<unsigned int>(c), 0)) {
                fail(d->error());
                return false;
            }
        }
    }
    return true;
}

// An out-of-range column and a NULL both give an empty QString; isNull is true for both.
QString Reader::text(int col) const {
    if (col < 0 || col >= columnCount())
        return {};
    const Cell &cell = d->cells[static_cast<std::size_t>(col)];
    if (cell.null)
        return {};
    return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.length));
}

bool Reader::isNull(int col) const {
    return col < 0 || col >= columnCount() || d->cells[static_cast<std::size_t>(col)].null;
}

Money Reader::money(int col) const {
    if (isNull(col))
        return 0;
    const Cell &cell = d->cells[static_cast<std::size_t>(col)];
    // Read as Latin-1, which is enough for digits, sign and point.
    return moneyFromText(QString::fromLatin1(cell.data(), static_cast<qsizetype>(cell.length)));
}

void Reader::throwIfFailed() const {
    if (failure_)
        throw *failure_;
}

const QString &serverNowSql() {
    static const QString sql = QStringLiteral("SELECT now() as xTanggal");
    return sql;
}

QDateTime serverNow(const QSqlDatabase &conn) {
    Reader r(serverNowSql(), {}, conn);
    const bool found = r.next();
    r.throwIfFailed();
    // An empty result, or text not in this layout, gives an invalid QDateTime, which is thrown as
    // an error.
    const QDateTime at =
        found ? QDateTime::fromString(r.text(0), QStringLiteral("yyyy-MM-dd HH:mm:ss"))
              : QDateTime();
    if (!at.isValid())
        throw Error(QStringLiteral("Tanggal server tidak terbaca"));
    return at;
}

} // namespace db
