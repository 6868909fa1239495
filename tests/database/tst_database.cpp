// The schemas, stored routines, program account and demo data under database/.
// Routines are called through the program's own session connection, so every
// case also proves the account may execute them.

#include "app/loginlookup.h"
#include "app/menutree.h"
#include "app/modParameter.h"
#include "app/sessiontrack.h"
#include "catalogue/menuitem.h"
#include "catalogue/timeslot.h"
#include "common/nextkey.h"
#include "common/selectors.h"
#include "db/sql.h"
#include "orders/orderdata.h"
#include "sales/orderrecord.h"
#include "sales/receipt.h"
#include "sales/salesdata.h"
#include "support/testdb.h"
#include "transfers/transfer.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>
#include <QtTest>

#include <unistd.h>

namespace {

const QString kCashless = QStringLiteral("`cashless-adm`.");

QVariant rootScalar(const QString &sql) {
    return db::scalar(sql, {}, testdb::root());
}

void rootExec(const QString &sql, const QVariantList &values) {
    db::exec(sql, values, testdb::root());
}

// Expected NULL or value; numbers are compared as numbers (DECIMAL arrives as text).
void compareValue(const QVariant &actual, const QVariant &expected) {
    if (expected.isNull()) {
        QVERIFY2(actual.isNull(), qPrintable(QStringLiteral("got %1").arg(actual.toString())));
        return;
    }
    QVERIFY2(!actual.isNull(), "got NULL");
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(db::number(actual), expected.toDouble());
    else
        QCOMPARE(actual.toString(), expected.toString());
}

QString today(int offset = 0) {
    return db::scalar(QStringLiteral("SELECT CURDATE() + INTERVAL ? DAY"), {offset}, testdb::root())
        .toDate()
        .toString(QStringLiteral("yyyy-MM-dd"));
}

// A failed setup step or query fails the case with the server's text instead of ending the
// whole run.
template <typename Body> void guarded(Body body) {
    try {
        body();
    } catch (const db::Error &e) {
        QFAIL(qPrintable(e.text()));
    }
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT

    // What the tables hold: the small known data, the demo, or something a case added.
    enum class Data { Other, Known, Demo } data_ = Data::Other;

    // Small known data for the routine cases. Orders, transaction rows and postings are not
    // part of it: the cases that need them clear them first (clearActivity).
    void loadKnownData() {
        data_ = Data::Other;
        testdb::truncate({"data_barang_order", "data_barang_order_list", "data_barang", "set_waktu",
                          "kode_komponen", "data_pengguna_group", "kode_menu", "data_transaksi",
                          "data_cluster", "data_bpr", "`cashless-adm`.data_nasabah",
                          "`cashless-adm`.data_tabungan", "`cashless-adm`.data_tabungan_trans"});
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
        data_ = Data::Known;
    }

    void ensureKnownData() {
        if (data_ != Data::Known)
            loadKnownData();
    }

    static void clearActivity() {
        testdb::rootScript(QStringLiteral(R"(DELETE FROM data_barang_order;
DELETE FROM data_barang_order_list;
DELETE FROM data_transaksi;
DELETE FROM `cashless-adm`.data_tabungan_trans;
UPDATE `cashless-adm`.data_tabungan SET tab_saldo = 0;
)"));
    }

    void ensureDemo() {
        if (data_ != Data::Demo) {
            testdb::loadDemo();
            data_ = Data::Demo;
        }
    }

    // One order per description "dayOffset orderStatus item/qty/lineStatus ...".
    static void addOrder(int n, const QString &desc) {
        const QStringList parts = desc.split(QLatin1Char(' '));
        const QString code = QStringLiteral("ODR%1").arg(n, 18, 10, QLatin1Char('0'));
        rootExec("INSERT INTO data_barang_order SET order_kode = ?, "
                 "order_tanggal = CURDATE() + INTERVAL ? DAY, order_rekening = 'umum', "
                 "order_status = ?",
                 {code, parts[0].toInt(), parts[1].toInt()});
        for (const QString &line : parts.mid(2)) {
            const QStringList f = line.split(QLatin1Char('/'));
            rootExec("INSERT INTO data_barang_order_list SET list_order = ?, list_barang = ?, "
                     "list_qty = ?, list_status = ?",
                     {code, f[0], f[1].toInt(), f[2].toInt()});
        }
    }

    // One posting per description "dayOffset credit debit status [account]".
    static void addPosting(int n, const QString &desc) {
        const QStringList f = desc.split(QLatin1Char(' '));
        rootExec("INSERT INTO `cashless-adm`.data_tabungan_trans SET trans_id = ?, "
                 "trans_tanggal = CURDATE() + INTERVAL ? DAY, trans_jumlah_masuk = ?, "
                 "trans_jumlah_keluar = ?, trans_status = ?, trans_rekening = ?",
                 {QStringLiteral("T%1").arg(n), f[0].toInt(), f[1].toInt(), f[2].toInt(),
                  f[3].toInt(), f.value(4, QStringLiteral("R1"))});
    }

private slots:
    void initTestCase() { QVERIFY(testdb::openSession()); }

    void lookups_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        QTest::newRow("slot name") << "GetWaktu(2)" << QVariant("SIANG");
        QTest::newRow("unknown slot") << "GetWaktu(3)" << null;
        QTest::newRow("cost price") << "GetBarangHargaPokok('002')" << QVariant(1500.0);
        QTest::newRow("cost of unknown item") << "GetBarangHargaPokok('999')" << null;
        QTest::newRow("stock of unknown item") << "GetBarangSisa('999')" << null;
        QTest::newRow("group name") << "GetGroupNama(10)" << QVariant("GUDANG");
        QTest::newRow("unknown group") << "GetGroupNama(3)" << null;
        QTest::newRow("access kind from list 03")
            << "GetGroupJenis('3')" << QVariant("ACCESS THREE");
        QTest::newRow("access kind not from lists 01, 02") << "GetGroupJenis('2')" << null;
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

    void lookups() {
        QFETCH(QString, call);
        QFETCH(QVariant, expected);
        guarded([&] {
            ensureKnownData();
            compareValue(db::scalar("SELECT " + call), expected);
        });
    }

    void barangSisa_data() {
        QTest::addColumn<QStringList>("orders");
        QTest::addColumn<int>("expected"); // remaining of item 001, daily stock 10
        QTest::newRow("no orders") << QStringList{} << 10;
        QTest::newRow("active order today") << QStringList{"0 1 001/3/1"} << 7;
        QTest::newRow("cancelled order today") << QStringList{"0 9 001/3/1"} << 10;
        QTest::newRow("cancelled line of an active order")
            << QStringList{"0 1 001/3/9 001/1/1"} << 9;
        QTest::newRow("active order yesterday") << QStringList{"-1 1 001/3/1"} << 10;
        QTest::newRow("active order tomorrow") << QStringList{"1 1 001/3/1"} << 10;
        QTest::newRow("other item only") << QStringList{"0 1 002/4/1"} << 10;
        QTest::newRow("today's orders and lines add up")
            << QStringList{"0 1 001/3/1 002/1/1 001/2/1", "0 1 001/1/1", "-1 1 001/5/1"} << 4;
        QTest::newRow("sold beyond the stock") << QStringList{"0 1 001/12/1"} << -2;
    }

    void barangSisa() {
        QFETCH(QStringList, orders);
        QFETCH(int, expected);
        guarded([&] {
            ensureKnownData();
            clearActivity();
            for (int i = 0; i < orders.size(); ++i)
                addOrder(i + 1, orders[i]);
            compareValue(db::scalar("SELECT GetBarangSisa('001')"), double(expected));
        });
    }

    void saldoAktif_data() {
        QTest::addColumn<QStringList>("postings");
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("day");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("credit before the day")
            << QStringList{"-3 1000 0 1"} << "R1" << 0 << QVariant(1000.0);
        QTest::newRow("today's debit counts")
            << QStringList{"-3 1000 0 1", "0 0 300 1"} << "R1" << 0 << QVariant(700.0);
        QTest::newRow("cancelled posting ignored")
            << QStringList{"-3 1000 0 1", "0 0 300 9"} << "R1" << 0 << QVariant(1000.0);
        QTest::newRow("transfer postings (status 0) count")
            << QStringList{"-1 500 0 0", "-1 0 200 0"} << "R1" << 0 << QVariant(300.0);
        QTest::newRow("postings after the day left out")
            << QStringList{"-3 1000 0 1", "-1 0 200 1"} << "R1" << -2 << QVariant(1000.0);
        QTest::newRow("tomorrow left out") << QStringList{"1 50 0 1"} << "R1" << 0 << QVariant(0.0);
        QTest::newRow("other account's postings left out")
            << QStringList{"-1 800 0 1 R2"} << "R1" << 0 << QVariant(0.0);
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
            clearActivity();
            for (int i = 0; i < postings.size(); ++i)
                addPosting(i + 1, postings[i]);
            compareValue(
                db::scalar("SELECT `cashless-adm`.GetTabSaldoAktif(?, ?)", {account, today(day)}),
                expected);
        });
    }

