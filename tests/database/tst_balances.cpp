// The stored balances of the card system's stand-in: HitungTabSaldoAll recomputes only the
// accounts whose postings changed since its last run, and its result is always that of
// recomputing every account. The program's session calls it, so every case also proves that
// the account's writes mark their accounts without any right on the marks.

#include "db/sql.h"
#include "support/testdb.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

const QString kOld = QStringLiteral("2000-01-01 00:00:00");

void root(const QString &sql, const QVariantList &values = {}) {
    db::exec(sql, values, testdb::root());
}

void recalc() {
    db::exec(QStringLiteral("CALL `cashless-adm`.HitungTabSaldoAll() "));
}

// Accounts whose stored balance is not what recomputing every account gives, with both values.
QList<QStringList> wrongBalances() {
    return testdb::rows(
        "SELECT t.tab_rekening, t.tab_saldo, IFNULL(p.saldo, 0) "
        "FROM `cashless-adm`.data_tabungan t LEFT JOIN "
        "(SELECT trans_rekening, SUM(trans_jumlah_masuk - trans_jumlah_keluar) AS saldo "
        "FROM `cashless-adm`.data_tabungan_trans WHERE trans_status <> 9 "
        "GROUP BY trans_rekening) p ON p.trans_rekening = t.tab_rekening "
        "WHERE t.tab_saldo <> IFNULL(p.saldo, 0) ORDER BY t.tab_rekening");
}

// Accounts whose balance the last runs wrote (their stamp is no longer kOld).
QStringList rewritten() {
    QStringList out;
    for (const QStringList &r :
         testdb::rows("SELECT tab_rekening FROM `cashless-adm`.data_tabungan "
                      "WHERE tab_saldo_upd <> ? ORDER BY tab_rekening",
                      {kOld}))
        out << r.first();
    return out;
}

void addAccounts(int from, int to) {
    for (int i = from; i <= to; ++i)
        root("INSERT INTO `cashless-adm`.data_tabungan (tab_rekening, tab_nasabah, tab_saldo) "
             "VALUES (?, 'N', ?)",
             {QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), i * 7});
}

} // namespace

class TestBalances : public QObject {
    Q_OBJECT

    // A failure repeats with the same seed.
    QRandomGenerator rng_{20261213};
    QStringList postings_;
    int nextPosting_ = 0;

    QString anyAccount() {
        // mostly known accounts, sometimes one the accounts table does not hold (yet)
        const int i = rng_.bounded(1, 46);
        return QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
    }

    int anyStatus() { return QList<int>{0, 1, 1, 9}.at(rng_.bounded(4)); }

    QString anyPosting() { return postings_.at(rng_.bounded(postings_.size())); }

    void insertPosting() {
        const QString id = QStringLiteral("P%1").arg(++nextPosting_, 6, 10, QLatin1Char('0'));
        const bool in = rng_.bounded(2) == 0;
        root("INSERT INTO `cashless-adm`.data_tabungan_trans (trans_id, trans_tanggal, "
             "trans_rekening, trans_jumlah_masuk, trans_jumlah_keluar, trans_status) "
             "VALUES (?, CURDATE() - INTERVAL ? DAY, ?, ?, ?, ?)",
             {id, rng_.bounded(30), anyAccount(), in ? rng_.bounded(1, 100000) : 0,
              in ? 0 : rng_.bounded(1, 50000), anyStatus()});
        postings_ << id;
    }

    // One change of the kinds the card system makes, or of a stored balance behind its back.
    void randomChange() {
        const QString sql = QStringLiteral("UPDATE `cashless-adm`.data_tabungan_trans SET %1 "
                                           "WHERE trans_id = ?");
        switch (rng_.bounded(8)) {
        case 0:
            root(sql.arg(QStringLiteral("trans_status = 9")), {anyPosting()});
            break;
        case 1:
            root(sql.arg(QStringLiteral("trans_status = ?")), {anyStatus(), anyPosting()});
            break;
        case 2:
            root(sql.arg(QStringLiteral("trans_jumlah_masuk = ?")),
                 {rng_.bounded(100000), anyPosting()});
            break;
        case 3:
            root(sql.arg(QStringLiteral("trans_jumlah_keluar = ?")),
                 {rng_.bounded(50000), anyPosting()});
            break;
        case 4:
            root(sql.arg(QStringLiteral("trans_rekening = ?")), {anyAccount(), anyPosting()});
            break;
        case 5: {
            const QString id = anyPosting();
            root("DELETE FROM `cashless-adm`.data_tabungan_trans WHERE trans_id = ?", {id});
            postings_.removeAll(id);
            break;
        }
        case 6:
            root("UPDATE `cashless-adm`.data_tabungan SET tab_saldo = ? WHERE tab_rekening = ?",
                 {rng_.bounded(1000), anyAccount()});
            break;
        default:
            insertPosting();
        }
    }

private slots:
    void init() {
        QVERIFY(testdb::openSession());
        testdb::truncate({"`cashless-adm`.data_tabungan", "`cashless-adm`.data_tabungan_trans"});
        postings_.clear();
        addAccounts(1, 40);
    }

