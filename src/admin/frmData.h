#pragma once

#include "common/workingdialog.h"

#include "db/reader.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class frmData;
}

// The data browser: groups, users, today's logins or the password log, by view. Groups and
// users open their editors from here.
class frmData : public common::WorkingWidget {
    Q_OBJECT

public:
    explicit frmData(QWidget *parent = nullptr);
    ~frmData() override;

    // "Group", "Pengguna", "LogLogin" or "LogPassword"; set by the opener before the window is
    // first shown.
    QString view;

    // The fills of the four views: the list and the count read again (a failure says so once).
    void DataGroup();
    void DataPengguna();
    void DataLogLogin();
    void DataLogPassword();

protected:
    void load() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    void cmdCetak_Click();
    void cmdFilter_Click();
    void cmdCari_Click();
    void ListView1_DblClick();
    void openEditor(const QString &editorView);
    // The sub-items of the selected row (the first row when none is selected); empty without
    // rows.
    QStringList selectedRow() const;

    std::unique_ptr<Ui::frmData> ui;
    QString countLabel_;
    db::Fill (*rows_)() = nullptr;
};
