#pragma once

#include "common/workingdialog.h"

#include <memory>

namespace Ui {
class frmGantiPassword;
}

// The logged-in user changes their own password; the program then ends for a new login.
class frmGantiPassword : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmGantiPassword(QWidget *parent = nullptr);
    ~frmGantiPassword() override;

private:
    void load() override;
    void cmdSimpan_Click();

    std::unique_ptr<Ui::frmGantiPassword> ui;
    // The log count of a change whose outcome stayed unknown, looked up first by the next
    // attempt; -1 when there is none.
    int unresolvedLogs_ = -1;
};
