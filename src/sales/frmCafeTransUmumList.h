#pragma once

#include "common/workingdialog.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmCafeTransUmumList;
}

// The lines of one order picked in the sale entry window's history. Its CETAK asks the opener
// to print the order picked there again.
class frmCafeTransUmumList : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmCafeTransUmumList(QWidget *parent = nullptr);
    ~frmCafeTransUmumList() override;

    // The picked order, before the window is shown: writing its code loads its lines.
    void setOrder(const QString &transId, const QString &nama, const QString &kelas);

    void TabelHistory();
    void DataHistory();

signals:
    // CETAK was confirmed: the opener prints its picked order.
    void reprintRequested();

private:
    // The lines follow the code box; there is nothing else to read.
    void load() override {}
    void cmdCetak_Click();

    std::unique_ptr<Ui::frmCafeTransUmumList> ui;
};
