/*
 * Reads and writes whole-rupiah amounts under one locale: the pinned one when set, else the system
 * locale, else Indonesian when the system has no grouping. Typed text loses its group separators
 * and is then read digit by digit. Products and sums are checked against kMaxMoney in both
 * directions.
 */
#include "common/amount.h"

namespace common {
namespace {

QLocale &pinned() {
    // Starts as C, which amountLocale treats as not pinned.
    static QLocale locale(QLocale::C);
    return locale;
}

QString withoutGroups(const QString &text, const QLocale &locale) {
    QString t = text.trimmed();
    const QString group = locale.groupSeparator();
    if (!group.isEmpty())
        t.remove(group);
    // Some locales group with a non-breaking space; a typed plain space means the same.
    if (group == QStringLiteral("\u00a0") || group == QStringLiteral("\u202f"))
        t.remove(QLatin1Char(' '));
    return t;
}

} // namespace

QLocale amountLocale() {
    if (pinned().language() != QLocale::C)
        return pinned();
    const QLocale system = QLocale::system();
    // Indonesian is used when the system locale is C or has no group separator.
    if (system.language() == QLocale::C || system.groupSeparator().isEmpty())
        return QLocale(QLocale::Indonesian, QLocale::Indonesia);
    return system;
}

void setAmountLocale(const QLocale &locale) {
    pinned() = locale;
}

QString formatAmount(db::Money value) {
    QLocale locale = amountLocale();
    // Grouping is forced on even when the locale's options omit it: 1234567 becomes "1.234.567"
    // under Indonesian.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(value);
}

std::optional<db::Money> parseMoney(const QString &text) {
    QString t = withoutGroups(text, amountLocale());
    bool negative = false;
    // The minus is taken off here because parseWholeNumber refuses any sign.
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    const std::optional<long long> value = parseWholeNumber(t);
    // The same bound holds both ways: "-9.999.999.999.999" is read, one more is refused.
    if (!value || *value > kMaxMoney)
        return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<db::Money> moneyTimes(db::Money amount, long long quantity) {
    db::Money product = 0;
    // Wraparound is caught before the column bounds are tested.
    if (__builtin_mul_overflow(amount, quantity, &product) || product > kMaxMoney ||
        product < -kMaxMoney)
        return std::nullopt;
    return product;
}

std::optional<db::Money> moneySum(db::Money a, db::Money b) {
    db::Money sum = 0;
    if (__builtin_add_overflow(a, b, &sum) || sum > kMaxMoney || sum < -kMaxMoney)
        return std::nullopt;
    return sum;
}

QString reformatAmountText(const QString &text) {
    // A decimal part is left as typed for the checks to refuse, not rounded away unseen.
    if (text.contains(amountLocale().decimalPoint()))
        return text;
    const auto value = parseMoney(text);
    return value ? formatAmount(*value) : text;
}

long long leadingNumber(const QString &text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // One leading sign is taken; "+" reads as positive.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    bool any = false;
    // isDigit also accepts digits of other scripts; the code test keeps ASCII 0-9 only.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        any = true;
        if (value < 1'000'000'000'000'000LL)
            value = value * 10 + (t[i].unicode() - '0');
    }
    // Text with no leading digits, such as "-" or "abc", gives 0.
    if (!any)
        return 0;
    return negative ? -value : value;
}

std::optional<long long> parseWholeNumber(const QString &text) {
    const QString t = withoutGroups(text, amountLocale());
    if (t.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (const QChar c : t) {
        // Any sign, decimal point, letter or inner space refuses the whole text.
        if (!c.isDigit() || c.unicode() >= 128)
            return std::nullopt;
        // A value past 10^14 with digits still to come is refused, so results stay near 10^15 at
        // most: above kMaxMoney and far from overflow.
        if (value > 100'000'000'000'000LL)
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace common
