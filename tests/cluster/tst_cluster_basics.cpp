#include "db/gateway.h"
#include "db/reader.h"
#include "db/sql.h"
#include "db/write.h"
#include "support/testcluster.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <thread>

// The test cluster itself: each profile reaches its node, a commit on one node is read on the
// others, and a node that was down catches up with what it missed.
class TestClusterBasics : public QObject {
    Q_OBJECT

    // A login log row written by the write runner on the session's node (profile 2, node 1).
    static bool writeMark(const QString &mark) {
        db::Write w;
        w.body = [mark](const QSqlDatabase &conn) {
            db::exec("INSERT INTO log_login SET log_alias = 'cluster', log_tanggal = NOW(), "
                     "log_session = ?",
                     {mark}, conn);
            return true;
        };
        w.stored = [mark](const QSqlDatabase &conn) {
            return testdb::value("SELECT COUNT(*) FROM log_login WHERE log_session = ?", {mark},
                                 conn)
                       .toInt() > 0;
        };
        const db::WriteOutcome out = db::runWrite(w);
        if (!out.stored())
            qWarning("write on node 1 not stored: %s",
                     out.error ? qPrintable(out.error->text()) : "refused");
        return out.stored();
    }

    // The program's account on a profile's node, with causal reads: a read sees every commit
    // the cluster made before it.
    static QSqlDatabase account(const QString &profile) {
        const QString name = QStringLiteral("account-") + profile;
        db::useProfile(profile);
        if (db::openNamedConnection(name) != db::StateOpen)
            return {};
        QSqlDatabase conn = QSqlDatabase::database(name, false);
        db::exec("SET SESSION wsrep_sync_wait = 1", {}, conn);
        return conn;
    }

    static int marks(const QString &profile, const QString &mark) {
        const QSqlDatabase conn = account(profile);
        if (!conn.isOpen())
            return -1;
        return testdb::value("SELECT COUNT(*) FROM log_login WHERE log_session = ?", {mark}, conn)
            .toInt();
    }

