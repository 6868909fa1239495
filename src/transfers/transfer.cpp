/*
 * Holds the transfer rules and statements: amounts in hundredths, the balance and holder lookup,
 * the form check, the posting and the list builders. ValidasiTransaksi runs one db::Write. Its
 * body takes the lock row, reads the institution's balance again in the same transaction, and then
 * inserts a withdrawal, a log row and a deposit. Each of the two numbers comes from
 * insertWithNextKey under transIdKeyRule, and the write's stored check looks the withdrawal up
 * when its outcome is in doubt. The list builders write rows by the sub-item positions of history
 * and accounts, checked against the column tables.
 */
#include "transfers/transfer.h"

#include "common/amount.h"
#include "common/nextkey.h"
#include "db/sql.h"

namespace transfers {
namespace {

// A null QString binds as SQL NULL; an empty setting must store an empty text.
QString text(const QString &value) {
    return value.isNull() ? QStringLiteral("") : value;
}

// A row of sub-items 1..last, written by position.
class Row {
public:
    explicit Row(int last)
        : cells_(last) {}
    // Position 1 is cells_[0], so a row has one cell fewer than its column table has entries.
    QString &operator[](int sub) { return cells_[sub - 1]; }
    // The cells are moved out; the Row is not written to after take.
    QStringList take() { return std::move(cells_); }

private:
    QStringList cells_;
};

// A column table must end at its enum's last position.
const QList<common::Column> &checked(const QList<common::Column> &columns, int last) {
    // e.g. history's table has eight entries, so the assert holds only when its last position,
    // User, is 7.
    Q_ASSERT(columns.size() == last + 1);
    Q_UNUSED(last);
    return columns;
}

} // namespace

// Parses an optional sign, up to 16 whole digits and up to two decimals after a dot into
// hundredths. e.g. "-12.5" gives -1250 and "7" gives 700, while ".5", "1.234" and "1,000" give
// nullopt.
std::optional<Cents> centsFromText(QStringView t) {
    t = t.trimmed();
    bool negative = false;
    if (!t.isEmpty() && (t.front() == QLatin1Char('-') || t.front() == QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t = t.mid(1);
    }
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QStringView whole = dot < 0 ? t : t.left(dot);
    QStringView frac = dot < 0 ? QStringView() : t.mid(dot + 1);
    if (whole.isEmpty() || whole.size() > 16 || frac.size() > 2)
        return std::nullopt;
    Cents value = 0;
    for (const QChar c : whole) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    // Exactly two fraction digits are always added, the missing ones as zero, so "12." gives 1200.
    for (int i = 0; i < 2; ++i) {
        const QChar c = i < frac.size() ? frac[i] : QLatin1Char('0');
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return negative ? -value : value;
}

QString centsText(Cents value) {
    // The magnitude is taken first so that the remainder is never negative; e.g. -1250 gives
    // "-12.50" and 5 gives "0.05".
    const Cents a = value < 0 ? -value : value;
    return QStringLiteral("%1%2.%3")
        .arg(value < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

db::Money wholeRupiah(Cents value) {
    // Rounds halves away from zero; e.g. 150 gives 2, 149 gives 1 and -150 gives -2.
    return value < 0 ? -((-value + 50) / 100) : (value + 50) / 100;
}

const QString &cekSaldoSql() {
    static const QString sql =
        QStringLiteral("SELECT `cashless-adm`.GetTabSaldoAktif(?, CURDATE()) as Saldo, "
                       "`cashless-adm`.GetNasabahNama(`cashless-adm`.GetTabNasabahID(?)) as Nama ");
    return sql;
}

// known and saldo are set only when the balance is not null and parses as hundredths. A missing
// row, a null or an unparsable balance leaves them at their defaults.
Holder CekSaldo(const QString &rekening, const QSqlDatabase &conn) {
    Holder h;
    db::Reader r(cekSaldoSql(), {text(rekening), text(rekening)}, conn);
    const int saldo = r.column(QStringLiteral("Saldo"));
    const int nama = r.column(QStringLiteral("Nama"));
    if (r.next()) {
        h.nama = r.text(nama);
        if (!r.isNull(saldo)) {
            const auto cents = centsFromText(r.text(saldo));
            h.known = cents.has_value();
            h.saldo = cents.value_or(0);
        }
    }
    // The failure is returned with whatever was read. The transfer body throws it; the window only
    // reports it.
    h.failure = r.failure();
    return h;
}

std::optional<db::Money> nominalOf(const QString &text) {
    const auto value = common::parseWholeNumber(text.trimmed());
    // Zero, a negative value, a value above common::kMaxMoney and text that parseWholeNumber
    // rejects all give nullopt.
    if (!value || *value <= 0 || *value > common::kMaxMoney)
        return std::nullopt;
    return *value;
}

std::optional<TransferCheckFailure> checkTransfer(const TransferForm &form) {
    // The account comes first, then the holder name, then the amount; the first failure wins and
    // names the field to focus.
    if (form.norek.isEmpty())
        return TransferCheckFailure{QStringLiteral("Pilih rekening!"), TransferField::Cari};
    if (form.nama.isEmpty())
        return TransferCheckFailure{QStringLiteral("Pilih rekening!"), TransferField::Cari};
    if (!nominalOf(form.nominal))
        return TransferCheckFailure{QStringLiteral("Nominal tidal boleh NOL!"),
                                    TransferField::Nominal};
    return std::nullopt;
}

QString transIdPrefix(const QString &lembagaTransId, const QDate &day) {
    // The institution id followed by the day as eight digits, year first.
    return lembagaTransId + day.toString(QStringLiteral("yyyyMMdd"));
}

common::KeyRule transIdKeyRule(const QString &lembagaTransId, const QDate &day) {
    // The withdrawal and the deposit share this rule, so each posting takes two numbers under the
    // same day's prefix, with a width of 4.
    common::KeyRule rule;
    rule.table = QStringLiteral("`cashless-adm`.data_tabungan_trans");
    rule.column = QStringLiteral("trans_id");
    rule.prefix = transIdPrefix(lembagaTransId, day);
    rule.width = 4;
    return rule;
}

const QString &lockRowSql() {
    static const QString sql =
        QStringLiteral("SELECT kunci_nomor FROM data_kunci WHERE kunci_nama = ? FOR UPDATE");
    return sql;
}

const QString &lockCountSql() {
    static const QString sql =
        QStringLiteral("UPDATE data_kunci SET kunci_nomor = kunci_nomor + 1 WHERE kunci_nama = ?");
    return sql;
}

const QString &withdrawalSql() {
    static const QString sql = QStringLiteral(
        "INSERT INTO `cashless-adm`.data_tabungan_trans SET trans_id = ?, trans_tanggal = NOW(), "
        "trans_kode = '14', trans_kantor = '01', trans_rekening = ?, "
        "trans_nasabah = `cashless-adm`.GetTabNasabahID(?), trans_channel = ?, trans_rfid = '', "
        "trans_jumlah_keluar = ?, trans_saldo_akhir = ?, trans_ob_jenis = 1, "
        "trans_ob_rekening = ?, trans_uraian = ?, trans_status = 0, trans_reg_date = NOW(), "
        "trans_reg_time = NOW(), trans_reg_alias = ?");
    return sql;
}

const QString &logRowSql() {
    static const QString sql = QStringLiteral(
        "INSERT INTO data_transaksi_madamat SET trans_id = ?, trans_tanggal = NOW(), "
        "trans_kode = '14', trans_kantor = '01', trans_rekening = '', "
        "trans_nasabah = `cashless-adm`.GetTabNasabahID(?), trans_nasabah_nama = ?, "
        "trans_channel = ?, trans_rfid = '', trans_jumlah = ?, trans_saldo_awal = ?, "
        "trans_saldo_akhir = ?, trans_uraian = ?, trans_status = 0, trans_reg_date = NOW(), "
        "trans_reg_time = NOW(), trans_reg_alias = ?");
    return sql;
}

const QString &depositSql() {
    static const QString sql = QStringLiteral(
        "INSERT INTO `cashless-adm`.data_tabungan_trans SET trans_id = ?, trans_tanggal = NOW(), "
        "trans_kode = '15', trans_kantor = '01', trans_rekening = ?, "
        "trans_nasabah = `cashless-adm`.GetTabNasabahID(?), trans_channel = ?, trans_rfid = '', "
        "trans_jumlah_masuk = ?, trans_ob_jenis = 1, trans_ob_rekening = ?, trans_uraian = ?, "
        "trans_status = 0, trans_reg_date = NOW(), trans_reg_time = NOW(), "
        "trans_reg_alias = ?");
    return sql;
}

const QString &recalcSql() {
    static const QString sql = QStringLiteral("CALL `cashless-adm`.HitungTabSaldoAll() ");
    return sql;
}

const QString &storedWithdrawalSql() {
    static const QString sql = QStringLiteral(
        "SELECT COUNT(*) as Jumlah FROM `cashless-adm`.data_tabungan_trans WHERE trans_id = ? "
        "AND trans_kode = '14' AND trans_rekening = ? AND trans_ob_rekening = ? "
        "AND trans_jumlah_keluar = ?");
    return sql;
}

bool withdrawalStored(const QString &transId, const Transfer &t, const QSqlDatabase &conn) {
    db::Reader r(storedWithdrawalSql(),
                 {transId, text(t.rekeningLembaga), text(t.rekeningTujuan), t.jumlah}, conn);
    const int jumlah = r.column(QStringLiteral("Jumlah"));
    // found is read before throwIfFailed, so a failed query throws instead of reading as not
    // stored.
    const bool found = r.next();
    r.throwIfFailed();
    return found && r.whole(jumlah) > 0;
}

namespace {

// Takes the lock row for the rest of the transaction. Its write puts the row into the
// transaction's write set, which is what a cluster certifies; a row lock alone holds on one node
// only. Throws db::Error (1205 when another workstation holds it past the lock wait).
void takeLockRow(const QSqlDatabase &conn) {
    {
        // The reader lives only in this block and ends before the UPDATE runs on the same
        // connection.
        db::Reader r(lockRowSql(), {kLockRow}, conn);
        const bool found = r.next();
        r.throwIfFailed();
        if (!found)
            throw db::Error(
                QStringLiteral("Baris kunci '%1' tidak ada di data_kunci.").arg(kLockRow));
    }
    db::exec(lockCountSql(), {kLockRow}, conn);
}

} // namespace

// The body may run more than once under runWrite. refusal records why it returned false, so that a
// refused write maps to SaldoKurang or NumbersFull rather than Failed.
Result ValidasiTransaksi(const Transfer &t, const QString &unknownId, const QSqlDatabase &conn) {
    Result result;
    result.withdrawalId = unknownId;
    const common::KeyRule rule = transIdKeyRule(t.lembagaTransId, t.day);
    const QString regAlias = t.lembagaTransId + QLatin1Char('|') + t.alias;
    const QString tarik =
        QStringLiteral("Tarik dari ") + t.rekeningLembaga + QStringLiteral(" a.n ") + t.namaTujuan;
    const QString setor =
        QStringLiteral("Setor dari ") + t.rekeningLembaga + QStringLiteral(" a.n ") + t.namaTujuan;
    std::optional<Outcome> refusal;

    db::Write write;
    // When an earlier attempt is unknown, it is resolved first through stored, which then reads
    // result.withdrawalId while it still holds unknownId.
    write.resolveFirst = !unknownId.isEmpty();
    write.body = [&](const QSqlDatabase &c) {
        // Each run of the body starts clean, so nothing from a rerun attempt is reported.
        refusal.reset();
        result.withdrawalId.clear();
        result.depositId.clear();
        // First, before the balance is read: from here no other transfer posts until this
        // transaction has ended, or, on another node, one of the two is run again.
        takeLockRow(c);
        // Read in the transaction that writes: a retry sees what the server holds now.
        const Holder h = CekSaldo(t.rekeningLembaga, c);
        if (h.failure)
            throw *h.failure;
        result.saldoAwal = h.saldo;
        // The amount is whole and the balance is in hundredths; e.g. 500000 less an amount of 3000
        // gives 500000 - 300000 = 200000.
        result.saldoAkhir = h.saldo - t.jumlah * 100;
        // An unknown account, a non-positive amount or a balance that would fall below zero is
        // refused before any insert.
        if (!h.known || t.jumlah <= 0 || result.saldoAkhir < 0) {
            refusal = Outcome::SaldoKurang;
            return false;
        }
        const auto withdrawal = common::insertWithNextKey(
            rule, kTransIdKey,
            [&](const QString &id) {
                // The institution's account is bound twice, once as the account and once for the
                // holder lookup. The closing balance is bound as text with two decimals.
                db::exec(withdrawalSql(),
                         {id, text(t.rekeningLembaga), text(t.rekeningLembaga), text(t.channel),
                          t.jumlah, centsText(result.saldoAkhir), text(t.rekeningTujuan), tarik,
                          regAlias},
                         c);
            },
            c);
        if (!withdrawal) {
            refusal = Outcome::NumbersFull;
            return false;
        }
        result.withdrawalId = *withdrawal;
        // The log row takes the withdrawal's number and carries the destination's holder and both
        // balances.
        db::exec(logRowSql(),
                 {result.withdrawalId, text(t.rekeningTujuan), text(t.namaTujuan), text(t.channel),
                  t.jumlah, centsText(result.saldoAwal), centsText(result.saldoAkhir), tarik,
                  text(t.alias)},
                 c);
        // The deposit draws its own number, after the withdrawal's, under the same rule.
        const auto deposit = common::insertWithNextKey(
            rule, kTransIdKey,
            [&](const QString &id) {
                db::exec(depositSql(),
                         {id, text(t.rekeningTujuan), text(t.rekeningTujuan), text(t.channel),
                          t.jumlah, text(t.rekeningLembaga), setor, regAlias},
                         c);
            },
            c);
        // Running out at the deposit refuses the whole write, just as it does at the withdrawal.
        if (!deposit) {
            refusal = Outcome::NumbersFull;
            return false;
        }
        result.depositId = *deposit;
        return true;
    };
    // By the number of the attempt in question: the earlier one first, then this one's.
    write.stored = [&](const QSqlDatabase &c) {
        return withdrawalStored(result.withdrawalId, t, c);
    };

    result.write = db::runWrite(write, conn);
    switch (result.write.state) {
    case db::WriteState::Unknown:
        result.outcome = Outcome::Unknown;
        break;
    case db::WriteState::NotStored:
        // A refused write means the body returned false. Otherwise an error is set, and only a
        // lock wait timeout maps to Busy.
        if (result.write.refused())
            result.outcome = refusal.value_or(Outcome::Failed);
        else if (result.write.error->isLockWaitTimeout())
            result.outcome = Outcome::Busy;
        else
            result.outcome = Outcome::Failed;
        break;
    case db::WriteState::Stored:
        result.outcome = Outcome::Posted;
        break;
    }
    return result;
}

const QString &transListSql() {
    // trans_id breaks ties between transfers logged in the same second.
    static const QString sql =
        QStringLiteral("SELECT trans_id, trans_tanggal, trans_nasabah_nama, trans_nasabah_kelas, "
                       "trans_jumlah, trans_reg_time, trans_reg_alias FROM data_transaksi_madamat "
                       "ORDER BY trans_reg_time DESC, trans_id DESC ");
    return sql;
}

namespace history {
const QList<common::Column> &columns() {
    static const QList<common::Column> c =
        checked({{QStringLiteral("0"), 1, common::Left},
                 {QStringLiteral("Trans ID"), 1800, common::Centre},
                 {QStringLiteral("Tanggal"), 1200, common::Centre},
                 {QStringLiteral("Nama"), 2500, common::Left},
                 {QStringLiteral("Kelas"), 0, common::Centre},
                 {QStringLiteral("Nominal"), 1500, common::Right},
                 {QStringLiteral("Reg. time"), 2500, common::Left},
                 {QStringLiteral("User"), 1500, common::Left}},
                User);
    return c;
}
} // namespace history

TransFill transRows() {
    using namespace history;
    db::Reader r(transListSql());
    const int id = r.column(QStringLiteral("trans_id"));
    const int tanggal = r.column(QStringLiteral("trans_tanggal"));
    const int nama = r.column(QStringLiteral("trans_nasabah_nama"));
    const int kelas = r.column(QStringLiteral("trans_nasabah_kelas"));
    const int jumlah = r.column(QStringLiteral("trans_jumlah"));
    const int regTime = r.column(QStringLiteral("trans_reg_time"));
    const int regAlias = r.column(QStringLiteral("trans_reg_alias"));
    TransFill fill;
    while (r.next()) {
        // A date not in yyyy-MM-dd form gives an invalid QDate, which shows as an empty cell.
        const QDate day = QDate::fromString(r.text(tanggal), QStringLiteral("yyyy-MM-dd"));
        const db::Money amount = r.money(jumlah);
        // The total covers every row read, including those read before a failure ended the loop.
        fill.jumlahKeluar += amount;
        Row row(User);
        row[TransID] = r.text(id);
        row[Tanggal] = day.toString(QStringLiteral("dd-MM-yyyy"));
        row[Nama] = r.text(nama);
        row[Kelas] = r.text(kelas);
        row[Nominal] = common::formatAmount(amount);
        row[RegTime] = r.text(regTime);
        row[User] = r.text(regAlias);
        fill.rows.append(row.take());
    }
    fill.failure = r.failure();
    return fill;
}

const QString &madamatListSql() {
    static const QString sql = QStringLiteral(
        "SELECT *, `cashless-adm`.GetNasabahNama(`cashless-adm`.GetTabNasabahID(madamat_rekening)) "
        "as Nama FROM `cashless-adm`.data_madamat_master ");
    return sql;
}

namespace accounts {
const QList<common::Column> &columns() {
    static const QList<common::Column> c =
        checked({{QStringLiteral("0"), 0, common::Left},
                 {QStringLiteral("Kode"), 0, common::Centre},
                 {QStringLiteral("Rekening"), 1400, common::Centre},
                 {QStringLiteral("Nama"), 2500, common::Left}},
                Nama);
    return c;
}
} // namespace accounts

db::Fill madamatRows() {
    using namespace accounts;
    // The statement has no ORDER BY, so the rows come in whatever order the server returns them.
    db::Reader r(madamatListSql());
    const int kode = r.column(QStringLiteral("madamat_kode"));
    const int rekening = r.column(QStringLiteral("madamat_rekening"));
    const int nama = r.column(QStringLiteral("Nama"));
    db::Fill fill;
    while (r.next()) {
        Row row(Nama);
        row[Kode] = r.text(kode);
        row[Rekening] = r.text(rekening);
        row[Nama] = r.text(nama);
        fill.rows.append(row.take());
    }
    fill.failure = r.failure();
    return fill;
}

} // namespace transfers
