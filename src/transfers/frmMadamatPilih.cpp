/*
 * Fills a list with the accounts that transfers may go to and hands the chosen row's account and
 * holder to the opener. The columns are set once in the constructor, and each load reads the rows
 * again. Choosing, by button or double click, reads the Rekening and Nama sub-items, emits
 * accountChosen and then accepts, so the opener's handler runs before exec returns.
 */
#include "transfers/frmMadamatPilih.h"
#include "ui_frmMadamatPilih.h"

#include "common/fill.h"
#include "common/texts.h"
#include "core/busy.h"
#include "core/messages.h"
#include "transfers/transfer.h"

#include <algorithm>

frmMadamatPilih::frmMadamatPilih(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmMadamatPilih>()) {
    ui->setupUi(this);
    TabelMadamat();
    connect(ui->cmdValidasi, &QPushButton::clicked, this, &frmMadamatPilih::cmdValidasi_Click);
    connect(ui->ListView1, &common::ReportList::listDoubleClicked, this,
            &frmMadamatPilih::cmdValidasi_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
}

frmMadamatPilih::~frmMadamatPilih() = default;

void frmMadamatPilih::load() {
    DataMadamat();
    ui->ListView1->setFocus();
}

void frmMadamatPilih::TabelMadamat() {
    ui->ListView1->setColumns(transfers::accounts::columns());
}

void frmMadamatPilih::DataMadamat() {
    core::BusyCursor busy;
    db::Fill fill = transfers::madamatRows();
    ui->ListView1->setRows(std::move(fill.rows));
    // Any rows read are set first; a failure, if one is set, is reported over them.
    common::reportFillFailure(fill.failure);
}

void frmMadamatPilih::cmdValidasi_Click() {
    // An empty list has no row 0 to read, so choosing is refused with a notice.
    if (ui->ListView1->rowCount() == 0) {
        msg::exclamation(common::text::NoData);
        return;
    }
    // Without a selection the first row is the current one.
    const int row = std::max(ui->ListView1->selectedRow(), 0);
    emit accountChosen(ui->ListView1->subItem(row, transfers::accounts::Rekening),
                       ui->ListView1->subItem(row, transfers::accounts::Nama));
    accept();
}
