#pragma once

#include "db/sql.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The receipt: fixed-width text lines laid out from the set_cetakan settings and one order's
// rows, sent to the receipt printer as one raw job ending in the paper cut.
namespace sales {

struct ReceiptSettings {
    int width = 0;  // W: characters per line
    int margin = 0; // M: blanks before every line
    int feed = 0;   // N: blank lines fed before the cut
    QStringList headers = {QString(), QString(), QString(), QString()};
    QString footer1;
    QString footer2;

    // From the set_cetakan rows (cetakan_case, cetakan_text) in the order read: the last row
    // of a key wins, a key without a row is empty text.
    static ReceiptSettings fromRows(const QList<std::pair<QString, QString>> &rows);
};

struct ReceiptItem {
    QString name;   // list_barang_nama
    QString qty;    // list_qty as the server returns it
    QString amount; // list_jumlah, "#,##0"
};

struct ReceiptData {
    QString buyerLine;
    QString campusLine;
    QList<ReceiptItem> items;
    QString totalQty;    // empty when the order has no lines
    QString totalAmount; // "#,##0", empty when the order has no lines
    QDateTime printedAt; // the workstation clock at printing
    QString alias;       // the printing user
};

// The receipt text: lines joined by CR LF, the last without one.
QString composeReceipt(const ReceiptSettings &settings, const ReceiptData &data);

// The bytes of the print job: CR LF, the text in Windows-1252, CR LF, GS "V" "0" (full cut).
QByteArray receiptJobBytes(const QString &text);

// The two windows that print receipts take the buyer and campus lines from different places.
enum class ReceiptVariant {
    SaleEntry, // from the order header
    OrderList, // from the order list window's boxes
};

// What the order list window shows of its order; unused by the sale entry variant.
struct OrderBoxes {
    QString nama;
    QString kelas;
    QString kampus;
    QString waktu;
};

struct Receipt {
    ReceiptSettings settings;
    ReceiptData data;
};

// The statements a receipt is read with.
const QString &receiptSettingsSql();
const QString &receiptSummarySql(ReceiptVariant variant);
const QString &receiptLinesSql();

// Reads the settings and the order's rows for a receipt printed now by the logged-in user.
// Throws db::Error.
Receipt loadReceipt(const QString &orderCode, ReceiptVariant variant, const OrderBoxes &boxes = {});

// What became of a receipt. Nothing here speaks to the user: the window shows the message.
enum class PrintState {
    Printed,
    NoPrinter, // the default printer cannot be opened or take the job
    NotRead,   // the receipt's settings or rows could not be read
};
struct [[nodiscard]] PrintOutcome {
    PrintState state = PrintState::Printed;
    std::optional<db::Error> error; // NotRead: the server's reason

    bool printed() const { return state == PrintState::Printed; }
};

// Sends a text as one raw job named NamaFile to the default printer.
PrintOutcome GSN_Print(const QString &NamaFile, const QString &DataPrint);

// Composes and prints the receipt of an order.
PrintOutcome printReceipt(const QString &orderCode, ReceiptVariant variant,
                          const OrderBoxes &boxes = {});

} // namespace sales
