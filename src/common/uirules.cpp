/*
 * Sets the interface locale and the toolkit's translations, and installs an application-wide event
 * filter that lets a focused button take Enter and gives untitled top-level windows and dialogs
 * the application title. The filter inspects key presses and show events and passes every event on
 * unless it clicked a button.
 */
#include "common/uirules.h"

#include "common/qttranslation.h"
#include "core/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace common {
namespace {

class UiRules : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::KeyPress: {
            // A focused button takes Enter as it takes Space; a text box keeps ignoring it.
            auto *key = static_cast<QKeyEvent *>(event);
            // The keypad's Enter carries KeypadModifier, so that bit is masked out; Enter with
            // Shift, Ctrl or Alt is left alone.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                auto *button = qobject_cast<QAbstractButton *>(watched);
                if (button && button->hasFocus() && button->isEnabled() && button->isVisible()) {
                    button->click();
                    return true;
                }
            }
            break;
        }
        case QEvent::Show: {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->isWindow() && widget->windowTitle().isEmpty() &&
                (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog))
                widget->setWindowTitle(core::appTitle());
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QLocale uiLocale() {
    return QLocale(QLocale::Indonesian, QLocale::Indonesia);
}

void installUiRules() {
    QLocale::setDefault(uiLocale());
    installQtTranslation();
    // A desktop's own file dialog would speak the workstation's language.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The static pointer makes repeat calls install no second filter; without a QApplication yet,
    // only the locale and translation are set.
    static UiRules *rules = nullptr;
    if (!rules && qApp) {
        rules = new UiRules(qApp);
        qApp->installEventFilter(rules);
    }
}

} // namespace common
