/*
 * Builds and runs the inserts of a walk-in sale. recordSale gives db::runWrite a body and a stored
 * check. The body draws an order code through insertWithNextKey, inserts the header under it, and
 * then writes one prepared line insert per cart line. The stored check, saleStored, compares a
 * header's total and alias with the sale. A code whose outcome is unknown makes the write look
 * that code up before writing anything.
 */
#include "sales/orderrecord.h"

#include "db/sql.h"

namespace sales {
namespace {

// A null QString binds as SQL NULL; an empty box must store an empty text.
QString text(const QString &value) {
    return value.isNull() ? QStringLiteral("") : value;
}

// The schema name is an installation constant, not user input; backticks quote it.
QString quotedCafeSchema() {
    // The copy matters because replace changes its own string; a backtick inside the name is
    // doubled, so a`b is quoted as `a``b`.
    QString name = cafeSchema();
    return QLatin1Char('`') + name.replace(QLatin1Char('`'), QStringLiteral("``")) +
           QLatin1Char('`');
}

const QString kOrderCodeKey = QStringLiteral("PRIMARY");

} // namespace

common::KeyRule orderKeyRule(const QDateTime &at) {
    common::KeyRule rule;
    rule.table = QStringLiteral("data_barang_order");
    rule.column = QStringLiteral("order_kode");
    rule.prefix = QStringLiteral("ODR") + at.toString(QStringLiteral("yyMMddHHmmss"));
    rule.width = 6;
    rule.lowest = 100000;
    rule.random = true;
    return rule;
}

QString cafeSchema() {
    const QString name = db::databaseName();
    // Used when the session names no database.
    return name.isEmpty() ? QStringLiteral("ulu-cafe") : name;
}

QString orderHeaderSql() {
    return QStringLiteral("INSERT INTO ") + quotedCafeSchema() +
           QStringLiteral(".data_barang_order SET "
                          "order_kode = ?, order_tanggal = NOW(),  order_rekening = 'umum', "
                          "order_nama = ?, order_harga = ?, order_kampus = ?, "
                          "order_status = 1, order_reg_date = NOW(), order_reg_alias = ?");
}

QString orderLineSql() {
    return QStringLiteral("INSERT INTO ") + quotedCafeSchema() +
           QStringLiteral(".data_barang_order_list SET "
                          "list_order = ?, list_barang = ?, list_barang_nama = ?, list_harga = ?, "
                          "list_qty = ?, list_jumlah = ?, list_status = 1, list_reg_date = NOW(), "
                          "list_reg_alias = ?");
}

SaleOutcome recordSale(const Sale &sale, const QString &unknownCode, const QSqlDatabase &conn) {
    const common::KeyRule rule = orderKeyRule(sale.at);
    // The lookup asks about the code of the attempt whose COMMIT went out last.
    QString code = unknownCode;
    db::Write write;
    // Only an earlier attempt with an unknown outcome makes the runner check storage first; a
    // fresh sale is written straight away.
    write.resolveFirst = !unknownCode.isEmpty();
    write.body = [&](const QSqlDatabase &c) {
        // kOrderCodeKey, the primary key, is the index whose duplicate makes insertWithNextKey
        // draw another code and try the header again.
        const std::optional<QString> key = common::insertWithNextKey(
            rule, kOrderCodeKey,
            [&](const QString &k) {
                db::exec(orderHeaderSql(),
                         {k, text(sale.pembeli), sale.total, text(sale.kampus), text(sale.alias)},
                         c);
            },
            c);
        if (!key)
            return false; // a drawn number always fits its six digits
        // code is captured by reference, so the caller gets the code of this attempt even when its
        // COMMIT reply is lost, and can look it up next time.
        code = *key;
        db::Prepared line(orderLineSql(), c);
        // Every line repeats the order code and the sale's alias next to the cart line's own code,
        // name, price, quantity and amount.
        for (const CartLine &l : sale.lines)
            line.exec(
                {code, text(l.kode), text(l.nama), l.harga, l.qty, l.jumlah, text(sale.alias)});
        return true;
    };
    // The check reads code when it runs: before the body, that is the unknown code; after it, the
    // code just drawn.
    write.stored = [&](const QSqlDatabase &c) { return saleStored(code, sale, c); };
    db::WriteOutcome outcome = db::runWrite(write, conn);
    // The code is returned whatever the outcome, so an unknown one can be kept for the next BAYAR.
    return {std::move(outcome), code};
}

const QString &storedOrderSql() {
    static const QString sql = QStringLiteral(
        "SELECT order_harga, order_reg_alias FROM data_barang_order WHERE order_kode = ?");
    return sql;
}

bool saleStored(const QString &code, const Sale &sale, const QSqlDatabase &conn) {
    db::Reader r(storedOrderSql(), {code}, conn);
    const int harga = r.column(QStringLiteral("order_harga"));
    const int alias = r.column(QStringLiteral("order_reg_alias"));
    // A missing column fails here, before any row is compared.
    r.throwIfFailed();
    bool stored = false;
    // Any row with both the same total and the same alias counts. A header under this code with
    // another total or alias is not taken for this sale.
    while (r.next())
        stored = stored || (r.money(harga) == sale.total && r.text(alias) == text(sale.alias));
    r.throwIfFailed();
    return stored;
}

} // namespace sales
