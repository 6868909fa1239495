// A Qt generic plugin that the package test loads into the installed program
// (QT_QPA_GENERIC_PLUGINS=windowprobe): once a visible top-level window of the given class
// appears, it prints the visible top-level windows and every shared object the process has
// mapped, then ends the program with 0. After 30 s without that window it prints what it sees
// and ends it with 3. The program itself has no such hook.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void report() {
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            std::printf("window %s visible \"%s\"\n", w->metaObject()->className(),
                        qPrintable(w->windowTitle()));
    }
    QFile maps("/proc/self/maps");
    if (maps.open(QIODevice::ReadOnly)) {
        QSet<QString> seen;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const int slash = line.indexOf('/');
            if (slash < 0)
                continue;
            const QString path = QString::fromLocal8Bit(line.mid(slash)).trimmed();
            if (path.contains(".so") && !seen.contains(path)) {
                seen.insert(path);
                std::printf("library %s\n", qPrintable(path));
            }
        }
    }
    std::fflush(stdout);
}

class Probe : public QObject {
public:
    explicit Probe(QByteArray windowClass)
        : windowClass_(std::move(windowClass)) {
        connect(&timer_, &QTimer::timeout, this, &Probe::look);
        timer_.start(100);
    }

private:
    void look() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->inherits(windowClass_.constData())) {
                timer_.stop();
                report();
                QCoreApplication::exit(0);
                return;
            }
        }
        if (++ticks_ == 300) {
            timer_.stop();
            report();
            QCoreApplication::exit(3);
        }
    }

    QByteArray windowClass_;
    QTimer timer_;
    int ticks_ = 0;
};

} // namespace

class WindowProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "windowprobe.json")

public:
    // The text after the colon is the window's class: QT_QPA_GENERIC_PLUGINS=windowprobe:frmLogin
    QObject *create(const QString &key, const QString &windowClass) override {
        if (key.compare("windowprobe", Qt::CaseInsensitive) != 0)
            return nullptr;
        return new Probe(windowClass.isEmpty() ? QByteArray("QWidget") : windowClass.toLatin1());
    }
};

#include "windowprobe.moc"
