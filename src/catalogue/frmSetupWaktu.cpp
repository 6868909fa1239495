/*
 * Runs the meal time slot window: load() sets the columns and fills the list, a double click
 * copies the selected row into txtID and txtKeterangan and keeps the name as loadedName_, and
 * cmdSimpan_Click adds a slot when txtID is empty or renames the shown one. A rename passes
 * loadedName_ to renameSlot; a refused outcome shows a conflict message and reloadSlot reads the
 * list again and shows the slot. unknownNewSince_ and unknownRenameId_ carry a save whose outcome
 * stayed unknown into the next attempt of the same kind.
 */
#include "catalogue/frmSetupWaktu.h"
#include "ui_frmSetupWaktu.h"

#include "catalogue/timeslot.h"
#include "common/fill.h"
#include "common/reportlist.h"
#include "common/selectors.h"
#include "common/texts.h"
#include "common/writemessage.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/session.h"

#include <optional>

namespace {

using catalogue::SlotCol;

const common::WriteTexts kWriteTexts{common::text::NotSaved, msg::Icon::Exclamation, {}};

} // namespace

frmSetupWaktu::frmSetupWaktu(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmSetupWaktu>()) {
    ui->setupUi(this);
    connect(ui->cmdSimpan, &QPushButton::clicked, this, &frmSetupWaktu::cmdSimpan_Click);
    connect(ui->cmdBaru, &QPushButton::clicked, this, &frmSetupWaktu::Bersih);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ListView1, &common::ReportList::listDoubleClicked, this,
            &frmSetupWaktu::ListView1_DblClick);
    // Only the name can be typed here, so it is the one entry watched.
    watchEntries({ui->txtKeterangan});
    // Esc closes through reject(), which asks first while an edit is unsaved.
}

frmSetupWaktu::~frmSetupWaktu() = default;

void frmSetupWaktu::load() {
    TabelWaktu();
    DataWaktu();
}

void frmSetupWaktu::TabelWaktu() {
    ui->ListView1->setColumns(catalogue::slotColumns());
}

void frmSetupWaktu::DataWaktu() {
    db::Fill fill;
    {
        // The busy cursor is scoped to the read alone, so it is gone before reportFillFailure may
        // show a message.
        core::BusyCursor busy;
        fill = catalogue::slotRows();
    }
    // Rows are set whatever the fill read, unlike the menu list, which keeps its old rows on an
    // empty read.
    ui->ListView1->setRows(std::move(fill.rows));
    ui->txtJumlah->setText(QString::number(ui->ListView1->rowCount()));
    common::reportFillFailure(fill.failure);
}

void frmSetupWaktu::Bersih() {
    // Cleared together with txtID, so a new slot carries no loaded name.
    loadedName_.clear();
    ui->txtID->clear();
    ui->txtKeterangan->clear();
    markEntriesSaved();
}

void frmSetupWaktu::cmdSimpan_Click() {
    // A name of blanks only would show as an empty slot everywhere.
    if (ui->txtKeterangan->text().trimmed().isEmpty()) {
        msg::exclamation(QStringLiteral("Keterangan belum diisi!"));
        ui->txtKeterangan->setFocus();
        return;
    }
    const QString id = ui->txtID->text();
    const QString name = ui->txtKeterangan->text();
    std::optional<db::WriteOutcome> outcome;
    if (id.isEmpty()) {
        catalogue::NewSlotSave save =
            catalogue::addSlot(name, core::CurrentUser().aliasText(), unknownNewSince_);
        // Kept only while the outcome is unknown; a stored or refused add clears it.
        unknownNewSince_ = save.outcome.unknown() ? save.since : QString();
        outcome = std::move(save.outcome);
    } else {
        // The last flag is true only when the previous rename of this same id ended unknown.
        outcome = catalogue::renameSlot(id, name, loadedName_, unknownRenameId_ == id);
        unknownRenameId_ = outcome->unknown() ? id : QString();
    }
    if (outcome->refused()) {
        msg::exclamation(
            QStringLiteral("Data telah diubah oleh pengguna lain, silakan muat ulang!"));
        reloadSlot(id);
        return;
    }
    if (!common::reportWrite(*outcome, kWriteTexts))
        return;
    common::ShowSavedMessage();
    // The list is read before the fields clear; neither step depends on the other.
    DataWaktu();
    Bersih();
}

void frmSetupWaktu::reloadSlot(const QString &id) {
    Bersih();
    DataWaktu();
    for (int row = 0; row < ui->ListView1->rowCount(); ++row) {
        if (ui->ListView1->subItem(row, SlotCol::Id) == id) {
            // The row is selected first because ListView1_DblClick reads the selection.
            ui->ListView1->selectRow(row);
            ListView1_DblClick();
            return;
        }
    }
}

void frmSetupWaktu::ListView1_DblClick() {
    const int row = ui->ListView1->selectedRow();
    if (row < 0)
        return;
    ui->txtID->setText(ui->ListView1->subItem(row, SlotCol::Id));
    ui->txtKeterangan->setText(ui->ListView1->subItem(row, SlotCol::Keterangan));
    // Taken from the list cell, so it matches the name the list read, not any later typing.
    loadedName_ = ui->ListView1->subItem(row, SlotCol::Keterangan);
    markEntriesSaved();
}
