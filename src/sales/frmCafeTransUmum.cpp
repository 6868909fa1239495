/*
 * Runs the walk-in sale entry. The cashier types a buyer and adds items to a Cart, and BAYAR
 * records the sale, prints its receipt and clears the form for the next buyer. A side list shows
 * the sales of the chosen day, and double-clicking one opens its lines. fillAll() reads the lists
 * and the server date. When any of those reads fails, stale_ makes the next insert or history
 * refresh read everything again. When a write's outcome is unknown, unknownCode_ holds the order
 * code and locks the inputs until BAYAR runs again or the cashier agrees to drop it.
 */
#include "sales/frmCafeTransUmum.h"
#include "ui_frmCafeTransUmum.h"

#include "catalogue/frmSetupBarang.h"
#include "common/amount.h"
#include "common/fill.h"
#include "common/nextkey.h"
#include "common/selectors.h"
#include "common/writemessage.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"
#include "db/reader.h"
#include "sales/frmCafeTransUmumList.h"
#include "sales/itemselector.h"
#include "sales/orderrecord.h"
#include "sales/receipt.h"
#include "sales/receiptmessage.h"
#include "sales/salesdata.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalBlocker>

namespace {

// Shown when the sale write fails or is refused. On a refusal the order-key message is added.
const QString kSaleFailed = QStringLiteral("Transaksi gagal disimpan, silakan coba lagi.");
// Asked before a cart whose write outcome is unknown is cleared or the window is closed. The
// default answer is no.
const QString kOutcomeUnknown = QStringLiteral("Hasil transaksi belum diketahui. Tetap lanjutkan?");

} // namespace

frmCafeTransUmum::frmCafeTransUmum(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmCafeTransUmum>()) {
    ui->setupUi(this);
    // The quantity starts at 1, so Enter after choosing an item adds one of it.
    ui->txtJumlah->setText(QStringLiteral("1"));
    ui->txtQty->setText(QStringLiteral("0"));
    ui->txtTotal->setText(QStringLiteral("0"));

    TabelBarang();
    TabelHistory();
    wireKeyboard();

    connect(ui->cmdInsert, &QPushButton::clicked, this, &frmCafeTransUmum::cmdInsert_Click);
    connect(ui->cmdBayar, &QPushButton::clicked, this, &frmCafeTransUmum::cmdBayar_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmCafeTransUmum::Command1_Click);
    connect(ui->cmdStok, &QPushButton::clicked, this, &frmCafeTransUmum::cmdStok_Click);
    connect(ui->cmdCetak, &QPushButton::clicked, this, &frmCafeTransUmum::cmdCetak_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &frmCafeTransUmum::reject);
    connect(ui->ListView2, &common::ReportList::listDoubleClicked, this,
            &frmCafeTransUmum::ListView2_DblClick);
    // A new date refills the history list.
    connect(ui->dtHistory, &QDateEdit::dateChanged, this, &frmCafeTransUmum::DataHistory);
    // Picking the same day again in the calendar refreshes the list as well.
    connect(ui->dtHistory->calendarWidget(), &QCalendarWidget::clicked, this,
            &frmCafeTransUmum::DataHistory);
}

frmCafeTransUmum::~frmCafeTransUmum() = default;

void frmCafeTransUmum::wireKeyboard() {
    // A cashier works without the mouse: buyer, item, quantity, Enter, next item.
    itemSelector_ = new sales::ItemSelector(ui->cboBarang);
    // After an item is chosen, the quantity box takes focus with its text selected, so typing
    // replaces it.
    connect(itemSelector_, &sales::ItemSelector::chosen, this, [this] {
        ui->txtJumlah->setFocus();
        ui->txtJumlah->selectAll();
    });
    connect(itemSelector_, &sales::ItemSelector::refused, this, [this] {
        msg::exclamation(QStringLiteral("Pilih barang!"));
        ui->cboBarang->setFocus();
    });
    connect(ui->txtPembeli, &QLineEdit::returnPressed, this, [this] { ui->cboBarang->setFocus(); });
    connect(ui->txtJumlah, &QLineEdit::returnPressed, this, &frmCafeTransUmum::cmdInsert_Click);
    // With a widget context, Delete removes a cart line only while the cart list has focus, not
    // while the cashier is typing in a box.
    auto *remove = new QShortcut(QKeySequence::Delete, ui->ListView1);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, &frmCafeTransUmum::removeCartLine);
}

