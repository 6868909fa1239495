#include "transfers/frmInfo.h"
#include "ui_frmInfo.h"

frmInfo::frmInfo(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmInfo>()) {
    ui->setupUi(this);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::accept);
}

frmInfo::~frmInfo() = default;

void frmInfo::setInfo(const QString &text) {
    ui->lblInfo->setText(text);
}

void frmInfo::load() {
    // The card and PIN boxes take no action in this use.
    ui->txtRfid->clear();
    ui->txtPin->clear();
    ui->txtPin->setVisible(false);
    ui->cmdKeluar->setFocus();
}
