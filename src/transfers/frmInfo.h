#pragma once

#include "common/workingdialog.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class frmInfo;
}

// A small modal notice with one line of large text.
class frmInfo : public common::WorkingDialog {
    Q_OBJECT

public:
    explicit frmInfo(QWidget *parent = nullptr);
    ~frmInfo() override;

    // The notice (lblInfo).
    void setInfo(const QString &text);

protected:
    void load() override;

private:
    std::unique_ptr<Ui::frmInfo> ui;
};
