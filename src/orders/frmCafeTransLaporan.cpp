/*
 * Builds the sales report from a date range, campus, buyer kind and list kind. cmdPreview_Click
 * checks the two choices and routes to DataOrder for one row per order or DataOrderRinci for one
 * row per menu item. Each sets rinci_ and the list's columns, reads the filter once, and passes it
 * with the fill to showFill. showFill records that filter in shown_ and then fills the chart, the
 * list and the totals. printReport and the double-click work from shown_ and rinci_ rather than
 * the live controls, and TabelOrder returns the form to the opening columns with nothing filled.
 */
#include "orders/frmCafeTransLaporan.h"
#include "ui_frmCafeTransLaporan.h"

#include "catalogue/frmSetupBarang.h"
#include "common/amount.h"
#include "common/fill.h"
#include "common/listexport.h"
#include "common/reportprint.h"
#include "common/saleschart.h"
#include "common/selectors.h"
#include "common/texts.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/program.h"
#include "orders/orderlistopen.h"

frmCafeTransLaporan::frmCafeTransLaporan(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmCafeTransLaporan>()) {
    ui->setupUi(this);
    // The export's bar keeps its place while hidden, so that showing it moves nothing.
    QSizePolicy bar = ui->pb1->sizePolicy();
    bar.setRetainSizeWhenHidden(true);
    ui->pb1->setSizePolicy(bar);
    ui->pb1->hide();
    connect(ui->cmdPreview, &QPushButton::clicked, this, &frmCafeTransLaporan::cmdPreview_Click);
    connect(ui->cmdStok, &QPushButton::clicked, this, &frmCafeTransLaporan::cmdStok_Click);
    connect(ui->cmdExport, &QPushButton::clicked, this, [this] {
        common::exportButtonToWorkbook(ui->ListView1, ui->pb1, ui->lblJudul->text());
    });
    connect(ui->cmdCetak, &QPushButton::clicked, this, &frmCafeTransLaporan::cmdCetak_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ListView1, &common::ReportList::listDoubleClicked, this,
            &frmCafeTransLaporan::ListView1_DblClick);
    // Esc closes through QDialog's own reject().
}

frmCafeTransLaporan::~frmCafeTransLaporan() = default;

// Sets the empty state: both dates today, no list kind or buyer chosen, totals at zero, and the
// opening columns with no fill recorded.
void frmCafeTransLaporan::load() {
    ui->pb1->hide();
    const QDate today = core::now().date();
    ui->dtAwal->setDate(today);
    ui->dtAkhir->setDate(today);
    ui->cboJenis->clear();
    ui->cboJenis->addItems({QStringLiteral("Rinci"), QStringLiteral("Rekap")});
    // Index -1 leaves the box blank, so cmdPreview_Click's empty check makes the user pick a list
    // kind before the first fill.
    ui->cboJenis->setCurrentIndex(-1);
    ui->cboPembeli->clear();
    ui->cboPembeli->addItems(
        {QStringLiteral("Santri"), QStringLiteral("Umum"), QStringLiteral("Semua")});
    ui->cboPembeli->setCurrentIndex(-1);
    for (QLineEdit *box : {ui->txtTotalJual, ui->txtTotalPokok, ui->txtMargin})
        box->setText(QStringLiteral("0"));
    // A failure to read the campuses is reported the same way as a failed list fill.
    common::reportFillFailure(common::FillCampuses(ui->cboKampus));
    TabelOrder();
    ui->dtAwal->setFocus();
}

void frmCafeTransLaporan::TabelOrder() {
    // Clearing rinci_ and shown_ means a print before any fill carries no period or filters, and
    // the double-click treats rows as per-order.
    rinci_ = false;
    shown_.reset();
    ui->ListView1->setColumns(orders::opening::columns());
    ui->chtPenjualan->setData({});
}

orders::ReportFilter frmCafeTransLaporan::filter() const {
    const QString pembeli = ui->cboPembeli->currentText();
    // Any text other than Umum or Semua, empty included, maps to Santri; cmdPreview_Click refuses
    // an empty buyer before any fill can reach here.
    const orders::Buyer buyer = pembeli == QLatin1String("Umum")    ? orders::Buyer::Umum
                                : pembeli == QLatin1String("Semua") ? orders::Buyer::Semua
                                                                    : orders::Buyer::Santri;
    // The campus goes in as text; an empty campus adds no campus condition to the query.
    return {ui->dtAwal->date(), ui->dtAkhir->date(), ui->cboKampus->currentText(), buyer};
}

