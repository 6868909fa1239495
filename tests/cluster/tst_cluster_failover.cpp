#include "app/frmMain.h"
#include "app/sessiontrack.h"
#include "clusterfixture.h"
#include "common/amount.h"
#include "common/reportlist.h"
#include "core/program.h"
#include "core/session.h"
#include "db/failover.h"
#include "db/gateway.h"
#include "db/reader.h"
#include "sales/frmCafeTransUmum.h"
#include "sales/rawprinter.h"
#include "salesfixture.h"
#include "support/lossyrelay.h"
#include "support/testcluster.h"
#include "support/testdb.h"

#include <QDateEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

// The program when the node of its session stops serving: the session moves to the next node of
// the same cluster that serves (never to a server outside it, never to profile 1), the user is
// told once, the windows and their carts go on, and a sale is never lost or recorded twice.
class TestClusterFailover : public QObject {
    Q_OBJECT

    using R = app::SessionWatch::Result;

    RecordingPrinter printer_;
    std::unique_ptr<ClockPin> clock_;
    std::unique_ptr<LossyRelay> relay_;
    std::vector<std::unique_ptr<LossyRelay>> passRelays_;
    db::StoredTexts texts_;

    // Profile 2 has a port of its own; profiles 3 to 5 share one.
    void point(int profile, const QString &host, int port) {
        texts_.host[profile - 1] = testdb::encode(host);
        (profile == 2 ? texts_.portP2 : texts_.portP3) = testdb::encode(QString::number(port));
    }

    // Installs the profiles as point() left them and opens the session on one of them.
    bool openSessionOn(const QString &profile) {
        db::StoredTexts texts = texts_;
        texts.tls = db::storedTexts().tls; // plain while a relay reads the protocol
        db::setStoredTexts(texts);
        db::useProfile(profile);
        return db::OpenSessionConnection();
    }

    // Profile 2 through a relay in front of node 1. The relay reads the protocol, so the program
    // speaks plain text, which the nodes take only from the relays' address: profiles 3 and 4
    // reach nodes 2 and 3 through relays that lose nothing (on addresses of their own, as the
    // two profiles share a port).
    void relayNode1(LossyRelay::Cut cut, bool forward = true) {
        const testcluster::Node n1 = testcluster::node(1);
        relay_ = std::make_unique<LossyRelay>(n1.host, n1.port, std::move(cut), forward);
        point(2, QStringLiteral("127.0.0.1"), relay_->port());
        int port = 0;
        for (int n = 2; n <= 3; ++n) {
            const testcluster::Node node = testcluster::node(n);
            const QString address = QStringLiteral("127.0.0.%1").arg(50 + n);
            passRelays_.push_back(std::make_unique<LossyRelay>(
                node.host, node.port, &LossyRelay::never, true, address, port));
            port = passRelays_.back()->port();
            point(n + 1, address, port);
        }
    }

    static QString sessionNode() {
        return testdb::value(QStringLiteral("SELECT @@wsrep_node_name"), {},
                             db::sessionConnection());
    }

    // The session's account stamped, and the watch of frmMain watching it (ticks by hand).
    static void watch(frmMain &m) {
        QVERIFY(app::LogLogin(QStringLiteral("kasir")).stored());
        m.sessionWatch()->start(QStringLiteral("kasir"), core::CurrentUser().sessionCode, 3600000);
    }

    // The session's node takes no statements: its connections are cut and every new statement
    // gets error 1047.
    static void rejectQueries(int node, bool reject) {
        testcluster::script(node, reject
                                      ? QStringLiteral("SET GLOBAL wsrep_reject_queries = ALL_KILL")
                                      : QStringLiteral("SET GLOBAL wsrep_reject_queries = NONE"));
    }

    static int cartRows(QWidget *w) {
        return child<common::ReportList>(w, "ListView1")->rowCount();
    }

private slots:
    void initTestCase() {
        common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        core::CurrentUser().alias = QStringLiteral("kasir");
        sales::setRawPrinter(&printer_);
        // A program that ended early may have left a node down.
        if (!testcluster::isUp(1) || !testcluster::isUp(2) || !testcluster::isUp(3))
            QVERIFY(testcluster::startAll());
        QVERIFY(testcluster::openSession("2"));
        clusterfx::seed();
    }

