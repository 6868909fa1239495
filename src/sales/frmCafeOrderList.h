#pragma once

#include "common/workingdialog.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmCafeOrderList;
}

// The lines of one order with its buyer details, and a reprint of its receipt.
class frmCafeOrderList : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmCafeOrderList(QWidget *parent = nullptr);
    ~frmCafeOrderList() override;

    // The opener's order, before the window is shown. The code is written first: writing it
    // loads the lines.
    void setOrder(const QString &id, const QString &waktu, const QString &kampus,
                  const QString &rekening, const QString &nama, const QString &kelas);
    // Whether CETAK prints (the sales report opens the window without it).
    void setPrintable(bool printable);

    void TabelList();
    void DataList();
    void CetakStrukUlang();

private:
    // The lines follow the code box; there is nothing else to read.
    void load() override {}

    std::unique_ptr<Ui::frmCafeOrderList> ui;
};
