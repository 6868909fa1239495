/*
 * Shows the lines of one order, with its buyer details, and reprints its receipt. The opener calls
 * setOrder() and setPrintable() before exec(). Writing the code box fires its textChanged handler,
 * which reads the lines through DataList(). The reprint uses the order code and the buyer fields
 * as the boxes show them.
 */
#include "sales/frmCafeOrderList.h"
#include "ui_frmCafeOrderList.h"

#include "common/amount.h"
#include "common/fill.h"
#include "core/busy.h"
#include "sales/receipt.h"
#include "sales/receiptmessage.h"
#include "sales/salesdata.h"

frmCafeOrderList::frmCafeOrderList(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmCafeOrderList>()) {
    ui->setupUi(this);
    TabelList();
    connect(ui->txtID, &QLineEdit::textChanged, this, [this](const QString &code) {
        // An empty code skips the read, so clearing the box leaves the rows already shown.
        if (!code.isEmpty())
            DataList();
    });
    connect(ui->cmdCetak, &QPushButton::clicked, this, &frmCafeOrderList::CetakStrukUlang);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
    // Esc closes through QDialog's own reject().
}

frmCafeOrderList::~frmCafeOrderList() = default;

void frmCafeOrderList::setOrder(const QString &id, const QString &waktu, const QString &kampus,
                                const QString &rekening, const QString &nama,
                                const QString &kelas) {
    ui->txtID->setText(id);
    ui->txtWaktu->setText(waktu);
    ui->txtKampus->setText(kampus);
    ui->txtRekening->setText(rekening);
    ui->txtNama->setText(nama);
    ui->txtKelas->setText(kelas);
}

void frmCafeOrderList::setPrintable(bool printable) {
    ui->cmdCetak->setEnabled(printable);
}

void frmCafeOrderList::TabelList() {
    ui->ListView1->setColumns(sales::orderListColumns());
}

void frmCafeOrderList::DataList() {
    core::BusyCursor busy;
    // Whatever the fill returned (rows, quantity and total) is shown first, and any failure is
    // reported after it.
    sales::OrderLinesFill fill = sales::orderListRows(ui->txtID->text());
    ui->ListView1->setRows(std::move(fill.rows));
    ui->txtQty->setText(QString::number(fill.qty));
    ui->txtTotal->setText(common::formatAmount(fill.total));
    common::reportFillFailure(fill.failure);
}

void frmCafeOrderList::CetakStrukUlang() {
    // The busy cursor lives only inside the lambda, so it is gone before reportPrint shows any
    // message.
    const sales::PrintOutcome printed = [this] {
        core::BusyCursor busy;
        return sales::printReceipt(ui->txtID->text(), sales::ReceiptVariant::OrderList,
                                   {ui->txtNama->text(), ui->txtKelas->text(),
                                    ui->txtKampus->text(), ui->txtWaktu->text()});
    }();
    sales::reportPrint(printed);
}
