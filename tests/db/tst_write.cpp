#include "db/gateway.h"
#include "db/sql.h"
#include "db/write.h"
#include "support/lossyrelay.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

// The write runner against the real server: what it retries, what it gives up on, and what it
// finds out about a COMMIT whose reply was lost.
class TestWrite : public QObject {
    Q_OBJECT

    std::unique_ptr<LossyRelay> relay_;

    static int logRows() { return testdb::value("SELECT COUNT(*) FROM rw_log").toInt(); }

    // A write of one log row, looked up by its text.
    static db::Write logWrite(const QString &text, int *runs = nullptr) {
        db::Write w;
        w.body = [text, runs](const QSqlDatabase &conn) {
            if (runs)
                ++*runs;
            db::exec("INSERT INTO rw_log SET txt = ?", {text}, conn);
            return true;
        };
        w.stored = [text](const QSqlDatabase &conn) {
            return testdb::value("SELECT COUNT(*) FROM rw_log WHERE txt = ?", {text}, conn)
                       .toInt() > 0;
        };
        return w;
    }

private slots:
    void initTestCase() {
        QVERIFY(testdb::openSession());
        testdb::rootScript(
            "DROP TABLE IF EXISTS rw_probe;\n"
            "CREATE TABLE rw_probe (id INT PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB;\n"
            "DROP TABLE IF EXISTS rw_log;\n"
            "CREATE TABLE rw_log (id INT AUTO_INCREMENT PRIMARY KEY, txt VARCHAR(40)) "
            "ENGINE=InnoDB;\n"
            "DROP TABLE IF EXISTS rw_bulk;\n"
            "CREATE TABLE rw_bulk (id INT PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB");
        for (const char *t : {"rw_probe", "rw_log"})
            testdb::rootExec(QStringLiteral("GRANT SELECT, INSERT, UPDATE ON `%1`.%2 TO '%1'@'%'")
                                 .arg(testdb::cafeDb(), QString::fromLatin1(t)));
    }

    void init() {
        QVERIFY(testdb::openSession());
        testdb::rootScript("DELETE FROM rw_log;\n"
                           "DELETE FROM rw_probe;\n"
                           "INSERT INTO rw_probe VALUES (1, 0), (2, 0);\n"
                           "DELETE FROM rw_bulk");
    }

    void cleanup() {
        relay_.reset();
        QVERIFY(testdb::openSession());
    }

    void storedAndRefused() {
        int runs = 0;
        const db::WriteOutcome ok = db::runWrite(logWrite("a", &runs));
        QVERIFY(ok.stored());
        QCOMPARE(runs, 1);

        // A body that declines writes nothing, even what it ran before deciding.
        db::Write refusing = logWrite("b");
        refusing.body = [](const QSqlDatabase &conn) {
            db::exec("INSERT INTO rw_log SET txt = 'b'", {}, conn);
            return false;
        };
        const db::WriteOutcome no = db::runWrite(refusing);
        QVERIFY(no.refused());
        QCOMPARE(logRows(), 1);

        // A failing statement rolls back the whole body and carries the server's error.
        db::Write failing = logWrite("c");
        failing.body = [](const QSqlDatabase &conn) {
            db::exec("INSERT INTO rw_log SET txt = 'c'", {}, conn);
            db::exec("INSERT INTO rw_probe SET id = 1, v = 0", {}, conn);
            return true;
        };
        const db::WriteOutcome dup = db::runWrite(failing);
        QCOMPARE(dup.state, db::WriteState::NotStored);
        QVERIFY(dup.error && dup.error->isDuplicate());
        QCOMPARE(logRows(), 1);
    }

    // A second session holds row 2 and then wants row 1, which the write holds: the server
    // picks the write (the smaller transaction) as the deadlock's victim. The runner runs the
    // body again on fresh values, and the write is stored once.
    void deadlockIsRetriedOnFreshValues() {
        std::atomic<int> step{0};
        QString otherError;
        std::thread other([&] {
            QSqlDatabase conn = testdb::rootConnection("rw-other");
            try {
                db::exec("BEGIN", {}, conn);
                // A large transaction, so that the server rolls back the write instead.
                db::exec("INSERT INTO rw_bulk SELECT seq, 0 FROM seq_1_to_200", {}, conn);
                db::exec("UPDATE rw_probe SET v = v + 10 WHERE id = 2", {}, conn);
                step = 1;
                while (step < 2)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                db::exec("UPDATE rw_probe SET v = v + 10 WHERE id = 1", {}, conn);
                db::exec("COMMIT", {}, conn);
            } catch (const db::Error &e) {
                otherError = e.text();
            }
            conn.close();
        });
        QTRY_COMPARE_WITH_TIMEOUT(step.load(), 1, 5000);

        int runs = 0;
        QList<int> seen;
        db::Write w;
        w.body = [&](const QSqlDatabase &conn) {
            ++runs;
            db::exec("UPDATE rw_probe SET v = v + 1 WHERE id = 1", {}, conn);
            if (runs == 1) {
                step = 2;
                // Let the other session queue for row 1 before this one asks for row 2.
                QThread::msleep(300);
            }
            // What is checked is read in the attempt that writes.
            seen << testdb::value("SELECT v FROM rw_probe WHERE id = 2", {}, conn).toInt();
            db::exec("UPDATE rw_probe SET v = v + 1 WHERE id = 2", {}, conn);
            db::exec("INSERT INTO rw_log SET txt = 'dl'", {}, conn);
            return true;
        };
        w.stored = [](const QSqlDatabase &) { return false; };
        const db::WriteOutcome o = db::runWrite(w);
        other.join();
        QVERIFY2(otherError.isEmpty(), qPrintable(otherError));
        QVERIFY(o.stored());
        QCOMPARE(runs, 2);
        QCOMPARE(seen.last(), 10); // the retry saw the other session's commit
        QCOMPARE(logRows(), 1);
        QCOMPARE(testdb::rows("SELECT v FROM rw_probe ORDER BY id"),
                 (QList<QStringList>{{"11"}, {"11"}}));
    }

