/*
 * Tests for the administration windows, run against a test database: the data browser, the group
 * editor with its menu-rights tree, the user editor, the password change, and saves whose COMMIT
 * reply is lost. init() reseeds the tables before each test. Each test drives widgets through the
 * child, box, click and onNextModal helpers, catches message boxes with MessageRecorder and
 * program ends with EndRecorder, then checks the stored rows with queries on the root connection.
 * initTestCase sets the current user's alias and IP once; tests that change the alias put it back
 * with a scope guard. A lost-reply test routes the session through relay_, and cleanup() drops the
 * relay and reopens the direct session.
 */
#include "admin/frmData.h"
#include "admin/frmGantiPassword.h"
#include "admin/frmSetupGroup.h"
#include "admin/frmSetupPengguna.h"
#include "admin/lists.h"
#include "app/databrowser.h"
#include "app/frmMain.h"
#include "app/menutree.h"
#include "common/reportlist.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"
#include "db/sql.h"
#include "support/lossyrelay.h"
#include "support/testdb.h"
#include "support/testwidgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// Code lists, a small catalogue with three levels, no groups, users or logs.
void seed() {
    // Every table the tests write to is emptied first, so no row, number or rights entry carries
    // over from an earlier test.
    testdb::truncate({"data_pengguna_group", "kode_menu", "data_menu_master", "data_pengguna_alias",
                      "log_password", "log_login", "kode_komponen"});
    // Seven catalogue entries: mn0299 is inactive (status 0), which leaves six active ones. The
    // catalogue has two top-level menus, and mn020101 is the third level under mn0201.
    testdb::rootScript(
        "INSERT INTO kode_komponen (combo_komponen, combo_kode, combo_text) VALUES "
        "('01', '1', 'ADMINISTRATOR'), ('01', '2', 'KASIR'), ('02', '1', 'Aktif'), "
        "('02', '2', 'Non Aktif'), ('03', '1', 'FULL AKSES'), ('03', '2', 'TERBATAS');\n"
        "INSERT INTO data_menu_master (menu_kode, menu_label, menu_status) VALUES "
        "('mn01', '01.SISTEM', 1), ('mn0101', '0101.GANTI PASSWORD', 1), "
        "('mn0119', '0119.KELUAR', 1), ('mn02', '02.CAFE', 1), ('mn0201', '0201.DATA GROUP', 1), "
        "('mn020101', '020101.RINCI', 1), ('mn0299', '0299.TIDAK AKTIF', 0)");
}

// First value of the query as an int, so COUNT(*) results can be compared as numbers.
int count(const QString &sql, const QVariantList &values = {}) {
    return testdb::value(sql, values).toInt();
}

// First cell of each row, in the query's order; row.value(0) gives an empty string for a row
// without cells.
QStringList column(const QString &sql, const QVariantList &values = {}) {
    QStringList out;
    for (const QStringList &row : testdb::rows(sql, values))
        out << row.value(0);
    return out;
}

// Positional VALUES, so the order must match the table's columns. The third value is the access
// type '2', and the three trailing NULLs leave the update columns empty, as later checks on
// group_upd_alias IS NULL expect.
void addGroup(int kode, const QString &nama = QStringLiteral("KASIR")) {
    db::exec("INSERT INTO data_pengguna_group VALUES (?, ?, '2', '', 'ket', NOW(), '', 'seed', "
             "NULL, NULL, NULL)",
             {kode, nama}, testdb::root());
}

// Every user gets group 1, status '1', expiry 2030-01-31 and the MD5 digest of the password. Later
// checks compare user_pwd with MD5 of a known text, or check that the expiry is unchanged.
void addUser(const QString &id, const QString &alias, const QString &password = "rahasia") {
    db::exec("INSERT INTO data_pengguna_alias (user_id, user_alias, user_nama, user_group, "
             "user_jenis, user_status, user_keterangan, user_pwd, user_exp_date) "
             "VALUES (?, ?, 'Nama', 1, '1', '1', 'ket', MD5(?), '2030-01-31')",
             {id, alias, password}, testdb::root());
}

// The list widget that the browser and the group editor both name ListView1.
common::ReportList *list(QWidget &w) {
    return child<common::ReportList>(w, "ListView1");
}

// The menu-rights tree of the group editor.
QTreeWidget *tree(QWidget &w) {
    return child<QTreeWidget>(w, "treeview1");
}

// Shown text of a named label, used for the counts, the titles and the new user's number.
QString labelText(QWidget &w, const char *name) {
    return child<QLabel>(w, name)->text();
}

// A row of a list as its fill gives it, found by its key at position 1.
QStringList rowWithKey(const db::Fill &fill, const QString &key) {
    for (const QStringList &row : fill.rows)
        if (admin::cell(row, 1) == key)
            return row;
    return {};
}

// One field per text box of the user editor, in the order enter() fills them.
struct UserEntry {
    QString user, nama, level, jenis, status, password, password2;
};

// Sets every box, empty ones included, so a field that a test row cleared really is empty when the
// editor checks it.
void enter(QWidget &w, const UserEntry &e) {
    box(w, "txtUser")->setText(e.user);
    box(w, "txtNama")->setText(e.nama);
    box(w, "txtKdLevel")->setText(e.level);
    box(w, "txtKdUser")->setText(e.jenis);
    box(w, "txtKdStatus")->setText(e.status);
    box(w, "txtPassword")->setText(e.password);
    box(w, "txtPassword2")->setText(e.password2);
}

// Fills the three required group fields; txtKdJenis takes the access-type code.
void enterGroup(QWidget &w, const QString &nama, const QString &jenis, const QString &ket) {
    box(w, "txtNama")->setText(nama);
    box(w, "txtKdJenis")->setText(jenis);
    box(w, "txtKet")->setText(ket);
}

// Both password boxes hold the same text, so all checks pass; the confirmation row changes only
// the letter case to show the comparison is case-sensitive.
const UserEntry kUser{"budi", "Budi Santoso", "1", "2", "1", "Rah4sia", "Rah4sia"};

// Selects the browser's row whose key (position 1) is key.
void selectKey(frmData &data, const QString &key) {
    // Calls selectRow for each row whose key matches; when none matches, the selection is left as
    // it was.
    common::ReportList *l = list(data);
    for (int r = 0; r < l->rowCount(); ++r)
        if (l->subItem(r, 1) == key)
            l->selectRow(r);
}

// Runs the browser's command and drives the editor it opens, modal, while it is open.
void withEditor(frmData &data, const char *command, std::function<void(QDialog *)> drive) {
    // The hook must be set before the click: the editor is modal, so click does not return until
    // it closes, and drive runs inside its event loop.
    onNextModal(std::move(drive));
    click(data, command);
}

