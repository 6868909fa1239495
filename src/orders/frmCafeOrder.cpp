/*
 * Dialog listing orders for a date range, campus and time slot, as either a detailed ("Rinci") or
 * a summary ("Rekap") list. Preview fills the list through the orders register queries. showFill()
 * records the filters of that fill in shown_, which printReport() later uses for the printed
 * header. Cancelling an order works only on the summary list: it runs orders::cancelOrder() as a
 * write, refreshes the list and reselects the same order. rinci_ tells the double-click handler
 * which layout the list currently holds.
 */
#include "orders/frmCafeOrder.h"
#include "ui_frmCafeOrder.h"

#include "catalogue/frmSetupBarang.h"
#include "common/amount.h"
#include "common/fill.h"
#include "common/itemfield.h"
#include "common/listexport.h"
#include "common/reportprint.h"
#include "common/selectors.h"
#include "common/texts.h"
#include "common/writemessage.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/program.h"
#include "orders/frmCafeOrderTransAdm.h"
#include "orders/orderlistopen.h"

frmCafeOrder::frmCafeOrder(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmCafeOrder>()) {
    ui->setupUi(this);
    // The export's bar keeps its place while hidden, so that showing it moves nothing.
    QSizePolicy bar = ui->pb1->sizePolicy();
    bar.setRetainSizeWhenHidden(true);
    ui->pb1->setSizePolicy(bar);
    // Hidden until an export runs.
    ui->pb1->hide();
    ui->ListView1->setHeaderSorting(true);
    common::pairCodeBox(ui->txtKdWaktu, ui->cboWaktu);
    connect(ui->cmdPreview, &QPushButton::clicked, this, &frmCafeOrder::cmdPreview_Click);
    connect(ui->cmdBatal, &QPushButton::clicked, this, &frmCafeOrder::cmdBatal_Click);
    connect(ui->cmdCek, &QPushButton::clicked, this, &frmCafeOrder::cmdCek_Click);
    connect(ui->cmdStok, &QPushButton::clicked, this, &frmCafeOrder::cmdStok_Click);
    connect(ui->cmdExport, &QPushButton::clicked, this, [this] {
        common::exportButtonToWorkbook(ui->ListView1, ui->pb1, ui->lblJudul->text());
    });
    connect(ui->cmdCetak, &QPushButton::clicked, this, &frmCafeOrder::cmdCetak_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ListView1, &common::ReportList::listDoubleClicked, this,
            &frmCafeOrder::ListView1_DblClick);
    // Esc closes through QDialog's own reject().
}

frmCafeOrder::~frmCafeOrder() = default;

void frmCafeOrder::load() {
    ui->pb1->hide();
    const QDate today = core::now().date();
    ui->dtAwal->setDate(today);
    ui->dtAkhir->setDate(today);
    ui->cboJenis->clear();
    ui->cboJenis->addItems({QStringLiteral("Rinci"), QStringLiteral("Rekap")});
    // No kind is chosen at the start, so Preview asks for one first.
    ui->cboJenis->setCurrentIndex(-1);
    common::reportFillFailure(common::firstFailure(
        {common::FillCampuses(ui->cboKampus), common::FillTimeSlots(ui->cboWaktu)}));
    // Starts with the opening layout and forgets any earlier fill, so printing shows no stale
    // filters.
    TabelOrder();
    ui->dtAwal->setFocus();
}

void frmCafeOrder::TabelOrder() {
    rinci_ = false;
    shown_.reset();
    ui->ListView1->setColumns(orders::opening::columns());
}

orders::RegisterFilter frmCafeOrder::filter() const {
    return {ui->dtAwal->date(), ui->dtAkhir->date(), ui->cboKampus->currentText(),
            ui->txtKdWaktu->text()};
}

void frmCafeOrder::showFill(const orders::RegisterFilter &f, const QString &jenis,
                            orders::RegisterFill fill) {
    // What the list holds, for printing: the filters of this fill, not later edits.
    QString waktu = f.waktu;
    const QString item = ui->cboWaktu->currentText();
    // When the code matches the field at index 1 of the current item, split at ":", the print
    // shows the whole item text instead of the bare code.
    if (!waktu.isEmpty() && common::GetItemField(item, QStringLiteral(":"), 1) == waktu)
        waktu = item;
    shown_ = Shown{f, jenis, waktu};
    const auto failure = fill.failure;
    // The count must be read before the rows are moved into the list.
    const qsizetype count = fill.rows.size();
    ui->ListView1->setRows(std::move(fill.rows));
    ui->txtJumlahData->setText(QString::number(count));
    ui->txtTotal->setText(common::formatAmount(fill.total));
    common::reportFillFailure(failure);
}

