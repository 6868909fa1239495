/*
 * Test helpers for the sales tests. seed empties the order, order-line, item, campus and
 * receipt-setting tables, then refills them: three items (B03 with barang_status '0'), campuses
 * Putra and Putri, and the receipt settings. serverNow reads the database clock, and rowCount
 * reads one integer from a query.
 */
#include "salesfixture.h"

#include "support/testdb.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace salesfx {

// Parses NOW() at seconds precision; text in any other form gives an invalid QDateTime.
QDateTime serverNow() {
    return QDateTime::fromString(testdb::value(QStringLiteral("SELECT NOW()")),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void seed() {
    testdb::truncate({QStringLiteral("data_barang_order"), QStringLiteral("data_barang_order_list"),
                      QStringLiteral("data_barang"), QStringLiteral("set_kampus"),
                      QStringLiteral("set_cetakan")});
    testdb::rootScript(QStringLiteral(
        "INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_pokok, "
        "barang_harga_jual, barang_stok_harian, barang_status) VALUES "
        "('B01', 'Nasi Goreng', 10000, 15000, 50, '1'), "
        "('B02', 'Es Teh', 2000, 5000, 80, '1'), "
        "('B03', 'Ayam Bakar', 14000, 20000, 30, '0');\n"
        "INSERT INTO set_kampus (kampus_nama) VALUES ('Putra'), ('Putri');\n"
        "INSERT INTO set_cetakan (cetakan_case, cetakan_text) VALUES "
        "('StrukPanjangKertas', '40'), ('StrukTabKiri', '1'), ('StrukTabBawah', '1'), "
        "('StrukHeader1', 'KANTIN'), ('StrukHeader2', 'SINDARA'), ('StrukHeader3', ''), "
        "('StrukHeader4', 'Telp 123'), ('StrukFooterText', 'Terima kasih'), "
        "('StrukFooterText2', 'Selamat makan')"));
}

// toInt gives 0 for text that is not an integer, so a failed count reads as zero.
int rowCount(const QString &sql) {
    return testdb::value(sql).toInt();
}

} // namespace salesfx
