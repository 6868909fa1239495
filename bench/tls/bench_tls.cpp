// What TLS costs: paying a 20-line cart (record the order and compose its receipt; the receipt
// goes to a recording printer, so the spooler does not blur the figure) and the order register's
// fill of a year of orders (100,000 orders), each over TLS sessions and over plain ones of the
// same account, in turn, median of each; printed as the ratio TLS / plain (target <= 1.2).
#include "common/amount.h"
#include "common/reportlist.h"
#include "core/session.h"
#include "db/gateway.h"
#include "db/tls.h"
#include "orders/frmCafeOrder.h"
#include "sales/frmCafeTransUmum.h"
#include "sales/rawprinter.h"
#include "salesfixture.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr double kTarget = 1.2;

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The session over TLS (as the program connects) or plain, on the same account and server.
bool openSession(bool tls) {
    db::StoredTexts t = testdb::storedTexts();
    t.tls = tls;
    db::setStoredTexts(t);
    db::useProfile(QStringLiteral("1"));
    if (!db::OpenSessionConnection())
        return false;
    return db::connectionCipher(db::sessionConnection()).isEmpty() != tls;
}

struct Figure {
    double tls = 0;
    double plain = 0;
};

// Runs step over TLS and plain sessions in turn, runs times each, the order swapped every run;
// each session first runs it once untimed when warm is set (the first payments on a session just
// opened were seen to take several times as long, plain ones after a TLS session most), then
// times it perSession times. Milliseconds.
std::optional<Figure> measure(int runs, int perSession, bool warm,
                              const std::function<bool()> &step) {
    QList<double> tls, plain;
    for (int run = 0; run < runs; ++run) {
        for (const bool encrypted : {run % 2 == 0, run % 2 != 0}) {
            if (!openSession(encrypted) || (warm && !step()))
                return std::nullopt;
            for (int i = 0; i < perSession; ++i) {
                QElapsedTimer t;
                t.start();
                if (!step())
                    return std::nullopt;
                (encrypted ? tls : plain) << t.nsecsElapsed() / 1e6;
            }
        }
    }
    return Figure{median(tls), median(plain)};
}

