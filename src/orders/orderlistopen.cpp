/*
 * Opens the order list window for the order selected in a register or report list. A per-item row
 * has no buyer cells, so the header is read from the database by the order code. A per-order row
 * already shows the buyer, so the header is taken from its cells.
 */
#include "orders/orderlistopen.h"

#include "common/fill.h"
#include "common/reportlist.h"
#include "orders/orderdata.h"
#include "sales/frmCafeOrderList.h"

#include <QLineEdit>
#include <QPushButton>

namespace orders {

void openOrderList(QWidget *parent, const common::ReportList *list, bool perItem, bool canPrint) {
    const QString code = list->selectedSubItem(rekap::ID);
    OrderHeader h;
    if (perItem) {
        try {
            // An order that is not found gives an empty header rather than an error, so the window
            // still opens on the code.
            h = orderHeader(code).value_or(OrderHeader{});
        } catch (const db::Error &e) {
            common::reportFillFailure(e);
            return;
        }
    } else {
        h = {list->selectedSubItem(rekap::Waktu), list->selectedSubItem(rekap::Kampus),
             list->selectedSubItem(rekap::Rekening), list->selectedSubItem(rekap::Nama),
             list->selectedSubItem(rekap::Kelas)};
    }
    frmCafeOrderList w(parent);
    // Writing the code loads the lines.
    w.setOrder(code, h.waktu, h.kampus, h.rekening, h.nama, h.kelas);
    w.setPrintable(canPrint);
    w.exec();
}

} // namespace orders