    // Stored balances follow the postings that are not cancelled, also after a new posting
    // written the way a transfer writes it.
    void hitungSaldoAll() {
        guarded([&] {
            ensureKnownData();
            clearActivity();
            rootExec("UPDATE `cashless-adm`.data_tabungan SET tab_saldo = 12345", {});
            const QStringList postings{"-2 1000 0 1", "-1 0 250 1", "0 0 100 9", "3 40 0 1"};
            for (int i = 0; i < postings.size(); ++i)
                addPosting(i + 1, postings[i]);
            const QString saldo = QStringLiteral(
                "SELECT tab_saldo FROM `cashless-adm`.data_tabungan WHERE tab_rekening = ?");

            db::exec("CALL `cashless-adm`.HitungTabSaldoAll() ");
            QCOMPARE(db::number(db::scalar(saldo, {"R1"}, testdb::root())), 790.0);
            QCOMPARE(db::number(db::scalar(saldo, {"R2"}, testdb::root())), 0.0);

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
            QCOMPARE(db::number(db::scalar(saldo, {"R1"}, testdb::root())), 790.0);
            QCOMPARE(db::number(db::scalar(saldo, {"R2"}, testdb::root())), 400.0);
            QCOMPARE(db::scalar("SELECT trans_nasabah FROM `cashless-adm`.data_tabungan_trans "
                                "WHERE trans_id = 'ABC202612080002'")
                         .toString(),
                     QStringLiteral("H2"));
        });
    }

