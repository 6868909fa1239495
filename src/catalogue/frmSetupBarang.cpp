/*
 * Runs the menu item catalogue window: load() sets the list columns, fills the slot and status
 * drop-downs and the item list, and hides the save buttons in "cek" mode. A double click copies a
 * list row into the entry fields through showRow, which also keeps that row as editing_, the state
 * a change is later compared against. cmdSimpan_Click checks the form, strips apostrophes and
 * outer blanks from each txt box, then either numbers and inserts a new item or writes a change
 * guarded by editing_. A refused change shows kChangedElsewhere and reloadItem reads the list
 * again, while unknownNewCode_ and unknownChangeCode_ carry a save whose outcome stayed unknown
 * into the next attempt of the same kind.
 */
#include "catalogue/frmSetupBarang.h"
#include "ui_frmSetupBarang.h"

#include "catalogue/menuitem.h"
#include "common/amount.h"
#include "common/fill.h"
#include "common/itemfield.h"
#include "common/listexport.h"
#include "common/reportlist.h"
#include "common/selectors.h"
#include "common/texts.h"
#include "common/writemessage.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/session.h"

namespace {

using catalogue::MenuCol;

// Shown both when a change is refused and when a code is shown with no loaded state; each path
// then reloads the item.
const QString kChangedElsewhere =
    QStringLiteral("Data telah diubah oleh pengguna lain, silakan muat ulang!");

const common::WriteTexts kWriteTexts{common::text::NotSaved, msg::Icon::Exclamation, {}};

} // namespace

frmSetupBarang::frmSetupBarang(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmSetupBarang>()) {
    ui->setupUi(this);
    // The bar shows only while exporting; its place stays kept, so that nothing moves.
    QSizePolicy barPolicy = ui->pb1->sizePolicy();
    barPolicy.setRetainSizeWhenHidden(true);
    ui->pb1->setSizePolicy(barPolicy);
    ui->pb1->hide();
    common::bindAmountBox(ui->txtHargaPokok);
    common::bindAmountBox(ui->txtHargaJual);
    common::pairCodeBox(ui->txtKdWaktu, ui->cboWaktu);
    common::pairCodeBox(ui->txtKdStatus, ui->cboStatus);
    connect(ui->cmdSimpan, &QPushButton::clicked, this, &frmSetupBarang::cmdSimpan_Click);
    connect(ui->cmdBaru, &QPushButton::clicked, this, &frmSetupBarang::Bersih);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdExport, &QPushButton::clicked, this, [this] {
        common::exportButtonToWorkbook(ui->ListView1, ui->pb1, ui->lblJudul->text());
    });
    connect(ui->ListView1, &common::ReportList::listDoubleClicked, this,
            &frmSetupBarang::ListView1_DblClick);
    // The six typed entries; txtID is not among them.
    watchEntries({ui->txtNama, ui->txtHargaPokok, ui->txtHargaJual, ui->txtStokHarian,
                  ui->txtKdWaktu, ui->txtKdStatus});
    // Esc closes through reject(), which asks first while an edit is unsaved.
}

frmSetupBarang::~frmSetupBarang() = default;

void frmSetupBarang::load() {
    ui->pb1->hide();
    // firstFailure reduces the two drop-down fills to one failure, so at most one message is shown
    // for them.
    const common::FillFailure failure =
        common::firstFailure({common::FillTimeSlots(ui->cboWaktu),
                              common::FillComponentList(ui->cboStatus, QStringLiteral("02"))});
    // Columns are set before DataMenu fills rows into them.
    TabelMenu();
    // The list says a failure of its own; a failure of the drop-downs alone is said here.
    if (!DataMenu())
        common::reportFillFailure(failure);
    // The same "cek" test makes hasUnsavedChanges return false, so closing never asks in this
    // mode.
    if (view == QLatin1String("cek")) {
        ui->cmdSimpan->hide();
        ui->cmdBaru->hide();
    }
}

void frmSetupBarang::TabelMenu() {
    ui->ListView1->setColumns(catalogue::menuColumns());
}

