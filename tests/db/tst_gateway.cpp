/*
 * Tests the database gateway with a Qt test class. The first tests need no server: the stored-text
 * decoder and compiled constants, the text filter, profile selection and failover order. The later
 * tests run against a live test server through the testdb helpers. Each data-driven test has a
 * _data slot that adds rows, which the test of the same name reads with QFETCH. Live tests open a
 * session, create and grant a table through the root connection, write through the gateway, and
 * read back through db::sessionConnection(), so each write is checked by a second path.
 */
#include "db/failover.h"
#include "db/gateway.h"
#include "db/reader.h"
#include "db/sql.h"
#include "db/storedtext.h"
#include "support/testdb.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

class TestGateway : public QObject {
    Q_OBJECT

private slots:
    // Rows cover the three fill counts of a four-character group, plus line breaks and stray
    // characters, which the decoder must skip rather than reject.
    void decoder_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fill 0") << "TWFu"
                                << "Man";
        QTest::newRow("fill 1") << "TWE="
                                << "Ma";
        QTest::newRow("fill 2") << "TQ=="
                                << "M";
        QTest::newRow("line breaks") << "TW\r\nFu\nTWE="
                                     << "ManMa";
        QTest::newRow("stray characters") << "T*W F.u-"
                                          << "Man";
        // The trailing two-character group "TW" is dropped rather than padded, so only "Man" comes
        // out.
        QTest::newRow("partial group ignored") << "TWFuTW"
                                               << "Man";
        // An '=' in the middle of a group decodes as a zero value instead of ending the input, so
        // decoding goes on into the next group and yields "Ma" after the first three characters.
        QTest::newRow("stray = inside counts as zero") << "TW=uTWE="
                                                       << "M`.Ma";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("only fill") << "=="
                                   << "";
        // The expected euro sign shows that decoded bytes are turned into text as windows-1252,
        // not as Latin-1 or UTF-8.
        QTest::newRow("windows-1252 byte") << "gA==" << QStringLiteral("\u20ac");
    }

    void decoder() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(db::Base64Decode(input), expected);
    }

    // Checks that the output length subtracts the fill count, so no zero characters trail the
    // decoded text.
    void decoderLengthHasNoTrailingZeros() {
        // 4 groups with fill 2: (16 / 4) * 3 - 2 = 10 characters.
        const QString out = db::Base64Decode(QStringLiteral("MDEyMzQ1Njc4OQ=="));
        QCOMPARE(out.size(), 10);
        QCOMPARE(out, QStringLiteral("0123456789"));
    }

    // testdb::encode is the fixtures' encoder; each round trip must give back the same string for
    // plain ASCII and for accented and euro characters.
    void layeredDecode() {
        QCOMPARE(db::DecodeStoredText(testdb::encode(QStringLiteral("ulu-cafe"))),
                 QStringLiteral("ulu-cafe"));
        QCOMPARE(db::DecodeStoredText(testdb::encode(QStringLiteral("Caf\u00e9 \u20ac"))),
                 QStringLiteral("Caf\u00e9 \u20ac"));
    }

    // Each profile's host and port and the user text must match exactly, but lookup1 is checked
    // only by its ending. Text before "WHERE user_alias =" may therefore change without failing
    // the test.
    void compiledConstants() {
        const db::StoredTexts t = db::compiledStoredTexts();
        // profile 1 the single server, 2 to 4 the cluster's nodes, 5 a silent address
        const QStringList hosts{"127.0.0.1", "127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(db::DecodeStoredText(t.host[i]), hosts[i]);
        QCOMPARE(db::DecodeStoredText(t.portP1), QStringLiteral("3307"));
        QCOMPARE(db::DecodeStoredText(t.portP2), QStringLiteral("3308"));
        QCOMPARE(db::DecodeStoredText(t.portP3), QStringLiteral("3309"));
        QCOMPARE(db::DecodeStoredText(t.user), QStringLiteral("ulu-cafe"));
        QCOMPARE(db::DecodeStoredText(t.lookup2), QStringLiteral("AND user_pwd = MD5("));
        QCOMPARE(db::DecodeStoredText(t.lookup3), QStringLiteral(") AND user_status = '1'"));
        QVERIFY(db::DecodeStoredText(t.lookup1).endsWith(QStringLiteral("WHERE user_alias =")));
    }

    void safeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "admin" << true;
        QTest::newRow("single hyphens, lone slashes") << "a-b/c-d/" << true;
        QTest::newRow("semicolon") << "a;b" << false;
        QTest::newRow("apostrophe") << "o'neil" << false;
        QTest::newRow("two hyphens") << "x--" << false;
        QTest::newRow("comment start") << "a/*b" << false;
        QTest::newRow("star slash only") << "a*/b" << true;
    }

    void safeText() {
        QFETCH(QString, text);
        QFETCH(bool, safe);
        QCOMPARE(db::IsSafeText(text), safe);
    }

    void profileSelection() {
        db::setStoredTexts(db::compiledStoredTexts());
        db::setServer(QStringLiteral("10.9.9.9"), QStringLiteral("1"));
        QVERIFY(!db::useProfile(QStringLiteral("6")));
        QVERIFY(!db::useProfile(QString()));
        QCOMPARE(db::serverAddress(), QStringLiteral("10.9.9.9"));
        QVERIFY(db::useProfile(QStringLiteral("4")));
        QCOMPARE(db::serverAddress(), QStringLiteral("127.0.0.3"));
        QCOMPARE(db::serverPortText(), QStringLiteral("3309"));
        QVERIFY(db::useProfile(QStringLiteral("2")));
        QCOMPARE(db::serverAddress(), QStringLiteral("127.0.0.1"));
        QCOMPARE(db::serverPortText(), QStringLiteral("3308"));
    }

    // Failover takes profiles 2 to 5 in turn after the one in use, itself last; profile 1 never
    // takes part.
    void failoverOrder_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("order");
        // From "2" the walk is 3, 4, 5 and then 2 itself; from "4" it goes to 5, wraps to 2 and 3,
        // and ends on 4.
        QTest::newRow("Primary") << "2" << QStringList{"3", "4", "5", "2"};
        QTest::newRow("Backup-2") << "4" << QStringList{"5", "2", "3", "4"};
        QTest::newRow("Backup-3, round again") << "5" << QStringList{"2", "3", "4", "5"};
        // Starting from profile 1, which is outside the ring, the result is simply 2 to 5, with no
        // entry for 1.
        QTest::newRow("Lokal") << "1" << QStringList{"2", "3", "4", "5"};
    }

    void failoverOrder() {
        QFETCH(QString, from);
        QFETCH(QStringList, order);
        QCOMPARE(db::failoverOrder(from), order);
    }

    // A standalone server keeps the session where it is: nothing is probed, and a session whose
    // connection broke is opened again on the same server by the next read, without a move.
    void standaloneSessionReopensItsServer() {
        QVERIFY(testdb::openSession());
        QVERIFY(!db::sessionOnCluster());
        QCOMPARE(db::findServingProfile(), std::nullopt);
        int moves = 0;
        db::setSessionMovedHandler([&moves](const QString &) { ++moves; });
        // The guard clears the handler on every exit, including the early return of a failed
        // QVERIFY, so later tests do not bump this local counter.
        const auto forget = qScopeGuard([] { db::setSessionMovedHandler(nullptr); });
        // Returns the server's id for the session's current connection; an empty string means the
        // read failed.
        const auto connectionId = [] {
            db::Reader r(QStringLiteral("SELECT CONNECTION_ID()"));
            return r.next() ? r.text(0) : QString();
        };
        const QString before = connectionId();
        // Killing that id from the root connection breaks the session behind the gateway's back.
        // The next read then fails and marks the session broken.
        testdb::rootExec(QStringLiteral("KILL ") + before);
        QCOMPARE(connectionId(), QString());
        QVERIFY(db::sessionBroken());

        // The read after the failure reconnects: it gets a new, different id on profile "1", and
        // the moved handler is never called.
        const QString after = connectionId();
        QVERIFY(!after.isEmpty() && after != before);
        QVERIFY(!db::sessionBroken());
        QCOMPARE(db::sessionProfile(), QStringLiteral("1"));
        QCOMPARE(moves, 0);
    }

    // "33o7" and "" are not port numbers, and nothing listens on port 1; each case must fail the
    // open.
    void failedOpenIsQuiet_data() {
        QTest::addColumn<QString>("portText");
        QTest::newRow("not a number") << "33o7";
        QTest::newRow("empty") << "";
        QTest::newRow("nothing listens") << "1";
    }

    // The gateway reports a failed open to its caller and shows nothing: the window says it.
    void failedOpenIsQuiet() {
        QFETCH(QString, portText);
        testdb::install();
        db::setServer(QStringLiteral("127.0.0.1"), portText);
        // The recorder collects messages shown while it lives, so an empty entries list proves the
        // failed open showed nothing.
        MessageRecorder messages;
        QVERIFY(!db::OpenLoginConnection());
        QCOMPARE(db::loginState(), db::StateNotConnected);
        QVERIFY(messages.entries.isEmpty());
    }

    // The row reader shares the driver's connection through its documented native handle.
    void driverHandsOutTheClientHandle() {
        // checkDriverHandle returns text describing a problem, or nothing; QVERIFY2 prints that
        // text when the check fails.
        const std::optional<QString> problem = db::checkDriverHandle();
        QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
    }

    // Closing the login connection returns it to not-connected while the session stays open, so
    // the two connections are tracked separately.
    void openAndClose() {
        MessageRecorder messages;
        QVERIFY(testdb::openSession());
        QCOMPARE(db::databaseName(), testdb::cafeDb());
        QVERIFY(messages.entries.isEmpty());
        db::OpenLoginConnection();
        QCOMPARE(db::loginState(), db::StateOpen);
        db::closeLoginConnection();
        QCOMPARE(db::loginState(), db::StateNotConnected);
        QCOMPARE(db::sessionState(), db::StateOpen);
    }

    // The value mixes quotes, a backslash, a semicolon, comment starts and non-ASCII letters. It
    // is bound as a parameter, read back, and matched in a WHERE clause, so both storage and
    // comparison must be exact.
    void awkwardValuesRoundTrip() {
        QVERIFY(testdb::openSession());
        testdb::rootExec("DROP TABLE IF EXISTS gw_probe");
        testdb::rootExec("CREATE TABLE gw_probe (id INT PRIMARY KEY, txt VARCHAR(100)) "
                         "ENGINE=InnoDB");
        // The account named after the cafe database gets only SELECT and INSERT on the new table.
        testdb::rootExec(QStringLiteral("GRANT SELECT, INSERT ON `%1`.gw_probe TO '%1'@'%'")
                             .arg(testdb::cafeDb()));
        const QString value = QStringLiteral("O'Neil \\ ; -- DROP TABLE x; /* \u00e9\u00f1 'x' ");
        db::exec("INSERT INTO gw_probe SET id = ?, txt = ?", {1, value});
        QCOMPARE(
            testdb::value("SELECT txt FROM gw_probe WHERE id = ?", {1}, db::sessionConnection()),
            value);
        QCOMPARE(testdb::value("SELECT COUNT(*) FROM gw_probe WHERE txt = ?", {value},
                               db::sessionConnection())
                     .toInt(),
                 1);
    }

    // The second insert repeats key 1, so exec throws a db::Error whose text contains "Duplicate".
    // The guard is destroyed during unwinding without a commit, leaving count 0. The later guarded
    // insert that commits leaves exactly one row.
    void transactionRollsBackHalfWrite() {
        QVERIFY(testdb::openSession());
        testdb::rootExec("DROP TABLE IF EXISTS gw_tx");
        testdb::rootExec("CREATE TABLE gw_tx (id INT PRIMARY KEY) ENGINE=InnoDB");
        testdb::rootExec(
            QStringLiteral("GRANT SELECT, INSERT ON `%1`.gw_tx TO '%1'@'%'").arg(testdb::cafeDb()));
        bool failed = false;
        try {
            db::Transaction tx;
            db::exec("INSERT INTO gw_tx SET id = ?", {1});
            db::exec("INSERT INTO gw_tx SET id = ?", {1}); // duplicate key
            tx.commit();
        } catch (const db::Error &e) {
            failed = true;
            QVERIFY2(e.text().contains("Duplicate"), qPrintable(e.text()));
        }
        QVERIFY(failed);
        QCOMPARE(testdb::value("SELECT COUNT(*) FROM gw_tx", {}, db::sessionConnection()).toInt(),
                 0);

        {
            db::Transaction tx;
            db::exec("INSERT INTO gw_tx SET id = ?", {2});
            tx.commit();
        }
        QCOMPARE(testdb::value("SELECT COUNT(*) FROM gw_tx", {}, db::sessionConnection()).toInt(),
                 1);
    }

    void readerGivesServerTextForms() {
        QVERIFY(testdb::openSession());
        const QString longText(3000, QLatin1Char('x'));
        db::Reader r("SELECT CAST('2026-12-08' AS DATE) AS d, "
                     "CAST('2026-12-08 07:05:09' AS DATETIME) AS dt, "
                     "CAST(15000.5 AS DECIMAL(15,2)) AS m, NULL AS n, ? AS bound, "
                     "? + 1 AS plusOne, ? AS day, REPEAT('x', 3000) AS wide",
                     {QStringLiteral("Bakso \u00d1 \U0001F35C"), 41, QDate(2026, 12, 8)});
        QVERIFY(!r.failure());
        QVERIFY(r.next());
        // column("D") finds the alias d, so column lookup ignores case.
        QCOMPARE(r.text(r.column("D")), QStringLiteral("2026-12-08"));
        QCOMPARE(r.text(r.column("dt")), QStringLiteral("2026-12-08 07:05:09"));
        QCOMPARE(r.text(r.column("m")), QStringLiteral("15000.50"));
        // The DECIMAL reads as text "15000.50", and money() rounds it up to 15001.
        QCOMPARE(r.money(r.column("m")), 15001);
        QVERIFY(r.isNull(r.column("n")));
        QCOMPARE(r.text(r.column("n")), QString());
        QCOMPARE(r.text(r.column("bound")), QStringLiteral("Bakso \u00d1 \U0001F35C"));
        QCOMPARE(r.whole(r.column("plusOne")), 42);
        QCOMPARE(r.text(r.column("day")), QStringLiteral("2026-12-08"));
        QCOMPARE(r.text(r.column("wide")), longText); // past the cell's first buffer
        // An unknown column name gives -1 rather than a failure, and the reader still reports no
        // failure after the last row.
        QCOMPARE(r.column("no_such_column"), -1);
        QVERIFY(!r.next());
        QVERIFY(!r.failure());
    }

    // Rounding is half away from zero: 15000.50 gives 15001, -2.50 gives -3 and 15000.49 gives
    // 15000. Empty or malformed text gives 0, not a partial parse, so "12.3x" is 0 rather than 12.
    void moneyFromServerText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("money");
        QTest::newRow("decimal") << "15000.00" << qint64(15000);
        QTest::newRow("half up") << "15000.50" << qint64(15001);
        QTest::newRow("below half") << "15000.49" << qint64(15000);
        QTest::newRow("negative half") << "-2.50" << qint64(-3);
        QTest::newRow("whole") << "7" << qint64(7);
        QTest::newRow("big") << "9999999999999.00" << qint64(9999999999999);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("not a number") << "12.3x" << qint64(0);
    }

    void moneyFromServerText() {
        QFETCH(QString, text);
        QFETCH(qint64, money);
        QCOMPARE(db::moneyFromText(text), money);
    }

    // A missing table makes next() return false instead of throwing. It records a failure with a
    // nonzero server error number that is not a connection failure, and throwIfFailed turns that
    // failure into a db::Error.
    void failedReadIsReportedNotThrown() {
        QVERIFY(testdb::openSession());
        db::Reader r("SELECT * FROM no_such_table");
        QVERIFY(!r.next());
        QVERIFY(r.failure());
        QVERIFY(r.failure()->number() != 0);
        QVERIFY(!r.failure()->isConnectionFailure());
        QVERIFY_THROWS_EXCEPTION(db::Error, r.throwIfFailed());

        // After an explicit close, a new Reader does not reopen the session; it reports a
        // connection failure.
        db::closeSessionConnection();
        db::Reader closed("SELECT 1");
        QVERIFY(!closed.next());
        QVERIFY(closed.failure() && closed.failure()->isConnectionFailure());
    }

    // A guard inside another joins it: no second BEGIN (which would commit the outer work) and
    // an inner failure takes the whole transaction back.
    void nestedTransactions() {
        QVERIFY(testdb::openSession());
        testdb::rootExec("DROP TABLE IF EXISTS gw_nest");
        testdb::rootExec("CREATE TABLE gw_nest (id INT PRIMARY KEY, name VARCHAR(10), "
                         "UNIQUE KEY uq_name (name))");
        testdb::rootExec(QStringLiteral("GRANT SELECT, INSERT ON `%1`.gw_nest TO '%1'@'%'")
                             .arg(testdb::cafeDb()));
        auto count = [] {
            return testdb::value("SELECT COUNT(*) FROM gw_nest", {}, db::sessionConnection())
                .toInt();
        };

        {
            // The inner guard joins the outer one, so its commit writes nothing. Leaving the outer
            // guard without a commit takes back both rows, and count() is 0.
            db::Transaction outer;
            db::exec("INSERT INTO gw_nest SET id = 1");
            {
                db::Transaction inner;
                QVERIFY(!inner.isOutermost());
                db::exec("INSERT INTO gw_nest SET id = 2");
                inner.commit();
            }
            // outer left without commit
        }
        QCOMPARE(count(), 0);

        bool refused = false;
        try {
            db::Transaction outer;
            db::exec("INSERT INTO gw_nest SET id = 1");
            // The repeated id 2 throws inside the inner guard, and the catch swallows it.
            // outer.commit() must still throw, which sets refused, and neither row stays.
            try {
                db::Transaction inner;
                db::exec("INSERT INTO gw_nest SET id = 2");
                db::exec("INSERT INTO gw_nest SET id = 2");
                inner.commit();
            } catch (const db::Error &) {
                // a helper's caller that swallows the failure must not commit half the work
            }
            outer.commit();
        } catch (const db::Error &) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(count(), 0);

        {
            db::Transaction outer;
            db::exec("INSERT INTO gw_nest SET id = 1");
            {
                db::Transaction inner;
                db::exec("INSERT INTO gw_nest SET id = 2");
                inner.commit();
            }
            outer.commit();
        }
        // Both rows commit only through the outer commit.
        QCOMPARE(count(), 2);

        // A new guard after a doomed one starts clean.
        {
            db::Transaction tx;
            db::exec("INSERT INTO gw_nest SET id = 3");
            tx.commit();
        }
        // Count 3 is the two rows committed above plus id 3, so the earlier refused transaction
        // left nothing behind.
        QCOMPARE(count(), 3);
    }

    // A primary-key clash and a clash on the named unique key both report DuplicateKey.
    // duplicateKey() gives the name of the violated key, "PRIMARY" or "uq_name".
    void duplicateKeyIsNamed() {
        QVERIFY(testdb::openSession());
        testdb::rootExec("DROP TABLE IF EXISTS gw_dup");
        testdb::rootExec("CREATE TABLE gw_dup (id INT PRIMARY KEY, name VARCHAR(10), "
                         "UNIQUE KEY uq_name (name))");
        testdb::rootExec(QStringLiteral("GRANT SELECT, INSERT ON `%1`.gw_dup TO '%1'@'%'")
                             .arg(testdb::cafeDb()));
        db::exec("INSERT INTO gw_dup SET id = 1, name = 'a'");
        const struct {
            const char *sql;
            const char *key;
        } cases[] = {{"INSERT INTO gw_dup SET id = 1, name = 'b'", "PRIMARY"},
                     {"INSERT INTO gw_dup SET id = 2, name = 'a'", "uq_name"}};
        for (const auto &c : cases) {
            try {
                db::exec(QString::fromLatin1(c.sql));
                // Reached only if exec accepted the duplicate instead of throwing.
                QFAIL("duplicate accepted");
            } catch (const db::Error &e) {
                QCOMPARE(e.number(), db::Error::DuplicateKey);
                QVERIFY(e.isDuplicate());
                QCOMPARE(e.duplicateKey(), QString::fromLatin1(c.key));
            }
        }
    }
};

// QTEST_MAIN supplies main for this test object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestGateway)
#include "tst_gateway.moc"
