#include "core/session.h"
#include "db/gateway.h"
#include "db/sql.h"
#include "support/testcluster.h"
#include "support/testdb.h"
#include "transfers/transfer.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <latch>
#include <optional>
#include <thread>

// Two workstations on two nodes of the cluster transfer from the institution account at the
// same moment, together more than its balance: the lock row makes the later commit fail
// certification, and the write runner's retry finds the balance already spent.
namespace {

const QString kLembaga = QStringLiteral("LMB001");

// Root on node n, reading only after the node applied every commit of the cluster.
void rootExec(int n, const QString &sql) {
    db::exec(sql, {}, testcluster::root(n));
}

void seed() {
    rootExec(1, QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    for (const QString &table :
         {QStringLiteral("data_transaksi_madamat"), QStringLiteral("`cashless-adm`.data_nasabah"),
          QStringLiteral("`cashless-adm`.data_tabungan"),
          QStringLiteral("`cashless-adm`.data_tabungan_trans"),
          QStringLiteral("`cashless-adm`.data_madamat_master")})
        rootExec(1, QStringLiteral("TRUNCATE TABLE ") + table);
    for (const QString &sql :
         {QStringLiteral("INSERT INTO `cashless-adm`.data_nasabah (nasabah_id, nasabah_nama) "
                         "VALUES ('N0', 'YAYASAN SINDARA'), ('N1', 'Siti Aminah')"),
          QStringLiteral("INSERT INTO `cashless-adm`.data_tabungan (tab_rekening, tab_nasabah, "
                         "tab_saldo) VALUES ('LMB001', 'N0', 0), ('R001', 'N1', 0)"),
          QStringLiteral("INSERT INTO `cashless-adm`.data_tabungan_trans (trans_id, "
                         "trans_tanggal, trans_rekening, trans_jumlah_masuk) VALUES "
                         "('INIT1', CURDATE() - INTERVAL 1 DAY, 'LMB001', 100000.00)")})
        rootExec(1, sql);
}

transfers::Transfer transferOf(db::Money amount, const QString &lembagaTransId) {
    transfers::Transfer t;
    t.rekeningLembaga = kLembaga;
    t.rekeningTujuan = QStringLiteral("R001");
    t.namaTujuan = QStringLiteral("Siti Aminah");
    t.jumlah = amount;
    t.channel = QStringLiteral("CH1");
    t.lembagaTransId = lembagaTransId;
    t.alias = QStringLiteral("admin");
    t.day = QDate::currentDate();
    return t;
}

// Transactions of node n that the cluster rolled back for another node's commit: failed
// certification or aborted by an applied write set.
int conflicts(int n) {
    return testcluster::status(n, QStringLiteral("wsrep_local_cert_failures")).toInt() +
           testcluster::status(n, QStringLiteral("wsrep_local_bf_aborts")).toInt();
}

// Both transfers stop at their log row, after the lock row and the balance check, until both
// have got there on their nodes; a named lock of each node holds them (held by thread G).
const QString kGateTrigger = QStringLiteral(
    "CREATE TRIGGER tst_gerbang BEFORE INSERT ON data_transaksi_madamat FOR EACH ROW BEGIN "
    "DO GET_LOCK('tst-gerbang', 10); DO RELEASE_LOCK('tst-gerbang'); END");

} // namespace

class TestClusterTransfer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(testcluster::openSession(QStringLiteral("2")));
        QCOMPARE(
            testdb::value(QStringLiteral("SELECT @@wsrep_node_name"), {}, db::sessionConnection()),
            QStringLiteral("node1"));
    }

    void init() { seed(); }

    void overdraftOnTwoNodes_data() {
        QTest::addColumn<bool>("marks");
        QTest::addColumn<QString>("secondId");
        // The stand-in's trigger marks the institution account on every posting, and both
        // number the same transaction: several rows in common.
        QTest::newRow("as the card system marks postings") << true << "ABC";
        // Without the marks and with numbers of their own, the lock row is the only row both
        // write: it alone must keep the balance.
        QTest::newRow("only the lock row in common") << false << "XYZ";
    }

    void overdraftOnTwoNodes() {
        QFETCH(bool, marks);
        QFETCH(QString, secondId);
        std::optional<QString> marksTrigger;
        if (!marks) {
            marksTrigger = testcluster::value(
                1, QStringLiteral("SELECT ACTION_STATEMENT FROM information_schema.TRIGGERS WHERE "
                                  "TRIGGER_SCHEMA = 'cashless-adm' AND TRIGGER_NAME = "
                                  "'trans_ubah_tambah'"));
            QVERIFY(!marksTrigger->isEmpty());
            rootExec(1, QStringLiteral("DROP TRIGGER `cashless-adm`.trans_ubah_tambah"));
        }
        rootExec(1, kGateTrigger);
        const auto restore = qScopeGuard([&] {
            // A transfer aborted by the cluster between taking and letting go of the gate
            // keeps it with its session (named locks outlive a rollback).
            testdb::value(QStringLiteral("SELECT RELEASE_ALL_LOCKS()"), {},
                          db::sessionConnection());
            rootExec(1, QStringLiteral("DROP TRIGGER IF EXISTS tst_gerbang"));
            if (marksTrigger)
                rootExec(1, QStringLiteral("CREATE TRIGGER `cashless-adm`.trans_ubah_tambah "
                                           "AFTER INSERT ON "
                                           "`cashless-adm`.data_tabungan_trans FOR EACH "
                                           "ROW ") +
                                *marksTrigger);
        });
        const QString counterSql =
            QStringLiteral("SELECT kunci_nomor FROM data_kunci WHERE kunci_nama = ?");
        const int counterBefore = testcluster::value(1, counterSql, {transfers::kLockRow}).toInt();
        const int conflictsBefore = conflicts(1) + conflicts(2);

        // Thread G holds the gate on nodes 1 and 2 until a transfer waits at each.
        std::latch gateHeld(1);
        bool bothWaited = false;
        bool gateTaken = false;
        std::thread gate([&] {
            {
                QSqlDatabase g1 = testcluster::rootConnection(1, QStringLiteral("gate1"));
                QSqlDatabase g2 = testcluster::rootConnection(2, QStringLiteral("gate2"));
                const QString take = QStringLiteral("SELECT GET_LOCK('tst-gerbang', 0)");
                const bool held = testdb::value(take, {}, g1) == QLatin1String("1") &&
                                  testdb::value(take, {}, g2) == QLatin1String("1");
                gateTaken = held;
                gateHeld.count_down();
                const QString waiting =
                    QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE "
                                   "STATE = 'User lock'");
                QElapsedTimer clock;
                clock.start();
                while (held && !bothWaited && clock.elapsed() < 9000) {
                    bothWaited = testdb::value(waiting, {}, g1) == QLatin1String("1") &&
                                 testdb::value(waiting, {}, g2) == QLatin1String("1");
                    if (!bothWaited)
                        QThread::msleep(20);
                }
                const QString release = QStringLiteral("SELECT RELEASE_LOCK('tst-gerbang')");
                testdb::value(release, {}, g1);
                testdb::value(release, {}, g2);
                g1.close();
                g2.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("gate1"));
            QSqlDatabase::removeDatabase(QStringLiteral("gate2"));
        });
        gateHeld.wait();
        if (!gateTaken) {
            gate.join();
            QFAIL("the gate is held by another session");
        }

        // Thread B: the second workstation, the program's account on node 2 (profile 3).
        std::latch opened(1);
        QString secondNode;
        std::optional<transfers::Result> second;
        db::useProfile(QStringLiteral("3"));
        std::thread other([&] {
            const QString name = QStringLiteral("node2-workstation");
            if (db::openNamedConnection(name) == db::StateOpen) {
                const QSqlDatabase conn = QSqlDatabase::database(name, false);
                secondNode = testdb::value(QStringLiteral("SELECT @@wsrep_node_name"), {}, conn);
                opened.count_down();
                second = transfers::ValidasiTransaksi(transferOf(60000, secondId), {}, conn);
            } else {
                opened.count_down();
            }
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        });
        opened.wait();
        db::useProfile(QStringLiteral("2"));

        // The first workstation: the program's session on node 1.
        const transfers::Result first =
            transfers::ValidasiTransaksi(transferOf(60000, QStringLiteral("ABC")));
        other.join();
        gate.join();

        QCOMPARE(secondNode, QStringLiteral("node2"));
        QVERIFY(second.has_value());
        QVERIFY2(bothWaited, "the two transfers did not meet at the gate");
        QList<int> outcomes = {static_cast<int>(first.outcome), static_cast<int>(second->outcome)};
        std::sort(outcomes.begin(), outcomes.end());
        QCOMPARE(outcomes, QList<int>({static_cast<int>(transfers::Outcome::Posted),
                                       static_cast<int>(transfers::Outcome::SaldoKurang)}));
        // The one refused had been rolled back by the cluster and ran again.
        QVERIFY(conflicts(1) + conflicts(2) > conflictsBefore);

        // On every node: one transfer whole, nothing of the other.
        const transfers::Result &posted =
            first.outcome == transfers::Outcome::Posted ? first : *second;
        for (int n = 1; n <= 3; ++n) {
            rootExec(n, QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
            QCOMPARE(testcluster::rows(n, QStringLiteral("SELECT trans_id FROM "
                                                         "data_transaksi_madamat")),
                     QList<QStringList>({{posted.withdrawalId}}));
            QCOMPARE(
                testcluster::rows(n,
                                  QStringLiteral("SELECT trans_id, trans_kode, trans_rekening, "
                                                 "CAST(trans_jumlah_masuk + trans_jumlah_keluar AS "
                                                 "SIGNED) FROM `cashless-adm`.data_tabungan_trans "
                                                 "WHERE trans_id <> 'INIT1' ORDER BY trans_id")),
                QList<QStringList>(
                    {{posted.withdrawalId, QStringLiteral("14"), kLembaga, "60000"},
                     {posted.depositId, QStringLiteral("15"), QStringLiteral("R001"), "60000"}}));
            QCOMPARE(
                testcluster::value(n, QStringLiteral("SELECT CAST(`cashless-adm`.GetTabSaldoAktif("
                                                     "'LMB001', CURDATE()) AS SIGNED)")),
                QStringLiteral("40000"));
            QCOMPARE(testcluster::value(n, counterSql, {transfers::kLockRow}).toInt(),
                     counterBefore + 1);
        }
    }
};

QTEST_MAIN(TestClusterTransfer)
#include "tst_cluster_transfer.moc"
