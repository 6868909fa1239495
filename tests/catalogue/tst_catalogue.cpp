/*
 * Drives the menu-item window (frmSetupBarang) and the time-slot window (frmSetupWaktu) through
 * real widgets against a test database, and checks both what they show and the rows they leave on
 * the server. Before every test, init() reseeds the same two statuses and two slots, so each test
 * starts from a known catalogue with no items or orders. Anonymous helpers add rows as the
 * server's root user and read rows back as text, while MessageRecorder captures every message box
 * so each test can assert the exact messages shown. Tests that change connections, triggers or the
 * spreadsheet opener put them back before they return, so later tests see the shared session as
 * seeded.
 */
#include "catalogue/frmSetupBarang.h"
#include "catalogue/frmSetupWaktu.h"
#include "catalogue/menuitem.h"
#include "db/gateway.h"

#include "catalogue/timeslot.h"
#include "common/amount.h"
#include "common/listexport.h"
#include "common/reportlist.h"
#include "core/program.h"
#include "core/session.h"
#include "db/sql.h"
#include "support/testdb.h"
#include "support/testwidgets.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Set as the amount locale in initTestCase, so amounts group thousands with dots: the tests expect
// "15.000" and "1.500.000", and typed text such as "2,5" or "1,5" holds a decimal comma.
const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);

// Status list "02", two slots (one with a two-digit code) and no items or orders.
void seed() {
    // Runs before every test function and every data row through init(), so no test sees another's
    // items, orders or renamed slots. Slot 12 is seeded so that two-digit slot codes are covered.
    testdb::truncate({"data_barang", "set_waktu", "kode_komponen", "data_barang_order",
                      "data_barang_order_list"});
    // Status list "02" supplies the status selector, where index 1 is "2 : Tidak Aktif". Slots 1
    // and 12 are the only valid slot codes, so "9" in the validation rows names no slot.
    testdb::rootScript("INSERT INTO kode_komponen (combo_komponen, combo_kode, combo_text) VALUES "
                       "('02', '1', 'Aktif'), ('02', '2', 'Tidak Aktif');\n"
                       "INSERT INTO set_waktu (waktu_id, waktu_nama) VALUES "
                       "(1, 'Pagi'), (12, 'Makan Siang')");
}

// Inserts through the root connection, not through the window, with fixed prices 10000/12000 and
// status '1'. The 'seed' registration alias lets the edit test prove that an update keeps the
// original registrant and only sets the upd_ columns.
void addItem(const QString &code, const QString &name = QStringLiteral("Barang"), int stock = 10,
             int slot = 1) {
    db::exec("INSERT INTO data_barang SET barang_kode = ?, barang_nama = ?, "
             "barang_harga_pokok = 10000, barang_harga_jual = 12000, barang_stok_harian = ?, "
             "barang_waktu = ?, barang_status = '1', barang_reg_date = NOW(), "
             "barang_reg_alias = 'seed'",
             {code, name, stock, slot}, testdb::root());
}

int itemCount() {
    // Counts rows straight from the table, so refused saves can be checked to have stored nothing.
    return testdb::value("SELECT COUNT(*) FROM data_barang").toInt();
}

QStringList itemCodes() {
    QStringList codes;
    // Sorted by code, so a comparison with an expected list only holds when that list is also in
    // code order.
    for (const QStringList &row : testdb::rows("SELECT barang_kode FROM data_barang "
                                               "ORDER BY barang_kode"))
        codes << row.first();
    return codes;
}

// One stored item as texts, by column name (prices as the server writes them, "15000.00").
QVariantMap storedItem(const QString &code) {
    // The positions here match the SELECT's column order, so index c of a returned row belongs to
    // columns[c].
    const QStringList columns{"barang_nama",        "barang_harga_pokok", "barang_harga_jual",
                              "barang_stok_harian", "barang_waktu",       "barang_status",
                              "barang_reg_alias",   "barang_reg_date",    "barang_upd_alias",
                              "barang_upd_date"};
    const QList<QStringList> rows = testdb::rows(
        "SELECT " + columns.join(", ") + " FROM data_barang WHERE barang_kode = ?", {code});
    QVariantMap row;
    // When no row matches, the loop never runs and the map is empty, so value() on it gives an
    // invalid QVariant and an empty string.
    for (qsizetype c = 0; !rows.isEmpty() && c < columns.size(); ++c)
        row[columns[c]] = rows.first().at(c);
    return row;
}

common::ReportList *list(QWidget &w) {
    // Both windows name their list "ListView1", so the helper serves either one.
    return child<common::ReportList>(w, "ListView1");
}

// A list's columns as "title/twips/alignment" (L, C or R).
QStringList columnTable(const common::ReportList *l) {
    QStringList out;
    // Each column is turned into one compact string, so a whole column table can be compared in a
    // single QCOMPARE.
    for (const common::Column &c : l->reportModel()->columns()) {
        // Any alignment other than Right or Centre is reported as "L".
        const char *align = c.alignment == common::Right    ? "R"
                            : c.alignment == common::Centre ? "C"
                                                            : "L";
        out << QStringLiteral("%1/%2/%3").arg(c.title).arg(c.twips).arg(QLatin1String(align));
    }
    return out;
}

// A real double-click on a row, or on the empty area below the rows when row is -1 (the
// selection is cleared first, as after a refill).
void doubleClick(common::ReportList *l, int row) {
    QPoint at;
    if (row >= 0) {
        // Column 1 is aimed at because column 0 is hidden and zero-wide (listColumns checks this),
        // so its visual rect would be empty and the click would miss the row.
        at = l->visualRect(l->model()->index(row, 1)).center();
    } else {
        // Without a selection the window cannot fall back to a previously selected row, so the
        // click truly hits no row.
        l->clearSelection();
        // Twenty pixels in and five above the viewport's bottom lands below the rows only while
        // they do not fill the viewport, which holds for the short lists these tests use.
        at = QPoint(20, l->viewport()->height() - 5);
    }
    // A real mouse event on the viewport, so the window's own double-click handling decides which
    // row, if any, was hit.
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
}

