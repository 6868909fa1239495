#include "common/workingdialog.h"

#include "core/messages.h"

#include <QMdiSubWindow>
#include <QMetaProperty>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace common {

void WorkingDialog::showEvent(QShowEvent *event) {
    if (!loaded_) {
        loaded_ = true;
        load();
        markEntriesSaved();
    }
    QDialog::showEvent(event);
}

void WorkingDialog::reject() {
    // "Tidak" keeps the window with what was typed.
    if (isVisible() && hasUnsavedChanges() &&
        !msg::askYesNoDefaultNo(QStringLiteral("Data belum disimpan. Tutup jendela?"),
                                windowTitle()))
        return;
    QDialog::reject();
}

bool WorkingDialog::hasUnsavedChanges() const {
    return !entries_.isEmpty() && entryState() != savedState_;
}

void WorkingDialog::watchEntries(std::initializer_list<QWidget *> entries) {
    for (QWidget *w : entries)
        entries_.append(w);
    markEntriesSaved();
}

void WorkingDialog::markEntriesSaved() {
    savedState_ = entryState();
}

QStringList WorkingDialog::entryState() const {
    QStringList state;
    for (const QPointer<QWidget> &w : entries_) {
        if (!w) {
            state << QString();
        } else if (const auto *tree = qobject_cast<const QTreeWidget *>(w.data())) {
            QString marks;
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
                marks += QString::number((*it)->checkState(0));
            state << marks;
        } else {
            // What a person enters into the widget: a line edit's text, a drop-down's current
            // text, a check box's state, a date picker's date.
            const QMetaProperty user = w->metaObject()->userProperty();
            state << (user.isValid() ? user.read(w).toString() : QString());
        }
    }
    return state;
}

void WorkingWidget::showEvent(QShowEvent *event) {
    if (!loaded_) {
        loaded_ = true;
        load();
    }
    QWidget::showEvent(event);
}

void WorkingWidget::closeWindow() {
    // Closing only the widget would leave its empty frame behind in the working area.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

} // namespace common
