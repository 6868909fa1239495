#include "app/frmLogin.h"
#include "common/uiseams.h"
#include "core/messages.h"
#include "core/program.h"
#include "db/reader.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    // Without TZ the C library looks the zone file up again for every local time it converts.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    common::installUiSeams();
    // Every list reads through the driver's native handle: without it nothing would work.
    if (const std::optional<QString> problem = db::checkDriverHandle()) {
        msg::critical(*problem, core::appTitle());
        return 1;
    }
    auto *login = new frmLogin;
    login->setAttribute(Qt::WA_DeleteOnClose);
    login->show();
    return app.exec();
}