    void cleanupTestCase() {
        sales::setRawPrinter(nullptr);
        // The next program of the run finds all three nodes again.
        QVERIFY(testcluster::startAll());
    }

    void init() {
        const int live = testcluster::isUp(1) ? 1 : 2; // never two nodes down at once here
        testcluster::script(live, QStringLiteral("DELETE FROM data_barang_order;\n"
                                                 "DELETE FROM data_barang_order_list"));
        printer_.jobs.clear();
        clock_ = std::make_unique<ClockPin>(clusterfx::serverNow(live));
        texts_ = testcluster::storedTexts();
    }

    void cleanup() {
        for (int n = 1; n <= 3; ++n) {
            if (!testcluster::isUp(n))
                continue;
            testcluster::script(n, "SET GLOBAL wsrep_reject_queries = NONE;\n"
                                   "SET GLOBAL wsrep_desync = OFF");
        }
        db::closeSessionConnection();
        relay_.reset();
        passRelays_.clear();
        clock_.reset();
    }

    // The probe, from the session on profile 4 (node 3): profile 5 (nothing listens) is passed
    // over, and so is profile 2 unless it is a synced member of the session's cluster that
    // takes statements.
    void probeSkipsWhatDoesNotServe_data() {
        QTest::addColumn<QString>("profile2");
        QTest::addColumn<QString>("found");
        QTest::newRow("a standalone server outside the cluster") << "standalone"
                                                                 << "3";
        QTest::newRow("node 1 desynced") << "desynced"
                                         << "3";
        QTest::newRow("node 1 rejecting statements (1047)") << "rejecting"
                                                            << "3";
        QTest::newRow("node 1 serving") << "serving"
                                        << "2";
    }

    void probeSkipsWhatDoesNotServe() {
        QFETCH(QString, profile2);
        QFETCH(QString, found);
        if (profile2 == QLatin1String("standalone"))
            point(2, QStringLiteral("127.0.0.1"), testdb::port());
        else if (profile2 == QLatin1String("desynced"))
            testcluster::script(1, "SET GLOBAL wsrep_desync = ON");
        else if (profile2 == QLatin1String("rejecting"))
            testcluster::script(1, "SET GLOBAL wsrep_reject_queries = ALL");
        QVERIFY(openSessionOn("4"));
        QVERIFY(db::sessionOnCluster());
        QCOMPARE(db::failoverOrder("4"), (QStringList{"5", "2", "3", "4"}));
        QCOMPARE(db::findServingProfile(), std::optional<QString>(found));
        // The program's own probes run on the session watch's thread.
        frmMain m;
        QThread *ranOn = nullptr;
        QCOMPARE(m.sessionWatch()->runProbe([&] {
            ranOn = QThread::currentThread();
            return db::findServingProfile();
        }),
                 std::optional<QString>(found));
        QVERIFY(ranOn && ranOn != QThread::currentThread());
    }

    // No node serves: the connection message once, however many checks, and the watch keeps
    // looking; once the node is back the next action runs on it, without a message of moving.
    void noNodeServes() {
        relayNode1([](const QByteArray &) { return false; });
        const QString silent = testcluster::silentHost();
        for (int profile = 3; profile <= 5; ++profile)
            point(profile, silent, testcluster::silentPort());
        QVERIFY(openSessionOn("2"));
        MessageRecorder messages;
        frmMain m;
        watch(m);
        QSignalSpy reconnected(m.sessionWatch(), &app::SessionWatch::reconnected);
        frmCafeTransUmum w;
        w.show();
        clusterfx::fillCart(&w, QStringLiteral("Citra"));

        relay_->cutAll();
        QCOMPARE(m.sessionWatch()->tick(), R::Failed);
        QCOMPARE(m.sessionWatch()->tick(), R::Failed);
        QCOMPARE(messages.texts(), QStringList{db::kConnectionMessage});
        QVERIFY(m.sessionWatch()->isActive());

        relay_->setRefusing(false);
        QCOMPARE(m.sessionWatch()->tick(), R::Valid);
        QCOMPARE(reconnected.size(), 1);
        messages.clear();
        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
        QCOMPARE(db::sessionProfile(), QStringLiteral("2"));
        QCOMPARE(clusterfx::ordersOf(1, QStringLiteral("Citra")).size(), 1);
    }

