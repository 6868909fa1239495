/*
 * Turns one order into a receipt print job. loadReceipt reads the set_cetakan settings and the
 * order's summary and lines. composeReceipt passes every stored text through printableText and
 * lays out fixed-width lines with Layout. receiptJobBytes wraps the text for the raw printer.
 * printReceipt chains these steps, turning a read error into NotRead and a refused raw job into
 * NoPrinter.
 */
#include "sales/receipt.h"

#include "common/amount.h"
#include "core/ansi.h"
#include "core/program.h"
#include "core/session.h"
#include "db/reader.h"
#include "db/sql.h"
#include "sales/rawprinter.h"

#include <QHash>

#include <algorithm>

namespace sales {
namespace {

// Settings are typed by people: a runaway value must not build a line of millions of blanks.
constexpr long long kLimit = 10000;

int settingNumber(const QString &text) {
    // A typed 99999999 becomes 10000, and a negative setting stops at -10000.
    return static_cast<int>(std::clamp(common::leadingNumber(text), -kLimit, kLimit));
}

QString blanks(long long count) {
    // Zero or negative counts give no blanks, so text wider than the paper loses its padding
    // instead of failing.
    return count > 0 ? QString(static_cast<qsizetype>(count), QLatin1Char(' ')) : QString();
}

qsizetype len(const QString &text) {
    return text.size();
}

class Layout {
public:
    explicit Layout(const ReceiptSettings &s)
        : s_(s)
        , margin_(blanks(s.margin)) {}

