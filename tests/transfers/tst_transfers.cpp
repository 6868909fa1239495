#include "common/amount.h"
#include "common/reportlist.h"
#include "core/session.h"
#include "db/sql.h"
#include "support/lossyrelay.h"
#include "support/testdb.h"
#include "support/testwidgets.h"
#include "transfers/balancerecalc.h"
#include "transfers/frmMadamatTrans.h"
#include "transfers/transfer.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <functional>
#include <memory>

using common::ReportList;

namespace {

const QString kLembaga = QStringLiteral("LMB001");

// Accounts: the institution with 100,000 before today, Siti's account, and one whose holder
// the card system does not know.
void seed() {
    testdb::truncate({QStringLiteral("data_transaksi_madamat"),
                      QStringLiteral("`cashless-adm`.data_nasabah"),
                      QStringLiteral("`cashless-adm`.data_tabungan"),
                      QStringLiteral("`cashless-adm`.data_tabungan_trans"),
                      QStringLiteral("`cashless-adm`.data_madamat_master")});
    testdb::rootScript(QStringLiteral(
        "INSERT INTO `cashless-adm`.data_nasabah (nasabah_id, nasabah_nama) VALUES "
        "('N0', 'YAYASAN SINDARA'), ('N1', 'Siti Aminah');\n"
        "INSERT INTO `cashless-adm`.data_tabungan (tab_rekening, tab_nasabah, tab_saldo) VALUES "
        "('LMB001', 'N0', 0), ('R001', 'N1', 0), ('R002', 'NX', 0);\n"
        "INSERT INTO `cashless-adm`.data_madamat_master (madamat_kode, madamat_rekening) VALUES "
        "('M1', 'R001'), ('M2', 'R002');\n"
        "INSERT INTO `cashless-adm`.data_tabungan_trans (trans_id, trans_tanggal, "
        "trans_rekening, trans_jumlah_masuk) VALUES "
        "('INIT1', CURDATE() - INTERVAL 1 DAY, 'LMB001', 100000.00)"));
    core::settings().noRekening = kLembaga;
    core::settings().channel = QStringLiteral("CH1");
    core::settings().lembagaTransId = QStringLiteral("ABC");
}

int rootCount(const QString &sql) {
    return testdb::value(sql).toInt();
}

QStringList rootRow(const QString &sql) {
    return testdb::rows(sql).value(0);
}

// Picks the picker's row of an account.
void pick(QWidget *w, const QString &rekening) {
    onNextModal([rekening](QDialog *picker) {
        auto *list = child<ReportList>(picker, "ListView1");
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->subItem(row, 2) == rekening)
                list->selectRow(row);
        click(picker, "cmdValidasi");
    });
    click(w, "cmdCari");
}

transfers::Transfer transferOf(db::Money amount) {
    transfers::Transfer t;
    t.rekeningLembaga = kLembaga;
    t.rekeningTujuan = QStringLiteral("R001");
    t.namaTujuan = QStringLiteral("Siti Aminah");
    t.jumlah = amount;
    t.channel = QStringLiteral("CH1");
    t.lembagaTransId = QStringLiteral("ABC");
    t.alias = QStringLiteral("admin");
    t.day = QDate::currentDate();
    return t;
}

// The window's recomputation of the balances, which runs after a posted transfer.
transfers::BalanceRecalc *recalcOf(QWidget &w) {
    auto *recalc = w.findChild<transfers::BalanceRecalc *>();
    if (!recalc)
        qFatal("the transfer window has no recomputation");
    return recalc;
}

// Connections over TCP besides the session (root comes over the socket): the recomputation's,
// while it runs. Not by user: inside the card system's routines the list names their definer.
int recalcSessions() {
    const QString session =
        testdb::value(QStringLiteral("SELECT CONNECTION_ID()"), {}, db::sessionConnection());
    return testdb::value(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                        "WHERE HOST LIKE '%:%' AND ID <> ?"),
                         {session})
        .toInt();
}