    // The watch reads the stamp causally: node 2 holds back what the cluster committed (a read
    // lock pauses its applying), the stamp is cleared on node 1 meanwhile, and the check on
    // node 2 waits for it instead of answering from the old row: the program ends.
    void watchReadsCausally() {
        QVERIFY(openSessionOn("3"));
        MessageRecorder messages;
        EndRecorder ends;
        frmMain m;
        watch(m);
        QCOMPARE(m.sessionWatch()->tick(), R::Valid);
        testcluster::script(2, "FLUSH TABLES WITH READ LOCK");
        const auto unlock = qScopeGuard([] { testcluster::script(2, "UNLOCK TABLES"); });
        testcluster::script(1, "UPDATE data_pengguna_alias SET user_session = NULL "
                               "WHERE user_alias = 'kasir'");
        QTimer::singleShot(1000, [] { testcluster::script(2, "UNLOCK TABLES"); });
        QCOMPARE(m.sessionWatch()->tick(), R::Expired);
        QCOMPARE(ends.calls, 1);
        QCOMPARE(messages.texts(),
                 QStringList{"Maaf, sesi user telah habis/digunakan ditempat lain!"});
    }

    // The watch's check finds the session's node cut off and refusing statements: the session
    // moves to the next node, the user is told once, and the open window's cart is paid there.
    void watchMovesTheSession() {
        QVERIFY(openSessionOn("2"));
        MessageRecorder messages;
        frmMain m;
        watch(m);
        QSignalSpy reconnected(m.sessionWatch(), &app::SessionWatch::reconnected);
        frmCafeTransUmum w;
        w.show();
        clusterfx::fillCart(&w, QStringLiteral("Ani"));

        rejectQueries(1, true);
        QCOMPARE(m.sessionWatch()->tick(), R::Moved);
        QCOMPARE(messages.texts(), QStringList{"Koneksi dipindahkan ke server 3 : Backup-1."});
        QCOMPARE(messages.entries[0].icon, msg::Icon::Information);
        QCOMPARE(messages.entries[0].title, core::appTitle());
        QCOMPARE(db::sessionProfile(), QStringLiteral("3"));
        QVERIFY(m.sessionWatch()->isActive());
        QCOMPARE(cartRows(&w), 2);

        // The watch's own connection follows; the windows are told to read anew.
        QCOMPARE(m.sessionWatch()->tick(), R::Valid);
        QCOMPARE(reconnected.size(), 1);
        messages.clear();
        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
        QCOMPARE(sessionNode(), QStringLiteral("node2"));
        QCOMPARE(clusterfx::ordersOf(2, QStringLiteral("Ani")).size(), 1);
        QCOMPARE(printer_.jobs.size(), 1);
    }

