#pragma once

#include "db/reader.h"

#include <QLocale>
#include <QString>

#include <optional>

// Amounts shown "#,##0": whole numbers grouped by the workstation locale. Where that locale
// has no group separator (C/POSIX) the Indonesian one is used, since the interface is
// Indonesian. Typed amounts are read back with the same locale.
namespace common {

QLocale amountLocale();
// Tests pin the locale; an unset (C) locale restores the rule above.
void setAmountLocale(const QLocale &locale);

// The largest whole amount the money columns hold (DECIMAL(15,2)).
inline constexpr db::Money kMaxMoney = 9'999'999'999'999;

// "#,##0" of an amount.
QString formatAmount(db::Money value);
inline QString formatAmount(int value) {
    return formatAmount(static_cast<db::Money>(value));
}
// An amount a person typed or sees: whole rupiah, the locale's group separators ignored, an
// optional leading minus. nullopt for empty text, decimals, letters and amounts beyond
// kMaxMoney either way.
std::optional<db::Money> parseMoney(const QString &text);
// Products and sums of amounts within what the money columns hold; nullopt beyond.
std::optional<db::Money> moneyTimes(db::Money amount, long long quantity);
std::optional<db::Money> moneySum(db::Money a, db::Money b);
// The text an amount box shows after a change: formatted when it is a number, else as it is.
QString reformatAmountText(const QString &text);

// Leading whole number of a text ("12abc" -> 12, "abc" -> 0), as typed quantities are read.
long long leadingNumber(const QString &text);
// A whole, non-negative number typed by a person ("1.000" under "." grouping is 1000);
// nullopt for empty text, decimals, letters or a sign.
std::optional<long long> parseWholeNumber(const QString &text);

} // namespace common
