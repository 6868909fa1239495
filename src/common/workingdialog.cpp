#include "common/workingdialog.h"

#include <QMdiSubWindow>

namespace common {

void WorkingDialog::showEvent(QShowEvent *event) {
    if (!loaded_) {
        loaded_ = true;
        load();
    }
    QDialog::showEvent(event);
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