void frmCafeTransUmum::load() {
    const QDate today = core::now().date();
    ui->txtTglKomputer->setText(today.toString(QStringLiteral("yyyy-MM-dd")));
    {
        const QSignalBlocker quiet(ui->dtHistory); // one history fill below, not two
        ui->dtHistory->setDate(today);
    }
    fillAll();
}

void frmCafeTransUmum::fillAll() {
    // A refill keeps what was chosen before it.
    const QString kampus = ui->cboKampus->currentText();
    const QString barang = ui->cboBarang->currentText();
    std::optional<db::Error> failure = common::firstFailure(
        {common::FillCampuses(ui->cboKampus), common::FillMenuItems(ui->cboBarang)});
    // A text that the refreshed list no longer holds leaves the box as the fill set it.
    for (auto [box, text] : {std::pair{ui->cboKampus, kampus}, std::pair{ui->cboBarang, barang}}) {
        const int index = box->findText(text);
        if (!text.isEmpty() && index >= 0)
            box->setCurrentIndex(index);
    }
    // The history and the server date are read even after an earlier read failed. Only the first
    // failure is kept.
    const std::optional<db::Error> history = fillHistory();
    cekTanggal();
    if (!failure)
        failure = history;
    // cekTanggal leaves the server date empty only when its read throws. With no other failure,
    // that is reported as a lost connection.
    if (!failure && ui->txtTglServer->text().isEmpty())
        failure = db::Error(db::kConnectionMessage, db::Error::ServerGone);
    // Any failed read marks the window stale, so cmdInsert_Click and DataHistory read everything
    // again later.
    stale_ = failure.has_value();
    // Once, however many of the reads failed.
    common::reportFillFailure(failure);
}

void frmCafeTransUmum::refreshAfterReconnect() {
    // After a reconnect, every list and the server date are read again.
    fillAll();
}

void frmCafeTransUmum::TabelBarang() {
    ui->ListView1->setColumns(sales::cartColumns());
}

void frmCafeTransUmum::TabelHistory() {
    ui->ListView2->setColumns(sales::historyColumns());
}

void frmCafeTransUmum::DataHistory() {
    const std::optional<db::Error> failure = fillHistory();
    // When the history read fails it is reported, and nothing more is read.
    if (common::reportFillFailure(failure))
        return;
    // The server answers again: what an earlier outage left out is read now.
    if (stale_)
        fillAll();
}

std::optional<db::Error> frmCafeTransUmum::fillHistory() {
    sales::HistoryFill fill = sales::historyRows(ui->dtHistory->date());
    // The count is taken before the rows are moved into the list, because the move empties
    // fill.rows.
    ui->txtHistoryJumlah->setText(QString::number(fill.rows.size()));
    ui->ListView2->setRows(std::move(fill.rows));
    ui->txtLogTotal->setText(common::formatAmount(fill.total));
    return fill.failure;
}

void frmCafeTransUmum::cekTanggal() {
    try {
        // The server date uses the same yyyy-MM-dd form as txtTglKomputer, so cmdInsert_Click can
        // compare the two as text.
        ui->txtTglServer->setText(db::serverNow().date().toString(QStringLiteral("yyyy-MM-dd")));
    } catch (const db::Error &) {
        // Left empty: the dates then differ and no item can be added.
        ui->txtTglServer->clear();
    }
}

bool frmCafeTransUmum::InsertBarang() {
    // The catalogue's row behind the chosen item, not its shown text.
    const std::optional<common::MenuItemRow> item =
        common::menuItemRow(ui->cboBarang, ui->cboBarang->currentIndex());
    const std::optional<long long> qty = sales::parseQuantity(ui->txtJumlah->text());
    // put() refuses an amount or total past the money columns and leaves the cart unchanged. The
    // caller shows the same message as for a bad quantity.
    if (!item || !qty || !cart_.put(*item, *qty))
        return false;
    showCart();
    return true;
}

void frmCafeTransUmum::showCart() {
    ui->ListView1->setRows(cart_.rows());
    hitungTotal();
}

void frmCafeTransUmum::hitungTotal() {
    ui->txtQty->setText(QString::number(cart_.qty()));
    ui->txtTotal->setText(common::formatAmount(cart_.total()));
}

