// The schemas, stored routines, program account and demo data under database/.
// Routines are called through the program's own session connection, so every
// case also proves the account may execute them.

#include "admin/accounts.h"
#include "admin/groups.h"
#include "admin/lists.h"
#include "app/loginlookup.h"
#include "app/menutree.h"
#include "app/modParameter.h"
#include "app/sessiontrack.h"
#include "catalogue/menuitem.h"
#include "catalogue/timeslot.h"
#include "common/nextkey.h"
#include "common/selectors.h"
#include "db/failover.h"
#include "db/reader.h"
#include "db/sql.h"
#include "orders/orderdata.h"
#include "sales/orderrecord.h"
#include "sales/receipt.h"
#include "sales/salesdata.h"
#include "support/testdb.h"
#include "transfers/transfer.h"

#include <QDate>
#include <QFileInfo>
#include <QtTest>

#include <unistd.h>

namespace {

// Prefix for routines and tables in the card system's schema, with its trailing dot. For example,
// kCashless + "GetTabNasabahID('R1')" selects that schema's function, while unprefixed names such
// as GetWaktu resolve in the connection's default schema.
const QString kCashless = QStringLiteral("`cashless-adm`.");

// Runs a statement on the root connection. Setup writes go through here because the program's
// account is refused several of them (see refusedStatements, e.g. writing tab_saldo or deleting
// order lines).
void rootExec(const QString &sql, const QVariantList &values) {
    db::exec(sql, values, testdb::root());
}

// Server errors of a value that strict mode refuses: a date, and a whole number.
constexpr int kBadValue = 1292;
// Both numbers are compared with db::Error::number() in runRolledBack for documentedForms rows
// that the schema must refuse.
constexpr int kBadInteger = 1366;

// The first cell of the first row; nullopt for NULL or no row. Throws db::Error.
std::optional<QString> cell(const QString &sql, const QVariantList &values = {},
                            const QSqlDatabase &conn = testdb::root()) {
    // The Reader opens on the given connection. Callers pass db::sessionConnection() when the
    // point is that the program's account may run the routine, and keep the root default
    // otherwise.
    db::Reader r(sql, values, conn);
    // next() runs before throwIfFailed, so a failed query is reported as an error and not mistaken
    // for "no row".
    const bool found = r.next();
    r.throwIfFailed();
    // A NULL cell and an empty result both give nullopt. A SELECT of a single function call always
    // returns one row, so for lookups nullopt means the function returned NULL.
    if (!found || r.isNull(0))
        return std::nullopt;
    // The cell comes back as the server's text, e.g. a DECIMAL cost arrives as "1500.00" and a
    // COUNT as "7".
    return r.text(0);
}

// Expected NULL or value; numbers are compared as numbers (DECIMAL arrives as "15000.00").
void compareValue(const std::optional<QString> &actual, const QVariant &expected) {
    // A null QVariant expects nullopt; on failure the message shows the text that came back
    // instead.
    if (expected.isNull()) {
        QVERIFY2(!actual, qPrintable(QStringLiteral("got %1").arg(actual.value_or(QString()))));
        return;
    }
    // A non-null expectation fails here on NULL before any comparison is attempted.
    QVERIFY2(actual, "got NULL");
    // Double expectations compare numerically, so "1500.00" matches 1500.0 and "2" matches 2.0.
    // Every other type compares as exact text, so "SIANG" or the receipt width "40" must match
    // character for character.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(actual->toDouble(), expected.toDouble());
    else
        QCOMPARE(*actual, expected.toString());
}

// Asks the server for the date so the value agrees with the CURDATE() + INTERVAL that addPosting
// and addOrder use. today(-2) is two days before the server's date, whatever the client clock
// says.
QString today(int offset = 0) {
    return testdb::value(QStringLiteral("SELECT CURDATE() + INTERVAL ? DAY"), {offset});
}

// A failed setup step or query fails the case with the server's text instead of ending the
// whole run.
template <typename Body> void guarded(Body body) {
    // Any db::Error thrown inside body, whether from setup, a query or a helper, ends only this
    // test row and is reported through QFAIL with the server's message. The next data row still
    // runs.
    try {
        body();
    } catch (const db::Error &e) {
        QFAIL(qPrintable(e.text()));
    }
}

// A statement with its values and the rows it must reach: rows a SELECT returns at least, or
// rows a write changes at least; -1: not counted (a CALL, a DO). "@order" in the values
// stands for an active student order of the demo data.
struct Case {
    // Becomes the data row's tag in exportedStatements_data.
    const char *name;
    // Compared verbatim in documentedForms, so even a difference in whitespace makes it a
    // different text.
    QString sql;
    // Bound in order. Each "@order" entry is replaced by withOrder before the statement runs.
    QVariantList values;
    // Checked only when zero or more. A value of 0 accepts an empty result and proves only that
    // the statement runs.
    int minRows;
};

// Every statement the modules export, with values that fit the demo data.
QList<Case> exportedCases() {
    // The client's date as text, bound to the history statement. The orders register and report
    // below take the QDate pair from/to instead.
    const QString d0 = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QDate from = QDate::currentDate().addDays(-6);
    const QDate to = QDate::currentDate();
    // Used twice in the balance check because that statement has two placeholders for the account.
    const QString inst = QStringLiteral("1100000001");
    const QString dest = QStringLiteral("3100000002");
    // A fixed day, so the key rules and literal codes below need not track today's date.
    const QDate day(2026, 12, 8);
    // Wraps a key rule as a case: the rule supplies both the SQL and its bound values, and at
    // least one row must come back.
    const auto number = [](const char *name, const common::KeyRule &rule) {
        return Case{name, common::numberSql(rule), common::numberValues(rule), 1};
    };
    // orders::Statement already carries the SQL text and its values, built from the filter it was
    // given.
    const auto statement = [](const char *name, const orders::Statement &s) {
        return Case{name, s.sql, s.values, 1};
    };
    // QList::value returns an empty QString past the end, so a shorter list still builds every
    // case. An empty text then fails in its own row, not in the list constructor.
    const QStringList cancel = orders::cancelSql();
    return {
        // gateway
        {"server date and time", db::serverNowSql(), {}, 1},
        {"cluster node state", db::nodeStateSql(), {}, 0},
        // login, menu, session, settings
        {"login lookup", app::loginLookupSql(), {"admin", "admin"}, 1},
        {"menu of the group", app::grantedMenuSql(), {"2"}, 6},
        {"session number", app::sessionNumberSql(),
         common::numberValues(app::sessionKeyRule(QDate::currentDate())), 1},
        {"session lock row", app::sessionLockSql(), {app::sessionLockName()}, 1},
        {"session lock count", app::sessionLockCountSql(), {app::sessionLockName()}, 1},
        {"login log",
         app::loginLogSql(),
         {"admin", "127.0.0.1", "host", "00-1B-A-00-5E-1", "1.0.0", "SES2612080001"},
         1},
        {"session stamp", app::sessionStampSql(), {"SES2612080001", "admin"}, 1},
        {"session watch", app::sessionWatchSql(), {"admin", "SES0000000000"}, 0},
        {"settings", app::settingsSql(), {}, 11},
        // selectors
        {"code list", common::componentListSql(), {"03"}, 1},
        {"groups", common::groupListSql(), {}, 2},
        {"time slots", common::timeSlotListSql(), {}, 3},
        {"campuses", common::campusListSql(), {}, 2},
        {"menu items", common::menuItemListSql(), {}, 20},
        // sale entry, order recording, receipts, order lines
        {"history", sales::historySql(), {d0}, 1},
        number("order number", sales::orderKeyRule(QDateTime(day, QTime(14, 30)))),
        {"order stored", sales::storedOrderSql(), {"@order"}, 1},
        {"order header",
         sales::orderHeaderSql(),
         {"ODR261208143059123456", "Budi", "24000", "", "kasir"},
         1},
        {"order line",
         sales::orderLineSql(),
         {"ODR261208143059123456", "001", "NASI UDUK", "9000", "2", "18000", "kasir"},
         1},
        {"receipt settings", sales::receiptSettingsSql(), {}, 9},
        {"receipt summary, sale entry",
         sales::receiptSummarySql(sales::ReceiptVariant::SaleEntry),
         {"@order"},
         1},
        {"receipt summary, order list",
         sales::receiptSummarySql(sales::ReceiptVariant::OrderList),
         {"@order"},
         1},
        {"receipt lines", sales::receiptLinesSql(), {"@order"}, 1},
        {"order lines", sales::orderLinesSql(), {"@order"}, 1},
        // catalogue, time slots
        {"catalogue", catalogue::menuListSql(), {}, 20},
        number("next item code", catalogue::itemKeyRule()),
        {"new item",
         catalogue::insertMenuItemSql(),
         {"099", "KUE", "5000", "3000", "10", "1", "admin"},
         1},
        {"changed item",
         catalogue::updateMenuItemSql(),
         {"NASI UDUK SPESIAL", "9500", "6000", "40", "1", "2", "admin", "001", "NASI UDUK", "9000",
          "6000", "40", "1", "1", "1"},
         1},
        {"item holds",
         catalogue::menuItemHoldsSql(),
         {"001", "NASI UDUK", 6000, 9000, 40, "1", {}, {}, "admin", "admin"},
         1},
        {"slot list", catalogue::slotListSql(), {}, 3},
        {"new slot", catalogue::slotInsertSql(), {"SORE", "admin"}, 1},
        {"renamed slot", catalogue::slotUpdateSql(), {"SUBUH", "1", "PAGI"}, 1},
        {"slot name", catalogue::slotNameSql(), {"1"}, 1},
        {"new slot stored", catalogue::newSlotStoredSql(), {"PAGI", {}, "2000-01-01 00:00:00"}, 1},
        // order register, report, cancellation, postings
        statement("register rekap", orders::registerRekap({from, to, "KAMPUS PUTRA", "2"})),
        statement("register rinci", orders::registerRinci({from, to, {}, {}})),
        statement("report rekap", orders::reportRekap({from, to, {}, orders::Buyer::Umum})),
        statement("report rinci", orders::reportRinci({from, to, {}, orders::Buyer::Santri})),
        {"order's buyer", orders::orderHeaderSql(), {"@order"}, 1},
        {"cancel order", cancel.value(0), {"@order"}, 1},
        {"cancel lines", cancel.value(1), {"@order"}, 1},
        {"cancel transaction rows", cancel.value(2), {"@order"}, 1},
        {"cancel postings", cancel.value(3), {"@order"}, 1},
        {"order cancelled",
         orders::notCancelledSql(),
         {"@order", "@order", "@order", "@order", "@order"},
         1},
        {"postings of an order", orders::postingsSql(), {"@order"}, 1},
        // transfers, account picker
        {"institution balance", transfers::cekSaldoSql(), {inst, inst}, 1},
        {"transfer log", transfers::transListSql(), {}, 1},
        number("transfer number", transfers::transIdKeyRule("SDR", day)),
        {"transfer lock row", transfers::lockRowSql(), {transfers::kLockRow}, 1},
        {"transfer lock count", transfers::lockCountSql(), {transfers::kLockRow}, 1},
        {"withdrawal",
         transfers::withdrawalSql(),
         {"SDR202612089001", inst, inst, "CAFE", "100000", "24400000", dest,
          "Tarik dari 1100000001 a.n X", "SDR|admin"},
         1},
        {"transfer log row",
         transfers::logRowSql(),
         {"SDR202612089001", dest, "X", "CAFE", "100000", "24500000", "24400000",
          "Tarik dari 1100000001 a.n X", "admin"},
         1},
        {"deposit",
         transfers::depositSql(),
         {"SDR202612089002", dest, dest, "CAFE", "100000", inst, "Setor dari 1100000001 a.n X",
          "SDR|admin"},
         1},
        {"stored withdrawal",
         transfers::storedWithdrawalSql(),
         {"SDR202612089001", inst, dest, "100000"},
         1},
        {"balances", transfers::recalcSql(), {}, -1},
        {"destinations", transfers::madamatListSql(), {}, 1},
        // data browser
        {"group list", admin::GroupList::sql(), {}, 2},
        {"user list", admin::UserList::sql(), {}, 2},
        {"today's logins", admin::LoginLogList::sql(), {}, 0},
        {"password log", admin::PasswordLogList::sql(), {}, 1},
        // group and rights editor
        {"menu catalogue", admin::catalogueSql(), {}, 18},
        {"saved rights", admin::RightsList::sql(), {"2"}, 6},
        {"group row", admin::groupRowSql(), {"2"}, 1},
        number("next group code", admin::groupKeyRule()),
        {"new group",
         admin::insertGroupSql(),
         {"3", "GUDANG", "2", "Stok", "127.0.0.1", "admin"},
         1},
        {"changed group",
         admin::updateGroupSql(),
         {"KASIR CAFE", "3", "Kasir", "127.0.0.1", "admin", "2"},
         1},
        {"rights removed", admin::deleteRightsSql(), {"2"}, 18},
        {"right written",
         admin::insertRightSql(),
         {"2", "mn0201", "mn02", "0201.DATA GROUP", "1", "127.0.0.1", "admin"},
         1},
        // user editor, password change
        number("next user number", admin::userKeyRule()),
        {"new user keys", admin::insertUserKeySql(), {"003", "budi"}, 1},
        {"new user's other columns",
         admin::completeUserSql(),
         {"2", "2", "rahasia", "BUDI", "", "1", "127.0.0.1", "admin", "002"},
         1},
        {"user row", admin::userRowSql(), {"002"}, 1},
        {"changed user",
         admin::updateUserSql(),
         {"1", "3", "KASIR BARU", "x", "2", "127.0.0.1", "admin", "002"},
         1},
        {"password reset", admin::resetPasswordSql(), {admin::kDefaultPassword, "kasir"}, 1},
        {"password check", admin::passwordMatchSql(), {"kasir", "kasir"}, 1},
        {"new password", admin::changePasswordSql(), {"baru", "kasir", "kasir"}, 1},
        {"password log row", admin::passwordLogInsertSql(), {"kasir", "1.0.0"}, 1},
    };
}

// "@order" in values replaced by an active student order of the demo data.
QVariantList withOrder(QVariantList values) {
    // Queried once per call before the loop, so every "@order" in a row names the same order. The
    // "order cancelled" row relies on this, with five placeholders. MIN makes the choice
    // repeatable across rows.
    const QString order =
        testdb::value(QStringLiteral("SELECT MIN(order_kode) FROM data_barang_order "
                                     "WHERE order_rekening <> 'umum' AND order_status = 1"));
    // Only values whose text is exactly "@order" are replaced; every other value passes through
    // unchanged.
    for (QVariant &v : values) {
        if (v.toString() == QLatin1String("@order"))
            v = order;
    }
    return values;
}

// Runs a statement on the program's session in a transaction that is never committed, so the
// data stays as it was. refusedWith: 0 when the statement must run and reach minRows,
// otherwise the server error it must meet.
void runRolledBack(const QString &sql, const QVariantList &values, int minRows, int refusedWith) {
    // Never committed. Writes such as "rights removed", which deletes at least 18 rows, leave the
    // demo data unchanged for the next row.
    db::Transaction tx;
    int rows = -1;
    try {
        // Only statements that begin with upper-case SELECT are read through a Reader and counted.
        // INSERT, UPDATE, CALL and DO go to db::exec, whose return is taken as the row count.
        if (sql.startsWith(QLatin1String("SELECT"))) {
            db::Reader r(sql, values);
            rows = 0;
            // Every row is read. throwIfFailed comes after the loop, so an error part-way through
            // is raised and not counted as a short result.
            while (r.next())
                ++rows;
            r.throwIfFailed();
        } else {
            rows = db::exec(sql, values);
        }
    } catch (const db::Error &e) {
        // When no refusal was expected, the error is rethrown so guarded fails the row with the
        // server's text.
        if (refusedWith == 0)
            throw;
        // The refusal must carry exactly the expected server error number. Returning skips the
        // success checks below.
        QCOMPARE(e.number(), refusedWith);
        return;
    }
    // Reaching this line with refusedWith nonzero means the schema accepted a form it was expected
    // to reject.
    QVERIFY2(refusedWith == 0, "the documented form was taken");
    // A minRows of -1, as in the "balances" CALL, skips the row count.
    if (minRows >= 0)
        QVERIFY2(rows >= minRows, qPrintable(QStringLiteral("%1 rows").arg(rows)));
}

} // namespace