int callsSoFar() {
    return testdb::rows(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Com_call_procedure'"))
        .value(0)
        .value(1)
        .toInt();
}

// A stand-in for a slow or failing card system: a trigger on the balances HitungTabSaldoAll
// writes, dropped again with the guard.
auto balanceTrigger(const QString &body) {
    testdb::rootExec(QStringLiteral("CREATE TRIGGER `cashless-adm`.tst_saldo BEFORE UPDATE ON "
                                    "`cashless-adm`.data_tabungan FOR EACH ROW ") +
                     body);
    return qScopeGuard([] {
        testdb::rootExec(QStringLiteral("DROP TRIGGER IF EXISTS `cashless-adm`.tst_saldo"));
    });
}

// Stored balance of an account, whole rupiah.
int storedBalance(const QString &rekening) {
    return testdb::value(QStringLiteral("SELECT CAST(tab_saldo AS SIGNED) FROM "
                                        "`cashless-adm`.data_tabungan WHERE tab_rekening = ?"),
                         {rekening})
        .toInt();
}

// A card system as slow as the test wants: until open(), HitungTabSaldoAll waits before it
// starts (at most 12 s, below the driver's read timeout). A test-only copy of the procedure
// runs behind a wrapper that waits for a named lock the test holds; the stand-in's own
// procedure is put back afterwards.
class RecalcGate {
public:
    RecalcGate()
        : body_(testdb::value(QStringLiteral(
              "SELECT ROUTINE_DEFINITION FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = "
              "'cashless-adm' AND ROUTINE_NAME = 'HitungTabSaldoAll'")))
        // Dropping a routine drops the grants on it: they are given again to whoever had them.
        , holders_(testdb::rows(QStringLiteral(
              "SELECT User, Host FROM mysql.procs_priv WHERE Db = 'cashless-adm' AND "
              "Routine_name = 'HitungTabSaldoAll' AND Routine_type = 'PROCEDURE'"))) {
        if (body_.isEmpty())
            qFatal("HitungTabSaldoAll is missing");
        testdb::value(QStringLiteral("SELECT GET_LOCK('tst-hitung', 0)"));
        testdb::rootExec(QStringLiteral("CREATE PROCEDURE `cashless-adm`.tst_hitung_asli() "
                                        "MODIFIES SQL DATA ") +
                         body_);
        testdb::rootExec(QStringLiteral("DROP PROCEDURE `cashless-adm`.HitungTabSaldoAll"));
        testdb::rootExec(QStringLiteral(
            "CREATE PROCEDURE `cashless-adm`.HitungTabSaldoAll() MODIFIES SQL DATA BEGIN "
            "DO GET_LOCK('tst-hitung', 12); DO RELEASE_LOCK('tst-hitung'); "
            "CALL `cashless-adm`.tst_hitung_asli(); END"));
        grantAgain();
    }
    ~RecalcGate() {
        open();
        testdb::rootExec(QStringLiteral("DROP PROCEDURE `cashless-adm`.HitungTabSaldoAll"));
        testdb::rootExec(QStringLiteral("CREATE PROCEDURE `cashless-adm`.HitungTabSaldoAll() "
                                        "MODIFIES SQL DATA ") +
                         body_);
        grantAgain();
        testdb::rootExec(QStringLiteral("DROP PROCEDURE `cashless-adm`.tst_hitung_asli"));
    }
    RecalcGate(const RecalcGate &) = delete;
    RecalcGate &operator=(const RecalcGate &) = delete;
    void open() { testdb::value(QStringLiteral("SELECT RELEASE_LOCK('tst-hitung')")); }

private:
    void grantAgain() const {
        for (const QStringList &h : holders_)
            testdb::rootExec(QStringLiteral("GRANT EXECUTE ON PROCEDURE "
                                            "`cashless-adm`.HitungTabSaldoAll TO '%1'@'%2'")
                                 .arg(h.value(0), h.value(1)));
    }

    QString body_;
    QList<QStringList> holders_;
};

// Holds the institution's lock row in a transaction of another session until rollback().
class LockRowHolder {
public:
    LockRowHolder()
        : conn_(testdb::rootConnection(QStringLiteral("lockholder"))) {
        db::exec(QStringLiteral("START TRANSACTION"), {}, conn_);
        testdb::value(transfers::lockRowSql(), {transfers::kLockRow}, conn_);
    }
    ~LockRowHolder() { rollback(); }
    LockRowHolder(const LockRowHolder &) = delete;
    LockRowHolder &operator=(const LockRowHolder &) = delete;
    void rollback() { db::exec(QStringLiteral("ROLLBACK"), {}, conn_); }

private:
    QSqlDatabase conn_;
};

// The program's sessions inside the lock row's read. The server may wait for the row while it
// plans the statement, before the transaction shows as waiting in INNODB_TRX.
int waitingForLockRow() {
    return rootCount(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE "
                                    "USER <> 'root' AND INFO LIKE 'SELECT kunci_nomor FROM %'"));
}

