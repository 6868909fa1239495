#pragma once

#include "common/nextkey.h"
#include "common/reportlist.h"
#include "db/gateway.h"
#include "db/reader.h"
#include "db/write.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Groups and their menu rights, apart from the editor window.
namespace admin {

// A catalogue row (data_menu_master).
struct CatalogueRow {
    QString code;  // menu_kode
    QString label; // menu_label
};

// The code the tree is built from: "mn0201" gives "201", "mn1001" gives "1001"; a third
// character other than "0" or "1" gives nullopt (no node).
std::optional<QString> shortenedCode(const QString &menuKode);

// One node of the rights tree, in the order the nodes are added (catalogue order).
struct TreeNode {
    QString text;    // the catalogue label
    int parent = -1; // index of the parent node; -1 for a top-level node
    bool bold = false;
};

// The tree of the catalogue rows (in code order): codes of 1 or 2 digits are top-level nodes,
// 3 or 4 digits children of the last top-level node, 5 or 6 digits children of the last
// node of 3 or 4 digits. A row with no parent yet, or with a code of another length, gets no
// node.
QList<TreeNode> buildRightsTree(const QList<CatalogueRow> &rows);

// The active catalogue in code order, and how its read ended (rows read before a failure kept).
struct [[nodiscard]] CatalogueFill {
    QList<CatalogueRow> rows;
    std::optional<db::Error> failure;
};
const QString &catalogueSql();
CatalogueFill catalogueRows();

// The stored kode_menu values of a node: "mn" + the label's first field, and its first four
// characters.
QString rightCode(const QString &label);
QString rightParent(const QString &label);

// The editor's rights list (ListView1): the granted rights of a group, with the labels' codes
// and captions (third-level captions indented by six blanks).
struct RightsList {
    enum Position { Menu = 1, Kode, Nama };
    static const QList<common::Column> &columns();
    static const QString &sql();
    static db::Fill rows(const QString &group);
};

// The group fields as the editor holds them.
struct GroupForm {
    QString kode; // empty for a new group
    QString nama;
    QString jenis; // cboJenis text, "1 : FULL AKSES"
    QString ket;
};

enum class GroupField { Nama, Jenis, Ket };
struct GroupCheckFailure {
    QString message;
    GroupField field;
};
std::optional<GroupCheckFailure> checkGroup(const GroupForm &form);

// The stored row of a group as an edit loaded it, for the optimistic update.
struct GroupRow {
    QString nama;
    QString akses;
    QString ket;
    QString updDate;

    bool operator==(const GroupRow &) const = default;
};
// The row of a group; nullopt when there is none. lock: the row stays locked until the
// transaction ends. Throws db::Error.
std::optional<GroupRow> loadGroup(const QString &kode,
                                  const QSqlDatabase &conn = db::sessionConnection(),
                                  bool lock = false);

// One node's right: the label and whether it is checked.
struct Right {
    QString label;
    bool granted = false;
};

struct Stamp {
    QString ip;
    QString alias;
};

// Group codes: the plain number one above the highest stored.
common::KeyRule groupKeyRule();

// How a save of a group ended.
struct [[nodiscard]] GroupSave {
    db::WriteOutcome outcome;
    QString kode;           // the group's code (for a new group: the one tried last)
    bool exhausted = false; // refused: no code left
    bool changed = false;   // refused: the row no longer holds what the edit loaded
};

// Creates the group (next code) with all its rights rows in one write. unresolved: the code of
// an earlier save whose outcome stayed unknown, looked up first (and not written again when it
// is stored).
GroupSave createGroup(const GroupForm &form, const QList<Right> &rights, const Stamp &stamp,
                      const QString &unresolved = {});

// Updates the group and rewrites all its rights rows in one write, while the row still holds
// what was loaded. resolveFirst: an earlier save's outcome stayed unknown; it is looked up first.
GroupSave updateGroup(const GroupForm &form, const GroupRow &loaded, const QList<Right> &rights,
                      const Stamp &stamp, bool resolveFirst = false);

// True when the group holds these values and exactly these rights (a write's lookup).
// Throws db::Error.
bool groupStored(const GroupForm &form, const QList<Right> &rights,
                 const QSqlDatabase &conn = db::sessionConnection());

// The statements of a save, for tests.
const QString &insertGroupSql();
const QString &updateGroupSql();
const QString &deleteRightsSql();
const QString &insertRightSql();
// The row loadGroup reads (a save locks it by adding FOR UPDATE).
const QString &groupRowSql();

} // namespace admin
