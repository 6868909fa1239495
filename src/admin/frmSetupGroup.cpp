/*
 * Dialog for adding ("tambah") or editing ("edit") a user group: its name, access kind, note and
 * the menu entries it is granted. For an edit, load copies the browser row into the fields and
 * keeps the stored row in loadedRow_. It then builds the whole catalogue tree with TreeALL and
 * fills the granted rights with DataGroup, which TreeGroup then checks on the tree. A save reads
 * every tree node as a Right and hands the list to admin::createGroup or admin::updateGroup. When
 * the group was changed elsewhere, reloadAfterConflict reads everything again.
 */
#include "admin/frmSetupGroup.h"
#include "ui_frmSetupGroup.h"

#include "admin/lists.h"
#include "common/fill.h"
#include "common/itemfield.h"
#include "common/listexport.h"
#include "common/texts.h"
#include "common/writemessage.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"

#include <QSet>
#include <QTreeWidgetItemIterator>

namespace {

// A save that did not go through: the window's first line, then the reason.
const common::WriteTexts kNotSaved{common::text::NotSaved, msg::Icon::Exclamation, QString()};

const QString kConflict =
    QStringLiteral("Data telah diubah oleh pengguna lain, silakan muat ulang!");

} // namespace

frmSetupGroup::frmSetupGroup(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmSetupGroup>()) {
    ui->setupUi(this);
    setWindowTitle(core::appTitle());
    ui->treeview1->setHeaderHidden(true);
    common::pairCodeBox(ui->txtKdJenis, ui->cboJenis);
    connect(ui->cmdSimpan, &QPushButton::clicked, this, &frmSetupGroup::cmdSimpan_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdCekAll, &QPushButton::clicked, this, &frmSetupGroup::cmdCekAll_Click);
    connect(ui->cmdExport, &QPushButton::clicked, this,
            [this] { common::exportButtonToXls(ui->ListView1); });
    // The rights tree's check marks count as entries too.
    watchEntries({ui->txtNama, ui->txtKdJenis, ui->cboJenis, ui->txtKet, ui->treeview1});
    // Esc closes through reject(), which asks first while an edit is unsaved.
}

frmSetupGroup::~frmSetupGroup() = default;

void frmSetupGroup::load() {
    // The failures of every fill are combined through firstFailure and reported once, by
    // reportFillFailure at the end of load.
    common::FillFailure failure = common::FillComponentList(ui->cboJenis, QStringLiteral("03"));
    TabelGroup();
    const bool edit = view == QLatin1String("edit");
    if (edit) {
        ui->txtKode->setText(admin::cell(selected, admin::GroupList::Kode));
        ui->txtNama->setText(admin::cell(selected, admin::GroupList::Nama));
        ui->txtKdJenis->setText(admin::cell(selected, admin::GroupList::Tipe));
        ui->txtKet->setText(admin::cell(selected, admin::GroupList::Keterangan));
        try {
            // A failed read sets loadFailed_, and cmdSimpan_Click then refuses to save the edit. A
            // group that is not found leaves loadedRow_ empty instead.
            loadedRow_ = admin::loadGroup(ui->txtKode->text());
        } catch (const db::Error &e) {
            loadFailed_ = true;
            failure = common::firstFailure({failure, e});
        }
    }
    // TreeALL runs for both views. For an edit, DataGroup must fill the rights list before
    // TreeGroup runs, because TreeGroup checks nodes from that list.
    failure = common::firstFailure({failure, TreeALL()});
    if (edit) {
        failure = common::firstFailure({failure, DataGroup()});
        TreeGroup();
    }
    common::reportFillFailure(failure);
    ui->txtNama->setFocus();
}

void frmSetupGroup::TabelGroup() {
    ui->ListView1->setColumns(admin::RightsList::columns());
}

common::FillFailure frmSetupGroup::DataGroup() {
    db::Fill fill = admin::RightsList::rows(ui->txtKode->text());
    common::ReportList *list = ui->ListView1;
    list->setRows(std::move(fill.rows));
    for (int row = 0; row < list->rowCount(); ++row)
        list->setRowBold(row, list->subItem(row, admin::RightsList::Kode).size() == 2);
    ui->txtJumlah->setText(QString::number(list->rowCount()));
    return fill.failure;
}

common::FillFailure frmSetupGroup::TreeALL() {
    QTreeWidget *tree = ui->treeview1;
    tree->clear();
    admin::CatalogueFill catalogue = admin::catalogueRows();
    const QList<admin::TreeNode> nodes = admin::buildRightsTree(catalogue.rows);
    QList<QTreeWidgetItem *> items;
    items.reserve(nodes.size());
    for (const admin::TreeNode &node : nodes) {
        // buildRightsTree only gives a parent index of a node that comes earlier, so
        // items.at(node.parent) always finds an item already made. A negative parent makes a
        // top-level item.
        auto *item = node.parent < 0 ? new QTreeWidgetItem(tree)
                                     : new QTreeWidgetItem(items.at(node.parent));
        item->setText(0, node.text);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        if (node.bold) {
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
        }
        items.append(item);
    }
    tree->expandAll();
    return catalogue.failure;
}