// One transfer in a process of its own, for the concurrency test: says "ready" once its session
// is open, transfers when told "go" on its input, and prints the outcome.
int runChild(const QByteArray &amount) {
    if (!testdb::openSession())
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    char go[8] = {};
    if (!std::fgets(go, sizeof go, stdin))
        return 4;
    const transfers::Result r = transfers::ValidasiTransaksi(transferOf(amount.toLongLong()));
    std::printf("%d %s %s\n", static_cast<int>(r.outcome), qPrintable(r.withdrawalId),
                qPrintable(r.depositId));
    return 0;
}

} // namespace

class TestTransfers : public QObject {
    Q_OBJECT

    std::unique_ptr<LossyRelay> relay_;

private slots:
    void initTestCase() {
        QVERIFY(testdb::openSession());
        common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        core::CurrentUser().alias = QStringLiteral("admin");
    }

    void init() { seed(); }

    void cleanup() {
        if (relay_) {
            relay_.reset();
            QVERIFY(testdb::openSession());
        }
    }

    void checks_data() {
        QTest::addColumn<QString>("norek");
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("nominal");
        QTest::addColumn<QString>("message");
        const QString pilih = QStringLiteral("Pilih rekening!");
        const QString nol = QStringLiteral("Nominal tidal boleh NOL!");
        QTest::newRow("no account") << ""
                                    << "Siti"
                                    << "5.000" << pilih;
        QTest::newRow("no name") << "R001"
                                 << ""
                                 << "5.000" << pilih;
        QTest::newRow("zero") << "R001"
                              << "Siti"
                              << "0" << nol;
        QTest::newRow("negative") << "R001"
                                  << "Siti"
                                  << "-5.000" << nol;
        QTest::newRow("not a number") << "R001"
                                      << "Siti"
                                      << "lima" << nol;
        QTest::newRow("decimals") << "R001"
                                  << "Siti"
                                  << "5.000,50" << nol;
        QTest::newRow("too large") << "R001"
                                   << "Siti"
                                   << "10.000.000.000.000" << nol;
        QTest::newRow("fine") << "R001"
                              << "Siti"
                              << "5.000"
                              << "";
    }

    void checks() {
        QFETCH(QString, norek);
        QFETCH(QString, nama);
        QFETCH(QString, nominal);
        QFETCH(QString, message);
        const auto failure = transfers::checkTransfer({norek, nama, nominal});
        QCOMPARE(failure ? failure->message : QString(), message);
    }

    void serverAmounts() {
        QCOMPARE(transfers::centsFromText(u"15000.50"), transfers::Cents(1500050));
        QCOMPARE(transfers::centsFromText(u"-0.05"), transfers::Cents(-5));
        QCOMPARE(transfers::centsFromText(u"7"), transfers::Cents(700));
        QVERIFY(!transfers::centsFromText(u"1.234"));
        QCOMPARE(transfers::centsText(-5), QStringLiteral("-0.05"));
        QCOMPARE(transfers::centsText(1500050), QStringLiteral("15000.50"));
    }

