/*
 * Turns a KeyRule into the statement that reads the highest stored number or draws a random one,
 * formats that number into a key, and retries inserts that collide on the key. GenerateCD runs
 * numberSql with numberValues. IdReg and insertWithNextKey pass GenerateCD's number through
 * keyFor, which applies the cap. insertWithNextKey also remembers the last number found taken, so
 * that a stale read cannot offer it again.
 */
#include "common/nextkey.h"

#include "db/reader.h"
#include "db/sql.h"

#include <algorithm>
#include <limits>

namespace common {
namespace {

// A LIKE pattern matching the texts that start with prefix ('!' escapes).
QString startsWithPattern(const QString &prefix) {
    QString p = prefix;
    // '!' is doubled first, so the escapes added next for '%' and '_' are not doubled again: "A_1"
    // becomes "A!_1%".
    p.replace(QLatin1Char('!'), QStringLiteral("!!"));
    p.replace(QLatin1Char('%'), QStringLiteral("!%"));
    p.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return p + QLatin1Char('%');
}

} // namespace

QString numberSql(const KeyRule &rule) {
    if (rule.random) {
        const QString low = QString::number(rule.lowest);
        const QString high = QString::number(maxNumber(rule.width));
        // FLOOR(RAND() * (high - low + 1)) + low spans lowest to high inclusive: 1 to 999 for
        // width 3 and lowest 1.
        return QStringLiteral("SELECT FLOOR((RAND() * (") + high + QLatin1Char('-') + low +
               QStringLiteral("+1))+") + low + QStringLiteral(") as Number ");
    }
    // With a width, only the last width characters count: "2401005" under width 3 reads "005".
    const QString number = rule.width > 0
                               ? QStringLiteral("RIGHT(") + rule.column + QStringLiteral(", ") +
                                     QString::number(rule.width) + QLatin1Char(')')
                               : rule.column;
    QString sql =
        QStringLiteral("SELECT MAX(") + number + QStringLiteral(") as Nomor FROM ") + rule.table;
    // A range on the key (LIKE on its start) keeps this from reading every row of a large table.
    if (!rule.prefix.isEmpty())
        sql += QStringLiteral(" WHERE ") + rule.column + QStringLiteral(" LIKE ? ESCAPE '!'") +
               (rule.width > 0
                    ? QStringLiteral(" AND CHAR_LENGTH(") + rule.column + QStringLiteral(") = ?")
                    : QString());
    return sql;
}

QVariantList numberValues(const KeyRule &rule) {
    // No values when the statement has no placeholders: drawn numbers and rules without a prefix.
    if (rule.random || rule.prefix.isEmpty())
        return {};
    QVariantList values{startsWithPattern(rule.prefix)};
    if (rule.width > 0)
        values << rule.prefix.size() + rule.width;
    return values;
}

QString formatKey(const QString &prefix, long long number, int digits) {
    // The field width pads with zeros on the left; a width of 0 pads nothing, and a number wider
    // than digits keeps all its digits.
    return prefix + QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

long long maxNumber(int digits) {
    // A width of 0 or less has no limit, so the largest long long is returned.
    if (digits <= 0)
        return std::numeric_limits<long long>::max();
    long long max = 1;
    for (int i = 0; i < digits; ++i)
        max *= 10;
    return max - 1;
}

long long GenerateCD(const KeyRule &rule, const QSqlDatabase &conn) {
    db::Reader r(numberSql(rule), numberValues(rule), conn);
    const int nomor = r.column(rule.random ? QStringLiteral("Number") : QStringLiteral("Nomor"));
    const bool found = r.next();
    r.throwIfFailed();
    // No row, or a NULL maximum because no key matches, starts at lowest.
    if (!found || r.isNull(nomor))
        return rule.lowest;
    // One above the stored number but never below lowest: with lowest 100 and 5 stored, 100 is
    // returned.
    return rule.random ? r.whole(nomor) : std::max(r.whole(nomor) + 1, rule.lowest);
}

namespace {

std::optional<QString> keyFor(const KeyRule &rule, long long number) {
    // Under width 3, 1000 is refused when capped; uncapped, it becomes the key "1000".
    if (rule.capped && number > maxNumber(rule.width))
        return std::nullopt;
    return formatKey(rule.prefix, number, rule.width);
}

} // namespace

std::optional<QString> IdReg(const KeyRule &rule, const QSqlDatabase &conn) {
    return keyFor(rule, GenerateCD(rule, conn));
}

QString keysExhaustedMessage(const KeyRule &rule) {
    return QStringLiteral("Nomor kode sudah mencapai batas ") +
           QString::number(maxNumber(rule.width)) +
           QStringLiteral(", data baru tidak dapat dibuat!");
}

std::optional<QString> insertWithNextKey(const KeyRule &rule, const QString &keyName,
                                         const std::function<void(const QString &key)> &insert,
                                         const QSqlDatabase &conn, int tries) {
    long long taken = 0;
    for (int attempt = 1;; ++attempt) {
        // Inside the caller's transaction the number query may read an older snapshot that
        // does not show the key just found taken: never offer that key again. A drawn number
        // is simply drawn again.
        const long long computed = GenerateCD(rule, conn);
        // If 7 was found taken and a stale snapshot again reports 6 as the highest stored, 8 is
        // tried instead of 7.
        const long long number = rule.random ? computed : std::max(computed, taken + 1);
        const std::optional<QString> key = keyFor(rule, number);
        if (!key)
            return std::nullopt;
        try {
            insert(*key);
            return key;
        } catch (const db::Error &e) {
            // Only a duplicate on keyName with tries left goes round again; every other error, and
            // the last try, is rethrown.
            if (!e.isDuplicate() || e.duplicateKey() != keyName || attempt >= tries)
                throw;
            taken = number;
        }
    }
}

} // namespace common
