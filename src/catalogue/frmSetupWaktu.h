#pragma once

#include "common/workingdialog.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmSetupWaktu;
}

// Meal time slots: lists them, adds a slot or renames one.
class frmSetupWaktu : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmSetupWaktu(QWidget *parent = nullptr);
    ~frmSetupWaktu() override;

    void TabelWaktu();
    void DataWaktu();
    void Bersih();

private:
    void load() override;
    void cmdSimpan_Click();
    void ListView1_DblClick();
    // After a conflict: the list read again and the slot's current row shown.
    void reloadSlot(const QString &id);

    std::unique_ptr<Ui::frmSetupWaktu> ui;
    // The name the slot held when the edit loaded it.
    QString loadedName_;
    // Saves whose outcome stayed unknown: when the attempt to add a slot began (server time),
    // and the code of a renamed slot. The next save of the same kind looks it up before writing.
    QString unknownNewSince_;
    QString unknownRenameId_;
};
