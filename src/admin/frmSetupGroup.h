#pragma once

#include "common/workingdialog.h"

#include "admin/groups.h"
#include "common/selectors.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Ui {
class frmSetupGroup;
}

// Creates or edits a user group and grants its menu entries on the tree of the catalogue.
class frmSetupGroup : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmSetupGroup(QWidget *parent = nullptr);
    ~frmSetupGroup() override;

    // "tambah" or "edit"; set by the opener before exec().
    QString view;
    // For an edit: the sub-items of the browser's selected row, at admin::GroupList positions.
    QStringList selected;

    void TabelGroup();
    // The group's granted rights into the rights list and txtJumlah.
    [[nodiscard]] common::FillFailure DataGroup();
    // The tree of the catalogue, every node unchecked.
    [[nodiscard]] common::FillFailure TreeALL();
    // Checks the nodes the rights list holds.
    void TreeGroup();

signals:
    // A save stored the group: the opener's list of groups is out of date.
    void saved();

private:
    void load() override;
    void cmdSimpan_Click();
    void cmdCekAll_Click();
    void reloadAfterConflict();
    QList<admin::Right> rights() const;

    std::unique_ptr<Ui::frmSetupGroup> ui;
    std::optional<admin::GroupRow> loadedRow_;
    // The edited group could not be read: there is nothing to compare a save with.
    bool loadFailed_ = false;
    // A save whose outcome stayed unknown, looked up first by the next save: the new group's
    // code, or for an edit a flag.
    QString unresolvedKode_;
    bool unresolvedEdit_ = false;
};