    // A fill cut off by its node shows what it read and the connection message once; the next
    // action, a payment, runs on the next node.
    void fillInterruptedThenTheNextActionMoves() {
        QVERIFY(openSessionOn("2"));
        MessageRecorder messages;
        frmMain m;
        frmCafeTransUmum w;
        w.show();
        clusterfx::fillCart(&w, QStringLiteral("Budi"));
        QVERIFY(messages.entries.isEmpty());

        rejectQueries(1, true);
        auto *day = child<QDateEdit>(&w, "dtHistory");
        day->setDate(day->date().addDays(-1));
        QCOMPARE(messages.texts(), QStringList{db::kConnectionMessage});
        QCOMPARE(cartRows(&w), 2);

        messages.clear();
        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?",
                              "Koneksi dipindahkan ke server 3 : Backup-1.", "Transaksi Sukses!"}));
        QCOMPARE(sessionNode(), QStringLiteral("node2"));
        QCOMPARE(clusterfx::ordersOf(2, QStringLiteral("Budi")).size(), 1);
        QCOMPARE(printer_.jobs.size(), 1);
    }

    // The session's node dies (SIGKILL) right after it received a sale's COMMIT, before its
    // reply left: the program moves to the next node, finds the sale stored there, and reports
    // it once; the receipt is printed once, and the next action runs on the new node.
    void killedRightAfterCommit() {
        relayNode1(&LossyRelay::isCommit);
        relay_->onCut([] { testcluster::killNodeNow(1); });
        QVERIFY(openSessionOn("2"));
        MessageRecorder messages;
        frmMain m;
        frmCafeTransUmum w;
        w.show();
        clusterfx::fillCart(&w, QStringLiteral("Dodi"));
        click(&w, "cmdBayar");

        QVERIFY(relay_->cutDone());
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?",
                              "Koneksi dipindahkan ke server 3 : Backup-1.", "Transaksi Sukses!"}));
        QCOMPARE(clusterfx::ordersOf(2, QStringLiteral("Dodi")).size(), 1);
        QVERIFY(
            clusterfx::ordersOf(2, QStringLiteral("Dodi"))[0].endsWith(QStringLiteral("|35000|2")));
        QCOMPARE(printer_.jobs.size(), 1);
        QCOMPARE(cartRows(&w), 0);
        QCOMPARE(child<common::ReportList>(&w, "ListView2")->rowCount(), 1);
        QCOMPARE(sessionNode(), QStringLiteral("node2"));
    }

    // Node 1, killed above, starts again: it gets what was written while it was down and
    // serves the next session (a login and a sale on it).
    void killedNodeCatchesUpAndServes() {
        QVERIFY(openSessionOn("3"));
        MessageRecorder messages;
        {
            frmCafeTransUmum w;
            w.show();
            clusterfx::fillCart(&w, QStringLiteral("Eka"));
            click(&w, "cmdBayar");
        }
        QVERIFY(testcluster::startNode(1));
        QCOMPARE(testcluster::status(1, "wsrep_cluster_size"), QStringLiteral("3"));
        QCOMPARE(clusterfx::ordersOf(1, QStringLiteral("Eka")).size(), 1);

        QVERIFY(openSessionOn("2"));
        QCOMPARE(sessionNode(), QStringLiteral("node1"));
        QVERIFY(app::LogLogin(QStringLiteral("kasir")).stored());
        frmCafeTransUmum w;
        w.show();
        QCOMPARE(child<common::ReportList>(&w, "ListView2")->rowCount(), 1);
        clusterfx::fillCart(&w, QStringLiteral("Fajar"));
        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!",
                              "Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(clusterfx::ordersOf(n, QStringLiteral("Fajar")).size(), 1);
    }

    // The session runs on profile 4 (node 3); profile 5 listens nowhere and profile 2 is a
    // standalone server with the same schemas. Node 3 is killed: a payment that finds it gone
    // is not stored (nothing is recorded by itself), and the next one moves past profiles 5 and
    // 2 to profile 3 and is stored there once.
    void killedNodeFailoverSkipsSilentAndOutside() {
        point(2, QStringLiteral("127.0.0.1"), testdb::port());
        QVERIFY(openSessionOn("4"));
        MessageRecorder messages;
        frmMain m;
        frmCafeTransUmum w;
        w.show();
        clusterfx::fillCart(&w, QStringLiteral("Gita"));
        QVERIFY(testcluster::killNodeNow(3));

        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(), (QStringList{"Apakah yakin akan bayar transaksi ini?",
                                                "Transaksi gagal disimpan, silakan coba lagi.\n" +
                                                    db::kConnectionMessage}));
        QCOMPARE(clusterfx::ordersOf(2, QStringLiteral("Gita")).size(), 0);
        QCOMPARE(cartRows(&w), 2);

        messages.clear();
        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?",
                              "Koneksi dipindahkan ke server 3 : Backup-1.", "Transaksi Sukses!"}));
        QCOMPARE(sessionNode(), QStringLiteral("node2"));
        QCOMPARE(clusterfx::ordersOf(2, QStringLiteral("Gita")).size(), 1);
        QCOMPARE(testdb::value("SELECT COUNT(*) FROM data_barang_order WHERE order_nama = 'Gita'"),
                 QStringLiteral("0"));
        QCOMPARE(printer_.jobs.size(), 1);
    }
};

QTEST_MAIN(TestClusterFailover)
#include "tst_cluster_failover.moc"
