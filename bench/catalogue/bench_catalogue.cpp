// Fills the menu catalogue list with 999 items (the most the item codes allow) beside a month of
// orders, 300 a day, and prints the window's fill time next to the mariadb client's time for the
// same statement (median of 5 each, alternating). Fails when the fill takes more than 100 ms.
#include "catalogue/frmSetupBarang.h"
#include "catalogue/menuitem.h"

#include "common/reportlist.h"
#include "core/session.h"
#include "support/testdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int kItems = 999;
constexpr qint64 kLimitMs = 100;

// The statement through the command-line client, output read and thrown away.
qint64 clientMs(const QString &sql) {
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--protocol=socket"),
             QStringLiteral("--socket=") + testdb::socketPath(), QStringLiteral("-uroot"),
             QStringLiteral("--batch"), QStringLiteral("--quick"), testdb::cafeDb(),
             QStringLiteral("-e"), sql});
    p.waitForFinished(-1);
    return t.elapsed();
}

qint64 median(QList<qint64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    if (!testdb::openSession())
        return 1;
    core::CurrentUser().alias = QStringLiteral("bench");

    testdb::truncate({"data_barang", "set_waktu", "kode_komponen", "data_barang_order",
                      "data_barang_order_list"});
    // Four slots, 999 items, a month of orders (300 a day, 3 lines each) with today's among them.
    testdb::rootScript(
        "INSERT INTO set_waktu (waktu_id, waktu_nama) VALUES (1, 'Pagi'), (2, 'Siang'), "
        "(3, 'Sore'), (4, 'Malam');\n"
        "INSERT INTO kode_komponen VALUES ('02', '1', 'Aktif'), ('02', '2', 'Tidak Aktif');\n"
        "INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_pokok, "
        "barang_harga_jual, barang_stok_harian, barang_waktu, barang_status, barang_reg_date, "
        "barang_reg_alias) SELECT LPAD(seq, 3, '0'), CONCAT('Menu ', seq), 5000 + seq, "
        "7000 + seq, 100, 1 + seq % 4, '1', NOW(), 'bench' FROM seq_1_to_999;\n"
        "INSERT INTO data_barang_order (order_kode, order_tanggal, order_status) "
        "SELECT CONCAT('ODR', LPAD(seq, 8, '0')), CURDATE() - INTERVAL (seq % 30) DAY, 1 "
        "FROM seq_1_to_9000;\n"
        "INSERT INTO data_barang_order_list (list_order, list_barang, list_qty, list_status) "
        "SELECT CONCAT('ODR', LPAD(1 + seq % 9000, 8, '0')), LPAD(1 + seq % 999, 3, '0'), 1, 1 "
        "FROM seq_1_to_27000");

    frmSetupBarang w;
    w.resize(1080, 660);
    QElapsedTimer open;
    open.start();
    w.show(); // fills the selectors and the list
    QApplication::processEvents();
    const qint64 openMs = open.elapsed();

    QList<qint64> fills, clients;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer fill;
        fill.start();
        w.DataMenu();
        QApplication::processEvents();
        fills << fill.elapsed();
        clients << clientMs(catalogue::menuListSql());
    }

    auto *list = w.findChild<common::ReportList *>(QStringLiteral("ListView1"));
    const int rows = list ? list->rowCount() : 0;
    const qint64 f = median(fills), m = median(clients);
    QTextStream(stdout) << "catalogue list: " << rows << " items; window opened and filled in "
                        << openMs << " ms; fill " << f << " ms, mariadb " << m << " ms (median of "
                        << fills.size() << "), limit " << kLimitMs << " ms\n";
    return rows == kItems && f <= kLimitMs ? 0 : 1;
}
