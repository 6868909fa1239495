#include "app/appfixture.h"
#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "core/session.h"
#include "db/gateway.h"
#include "db/storedtext.h"
#include "db/tls.h"
#include "sales/orderrecord.h"
#include "support/fakeidentity.h"
#include "support/lossyrelay.h"
#include "support/taprelay.h"
#include "support/testdb.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlDriver>
#include <QSqlError>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <thread>

// Every connection of the program is TLS with the server verified against the build's
// authority; the wire shows neither a password nor what was sold, and a server that cannot
// prove itself gets nothing at all.
namespace {

const QString kServerPem = QStringLiteral(CAFE_TESTDB_DIR "/ulucafe-server.pem");
const QString kServerKey = QStringLiteral(CAFE_TESTDB_DIR "/ulucafe-server.key");
// The login the wire must not show.
const QString kUser = QStringLiteral("tlsuji");
const QString kPassword = QStringLiteral("Rahasia-Kantin-77");
const QString kBuyer = QStringLiteral("Siti Nurhaliza Kawat");

bool run(const QStringList &args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    const bool ok = p.waitForFinished(60000) && p.exitCode() == 0;
    if (!ok)
        qWarning("openssl %s: %s", qPrintable(args.join(' ')), p.readAll().constData());
    return ok;
}

// A server certificate (dir/name.pem, dir/name.key) for address, signed by ca/caKey.
bool makeCertificate(const QString &dir, const QString &name, const QString &address,
                     const QString &ca, const QString &caKey) {
    QFile ext(dir + "/" + name + ".ext");
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write("subjectAltName=IP:" + address.toLatin1() + "\nextendedKeyUsage=serverAuth\n");
    ext.close();
    const QString base = dir + "/" + name;
    return run({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                "-nodes", "-subj", "/CN=" + name, "-keyout", base + ".key", "-out",
                base + ".csr"}) &&
           run({"x509", "-req", "-in", base + ".csr", "-CA", ca, "-CAkey", caKey, "-set_serial",
                "7", "-days", "2", "-extfile", ext.fileName(), "-out", base + ".pem"});
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The server's certificate and key swapped for others for the guard's life (FLUSH SSL makes the
// running server take them), then put back.
class ServerCertificate {
public:
    ServerCertificate(const QString &pem, const QString &key)
        : pem_(readFile(kServerPem))
        , key_(readFile(kServerKey)) {
        if (pem_.isEmpty() || key_.isEmpty())
            qFatal("the test server has no certificate at %s", qPrintable(kServerPem));
        install(readFile(pem), readFile(key));
    }
    ~ServerCertificate() { install(pem_, key_); }

private:
    static void install(const QByteArray &pem, const QByteArray &key) {
        if (!writeFile(kServerPem, pem) || !writeFile(kServerKey, key))
            qFatal("cannot write the test server's certificate");
        testdb::rootExec(QStringLiteral("FLUSH SSL"));
    }
    QByteArray pem_;
    QByteArray key_;
};

// The statements and logins the server receives from anyone but the test's root connection,
// from now until count() (its general log, as a table).
class ServerLog {
public:
    ServerLog() {
        testdb::rootScript(QStringLiteral("SET GLOBAL log_output = 'TABLE';\n"
                                          "TRUNCATE TABLE mysql.general_log;\n"
                                          "SET GLOBAL general_log = 1"));
    }
    ~ServerLog() { testdb::rootExec(QStringLiteral("SET GLOBAL general_log = 0")); }
    int count() {
        testdb::rootExec(QStringLiteral("SET GLOBAL general_log = 0"));
        return testdb::value(QStringLiteral("SELECT COUNT(*) FROM mysql.general_log "
                                            "WHERE thread_id <> CONNECTION_ID()"))
            .toInt();
    }
};

// A server without TLS that, once the program has sent its login, asks for the password as
// typed (an authentication switch to plugin). It keeps every byte the program sent.
class Impostor {
public:
    explicit Impostor(QByteArray plugin)
        : plugin_(std::move(plugin)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(listen_, 1);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr *>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~Impostor() {
        if (thread_.joinable())
            thread_.join();
        ::close(listen_);
    }
    int port() const { return port_; }
    // Waits for the conversation to end.
    QByteArray received() {
        if (thread_.joinable())
            thread_.join();
        return received_;
    }

private:
    static QByteArray packet(char seq, const QByteArray &payload) {
        QByteArray p(4, '\0');
        p[0] = char(payload.size() & 0xff);
        p[1] = char((payload.size() >> 8) & 0xff);
        p[2] = char((payload.size() >> 16) & 0xff);
        p[3] = seq;
        return p + payload;
    }
    // Reads what arrives within two seconds; empty when nothing did.
    QByteArray take(int fd) {
        pollfd w{fd, POLLIN, 0};
        if (::poll(&w, 1, 2000) <= 0)
            return {};
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        const QByteArray got = n > 0 ? QByteArray(buf, n) : QByteArray();
        received_ += got;
        return got;
    }
    void serve() {
        pollfd w{listen_, POLLIN, 0};
        if (::poll(&w, 1, 15000) <= 0)
            return;
        const int fd = ::accept(listen_, nullptr, nullptr);
        const QByteArray salt("abcdefghijklmnopqrst");
        const quint32 caps = 0xffffffffu & ~0x0800u & ~0x0020u; // no TLS, no compression
        QByteArray greet;
        greet += char(10);
        greet += QByteArray("10.11.99-MariaDB") + '\0';
        greet += QByteArray("\x07\x00\x00\x00", 4) + salt.left(8) + '\0';
        greet += char(caps & 0xff);
        greet += char((caps >> 8) & 0xff);
        greet += char(45);
        greet += QByteArray("\x02\x00", 2);
        greet += char((caps >> 16) & 0xff);
        greet += char((caps >> 24) & 0xff);
        greet += char(21) + QByteArray(10, '\0') + salt.mid(8) + '\0';
        greet += QByteArray("mysql_native_password") + '\0';
        ::send(fd, packet(0, greet).constData(), 4 + greet.size(), MSG_NOSIGNAL);
        const QByteArray login = take(fd);
        if (login.size() > 4) {
            const char seq = char(login[3] + 1);
            const QByteArray question =
                plugin_ == "dialog" ? QByteArray("\x04Password: ") : salt + '\0';
            const QByteArray sw = '\xfe' + plugin_ + '\0' + question;
            ::send(fd, packet(seq, sw).constData(), 4 + sw.size(), MSG_NOSIGNAL);
            while (!take(fd).isEmpty()) {
            }
        }
        ::close(fd);
    }

    QByteArray plugin_;
    int listen_ = -1;
    int port_ = 0;
    QByteArray received_;
    std::thread thread_;
};

} // namespace

class TestTls : public QObject {
    Q_OBJECT

    QPointer<frmLogin> login_;
    std::unique_ptr<MessageRecorder> messages_;
    QTemporaryDir dir_;

    // Profile 1 leads to the given port of this machine.
    static void profileOneAt(int port) {
        db::StoredTexts t = testdb::storedTexts();
        t.portP1 = testdb::encode(QString::number(port));
        db::setStoredTexts(t);
        db::setServer(QString(), QString());
    }

    // A login window that has chosen profile 1: it opened the login connection and read the
    // server's date, or showed why not.
    void chooseProfileOne() {
        login_ = new frmLogin;
        login_->show();
        login_->findChild<QLineEdit *>("txtKdKoneksi")->setText("1");
    }

    QString serverDateShown() const {
        return login_->findChild<QLineEdit *>("txtTglServer")->text();
    }

    static QList<frmMain *> mainWindows() {
        QList<frmMain *> out;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *m = qobject_cast<frmMain *>(top))
                out << m;
        }
        return out;
    }

private slots:
    void initTestCase() {
        if (!db::compiledTls())
            QSKIP("this build connects without TLS (CAFE_DB_TLS OFF)");
        QVERIFY(dir_.isValid());
        appfixture::seedAccounts();
        testdb::rootScript(
            "INSERT INTO data_pengguna_alias (user_id, user_alias, user_nama, user_group, "
            "user_jenis, user_status, user_pwd, user_cluster, user_bpr) VALUES ('009', '" +
            kUser + "', 'UJI KAWAT', 2, '2', '1', MD5('" + kPassword + "'), '01', '02')");
        testsupport::installFakeIdentity();
        // A certificate from another authority, and one of the build's naming another address.
        QVERIFY(run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                     "-nodes", "-days", "2", "-subj", "/CN=another authority", "-keyout",
                     dir_.filePath("other-ca.key"), "-out", dir_.filePath("other-ca.pem")}));
        QVERIFY(makeCertificate(dir_.path(), "foreign", "127.0.0.1", dir_.filePath("other-ca.pem"),
                                dir_.filePath("other-ca.key")));
        QVERIFY(makeCertificate(dir_.path(), "elsewhere", "127.0.0.99", db::authorityFile(),
                                QStringLiteral(CAFE_TEST_CA_KEY)));
    }

    void init() {
        messages_ = std::make_unique<MessageRecorder>();
        core::CurrentUser() = {};
    }

    void cleanup() {
        delete login_;
        qDeleteAll(mainWindows());
        messages_.reset();
        db::closeLoginConnection();
        db::closeSessionConnection();
        QVERIFY(testdb::openSession());
    }

    void hostText_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QString>("host");
        const QString ca = db::authorityFile();
        QTest::newRow("TLS") << "10.0.0.5" << true
                             << "host=10.0.0.5;restricted-auth=mysql_native_password;"
                                "ssl-enforce=1;ssl-verify-server-cert=1;ssl-ca={" +
                                    ca + "}";
        QTest::newRow("plain") << "10.0.0.5" << false
                               << "host=10.0.0.5;restricted-auth=mysql_native_password";
        QTest::newRow("IPv6") << "::1" << false << "host=::1;restricted-auth=mysql_native_password";
        // An address that would add options of its own is not used at all.
        QTest::newRow("option inside") << "10.0.0.5;ssl-enforce=0" << true << QString();
        QTest::newRow("braces") << "{10.0.0.5}" << true << QString();
        QTest::newRow("empty") << "" << true << QString();
    }

    void hostText() {
        QFETCH(QString, address);
        QFETCH(bool, tls);
        QFETCH(QString, host);
        QCOMPARE(db::driverHost(address, tls).value_or(QString()), host);
        if (!host.isEmpty())
            QCOMPARE(db::demandsTls(host), tls);
    }

    // The tests' sessions are encrypted; only while a protocol-reading relay lives are they
    // plain, through the test-only account.
    void sessionsAreEncrypted() {
        QVERIFY(testdb::openSession());
        QVERIFY(!db::connectionCipher(db::sessionConnection()).isEmpty());
        QVERIFY(testdb::rows("SHOW SESSION STATUS LIKE 'Ssl_version'", {}, db::sessionConnection())
                    .value(0)
                    .value(1)
                    .startsWith("TLS"));
        {
            LossyRelay relay(testdb::port(), [](const QByteArray &) { return false; });
            db::setServer(QStringLiteral("127.0.0.1"), QString::number(relay.port()));
            QVERIFY(db::OpenSessionConnection());
            QVERIFY(db::connectionCipher(db::sessionConnection()).isEmpty());
            QCOMPARE(testdb::value("SELECT CURRENT_USER()", {}, db::sessionConnection()),
                     testdb::cafeDb() + "@" + testdb::relayAddress());
        }
        QVERIFY(testdb::openSession());
        QVERIFY(!db::connectionCipher(db::sessionConnection()).isEmpty());
    }

    // What crosses the wire during a login and a sale: the TLS request, then TLS records only.
    void loginAndSaleUnreadableOnTheWire() {
        TapRelay tap(testdb::port());
        profileOneAt(tap.port());
        testdb::truncate({"data_barang_order", "data_barang_order_list"});
        chooseProfileOne();
        QVERIFY(!serverDateShown().isEmpty());
        login_->findChild<QLineEdit *>("txtUser")->setText(kUser);
        login_->findChild<QLineEdit *>("txtPassword")->setText(kPassword);
        login_->findChild<QPushButton *>("cmdLogin")->click();
        QCOMPARE(messages_->texts(), QStringList{});
        QCOMPARE(mainWindows().size(), 1);
        QCOMPARE(core::CurrentUser().aliasText(), kUser);

        sales::Sale sale;
        sale.pembeli = kBuyer;
        sale.kampus = QStringLiteral("Putri");
        sale.total = 30000;
        sale.lines = {{QStringLiteral("B01"), QStringLiteral("Nasi Goreng"), 15000, 2, 30000}};
        sale.alias = kUser;
        sale.at = QDateTime::currentDateTime();
        const sales::SaleOutcome outcome = sales::recordSale(sale);
        QVERIFY(outcome.write.stored());
        QCOMPARE(testdb::value("SELECT order_nama FROM data_barang_order WHERE order_kode = ?",
                               {outcome.code}),
                 kBuyer);

        const QByteArray up = tap.fromClient();
        const QByteArray down = tap.fromServer();
        QVERIFY(tap.connections() >= 2); // the login connection and the session
        QVERIFY2(up.size() > 2000, QByteArray::number(up.size()));
        for (const QString &secret : {kPassword, kBuyer, kUser, testdb::cafeDb()}) {
            QVERIFY2(!up.contains(secret.toUtf8()), qPrintable(secret));
            QVERIFY2(!down.contains(secret.toUtf8()), qPrintable(secret));
        }
        // Before TLS the program sends only its 32-byte request for it (no account, no
        // password data), then a TLS handshake record.
        QCOMPARE(up.left(4), QByteArray("\x20\x00\x00\x01", 4));
        QCOMPARE(up.mid(36, 2), QByteArray("\x16\x03"));
    }

    // A server that cannot prove itself with the installation's authority gets the connection
    // message at the login, and no login nor statement reaches it.
    void unverifiedServerGetsNothing_data() {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the build's, naming the address") << QString() << true;
        QTest::newRow("another authority's") << "foreign" << false;
        QTest::newRow("the build's, naming another address") << "elsewhere" << false;
    }

    void unverifiedServerGetsNothing() {
        QFETCH(QString, certificate);
        QFETCH(bool, accepted);
        std::optional<ServerCertificate> swapped;
        if (!certificate.isEmpty())
            swapped.emplace(dir_.filePath(certificate + ".pem"),
                            dir_.filePath(certificate + ".key"));
        profileOneAt(testdb::port());
        ServerLog log;
        chooseProfileOne();
        const int reached = log.count();
        if (accepted) {
            QCOMPARE(messages_->texts(), QStringList{});
            QVERIFY(!serverDateShown().isEmpty());
            QVERIFY(reached > 0); // the login and the date query: the log sees them
        } else {
            QCOMPARE(messages_->texts(), QStringList{db::kConnectionMessage});
            QVERIFY(serverDateShown().isEmpty());
            QVERIFY(!login_->findChild<QPushButton *>("cmdLogin")->isEnabled());
            QCOMPARE(reached, 0);
        }
    }

    // A server that offers no TLS (here the test server, its offer struck out on the way): the
    // program sends it nothing at all.
    void serverWithoutTlsGetsNothing() {
        TapRelay downgrade(testdb::port(), &TapRelay::withoutTls);
        profileOneAt(downgrade.port());
        chooseProfileOne();
        QCOMPARE(messages_->texts(), QStringList{db::kConnectionMessage});
        QVERIFY(downgrade.connections() >= 1);
        QVERIFY(!downgrade.fromServer().isEmpty());
        QCOMPARE(downgrade.fromClient(), QByteArray());
    }

    // An impostor without TLS that asks for the password as typed never gets it: with TLS the
    // program sends it nothing; even on a plain link (a build without TLS) no authentication
    // that sends the password is accepted.
    void passwordNeverSentAsTyped_data() {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<QByteArray>("plugin");
        QTest::newRow("TLS, mysql_clear_password") << true << QByteArray("mysql_clear_password");
        QTest::newRow("plain, mysql_clear_password") << false << QByteArray("mysql_clear_password");
        QTest::newRow("plain, dialog") << false << QByteArray("dialog");
    }

    void passwordNeverSentAsTyped() {
        QFETCH(bool, tls);
        QFETCH(QByteArray, plugin);
        Impostor impostor(plugin);
        db::StoredTexts t = testdb::storedTexts();
        t.tls = tls;
        db::setStoredTexts(t);
        db::setServer(QStringLiteral("127.0.0.1"), QString::number(impostor.port()));
        QVERIFY(!db::OpenLoginConnection());
        const QByteArray received = impostor.received();
        const QByteArray password = db::DecodeStoredText(t.password).toUtf8();
        QVERIFY(!received.contains(password));
        if (tls)
            QCOMPARE(received, QByteArray());
        else
            QVERIFY(received.contains(testdb::cafeDb().toUtf8())); // it did try to log in
    }

    // The server refuses the program's account on a plain link; the test-only account of the
    // relays' address takes the same password without TLS.
    void accountNeedsTls_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("error");
        const QString ca = db::authorityFile();
        QTest::newRow("plain") << "127.0.0.1"
                               << "1045";
        QTest::newRow("TLS") << "host=127.0.0.1;ssl-enforce=1;ssl-ca={" + ca + "}" << QString();
        QTest::newRow("plain from the relays' address")
            << "host=127.0.0.1;bind-address=" + testdb::relayAddress() << QString();
    }

    void accountNeedsTls() {
        QFETCH(QString, host);
        QFETCH(QString, error);
        const db::StoredTexts t = db::compiledStoredTexts();
        {
            QSqlDatabase c = QSqlDatabase::addDatabase("QMYSQL", "tls-account");
            c.setHostName(host);
            c.setPort(testdb::port());
            c.setUserName(db::DecodeStoredText(t.user));
            c.setPassword(db::DecodeStoredText(t.password));
            c.setDatabaseName(db::DecodeStoredText(t.user));
            const bool opened = c.open();
            QCOMPARE(opened, error.isEmpty());
            QCOMPARE(c.lastError().nativeErrorCode(), error);
            c.close();
        }
        QSqlDatabase::removeDatabase("tls-account");
    }
};

QTEST_MAIN(TestTls)
#include "tst_tls.moc"
