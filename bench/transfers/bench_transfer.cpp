// One institution transfer (lock row, balance check, two postings, log row) alone, against the
// same transfer followed by HitungTabSaldoAll, with 10,000 card accounts and 1,000,000
// postings. Target: the transfer with the recomputation takes at most 1.5 times the transfer
// alone (medians of the same run).
#include "core/session.h"
#include "db/sql.h"
#include "support/testdb.h"
#include "transfers/balancerecalc.h"
#include "transfers/transfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 41;
constexpr double kTarget = 1.5;

qint64 median(QList<qint64> v) {
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

QString list(const QList<qint64> &v) {
    QStringList s;
    for (const qint64 x : v)
        s << QString::number(x / 1000.0, 'f', 1);
    return s.join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (!testdb::openSession()) {
        std::printf("bench_transfers: no database session\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    testdb::truncate({QStringLiteral("data_transaksi_madamat"),
                      QStringLiteral("`cashless-adm`.data_nasabah"),
                      QStringLiteral("`cashless-adm`.data_tabungan"),
                      QStringLiteral("`cashless-adm`.data_tabungan_trans")});
    testdb::rootScript(QStringLiteral(
        "INSERT INTO `cashless-adm`.data_nasabah (nasabah_id, nasabah_nama) "
        "SELECT CONCAT('N', seq), CONCAT('Nasabah ', seq) FROM seq_0_to_9999;\n"
        "INSERT INTO `cashless-adm`.data_tabungan (tab_rekening, tab_nasabah) "
        "SELECT CONCAT('R', LPAD(seq, 5, '0')), CONCAT('N', seq) FROM seq_0_to_9999;\n"
        "INSERT INTO `cashless-adm`.data_tabungan_trans (trans_id, trans_tanggal, "
        "trans_rekening, trans_jumlah_masuk, trans_jumlah_keluar, trans_status) "
        "SELECT CONCAT('KSL', LPAD(seq, 8, '0')), CURDATE() - INTERVAL (seq % 365) DAY, "
        "CONCAT('R', LPAD(seq % 10000, 5, '0')), IF(seq % 3 = 0, 50000, 0), "
        "IF(seq % 3 = 0, 0, 1000), IF(seq % 50 = 0, 9, 1) FROM seq_0_to_999999"));
    std::printf("bench_transfers: data (10,000 accounts, 1,000,000 postings) in %lld ms\n",
                static_cast<long long>(clock.elapsed()));

    // Loading marked every account; the transfers below find only their own two.
    clock.restart();
    if (const auto failure = transfers::recomputeBalances(db::sessionConnection())) {
        std::printf("bench_transfers: HitungTabSaldoAll failed: %s\n", qPrintable(failure->text()));
        return 1;
    }
    std::printf("bench_transfers: HitungTabSaldoAll with all 10,000 accounts marked (the first "
                "run after loading) %lld ms\n",
                static_cast<long long>(clock.elapsed()));

    transfers::Transfer t;
    t.rekeningLembaga = QStringLiteral("R00001");
    t.rekeningTujuan = QStringLiteral("R00002");
    t.namaTujuan = QStringLiteral("Nasabah 2");
    t.jumlah = 1000;
    t.channel = QStringLiteral("CH1");
    t.lembagaTransId = QStringLiteral("ABC");
    t.alias = QStringLiteral("admin");
    t.day = QDate::currentDate();

    // Alternating, so that a change of the machine's load meets both kinds alike. After a
    // transfer alone its two marks are cleared untimed: each recomputation finds two accounts.
    QList<qint64> alone;
    QList<qint64> withRecalc;
    QElapsedTimer step;
    for (int run = 0; run < 2 * kRuns; ++run) {
        const bool recompute = run % 2 == 1;
        step.start();
        const transfers::Result r = transfers::ValidasiTransaksi(t);
        std::optional<db::Error> failure;
        if (recompute && r.outcome == transfers::Outcome::Posted)
            failure = transfers::recomputeBalances(db::sessionConnection());
        const qint64 us = step.nsecsElapsed() / 1000;
        if (r.outcome != transfers::Outcome::Posted || failure) {
            std::printf("bench_transfers: run %d did not post or recompute (%d %s)\n", run,
                        static_cast<int>(r.outcome), failure ? qPrintable(failure->text()) : "");
            return 1;
        }
        if (recompute) {
            withRecalc << us;
        } else {
            alone << us;
            if (transfers::recomputeBalances(db::sessionConnection()))
                return 1;
        }
    }
    const qint64 a = median(alone);
    const qint64 w = median(withRecalc);
    const double ratio = a > 0 ? double(w) / double(a) : 0.0;
    std::printf("bench_transfers: transfer alone (ms): %s\n", qPrintable(list(alone)));
    std::printf("bench_transfers: transfer + HitungTabSaldoAll (ms): %s\n",
                qPrintable(list(withRecalc)));
    std::printf("bench_transfers: medians of %d runs: transfer alone %.1f ms, with "
                "HitungTabSaldoAll %.1f ms, ratio %.2f (target <= %.1f): %s\n",
                kRuns, a / 1000.0, w / 1000.0, ratio, kTarget,
                ratio <= kTarget ? "met" : "NOT met");
    // What the recomputation adds does not grow with the postings: its own statement and commit.
    // The window does not wait for it (it runs on a worker thread after "Transaksi Sukses!").
    std::printf("bench_transfers: the recomputation of the two accounts adds %.1f ms\n",
                (w - a) / 1000.0);
    return 0;
}
