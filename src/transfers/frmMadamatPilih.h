#pragma once

#include "common/workingdialog.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmMadamatPilih;
}

// Picks one of the accounts transfers may go to; the opener takes it from accountChosen.
class frmMadamatPilih : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmMadamatPilih(QWidget *parent = nullptr);
    ~frmMadamatPilih() override;

    void TabelMadamat();
    void DataMadamat();

signals:
    // AMBIL: the chosen account and its holder's name, just before the picker closes.
    void accountChosen(const QString &rekening, const QString &nama);

protected:
    void load() override;

private:
    void cmdValidasi_Click();

    std::unique_ptr<Ui::frmMadamatPilih> ui;
};
