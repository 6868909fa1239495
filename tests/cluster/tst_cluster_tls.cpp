#include "db/gateway.h"
#include "db/tls.h"
#include "sales/orderrecord.h"
#include "support/testcluster.h"
#include "support/testdb.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The nodes' replication channel (group communication with its write sets, and incremental
// state transfers) is TLS with the build's authority: a sale's buyer name never crosses it in
// clear.
namespace {

const QString kDir = QStringLiteral(CAFE_TESTCLUSTER_DIR);

// The Galera ports of node n: group communication and incremental transfer (file "layout" of
// scripts/dbcluster: node <n> <address> <client port> <gcomm port> <IST port> <SST port>).
struct GaleraPorts {
    int gcomm = 0;
    int ist = 0;
};

GaleraPorts galeraPorts(int n) {
    QFile f(kDir + QStringLiteral("/layout"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no cluster layout in %s", qPrintable(kDir));
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> w = line.simplified().split(' ');
        if (w.size() >= 6 && w[0] == "node" && w[1].toInt() == n)
            return {w[4].toInt(), w[5].toInt()};
    }
    qFatal("node %d missing from the cluster layout", n);
}

// The TCP payload of every captured packet (pcap file of loopback, Ethernet framing) by port.
struct Capture {
    QHash<int, QByteArray> byPort; // both directions of each port
    QByteArray all;
};

Capture readCapture(const QByteArray &pcap) {
    Capture c;
    if (pcap.size() < 24)
        return c;
    const auto u32 = [&](qsizetype at) {
        quint32 v = 0;
        memcpy(&v, pcap.constData() + at, 4);
        return v;
    };
    if (u32(0) != 0xa1b2c3d4 && u32(0) != 0xa1b23c4d) // this machine's byte order
        qFatal("capture in an unexpected format");
    qsizetype at = 24;
    while (at + 16 <= pcap.size()) {
        const qsizetype len = u32(at + 8);
        const QByteArray frame = pcap.mid(at + 16, len);
        at += 16 + len;
        if (frame.size() < 14 + 20 || frame[12] != 0x08 || frame[13] != 0x00)
            continue; // not IPv4
        const int ip = 14;
        const int ipHeader = (frame[ip] & 0x0f) * 4;
        const int ipTotal = (uchar(frame[ip + 2]) << 8) | uchar(frame[ip + 3]);
        if (frame[ip + 9] != 6)
            continue; // not TCP
        const int tcp = ip + ipHeader;
        const int src = (uchar(frame[tcp]) << 8) | uchar(frame[tcp + 1]);
        const int dst = (uchar(frame[tcp + 2]) << 8) | uchar(frame[tcp + 3]);
        const int tcpHeader = ((uchar(frame[tcp + 12]) >> 4) & 0x0f) * 4;
        const QByteArray payload = frame.mid(tcp + tcpHeader, ip + ipTotal - tcp - tcpHeader);
        if (payload.isEmpty())
            continue;
        c.byPort[src] += payload;
        c.byPort[dst] += payload;
        c.all += payload;
    }
    return c;
}

// tcpdump on loopback for the given ports, from construction to stop().
class Tcpdump {
public:
    Tcpdump(const QString &file, const QList<int> &ports)
        : file_(file) {
        QStringList filter;
        for (const int p : ports)
            filter << QStringLiteral("port %1").arg(p);
        p_.start(QStringLiteral("tcpdump"),
                 {"-i", "lo", "-n", "-U", "-B", "8192", "-w", file,
                  "tcp and (" + filter.join(QStringLiteral(" or ")) + ")"});
        // It says so on its error channel once it captures.
        p_.setReadChannel(QProcess::StandardError);
        QElapsedTimer t;
        t.start();
        while (!stderr_.contains("listening on") && t.elapsed() < 15000 &&
               p_.state() != QProcess::NotRunning) {
            p_.waitForReadyRead(500);
            stderr_ += p_.readAllStandardError();
        }
    }
    bool capturing() const { return stderr_.contains("listening on"); }
    QByteArray why() const { return stderr_; }
    // Ends the capture once the file holds last (the packets before it came first), and reads
    // it. SIGINT: tcpdump writes out what it holds.
    QByteArray stop(const QByteArray &last) {
        QElapsedTimer t;
        t.start();
        while (!readFile().contains(last) && t.elapsed() < 10000)
            QTest::qWait(100);
        ::kill(static_cast<pid_t>(p_.processId()), SIGINT);
        p_.waitForFinished(15000);
        return readFile();
    }
    QByteArray readFile() const {
        QFile f(file_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    ~Tcpdump() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }

private:
    QString file_;
    QProcess p_;
    QByteArray stderr_;
};

QString openssl(const QStringList &args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAll());
}

} // namespace

class TestClusterTls : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        if (!db::compiledTls())
            QSKIP("this build connects without TLS (CAFE_DB_TLS OFF)");
        QVERIFY(dir_.isValid());
        QVERIFY(testcluster::openSession(QStringLiteral("2")));
        QVERIFY(!db::connectionCipher(db::sessionConnection()).isEmpty());
    }

    // Each node's group communication port speaks TLS with a certificate of the build's
    // authority, and verifies its peers' (a node's own certificate opens the handshake); a client
    // trusting another authority fails to verify it.
    void nodesProveTheBuildsAuthority() {
        const QString other = dir_.filePath("other-ca.pem");
        openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-days", "2", "-subj", "/CN=another authority", "-keyout",
                 dir_.filePath("other-ca.key"), "-out", other});
        for (int n = 1; n <= 3; ++n) {
            const QString address =
                QStringLiteral("%1:%2").arg(testcluster::node(n).host).arg(galeraPorts(n).gcomm);
            const QStringList client = {"s_client",
                                        "-connect",
                                        address,
                                        "-brief",
                                        "-verify_return_error",
                                        "-cert",
                                        kDir + QStringLiteral("/tls/node%1.pem").arg(n),
                                        "-key",
                                        kDir + QStringLiteral("/tls/node%1.key").arg(n)};
            const QString ours = openssl(client + QStringList{"-CAfile", db::authorityFile()});
            QVERIFY2(ours.contains("Verification: OK"), qPrintable(ours));
            const QString theirs = openssl(client + QStringList{"-CAfile", other});
            QVERIFY2(!theirs.contains("Verification: OK") && theirs.contains("verify error"),
                     qPrintable(theirs));
        }
    }

    // A sale on node 1 replicates to node 2 as a write set and reaches node 3, which was away,
    // by an incremental transfer: a capture of those ports holds neither in clear. A marker sent
    // in clear to a port of the same capture shows the capture would see it.
    void buyerNameNeverCrossesInClear() {
        QTcpServer control;
        QVERIFY(control.listen(QHostAddress::LocalHost, 0));
        QList<int> ports{control.serverPort()};
        for (int n = 1; n <= 3; ++n)
            ports << galeraPorts(n).gcomm << galeraPorts(n).ist;
        Tcpdump capture(dir_.filePath("replication.pcap"), ports);
        QVERIFY2(capture.capturing(),
                 "tcpdump cannot capture (scripts/install-deps installs it; it needs root): " +
                     capture.why());

        const QString buyer =
            QStringLiteral("Nur Aisyah Replika %1").arg(QDateTime::currentMSecsSinceEpoch());
        QVERIFY(testcluster::stopNode(3));
        sales::Sale sale;
        sale.pembeli = buyer;
        sale.kampus = QStringLiteral("Putri");
        sale.total = 5000;
        sale.lines = {{QStringLiteral("B02"), QStringLiteral("Es Teh"), 5000, 1, 5000}};
        sale.alias = QStringLiteral("kasir");
        sale.at = QDateTime::currentDateTime();
        const sales::SaleOutcome outcome = sales::recordSale(sale);
        QVERIFY(outcome.write.stored());
        QVERIFY(testcluster::startNode(3));
        const QString sql =
            QStringLiteral("SELECT order_nama FROM data_barang_order WHERE order_kode = ?");
        QCOMPARE(testcluster::value(2, sql, {outcome.code}), buyer);
        QCOMPARE(testcluster::value(3, sql, {outcome.code}), buyer);

        const QByteArray marker =
            "Penanda terbuka " + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
        QTcpSocket sender;
        sender.connectToHost(QHostAddress::LocalHost, control.serverPort());
        QVERIFY(sender.waitForConnected(5000));
        sender.write(marker);
        QVERIFY(sender.waitForBytesWritten(5000));
        QVERIFY(control.waitForNewConnection(5000));
        QTcpSocket *received = control.nextPendingConnection();
        QTRY_VERIFY(received->bytesAvailable() >= marker.size());

        const Capture c = readCapture(capture.stop(marker));
        QVERIFY2(c.all.contains(marker), "the capture misses what it should see");
        QVERIFY(!c.all.contains(buyer.toUtf8()));
        // The write set and the transfer did cross the captured ports, as TLS records.
        const GaleraPorts joiner = galeraPorts(3);
        qInfo("captured %lld bytes in all, %lld on node 1's group communication port, %lld on "
              "node 3's incremental transfer port",
              qint64(c.all.size()), qint64(c.byPort.value(galeraPorts(1).gcomm).size()),
              qint64(c.byPort.value(joiner.ist).size()));
        QVERIFY2(c.byPort.value(galeraPorts(1).gcomm).size() > 1000,
                 QByteArray::number(c.byPort.value(galeraPorts(1).gcomm).size()));
        QVERIFY2(c.byPort.value(joiner.ist).size() > 1000,
                 QByteArray::number(c.byPort.value(joiner.ist).size()));
        QCOMPARE(c.byPort.value(joiner.ist).left(2), QByteArray("\x16\x03"));
    }
};

QTEST_MAIN(TestClusterTls)
#include "tst_cluster_tls.moc"
