// The keyboard and closing behaviour that every working window shares: the Tab chain follows
// what the user sees, Esc closes from wherever the focus is, and an editor asks before a close
// loses typed changes.
#include "admin/frmData.h"
#include "admin/frmGantiPassword.h"
#include "admin/frmSetupGroup.h"
#include "admin/frmSetupPengguna.h"
#include "admin/lists.h"
#include "app/frmLogin.h"
#include "catalogue/frmSetupBarang.h"
#include "catalogue/frmSetupWaktu.h"
#include "common/reportlist.h"
#include "core/session.h"
#include "sales/frmCafeTransUmum.h"
#include "sales/frmCafeTransUmumList.h"
#include "support/testdb.h"
#include "support/testwidgets.h"
#include "transfers/frmInfo.h"
#include "transfers/frmMadamatPilih.h"
#include "transfers/frmMadamatTrans.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QString kUnsavedQuestion = QStringLiteral("Data belum disimpan. Tutup jendela?");

// Code lists, a slot, a menu item, a group with its member, a small menu catalogue, and the
// institution's account with 100,000 and one account to transfer to.
void seed() {
    testdb::truncate({"data_barang", "set_waktu", "kode_komponen", "data_pengguna_group",
                      "data_pengguna_alias", "kode_menu", "data_menu_master",
                      "data_transaksi_madamat", "`cashless-adm`.data_nasabah",
                      "`cashless-adm`.data_tabungan", "`cashless-adm`.data_tabungan_trans",
                      "`cashless-adm`.data_madamat_master"});
    testdb::rootScript(
        "INSERT INTO kode_komponen (combo_komponen, combo_kode, combo_text) VALUES "
        "('01', '1', 'ADMINISTRATOR'), ('02', '1', 'Aktif'), ('03', '1', 'FULL AKSES');\n"
        "INSERT INTO set_waktu (waktu_id, waktu_nama) VALUES (1, 'Pagi');\n"
        "INSERT INTO data_pengguna_group VALUES (1, 'ADMIN', '1', '', 'ket', NOW(), '', 'seed', "
        "NULL, NULL, NULL);\n"
        "INSERT INTO data_pengguna_alias (user_id, user_alias, user_nama, user_group, "
        "user_jenis, user_status, user_keterangan, user_pwd, user_exp_date) VALUES "
        "('001', 'budi', 'Budi', 1, '1', '1', 'ket', MD5('rahasia'), '2030-01-31');\n"
        "INSERT INTO data_menu_master (menu_kode, menu_label, menu_status) VALUES "
        "('mn01', '01.SISTEM', 1), ('mn0101', '0101.GANTI PASSWORD', 1);\n"
        "INSERT INTO `cashless-adm`.data_nasabah (nasabah_id, nasabah_nama) VALUES "
        "('N0', 'YAYASAN SINDARA'), ('N1', 'Siti Aminah');\n"
        "INSERT INTO `cashless-adm`.data_tabungan (tab_rekening, tab_nasabah, tab_saldo) VALUES "
        "('LMB001', 'N0', 0), ('R001', 'N1', 0);\n"
        "INSERT INTO `cashless-adm`.data_madamat_master (madamat_kode, madamat_rekening) "
        "VALUES ('M1', 'R001');\n"
        "INSERT INTO `cashless-adm`.data_tabungan_trans (trans_id, trans_tanggal, "
        "trans_rekening, trans_jumlah_masuk) VALUES "
        "('INIT1', CURDATE() - INTERVAL 1 DAY, 'LMB001', 100000.00);\n"
        "INSERT INTO data_barang SET barang_kode = '001', barang_nama = 'Nasi', "
        "barang_harga_pokok = 10000, barang_harga_jual = 12000, barang_stok_harian = 10, "
        "barang_waktu = 1, barang_status = '1', barang_reg_date = NOW()");
    core::settings().noRekening = QStringLiteral("LMB001");
    core::settings().channel = QStringLiteral("CH1");
    core::settings().lembagaTransId = QStringLiteral("ABC");
}

// The row of a list whose key (position 1) is key.
QStringList rowWithKey(const db::Fill &fill, const QString &key) {
    for (const QStringList &row : fill.rows)
        if (admin::cell(row, 1) == key)
            return row;
    return {};
}