    // Random postings, cancellations, changed amounts, moved and deleted postings, balances
    // written behind the procedure's back and accounts opened after their first postings:
    // after every run each account holds what recomputing all of them gives.
    void equalsFullRecomputation() {
        for (int i = 0; i < 300; ++i)
            insertPosting();
        recalc();
        QCOMPARE(wrongBalances(), QList<QStringList>{});
        for (int round = 1; round <= 25; ++round) {
            const int changes = rng_.bounded(1, 15);
            for (int i = 0; i < changes; ++i)
                randomChange();
            if (round == 10)
                addAccounts(41, 45); // accounts A41..A45 had postings before they existed
            recalc();
            const QList<QStringList> wrong = wrongBalances();
            QVERIFY2(wrong.isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2 balances wrong, first %3")
                                    .arg(round)
                                    .arg(wrong.size())
                                    .arg(wrong.isEmpty() ? QString() : wrong.first().join(' '))));
        }
    }

    // A transfer's two postings, written by the program's account, and a cancellation by it:
    // the next run rewrites those accounts only, and a run after no change rewrites nothing.
    void rewritesOnlyChangedAccounts() {
        root("INSERT INTO `cashless-adm`.data_tabungan_trans (trans_id, trans_tanggal, "
             "trans_rekening, trans_jumlah_masuk, trans_status) VALUES "
             "('OPEN1', CURDATE(), 'A01', 90000, 1), ('OPEN2', CURDATE(), 'A03', 5000, 1)");
        recalc();
        QCOMPARE(wrongBalances(), QList<QStringList>{});
        root("UPDATE `cashless-adm`.data_tabungan SET tab_saldo_upd = ?", {kOld});

        recalc();
        QCOMPARE(rewritten(), QStringList{});

        const QString posting =
            QStringLiteral("INSERT INTO `cashless-adm`.data_tabungan_trans SET trans_id = ?, "
                           "trans_tanggal = NOW(), trans_rekening = ?, trans_jumlah_masuk = ?, "
                           "trans_jumlah_keluar = ?, trans_status = 0");
        db::exec(posting, {"T1", "A01", 0, 25000});
        db::exec(posting, {"T2", "A02", 25000, 0});
        recalc();
        QCOMPARE(rewritten(), (QStringList{"A01", "A02"}));
        QCOMPARE(wrongBalances(), QList<QStringList>{});

        root("UPDATE `cashless-adm`.data_tabungan SET tab_saldo_upd = ?", {kOld});
        db::exec("UPDATE `cashless-adm`.data_tabungan_trans SET trans_status = 9 "
                 "WHERE trans_id = 'OPEN2'");
        recalc();
        QCOMPARE(rewritten(), QStringList{"A03"});
        QCOMPARE(testdb::value("SELECT CAST(tab_saldo AS SIGNED) FROM `cashless-adm`.data_tabungan "
                               "WHERE tab_rekening = 'A03'"),
                 QStringLiteral("0"));
    }

    // After a run over every account its cleared marks stay in the index until purge removes
    // them, which a reader's open snapshot delays. The optimizer counts them and took that for
    // a table of marked accounts: the next run read every account's row for a transfer's two.
    void findsMarksWithoutReadingEveryAccount() {
        root("INSERT INTO `cashless-adm`.data_tabungan (tab_rekening, tab_nasabah) "
             "SELECT CONCAT('B', seq), 'N' FROM seq_1_to_3000");
        QSqlDatabase reader = testdb::rootConnection(QStringLiteral("snapshot"));
        db::exec(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"), {}, reader);
        testdb::value("SELECT COUNT(*) FROM `cashless-adm`.data_tabungan_ubah", {}, reader);
        recalc();
        root("INSERT INTO `cashless-adm`.data_tabungan_trans (trans_id, trans_tanggal, "
             "trans_rekening, trans_jumlah_masuk, trans_status) VALUES "
             "('M1', CURDATE(), 'B7', 100, 1), ('M2', CURDATE(), 'B9', 200, 1)");
        const auto scanned = [] {
            return testdb::value("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                 "WHERE VARIABLE_NAME = 'HANDLER_READ_RND_NEXT'",
                                 {}, db::sessionConnection())
                .toLongLong();
        };
        const qint64 before = scanned();
        recalc();
        const qint64 rows = scanned() - before;
        db::exec(QStringLiteral("ROLLBACK"), {}, reader);
        QVERIFY2(rows < 100, qPrintable(QStringLiteral("%1 rows read by a full scan").arg(rows)));
        QCOMPARE(wrongBalances(), QList<QStringList>{});
    }
};

QTEST_MAIN(TestBalances)
#include "tst_balances.moc"