// Slots share the tables. data_ records what they currently hold, so consecutive cases that need
// the same data load it only once, and any case that changes it sets data_ back to Other.
class TestDatabase : public QObject {
    Q_OBJECT

    // What the tables hold: the small known data, the demo, or something a case added.
    enum class Data { Other, Known, Demo } data_ = Data::Other;

    // Small known data for the routine cases. Orders, transaction rows and postings are not
    // part of it: the cases that need them clear them first (clearActivity).
    void loadKnownData() {
        // Set to Other first, so that if the truncate or script throws, the next ensureKnownData
        // reloads everything and does not trust a half-loaded state.
        data_ = Data::Other;
        // The card system's tables are emptied too, so accounts and postings from the demo cannot
        // leak into the routine cases.
        testdb::truncate({"data_barang_order", "data_barang_order_list", "data_barang", "set_waktu",
                          "kode_komponen", "data_pengguna_group", "kode_menu", "data_transaksi",
                          "data_cluster", "data_bpr", "`cashless-adm`.data_nasabah",
                          "`cashless-adm`.data_tabungan", "`cashless-adm`.data_tabungan_trans"});
        // The rows fit the lookups. Group 1 has mn01 and mn0101 set to '1' and mn0102 set to '0',
        // so GetGroupJumlah(1) is 2. Group 2's only row is '0', giving 0. Code 3 exists only in
        // list 03, so GetGroupJenis('3') finds 'ACCESS THREE' and GetUserJenis('3') finds nothing.
        testdb::rootScript(QStringLiteral(R"(
INSERT INTO set_waktu (waktu_id, waktu_nama) VALUES (1, 'PAGI'), (2, 'SIANG');
INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_pokok, barang_harga_jual,
  barang_stok_harian, barang_waktu) VALUES ('001', 'NASI', 6000, 9000, 10, 1),
  ('002', 'TEH', 1500, 3000, 50, 2);
INSERT INTO kode_komponen VALUES ('01', '1', 'KIND ONE'), ('01', '2', 'KIND TWO'),
  ('02', '1', 'Aktif'), ('02', '2', 'Non Aktif'), ('03', '1', 'FULL'), ('03', '3', 'ACCESS THREE');
INSERT INTO data_pengguna_group (group_kode, group_nama, group_akses) VALUES
  (1, 'ADMIN', '1'), (2, 'KASIR', '3'), (10, 'GUDANG', '1');
INSERT INTO kode_menu (menu_group, menu_kode, menu_set) VALUES (1, 'mn01', '1'),
  (1, 'mn0101', '1'), (1, 'mn0102', '0'), (2, 'mn01', '0'), (10, 'mn01', '1');
INSERT INTO data_cluster VALUES ('01', 'PUSAT'), ('02', 'ASRAMA');
INSERT INTO data_bpr VALUES ('01', 'KANTOR PUSAT');
INSERT INTO `cashless-adm`.data_nasabah VALUES ('H1', 'SANTRI SATU', '7A'), ('H2', 'LEMBAGA', NULL);
INSERT INTO `cashless-adm`.data_tabungan (tab_rekening, tab_nasabah) VALUES ('R1', 'H1'), ('R2', 'H2');
)"));
        // Reached only when the whole script ran.
        data_ = Data::Known;
    }

