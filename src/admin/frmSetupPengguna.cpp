/*
 * Dialog for adding or editing a user account and for resetting its password to the default. load
 * fills the group, kind and status lists. For an edit it also makes the login name read-only,
 * disables both password boxes and copies the browser row into the fields. It then calls
 * showStored, which reads the account into loadedRow_ and shows its kind and its registration,
 * update and expiry stamps. cmdSimpan_Click checks the form and saves it through createUser or
 * updateUser. When another workstation changed the row, it shows the stored values again. The
 * three unresolved members carry an unknown outcome over to the next attempt of the same kind.
 */
#include "admin/frmSetupPengguna.h"
#include "ui_frmSetupPengguna.h"

#include "admin/lists.h"
#include "common/fill.h"
#include "common/nextkey.h"
#include "common/selectors.h"
#include "common/texts.h"
#include "common/writemessage.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"

#include <QDateTime>
#include <QLocale>

namespace {

// A save that did not go through: the window's first line, then the reason.
const common::WriteTexts kNotSaved{common::text::NotSaved, msg::Icon::Exclamation, QString()};

const QString kConflict =
    QStringLiteral("Data telah diubah oleh pengguna lain, silakan muat ulang!");
const QString kGreyBox = QStringLiteral("background-color: rgb(224, 224, 224);");

// A stored date or time in the workstation's default format; empty for NULL.
QString shownStamp(const QString &serverText) {
    const QLocale locale;
    QDateTime at = QDateTime::fromString(serverText, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (at.isValid())
        return locale.toString(at, QLocale::ShortFormat);
    const QDate d = QDate::fromString(serverText, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? locale.toString(d, QLocale::ShortFormat) : serverText;
}

} // namespace

frmSetupPengguna::frmSetupPengguna(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmSetupPengguna>()) {
    ui->setupUi(this);
    setWindowTitle(core::appTitle());
    common::pairCodeBox(ui->txtKdLevel, ui->cboLevel);
    common::pairCodeBox(ui->txtKdUser, ui->cboUser);
    common::pairCodeBox(ui->txtKdStatus, ui->cboStatus);
    connect(ui->cmdSimpan, &QPushButton::clicked, this, &frmSetupPengguna::cmdSimpan_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, &frmSetupPengguna::cmdReset_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
    watchEntries({ui->txtUser, ui->txtNama, ui->txtPassword, ui->txtPassword2, ui->txtKdLevel,
                  ui->txtKdUser, ui->txtKdStatus, ui->txtKeterangan});
    // Esc closes through reject(), which asks first while an edit is unsaved.
}

frmSetupPengguna::~frmSetupPengguna() = default;

void frmSetupPengguna::load() {
    common::FillFailure failure =
        common::firstFailure({common::FillGroups(ui->cboLevel),
                              common::FillComponentList(ui->cboUser, QStringLiteral("01")),
                              common::FillComponentList(ui->cboStatus, QStringLiteral("02"))});
    if (view == QLatin1String("edit")) {
        ui->txtUser->setReadOnly(true);
        // An existing user's password is not typed here. The boxes are greyed out, and
        // cmdReset_Click is the only change this dialog makes to it.
        for (QLineEdit *box : {ui->txtPassword, ui->txtPassword2}) {
            box->setEnabled(false);
            box->setStyleSheet(kGreyBox);
        }
        using admin::UserList;
        ui->lblKode->setText(admin::cell(selected, UserList::Id));
        ui->txtUser->setText(admin::cell(selected, UserList::User));
        ui->txtNama->setText(admin::cell(selected, UserList::Nama));
        ui->txtKdLevel->setText(admin::cell(selected, UserList::Level));
        ui->txtKdStatus->setText(admin::cell(selected, UserList::Status));
        ui->txtKeterangan->setText(admin::cell(selected, UserList::Ket));
        failure = common::firstFailure({failure, showStored()});
        ui->txtNama->setFocus();
    } else {
        ui->txtUser->setFocus();
    }
    common::reportFillFailure(failure);
}

std::optional<db::Error> frmSetupPengguna::showStored() {
    try {
        // loadFailed_ is set in both directions, so a later successful read, such as the one after
        // a conflict, lets saves through again.
        loadedRow_ = admin::loadUser(ui->lblKode->text());
        loadFailed_ = false;
    } catch (const db::Error &e) {
        loadedRow_.reset();
        loadFailed_ = true;
        return e;
    }
    if (loadedRow_) {
        ui->txtKdUser->setText(loadedRow_->jenis);
        ui->txtRegDate->setText(shownStamp(loadedRow_->regDate));
        ui->txtRegIp->setText(loadedRow_->regIp);
        ui->txtRegUser->setText(loadedRow_->regAlias);
        ui->txtUpdDate->setText(shownStamp(loadedRow_->updDate));
        ui->txtUpdIP->setText(loadedRow_->updIp);
        ui->txtUpdUser->setText(loadedRow_->updAlias);
        ui->txtExpired->setText(shownStamp(loadedRow_->expDate));
    }
    // A user that is not found is not a failure. loadedRow_ stays empty and the fields keep what
    // the browser row gave.
    return std::nullopt;
}

admin::UserForm frmSetupPengguna::form() const {
    return {ui->lblKode->text(),       ui->txtUser->text(),     ui->txtNama->text(),
            ui->txtKdLevel->text(),    ui->txtKdUser->text(),   ui->txtKdStatus->text(),
            ui->txtKeterangan->text(), ui->txtPassword->text(), ui->txtPassword2->text()};
}

QWidget *frmSetupPengguna::fieldWidget(admin::UserField field) const {
    switch (field) {
    case admin::UserField::User:
        return ui->txtUser;
    case admin::UserField::Nama:
        return ui->txtNama;
    case admin::UserField::Level:
        return ui->cboLevel;
    case admin::UserField::Jenis:
        return ui->cboUser;
    case admin::UserField::Status:
        return ui->cboStatus;
    case admin::UserField::Password:
        return ui->txtPassword;
    case admin::UserField::Password2:
        return ui->txtPassword2;
    }
    // Reached only for a value outside the listed cases; focus then falls back to the login box.
    return ui->txtUser;
}

void frmSetupPengguna::cmdSimpan_Click() {
    const bool isNew = view == QLatin1String("tambah");
    const admin::UserForm f = form();
    if (const auto failure = admin::checkUser(f, isNew)) {
        msg::exclamation(failure->message);
        fieldWidget(failure->field)->setFocus();
        return;
    }
    // Without the row as it was loaded an edit cannot tell another workstation's change from
    // its own: it does not save.
    if (!isNew && loadFailed_) {
        msg::exclamation(db::kConnectionMessage);
        return;
    }
    const admin::UserStamp stamp{core::CurrentUser().ipAddress, core::CurrentUser().aliasText()};
    const admin::UserSave save = [&] {
        core::BusyCursor busy;
        // A new user takes unresolvedId_, the number from an earlier save whose outcome stayed
        // unknown.
        if (isNew)
            return admin::createUser(f, stamp, unresolvedId_);
        // A user that is gone counts as changed elsewhere.
        return loadedRow_ ? admin::updateUser(f, *loadedRow_, stamp, unresolvedEdit_)
                          : admin::UserSave{{}, f.id, false, true};
    }();
    // The new user's number is kept only when the outcome is unknown and goes to the next
    // createUser. An edit carries only a flag, recomputed on every save.
    unresolvedId_ = isNew && save.outcome.unknown() ? save.id : QString();
    unresolvedEdit_ = !isNew && save.outcome.unknown();
    // A login name that is already taken is reported before the general refusal handling, and the
    // unresolved markers just set are kept.
    if (save.nameTaken()) {
        msg::exclamation(QStringLiteral("User sudah terdaftar!"));
        ui->txtUser->setFocus();
        return;
    }
    if (save.outcome.refused()) {
        if (save.exhausted) {
            msg::exclamation(common::keysExhaustedMessage(admin::userKeyRule()));
        } else if (save.changed) {
            msg::exclamation(kConflict);
            // showStored reads the current row and already refreshes the kind box. On success, the
            // name, group, status and note replace the typed values, and markEntriesSaved makes
            // them the saved state.
            common::reportFillFailure(showStored());
            if (loadedRow_) {
                ui->txtNama->setText(loadedRow_->nama);
                ui->txtKdLevel->setText(loadedRow_->group);
                ui->txtKdStatus->setText(loadedRow_->status);
                ui->txtKeterangan->setText(loadedRow_->keterangan);
            }
            markEntriesSaved();
        }
        return;
    }
    if (!common::reportWrite(save.outcome, kNotSaved))
        return;
    ui->lblKode->setText(save.id);
    common::ShowSavedMessage();
    emit saved();
    accept();
}

void frmSetupPengguna::cmdReset_Click() {
    // An empty lblKode means the account has never been stored, so there is nothing to reset.
    if (ui->lblKode->text().isEmpty()) {
        msg::exclamation(QStringLiteral("Simpan Data terlebih dahulu!"));
        return;
    }
    // The reset goes by login name, not by number. unresolvedReset_ goes in and is recomputed from
    // this outcome, and a refusal shows the no-data text.
    const admin::ResetSave save = admin::resetPassword(ui->txtUser->text(), unresolvedReset_);
    unresolvedReset_ = save.outcome.unknown();
    if (save.outcome.refused()) {
        msg::exclamation(common::text::NoData);
        return;
    }
    if (!common::reportWrite(save.outcome, kNotSaved))
        return;
    msg::information(QStringLiteral("User telah di reset, password default ") +
                     admin::kDefaultPassword);
    // The dialog closes after a reset without emitting saved().
    accept();
}
