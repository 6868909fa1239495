/*
 * GUI and helper tests for the general cafe sale window frmCafeTransUmum, its order-line viewer
 * frmCafeTransUmumList, and the sales functions for receipts and the item selector. init reseeds
 * the tables before every test, clears the recording printer and pins the clock to the server's
 * time. Each test then drives a window by its named children and checks three things: the widgets,
 * the rows the database now holds, and the jobs the printer recorded. A MessageRecorder captures
 * each message box's text, icon and title and answers from its queue. onNextModal handles dialogs
 * the window opens.
 */
#include "catalogue/frmSetupBarang.h"
#include "common/amount.h"
#include "common/nextkey.h"
#include "common/selectors.h"
#include "common/uirules.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"
#include "sales/cart.h"
#include "sales/frmCafeTransUmum.h"
#include "sales/frmCafeTransUmumList.h"
#include "sales/orderrecord.h"
#include "sales/receipt.h"
#include "sales/salesdata.h"
#include "salesfixture.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include "common/reportlist.h"

#include <memory>

using common::ReportList;

namespace {

// Fills the entry fields and presses INSERT.
void addItem(QWidget *w, const QString &buyer, const QString &code, const QString &qty) {
    // Fields are set in entry order, and the quantity is set last. cmdInsert runs the window's
    // checks on exactly these values.
    box(w, "txtPembeli")->setText(buyer);
    common::SelectComboByCode(code, child<QComboBox>(w, "cboBarang"));
    box(w, "txtJumlah")->setText(qty);
    click(w, "cmdInsert");
}

// Reads columns 1 to 5 of a cart row: code, name, price, quantity and amount, in the form the
// comparisons below use. Column 0 is not read.
QStringList cartRow(QWidget *w, int row) {
    const auto *list = child<ReportList>(w, "ListView1");
    QStringList subs;
    for (int sub = 1; sub <= 5; ++sub)
        subs << list->subItem(row, sub);
    return subs;
}

// A key where the system delivers it: to an open drop-down list, else to the focused widget.
void press(Qt::Key key) {
    // An open drop-down list takes the key before the focused widget, as it would from a real
    // keyboard. A missing target fails the test here instead of sending the key nowhere.
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key);
}

// The target is looked up again for each character. If a drop-down opens or focus moves partway
// through, the remaining characters reach the new target.
void type(const QString &text) {
    for (const QChar c : text) {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        QTest::keyClicks(target, QString(c));
    }
}

// Gives an empty name when nothing has focus, so the comparisons fail instead of dereferencing
// null.
QString focusName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Keeps only the texts, so a test can check whether one message is among them and print them all
// when it is not.
QStringList texts(const QList<MessageRecorder::Entry> &entries) {
    QStringList out;
    for (const auto &e : entries)
        out << e.text;
    return out;
}

} // namespace

// Each test builds its own window. The members below live across tests, and init resets them.
class TestSales : public QObject {
    Q_OBJECT

    RecordingPrinter printer_;
    // Database time read after seeding. Expected order codes, dates and receipt times are all
    // derived from it.
    QDateTime serverNow_;
    // Holds the clock pinned for one test. insertChecks and loadShowsBothDates move it with set(),
    // and cleanup drops it so the pin never outlives its test.
    std::unique_ptr<ClockPin> clock_;

private slots:
    void initTestCase() {
        // If this fails, QtTest runs none of the tests, since every one of them needs the session.
        QVERIFY(testdb::openSession());
        common::installUiRules();
        // Amounts format with Indonesian grouping. This gives the '15.000' and '1.250.000' texts
        // compared throughout.
        common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        // This alias is the one checked in order_reg_alias, list_reg_alias and on the printed
        // receipts.
        core::CurrentUser().alias = QStringLiteral("kasir");
        // Receipts go to printer_. Its jobs list shows what was printed, and its works flag lets a
        // test make opening fail.
        sales::setRawPrinter(&printer_);
    }

    // Unhooks printer_ so no pointer to it stays set after the run.
    void cleanupTestCase() { sales::setRawPrinter(nullptr); }

    void init() {
        // Every test starts from the same tables, so rows inserted by one test never reach the
        // next.
        salesfx::seed();
        printer_.jobs.clear();
        // A test that turned printing off leaves later tests with a working printer again.
        printer_.works = true;
        // Read after seeding, so each test compares against the server time of its own start.
        serverNow_ = salesfx::serverNow();
        // The workstation clock starts equal to the server's, so the date check passes unless a
        // test moves it.
        clock_ = std::make_unique<ClockPin>(serverNow_);
    }

    // Drops the pin so the next test starts from its own server time.
    void cleanup() { clock_.reset(); }

    void quantity_data() {
        // typed goes into txtJumlah for item B01 at 15.000. accepted is INSERT's answer, and
        // amount is the line amount shown when it is accepted.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("amount");
        QTest::newRow("two") << "2" << true << "30.000";
        QTest::newRow("zero passes with amount 0") << "0" << true << "0";
        // Blanks are trimmed, and the cart then shows '3'. That is why quantity() compares with
        // typed.trimmed().
        QTest::newRow("blanks around") << " 3 " << true << "45.000";
        QTest::newRow("negative") << "-1" << false << "";
        QTest::newRow("letters") << "abc" << false << "";
        QTest::newRow("number then letters") << "2a" << false << "";
        QTest::newRow("decimal point") << "1.5" << false << "";
        QTest::newRow("decimal comma") << "1,5" << false << "";
        QTest::newRow("empty") << "" << false << "";
        // Ten digits are refused with the same message as a malformed quantity.
        QTest::newRow("past the stored range") << "9999999999" << false << "";
        // 666666666 × 15.000 = 9.999.999.990.000 fits the money columns. 666666667 × 15.000 =
        // 10.000.000.005.000 has 14 integer digits and is refused.
        QTest::newRow("amount the money columns just hold")
            << "666666666" << true << "9.999.999.990.000";
        QTest::newRow("amount past the money columns") << "666666667" << false << "";
    }

