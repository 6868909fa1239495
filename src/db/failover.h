#pragma once

#include "db/gateway.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The session on a cluster of servers (profiles 2 to 5 as nodes of one Galera cluster): which
// node it runs on, finding another that serves when that one stops, and moving the session
// connection there. On a standalone server (profile 1, a cluster of one) the session simply
// opens the same server again.
namespace db {

// What a server says of itself.
struct NodeState {
    QString clusterUuid; // empty on a standalone server
    int clusterSize = 0;
    bool synced = false;  // has every write set of its cluster applied
    bool primary = false; // in the cluster's primary component
    bool ready = false;   // takes statements (wsrep_ready)
    // A member of a cluster of several nodes; a cluster of one is a standalone server.
    bool onCluster() const { return !clusterUuid.isEmpty() && clusterSize > 1; }
    // Takes the session of the cluster with this state UUID.
    bool serves(const QString &uuid) const {
        return !uuid.isEmpty() && clusterUuid == uuid && synced && primary && ready;
    }
};
const QString &nodeStateSql();
// Throws Error.
NodeState readNodeState(const QSqlDatabase &conn);
// A read of a canteen table: a node that reports itself ready may still refuse statements on
// tables (error 1047, an operator's wsrep_reject_queries), and then it does not serve.
const QString &nodeAnswersSql();

// Profiles that take part in failover, in their order; profile 1 never does.
const QStringList &clusterProfiles();
// The profiles tried when the one in use stops serving: those after it, round, itself last.
QStringList failoverOrder(const QString &from);

// Each time the session connection was opened (the gateway calls it): remembers the profile in
// use and, on a cluster, the cluster's state UUID. Quiet; a server that cannot be asked counts
// as standalone.
void beginSession();
bool sessionOnCluster();
QString sessionProfile();

// Probes the profiles in failover order with short-lived connections of the calling thread,
// which must not be the window's: the first whose server is a synced member of the session's
// cluster in the primary component and answers a read of a canteen table.
std::optional<QString> findServingProfile();

// Runs findServingProfile where nodes are probed (the session watch's thread) and waits for it;
// the program installs one at start. Without one the probe runs on a thread of its own.
using ProbeRunner = std::function<std::optional<QString>()>;
void setProbeRunner(std::function<std::optional<QString>(const ProbeRunner &probe)> runner);

// The window thread's side, after the session's node stopped serving: on a cluster the session
// connection moves to the next serving node, elsewhere the same server is opened again. True
// when the session connection is open afterwards; false leaves it marked for the next action.
bool recoverSession();
// The same for a read, tried at most once every few seconds: a server that stays away costs each
// list fill little.
bool recoverSessionForRead();
// A statement on the session connection found its node not serving: the next action recovers
// first. Any thread.
void markSessionBroken();
bool sessionBroken();
// Moves the session connection to a profile's server; window thread. True when it is open.
bool moveSessionTo(const QString &code);
// Told each time the session moved to another profile (the window says so).
void setSessionMovedHandler(std::function<void(const QString &code)> handler);

// Causal reads, for the reads that decide a write or answer "was it stored?": the node applies
// every write set committed anywhere in the cluster before it reads. Nothing off a cluster, and
// never for list fills. Throws Error.
void setCausalReads(const QSqlDatabase &conn, bool on);
// The statement that opens a write's transaction with the server's causal wait, in one round
// trip; empty off a cluster (the driver's own).
QString causalBegin();

// Forgets the session (the gateway calls it when the session connection is closed).
void endSession();

} // namespace db