    // One unit over the balance is refused with nothing written; the whole balance posts,
    // numbered from the pinned day, with every documented column.
    void wholeBalance() {
        ClockPin clock(QDateTime(QDate(2026, 12, 8), QTime(9, 0)));
        MessageRecorder messages;
        frmMadamatTrans w;
        w.show();
        QCOMPARE(box(w, "txtTanggal")->text(), QStringLiteral("08/12/2026"));
        QCOMPARE(box(w, "txtNorekLembaga")->text(), kLembaga);
        QCOMPARE(box(w, "txtAtasNama")->text(), QStringLiteral("YAYASAN SINDARA"));
        QCOMPARE(box(w, "txtSaldo")->text(), QStringLiteral("100.000"));

        pick(&w, QStringLiteral("R001"));
        QCOMPARE(box(w, "txtNorek")->text(), QStringLiteral("R001"));
        QCOMPARE(box(w, "txtNama")->text(), QStringLiteral("Siti Aminah"));

        QTest::keyClicks(box(w, "txtNominal"), QStringLiteral("100001"));
        QCOMPARE(box(w, "txtNominal")->text(), QStringLiteral("100.001"));
        QString notice;
        onNextModal([&notice](QDialog *info) {
            notice = child<QLabel>(info, "lblInfo")->text();
            click(info, "cmdKeluar");
        });
        click(w, "cmdValidasi");
        QCOMPARE(notice, QStringLiteral("SALDO KURANG"));
        QCOMPARE(
            rootCount(QStringLiteral("SELECT COUNT(*) FROM `cashless-adm`.data_tabungan_trans")),
            1);
        QCOMPARE(rootCount(QStringLiteral("SELECT COUNT(*) FROM data_transaksi_madamat")), 0);

        box(w, "txtNominal")->setText(QStringLiteral("100000"));
        messages.clear();
        QSignalSpy recomputed(recalcOf(w), &transfers::BalanceRecalc::finished);
        click(w, "cmdValidasi");
        QCOMPARE(messages.texts(), QStringList({QStringLiteral("Apakah yakin akan melakukan "
                                                               "transaksi ini?"),
                                                QStringLiteral("Transaksi Sukses!")}));
        QCOMPARE(messages.entries.first().title, QString());

        const QString cols = QStringLiteral(
            "trans_id, trans_tanggal = CURDATE(), trans_kode, trans_kantor, trans_rekening, "
            "trans_nasabah, trans_channel, trans_rfid, CONCAT(trans_jumlah_masuk, ''), "
            "CONCAT(trans_jumlah_keluar, ''), CONCAT(trans_saldo_akhir, ''), trans_ob_jenis, "
            "trans_ob_rekening, trans_uraian, trans_status, "
            "trans_reg_date = CURDATE(), trans_reg_time IS NOT NULL, trans_reg_alias "
            "FROM `cashless-adm`.data_tabungan_trans WHERE trans_kode = ");
        QCOMPARE(rootRow(QStringLiteral("SELECT ") + cols + QStringLiteral("'14'")),
                 QStringList({"ABC202612080001", "1", "14", "01", "LMB001", "N0", "CH1", "", "0.00",
                              "100000.00", "0.00", "1", "R001", "Tarik dari LMB001 a.n Siti Aminah",
                              "0", "1", "1", "ABC|admin"}));
        QCOMPARE(rootRow(QStringLiteral("SELECT ") + cols + QStringLiteral("'15'")),
                 QStringList({"ABC202612080002", "1", "15", "01", "R001", "N1", "CH1", "",
                              "100000.00", "0.00", "", "1", "LMB001",
                              "Setor dari LMB001 a.n Siti Aminah", "0", "1", "1", "ABC|admin"}));
        QCOMPARE(rootRow(QStringLiteral(
                     "SELECT trans_id, trans_tanggal = CURDATE(), trans_kode, trans_kantor, "
                     "trans_rekening, trans_nasabah, trans_nasabah_nama, trans_nasabah_kelas, "
                     "trans_channel, trans_rfid, CONCAT(trans_jumlah, ''), "
                     "CONCAT(trans_saldo_awal, ''), "
                     "CONCAT(trans_saldo_akhir, ''), trans_uraian, trans_status, trans_reg_date = "
                     "CURDATE(), "
                     "trans_reg_time IS NOT NULL, trans_reg_alias FROM data_transaksi_madamat")),
                 QStringList({"ABC202612080001", "1", "14", "01", "", "N1", "Siti Aminah", "",
                              "CH1", "", "100000.00", "100000.00", "0.00",
                              "Tarik dari LMB001 a.n Siti Aminah", "0", "1", "1", "admin"}));
        // Stored balances recomputed; the window refreshed and cleared.
        QTRY_COMPARE_WITH_TIMEOUT(recomputed.count(), 1, 15000);
        QCOMPARE(recomputed.first(), QVariantList({true, QString()}));
        QCOMPARE(
            rootRow(QStringLiteral("SELECT CONCAT(tab_saldo, '') FROM `cashless-adm`.data_tabungan "
                                   "WHERE tab_rekening IN ('LMB001', 'R001') "
                                   "ORDER BY tab_rekening")),
            QStringList({"0.00"}));
        QCOMPARE(rootCount(QStringLiteral(
                     "SELECT CAST(tab_saldo AS SIGNED) FROM `cashless-adm`.data_tabungan "
                     "WHERE tab_rekening = 'R001'")),
                 100000);
        QCOMPARE(box(w, "txtSaldo")->text(), QStringLiteral("0"));
        QCOMPARE(box(w, "txtNorek")->text(), QString());
        QCOMPARE(box(w, "txtNama")->text(), QString());
        QCOMPARE(box(w, "txtNominal")->text(), QStringLiteral("0"));
        QCOMPARE(box(w, "txtJumlahData")->text(), QStringLiteral("1"));
        QCOMPARE(box(w, "txtJumlahKeluar")->text(), QStringLiteral("100.000"));

        // The lookup that settles a lost reply to the commit finds exactly this withdrawal.
        QVERIFY(transfers::withdrawalStored(QStringLiteral("ABC202612080001"), transferOf(100000)));
        QVERIFY(!transfers::withdrawalStored(QStringLiteral("ABC202612080001"), transferOf(99999)));
    }