    // A row lock held longer than the wait: the server gives up on the statement only; the
    // runner rolls back what the body wrote before and does not try again.
    void lockWaitTimeoutIsNotRetried() {
        QSqlDatabase holder = testdb::rootConnection("rw-holder");
        db::exec("BEGIN", {}, holder);
        db::exec("SELECT v FROM rw_probe WHERE id = 1 FOR UPDATE", {}, holder);
        db::exec("SET SESSION innodb_lock_wait_timeout = 1");

        int runs = 0;
        db::Write w = logWrite("lw", &runs);
        const auto insert = w.body;
        w.body = [&](const QSqlDatabase &conn) {
            insert(conn);
            db::exec("UPDATE rw_probe SET v = 5 WHERE id = 1", {}, conn);
            return true;
        };
        const db::WriteOutcome o = db::runWrite(w);
        db::exec("ROLLBACK", {}, holder);
        holder.close();
        QCOMPARE(o.state, db::WriteState::NotStored);
        QVERIFY(o.error && o.error->isLockWaitTimeout());
        QCOMPARE(runs, 1);
        QCOMPARE(logRows(), 0);
    }

    // The session sets the lock wait below the driver's read timeout.
    void sessionWaitsLessThanTheDriver() {
        QCOMPARE(
            testdb::value("SELECT @@SESSION.innodb_lock_wait_timeout", {}, db::sessionConnection())
                .toInt(),
            db::kLockWaitSeconds);
    }

    void lostCommitReply_data() {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("rows");
        QTest::newRow("stored, reply lost") << true << false << int(db::WriteState::Stored) << 1;
        QTest::newRow("never reached the server")
            << false << false << int(db::WriteState::NotStored) << 0;
        QTest::newRow("server cannot be asked")
            << true << true << int(db::WriteState::Unknown) << 1;
    }

    void lostCommitReply() {
        QFETCH(bool, forward);
        QFETCH(bool, refuse);
        QFETCH(int, state);
        QFETCH(int, rows);
        relay_ = std::make_unique<LossyRelay>(testdb::port(), &LossyRelay::isCommit, forward);
        if (refuse)
            relay_->refuseAfterCut();
        db::setServer(QStringLiteral("127.0.0.1"), QString::number(relay_->port()));
        QVERIFY(db::OpenSessionConnection());
        int runs = 0;
        const db::WriteOutcome o = db::runWrite(logWrite("lost", &runs));
        QVERIFY(relay_->cutDone());
        QCOMPARE(int(o.state), state);
        QCOMPARE(runs, 1);
        QCOMPARE(logRows(), rows);
        if (o.state != db::WriteState::Stored)
            QVERIFY(o.error && o.error->isConnectionFailure());

        // Once the server answers again, the next attempt looks the unknown write up first and
        // does not write it again.
        if (o.unknown()) {
            relay_->setRefusing(false);
            db::Write again = logWrite("lost", &runs);
            again.resolveFirst = true;
            const db::WriteOutcome resolved = db::runWrite(again);
            QVERIFY(resolved.stored());
            QCOMPARE(runs, 1);
            QCOMPARE(logRows(), 1);
        }
    }

    // A link that breaks before COMMIT: nothing is stored and nothing is looked up.
    void brokenBeforeCommitIsNotStored() {
        relay_ = std::make_unique<LossyRelay>(
            testdb::port(),
            [](const QByteArray &packet) {
                return LossyRelay::payload(packet).contains("INSERT INTO rw_log");
            },
            false);
        db::setServer(QStringLiteral("127.0.0.1"), QString::number(relay_->port()));
        QVERIFY(db::OpenSessionConnection());
        bool looked = false;
        db::Write w = logWrite("early");
        w.stored = [&](const QSqlDatabase &) {
            looked = true;
            return true;
        };
        const db::WriteOutcome o = db::runWrite(w);
        QVERIFY(relay_->cutDone());
        QCOMPARE(o.state, db::WriteState::NotStored);
        QVERIFY(!looked);
        QCOMPARE(logRows(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWrite)
#include "tst_write.moc"
