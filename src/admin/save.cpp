#include "admin/save.h"

#include "db/gateway.h"

namespace admin {

db::WriteOutcome runSave(const db::Write &write) {
    db::WriteOutcome outcome = db::runWrite(write);
    // Unknown: the runner tried a fresh connection already and the server did not answer.
    if (outcome.state == db::WriteState::NotStored && outcome.error &&
        outcome.error->isConnectionFailure())
        db::reopen(db::sessionConnection());
    return outcome;
}

} // namespace admin
