#include "app/sessiontrack.h"
#include "catalogue/frmSetupBarang.h"
#include "catalogue/menuitem.h"
#include "clusterfixture.h"
#include "common/amount.h"
#include "common/reportlist.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"
#include "orders/orderdata.h"
#include "sales/frmCafeTransUmum.h"
#include "sales/rawprinter.h"
#include "salesfixture.h"
#include "support/testcluster.h"
#include "support/testdb.h"

#include <QDateEdit>
#include <QScopeGuard>
#include <QSet>
#include <QtTest>

#include <memory>
#include <thread>

// Workstations on different nodes of the cluster, each writing through the program's own code:
// what one commits the others list, and two that write the same thing at the same time end as
// on one server: one wins, the other says so in the window's own words, or both count as done
// where doing it twice is harmless.
class TestClusterWorkstations : public QObject {
    Q_OBJECT

    RecordingPrinter printer_;
    std::unique_ptr<ClockPin> clock_;

    // A trigger that holds every matching statement on node 1 for three seconds inside its
    // transaction, so that a workstation on node 2 commits the same rows meanwhile. The trigger
    // replicates to every node; only node 1's own statements wait (replicated rows fire none).
    static void slowOnNode1(const QString &table, const QString &event) {
        testcluster::script(1, QStringLiteral("CREATE TRIGGER tst_slow BEFORE %1 ON %2 FOR EACH "
                                              "ROW SET @slow = IF(@@wsrep_node_name = 'node1', "
                                              "SLEEP(3), 0)")
                                   .arg(event, table));
    }
    static void dropSlow() {
        testcluster::script(1, QStringLiteral("DROP TRIGGER IF EXISTS tst_slow"));
    }

    // Runs work on a thread of its own with a connection of the program's account to a
    // profile's node; the caller joins it. afterSleep: work starts once a statement on node 1
    // waits in the slow trigger.
    static std::thread workstation(const QString &profile, bool afterSleep,
                                   std::function<void(const QSqlDatabase &)> work) {
        return std::thread([profile, afterSleep, work = std::move(work)] {
            const QString name = QStringLiteral("workstation-") + profile;
            const QString watcher = name + QStringLiteral("-root");
            {
                const QSqlDatabase conn = testcluster::account(profile, name);
                if (afterSleep) {
                    const QSqlDatabase root = testcluster::rootConnection(1, watcher);
                    for (int i = 0; i < 500; ++i) {
                        if (testdb::value("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                          "WHERE STATE = 'User sleep'",
                                          {}, root) != QLatin1String("0"))
                            break;
                        std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    }
                }
                work(conn);
            }
            QSqlDatabase::removeDatabase(name);
            QSqlDatabase::removeDatabase(watcher);
        });
    }

private slots:
    void initTestCase() {
        QVERIFY(testcluster::openSession("2"));
        common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        core::CurrentUser().alias = QStringLiteral("kasir");
        sales::setRawPrinter(&printer_);
        dropSlow();
    }

    void cleanupTestCase() { sales::setRawPrinter(nullptr); }

    void init() {
        clusterfx::seed();
        printer_.jobs.clear();
        clock_ = std::make_unique<ClockPin>(clusterfx::serverNow());
    }

    void cleanup() {
        dropSlow();
        clock_.reset();
        QVERIFY(testcluster::openSession("2"));
    }

    // A sale paid on node 1 is in the history list of the sale entry on nodes 2 and 3.
    void saleOnOneNodeListedOnTheOthers() {
        MessageRecorder messages;
        QString code;
        {
            frmCafeTransUmum w;
            w.show();
            clusterfx::fillCart(&w, QStringLiteral("Ani"));
            click(&w, "cmdBayar");
            QCOMPARE(messages.texts(),
                     (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
            QCOMPARE(printer_.jobs.size(), 1);
            const QStringList stored = clusterfx::ordersOf(1, QStringLiteral("Ani"));
            QCOMPARE(stored.size(), 1);
            code = stored[0].section(QLatin1Char('|'), 0, 0);
        }
        for (const QString profile : {"3", "4"}) {
            QVERIFY(testcluster::openSession(profile));
            frmCafeTransUmum w;
            w.show();
            auto *history = child<common::ReportList>(&w, "ListView2");
            // A list fill reads what its node has applied: a commit made elsewhere a moment ago
            // may still be on its way there.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    w.DataHistory();
                    return history->rowCount() == 1;
                }(),
                5000);
            QCOMPARE(history->subItem(0, 1), code);
            QCOMPARE(box(&w, "txtLogTotal")->text(), QStringLiteral("35.000"));
        }
        QCOMPARE(messages.entries.size(), 2);
    }

    // The same item is saved on node 1 (the window) and node 2 (another workstation) at the
    // same time: node 2 commits first, node 1's transaction fails certification, and the
    // runner's retry reads the row anew and finds it changed: the window says so, and the item
    // holds node 2's values everywhere.
    void itemChangedOnTwoNodes() {
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        auto *list = child<common::ReportList>(&w, "ListView1");
        QCOMPARE(list->rowCount(), 3);
        int row = 0;
        while (list->subItem(row, catalogue::MenuCol::Id) != QLatin1String("B01"))
            ++row;
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualRect(list->model()->index(row, 1)).center());
        QCOMPARE(box(&w, "txtID")->text(), QStringLiteral("B01"));
        box(&w, "txtHargaJual")->setText(QStringLiteral("16.000"));