void frmCafeTransUmum::removeCartLine() {
    const int row = ui->ListView1->selectedRow();
    // No line is removed while unknownCode_ is set, because the locked cart is what the pending
    // sale would write.
    if (row < 0 || !unknownCode_.isEmpty())
        return;
    cart_.remove(row);
    showCart();
    if (!cart_.isEmpty())
        ui->ListView1->selectRow(std::min(row, static_cast<int>(cart_.lines().size()) - 1));
}

void frmCafeTransUmum::clearBarang() {
    cart_.clear();
    showCart();
}

void frmCafeTransUmum::Bersih() {
    ui->txtPembeli->clear();
    clearBarang();
    ui->txtTransId->clear();
    // Clearing the code unlocks the inputs for the next buyer.
    setUnknownCode(QString());
    ui->txtPembeli->setFocus(); // the next buyer
}

void frmCafeTransUmum::setUnknownCode(const QString &code) {
    unknownCode_ = code;
    // What the sale would write stays as it is until its outcome is known; BAYAR finds it out.
    const bool open = code.isEmpty();
    // Only these inputs are locked. removeCartLine and cmdInsert_Click check unknownCode_
    // themselves.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->txtPembeli, ui->cboKampus, ui->cboBarang,
                                                       ui->txtJumlah, ui->cmdInsert})
        w->setEnabled(open);
}

bool frmCafeTransUmum::leaveUnknownOutcome() {
    if (unknownCode_.isEmpty())
        return true;
    // Answering yes drops the pending code, so the next BAYAR records a new sale instead of
    // settling the earlier attempt.
    if (!msg::askYesNoDefaultNo(kOutcomeUnknown, windowTitle()))
        return false;
    setUnknownCode(QString());
    return true;
}

bool frmCafeTransUmum::SimpanBarang() {
    sales::Sale sale;
    sale.pembeli = ui->txtPembeli->text();
    sale.kampus = ui->cboKampus->currentText();
    sale.total = cart_.total();
    sale.lines = cart_.lines();
    sale.alias = core::CurrentUser().aliasText();
    // The sale time comes from core::now(). The same time picks the key rule shown if the keys run
    // out.
    sale.at = core::now();

    // recordSale receives the code of an attempt whose outcome is unknown, or an empty code for a
    // first attempt.
    const sales::SaleOutcome outcome = sales::recordSale(sale, unknownCode_);
    // Only an unknown outcome keeps the code and the lock. Success or a definite failure unlocks
    // the form.
    setUnknownCode(outcome.write.unknown() ? outcome.code : QString());
    if (!common::reportWrite(outcome.write, {kSaleFailed, msg::Icon::Critical, core::appTitle()})) {
        if (outcome.write.refused())
            msg::critical(kSaleFailed + QLatin1Char('\n') +
                              common::keysExhaustedMessage(sales::orderKeyRule(sale.at)),
                          core::appTitle());
        return false;
    }
    // The code is written before printing, because CetakStrukUlang reads it from txtTransId.
    ui->txtTransId->setText(outcome.code);
    // Only a stored order is printed.
    CetakStrukUlang();
    return true;
}

void frmCafeTransUmum::CetakStrukUlang() {
    // Prints whatever code txtTransId holds. cmdCetak_Click refuses an empty one before it calls
    // this.
    sales::reportPrint(
        sales::printReceipt(ui->txtTransId->text(), sales::ReceiptVariant::SaleEntry));
}