    // A refused deposit takes the withdrawal and the log row with it.
    void depositRefused() {
        testdb::rootExec(QStringLiteral(
            "CREATE TRIGGER `cashless-adm`.tst_fail_deposit BEFORE INSERT ON "
            "`cashless-adm`.data_tabungan_trans FOR EACH ROW BEGIN IF NEW.trans_kode = '15' "
            "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'setoran ditolak server'; END IF; "
            "END"));
        const auto drop = qScopeGuard([] {
            testdb::rootExec(
                QStringLiteral("DROP TRIGGER IF EXISTS `cashless-adm`.tst_fail_deposit"));
        });
        MessageRecorder messages;
        frmMadamatTrans w;
        w.show();
        pick(&w, QStringLiteral("R001"));
        box(w, "txtNominal")->setText(QStringLiteral("5000"));
        click(w, "cmdValidasi");
        QCOMPARE(messages.lastText(),
                 QStringLiteral("Transaksi gagal, tidak ada yang tersimpan.\nsetoran ditolak "
                                "server"));
        QCOMPARE(
            rootCount(QStringLiteral("SELECT COUNT(*) FROM `cashless-adm`.data_tabungan_trans")),
            1);
        QCOMPARE(rootCount(QStringLiteral("SELECT COUNT(*) FROM data_transaksi_madamat")), 0);
        // The entry stays for a retry.
        QCOMPARE(box(w, "txtNorek")->text(), QStringLiteral("R001"));
        QCOMPARE(box(w, "txtNominal")->text(), QStringLiteral("5.000"));
    }

    // The COMMIT of a transfer is cut on its way. Whatever the first attempt could tell, the
    // entry is posted exactly once: VALIDASI again looks an unknown attempt up before it writes.
    void lostCommitReply_data() {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("first");
        QTest::newRow("stored, reply lost") << true << false << "Transaksi Sukses!";
        QTest::newRow("never reached the server")
            << false << false
            << QStringLiteral("Transaksi gagal, tidak ada yang tersimpan.\n") +
                   db::kConnectionMessage;
        QTest::newRow("server cannot be asked")
            << true << true
            << db::kConnectionMessage +
                   QStringLiteral("\nHasil transaksi belum diketahui, periksa daftar transaksi "
                                  "sebelum mengulang.");
    }

    void lostCommitReply() {
        QFETCH(bool, forward);
        QFETCH(bool, refuse);
        QFETCH(QString, first);
        relay_ = std::make_unique<LossyRelay>(testdb::port(), &LossyRelay::isCommit, forward);
        if (refuse)
            relay_->refuseAfterCut();
        db::setServer(QStringLiteral("127.0.0.1"), QString::number(relay_->port()));
        QVERIFY(db::OpenSessionConnection());

        MessageRecorder messages;
        frmMadamatTrans w;
        w.show();
        QSignalSpy recomputed(recalcOf(w), &transfers::BalanceRecalc::finished);
        pick(&w, QStringLiteral("R001"));
        box(w, "txtNominal")->setText(QStringLiteral("30000"));
        click(w, "cmdValidasi");
        QVERIFY(relay_->cutDone());
        QCOMPARE(messages.entries.size(), 2);
        QVERIFY2(messages.lastText().startsWith(first), qPrintable(messages.lastText()));
        const bool posted = forward;
        QCOMPARE(rootCount(QStringLiteral("SELECT COUNT(*) FROM data_transaksi_madamat")),
                 posted ? 1 : 0);

        if (!box(w, "txtNorek")->text().isEmpty()) {
            // Not reported done: the entry stayed, and the user tries again.
            relay_->setRefusing(false);
            messages.clear();
            click(w, "cmdValidasi");
            QCOMPARE(messages.texts(), QStringList({QStringLiteral("Apakah yakin akan melakukan "
                                                                   "transaksi ini?"),
                                                    QStringLiteral("Transaksi Sukses!")}));
        }
        QCOMPARE(rootCount(QStringLiteral("SELECT COUNT(*) FROM data_transaksi_madamat")), 1);
        QCOMPARE(rootCount(QStringLiteral("SELECT COUNT(*) FROM `cashless-adm`.data_tabungan_trans "
                                          "WHERE trans_id LIKE 'ABC%'")),
                 2);
        // The recomputation runs once, after the transfer was known to be posted.
        QTRY_COMPARE_WITH_TIMEOUT(recomputed.count(), 1, 15000);
        QCOMPARE(recomputed.first(), QVariantList({true, QString()}));
        QCOMPARE(storedBalance(QStringLiteral("R001")), 30000);
        QCOMPARE(box(w, "txtSaldo")->text(), QStringLiteral("70.000"));
        QCOMPARE(box(w, "txtNorek")->text(), QString());
        QCOMPARE(box(w, "txtJumlahData")->text(), QStringLiteral("1"));
    }

