#pragma once

// Data and helpers shared by the tests that run the program's windows and modules on the test
// cluster: what a cashier and an administrator need, loaded as root on node 1 (the cluster
// copies it to the others).
#include "common/selectors.h"
#include "support/testcluster.h"
#include "support/testwidgets.h"

#include <QComboBox>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace clusterfx {

inline const QString kCafeTables =
    QStringLiteral("data_barang_order, data_barang_order_list, data_barang, set_kampus, "
                   "set_cetakan, set_waktu, kode_komponen, data_pengguna_alias, log_login, "
                   "data_transaksi");

// Three items, two campuses, a receipt layout, a status list and two slots, two accounts, and
// no orders or logins.
inline void seed() {
    QStringList sql;
    for (const QString &t : kCafeTables.split(QStringLiteral(", ")))
        sql << QStringLiteral("DELETE FROM ") + t;
    sql << QStringLiteral(
        "INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_pokok, "
        "barang_harga_jual, barang_stok_harian, barang_waktu, barang_status) VALUES "
        "('B01', 'Nasi Goreng', 10000, 15000, 50, 1, '1'), "
        "('B02', 'Es Teh', 2000, 5000, 80, 1, '1'), "
        "('B03', 'Ayam Bakar', 14000, 20000, 30, 2, '1')");
    sql << QStringLiteral("INSERT INTO set_kampus (kampus_nama) VALUES ('Putra'), ('Putri')");
    sql << QStringLiteral(
        "INSERT INTO set_cetakan (cetakan_case, cetakan_text) VALUES "
        "('StrukPanjangKertas', '40'), ('StrukTabKiri', '1'), ('StrukTabBawah', '1'), "
        "('StrukHeader1', 'KANTIN'), ('StrukHeader2', 'SINDARA'), ('StrukHeader3', ''), "
        "('StrukHeader4', 'Telp 123'), ('StrukFooterText', 'Terima kasih'), "
        "('StrukFooterText2', 'Selamat makan')");
    sql << QStringLiteral("INSERT INTO kode_komponen (combo_komponen, combo_kode, combo_text) "
                          "VALUES ('02', '1', 'Aktif'), ('02', '2', 'Tidak Aktif')");
    sql << QStringLiteral(
        "INSERT INTO set_waktu (waktu_id, waktu_nama) VALUES (1, 'Pagi'), (2, 'Siang')");
    sql << QStringLiteral(
        "INSERT INTO data_pengguna_alias (user_id, user_alias, user_nama, user_group, "
        "user_jenis, user_status, user_pwd, user_cluster, user_bpr) VALUES "
        "('001', 'admin', 'ADMINISTRATOR SISTEM', 1, '1', '1', MD5('admin'), '01', '01'), "
        "('002', 'kasir', 'KASIR CAFE', 2, '2', '1', MD5('kasir'), '01', '02')");
    testcluster::script(1, sql.join(QStringLiteral(";\n")));
}

// The cluster's clock (all nodes run on this machine), so that the workstation and server dates
// agree.
inline QDateTime serverNow(int node = 1) {
    return QDateTime::fromString(testcluster::value(node, QStringLiteral("SELECT NOW()")),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A cart of two lines in the sale entry window: 2 x Nasi Goreng and 1 x Es Teh, 35.000.
inline void fillCart(QWidget *w, const QString &buyer) {
    box(w, "txtPembeli")->setText(buyer);
    for (const auto &[code, qty] : {std::pair{"B01", "2"}, std::pair{"B02", "1"}}) {
        common::SelectComboByCode(QString::fromLatin1(code), child<QComboBox>(w, "cboBarang"));
        box(w, "txtJumlah")->setText(QString::fromLatin1(qty));
        click(w, "cmdInsert");
    }
}

// Headers and lines of the orders of a buyer on node n, as "code|total|lines".
inline QStringList ordersOf(int n, const QString &buyer) {
    QStringList out;
    for (const QStringList &row : testcluster::rows(
             n,
             QStringLiteral("SELECT order_kode, CAST(order_harga AS SIGNED), (SELECT COUNT(*) "
                            "FROM data_barang_order_list WHERE list_order = order_kode) "
                            "FROM data_barang_order WHERE order_nama = ? ORDER BY order_kode"),
             {buyer}))
        out << row.join(QLatin1Char('|'));
    return out;
}

} // namespace clusterfx
