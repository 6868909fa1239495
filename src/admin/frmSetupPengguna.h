#pragma once

#include "common/workingdialog.h"

#include "admin/accounts.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Ui {
class frmSetupPengguna;
}

// Creates or edits a user account and resets its password to the default.
class frmSetupPengguna : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmSetupPengguna(QWidget *parent = nullptr);
    ~frmSetupPengguna() override;

    // "tambah" or "edit"; set by the opener before exec().
    QString view;
    // For an edit: the sub-items of the browser's selected row, at admin::UserList positions.
    QStringList selected;

signals:
    // A save stored the user: the opener's list of users is out of date.
    void saved();

private:
    void load() override;
    // Reads the user in lblKode: its kind and stamps shown, the row kept for the optimistic
    // save. The read's failure, if any.
    [[nodiscard]] std::optional<db::Error> showStored();
    void cmdSimpan_Click();
    void cmdReset_Click();
    admin::UserForm form() const;
    QWidget *fieldWidget(admin::UserField field) const;

    std::unique_ptr<Ui::frmSetupPengguna> ui;
    std::optional<admin::UserRow> loadedRow_;
    // The edited user could not be read: there is nothing to compare a save with.
    bool loadFailed_ = false;
    // A save or reset whose outcome stayed unknown, looked up first by the next one: the new
    // user's number, or flags for an edit and a reset.
    QString unresolvedId_;
    bool unresolvedEdit_ = false;
    bool unresolvedReset_ = false;
};