bool frmSetupBarang::DataMenu() {
    db::Fill fill;
    {
        // The busy cursor is scoped to the read alone, so it is gone again before
        // reportFillFailure may show a message.
        core::BusyCursor busy;
        fill = catalogue::menuRows();
    }
    // A fill that read nothing leaves the list as it was.
    if (!fill.rows.isEmpty())
        ui->ListView1->setRows(std::move(fill.rows));
    // Counts what the list holds, which are the old rows when the fill read nothing.
    ui->txtJumlah->setText(QString::number(ui->ListView1->rowCount()));
    return common::reportFillFailure(fill.failure);
}

void frmSetupBarang::Bersih() {
    editing_.reset();
    ui->txtID->clear();
    ui->txtNama->clear();
    ui->txtKdWaktu->clear();
    ui->txtKdStatus->clear();
    // Prices reset to "0", which checkMenuItem refuses (a price must be above 0), so a new item
    // cannot be saved until real prices are typed.
    ui->txtHargaPokok->setText(QStringLiteral("0"));
    ui->txtHargaJual->setText(QStringLiteral("0"));
    ui->txtStokHarian->setText(QStringLiteral("0"));
    markEntriesSaved();
}

bool frmSetupBarang::hasUnsavedChanges() const {
    // Check mode offers no save: there is nothing to lose.
    return view != QLatin1String("cek") && common::WorkingDialog::hasUnsavedChanges();
}

catalogue::MenuItemForm frmSetupBarang::form() const {
    // The slot code of each drop-down entry, field 1 of its text around ':'; checkMenuItem refuses
    // a kdWaktu not among them.
    QStringList slotCodes;
    for (int i = 0; i < ui->cboWaktu->count(); ++i)
        slotCodes << common::GetItemField(ui->cboWaktu->itemText(i), QStringLiteral(":"), 1);
    return {ui->txtID->text(),         ui->txtNama->text(),
            ui->txtHargaPokok->text(), ui->txtHargaJual->text(),
            ui->txtStokHarian->text(), ui->txtKdWaktu->text(),
            ui->txtKdStatus->text(),   slotCodes};
}

// Maps a check failure to the widget that gets focus; Waktu and Status focus the drop-downs, not
// the code boxes.
QWidget *frmSetupBarang::fieldWidget(catalogue::MenuField field) const {
    switch (field) {
    case catalogue::MenuField::Nama:
        return ui->txtNama;
    case catalogue::MenuField::HargaPokok:
        return ui->txtHargaPokok;
    case catalogue::MenuField::HargaJual:
        return ui->txtHargaJual;
    case catalogue::MenuField::StokHarian:
        return ui->txtStokHarian;
    case catalogue::MenuField::Waktu:
        return ui->cboWaktu;
    case catalogue::MenuField::Status:
        return ui->cboStatus;
    }
    return ui->txtNama;
}

void frmSetupBarang::cmdSimpan_Click() {
    // form() is read again after cleaning, so the stored values are the cleaned texts while the
    // check judged the raw ones.
    if (const auto failure = catalogue::checkMenuItem(form())) {
        msg::exclamation(failure->message);
        fieldWidget(failure->field)->setFocus();
        return;
    }

    // Every line edit named "txt…" is cleaned, e.g. " Es Teh' " becomes "Es Teh"; a box is
    // rewritten only when cleaning changed it.
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        if (!box->objectName().startsWith(QLatin1String("txt")))
            continue;
        const QString cleaned = catalogue::cleanText(box->text());
        if (cleaned != box->text())
            box->setText(cleaned);
    }

    const catalogue::MenuItemValues values = catalogue::menuItemValues(form());
    const QString alias = core::CurrentUser().aliasText();
    // An empty txtID means the fields hold a new item rather than a loaded one.
    if (ui->txtID->text().isEmpty())
        saveNewItem(values, alias);
    else
        saveChange(ui->txtID->text(), values, alias);
}