    static QString newMark() {
        static int n = 0;
        return QStringLiteral("CL%1-%2").arg(QDateTime::currentSecsSinceEpoch()).arg(++n);
    }

private slots:
    void initTestCase() {
        QVERIFY(testcluster::openSession());
        const QString uuid = testcluster::status(1, "wsrep_cluster_state_uuid");
        QVERIFY(!uuid.isEmpty());
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(testcluster::status(n, "wsrep_local_state_comment"), QStringLiteral("Synced"));
            QCOMPARE(testcluster::status(n, "wsrep_cluster_size"), QStringLiteral("3"));
            QCOMPARE(testcluster::status(n, "wsrep_cluster_state_uuid"), uuid);
        }
    }

    void profiles_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("node"); // empty: nothing answers
        QTest::newRow("2 Primary") << "2"
                                   << "node1";
        QTest::newRow("3 Backup-1") << "3"
                                    << "node2";
        QTest::newRow("4 Backup-2") << "4"
                                    << "node3";
        QTest::newRow("5 Backup-3, down") << "5" << QString();
    }

    // The program's account reaches each node through its profile; profile 5 reaches nothing.
    void profiles() {
        QFETCH(QString, profile);
        QFETCH(QString, node);
        testcluster::install(profile);
        const int state = db::openNamedConnection(QStringLiteral("probe"));
        QCOMPARE(state, node.isEmpty() ? db::StateNotConnected : db::StateOpen);
        if (!node.isEmpty())
            QCOMPARE(testdb::value("SELECT @@wsrep_node_name", {},
                                   QSqlDatabase::database(QStringLiteral("probe"), false)),
                     node);
    }

    void committedOnOneReadOnAll() {
        const QString mark = newMark();
        QVERIFY(writeMark(mark));
        QCOMPARE(marks("3", mark), 1);
        QCOMPARE(marks("4", mark), 1);
    }

    // A write starts after every commit of the cluster: node 2 holds back what the cluster
    // committed (a read lock pauses its applying), a row is written on node 1, and a write on
    // node 2 waits at its start until the lock goes, then reads the row.
    void writeStartsAfterEveryCommit() {
        const QString mark = newMark();
        testcluster::script(2, "FLUSH TABLES WITH READ LOCK");
        auto unlock = qScopeGuard([] { testcluster::script(2, "UNLOCK TABLES"); });
        QVERIFY(writeMark(mark));
        db::useProfile(QStringLiteral("3"));
        std::atomic<int> seen{-1};
        std::atomic<bool> stored{false};
        std::atomic<bool> done{false};
        std::thread writer([&] {
            const QString name = QStringLiteral("causal-writer");
            if (db::openNamedConnection(name) == db::StateOpen) {
                db::Write w;
                w.body = [&](const QSqlDatabase &c) {
                    seen = testdb::value("SELECT COUNT(*) FROM log_login WHERE log_session = ?",
                                         {mark}, c)
                               .toInt();
                    return true;
                };
                stored = db::runWrite(w, QSqlDatabase::database(name, false)).stored();
                QSqlDatabase::database(name, false).close();
            }
            QSqlDatabase::removeDatabase(name);
            done = true;
        });
        QTest::qWait(1500);
        const bool waited = !done;
        unlock.dismiss();
        testcluster::script(2, "UNLOCK TABLES");
        writer.join();
        QVERIFY(waited);
        QVERIFY(stored);
        QCOMPARE(seen.load(), 1);
    }

    // Two workstations on two nodes take the same lock row: neither waits (row locks are
    // node-local), but the later commit fails certification, so only one of them goes on.
    void lockRowSerializesAcrossNodes() {
        const QString counter =
            QStringLiteral("SELECT kunci_nomor FROM data_kunci WHERE kunci_nama = ?");
        const QString lockName = QStringLiteral("transfer-lembaga");
        const int before = testcluster::value(1, counter, {lockName}).toInt();
        const QSqlDatabase first = account("2");
        const QSqlDatabase second = account("3");
        for (const QSqlDatabase &c : {first, second}) {
            db::exec("START TRANSACTION", {}, c);
            QCOMPARE(testdb::value(counter + QStringLiteral(" FOR UPDATE"), {lockName}, c).toInt(),
                     before);
            QCOMPARE(db::exec("UPDATE data_kunci SET kunci_nomor = kunci_nomor + 1 "
                              "WHERE kunci_nama = ?",
                              {lockName}, c),
                     1);
        }
        db::exec("COMMIT", {}, second);
        try {
            db::exec("COMMIT", {}, first);
            QFAIL("both commits went through");
        } catch (const db::Error &e) {
            QCOMPARE(e.number(), db::Error::Deadlock);
        }
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(testdb::value(counter, {lockName}, account(QString::number(n + 1))).toInt(),
                     before + 1);
    }

    void downNodeCatchesUp_data() {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("crash");
        QTest::newRow("node 3 stopped") << 3 << "4" << false;
        QTest::newRow("node 2 killed") << 2 << "3" << true;
    }

    // A node that was stopped or killed while a row was written gets it when it rejoins. A
    // killed node leaves the cluster within the failover budget, so that the write on node 1
    // goes on without it.
    void downNodeCatchesUp() {
        QFETCH(int, node);
        QFETCH(QString, profile);
        QFETCH(bool, crash);
        QElapsedTimer gone;
        gone.start();
        QVERIFY(crash ? testcluster::killNode(node) : testcluster::stopNode(node));
        QTRY_COMPARE_WITH_TIMEOUT(testcluster::status(1, "wsrep_cluster_size"), QStringLiteral("2"),
                                  10000);
        qInfo("node %d left the cluster %lld ms after it was %s", node,
              static_cast<long long>(gone.elapsed()), crash ? "killed" : "stopped");
        QCOMPARE(marks(profile, QStringLiteral("x")), -1);

        const QString mark = newMark();
        QVERIFY(writeMark(mark));
        QVERIFY(testcluster::startNode(node));
        QCOMPARE(testcluster::status(node, "wsrep_cluster_size"), QStringLiteral("3"));
        QCOMPARE(marks(profile, mark), 1);
    }
};

QTEST_MAIN(TestClusterBasics)
#include "tst_cluster_basics.moc"