    // Reloads after a demo case or any case that set Other. Otherwise the known data is reused as
    // is.
    void ensureKnownData() {
        if (data_ != Data::Known)
            loadKnownData();
    }

    // Static and does not touch data_: the known data holds no orders, lines, transaction rows or
    // postings. Emptying them and zeroing the balances returns the tables to that state.
    static void clearActivity() {
        testdb::rootScript(QStringLiteral(R"(DELETE FROM data_barang_order;
DELETE FROM data_barang_order_list;
DELETE FROM data_transaksi;
DELETE FROM `cashless-adm`.data_tabungan_trans;
UPDATE `cashless-adm`.data_tabungan SET tab_saldo = 0;
)"));
    }

    // Loaded once for all demo cases. exportedStatements and documentedForms roll back their
    // writes, and demoLoadsTwice shows that a second load yields the same counts.
    void ensureDemo() {
        if (data_ != Data::Demo) {
            testdb::loadDemo();
            data_ = Data::Demo;
        }
    }

    // One order per description "dayOffset orderStatus item/qty/lineStatus ...".
    static void addOrder(int n, const QString &desc) {
        // For example, "0 1 001/3/1 002/1/1" is an order dated today with status 1 and two lines:
        // item 001 qty 3 with status 1, and item 002 qty 1 with status 1.
        const QStringList parts = desc.split(QLatin1Char(' '));
        // n is zero-padded to 18 digits after "ODR". With n = 2 the code is ODR followed by
        // seventeen zeros and a 2, so each description within one case gets its own code.
        const QString code = QStringLiteral("ODR%1").arg(n, 18, 10, QLatin1Char('0'));
        // Every order written here is a walk-in ('umum'), so no card posting is needed.
        // saleAndCancellation re-points its order to an account afterwards.
        rootExec("INSERT INTO data_barang_order SET order_kode = ?, "
                 "order_tanggal = CURDATE() + INTERVAL ? DAY, order_rekening = 'umum', "
                 "order_status = ?",
                 {code, parts[0].toInt(), parts[1].toInt()});
        // The tokens after the first two are lines "item/qty/lineStatus". A description with no
        // such tokens writes a header only.
        for (const QString &line : parts.mid(2)) {
            const QStringList f = line.split(QLatin1Char('/'));
            rootExec("INSERT INTO data_barang_order_list SET list_order = ?, list_barang = ?, "
                     "list_qty = ?, list_status = ?",
                     {code, f[0], f[1].toInt(), f[2].toInt()});
        }
    }

    // One posting per description "dayOffset credit debit status [account]".
    static void addPosting(int n, const QString &desc) {
        // For example, "-3 1000 0 1" is a posting three days before the server's date, with 1000
        // in, 0 out and status 1. f.value(4, "R1") supplies account R1 when no fifth field is
        // given.
        const QStringList f = desc.split(QLatin1Char(' '));
        // Ids are "T" plus n, which is unique within a case because clearActivity empties the
        // table first.
        rootExec("INSERT INTO `cashless-adm`.data_tabungan_trans SET trans_id = ?, "
                 "trans_tanggal = CURDATE() + INTERVAL ? DAY, trans_jumlah_masuk = ?, "
                 "trans_jumlah_keluar = ?, trans_status = ?, trans_rekening = ?",
                 {QStringLiteral("T%1").arg(n), f[0].toInt(), f[1].toInt(), f[2].toInt(),
                  f[3].toInt(), f.value(4, QStringLiteral("R1"))});
    }

private slots:
    // Opened once for the run. Every check that passes db::sessionConnection(), or writes without
    // a connection argument, acts as the program's account.
    void initTestCase() { QVERIFY(testdb::openSession()); }

    // Each call is run as "SELECT " + call on the program's session. A null QVariant expects SQL
    // NULL, and doubles compare numerically.
    void lookups_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        QTest::newRow("slot name") << "GetWaktu(2)" << QVariant("SIANG");
        QTest::newRow("unknown slot") << "GetWaktu(3)" << null;
        // Stored as a DECIMAL, so the value arrives as text with decimals; a double expectation
        // compares it as a number.
        QTest::newRow("cost price") << "GetBarangHargaPokok('002')" << QVariant(1500.0);
        QTest::newRow("cost of unknown item") << "GetBarangHargaPokok('999')" << null;
        QTest::newRow("stock of unknown item") << "GetBarangSisa('999')" << null;
        QTest::newRow("group name") << "GetGroupNama(10)" << QVariant("GUDANG");
        QTest::newRow("unknown group") << "GetGroupNama(3)" << null;
        QTest::newRow("access kind from list 03")
            << "GetGroupJenis('3')" << QVariant("ACCESS THREE");
        QTest::newRow("access kind not from lists 01, 02") << "GetGroupJenis('2')" << null;
        // Counts only entries with menu_set '1': group 1's mn0102 is '0', so the count is 2, not
        // 3.
        QTest::newRow("granted entries only") << "GetGroupJumlah(1)" << QVariant(2.0);
        QTest::newRow("group with nothing granted") << "GetGroupJumlah(2)" << QVariant(0.0);
        QTest::newRow("user status from list 02") << "GetUserStatus('2')" << QVariant("Non Aktif");
        QTest::newRow("unknown status") << "GetUserStatus('3')" << null;
        QTest::newRow("user kind from list 01") << "GetUserJenis('2')" << QVariant("KIND TWO");
        QTest::newRow("user kind not from list 03") << "GetUserJenis('3')" << null;
        QTest::newRow("cluster") << "GetClusterNama('02')" << QVariant("ASRAMA");
        QTest::newRow("unknown cluster") << "GetClusterNama('09')" << null;
        QTest::newRow("office") << "GetBprNama('01')" << QVariant("KANTOR PUSAT");
        QTest::newRow("unknown office") << "GetBprNama('02')" << null;
        // The holder and account routines live in the card system's schema and need the prefix.
        QTest::newRow("holder of account") << kCashless + "GetTabNasabahID('R1')" << QVariant("H1");
        QTest::newRow("holder of unknown account") << kCashless + "GetTabNasabahID('R9')" << null;
        QTest::newRow("holder name") << kCashless + "GetNasabahNama('H2')" << QVariant("LEMBAGA");
        QTest::newRow("unknown holder") << kCashless + "GetNasabahNama('H9')" << null;
        QTest::newRow("account's holder name")
            << kCashless + "GetTabNasabahNama('R1')" << QVariant("SANTRI SATU");
        QTest::newRow("name of unknown account") << kCashless + "GetTabNasabahNama('R9')" << null;
        QTest::newRow("account's holder class")
            << kCashless + "GetTabNasabahKelas('R1')" << QVariant("7A");
        QTest::newRow("class of unknown account") << kCashless + "GetTabNasabahKelas('R9')" << null;
        QTest::newRow("posting status 0") << kCashless + "GetStatusTrans(0)" << QVariant("SUKSES");
        QTest::newRow("posting status 1") << kCashless + "GetStatusTrans(1)" << QVariant("AKTIF");
        QTest::newRow("posting status 9") << kCashless + "GetStatusTrans(9)" << QVariant("BATAL");
        QTest::newRow("unknown posting status") << kCashless + "GetStatusTrans(5)" << null;
    }