// Another workstation may store the same code between the numbering and the insert; the key
// refuses the second row and the item is numbered again. txtID never shows a code before the
// item is stored, so a failed save stays a new item.
void frmSetupBarang::saveNewItem(const catalogue::MenuItemValues &values, const QString &alias) {
    // A non-empty unknownNewCode_ makes the write first look up whether that code was stored by
    // the earlier attempt.
    const catalogue::NewItemSave save = catalogue::saveNewMenuItem(values, alias, unknownNewCode_);
    // Kept only while the outcome is unknown; a stored or refused save clears it.
    unknownNewCode_ = save.outcome.unknown() ? save.code : QString();
    // Every code of itemKeyRule's width is taken, so numbering again cannot help.
    if (save.codesUsedUp) {
        msg::exclamation(common::keysExhaustedMessage(catalogue::itemKeyRule()));
        return;
    }
    if (!common::reportWrite(save.outcome, kWriteTexts))
        return;
    common::ShowSavedMessage();
    Bersih();
    DataMenu();
    // The new item, where the list holds it.
    const int row = rowOf(save.code);
    if (row >= 0) {
        ui->ListView1->selectRow(row);
        ui->ListView1->scrollTo(ui->ListView1->model()->index(row, MenuCol::Id));
    }
}

void frmSetupBarang::saveChange(const QString &code, const catalogue::MenuItemValues &values,
                                const QString &alias) {
    // Without editing_ there is no loaded row for the WHERE of the update to compare against, so
    // this is handled like a refused change.
    if (!editing_) {
        msg::exclamation(kChangedElsewhere);
        reloadItem(code);
        return;
    }
    const db::WriteOutcome outcome =
        catalogue::saveMenuItemChange(code, values, alias, *editing_, unknownChangeCode_ == code);
    unknownChangeCode_ = outcome.unknown() ? code : QString();
    // Refused means the row neither holds what was loaded nor already holds the new values.
    if (outcome.refused()) {
        msg::exclamation(kChangedElsewhere);
        reloadItem(code);
        return;
    }
    if (!common::reportWrite(outcome, kWriteTexts))
        return;
    common::ShowSavedMessage();
    Bersih();
    DataMenu();
}

void frmSetupBarang::showRow(int row) {
    auto sub = [this, row](int s) { return ui->ListView1->subItem(row, s); };
    // The Waktu column holds "code name"; slotCodeOfWaktu keeps the text before the first blank,
    // e.g. "02 Siang" gives "02".
    const QString waktu = catalogue::slotCodeOfWaktu(sub(MenuCol::Waktu));
    ui->txtID->setText(sub(MenuCol::Id));
    ui->txtNama->setText(sub(MenuCol::Nama));
    ui->txtHargaPokok->setText(sub(MenuCol::Pokok));
    ui->txtHargaJual->setText(sub(MenuCol::Jual));
    ui->txtStokHarian->setText(sub(MenuCol::Stok));
    ui->txtKdWaktu->setText(waktu);
    ui->txtKdStatus->setText(sub(MenuCol::Status));
    // Built from the list's text, with the formatted prices parsed back (0 when unparsable); these
    // are the values a later change must still find on the server.
    editing_ = catalogue::MenuItemLoaded{sub(MenuCol::Nama),
                                         common::parseMoney(sub(MenuCol::Pokok)).value_or(0),
                                         common::parseMoney(sub(MenuCol::Jual)).value_or(0),
                                         sub(MenuCol::Stok),
                                         waktu,
                                         sub(MenuCol::Status)};
    markEntriesSaved();
}

int frmSetupBarang::rowOf(const QString &code) const {
    if (code.isEmpty())
        return -1;
    for (int row = 0; row < ui->ListView1->rowCount(); ++row) {
        if (ui->ListView1->subItem(row, MenuCol::Id) == code)
            return row;
    }
    return -1;
}

void frmSetupBarang::reloadItem(const QString &code) {
    // Bersih drops editing_, so a change cannot be saved until a row is shown again.
    Bersih();
    DataMenu();
    // A list that read nothing keeps its old rows: a removed item is not offered again.
    try {
        // A removed item, or a failed lookup, leaves the fields cleared.
        if (!catalogue::menuItemExists(code))
            return;
    } catch (const db::Error &) {
        return;
    }
    const int row = rowOf(code);
    if (row >= 0) {
        ui->ListView1->selectRow(row);
        // showRow sets editing_ to the row just read, so the next save compares against the
        // current values.
        showRow(row);
    }
}

void frmSetupBarang::ListView1_DblClick() {
    if (ui->ListView1->rowCount() == 0) {
        msg::exclamation(common::text::NoData);
        return;
    }
    // A double click with no selected row does nothing.
    const int row = ui->ListView1->selectedRow();
    if (row < 0)
        return;
    showRow(row);
}
