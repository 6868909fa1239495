#pragma once

#include "db/sql.h"

#include <QFutureWatcher>
#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Recomputing the card accounts' stored balances (`cashless-adm`.HitungTabSaldoAll) after a
// transfer. The postings stand whether or not it succeeds; the card system's procedure may be
// slow, so the window never waits for it.
namespace transfers {

// Runs the CALL through the write runner on conn (a conflict with another node's commit is run
// again). nullopt when the balances were recomputed, else the reason.
std::optional<db::Error> recomputeBalances(const QSqlDatabase &conn);

// Runs recomputeBalances on a pool thread, on a connection of its own opened there with the
// session's parameters, and tells its end on the owner's thread. A request while a run is going
// is joined into one further run after it, which covers every posting stored before it begins:
// never two runs of one owner at once. Destroying the owner during a run is safe: the run ends
// on its own, closes its connection, and nobody is told.
class BalanceRecalc : public QObject {
    Q_OBJECT

public:
    explicit BalanceRecalc(QObject *parent = nullptr);
    ~BalanceRecalc() override;

    void request();
    // A run is going or waiting.
    bool busy() const { return running_; }

signals:
    // After the last requested run: ok, or the reason it did not recompute.
    void finished(bool ok, const QString &reason);

private:
    struct Ended {
        bool ok = false;
        QString reason;
    };
    void start();
    void ended();

    QFutureWatcher<Ended> watcher_;
    bool running_ = false;
    bool again_ = false;
};

} // namespace transfers
