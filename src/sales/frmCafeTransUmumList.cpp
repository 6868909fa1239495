/*
 * Shows the lines of one order and lets the cashier ask the opener to reprint it. The code box
 * drives the window: setOrder writes it, and the textChanged connection then reads that order's
 * lines and totals into the list. Printing is left to the opener through the reprintRequested
 * signal.
 */
#include "sales/frmCafeTransUmumList.h"
#include "ui_frmCafeTransUmumList.h"

#include "common/amount.h"
#include "common/fill.h"
#include "core/messages.h"
#include "sales/salesdata.h"

frmCafeTransUmumList::frmCafeTransUmumList(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmCafeTransUmumList>()) {
    ui->setupUi(this);
    // The columns must exist before setOrder's change of the code box loads rows into this list.
    TabelHistory();
    connect(ui->txtTransId, &QLineEdit::textChanged, this, &frmCafeTransUmumList::DataHistory);
    connect(ui->cmdCetak, &QPushButton::clicked, this, &frmCafeTransUmumList::cmdCetak_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
}

frmCafeTransUmumList::~frmCafeTransUmumList() = default;

void frmCafeTransUmumList::setOrder(const QString &transId, const QString &nama,
                                    const QString &kelas) {
    ui->txtTransId->setText(transId);
    ui->txtNama->setText(nama);
    ui->txtKelas->setText(kelas);
}

void frmCafeTransUmumList::TabelHistory() {
    ui->ListView1->setColumns(sales::lineColumns());
}

// Each change of the code reads the order again. The list and totals show whatever rows were read,
// and only then is the fill's failure handed to reportFillFailure.
void frmCafeTransUmumList::DataHistory() {
    sales::OrderLinesFill fill = sales::orderLines(ui->txtTransId->text());
    ui->ListView1->setRows(std::move(fill.rows));
    ui->txtQty->setText(QString::number(fill.qty));
    ui->txtTotal->setText(common::formatAmount(fill.total));
    common::reportFillFailure(fill.failure);
}

// Only a Yes emits the signal; nothing is printed here.
void frmCafeTransUmumList::cmdCetak_Click() {
    if (msg::askYesNo(QStringLiteral("Apakah yakin akan cetak?"), windowTitle()))
        emit reprintRequested();
}
