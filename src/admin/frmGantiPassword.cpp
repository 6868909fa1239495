/*
 * Collects the old, new and repeated password, checks them with admin::checkPassword, then writes
 * the change through admin::changePassword under a busy cursor and ends the program once it is
 * stored. A failed check shows its message and moves focus to the field it names. unresolvedLogs_
 * links one save to the next: after an outcome that stayed unknown it holds save.logsBefore and
 * goes into the following call; after any other outcome it goes back to -1.
 */
#include "admin/frmGantiPassword.h"
#include "ui_frmGantiPassword.h"

#include "admin/accounts.h"
#include "common/texts.h"
#include "common/writemessage.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/session.h"

namespace {

// A save that did not go through: the window's first line, then the reason.
const common::WriteTexts kNotSaved{common::text::NotSaved, msg::Icon::Exclamation, QString()};

} // namespace

frmGantiPassword::frmGantiPassword(QWidget *parent)
    : common::WorkingDialog(parent)
    , ui(std::make_unique<Ui::frmGantiPassword>()) {
    ui->setupUi(this);
    setWindowTitle(core::appTitle());
    connect(ui->cmdSimpan, &QPushButton::clicked, this, &frmGantiPassword::cmdSimpan_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &QDialog::reject);
    watchEntries({ui->txtPasswordLama, ui->txtPasswordBaru, ui->txtKonfirmasi});
    // Esc closes through reject(), which asks first while a typed password would be lost.
}

frmGantiPassword::~frmGantiPassword() = default;

// Nothing to read: the old password is checked when the change is saved.
void frmGantiPassword::load() {
    ui->txtPasswordLama->setFocus();
}

void frmGantiPassword::cmdSimpan_Click() {
    const admin::PasswordForm f{ui->txtPasswordLama->text(), ui->txtPasswordBaru->text(),
                                ui->txtKonfirmasi->text()};
    // checkPassword returns a failure only when a field is wrong, and nothing is written in that
    // case.
    if (const auto failure = admin::checkPassword(f)) {
        msg::exclamation(failure->message);
        switch (failure->field) {
        case admin::PasswordField::Lama:
            ui->txtPasswordLama->setFocus();
            break;
        case admin::PasswordField::Baru:
            ui->txtPasswordBaru->setFocus();
            break;
        case admin::PasswordField::Konfirmasi:
            ui->txtKonfirmasi->setFocus();
            break;
        }
        return;
    }
    const admin::PasswordSave save = [&] {
        core::BusyCursor busy;
        return admin::changePassword(core::CurrentUser().aliasText(), f, core::versionText(),
                                     unresolvedLogs_);
    }();
    // This is set after every save, not only after failing ones. A stored or refused outcome
    // clears the count to -1, so a later attempt does not look for an earlier change.
    unresolvedLogs_ = save.outcome.unknown() ? save.logsBefore : -1;
    // A refused outcome gets its own message about the old password, ahead of reportWrite's
    // general handling.
    if (save.outcome.refused()) {
        msg::exclamation(QStringLiteral("Password lama tidak sesuai!"));
        return;
    }
    if (!common::reportWrite(save.outcome, kNotSaved))
        return;
    msg::information(QStringLiteral("Password berhasil diganti, silahkan login kembali!"));
    // The program ends as soon as the change is stored, so the user has to log in again with the
    // new password.
    core::endProgram();
}
