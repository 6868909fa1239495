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
class frmCafeTransLaporan;
}

// The sales report: active orders of a date range per order or per menu item, with the cost
// and margin of the items, for students' or walk-in buyers' orders.
class frmCafeTransLaporan : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmCafeTransLaporan(QWidget *parent = nullptr);
    ~frmCafeTransLaporan() override;

    void TabelOrder();
    void DataOrder();
    void DataOrderRinci();

    // What CETAK prints: the list as filled, with the filters it was filled with, and the
    // chart on the first page.
    common::PrintReport printReport() const;

private:
    struct Shown {
        orders::ReportFilter filter;
        QString pembeli;
        QString jenis;
    };

    void load() override;
    orders::ReportFilter filter() const;
    void showFill(const orders::ReportFilter &f, orders::ReportFill fill);
    void cmdPreview_Click();
    void cmdStok_Click();
    void cmdCetak_Click();
    void ListView1_DblClick();

    std::unique_ptr<Ui::frmCafeTransLaporan> ui;
    bool rinci_ = false;         // the list shows one row per menu item
    std::optional<Shown> shown_; // none before the first fill
};