    // Two workstations at the same moment, both waiting on the lock row that a third holds: the
    // one let in second reads the balance the first left.
    void concurrent_data() {
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("posted");
        QTest::newRow("together over the balance") << 60000 << 1;
        QTest::newRow("together within it") << 30000 << 2;
    }

    void concurrent() {
        QFETCH(int, amount);
        QFETCH(int, posted);
        const QString counter = QStringLiteral(
            "SELECT kunci_nomor FROM data_kunci WHERE kunci_nama = 'transfer-lembaga'");
        const int counterBefore = rootCount(counter);
        QList<QProcess *> children;
        for (int i = 0; i < 2; ++i) {
            auto *p = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TRANSFER_CHILD"), QString::number(amount));
            p->setProcessEnvironment(env);
            p->start(QCoreApplication::applicationFilePath(), {});
            children << p;
        }
        // A loaded machine may take long to start them: the row is taken only once both have
        // their session, so that both reach it within their lock wait.
        for (QProcess *p : children) {
            QTRY_VERIFY_WITH_TIMEOUT(p->canReadLine() || p->state() == QProcess::NotRunning, 30000);
            QCOMPARE(p->readLine().trimmed(), QByteArray("ready"));
        }
        auto holder = std::make_unique<LockRowHolder>();
        for (QProcess *p : children)
            p->write("go\n");
        QTRY_COMPARE_WITH_TIMEOUT(waitingForLockRow(), 2, 8000);
        holder.reset();
        QStringList outcomes;
        for (QProcess *p : children) {
            QVERIFY(p->waitForFinished(30000));
            QCOMPARE(p->exitCode(), 0);
            outcomes << QString::fromLatin1(p->readAllStandardOutput()).trimmed();
        }
        const int postedCode = static_cast<int>(transfers::Outcome::Posted);
        const int shortCode = static_cast<int>(transfers::Outcome::SaldoKurang);
        int seenPosted = 0;
        for (const QString &o : outcomes) {
            const int code = o.section(QLatin1Char(' '), 0, 0).toInt();
            QVERIFY2(code == postedCode || code == shortCode, qPrintable(o));
            seenPosted += code == postedCode;
        }
        QCOMPARE(seenPosted, posted);
        QCOMPARE(rootCount(QStringLiteral("SELECT COUNT(*) FROM data_transaksi_madamat")), posted);
        QCOMPARE(rootCount(QStringLiteral("SELECT COUNT(DISTINCT trans_id) FROM "
                                          "`cashless-adm`.data_tabungan_trans WHERE trans_id "
                                          "LIKE 'ABC%'")),
                 2 * posted);
        QCOMPARE(
            rootCount(QStringLiteral(
                "SELECT CAST(`cashless-adm`.GetTabSaldoAktif('LMB001', CURDATE()) AS SIGNED)")),
            100000 - posted * amount);
        // Each posted transfer counted once on the lock row, the refused one not at all.
        QCOMPARE(rootCount(counter) - counterBefore, posted);
    }

    // While another workstation holds the lock row past the lock wait, the transfer gives up
    // with the window's own words, writes nothing and keeps the entry.
    void lockTimeout() {
        MessageRecorder messages;
        frmMadamatTrans w;
        w.show();
        pick(&w, QStringLiteral("R001"));
        box(w, "txtNominal")->setText(QStringLiteral("1000"));
        LockRowHolder holder;
        click(w, "cmdValidasi");
        QCOMPARE(messages.texts(),
                 QStringList({QStringLiteral("Apakah yakin akan melakukan transaksi ini?"),
                              QStringLiteral("Transaksi sedang diproses di komputer lain, "
                                             "silakan coba lagi.")}));
        QCOMPARE(
            rootCount(QStringLiteral("SELECT COUNT(*) FROM `cashless-adm`.data_tabungan_trans")),
            1);
        QCOMPARE(rootCount(QStringLiteral("SELECT COUNT(*) FROM data_transaksi_madamat")), 0);
        QCOMPARE(box(w, "txtNorek")->text(), QStringLiteral("R001"));
        QVERIFY(!recalcOf(w)->busy());
    }

    // A slow card system: the window says "Transaksi Sukses!" and takes the next transfers
    // while the recomputation is held up; the requests made meanwhile are joined into one more
    // run, never two at once, and the balance and the list are refreshed after the last.
    void recalcOffTheWindowThread() {
        RecalcGate gate;
        MessageRecorder messages;
        frmMadamatTrans w;
        w.show();
        QSignalSpy recomputed(recalcOf(w), &transfers::BalanceRecalc::finished);
        const int callsBefore = callsSoFar();
        int most = 0;
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, [&most] { most = std::max(most, recalcSessions()); });
        sampler.start(50);

