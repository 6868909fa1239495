// The main window, session tracking and settings against the
// fixture's server.
#include "appfixture.h"

#include "admin/frmData.h"
#include "app/frmMain.h"
#include "app/modParameter.h"
#include "app/netidentity.h"
#include "app/sessiontrack.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"
#include "db/reader.h"
#include "db/sql.h"
#include "support/fakeidentity.h"
#include "support/lossyrelay.h"
#include "support/testdb.h"
#include "support/testwidgets.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <thread>

namespace {

// Text the watch is expected to show once when the account's stamp no longer matches this copy's
// session code. It is compared word for word in olderSessionEnds and watchOnHungServer.
const QString kExpired = QStringLiteral("Maaf, sesi user telah habis/digunakan ditempat lain!");

// Clears the whole current user before setting alias and group, so a session code, address or host
// name from an earlier test never carries into the next one.
void loginAs(const QString &alias, int group) {
    core::CurrentUser() = {};
    core::CurrentUser().alias = alias;
    core::CurrentUser().group = group;
}

// Rows in "Key=Value" form for seedSettings. settings_data expects the eleven values in this
// order, which is the same order settingsAsList reads them.
QStringList demoSettings() {
    return {"AppName=APLIKASI CAFE SINDARA",
            "Url=http://127.0.0.1/cafe",
            "Version=1.0.0",
            "Channel=CAFE",
            "NoRekening=1100000001",
            "LembagaNama=PONDOK PESANTREN SINDARA",
            "LembagaAlamat=Karangsela",
            "PinEnable=0",
            "LembagaTransKet=Transfer",
            "LembagaTransID=SDR",
            "LembagaTransMax=5000000"};
}

// Flattens the settings into a fixed order so one QCOMPARE checks all eleven fields. Index 3 is
// the channel, which settings_data relies on when it builds channelB.
QStringList settingsAsList(const core::Settings &s) {
    return {s.appName,        s.url,           s.version,   s.channel,         s.noRekening,
            s.lembagaNama,    s.lembagaAlamat, s.pinEnable, s.lembagaTransKet, s.lembagaTransId,
            s.lembagaTransMax};
}

// The menu bar as lines "Top > caption" ("-" for a separator), in order.
QStringList menuLines(QMenuBar *bar) {
    // Each line is the full path from its top-level caption, for example "Sistem > 0101.Ganti
    // Password". This lets a single list comparison check both the order and the nesting.
    QStringList out;
    // The walk is a std::function rather than a plain lambda because it calls itself for nested
    // submenus. Each level adds its own caption to the path.
    std::function<void(QMenu *, const QString &)> walk = [&](QMenu *menu, const QString &path) {
        for (QAction *a : menu->actions()) {
            // A separator has no text, so "-" marks its place. This keeps the separators that
            // group the Cafe entries visible in the expected lists.
            const QString caption = a->isSeparator() ? QStringLiteral("-") : a->text();
            out << path + QStringLiteral(" > ") + caption;
            if (a->menu())
                walk(a->menu(), path + QStringLiteral(" > ") + caption);
        }
    };
    // Only top-level captions have their '&' removed. Submenu captions are added as they are, so
    // an ampersand in a submenu would appear in the output.
    for (QAction *a : bar->actions()) {
        const QString caption = QString(a->text()).remove(QLatin1Char('&')); // Alt+letter marker
        out << caption;
        if (a->menu())
            walk(a->menu(), caption);
    }
    return out;
}

// The middle of a sub-window's close box, found as the style lays out its title bar.
QPoint closeBoxOf(QMdiSubWindow *frame) {
    // Builds the same title-bar option the style itself would use, so the rectangle found matches
    // where the sub-window really draws its close button.
    QStyleOptionTitleBar opt;
    opt.initFrom(frame);
    opt.subControls = QStyle::SC_All;
    opt.titleBarFlags = frame->windowFlags();
    opt.titleBarState = frame->windowState();
    QStyle *style = frame->style();
    // The title bar is inset by 4 pixels on each side unless the style reports a borderless title
    // bar. Its height is whatever the style gives for PM_TitleBarHeight.
    const int border = style->styleHint(QStyle::SH_TitleBar_NoBorder, &opt, frame) ? 0 : 4;
    opt.rect = QRect(border, border, frame->width() - 2 * border,
                     style->pixelMetric(QStyle::PM_TitleBarHeight, &opt, frame));
    return style->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, frame)
        .center();
}

// Reads one value through testdb::value. The name stresses that the checks go past the program's
// own connections, so they see what the server really stored.
QString rootValue(const QString &sql) {
    return testdb::value(sql);
}

} // namespace

// Qt Test cases for the main window: startup, status panels, menus built from group rights, exit
// paths, session codes and the login log, and the session watch under lost or hung connections.
// init and cleanup give each slot a fresh window, recorders and database state.
class TestMain : public QObject {
    Q_OBJECT

    QPointer<frmMain> main;
    // Messages shown during a test are recorded here. Its answers list, when set, supplies the
    // replies to prompts such as the exit questions. It is created in init and deleted in cleanup.
    MessageRecorder *messages = nullptr;
    // Counts how often the program-end hook ran. Many tests require zero, and the exit paths
    // require exactly one.
    EndRecorder *ends = nullptr;

    // Every window is stored in the QPointer so cleanup can delete it. If a test already deleted
    // the window, as lostLoginReplyIsOneSession does, the pointer is null and cleanup's delete
    // does nothing.
    frmMain *newMain() {
        main = new frmMain;
        return main;
    }

private slots:
    // Runs once: opens the session and seeds the accounts that later tests stamp and log in as.
    void initTestCase() {
        QVERIFY(testdb::openSession());
        appfixture::seedAccounts();
    }

    // Runs before each slot and resets shared state. A test that closed the session connection
    // gets it back here, and every account's user_session is cleared so session numbering starts
    // from no stamps.
    void init() {
        testdb::install();
        if (db::sessionState() != db::StateOpen)
            db::OpenSessionConnection();
        testsupport::installFakeIdentity();
        loginAs(QStringLiteral("admin"), 1);
        // Clears the global settings so values loaded by one test cannot satisfy the checks of the
        // next.
        core::settings() = {};
        testdb::rootExec(QStringLiteral("UPDATE data_pengguna_alias SET user_session = NULL"));
        messages = new MessageRecorder;
        ends = new EndRecorder;
    }