void frmCafeOrder::DataOrder() {
    core::BusyCursor busy;
    rinci_ = false;
    ui->ListView1->setColumns(orders::rekap::registerColumns());
    const orders::RegisterFilter f = filter();
    showFill(f, QStringLiteral("Rekap"), orders::registerRekapRows(f));
}

void frmCafeOrder::DataOrderRinci() {
    core::BusyCursor busy;
    rinci_ = true;
    ui->ListView1->setColumns(orders::rinci::registerColumns());
    const orders::RegisterFilter f = filter();
    showFill(f, QStringLiteral("Rinci"), orders::registerRinciRows(f));
}

void frmCafeOrder::cmdPreview_Click() {
    const QString jenis = ui->cboJenis->currentText();
    if (jenis.isEmpty()) {
        msg::exclamation(QStringLiteral("Jenis List harus dipilih!"));
        ui->cboJenis->setFocus();
        return;
    }
    if (jenis == QLatin1String("Rinci"))
        DataOrderRinci();
    else if (jenis == QLatin1String("Rekap"))
        DataOrder();
    else
        return;
    ui->ListView1->setFocus();
}

void frmCafeOrder::cmdBatal_Click() {
    const QString code = ui->ListView1->selectedSubItem(orders::rekap::ID);
    // The code is read from the summary layout's column, so cancelling needs the "Rekap" list.
    if (ui->cboJenis->currentText() != QLatin1String("Rekap")) {
        msg::exclamation(QStringLiteral("Jenis harus rekap!"));
        ui->cboJenis->setFocus();
        return;
    }
    if (code.isEmpty()) {
        msg::exclamation(QStringLiteral("Pilih data!"));
        return;
    }
    const common::ReportList *list = ui->ListView1;
    if (!msg::askYesNoDefaultNo(
            orders::cancelQuestion(code, list->selectedSubItem(orders::rekap::Nama),
                                   list->selectedSubItem(orders::rekap::Tanggal),
                                   list->selectedSubItem(orders::rekap::Harga)),
            windowTitle()))
        return;
    // The busy cursor ends with the lambda, before any message box appears.
    const db::WriteOutcome outcome = [&] {
        core::BusyCursor busy;
        return orders::cancelOrder(code);
    }();
    // When reportWrite() returns false, the list is not refreshed and nothing else happens.
    if (!common::reportWrite(outcome,
                             {QStringLiteral("Data gagal dihapus!"), msg::Icon::Critical, {}}))
        return;
    msg::exclamation(QStringLiteral("Data telah dihapus!"));
    DataOrder();
    // The cancelled order stays selected (now "DELETE"): a second Enter on BATAL must not
    // reach another order. Gone from the list, nothing is selected.
    int row = -1;
    // Finds the cancelled code in the refreshed list. If the code is absent, row stays -1 and the
    // selection is cleared.
    for (int r = 0; r < ui->ListView1->rowCount() && row < 0; ++r)
        if (ui->ListView1->subItem(r, orders::rekap::ID) == code)
            row = r;
    ui->ListView1->selectRow(row);
}

common::PrintReport frmCafeOrder::printReport() const {
    common::PrintReport report;
    report.title = ui->lblJudul->text();
    // The period uses the same date format the date field shows.
    const QString day = ui->dtAwal->displayFormat();
    // Without a fill there is no period and there are no filters, only the title, the list and the
    // totals.
    if (shown_) {
        report.period = shown_->filter.from.toString(day) + QStringLiteral(" s/d ") +
                        shown_->filter.to.toString(day);
        report.filters = {{QStringLiteral("Kampus"), shown_->filter.kampus},
                          {QStringLiteral("Waktu"), shown_->waktu},
                          {QStringLiteral("Jenis List"), shown_->jenis}};
    }
    common::takeList(report, *ui->ListView1);
    report.totals = {{ui->lblJumlahData->text(), ui->txtJumlahData->text()},
                     {ui->lblTotal->text(), ui->txtTotal->text()}};
    return report;
}

void frmCafeOrder::cmdCetak_Click() {
    common::previewReport(printReport(), this);
}

void frmCafeOrder::cmdCek_Click() {
    if (ui->ListView1->rowCount() == 0) {
        msg::exclamation(common::text::NoData);
        return;
    }
    frmCafeOrderTransAdm w(this);
    // Both layouts hold the order code at the same place.
    w.setOrderId(ui->ListView1->selectedSubItem(orders::rekap::ID));
    w.exec();
}

void frmCafeOrder::cmdStok_Click() {
    frmSetupBarang w(this);
    w.view = QStringLiteral("cek");
    w.exec();
}

void frmCafeOrder::ListView1_DblClick() {
    if (ui->ListView1->rowCount() == 0) {
        msg::exclamation(common::text::NoData);
        return;
    }
    // rinci_ tells the list opener which layout the rows follow.
    orders::openOrderList(this, ui->ListView1, rinci_, true);
}