struct ItemEntry {
    // One text per entry box, in the order enter() fills them; the texts are what a user would
    // type, with dots for thousands.
    QString nama, pokok, jual, stok, waktu, status;
};

void enter(frmSetupBarang &w, const ItemEntry &e) {
    // setText is enough to trigger the window's reactions: setting "15000" shows "15.000", and a
    // slot code selects the matching combo entry.
    box(w, "txtNama")->setText(e.nama);
    box(w, "txtHargaPokok")->setText(e.pokok);
    box(w, "txtHargaJual")->setText(e.jual);
    box(w, "txtStokHarian")->setText(e.stok);
    box(w, "txtKdWaktu")->setText(e.waktu);
    box(w, "txtKdStatus")->setText(e.status);
}

// Passes every check: non-empty name, positive whole amounts and slot 1 and status 1, both of
// which the seed stores.
const ItemEntry kValid{"Nasi Goreng", "10.000", "12.000", "20", "1", "1"};

} // namespace

// Registers ItemEntry with Qt's meta-type system so validation_data can use it as a QTest data
// column.
Q_DECLARE_METATYPE(ItemEntry)

class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The session is opened once for the whole run; slotSaveFailureKeepsTheName closes it and
        // reopens it itself.
        QVERIFY(testdb::openSession());
        common::setAmountLocale(kIndonesian);
        // Every save made by the windows is expected to record this alias in the reg_ or upd_
        // alias column.
        core::CurrentUser().alias = QStringLiteral("tester");
    }

    void init() { seed(); }

    // ---- menu item numbering ----

    void numbering_data() {
        // A stored list of codes and the code the next save should get; each row runs against a
        // freshly seeded table.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("empty catalogue") << QStringList{} << "001";
        // The next code is the highest stored code plus one, padded to three digits: among 007,
        // 041 and 012 the highest is 041, so 042, not the count plus one (004).
        QTest::newRow("after 041") << QStringList{"007", "041", "012"} << "042";
        QTest::newRow("last free number") << QStringList{"998"} << "999";
        // 999 is the last code, so any save past it is refused.
        QTest::newRow("full at 999") << QStringList{"999"} << "";
    }

    void numbering() {
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        for (const QString &code : stored)
            addItem(code);
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        enter(w, kValid);
        click(w, "cmdSimpan");

        // Exactly one message either way: a refusal must not be followed by a success message or a
        // second warning.
        QCOMPARE(messages.entries.size(), 1);
        if (expected.isEmpty()) {
            QCOMPARE(messages.entries.first().icon, msg::Icon::Exclamation);
            // The refusal names the 999 limit and leaves the table exactly as seeded.
            QVERIFY(messages.lastText().contains("999"));
            QCOMPARE(itemCodes(), stored);
            // Nothing typed is lost and the next save is still a new item.
            QCOMPARE(box(w, "txtID")->text(), QString());
            QCOMPARE(box(w, "txtNama")->text(), kValid.nama);
            QCOMPARE(box(w, "txtHargaJual")->text(), kValid.jual);
        } else {
            QCOMPARE(messages.lastText(), QStringLiteral("Data telah disimpan"));
            QVERIFY(itemCodes().contains(expected));
            // Exactly one row is added, so the save neither duplicated the row nor replaced an
            // existing one.
            QCOMPARE(itemCount(), stored.size() + 1);
            QCOMPARE(storedItem(expected).value("barang_nama").toString(), kValid.nama);
        }
    }

    // ---- save checks ----

    void validation_data() {
        // Each row gives the entry typed, the single message expected, and the object name of the
        // widget that must hold focus afterwards.
        QTest::addColumn<ItemEntry>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row breaks its field and every later one, so the first message proves the order.
        QTest::newRow("name empty")
            << ItemEntry{"", "0", "-1", "x", "", ""} << "Nama menu harus diisi!"
            << "txtNama";
        // Blanks and apostrophes are stripped before the name is checked, so " ' ' " leaves
        // nothing and counts as empty.
        QTest::newRow("name blanks and apostrophes")
            << ItemEntry{" ' ' ", "10.000", "12.000", "20", "1", "1"} << "Nama menu harus diisi!"
            << "txtNama";
        QTest::newRow("cost zero")
            << ItemEntry{"Nasi", "0", "0", "0", "", ""} << "Harga pokok tidak valid!"
            << "txtHargaPokok";
        QTest::newRow("cost negative")
            << ItemEntry{"Nasi", "-5.000", "12.000", "20", "1", "1"} << "Harga pokok tidak valid!"
            << "txtHargaPokok";
        QTest::newRow("cost not a number")
            << ItemEntry{"Nasi", "abc", "12.000", "20", "1", "1"} << "Harga pokok tidak valid!"
            << "txtHargaPokok";
        QTest::newRow("selling zero")
            << ItemEntry{"Nasi", "10.000", "0", "-2", "", ""} << "Harga jual tidak valid!"
            << "txtHargaJual";
        QTest::newRow("selling negative")
            << ItemEntry{"Nasi", "10.000", "-12.000", "20", "1", "1"} << "Harga jual tidak valid!"
            << "txtHargaJual";
        QTest::newRow("selling empty")
            << ItemEntry{"Nasi", "10.000", "", "20", "1", "1"} << "Harga jual tidak valid!"
            << "txtHargaJual";
        QTest::newRow("stock zero")
            << ItemEntry{"Nasi", "10.000", "12.000", "0", "", ""} << "Stok tidak valid!"
            << "txtStokHarian";
        QTest::newRow("stock negative")
            << ItemEntry{"Nasi", "10.000", "12.000", "-3", "1", "1"} << "Stok tidak valid!"
            << "txtStokHarian";
        QTest::newRow("stock with decimals")
            << ItemEntry{"Nasi", "10.000", "12.000", "2,5", "1", "1"} << "Stok tidak valid!"
            << "txtStokHarian";
        QTest::newRow("stock in words")
            << ItemEntry{"Nasi", "10.000", "12.000", "dua", "1", "1"} << "Stok tidak valid!"
            << "txtStokHarian";
        // Written with thousand dots, this is a whole number and not a decimal, so only its size
        // can make it fail the stock check.
        QTest::newRow("stock beyond the column")
            << ItemEntry{"Nasi", "10.000", "12.000", "3.000.000.000", "1", "1"}
            << "Stok tidak valid!"
            << "txtStokHarian";
        // Slot and status errors put focus on the combo boxes, not on the code boxes the entries
        // were typed into.
        QTest::newRow("slot empty")
            << ItemEntry{"Nasi", "10.000", "12.000", "20", "", ""} << "Waktu harus diisi!"
            << "cboWaktu";
        QTest::newRow("status empty")
            << ItemEntry{"Nasi", "10.000", "12.000", "20", "1", ""} << "Status harus diisi!"
            << "cboStatus";
        // What the server cannot store, or would store as something else, is refused here.
        QTest::newRow("cost with a decimal comma")
            << ItemEntry{"Nasi", "1,5", "12.000", "20", "1", "1"} << "Harga pokok tidak valid!"
            << "txtHargaPokok";
        QTest::newRow("selling with a decimal comma")
            << ItemEntry{"Nasi", "10.000", "12.000,50", "20", "1", "1"} << "Harga jual tidak valid!"
            << "txtHargaJual";
        QTest::newRow("slot of blanks")
            << ItemEntry{"Nasi", "10.000", "12.000", "20", "   ", "1"} << "Waktu harus diisi!"
            << "cboWaktu";
        // "9" is not empty but is neither 1 nor 12, the seeded slots, so it gets the separate
        // "tidak valid" message.
        QTest::newRow("slot that names no slot")
            << ItemEntry{"Nasi", "10.000", "12.000", "20", "9", "1"} << "Waktu tidak valid!"
            << "cboWaktu";
        QTest::newRow("status of blanks")
            << ItemEntry{"Nasi", "10.000", "12.000", "20", "1", "  "} << "Status harus diisi!"
            << "cboStatus";
    }

    void validation() {
        QFETCH(ItemEntry, entry);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        enter(w, entry);
        click(w, "cmdSimpan");

        // texts() holding exactly one string proves that checking stops at the first failing
        // field.
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Exclamation);
        // Warnings carry the program's title, taken from core::appTitle() rather than a fixed
        // string.
        QCOMPARE(messages.entries.first().title, core::appTitle());
        QVERIFY(w.focusWidget());
        QCOMPARE(w.focusWidget()->objectName(), focus);
        QCOMPARE(itemCount(), 0);
        // A refused entry keeps the raw text, apostrophes and blanks included, so the user can
        // correct it.
        QCOMPARE(box(w, "txtNama")->text(), entry.nama); // not cleaned when refused
    }

    // ---- saving a new item ----

    void newItemStoredCleanWithStatusOne() {
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        // The box is cleared first so its reset value "0" does not become part of the typed
        // digits.
        QLineEdit *jual = box(w, "txtHargaJual");
        jual->clear();
        // Typed one key at a time, "1500000" is regrouped as the keys arrive, and the cursor must
        // stay at the end even though dots are inserted before it.
        QTest::keyClicks(jual, "1500000");
        QCOMPARE(jual->text(), QStringLiteral("1.500.000"));
        QCOMPARE(jual->cursorPosition(), jual->text().size());

        // The blanks around the name and the apostrophes in it are all expected to be stripped
        // before storing.
        box(w, "txtNama")->setText("  Nasi 'Uduk' Spesial ");
        box(w, "txtHargaPokok")->setText("15000");
        QCOMPARE(box(w, "txtHargaPokok")->text(), QStringLiteral("15.000"));
        // The blanks are trimmed and the dot is read as a thousands separator, so " 1.000 " is
        // stored as 1000.
        box(w, "txtStokHarian")->setText(" 1.000 ");
        box(w, "txtKdWaktu")->setText("12");
        QCOMPARE(child<QComboBox>(w, "cboWaktu")->currentText(),
                 QStringLiteral("12 : Makan Siang"));
        // Picking index 1 writes "2" back into txtKdStatus; the stored status below is still "1",
        // because a new item is saved with status 1 whatever the selector shows.
        child<QComboBox>(w, "cboStatus")->setCurrentIndex(1); // "2 : Tidak Aktif"
        QCOMPARE(box(w, "txtKdStatus")->text(), QStringLiteral("2"));
        click(w, "cmdSimpan");

        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Information);
        const QVariantMap row = storedItem("001");
        QCOMPARE(row.value("barang_nama").toString(), QStringLiteral("Nasi Uduk Spesial"));
        // Compared as doubles because the server returns prices with decimals, such as "15000.00".
        QCOMPARE(row.value("barang_harga_pokok").toDouble(), 15000.0);
        QCOMPARE(row.value("barang_harga_jual").toDouble(), 1500000.0);
        QCOMPARE(row.value("barang_stok_harian").toString(), QStringLiteral("1000"));
        QCOMPARE(row.value("barang_waktu").toString(), QStringLiteral("12"));
        QCOMPARE(row.value("barang_status").toString(), QStringLiteral("1"));
        QCOMPARE(row.value("barang_reg_alias").toString(), QStringLiteral("tester"));
        QVERIFY(!row.value("barang_reg_date").toString().isEmpty());

        // Cleared for the next item, and the list shows the new one.
        QCOMPARE(box(w, "txtID")->text(), QString());
        QCOMPARE(box(w, "txtNama")->text(), QString());
        QCOMPARE(box(w, "txtKdWaktu")->text(), QString());
        QCOMPARE(box(w, "txtKdStatus")->text(), QString());
        // After a save the amount boxes are reset to "0", not emptied.
        for (const char *amount : {"txtHargaPokok", "txtHargaJual", "txtStokHarian"})
            QCOMPARE(box(w, amount)->text(), QStringLiteral("0"));
        QCOMPARE(list(w)->rowCount(), 1);
        QCOMPARE(box(w, "txtJumlah")->text(), QStringLiteral("1"));
        QStringList shown;
        // Subitems 1 to 7 are the visible columns ID through Status; subitem 0 is the hidden
        // column.
        for (int sub = 1; sub <= 7; ++sub)
            shown << list(w)->subItem(0, sub);
        QCOMPARE(shown, (QStringList{"001", "Nasi Uduk Spesial", "15.000", "1.500.000", "1000",
                                     "12 Makan Siang", "1"}));
        // Subitem 9 is RegAlias and subitem 12 is the remaining stock, which equals the daily
        // stock of 1000 because nothing has been ordered yet.
        QCOMPARE(list(w)->subItem(0, 9), QStringLiteral("tester"));
        QCOMPARE(list(w)->subItem(0, 12), QStringLiteral("1000"));
    }

    // After a new item is saved the list selects it and scrolls to it, below a screenful of
    // older items; the entry fields are cleared for the next one.
    void newItemIsSelectedAndShown() {
        // MariaDB's sequence table gives the numbers 1 to 60; LPAD turns them into codes 001 to
        // 060, so the next code is 061.
        testdb::rootExec("INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_pokok, "
                         "barang_harga_jual, barang_stok_harian, barang_waktu) "
                         "SELECT LPAD(seq, 3, '0'), CONCAT('Menu ', seq), 1000, 2000, 5, 1 "
                         "FROM seq_1_to_60");
        MessageRecorder messages;
        frmSetupBarang w;
        // At this size 61 rows do not fit in the viewport, so showing the new last row requires
        // scrolling.
        w.resize(700, 420);
        w.show();
        common::ReportList *l = list(w);
        QCOMPARE(l->rowCount(), 60);
        enter(w, kValid);
        click(w, "cmdSimpan");

        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        QCOMPARE(l->rowCount(), 61);
        const int row = l->selectedRow();
        QCOMPARE(l->subItem(row, catalogue::MenuCol::Id), QStringLiteral("061"));
        QCOMPARE(l->subItem(row, catalogue::MenuCol::Nama), kValid.nama);
        const QRect shown = l->visualRect(l->model()->index(row, catalogue::MenuCol::Id));
        // The new row lies fully inside the viewport while row 0 lies outside it, which proves the
        // list actually scrolled down to it.
        QVERIFY(l->viewport()->rect().contains(shown));
        QVERIFY(!l->viewport()->rect().contains(
            l->visualRect(l->model()->index(0, catalogue::MenuCol::Id))));
        QCOMPARE(box(w, "txtID")->text(), QString());
        QCOMPARE(box(w, "txtNama")->text(), QString());
        QCOMPARE(box(w, "txtHargaJual")->text(), QStringLiteral("0"));
    }

    void saveFailureKeepsTheWindow() {
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        // The server refuses the row.
        testdb::rootExec("CREATE TRIGGER tst_refuse_item BEFORE INSERT ON data_barang FOR EACH ROW "
                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'barang_waktu ditolak'");
        const auto drop =
            qScopeGuard([] { testdb::rootExec("DROP TRIGGER IF EXISTS tst_refuse_item"); });
        enter(w, {"Es Teh", "2.000", "3.000", "50", "1", "1"});
        click(w, "cmdSimpan");

        QCOMPARE(messages.entries.size(), 1);
        // The message starts with a fixed prefix followed by the server's text, which is why
        // "barang_waktu" from the trigger message must appear in it.
        QVERIFY(messages.lastText().startsWith("Data gagal disimpan!\n"));
        QVERIFY(messages.lastText().contains("barang_waktu"));
        QCOMPARE(itemCount(), 0);
        // txtID is still empty after the failure, so the retry below is an insert and not an
        // update.
        QCOMPARE(box(w, "txtID")->text(), QString());
        QCOMPARE(box(w, "txtNama")->text(), QStringLiteral("Es Teh"));
        QCOMPARE(box(w, "txtHargaJual")->text(), QStringLiteral("3.000"));

        // Once the server takes it, the same window saves it as a new item.
        messages.clear();
        testdb::rootExec("DROP TRIGGER tst_refuse_item");
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        // The failed attempt used up no number: the retry gets 001.
        QCOMPARE(itemCodes(), QStringList{"001"});
    }

    // Another workstation stores the next code between this window's numbering and its insert:
    // its row is still uncommitted when the window numbers, so both pick "003".
    void concurrentNewItemsKeepBothRows() {
        addItem("001");
        addItem("002");
        const QString socket = testdb::socketPath();
        // Socket and schema are read here, on the test thread, before the worker thread starts.
        const QString schema = testdb::cafeDb();
        std::promise<void> inserted;
        std::future<void> insertedFuture = inserted.get_future();
        std::atomic<bool> committed{false};
        // The worker opens its own connection, because a Qt SQL connection may only be used from
        // the thread that created it.
        std::thread other([&] {
            {
                QSqlDatabase c = QSqlDatabase::addDatabase("QMYSQL", "other-workstation");
                c.setUserName("root");
                c.setDatabaseName(schema);
                c.setConnectOptions("UNIX_SOCKET=" + socket);
                if (c.open()) {
                    QSqlQuery q(c);
                    // The row is inserted inside an open transaction, so it exists on the server
                    // but is not committed while the window numbers its item.
                    q.exec("START TRANSACTION");
                    q.exec("INSERT INTO data_barang SET barang_kode = '003', "
                           "barang_nama = 'Dari kasir lain', barang_harga_pokok = 1, "
                           "barang_harga_jual = 2, barang_stok_harian = 3, barang_waktu = 1");
                    // Releases the main thread only after the insert, so the window runs into the
                    // uncommitted 003.
                    inserted.set_value();
                    // Holds the transaction open for 1.5 s; the window's insert has to wait for
                    // it, which the elapsed-time check below measures.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                    committed = q.exec("COMMIT");
                } else {
                    // Releasing the main thread even when the connection fails stops the test from
                    // hanging; committed then stays false and the check below fails.
                    inserted.set_value();
                }
                c.close();
            }
            QSqlDatabase::removeDatabase("other-workstation");
        });
        insertedFuture.wait();

        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        enter(w, {"Mie Ayam", "8.000", "10.000", "15", "1", "1"});
        QElapsedTimer waited;
        waited.start();
        click(w, "cmdSimpan");
        // Measured around the click, this time includes the wait for the other transaction's
        // commit.
        const qint64 ms = waited.elapsed();
        other.join();

        QVERIFY(committed);
        QVERIFY2(ms >= 1000, "the insert never met the other workstation's row");
        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        // Both rows survive: 003 keeps the other workstation's item and the window's item moves to
        // the next free code, 004.
        QCOMPARE(itemCodes(), (QStringList{"001", "002", "003", "004"}));
        QCOMPARE(storedItem("003").value("barang_nama").toString(),
                 QStringLiteral("Dari kasir lain"));
        QCOMPARE(storedItem("004").value("barang_nama").toString(), QStringLiteral("Mie Ayam"));
        QCOMPARE(list(w)->rowCount(), 4);
    }

    // ---- editing ----

    void editLoadsRowAndTakesSelectorStatus() {
        // Stored in slot 12, so loading must carry a two-digit slot code into txtKdWaktu and the
        // combo.
        addItem("005", "Soto", 30, 12);
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        QCOMPARE(list(w)->rowCount(), 1);
        doubleClick(list(w), 0);

        QCOMPARE(box(w, "txtID")->text(), QStringLiteral("005"));
        QCOMPARE(box(w, "txtNama")->text(), QStringLiteral("Soto"));
        // The stored prices come back grouped with dots, the way the entry boxes show typed
        // amounts.
        QCOMPARE(box(w, "txtHargaPokok")->text(), QStringLiteral("10.000"));
        QCOMPARE(box(w, "txtHargaJual")->text(), QStringLiteral("12.000"));
        QCOMPARE(box(w, "txtStokHarian")->text(), QStringLiteral("30"));
        QCOMPARE(box(w, "txtKdWaktu")->text(), QStringLiteral("12")); // a two-digit slot code
        QCOMPARE(child<QComboBox>(w, "cboWaktu")->currentText(),
                 QStringLiteral("12 : Makan Siang"));
        QCOMPARE(box(w, "txtKdStatus")->text(), QStringLiteral("1"));

        box(w, "txtNama")->setText("Soto 'Betawi'");
        box(w, "txtHargaJual")->setText("13500");
        // When editing, the status comes from the selector, so "2" is stored below, unlike a new
        // item, which always gets 1.
        child<QComboBox>(w, "cboStatus")->setCurrentIndex(1);
        click(w, "cmdSimpan");

        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        QCOMPARE(itemCodes(), QStringList{"005"});
        const QVariantMap row = storedItem("005");
        // Apostrophes are stripped on update just as on insert.
        QCOMPARE(row.value("barang_nama").toString(), QStringLiteral("Soto Betawi"));
        QCOMPARE(row.value("barang_harga_jual").toDouble(), 13500.0);
        QCOMPARE(row.value("barang_stok_harian").toString(), QStringLiteral("30"));
        QCOMPARE(row.value("barang_waktu").toString(), QStringLiteral("12"));
        QCOMPARE(row.value("barang_status").toString(), QStringLiteral("2"));
        // The registration alias stays 'seed' from addItem; only the upd_ alias and upd_ date
        // change on an update.
        QCOMPARE(row.value("barang_reg_alias").toString(), QStringLiteral("seed"));
        QCOMPARE(row.value("barang_upd_alias").toString(), QStringLiteral("tester"));
        QVERIFY(!row.value("barang_upd_date").toString().isEmpty());
        // txtID is emptied after the update, so the next save makes a new item.
        QCOMPARE(box(w, "txtID")->text(), QString());
    }

    void doubleClickWithoutRow() {
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        // On an empty list, double-clicking reports "Tidak ada data!".
        doubleClick(list(w), -1);
        QCOMPARE(messages.texts(), QStringList{"Tidak ada data!"});

        addItem("001");
        // DataMenu refills the list, so the new item is shown without reopening the window.
        w.DataMenu();
        messages.clear();
        box(w, "txtNama")->setText("Sedang diketik");
        // Once the list has rows, a double-click that hits no row is silent and leaves the text
        // being typed untouched.
        doubleClick(list(w), -1);
        QCOMPARE(messages.entries.size(), 0);
        QCOMPARE(box(w, "txtNama")->text(), QStringLiteral("Sedang diketik"));
        QCOMPARE(box(w, "txtID")->text(), QString());
    }

    // ---- modes and closing ----

    void modes_data() {
        // An empty view means full editing; "cek" is the view in which the window can only be
        // looked at.
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("editing");
        QTest::newRow("edit") << "" << true;
        QTest::newRow("check") << "cek" << false;
    }

    void modes() {
        QFETCH(QString, view);
        QFETCH(bool, editing);
        addItem("001", "Bakso");
        frmSetupBarang w;
        w.view = view;
        w.show();
        // Save and New are shown only when editing; Exit and Export are shown in both views.
        QCOMPARE(child<QPushButton>(w, "cmdSimpan")->isVisible(), editing);
        QCOMPARE(child<QPushButton>(w, "cmdBaru")->isVisible(), editing);
        QVERIFY(child<QPushButton>(w, "cmdKeluar")->isVisible());
        QPushButton *exportButton = child<QPushButton>(w, "cmdExport");
        QVERIFY(exportButton->isVisible());
        QVERIFY(exportButton->isEnabled());
        // The button's label includes a leading blank.
        QCOMPARE(exportButton->text(), QStringLiteral(" EXPORT"));
        // The progress bar stays hidden until an export runs.
        QVERIFY(!child<QProgressBar>(w, "pb1")->isVisible());
        QCOMPARE(list(w)->rowCount(), 1);
        QCOMPARE(box(w, "txtJumlah")->text(), QStringLiteral("1"));
        // Double-clicking a row still loads its fields in the "cek" view.
        doubleClick(list(w), 0);
        QCOMPARE(box(w, "txtNama")->text(), QStringLiteral("Bakso"));
        click(w, "cmdKeluar");
        QVERIFY(!w.isVisible());
    }

    // The windows show the modules' column tables, and the positions the windows read name the
    // columns they mean.
    void listColumns() {
        using catalogue::MenuCol;
        using catalogue::SlotCol;
        frmSetupBarang items;
        items.show();
        // Each entry is title/width in twips/alignment; column 0 is the zero-wide, hidden first
        // column.
        QCOMPARE(columnTable(list(items)),
                 (QStringList{"0/0/L", "ID/700/C", "Nama/2000/L", "Pokok/1000/R", "Jual/1000/R",
                              "Stok/700/C", "Waktu/1500/L", "Status/800/C", "RegDate/2000/L",
                              "RegAlias/1000/L", "UpdDate/2000/L", "UpdAlias/1000/L",
                              "Sisa Stok/1300/C"}));
        QVERIFY(list(items)->isColumnHidden(0));
        // Pairs each MenuCol position with the title it must land on, so a shifted enum or a
        // shifted table fails here.
        const QList<std::pair<int, QString>> itemPositions{{MenuCol::Id, "ID"},
                                                           {MenuCol::Nama, "Nama"},
                                                           {MenuCol::Pokok, "Pokok"},
                                                           {MenuCol::Jual, "Jual"},
                                                           {MenuCol::Stok, "Stok"},
                                                           {MenuCol::Waktu, "Waktu"},
                                                           {MenuCol::Status, "Status"},
                                                           {MenuCol::RegDate, "RegDate"},
                                                           {MenuCol::RegAlias, "RegAlias"},
                                                           {MenuCol::UpdDate, "UpdDate"},
                                                           {MenuCol::UpdAlias, "UpdAlias"},
                                                           {MenuCol::Sisa, "Sisa Stok"}};
        for (const auto &[position, title] : itemPositions)
            QCOMPARE(list(items)->columnTitle(position), title);
        // The table has one entry more than MenuCol::Count, the hidden column 0, so with 13
        // entries Count must be 12.
        QCOMPARE(int(catalogue::menuColumns().size()), MenuCol::Count + 1);

        frmSetupWaktu slotWindow;
        slotWindow.show();
        // The slot window uses the same layout: a hidden column 0 followed by ID and the
        // description.
        QCOMPARE(columnTable(list(slotWindow)),
                 (QStringList{"0/0/L", "ID/600/C", "Keterangan/3000/L"}));
        QCOMPARE(list(slotWindow)->columnTitle(SlotCol::Id), QStringLiteral("ID"));
        QCOMPARE(list(slotWindow)->columnTitle(SlotCol::Keterangan), QStringLiteral("Keterangan"));
        QCOMPARE(int(catalogue::slotColumns().size()), SlotCol::Count + 1);
    }

    void exportButton() {
        MessageRecorder messages;
        QStringList opened;
        // The opener records the path and reports success through the comma operator, so no
        // spreadsheet program is started.
        common::setSpreadsheetOpener([&](const QString &path) { return opened << path, true; });
        {
            frmSetupBarang w;
            w.show();
            click(w, "cmdExport");
            // With no items the export stops at "Tidak ada data!" and opens nothing.
            QCOMPARE(messages.texts(), QStringList{"Tidak ada data!"});
            QVERIFY(opened.isEmpty());
        }
        addItem("001", "Nasi Kuning");
        frmSetupBarang w;
        w.show();
        messages.clear();
        click(w, "cmdExport");
        // Reset before any check can end the test, because the lambda refers to the local list
        // opened, which dies when the test returns.
        common::setSpreadsheetOpener({});
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(opened.size(), 1);
        // The file name starts with the fixed report title and ends in .xlsx; the path is printed
        // if the check fails.
        QVERIFY2(QFileInfo(opened[0]).fileName().startsWith("SETUP MENU CAFE ") &&
                     opened[0].endsWith(".xlsx"),
                 qPrintable(opened[0]));
        // The test removes the generated file itself, so repeated runs leave nothing behind.
        QVERIFY(QFile::remove(opened[0]));
        QVERIFY(child<QProgressBar>(w, "pb1")->isHidden());
    }

    void escapeCloses_data() {
        QTest::addColumn<bool>("catalogue");
        QTest::newRow("catalogue") << true;
        QTest::newRow("time slots") << false;
    }

    void escapeCloses() {
        QFETCH(bool, catalogue);
        // Both windows are QDialog subclasses, so one pointer serves either row.
        std::unique_ptr<QDialog> w;
        if (catalogue)
            w = std::make_unique<frmSetupBarang>();
        else
            w = std::make_unique<frmSetupWaktu>();
        w->show();
        QVERIFY(w->isVisible());
        // Escape is sent to the dialog itself and must hide it.
        QTest::keyClick(w.get(), Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // ---- remaining stock ----

    // The list takes the slot names and today's sold quantities of all items in one read; each
    // row must show what GetWaktu and GetBarangSisa give for its item: only today's active lines
    // of today's active orders count, whatever other days and cancellations hold.
    void remainingStockIsTheServerFunctions() {
        using catalogue::MenuCol;
        // Stored out of code order: the list reads them by code all the same. 004's slot was
        // removed.
        addItem("003", "Roti", 5, 12);
        addItem("001", "Nasi Kuning", 10);
        addItem("005", "Es Jeruk", 3);
        addItem("002", "Teh Manis", 40);
        // Slot 9 was never seeded, so this item's Waktu cell is empty while the others show a code
        // and a name.
        addItem("004", "Kerupuk", 7, 9);
        frmSetupBarang w;
        w.show();
        QStringList codes, stock, waktu, slotNames;
        // Each row's slot text is compared with the server function GetWaktu for that row's own
        // code, so the list and the function must agree row by row.
        for (int row = 0; row < list(w)->rowCount(); ++row) {
            codes << list(w)->subItem(row, MenuCol::Id);
            stock << list(w)->subItem(row, MenuCol::Sisa);
            waktu << list(w)->subItem(row, MenuCol::Waktu);
            slotNames << testdb::value("SELECT CONCAT(barang_waktu, ' ', GetWaktu(barang_waktu)) "
                                       "FROM data_barang WHERE barang_kode = ?",
                                       {codes.last()});
        }
        QCOMPARE(codes, (QStringList{"001", "002", "003", "004", "005"}));
        // Nothing has been ordered yet, so each item's remaining stock equals its daily stock.
        QCOMPARE(stock, (QStringList{"10", "40", "5", "7", "3"})); // nothing sold yet
        QCOMPARE(waktu, slotNames);
        QCOMPARE(waktu, (QStringList{"1 Pagi", "1 Pagi", "12 Makan Siang", "", "1 Pagi"}));

        // order: day offset, order status, then item/quantity/line status
        const QStringList orders{
            "0 1 001/3/1 002/1/1 001/2/9", // a cancelled line
            "0 1 001/1/1 005/5/1",         // more than the day's stock of 005
            "0 9 001/4/1 003/2/1",         // a cancelled order
            "-1 1 002/10/1 003/1/1",       // yesterday
            "1 1 003/1/1",                 // tomorrow
        };
        for (int n = 0; n < orders.size(); ++n) {
            const QStringList parts = orders[n].split(' ');
            const QString code = QStringLiteral("ODR-T%1").arg(n);
            // Dates are CURDATE() shifted by the given number of days, so the rows fall on
            // yesterday, today and tomorrow whenever the test runs.
            db::exec("INSERT INTO data_barang_order SET order_kode = ?, "
                     "order_tanggal = CURDATE() + INTERVAL ? DAY, order_status = ?",
                     {code, parts[0].toInt(), parts[1].toInt()}, testdb::root());
            // Each line field reads item/quantity/status; status 1 is an active line, 9 a
            // cancelled one.
            for (const QString &line : parts.mid(2)) {
                const QStringList f = line.split('/');
                db::exec("INSERT INTO data_barang_order_list SET list_order = ?, list_barang = ?, "
                         "list_qty = ?, list_status = ?",
                         {code, f[0], f[1].toInt(), f[2].toInt()}, testdb::root());
            }
        }
        w.DataMenu();
        QStringList shown, function;
        for (int row = 0; row < list(w)->rowCount(); ++row) {
            const QString code = list(w)->subItem(row, MenuCol::Id);
            shown << list(w)->subItem(row, MenuCol::Sisa);
            // The expected value comes from the server function GetBarangSisa, not from a count
            // made in the test.
            function << testdb::value("SELECT GetBarangSisa(?)", {code});
        }
        QCOMPARE(shown, function);
        // 001: 10 minus today's active 3 and 1 is 6, since the cancelled line and the cancelled
        // order do not count. 002: 40 minus 1 is 39, since yesterday's 10 is ignored. 003 and 004
        // sell nothing today. 005: 3 minus 5 is -2, which is shown without being clipped at zero.
        QCOMPARE(shown, (QStringList{"6", "39", "5", "7", "-2"}));
        // The Stok column still shows the daily stock of 10; only the remaining-stock column
        // reflects the orders.
        QCOMPARE(list(w)->subItem(0, MenuCol::Stok), QStringLiteral("10")); // the daily stock
    }

    // ---- time slots ----

    void slotAddedWithDatabaseCode() {
        MessageRecorder messages;
        frmSetupWaktu w;
        w.show();
        // The seeded slots 1 and 12 fill the list, and txtJumlah shows the row count.
        QCOMPARE(list(w)->rowCount(), 2);
        QCOMPARE(box(w, "txtJumlah")->text(), QStringLiteral("2"));
        // Slot names keep their apostrophes, unlike item names.
        box(w, "txtKeterangan")->setText("Makan 'Malam'");
        click(w, "cmdSimpan");

        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Information);
        const QList<QStringList> stored = testdb::rows(
            "SELECT waktu_id, waktu_reg_alias, waktu_reg_date IS NOT NULL FROM set_waktu "
            "WHERE waktu_nama = ?",
            {"Makan 'Malam'"});
        QCOMPARE(stored.size(), 1);
        const QString id = stored.first().at(0);
        // The code is assigned by the database, not typed, and comes out above 12, the highest
        // seeded code.
        QVERIFY(id.toInt() > 12);
        // The alias and a non-null registration date are checked as one list: the server returns
        // "1" for a true IS NOT NULL.
        QCOMPARE(stored.first().mid(1), (QStringList{"tester", "1"}));
        QCOMPARE(box(w, "txtID")->text(), QString());
        QCOMPARE(box(w, "txtKeterangan")->text(), QString());
        QCOMPARE(list(w)->rowCount(), 3);
        // The new slot appears as the third row, after codes 1 and 12.
        QCOMPARE(list(w)->subItem(2, 1), id);
        QCOMPARE(list(w)->subItem(2, 2), QStringLiteral("Makan 'Malam'"));
        QCOMPARE(box(w, "txtJumlah")->text(), QStringLiteral("3"));
    }

    void slotNameRequired_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        // Blanks alone count as an empty name, the same as no text at all.
        QTest::newRow("blanks") << "   ";
    }

    void slotNameRequired() {
        QFETCH(QString, name);
        MessageRecorder messages;
        frmSetupWaktu w;
        w.show();
        box(w, "txtKeterangan")->setText(name);
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{"Keterangan belum diisi!"});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Exclamation);
        QCOMPARE(w.focusWidget(), box(w, "txtKeterangan"));
        // Nothing reached the table: it still holds the two seeded slots.
        QCOMPARE(testdb::value("SELECT COUNT(*) FROM set_waktu"), QStringLiteral("2"));
    }

    void slotSaveFailureKeepsTheName() {
        MessageRecorder messages;
        frmSetupWaktu w;
        w.show();
        box(w, "txtKeterangan")->setText("Sahur");
        // Closing the session connection makes the save fail without touching the table itself.
        db::closeSessionConnection();
        click(w, "cmdSimpan");
        const QStringList shown = messages.texts();
        // Reopened before any check can end the test, so later tests still find the session open.
        QVERIFY(testdb::openSession());

        QCOMPARE(shown.size(), 1);
        QVERIFY(shown.first().startsWith("Data gagal disimpan!\n"));
        // The failure message carries more than the fixed prefix, namely the error reported by the
        // database driver.
        QVERIFY(shown.first().size() > QStringLiteral("Data gagal disimpan!\n").size());
        QCOMPARE(box(w, "txtKeterangan")->text(), QStringLiteral("Sahur"));
        QCOMPARE(list(w)->rowCount(), 2);
        QCOMPARE(testdb::value("SELECT COUNT(*) FROM set_waktu"), QStringLiteral("2"));
    }

    void slotDoubleClick() {
        frmSetupWaktu w;
        w.show();
        // A double-click below the rows loads nothing into the fields.
        doubleClick(list(w), -1);
        QCOMPARE(box(w, "txtID")->text(), QString());
        QCOMPARE(box(w, "txtKeterangan")->text(), QString());
        // Row 1 holds slot 12, since the list shows code 1 first.
        doubleClick(list(w), 1);
        QCOMPARE(box(w, "txtID")->text(), QStringLiteral("12"));
        QCOMPARE(box(w, "txtKeterangan")->text(), QStringLiteral("Makan Siang"));
        // New empties both fields, so the next save adds a slot instead of renaming 12.
        click(w, "cmdBaru");
        QCOMPARE(box(w, "txtID")->text(), QString());
        QCOMPARE(box(w, "txtKeterangan")->text(), QString());
        click(w, "cmdKeluar");
        QVERIFY(!w.isVisible());
    }

    void renamedSlotShowsInCatalogue() {
        addItem("001", "Nasi Rames", 10, 12);
        addItem("002", "Roti", 10, 1);
        MessageRecorder messages;
        {
            // The slot window is closed at the end of this block, before the catalogue opens and
            // reads the slot names.
            frmSetupWaktu slotWindow;
            slotWindow.show();
            doubleClick(list(slotWindow), 1);
            QCOMPARE(box(slotWindow, "txtID")->text(), QStringLiteral("12"));
            box(slotWindow, "txtKeterangan")->setText("Siang Hari");
            // Saving while txtID holds 12 renames that slot in place: the list still has two rows.
            click(slotWindow, "cmdSimpan");
            QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
            QCOMPARE(list(slotWindow)->rowCount(), 2);
            QCOMPARE(list(slotWindow)->subItem(1, 2), QStringLiteral("Siang Hari"));
        }
        frmSetupBarang w;
        w.show();
        // The catalogue shows each item's slot by its current name, so item 001 in slot 12 now
        // reads "Siang Hari", while slot 1 is unchanged.
        QCOMPARE(list(w)->subItem(0, 6), QStringLiteral("12 Siang Hari"));
        QCOMPARE(list(w)->subItem(1, 6), QStringLiteral("1 Pagi"));
        // The slot selector is also built from the renamed slot, with a colon between code and
        // name.
        QCOMPARE(child<QComboBox>(w, "cboWaktu")->itemText(1), QStringLiteral("12 : Siang Hari"));
    }

    // ---- plain rules ----

    void slotCodeOfWaktu_data() {
        // A Waktu list text and the slot code expected to be taken from it.
        QTest::addColumn<QString>("waktu");
        QTest::addColumn<QString>("code");
        QTest::newRow("one character") << "1 Pagi"
                                       << "1";
        QTest::newRow("two characters") << "12 Makan Siang"
                                        << "12";
        // The code is the text before the first blank, even when no name follows it.
        QTest::newRow("name missing") << "7 "
                                      << "7";
        QTest::newRow("empty") << ""
                               << "";
    }

    void slotCodeOfWaktu() {
        QFETCH(QString, waktu);
        QFETCH(QString, code);
        // Calls the catalogue function directly, with no window or database involved.
        QCOMPARE(catalogue::slotCodeOfWaktu(waktu), code);
    }
};

// QTEST_MAIN builds the application object that widgets need; the moc include is required because
// this Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