    void quantity() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, amount);
        // Records each message box in place of showing it.
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B01"), typed);
        auto *list = child<ReportList>(&w, "ListView1");
        // When accepted, the quantity box resets to 1 for the next item. When refused, the typed
        // text stays and focus goes back to txtJumlah so it can be corrected.
        if (accepted) {
            QVERIFY(messages.entries.isEmpty());
            QCOMPARE(list->rowCount(), 1);
            QCOMPARE(cartRow(&w, 0),
                     (QStringList{"B01", "Nasi Goreng", "15.000", typed.trimmed(), amount}));
            QCOMPARE(box(&w, "txtJumlah")->text(), QStringLiteral("1"));
            // With one line, the total equals that line's amount.
            QCOMPARE(box(&w, "txtTotal")->text(), amount);
        } else {
            QCOMPARE(messages.texts(), QStringList{"Jumlah tidak valid!"});
            QCOMPARE(messages.entries[0].icon, msg::Icon::Exclamation);
            QCOMPARE(list->rowCount(), 0);
            QCOMPARE(box(&w, "txtJumlah")->text(), typed);
            QCOMPARE(w.focusWidget(), box(&w, "txtJumlah"));
        }
    }

    void sameItemTwiceKeepsOneLine() {
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B01"), QStringLiteral("2"));
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B02"), QStringLiteral("1"));
        // B01 again replaces its quantity 2 with 3 instead of adding, and keeps its first row. The
        // total is 3 × 15.000 + 1 × 5.000 = 50.000, and the quantity is 3 + 1 = 4.
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B01"), QStringLiteral("3"));
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(child<ReportList>(&w, "ListView1")->rowCount(), 2);
        QCOMPARE(cartRow(&w, 0), (QStringList{"B01", "Nasi Goreng", "15.000", "3", "45.000"}));
        QCOMPARE(cartRow(&w, 1), (QStringList{"B02", "Es Teh", "5.000", "1", "5.000"}));
        QCOMPARE(box(&w, "txtQty")->text(), QStringLiteral("4"));
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("50.000"));
    }

    // The checks of INSERT run in order; the first failure stops with its message.
    void insertChecks_data() {
        // dayOffset moves the workstation date away from the server's. An empty buyer or code
        // stands for a missing field. focus names the widget expected to take focus, and is empty
        // where focus is not checked.
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("workstation date differs, everything else filled")
            << 1 << "Ani"
            << "B01"
            << "Tanggal komputer tidak sesuai!"
            << "";
        // Everything is missing and the date is off, yet only the date message appears. This shows
        // that the date check runs first.
        QTest::newRow("date checked before the buyer") << -1 << ""
                                                       << ""
                                                       << "Tanggal komputer tidak sesuai!"
                                                       << "";
        QTest::newRow("no buyer") << 0 << ""
                                  << "B01"
                                  << "Pembeli belum diisi!"
                                  << "txtPembeli";
        QTest::newRow("no item") << 0 << "Ani"
                                 << ""
                                 << "Pilih barang!"
                                 << "cboBarang";
    }

    void insertChecks() {
        QFETCH(int, dayOffset);
        QFETCH(QString, buyer);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Any non-zero offset makes the workstation date differ from the server date, which INSERT
        // refuses.
        clock_->set(serverNow_.addDays(dayOffset));
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        // An empty code means no item. The combo is cleared to index -1 so nothing is selected.
        if (code.isEmpty())
            child<QComboBox>(&w, "cboBarang")->setCurrentIndex(-1);
        addItem(&w, buyer, code, QStringLiteral("2"));
        // Exactly one message, because the first failing check stops the others.
        QCOMPARE(messages.texts(), QStringList{message});
        // These warnings carry the program's title, not the window's.
        QCOMPARE(messages.entries[0].title, core::appTitle());
        QCOMPARE(child<ReportList>(&w, "ListView1")->rowCount(), 0);
        if (!focus.isEmpty())
            QCOMPARE(w.focusWidget()->objectName(), focus);
    }

    void loadShowsBothDates() {
        // Two days apart, so the workstation date box and the server date box hold different
        // texts.
        clock_->set(serverNow_.addDays(2));
        frmCafeTransUmum w;
        w.show();
        QCOMPARE(box(&w, "txtTglKomputer")->text(),
                 serverNow_.addDays(2).toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(box(&w, "txtTglServer")->text(),
                 serverNow_.toString(QStringLiteral("yyyy-MM-dd")));
        // The history date starts from the workstation date, not the server's.
        QCOMPARE(child<QDateEdit>(&w, "dtHistory")->date(), serverNow_.addDays(2).date());
        const auto *kampus = child<QComboBox>(&w, "cboKampus");
        // An empty first entry, then the two seeded campuses in order.
        QCOMPARE(kampus->count(), 3);
        QCOMPARE(kampus->itemText(0), QString());
        QCOMPARE(kampus->itemText(2), QStringLiteral("Putri"));
        // Index 2 is B03, so B03 is listed although its barang_status is '0'. The text is 'code :
        // name : price', with the price grouped.
        QCOMPARE(child<QComboBox>(&w, "cboBarang")->itemText(2),
                 QStringLiteral("B03 : Ayam Bakar : 20.000"));
    }

    void resetThenPayHasNothingToPay() {
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        child<QComboBox>(&w, "cboKampus")->setCurrentIndex(1);
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B01"), QStringLiteral("2"));
        // Command1 empties the cart and zeroes both totals. The buyer and the campus chosen above
        // stay.
        click(&w, "Command1");
        QCOMPARE(child<ReportList>(&w, "ListView1")->rowCount(), 0);
        QCOMPARE(box(&w, "txtQty")->text(), QStringLiteral("0"));
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("0"));
        QCOMPARE(box(&w, "txtPembeli")->text(), QStringLiteral("Ani"));
        QCOMPARE(child<QComboBox>(&w, "cboKampus")->currentText(), QStringLiteral("Putra"));
        // Paying with an empty cart only warns and writes no order.
        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(), QStringList{"Belum ada transaksi!"});
        QCOMPARE(messages.entries[0].icon, msg::Icon::Exclamation);
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order"), 0);
    }

    void threeItemSaleIsOneOrder() {
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        // Index 2 is Putri; index 0 is the empty entry.
        child<QComboBox>(&w, "cboKampus")->setCurrentIndex(2);
        addItem(&w, QStringLiteral("Ma'ruf"), QStringLiteral("B03"), QStringLiteral("1"));
        addItem(&w, QStringLiteral("Ma'ruf"), QStringLiteral("B01"), QStringLiteral("2"));
        addItem(&w, QStringLiteral("Ma'ruf"), QStringLiteral("B02"), QStringLiteral("3"));
        // 20.000 + 2 × 15.000 + 3 × 5.000 = 65.000.
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("65.000"));
        click(&w, "cmdBayar");

        // The queue holds no answers, so the recorder's reply lets the payment go ahead, and the
        // success notice follows.
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
        QCOMPARE(messages.entries[0].icon, msg::Icon::Question);
        QCOMPARE(messages.entries[0].title, w.windowTitle());
        QCOMPARE(messages.entries[1].icon, msg::Icon::Information);

        // The last two columns are tests: 1 means order_kelas is NULL and order_reg_date is set.
        const QList<QStringList> headers = testdb::rows(QStringLiteral(
            "SELECT order_kode, order_tanggal, order_rekening, order_nama, order_harga, "
            "order_kampus, order_status, order_reg_alias, order_kelas IS NULL, "
            "order_reg_date IS NOT NULL FROM data_barang_order"));
        QCOMPARE(headers.size(), 1);
        const QString code = headers[0][0];
        // ODR, then the server time as yyMMddHHmmss, then six digits without a leading zero: 3 +
        // 12 + 6 = 21 characters.
        QVERIFY2(QRegularExpression("^ODR" + serverNow_.toString("yyMMddHHmmss") + "[1-9][0-9]{5}$")
                     .match(code)
                     .hasMatch(),
                 qPrintable(code));
        // The six digits are drawn by the server as documented.
        QCOMPARE(common::numberSql(sales::orderKeyRule(serverNow_)),
                 QStringLiteral("SELECT FLOOR((RAND() * (999999-100000+1))+100000) as Number "));
        // mid(1) skips the random code. The amount comes back with the column's two decimals, and
        // the status is 1.
        QCOMPARE(headers[0].mid(1),
                 (QStringList{serverNow_.toString("yyyy-MM-dd"), "umum", "Ma'ruf", "65000.00",
                              "Putri", "1", "kasir", "1", "1"}));

        // Lines come back in insertion order by list_id, which is the cart's order. Each carries
        // the header's code and list_jumlah = list_harga × list_qty.
        QCOMPARE(testdb::rows(QStringLiteral(
                     "SELECT list_order, list_barang, list_barang_nama, list_harga, list_qty, "
                     "list_jumlah, list_status, list_reg_alias FROM data_barang_order_list "
                     "ORDER BY list_id")),
                 (QList<QStringList>{
                     {code, "B03", "Ayam Bakar", "20000.00", "1", "20000.00", "1", "kasir"},
                     {code, "B01", "Nasi Goreng", "15000.00", "2", "30000.00", "1", "kasir"},
                     {code, "B02", "Es Teh", "5000.00", "3", "15000.00", "1", "kasir"}}));
        // The lines add up to the header's order_harga of 65000.00.
        QCOMPARE(testdb::value("SELECT SUM(list_jumlah) FROM data_barang_order_list"),
                 QStringLiteral("65000.00"));

        // Printed once, after the commit: the receipt of the stored order.
        QCOMPARE(printer_.jobs.size(), 1);
        QCOMPARE(printer_.jobs[0].name, QStringLiteral("Struk"));
        const QByteArray job = printer_.jobs[0].bytes;
        // The buyer and the account are joined by ' ## ', and the campus is on the next line.
        // Receipt lines end in CR LF.
        QVERIFY(job.contains("\r\n Ma'ruf ## umum\r\n Putri\r\n"));
        // 12 characters of ' GRAND TOTAL', 22 blanks and 6 of '65.000' make 40, the seeded
        // StrukPanjangKertas width.
        QVERIFY(job.contains(" GRAND TOTAL" + QByteArray(22, ' ') + "65.000\r\n"));
        // The bytes after the last CR LF are compared as they stand.
        QVERIFY(job.endsWith("\r\n\x1d\x56\x30"));
        // Item lines in cart order, not in item-code order.
        QVERIFY(job.indexOf("Ayam Bakar") < job.indexOf("Nasi Goreng"));
        QVERIFY(job.indexOf("Nasi Goreng") < job.indexOf("Es Teh"));

        // Back to the start state, campus kept, the new order listed.
        QCOMPARE(box(&w, "txtPembeli")->text(), QString());
        QCOMPARE(child<ReportList>(&w, "ListView1")->rowCount(), 0);
        QCOMPARE(box(&w, "txtTransId")->text(), QString());
        QCOMPARE(box(&w, "txtQty")->text(), QStringLiteral("0"));
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("0"));
        // The campus survives the reset that follows a payment.
        QCOMPARE(child<QComboBox>(&w, "cboKampus")->currentText(), QStringLiteral("Putri"));
        const auto *history = child<ReportList>(&w, "ListView2");
        // The history for the current date now holds the new order, and its total is that order's
        // amount.
        QCOMPARE(history->rowCount(), 1);
        QCOMPARE(history->subItem(0, 1), code);
        QCOMPARE(box(&w, "txtLogTotal")->text(), QStringLiteral("65.000"));

        // Cleared by the reset: no reprint until an order is picked.
        messages.clear();
        // txtTransId was emptied by the reset, so CETAK asks for an order to be picked.
        click(&w, "cmdCetak");
        QCOMPARE(messages.texts(), QStringList{"Pilih data transaksi!"});
    }

    void declinedPaymentKeepsEverything() {
        MessageRecorder messages;
        // The payment question gets No.
        messages.answers = {msg::Answer::No};
        frmCafeTransUmum w;
        w.show();
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B01"), QStringLiteral("2"));
        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(), QStringList{"Apakah yakin akan bayar transaksi ini?"});
        // Nothing is stored or printed, and the cart stays for another try.
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order"), 0);
        QCOMPARE(child<ReportList>(&w, "ListView1")->rowCount(), 1);
        QVERIFY(printer_.jobs.isEmpty());
    }

    // Two workstations drawing the same order code in the same second: the key refuses the
    // second header, and the sale draws a new number instead of failing.
    void takenOrderCodeDrawsAgain() {
        // The trigger fails only the first header insert of the session, using @tst_code_taken as
        // its flag. It fails with SQLSTATE 23000 and error 1062, the error a duplicate primary key
        // raises. Later inserts pass.
        testdb::rootExec(QStringLiteral(
            "CREATE TRIGGER tst_taken_code BEFORE INSERT ON data_barang_order FOR EACH ROW "
            "BEGIN IF @tst_code_taken IS NULL THEN SET @tst_code_taken = 1; "
            "SIGNAL SQLSTATE '23000' SET MYSQL_ERRNO = 1062, "
            "MESSAGE_TEXT = 'Duplicate entry ''ODR'' for key ''PRIMARY'''; END IF; END"));
        // Drops the trigger however the test ends, so other tests insert normally.
        const auto drop = qScopeGuard(
            [] { testdb::rootExec(QStringLiteral("DROP TRIGGER IF EXISTS tst_taken_code")); });
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B01"), QStringLiteral("2"));
        click(&w, "cmdBayar");

        // Success must be among the messages. On failure, all of them are printed joined by '|'.
        QVERIFY2(texts(messages.entries).contains(QStringLiteral("Transaksi Sukses!")),
                 qPrintable(texts(messages.entries).join(QLatin1Char('|'))));
        // One header and one line: the refused attempt left no row, and the lines were not stored
        // twice.
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order"), 1);
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order_list"), 1);
        QCOMPARE(printer_.jobs.size(), 1);
    }

    void failedLineInsertStoresNothing() {
        // Every line insert fails with a server message. The test checks that the header written
        // before the lines is not kept either.
        testdb::rootExec(QStringLiteral(
            "CREATE TRIGGER tst_fail_line BEFORE INSERT ON data_barang_order_list FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'baris ditolak server'"));
        const auto drop = qScopeGuard(
            [] { testdb::rootExec(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail_line")); });
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B01"), QStringLiteral("2"));
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B02"), QStringLiteral("1"));
        click(&w, "cmdBayar");

        // Two messages: the payment question, then a critical error that carries the server's own
        // text.
        QCOMPARE(messages.entries.size(), 2);
        QCOMPARE(messages.entries[1].icon, msg::Icon::Critical);
        QVERIFY2(messages.entries[1].text.contains(QStringLiteral("baris ditolak server")),
                 qPrintable(messages.entries[1].text));
        QVERIFY(!texts(messages.entries).contains(QStringLiteral("Transaksi Sukses!")));
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order"), 0);
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order_list"), 0);
        QVERIFY(printer_.jobs.isEmpty());
        // Cart, buyer and total (2 × 15.000 + 5.000 = 35.000) are kept, so the same sale can be
        // paid again.
        QCOMPARE(child<ReportList>(&w, "ListView1")->rowCount(), 2);
        QCOMPARE(box(&w, "txtPembeli")->text(), QStringLiteral("Ani"));
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("35.000"));
        // No order code is left in the window after the failed payment.
        QCOMPARE(box(&w, "txtTransId")->text(), QString());

        // The same cart goes through once the server accepts it again.
        testdb::rootExec(QStringLiteral("DROP TRIGGER tst_fail_line"));
        // The trigger is gone, so the second attempt runs against a server that accepts the lines.
        messages.clear();
        click(&w, "cmdBayar");
        // The retry succeeds and stores both lines.
        QCOMPARE(messages.lastText(), QStringLiteral("Transaksi Sukses!"));
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order_list"), 2);
    }

    void clicksDuringPaymentAreIgnored() {
        frmCafeTransUmum w;
        w.show();
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B01"), QStringLiteral("2"));
        int questions = 0;
        auto *bayar = child<QPushButton>(&w, "cmdBayar");
        // Each message box emits cmdBayar's clicked again. invokeMethod on an object in the same
        // thread calls at once, so the payment slot is entered while the first payment is still
        // waiting inside its question or notice.
        msg::setHandler([&](msg::Icon icon, const QString &, const QString &, msg::Buttons) {
            if (icon == msg::Icon::Question) {
                ++questions;
                // A second press while the first payment waits for its answer.
                QMetaObject::invokeMethod(bayar, "clicked", Q_ARG(bool, false));
                return msg::Answer::Yes;
            }
            // ... and one while the success notice is up.
            QMetaObject::invokeMethod(bayar, "clicked", Q_ARG(bool, false));
            return msg::Answer::Ok;
        });
        // Clears the handler when the test ends, even after a failed check.
        const auto restore = qScopeGuard([] { msg::setHandler({}); });
        bayar->click();
        // One question only: the nested clicks started no second payment.
        QCOMPARE(questions, 1);
        // One order stored and one receipt printed.
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order"), 1);
        QCOMPARE(printer_.jobs.size(), 1);
        // After the payment returns, the button is usable again.
        QVERIFY(bayar->isEnabled());
    }

    void printerThatCannotBeOpened() {
        // Makes the recorder refuse to open, as a missing printer would.
        printer_.works = false;
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B01"), QStringLiteral("2"));
        click(&w, "cmdBayar");
        // The print error comes between the question and the success notice. The sale is already
        // stored, and a failed print does not undo it.
        QCOMPARE(messages.texts(), (QStringList{"Apakah yakin akan bayar transaksi ini?",
                                                "Printer tidak dikenali!", "Transaksi Sukses!"}));
        QCOMPARE(messages.entries[1].icon, msg::Icon::Critical);
        // The print error uses the title 'Error', not the program's or the window's.
        QCOMPARE(messages.entries[1].title, QStringLiteral("Error"));
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order"), 1);
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order_list"), 1);
    }

    void historyOfThePickedDay() {
        // Two orders on one day and one on the next. The second order has status 9, kelas '7A' and
        // account '0012345', and it still shows in that day's history.
        testdb::rootScript(QStringLiteral(
            "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, order_nama, "
            "order_kelas, order_harga, order_kampus, order_status, order_reg_date, "
            "order_reg_alias) VALUES "
            "('ODR240315090000111111', '2024-03-15', 'umum', 'Ani', NULL, 15000, 'Putra', 1, "
            "'2024-03-15 09:00:00', 'kasir'), "
            "('ODR240315100000222222', '2024-03-15', '0012345', 'Budi', '7A', 1250000, 'Putri', 9, "
            "'2024-03-15 10:00:00', 'kartu'), "
            "('ODR240316080000333333', '2024-03-16', 'umum', 'Citra', NULL, 5000, '', 1, "
            "'2024-03-16 08:00:00', 'kasir')"));
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        auto *history = child<ReportList>(&w, "ListView2");
        // Changing the date reloads the history.
        child<QDateEdit>(&w, "dtHistory")->setDate(QDate(2024, 3, 15));
        // Only that day's two orders, the 10:00 one first.
        QCOMPARE(history->rowCount(), 2);
        QStringList first;
        for (int sub = 1; sub <= 7; ++sub)
            first << history->subItem(0, sub);
        // The date shows as dd-MM-yyyy and the amount is grouped. The registration time and the
        // alias are shown as stored.
        QCOMPARE(first, (QStringList{"ODR240315100000222222", "15-03-2024", "Budi", "Putri",
                                     "1.250.000", "2024-03-15 10:00:00", "kartu"}));
        QCOMPARE(history->subItem(1, 1), QStringLiteral("ODR240315090000111111"));
        QCOMPARE(box(&w, "txtHistoryJumlah")->text(), QStringLiteral("2"));
        // 15.000 + 1.250.000 = 1.265.000.
        QCOMPARE(box(&w, "txtLogTotal")->text(), QStringLiteral("1.265.000"));

        // A day with no orders empties the list and zeroes both boxes.
        child<QDateEdit>(&w, "dtHistory")->setDate(QDate(2024, 3, 17));
        QCOMPARE(history->rowCount(), 0);
        QCOMPARE(box(&w, "txtHistoryJumlah")->text(), QStringLiteral("0"));
        QCOMPARE(box(&w, "txtLogTotal")->text(), QStringLiteral("0"));

        // An empty list opens nothing.
        bool opened = false;
        // Checks every 10 ms for a modal dialog and rejects it. A viewer opened by mistake is
        // recorded and cannot block the test.
        QTimer guard;
        connect(&guard, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = true;
                d->reject();
            }
        });
        guard.start(10);
        // There is no row to click, so the double-click signal is emitted directly.
        emit history->listDoubleClicked();
        QCOMPARE(messages.texts(), QStringList{"Tidak ada data!"});
        QVERIFY(!opened);
    }

    // The viewer shows the picked order's lines and follows a code typed into it, while its
    // CETAK, like the window's "Cetak Struk" afterwards, prints the order picked in the history.
    void pickedOrderOpensItsLinesAndReprints() {
        // Order ...111111 has two lines, 2 + 1 = 3 items for 35.000. Order ...222222, on another
        // day, has one line of 5.000.
        testdb::rootScript(QStringLiteral(
            "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, order_nama, "
            "order_harga, order_kampus, order_status, order_reg_date, order_reg_alias) VALUES "
            "('ODR240315090000111111', '2024-03-15', 'umum', 'Ani', 35000, 'Putra', 1, "
            "'2024-03-15 09:00:00', 'kasir'), "
            "('ODR240314090000222222', '2024-03-14', 'umum', 'Budi', 5000, 'Putri', 1, "
            "'2024-03-14 09:00:00', 'kasir');\n"
            "INSERT INTO data_barang_order_list (list_order, list_barang, list_barang_nama, "
            "list_harga, list_qty, list_jumlah, list_status) VALUES "
            "('ODR240315090000111111', 'B01', 'Nasi Goreng', 15000, 2, 30000, 1), "
            "('ODR240315090000111111', 'B02', 'Es Teh', 5000, 1, 5000, 1), "
            "('ODR240314090000222222', 'B02', 'Es Teh', 5000, 1, 5000, 1)"));
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        // The window must be exposed before the mouse double-click can reach the list's viewport.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *history = child<ReportList>(&w, "ListView2");
        child<QDateEdit>(&w, "dtHistory")->setDate(QDate(2024, 3, 15));
        QCOMPARE(history->rowCount(), 1);

        QStringList seen;
        QStringList typed;
        // Runs when the viewer opens modally. It records what the viewer shows, switches the code
        // to the other order, records again and presses the viewer's CETAK.
        onNextModal([&](QDialog *d) {
            QVERIFY(qobject_cast<frmCafeTransUmumList *>(d));
            const auto shown = [d] {
                return QStringList{box(d, "txtTransId")->text(),
                                   box(d, "txtNama")->text(),
                                   box(d, "txtKelas")->text(),
                                   QString::number(child<ReportList>(d, "ListView1")->rowCount()),
                                   box(d, "txtQty")->text(),
                                   box(d, "txtTotal")->text()};
            };
            seen = shown();
            box(d, "txtTransId")->setText(QStringLiteral("ODR240314090000222222"));
            typed = shown();
            click(d, "cmdCetak");
        });
        // Double-clicks the centre of column 1 in the first row, as a user would.
        const QRect cell = history->visualRect(history->model()->index(0, 1));
        QTest::mouseDClick(history->viewport(), Qt::LeftButton, {}, cell.center());
        // The first view shows the picked order: its code, buyer and campus, 2 lines, 3 items and
        // 35.000.
        QCOMPARE(seen, (QStringList{"ODR240315090000111111", "Ani", "Putra", "2", "3", "35.000"}));
        // Lines and totals follow the typed code ...222222. The name and campus stay as they were
        // handed over.
        QCOMPARE(typed, (QStringList{"ODR240314090000222222", "Ani", "Putra", "1", "1", "5.000"}));
        // The window keeps the order picked in its history, whatever the viewer switched to.
        QCOMPARE(box(&w, "txtTransId")->text(), QStringLiteral("ODR240315090000111111"));
        QCOMPARE(messages.texts(), QStringList{"Apakah yakin akan cetak?"});

        // The window's CETAK names the order picked in the history in its question.
        click(&w, "cmdCetak");
        QCOMPARE(
            messages.texts(),
            (QStringList{"Apakah yakin akan cetak?",
                         "Apakah yakin cetak struk transaksi ini >> ODR240315090000111111 ?"}));
        QCOMPARE(messages.entries[1].icon, msg::Icon::Question);
        // Two jobs, one from the viewer's CETAK and one from the window's. Both print ...111111
        // with Ani and Putra.
        QCOMPARE(printer_.jobs.size(), 2);
        for (const RecordingPrinter::Job &job : printer_.jobs) {
            // The reprint carries the time and user of the reprint.
            QVERIFY(job.bytes.contains(serverNow_.toString("dd-MM-yyyy HH:mm:ss").toLatin1() +
                                       " kasir\r\n"));
            QVERIFY(job.bytes.contains("\r\n Ani ## umum\r\n Putra\r\n"));
        }
    }

    void viewerFollowsItsCode() {
        testdb::rootScript(QStringLiteral(
            "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, order_nama, "
            "order_harga, order_kampus, order_status) VALUES "
            "('ODR-A', '2024-03-15', 'umum', 'Ani', 1055000, 'Putra', 1), "
            "('ODR-B', '2024-03-15', 'umum', 'Budi', 5000, 'Putri', 1);\n"
            "INSERT INTO data_barang_order_list (list_order, list_barang, list_barang_nama, "
            "list_harga, list_qty, list_jumlah, list_status) VALUES "
            "('ODR-A', 'B01', 'Nasi Goreng', 15000, 2, 30000, 1), "
            "('ODR-A', 'B02', 'Es Teh', 5000, 1005, 1025000, 9), "
            "('ODR-A', 'B03', 'Ayam Bakar', 20000, 0, 0, 1), "
            "('ODR-B', 'B02', 'Es Teh', 5000, 1, 5000, 1)"));
        MessageRecorder messages;
        frmCafeTransUmumList viewer;
        int reprints = 0;
        // Counts the reprint requests, since no opener window exists here to print.
        connect(&viewer, &frmCafeTransUmumList::reprintRequested, [&] { ++reprints; });
        // Loads ODR-A with the buyer and campus handed in.
        viewer.setOrder(QStringLiteral("ODR-A"), QStringLiteral("Ani"), QStringLiteral("Putra"));
        auto *list = child<ReportList>(&viewer, "ListView1");
        QCOMPARE(list->rowCount(), 3);
        QStringList row;
        // Row 1, columns Kode through Jumlah.
        for (int sub = sales::LineColumn::Kode; sub <= sales::LineColumn::Jumlah; ++sub)
            row << list->subItem(1, sub);
        QCOMPARE(row, (QStringList{"B02", "Es Teh", "5.000", "1005", "1.025.000"}));
        QCOMPARE(box(&viewer, "txtQty")->text(), QStringLiteral("1007"));
        QCOMPARE(box(&viewer, "txtTotal")->text(), QStringLiteral("1.055.000"));

        // Typing another code reloads the lines and totals at once.
        box(&viewer, "txtTransId")->setText(QStringLiteral("ODR-B"));
        QCOMPARE(list->rowCount(), 1);
        QCOMPARE(box(&viewer, "txtQty")->text(), QStringLiteral("1"));
        QCOMPARE(box(&viewer, "txtTotal")->text(), QStringLiteral("5.000"));

        // CETAK asks first, and on Yes asks the opener to print.
        messages.answers = {msg::Answer::No};
        // Answered No, so no reprint is requested.
        click(&viewer, "cmdCetak");
        QCOMPARE(reprints, 0);
        // The queued No is used up, so this press goes ahead and requests exactly one reprint.
        click(&viewer, "cmdCetak");
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan cetak?", "Apakah yakin akan cetak?"}));
        QCOMPARE(messages.entries[0].title, viewer.windowTitle());
        QCOMPARE(reprints, 1);

        // An unknown code empties the list and zeroes the totals.
        box(&viewer, "txtTransId")->setText(QStringLiteral("ODR-NONE"));
        QCOMPARE(list->rowCount(), 0);
        QCOMPARE(box(&viewer, "txtQty")->text(), QStringLiteral("0"));
        QCOMPARE(box(&viewer, "txtTotal")->text(), QStringLiteral("0"));
    }

    // What each window's receipt takes from the database, with and without order lines.
    void receiptSources_data() {
        // variant holds the ReceiptVariant as an int. buyer and campus are the receipt's joined
        // lines, and qty and amount are its totals as text.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("campus");
        QTest::addColumn<int>("items");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("amount");
        const int sale = int(sales::ReceiptVariant::SaleEntry);
        const int list = int(sales::ReceiptVariant::OrderList);
        // The sale-entry receipt joins the buyer with the account from the header, 0012345, and
        // gives the campus alone.
        QTest::newRow("sale entry, card order") << "ODR-K" << sale << "Dewi ## 0012345"
                                                << "Putri" << 2 << "3"
                                                << "1.030.000";
        // The order-list receipt joins the buyer with 7A, and the campus with the passed 'Siang'.
        QTest::newRow("order list, card order") << "ODR-K" << list << "Dewi ## 7A"
                                                << "Putri ## Siang" << 2 << "3"
                                                << "1.030.000";
        // With no lines, the sale-entry receipt fills nothing from the header: the buyer line is a
        // bare ' ## ', the campus and totals are empty.
        QTest::newRow("sale entry, header without lines") << "ODR-E" << sale << " ## "
                                                          << "" << 0 << ""
                                                          << "";
        // With no lines, the campus line still shows the passed Putri and Siang, while the buyer
        // line stays ' ## '.
        QTest::newRow("order list, no lines: boxes not read") << "ODR-E" << list << " ## "
                                                              << "Putri ## Siang" << 0 << ""
                                                              << "";
    }

    void receiptSources() {
        QFETCH(QString, code);
        QFETCH(int, variant);
        testdb::rootScript(QStringLiteral(
            "INSERT INTO data_barang_order (order_kode, order_tanggal, order_rekening, order_nama, "
            "order_kelas, order_harga, order_kampus, order_status) VALUES "
            "('ODR-K', '2024-03-15', '0012345', 'Dewi', '7A', 1030000, 'Putri', 1), "
            "('ODR-E', '2024-03-15', 'umum', 'Eko', NULL, 0, 'Putra', 1);\n"
            "INSERT INTO data_barang_order_list (list_order, list_barang, list_barang_nama, "
            "list_harga, list_qty, list_jumlah, list_status) VALUES "
            "('ODR-K', 'B01', 'Nasi Goreng', 15000, 2, 30000, 1), "
            "('ODR-K', 'B09', 'Paket Wisuda', 1000000, 1, 1000000, 1)"));
        // Passes buyer, class, campus and a fourth value, 'Siang'. The seeded rows are read by
        // code.
        const sales::Receipt r =
            sales::loadReceipt(code, sales::ReceiptVariant(variant),
                               {QStringLiteral("Dewi"), QStringLiteral("7A"),
                                QStringLiteral("Putri"), QStringLiteral("Siang")});
        QTEST(r.data.buyerLine, "buyer");
        QTEST(r.data.campusLine, "campus");
        QTEST(int(r.data.items.size()), "items");
        QTEST(r.data.totalQty, "qty");
        QTEST(r.data.totalAmount, "amount");
        // The alias and print time come from the session and the pinned clock, not from the order.
        QCOMPARE(r.data.alias, QStringLiteral("kasir"));
        QCOMPARE(r.data.printedAt, serverNow_);
        // Settings come from set_cetakan: width 40 from StrukPanjangKertas, and headers[3] from
        // StrukHeader4.
        QCOMPARE(r.settings.width, 40);
        QCOMPARE(r.settings.headers[3], QStringLiteral("Telp 123"));
    }

    // Printing tells what became of the receipt and leaves the telling to the window.
    void receiptOutcomes() {
        // ODR-P has lines and no header, and the sale-entry receipt still prints from them.
        testdb::rootScript(QStringLiteral(
            "INSERT INTO data_barang_order_list (list_order, list_barang, list_barang_nama, "
            "list_harga, list_qty, list_jumlah, list_status) VALUES "
            "('ODR-P', 'B01', 'Nasi Goreng', 15000, 1, 15000, 1)"));
        MessageRecorder messages;
        const auto print = [] {
            return sales::printReceipt(QStringLiteral("ODR-P"), sales::ReceiptVariant::SaleEntry);
        };
        QCOMPARE(print().state, sales::PrintState::Printed);
        QCOMPARE(printer_.jobs.size(), 1);

        printer_.works = false;
        // A printer that cannot open gives NoPrinter. The job count below shows that nothing was
        // added.
        QCOMPARE(print().state, sales::PrintState::NoPrinter);

        printer_.works = true;
        // With the session closed, reading fails: NotRead with a connection error, and no job.
        db::closeSessionConnection();
        const sales::PrintOutcome unread = print();
        // Reopened before the checks, so a failing check cannot leave later tests without a
        // session.
        QVERIFY(testdb::openSession());
        QCOMPARE(unread.state, sales::PrintState::NotRead);
        QVERIFY(unread.error && unread.error->isConnectionFailure());
        QCOMPARE(printer_.jobs.size(), 1);
        // printReceipt showed no message in any of the three cases.
        QVERIFY(messages.entries.isEmpty());
    }

    void stockCheckOpensTheCatalogueReadOnly() {
        frmCafeTransUmum w;
        w.show();
        QString view;
        // Catches the dialog cmdStok opens and reads which view it was opened with.
        onNextModal([&](QDialog *d) {
            auto *catalogue = qobject_cast<frmSetupBarang *>(d);
            QVERIFY(catalogue);
            view = catalogue->view;
        });
        click(&w, "cmdStok");
        QCOMPARE(view, QStringLiteral("cek"));
    }

    // ---- the item selector and the keyboard ----

    void selectorItemFields_data() {
        // The code is before the first ' : ' and the price after the last. Everything in between,
        // colons included, is the name.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain") << "B01 : Nasi Goreng : 15.000"
                               << QStringList{"B01", "Nasi Goreng", "15.000"};
        QTest::newRow("name with blank colon blank")
            << "B04 : Paket Hemat : 500 : 25.000"
            << QStringList{"B04", "Paket Hemat : 500", "25.000"};
        QTest::newRow("name with a colon")
            << "B05 : Es Teh: Jumbo : 3.000" << QStringList{"B05", "Es Teh: Jumbo", "3.000"};
        QTest::newRow("double colon")
            << "B06 : Nasi::Uduk : 7.000" << QStringList{"B06", "Nasi::Uduk", "7.000"};
        QTest::newRow("trailing colon")
            << "B07 : Roti: : 4.000" << QStringList{"B07", "Roti:", "4.000"};
    }

    void selectorItemFields() {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        const sales::SelectorItem item = sales::splitSelectorItem(text);
        QCOMPARE((QStringList{item.kode, item.nama, item.harga}), fields);
    }

    void selectorMatching_data() {
        // found lists indexes into the four items in selectorMatching.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("found");
        QTest::newRow("whole code") << "017" << QList<int>{2};
        // '01' begins 010 and 017, but not 001.
        QTest::newRow("code prefix") << "01" << QList<int>{1, 2};
        // Name parts match in any case: 'TEH' finds Es Teh and Teh Tarik.
        QTest::newRow("name part, any case") << "TEH" << QList<int>{1, 3};
        // '500' is inside 1.500's price text, yet nothing matches, because prices are not
        // searched.
        QTest::newRow("a price is not a code") << "500" << QList<int>{};
        // The whole text of an item finds that item.
        QTest::newRow("whole item text") << "017 : Kopi : 4.000" << QList<int>{2};
        QTest::newRow("no match") << "sate" << QList<int>{};
        // Blanks alone match nothing rather than everything.
        QTest::newRow("blank") << "  " << QList<int>{};
    }

    void selectorMatching() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, found);
        const QStringList items{"001 : Nasi : 10.000", "010 : Es Teh : 3.000", "017 : Kopi : 4.000",
                                "120 : Teh Tarik : 1.500"};
        QCOMPARE(sales::matchSelectorItems(items, typed), found);
    }

    // The price sold, stored and totalled is the catalogue's, whatever the name holds.
    void priceComesFromTheItem() {
        // Names that hold ' : ', a colon before a blank, or a trailing colon, any of which could
        // be taken for the field separator.
        testdb::rootExec("INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_pokok, "
                         "barang_harga_jual, barang_stok_harian, barang_status) VALUES "
                         "('B04', 'Paket Hemat : 500', 20000, 25000, 9, '1'), "
                         "('B05', 'Es Teh: Jumbo', 2000, 3000, 9, '1'), "
                         "('B06', 'Roti:', 2000, 4000, 9, '1')");
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B04"), QStringLiteral("2"));
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B05"), QStringLiteral("1"));
        addItem(&w, QStringLiteral("Ani"), QStringLiteral("B06"), QStringLiteral("1"));
        QVERIFY(messages.entries.isEmpty());
        // The price is barang_harga_jual, not the name's last field: B04's name ends in 500, yet
        // it sells at 25.000.
        QCOMPARE(cartRow(&w, 0),
                 (QStringList{"B04", "Paket Hemat : 500", "25.000", "2", "50.000"}));
        QCOMPARE(cartRow(&w, 1), (QStringList{"B05", "Es Teh: Jumbo", "3.000", "1", "3.000"}));
        QCOMPARE(cartRow(&w, 2), (QStringList{"B06", "Roti:", "4.000", "1", "4.000"}));
        // 2 × 25.000 + 3.000 + 4.000 = 57.000.
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("57.000"));
        messages.answers = {msg::Answer::Yes};
        click(&w, "cmdBayar");
        QCOMPARE(messages.lastText(), QStringLiteral("Transaksi Sukses!"));
        // All three lines are stored with the catalogue price and amount and the full name.
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order_list WHERE "
                                   "(list_barang, list_barang_nama, list_harga, list_jumlah) IN "
                                   "(('B04', 'Paket Hemat : 500', 25000, 50000), "
                                   "('B05', 'Es Teh: Jumbo', 3000, 3000), "
                                   "('B06', 'Roti:', 4000, 4000))"),
                 3);
    }

    // A whole sale by keyboard alone: buyer, items found by name and code, quantities, a line
    // removed, Tab to BAYAR, Enter on it, and the next buyer.
    void saleByKeyboard() {
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(box(&w, "txtPembeli")->maxLength(), 100); // order_nama holds 100
        box(&w, "txtPembeli")->setFocus();

        // Enter moves from the buyer to the item selector.
        type("Ani");
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("cboBarang"));
        type("teh"); // narrows to B02 Es Teh
        press(Qt::Key_Return);
        QCOMPARE(focusName(), QStringLiteral("txtJumlah"));
        // The quantity box starts at 1, and the typed 2 takes its place.
        type("2"); // replaces the 1
        press(Qt::Key_Return);
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(cartRow(&w, 0), (QStringList{"B02", "Es Teh", "5.000", "2", "10.000"}));
        QCOMPARE(focusName(), QStringLiteral("cboBarang"));
        // After an insert, the quantity resets to 1 and focus returns to the item selector.
        QCOMPARE(box(&w, "txtJumlah")->text(), QStringLiteral("1"));

        // Lower-case codes still find the items. The first Enter picks the item and the second
        // inserts it with quantity 1.
        type("b01");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        type("b03");
        press(Qt::Key_Return);
        press(Qt::Key_Return);
        auto *cart = child<ReportList>(&w, "ListView1");
        QCOMPARE(cart->rowCount(), 3);
        // 2 × 5.000 + 15.000 + 20.000 = 45.000.
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("45.000"));

        // A text that finds no item is refused where it was typed.
        type("sate");
        // 'sate' finds no item, so Enter refuses it and focus stays in the selector.
        press(Qt::Key_Return);
        QCOMPARE(messages.texts(), QStringList{"Pilih barang!"});
        QCOMPARE(focusName(), QStringLiteral("cboBarang"));
        QCOMPARE(cart->rowCount(), 3);
        messages.clear();

        // Delete removes the selected line and the totals follow.
        cart->setFocus();
        // Row 2 is B03 at 20.000. Removing it leaves 10.000 + 15.000 = 25.000 and 2 + 1 = 3 items.
        cart->selectRow(2);
        press(Qt::Key_Delete);
        QCOMPARE(cart->rowCount(), 2);
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("25.000"));
        QCOMPARE(box(&w, "txtQty")->text(), QStringLiteral("3"));

        // One Tab from the cart to BAYAR, Enter pays.
        press(Qt::Key_Tab);
        // The focus order puts BAYAR one Tab after the cart.
        QCOMPARE(focusName(), QStringLiteral("cmdBayar"));
        messages.answers = {msg::Answer::Yes};
        // Enter on the focused button pays.
        press(Qt::Key_Return);
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order_list"), 2);
        // After paying, focus goes back to the buyer box for the next sale.
        QCOMPARE(focusName(), QStringLiteral("txtPembeli"));
    }

    void keluarAndEscClose() {
        frmCafeTransUmum w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // KELUAR hides the window, which can then be shown again.
        click(&w, "cmdKeluar");
        QVERIFY(!w.isVisible());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Escape hides it as well.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
};

// A full QApplication, because these tests show widgets and send them input.
QTEST_MAIN(TestSales)
#include "tst_sales.moc"