void frmSetupGroup::TreeGroup() {
    QSet<QString> granted;
    for (int row = 0; row < ui->ListView1->rowCount(); ++row)
        granted.insert(ui->ListView1->subItem(row, admin::RightsList::Kode));
    for (QTreeWidgetItemIterator it(ui->treeview1); *it; ++it) {
        // A node's code is the label field GetItemField returns for index 1. This is the same
        // field DataGroup puts in the Kode column, so a node is checked exactly when its code is
        // among the granted rows.
        if (granted.contains(common::GetItemField((*it)->text(0), QStringLiteral("."), 1)))
            (*it)->setCheckState(0, Qt::Checked);
    }
}

void frmSetupGroup::cmdCekAll_Click() {
    for (QTreeWidgetItemIterator it(ui->treeview1); *it; ++it)
        (*it)->setCheckState(0, Qt::Checked);
}

// Every node goes into the list, checked or not, in tree order. The write stores an unchecked node
// as not granted.
QList<admin::Right> frmSetupGroup::rights() const {
    QList<admin::Right> list;
    for (QTreeWidgetItemIterator it(ui->treeview1); *it; ++it)
        list.append({(*it)->text(0), (*it)->checkState(0) == Qt::Checked});
    return list;
}

// The group as another workstation left it: its row, the tree and its rights read again.
void frmSetupGroup::reloadAfterConflict() {
    msg::exclamation(kConflict);
    common::FillFailure failure;
    try {
        // On success loadFailed_ clears, so a later save may go ahead. On error the old row is
        // dropped, so no save compares against stale values.
        loadedRow_ = admin::loadGroup(ui->txtKode->text());
        loadFailed_ = false;
    } catch (const db::Error &e) {
        loadedRow_.reset();
        loadFailed_ = true;
        failure = e;
    }
    // If the group is gone, the fields keep what was typed, and the next save is handled as a
    // conflict again.
    if (loadedRow_) {
        ui->txtNama->setText(loadedRow_->nama);
        ui->txtKdJenis->setText(loadedRow_->akses);
        ui->txtKet->setText(loadedRow_->ket);
    }
    failure = common::firstFailure({failure, TreeALL()});
    failure = common::firstFailure({failure, DataGroup()});
    TreeGroup();
    // The reloaded values count as the saved state of the entries, so they are not treated as
    // unsaved edits.
    markEntriesSaved();
    common::reportFillFailure(failure);
}

void frmSetupGroup::cmdSimpan_Click() {
    const admin::GroupForm form{ui->txtKode->text(), ui->txtNama->text(),
                                ui->cboJenis->currentText(), ui->txtKet->text()};
    if (const auto failure = admin::checkGroup(form)) {
        msg::exclamation(failure->message);
        switch (failure->field) {
        case admin::GroupField::Nama:
            ui->txtNama->setFocus();
            break;
        case admin::GroupField::Jenis:
            ui->cboJenis->setFocus();
            break;
        case admin::GroupField::Ket:
            ui->txtKet->setFocus();
            break;
        }
        return;
    }
    // Any view other than "tambah" is handled as an edit.
    const bool isNew = view == QLatin1String("tambah");
    if (!isNew) {
        // Without the row as it was loaded an edit cannot tell another workstation's change
        // from its own: it does not save.
        if (loadFailed_) {
            msg::exclamation(db::kConnectionMessage);
            return;
        }
        // An edit whose group was not found has no row to compare against. It is treated as a
        // conflict and reloaded instead of saved.
        if (!loadedRow_) {
            reloadAfterConflict();
            return;
        }
    }
    const admin::Stamp stamp{core::CurrentUser().ipAddress, core::CurrentUser().aliasText()};
    const QList<admin::Right> list = rights();
    const admin::GroupSave save = [&] {
        core::BusyCursor busy;
        return isNew ? admin::createGroup(form, list, stamp, unresolvedKode_)
                     : admin::updateGroup(form, *loadedRow_, list, stamp, unresolvedEdit_);
    }();
    // Both markers are recomputed after every save. A new group's code is kept only when the
    // outcome is unknown, so the next createGroup can look for it first. An edit keeps only a
    // flag, which goes to updateGroup as resolveFirst.
    unresolvedKode_ = isNew && save.outcome.unknown() ? save.kode : QString();
    unresolvedEdit_ = !isNew && save.outcome.unknown();
    if (save.outcome.refused()) {
        // Only createGroup sets exhausted, when no free code was left. Only updateGroup sets
        // changed, when the locked row no longer equals loadedRow_.
        if (save.exhausted)
            msg::exclamation(common::keysExhaustedMessage(admin::groupKeyRule()));
        else if (save.changed)
            reloadAfterConflict();
        return;
    }
    if (!common::reportWrite(save.outcome, kNotSaved))
        return;
    // Shows the code the save used, which for a new group is the one createGroup assigned, before
    // the dialog closes.
    ui->txtKode->setText(save.kode);
    common::ShowSavedMessage();
    emit saved();
    accept();
}
