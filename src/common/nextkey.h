#pragma once

#include "db/gateway.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

// Next-key numbering, the one helper behind every new key: items, users, groups, sessions,
// transfer postings and order codes. A key is an optional prefix and a zero-padded number.
namespace common {

struct KeyRule {
    // Where the stored numbers are read: the key column of a table (trusted names, never input;
    // schema-qualified where the table lives in another schema).
    QString table;
    QString column;
    // Keys of this rule start with it (a date, say); empty for keys that count for life.
    QString prefix;
    // Digits of the number (the last `width` characters of a stored key); 0: the plain number
    // with as many digits as it has, the whole column read as the number.
    int width = 3;
    // The first number handed out.
    long long lowest = 1;
    // The number is drawn by the server at random between lowest and the width's largest
    // number (an order code), not counted on from the highest stored one.
    bool random = false;
    // Past the width's largest number a key is refused; when false it keeps its further digits.
    bool capped = true;
};

// The statement that reads the highest stored number as "Nomor", or draws one as "Number",
// and its bound values.
QString numberSql(const KeyRule &rule);
QVariantList numberValues(const KeyRule &rule);

// prefix + number zero-padded to digits (a wider number keeps all its digits).
QString formatKey(const QString &prefix, long long number, int digits);
// Largest number the width holds (999 for 3 digits); unlimited for 0.
long long maxNumber(int digits);

// The next number by the rule: one above the highest stored (lowest when none is stored) or a
// drawn one. Throws db::Error.
long long GenerateCD(const KeyRule &rule, const QSqlDatabase &conn = db::sessionConnection());
// The next key by the rule; nullopt when the numbers are used up (keysExhaustedMessage tells
// the user). Throws db::Error.
std::optional<QString> IdReg(const KeyRule &rule,
                             const QSqlDatabase &conn = db::sessionConnection());
QString keysExhaustedMessage(const KeyRule &rule);

// Numbering with retry: the next key by the rule, stored by insert(key). When the insert hits a
// duplicate of keyName (another workstation stored the same key in between, or drew the same
// number), the key is computed or drawn again and the insert tried again, up to tries times.
// It works inside the caller's transaction: a duplicate undoes only the failed statement.
// Returns the stored key; nullopt when the numbers are used up. Throws db::Error on any other
// failure, on a duplicate of another key (a login name, say), and when every try found its key
// taken.
std::optional<QString> insertWithNextKey(const KeyRule &rule, const QString &keyName,
                                         const std::function<void(const QString &key)> &insert,
                                         const QSqlDatabase &conn = db::sessionConnection(),
                                         int tries = 5);

} // namespace common