// The iterator walks the tree depth-first from the top, so the texts come in tree order: a parent,
// then its children.
QStringList treeTexts(QTreeWidget *tree, bool checkedOnly) {
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (!checkedOnly || (*it)->checkState(0) == Qt::Checked)
            out << (*it)->text(0);
    return out;
}

// Only checks matching labels; it never unchecks, so earlier checks in an editor that was loaded
// stay set.
void check(QTreeWidget *tree, const QStringList &labels) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (labels.contains((*it)->text(0)))
            (*it)->setCheckState(0, Qt::Checked);
}

// Message the editors give when the stored row differs from what they loaded.
const QString kChangedElsewhere =
    QStringLiteral("Data telah diubah oleh pengguna lain, silakan muat ulang!");

} // namespace

// Needed so that QTest::addColumn<UserEntry> can carry whole entries as test data.
Q_DECLARE_METATYPE(UserEntry)

class TestAdmin : public QObject {
    Q_OBJECT

    std::unique_ptr<LossyRelay> relay_;

private slots:
    void initTestCase() {
        QVERIFY(testdb::openSession());
        core::CurrentUser().alias = QStringLiteral("tester");
        core::CurrentUser().ipAddress = QStringLiteral("10.0.0.9");
    }

    // Each test starts from the same seeded catalogue and code lists.
    void init() { seed(); }

    // After a lost-reply test the session points at the relay's port; once the relay is gone,
    // openSession reconnects to the test server for the next test.
    void cleanup() {
        if (relay_) {
            relay_.reset();
            QVERIFY(testdb::openSession());
        }
    }

    // ---- data browser ----

    void browserModes_data() {
        // view chooses the browser mode, title and count are the expected label texts, and
        // editable tells whether the print and edit commands are shown.
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("editable");
        // Groups count as "JUMLAH : n", the other modes as "JUMLAH RECORD : n". Two log_password
        // rows give 2, and of the two logins only today's is counted.
        QTest::newRow("groups") << "Group"
                                << "DATA GROUP"
                                << "JUMLAH : 2" << true;
        QTest::newRow("users") << "Pengguna"
                               << "DATA PENGGUNA SISTEM"
                               << "JUMLAH RECORD : 1" << true;
        QTest::newRow("logins") << "LogLogin"
                                << "LOG LOGIN"
                                << "JUMLAH RECORD : 1" << false;
        QTest::newRow("passwords") << "LogPassword"
                                   << "LOG GANTI PASSWORD"
                                   << "JUMLAH RECORD : 2" << false;
    }

    // Every mode gets the same seed of two groups, one user and the log rows; only the checks
    // differ by view.
    void browserModes() {
        QFETCH(QString, view);
        QFETCH(QString, title);
        QFETCH(QString, count);
        QFETCH(bool, editable);
        addGroup(1, "ADMIN");
        addGroup(2);
        addUser("001", "admin");
        // Yesterday's login by the server's date is not listed.
        testdb::rootScript("INSERT INTO log_login (log_alias, log_tanggal) VALUES "
                           "('admin', NOW()), ('kasir', CURDATE() - INTERVAL 1 SECOND);\n"
                           "INSERT INTO log_password (log_date, log_time, log_user, log_version) "
                           "VALUES ('2026-01-02', '08:05:09', 'admin', '1.0.0'), "
                           "('2026-03-04', '17:00:00', 'kasir', '1.0.1')");
        MessageRecorder messages;
        // The browser is built from the view name alone; qobject_cast confirms it is a frmData.
        std::unique_ptr<QWidget> widget(app::createDataBrowser(view));
        auto *w = qobject_cast<frmData *>(widget.get());
        QVERIFY(w);
        w->show();
        common::ReportList *l = list(*w);
        QCOMPARE(labelText(*w, "lblJudul"), title);
        QCOMPARE(labelText(*w, "lblJumlah"), count);
        // Search is hidden in all four modes.
        QVERIFY(box(w, "txtCari")->isHidden() && child<QPushButton>(w, "cmdCari")->isHidden());
        // Logs are read-only: cmdCetak and cmdFilter are visible only in the two editable modes.
        QCOMPARE(!child<QPushButton>(w, "cmdCetak")->isHidden(), editable);
        QCOMPARE(!child<QPushButton>(w, "cmdFilter")->isHidden(), editable);
        QCOMPARE(l->columnTitle(0), QStringLiteral("0"));
        if (view == "Group") {
            using admin::GroupList;
            // In group mode the edit command reads KOREKSI; the seven columns include the spacer.
            QCOMPARE(child<QPushButton>(w, "cmdFilter")->text(), QStringLiteral("KOREKSI"));
            QCOMPARE(l->columnCountWithSpacer(), 7);
            QCOMPARE(l->columnTitle(GroupList::Keterangan), QStringLiteral("Keterangan"));
            QCOMPARE(l->subItem(0, GroupList::Nama), QStringLiteral("ADMIN"));
            QCOMPARE(l->subItem(0, GroupList::Tipe), QStringLiteral("2"));
        }
        if (view == "Pengguna") {
            using admin::UserList;
            // In user mode cmdCetak is the add command, and its text starts with a space.
            QCOMPARE(child<QPushButton>(w, "cmdCetak")->text(), QStringLiteral(" TAMBAH"));
            QCOMPARE(l->columnTitle(UserList::Ket), QStringLiteral("Ket@"));
            QCOMPARE(l->subItem(0, UserList::User), QStringLiteral("admin"));
            QCOMPARE(l->subItem(0, UserList::Status), QStringLiteral("1"));
            QCOMPARE(l->subItem(0, UserList::Ket), QStringLiteral("ket"));
        }
        if (view == "LogPassword") {
            // Newest first, dates and times as shown texts.
            QCOMPARE(l->subItem(0, admin::PasswordLogList::Tanggal), QStringLiteral("04-03-2026"));
            QCOMPARE(l->subItem(1, admin::PasswordLogList::Jam), QStringLiteral("08:05:09"));
        }
        if (view == "LogLogin")
            QCOMPARE(l->subItem(0, admin::LoginLogList::User), QStringLiteral("admin"));
        QVERIFY(messages.entries.isEmpty());
    }