    QString separator() const {
        // The rule is one character short of the width: width 32 gives 31 dashes, and width 0 or 1
        // gives an empty line.
        return s_.width > 1 ? QString(s_.width - 1, QLatin1Char('-')) : QString();
    }
    // Odd remainders drop the half blank.
    QString centred(const QString &text) const { return blanks((s_.width - len(text)) / 2) + text; }
    QString rightFilled(const QString &label, const QString &value) const {
        // Label and value fill width-1 characters. With width 32, "BAYAR" (5) and "12,500" (6) get
        // 32-6-6 = 20 blanks, making a 31-character line.
        return label + blanks(s_.width - (len(label) + 1) - len(value)) + value;
    }
    // Footers centre on their trimmed length but print as stored.
    QString footer(const QString &text) const {
        return blanks((s_.width - len(text.trimmed())) / 2) + text;
    }
    QString item(const ReceiptItem &item) const {
        // Names of up to 25 characters are padded to 25, so quantities line up; a longer name
        // pushes its quantity right.
        QString text = item.name.size() <= 25 ? item.name.leftJustified(25) : item.name;
        text += QStringLiteral("  ") + item.qty;
        // The fill ends the amount at width-1. With width 40, a padded name, two blanks and "3"
        // make 28 characters; "15,000" then gets 40-1-28-6 = 5 blanks. Past the width, or when the
        // amount does not fit, there is no fill.
        const QString fill =
            len(text) <= s_.width ? blanks(s_.width - 1 - len(text) - len(item.amount)) : QString();
        return text + fill + item.amount;
    }
    // Every line, blank ones included, starts with the margin's blanks.
    void add(const QString &line) { lines_ << margin_ + line; }
    QStringList lines() const { return lines_; }

private:
    // Only a reference is held, so the settings must outlive the Layout. In composeReceipt they
    // are declared first, so they do.
    const ReceiptSettings &s_;
    QString margin_;
    QStringList lines_;
};

} // namespace

ReceiptSettings ReceiptSettings::fromRows(const QList<std::pair<QString, QString>> &rows) {
    QHash<QString, QString> last;
    // A later row of the same key overwrites an earlier one.
    for (const auto &[key, value] : rows)
        last.insert(key, value);
    ReceiptSettings s;
    s.width = settingNumber(last.value(QStringLiteral("StrukPanjangKertas")));
    s.margin = settingNumber(last.value(QStringLiteral("StrukTabKiri")));
    s.feed = settingNumber(last.value(QStringLiteral("StrukTabBawah")));
    // headers starts with four entries, so StrukHeader1 to StrukHeader4 fill indices 0 to 3.
    for (int i = 0; i < 4; ++i)
        s.headers[i] = last.value(QStringLiteral("StrukHeader%1").arg(i + 1));
    s.footer1 = last.value(QStringLiteral("StrukFooterText"));
    s.footer2 = last.value(QStringLiteral("StrukFooterText2"));
    return s;
}

QString composeReceipt(const ReceiptSettings &storedSettings, const ReceiptData &storedData) {
    // Names and settings come from the tables: only the composer's own line ends and the job's
    // own commands may reach the printer raw.
    ReceiptSettings settings = storedSettings;
    for (QString &header : settings.headers)
        header = core::printableText(header);
    settings.footer1 = core::printableText(settings.footer1);
    settings.footer2 = core::printableText(settings.footer2);
    ReceiptData data = storedData;
    for (QString *text :
         {&data.buyerLine, &data.campusLine, &data.totalQty, &data.totalAmount, &data.alias})
        *text = core::printableText(*text);
    for (ReceiptItem &item : data.items) {
        item.name = core::printableText(item.name);
        item.qty = core::printableText(item.qty);
        item.amount = core::printableText(item.amount);
    }
    Layout r(settings);
    for (const QString &header : settings.headers)
        r.add(r.centred(header));
    r.add(r.separator());
    // Date, time and the printing user's alias are centred together as one line.
    r.add(r.centred(data.printedAt.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) +
                    QLatin1Char(' ') + data.alias));
    // With width W this line is W/2 blanks after the margin, not an empty line.
    r.add(r.centred(QString()));
    // Buyer and campus lines are neither centred nor padded.
    r.add(data.buyerLine);
    r.add(data.campusLine);
    r.add(r.separator());
    for (const ReceiptItem &item : data.items)
        r.add(r.item(item));
    r.add(r.separator());
    r.add(r.rightFilled(QStringLiteral("GRAND TOTAL"), data.totalAmount));
    r.add(r.rightFilled(QStringLiteral("JUMLAH BARANG"), data.totalQty));
    r.add(r.rightFilled(QStringLiteral("BAYAR"), data.totalAmount));
    r.add(QString());
    r.add(r.separator());
    r.add(r.footer(settings.footer1));
    r.add(r.footer(settings.footer2));
    r.add(QStringLiteral(" "));
    QString feed;
    // N feed lines, each a blank and CR LF, are added as one more line, so the paper advances
    // before the cut.
    for (int i = 0; i < settings.feed; ++i)
        feed += QStringLiteral(" \r\n");
    r.add(feed);
    r.add(QStringLiteral(" "));
    // No line end follows the last line; receiptJobBytes adds it before the cut command.
    return r.lines().join(QStringLiteral("\r\n"));
}

QByteArray receiptJobBytes(const QString &text) {
    QByteArray bytes("\r\n");
    bytes += core::toAnsi(text);
    // The cut follows a line end, so it acts after the last printed line.
    bytes += "\r\n\x1d\x56\x30";
    return bytes;
}

const QString &receiptSettingsSql() {
    static const QString sql = QStringLiteral("SELECT * FROM set_cetakan");
    return sql;
}

const QString &receiptSummarySql(ReceiptVariant variant) {
    static const QString saleEntry =
        QStringLiteral("SELECT list_barang_nama, order_nama, order_rekening, order_kampus, "
                       "SUM(list_qty) as qtyTotal, SUM(list_jumlah) as totalBayar "
                       "FROM data_barang_order_list LEFT JOIN data_barang_order ON "
                       "order_kode = list_order "
                       "WHERE list_order = ? "
                       "GROUP BY list_order ");
    static const QString orderList =
        QStringLiteral("SELECT list_barang_nama, "
                       "SUM(list_qty) as qtyTotal, SUM(list_jumlah) as totalBayar "
                       "FROM data_barang_order_list WHERE list_order = ? "
                       "GROUP BY list_order ");
    // The order list variant reads no header columns, because its buyer and account come from the
    // window's boxes.
    return variant == ReceiptVariant::SaleEntry ? saleEntry : orderList;
}