        const catalogue::MenuItemLoaded loaded{QStringLiteral("Nasi Goreng"),
                                               10000,
                                               15000,
                                               QStringLiteral("50"),
                                               QStringLiteral("1"),
                                               QStringLiteral("1")};
        const catalogue::MenuItemValues other{QStringLiteral("Nasi Goreng"),
                                              10000,
                                              17000,
                                              50,
                                              QStringLiteral("1"),
                                              QStringLiteral("1")};
        slowOnNode1(QStringLiteral("data_barang"), QStringLiteral("UPDATE"));
        std::optional<db::WriteOutcome> second;
        std::thread node2 = workstation("3", true, [&](const QSqlDatabase &c) {
            second = catalogue::saveMenuItemChange(QStringLiteral("B01"), other,
                                                   QStringLiteral("admin"), loaded, false, c);
        });
        click(&w, "cmdSimpan");
        node2.join();

        QVERIFY(second);
        QVERIFY2(second->stored(), second->error ? qPrintable(second->error->text()) : "refused");
        QCOMPARE(messages.texts(),
                 QStringList{"Data telah diubah oleh pengguna lain, silakan muat ulang!"});
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(testcluster::value(n, "SELECT CAST(barang_harga_jual AS SIGNED) FROM "
                                           "data_barang WHERE barang_kode = 'B01'"),
                     QStringLiteral("17000"));
    }

    // One order cancelled on node 1 and on node 2 at the same time: both count as done (the
    // window's "Data telah dihapus!"), and every place of the order reads 9 on every node.
    void twoCancellationsOnTwoNodes() {
        testcluster::script(
            1, QStringLiteral("INSERT INTO data_barang_order (order_kode, order_tanggal, "
                              "order_rekening, order_nama, order_harga, order_status) VALUES "
                              "('ODR1', CURDATE(), 'umum', 'Budi', 20000, 1);\n"
                              "INSERT INTO data_barang_order_list (list_order, list_barang, "
                              "list_barang_nama, list_harga, list_qty, list_jumlah, list_status) "
                              "VALUES ('ODR1', 'B02', 'Es Teh', 5000, 4, 20000, 1);\n"
                              "INSERT INTO data_transaksi (trans_id, trans_tanggal, trans_order, "
                              "trans_rekening, trans_jumlah, trans_status) VALUES "
                              "('T1', CURDATE(), 'ODR1', 'umum', 20000, 1)"));
        slowOnNode1(QStringLiteral("data_barang_order"), QStringLiteral("UPDATE"));
        std::optional<db::WriteOutcome> outcomes[2];
        std::thread node1 = workstation("2", false, [&](const QSqlDatabase &c) {
            outcomes[0] = orders::cancelOrder(QStringLiteral("ODR1"), c);
        });
        std::thread node2 = workstation("3", true, [&](const QSqlDatabase &c) {
            outcomes[1] = orders::cancelOrder(QStringLiteral("ODR1"), c);
        });
        node1.join();
        node2.join();
        for (const auto &o : outcomes) {
            QVERIFY(o);
            QVERIFY2(o->stored(), o->error ? qPrintable(o->error->text()) : "refused");
        }
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(testcluster::value(
                         n, "SELECT CONCAT(order_status, '|', (SELECT GROUP_CONCAT(list_status) "
                            "FROM data_barang_order_list WHERE list_order = order_kode), '|', "
                            "(SELECT GROUP_CONCAT(trans_status) FROM data_transaksi WHERE "
                            "trans_order = order_kode)) FROM data_barang_order"),
                     QStringLiteral("9|9|9"));
    }

    // Two accounts log in on node 1 and node 2 in the same second: node 1's login has read the
    // highest session number and waits before its commit while node 2's reads the same number
    // and commits. Only the session lock row makes the two collide (the stamps are different
    // rows): node 1's transaction fails certification, and its retry takes the next number.
    void loginsOnTwoNodesGetDistinctCodes() {
        slowOnNode1(QStringLiteral("log_login"), QStringLiteral("INSERT"));
        const QDate day = QDate::currentDate();
        QString codes[2];
        QString failures[2];
        std::thread logins[2];
        for (int i = 0; i < 2; ++i) {
            const QString alias = i == 0 ? QStringLiteral("admin") : QStringLiteral("kasir");
            logins[i] =
                workstation(QString::number(i + 2), i == 1, [&, i, alias](const QSqlDatabase &c) {
                    const app::SessionStart start = app::recordLogin(
                        {alias, alias, QStringLiteral("10.0.0.%1").arg(i + 1),
                         QStringLiteral("pc%1").arg(i + 1), QString(), core::versionText()},
                        day, c);
                    if (start.outcome.stored())
                        codes[i] = start.code;
                    else
                        failures[i] = start.outcome.error ? start.outcome.error->text()
                                                          : QStringLiteral("refused");
                });
        }
        logins[0].join();
        logins[1].join();
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        const QString prefix = app::sessionPrefix(day);
        QCOMPARE(QSet<QString>({codes[0], codes[1]}),
                 QSet<QString>({prefix + QStringLiteral("0001"), prefix + QStringLiteral("0002")}));
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(testcluster::value(n, "SELECT GROUP_CONCAT(user_session ORDER BY user_alias) "
                                           "FROM data_pengguna_alias"),
                     codes[0] + QLatin1Char(',') + codes[1]);
    }
};

QTEST_MAIN(TestClusterWorkstations)
#include "tst_cluster_workstations.moc"