    // Running through the session connection, not root, also proves the program's account may
    // execute each function.
    void lookups() {
        QFETCH(QString, call);
        QFETCH(QVariant, expected);
        guarded([&] {
            ensureKnownData();
            // "SELECT " + call always returns one row, so nullopt here can only mean the function
            // returned NULL.
            compareValue(cell("SELECT " + call, {}, db::sessionConnection()), expected);
        });
    }

    // Item 001 has a daily stock of 10. The rows below show which lines reduce it: only lines with
    // status 1, on orders with status 1, dated today.
    void barangSisa_data() {
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<int>("expected"); // remaining of item 001, daily stock 10
        QTest::newRow("no orders") << QStringList{} << 10;
        QTest::newRow("active order today") << QStringList{"0 1 001/3/1"} << 7;
        QTest::newRow("cancelled order today") << QStringList{"0 9 001/3/1"} << 10;
        // The line with status 9 is skipped and the active line of qty 1 counts: 10 - 1 = 9.
        QTest::newRow("cancelled line of an active order")
            << QStringList{"0 1 001/3/9 001/1/1"} << 9;
        QTest::newRow("active order yesterday") << QStringList{"-1 1 001/3/1"} << 10;
        QTest::newRow("active order tomorrow") << QStringList{"1 1 001/3/1"} << 10;
        QTest::newRow("other item only") << QStringList{"0 1 002/4/1"} << 10;
        // Today's 001 lines are 3 + 2 in the first order and 1 in the second, so 6 are taken. The
        // 002 line and yesterday's 5 do not count: 10 - 6 = 4.
        QTest::newRow("today's orders and lines add up")
            << QStringList{"0 1 001/3/1 002/1/1 001/2/1", "0 1 001/1/1", "-1 1 001/5/1"} << 4;
        // Not clamped at zero: 10 - 12 = -2.
        QTest::newRow("sold beyond the stock") << QStringList{"0 1 001/12/1"} << -2;
    }

    void barangSisa() {
        QFETCH(QStringList, orders);
        QFETCH(int, expected);
        guarded([&] {
            ensureKnownData();
            // Empties the orders left by the previous row, so each row counts only its own orders.
            clearActivity();
            for (int i = 0; i < orders.size(); ++i)
                addOrder(i + 1, orders[i]);
            // Passing the expectation as a double makes a decimal result such as "7.00" still
            // equal 7.
            compareValue(cell("SELECT GetBarangSisa('001')", {}, db::sessionConnection()),
                         double(expected));
        });
    }

    // The active balance of an account up to and including a day given as an offset from the
    // server's date. A null expectation means the routine returns NULL.
    void saldoAktif_data() {
        QTest::addColumn<QStringList>("postings");
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("day");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("credit before the day")
            << QStringList{"-3 1000 0 1"} << "R1" << 0 << QVariant(1000.0);
        // A posting on the day itself is included: 1000 - 300 = 700.
        QTest::newRow("today's debit counts")
            << QStringList{"-3 1000 0 1", "0 0 300 1"} << "R1" << 0 << QVariant(700.0);
        QTest::newRow("cancelled posting ignored")
            << QStringList{"-3 1000 0 1", "0 0 300 9"} << "R1" << 0 << QVariant(1000.0);
        // Status 0, the transfer postings, counts like status 1: 500 - 200 = 300.
        QTest::newRow("transfer postings (status 0) count")
            << QStringList{"-1 500 0 0", "-1 0 200 0"} << "R1" << 0 << QVariant(300.0);
        // With the day two days back, the debit one day back is after it, leaving 1000.
        QTest::newRow("postings after the day left out")
            << QStringList{"-3 1000 0 1", "-1 0 200 1"} << "R1" << -2 << QVariant(1000.0);
        QTest::newRow("tomorrow left out") << QStringList{"1 50 0 1"} << "R1" << 0 << QVariant(0.0);
        QTest::newRow("other account's postings left out")
            << QStringList{"-1 800 0 1 R2"} << "R1" << 0 << QVariant(0.0);
        // R9 is not in the known accounts table (only R1 and R2 are), so the result is NULL even
        // though a posting names it.
        QTest::newRow("account the card system does not know")
            << QStringList{"-1 800 0 1 R9"} << "R9" << 0 << QVariant();
    }

    void saldoAktif() {
        QFETCH(QStringList, postings);
        QFETCH(QString, account);
        QFETCH(int, day);
        QFETCH(QVariant, expected);
        guarded([&] {
            ensureKnownData();
            // Clears the previous row's postings, so addPosting's ids start again at T1 without
            // clashing.
            clearActivity();
            for (int i = 0; i < postings.size(); ++i)
                addPosting(i + 1, postings[i]);
            // today(day) turns the offset into the server's date, so the day matches the dates
            // addPosting wrote.
            compareValue(cell("SELECT `cashless-adm`.GetTabSaldoAktif(?, ?)", {account, today(day)},
                              db::sessionConnection()),
                         expected);
        });
    }

    // Stored balances follow the postings that are not cancelled, also after a new posting
    // written the way a transfer writes it.
    void hitungSaldoAll() {
        guarded([&] {
            ensureKnownData();
            clearActivity();
            // Every stored balance is set to a value no posting set can produce, so an account the
            // procedure skipped would show 12345.
            rootExec("UPDATE `cashless-adm`.data_tabungan SET tab_saldo = 12345", {});
            // For R1: 1000 in, 250 out, 100 out but cancelled (status 9), and 40 in three days
            // ahead. Expected stored balance is 1000 - 250 + 40 = 790: the future-dated posting
            // counts here, although GetTabSaldoAktif leaves days after its day out.
            const QStringList postings{"-2 1000 0 1", "-1 0 250 1", "0 0 100 9", "3 40 0 1"};
            for (int i = 0; i < postings.size(); ++i)
                addPosting(i + 1, postings[i]);
            const QString saldo = QStringLiteral(
                "SELECT tab_saldo FROM `cashless-adm`.data_tabungan WHERE tab_rekening = ?");

            // Called on the session connection, so the account's right to execute the procedure is
            // checked as well.
            db::exec("CALL `cashless-adm`.HitungTabSaldoAll() ");
            QCOMPARE(testdb::value(saldo, {"R1"}).toDouble(), 790.0);
            // R2 has no postings, so its 12345 becomes 0.
            QCOMPARE(testdb::value(saldo, {"R2"}).toDouble(), 0.0);

            // Written as the program's account in a transfer's deposit form, with status 0 and 400
            // in for R2. R1 appears only as the counter account.
            db::exec(
                "INSERT INTO `cashless-adm`.data_tabungan_trans SET trans_id = ?, "
                "trans_tanggal = NOW(), trans_kode = '15', trans_kantor = '01', "
                "trans_rekening = ?, trans_nasabah = `cashless-adm`.GetTabNasabahID(?), "
                "trans_channel = ?, trans_rfid = ?, trans_jumlah_masuk = ?, trans_ob_jenis = 1, "
                "trans_ob_rekening = ?, trans_uraian = ?, trans_status = 0, "
                "trans_reg_date = NOW(), trans_reg_time = NOW(), trans_reg_alias = ?",
                {"ABC202612080002", "R2", "R2", "CAFE", "", "400", "R1", "Setor dari R1",
                 "ABC|admin"});
            db::exec("CALL `cashless-adm`.HitungTabSaldoAll() ");
            // R1 stays 790: the counter account field does not move R1's balance; only
            // trans_rekening does.
            QCOMPARE(testdb::value(saldo, {"R1"}).toDouble(), 790.0);
            QCOMPARE(testdb::value(saldo, {"R2"}).toDouble(), 400.0);
            // trans_nasabah was filled by GetTabNasabahID('R2'), which in the known data is H2.
            QCOMPARE(testdb::value("SELECT trans_nasabah FROM `cashless-adm`.data_tabungan_trans "
                                   "WHERE trans_id = 'ABC202612080002'"),
                     QStringLiteral("H2"));
        });
    }

