#pragma once

#include "common/nextkey.h"
#include "db/write.h"

#include <QDate>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <optional>

class QThread;
class QTimer;

// Session tracking and the login log.
namespace app {

// The session code's numbering rule for a day, and the statements of the session start and the
// watch.
common::KeyRule sessionKeyRule(const QDate &day);
QString sessionNumberSql();
const QString &loginLogSql();
const QString &sessionStampSql();
const QString &sessionWatchSql();

// "SES" + the day as yymmdd.
QString sessionPrefix(const QDate &day);
// GenerateCD: one more than the highest daily number stamped on the accounts for the day
// (1 when there is none). Throws db::Error.
long long GenerateCD(const QDate &day);
// IdReg: "SES" + today (workstation clock) as yymmdd + the next number as "0000". A number
// past 9999 keeps all its digits (it is not refused). Throws db::Error.
QString IdReg();

// What one login writes to the log (besides its session code and the server's time).
struct LoginRecord {
    QString logAlias; // log_alias, as status bar panel 2 shows it
    QString alias;    // the account stamped
    QString ipAddress;
    QString hostName;
    QString macAddress;
    QString version;
};

// The lock row that serialises the session numbering of overlapping logins, on one server and
// across the nodes of a cluster: read FOR UPDATE and counted up inside the login's write.
const QString &sessionLockSql();
const QString &sessionLockCountSql();
const QString &sessionLockName();

// How the session start ended: the write of the log row and the stamp, and the code it gave.
struct [[nodiscard]] SessionStart {
    db::WriteOutcome outcome;
    QString code; // the code written (the one tried last when not stored)
};

// Takes the next session code of day, writes the login-log row and stamps the code on the
// account, in one write on conn, holding the session lock row from the number to the commit:
// overlapping logins get different codes, and the later code is the stamp. A lock not granted
// in time (1205) is a write not stored.
SessionStart recordLogin(const LoginRecord &record, const QDate &day, const QSqlDatabase &conn);

// True when the account carries the session code and its log row exists. Throws db::Error.
bool loginStored(const QString &alias, const QString &code, const QSqlDatabase &conn);

// LogLogin: reads the network identity into CurrentUser, gives the login its session code,
// writes the login-log row (log_alias = panel2Text, as status bar panel 2 shows it) and stamps
// the code on the account, in one write on the session connection. The code goes into
// CurrentUser when it is stored.
[[nodiscard]] db::WriteOutcome LogLogin(const QString &panel2Text);

// What the user is told when the session moved to another node: "Koneksi dipindahkan ke
// server 3 : Backup-1."
QString sessionMovedMessage(const QString &profile);

// The six-second watch: ends the program when the account's stamp no longer carries this
// copy's session code. The query runs on a thread of its own with a connection of its own, so a
// hung server never blocks the window: the result comes back by a queued call, and the window
// thread shows the messages and ends the program.
//
// On a cluster the check reads causally, and the watch's thread is where nodes are probed: when
// a check finds the session's node not serving, the thread looks for a node that serves and the
// window thread moves the session connection there (the watch's own connection follows on its
// next check). runProbe() gives the window thread's own recoveries the same thread.
class SessionWatch : public QObject {
    Q_OBJECT

public:
    // Moved: the session's node stopped serving and the session connection moved to another.
    enum class Result { Valid, Expired, Failed, Moved };
    Q_ENUM(Result)
    // Opens a connection under the given name, on the calling (the watch's) thread; true when
    // it is open.
    using Opener = std::function<bool(const QString &name)>;

    // open: how the watch connects (the session's parameters, quietly, by default).
    explicit SessionWatch(QObject *parent = nullptr, Opener open = nullptr);
    ~SessionWatch() override;

    // Starts watching alias with the session code, every intervalMs.
    void start(const QString &alias, const QString &sessionCode, int intervalMs = 6000);
    void stop();
    bool isActive() const;
    QTimer *timer() const { return timer_; }

    // One check, waited for with the events running (messages and the end of the program
    // included), as a timer tick runs it.
    Result tick();

    // Runs probe on the watch's thread and waits for it, behind a check still running there
    // (directly when called on that thread).
    std::optional<QString> runProbe(const std::function<std::optional<QString>()> &probe);

signals:
    // The watch's connection answers again after a failure: windows may read anew.
    void reconnected();
    // A check's result, after it was acted on.
    void checked(app::SessionWatch::Result result);

private:
    // What a check found, on the watch's thread.
    struct Check {
        Result result = Result::Failed;
        QString profile;                // the session's profile when the check ran
        bool nodeDown = false;          // that profile's cluster node stopped serving
        std::optional<QString> serving; // then: a profile whose node serves
    };
    Check check(const QString &alias, const QString &code);
    void request();
    void handle(const Check &check);

    QThread *thread_;
    QObject *worker_; // lives on thread_
    QString connectionName_;
    QString connectionProfile_; // the profile the watch's connection was opened on; its thread's
    Opener open_;
    QTimer *timer_;
    QString alias_;
    QString code_;
    bool inFlight_ = false;
    bool failing_ = false;
    bool failureShown_ = false;
};

} // namespace app
