#pragma once

#include "common/columns.h"
#include "common/nextkey.h"
#include "db/reader.h"
#include "db/write.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Transfers from the institution's account to an account registered for transfers, apart
// from their windows: the balance lookup, the checks, the numbering and the posting.
namespace transfers {

// Hundredths of a rupiah, as the server's DECIMAL(15,2) balances hold them, so that a balance
// is computed with exactly.
using Cents = qint64;

// A server number text ("15000.50", "-3", "7.5") in hundredths; nullopt for empty text, text
// that is not a number or more than two decimals.
std::optional<Cents> centsFromText(QStringView text);
// Plain decimal text for a bound parameter: "15000.50", "-0.05".
QString centsText(Cents value);
// Whole rupiah for display, rounded half away from zero.
db::Money wholeRupiah(Cents value);

// The institution account's active balance today and its holder's name.
struct [[nodiscard]] Holder {
    bool known = false; // false when the card system has no such account (balance NULL)
    Cents saldo = 0;
    QString nama;
    std::optional<db::Error> failure;
};
const QString &cekSaldoSql();
Holder CekSaldo(const QString &rekening, const QSqlDatabase &conn = db::sessionConnection());

// The entry as the window shows it.
struct TransferForm {
    QString norek;
    QString nama;
    QString nominal;
};

enum class TransferField { Cari, Nominal };

struct TransferCheckFailure {
    QString message;
    TransferField field;
};

// The typed amount in whole rupiah when it is a positive whole number the postings can hold;
// anything else (zero, a sign, decimals, letters) is nullopt.
std::optional<db::Money> nominalOf(const QString &text);

// The checks before the confirmation, in their fixed order: the first that fails, or nullopt.
std::optional<TransferCheckFailure> checkTransfer(const TransferForm &form);

// Transaction numbers: LembagaTransID + day as yyyyMMdd + a daily number "0000", counted on
// from the highest stored posting of that day; a duplicate of the key "PRIMARY" numbers again.
QString transIdPrefix(const QString &lembagaTransId, const QDate &day);
common::KeyRule transIdKeyRule(const QString &lembagaTransId, const QDate &day);
inline const QString kTransIdKey = QStringLiteral("PRIMARY");

// The lock row of transfers from the institution account (table data_kunci). A transfer reads
// it FOR UPDATE and raises its counter before it reads the balance: on one server the next
// transfer waits for the row, and on another node of a cluster the later of two commits fails
// certification and is run again on what the first one stored.
inline const QString kLockRow = QStringLiteral("transfer-lembaga");
const QString &lockRowSql();
const QString &lockCountSql();

// The statements of a transfer, in the order they run.
const QString &withdrawalSql();
const QString &logRowSql();
const QString &depositSql();
// Recomputes the card balances after the transfer's commit (transfers/balancerecalc.h).
const QString &recalcSql();
// Finds a stored withdrawal by its number, accounts and amount.
const QString &storedWithdrawalSql();

struct Transfer {
    QString rekeningLembaga; // the institution account (setting NoRekening)
    QString rekeningTujuan;
    QString namaTujuan;
    db::Money jumlah = 0;
    QString channel;        // setting Channel
    QString lembagaTransId; // setting LembagaTransID
    QString alias;          // the operator
    QDate day;              // the workstation's day for the numbers
};

enum class Outcome {
    Posted,      // the three rows are stored
    SaldoKurang, // the balance would go below zero; nothing written
    Busy,        // another workstation held the lock row (or a row) past the lock wait
    NumbersFull, // the day's numbers are used up; nothing written
    Failed,      // nothing written; write.error says why
    Unknown,     // the commit's reply was lost and the server could not be asked since
};

struct Result {
    Outcome outcome = Outcome::Failed;
    // How the write ended, for the window's message.
    db::WriteOutcome write;
    // The withdrawal's number: the one stored, or the one whose outcome is unknown (the window
    // keeps it for the next attempt).
    QString withdrawalId;
    QString depositId;
    Cents saldoAwal = 0;
    Cents saldoAkhir = 0;
};

// Posts the transfer through the write runner: takes the lock row, reads the balance again,
// refuses an overdraft, then numbers and writes the withdrawal, the log row and the deposit in
// one transaction. The balances are recomputed apart from it (recomputeBalances, BalanceRecalc).
// unknownId: the withdrawal of an earlier attempt whose outcome is unknown, looked up first so
// that the transfer is never posted twice. Never throws.
[[nodiscard]] Result ValidasiTransaksi(const Transfer &transfer, const QString &unknownId = {},
                                       const QSqlDatabase &conn = db::sessionConnection());

// Whether the withdrawal with this number and these values is stored. Throws db::Error when it
// cannot tell.
bool withdrawalStored(const QString &transId, const Transfer &transfer,
                      const QSqlDatabase &conn = db::sessionConnection());

// The transfer log, newest first, with the sum of its amounts.
namespace history {
enum Column : int {
    TransID = 1,
    Tanggal, // dd-MM-yyyy
    Nama,
    Kelas, // hidden
    Nominal,
    RegTime,
    User,
};
const QList<common::Column> &columns();
} // namespace history
struct [[nodiscard]] TransFill : db::Fill {
    db::Money jumlahKeluar = 0;
};
const QString &transListSql();
// Rows of history::columns().
TransFill transRows();

// The accounts transfers may go to.
namespace accounts {
enum Column : int {
    Kode = 1, // hidden
    Rekening,
    Nama, // the holder's name
};
const QList<common::Column> &columns();
} // namespace accounts
const QString &madamatListSql();
// Rows of accounts::columns().
db::Fill madamatRows();

} // namespace transfers