const QString &receiptLinesSql() {
    // Lines in the order they were written, which is the cart's order.
    static const QString sql =
        QStringLiteral("SELECT list_barang, list_barang_nama, list_qty, list_jumlah "
                       "FROM data_barang_order_list WHERE list_order = ? "
                       "ORDER BY list_id");
    return sql;
}

Receipt loadReceipt(const QString &orderCode, ReceiptVariant variant, const OrderBoxes &boxes) {
    Receipt receipt;

    QList<std::pair<QString, QString>> rows;
    {
        db::Reader r(receiptSettingsSql());
        const int key = r.column(QStringLiteral("cetakan_case"));
        const int text = r.column(QStringLiteral("cetakan_text"));
        while (r.next())
            rows.append({r.text(key), r.text(text)});
        r.throwIfFailed();
    }
    receipt.settings = ReceiptSettings::fromRows(rows);

    ReceiptData &d = receipt.data;
    const bool saleEntry = variant == ReceiptVariant::SaleEntry;
    QString buyer, account, campus;
    {
        db::Reader r(receiptSummarySql(variant), {orderCode});
        // Only the first summary row is used. An order without lines returns none, which leaves
        // the totals, buyer, account and campus empty, so the buyer line reads " ## ".
        const bool found = r.next();
        r.throwIfFailed();
        if (found) {
            d.totalQty = r.text(r.column(QStringLiteral("qtyTotal")));
            d.totalAmount = common::formatAmount(r.money(r.column(QStringLiteral("totalBayar"))));
            if (saleEntry) {
                buyer = r.text(r.column(QStringLiteral("order_nama")));
                account = r.text(r.column(QStringLiteral("order_rekening")));
                campus = r.text(r.column(QStringLiteral("order_kampus")));
            } else {
                buyer = boxes.nama;
                account = boxes.kelas;
            }
        }
    }
    d.buyerLine = buyer + QStringLiteral(" ## ") + account;
    // For OrderList the campus line comes from the boxes, even when the order has no lines.
    d.campusLine = saleEntry ? campus : boxes.kampus + QStringLiteral(" ## ") + boxes.waktu;

    {
        db::Reader r(receiptLinesSql(), {orderCode});
        const int nama = r.column(QStringLiteral("list_barang_nama"));
        const int qty = r.column(QStringLiteral("list_qty"));
        const int jumlah = r.column(QStringLiteral("list_jumlah"));
        // The quantity keeps the server's text, while the amount is formatted.
        while (r.next())
            d.items.append({r.text(nama), r.text(qty), common::formatAmount(r.money(jumlah))});
        r.throwIfFailed();
    }

    // The time and alias are those of printing, not of the order.
    d.printedAt = core::now();
    d.alias = core::CurrentUser().aliasText();
    return receipt;
}

PrintOutcome GSN_Print(const QString &NamaFile, const QString &DataPrint) {
    // A refused job carries no reason, only NoPrinter.
    if (!rawPrinter().printRaw(NamaFile, receiptJobBytes(DataPrint)))
        return {PrintState::NoPrinter, std::nullopt};
    return {};
}

PrintOutcome printReceipt(const QString &orderCode, ReceiptVariant variant,
                          const OrderBoxes &boxes) {
    QString text;
    try {
        const Receipt r = loadReceipt(orderCode, variant, boxes);
        text = composeReceipt(r.settings, r.data);
    } catch (const db::Error &e) {
        // A failure reading the settings, the summary or the lines stops before anything reaches
        // the printer.
        return {PrintState::NotRead, e};
    }
    return GSN_Print(QStringLiteral("Struk"), text);
}

} // namespace sales
