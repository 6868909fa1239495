// scripts/dbsetup against a private server of its own (it drops and remakes `cashless-adm`,
// which the shared test server's tests need), reached as a school's administrator reaches
// theirs: over TCP with a password from the environment. The server is started by
// scripts/dbserver, which sets it up through dbsetup as the test fixture's server is.
#include "support/testdb.h"

#include "db/sql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Name of the card system's schema, which loadVersion0 and cardSchemaCheck drop and remake on this
// private server.
const QString kCash = QStringLiteral("cashless-adm");
const QString kAdmin = QStringLiteral("setupadmin");
// The administrator's password holds a double quote, a hash sign and a trailing backslash,
// characters that need escaping in SQL literals and care in option files. dbsetup receives it only
// through CAFE_DBSETUP_PASSWORD, and upgradeFromVersion0 checks that no recorded client command
// line contains it.
const QString kAdminPassword = QStringLiteral("Rahasia \"Admin\" #1\\");
const QString kBuild = QStringLiteral(CAFE_BINARY_DIR);
// The build's generated settings, passed to both dbserver and dbsetup. programVersion reads
// program_version from it, and account copies it with a different tls line.
const QString kSettings = kBuild + QStringLiteral("/generated/dbsetup.conf");

// Result of one child process. code stays -1 unless the process ended normally, so a crash or a
// kill never passes a check for 0.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs program with args in env, feeding the file named by input as standard input only when input
// is non-empty. Output is read only after the process has ended.
Run run(const QString &program, const QStringList &args, const QProcessEnvironment &env,
        const QString &input = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!input.isEmpty())
        p.setStandardInputFile(input);
    p.start(program, args);
    Run r;
    // 300000 ms is five minutes. On timeout the process is killed and reaped, and the note is put
    // ahead of whatever it wrote to stderr.
    if (!p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        r.err = program + QStringLiteral(" did not finish\n");
    }
    // After a kill or a crash exitStatus is CrashExit, so code becomes -1 whatever exitCode holds.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err += QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString readText(const QString &path) {
    QFile f(path);
    // An unreadable or missing file gives an empty string. For the port file at initTestCase that
    // becomes port 0.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The first line where two texts differ, for a readable failure.
QString firstDifference(const QString &a, const QString &b) {
    const QStringList x = a.split(QLatin1Char('\n'));
    const QStringList y = b.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
        if (x.value(i) != y.value(i))
            return QStringLiteral("line %1:\n  before: %2\n  after:  %3")
                .arg(i + 1)
                .arg(x.value(i), y.value(i));
    }
    // Equal texts give an empty message, which only appears when QVERIFY2 has already failed for
    // some other reason.
    return QString();
}

} // namespace