    // With no rows, both the edit command and a double-click answer with the same information
    // message instead of opening an editor.
    void emptyBrowserAnswersNoData() {
        MessageRecorder messages;
        frmData w;
        w.view = QStringLiteral("Pengguna");
        w.show();
        QCOMPARE(labelText(w, "lblJumlah"), QStringLiteral("JUMLAH RECORD : 0"));
        click(w, "cmdFilter");
        QTest::mouseDClick(list(w)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(messages.texts(), QStringList({"Tidak ada data", "Tidak ada data"}));
        QCOMPARE(messages.entries.first().icon, msg::Icon::Information);

        // A window smaller than its margins lays out without negative sizes.
        w.setMinimumSize(0, 0);
        w.resize(30, 20);
        QVERIFY(list(w)->width() >= 0 && list(w)->height() >= 0);
    }

    // One browser at a time, owned by the main window and closed before any entry runs.
    void mainMenuOwnsOneBrowser() {
        // EndRecorder catches a program end, in case the password dialog that mn0101 opens ends
        // the program.
        MessageRecorder messages;
        EndRecorder end;
        frmMain m;
        // mn0201 opens the Group browser; it is not modal, so dispatchMenu returns while it stays
        // open.
        m.dispatchMenu(QStringLiteral("mn0201"));
        QPointer<frmData> first = m.findChild<frmData *>();
        QVERIFY(first);
        QCOMPARE(first->view, QStringLiteral("Group"));
        QVERIFY(!first->isModal());
        // Opening mn0204 replaces the first browser. QTRY_VERIFY waits because the old one may be
        // deleted later from the event loop, and the QPointer turns null when that happens.
        m.dispatchMenu(QStringLiteral("mn0204"));
        QTRY_VERIFY(first.isNull());
        const QList<frmData *> browsers = m.findChildren<frmData *>();
        QCOMPARE(browsers.size(), 1);
        QCOMPARE(browsers.first()->view, QStringLiteral("LogPassword"));

        bool closedFirst = false;
        // The timer fires inside the modal dialog's event loop that mn0101 starts. It notes
        // whether the browser was already gone, then rejects the dialog so that dispatchMenu
        // returns.
        QTimer::singleShot(50, [&] {
            closedFirst = m.findChildren<frmData *>().isEmpty();
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                d->reject();
        });
        m.dispatchMenu(QStringLiteral("mn0101"));
        QVERIFY(closedFirst);
    }

    // Dropping the count function makes the group fill fail on the server. The scope guard reloads
    // the routines from the source file even when a check fails.
    void failedFillShowsTheConnectionMessageOnce() {
        addGroup(1);
        testdb::rootExec("DROP FUNCTION GetGroupJumlah");
        const auto restore = qScopeGuard([] {
            testdb::loadFile(testdb::sourceDir() + "/database/cafe-routines.sql", testdb::cafeDb());
        });
        MessageRecorder messages;
        frmData w;
        w.view = QStringLiteral("Group");
        w.show();
        // One connection message, not one per failed query, and the count falls back to 0.
        QCOMPARE(messages.texts(), QStringList{db::kConnectionMessage});
        QCOMPARE(labelText(w, "lblJumlah"), QStringLiteral("JUMLAH : 0"));
    }

    // Enter on the list opens the selected row as the double-click does.
    void enterOnTheListOpensTheEditor() {
        // Group 7 is the only row, so it is the selected row when Return is pressed.
        addGroup(7, "GUDANG");
        frmData w;
        w.view = QStringLiteral("Group");
        w.show();
        QString opened;
        // The editor is modal, so this hook reads its fields while it is open; the test then
        // checks that both code and name came from the row.
        onNextModal([&](QDialog *g) {
            QCOMPARE(g->metaObject()->className(), "frmSetupGroup");
            opened = box(g, "txtKode")->text() + " " + box(g, "txtNama")->text();
        });
        list(w)->setFocus();
        QTest::keyClick(list(w), Qt::Key_Return);
        QCOMPARE(opened, QStringLiteral("7 GUDANG"));
    }

    // "abc" is refused with a message and "abcd" passes without one, so exactly one message is
    // recorded. The buttons are clicked in code even though the search is hidden.
    void searchNeedsFourCharacters() {
        MessageRecorder messages;
        frmData w;
        w.view = QStringLiteral("Group");
        w.show();
        box(w, "txtCari")->setText("abc");
        child<QPushButton>(w, "cmdCari")->click();
        box(w, "txtCari")->setText("abcd");
        child<QPushButton>(w, "cmdCari")->click();
        QCOMPARE(messages.texts(), QStringList{"Minimal 4 huruf!"});
    }

    // ---- groups ----

    void newGroupsNumberAndWriteEveryNode() {
        // Two editors in a row, each opened with the add command, get codes 1 and then 2.
        MessageRecorder messages;
        frmData data;
        data.view = QStringLiteral("Group");
        data.show();
        // Each string literal of the list becomes a QString, which the editor's txtKode is
        // compared with after saving.
        for (const QString expected : {"1", "2"}) {
            withEditor(data, "cmdCetak", [&](QDialog *w) {
                // The tree: inactive entries left out, top level bold, three levels nested.
                QTreeWidget *t = tree(*w);
                // Two top-level items, mn01 and mn02: the inactive mn0299 is left out of the tree.
                QCOMPARE(t->topLevelItemCount(), 2);
                QVERIFY(t->topLevelItem(0)->font(0).bold());
                QVERIFY(!t->topLevelItem(0)->child(0)->font(0).bold());
                QCOMPARE(t->topLevelItem(1)->child(0)->child(0)->text(0),
                         QStringLiteral("020101.RINCI"));
                QVERIFY(!child<QPushButton>(w, "cmdExport")->isHidden());
                enterGroup(*w, "KASIR " + expected, "2", "Penjualan");
                click(w, "cmdSimpan");
                QCOMPARE(box(w, "txtKode")->text(), expected);
            });
        }
        QCOMPARE(messages.texts(), QStringList({"Data telah disimpan", "Data telah disimpan"}));
        // group_akses stores the typed access type, "2", and a new group gets no update date.
        QCOMPARE(column("SELECT group_akses FROM data_pengguna_group ORDER BY group_kode"),
                 QStringList({"2", "2"}));
        QCOMPARE(column("SELECT group_upd_date IS NULL FROM data_pengguna_group"),
                 QStringList({"1", "1"}));
        // Nothing checked: one row per node, all "0", in tree order with the derived codes.
        QCOMPARE(column("SELECT CONCAT(menu_kode, '/', menu_induk, '/', menu_set) FROM kode_menu "
                        "WHERE menu_group = 1 ORDER BY menu_id"),
                 QStringList({"mn01/mn01/0", "mn0101/mn01/0", "mn0119/mn01/0", "mn02/mn02/0",
                              "mn0201/mn02/0", "mn020101/mn02/0"}));
        // Each rights row carries the current user's alias and IP from initTestCase.
        QCOMPARE(column("SELECT DISTINCT CONCAT(menu_reg_alias, ' ', menu_reg_ip) FROM kode_menu"),
                 QStringList{"tester 10.0.0.9"});
        // Each save's signal had the browser read its list again.
        QCOMPARE(labelText(data, "lblJumlah"), QStringLiteral("JUMLAH : 2"));
    }

    // Each click reports only the first empty field, so filling one field per click walks the
    // order: name, then access type, then description.
    void groupChecksInOrder() {
        MessageRecorder messages;
        frmSetupGroup w;
        w.view = QStringLiteral("tambah");
        w.show();
        click(w, "cmdSimpan");
        box(w, "txtNama")->setText("X");
        click(w, "cmdSimpan");
        box(w, "txtKdJenis")->setText("1");
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(),
                 QStringList({"Nama group belum diisi!", "Jenis Akses belum diisi!",
                              "Keterangan belum diisi!"}));
        // Focus ends in the field the last message named, and none of the three clicks stored a
        // group.
        QCOMPARE(w.focusWidget(), box(w, "txtKet"));
        QCOMPARE(count("SELECT COUNT(*) FROM data_pengguna_group"), 0);
    }

