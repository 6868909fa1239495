#pragma once

#include "common/reportlist.h"
#include "db/reader.h"

#include <QList>
#include <QString>
#include <QStringList>

// The four administrative lists of the data browser. Each list is described once here: its
// column table (spacer "0" first), the sub-item positions other windows read it by, its
// statement and the rows in those positions. A value that cannot be shown is empty.
namespace admin {

// A sub-item of a row held as its sub-items from position 1 on, as the report list holds it.
inline QString cell(const QStringList &row, int position) {
    return row.value(position - 1);
}

// "Group": the user groups.
struct GroupList {
    enum Position { Kode = 1, Nama, Tipe, TipeGroup, JumlahMenu, Keterangan };
    static const QList<common::Column> &columns();
    static const QString &sql();
    static db::Fill rows();
};

// "Pengguna": the user accounts. The "@" columns hold the codes (one twip wide).
struct UserList {
    enum Position {
        Id = 1,
        Nama,
        User,
        Level,
        LevelNama,
        Jenis,
        JenisNama,
        Kluster,
        KlusterNama,
        Kantor,
        KantorNama,
        Status,
        StatusNama,
        Ket
    };
    static const QList<common::Column> &columns();
    static const QString &sql();
    static db::Fill rows();
};

// "LogLogin": the logins of the server's current date.
struct LoginLogList {
    enum Position { Tanggal = 1, Jam, User, Ip, Mac, Hostname, Versi, Session };
    static const QList<common::Column> &columns();
    static const QString &sql();
    static db::Fill rows();
};

// "LogPassword": the password changes, newest first.
struct PasswordLogList {
    enum Position { Tanggal = 1, Jam, User, Versi };
    static const QList<common::Column> &columns();
    static const QString &sql();
    static db::Fill rows();
};

// What the browser shows in a view.
struct ListMode {
    QString view;        // "Group", "Pengguna", "LogLogin", "LogPassword"
    QString title;       // lblJudul
    QString addCaption;  // cmdCetak; empty: hidden
    QString editCaption; // cmdFilter; empty: hidden
    QString countLabel;  // lblJumlah before the number
    QList<common::Column> columns;
    db::Fill (*rows)() = nullptr; // nullptr for an unknown view
};

// The mode of a view; an unknown view gets an empty title, no columns and no rows.
ListMode listMode(const QString &view);

// "dd-mm-yyyy" and "HH:MM:SS" of a server date or time text; empty when it is not one.
QString dateText(const QString &serverText);
QString timeText(const QString &serverText);

} // namespace admin
