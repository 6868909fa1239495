/*
 * Turns kode_menu rows into a flat list of parent-keyed menu entries, and reads a group's granted
 * rows in code order. buildMenuTree needs rows sorted by code, because each 6- or 8-character row
 * takes as its parent the last shorter code seen before it. grantedMenuRows gives buildMenuTree
 * its input and keeps any rows read before a failure.
 */
#include "app/menutree.h"

#include "db/reader.h"

#include "common/itemfield.h"

namespace app {

QList<MenuEntry> buildMenuTree(const QList<MenuRow> &rows) {
    QList<MenuEntry> out;
    QString topKey;
    QString secondKey;
    const QString dot = QStringLiteral(".");
    // The two keys carry over from row to row. For example, 0101 sets topKey, 010101 gets parent
    // 0101 and sets secondKey, and 01010101 gets parent 010101. An 8-character row read before any
    // 6-character row gets an empty parent.
    for (const MenuRow &row : rows) {
        const QString label = common::properCase(row.label);
        const QString field2 = common::GetItemField(label, dot, 2);
        switch (row.code.size()) {
        case 4:
            out.append({QString(), row.code, MenuEntry::Kind::Item, field2});
            topKey = row.code;
            break;
        case 6:
        case 8: {
            const QString parent = row.code.size() == 6 ? topKey : secondKey;
            // This runs before the separator test, so a 6-character separator still becomes the
            // parent of the 8-character rows after it.
            if (row.code.size() == 6)
                secondKey = row.code;
            if (field2 == QLatin1String("-"))
                out.append({parent, row.code, MenuEntry::Kind::Separator, QString()});
            else
                out.append({parent, row.code, MenuEntry::Kind::Item, label});
            break;
        }
        default:
            break;
        }
    }
    return out;
}

const QString &grantedMenuSql() {
    static const QString sql = QStringLiteral("SELECT menu_kode, menu_label FROM kode_menu "
                                              "WHERE menu_group = ?  AND menu_set = 1 "
                                              "ORDER BY menu_kode ASC ");
    return sql;
}

MenuRowsFill grantedMenuRows(const QVariant &group) {
    db::Reader r(grantedMenuSql(), {group});
    MenuRowsFill fill;
    while (r.next())
        fill.rows.append({r.text(0), r.text(1)});
    // The failure is read after the loop ends. A partial read therefore returns both its rows and
    // its error.
    fill.failure = r.failure();
    return fill;
}

} // namespace app
