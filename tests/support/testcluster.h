#pragma once

#include "db/storedtext.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <sys/types.h>

// The Galera cluster of the CTest fixture "cluster" (scripts/dbcluster with a folder, addresses
// and ports of its own): three nodes, reached by the program's account through the profiles
// 2 to 4 and by root over each node's socket; profile 5 points at an address where nothing
// listens. Nodes are numbered 1 to 3.
namespace testcluster {

struct Node {
    int number = 0;
    QString host;
    int port = 0;
    QString socket;
};

Node node(int n);
// Profile 5's address and port, where nothing listens.
QString silentHost();
int silentPort();

// Stored texts with profiles 2, 3 and 4 pointing at nodes 1, 2 and 3 and profile 5 at the
// silent address; profile 1 as in base. Without a base, profile 1 points at the silent address
// too (never at a developer's own server).
db::StoredTexts storedTexts();
db::StoredTexts storedTexts(const db::StoredTexts &base);
// Installs storedTexts() and chooses the profile ("2" to "5").
void install(const QString &profile = QStringLiteral("2"));
// install(profile) and opens the session connection; true when it is open.
bool openSession(const QString &profile = QStringLiteral("2"));

// The program's account on a profile's server under name, opened on the calling thread with the
// session's settings, without moving the session: another workstation. Not open when the
// server does not answer.
QSqlDatabase account(const QString &profile, const QString &name);

// Root over node n's socket, default schema the canteen one, reading causally (after every
// commit of the cluster); reopened after the node restarted.
QSqlDatabase root(int n);
// A root connection to node n of its own under name, opened on the calling thread.
QSqlDatabase rootConnection(int n, const QString &name);
// As testdb::rows and testdb::value, as root on node n. Throw db::Error.
QList<QStringList> rows(int n, const QString &sql, const QVariantList &values = {});
QString value(int n, const QString &sql, const QVariantList &values = {});
// A wsrep status variable of node n (wsrep_cluster_size, wsrep_local_state_comment, ...).
QString status(int n, const QString &variable);
// Runs statements separated by ";\n" as root on node n. Throws db::Error.
void script(int n, const QString &sql);

// Node control through scripts/dbcluster. startNode returns when the node is a synced member
// again; stopNode asks it to shut down, killNode ends it at once (SIGKILL). False, with the
// script's output as a warning, when the script failed.
bool startNode(int n);
bool stopNode(int n);
bool killNode(int n);
// SIGKILL to node n's server from any thread, without the script, returning once the process
// is gone (the moment a test needs the death at). False when it was not running.
bool killNodeNow(int n);
// Node n's server process is alive.
bool isUp(int n);
// Node n's server process from its pid file; 0 when there is none.
pid_t nodePid(int n);
// Starts every node that is down and waits until all three are synced members.
bool startAll();

} // namespace testcluster
