/*
 * Supplies the real message boxes and busy cursor behind the program's msg and core hooks.
 * installUiSeams applies the interface rules first, then routes every msg::show through showBox,
 * which builds a modal QMessageBox from the icon and button choice and turns its result back into
 * a msg::Answer.
 */
#include "common/uiseams.h"

#include "common/uirules.h"
#include "core/busy.h"
#include "core/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace common {
namespace {

msg::Answer showBox(msg::Icon icon, const QString &title, const QString &text,
                    msg::Buttons buttons) {
    // The active window, which may be null, becomes the box's parent so the box opens over it.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    // A closing " ?" after a long code must not wrap onto a line of its own.
    QString shown = text;
    if (shown.endsWith(QLatin1String(" ?")))
        shown[shown.size() - 2] = QChar::Nbsp;
    box.setText(shown);
    switch (icon) {
    case msg::Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case msg::Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case msg::Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case msg::Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case msg::Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case msg::Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case msg::Buttons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case msg::Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return msg::Answer::Yes;
    case QMessageBox::No:
        return msg::Answer::No;
    case QMessageBox::Cancel:
        return msg::Answer::Cancel;
    default:
        // Any other result, Ok or a box closed without a listed answer, reads as No for Yes/No
        // boxes and as Ok otherwise.
        return buttons == msg::Buttons::YesNo || buttons == msg::Buttons::YesNoDefaultNo
                   ? msg::Answer::No
                   : msg::Answer::Ok;
    }
}

} // namespace

void installUiSeams() {
    installUiRules();
    msg::setHandler(showBox);
    core::setBusyHooks([] { QGuiApplication::setOverrideCursor(Qt::BusyCursor); },
                       [] { QGuiApplication::restoreOverrideCursor(); });
}

} // namespace common
