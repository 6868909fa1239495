/*
 * Tests how the item setup window (frmSetupBarang) and the time-slot setup window (frmSetupWaktu)
 * save when the reply to a COMMIT is lost, and when two windows edit the same row. Before each
 * test, seed() resets the tables. Helpers type into the windows' boxes, double-click list rows and
 * click SIMPAN, while MessageRecorder captures the message boxes shown. Tables are read back as
 * root and compared as "|"-joined rows. lostCommitReply switches the session to a LossyRelay after
 * the form is filled, and cleanup reopens the direct session before dropping the relay. Two
 * data-driven tests call catalogue::addSlot and catalogue::newMenuItemStored directly to check
 * which stored rows count as the window's own.
 */
#include "catalogue/frmSetupBarang.h"
#include "catalogue/frmSetupWaktu.h"
#include "catalogue/menuitem.h"
#include "catalogue/timeslot.h"
#include "common/amount.h"
#include "common/reportlist.h"
#include "core/session.h"
#include "db/gateway.h"
#include "db/sql.h"
#include "support/lossyrelay.h"
#include "support/testdb.h"
#include "support/testwidgets.h"

#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// The exact text the windows show when a save is refused because the row changed after it was
// loaded. It is compared whole against the recorded messages.
const QString kChanged =
    QStringLiteral("Data telah diubah oleh pengguna lain, silakan muat ulang!");

// Every test starts with no items, the two status codes of group '02', and slots 1 and 12. The
// slots have no alias, so slotRows lists them as "1|Pagi|".
void seed() {
    testdb::truncate({"data_barang", "set_waktu", "kode_komponen", "data_barang_order",
                      "data_barang_order_list"});
    testdb::rootScript("INSERT INTO kode_komponen (combo_komponen, combo_kode, combo_text) VALUES "
                       "('02', '1', 'Aktif'), ('02', '2', 'Tidak Aktif');\n"
                       "INSERT INTO set_waktu (waktu_id, waktu_nama) VALUES "
                       "(1, 'Pagi'), (12, 'Makan Siang')");
}

// Rows of a root query, each joined with "|".
QStringList joined(const QString &sql) {
    QStringList out;
    // A NULL column arrives as an empty field, which is why the expected rows end in "|" where no
    // alias was stored.
    for (const QStringList &row : testdb::rows(sql))
        out << row.join(QLatin1Char('|'));
    return out;
}

// Whole rupiah: the prices as the window writes them.
QStringList items() {
    // ROUND makes a stored price compare as a whole number, e.g. 13000 rather than a decimal form.
    return joined("SELECT barang_kode, barang_nama, ROUND(barang_harga_jual), barang_reg_alias "
                  "FROM data_barang ORDER BY barang_kode");
}

QStringList slotRows() {
    return joined("SELECT waktu_id, waktu_nama, waktu_reg_alias FROM set_waktu ORDER BY waktu_id");
}

// Both windows name their list "ListView1", so edit works on either window.
common::ReportList *list(QWidget &w) {
    return child<common::ReportList>(w, "ListView1");
}

// Loads the list row holding code into the entry fields, as a double-click does.
void edit(QWidget &w, const QString &code) {
    common::ReportList *l = list(w);
    for (int row = 0; row < l->rowCount(); ++row) {
        if (l->subItem(row, 1) == code) {
            l->selectRow(row);
            // Double-clicking the centre of the code cell lets the window's own handler load the
            // row, just as a user's double-click would.
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {},
                               l->visualRect(l->model()->index(row, 1)).center());
            return;
        }
    }
    // QFAIL only returns from this helper, so the calling test records a failure and then goes on.
    QFAIL("row not listed");
}

