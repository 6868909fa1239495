#pragma once

#include "common/workingdialog.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmMadamatTrans;
}
namespace transfers {
class BalanceRecalc;
}

// Moves money from the institution's account to an account registered for transfers, and
// lists every logged transfer.
class frmMadamatTrans : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmMadamatTrans(QWidget *parent = nullptr);
    ~frmMadamatTrans() override;

    void TabelTrans();
    void DataTrans();
    void Bersih();
    void CekSaldo();
    void ValidasiTransaksi();
    // A picked account or a typed amount: closing would lose them.
    bool hasUnsavedChanges() const override;

protected:
    void load() override;

private:
    void cmdCari_Click();
    void cmdBaru_Click();
    void cmdValidasi_Click();
    void txtNominal_Change(const QString &text);
    void showInfo(const QString &text);
    void saldoDihitung(bool ok, const QString &reason);

    std::unique_ptr<Ui::frmMadamatTrans> ui;
    // The withdrawal of an attempt whose outcome is unknown; the next VALIDASI looks it up
    // before it writes, so that the transfer is never posted twice.
    QString unknownWithdrawal_;
    // Recomputes the card balances after a posted transfer, off the window's thread.
    transfers::BalanceRecalc *recalc_;
};
