#include "app/sessiontrack.h"

#include "app/macaddress.h"
#include "app/netidentity.h"
#include "common/nextkey.h"
#include "core/messages.h"
#include "core/program.h"
#include "core/session.h"
#include "db/failover.h"
#include "db/gateway.h"
#include "db/reader.h"
#include "db/sql.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <optional>

namespace app {

QString sessionPrefix(const QDate &day) {
    return QStringLiteral("SES") + day.toString(QStringLiteral("yyMMdd"));
}

common::KeyRule sessionKeyRule(const QDate &day) {
    common::KeyRule rule;
    rule.table = QStringLiteral("data_pengguna_alias");
    rule.column = QStringLiteral("user_session");
    rule.prefix = sessionPrefix(day);
    rule.width = 4;
    rule.capped = false; // a login is never refused for its number
    return rule;
}

QString sessionNumberSql() {
    return common::numberSql(sessionKeyRule(QDate::currentDate()));
}

const QString &loginLogSql() {
    static const QString sql = QStringLiteral("INSERT INTO log_login SET "
                                              " log_alias = ?, log_tanggal = now(), "
                                              "log_ipaddress = ?, log_hostname = ?, "
                                              "log_macaddress = ?, log_version = ?, "
                                              "log_session = ? ");
    return sql;
}

const QString &sessionStampSql() {
    static const QString sql = QStringLiteral("UPDATE data_pengguna_alias SET "
                                              "user_session = ?, user_last_login = NOW() "
                                              "WHERE user_alias = ? ");
    return sql;
}

const QString &sessionWatchSql() {
    static const QString sql = QStringLiteral("SELECT user_session FROM data_pengguna_alias "
                                              "WHERE user_alias = ? AND user_session = ?");
    return sql;
}

long long GenerateCD(const QDate &day) {
    return common::GenerateCD(sessionKeyRule(day));
}

QString IdReg() {
    const QDate day = core::now().date();
    return common::formatKey(sessionPrefix(day), GenerateCD(day), 4);
}

const QString &sessionLockSql() {
    static const QString sql =
        QStringLiteral("SELECT kunci_nomor FROM data_kunci WHERE kunci_nama = ? FOR UPDATE");
    return sql;
}

const QString &sessionLockCountSql() {
    static const QString sql =
        QStringLiteral("UPDATE data_kunci SET kunci_nomor = kunci_nomor + 1 WHERE kunci_nama = ?");
    return sql;
}

const QString &sessionLockName() {
    static const QString name = QStringLiteral("nomor-sesi");
    return name;
}

namespace {

// Whether a query finds a row; the result is closed before the next statement. Throws
// db::Error.
bool found(const QString &sql, const QVariantList &values, const QSqlDatabase &conn) {
    db::Reader r(sql, values, conn);
    const bool row = r.next();
    r.throwIfFailed();
    return row;
}

} // namespace

bool loginStored(const QString &alias, const QString &code, const QSqlDatabase &conn) {
    return found(sessionWatchSql(), {alias, code}, conn) &&
           found(QStringLiteral("SELECT log_session FROM log_login WHERE log_session = ?"), {code},
                 conn);
}

SessionStart recordLogin(const LoginRecord &record, const QDate &day, const QSqlDatabase &conn) {
    SessionStart start;
    // The log row and the stamp go together: a stamp without its log row (or the reverse)
    // would leave a session nobody can trace.
    db::Write write;
    write.body = [&](const QSqlDatabase &c) {
        // Without the lock two overlapping logins read the same highest number and share a
        // code, and then neither copy ever sees its session taken over. Writing the lock row
        // serialises them on every node of a cluster too: on one server the later login waits
        // for the row; on another node its commit fails certification and the runner runs it
        // again, reading the number anew.
        {
            db::Reader lock(sessionLockSql(), {sessionLockName()}, c);
            const bool present = lock.next();
            lock.throwIfFailed();
            if (!present)
                throw db::Error(QStringLiteral("Baris kunci nomor sesi tidak ada di server."));
        }
        db::exec(sessionLockCountSql(), {sessionLockName()}, c);
        start.code = *common::IdReg(sessionKeyRule(day), c); // uncapped: always a code
        db::exec(loginLogSql(),
                 {record.logAlias, record.ipAddress, record.hostName, record.macAddress,
                  record.version, start.code},
                 c);
        db::exec(sessionStampSql(), {start.code, record.alias}, c);
        return true;
    };
    write.stored = [&](const QSqlDatabase &c) {
        return !start.code.isEmpty() && loginStored(record.alias, start.code, c);
    };
    start.outcome = db::runWrite(write, conn);
    return start;
}

db::WriteOutcome LogLogin(const QString &panel2Text) {
    const NetworkIdentity &net = networkIdentity();
    const QString mac = macTextForLog(net.localIPv4());
    core::CurrentUserRecord &user = core::CurrentUser();
    user.hostName = net.hostName();
    user.ipAddress = net.localIPv4();
    user.macAddress = mac;
    const SessionStart start = recordLogin({panel2Text, user.aliasText(), user.ipAddress,
                                            user.hostName, user.macAddress, core::versionText()},
                                           core::now().date(), db::sessionConnection());
    if (start.outcome.stored())
        user.sessionCode = start.code;
    return start.outcome;
}

namespace {

// A connection message a window showed this recently already told the user about this outage
// (a window's statement gives up within 15 s of the hang, as the watch's does).
constexpr qint64 kRecentMessageMs = 15000;

} // namespace

SessionWatch::SessionWatch(QObject *parent, Opener open)
    : QObject(parent)
    , thread_(new QThread(this))
    , worker_(new QObject)
    , open_(
          open ? std::move(open)
               : [](const QString &name) { return db::openNamedConnection(name) == db::StateOpen; })
    , timer_(new QTimer(this)) {
    static std::atomic<int> serial{0};
    connectionName_ = QStringLiteral("sessionwatch-%1").arg(++serial);
    thread_->setObjectName(connectionName_);
    worker_->moveToThread(thread_);
    thread_->start();

    timer_->setObjectName(QStringLiteral("timerSession"));
    // Precise, so that another login ends this copy within the six seconds.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &SessionWatch::request);
}

SessionWatch::~SessionWatch() {
    timer_->stop();
    // The connection is closed by the thread that opened it; a check still waiting on a hung
    // server finishes first (the driver's timeouts bound it).
    const QString name = connectionName_;
    QMetaObject::invokeMethod(worker_, [name] {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
        QThread::currentThread()->quit();
    });
    thread_->wait();
    delete worker_;
}

void SessionWatch::start(const QString &alias, const QString &sessionCode, int intervalMs) {
    alias_ = alias;
    code_ = sessionCode;
    failureShown_ = false;
    failing_ = false;
    timer_->start(intervalMs);
}

void SessionWatch::stop() {
    timer_->stop();
}

bool SessionWatch::isActive() const {
    return timer_->isActive();
}

QString sessionMovedMessage(const QString &profile) {
    return QStringLiteral("Koneksi dipindahkan ke server ") + db::profileLabel(profile) +
           QLatin1Char('.');
}

// The watch's query, on the watch's thread. A failure closes the connection, so that the next
// check connects anew; so does a session that moved to another node since it was opened.
SessionWatch::Check SessionWatch::check(const QString &alias, const QString &code) {
    Check out;
    out.profile = db::sessionProfile();
    const QString &name = connectionName_;
    if (QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen() &&
        connectionProfile_ != db::serverProfile())
        QSqlDatabase::database(name, false).close();
    bool serving = true;
    if (!QSqlDatabase::contains(name) || !QSqlDatabase::database(name, false).isOpen()) {
        connectionProfile_ = db::serverProfile();
        serving = open_(name);
        // Every commit of the cluster is seen before the stamp is read.
        if (serving) {
            try {
                db::setCausalReads(QSqlDatabase::database(name, false), true);
            } catch (const db::Error &e) {
                serving = !e.isNodeUnavailable();
                QSqlDatabase::database(name, false).close();
            }
        }
    }
    if (serving && QSqlDatabase::database(name, false).isOpen()) {
        QSqlDatabase conn = QSqlDatabase::database(name, false);
        db::Reader r(sessionWatchSql(), {alias, code}, conn);
        const bool found = r.next();
        if (!r.failure()) {
            out.result = found ? Result::Valid : Result::Expired;
            return out;
        }
        serving = !r.failure()->isNodeUnavailable();
        conn.close();
    }
    // The session's node stopped serving (refused, silent past the timeout, or not ready): on a
    // cluster look for one that serves; the window thread moves the session there.
    out.nodeDown = !serving && db::sessionOnCluster();
    if (out.nodeDown)
        out.serving = db::findServingProfile();
    out.result = Result::Failed;
    return out;
}

void SessionWatch::request() {
    // A check still waiting on a hung server is not joined by a second one.
    if (inFlight_)
        return;
    inFlight_ = true;
    QMetaObject::invokeMethod(worker_, [this, alias = alias_, code = code_] {
        const Check result = check(alias, code);
        QMetaObject::invokeMethod(
            this, [this, result] { handle(result); }, Qt::QueuedConnection);
    });
}

std::optional<QString>
SessionWatch::runProbe(const std::function<std::optional<QString>()> &probe) {
    if (QThread::currentThread() == thread_)
        return probe();
    std::optional<QString> found;
    QMetaObject::invokeMethod(
        worker_, [&found, &probe] { found = probe(); }, Qt::BlockingQueuedConnection);
    return found;
}

SessionWatch::Result SessionWatch::tick() {
    const bool wasActive = timer_->isActive();
    timer_->stop();
    std::optional<Result> result;
    QEventLoop loop;
    const auto done = connect(this, &SessionWatch::checked, &loop, [&](Result r) {
        result = r;
        loop.quit();
    });
    if (!inFlight_)
        request();
    if (!result)
        loop.exec();
    disconnect(done);
    if (wasActive && *result != Result::Expired)
        timer_->start();
    return *result;
}

void SessionWatch::handle(const Check &check) {
    inFlight_ = false;
    Result result = check.result;
    // A node that serves was found: the session moves there, unless it moved since the check
    // began (a window's action got there first). Either way the watch's connection follows.
    // Without one, the next action looks again before it runs.
    if (check.nodeDown && db::sessionProfile() == check.profile) {
        if (check.serving && db::moveSessionTo(*check.serving))
            result = Result::Moved;
        else
            db::markSessionBroken();
    } else if (check.nodeDown) {
        result = Result::Moved;
    }
    switch (result) {
    case Result::Valid:
        if (failing_) {
            failing_ = false;
            failureShown_ = false;
            emit reconnected();
        }
        break;
    case Result::Expired:
        timer_->stop();
        msg::exclamation(QStringLiteral("Maaf, sesi user telah habis/digunakan ditempat lain!"));
        core::endProgram();
        emit checked(result); // the watch stays stopped (only reached when the end is replaced)
        return;
    case Result::Moved:
        // The windows read anew once the watch's next check answers.
        failing_ = true;
        failureShown_ = false;
        break;
    case Result::Failed:
        // The server may be gone: say so once, and keep trying on a fresh connection, so that
        // a stamp changed in the meantime still ends this copy when the server is back. A
        // window that has just said the same, or a message box still open, is not stacked on.
        failing_ = true;
        if (!failureShown_) {
            if (msg::shownWithin(db::kConnectionMessage, kRecentMessageMs)) {
                failureShown_ = true;
            } else if (msg::openCount() == 0) {
                failureShown_ = true;
                const bool wasActive = timer_->isActive();
                timer_->stop();
                msg::exclamation(db::kConnectionMessage);
                if (wasActive)
                    timer_->start();
            }
        }
        break;
    }
    emit checked(result);
}

} // namespace app