void frmCafeTransLaporan::showFill(const orders::ReportFilter &f, orders::ReportFill fill) {
    // What the list holds, for printing: the filters of this fill, not later edits.
    shown_ = Shown{f, ui->cboPembeli->currentText(),
                   rinci_ ? QStringLiteral("Rinci") : QStringLiteral("Rekap")};
    // The failure and the count are copied first because fill.rows is moved into the list below.
    // The chart must also be built before that move, while the rows are still there.
    const auto failure = fill.failure;
    const qsizetype count = fill.rows.size();
    // Sales and margin per day of the period, or per item.
    ui->chtPenjualan->setData(
        rinci_ ? common::chartFromRows(fill.rows, orders::rinci::Barang, orders::rinci::Harga,
                                       orders::rinci::Margin, common::ChartKey::Item)
               : common::chartFromRows(fill.rows, orders::rekap::Tanggal, orders::rekap::Harga,
                                       orders::rekap::Margin, common::ChartKey::Day));
    ui->ListView1->setRows(std::move(fill.rows));
    ui->txtJumlahData->setText(QString::number(count));
    ui->txtTotalJual->setText(common::formatAmount(fill.jual));
    ui->txtTotalPokok->setText(common::formatAmount(fill.pokok));
    ui->txtMargin->setText(common::formatAmount(fill.margin));
    // The failure is reported last, after the list and totals already show whatever was read.
    common::reportFillFailure(failure);
}

void frmCafeTransLaporan::DataOrder() {
    core::BusyCursor busy;
    rinci_ = false;
    // The columns are set before the fill so that showFill's rows land in a layout with the Pokok
    // and Margin columns.
    ui->ListView1->setColumns(orders::rekap::reportColumns());
    const orders::ReportFilter f = filter();
    showFill(f, orders::reportRekapRows(f));
}

void frmCafeTransLaporan::DataOrderRinci() {
    core::BusyCursor busy;
    rinci_ = true;
    ui->ListView1->setColumns(orders::rinci::reportColumns());
    const orders::ReportFilter f = filter();
    showFill(f, orders::reportRinciRows(f));
}

common::PrintReport frmCafeTransLaporan::printReport() const {
    common::PrintReport report;
    report.title = ui->lblJudul->text();
    // The period is printed in the same day format that the date editor displays.
    const QString day = ui->dtAwal->displayFormat();
    if (shown_) {
        report.period = shown_->filter.from.toString(day) + QStringLiteral(" s/d ") +
                        shown_->filter.to.toString(day);
        report.filters = {{QStringLiteral("Kampus"), shown_->filter.kampus},
                          {QStringLiteral("Pembeli"), shown_->pembeli},
                          {QStringLiteral("Jenis List"), shown_->jenis}};
    }
    common::takeList(report, *ui->ListView1);
    report.totals = {{ui->lblJumlahData->text(), ui->txtJumlahData->text()},
                     {ui->lblTotalJual->text(), ui->txtTotalJual->text()},
                     {ui->lblTotalPokok->text(), ui->txtTotalPokok->text()},
                     {ui->lblMargin->text(), ui->txtMargin->text()}};
    // An empty chart, as after TabelOrder or a fill with no rows, leaves the report's chart at its
    // default.
    if (ui->chtPenjualan->data().count() > 0)
        report.chart = ui->chtPenjualan->data();
    return report;
}

void frmCafeTransLaporan::cmdCetak_Click() {
    common::previewReport(printReport(), this);
}

void frmCafeTransLaporan::cmdPreview_Click() {
    const QString jenis = ui->cboJenis->currentText();
    if (jenis.isEmpty()) {
        msg::exclamation(QStringLiteral("Jenis List harus dipilih!"));
        ui->cboJenis->setFocus();
        return;
    }
    if (ui->cboPembeli->currentText().isEmpty()) {
        msg::exclamation(QStringLiteral("Jenis Pembeli belum dipilih!"));
        ui->cboPembeli->setFocus();
        return;
    }
    // The list kinds are only the two that load adds, so the final else ends without moving the
    // focus.
    if (jenis == QLatin1String("Rinci"))
        DataOrderRinci();
    else if (jenis == QLatin1String("Rekap"))
        DataOrder();
    else
        return;
    ui->ListView1->setFocus();
}

void frmCafeTransLaporan::cmdStok_Click() {
    frmSetupBarang w(this);
    w.view = QStringLiteral("cek");
    w.exec();
}

void frmCafeTransLaporan::ListView1_DblClick() {
    // An empty list only gives a warning; nothing is opened.
    if (ui->ListView1->rowCount() == 0) {
        msg::exclamation(common::text::NoData);
        return;
    }
    // rinci_ tells the opener whether the rows are per order or per menu item, matching the
    // columns last set.
    orders::openOrderList(this, ui->ListView1, rinci_, false);
}