// Amounts are typed with "." as the thousands separator, matching the Indonesian locale set in
// initTestCase. These values are the ones storedItemIsTheOneSent compares: cost 8000, price 10000,
// stock 15, slot 1, status 1. The code is left to the window; with item 005 seeded, the stored row
// is expected as 006.
void enterNew(frmSetupBarang &w) {
    box(w, "txtNama")->setText("Mie Ayam");
    box(w, "txtHargaPokok")->setText("8.000");
    box(w, "txtHargaJual")->setText("10.000");
    box(w, "txtStokHarian")->setText("15");
    box(w, "txtKdWaktu")->setText("1");
    box(w, "txtKdStatus")->setText("1");
}

} // namespace

// Qt Test runs each private slot as a test, calling init before and cleanup after each one.
class TestCatalogueSafe : public QObject {
    Q_OBJECT

    std::unique_ptr<LossyRelay> relay_;

    // From here on the session goes through a relay that loses the reply to the next COMMIT.
    void throughRelay(bool askable) {
        // The relay forwards to the test database's port and uses LossyRelay::isCommit to pick the
        // COMMIT whose reply it drops.
        relay_ = std::make_unique<LossyRelay>(testdb::port(), &LossyRelay::isCommit);
        // When the server must not be askable, the relay refuses new connections after the cut, so
        // the window cannot look up the outcome at once.
        if (!askable)
            relay_->refuseAfterCut();
        // The relay must exist before this call, since its local port becomes the session's
        // server.
        db::setServer(QStringLiteral("127.0.0.1"), QString::number(relay_->port()));
        QVERIFY(db::OpenSessionConnection());
    }

private slots:
    // The Indonesian locale makes "13.000" read as thirteen thousand. The alias "tester" is what
    // new rows are expected to carry as their registering user.
    void initTestCase() {
        QVERIFY(testdb::openSession());
        common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        core::CurrentUser().alias = QStringLiteral("tester");
    }

    // Seeding before every test keeps rows written by one test from affecting the next.
    void init() { seed(); }

    void cleanup() {
        // The session is pointed back at the test database before the relay it may be using is
        // destroyed.
        QVERIFY(testdb::openSession());
        relay_.reset();
    }

    // ---- writes whose COMMIT reply is lost ----

