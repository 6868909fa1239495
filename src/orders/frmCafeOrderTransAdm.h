#pragma once

#include "common/workingdialog.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmCafeOrderTransAdm;
}

// The card system's postings of one order, read-only. The opener names the order before
// showing the window; the list is read when it is first shown.
class frmCafeOrderTransAdm : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmCafeOrderTransAdm(QWidget *parent = nullptr);
    ~frmCafeOrderTransAdm() override;

    // The order whose postings are shown (txtOrderId).
    void setOrderId(const QString &code);

    void TabelTrans();
    void DataTrans();

protected:
    void load() override;

private:
    std::unique_ptr<Ui::frmCafeOrderTransAdm> ui;
    QString orderId_;
};
