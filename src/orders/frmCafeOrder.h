#pragma once

#include "common/workingdialog.h"

#include "orders/orderdata.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace common {
struct PrintReport;
}

namespace Ui {
class frmCafeOrder;
}

// The order register: orders of a date range per order or per menu item, and the one place an
// order is cancelled.
class frmCafeOrder : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmCafeOrder(QWidget *parent = nullptr);
    ~frmCafeOrder() override;

    void TabelOrder();
    void DataOrder();
    void DataOrderRinci();

    // What CETAK prints: the list as filled, with the filters it was filled with.
    common::PrintReport printReport() const;

private:
    struct Shown {
        orders::RegisterFilter filter;
        QString jenis;
        QString waktu; // the slot as the drop-down named it, or its code
    };

    void load() override;
    orders::RegisterFilter filter() const;
    void showFill(const orders::RegisterFilter &f, const QString &jenis, orders::RegisterFill fill);
    void cmdPreview_Click();
    void cmdBatal_Click();
    void cmdCetak_Click();
    void cmdCek_Click();
    void cmdStok_Click();
    void ListView1_DblClick();

    std::unique_ptr<Ui::frmCafeOrder> ui;
    bool rinci_ = false;         // the list shows one row per menu item
    std::optional<Shown> shown_; // none before the first fill
};
