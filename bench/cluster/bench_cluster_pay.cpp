// Paying a 20-line cart on the cluster (the session on node 1, every commit certified by all
// three nodes, the runner's reads causal) against the same on the single test server, in one
// run, one window switching its session between the two: the receipt goes to a recording
// printer, so the figures are the database's and the composer's.
#include "common/amount.h"
#include "common/selectors.h"
#include "core/session.h"
#include "db/gateway.h"
#include "db/sql.h"
#include "sales/frmCafeTransUmum.h"
#include "sales/rawprinter.h"
#include "salesfixture.h"
#include "support/onecpu.h"
#include "support/testcluster.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 12;
constexpr int kPerRound = 8; // payments on one server before switching to the other

// The tables a payment reads and writes, emptied and filled with 20 items, by run(sql).
void seed(const std::function<void(const QString &)> &run) {
    for (const char *t : {"data_barang_order", "data_barang_order_list", "data_barang",
                          "set_kampus", "set_cetakan"})
        run(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    QStringList items;
    for (int i = 1; i <= 20; ++i)
        items << QStringLiteral("('B%1', 'Menu nomor %1 spesial', 1000, %2, 10, '1')")
                     .arg(i, 2, 10, QLatin1Char('0'))
                     .arg(1000 * i);
    run(QStringLiteral("INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_pokok, "
                       "barang_harga_jual, barang_stok_harian, barang_status) VALUES ") +
        items.join(QStringLiteral(", ")));
    run(QStringLiteral("INSERT INTO set_kampus (kampus_nama) VALUES ('Putra')"));
    run(QStringLiteral("INSERT INTO set_cetakan (cetakan_case, cetakan_text) VALUES "
                       "('StrukPanjangKertas', '40'), ('StrukTabKiri', '1'), "
                       "('StrukTabBawah', '1'), ('StrukHeader1', 'KANTIN'), "
                       "('StrukHeader2', 'SINDARA'), ('StrukHeader3', ''), "
                       "('StrukHeader4', 'Telp 123'), ('StrukFooterText', 'Terima kasih'), "
                       "('StrukFooterText2', 'Selamat makan')"));
}

// Pays the window's cart count times, adding each payment's milliseconds to ms; false when one
// failed.
bool pay(frmCafeTransUmum &w, int count, QList<double> &ms, const MessageRecorder &messages) {
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        const bool stored = w.SimpanBarang();
        ms << t.nsecsElapsed() / 1e6;
        if (!stored || !messages.entries.isEmpty()) {
            std::printf("bench_cluster_pay: payment failed: %s\n",
                        qPrintable(messages.texts().join(QStringLiteral(" | "))));
            return false;
        }
        QCoreApplication::processEvents();
    }
    return true;
}

double median(QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void report(const char *where, QList<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("bench_cluster_pay: %s: %lld payments of a 20-line cart (record + compose): "
                "median %.2f ms, min %.2f ms, max %.2f ms\n",
                where, static_cast<long long>(ms.size()), ms[ms.size() / 2], ms.first(), ms.last());
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    RecordingPrinter printer;
    sales::setRawPrinter(&printer);
    common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    core::CurrentUser().alias = QStringLiteral("kasir");

    // The same data on both; the servers share this machine's clock.
    seed([](const QString &sql) { testcluster::script(1, sql); });
    if (!testdb::openSession()) {
        std::printf("bench_cluster_pay: no session on the single server\n");
        return 1;
    }
    seed([](const QString &sql) { testdb::rootExec(sql); });
    const ClockPin clock(salesfx::serverNow());

    MessageRecorder messages;
    frmCafeTransUmum w;
    w.show();
    w.findChild<QLineEdit *>(QStringLiteral("txtPembeli"))->setText(QStringLiteral("Bench"));
    auto *barang = w.findChild<QComboBox *>(QStringLiteral("cboBarang"));
    for (int i = 0; i < barang->count(); ++i) {
        barang->setCurrentIndex(i);
        w.findChild<QLineEdit *>(QStringLiteral("txtJumlah"))->setText(QString::number(i % 3 + 1));
        w.findChild<QPushButton *>(QStringLiteral("cmdInsert"))->click();
    }
    if (barang->count() != 20 || !messages.entries.isEmpty()) {
        std::printf("bench_cluster_pay: the cart was not filled: %s\n",
                    qPrintable(messages.texts().join(QStringLiteral(" | "))));
        return 1;
    }

    // The program and all four servers on one CPU: a round trip then costs the same to either.
    const OneCpu oneCpu({static_cast<pid_t>(testdb::serverPid()), testcluster::nodePid(1),
                         testcluster::nodePid(2), testcluster::nodePid(3)});
    if (oneCpu.cpu() < 0)
        std::printf("bench_cluster_pay: not all servers could be kept on one CPU\n");

    // Rounds on each in turn, so that the machine's changing load falls on both alike; the
    // first payment on each session after a switch is a warm-up and not counted. The ratio is
    // the median of the rounds' ratios: each compares payments made a moment apart.
    QList<double> single;
    QList<double> cluster;
    QList<double> ratios;
    QList<double> warmUp;
    for (int round = 0; round < kRounds; ++round) {
        QList<double> onSingle;
        QList<double> onCluster;
        if (!testdb::openSession() || !pay(w, 1, warmUp, messages) ||
            !pay(w, kPerRound, onSingle, messages))
            return 1;
        if (!testcluster::openSession(QStringLiteral("2")) || !pay(w, 1, warmUp, messages) ||
            !pay(w, kPerRound, onCluster, messages))
            return 1;
        ratios << median(onCluster) / median(onSingle);
        single << onSingle;
        cluster << onCluster;
    }
    sales::setRawPrinter(nullptr);
    const qsizetype receipts = printer.jobs.size();
    report("single server", single);
    report("cluster of three, session on node 1", cluster);
    const double ratio = median(ratios);
    std::printf("bench_cluster_pay: cluster / single server = %.2f (median of %d rounds' ratios, "
                "target <= 2): %s; %lld receipts\n",
                ratio, kRounds, ratio <= 2.0 ? "met" : "NOT met", static_cast<long long>(receipts));
    return receipts == 2 * kRounds * (kPerRound + 1) ? 0 : 1;
}