    // Granting in the editor decides the member's menu at the next login; an edit re-creates
    // the rights rows and drops entries no longer in the catalogue.
    void grantedEntriesBecomeTheMenu() {
        // The first editor is destroyed at the end of its block, after it has saved group 1 with
        // three entries checked.
        MessageRecorder messages;
        {
            frmSetupGroup w;
            w.view = QStringLiteral("tambah");
            w.show();
            enterGroup(w, "KASIR", "2", "Kasir");
            check(tree(w), {"01.SISTEM", "0101.GANTI PASSWORD", "02.CAFE"});
            click(w, "cmdSimpan");
        }
        // grantedMenuRows and buildMenuTree are what the main window uses at login, so the keys
        // are the menu that group members would see.
        const app::MenuRowsFill granted = app::grantedMenuRows(1);
        QVERIFY(!granted.failure);
        QStringList keys;
        for (const auto &e : app::buildMenuTree(granted.rows))
            keys << e.key;
        QCOMPARE(keys, QStringList({"mn01", "mn0101", "mn02"}));
        const QStringList firstIds = column("SELECT menu_id FROM kode_menu ORDER BY menu_id");

        // Changing the catalogue after the save: mn0119 removed and mn0120 added, so the edit must
        // drop one entry and show one new one.
        testdb::rootExec("DELETE FROM data_menu_master WHERE menu_kode = 'mn0119'");
        testdb::rootExec("INSERT INTO data_menu_master VALUES ('mn0120', '0120.BARU', 1)");
        frmData data;
        data.view = QStringLiteral("Group");
        data.show();
        // JumlahMenu counts the granted entries, three before the edit.
        QCOMPARE(list(data)->subItem(0, admin::GroupList::JumlahMenu), QStringLiteral("3"));
        withEditor(data, "cmdFilter", [&](QDialog *w) {
            QCOMPARE(box(w, "txtNama")->text(), QStringLiteral("KASIR"));
            // The combo's text starts with the stored access-type code.
            QCOMPARE(child<QComboBox>(w, "cboJenis")->currentText().left(1), QStringLiteral("2"));
            QCOMPARE(box(w, "txtJumlah")->text(), QStringLiteral("3"));
            common::ReportList *rights = list(*w);
            // The first rights row is drawn bold.
            QVERIFY(rights->reportModel()
                        ->data(rights->model()->index(0, admin::RightsList::Kode), Qt::FontRole)
                        .value<QFont>()
                        .bold());
            QCOMPARE(treeTexts(tree(*w), true),
                     QStringList({"01.SISTEM", "0101.GANTI PASSWORD", "02.CAFE"}));
            check(tree(*w), {"0120.BARU"});
            box(w, "txtKet")->setText("Kasir baru");
            click(w, "cmdSimpan");
        });
        QCOMPARE(messages.lastText(), QStringLiteral("Data telah disimpan"));
        // Ordered by menu_id, mn0120 comes right after mn0101: rows are written in tree order, so
        // the new entry sits under 01.SISTEM.
        QCOMPARE(column("SELECT menu_kode FROM kode_menu WHERE menu_set = '1' ORDER BY menu_id"),
                 QStringList({"mn01", "mn0101", "mn0120", "mn02"}));
        QCOMPARE(count("SELECT COUNT(*) FROM kode_menu WHERE menu_kode = 'mn0119'"), 0);
        const QStringList newIds = column("SELECT menu_id FROM kode_menu ORDER BY menu_id");
        // Every new id is above the old ids, so the edit deleted the rights rows and inserted them
        // anew instead of updating them.
        QVERIFY(newIds.first().toInt() > firstIds.last().toInt());
        QCOMPARE(testdb::value("SELECT group_upd_alias FROM data_pengguna_group"),
                 QStringLiteral("tester"));
        QCOMPARE(list(data)->subItem(0, admin::GroupList::JumlahMenu), QStringLiteral("4"));
    }