    // A walk-in sale takes stock; cancelling a card order everywhere gives back both the stock
    // and the paid amount. The sale and the cancellation run the program's statements.
    void saleAndCancellation() {
        guarded([&] {
            ensureKnownData();
            clearActivity();
            // Gives R1 1000 one day back, so the card balance before the sale is 1000.
            addPosting(1, QStringLiteral("-1 1000 0 1"));
            const QString code = QStringLiteral("ODR261208143059123456");
            {
                // Header and line are written as the program writes them, committed together.
                // Stock for 001 drops by 3 to 7.
                db::Transaction tx;
                db::exec(sales::orderHeaderSql(), {code, "Budi", "27000", "", "kasir"});
                db::exec(sales::orderLineSql(),
                         {code, "001", "NASI", "9000", "3", "27000", "kasir"});
                tx.commit();
            }
            QCOMPARE(
                testdb::value("SELECT GetBarangSisa('001')", {}, db::sessionConnection()).toInt(),
                7);

            // the card system's side of the same order
            rootExec("UPDATE data_barang_order SET order_rekening = 'R1' WHERE order_kode = ?",
                     {code});
            rootExec("INSERT INTO data_transaksi SET trans_id = 'TRX1', trans_tanggal = CURDATE(), "
                     "trans_order = ?, trans_rekening = 'R1', trans_jumlah = 300",
                     {code});
            rootExec("INSERT INTO `cashless-adm`.data_tabungan_trans SET trans_id = 'KSL1', "
                     "trans_tanggal = CURDATE(), trans_rekening = 'R1', trans_jumlah_keluar = 300, "
                     "trans_kuitansi = ?, trans_status = 1",
                     {code});
            const QString saldo =
                QStringLiteral("SELECT `cashless-adm`.GetTabSaldoAktif('R1', CURDATE())");
            // 1000 in minus the 300 paid gives 700 on today's date.
            QCOMPARE(testdb::value(saldo, {}, db::sessionConnection()).toDouble(), 700.0);

            {
                // Each of the four cancellation statements must change exactly one row: the order,
                // its line, the transaction row and the posting.
                db::Transaction tx;
                // one row in each of the four places
                for (const QString &sql : orders::cancelSql())
                    QCOMPARE(db::exec(sql, {code}), 1);
                tx.commit();
            }
            // With the order cancelled, its line no longer takes stock: back to 10.
            QCOMPARE(
                testdb::value("SELECT GetBarangSisa('001')", {}, db::sessionConnection()).toInt(),
                10);
            // The 300 posting no longer counts, so R1 is back to 1000.
            QCOMPARE(testdb::value(saldo, {}, db::sessionConnection()).toDouble(), 1000.0);
        });
    }