    // Deletes in reverse order of creation and removes the fake identity. The window goes first,
    // so any hook it fires while closing still finds the recorders alive.
    void cleanup() {
        delete main;
        delete ends;
        delete messages;
        app::setNetworkIdentity(nullptr);
    }

    // Full startup path: a single 150 ms startup timer loads settings, logs the login and starts
    // the session watch. None of these steps may show a message or end the program.
    void startupTick() {
        appfixture::seedSettings(demoSettings());
        // The log is emptied so the new login is the only row, and so the session code is the
        // first of the day, ending in 0001.
        testdb::truncate({QStringLiteral("log_login")});
        frmMain *m = newMain();
        QCOMPARE(m->windowTitle(),
                 QStringLiteral("APLIKASI CAFE REALTIME ONLINE Version ") + core::versionText());
        m->setPanelText(2, QStringLiteral("admin"));
        m->show();
        QVERIFY(m->startupTimer()->isActive());
        QCOMPARE(m->startupTimer()->interval(), 150);
        // The watch must already be running when the startup timer stops, with no gap in between.
        QTRY_VERIFY(!m->startupTimer()->isActive() && m->sessionWatch()->isActive());
        QVERIFY(messages->entries.isEmpty());
        QCOMPARE(ends->calls, 0);

        // Settings, panels.
        QCOMPARE(core::settings().channel, QStringLiteral("CAFE"));
        // Panels pad their text with three spaces on each side. Panel 1 shows the cafe database
        // name taken from the test fixture.
        QCOMPARE(m->panelText(1), QStringLiteral("   ") + testdb::cafeDb() + QStringLiteral("   "));
        QCOMPARE(m->panelText(7), QStringLiteral("   PONDOK PESANTREN SINDARA   "));
        QCOMPARE(m->panelText(8), QStringLiteral("  SINDARA Karangsela Tanah Loka  "));
        QCOMPARE(m->panelText(9), QStringLiteral("   CAFE   "));
        QCOMPARE(m->panelText(10),
                 QStringLiteral("   Version ") + core::versionText() + QStringLiteral("   "));

        // The login log row and the account's stamp.
        const QString code = core::CurrentUser().sessionCode;
        // The session code is "SES", the date as yyMMdd, then a four-digit count. With no stamps
        // today the count is 0001.
        QCOMPARE(code, QStringLiteral("SES") +
                           QDate::currentDate().toString(QStringLiteral("yyMMdd")) +
                           QStringLiteral("0001"));
        const QList<QStringList> logs =
            testdb::rows(QStringLiteral("SELECT log_alias, log_ipaddress, log_hostname, "
                                        "log_macaddress, log_version, log_session, "
                                        "log_tanggal IS NOT NULL FROM log_login"));
        // One log row holding the alias, the identity data, the program version, the new session
        // code and a filled date (tested as "1").
        QCOMPARE(logs, (QList<QStringList>{{"admin", "10.1.2.3", "kasir-pc", "00-1B-A-00-5E-1",
                                            core::versionText(), code, "1"}}));
        // The account's stamp must equal the session code. The watch later compares against this
        // stamp to find a login made on another workstation.
        QCOMPARE(
            rootValue("SELECT user_session FROM data_pengguna_alias WHERE user_alias = 'admin'"),
            code);
        QCOMPARE(rootValue("SELECT user_last_login IS NOT NULL FROM data_pengguna_alias "
                           "WHERE user_alias = 'admin'"),
                 QStringLiteral("1"));
        QCOMPARE(core::CurrentUser().ipAddress, QStringLiteral("10.1.2.3"));
        QCOMPARE(core::CurrentUser().hostName, QStringLiteral("kasir-pc"));
        QCOMPARE(core::CurrentUser().macAddress, QStringLiteral("00-1B-A-00-5E-1"));

        // The watch, every six seconds.
        QCOMPARE(m->sessionWatch()->timer()->objectName(), QStringLiteral("timerSession"));
        // The watch checks every 6000 ms and its timer has a fixed object name; olderSessionEnds
        // depends on this interval.
        QCOMPARE(m->sessionWatch()->timer()->interval(), 6000);
        QVERIFY(!m->menuBar()->actions().isEmpty());
    }

    // Checks the status panel widths. Panels 1 and 7 to 10 fit their text; the rest keep design
    // widths given in twips.
    void panels() {
        frmMain *m = newMain();
        m->show();
        QTRY_VERIFY(m->sessionWatch()->isActive());
        const int dpi = m->logicalDpiX();
        // Design widths in twips, one per panel. At 96 dpi panel 2 gets 2540 * 96 / 1440 = 169
        // pixels, since integer division drops the fraction.
        const int design[] = {6068, 2540, 3528, 2540, 2, 2, 5292, 4304, 2540, 2540};
        for (int i = 1; i <= frmMain::PanelCount; ++i) {
            auto *p = m->findChild<QLabel *>(QStringLiteral("Panel%1").arg(i));
            QVERIFY(p);
            QCOMPARE(p->objectName(), QStringLiteral("Panel%1").arg(i));
            const bool coloured = i == 1 || i >= 7;
            if (coloured) {
                // Exactly the text plus 75 twips, whatever the design width (panel 7 here
                // shows only blanks: the settings table is empty).
                const int expected =
                    p->fontMetrics().horizontalAdvance(p->text()) + 75 * dpi / 1440;
                QCOMPARE(p->width(), expected);
                QCOMPARE(p->minimumWidth(), expected);
                QCOMPARE(p->palette().color(QPalette::Window), QColor(Qt::black));
                QCOMPARE(p->palette().color(QPalette::WindowText), QColor(Qt::yellow));
                QVERIFY(p->autoFillBackground());
                QVERIFY(p->alignment() & Qt::AlignLeft);
            } else {
                QCOMPARE(p->minimumWidth(), design[i - 1] * dpi / 1440);
            }
        }
        // Another text resizes the panel to it.
        QVERIFY(m->ShowPanelText(9, QStringLiteral("   A MUCH LONGER CHANNEL TEXT   ")));
        auto *nine = m->findChild<QLabel *>(QStringLiteral("Panel9"));
        QCOMPARE(nine->minimumWidth(),
                 nine->fontMetrics().horizontalAdvance(m->panelText(9)) + 75 * dpi / 1440);
        QVERIFY(!m->ShowPanelText(11, QStringLiteral("x")));
    }