    // A walk-in sale takes stock; cancelling a card order everywhere gives back both the stock
    // and the paid amount.
    void saleAndCancellation() {
        guarded([&] {
            ensureKnownData();
            clearActivity();
            addPosting(1, QStringLiteral("-1 1000 0 1"));
            const QString code = QStringLiteral("ODR261208143059123456");
            {
                db::Transaction tx;
                db::exec(QStringLiteral(
                             "INSERT INTO `%1`.data_barang_order SET order_kode = ?, "
                             "order_tanggal = NOW(),  order_rekening = 'umum', order_nama = ?, "
                             "order_harga = ?, order_kampus = ?, order_status = 1, "
                             "order_reg_date = NOW(), order_reg_alias = ?")
                             .arg(testdb::cafeDb()),
                         {code, "Budi", "27000", "", "kasir"});
                db::exec(
                    QStringLiteral("INSERT INTO `%1`.data_barang_order_list SET list_order = ?, "
                                   "list_barang = ?, list_barang_nama = ?, list_harga = ?, "
                                   "list_qty = ?, list_jumlah = ?, list_status = 1, "
                                   "list_reg_date = NOW(), list_reg_alias = ?")
                        .arg(testdb::cafeDb()),
                    {code, "001", "NASI", "9000", "3", "27000", "kasir"});
                tx.commit();
            }
            QCOMPARE(db::scalar("SELECT GetBarangSisa('001')").toInt(), 7);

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
            QCOMPARE(db::number(db::scalar(saldo)), 700.0);

            {
                db::Transaction tx;
                QCOMPARE(
                    db::exec("UPDATE data_barang_order SET order_status=9 WHERE order_kode = ?",
                             {code}),
                    1);
                QCOMPARE(
                    db::exec("UPDATE data_barang_order_list SET list_status=9 WHERE list_order = ?",
                             {code}),
                    1);
                QCOMPARE(db::exec("UPDATE data_transaksi SET trans_status=9 WHERE trans_order = ?",
                                  {code}),
                         1);
                QCOMPARE(db::exec("UPDATE `cashless-adm`.data_tabungan_trans SET trans_status=9 "
                                  "WHERE trans_kuitansi= ?",
                                  {code}),
                         1);
                tx.commit();
            }
            QCOMPARE(db::scalar("SELECT GetBarangSisa('001')").toInt(), 10);
            QCOMPARE(db::number(db::scalar(saldo)), 1000.0);
        });
    }

