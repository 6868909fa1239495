// The Debian package as a workstation gets it: built with cpack from this build folder,
// unpacked with dpkg-deb into a temporary folder, and checked there: the desktop entry, what
// it carries for the database set-up, the program reaching its login window offscreen with
// the system's Qt plugins, and the declared dependencies against the libraries it loads.
#include "core/program.h"
#include "db/storedtext.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Starts the program and waits for it; the default timeout is 600000 ms, ten minutes. A program
// that never starts returns code -1 with only a note in err. One that overruns is killed, which
// ends it abnormally, so its code also stays -1, and its stderr follows the note.
Run run(const QString &program, const QStringList &args, const QString &dir = QString(),
        const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
        int timeoutMs = 600000) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    Run r;
    if (!p.waitForStarted()) {
        r.err = program + " did not start";
        return r;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        r.err = program + " did not finish";
    }
    // A crash or a kill gives -1, so a test can accept 0 or 1 only from a normal exit.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err += QString::fromUtf8(p.readAllStandardError());
    return r;
}

// An empty array stands for a file that cannot be opened, as well as for an empty file.
QByteArray readAll(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The package names of a Depends field, every alternative included, versions left out.
QSet<QString> packageNames(const QString &field) {
    QSet<QString> names;
    for (const QString &alternatives : field.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        for (QString name : alternatives.split(QLatin1Char('|'))) {
            name = name.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0);
            if (!name.isEmpty())
                names.insert(name);
        }
    }
    return names;
}

// The installed package of each file ("pkg:arch: path" lines of dpkg -S), by path. A path
// the package database does not know as given (merged /usr) is asked again in its other form.
QHash<QString, QString> owners(const QStringList &paths) {
    // Each path is asked in three forms: as given, with symlinks resolved, and with the /usr
    // prefix toggled. For example, /lib/x86_64-linux-gnu/libc.so.6 is also asked as
    // /usr/lib/x86_64-linux-gnu/libc.so.6. All forms go to a single dpkg -S call, and its exit
    // code is ignored, because unknown paths only add to stderr.
    QHash<QString, QString> out;
    QStringList asked;
    for (const QString &p : paths) {
        asked << p << QFileInfo(p).canonicalFilePath();
        asked << (p.startsWith(QLatin1String("/usr/")) ? p.mid(4) : QStringLiteral("/usr") + p);
    }
    asked.removeDuplicates();
    const Run r = run(QStringLiteral("dpkg"), QStringList{QStringLiteral("-S")} + asked);
    QHash<QString, QString> byAsked;
    for (const QString &line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // In "libc6:amd64: /usr/lib/...", the first ": " follows the architecture, so the text
        // after it is the path. The package is the part before the first ':'. Diversion notices
        // name no owner and are skipped.
        const int sep = line.indexOf(QLatin1String(": "));
        if (sep < 0 || line.startsWith(QLatin1String("diversion")))
            continue;
        byAsked.insert(line.mid(sep + 2).trimmed(), line.left(sep).section(QLatin1Char(':'), 0, 0));
    }
    // The forms are tried in the order asked, and the first form dpkg knows gives the owner. A
    // path none of its forms matches gets no entry.
    for (const QString &p : paths) {
        for (const QString &form :
             {p, QFileInfo(p).canonicalFilePath(),
              p.startsWith(QLatin1String("/usr/")) ? p.mid(4) : QStringLiteral("/usr") + p}) {
            if (byAsked.contains(form)) {
                out.insert(p, byAsked.value(form));
                break;
            }
        }
    }
    return out;
}

} // namespace

