/*
 * A list window whose content depends on view. load asks admin::listMode for the title, columns,
 * count label, row source and button captions, and fill runs that row source and shows the rows
 * and their count. cmdCetak and cmdFilter act as add and edit; each is shown only when the mode
 * gives it a caption. Either opens a modal group or user editor on the selected row, and the
 * editor's saved signal triggers the matching Data* refill. The search box and its button are
 * hidden on load.
 */
#include "admin/frmData.h"
#include "ui_frmData.h"

#include "admin/frmSetupGroup.h"
#include "admin/frmSetupPengguna.h"
#include "admin/lists.h"
#include "common/fill.h"
#include "core/busy.h"
#include "core/messages.h"
#include "core/program.h"

#include <QCloseEvent>
#include <QKeyEvent>

frmData::frmData(QWidget *parent)
    : common::WorkingWidget(parent)
    , ui(std::make_unique<Ui::frmData>()) {
    ui->setupUi(this);
    setWindowTitle(core::appTitle());
    ui->ListView1->setHeaderSorting(true);
    ui->txtCari->installEventFilter(this);

    connect(ui->cmdCetak, &QPushButton::clicked, this, &frmData::cmdCetak_Click);
    connect(ui->cmdFilter, &QPushButton::clicked, this, &frmData::cmdFilter_Click);
    connect(ui->cmdKeluar, &QPushButton::clicked, this, &frmData::closeWindow);
    connect(ui->cmdCari, &QPushButton::clicked, this, &frmData::cmdCari_Click);
    connect(ui->txtCari, &QLineEdit::returnPressed, this, &frmData::cmdCari_Click);
    // Single quotes are stripped as they are typed. setText does not emit textEdited, so this
    // handler does not run again on its own change.
    connect(ui->txtCari, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.contains(QLatin1Char('\''))) {
            QString t = text;
            t.remove(QLatin1Char('\''));
            ui->txtCari->setText(t);
        }
    });
    connect(ui->ListView1, &common::ReportList::listDoubleClicked, this,
            &frmData::ListView1_DblClick);
}

frmData::~frmData() = default;

void frmData::closeEvent(QCloseEvent *event) {
    core::deleteTempFiles();
    common::WorkingWidget::closeEvent(event);
}

void frmData::load() {
    const admin::ListMode mode = admin::listMode(view);
    ui->lblJudul->setText(mode.title);
    countLabel_ = mode.countLabel;
    rows_ = mode.rows;
    ui->txtCari->hide();
    ui->cmdCari->hide();
    // A view whose mode gives no caption gets no button; the caption is set only when there is
    // one.
    ui->cmdCetak->setVisible(!mode.addCaption.isEmpty());
    ui->cmdFilter->setVisible(!mode.editCaption.isEmpty());
    if (!mode.addCaption.isEmpty())
        ui->cmdCetak->setText(mode.addCaption);
    if (!mode.editCaption.isEmpty())
        ui->cmdFilter->setText(mode.editCaption);
    ui->ListView1->setColumns(mode.columns);
    fill();
    ui->ListView1->setFocus();
}

void frmData::fill() {
    db::Fill rows;
    // Without a row source the default Fill is shown, and the busy cursor is used only while a row
    // source runs.
    if (rows_) {
        core::BusyCursor busy;
        rows = rows_();
    }
    ui->ListView1->setRows(std::move(rows.rows));
    // The count is taken from the list after setRows, so it matches what is shown.
    ui->lblJumlah->setText(countLabel_ + QString::number(ui->ListView1->rowCount()));
    // A failure is reported after the list and count are updated.
    common::reportFillFailure(rows.failure);
}

// All four Data* fills do the same work; which rows they read was fixed in load through rows_.
void frmData::DataGroup() {
    fill();
}

void frmData::DataPengguna() {
    fill();
}

void frmData::DataLogLogin() {
    fill();
}

void frmData::DataLogPassword() {
    fill();
}

QStringList frmData::selectedRow() const {
    const int row = ui->ListView1->selectedRow();
    // value() returns an empty QStringList for an index past the end, so a list without rows gives
    // an empty row.
    return ui->ListView1->reportModel()->rows().value(row < 0 ? 0 : row);
}

// Esc closes the window whole; Enter presses the focused button, or opens the selected row
// from the list.
void frmData::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
            return;
        }
        if (focusWidget() == ui->ListView1) {
            ListView1_DblClick();
            return;
        }
    }
    common::WorkingWidget::keyPressEvent(event);
}

bool frmData::eventFilter(QObject *watched, QEvent *event) {
    // Each time the search box gains focus its text is cleared and its colour set to the window's
    // text colour. The event still goes on to the base filter.
    if (watched == ui->txtCari && event->type() == QEvent::FocusIn) {
        ui->txtCari->clear();
        QPalette p = ui->txtCari->palette();
        p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        ui->txtCari->setPalette(p);
    }
    return common::WorkingWidget::eventFilter(watched, event);
}

void frmData::cmdCari_Click() {
    // With fewer than four characters, for example "abc", the notice is shown and focus goes back
    // to the box.
    if (ui->txtCari->text().size() < 4) {
        msg::information(QStringLiteral("Minimal 4 huruf!"));
        ui->txtCari->setFocus();
    }
}

// The editor takes the selected row and tells this list, by its saved signal, to read again.
void frmData::openEditor(const QString &editorView) {
    // The editor lives on the stack and exec blocks until it closes, so the saved connection ends
    // with it. Views other than Group and Pengguna open nothing.
    if (view == QLatin1String("Group")) {
        frmSetupGroup editor(this);
        editor.view = editorView;
        editor.selected = selectedRow();
        connect(&editor, &frmSetupGroup::saved, this, &frmData::DataGroup);
        editor.exec();
    } else if (view == QLatin1String("Pengguna")) {
        frmSetupPengguna editor(this);
        editor.view = editorView;
        editor.selected = selectedRow();
        connect(&editor, &frmSetupPengguna::saved, this, &frmData::DataPengguna);
        editor.exec();
    }
}

void frmData::cmdCetak_Click() {
    openEditor(QStringLiteral("tambah"));
}

void frmData::cmdFilter_Click() {
    // Edit needs a row to select, while add does not check.
    if (ui->ListView1->rowCount() == 0) {
        msg::information(QStringLiteral("Tidak ada data"));
        return;
    }
    openEditor(QStringLiteral("edit"));
}

void frmData::ListView1_DblClick() {
    if (ui->ListView1->rowCount() == 0) {
        msg::information(QStringLiteral("Tidak ada data"));
        return;
    }
    // A double-click or Enter on the list goes through the edit path. Log views do nothing here.
    if (view == QLatin1String("Group") || view == QLatin1String("Pengguna"))
        cmdFilter_Click();
}