        const QStringList posted = {QStringLiteral("Apakah yakin akan melakukan transaksi ini?"),
                                    QStringLiteral("Transaksi Sukses!")};
        for (const char *nominal : {"10000", "20000", "5000"}) {
            messages.clear();
            pick(&w, QStringLiteral("R001"));
            box(w, "txtNominal")->setText(QString::fromLatin1(nominal));
            click(w, "cmdValidasi");
            QCOMPARE(messages.texts(), posted);
            QCOMPARE(box(w, "txtNorek")->text(), QString());
            // The first run is still held up.
            QTRY_COMPARE_WITH_TIMEOUT(recalcSessions(), 1, 5000);
            most = std::max(most, recalcSessions()); // the sampler runs only while events do
            QVERIFY(recalcOf(w)->busy());
        }
        QCOMPARE(recomputed.count(), 0);
        QCOMPARE(storedBalance(QStringLiteral("R001")), 0);
        QCOMPARE(box(w, "txtSaldo")->text(), QStringLiteral("100.000"));
        QCOMPARE(box(w, "txtJumlahData")->text(), QStringLiteral("0"));

        gate.open();
        QTRY_COMPARE_WITH_TIMEOUT(recomputed.count(), 1, 15000);
        QCOMPARE(recomputed.first(), QVariantList({true, QString()}));
        sampler.stop();
        // Two runs, each a CALL of the wrapper and one of the copy behind it.
        QCOMPARE(callsSoFar() - callsBefore, 2 * 2);
        QCOMPARE(most, 1);
        QCOMPARE(storedBalance(QStringLiteral("R001")), 35000);
        QCOMPARE(storedBalance(kLembaga), 65000);
        QCOMPARE(box(w, "txtSaldo")->text(), QStringLiteral("65.000"));
        QCOMPARE(box(w, "txtJumlahData")->text(), QStringLiteral("3"));
        QCOMPARE(box(w, "txtJumlahKeluar")->text(), QStringLiteral("35.000"));
        QCOMPARE(messages.texts(), posted);
    }

    // The window closed while the balances are recomputed: the run ends on its own, its
    // balances are written, and its connection is closed.
    void closedDuringRecalc() {
        RecalcGate gate;
        const QStringList connectionsBefore = QSqlDatabase::connectionNames();
        MessageRecorder messages;
        {
            frmMadamatTrans w;
            w.show();
            pick(&w, QStringLiteral("R001"));
            box(w, "txtNominal")->setText(QStringLiteral("40000"));
            click(w, "cmdValidasi");
            QCOMPARE(messages.lastText(), QStringLiteral("Transaksi Sukses!"));
            QTRY_COMPARE_WITH_TIMEOUT(recalcSessions(), 1, 5000);
            click(w, "cmdKeluar");
        }
        gate.open();
        QTRY_COMPARE_WITH_TIMEOUT(recalcSessions(), 0, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(QSqlDatabase::connectionNames(), connectionsBefore, 5000);
        QCOMPARE(storedBalance(QStringLiteral("R001")), 40000);
        QCOMPARE(storedBalance(kLembaga), 60000);
        QCOMPARE(messages.texts().size(), 2);
    }

    // A recomputation the server refuses is told after the success, and the window still
    // shows the balance of the postings.
    void recalcRefused() {
        const auto refuse = balanceTrigger(
            QStringLiteral("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'hitung ditolak'"));
        MessageRecorder messages;
        frmMadamatTrans w;
        w.show();
        QSignalSpy recomputed(recalcOf(w), &transfers::BalanceRecalc::finished);
        pick(&w, QStringLiteral("R001"));
        box(w, "txtNominal")->setText(QStringLiteral("25000"));
        click(w, "cmdValidasi");
        QTRY_COMPARE_WITH_TIMEOUT(recomputed.count(), 1, 15000);
        QCOMPARE(messages.texts(),
                 QStringList({QStringLiteral("Apakah yakin akan melakukan transaksi ini?"),
                              QStringLiteral("Transaksi Sukses!"),
                              QStringLiteral("Saldo belum dihitung ulang.\nhitung ditolak")}));
        QCOMPARE(messages.entries.last().icon, msg::Icon::Exclamation);
        QCOMPARE(storedBalance(QStringLiteral("R001")), 0);
        QCOMPARE(box(w, "txtSaldo")->text(), QStringLiteral("75.000"));
        QCOMPARE(box(w, "txtJumlahData")->text(), QStringLiteral("1"));
    }

    // An institution account the card system does not know: empty name, balance 0, and any
    // transfer from it is short.
    void unknownInstitution() {
        core::settings().noRekening = QStringLiteral("NOPE");
        MessageRecorder messages;
        frmMadamatTrans w;
        w.show();
        QCOMPARE(box(w, "txtAtasNama")->text(), QString());
        QCOMPARE(box(w, "txtSaldo")->text(), QStringLiteral("0"));
        const transfers::Result r = transfers::ValidasiTransaksi([] {
            auto t = transferOf(1);
            t.rekeningLembaga = QStringLiteral("NOPE");
            return t;
        }());
        QCOMPARE(r.outcome, transfers::Outcome::SaldoKurang);
    }

    // The program's account may add postings and set their status, never rewrite an amount.
    void postingGrants() {
        QVERIFY_THROWS_EXCEPTION(
            db::Error, db::exec(QStringLiteral("UPDATE `cashless-adm`.data_tabungan_trans SET "
                                               "trans_jumlah_masuk = 1 WHERE trans_id = 'INIT1'")));
        QCOMPARE(db::exec(QStringLiteral("UPDATE `cashless-adm`.data_tabungan_trans SET "
                                         "trans_status = 9 WHERE trans_id = 'INIT1'")),
                 1);
    }

    // The list shows every logged transfer, newest first, and sums them all, not only today's.
    void logList() {
        testdb::rootExec(QStringLiteral(
            "INSERT INTO data_transaksi_madamat (trans_id, trans_tanggal, trans_nasabah_nama, "
            "trans_nasabah_kelas, trans_jumlah, trans_reg_time, trans_reg_alias) VALUES "
            "('ABC202001010001', '2020-01-01', 'Lama', '7A', 1500.00, '2020-01-01 08:00:00', "
            "'admin'), ('ABC202612080001', '2026-12-08', 'Baru', NULL, 250000.00, "
            "'2026-12-08 09:30:00', 'kasir')"));
        MessageRecorder messages;
        frmMadamatTrans w;
        w.show();
        auto *list = child<ReportList>(&w, "ListView1");
        QCOMPARE(list->rowCount(), 2);
        QStringList first;
        for (int sub = 1; sub <= 7; ++sub)
            first << list->subItem(0, sub);
        QCOMPARE(first, QStringList({"ABC202612080001", "08-12-2026", "Baru", "", "250.000",
                                     "2026-12-08 09:30:00", "kasir"}));
        QCOMPARE(list->subItem(1, 4), QStringLiteral("7A"));
        QCOMPARE(box(w, "txtJumlahData")->text(), QStringLiteral("2"));
        QCOMPARE(box(w, "txtJumlahKeluar")->text(), QStringLiteral("251.500"));
        QVERIFY(messages.entries.isEmpty());
    }

    // A holder the card system does not know is listed without a name, and the transfer
    // window then refuses it; an empty picker says so and stays open.
    void picker() {
        MessageRecorder messages;
        frmMadamatTrans w;
        w.show();
        pick(&w, QStringLiteral("R002"));
        QCOMPARE(box(w, "txtNorek")->text(), QStringLiteral("R002"));
        QCOMPARE(box(w, "txtNama")->text(), QString());
        box(w, "txtNominal")->setText(QStringLiteral("1000"));
        click(w, "cmdValidasi");
        QCOMPARE(messages.texts(), QStringList({QStringLiteral("Pilih rekening!")}));
        QCOMPARE(w.focusWidget(), child<QWidget>(&w, "cmdCari"));

        // AMBIL without a selection takes the first row.
        onNextModal([](QDialog *p) {
            child<ReportList>(p, "ListView1")->clearSelection();
            click(p, "cmdValidasi");
        });
        click(w, "cmdCari");
        QCOMPARE(box(w, "txtNorek")->text(), QStringLiteral("R001"));

        testdb::truncate({QStringLiteral("`cashless-adm`.data_madamat_master")});
        messages.clear();
        bool stayedOpen = false;
        onNextModal([&stayedOpen](QDialog *p) {
            click(p, "cmdValidasi");
            stayedOpen = p->isVisible();
        });
        click(w, "cmdCari");
        QCOMPARE(messages.texts(), QStringList({QStringLiteral("Tidak ada data!")}));
        QVERIFY(stayedOpen);
        QCOMPARE(box(w, "txtNorek")->text(), QStringLiteral("R001"));
    }
};

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QByteArray child = qgetenv("TRANSFER_CHILD");
    if (!child.isEmpty())
        return runChild(child);
    TestTransfers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_transfers.moc"
