#pragma once

#include "db/write.h"

// The administration windows' saves go through the write runner, and leave the session
// connection usable for the next attempt.
namespace admin {

// db::runWrite on the session connection. A link that broke before the COMMIT went out is
// opened anew (quietly) afterwards, so that the user's next attempt starts on a live one; the
// runner itself opens it anew only to look up a lost COMMIT reply.
db::WriteOutcome runSave(const db::Write &write);

} // namespace admin
