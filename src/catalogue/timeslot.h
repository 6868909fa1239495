#pragma once

#include "common/columns.h"
#include "db/reader.h"
#include "db/write.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// Statements of the time-slot window, apart from its widgets.
namespace catalogue {

// The slot list: sub-item positions, the column table (spacer "0" first), the statement and its
// rows in column order.
struct SlotCol {
    enum : int {
        Id = 1,
        Keterangan,
    };
    static constexpr int Count = Keterangan;
};
const QList<common::Column> &slotColumns();
const QString &slotListSql();
db::Fill slotRows();

// A new slot (its code chosen by the database) carries who registered it and when, so that a
// lost reply can be looked up: the slots of that name and alias registered since the attempt
// began.
const QString &slotInsertSql();
const QString &slotUpdateSql();
const QString &newSlotStoredSql();
const QString &slotNameSql();

// Adding a slot under the name as typed.
struct [[nodiscard]] NewSlotSave {
    db::WriteOutcome outcome;
    // While the outcome is unknown: when the attempt began, server time (for the next save).
    QString since;
};
// unknownSince: an earlier save of this window whose outcome stayed unknown began then; it is
// looked up first, and a slot is added only when it is not stored.
NewSlotSave addSlot(const QString &name, const QString &alias, const QString &unknownSince = {},
                    const QSqlDatabase &conn = db::sessionConnection());

// Renaming slot id. Refused when another workstation renamed or removed it since the window
// loaded loadedName; saving the name it already holds is no conflict. A lost reply is looked
// up by the slot holding the name; resolveFirst looks it up before writing (an earlier save of
// the same rename ended unknown).
db::WriteOutcome renameSlot(const QString &id, const QString &name, const QString &loadedName,
                            bool resolveFirst = false,
                            const QSqlDatabase &conn = db::sessionConnection());

// The slot's stored name, or nullopt when there is no such slot. Throws db::Error.
std::optional<QString> slotName(const QString &id,
                                const QSqlDatabase &conn = db::sessionConnection());

} // namespace catalogue