// Qt Test runs the slots in their declared order. initTestCase fills deb, root, info and declared.
// startsOffscreen fills loaded, which dependenciesDeclared then needs.
class TestPackage : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // Path of the single .deb that cpack built.
    QString deb;
    // The folder the package contents are unpacked into, standing in for "/".
    QString root;
    // Control information printed by dpkg-deb -I.
    QString info;
    // The package names from the Depends field, alternatives included.
    QSet<QString> declared;
    QStringList loaded; // shared objects the started program had mapped

    // The path must begin with '/', since it is appended to root as it is.
    QString unpacked(const QString &path) const { return root + path; }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        // cpack runs in the build folder and writes only into the temporary "out" folder, so the
        // build tree gets no package.
        const Run pack = run(QStringLiteral("cpack"),
                             {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"),
                              tmp.filePath(QStringLiteral("out"))},
                             QStringLiteral(CAFE_BINARY_DIR));
        QVERIFY2(pack.code == 0, qPrintable(pack.out + pack.err));
        const QStringList debs =
            QDir(tmp.filePath(QStringLiteral("out"))).entryList({QStringLiteral("*.deb")});
        // Exactly one .deb is expected, so the package tested is unambiguous.
        QCOMPARE(debs.size(), 1);
        deb = tmp.filePath(QStringLiteral("out/") + debs.first());
        root = tmp.filePath(QStringLiteral("root"));
        // dpkg-deb -x only extracts the files, without running any maintainer scripts or touching
        // the package database.
        const Run x = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
        QVERIFY2(x.code == 0, qPrintable(x.err));
        const Run i = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), deb});
        QVERIFY2(i.code == 0, qPrintable(i.err));
        info = i.out;
        // dpkg-deb -I indents control fields by one space. With multiline matching, "^ Depends:"
        // finds that field on its own line and does not match " Pre-Depends:".
        const QRegularExpressionMatch depends =
            QRegularExpression(QStringLiteral("^ Depends: (.*)$"),
                               QRegularExpression::MultilineOption)
                .match(info);
        QVERIFY2(depends.hasMatch(), qPrintable(info));
        declared = packageNames(depends.captured(1));
    }

    void desktopEntry() {
        const QString entry = unpacked(QStringLiteral("/usr/share/applications/ulucafe.desktop"));
        const Run v = run(QStringLiteral("desktop-file-validate"), {entry});
        // Validation must be silent, so warnings fail the test as well as errors.
        QVERIFY2(v.code == 0 && v.out.isEmpty() && v.err.isEmpty(), qPrintable(v.out + v.err));
        QHash<QString, QString> keys;
        // A line is split at its first '='. Group headers, blank lines and lines starting with '='
        // are left out. A later key of the same name replaces an earlier one.
        for (const QString &line : QString::fromUtf8(readAll(entry)).split(QLatin1Char('\n'))) {
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq > 0)
                keys.insert(line.left(eq), line.mid(eq + 1));
        }
        QCOMPARE(keys.value(QStringLiteral("Name")), core::appTitle());
        QVERIFY(keys.value(QStringLiteral("Categories"))
                    .split(QLatin1Char(';'))
                    .contains(QStringLiteral("Office")));
        // Exec is joined straight to /usr/bin/, so this holds only for a bare program name with no
        // arguments or field codes.
        const QFileInfo program(
            unpacked(QStringLiteral("/usr/bin/") + keys.value(QStringLiteral("Exec"))));
        QVERIFY2(program.isFile() && program.isExecutable(), qPrintable(program.filePath()));
        // A missing icon reads as empty data, so readNextStartElement fails. Otherwise the root
        // element must be svg.
        QXmlStreamReader icon(
            readAll(unpacked(QStringLiteral("/usr/share/icons/hicolor/scalable/apps/") +
                             keys.value(QStringLiteral("Icon")) + QStringLiteral(".svg"))));
        QVERIFY(icon.readNextStartElement());
        QCOMPARE(icon.name(), QStringLiteral("svg"));
    }

    // The database set-up travels with the program, with the build's constants, and the
    // account's password is in no file of the package in clear.
    void carriesSetupAndConstants() {
        const QString data = unpacked(QStringLiteral("/usr/share/ulucafe/"));
        const QString source = QStringLiteral(CAFE_SOURCE_DIR "/database/");
        // Each file must be byte for byte the same as in the source tree's database folder.
        for (const QString &file :
             {QStringLiteral("account.sql.in"), QStringLiteral("cafe-routines.sql"),
              QStringLiteral("cashless-routines.sql"), QStringLiteral("cashless-uses.txt"),
              QStringLiteral("demo.sql")})
            QVERIFY2(readAll(data + file) == readAll(source + file), qPrintable(file));
        QDirIterator migrations(source + QStringLiteral("migrations"), {QStringLiteral("*.sql")},
                                QDir::Files, QDirIterator::Subdirectories);
        int count = 0;
        while (migrations.hasNext()) {
            // The path is kept relative to the source database folder, for example
            // "migrations/x.sql". The same relative path is then looked up under
            // /usr/share/ulucafe/.
            const QString file = migrations.next().mid(source.size());
            QVERIFY2(readAll(data + file) == readAll(source + file), qPrintable(file));
            ++count;
        }
        // At least two migrations must have been found, so an empty or misplaced folder does not
        // pass unnoticed.
        QVERIFY(count >= 2);

        const db::StoredTexts stored = db::compiledStoredTexts();
        const QByteArray password = db::DecodeStoredText(stored.password).toUtf8();
        const QByteArray account = db::DecodeStoredText(stored.user).toUtf8();
        // The expected hash is '*' followed by the uppercase hex of SHA-1 applied twice to the
        // decoded password. That is the form MySQL native password hashes take.
        const QByteArray hash =
            "*" +
            QCryptographicHash::hash(QCryptographicHash::hash(password, QCryptographicHash::Sha1),
                                     QCryptographicHash::Sha1)
                .toHex()
                .toUpper();
        const QByteArray settings = readAll(data + QStringLiteral("dbsetup.conf"));
        QVERIFY2(settings.contains("\naccount=" + account + "\n"), settings.constData());
        QVERIFY2(settings.contains("\npassword_hash=" + hash + "\n"), settings.constData());

        // The stored texts are looked for in the program as raw UTF-16 code units in host byte
        // order, two bytes per QChar, as compiled in.
        const QByteArray binary = readAll(unpacked(QStringLiteral("/usr/bin/ulucafe")));
        for (const QString &text : {stored.host[0], stored.host[1], stored.portP1, stored.user,
                                    stored.password, stored.lookup1})
            QVERIFY2(binary.contains(
                         QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)),
                     qPrintable(text));
        // Every unpacked file, binaries included, is searched for the decoded password's UTF-8
        // bytes.
        QDirIterator all(root, QDir::Files, QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QString file = all.next();
            QVERIFY2(!readAll(file).contains(password), qPrintable(file));
        }

        // Installed, dbsetup finds its SQL and settings beside it: it gets as far as the server.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The password comes through the environment, so dbsetup does not stop to prompt for one.
        env.insert(QStringLiteral("CAFE_DBSETUP_PASSWORD"), QStringLiteral("x"));
        // Port 1 on the loopback address gets no server. Exit code 1 with "cannot connect" shows
        // dbsetup found its SQL and settings and failed only at the connection. The temporary
        // folder is the working directory, so no file can be found relative to the build.
        const Run setup = run(unpacked(QStringLiteral("/usr/bin/ulucafe-dbsetup")),
                              {QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                               QStringLiteral("--port"), QStringLiteral("1")},
                              tmp.path(), env, 60000);
        QVERIFY2(setup.code == 1 &&
                     setup.err.contains(QLatin1String("cannot connect to 127.0.0.1:1")),
                 qPrintable(setup.out + setup.err));
    }

    // The unpacked program, with no library path of its own, reaches its login window; the
    // probe plugin reports what it shows and what it loaded.
    void startsOffscreen() {
        // A private home and runtime folder keep the program away from the user's settings.
        QDir(tmp.path()).mkpath(QStringLiteral("home"));
        QDir(tmp.path()).mkpath(QStringLiteral("xdg"));
        // Owner-only permissions, as XDG runtime folders are expected to have.
        QFile::setPermissions(tmp.filePath(QStringLiteral("xdg")), QFileDevice::ReadOwner |
                                                                       QFileDevice::WriteOwner |
                                                                       QFileDevice::ExeOwner);
        // The environment starts empty, not from the system. No LD_LIBRARY_PATH, DISPLAY or other
        // inherited variable can make the program find libraries or a screen the workstation would
        // not have.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), tmp.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.filePath(QStringLiteral("xdg")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Only the probe plugins are added to the search path. Qt's own plugin folder still
        // supplies the platform and SQL driver plugins.
        env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(CAFE_PROBE_PLUGINS));
        // The generic plugin "windowprobe" is loaded with "frmLogin" as its argument. It prints
        // "window frmLogin visible" and one "library <path>" line per mapped object.
        env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                   QStringLiteral("windowprobe:frmLogin"));
        const Run started =
            run(unpacked(QStringLiteral("/usr/bin/ulucafe")), {}, tmp.path(), env, 120000);
        QVERIFY2(started.code == 0, qPrintable(QString::number(started.code) + QLatin1Char('\n') +
                                               started.out + started.err));
        QVERIFY2(started.out.contains(QLatin1String("window frmLogin visible")),
                 qPrintable(started.out));
        // "library " is eight characters, so mid(8) leaves the path. The probe's own library is
        // left out of loaded.
        for (const QString &line : started.out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("library ")) &&
                !line.contains(QLatin1String("windowprobe")))
                loaded << line.mid(8);
        }
        QVERIFY(!loaded.isEmpty());
        // Exactly one MySQL SQL driver plugin must have been loaded.
        QVERIFY2(loaded.filter(QStringLiteral("/sqldrivers/libqsqlmysql.so")).size() == 1,
                 qPrintable(loaded.join(QLatin1Char('\n'))));
        // from the system, not from the build
        for (const QString &library : std::as_const(loaded))
            QVERIFY2(!library.startsWith(QLatin1String(CAFE_BINARY_DIR)) &&
                         !library.startsWith(root),
                     qPrintable(library));
    }

    // Every library the program links, and every plugin it loaded, comes from a package the
    // package names; every library loaded in all (ldd's and the running process's, which
    // includes what those load in turn) from one of those or what they depend on.
    void dependenciesDeclared() {
        // An empty list means startsOffscreen did not run first or failed.
        QVERIFY2(!loaded.isEmpty(), "needs startsOffscreen");
        for (const char *named : {"libqt6sql6-mysql", "libmariadb3", "libxlsxwriter4", "libcups2",
                                  "libqt6widgets6", "libqt6sql6", "qt6-qpa-plugins"})
            QVERIFY2(declared.contains(QString::fromLatin1(named)), named);

        const QString program = unpacked(QStringLiteral("/usr/bin/ulucafe"));
        const Run ldd = run(QStringLiteral("ldd"), {program});
        // Any "not found" in ldd means a linked library is missing on this system.
        QVERIFY2(ldd.code == 0 && !ldd.out.contains(QLatin1String("not found")),
                 qPrintable(ldd.out));
        QHash<QString, QString> pathOf; // soname -> file
        // "soname => /path (address)", and the loader as "/path (address)"
        static const QRegularExpression lddLine(QStringLiteral("^\\s*(?:(\\S+) => )?(/\\S+) \\("));
        for (const QString &line : ldd.out.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = lddLine.match(line);
            if (m.hasMatch())
                pathOf.insert(m.captured(1).isEmpty() ? QFileInfo(m.captured(2)).fileName()
                                                      : m.captured(1),
                              m.captured(2));
        }
        const Run elf = run(QStringLiteral("readelf"), {QStringLiteral("-d"), program});
        QStringList direct;
        static const QRegularExpression needed(
            QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[(.+)\\]"));
        // Each NEEDED soname is turned into its path through ldd's map. A soname ldd did not list
        // gives an empty string, which the next check rejects.
        for (auto it = needed.globalMatch(elf.out); it.hasNext();)
            direct << pathOf.value(it.next().captured(1));
        // More than five direct libraries are required, so an empty or unparsed readelf output
        // cannot pass.
        QVERIFY(direct.size() > 5 && !direct.contains(QString()));
        QStringList plugins = loaded.filter(QStringLiteral("/qt6/plugins/"));

        QStringList everything = QStringList(pathOf.values()) + loaded;
        everything.removeDuplicates();
        const QHash<QString, QString> owner = owners(everything);
        // Directly linked libraries and loaded Qt plugins must come from a package named in
        // Depends itself. A library with no known owner looks up an empty name, which is not
        // declared.
        for (const QString &library : direct + plugins)
            QVERIFY2(declared.contains(owner.value(library)),
                     qPrintable(library + QStringLiteral(" from ") + owner.value(library)));

        // What the declared packages bring with them, among the installed packages.
        const Run all =
            run(QStringLiteral("dpkg-query"),
                {QStringLiteral("-W"),
                 QStringLiteral("-f=${Package}\\t${Depends}, ${Pre-Depends}\\t${Provides}\\n")});
        // Depends and Pre-Depends are joined with ", ". When either is empty, the leftover blank
        // part trims to nothing and packageNames drops it.
        QHash<QString, QSet<QString>> dependsOf;
        // Maps each provided name to the installed packages providing it, so a dependency on a
        // virtual package can be followed.
        QHash<QString, QSet<QString>> providers;
        for (const QString &line : all.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList f = line.split(QLatin1Char('\t'));
            dependsOf[f.value(0)].unite(packageNames(f.value(1)));
            for (const QString &v : packageNames(f.value(2)))
                providers[v].insert(f.value(0));
        }
        QSet<QString> closure;
        // Depth-first walk from the declared packages over installed dependencies. Each dependency
        // name also brings in every installed provider of that name. Names already in the closure
        // are skipped, so cycles end.
        QStringList todo(declared.begin(), declared.end());
        while (!todo.isEmpty()) {
            const QString p = todo.takeLast();
            if (closure.contains(p))
                continue;
            closure.insert(p);
            for (const QString &d : dependsOf.value(p))
                todo << d << QStringList(providers.value(d).begin(), providers.value(d).end());
        }
        // Every library except the probe's must have an owning package, and that package must lie
        // in the closure.
        for (const QString &library : everything) {
            if (library.contains(QLatin1String("windowprobe")))
                continue;
            QVERIFY2(owner.contains(library), qPrintable(library + QStringLiteral(": no package")));
            QVERIFY2(closure.contains(owner.value(library)),
                     qPrintable(library + QStringLiteral(" from ") + owner.value(library)));
        }
    }
};

// The test itself runs without a GUI. Only the started program uses the offscreen platform.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
