/*
 * Shows the card system's postings of one order in a read-only list. The opener sets the order
 * code with setOrderId; load copies it into txtOrderId, then sets the columns and reads the rows.
 * DataTrans takes the code from that text box, not from orderId_.
 */
#include "orders/frmCafeOrderTransAdm.h"
#include "ui_frmCafeOrderTransAdm.h"

#include "common/fill.h"
#include "core/busy.h"
#include "orders/orderdata.h"

frmCafeOrderTransAdm::frmCafeOrderTransAdm(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmCafeOrderTransAdm>()) {
    ui->setupUi(this);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
}

frmCafeOrderTransAdm::~frmCafeOrderTransAdm() = default;

void frmCafeOrderTransAdm::setOrderId(const QString &code) {
    orderId_ = code;
}

void frmCafeOrderTransAdm::load() {
    ui->txtOrderId->setText(orderId_);
    TabelTrans();
    DataTrans();
    ui->ListView1->setFocus();
}

void frmCafeOrderTransAdm::TabelTrans() {
    ui->ListView1->setColumns(orders::postings::columns());
}

void frmCafeOrderTransAdm::DataTrans() {
    core::BusyCursor busy;
    db::Fill fill = orders::postingRows(ui->txtOrderId->text());
    // The count is taken before the rows are moved into the list, because fill.rows is empty after
    // the move.
    const qsizetype count = fill.rows.size();
    ui->ListView1->setRows(std::move(fill.rows));
    ui->txtJumlah->setText(QString::number(count));
    common::reportFillFailure(fill.failure);
}
