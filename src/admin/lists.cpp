/*
 * Builds the data browser's four administrative lists. Each list pairs a static column table and a
 * static SELECT with a rows() call that gives fillRows a map from sub-item positions to result
 * columns. listMode bundles one list's captions, columns and rows function under a view name.
 * fillRows looks up each column once on the reader, then writes every record into a string list as
 * wide as the highest position, turning date and time values into display text through dateText
 * and timeText. Both of those rely on parseServer, which accepts either a full server timestamp or
 * a bare date.
 */
#include "admin/lists.h"

#include <QDateTime>

#include <initializer_list>

namespace admin {
namespace {

using common::Centre;
using common::Left;

// Blanks around the text are trimmed first. A full "yyyy-MM-dd HH:mm:ss" is tried before a bare
// "yyyy-MM-dd", which is read as midnight of that day. Any other text yields an invalid QDateTime,
// which every caller tests before formatting.
QDateTime parseServer(const QString &text) {
    const QString t = text.trimmed();
    QDateTime at = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return at;
}

// Chooses how fillRows turns a value into display text: unchanged, through dateText, or through
// timeText.
enum class Shape { Text, Date, Time };

// Where a position's value comes from.
struct Source {
    // The 1-based sub-item position, as in the lists' Position enums. fillRows stores the value at
    // position - 1.
    int position;
    // Looked up by name on the reader once per fill. One column may feed two positions:
    // log_tanggal fills both Tanggal and Jam.
    const char *column;
    Shape shape = Shape::Text;
};

// One fill: the statement's rows with each value at its position.
db::Fill fillRows(const QString &sql, std::initializer_list<Source> sources) {
    db::Reader r(sql);
    struct Resolved {
        int index;
        int col;
        Shape shape;
    };
    // Column indexes are looked up before the record loop, so each record only reads by index.
    QList<Resolved> resolved;
    // The highest position sets every row's width. A position with no source stays an empty
    // string.
    qsizetype width = 0;
    for (const Source &s : sources) {
        resolved.append({s.position - 1, r.column(QString::fromLatin1(s.column)), s.shape});
        width = std::max<qsizetype>(width, s.position);
    }
    db::Fill fill;
    while (r.next()) {
        // Starts with width empty strings, so each assignment below can index directly.
        QStringList row(width);
        for (const Resolved &c : resolved) {
            const QString value = r.text(c.col);
            row[c.index] = c.shape == Shape::Date   ? dateText(value)
                           : c.shape == Shape::Time ? timeText(value)
                                                    : value;
        }
        fill.rows.append(std::move(row));
    }
    // Read after the loop, so records appended before a failed read stay in fill.rows alongside
    // the failure.
    fill.failure = r.failure();
    return fill;
}

} // namespace

// The one-twip spacer "0" at index 0 puts each column at the index of its Position value. For
// example, "Kode" sits at 1 and "Tipe" (also one twip) at 3, which holds the raw access code.
const QList<common::Column> &GroupList::columns() {
    static const QList<common::Column> columns = {{QStringLiteral("0"), 1, Left},
                                                  {QStringLiteral("Kode"), 700, Centre},
                                                  {QStringLiteral("Nama Group"), 3000, Left},
                                                  {QStringLiteral("Tipe"), 1, Left},
                                                  {QStringLiteral("Tipe Group"), 2500, Left},
                                                  {QStringLiteral("Jumlah Menu"), 1500, Centre},
                                                  {QStringLiteral("Keterangan"), 8000, Left}};
    return columns;
}

// Has no ORDER BY, so rows arrive in the server's order. Jenis and JumlahMenu come from the server
// functions GetGroupJenis and GetGroupJumlah.
const QString &GroupList::sql() {
    static const QString sql =
        QStringLiteral("SELECT group_kode, group_nama, group_akses, group_keterangan, "
                       "GetGroupJenis(group_akses) as Jenis, "
                       "GetGroupJumlah(group_kode) as JumlahMenu "
                       "FROM data_pengguna_group ");
    return sql;
}

// Tipe gets the stored group_akses code and TipeGroup the text GetGroupJenis gives for it.
db::Fill GroupList::rows() {
    return fillRows(sql(), {{Kode, "group_kode"},
                            {Nama, "group_nama"},
                            {Tipe, "group_akses"},
                            {TipeGroup, "Jenis"},
                            {JumlahMenu, "JumlahMenu"},
                            {Keterangan, "group_keterangan"}});
}

// Each hidden "@" column holds a code, with its visible name column right after it. For example,
// Level (4) is "Level@" and LevelNama (5) is "Level"; Ket (14) is the last column, "Ket@".
const QList<common::Column> &UserList::columns() {
    static const QList<common::Column> columns = {{QStringLiteral("0"), 1, Left},
                                                  {QStringLiteral("Id"), 1, Left},
                                                  {QStringLiteral("Nama Lengkap"), 2500, Left},
                                                  {QStringLiteral("User"), 2000, Left},
                                                  {QStringLiteral("Level@"), 1, Left},
                                                  {QStringLiteral("Level"), 2000, Left},
                                                  {QStringLiteral("Jenis@"), 1, Left},
                                                  {QStringLiteral("Jenis"), 2000, Left},
                                                  {QStringLiteral("Kluster@"), 1, Left},
                                                  {QStringLiteral("Kluster"), 2500, Left},
                                                  {QStringLiteral("Kantor@"), 1, Left},
                                                  {QStringLiteral("Kantor"), 2500, Left},
                                                  {QStringLiteral("Status@"), 1, Left},
                                                  {QStringLiteral("Status"), 1500, Left},
                                                  {QStringLiteral("Ket@"), 1, Left}};
    return columns;
}

const QString &UserList::sql() {
    static const QString sql =
        QStringLiteral("SELECT user_id, user_nama, user_group, user_alias, "
                       "user_jenis, user_cluster, user_bpr, user_status, user_keterangan, "
                       "GetGroupNama(user_group) as NamaGroup, "
                       "GetClusterNama(user_cluster) as Cluster, "
                       "GetBprNama(user_bpr) as BPR, "
                       "GetUserStatus(user_status) as Status, "
                       "GetUserJenis(user_jenis) as Jenis "
                       "FROM data_pengguna_alias "
                       "ORDER BY user_id ASC");
    return sql;
}

// Each code lands just before its name. For example, user_group goes to Level and NamaGroup goes
// to LevelNama.
db::Fill UserList::rows() {
    return fillRows(sql(), {{Id, "user_id"},
                            {Nama, "user_nama"},
                            {User, "user_alias"},
                            {Level, "user_group"},
                            {LevelNama, "NamaGroup"},
                            {Jenis, "user_jenis"},
                            {JenisNama, "Jenis"},
                            {Kluster, "user_cluster"},
                            {KlusterNama, "Cluster"},
                            {Kantor, "user_bpr"},
                            {KantorNama, "BPR"},
                            {Status, "user_status"},
                            {StatusNama, "Status"},
                            {Ket, "user_keterangan"}});
}

const QList<common::Column> &LoginLogList::columns() {
    static const QList<common::Column> columns = {
        {QStringLiteral("0"), 1, Left},           {QStringLiteral("Tanggal"), 1200, Centre},
        {QStringLiteral("Jam"), 1200, Centre},    {QStringLiteral("User"), 1300, Left},
        {QStringLiteral("IP"), 1500, Left},       {QStringLiteral("Mac"), 1700, Left},
        {QStringLiteral("Hostname"), 2000, Left}, {QStringLiteral("Versi"), 1000, Left},
        {QStringLiteral("Session"), 1500, Left}};
    return columns;
}

// The server's date decides "today", whatever the workstation's clock says; the range keeps
// the index on log_tanggal usable.
const QString &LoginLogList::sql() {
    static const QString sql = QStringLiteral(
        "SELECT * FROM log_login "
        "WHERE log_tanggal >= CURDATE() AND log_tanggal < CURDATE() + INTERVAL 1 DAY ");
    return sql;
}

// A log_tanggal holding a full timestamp gives "dd-MM-yyyy" for Tanggal and "HH:mm:ss" for Jam. A
// bare date gives the date but an empty Jam.
db::Fill LoginLogList::rows() {
    return fillRows(sql(), {{Tanggal, "log_tanggal", Shape::Date},
                            {Jam, "log_tanggal", Shape::Time},
                            {User, "log_alias"},
                            {Ip, "log_ipaddress"},
                            {Mac, "log_macaddress"},
                            {Hostname, "log_hostname"},
                            {Versi, "log_version"},
                            {Session, "log_session"}});
}

const QList<common::Column> &PasswordLogList::columns() {
    static const QList<common::Column> columns = {{QStringLiteral("0"), 1, Left},
                                                  {QStringLiteral("Tanggal"), 1200, Centre},
                                                  {QStringLiteral("Jam"), 1200, Centre},
                                                  {QStringLiteral("User"), 2500, Left},
                                                  {QStringLiteral("Versi"), 1000, Left}};
    return columns;
}

const QString &PasswordLogList::sql() {
    static const QString sql = QStringLiteral("SELECT * FROM log_password ORDER BY log_id DESC ");
    return sql;
}

// Date and time come from separate columns here, so timeText gets a bare time text.
db::Fill PasswordLogList::rows() {
    return fillRows(sql(), {{Tanggal, "log_date", Shape::Date},
                            {Jam, "log_time", Shape::Time},
                            {User, "log_user"},
                            {Versi, "log_version"}});
}

// View names are compared exactly, including case. The two log views leave the add and edit
// captions empty, which the browser takes as hidden buttons.
ListMode listMode(const QString &view) {
    if (view == QLatin1String("Group"))
        return {view,
                QStringLiteral("DATA GROUP"),
                QStringLiteral("TAMBAH"),
                QStringLiteral("KOREKSI"),
                QStringLiteral("JUMLAH : "),
                GroupList::columns(),
                &GroupList::rows};
    if (view == QLatin1String("Pengguna"))
        return {view,
                QStringLiteral("DATA PENGGUNA SISTEM"),
                QStringLiteral(" TAMBAH"),
                QStringLiteral(" EDIT"),
                QStringLiteral("JUMLAH RECORD : "),
                UserList::columns(),
                &UserList::rows};
    if (view == QLatin1String("LogLogin"))
        return {view,
                QStringLiteral("LOG LOGIN"),
                {},
                {},
                QStringLiteral("JUMLAH RECORD : "),
                LoginLogList::columns(),
                &LoginLogList::rows};
    if (view == QLatin1String("LogPassword"))
        return {view,
                QStringLiteral("LOG GANTI PASSWORD"),
                {},
                {},
                QStringLiteral("JUMLAH RECORD : "),
                PasswordLogList::columns(),
                &PasswordLogList::rows};
    // rows is nullptr here, so a caller must test it before calling.
    return {view, {}, {}, {}, {}, {}, nullptr};
}

QString dateText(const QString &serverText) {
    const QDateTime at = parseServer(serverText);
    return at.isValid() ? at.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

// A bare "HH:mm:ss" is tried first. Otherwise a full timestamp is parsed, and only its time part
// is used.
QString timeText(const QString &serverText) {
    const QString t = serverText.trimmed();
    QTime time = QTime::fromString(t, QStringLiteral("HH:mm:ss"));
    if (!time.isValid()) {
        const QDateTime at = parseServer(t);
        // The length test rejects a bare 10-character "yyyy-MM-dd". parseServer would read it as
        // midnight, and it would show as 00:00:00 instead of empty.
        if (at.isValid() && t.size() > 10)
            time = at.time();
    }
    return time.isValid() ? time.toString(QStringLiteral("HH:mm:ss")) : QString();
}

} // namespace admin