void frmCafeTransUmum::cmdInsert_Click() {
    if (!unknownCode_.isEmpty())
        return; // the cart is locked (and so is this button)
    // A window opened while the server was away reads its lists and the server date first; a
    // date still unread is a connection problem (already reported), not a date mismatch.
    if (stale_) {
        fillAll();
        // A window still stale after the refill hit another failed read, which fillAll has already
        // reported.
        if (stale_)
            return;
    }
    // The dates are compared as text, so an empty server date never matches.
    if (ui->txtTglKomputer->text() != ui->txtTglServer->text()) {
        msg::exclamation(QStringLiteral("Tanggal komputer tidak sesuai!"));
        return;
    }
    if (ui->txtPembeli->text().isEmpty()) {
        msg::exclamation(QStringLiteral("Pembeli belum diisi!"));
        ui->txtPembeli->setFocus();
        return;
    }
    // The selector resolves the typed text to an item index, which is below 0 when no item is
    // found.
    const int item = itemSelector_->resolve();
    if (item < 0 || !common::menuItemRow(ui->cboBarang, item)) {
        msg::exclamation(QStringLiteral("Pilih barang!"));
        ui->cboBarang->setFocus();
        return;
    }
    // Negative, decimal, empty or non-numeric quantities cannot make an order line, and neither
    // can an amount or total past what the money columns hold.
    if (!sales::parseQuantity(ui->txtJumlah->text()) || !InsertBarang()) {
        msg::exclamation(QStringLiteral("Jumlah tidak valid!"));
        ui->txtJumlah->setFocus();
        return;
    }
    // The quantity resets to 1 and focus returns to the item box with its text selected, ready for
    // the next item.
    ui->txtJumlah->setText(QStringLiteral("1"));
    ui->cboBarang->setFocus();
    ui->cboBarang->lineEdit()->selectAll();
}

void frmCafeTransUmum::cmdBayar_Click() {
    // One cart is recorded once: clicks while a payment runs are ignored.
    if (paying_)
        return;
    paying_ = true;
    ui->cmdBayar->setEnabled(false);
    // The guard runs on every return below, so BAYAR is always enabled again, including after an
    // early exit.
    const auto done = qScopeGuard([this] {
        paying_ = false;
        ui->cmdBayar->setEnabled(true);
    });

    // Zero quantities parse, so a cart whose lines are all zero has a total of 0 and is refused
    // here.
    if (!(cart_.total() > 0 && cart_.qty() > 0)) {
        msg::exclamation(QStringLiteral("Belum ada transaksi!"));
        return;
    }
    if (!msg::askYesNo(QStringLiteral("Apakah yakin akan bayar transaksi ini?"), windowTitle()))
        return;
    if (!SimpanBarang())
        return;
    msg::information(QStringLiteral("Transaksi Sukses!"));
    // The form is cleared before the history refresh, which lists the new sale if the chosen day
    // is today.
    Bersih();
    DataHistory();
}

void frmCafeTransUmum::Command1_Click() {
    // A cart whose write outcome is unknown is cleared only after the cashier confirms.
    if (!leaveUnknownOutcome())
        return;
    clearBarang();
}

// Both KELUAR and Esc come through this override, so neither closes the window on an unknown
// outcome without confirmation.
void frmCafeTransUmum::reject() {
    if (leaveUnknownOutcome())
        common::WorkingDialog::reject();
}

void frmCafeTransUmum::cmdStok_Click() {
    frmSetupBarang stok(this);
    stok.view = QStringLiteral("cek");
    stok.exec();
}

void frmCafeTransUmum::cmdCetak_Click() {
    const QString code = ui->txtTransId->text();
    // The code is set only by a recorded sale or by a history pick.
    if (code.isEmpty()) {
        msg::exclamation(QStringLiteral("Pilih data transaksi!"));
        return;
    }
    if (msg::askYesNo(QStringLiteral("Apakah yakin cetak struk transaksi ini >> ") + code +
                          QStringLiteral(" ?"),
                      windowTitle()))
        CetakStrukUlang();
}

void frmCafeTransUmum::ListView2_DblClick() {
    const common::ReportList *list = ui->ListView2;
    if (list->rowCount() == 0) {
        msg::exclamation(QStringLiteral("Tidak ada data!"));
        return;
    }
    const int row = list->selectedRow();
    if (row < 0)
        return;
    using Col = sales::HistoryColumn;
    // The code is also copied into txtTransId, so this window's CETAK reprints the picked order.
    const QString code = list->subItem(row, Col::TransID);
    ui->txtTransId->setText(code);
    frmCafeTransUmumList viewer(this);
    // Its CETAK prints the order picked here, whatever code was typed there since.
    connect(&viewer, &frmCafeTransUmumList::reprintRequested, this,
            &frmCafeTransUmum::CetakStrukUlang);
    // The buyer name and the Kirim cell are passed as the history row shows them.
    viewer.setOrder(code, list->subItem(row, Col::Nama), list->subItem(row, Col::Kirim));
    viewer.exec();
}