void showActive(QWidget *w) {
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The control that holds the focus, named as the form names it (a drop-down's or a date
// picker's inner parts count as the control itself).
QString focusName(QWidget *window) {
    for (QWidget *w = QApplication::focusWidget(); w && w != window; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    return QStringLiteral("(none)");
}

// The controls that Tab visits, from first to first again, pressing the key as a user does.
// A date picker moves through its day, month and year on Tab: one stop all the same.
QStringList tabChain(QWidget *window, QWidget *first, int limit) {
    first->setFocus(Qt::TabFocusReason);
    QStringList chain{focusName(window)};
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = focusName(window);
        if (name == chain.constFirst())
            break;
        if (name != chain.constLast())
            chain << name;
    }
    return chain;
}

// The window's entries as a user sees them: every line edit's text and every tree's marks.
QStringList entries(QWidget *w) {
    QStringList out;
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        out << e->objectName() + QLatin1Char('=') + e->text();
    for (QTreeWidget *t : w->findChildren<QTreeWidget *>())
        for (QTreeWidgetItemIterator it(t); *it; ++it)
            out << QString::number((*it)->checkState(0));
    return out;
}

void typeInto(QWidget *w, const char *name, const QString &text) {
    QLineEdit *e = box(w, name);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

// Picks the account transfers may go to, in the picker as a user does.
void pickAccount(QDialog *w) {
    onNextModal([](QDialog *picker) {
        child<common::ReportList>(picker, "ListView1")->selectRow(0);
        click(picker, "cmdValidasi");
    });
    click(w, "cmdCari");
}

// The three ways out of a window.
enum class Way { Esc, Keluar, CloseBox };

void closeBy(QDialog *w, Way way) {
    switch (way) {
    case Way::Esc:
        QApplication::setActiveWindow(w);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                        Qt::Key_Escape);
        break;
    case Way::Keluar:
        click(w, "cmdKeluar");
        break;
    case Way::CloseBox: {
        // What the window system sends when its close box is pressed.
        QCloseEvent event;
        QApplication::sendEvent(w->windowHandle(), &event);
        break;
    }
    }
}

enum class State { Unsaved, Saved, Cleared };

// An editor, opened as its opener opens it, and how a user brings it into each state: typed
// and not saved; saved (for the editors that close on saving: a stored record opened and left
// as it is); cleared (BARU, or freshly opened). A state the editor cannot reach is empty.
struct Editor {
    const char *name;
    std::function<std::unique_ptr<QDialog>()> open;
    std::function<void(QDialog *)> unsaved, saved, cleared;
    bool asks = true; // false: a window with nothing to save
};

std::unique_ptr<QDialog> catalogue(const QString &view = {}) {
    auto w = std::make_unique<frmSetupBarang>();
    w->view = view;
    return w;
}

std::unique_ptr<QDialog> groupEditor(bool edit) {
    auto w = std::make_unique<frmSetupGroup>();
    w->view = edit ? QStringLiteral("edit") : QStringLiteral("tambah");
    if (edit)
        w->selected = rowWithKey(admin::GroupList::rows(), QStringLiteral("1"));
    return w;
}

std::unique_ptr<QDialog> userEditor(bool edit) {
    auto w = std::make_unique<frmSetupPengguna>();
    w->view = edit ? QStringLiteral("edit") : QStringLiteral("tambah");
    if (edit)
        w->selected = rowWithKey(admin::UserList::rows(), QStringLiteral("001"));
    return w;
}

void nothing(QDialog *) {}

// Double-clicks the catalogue's item 001 (stock 10) into the entry fields.
void openListedItem(QDialog *w) {
    auto *list = child<common::ReportList>(w, "ListView1");
    int row = 0;
    while (row < list->rowCount() && list->subItem(row, 1) != QLatin1String("001"))
        ++row;
    const QPoint at = list->visualRect(list->model()->index(row, 1)).center();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(box(w, "txtStokHarian")->text(), QStringLiteral("10"));
}

const std::vector<Editor> &editors() {
    static const std::vector<Editor> table = {
        {"catalogue", [] { return catalogue(); },
         [](QDialog *w) { typeInto(w, "txtNama", "Soto"); },
         [](QDialog *w) {
             typeInto(w, "txtNama", "Soto");
             typeInto(w, "txtHargaPokok", "8000");
             typeInto(w, "txtHargaJual", "10000");
             typeInto(w, "txtStokHarian", "20");
             typeInto(w, "txtKdWaktu", "1");
             typeInto(w, "txtKdStatus", "1");
             click(w, "cmdSimpan");
             QCOMPARE(testdb::value("SELECT COUNT(*) FROM data_barang WHERE barang_nama = 'Soto'"),
                      QStringLiteral("1"));
         },
         [](QDialog *w) {
             typeInto(w, "txtNama", "Soto");
             click(w, "cmdBaru");
         }},
        {"catalogue, a listed item",
         [] { return catalogue(); },
         [](QDialog *w) {
             openListedItem(w);
             typeInto(w, "txtStokHarian", "99");
         },
         // Changed and changed back: it holds what was loaded.
         [](QDialog *w) {
             openListedItem(w);
             typeInto(w, "txtStokHarian", "99");
             typeInto(w, "txtStokHarian", "10");
         },
         {}},
        {"catalogue in check mode",
         [] { return catalogue(QStringLiteral("cek")); },
         [](QDialog *w) { typeInto(w, "txtNama", "Soto"); },
         {},
         {},
         false},
        {"time slots", [] { return std::make_unique<frmSetupWaktu>(); },
         [](QDialog *w) { typeInto(w, "txtKeterangan", "Malam"); },
         [](QDialog *w) {
             typeInto(w, "txtKeterangan", "Malam");
             click(w, "cmdSimpan");
             QCOMPARE(testdb::value("SELECT COUNT(*) FROM set_waktu WHERE waktu_nama = 'Malam'"),
                      QStringLiteral("1"));
         },
         [](QDialog *w) {
             typeInto(w, "txtKeterangan", "Malam");
             click(w, "cmdBaru");
         }},
        {"group editor",
         [] { return groupEditor(false); },
         [](QDialog *w) { typeInto(w, "txtNama", "KASIR"); },
         {},
         nothing},
        {"group editor, a right checked",
         [] { return groupEditor(true); },
         [](QDialog *w) {
             QTreeWidgetItem *item = child<QTreeWidget>(w, "treeview1")->topLevelItem(0);
             QVERIFY(item);
             item->setCheckState(0,
                                 item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
         },
         nothing,
         {}},
        {"user editor",
         [] { return userEditor(false); },
         [](QDialog *w) { typeInto(w, "txtNama", "Siti"); },
         {},
         nothing},
        {"user editor, editing",
         [] { return userEditor(true); },
         [](QDialog *w) { typeInto(w, "txtKeterangan", "baru"); },
         nothing,
         {}},
        {"password change",
         [] { return std::make_unique<frmGantiPassword>(); },
         [](QDialog *w) { typeInto(w, "txtPasswordLama", "rahasia"); },
         {},
         nothing},
        {"transfers, an amount", [] { return std::make_unique<frmMadamatTrans>(); },
         [](QDialog *w) { typeInto(w, "txtNominal", "1000"); },
         [](QDialog *w) {
             pickAccount(w);
             typeInto(w, "txtNominal", "1000");
             click(w, "cmdValidasi");
             QCOMPARE(testdb::value("SELECT COUNT(*) FROM data_transaksi_madamat"),
                      QStringLiteral("1"));
         },
         [](QDialog *w) {
             typeInto(w, "txtNominal", "1000");
             click(w, "cmdBaru");
         }},
        {"transfers, an account",
         [] { return std::make_unique<frmMadamatTrans>(); },
         pickAccount,
         {},
         [](QDialog *w) {
             pickAccount(w);
             click(w, "cmdBaru");
         }},
    };
    return table;
}

// A window for the Tab and Esc walk, and the controls Tab visits in order.
struct TabRow {
    const char *name;
    std::function<QWidget *()> open;
    QStringList chain;
};

const std::vector<TabRow> &tabRows() {
    static const std::vector<TabRow> rows = {
        {"login",
         [] {
             auto *w = new frmLogin;
             w->show();
             box(w, "txtKdKoneksi")->setText(QStringLiteral("1")); // LOGIN enabled
             return w;
         },
         {"txtKdKoneksi", "cboKoneksi", "txtUser", "txtPassword", "cmdLogin", "cmdKeluar"}},
        {"data browser, groups",
         [] {
             auto *w = new frmData;
             w->view = QStringLiteral("Group");
             return w;
         },
         {"ListView1", "cmdCetak", "cmdFilter", "cmdKeluar"}},
        {"data browser, login log",
         [] {
             auto *w = new frmData;
             w->view = QStringLiteral("LogLogin");
             return w;
         },
         {"ListView1", "cmdKeluar"}},
        {"group editor",
         [] { return groupEditor(false).release(); },
         {"txtNama", "txtKdJenis", "cboJenis", "txtKet", "ListView1", "treeview1", "cmdExport",
          "cmdCekAll", "cmdSimpan", "cmdKeluar"}},
        {"user editor, new",
         [] { return userEditor(false).release(); },
         {"txtUser", "txtNama", "txtPassword", "txtPassword2", "txtKdLevel", "cboLevel",
          "txtKdUser", "cboUser", "txtKdStatus", "cboStatus", "txtKeterangan", "cmdReset",
          "cmdSimpan", "cmdKeluar"}},
        {"user editor, editing",
         [] { return userEditor(true).release(); },
         {"txtUser", "txtNama", "txtKdLevel", "cboLevel", "txtKdUser", "cboUser", "txtKdStatus",
          "cboStatus", "txtKeterangan", "cmdReset", "cmdSimpan", "cmdKeluar"}},
        {"password change",
         [] { return new frmGantiPassword; },
         {"txtPasswordLama", "txtPasswordBaru", "txtKonfirmasi", "cmdSimpan", "cmdKeluar"}},
        {"catalogue",
         [] { return catalogue().release(); },
         {"txtNama", "txtHargaPokok", "txtHargaJual", "txtStokHarian", "txtKdWaktu", "cboWaktu",
          "txtKdStatus", "cboStatus", "cmdSimpan", "cmdBaru", "cmdExport", "cmdKeluar",
          "ListView1"}},
        {"catalogue in check mode",
         [] { return catalogue(QStringLiteral("cek")).release(); },
         {"txtNama", "txtHargaPokok", "txtHargaJual", "txtStokHarian", "txtKdWaktu", "cboWaktu",
          "txtKdStatus", "cboStatus", "cmdExport", "cmdKeluar", "ListView1"}},
        {"time slots",
         [] { return new frmSetupWaktu; },
         {"txtKeterangan", "cmdSimpan", "cmdBaru", "cmdKeluar", "ListView1"}},
        {"sale entry",
         [] { return new frmCafeTransUmum; },
         {"txtPembeli", "cboKampus", "cboBarang", "txtJumlah", "cmdInsert", "ListView1", "cmdBayar",
          "Command1", "cmdStok", "dtHistory", "cmdCetak", "ListView2", "cmdKeluar"}},
        {"order lines",
         [] { return new frmCafeTransUmumList; },
         {"txtTransId", "ListView1", "cmdCetak", "cmdKeluar"}},
        {"transfers",
         [] { return new frmMadamatTrans; },
         {"cmdCari", "txtNominal", "cmdBaru", "cmdValidasi", "cmdKeluar", "ListView1"}},
        {"account picker",
         [] { return new frmMadamatPilih; },
         {"ListView1", "cmdValidasi", "cmdKeluar"}},
        {"notice", [] { return new frmInfo; }, {"txtRfid", "cmdKeluar"}},
    };
    return rows;
}

} // namespace

Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(State)

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(testdb::openSession());
        core::CurrentUser().alias = QStringLiteral("tester");
        core::CurrentUser().ipAddress = QStringLiteral("10.0.0.9");
        seed();
    }

    // Tab visits the controls in the order the window shows them, top to bottom and left to
    // right, every control a person can act on once; and Esc closes the working windows from
    // wherever the focus stands.
    void tabFollowsTheEyeAndEscCloses_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(tabRows().size()); ++i)
            QTest::newRow(tabRows()[i].name) << i;
    }

    void tabFollowsTheEyeAndEscCloses() {
        QFETCH(int, index);
        const TabRow &row = tabRows()[index];
        MessageRecorder messages;
        EndRecorder ends;
        QPointer<QWidget> w = row.open();
        auto cleanup = qScopeGuard([&] { delete w.data(); });
        showActive(w);
        QWidget *first = w->findChild<QWidget *>(row.chain.constFirst());
        QVERIFY(first);
        QCOMPARE(tabChain(w, first, int(row.chain.size()) + 10), row.chain);

        if (qobject_cast<frmLogin *>(w.data()))
            return; // Esc there ends the program, as KELUAR does.
        for (const QString &name : row.chain) {
            if (!w->isVisible())
                showActive(w);
            w->findChild<QWidget *>(name)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QVERIFY2(w && !w->isVisible(), qPrintable(QStringLiteral("Esc in ") + name));
        }
        QVERIFY(messages.entries.isEmpty());
        QCOMPARE(ends.calls, 0);
    }

    // Esc, KELUAR and the close box ask before typed changes are lost, and only then; "Tidak"
    // keeps the window with what was typed, "Ya" closes it.
    void closingAsksOnlyForUnsavedChanges_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<State>("state");
        QTest::addColumn<Way>("way");
        const std::pair<State, const char *> states[] = {
            {State::Unsaved, "unsaved"}, {State::Saved, "saved"}, {State::Cleared, "cleared"}};
        const std::pair<Way, const char *> ways[] = {
            {Way::Esc, "Esc"}, {Way::Keluar, "KELUAR"}, {Way::CloseBox, "close box"}};
        for (int i = 0; i < int(editors().size()); ++i) {
            const Editor &e = editors()[i];
            for (const auto &[state, stateName] : states) {
                const auto &reach = state == State::Unsaved ? e.unsaved
                                    : state == State::Saved ? e.saved
                                                            : e.cleared;
                if (!reach)
                    continue;
                for (const auto &[way, wayName] : ways)
                    QTest::addRow("%s, %s, %s", e.name, stateName, wayName) << i << state << way;
            }
        }
    }

    void closingAsksOnlyForUnsavedChanges() {
        QFETCH(int, index);
        QFETCH(State, state);
        QFETCH(Way, way);
        const Editor &e = editors()[index];
        if (state == State::Saved)
            seed(); // the only rows that write
        MessageRecorder messages;
        std::unique_ptr<QDialog> w = e.open();
        showActive(w.get());
        (state == State::Unsaved ? e.unsaved
         : state == State::Saved ? e.saved
                                 : e.cleared)(w.get());
        if (QTest::currentTestFailed())
            return;
        messages.clear();

        const bool asks = state == State::Unsaved && e.asks;
        if (!asks) {
            closeBy(w.get(), way);
            QVERIFY(messages.entries.isEmpty());
            QVERIFY(!w->isVisible());
            return;
        }
        const QStringList typed = entries(w.get());
        messages.answers = {msg::Answer::No};
        closeBy(w.get(), way);
        QCOMPARE(messages.texts(), QStringList{kUnsavedQuestion});
        QCOMPARE(messages.entries[0].icon, msg::Icon::Question);
        QCOMPARE(messages.entries[0].buttons, msg::Buttons::YesNoDefaultNo);
        QCOMPARE(messages.entries[0].title, w->windowTitle());
        QVERIFY(w->isVisible());
        QCOMPARE(entries(w.get()), typed);

        messages.answers = {msg::Answer::Yes};
        closeBy(w.get(), way);
        QCOMPARE(messages.texts(), (QStringList{kUnsavedQuestion, kUnsavedQuestion}));
        QVERIFY(!w->isVisible());
    }

    // The export's progress bar shows in a place of its own: no other control of the
    // catalogue moves or changes size while it shows, under either style the program may
    // run with, at the window's design size and at its smallest.
    void progressBarMovesNothing_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("smallest");
        for (const char *style : {"fusion", "windows"}) {
            QTest::addRow("%s, design size", style) << QString::fromLatin1(style) << false;
            QTest::addRow("%s, smallest", style) << QString::fromLatin1(style) << true;
        }
    }

    void progressBarMovesNothing() {
        QFETCH(QString, style);
        QFETCH(bool, smallest);
        const QString before = QApplication::style()->name();
        QApplication::setStyle(style);
        auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
        frmSetupBarang w;
        showActive(&w);
        if (smallest)
            w.resize(w.minimumSizeHint());
        QApplication::processEvents();
        auto *bar = child<QProgressBar>(w, "pb1");
        QVERIFY(bar->isHidden());
        auto places = [&w, bar] {
            QMap<QString, QRect> out;
            for (QWidget *c : w.findChildren<QWidget *>())
                if (c != bar && c->isVisible() && !c->objectName().isEmpty())
                    out[c->objectName()] = QRect(c->mapTo(&w, QPoint()), c->size());
            return out;
        };
        const QMap<QString, QRect> hidden = places();
        const QSize windowSize = w.size();
        bar->show(); // as the export shows it
        QApplication::processEvents();
        QVERIFY(bar->width() >= 100);
        QCOMPARE(w.size(), windowSize);
        QCOMPARE(places(), hidden);
        bar->hide();
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