void report(const char *what, const Figure &f) {
    const double ratio = f.plain > 0 ? f.tls / f.plain : 0;
    std::printf("bench_tls: %s: TLS %.2f ms, plain %.2f ms, ratio %.2f (target <= %.1f: %s)\n",
                what, f.tls, f.plain, ratio, kTarget, ratio <= kTarget ? "met" : "NOT met");
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (!testdb::openSession()) {
        std::printf("bench_tls: no database session\n");
        return 1;
    }
    // The plain runs need the account without its TLS requirement, for this run only.
    const QString account = QStringLiteral("'%1'@'%'").arg(testdb::cafeDb());
    testdb::rootExec(QStringLiteral("ALTER USER ") + account + QStringLiteral(" REQUIRE NONE"));
    const auto restore = qScopeGuard([&] {
        testdb::rootExec(QStringLiteral("ALTER USER ") + account + QStringLiteral(" REQUIRE SSL"));
    });
    common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    core::CurrentUser().alias = QStringLiteral("kasir");

    // A cart of 20 lines.
    salesfx::seed();
    QStringList items;
    for (int i = 4; i <= 20; ++i)
        items << QStringLiteral("('B%1', 'Menu nomor %1 spesial', 1000, %2, 10, '1')")
                     .arg(i, 2, 10, QLatin1Char('0'))
                     .arg(1000 * i);
    testdb::rootExec(QStringLiteral("INSERT INTO data_barang (barang_kode, barang_nama, "
                                    "barang_harga_pokok, barang_harga_jual, barang_stok_harian, "
                                    "barang_status) VALUES ") +
                     items.join(QStringLiteral(", ")));
    RecordingPrinter printer;
    sales::setRawPrinter(&printer);
    const auto unsetPrinter = qScopeGuard([] { sales::setRawPrinter(nullptr); });
    MessageRecorder messages;
    {
        frmCafeTransUmum w;
        w.show();
        w.findChild<QLineEdit *>(QStringLiteral("txtPembeli"))->setText(QStringLiteral("Bench"));
        auto *barang = w.findChild<QComboBox *>(QStringLiteral("cboBarang"));
        for (int i = 0; i < barang->count(); ++i) {
            barang->setCurrentIndex(i);
            w.findChild<QLineEdit *>(QStringLiteral("txtJumlah"))
                ->setText(QString::number(i % 3 + 1));
            w.findChild<QPushButton *>(QStringLiteral("cmdInsert"))->click();
        }
        const int lines = barang->count();
        const std::optional<Figure> pay = measure(12, 8, true, [&] {
            const bool stored = w.SimpanBarang() && messages.entries.isEmpty();
            QCoreApplication::processEvents();
            return stored;
        });
        if (!pay || lines != 20) {
            std::printf("bench_tls: paying failed (%d lines): %s\n", lines,
                        qPrintable(messages.texts().join(QStringLiteral(" | "))));
            return 1;
        }
        report("paying a 20-line cart (record + compose)", *pay);
    }

    // A year of orders, as bench_orders makes it.
    testdb::truncate(
        {"data_barang", "set_waktu", "set_kampus", "data_barang_order", "data_barang_order_list"});
    testdb::rootScript(
        "INSERT INTO set_waktu (waktu_id, waktu_nama) VALUES (1, 'Pagi'), (2, 'Siang'), "
        "(3, 'Sore');\n"
        "INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_pokok, "
        "barang_harga_jual, barang_stok_harian, barang_status) SELECT LPAD(seq, 3, '0'), "
        "CONCAT('Menu ', seq), 3000 + seq * 10, 5000 + seq * 10, 100, '1' FROM seq_1_to_60;\n"
        "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, order_nama, "
        "order_kelas, order_harga, order_waktu, order_kampus, order_status, order_reg_date, "
        "order_reg_alias) SELECT CONCAT('ODR', LPAD(seq, 12, '0'), '000000'), "
        "'2023-01-01' + INTERVAL (seq MOD 365) DAY, IF(seq MOD 2, 'umum', CONCAT('R', seq MOD "
        "900)), CONCAT('Pembeli ', seq), IF(seq MOD 2, '', '7A'), 15000 + (seq MOD 7) * 1000, "
        "1 + seq MOD 3, IF(seq MOD 3, 'Putra', 'Putri'), IF(seq MOD 50, 1, 9), "
        "'2023-01-01 07:00:00' + INTERVAL (seq MOD 365) DAY, 'kasir' FROM seq_1_to_100000;\n"
        "INSERT INTO data_barang_order_list (list_order, list_barang, list_barang_nama, "
        "list_harga, list_qty, list_jumlah, list_status, list_reg_date, list_reg_alias) "
        "SELECT CONCAT('ODR', LPAD(1 + seq MOD 100000, 12, '0'), '000000'), "
        "LPAD(1 + seq MOD 60, 3, '0'), CONCAT('Menu ', 1 + seq MOD 60), 5000, 1 + seq MOD 3, "
        "5000 * (1 + seq MOD 3), 1, NOW(), 'kasir' FROM seq_0_to_299999;\n"
        "ANALYZE TABLE data_barang_order, data_barang_order_list");
    frmCafeOrder reg;
    reg.resize(1100, 640);
    reg.show();
    reg.findChild<QDateEdit *>(QStringLiteral("dtAwal"))->setDate(QDate(2023, 1, 1));
    reg.findChild<QDateEdit *>(QStringLiteral("dtAkhir"))->setDate(QDate(2023, 12, 31));
    auto *jenis = reg.findChild<QComboBox *>(QStringLiteral("cboJenis"));
    jenis->setCurrentIndex(jenis->findText(QStringLiteral("Rekap")));
    auto *list = reg.findChild<common::ReportList *>(QStringLiteral("ListView1"));
    reg.DataOrder(); // warm the server's caches
    const std::optional<Figure> fill = measure(6, 1, false, [&] {
        reg.DataOrder();
        QApplication::processEvents();
        return list->rowCount() > 0 && messages.entries.isEmpty();
    });
    if (!fill) {
        std::printf("bench_tls: the register fill failed (%d rows): %s\n", list->rowCount(),
                    qPrintable(messages.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    report("the register's fill of a year (100,000 orders)", *fill);
    return 0;
}
