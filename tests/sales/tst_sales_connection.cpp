#include "common/amount.h"
#include "common/reportlist.h"
#include "common/selectors.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"
#include "db/sql.h"
#include "sales/frmCafeTransUmum.h"
#include "sales/receipt.h"
#include "salesfixture.h"
#include "support/lossyrelay.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The sale entry when the server is away. A sale whose COMMIT reply is lost on the way back: the
// program must find out what the server stored before it reports, and a retry must never store
// the cart a second time. A window opened during an outage must work once the server is back.
class TestSalesConnection : public QObject {
    Q_OBJECT

    RecordingPrinter printer_;
    std::unique_ptr<ClockPin> clock_;
    std::unique_ptr<LossyRelay> relay_;

    // The session connection goes through a relay that treats the first COMMIT as given.
    void throughRelay(bool forwardCommit) {
        relay_ = std::make_unique<LossyRelay>(testdb::port(), &LossyRelay::isCommit, forwardCommit);
        db::setServer(QStringLiteral("127.0.0.1"), QString::number(relay_->port()));
        db::OpenSessionConnection();
        QCOMPARE(db::sessionState(), db::StateOpen);
    }

    void pay(frmCafeTransUmum &w) {
        box(&w, "txtPembeli")->setText(QStringLiteral("Ani"));
        common::SelectComboByCode(QStringLiteral("B01"), child<QComboBox>(&w, "cboBarang"));
        box(&w, "txtJumlah")->setText(QStringLiteral("2"));
        click(&w, "cmdInsert");
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("30.000"));
        click(&w, "cmdBayar");
    }

    static QStringList orders() {
        QStringList out;
        for (const QStringList &row :
             testdb::rows(QStringLiteral("SELECT order_kode, CAST(order_harga AS SIGNED), "
                                         "order_reg_alias FROM data_barang_order")))
            out << row.join(QLatin1Char('|'));
        return out;
    }

    // The controls that change what the sale would write.
    static QList<QWidget *> cartControls(QWidget *w) {
        return {box(w, "txtPembeli"), child<QComboBox>(w, "cboKampus"),
                child<QComboBox>(w, "cboBarang"), box(w, "txtJumlah"),
                child<QPushButton>(w, "cmdInsert")};
    }

    // The last attempt's outcome stays unknown: its reply was lost and the server refuses to
    // be asked.
    void payWithUnknownOutcome(frmCafeTransUmum &w, MessageRecorder &messages) {
        throughRelay(true);
        relay_->refuseAfterCut();
        pay(w);
        QVERIFY(relay_->cutDone());
        QCOMPARE(messages.entries.size(), 2);
        QCOMPARE(messages.entries[1].icon, msg::Icon::Critical);
        QCOMPARE(messages.entries[1].title, core::appTitle());
        QCOMPARE(messages.lastText(),
                 "Transaksi gagal disimpan, silakan coba lagi.\n" + db::kConnectionMessage);
        QCOMPARE(printer_.jobs.size(), 0);
        messages.clear();
    }