    void demoLoadsTwice() {
        guarded([&] {
            data_ = Data::Other;
            const QString counts =
                QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM data_barang_order), '/', "
                               "(SELECT COUNT(*) FROM data_barang_order_list), '/', "
                               "(SELECT COUNT(*) FROM kode_menu), '/', "
                               "(SELECT COUNT(*) FROM `cashless-adm`.data_tabungan_trans))");
            testdb::loadDemo();
            const QString first = rootScalar(counts).toString();
            testdb::loadDemo();
            QCOMPARE(rootScalar(counts).toString(), first);
            data_ = Data::Demo;
        });
    }

    // Every documented statement, as the program's account, each in a transaction that is
    // rolled back. minRows: rows a SELECT returns at least, or rows a write changes at least;
    // -1 for CALL. "@order" stands for an active student order of the demo data.
    void documentedStatements_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("minRows");
        const QString cafe = testdb::cafeDb();
        const QString d0 = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        const QString inst = QStringLiteral("1100000001");

        // login, menu, session
        QTest::newRow("login lookup")
            << app::loginLookupSql() << QVariantList{"admin", "admin"} << 1;
        QTest::newRow("menu of the group") << app::grantedMenuSql() << QVariantList{"2"} << 6;
        QTest::newRow("session number")
            << common::numberSql(app::sessionKeyRule(QDate(2026, 12, 8)))
            << common::numberValues(app::sessionKeyRule(QDate(2026, 12, 8))) << 1;
        QTest::newRow("login log")
            << app::loginLogSql() << QVariantList{"admin",           "127.0.0.1", "host",
                                                  "00-1B-A-00-5E-1", "1.0.0",     "SES2612080001"}
            << 1;
        QTest::newRow("session stamp")
            << app::sessionStampSql() << QVariantList{"SES2612080001", "admin"} << 1;
        QTest::newRow("session watch")
            << app::sessionWatchSql() << QVariantList{"admin", "SES0000000000"} << 0;
        QTest::newRow("settings") << app::settingsSql() << QVariantList{} << 11;
        // selectors
        QTest::newRow("code list") << common::componentListSql() << QVariantList{"03"} << 1;
        QTest::newRow("groups") << common::groupListSql() << QVariantList{} << 2;
        QTest::newRow("time slots") << common::timeSlotListSql() << QVariantList{} << 3;
        QTest::newRow("campuses") << common::campusListSql() << QVariantList{} << 2;
        QTest::newRow("menu items") << common::menuItemListSql() << QVariantList{} << 20;
        // sale entry, order recording, receipts, order lines
        QTest::newRow("history") << sales::historySql() << QVariantList{d0} << 1;
        QTest::newRow("order number")
            << common::numberSql(sales::orderKeyRule(QDateTime(QDate(2026, 12, 8), QTime(14, 30))))
            << common::numberValues(
                   sales::orderKeyRule(QDateTime(QDate(2026, 12, 8), QTime(14, 30))))
            << 1;
        QTest::newRow("order stored") << sales::storedOrderSql() << QVariantList{"@order"} << 1;
        QTest::newRow("order header")
            << sales::orderHeaderSql()
            << QVariantList{"ODR261208143059123456", "Budi", "24000", "", "kasir"} << 1;
        QTest::newRow("order line")
            << sales::orderLineSql() << QVariantList{"ODR261208143059123456",
                                                     "001",
                                                     "NASI UDUK",
                                                     "9000",
                                                     "2",
                                                     "18000",
                                                     "kasir"}
            << 1;
        QTest::newRow("receipt settings") << sales::receiptSettingsSql() << QVariantList{} << 9;
        QTest::newRow("receipt summary")
            << sales::receiptSummarySql(sales::ReceiptVariant::SaleEntry) << QVariantList{"@order"}
            << 1;
        QTest::newRow("receipt lines") << sales::receiptLinesSql() << QVariantList{"@order"} << 1;
        QTest::newRow("order lines") << sales::orderLinesSql() << QVariantList{"@order"} << 1;
        // catalogue, time slots
        QTest::newRow("catalogue") << catalogue::menuListSql() << QVariantList{} << 20;
        QTest::newRow("next item code")
            << common::numberSql(catalogue::itemKeyRule()) << QVariantList{} << 1;
        QTest::newRow("new item") << catalogue::insertMenuItemSql()
                                  << QVariantList{"099", "KUE", "5000", "3000", "10", "1", "admin"}
                                  << 1;
        QTest::newRow("changed item")
            << catalogue::updateMenuItemSql()
            << QVariantList{"NASI UDUK SPESIAL", "9500", "6000", "40", "1", "2", "admin", "001",
                            "NASI UDUK",         "9000", "6000", "40", "1", "1", "1"}
            << 1;
        QTest::newRow("new slot") << catalogue::slotInsertSql() << QVariantList{"SORE", "admin"}
                                  << 1;
        QTest::newRow("renamed slot")
            << catalogue::slotUpdateSql() << QVariantList{"SUBUH", "1", "PAGI"} << 1;
        QTest::newRow("item holds")
            << catalogue::menuItemHoldsSql()
            << QVariantList{"001", "NASI UDUK", 6000, 9000, 40, "1", {}, {}, "admin", "admin"} << 1;
        QTest::newRow("slot name") << catalogue::slotNameSql() << QVariantList{"1"} << 1;
        QTest::newRow("new slot stored") << catalogue::newSlotStoredSql()
                                         << QVariantList{"PAGI", {}, "2000-01-01 00:00:00"} << 1;
        // order register, report, cancellation, postings
        const QDate from = QDate::currentDate().addDays(-6);
        const QDate to = QDate::currentDate();
        const auto statementRow = [](const char *name, const orders::Statement &s) {
            QTest::newRow(name) << s.sql << s.values << 1;
        };
        statementRow("register rekap", orders::registerRekap({from, to, "KAMPUS PUTRA", "2"}));
        statementRow("register rinci", orders::registerRinci({from, to, {}, {}}));
        statementRow("report rekap", orders::reportRekap({from, to, {}, orders::Buyer::Umum}));
        statementRow("report rinci", orders::reportRinci({from, to, {}, orders::Buyer::Santri}));
        const QStringList cancel = orders::cancelSql();
        QTest::newRow("cancel order") << cancel.value(0) << QVariantList{"@order"} << 1;
        QTest::newRow("cancel lines") << cancel.value(1) << QVariantList{"@order"} << 1;
        QTest::newRow("cancel transaction rows") << cancel.value(2) << QVariantList{"@order"} << 1;
        QTest::newRow("cancel postings") << cancel.value(3) << QVariantList{"@order"} << 1;
        QTest::newRow("order cancelled")
            << orders::notCancelledSql()
            << QVariantList{"@order", "@order", "@order", "@order", "@order"} << 1;
        QTest::newRow("postings of an order")
            << orders::postingsSql() << QVariantList{"@order"} << 1;
        // transfers, account picker
        QTest::newRow("institution balance")
            << transfers::cekSaldoSql() << QVariantList{inst, inst} << 1;
        QTest::newRow("transfer log") << transfers::transListSql() << QVariantList{} << 1;
        const common::KeyRule transIds = transfers::transIdKeyRule("SDR", QDate(2026, 12, 8));
        QTest::newRow("transfer number")
            << common::numberSql(transIds) << common::numberValues(transIds) << 1;
        QTest::newRow("transfer lock row")
            << transfers::lockRowSql() << QVariantList{transfers::kLockRow} << 1;
        QTest::newRow("transfer lock count")
            << transfers::lockCountSql() << QVariantList{transfers::kLockRow} << 1;
        QTest::newRow("withdrawal")
            << transfers::withdrawalSql() << QVariantList{"SDR202612089001",
                                                          inst,
                                                          inst,
                                                          "CAFE",
                                                          "100000",
                                                          "24400000",
                                                          "3100000002",
                                                          "Tarik dari 1100000001 a.n X",
                                                          "SDR|admin"}
            << 1;
        QTest::newRow("transfer log row") << transfers::logRowSql()
                                          << QVariantList{"SDR202612089001",
                                                          "3100000002",
                                                          "X",
                                                          "CAFE",
                                                          "100000",
                                                          "24500000",
                                                          "24400000",
                                                          "Tarik dari 1100000001 a.n X",
                                                          "admin"}
                                          << 1;
        QTest::newRow("deposit") << transfers::depositSql()
                                 << QVariantList{"SDR202612089002",
                                                 "3100000002",
                                                 "3100000002",
                                                 "CAFE",
                                                 "100000",
                                                 inst,
                                                 "Setor dari 1100000001 a.n X",
                                                 "SDR|admin"}
                                 << 1;
        QTest::newRow("stored withdrawal")
            << transfers::storedWithdrawalSql()
            << QVariantList{"SDR202612089001", inst, "3100000002", "100000"} << 1;
        QTest::newRow("balances") << transfers::recalcSql() << QVariantList{} << -1;
        QTest::newRow("destinations") << transfers::madamatListSql() << QVariantList{} << 1;
        // data browser
        QTest::newRow("group list")
            << "SELECT group_kode, group_nama, group_akses, group_keterangan, "
               "GetGroupJenis(group_akses) as Jenis, GetGroupJumlah(group_kode) as JumlahMenu FROM "
               "data_pengguna_group "
            << QVariantList{} << 2;
        QTest::newRow("user list")
            << "SELECT user_id, user_nama, user_group, user_alias, user_jenis, user_cluster, "
               "user_bpr, user_status, user_keterangan, GetGroupNama(user_group) as NamaGroup, "
               "GetClusterNama(user_cluster) as Cluster, GetBprNama(user_bpr) as BPR, "
               "GetUserStatus(user_status) as Status, GetUserJenis(user_jenis) as Jenis FROM "
               "data_pengguna_alias ORDER BY user_id ASC"
            << QVariantList{} << 2;
        QTest::newRow("today's logins")
            << "SELECT * FROM log_login WHERE date_format(log_tanggal, '%Y-%m-%d') = CURDATE() "
            << QVariantList{} << 0;
        QTest::newRow("password log")
            << "SELECT * FROM log_password ORDER BY log_id DESC " << QVariantList{} << 1;
        // group and rights editor
        QTest::newRow("menu catalogue")
            << "SELECT menu_kode, menu_label FROM data_menu_master WHERE menu_status = 1 ORDER BY "
               "menu_kode ASC"
            << QVariantList{} << 18;
        QTest::newRow("saved rights") << "SELECT *  FROM kode_menu  WHERE menu_group = ? AND "
                                         "menu_set = '1'  GROUP BY menu_id "
                                         "ASC"
                                      << QVariantList{"2"} << 6;
        QTest::newRow("next group code")
            << "SELECT IFNULL(Max(group_kode), '0') as Kode FROM data_pengguna_group"
            << QVariantList{} << 1;
        QTest::newRow("new group")
            << "INSERT INTO data_pengguna_group VALUES ( ?, ?, ?, '', ?, now(), ?, ?, NULL,'','')"
            << QVariantList{"3", "GUDANG", "2", "Stok", "127.0.0.1", "admin"} << 1;
        QTest::newRow("changed group")
            << "UPDATE data_pengguna_group SET  group_nama = ?, group_akses = ?, group_keterangan "
               "= "
               "?, group_upd_date = now(), group_upd_ip = ?, group_upd_alias = ? WHERE group_kode "
               "= ?"
            << QVariantList{"KASIR CAFE", "3", "Kasir", "127.0.0.1", "admin", "2"} << 1;
        QTest::newRow("rights removed")
            << "DELETE FROM kode_menu WHERE menu_group = ?" << QVariantList{"2"} << 18;
        QTest::newRow("right written")
            << "INSERT INTO kode_menu VALUES ( NULL, ?, ?, ?, ?, ?, now(), ?, ?)"
            << QVariantList{"2", "mn0201", "mn02", "0201.DATA GROUP", "1", "127.0.0.1", "admin"}
            << 1;
        // user editor, password change
        QTest::newRow("next user number")
            << "SELECT MAX(right(user_id, 3)) as Nomor FROM data_pengguna_alias" << QVariantList{}
            << 1;
        QTest::newRow("new user keys")
            << "INSERT INTO data_pengguna_alias (user_id, user_alias) VALUES (?, ?)"
            << QVariantList{"003", "budi"} << 1;
        QTest::newRow("new user rest")
            << "UPDATE data_pengguna_alias SET user_group = ?, user_jenis = ?, user_pwd = MD5( ? ) "
               ", "
               "user_nama = ?, user_keterangan = ?, user_status = ?, user_reg_date = now(), "
               "user_reg_ip = ?, user_reg_alias = ?, user_exp_date = "
               "DATE_ADD(CURDATE(),INTERVAL 3 MONTH)  WHERE user_id = ?"
            << QVariantList{"2", "2", "rahasia", "BUDI", "", "1", "127.0.0.1", "admin", "002"} << 1;
        QTest::newRow("user stamps")
            << "SELECT user_reg_date, user_reg_ip, user_reg_alias, user_jenis, user_upd_date, "
               "user_upd_alias, user_upd_ip, user_exp_date FROM data_pengguna_alias WHERE user_id "
               "= ?"
            << QVariantList{"002"} << 1;
        QTest::newRow("changed user")
            << "UPDATE data_pengguna_alias SET user_group = ?, user_jenis = ?, user_nama = ?, "
               "user_keterangan = ?, user_status = ?, user_upd_date = now(), user_upd_ip = ?, "
               "user_upd_alias = ? WHERE user_id = ?"
            << QVariantList{"1", "3", "KASIR BARU", "x", "2", "127.0.0.1", "admin", "002"} << 1;
        QTest::newRow("password reset")
            << "UPDATE data_pengguna_alias SET user_pwd = MD5('739164') WHERE user_alias = ?"
            << QVariantList{"kasir"} << 1;
        QTest::newRow("old password check") << "SELECT user_pwd FROM data_pengguna_alias WHERE "
                                               "user_alias = ? AND user_pwd = MD5( ? ) "
                                            << QVariantList{"kasir", "kasir"} << 1;
        QTest::newRow("new password")
            << "UPDATE data_pengguna_alias SET user_pwd = MD5( ? ) WHERE user_alias = ?"
            << QVariantList{"baru", "kasir"} << 1;
        QTest::newRow("password log row")
            << "INSERT INTO log_password SET log_date = NOW(), log_time = NOW(), log_user = ?, "
               "log_version = ?"
            << QVariantList{"kasir", "1.0.0"} << 1;
    }

    void documentedStatements() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, minRows);
        guarded([&] {
            ensureDemo();
            const QVariant order =
                rootScalar("SELECT MIN(order_kode) FROM data_barang_order "
                           "WHERE order_rekening <> 'umum' AND order_status = 1");
            for (QVariant &v : values) {
                if (v.toString() == QLatin1String("@order"))
                    v = order;
            }

            db::Transaction tx; // never committed: the demo data stays as it was
            if (sql.startsWith(QLatin1String("SELECT"))) {
                QSqlQuery q = db::select(sql, values);
                int rows = 0;
                while (q.next())
                    ++rows;
                QVERIFY2(rows >= minRows, qPrintable(QStringLiteral("%1 rows").arg(rows)));
            } else {
                const int changed = db::exec(sql, values);
                if (minRows >= 0)
                    QVERIFY2(changed >= minRows,
                             qPrintable(QStringLiteral("%1 rows").arg(changed)));
            }
        });
    }

    // The account changes data, never the schema, and sees the card system's holders and
    // accounts only through the routines.
    void refusedStatements_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("drop canteen table") << "DROP TABLE data_barang";
        QTest::newRow("drop card table") << "DROP TABLE `cashless-adm`.data_tabungan_trans";
        QTest::newRow("empty a table") << "TRUNCATE TABLE data_barang_order";
        QTest::newRow("delete orders") << "DELETE FROM data_barang_order_list";
        QTest::newRow("alter table") << "ALTER TABLE data_pengguna_alias ADD x INT";
        QTest::newRow("create table") << "CREATE TABLE x (a INT)";
        QTest::newRow("drop routine") << "DROP FUNCTION GetWaktu";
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
        QTest::newRow("clear balance marks")
            << "UPDATE `cashless-adm`.data_tabungan_ubah SET ubah_nomor_hitung = ubah_nomor";
    }

    void refusedStatements() {
        QFETCH(QString, sql);
        guarded([&] {
            const QString tables = QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                  "WHERE table_schema IN (?, 'cashless-adm')");
            const int before = db::scalar(tables, {testdb::cafeDb()}, testdb::root()).toInt();
            try {
                db::exec(sql);
                QFAIL("the statement ran");
            } catch (const db::Error &e) {
                QVERIFY2(e.text().contains(QLatin1String("denied")), qPrintable(e.text()));
            }
            QCOMPARE(db::scalar(tables, {testdb::cafeDb()}, testdb::root()).toInt(), before);
        });
    }

    // Root of the private server is reachable only over its socket, in a folder of its own user.
    void rootOnlyOverSocket() {
        {
            QSqlDatabase tcp =
                QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("roottcp"));
            tcp.setHostName(QStringLiteral("127.0.0.1"));
            tcp.setPort(testdb::port());
            tcp.setUserName(QStringLiteral("root"));
            QVERIFY(!tcp.open());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("roottcp"));
        const QFileInfo folder(QFileInfo(testdb::socketPath()).absolutePath());
        QCOMPARE(folder.permissions() & 0x0077, QFileDevice::Permissions());
        QVERIFY(folder.isDir() && folder.ownerId() == ::getuid());
    }

    // What the issue asks of the demo data; each query counts what is wrong or returns the
    // value the issue fixes.
    void demoContent_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("expected");
        const QString students = QStringLiteral(
            "FROM data_barang_order o WHERE o.order_rekening <> 'umum' AND o.order_status = 1 ");
        QTest::newRow("student orders on each of the last seven days")
            << "SELECT COUNT(DISTINCT order_tanggal) " + students +
                   "AND order_tanggal BETWEEN CURDATE() - INTERVAL 6 DAY AND CURDATE()"
            << QVariant(7.0);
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
        QTest::newRow("order codes: ODR, time of the order, six digits")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM data_barang_order WHERE order_kode NOT REGEXP "
                   "'^ODR[0-9]{18}$' OR SUBSTRING(order_kode, 4, 12) <> "
                   "DATE_FORMAT(order_reg_date, '%y%m%d%H%i%s') OR order_reg_date > NOW() "
                   "OR DATE(order_reg_date) <> order_tanggal")
            << QVariant(0.0);
        QTest::newRow("at least 20 items")
            << QStringLiteral("SELECT COUNT(*) >= 20 FROM data_barang") << QVariant(1.0);
        QTest::newRow("items priced, today's sales below the daily stock")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM data_barang WHERE barang_harga_pokok <= 0 OR "
                   "barang_harga_jual <= barang_harga_pokok OR GetBarangSisa(barang_kode) "
                   "<= 0")
            << QVariant(0.0);
        QTest::newRow("today's orders take stock")
            << QStringLiteral(
                   "SELECT COUNT(*) > 0 FROM data_barang WHERE GetBarangSisa(barang_kode) "
                   "< barang_stok_harian")
            << QVariant(1.0);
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
        QTest::newRow("institution account: holder, balance in millions, opening before today")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM set_app a WHERE a.app_case = 'NoRekening' "
                   "AND `cashless-adm`.GetTabSaldoAktif(a.app_text, CURDATE()) >= 1000000 "
                   "AND `cashless-adm`.GetNasabahNama(`cashless-adm`.GetTabNasabahID(a.app_text)) "
                   "IS NOT NULL AND EXISTS (SELECT 1 FROM `cashless-adm`.data_tabungan_trans "
                   "WHERE trans_rekening = a.app_text AND trans_jumlah_masuk > 0 "
                   "AND trans_tanggal < CURDATE())")
            << QVariant(1.0);
        QTest::newRow("receipt 40 columns")
            << QStringLiteral("SELECT cetakan_text FROM set_cetakan WHERE cetakan_case = "
                              "'StrukPanjangKertas'")
            << QVariant("40");
        QTest::newRow("catalogue labels start with the code's digits")
            << QStringLiteral("SELECT COUNT(*) FROM data_menu_master WHERE menu_status <> 1 OR "
                              "SUBSTRING_INDEX(menu_label, '.', 1) <> SUBSTRING(menu_kode, 3)")
            << QVariant(0.0);
        QTest::newRow("rights rows as the editor writes them")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM kode_menu k JOIN data_menu_master m USING "
                   "(menu_kode) WHERE k.menu_label = m.menu_label AND k.menu_induk = "
                   "LEFT(k.menu_kode, 4) AND k.menu_set IN ('0', '1') AND k.menu_group IN "
                   "(1, 2)")
            << QVariant(36.0);
        QTest::newRow("administrator: everything granted")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM data_menu_master WHERE menu_kode NOT IN (SELECT "
                   "menu_kode FROM kode_menu WHERE menu_group = 1 AND menu_set = '1')")
            << QVariant(0.0);
        QTest::newRow("cashier: the issue's entries")
            << QStringLiteral("SELECT GROUP_CONCAT(menu_kode ORDER BY menu_kode) FROM kode_menu "
                              "WHERE menu_group = 2 AND menu_set = '1'")
            << QVariant("mn01,mn0101,mn0102,mn0119,mn02,mn0232");
        QTest::newRow("access kinds of one character")
            << QStringLiteral("SELECT COUNT(*) FROM kode_komponen WHERE combo_komponen = '03' AND "
                              "CHAR_LENGTH(combo_kode) <> 1")
            << QVariant(0.0);
        QTest::newRow("status list")
            << QStringLiteral(
                   "SELECT GROUP_CONCAT(combo_kode, ' ', combo_text ORDER BY combo_kode) "
                   "FROM kode_komponen WHERE combo_komponen = '02'")
            << QVariant("1 Aktif,2 Non Aktif");
        QTest::newRow("users' codes known to the lists")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM data_pengguna_alias WHERE GetUserJenis(user_jenis) "
                   "IS NULL OR GetUserStatus(user_status) IS NULL OR "
                   "GetGroupNama(user_group) IS NULL OR GetClusterNama(user_cluster) IS "
                   "NULL OR GetBprNama(user_bpr) IS NULL")
            << QVariant(0.0);
        QTest::newRow("destinations with known holders")
            << QStringLiteral("SELECT SUM(`cashless-adm`.GetNasabahNama(`cashless-adm`."
                              "GetTabNasabahID(madamat_rekening)) IS NULL) FROM "
                              "`cashless-adm`.data_madamat_master")
            << QVariant(0.0);
        QTest::newRow("stored balances recomputed")
            << QStringLiteral(
                   "SELECT COUNT(*) FROM `cashless-adm`.data_tabungan WHERE tab_saldo <> "
                   "`cashless-adm`.GetTabSaldoAktif(tab_rekening, CURDATE())")
            << QVariant(0.0);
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
            compareValue(rootScalar(sql), expected);
        });
    }

    void demoLogins_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QVariant>("group"); // NULL: no row
        QTest::newRow("admin") << "admin"
                               << "admin" << QVariant(1.0);
        QTest::newRow("kasir") << "kasir"
                               << "kasir" << QVariant(2.0);
        QTest::newRow("wrong password") << "admin"
                                        << "kasir" << QVariant();
    }

    void demoLogins() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QVariant, group);
        guarded([&] {
            ensureDemo();
            compareValue(
                db::scalar("SELECT group_kode FROM data_pengguna_alias LEFT JOIN "
                           "data_pengguna_group ON group_kode = user_group WHERE user_alias = ? "
                           "AND user_pwd = MD5( ? ) AND user_status = '1'",
                           {user, password}),
                group);
        });
    }
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