    // The selected row is read before the root change, so the editor holds values that are now out
    // of date.
    void groupEditChangedElsewhereIsRefused() {
        addGroup(1);
        MessageRecorder messages;
        frmSetupGroup w;
        w.view = QStringLiteral("edit");
        w.selected = rowWithKey(admin::GroupList::rows(), "1");
        w.show();
        // Changes the stored row from outside after the editor has loaded it.
        testdb::rootExec("UPDATE data_pengguna_group SET group_nama = 'LAIN'");
        box(w, "txtKet")->setText("mine");
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{kChangedElsewhere});
        // After refusing, the editor reloads and shows the stored name; the description and rights
        // are not written.
        QCOMPARE(box(w, "txtNama")->text(), QStringLiteral("LAIN"));
        QCOMPARE(testdb::value("SELECT group_keterangan FROM data_pengguna_group"),
                 QStringLiteral("ket"));
        QCOMPARE(count("SELECT COUNT(*) FROM kode_menu"), 0);
    }

    // A group whose row cannot be read says so, and its editor does not save: there is nothing
    // to tell another workstation's change from.
    void groupThatCannotBeLoadedDoesNotSave() {
        // The selected row is read while the table is intact; only the editor's own load runs
        // against the renamed column.
        addGroup(1);
        MessageRecorder messages;
        frmSetupGroup w;
        w.view = QStringLiteral("edit");
        w.selected = rowWithKey(admin::GroupList::rows(), "1");
        // The column is renamed back as soon as show() returns, so the later save would work
        // against the table. The refusal therefore comes from the failed load alone.
        testdb::rootExec("ALTER TABLE data_pengguna_group RENAME COLUMN group_upd_date TO x_upd");
        {
            const auto restore = qScopeGuard([] {
                testdb::rootExec(
                    "ALTER TABLE data_pengguna_group RENAME COLUMN x_upd TO group_upd_date");
            });
            w.show();
        }
        QCOMPARE(messages.texts(), QStringList{db::kConnectionMessage});
        box(w, "txtNama")->setText("BARU");
        click(w, "cmdSimpan");
        // The save gives a second connection message, the window stays open, and the stored row
        // keeps its name and empty update alias.
        QCOMPARE(messages.texts(), (QStringList{db::kConnectionMessage, db::kConnectionMessage}));
        QVERIFY(w.isVisible());
        QCOMPARE(
            testdb::rows("SELECT group_nama, group_upd_alias IS NULL FROM data_pengguna_group"),
            (QList<QStringList>{{"KASIR", "1"}}));
        QCOMPARE(count("SELECT COUNT(*) FROM kode_menu"), 0);
    }

    // A failing rights row leaves no group behind.
    void groupAndRightsAreOneWrite() {
        // The trigger rejects only the mn0201 rights row, which comes after the group row and
        // earlier rights rows in the same write.
        testdb::rootExec("CREATE TRIGGER tst_fail_right BEFORE INSERT ON kode_menu FOR EACH ROW "
                         "IF NEW.menu_kode = 'mn0201' THEN SIGNAL SQLSTATE '45000' "
                         "SET MESSAGE_TEXT = 'ditolak'; END IF");
        const auto drop =
            qScopeGuard([] { testdb::rootExec("DROP TRIGGER IF EXISTS tst_fail_right"); });
        MessageRecorder messages;
        frmSetupGroup w;
        w.view = QStringLiteral("tambah");
        w.show();
        enterGroup(w, "G", "1", "K");
        click(w, "cmdSimpan");
        // The server's MESSAGE_TEXT follows the failure text on a new line. No group and no rights
        // row remain, so the group and all its rights are one transaction.
        QCOMPARE(messages.texts(), QStringList{"Data gagal disimpan!\nditolak"});
        QCOMPARE(count("SELECT COUNT(*) FROM data_pengguna_group"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM kode_menu"), 0);
    }

    void catalogueOf500BuildsAndSavesFast() {
        testdb::truncate({"data_menu_master"});
        QStringList rows;
        // Codes above mn19 would not shorten to a node; ten menus of fifty entries.
        for (int top = 1; top <= 10; ++top) {
            // Zero-padded to two digits: top 3 becomes "03", and sub 7 under it makes "0307", so
            // the code is mn0307.
            const QString t = QStringLiteral("%1").arg(top, 2, 10, QLatin1Char('0'));
            rows << QStringLiteral("('mn%1', '%1.MENU %1', 1)").arg(t);
            for (int sub = 1; sub <= 49; ++sub) {
                const QString s = t + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0'));
                rows << QStringLiteral("('mn%1', '%1.ENTRI %1', 1)").arg(s);
            }
        }
        testdb::rootExec("INSERT INTO data_menu_master VALUES " + rows.join(','));
        QCOMPARE(rows.size(), 500);
        MessageRecorder messages;
        QElapsedTimer timer;
        timer.start();
        frmSetupGroup w;
        w.view = QStringLiteral("tambah");
        w.show();
        const qint64 built = timer.elapsed();
        enterGroup(w, "G", "1", "K");
        // Checks all 500 entries, so the save writes 500 set rows; building the tree and saving
        // must take under a second together.
        click(w, "cmdCekAll");
        timer.restart();
        click(w, "cmdSimpan");
        const qint64 saved = timer.elapsed();
        qInfo("500 catalogue entries: tree built in %lld ms, saved in %lld ms", built, saved);
        QCOMPARE(count("SELECT COUNT(*) FROM kode_menu WHERE menu_set = '1'"), 500);
        QVERIFY(built + saved < 1000);
    }

    // ---- users ----

    void userNumbering_data() {
        // An empty expected value means the save is refused.
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("first user") << QStringList{} << "001";
        // The next number is the highest stored one plus one, padded to three digits: 009 gives
        // 010.
        QTest::newRow("after 009") << QStringList{"009"} << "010";
        // At 999 there is no next number. The refusal message names 999 and only the seeded user
        // remains.
        QTest::newRow("full at 999") << QStringList{"999"} << "";
    }

    void userNumbering() {
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        for (const QString &id : stored)
            addUser(id, "u" + id);
        addGroup(1);
        MessageRecorder messages;
        frmSetupPengguna w;
        w.view = QStringLiteral("tambah");
        w.show();
        enter(w, kUser);
        click(w, "cmdSimpan");
        // Exactly one message per save, whether it succeeds or is refused.
        QCOMPARE(messages.entries.size(), 1);
        if (expected.isEmpty()) {
            QVERIFY(messages.lastText().contains("999"));
            QCOMPARE(count("SELECT COUNT(*) FROM data_pengguna_alias"), 1);
            return;
        }
        QCOMPARE(messages.lastText(), QStringLiteral("Data telah disimpan"));
        // The saved editor shows its new number.
        QCOMPARE(labelText(w, "lblKode"), expected);
        // Expiry three months after the server's date; the password stored as its digest.
        QCOMPARE(count("SELECT COUNT(*) FROM data_pengguna_alias WHERE user_id = ? AND "
                       "user_alias = 'budi' AND user_pwd = MD5('Rah4sia') AND user_group = 1 AND "
                       "user_jenis = '2' AND user_exp_date = CURDATE() + INTERVAL 3 MONTH AND "
                       "user_reg_alias = 'tester' AND user_reg_ip = '10.0.0.9'",
                       {expected}),
                 1);
    }

    // Each row clears the field under test and the one after it. The message must name the earlier
    // field, which proves the checks run in order and stop at the first empty one.
    void userChecksInOrder_data() {
        QTest::addColumn<UserEntry>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Copies kUser and applies one change, so every row differs from the valid entry only
        // where it says.
        auto with = [](auto change) {
            UserEntry e = kUser;
            change(e);
            return e;
        };
        QTest::newRow("login") << with([](UserEntry &e) {
            e.user.clear();
            e.nama.clear();
        }) << "User Login belum diisi!"
                               << "txtUser";
        QTest::newRow("name") << with([](UserEntry &e) {
            e.nama.clear();
            e.level.clear();
        }) << "Nama lengkap belum diisi!"
                              << "txtNama";
        QTest::newRow("level") << with([](UserEntry &e) {
            e.level.clear();
            e.jenis.clear();
        }) << "Level menu belum diisi!"
                               << "cboLevel";
        QTest::newRow("kind") << with([](UserEntry &e) {
            e.jenis.clear();
            e.status.clear();
        }) << "Level user belum diisi!"
                              << "cboUser";
        QTest::newRow("status") << with([](UserEntry &e) {
            e.status.clear();
            e.password.clear();
        }) << "Status belum diisi!"
                                << "cboStatus";
        QTest::newRow("password") << with([](UserEntry &e) { e.password.clear(); })
                                  << "Password Login belum diisi!"
                                  << "txtPassword";
        // Differs from the password only in the case of one letter, so the confirmation is
        // compared case-sensitively.
        QTest::newRow("confirmation case") << with([](UserEntry &e) { e.password2 = "rah4sia"; })
                                           << "Password konfirmasi tidak sesuai!"
                                           << "txtPassword2";
    }

    void userChecksInOrder() {
        QFETCH(UserEntry, entry);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        addGroup(1);
        MessageRecorder messages;
        frmSetupPengguna w;
        w.view = QStringLiteral("tambah");
        w.show();
        enter(w, entry);
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Exclamation);
        QCOMPARE(w.focusWidget()->objectName(), focus);
        QCOMPARE(count("SELECT COUNT(*) FROM data_pengguna_alias"), 0);
    }

    // The login name budi is already taken by user 001.
    void duplicateLoginNameIsRefused() {
        addGroup(1);
        addUser("001", "budi");
        MessageRecorder messages;
        frmSetupPengguna w;
        w.view = QStringLiteral("tambah");
        w.show();
        enter(w, kUser);
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{"User sudah terdaftar!"});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Exclamation);
        // Refused before numbering: focus is back on the login box, no number is shown, and only
        // 001 is stored.
        QCOMPARE(w.focusWidget(), box(w, "txtUser"));
        QCOMPARE(labelText(w, "lblKode"), QString());
        QCOMPARE(column("SELECT user_id FROM data_pengguna_alias"), QStringList{"001"});
    }

    // A link that breaks before the COMMIT fails the save without storing anything; the
    // connection is opened anew, so the next save records the user once.
    void brokenLinkFailsAndTheNextSaveStores() {
        addGroup(1);
        // The server's id of the session connection, so the root connection can kill exactly that
        // link.
        const QString id = testdb::value("SELECT CONNECTION_ID()", {}, db::sessionConnection());
        MessageRecorder messages;
        frmSetupPengguna w;
        w.view = QStringLiteral("tambah");
        w.show();
        enter(w, kUser);
        // Kills the session from the server side before the save, so the save's first statement
        // meets a dead connection.
        testdb::rootExec("KILL " + id);
        click(w, "cmdSimpan");
        // The failed save shows the connection message, shows no number and stores nothing.
        QCOMPARE(messages.texts(), QStringList{"Data gagal disimpan!\n" + db::kConnectionMessage});
        QCOMPARE(labelText(w, "lblKode"), QString());
        QCOMPARE(count("SELECT COUNT(*) FROM data_pengguna_alias"), 0);
        // The second click reconnects and stores the user as 001: the failed attempt used no
        // number.
        click(w, "cmdSimpan");
        QCOMPARE(messages.lastText(), QStringLiteral("Data telah disimpan"));
        QCOMPARE(column("SELECT user_id FROM data_pengguna_alias"), QStringList{"001"});
    }

    // An edit changes what the window lets it change and leaves login, password and expiry.
    void editKeepsLoginPasswordAndExpiry() {
        // Two groups, so the level can move from 1 to 2; budi is user 002, with password 'lama'.
        addGroup(1);
        addGroup(2);
        addUser("001", "admin");
        addUser("002", "budi", "lama");
        MessageRecorder messages;
        frmData data;
        data.view = QStringLiteral("Pengguna");
        data.show();
        selectKey(data, "002");
        withEditor(data, "cmdFilter", [&](QDialog *w) {
            // In edit mode the login name is read-only and both password boxes are disabled.
            QVERIFY(box(w, "txtUser")->isReadOnly());
            QVERIFY(!box(w, "txtPassword")->isEnabled() && !box(w, "txtPassword2")->isEnabled());
            QCOMPARE(labelText(*w, "lblKode"), QStringLiteral("002"));
            QCOMPARE(box(w, "txtUser")->text(), QStringLiteral("budi"));
            QCOMPARE(box(w, "txtKeterangan")->text(), QStringLiteral("ket"));
            QCOMPARE(box(w, "txtKdUser")->text(), QStringLiteral("1"));
            QVERIFY(!box(w, "txtExpired")->text().isEmpty());
            // addUser set no update date, so the box is empty.
            QVERIFY(box(w, "txtUpdDate")->text().isEmpty());
            box(w, "txtNama")->setText("Budi Baru");
            box(w, "txtKdLevel")->setText("2");
            click(w, "cmdSimpan");
        });
        QCOMPARE(messages.texts(), QStringList{"Data telah disimpan"});
        // Name and group changed; login, password digest and expiry as seeded; update alias from
        // the current user.
        QCOMPARE(count("SELECT COUNT(*) FROM data_pengguna_alias WHERE user_id = '002' AND "
                       "user_nama = 'Budi Baru' AND user_group = 2 AND user_alias = 'budi' AND "
                       "user_pwd = MD5('lama') AND user_exp_date = '2030-01-31' AND "
                       "user_upd_alias = 'tester'"),
                 1);
        // The browser refreshed after the save: budi is row 1, after admin.
        QCOMPARE(list(data)->subItem(1, admin::UserList::Nama), QStringLiteral("Budi Baru"));
    }

    // The stored status changes from outside after the editor has loaded it.
    void userEditChangedElsewhereIsRefused() {
        addGroup(1);
        addUser("001", "budi");
        MessageRecorder messages;
        frmSetupPengguna w;
        w.view = QStringLiteral("edit");
        w.selected = rowWithKey(admin::UserList::rows(), "001");
        w.show();
        testdb::rootExec("UPDATE data_pengguna_alias SET user_status = '2'");
        box(w, "txtNama")->setText("Mine");
        click(w, "cmdSimpan");
        // Refused; the editor reloads the stored status 2, and the name typed is not written.
        QCOMPARE(messages.texts(), QStringList{kChangedElsewhere});
        QCOMPARE(box(w, "txtKdStatus")->text(), QStringLiteral("2"));
        QCOMPARE(testdb::value("SELECT user_nama FROM data_pengguna_alias"),
                 QStringLiteral("Nama"));
    }

    // Both users start with 'lama', so the reset must hit exactly one of them.
    void resetNeedsASavedUserAndFindsTheLoginName() {
        addUser("001", "budi", "lama");
        addUser("002", "sari", "lama");
        MessageRecorder messages;
        {
            frmSetupPengguna w;
            w.view = QStringLiteral("tambah");
            w.show();
            box(w, "txtUser")->setText("budi");
            click(w, "cmdReset");
        }
        QCOMPARE(messages.texts(), QStringList{"Simpan Data terlebih dahulu!"});
        QCOMPARE(count("SELECT COUNT(*) FROM data_pengguna_alias WHERE user_pwd = MD5('lama')"), 2);
        messages.clear();
        // The number does not decide: the login name does.
        QStringList selected = rowWithKey(admin::UserList::rows(), "002");
        // List columns are numbered from 1, so column User sits at index User - 1 of the row.
        selected[admin::UserList::User - 1] = QStringLiteral("budi");
        frmSetupPengguna w;
        w.view = QStringLiteral("edit");
        w.selected = selected;
        w.show();
        click(w, "cmdReset");
        // budi, user 001, gets the default password, which the message names. Sari is untouched,
        // the expiry stays, and no log_password row is written.
        QCOMPARE(messages.texts(), QStringList{"User telah di reset, password default 739164"});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Information);
        QCOMPARE(
            column("SELECT user_alias FROM data_pengguna_alias WHERE user_pwd = MD5('739164')"),
            QStringList{"budi"});
        QCOMPARE(
            testdb::value("SELECT user_exp_date FROM data_pengguna_alias WHERE user_id = '001'"),
            QStringLiteral("2030-01-31"));
        QCOMPARE(count("SELECT COUNT(*) FROM log_password"), 0);
    }

    // ---- password change ----

    void passwordChecksInOrder_data() {
        // Texts for the old, new and confirmation boxes.
        QTest::addColumn<QStringList>("boxes"); // old, new, confirmation
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("old") << QStringList{"", "", ""} << "Password lama belum diisi!"
                             << "txtPasswordLama";
        QTest::newRow("new") << QStringList{"a", "", ""} << "Password baru belum diisi!"
                             << "txtPasswordBaru";
        QTest::newRow("confirmation")
            << QStringList{"a", "b", ""} << "Password konfirmasi belum diisi!"
            << "txtKonfirmasi";
        // The old password "a" is wrong, yet the message is about the confirmation: the case
        // comparison runs before the old password is checked on the server.
        QTest::newRow("case differs") << QStringList{"a", "Baru", "baru"}
                                      << "Password konfirmasi tidak sama dengan password baru!"
                                      << "txtKonfirmasi";
        // The wrong old password is only found on the server; this row gives no focus to check.
        QTest::newRow("wrong old")
            << QStringList{"salah", "baru", "baru"} << "Password lama tidak sesuai!"
            << "";
    }

    // The changed user must be the current one, so the alias is set to budi and restored by the
    // guard when the test ends.
    void passwordChecksInOrder() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        addUser("001", "budi", "lama");
        core::CurrentUser().alias = QStringLiteral("budi");
        const auto restore = qScopeGuard([] { core::CurrentUser().alias = "tester"; });
        MessageRecorder messages;
        EndRecorder end;
        frmGantiPassword w;
        w.show();
        box(w, "txtPasswordLama")->setText(boxes[0]);
        box(w, "txtPasswordBaru")->setText(boxes[1]);
        box(w, "txtKonfirmasi")->setText(boxes[2]);
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Exclamation);
        if (!focus.isEmpty())
            QCOMPARE(w.focusWidget()->objectName(), focus);
        // After any refusal the old password stays in its box, the program keeps running, and no
        // log row is written.
        QCOMPARE(box(w, "txtPasswordLama")->text(), boxes[0]);
        QCOMPARE(end.calls, 0);
        QCOMPARE(count("SELECT COUNT(*) FROM log_password"), 0);
    }

    void passwordChangeIsLoggedAndEndsTheProgram_data() {
        QTest::addColumn<QString>("newPassword");
        // The new password contains a quote; the digest check shows it is stored as typed.
        QTest::newRow("new") << "Baru'1";
        // Reusing the old password is accepted.
        QTest::newRow("same as old") << "lama";
    }

    void passwordChangeIsLoggedAndEndsTheProgram() {
        QFETCH(QString, newPassword);
        addUser("001", "budi", "lama");
        addUser("002", "sari", "lama");
        core::CurrentUser().alias = QStringLiteral("budi");
        const auto restore = qScopeGuard([] { core::CurrentUser().alias = "tester"; });
        MessageRecorder messages;
        EndRecorder end;
        frmGantiPassword w;
        w.show();
        box(w, "txtPasswordLama")->setText("lama");
        box(w, "txtPasswordBaru")->setText(newPassword);
        box(w, "txtKonfirmasi")->setText(newPassword);
        click(w, "cmdSimpan");
        QCOMPARE(messages.texts(),
                 QStringList{"Password berhasil diganti, silahkan login kembali!"});
        QCOMPARE(messages.entries.first().icon, msg::Icon::Information);
        // A successful change ends the program once, after the information message.
        QCOMPARE(end.calls, 1);
        // Only budi gets the new digest; with "lama" both users match, since sari never changed.
        QCOMPARE(column("SELECT user_alias FROM data_pengguna_alias WHERE user_pwd = MD5(?)",
                        {newPassword}),
                 newPassword == "lama" ? QStringList({"budi", "sari"}) : QStringList{"budi"});
        // One log row holds budi, the program's version text and the server's date.
        QCOMPARE(column("SELECT CONCAT(log_user, ' ', log_version, ' ', log_date = CURDATE()) "
                        "FROM log_password"),
                 QStringList{"budi " + core::versionText() + " 1"});
        QCOMPARE(
            testdb::value("SELECT user_exp_date FROM data_pengguna_alias WHERE user_id = '001'"),
            QStringLiteral("2030-01-31"));
    }

    // The trigger rejects every insert into log_password, the last step of the change.
    void failedLogInsertKeepsTheOldPassword() {
        addUser("001", "budi", "lama");
        testdb::rootExec("CREATE TRIGGER tst_fail_log BEFORE INSERT ON log_password FOR EACH ROW "
                         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'log ditolak'");
        const auto drop =
            qScopeGuard([] { testdb::rootExec("DROP TRIGGER IF EXISTS tst_fail_log"); });
        core::CurrentUser().alias = QStringLiteral("budi");
        const auto restore = qScopeGuard([] { core::CurrentUser().alias = "tester"; });
        MessageRecorder messages;
        EndRecorder end;
        frmGantiPassword w;
        w.show();
        box(w, "txtPasswordLama")->setText("lama");
        box(w, "txtPasswordBaru")->setText("baru");
        box(w, "txtKonfirmasi")->setText("baru");
        click(w, "cmdSimpan");
        // The server's text follows the failure message. The program does not end, and the old
        // digest is still stored, so the password update and the log row are one transaction.
        QCOMPARE(messages.texts(), QStringList{"Data gagal disimpan!\nlog ditolak"});
        QCOMPARE(end.calls, 0);
        QCOMPARE(count("SELECT COUNT(*) FROM data_pengguna_alias WHERE user_pwd = MD5('lama')"), 1);
    }

    // ---- lost replies ----

    // Every save of these windows whose COMMIT reply is lost on the way back: the server
    // stored it, the program finds that out on a fresh connection, says it is saved, and the
    // write is there once.
    void lostCommitReplyIsOneStoredWrite_data() {
        // write names the save to run, message the one message expected, stored a query whose
        // single result is compared with expected.
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // what the tables hold afterwards, as one text
        QTest::addColumn<QString>("expected");
        // Number of groups / largest name / number of rights rows / number of set rights.
        // "1/BARU/6/1" is one group named BARU, with six rights rows for the six active entries,
        // one of them checked.
        const QString groups = QStringLiteral(
            "SELECT CONCAT(COUNT(*), '/', MAX(group_nama), '/', "
            "(SELECT COUNT(*) FROM kode_menu), '/', (SELECT SUM(menu_set) FROM kode_menu)) "
            "FROM data_pengguna_group");
        const QString users = QStringLiteral(
            "SELECT CONCAT(COUNT(*), '/', MAX(user_nama), '/', SUM(user_pwd = MD5(?))) "
            "FROM data_pengguna_alias");
        QTest::newRow("new group") << "new group"
                                   << "Data telah disimpan" << groups << "1/BARU/6/1";
        QTest::newRow("changed group") << "changed group"
                                       << "Data telah disimpan" << groups << "1/BARU/6/1";
        QTest::newRow("new user") << "new user"
                                  << "Data telah disimpan" << users << "1/Budi Santoso/1";
        // Editing leaves the seeded 'lama', so no row matches kUser's password: 0.
        QTest::newRow("changed user") << "changed user"
                                      << "Data telah disimpan" << users << "1/Budi Baru/0";
        QTest::newRow("password reset")
            << "password reset"
            << "User telah di reset, password default 739164" << users << "1/Nama/1";
        // One user with the new password and one log row, so the change and its log were stored
        // once.
        QTest::newRow("password change")
            << "password change"
            << "Password berhasil diganti, silahkan login kembali!"
            << QStringLiteral("SELECT CONCAT(SUM(user_pwd = MD5(?)), '/', "
                              "(SELECT COUNT(*) FROM log_password)) FROM data_pengguna_alias")
            << "1/1";
    }

    void lostCommitReplyIsOneStoredWrite() {
        QFETCH(QString, write);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // Group 1 exists for the user rows and for the changed-group save. The new-group row
        // empties the table so that the new group is the only one.
        addGroup(1, "LAMA");
        QString password = kUser.password;
        if (write == "new group")
            testdb::truncate({"data_pengguna_group"});
        // These three saves work on an existing user budi with password 'lama'.
        if (write == "changed user" || write == "password reset" || write == "password change")
            addUser("001", "budi", "lama");
        // The password change acts on the current user, so budi for that row only.
        core::CurrentUser().alias = write == "password change" ? "budi" : "tester";
        const auto restore = qScopeGuard([] { core::CurrentUser().alias = "tester"; });

        // The relay forwards to the test server and is built with LossyRelay::isCommit. The
        // session then reconnects through its port, so every statement of the save passes through
        // it.
        relay_ = std::make_unique<LossyRelay>(testdb::port(), &LossyRelay::isCommit, true);
        db::setServer(QStringLiteral("127.0.0.1"), QString::number(relay_->port()));
        QVERIFY(db::OpenSessionConnection());
        MessageRecorder messages;
        EndRecorder end;

        // One save per data row. The lambdas build their windows on the stack, so each is
        // destroyed before the checks run.
        const std::map<QString, std::function<void()>> saves = {
            {"new group",
             [] {
                 frmSetupGroup w;
                 w.view = QStringLiteral("tambah");
                 w.show();
                 enterGroup(w, "BARU", "1", "K");
                 check(tree(w), {"0101.GANTI PASSWORD"});
                 click(w, "cmdSimpan");
             }},
            {"changed group",
             [] {
                 frmSetupGroup w;
                 w.view = QStringLiteral("edit");
                 w.selected = rowWithKey(admin::GroupList::rows(), "1");
                 w.show();
                 box(w, "txtNama")->setText("BARU");
                 check(tree(w), {"0101.GANTI PASSWORD"});
                 click(w, "cmdSimpan");
             }},
            {"new user",
             [] {
                 frmSetupPengguna w;
                 w.view = QStringLiteral("tambah");
                 w.show();
                 enter(w, kUser);
                 click(w, "cmdSimpan");
             }},
            {"changed user",
             [] {
                 frmSetupPengguna w;
                 w.view = QStringLiteral("edit");
                 w.selected = rowWithKey(admin::UserList::rows(), "001");
                 w.show();
                 box(w, "txtNama")->setText("Budi Baru");
                 click(w, "cmdSimpan");
             }},
            {"password reset",
             [&password] {
                 password = admin::kDefaultPassword;
                 frmSetupPengguna w;
                 w.view = QStringLiteral("edit");
                 w.selected = rowWithKey(admin::UserList::rows(), "001");
                 w.show();
                 click(w, "cmdReset");
             }},
            {"password change",
             [&password] {
                 password = QStringLiteral("baru");
                 frmGantiPassword w;
                 w.show();
                 box(w, "txtPasswordLama")->setText("lama");
                 box(w, "txtPasswordBaru")->setText(password);
                 box(w, "txtKonfirmasi")->setText(password);
                 click(w, "cmdSimpan");
             }},
        };
        // at() throws for a name missing from the map, so a misspelt data row cannot pass
        // silently.
        saves.at(write)();

        // Confirms the relay actually cut a reply, so the test does not pass on a commit whose
        // reply arrived.
        QVERIFY(relay_->cutDone());
        // Exactly the success message: the lost reply was resolved as stored, not reported as a
        // failure.
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(end.calls, write == "password change" ? 1 : 0);
        // The password is bound only when the query has a placeholder, as the groups query has
        // none.
        QCOMPARE(
            testdb::value(stored, stored.contains('?') ? QVariantList{password} : QVariantList{}),
            expected);
    }
};

// Creates the QApplication that the widgets need and runs every private slot as a test.
QTEST_MAIN(TestAdmin)
#include "tst_admin.moc"