    // Each write's COMMIT reaches the server and its reply is lost. When the server can be
    // asked at once, the write is looked up and reported saved. When it cannot, the save is
    // reported failed; the next SIMPAN looks the write up first and does not store it again.
    void lostCommitReply_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("askable");
        QTest::addColumn<QStringList>("stored"); // the table afterwards
        // The seeded item 005 keeps alias 'seed', and the new item takes code 006 with alias
        // 'tester'. The new slot is expected as 13, after the seeded 12.
        const QStringList item{"005|Soto|12000|seed", "006|Mie Ayam|10000|tester"};
        const QStringList changedItem{"005|Soto|13000|seed"};
        const QStringList slot{"1|Pagi|", "12|Makan Siang|", "13|Sore|tester"};
        const QStringList renamedSlot{"1|Pagi|", "12|Siang|"};
        // Each of the four writes runs once with the server askable and once without, giving eight
        // rows.
        for (const bool askable : {true, false}) {
            const char *how = askable ? "looked up" : "unknown, saved again";
            QTest::addRow("new item, %s", how) << "new item" << askable << item;
            QTest::addRow("changed item, %s", how) << "changed item" << askable << changedItem;
            QTest::addRow("new slot, %s", how) << "new slot" << askable << slot;
            QTest::addRow("changed slot, %s", how) << "changed slot" << askable << renamedSlot;
        }
    }

    void lostCommitReply() {
        QFETCH(QString, write);
        QFETCH(bool, askable);
        QFETCH(QStringList, stored);
        // Item 005 sits in slot 12, so both item writes have an existing row beside the one they
        // write.
        testdb::rootExec("INSERT INTO data_barang SET barang_kode = '005', barang_nama = 'Soto', "
                         "barang_harga_pokok = 10000, barang_harga_jual = 12000, "
                         "barang_stok_harian = 30, barang_waktu = 12, barang_status = '1', "
                         "barang_reg_alias = 'seed'");
        const bool isItem = write.endsWith("item");
        std::unique_ptr<QDialog> w;
        if (isItem)
            w = std::make_unique<frmSetupBarang>();
        else
            w = std::make_unique<frmSetupWaktu>();
        w->show();
        if (write == "new item") {
            // The static_cast holds because isItem created an frmSetupBarang.
            enterNew(static_cast<frmSetupBarang &>(*w));
        } else if (write == "changed item") {
            edit(*w, "005");
            box(*w, "txtHargaJual")->setText("13.000");
        } else if (write == "new slot") {
            box(*w, "txtKeterangan")->setText("Sore");
        } else {
            edit(*w, "12");
            box(*w, "txtKeterangan")->setText("Siang");
        }
        const auto table = [isItem] { return isItem ? items() : slotRows(); };
        // The relay is set up only after the form is filled and loaded, so the only traffic
        // through it is this SIMPAN, and the lost reply is the save's COMMIT.
        throughRelay(askable);
        MessageRecorder messages;
        click(*w, "cmdSimpan");
        // This confirms that a COMMIT reply really was dropped, so the test is not passing on an
        // ordinary save.
        QVERIFY(relay_->cutDone());
        if (!askable) {
            // With the server unreachable, the window reports a failure even though the write is
            // already stored.
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Data gagal disimpan!\n") +
                                                   db::kConnectionMessage});
            QCOMPARE(messages.entries.first().icon, msg::Icon::Exclamation);
            QCOMPARE(table(), stored); // the COMMIT did reach the server
            // Refusal is lifted and SIMPAN is pressed again; that save must find the earlier write
            // instead of storing a second copy.
            relay_->setRefusing(false);
            messages.clear();
            click(*w, "cmdSimpan");
        }
        // In the askable case this is the first click's message: the lost reply was looked up at
        // once.
        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Information);
        QCOMPARE(table(), stored);
        // Cleared for the next save.
        QCOMPARE(box(*w, "txtID")->text(), QString());
    }

    // A new slot's code is the server's: a lost reply is looked up among the slots of that name
    // and alias registered since the attempt began. The lookup runs first when an earlier
    // attempt ended unknown; a slot found is not added again.
    void storedSlotIsTheOneSent_data() {
        QTest::addColumn<QString>("row"); // name, alias, registered
        QTest::addColumn<bool>("own");
        // The attempt starts at 10:00:00. A row with the same name and alias registered at or
        // after that time counts as sent; an earlier time, another alias, a NULL alias or a name
        // in a different case does not.
        QTest::newRow("same name and alias, since the attempt")
            << "'Sore', 'tester', '2030-01-01 10:00:00'" << true;
        QTest::newRow("registered later") << "'Sore', 'tester', '2030-01-01 10:00:05'" << true;
        QTest::newRow("before the attempt began")
            << "'Sore', 'tester', '2030-01-01 09:59:59'" << false;
        QTest::newRow("other user") << "'Sore', 'kasir2', '2030-01-01 10:00:00'" << false;
        QTest::newRow("no user") << "'Sore', NULL, '2030-01-01 10:00:00'" << false;
        QTest::newRow("name differs in case") << "'SORE', 'tester', '2030-01-01 10:00:00'" << false;
    }

    void storedSlotIsTheOneSent() {
        QFETCH(QString, row);
        QFETCH(bool, own);
        // No id is given, so the server numbers the row, e.g. 13 after the seeded 12.
        testdb::rootExec("INSERT INTO set_waktu (waktu_nama, waktu_reg_alias, waktu_reg_date) "
                         "VALUES (" +
                         row + ")");
        const catalogue::NewSlotSave save =
            catalogue::addSlot("Sore", "tester", QStringLiteral("2030-01-01 10:00:00"));
        QVERIFY(save.outcome.stored());
        // Two seeded slots plus the inserted row make 3. A fourth row means addSlot stored its own
        // slot because it did not count the inserted one as its write.
        QCOMPARE(testdb::value("SELECT COUNT(*) FROM set_waktu").toInt(), own ? 3 : 4);
    }

    // Item codes are numbered, so another workstation may hold the code tried: only a row with
    // the values this window sent is its own.
    void storedItemIsTheOneSent_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("own");
        // Each row changes one column of the stored item 004. Only the status change still leaves
        // it counted as the window's own.
        QTest::newRow("same values") << "" << true;
        QTest::newRow("other name") << "barang_nama = 'Mie Goreng'" << false;
        QTest::newRow("name differs in case") << "barang_nama = 'MIE AYAM'" << false;
        QTest::newRow("other cost price") << "barang_harga_pokok = 8001" << false;
        QTest::newRow("other price") << "barang_harga_jual = 10000.5" << false;
        QTest::newRow("other stock") << "barang_stok_harian = 16" << false;
        QTest::newRow("other slot") << "barang_waktu = 12" << false;
        QTest::newRow("no slot") << "barang_waktu = NULL" << false;
        QTest::newRow("other workstation's user") << "barang_reg_alias = 'kasir2'" << false;
        QTest::newRow("status not compared") << "barang_status = '2'" << true;
    }

    void storedItemIsTheOneSent() {
        QFETCH(QString, change);
        QFETCH(bool, own);
        testdb::rootExec("INSERT INTO data_barang SET barang_kode = '004', "
                         "barang_nama = 'Mie Ayam', barang_harga_pokok = 8000, "
                         "barang_harga_jual = 10000, barang_stok_harian = 15, barang_waktu = 1, "
                         "barang_status = '1', barang_reg_alias = 'tester'");
        if (!change.isEmpty())
            testdb::rootExec("UPDATE data_barang SET " + change);
        catalogue::MenuItemValues v;
        v.nama = "Mie Ayam";
        v.hargaPokok = 8000;
        v.hargaJual = 10000;
        v.stokHarian = 15;
        v.waktu = "1";
        v.status = "1";
        QCOMPARE(catalogue::newMenuItemStored("004", v, "tester"), own);
        // No row holds code 005, so a lookup there is never a match.
        QVERIFY(!catalogue::newMenuItemStored("005", v, "tester"));
    }

    // ---- two administrators editing the same row ----

    void secondEditOfAnItemIsRefused() {
        testdb::rootExec("INSERT INTO data_barang SET barang_kode = '005', barang_nama = 'Soto', "
                         "barang_harga_pokok = 10000, barang_harga_jual = 12000, "
                         "barang_stok_harian = 30, barang_waktu = 12, barang_status = '1', "
                         "barang_reg_alias = 'seed'");
        MessageRecorder messages;
        // Both windows load item 005 before either one saves, so the second window's copy becomes
        // stale.
        frmSetupBarang first, second;
        first.show();
        second.show();
        edit(first, "005");
        edit(second, "005");

        box(first, "txtHargaJual")->setText("13.000");
        click(first, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});

        messages.clear();
        box(second, "txtNama")->setText("Soto Betawi");
        click(second, "cmdSimpan");
        // The stale save is refused, and the table keeps the first window's price.
        QCOMPARE(messages.texts(), QStringList{kChanged});
        QCOMPARE(messages.entries[0].icon, msg::Icon::Exclamation);
        QCOMPARE(items(), QStringList{"005|Soto|13000|seed"});
        // The window shows the row as it is now, ready to be edited again.
        QCOMPARE(box(second, "txtID")->text(), QStringLiteral("005"));
        QCOMPARE(box(second, "txtNama")->text(), QStringLiteral("Soto"));
        QCOMPARE(box(second, "txtHargaJual")->text(), QStringLiteral("13.000"));

        messages.clear();
        // After the reload the same edit is no longer stale, so it saves.
        box(second, "txtNama")->setText("Soto Betawi");
        click(second, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        QCOMPARE(items(), QStringList{"005|Soto Betawi|13000|seed"});
    }

    // Saving what the row already holds, twice within one second, is no conflict.
    void unchangedSaveIsNoConflict() {
        // The row looks as if this user had just saved it, with upd_alias tester and upd_date
        // NOW(). This lets both saves land within the same second as that stamp.
        testdb::rootExec("INSERT INTO data_barang SET barang_kode = '005', barang_nama = 'Soto', "
                         "barang_harga_pokok = 10000, barang_harga_jual = 12000, "
                         "barang_stok_harian = 30, barang_waktu = 12, barang_status = '1', "
                         "barang_upd_alias = 'tester', barang_upd_date = NOW()");
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        for (int i = 0; i < 2; ++i) {
            edit(w, "005");
            click(w, "cmdSimpan");
        }
        QCOMPARE(messages.texts(), (QStringList{"Data telah disimpan", "Data telah disimpan"}));
    }

    void removedItemIsAConflict() {
        testdb::rootExec("INSERT INTO data_barang SET barang_kode = '005', barang_nama = 'Soto', "
                         "barang_harga_pokok = 10000, barang_harga_jual = 12000, "
                         "barang_stok_harian = 30, barang_waktu = 1");
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        edit(w, "005");
        // The row is deleted between loading and saving, so the save finds nothing to update.
        testdb::rootExec("DELETE FROM data_barang");
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{kChanged});
        // The refused save does not put the deleted row back, and the fields are cleared.
        QCOMPARE(items(), QStringList{});
        QCOMPARE(box(w, "txtID")->text(), QString());
    }

    // An item whose slot was removed lists no slot; its edit is not refused for that.
    void itemOfARemovedSlotCanBeEdited() {
        // Slot 7 does not exist in set_waktu, so the slot field loads empty.
        testdb::rootExec("INSERT INTO data_barang SET barang_kode = '005', barang_nama = 'Soto', "
                         "barang_harga_pokok = 10000, barang_harga_jual = 12000, "
                         "barang_stok_harian = 30, barang_waktu = 7, barang_status = '1'");
        MessageRecorder messages;
        frmSetupBarang w;
        w.show();
        edit(w, "005");
        QCOMPARE(box(w, "txtKdWaktu")->text(), QString());
        // A valid slot is entered before saving.
        box(w, "txtKdWaktu")->setText("1");
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
    }

    void secondRenameOfASlotIsRefused() {
        MessageRecorder messages;
        frmSetupWaktu first, second;
        first.show();
        second.show();
        edit(first, "12");
        edit(second, "12");

        box(first, "txtKeterangan")->setText("Siang");
        click(first, "cmdSimpan");
        box(second, "txtKeterangan")->setText("Makan Siang Besar");
        click(second, "cmdSimpan");
        QCOMPARE(messages.texts(), (QStringList{"Data telah disimpan", kChanged}));
        QCOMPARE(catalogue::slotName("12"), std::optional<QString>("Siang"));
        // The refused window reloads slot 12 as it now stands, with the name "Siang".
        QCOMPARE(box(second, "txtID")->text(), QStringLiteral("12"));
        QCOMPARE(box(second, "txtKeterangan")->text(), QStringLiteral("Siang"));

        // Saved again unchanged: no conflict.
        messages.clear();
        // The window now holds the current row, so saving it unchanged is accepted.
        click(second, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        QCOMPARE(catalogue::slotName("12"), std::optional<QString>("Siang"));
    }
};

// QTEST_MAIN supplies main, which creates the QApplication the widgets need. The .moc include adds
// the meta-object for a QObject class declared in a .cpp file.
QTEST_MAIN(TestCatalogueSafe)
#include "tst_catalogue_safe.moc"