    void demoLoadsTwice() {
        guarded([&] {
            // Set to Other first, so a load that fails part-way is not taken as the demo by later
            // cases.
            data_ = Data::Other;
            // Four counts joined as "a/b/c/d", so one text comparison checks all four tables at
            // once.
            const QString counts =
                QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM data_barang_order), '/', "
                               "(SELECT COUNT(*) FROM data_barang_order_list), '/', "
                               "(SELECT COUNT(*) FROM kode_menu), '/', "
                               "(SELECT COUNT(*) FROM `cashless-adm`.data_tabungan_trans))");
            testdb::loadDemo();
            const QString first = testdb::value(counts);
            // Equal counts after a second load mean the load replaces the demo rows rather than
            // adding a second set.
            testdb::loadDemo();
            QCOMPARE(testdb::value(counts), first);
            // Only after both loads succeeded do the tables hold the demo.
            data_ = Data::Demo;
        });
    }

    // The statements the modules export, as the program's account, each in a transaction that
    // is rolled back (see exportedCases).
    void exportedStatements_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("minRows");
        // The case name becomes the row tag, so a failure names the statement.
        for (const Case &c : exportedCases())
            QTest::newRow(c.name) << c.sql << c.values << c.minRows;
    }

    void exportedStatements() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, minRows);
        guarded([&] {
            // Every exported value is chosen to fit the demo data; none of them fits the small
            // known data.
            ensureDemo();
            // refusedWith 0: each exported statement must run and reach its minRows.
            runRolledBack(sql, withOrder(values), minRows, 0);
        });
    }

    // The statements as the documents of the system write them (values bound instead of
    // spliced), where the program runs another text: the schema takes them too, or refuses them
    // for the reason the program departs from them. Each row names its documented statement.
    // refusedWith: 0, or the server error the documented form meets.
    void documentedForms_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("minRows");
        QTest::addColumn<int>("refusedWith");
        // Today and six days back, as text, bound to the BETWEEN of the register and report forms:
        // a range of seven days.
        const QString d0 = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString d6 = QDate::currentDate().addDays(-6).toString(QStringLiteral("yyyy-MM-dd"));
        const QString inst = QStringLiteral("1100000001");
        const QString dest = QStringLiteral("3100000002");
        const auto row = [](const char *name, const QString &sql, const QVariantList &values,
                            int minRows, int refusedWith = 0) {
            QTest::newRow(name) << sql << values << minRows << refusedWith;
        };

        // login, session
        row("frmMain GenerateCD: highest session number of the day",
            "SELECT MAX(RIGHT(user_session, 4)) as Nomor FROM data_pengguna_alias "
            "WHERE LEFT(user_session, 9) = ? ",
            {app::sessionPrefix(QDate(2026, 12, 8))}, 1);
        // sale entry, order lines, order list, receipt
        row("frmCafeTransUmum cekTanggal: server date", "SELECT CURDATE() as Tanggal", {}, 1);
        // This text and the next differ only by a trailing space, so each counts as a separate
        // text in the comparison with the exported statements.
        row("frmCafeTransUmumList DataHistory: lines of an order",
            "SELECT * FROM data_barang_order_list WHERE list_order = ?", {"@order"}, 1);
        row("frmCafeOrderList DataList: lines of an order",
            "SELECT * FROM data_barang_order_list WHERE list_order = ? ", {"@order"}, 1);
        row("receipt item lines",
            "SELECT list_barang, list_barang_nama, list_qty, list_jumlah "
            "FROM data_barang_order_list WHERE list_order = ?",
            {"@order"}, 1);
        // catalogue, time slots
        row("frmSetupBarang DataMenu: items with slot and remaining stock",
            "SELECT *, CONCAT(barang_waktu, ' ', GetWaktu(barang_waktu)) as Waktu, "
            "GetBarangSisa(barang_kode) as Sisa FROM data_barang ",
            {}, 20);
        // Returns one row even on an empty table, since MAX gives NULL, so the minimum of one row
        // always holds.
        row("frmSetupBarang GenerateCD: highest item number",
            "SELECT MAX(right(barang_kode, 3)) as Nomor FROM data_barang", {}, 1);
        row("frmSetupBarang SimpanBarang: changed item",
            "UPDATE data_barang SET  barang_nama = ?, barang_harga_jual = ?, "
            "barang_harga_pokok = ?, barang_stok_harian = ?, barang_waktu = ?, barang_status=?,  "
            "barang_upd_date = NOW(), barang_upd_alias=? WHERE barang_kode = ? ",
            {"NASI UDUK SPESIAL", "9500", "6000", "40", "1", "1", "admin", "001"}, 1);
        row("frmSetupWaktu SIMPAN: new slot", "INSERT INTO set_waktu SET waktu_nama = ?", {"SORE"},
            1);
        row("frmSetupWaktu SIMPAN: renamed slot",
            "UPDATE set_waktu SET waktu_nama = ? WHERE waktu_id = ?", {"SUBUH", "1"}, 1);
        // order register, sales report, cancellation
        row("frmCafeOrder DataOrderRinci: register per item, campus and slot filter",
            "SELECT *, GetWaktu(order_waktu) as Waktu, SUM(list_harga) as harga, "
            "SUM(list_qty) as qty FROM data_barang_order_list "
            "LEFT JOIN data_barang_order ON order_kode = list_order AND list_status=1 "
            "WHERE (order_tanggal BETWEEN ? AND ?) AND order_status=1  AND order_kampus = ?  "
            "AND order_waktu = ?  GROUP BY list_barang ",
            {d6, d0, "KAMPUS PUTRA", "2"}, 1);
        row("frmCafeTransLaporan DataOrderRinci: report per item, students",
            "SELECT *, GetWaktu(order_waktu) as Waktu, SUM(list_harga) as harga, "
            "SUM(list_qty) as qty, GetBarangHargaPokok(list_barang)*SUM(list_qty) as Pokok "
            "FROM data_barang_order_list LEFT JOIN data_barang_order ON order_kode = list_order "
            "WHERE (order_tanggal BETWEEN ? AND ?) AND order_status=1  "
            "AND order_rekening <> 'umum'  GROUP BY list_barang ",
            {d6, d0}, 1);
        // Must change at least one posting of the chosen student order; the transaction is rolled
        // back afterwards.
        row("frmCafeOrder cmdBatal: cancel the card postings",
            "UPDATE `cashless-adm`.data_tabungan_trans SET trans_status=9 WHERE trans_kuitansi= ?",
            {"@order"}, 1);
        // transfers
        row("frmMadamatTrans GenerateCD: highest transfer number of the day",
            "SELECT MAX(RIGHT(trans_id, 4)) as Nomor FROM `cashless-adm`.data_tabungan_trans "
            "WHERE LEFT(trans_id, 11) = ? ",
            {"SDR20261208"}, 1);
        row("frmMadamatTrans DataTrans: transfer log",
            "SELECT trans_id, trans_tanggal, trans_nasabah_nama, trans_nasabah_kelas, "
            "trans_jumlah, trans_reg_time, trans_reg_alias FROM data_transaksi_madamat "
            "ORDER BY trans_reg_time DESC ",
            {}, 1);
        // The documented withdrawal binds the same values as the exported "withdrawal" case. Only
        // the text differs, e.g. in its spacing.
        row("frmMadamatTrans ValidasiTransaksi: withdrawal",
            "INSERT INTO `cashless-adm`.data_tabungan_trans SET trans_id = ?, "
            "trans_tanggal = NOW(), trans_kode = '14', trans_kantor = '01',  "
            "trans_rekening = ?, trans_nasabah = `cashless-adm`.GetTabNasabahID(?),    "
            "trans_channel = ?, trans_rfid = ?, trans_jumlah_keluar = ?, trans_saldo_akhir = ?, "
            "trans_ob_jenis = 1, trans_ob_rekening = ?, trans_uraian = ?, trans_status = 0, "
            "trans_reg_date = NOW(), trans_reg_time = NOW(),  trans_reg_alias = ?",
            {"SDR202612089001", inst, inst, "CAFE", "", "100000", "24400000", dest,
             "Tarik dari 1100000001 a.n X", "SDR|admin"},
            1);
        // Binds "" as the account of the log row, where the exported "transfer log row" binds
        // dest.
        row("frmMadamatTrans ValidasiTransaksi: log row",
            "INSERT INTO data_transaksi_madamat SET trans_id = ?, trans_tanggal = NOW(), "
            "trans_kode = '14', trans_kantor = '01',  trans_rekening = ?, "
            "trans_nasabah = `cashless-adm`.GetTabNasabahID(?),    trans_nasabah_nama = ?, "
            "trans_channel = ?, trans_rfid = ?, trans_jumlah = ?, trans_saldo_awal = ?, "
            "trans_saldo_akhir = ?, trans_uraian = ?, trans_status = 0, trans_reg_date = NOW(), "
            "trans_reg_time = NOW(),  trans_reg_alias = ?",
            {"SDR202612089001", "", dest, "X", "CAFE", "", "100000", "24500000", "24400000",
             "Tarik dari 1100000001 a.n X", "admin"},
            1);
        row("frmMadamatTrans ValidasiTransaksi: deposit",
            "INSERT INTO `cashless-adm`.data_tabungan_trans SET trans_id = ?, "
            "trans_tanggal = NOW(), trans_kode = '15', trans_kantor = '01',  "
            "trans_rekening = ?, trans_nasabah = `cashless-adm`.GetTabNasabahID(?),    "
            "trans_channel = ?, trans_rfid = ?, trans_jumlah_masuk = ?, trans_ob_jenis = 1, "
            "trans_ob_rekening = ?, trans_uraian = ?, trans_status = 0, trans_reg_date = NOW(), "
            "trans_reg_time = NOW(),  trans_reg_alias = ?",
            {"SDR202612089002", dest, dest, "CAFE", "", "100000", inst,
             "Setor dari 1100000001 a.n X", "SDR|admin"},
            1);
        // data browser, group editor
        row("frmData DataLogLogin: today's logins",
            "SELECT * FROM log_login WHERE date_format(log_tanggal, '%Y-%m-%d') = CURDATE() ", {},
            0);
        row("frmSetupGroup DataGroup: saved rights",
            "SELECT *  FROM kode_menu  WHERE menu_group = ? AND menu_set = '1'  "
            "GROUP BY menu_id ASC",
            {"2"}, 6);
        // IFNULL with '0' yields a row holding '0' on an empty group table, so the row count is
        // always one.
        row("frmSetupGroup SIMPAN: next group code",
            "SELECT IFNULL(Max(group_kode), '0') as Kode FROM data_pengguna_group", {}, 1);
        // Strict mode takes no empty text for a date: the program writes NULL stamps.
        row("frmSetupGroup SIMPAN: new group",
            "INSERT INTO data_pengguna_group VALUES ( ?, ?, ?, '', ?, now(), ?, ?, '','','')",
            {"3", "GUDANG", "2", "Stok", "127.0.0.1", "admin"}, 1, kBadValue);
        // Nor an empty text for the auto-numbered menu_id: the program writes NULL.
        row("frmSetupGroup SIMPAN: right written",
            "INSERT INTO kode_menu VALUES ( '', ?, ?, ?, ?, ?, now(), ?, ?)",
            {"2", "mn0201", "mn02", "0201.DATA GROUP", "1", "127.0.0.1", "admin"}, 1, kBadInteger);
        // user editor, password change
        row("frmSetupPengguna GenerateCD: highest user number",
            "SELECT MAX(right(user_id, 3)) as Nomor FROM data_pengguna_alias", {}, 1);
        // Reads back the stamp columns of user 002 in the demo; at least one row must exist.
        row("frmSetupPengguna SIMPAN: stamps of the saved user",
            "SELECT user_reg_date, user_reg_ip, user_reg_alias, user_jenis, user_upd_date, "
            "user_upd_alias, user_upd_ip, user_exp_date FROM data_pengguna_alias "
            "WHERE user_id = ?",
            {"002"}, 1);
        // The password is bound and hashed by the server with MD5(?); it is never spliced into the
        // text.
        row("frmSetupPengguna SIMPAN: new user's other columns",
            "UPDATE data_pengguna_alias SET user_group = ?, user_jenis = ?, user_pwd = MD5(?) , "
            "user_nama = ?, user_keterangan = ?, user_status = ?, user_reg_date = now(), "
            "user_reg_ip = ?, user_reg_alias = ?, "
            "user_exp_date = DATE_ADD(CURDATE(),INTERVAL 3 MONTH)  WHERE user_id = ?",
            {"2", "2", "rahasia", "BUDI", "", "1", "127.0.0.1", "admin", "002"}, 1);
        // Unlike the exported "password reset", which binds admin::kDefaultPassword, this form
        // carries its literal in the text.
        row("frmSetupPengguna RESET: default password",
            "UPDATE data_pengguna_alias SET user_pwd = MD5('739164') WHERE user_alias = ?",
            {"kasir"}, 1);
        // Matches only when the bound password hashes to the stored value. The demo user "kasir"
        // must match its own name as password.
        row("frmGantiPassword SIMPAN: old password check",
            "SELECT user_pwd FROM data_pengguna_alias WHERE user_alias = ? AND user_pwd = MD5(?) ",
            {"kasir", "kasir"}, 1);
    }

    // Each row is a documented text; refusedWith names the server error it must meet, or 0 when it
    // must run.
    void documentedForms() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, minRows);
        QFETCH(int, refusedWith);
        // A form the program runs as it stands belongs in exportedStatements.
        for (const Case &c : exportedCases())
            QVERIFY2(c.sql != sql, c.name);
        guarded([&] {
            ensureDemo();
            // Uses the same rolled-back run as the exported statements, with the refusal check
            // enabled.
            runRolledBack(sql, withOrder(values), minRows, refusedWith);
        });
    }

    // The account changes data, never the schema, and sees the card system's holders and
    // accounts only through the routines.
    void refusedStatements_data() {
        // Every statement here must fail for the program's account with a message containing
        // "denied".
        QTest::addColumn<QString>("sql");
        QTest::newRow("drop canteen table") << "DROP TABLE data_barang";
        QTest::newRow("drop card table") << "DROP TABLE `cashless-adm`.data_tabungan_trans";
        QTest::newRow("empty a table") << "TRUNCATE TABLE data_barang_order";
        QTest::newRow("delete orders") << "DELETE FROM data_barang_order_list";
        QTest::newRow("alter table") << "ALTER TABLE data_pengguna_alias ADD x INT";
        QTest::newRow("create table") << "CREATE TABLE x (a INT)";
        QTest::newRow("drop routine") << "DROP FUNCTION GetWaktu";
        // Reading accounts directly is refused, while the lookups show the same data reachable
        // through GetTabNasabahID and the other routines.
        QTest::newRow("read accounts") << "SELECT * FROM `cashless-adm`.data_tabungan";
        QTest::newRow("write balances") << "UPDATE `cashless-adm`.data_tabungan SET tab_saldo = 0";
        QTest::newRow("reprice an order") << "UPDATE data_barang_order SET order_harga = 1";
        QTest::newRow("rewrite a line") << "UPDATE data_barang_order_list SET list_jumlah = 1";
        QTest::newRow("reprice a posting")
            << "UPDATE `cashless-adm`.data_tabungan_trans SET trans_jumlah_keluar = 1";
        QTest::newRow("reprice a card payment") << "UPDATE data_transaksi SET trans_jumlah = 1";
        QTest::newRow("rename a session") << "UPDATE log_login SET log_session = 'x'";
        QTest::newRow("rename a lock row") << "UPDATE data_kunci SET kunci_nama = 'x'";
        QTest::newRow("add a lock row") << "INSERT INTO data_kunci (kunci_nama) VALUES ('x')";
        QTest::newRow("remove lock rows") << "DELETE FROM data_kunci";
        // The account may not write the balance marks itself.
        QTest::newRow("clear balance marks")
            << "UPDATE `cashless-adm`.data_tabungan_ubah SET ubah_nomor_hitung = ubah_nomor";
    }

    void refusedStatements() {
        QFETCH(QString, sql);
        guarded([&] {
            // Counts the tables of the canteen schema (bound from testdb::cafeDb()) and of the
            // card schema, before and after the attempt.
            const QString tables = QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                  "WHERE table_schema IN (?, 'cashless-adm')");
            const int before = testdb::value(tables, {testdb::cafeDb()}).toInt();
            try {
                // Runs on the session connection as the program's account.
                db::exec(sql);
                // Any statement that succeeds fails the row.
                QFAIL("the statement ran");
            } catch (const db::Error &e) {
                // An error for any other reason, such as a syntax error, also fails, because only
                // a denial proves the missing right.
                QVERIFY2(e.text().contains(QLatin1String("denied")), qPrintable(e.text()));
            }
            // An unchanged table count shows that no table was created or dropped.
            QCOMPARE(testdb::value(tables, {testdb::cafeDb()}).toInt(), before);
        });
    }

    // Root of the private server is reachable only over its socket, in a folder of its own user.
    void rootOnlyOverSocket() {
        {
            // Opened in an inner scope, so the QSqlDatabase handle is gone before removeDatabase.
            // Qt warns and keeps the connection if a handle is still alive.
            QSqlDatabase tcp =
                QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("roottcp"));
            tcp.setHostName(QStringLiteral("127.0.0.1"));
            tcp.setPort(testdb::port());
            tcp.setUserName(QStringLiteral("root"));
            // Root over TCP on the private server's port, with no password, must be refused.
            QVERIFY(!tcp.open());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("roottcp"));
        // The folder that holds the server's socket.
        const QFileInfo folder(QFileInfo(testdb::socketPath()).absolutePath());
        // The mask covers the group and other bits (read, write and execute); none may be set.
        QCOMPARE(folder.permissions() & 0x0077, QFileDevice::Permissions());
        // The folder must also belong to the user running the tests.
        QVERIFY(folder.isDir() && folder.ownerId() == ::getuid());
    }

    // What the issue asks of the demo data; each query counts what is wrong or returns the
    // value the issue fixes.
    void demoContent_data() {
        // Each query either counts the rows that break a rule (expected 0) or returns the value
        // the demo must hold. They run on the root connection, which may read the card tables.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        // Shared FROM and WHERE for active student orders. Its trailing space keeps the appended
        // "AND" apart from it.
        const QString students = QStringLiteral(
            "FROM data_barang_order o WHERE o.order_rekening <> 'umum' AND o.order_status = 1 ");
        // Seven distinct order dates between six days ago and today inclusive means every day has
        // at least one student order.
        QTest::newRow("student orders on each of the last seven days")
            << "SELECT COUNT(DISTINCT order_tanggal) " + students +
                   "AND order_tanggal BETWEEN CURDATE() - INTERVAL 6 DAY AND CURDATE()"
            << QVariant(7.0);
        // An order counts as wrong if any part is missing. The IFNULL(..., -1) defaults turn "no
        // lines" or "no postings" into a mismatch; otherwise the NULL comparison would quietly
        // leave the order out of the count.
        QTest::newRow("student orders complete: class, slot, lines, row, paying posting")
            << "SELECT COUNT(*) " + students +
                   "AND (o.order_kelas IS NULL OR o.order_waktu IS NULL "
                   "OR o.order_harga <> IFNULL((SELECT SUM(list_jumlah) FROM "
                   "data_barang_order_list "
                   "  WHERE list_order = o.order_kode AND list_status = 1), -1) "
                   "OR NOT EXISTS (SELECT 1 FROM data_transaksi WHERE trans_order = o.order_kode "
                   "  AND trans_status = 1 AND trans_jumlah = o.order_harga) "
                   "OR o.order_harga <> IFNULL((SELECT SUM(trans_jumlah_keluar) FROM "
                   "  `cashless-adm`.data_tabungan_trans WHERE trans_kuitansi = o.order_kode "
                   "  AND trans_rekening = o.order_rekening AND trans_status = 1), -1) "
                   "OR `cashless-adm`.GetTabNasabahNama(o.order_rekening) IS NULL)"
            << QVariant(0.0);
        QTest::newRow("walk-in orders have lines")
            << QStringLiteral("SELECT COUNT(*) FROM data_barang_order o WHERE o.order_rekening = "
                              "'umum' AND NOT EXISTS (SELECT 1 FROM data_barang_order_list WHERE "
                              "list_order = o.order_kode)")
            << QVariant(0.0);
        // Characters 4 to 15 of the code must equal the registration time formatted as two-digit
        // year, month, day, hour, minute and second. The registration must not be in the future
        // and must fall on the order's date.
        QTest::newRow("order codes: ODR, time of the order, six digits")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM data_barang_order WHERE order_kode NOT REGEXP "
                   "'^ODR[0-9]{18}$' OR SUBSTRING(order_kode, 4, 12) <> "
                   "DATE_FORMAT(order_reg_date, '%y%m%d%H%i%s') OR order_reg_date > NOW() "
                   "OR DATE(order_reg_date) <> order_tanggal")
            << QVariant(0.0);
        // The comparison returns 1 or 0, compared as a number.
        QTest::newRow("at least 20 items")
            << QStringLiteral("SELECT COUNT(*) >= 20 FROM data_barang") << QVariant(1.0);
        // Each item needs a positive cost, a sale price above cost and stock still left today. Any
        // item breaking one of these counts.
        QTest::newRow("items priced, today's sales below the daily stock")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM data_barang WHERE barang_harga_pokok <= 0 OR "
                   "barang_harga_jual <= barang_harga_pokok OR GetBarangSisa(barang_kode) "
                   "<= 0")
            << QVariant(0.0);
        // At least one item with less left than its daily stock shows the demo has orders taking
        // stock today.
        QTest::newRow("today's orders take stock")
            << QStringLiteral(
                   "SELECT COUNT(*) > 0 FROM data_barang WHERE GetBarangSisa(barang_kode) "
                   "< barang_stok_harian")
            << QVariant(1.0);
        // Compared as text, not as a number.
        QTest::newRow("version") << QStringLiteral("SELECT app_text FROM set_app WHERE app_case = "
                                                   "'Version'")
                                 << QVariant("1.0.0");
        QTest::newRow("transaction prefix of three characters")
            << QStringLiteral("SELECT CHAR_LENGTH(app_text) FROM set_app WHERE app_case = "
                              "'LembagaTransID'")
            << QVariant(3.0);
        QTest::newRow("every setting key present")
            << QStringLiteral(
                   "SELECT COUNT(DISTINCT app_case) FROM set_app WHERE app_case IN "
                   "('AppName', 'Url', 'Version', 'Channel', 'NoRekening', 'LembagaNama', "
                   "'LembagaAlamat', 'PinEnable', 'LembagaTransKet', 'LembagaTransID', "
                   "'LembagaTransMax')")
            << QVariant(11.0);
        // Returns 1 only when the account named by NoRekening has an active balance of at least
        // 1,000,000, a known holder, and a credit dated before today.
        QTest::newRow("institution account: holder, balance in millions, opening before today")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM set_app a WHERE a.app_case = 'NoRekening' "
                   "AND `cashless-adm`.GetTabSaldoAktif(a.app_text, CURDATE()) >= 1000000 "
                   "AND `cashless-adm`.GetNasabahNama(`cashless-adm`.GetTabNasabahID(a.app_text)) "
                   "IS NOT NULL AND EXISTS (SELECT 1 FROM `cashless-adm`.data_tabungan_trans "
                   "WHERE trans_rekening = a.app_text AND trans_jumlah_masuk > 0 "
                   "AND trans_tanggal < CURDATE())")
            << QVariant(1.0);
        // A text expectation, so the stored value must be exactly "40".
        QTest::newRow("receipt 40 columns")
            << QStringLiteral("SELECT cetakan_text FROM set_cetakan WHERE cetakan_case = "
                              "'StrukPanjangKertas'")
            << QVariant("40");
        // For example, code mn0201 must carry a label starting "0201.": the part before the first
        // dot equals the code from its third character on.
        QTest::newRow("catalogue labels start with the code's digits")
            << QStringLiteral("SELECT COUNT(*) FROM data_menu_master WHERE menu_status <> 1 OR "
                              "SUBSTRING_INDEX(menu_label, '.', 1) <> SUBSTRING(menu_kode, 3)")
            << QVariant(0.0);
        // Counts rights rows of groups 1 and 2 whose label equals the catalogue's, whose parent is
        // the first four characters of the code (mn0201 gives mn02), and whose set flag is '0' or
        // '1'.
        QTest::newRow("rights rows as the editor writes them")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM kode_menu k JOIN data_menu_master m USING "
                   "(menu_kode) WHERE k.menu_label = m.menu_label AND k.menu_induk = "
                   "LEFT(k.menu_kode, 4) AND k.menu_set IN ('0', '1') AND k.menu_group IN "
                   "(1, 2)")
            << QVariant(36.0);
        // Any catalogue entry not granted to group 1 is counted.
        QTest::newRow("administrator: everything granted")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM data_menu_master WHERE menu_kode NOT IN (SELECT "
                   "menu_kode FROM kode_menu WHERE menu_group = 1 AND menu_set = '1')")
            << QVariant(0.0);
        // Codes sorted and joined with GROUP_CONCAT's default comma, so the granted set must match
        // exactly.
        QTest::newRow("cashier: the issue's entries")
            << QStringLiteral("SELECT GROUP_CONCAT(menu_kode ORDER BY menu_kode) FROM kode_menu "
                              "WHERE menu_group = 2 AND menu_set = '1'")
            << QVariant("mn01,mn0101,mn0102,mn0119,mn02,mn0232");
        QTest::newRow("access kinds of one character")
            << QStringLiteral("SELECT COUNT(*) FROM kode_komponen WHERE combo_komponen = '03' AND "
                              "CHAR_LENGTH(combo_kode) <> 1")
            << QVariant(0.0);
        // Each code and text are joined by a space and the pairs by commas, in code order.
        QTest::newRow("status list")
            << QStringLiteral(
                   "SELECT GROUP_CONCAT(combo_kode, ' ', combo_text ORDER BY combo_kode) "
                   "FROM kode_komponen WHERE combo_komponen = '02'")
            << QVariant("1 Aktif,2 Non Aktif");
        // A NULL from any of the five lookups means a code no list or table knows, and counts that
        // user.
        QTest::newRow("users' codes known to the lists")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM data_pengguna_alias WHERE GetUserJenis(user_jenis) "
                   "IS NULL OR GetUserStatus(user_status) IS NULL OR "
                   "GetGroupNama(user_group) IS NULL OR GetClusterNama(user_cluster) IS "
                   "NULL OR GetBprNama(user_bpr) IS NULL")
            << QVariant(0.0);
        // Sums a 1 for each destination whose holder name is NULL. An empty destination table
        // gives NULL, which fails as "got NULL".
        QTest::newRow("destinations with known holders")
            << QStringLiteral("SELECT SUM(`cashless-adm`.GetNasabahNama(`cashless-adm`."
                              "GetTabNasabahID(madamat_rekening)) IS NULL) FROM "
                              "`cashless-adm`.data_madamat_master")
            << QVariant(0.0);
        // Every stored balance must equal the active balance on today's date.
        QTest::newRow("stored balances recomputed")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM `cashless-adm`.data_tabungan WHERE tab_saldo <> "
                   "`cashless-adm`.GetTabSaldoAktif(tab_rekening, CURDATE())")
            << QVariant(0.0);
        // Both counts joined, so one text comparison checks both tables.
        QTest::newRow("two campuses, three slots")
            << QStringLiteral(
                   "SELECT CONCAT((SELECT COUNT(*) FROM set_kampus), '/', (SELECT COUNT(*) "
                   "FROM set_waktu))")
            << QVariant("2/3");
    }

    void demoContent() {
        QFETCH(QString, sql);
        QFETCH(QVariant, expected);
        guarded([&] {
            ensureDemo();
            // Uses cell's root default, since several of these queries read card tables that the
            // program's account is refused.
            compareValue(cell(sql), expected);
        });
    }

    void demoLogins_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // The group code compares numerically; a null QVariant expects the login to find no row.
        QTest::addColumn<QVariant>("group"); // NULL: no row
        QTest::newRow("admin") << "admin"
                               << "admin" << QVariant(1.0);
        QTest::newRow("kasir") << "kasir"
                               << "kasir" << QVariant(2.0);
        // A wrong password matches no user, so the login query returns no row.
        QTest::newRow("wrong password") << "admin"
                                        << "kasir" << QVariant();
    }

    void demoLogins() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QVariant, group);
        guarded([&] {
            ensureDemo();
            // Runs the login query on the program's session, so the demo's users, passwords and
            // active status are checked through the account's own rights.
            compareValue(cell("SELECT group_kode FROM data_pengguna_alias LEFT JOIN "
                              "data_pengguna_group ON group_kode = user_group WHERE user_alias = ? "
                              "AND user_pwd = MD5( ? ) AND user_status = '1'",
                              {user, password}, db::sessionConnection()),
                         group);
        });
    }
};

// Builds a main() that runs every private slot, with the data rows of each *_data slot, in
// declaration order.
QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
