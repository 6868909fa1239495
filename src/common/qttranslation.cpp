/*
 * Loads the toolkit translation compiled into the resources and installs it once, with the
 * application object as its owner. Later calls return true for as long as that translator still
 * exists.
 */
#include "common/qttranslation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace common {

bool installQtTranslation() {
    if (!QCoreApplication::instance())
        return false;
    static QPointer<QTranslator> translator;
    if (translator)
        return true;
    auto *loaded = new QTranslator(QCoreApplication::instance());
    if (!loaded->load(QStringLiteral(":/translations/qtbase_id.qm"))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}

} // namespace common