    // The clock timer ticks about once a second and writes the time to panel 4.
    void clock() {
        frmMain *m = newMain();
        QSignalSpy ticks(m->clockTimer(), &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 1, 1500);
        QVERIFY(QTime::fromString(m->panelText(4), QStringLiteral("HH:mm:ss")).isValid());
        const QString first = m->panelText(4);
        // Waiting 2.1 s guarantees the second has changed at least once. The tick count is capped
        // at 5 in that time, so a timer firing every few milliseconds would fail.
        QTest::qWait(2100);
        // The time to the second, waking about once a second (not every millisecond).
        QVERIFY(m->panelText(4) != first);
        QVERIFY2(ticks.size() <= 5, qPrintable(QString::number(ticks.size())));
    }

    // Each row gives a group and the exact menu lines its rights produce. Group 9 has no rights
    // rows, so the menu bar is empty.
    void menuFromRights_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QStringList>("lines");
        // Every group with rights gets this Sistem block: password change, a separator and exit.
        const QStringList sistem = {"Sistem", "Sistem > 0101.Ganti Password", "Sistem > -",
                                    "Sistem > 0119.Keluar"};
        QTest::newRow("administrator: every entry")
            << 1
            << (sistem + QStringList{"Cafe", "Cafe > 0201.Data Group", "Cafe > 0202.Data Pengguna",
                                     "Cafe > 0203.Log Login", "Cafe > 0204.Log Ganti Password",
                                     "Cafe > -", "Cafe > 0211.Setup Waktu",
                                     "Cafe > 0212.Setup Menu Cafe", "Cafe > -",
                                     "Cafe > 0221.Transaksi Sayyidat", "Cafe > -",
                                     "Cafe > 0231.Daftar Pesanan", "Cafe > 0232.Transaksi Umum",
                                     "Cafe > 0233.Laporan Transaksi"});
        QTest::newRow("cashier: password, exit and the sale entry")
            << 2 << (sistem + QStringList{"Cafe", "Cafe > 0232.Transaksi Umum"});
        QTest::newRow("a group without rows: an empty menu bar") << 9 << QStringList{};
    }

    void menuFromRights() {
        QFETCH(int, group);
        QFETCH(QStringList, lines);
        // Only the group changes between rows. The alias stays admin, so differences come from the
        // group's rights alone.
        loginAs(QStringLiteral("admin"), group);
        frmMain *m = newMain();
        // addMenuXP is called directly; the test expects it to return false.
        QVERIFY(!m->addMenuXP());
        QCOMPARE(menuLines(m->menuBar()), lines);
        if (!lines.isEmpty()) {
            // The exit entry can be found by object name, and its menuKey property holds the same
            // key. Both come from the mn0119 menu key.
            auto *exit = m->menuBar()->findChild<QAction *>(QStringLiteral("mn0119"));
            QVERIFY(exit);
            QCOMPARE(exit->property("menuKey").toString(), QStringLiteral("mn0119"));
        }
    }

    void versionCheck_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("expectEnd");
        // Rows are built from the running version, so the test does not depend on the version
        // number it was built with.
        const int major = core::versionMajor();
        const QString rest =
            QStringLiteral(".%1.%2").arg(core::versionMinor()).arg(core::versionRevision());
        QTest::newRow("equal") << core::versionText() << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("older") << QStringLiteral("0.9.9") << false;
        QTest::newRow("newer") << QStringLiteral("%1.%2.%3")
                                      .arg(major)
                                      .arg(core::versionMinor())
                                      .arg(core::versionRevision() + 1)
                               << true;
        // Compared as text: a leading zero sorts before any version starting with 1 to 9.
        QTest::newRow("textual: leading zero sorts first")
            << QStringLiteral("0%1").arg(major + 8) + rest << false;
    }

    void versionCheck() {
        QFETCH(QString, setting);
        QFETCH(bool, expectEnd);
        // CekVersi reads the version from the settings, so setting it directly here skips the
        // database.
        core::settings().version = setting;
        frmMain *m = newMain();
        m->CekVersi();
        QCOMPARE(ends->calls, expectEnd ? 1 : 0);
        if (expectEnd) {
            // A newer setting shows exactly one exclamation with the application title, then ends
            // the program once.
            QCOMPARE(messages->texts(), QStringList{QStringLiteral("Versi tidak sesuai!")});
            QCOMPARE(messages->entries.first().icon, msg::Icon::Exclamation);
            QCOMPARE(messages->entries.first().title, core::appTitle());
        } else {
            QVERIFY(messages->entries.isEmpty());
        }
    }

    // Rows are written to the settings table; expected lists the eleven fields in settingsAsList
    // order.
    void settings_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("every key") << demoSettings()
                                   << QStringList{"APLIKASI CAFE SINDARA",
                                                  "http://127.0.0.1/cafe",
                                                  "1.0.0",
                                                  "CAFE",
                                                  "1100000001",
                                                  "PONDOK PESANTREN SINDARA",
                                                  "Karangsela",
                                                  "0",
                                                  "Transfer",
                                                  "SDR",
                                                  "5000000"};
        // Eleven empty strings stand for "no key matched". channelB differs only at index 3, the
        // channel.
        const QStringList empty(11);
        QStringList channelB = empty;
        channelB[3] = "B";
        QTest::newRow("the last of two rows wins")
            << QStringList{"Channel=A", "Channel=B"} << channelB;
        QTest::newRow("keys are case-sensitive")
            << QStringList{"version=9.9.9", "CHANNEL=X", "Channel =Y", "lembaganama=Z"} << empty;
        QTest::newRow("unknown keys ignored") << QStringList{"Printer=EPSON"} << empty;
        QTest::newRow("empty table") << QStringList{} << empty;
    }

    void settings() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        appfixture::seedSettings(rows);
        // A leftover value is planted before loading. The empty expectations then prove that
        // LoadSettings clears fields the table does not supply instead of keeping old ones.
        core::settings().channel = QStringLiteral("left over");
        // The test expects LoadSettings to return false for every row set, including an empty
        // table.
        QVERIFY(!app::LoadSettings());
        QCOMPARE(settingsAsList(core::settings()), expected);
    }

    // With no settings at all, startup must still finish: the panels are blank, no message is
    // shown, the program does not end and the menus are built.
    void emptySettingsKeepTheProgramUsable() {
        appfixture::seedSettings({});
        frmMain *m = newMain();
        m->setPanelText(2, QStringLiteral("admin"));
        m->show();
        QTRY_VERIFY(m->sessionWatch()->isActive());
        QCOMPARE(m->panelText(7), QStringLiteral("      "));
        QCOMPARE(m->panelText(9), QStringLiteral("      "));
        QCOMPARE(ends->calls, 0);
        QVERIFY(messages->entries.isEmpty());
        QVERIFY(!m->menuBar()->actions().isEmpty());
    }

    // Maps each menu key to the object name of the modal window it opens. The keys in the loop
    // open no modal window, so the expected name is empty.
    void menuDispatch_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("mn0211 time slots") << "mn0211"
                                           << "frmSetupWaktu";
        QTest::newRow("mn0212 menu catalogue") << "mn0212"
                                               << "frmSetupBarang";
        QTest::newRow("mn0231 order register") << "mn0231"
                                               << "frmCafeOrder";
        QTest::newRow("mn0232 sale entry") << "mn0232"
                                           << "frmCafeTransUmum";
        QTest::newRow("mn0233 sales report") << "mn0233"
                                             << "frmCafeTransLaporan";
        QTest::newRow("mn0221 transfers") << "mn0221"
                                          << "frmMadamatTrans";
        QTest::newRow("mn0101 password change") << "mn0101"
                                                << "frmGantiPassword";
        for (const char *key :
             {"mn0201", "mn0202", "mn0203", "mn0204", "mn0213", "mn0214", "mn01", "mn9999", ""})
            QTest::newRow(key) << key << "";
    }

    void menuDispatch() {
        QFETCH(QString, key);
        QFETCH(QString, window);
        frmMain *m = newMain();
        m->show();
        // modalOpenedBy runs the action and returns the object name of the modal window it opened.
        // A menu key must never end the program.
        QCOMPARE(modalOpenedBy([&] { m->dispatchMenu(key); }), window);
        QCOMPARE(ends->calls, 0);
    }

    // The same dispatch, reached through the menu action's trigger instead of a direct
    // dispatchMenu call.
    void menuClickDispatches() {
        frmMain *m = newMain();
        QVERIFY(!m->addMenuXP());
        m->show();
        auto *sale = m->menuBar()->findChild<QAction *>(QStringLiteral("mn0232"));
        QVERIFY(sale);
        QCOMPARE(modalOpenedBy([&] { sale->trigger(); }), QStringLiteral("frmCafeTransUmum"));
    }

    // The menu bar by keyboard: F10 or Alt alone opens the first menu, Alt+letter its own menu,
    // arrows and Enter pick an entry.
    void menuByKeyboard() {
        // A cashier has only two top-level menus and one Cafe entry, which keeps the arrow-key
        // steps below unambiguous.
        loginAs(QStringLiteral("kasir"), 2);
        frmMain *m = newMain();
        QVERIFY(!m->addMenuXP());
        m->show();
        // Key events reach the menu bar only when the window is both exposed and active, so both
        // are waited for before any key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(m));
        m->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m));
        QMenuBar *bar = m->menuBar();
        QCOMPARE(bar->actions().value(0)->text(), QStringLiteral("&Sistem"));
        QCOMPARE(bar->actions().value(1)->text(), QStringLiteral("&Cafe"));
        // Returns the object name of the open popup menu, or an empty string if none is open. The
        // top-level menus are named mn01 and mn02.
        auto openMenu = [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu ? menu->objectName() : QString();
        };
        // Closes every open popup so each key test starts with no menu open.
        auto closeAll = [&] {
            while (QApplication::activePopupWidget())
                QApplication::activePopupWidget()->close();
        };

        QTest::keyClick(m, Qt::Key_F10);
        QTRY_COMPARE(openMenu(), QStringLiteral("mn01"));
        closeAll();
        // Alt is pressed and released on its own, with no other key in between. Per the comment
        // above menuByKeyboard, that opens the first menu just as F10 does.
        QTest::keyPress(m, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(m, Qt::Key_Alt, Qt::NoModifier);
        QTRY_COMPARE(openMenu(), QStringLiteral("mn01"));
        closeAll();
        QTest::keyClick(m, Qt::Key_C, Qt::AltModifier);
        QTRY_COMPARE(openMenu(), QStringLiteral("mn02"));

        // Cafe > Transaksi Umum by arrows: it is the only entry a cashier has there.
        QCOMPARE(modalOpenedBy([&] {
                     // Down moves to the only entry and Return triggers it. The active popup is
                     // looked up again for each key.
                     QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
                     QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
                 }),
                 QStringLiteral("frmCafeTransUmum"));
    }

    void exitEntry_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No stays") << false;
        QTest::newRow("Yes ends at once") << true;
    }

    // The exit entry asks Yes/No. Only Yes ends the program, and neither answer closes connections
    // or deletes temporary files.
    void exitEntry() {
        QFETCH(bool, yes);
        QTemporaryDir dir;
        // A .tmp file in the program folder shows whether this exit path deletes temporary files,
        // which closeFrame's OK path does.
        QFile tmp(dir.filePath(QStringLiteral("x.tmp")));
        QVERIFY(tmp.open(QIODevice::WriteOnly));
        tmp.close();
        core::setProgramFolder(dir.path());
        frmMain *m = newMain();
        m->show();
        messages->answers = {yes ? msg::Answer::Yes : msg::Answer::No};
        m->dispatchMenu(QStringLiteral("mn0119"));
        // The program folder is reset right after dispatch so later tests do not point at this
        // temporary directory once it is removed.
        core::setProgramFolder(QString());
        QCOMPARE(messages->texts(), QStringList{QStringLiteral("Apakah yakin akan keluar?")});
        QCOMPARE(messages->entries.first().icon, msg::Icon::Question);
        QCOMPARE(messages->entries.first().buttons, msg::Buttons::YesNo);
        QCOMPARE(messages->entries.first().title, m->windowTitle());
        QCOMPARE(ends->calls, yes ? 1 : 0);
        // Neither answer cleans up: the connection stays open, the file stays.
        QCOMPARE(db::sessionState(), db::StateOpen);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("x.tmp"))));
    }

    // Closing the window asks OK/Cancel. Cancel refuses the close; OK closes both connections,
    // deletes *.tmp files in the program folder and ends.
    void closeFrame() {
        QTemporaryDir dir;
        for (const char *name : {"a.tmp", "b.txt"}) {
            // The files are created empty. Only the .tmp one is expected to be deleted; the .txt
            // file proves the deletion matches by extension.
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        core::setProgramFolder(dir.path());
        frmMain *m = newMain();
        m->show();

        // Cancel keeps everything.
        messages->answers = {msg::Answer::Cancel};
        QVERIFY(!m->close());
        QVERIFY(m->isVisible());
        QCOMPARE(ends->calls, 0);
        QCOMPARE(db::sessionState(), db::StateOpen);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("a.tmp"))));

        // OK closes both connections, deletes the temporary files and ends.
        db::OpenLoginConnection();
        QCOMPARE(db::loginState(), db::StateOpen);
        messages->answers = {msg::Answer::Ok};
        m->close();
        core::setProgramFolder(QString());
        QCOMPARE(ends->calls, 1);
        QCOMPARE(db::sessionState(), db::StateNotConnected);
        QCOMPARE(db::loginState(), db::StateNotConnected);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("a.tmp"))));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("b.txt"))));
        // The question appears twice: once for the Cancel round and once for the OK round.
        QCOMPARE(messages->texts(), (QStringList{QStringLiteral("Anda yakin akan keluar?"),
                                                 QStringLiteral("Anda yakin akan keluar?")}));
        QCOMPARE(messages->entries.first().buttons, msg::Buttons::OkCancel);
        QCOMPARE(messages->entries.first().icon, msg::Icon::Question);
        QCOMPARE(messages->entries.first().title, core::appTitle());
        // The session connection is reopened here; init would also reopen it before the next test.
        db::OpenSessionConnection();
    }

    // Each row sets existing stamps and expects the next code with the date pinned to 2026-12-08,
    // which gives the prefix SES261208.
    void sessionNumbering_data() {
        QTest::addColumn<QStringList>("stamps");
        QTest::addColumn<QString>("code");
        QTest::newRow("first of the day") << QStringList{} << "SES2612080001";
        QTest::newRow("yesterday's stamps do not count")
            << QStringList{"SES2612070099"} << "SES2612080001";
        // Only today's stamps count. The highest today is 0041, so the next code is 0042, and the
        // stamp from 261207 is ignored.
        QTest::newRow("highest of the day plus one")
            << QStringList{"SES2612080007", "SES2612080041", "SES2612070099"} << "SES2612080042";
        // The count is not capped at four digits: 9999 plus one gives 10000, making the code one
        // character longer.
        QTest::newRow("past 9999 keeps going") << QStringList{"SES2612089999"} << "SES26120810000";
    }

    void sessionNumbering() {
        QFETCH(QStringList, stamps);
        QFETCH(QString, code);
        // Stamps go onto the seeded accounts 001 to 003, one per stamp. No row has more than three
        // stamps.
        const QStringList ids = {"001", "002", "003"};
        for (qsizetype i = 0; i < stamps.size(); ++i)
            testdb::rootExec(QStringLiteral("UPDATE data_pengguna_alias SET user_session = '%1' "
                                            "WHERE user_id = '%2'")
                                 .arg(stamps.at(i), ids.at(i)));
        // Pins the program's clock so IdReg builds the code for 2026-12-08 whatever today's date
        // is.
        ClockPin pin(QDateTime(QDate(2026, 12, 8), QTime(10, 0)));
        QCOMPARE(app::IdReg(), code);
    }

    void logLoginRow_data() {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mac");
        // Row "hardware address" expects the text produced from these six bytes. Row "lookup
        // fails" expects a fixed failure text. With no IP address, the MAC stays empty.
        QTest::newRow("hardware address")
            << "10.1.2.3" << QByteArray::fromHex("001B0A005E01") << "00-1B-A-00-5E-1";
        QTest::newRow("lookup fails") << "10.1.2.3" << QByteArray() << "(SendARP call failed)";
        QTest::newRow("no address") << "" << QByteArray::fromHex("001B0A005E01") << "";
    }

    void logLoginRow() {
        QFETCH(QString, ip);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mac);
        testsupport::installFakeIdentity(ip, bytes);
        testdb::truncate({QStringLiteral("log_login")});
        // LogLogin also copies the MAC text to the current user, so the same value is checked in
        // both places.
        QVERIFY(app::LogLogin(QStringLiteral("admin")).stored());
        QCOMPARE(testdb::rows(QStringLiteral(
                     "SELECT log_alias, log_ipaddress, log_macaddress FROM log_login")),
                 (QList<QStringList>{{"admin", ip, mac}}));
        QCOMPARE(core::CurrentUser().macAddress, mac);
    }

    // The log insert and the stamp update go through together or not at all.
    void logLoginAllOrNothing() {
        // The stamp cannot be written: the log row must not stay behind either.
        testdb::truncate({QStringLiteral("log_login")});
        // The trigger makes every update of the account table fail with a known message, so the
        // stamp write fails after the log insert would have run.
        testdb::rootExec(QStringLiteral(
            "CREATE TRIGGER tst_no_stamp BEFORE UPDATE ON data_pengguna_alias FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'stamp refused'"));
        const db::WriteOutcome o = app::LogLogin(QStringLiteral("admin"));
        testdb::rootExec(QStringLiteral("DROP TRIGGER tst_no_stamp"));
        QCOMPARE(o.state, db::WriteState::NotStored);
        QVERIFY(o.error && o.error->text().contains(QStringLiteral("stamp refused")));
        // No log row and no stamp may remain, and the returned error must carry the server's
        // reason.
        QCOMPARE(rootValue(QStringLiteral("SELECT COUNT(*) FROM log_login")), QStringLiteral("0"));
        QCOMPARE(rootValue(QStringLiteral("SELECT user_session IS NULL FROM data_pengguna_alias "
                                          "WHERE user_alias = 'admin'")),
                 QStringLiteral("1"));
    }

    void overlappingLoginsGetTheirOwnCodes() {
        // Two workstations log one account in at the same moment. The log insert is slowed
        // down so that the second login reads the session number while the first one is
        // still writing.
        testdb::truncate({QStringLiteral("log_login")});
        // SLEEP(1) holds each log insert for a second, so the two logins overlap while numbering.
        testdb::rootExec(QStringLiteral("CREATE TRIGGER tst_slow_login BEFORE INSERT ON "
                                        "log_login FOR EACH ROW SET @slow = SLEEP(1)"));
        const QDate day = QDate::currentDate();
        QString codes[2];
        QString failures[2];
        // Each thread uses its own named connection, because a Qt database connection may only be
        // used from the thread that created it.
        auto login = [&](int i) {
            const QString name = QStringLiteral("workstation%1").arg(i);
            {
                if (db::openNamedConnection(name) != db::StateOpen) {
                    failures[i] = QStringLiteral("no connection");
                } else {
                    // recordLogin gets the user fields, the day and this thread's connection. Its
                    // code and outcome are kept per index so the main thread can check them after
                    // join.
                    const app::SessionStart start = app::recordLogin(
                        {QStringLiteral("admin"), QStringLiteral("admin"),
                         QStringLiteral("10.1.2.%1").arg(i), QStringLiteral("pc%1").arg(i),
                         QString(), core::versionText()},
                        day, QSqlDatabase::database(name, false));
                    if (start.outcome.stored())
                        codes[i] = start.code;
                    else
                        failures[i] = start.outcome.error ? start.outcome.error->text()
                                                          : QStringLiteral("refused");
                }
                QSqlDatabase::database(name, false).close();
            }
            QSqlDatabase::removeDatabase(name);
        };
        std::thread first(login, 0);
        std::thread second(login, 1);
        first.join();
        second.join();
        testdb::rootExec(QStringLiteral("DROP TRIGGER tst_slow_login"));
        QCOMPARE(failures[0], QString());
        QCOMPARE(failures[1], QString());
        const QString prefix = app::sessionPrefix(day);
        // The two overlapping logins must get different codes, 0001 and 0002, in either order; two
        // logins must never share a number.
        QCOMPARE(QSet<QString>({codes[0], codes[1]}),
                 QSet<QString>({prefix + QStringLiteral("0001"), prefix + QStringLiteral("0002")}));
        // The later code is the stamp, so the copy holding the other one ends.
        QCOMPARE(
            rootValue("SELECT user_session FROM data_pengguna_alias WHERE user_alias = 'admin'"),
            prefix + QStringLiteral("0002"));
        // The log must hold two distinct session codes, one per login.
        QCOMPARE(rootValue("SELECT COUNT(DISTINCT log_session) FROM log_login"),
                 QStringLiteral("2"));
    }

    // Checks the session takeover. The second LogLogin overwrites the stamp, and the older watch,
    // still holding the first code, must end the program within its six-second period.
    void olderSessionEnds() {
        // Two real sessions of one account: the older on a connection of its own, the newer
        // on the session connection. The newer login ends the older copy within six seconds.
        QVERIFY(app::LogLogin(QStringLiteral("admin")).stored());
        const QString olderCode = core::CurrentUser().sessionCode;
        // The older watch is started only after the first login, with that login's code, and is
        // checked once by hand to confirm it starts valid.
        app::SessionWatch older;
        older.start(QStringLiteral("admin"), olderCode);
        QCOMPARE(older.tick(), app::SessionWatch::Result::Valid);

        QVERIFY(app::LogLogin(QStringLiteral("admin")).stored());
        QElapsedTimer clock;
        clock.start();
        qint64 endedAfter = -1;
        // The end hook is replaced so the test can time the end and still count it. Timing starts
        // right after the newer stamp is written.
        core::setEndProgram([&] {
            endedAfter = clock.elapsed();
            ++ends->calls;
        });
        const QString newerCode = core::CurrentUser().sessionCode;
        // Codes from the same day compare as text, so the later login's code sorts higher.
        QVERIFY(newerCode > olderCode);
        QTRY_COMPARE_WITH_TIMEOUT(ends->calls, 1, 7000);
        // Six seconds after the newer stamp, give or take the watch query's own milliseconds
        // and a loaded machine's scheduling.
        QVERIFY2(endedAfter <= 6300, qPrintable(QString::number(endedAfter)));
        QCOMPARE(messages->texts(), QStringList{kExpired});
        QCOMPARE(messages->entries.first().icon, msg::Icon::Exclamation);
        QCOMPARE(messages->entries.first().title, core::appTitle());
        // After ending the program, the watch stops itself so it cannot report a second time.
        QVERIFY(!older.isActive());

        // A watch holding the current code stays valid, and the end count stays at one.
        app::SessionWatch newer;
        newer.start(QStringLiteral("admin"), newerCode);
        QCOMPARE(newer.tick(), app::SessionWatch::Result::Valid);
        QCOMPARE(ends->calls, 1);
    }

    void watchOnHungServer() {
        // The server hangs, then refuses new connections, then is back. The watch's query never
        // blocks the window for more than half a second, says so once, and reconnects.
        using R = app::SessionWatch::Result;
        // The connector lambda refuses while this is true. The watch runs the lambda to reconnect,
        // which lets the test hold off reconnection once the server is back.
        std::atomic<bool> refuse{false};
        QVERIFY(app::LogLogin(QStringLiteral("admin")).stored());
        app::SessionWatch watch(nullptr, [&refuse](const QString &name) {
            return !refuse && db::openNamedConnection(name) == db::StateOpen;
        });
        QSignalSpy checked(&watch, &app::SessionWatch::checked);
        QSignalSpy reconnected(&watch, &app::SessionWatch::reconnected);
        // The third argument is 200, so the watch checks far more often than the 6000 ms used in
        // production.
        watch.start(QStringLiteral("admin"), core::CurrentUser().sessionCode, 200);
        QCOMPARE(watch.tick(), R::Valid);

        // The window's thread: the longest gap between 20 ms ticks.
        QElapsedTimer beat;
        qint64 longestGap = 0;
        QTimer pulse;
        connect(&pulse, &QTimer::timeout,
                [&] { longestGap = std::max(longestGap, beat.restart()); });
        beat.start();
        pulse.start(20);

        // Counts the checked signals that reported Failed.
        const auto failures = [&] {
            return std::count_if(checked.cbegin(), checked.cend(), [](const QList<QVariant> &a) {
                return a.at(0).value<R>() == R::Failed;
            });
        };
        refuse = true;
        {
            // While the freeze is in scope the server hangs. Leaving the block lets it answer
            // again, but the connector still refuses.
            testdb::ServerFreeze freeze;
            QTRY_VERIFY_WITH_TIMEOUT(failures() >= 1, 15000);
        }
        // Refused while the server is reachable again: one message, however many checks.
        QTRY_VERIFY_WITH_TIMEOUT(failures() >= 4, 5000);
        QCOMPARE(messages->texts(), QStringList{db::kConnectionMessage});
        QCOMPARE(ends->calls, 0);
        QVERIFY(watch.isActive());
        QCOMPARE(reconnected.size(), 0);

        refuse = false;
        // Once the connector accepts, the watch reconnects exactly once and its next check is
        // valid.
        QTRY_COMPARE_WITH_TIMEOUT(reconnected.size(), 1, 5000);
        QCOMPARE(checked.last().at(0).value<R>(), R::Valid);
        QCOMPARE(messages->entries.size(), 1);
        qInfo("longest block of the window thread: %lld ms", longestGap);
        // The 500 ms limit covers the whole freeze, so the watch's server query never blocks the
        // window thread.
        QVERIFY2(longestGap <= 500, qPrintable(QString::number(longestGap)));

        // Meanwhile the stamp was changed elsewhere: the program ends.
        testdb::rootExec(QStringLiteral("UPDATE data_pengguna_alias SET user_session = NULL "
                                        "WHERE user_alias = 'admin'"));
        QTRY_COMPARE_WITH_TIMEOUT(ends->calls, 1, 5000);
        QCOMPARE(messages->texts(), (QStringList{db::kConnectionMessage, kExpired}));
        QVERIFY(!watch.isActive());
    }

    // A statement on the window thread and the watch both hit the same frozen server, but the user
    // sees only one connection message.
    void hungServerOneMessage() {
        // A user action on the window's thread against a hung server gives up within 15 s with
        // the connection message; the watch, hung on the same server, does not add its own.
        using R = app::SessionWatch::Result;
        QVERIFY(app::LogLogin(QStringLiteral("admin")).stored());
        app::SessionWatch watch;
        QSignalSpy checked(&watch, &app::SessionWatch::checked);
        watch.start(QStringLiteral("admin"), core::CurrentUser().sessionCode, 200);
        QCOMPARE(watch.tick(), R::Valid);
        {
            testdb::ServerFreeze freeze;
            // 300 ms is longer than the 200 ms check period, so a watch check is already blocked
            // on the server before the statement below starts.
            QTest::qWait(300); // the watch's next check is waiting on the server now
            QElapsedTimer clock;
            clock.start();
            db::Reader r(app::sessionWatchSql(),
                         {QStringLiteral("admin"), core::CurrentUser().sessionCode});
            // The read must fail with a connection failure and give up within 15 s.
            const bool lost = !r.next() && r.failure() && r.failure()->isConnectionFailure();
            const qint64 took = clock.elapsed();
            qInfo("a statement on the hung server gave up after %lld ms", took);
            QVERIFY(lost);
            QVERIFY2(took < 15000, qPrintable(QString::number(took)));
            // The test shows the message itself, because the Reader only reports the failure and
            // the window is the one that shows the message.
            msg::exclamation(db::kConnectionMessage); // as the window reports it
            QTRY_VERIFY_WITH_TIMEOUT(
                !checked.isEmpty() && checked.last().at(0).value<R>() == R::Failed, 15000);
        }
        QCOMPARE(messages->texts(), QStringList{db::kConnectionMessage});
        QCOMPARE(ends->calls, 0);
        // The session connection is reopened for the tests that follow.
        db::OpenSessionConnection();
    }

    // The data browser closes whole in every mode and by every way out: the working area
    // holds no frame afterwards, no browser is left, and the next open starts clean, as large
    // as the working area.
    void browserClosesWhole_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("how");
        // Every browser key is crossed with every way out, making twelve rows.
        for (const char *key : {"mn0201", "mn0202", "mn0203", "mn0204"})
            for (const char *how : {"Esc", "KELUAR", "close box"})
                QTest::addRow("%s by %s", key, how) << key << how;
    }

    void browserClosesWhole() {
        QFETCH(QString, key);
        QFETCH(QString, how);
        frmMain *m = newMain();
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        auto *area = m->findChild<QMdiArea *>(QStringLiteral("mdiArea"));
        // Two rounds prove that a closed browser leaves nothing behind and that the second open
        // starts at full working-area size again.
        for (int round = 1; round <= 2; ++round) {
            m->dispatchMenu(key);
            QCOMPARE(area->subWindowList().size(), 1);
            QMdiSubWindow *frame = area->subWindowList().first();
            auto *browser = qobject_cast<frmData *>(frame->widget());
            QVERIFY(browser);
            QCOMPARE(frame->size(), area->viewport()->size());
            if (how == QLatin1String("Esc"))
                QTest::keyClick(child<QWidget>(browser, "ListView1"), Qt::Key_Escape);
            else if (how == QLatin1String("KELUAR"))
                click(browser, "cmdKeluar");
            else {
                // The pointer comes over the box first, as a hand on the mouse brings it.
                QTest::mouseMove(frame, frame->rect().center());
                QTest::mouseMove(frame, closeBoxOf(frame));
                QTest::mouseClick(frame, Qt::LeftButton, {}, closeBoxOf(frame));
            }
            QVERIFY2(area->subWindowList().isEmpty(), qPrintable(QString::number(round)));
            // QTRY waits because the browser widget may be deleted after the frame has already
            // left the list.
            QTRY_VERIFY(m->findChildren<frmData *>().isEmpty());
        }
        QCOMPARE(ends->calls, 0);
    }

    // The size the user gives the browser holds for the rest of the session; another entry
    // still closes the open browser first.
    void browserKeepsTheUserSize() {
        frmMain *m = newMain();
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        auto *area = m->findChild<QMdiArea *>(QStringLiteral("mdiArea"));
        // mn0203 opens the browser; it is resized, then replaced by mn0204.
        m->dispatchMenu(QStringLiteral("mn0203"));
        QPointer<QMdiSubWindow> first = area->subWindowList().value(0);
        QVERIFY(first);
        // A size set by hand on the first frame must be carried over to the next browser.
        first->resize(520, 330); // the user drags its edge
        m->dispatchMenu(QStringLiteral("mn0204"));
        QCOMPARE(area->subWindowList().size(), 1);
        QMdiSubWindow *second = area->subWindowList().first();
        QVERIFY(second != first);
        QCOMPARE(second->size(), QSize(520, 330));
        // The second browser shows the LogPassword view, so the frame really holds the new entry
        // and not the old one.
        QCOMPARE(qobject_cast<frmData *>(second->widget())->view, QStringLiteral("LogPassword"));
        // The old frame is gone only after the event loop runs, hence QTRY_VERIFY.
        QTRY_VERIFY(first.isNull());
        QCOMPARE(m->findChildren<frmData *>().size(), 1);
    }

    // A menu read that fails at login says so instead of leaving an empty menu bar unexplained.
    void failedMenuReadSaysSo() {
        // Renaming the menu table makes the menu read fail at startup while the rest of the
        // database still works.
        testdb::rootExec(QStringLiteral("RENAME TABLE kode_menu TO kode_menu_away"));
        // The scope guard renames the table back even when a QCOMPARE returns early, so later
        // tests find kode_menu in place.
        const auto restore = qScopeGuard(
            [] { testdb::rootExec(QStringLiteral("RENAME TABLE kode_menu_away TO kode_menu")); });
        frmMain *m = newMain();
        m->show();
        QTRY_VERIFY(m->sessionWatch()->isActive());
        QCOMPARE(messages->texts(), QStringList{db::kConnectionMessage});
        QCOMPARE(ends->calls, 0);
        QVERIFY(m->menuBar()->actions().isEmpty());
    }

    // The login's COMMIT reply is lost: the program finds its session stored on a fresh
    // connection and goes on, with one log row and the stamp that matches it.
    void lostLoginReplyIsOneSession() {
        testdb::truncate({QStringLiteral("log_login")});
        // LossyRelay forwards to the test database port and uses LossyRelay::isCommit to find the
        // COMMIT reply. db::setServer then points the program's connections at the relay instead
        // of the server.
        LossyRelay relay(testdb::port(), &LossyRelay::isCommit, true);
        db::setServer(QStringLiteral("127.0.0.1"), QString::number(relay.port()));
        QVERIFY(db::OpenSessionConnection());
        frmMain *m = newMain();
        m->setPanelText(2, QStringLiteral("admin"));
        m->show();
        QTRY_VERIFY2(m->sessionWatch()->isActive(), qPrintable(messages->texts().join('|')));
        // The window is deleted before checking the relay; cutDone must report that the COMMIT
        // reply was really cut.
        delete m;
        QVERIFY(relay.cutDone());
        // The session is reopened directly on the test server, without the relay, before the
        // stored rows are checked.
        QVERIFY(testdb::openSession());
        QCOMPARE(messages->texts(), QStringList{});
        QCOMPARE(ends->calls, 0);
        const QString code = core::CurrentUser().sessionCode;
        QVERIFY(code.startsWith(QStringLiteral("SES")));
        // Even though the reply was lost, the server must hold exactly one log row, and the stamp
        // must match the session code the program kept.
        QCOMPARE(testdb::rows(QStringLiteral("SELECT log_session, log_alias FROM log_login")),
                 (QList<QStringList>{{code, "admin"}}));
        QCOMPARE(
            rootValue("SELECT user_session FROM data_pengguna_alias WHERE user_alias = 'admin'"),
            code);
    }

    // When the stamp cannot be written, the window shows the server's reason once and ends the
    // program, and the session watch never starts.
    void failedLoginLogEndsOnce() {
        // The stamp cannot be written: the real reason once, the end of the program, and no
        // watch to claim later that the session was used elsewhere.
        testdb::rootExec(QStringLiteral(
            "CREATE TRIGGER tst_no_stamp BEFORE UPDATE ON data_pengguna_alias FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'stamp refused'"));
        frmMain *m = newMain();
        m->show();
        // Waits for the startup timer to stop, meaning the login attempt has finished, before the
        // trigger is dropped.
        QTRY_VERIFY(!m->startupTimer()->isActive());
        testdb::rootExec(QStringLiteral("DROP TRIGGER tst_no_stamp"));
        QCOMPARE(ends->calls, 1);
        QCOMPARE(messages->texts(), QStringList{QStringLiteral(
                                        "Login tidak dapat dicatat di server.\nstamp refused")});
        QVERIFY(!m->sessionWatch()->isActive());
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot of TestMain,
// with init and cleanup around each slot.
QTEST_MAIN(TestMain)
#include "tst_main.moc"