// Qt Test runs the private slots in declaration order against one server. Later slots build on
// what earlier ones leave: secondRunChangesNothing and demoOnlyIntoEmptySchemas expect the set-up
// schemas and data that upgradeFromVersion0 leaves behind.
class TestDbSetup : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;
    // Data directory of the private server. scripts/dbserver writes its socket and port files
    // here, and initTestCase reads them.
    QString serverDir = kBuild + QStringLiteral("/tests/dbsetup/server");
    QString socket;
    int port = 0;
    QString cafe;
    // Taken in initTestCase right after dbserver's fresh set-up, before any test changes the
    // server.
    QString freshStructure; // both schemas as a fresh set-up makes them
    // Root connection over the Unix socket, registered as "setuproot" and removed again in
    // cleanupTestCase.
    QSqlDatabase conn;

    // Used both to start and to stop the server, so both calls name the same data directory and
    // settings file.
    QProcessEnvironment serverEnv() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CAFE_DB_DATADIR"), serverDir);
        env.insert(QStringLiteral("CAFE_DB_PORT"), QStringLiteral("auto"));
        env.insert(QStringLiteral("CAFE_DB_SETTINGS"), kSettings);
        env.insert(QStringLiteral("CAFE_DB_DEMO"), QStringLiteral("0"));
        return env;
    }

    QString dumpDir() const { return tmp.filePath(QStringLiteral("dumps")); }
    // Only *.sql files directly in the dump directory count. Tests compare this list before and
    // after a run to tell whether dbsetup took a dump.
    QStringList dumps() const {
        return QDir(dumpDir()).entryList({QStringLiteral("*.sql")}, QDir::Files);
    }

    // dbsetup as the administrator over TCP, through the shims that record every command
    // line of the mariadb clients.
    Run dbsetup(const QStringList &args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CAFE_DBSETUP_PASSWORD"), kAdminPassword);
        // The shim directory goes first on PATH, so each mariadb or mariadb-dump that dbsetup runs
        // by name goes through a recording shim.
        env.insert(QStringLiteral("PATH"), tmp.filePath(QStringLiteral("shims")) +
                                               QLatin1Char(':') +
                                               env.value(QStringLiteral("PATH")));
        return run(QStringLiteral(CAFE_SOURCE_DIR "/scripts/dbsetup"),
                   QStringList{QStringLiteral("--host"), QStringLiteral("127.0.0.1"),
                               QStringLiteral("--port"), QString::number(port),
                               QStringLiteral("--user"), kAdmin, QStringLiteral("--settings"),
                               kSettings, QStringLiteral("--dump-dir"), dumpDir()} +
                       args,
                   env);
    }

    // Root over the socket with --no-defaults, so option files on the machine do not change what
    // connects. input, if given, is fed as standard input.
    Run mariadb(const QStringList &args, const QString &input = QString()) {
        return run(QStringLiteral("mariadb"),
                   QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                               QStringLiteral("--socket=") + socket, QStringLiteral("-uroot"),
                               QStringLiteral("--default-character-set=utf8mb4")} +
                       args,
                   QProcessEnvironment::systemEnvironment(), input);
    }

    void exec(const QString &sql) { db::exec(sql, {}, conn); }
    QList<QStringList> rows(const QString &sql, const QVariantList &values = {}) {
        return testdb::rows(sql, values, conn);
    }
    QString value(const QString &sql, const QVariantList &values = {}) {
        return testdb::value(sql, values, conn);
    }

    // A QVERIFY2 failure returns only from load. The failure is recorded, but the calling test
    // goes on with whatever was loaded.
    void load(const QString &schema, const QString &file) {
        const Run r = mariadb({schema}, file);
        QVERIFY2(r.code == 0, qPrintable(file + QLatin1Char('\n') + r.err));
    }

    void dropSchemas() {
        // Backticks are needed because `cashless-adm` contains a hyphen; the cafe name is quoted
        // the same way.
        exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(cafe));
        exec(QStringLiteral("DROP DATABASE IF EXISTS `cashless-adm`"));
    }

    // The schema as the first release installed it, before versions were recorded, with the
    // demo's data (a year of orders, card postings, users).
    void loadVersion0() {
        dropSchemas();
        exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(cafe));
        exec(QStringLiteral("CREATE DATABASE `cashless-adm` CHARACTER SET utf8mb4"));
        const QString v0 = QStringLiteral(CAFE_SOURCE_DIR "/tests/dbsetup/version0/");
        // Card tables load before card routines and cafe tables before cafe routines. The demo
        // data goes in last, into the completed schemas.
        load(kCash, v0 + QStringLiteral("cashless-tables.sql"));
        load(kCash, v0 + QStringLiteral("cashless-routines.sql"));
        load(cafe, v0 + QStringLiteral("cafe-tables.sql"));
        load(cafe, v0 + QStringLiteral("cafe-routines.sql"));
        load(cafe, QStringLiteral(CAFE_SOURCE_DIR "/database/demo.sql"));
    }

    QString structure() {
        // A schema-only dump of both schemas with routines and triggers and without comments, so
        // the text depends only on the structure.
        const Run r = run(QStringLiteral("mariadb-dump"),
                          {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                           QStringLiteral("--socket=") + socket, QStringLiteral("-uroot"),
                           QStringLiteral("--no-data"), QStringLiteral("--routines"),
                           QStringLiteral("--triggers"), QStringLiteral("--skip-comments"),
                           QStringLiteral("--databases"), cafe, kCash},
                          QProcessEnvironment::systemEnvironment());
        if (r.code != 0)
            qFatal("mariadb-dump failed: %s", qPrintable(r.err));
        QString s = r.out;
        // the counters and the routines' definer follow the data and the administrator
        s.remove(QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")));
        s.remove(QRegularExpression(QStringLiteral("DEFINER=`[^`]*`@`[^`]*` ?")));
        return s;
    }

    // Everything a run could change: both schemas with their rows, routines and triggers, the
    // times the server keeps of their making and of each table's last write, and the program
    // account's rows in the privilege tables (with their stamps).
    QString snapshot(const QStringList &schemas, bool withAccount = true) {
        // --skip-dump-date keeps the dump's own time out, and --order-by-primary fixes the row
        // order. Two snapshots of an unchanged server therefore compare equal text for text.
        const Run r =
            run(QStringLiteral("mariadb-dump"),
                QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--protocol=socket"),
                            QStringLiteral("--socket=") + socket, QStringLiteral("-uroot"),
                            QStringLiteral("--routines"), QStringLiteral("--triggers"),
                            QStringLiteral("--events"), QStringLiteral("--skip-dump-date"),
                            QStringLiteral("--order-by-primary"), QStringLiteral("--hex-blob"),
                            QStringLiteral("--databases")} +
                    schemas,
                QProcessEnvironment::systemEnvironment());
        if (r.code != 0)
            qFatal("mariadb-dump failed: %s", qPrintable(r.err));
        QString s = r.out;
        // Fills both placeholders of the IN (?, ?) lists. With one schema the second repeats the
        // first, so {kCash} gives ("cashless-adm", "cashless-adm").
        const QVariantList in = {schemas.value(0), schemas.value(1, schemas.value(0))};
        const QStringList times = {
            QStringLiteral(
                "SELECT ROUTINE_SCHEMA, ROUTINE_NAME, CREATED, LAST_ALTERED FROM "
                "information_schema.ROUTINES WHERE ROUTINE_SCHEMA IN (?, ?) ORDER BY 1, 2"),
            QStringLiteral(
                "SELECT TRIGGER_SCHEMA, TRIGGER_NAME, CREATED FROM information_schema.TRIGGERS "
                "WHERE TRIGGER_SCHEMA IN (?, ?) ORDER BY 1, 2"),
            QStringLiteral("SELECT TABLE_SCHEMA, TABLE_NAME, CREATE_TIME, UPDATE_TIME FROM "
                           "information_schema.TABLES WHERE TABLE_SCHEMA IN (?, ?) ORDER BY 1, 2"),
        };
        // The creation and last-write times are appended because a dump shows a routine or table
        // that was rewritten identically as unchanged, while these stamps move.
        for (const QString &q : times) {
            for (const QStringList &row : rows(q, in))
                s += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        // Card-only snapshots in cardSchemaCheck leave out the account, since dbsetup grants on
        // the card schema even when it changes nothing in it.
        if (!withAccount)
            return s;
        const QStringList privileges = {
            QStringLiteral("SELECT Host, Priv FROM mysql.global_priv WHERE User = ? ORDER BY 1"),
            QStringLiteral("SELECT * FROM mysql.db WHERE User = ? ORDER BY Host, Db"),
            QStringLiteral(
                "SELECT * FROM mysql.tables_priv WHERE User = ? ORDER BY Host, Db, Table_name"),
            QStringLiteral("SELECT * FROM mysql.columns_priv WHERE User = ? "
                           "ORDER BY Host, Db, Table_name, Column_name"),
            QStringLiteral(
                "SELECT * FROM mysql.procs_priv WHERE User = ? ORDER BY Host, Db, Routine_name"),
        };
        for (const QString &q : privileges) {
            // The program account's user name is the cafe schema's name, so every privilege table
            // is filtered by cafe.
            for (const QStringList &row : rows(q, {cafe}))
                s += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        return s;
    }

    // The tables of both schemas with their columns (schema, table, column list).
    QList<QStringList> tablesNow() {
        // The column list comes back already backtick-quoted and joined, for example "`id`,`v`",
        // so rowsOf can drop it straight into a SELECT.
        return rows(
            QStringLiteral(
                "SELECT TABLE_SCHEMA, TABLE_NAME, GROUP_CONCAT(CONCAT('`', COLUMN_NAME, '`') "
                "ORDER BY ORDINAL_POSITION) FROM information_schema.COLUMNS "
                "WHERE TABLE_SCHEMA IN (?, 'cashless-adm') GROUP BY 1, 2 ORDER BY 1, 2"),
            {cafe});
    }

    // Every row of the given tables, in the given columns.
    QString rowsOf(const QList<QStringList> &tables) {
        QString s;
        for (const QStringList &t : tables) {
            const QString select =
                QStringLiteral("SELECT %1 FROM `%2`.`%3` ORDER BY %1").arg(t[2], t[0], t[1]);
            s += QStringLiteral("-- %1.%2\n").arg(t[0], t[1]);
            for (const QStringList &row : rows(select))
                s += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
        }
        return s;
    }

    void sameAsFresh() {
        const QString now = structure();
        // On a mismatch the message shows the first line where the current structure leaves the
        // fresh one.
        QVERIFY2(now == freshStructure, qPrintable(firstDifference(freshStructure, now)));
    }

    QString settingsVersion() {
        // BINARY makes the match on 'Version' case-sensitive. When there are several rows, the
        // highest app_id wins, and that is the row the checks treat as the one the program reads.
        return value(
            QStringLiteral("SELECT app_text FROM `%1`.set_app WHERE app_case = BINARY 'Version' "
                           "ORDER BY app_id DESC LIMIT 1")
                .arg(cafe));
    }

    QString programVersion() {
        // MultilineOption lets ^ and $ anchor at each line of the settings file. A missing key
        // gives an empty capture.
        static const QRegularExpression line(QStringLiteral("^program_version=(.*)$"),
                                             QRegularExpression::MultilineOption);
        return line.match(readText(kSettings)).captured(1);
    }

private slots:
    void initTestCase() {
        QVERIFY(tmp.isValid());
        cafe = testdb::cafeDb();
        // Shims that record the command line of every mariadb client dbsetup runs.
        QDir(tmp.path()).mkpath(QStringLiteral("shims"));
        for (const QString &client : {QStringLiteral("mariadb"), QStringLiteral("mariadb-dump")}) {
            QFile shim(tmp.filePath(QStringLiteral("shims/") + client));
            QVERIFY(shim.open(QIODevice::WriteOnly));
            shim.write(QStringLiteral(
                           "#!/bin/sh\nprintf '%s\\n' \"$0 $*\" >>'%1'\nexec /usr/bin/%2 \"$@\"\n")
                           .arg(tmp.filePath(QStringLiteral("commands.log")), client)
                           .toUtf8());
            shim.close();
            // Owner-only read, write and execute, which is enough for dbsetup, run as the same
            // user, to start it.
            shim.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ExeOwner);
        }

        // "fresh" starts the server on a new data directory. Any failure stops the whole test case
        // here.
        const Run start = run(QStringLiteral(CAFE_SOURCE_DIR "/scripts/dbserver"),
                              {QStringLiteral("fresh")}, serverEnv());
        QVERIFY2(start.code == 0, qPrintable(start.out + start.err));
        socket = readText(serverDir + QStringLiteral("/socket")).trimmed();
        port = readText(serverDir + QStringLiteral("/port")).trimmed().toInt();
        conn = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("setuproot"));
        conn.setUserName(QStringLiteral("root"));
        conn.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
        QVERIFY2(conn.open(), qPrintable(conn.lastError().text()));
        // Taken before the administrator account exists. structure() dumps only the two schemas,
        // so accounts never appear in it.
        freshStructure = structure();
        // Inside a single-quoted MariaDB literal a backslash escapes the next character, so the
        // trailing backslash would swallow the closing quote. Backslashes are doubled and single
        // quotes doubled before the password goes into the statement.
        exec(QStringLiteral("CREATE USER '%1'@'127.0.0.1' IDENTIFIED BY '%2'")
                 .arg(kAdmin, QString(kAdminPassword)
                                  .replace(QLatin1String("\\"), QLatin1String("\\\\"))
                                  .replace(QLatin1String("'"), QLatin1String("''"))));
        exec(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO '%1'@'127.0.0.1' WITH GRANT OPTION")
                 .arg(kAdmin));
    }

    void cleanupTestCase() {
        // The handle is closed and cleared before removeDatabase, which warns while any
        // QSqlDatabase for the name is still alive.
        conn.close();
        conn = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("setuproot"));
        // The exit status of the stop is not checked.
        run(QStringLiteral(CAFE_SOURCE_DIR "/scripts/dbserver"), {QStringLiteral("stop")},
            serverEnv());
    }

    // A server that holds data (the demo's) in the schema as first released: dbsetup dumps it
    // first, keeps every row, records version 1, raises the version workstations need, and
    // leaves exactly the schema a fresh set-up makes.
    void upgradeFromVersion0() {
        loadVersion0();
        // The Version text is set below the program's, so that raising it after the run can be
        // seen.
        exec(QStringLiteral("UPDATE `%1`.set_app SET app_text = '0.9.0' WHERE app_case = 'Version'")
                 .arg(cafe));
        // The version-0 tables and columns are taken before the run. The comparison afterwards
        // reads only these, ignoring anything the migrations add.
        const QList<QStringList> version0 = tablesNow();
        const QString before = rowsOf(version0);
        // More than 250 lines of rows guards against a demo load that silently put in too little
        // to test with.
        QVERIFY2(before.count(QLatin1Char('\n')) > 250, "the fixture holds too little");
        const QString anOrder =
            value(QStringLiteral("SELECT MIN(order_kode) FROM `%1`.data_barang_order").arg(cafe));
        QVERIFY(!anOrder.isEmpty());

        const Run r = dbsetup({QStringLiteral("--with-card-standin")});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));

        // Exactly one dump, taken before any change. The checks below find an order code and a
        // card table in it, but none of the tables the migrations create.
        QCOMPARE(dumps().size(), 1);
        const QString dump = readText(dumpDir() + QLatin1Char('/') + dumps().first());
        QVERIFY(dump.contains(anOrder));
        QVERIFY(dump.contains(QLatin1String("CREATE TABLE `data_tabungan_trans`")));
        QVERIFY2(!dump.contains(QLatin1String("log_skema")) &&
                     !dump.contains(QLatin1String("data_kunci")),
                 "the dump was taken after a change");

        // every row as it was, in the columns it had; only the Version workstations need rose
        QString expected = before;
        QVERIFY(expected.contains(QLatin1String("\tVersion\t0.9.0\n")));
        // The only row allowed to differ is the Version row, with 0.9.0 replaced by the build's
        // program_version.
        expected.replace(QStringLiteral("\tVersion\t0.9.0\n"),
                         QStringLiteral("\tVersion\t") + programVersion() + QLatin1Char('\n'));
        const QString after = rowsOf(version0);
        QVERIFY2(after == expected, qPrintable(firstDifference(expected, after)));

        sameAsFresh();
        QCOMPARE(rows(QStringLiteral("SELECT skema_bagian, skema_versi FROM `%1`.log_skema "
                                     "WHERE skema_versi IS NOT NULL ORDER BY 1")
                          .arg(cafe)),
                 (QList<QStringList>{{QStringLiteral("cafe"), QStringLiteral("1")},
                                     {QStringLiteral("cashless-standin"), QStringLiteral("1")}}));
        QCOMPARE(settingsVersion(), programVersion());
        // every card account is marked for its first balance recomputation
        QCOMPARE(
            value(QStringLiteral(
                "SELECT COUNT(*) FROM `cashless-adm`.data_tabungan t "
                "LEFT JOIN `cashless-adm`.data_tabungan_ubah u ON u.ubah_rekening = t.tab_rekening "
                "WHERE u.ubah_rekening IS NULL")),
            QStringLiteral("0"));

        // The administrator's password reached the clients only through their option file,
        // which is gone.
        const QString commands = readText(tmp.filePath(QStringLiteral("commands.log")));
        // The dump client has to appear in the log, so that the absence of the password below
        // means something.
        QVERIFY(commands.contains(QLatin1String("mariadb-dump")));
        QVERIFY(!commands.contains(QLatin1String("Rahasia")));
        const QRegularExpressionMatch option =
            QRegularExpression(QStringLiteral("--defaults-extra-file=(\\S+)")).match(commands);
        QVERIFY(option.hasMatch());
        QVERIFY(!QFile::exists(option.captured(1)));
    }

    void secondRunChangesNothing() {
        const QString before = snapshot({cafe, kCash});
        const QStringList dumpsBefore = dumps();
        // The server's creation and update times have one-second resolution. Without the wait, a
        // rewritten stamp could equal the old one.
        QTest::qWait(1100); // a second apart, so that any rewritten stamp would differ
        const Run r = dbsetup({QStringLiteral("--with-card-standin")});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        const QString after = snapshot({cafe, kCash});
        QVERIFY2(before == after, qPrintable(firstDifference(before, after)));
        // dbsetup must also say that it found nothing to do, and it must take no new dump.
        QVERIFY2(r.out.contains(QLatin1String("nothing to do")), qPrintable(r.out));
        QCOMPARE(dumps(), dumpsBefore);
    }

    // A migration raises set_app's Version where it is older, empty or missing, and leaves a
    // newer one. Here migration 1 runs again over a schema whose record was lost, as it does
    // after an interrupted run.
    void migrationRaisesVersion_data() {
        QTest::addColumn<QStringList>("versions"); // the Version rows before, in order
        QTest::addColumn<QString>("expected");     // what the program reads after
        const QString program = programVersion();
        QTest::newRow("older") << QStringList{QStringLiteral("0.9.0")} << program;
        // Only the last Version row counts. Here 9.0 comes first and 0.1 last, so the version read
        // is older and is raised.
        QTest::newRow("older last of two")
            << QStringList{QStringLiteral("9.0"), QStringLiteral("0.1")} << program;
        QTest::newRow("empty") << QStringList{QStringLiteral("")} << program;
        QTest::newRow("missing") << QStringList{} << program;
        // A Version newer than the program's is left as it is.
        QTest::newRow("newer") << QStringList{program + QStringLiteral(".1")}
                               << program + QStringLiteral(".1");
    }

    void migrationRaisesVersion() {
        QFETCH(QStringList, versions);
        QFETCH(QString, expected);
        exec(QStringLiteral("DELETE FROM `%1`.set_app WHERE app_case = 'Version'").arg(cafe));
        for (const QString &v : versions)
            db::exec(QStringLiteral(
                         "INSERT INTO `%1`.set_app (app_case, app_text) VALUES ('Version', ?)")
                         .arg(cafe),
                     {v}, conn);
        // Removing the cafe record in log_skema makes dbsetup apply migration 1 again over a
        // schema that already has it.
        exec(QStringLiteral("DELETE FROM `%1`.log_skema WHERE skema_bagian = 'cafe'").arg(cafe));
        const Run r = dbsetup({QStringLiteral("--with-card-standin")});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        QVERIFY2(r.out.contains(QLatin1String("migration 1")), qPrintable(r.out));
        QCOMPARE(settingsVersion(), expected);
        sameAsFresh();
    }

    // Demo data only into empty tables, and only beside the card stand-in.
    void demoOnlyIntoEmptySchemas() {
        {
            // The server still holds the data from earlier tests, so --demo must be refused with
            // code 1. The message names data_barang_order, and nothing may change.
            const QString before = snapshot({cafe, kCash});
            const Run r =
                dbsetup({QStringLiteral("--with-card-standin"), QStringLiteral("--demo")});
            QCOMPARE(r.code, 1);
            QVERIFY2(r.err.contains(QLatin1String("only into empty tables")), qPrintable(r.err));
            QVERIFY2(r.err.contains(QLatin1String("data_barang_order")), qPrintable(r.err));
            QCOMPARE(snapshot({cafe, kCash}), before);
        }
        dropSchemas();
        // With the schemas gone, --demo without --with-card-standin is refused as well.
        const Run without = dbsetup({QStringLiteral("--demo")});
        QCOMPARE(without.code, 1);
        QVERIFY2(without.err.contains(QLatin1String("only with --with-card-standin")),
                 qPrintable(without.err));
        const Run r = dbsetup({QStringLiteral("--with-card-standin"), QStringLiteral("--demo")});
        QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
        // A demo set-up fills more than 20 orders and at least one card posting, and ends with the
        // fresh structure.
        QVERIFY(
            value(QStringLiteral("SELECT COUNT(*) FROM `%1`.data_barang_order").arg(cafe)).toInt() >
            20);
        QVERIFY(value(QStringLiteral("SELECT COUNT(*) FROM `cashless-adm`.data_tabungan_trans"))
                    .toInt() > 0);
        QCOMPARE(settingsVersion(), programVersion());
        sameAsFresh();
    }

    // The card system's own schema: dbsetup creates nothing in it and stops, before any
    // change, listing what the program needs and it lacks.
    void cardSchemaCheck_data() {
        QTest::addColumn<QString>("removal"); // what the school's card schema was made without
        QTest::addColumn<QString>("missing"); // what dbsetup lists
        QTest::newRow("complete") << QString() << QString();
        QTest::newRow("routine") << QStringLiteral("DROP FUNCTION `cashless-adm`.GetTabSaldoAktif")
                                 << QStringLiteral("function GetTabSaldoAktif");
        QTest::newRow("procedure")
            << QStringLiteral("DROP PROCEDURE `cashless-adm`.HitungTabSaldoAll")
            << QStringLiteral("procedure HitungTabSaldoAll");
        QTest::newRow("column")
            << QStringLiteral(
                   "ALTER TABLE `cashless-adm`.data_tabungan_trans DROP COLUMN trans_kuitansi")
            << QStringLiteral("column data_tabungan_trans.trans_kuitansi");
        QTest::newRow("table") << QStringLiteral("DROP TABLE `cashless-adm`.data_madamat_master")
                               << QStringLiteral("table data_madamat_master");
    }

    void cardSchemaCheck() {
        QFETCH(QString, removal);
        QFETCH(QString, missing);
        dropSchemas();
        exec(QStringLiteral("CREATE DATABASE `cashless-adm` CHARACTER SET utf8mb4"));
        load(kCash, QStringLiteral(CAFE_SOURCE_DIR
                                   "/database/migrations/cashless-standin/0001-schema.sql"));
        load(kCash, QStringLiteral(CAFE_SOURCE_DIR "/database/cashless-routines.sql"));
        // a routine of the card system's own, which the program never calls
        exec(QStringLiteral("CREATE FUNCTION `cashless-adm`.SetorTunai() RETURNS INT RETURN 1"));
        if (!removal.isEmpty())
            exec(removal);
        const QString card = snapshot({kCash}, false);
        const QStringList dumpsBefore = dumps();

        // Without --with-card-standin, dbsetup treats `cashless-adm` as the card system's own
        // schema.
        const Run r = dbsetup({});
        if (missing.isEmpty()) {
            QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
            // dbsetup may record no schema version for any cashless part here.
            QCOMPARE(
                value(QStringLiteral(
                          "SELECT COUNT(*) FROM `%1`.log_skema WHERE skema_bagian LIKE 'cashless%'")
                          .arg(cafe)),
                QStringLiteral("0"));
            // nothing made or changed in it
            QCOMPARE(snapshot({kCash}, false), card);
            // the program may run the card routines it calls, and no other
            QStringList execute;
            for (const QStringList &row :
                 rows(QStringLiteral("SHOW GRANTS FOR '%1'@'%'").arg(cafe))) {
                // section splits on backticks. In "GRANT EXECUTE ON FUNCTION
                // `cashless-adm`.`GetTabSaldoAktif` TO ..." part 1 is the schema, 2 the dot, and 3
                // the routine's name.
                if (row.first().contains(QLatin1String("`cashless-adm`")) &&
                    row.first().contains(QLatin1String("EXECUTE")))
                    execute << row.first().section(QLatin1Char('`'), 3, 3).toLower();
            }
            // Lower-cased and sorted, so neither the case nor the order in which SHOW GRANTS lists
            // the routines matters.
            execute.sort();
            QCOMPARE(execute,
                     (QStringList{
                         QStringLiteral("getnasabahnama"), QStringLiteral("getstatustrans"),
                         QStringLiteral("gettabnasabahid"), QStringLiteral("gettabnasabahkelas"),
                         QStringLiteral("gettabnasabahnama"), QStringLiteral("gettabsaldoaktif"),
                         QStringLiteral("hitungtabsaldoall")}));
        } else {
            QCOMPARE(r.code, 1);
            // The items dbsetup lists are the stderr lines indented by two spaces. Exactly the one
            // removed item must appear.
            const QStringList listed =
                r.err.split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^  ")));
            QCOMPARE(listed, QStringList{QStringLiteral("  ") + missing});
            // The cafe schema must not have been created, and the card schema and the dumps must
            // be as before.
            QCOMPARE(
                value(QStringLiteral(
                          "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?"),
                      {cafe}),
                QStringLiteral("0"));
            QCOMPARE(snapshot({kCash}, false), card);
            QCOMPARE(dumps(), dumpsBefore);
        }
    }

    // The host pattern the administrator gives, the password only as the build's hash, and
    // TLS required when the build says so.
    void account_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("tls");
        QTest::newRow("without tls") << QStringLiteral("10.9.8.%") << false;
        QTest::newRow("with tls") << QStringLiteral("10.9.7.%") << true;
    }

    void account() {
        QFETCH(QString, pattern);
        QFETCH(bool, tls);
        // the build's settings with TLS as the row wants it
        const QString settings = tmp.filePath(QStringLiteral("tls%1.conf").arg(int(tls)));
        {
            QFile f(settings);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The pattern needs a newline on both sides, so tls= can be neither the first nor the
            // last line of the file.
            static const QRegularExpression tlsLine(QStringLiteral("\ntls=[01]\n"));
            QString text = readText(kSettings);
            QVERIFY(text.contains(tlsLine));
            f.write(text.replace(tlsLine, QStringLiteral("\ntls=%1\n").arg(int(tls))).toUtf8());
        }
        const auto grants = [&](const QString &host) {
            QStringList out;
            for (const QStringList &row :
                 rows(QStringLiteral("SHOW GRANTS FOR '%1'@'%2'").arg(cafe, host))) {
                QString grant = row.first();
                // The host in each grant is replaced with `*`, so the grants of two host patterns
                // can be compared directly.
                out << grant.replace(QStringLiteral("@`") + host + QLatin1Char('`'),
                                     QStringLiteral("@`*`"));
            }
            out.sort();
            return out;
        };
        // the account of the build's pattern, to compare with
        const Run build = dbsetup({QStringLiteral("--with-card-standin")});
        QVERIFY2(build.code == 0, qPrintable(build.out + build.err));
        // Two passes: the first creates the account for pattern, and the second must find nothing
        // to do. Both passes must report that other host patterns exist.
        for (int pass = 0; pass < 2; ++pass) {
            const Run r =
                dbsetup({QStringLiteral("--with-card-standin"), QStringLiteral("--account-host"),
                         pattern, QStringLiteral("--settings"), settings});
            QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
            QVERIFY2(r.out.contains(QLatin1String("other host patterns too (%)")),
                     qPrintable(r.out));
            if (pass == 1)
                QVERIFY2(r.out.contains(QLatin1String("nothing to do")), qPrintable(r.out));
        }
        QStringList got = grants(pattern);
        // The USAGE grant is the line that carries the password hash and any REQUIRE SSL.
        const QString usage = got.filter(QStringLiteral("GRANT USAGE")).value(0);
        const QByteArray password =
            db::DecodeStoredText(db::compiledStoredTexts().password).toUtf8();
        // The mysql_native_password form: SHA1 of SHA1 of the password, upper-case hex, written
        // after a '*'.
        const QByteArray hash =
            QCryptographicHash::hash(QCryptographicHash::hash(password, QCryptographicHash::Sha1),
                                     QCryptographicHash::Sha1)
                .toHex()
                .toUpper();
        QVERIFY2(usage.contains(
                     QStringLiteral("IDENTIFIED BY PASSWORD '*%1'").arg(QString::fromLatin1(hash))),
                 qPrintable(usage));
        QCOMPARE(usage.contains(QLatin1String("REQUIRE SSL")), tls);
        // otherwise the same grants as the account of the fixture's pattern
        QStringList plain = grants(QStringLiteral("%"));
        // With the USAGE lines removed, both accounts must hold the same grants.
        got.removeAll(usage);
        plain.removeAll(plain.filter(QStringLiteral("GRANT USAGE")).value(0));
        QCOMPARE(got, plain);
        // Dropped so that the next data row starts without this account.
        exec(QStringLiteral("DROP USER '%1'@'%2'").arg(cafe, pattern));
    }

    // What the program names in the card system's schema is what dbsetup checks for, and a
    // migration never drops or empties anything.
    void packageFilesAgree() {
        QSet<QString> listed;
        for (const QString &line :
             readText(QStringLiteral(CAFE_SOURCE_DIR "/database/cashless-uses.txt"))
                 .split(QLatin1Char('\n'))) {
            const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The second word of each line that does not start with '#', lower-cased. Lines with
            // fewer than two words are skipped.
            if (words.size() >= 2 && !line.startsWith(QLatin1Char('#')))
                listed.insert(words[1].toLower());
        }
        static const QRegularExpression named(QStringLiteral("`cashless-adm`\\.(\\w+)"));
        QDirIterator sources(QStringLiteral(CAFE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")},
                             QDir::Files, QDirIterator::Subdirectories);
        int uses = 0;
        while (sources.hasNext()) {
            const QString file = sources.next();
            // uses counts every match across all sources, including repeated names.
            for (auto it = named.globalMatch(readText(file)); it.hasNext(); ++uses) {
                const QString name = it.next().captured(1);
                QVERIFY2(listed.contains(name.toLower()),
                         qPrintable(file + QStringLiteral(": ") + name));
            }
        }
        // More than ten uses guards against a pattern or a source path that matches nothing, which
        // would pass trivially.
        QVERIFY(uses > 10);

        static const QRegularExpression destructive(
            QStringLiteral("\\b(DROP\\s+(TABLE|DATABASE|SCHEMA|COLUMN)|TRUNCATE|DELETE\\s+FROM|"
                           "CHANGE\\s+COLUMN|MODIFY\\s+COLUMN)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        // Every .sql file below the migrations directory, in any subdirectory.
        QDirIterator migrations(QStringLiteral(CAFE_SOURCE_DIR "/database/migrations"),
                                {QStringLiteral("*.sql")}, QDir::Files,
                                QDirIterator::Subdirectories);
        while (migrations.hasNext()) {
            const QString file = migrations.next();
            static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
            // "--" comments are stripped first, so a comment that only mentions a DROP does not
            // fail the check. The message names the file and the first match.
            const QRegularExpressionMatch m = destructive.match(readText(file).remove(comment));
            QVERIFY2(!m.hasMatch(), qPrintable(file + QStringLiteral(": ") + m.captured(0)));
        }
    }
};

QTEST_GUILESS_MAIN(TestDbSetup)
#include "tst_dbsetup.moc"