private slots:
    void initTestCase() {
        QVERIFY(testdb::openSession());
        common::setAmountLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
        core::CurrentUser().alias = QStringLiteral("kasir");
        sales::setRawPrinter(&printer_);
    }

    void cleanupTestCase() { sales::setRawPrinter(nullptr); }

    void init() {
        salesfx::seed();
        printer_.jobs.clear();
        clock_ = std::make_unique<ClockPin>(salesfx::serverNow());
    }

    void cleanup() {
        clock_.reset();
        QVERIFY(testdb::openSession());
        relay_.reset();
    }

    // The server stored the order but its reply never came back: that is a success.
    void storedButReplyLostIsOneSale() {
        throughRelay(true);
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        pay(w);

        QVERIFY(relay_->cutDone());
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
        const QStringList stored = orders();
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored[0].endsWith(QStringLiteral("|30000|kasir")));
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order_list"), 1);
        QCOMPARE(printer_.jobs.size(), 1);
        QCOMPARE(child<common::ReportList>(&w, "ListView1")->rowCount(), 0);
    }

    // The COMMIT never reached the server: a known failure, so the cart stays open for changes,
    // and the retry stores it once.
    void lostCommitFailsAndTheRetryStoresOnce() {
        throughRelay(false);
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        pay(w);

        QVERIFY(relay_->cutDone());
        QCOMPARE(messages.entries.size(), 2);
        QVERIFY2(messages.lastText().startsWith("Transaksi gagal disimpan, silakan coba lagi.\n"),
                 qPrintable(messages.lastText()));
        QCOMPARE(messages.entries.last().icon, msg::Icon::Critical);
        QCOMPARE(orders().size(), 0);
        QCOMPARE(printer_.jobs.size(), 0);
        QCOMPARE(child<common::ReportList>(&w, "ListView1")->rowCount(), 1);
        for (QWidget *c : cartControls(&w))
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));

        messages.clear();
        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
        QCOMPARE(orders().size(), 1);
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order_list"), 1);
        QCOMPARE(printer_.jobs.size(), 1);
    }

    // The order was stored, and the server could not be asked right after: the outcome stays
    // unknown, the cashier is told it failed, and the retry finds the stored order instead of
    // storing another.
    void unknownOutcomeIsLookedUpBeforeTheRetry() {
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        payWithUnknownOutcome(w, messages);
        QCOMPARE(orders().size(), 1);

        relay_->setRefusing(false);
        click(&w, "cmdBayar");
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
        QCOMPARE(orders().size(), 1);
        QCOMPARE(salesfx::rowCount("SELECT COUNT(*) FROM data_barang_order_list"), 1);
        QCOMPARE(printer_.jobs.size(), 1);
        // Known now: the window is back to its start state, open for the next buyer.
        QCOMPARE(child<common::ReportList>(&w, "ListView1")->rowCount(), 0);
        for (QWidget *c : cartControls(&w))
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    }

    // While the outcome is unknown the cart cannot change (a changed cart would not be found
    // by the lookup and could be stored a second time); RESET and closing ask first.
    void unknownOutcomeLocksTheCart() {
        MessageRecorder messages;
        frmCafeTransUmum w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        payWithUnknownOutcome(w, messages);

        for (QWidget *c : cartControls(&w))
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QVERIFY(child<QPushButton>(&w, "cmdBayar")->isEnabled());
        auto *cart = child<common::ReportList>(&w, "ListView1");
        cart->setFocus();
        cart->selectRow(0);
        QTest::keyClick(cart, Qt::Key_Delete);
        QCOMPARE(cart->rowCount(), 1);
        QVERIFY(messages.entries.isEmpty());

        // RESET BARANG, KELUAR, Esc and the close box each ask; "Tidak" keeps everything.
        const QString question =
            QStringLiteral("Hasil transaksi belum diketahui. Tetap lanjutkan?");
        messages.answers = {msg::Answer::No, msg::Answer::No, msg::Answer::No, msg::Answer::No};
        click(&w, "Command1");
        click(&w, "cmdKeluar");
        QTest::keyClick(&w, Qt::Key_Escape);
        w.close();
        QCOMPARE(messages.texts(), (QStringList{question, question, question, question}));
        for (const MessageRecorder::Entry &e : messages.entries) {
            QCOMPARE(e.icon, msg::Icon::Question);
            QCOMPARE(e.buttons, msg::Buttons::YesNoDefaultNo);
            QCOMPARE(e.title, w.windowTitle());
        }
        QVERIFY(w.isVisible());
        QCOMPARE(cart->rowCount(), 1);
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("30.000"));

        // "Ya" on RESET gives the cart up: emptied and open again, and closing asks no more.
        messages.clear();
        messages.answers = {msg::Answer::Yes};
        click(&w, "Command1");
        QCOMPARE(messages.texts(), QStringList{question});
        QCOMPARE(cart->rowCount(), 0);
        QCOMPARE(box(&w, "txtTotal")->text(), QStringLiteral("0"));
        for (QWidget *c : cartControls(&w))
            QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
        messages.clear();
        click(&w, "cmdKeluar");
        QVERIFY(messages.entries.isEmpty());
        QVERIFY(!w.isVisible());
    }

    // Opened while the server is away, the window says so once; INSERT blames the connection,
    // not the date; once the session is back the lists and the date are read again, by the
    // session watch's call or by the next INSERT.
    void windowOpenedDuringOutageWorksAfterRecovery() {
        db::closeSessionConnection();
        MessageRecorder messages;
        frmCafeTransUmum byWatch;
        frmCafeTransUmum byInsert;
        byWatch.show();
        byInsert.show();
        QCOMPARE(messages.texts(), (QStringList{db::kConnectionMessage, db::kConnectionMessage}));
        QCOMPARE(child<QComboBox>(&byInsert, "cboBarang")->count(), 0);
        QCOMPARE(box(&byInsert, "txtTglServer")->text(), QString());

        messages.clear();
        box(&byInsert, "txtPembeli")->setText(QStringLiteral("Ani"));
        click(&byInsert, "cmdInsert");
        QCOMPARE(messages.texts(), QStringList{db::kConnectionMessage});

        QVERIFY(testdb::openSession());
        messages.clear();
        byWatch.refreshAfterReconnect();
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(child<QComboBox>(&byWatch, "cboBarang")->count(), 3);
        QCOMPARE(child<QComboBox>(&byWatch, "cboKampus")->count() > 0, true);
        QCOMPARE(box(&byWatch, "txtTglServer")->text(), box(&byWatch, "txtTglKomputer")->text());

        // No item could be chosen from the empty list: INSERT reads it and asks for one.
        click(&byInsert, "cmdInsert");
        QCOMPARE(messages.texts(), QStringList{"Pilih barang!"});
        QCOMPARE(child<QComboBox>(&byInsert, "cboBarang")->count(), 3);

        messages.clear();
        pay(byInsert);
        QCOMPARE(messages.texts(),
                 (QStringList{"Apakah yakin akan bayar transaksi ini?", "Transaksi Sukses!"}));
        QCOMPARE(orders().size(), 1);
        QCOMPARE(child<common::ReportList>(&byInsert, "ListView2")->rowCount(), 1);
        QCOMPARE(box(&byInsert, "txtTglServer")->text(), box(&byInsert, "txtTglKomputer")->text());
    }
};

QTEST_MAIN(TestSalesConnection)
#include "tst_sales_connection.moc"
