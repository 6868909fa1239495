// The login window against the fixture's server: profiles, date check, the button's
// checks in order, the lookup, the rejection counter and the keys.
#include "appfixture.h"

#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "common/uirules.h"
#include "core/program.h"
#include "core/session.h"
#include "db/gateway.h"
#include "db/sql.h"
#include "support/testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Expected texts for the two messages that recur across the tests: the gateway's connection
// failure text and the rejection shown after a failed lookup.
const QString kConn = db::kConnectionMessage;
const QString kWrong = QStringLiteral("User atau Password salah!");

// Profiles 1, 3, 4 and 5 reach the fixture's server; profile 2 points at a closed port.
void installProfiles() {
    // Starts from the fixture's stored profile texts and replaces only profile 2's port with the
    // encoded "1". This is why profileCodes later reads port "1" after choosing code 2. Called
    // from both initTestCase and init, so every test function begins with the same profile table.
    db::StoredTexts t = testdb::storedTexts();
    t.portP2 = testdb::encode(QStringLiteral("1"));
    db::setStoredTexts(t);
    db::setServer(QString(), QString());
}

// Reads the clock of the fixture's server, not the workstation, so the expected date texts follow
// the server. If the query text does not match the pattern, fromString returns an invalid
// QDateTime.
QDateTime serverNow() {
    return QDateTime::fromString(testdb::value(QStringLiteral("SELECT now()")),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// Each test function gets a fresh frmLogin and fresh recorders from init. cleanup destroys them
// together with any main window that an accepted login opened.
class TestLogin : public QObject {
    Q_OBJECT

    QPointer<frmLogin> login;
    // Created in init, so entries and calls only ever hold what happened during the current test
    // function.
    MessageRecorder *messages = nullptr;
    EndRecorder *ends = nullptr;

    // Finds a control by object name and type, and stops the whole run with qFatal if there is
    // none. A renamed control therefore fails loudly instead of becoming a null dereference.
    template <typename T> T *w(const char *name) {
        T *found = login->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit *box(const char *name) { return w<QLineEdit>(name); }
    // Profiles are chosen by writing the code box, because that box is what runs the date check.
    // Writing the combo only reaches it indirectly.
    void choose(const QString &code) { box("txtKdKoneksi")->setText(code); }
    // Can be null when no widget has focus. buttonChecks calls objectName on the result directly.
    QWidget *focused() const { return QApplication::focusWidget(); }

    // Counts every top-level frmMain. Tests use it to tell whether a login was handed on to the
    // main window.
    QList<frmMain *> mainWindows() const {
        QList<frmMain *> out;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *m = qobject_cast<frmMain *>(top))
                out << m;
        }
        return out;
    }

private slots:
    // Seeds the accounts once for the whole run; these are the accounts the lookup rows name.
    void initTestCase() {
        installProfiles();
        appfixture::seedAccounts();
    }

    // The current user is reset so that acceptedLogin's field checks see only its own login. The
    // recorders exist before the window is built, so windowLoad can assert that construction shows
    // no message. The window is activated and awaited so that key clicks and focus checks reach
    // it.
    void init() {
        installProfiles();
        core::CurrentUser() = {};
        messages = new MessageRecorder;
        ends = new EndRecorder;
        login = new frmLogin;
        login->show();
        QApplication::setActiveWindow(login);
        QVERIFY(QTest::qWaitForWindowActive(login));
    }

    // The QPointer is null if the window is already gone, and deleting null does nothing. Both
    // connections are closed so the next test starts without an open login connection.
    void cleanup() {
        delete login;
        qDeleteAll(mainWindows());
        delete ends;
        delete messages;
        db::closeLoginConnection();
        db::closeSessionConnection();
    }

    // Before any profile is chosen: no title, three attempts, five profiles, a disabled button,
    // and user and password boxes that are read-only and grey.
    void windowLoad() {
        QCOMPARE(login->windowTitle(), QString());
        QCOMPARE(w<QLabel>("lblJudul")->text(), QStringLiteral("LOGIN SISTEM"));
        QCOMPARE(w<QLabel>("lblSubJudul")->text(), QStringLiteral("Aplikasi CAFE SINDARA"));
        QCOMPARE(w<QLabel>("lblVersion")->text(), QStringLiteral("Version ") + core::versionText());
        QCOMPARE(w<QPushButton>("cmdLogin")->text(), QStringLiteral(" LOGIN"));
        QCOMPARE(w<QPushButton>("cmdKeluar")->text(), QStringLiteral(" KELUAR"));
        QCOMPARE(login->attemptsLeft(), 3);
        auto *combo = w<QComboBox>("cboKoneksi");
        QCOMPARE(combo->count(), 5);
        // Items read "code : name", and index 2 carries code 3. chooseProfile relies on this
        // pairing: index 0 gives code "1" and code "4" gives index 3.
        QCOMPARE(combo->itemText(2), QStringLiteral("3 : Backup-1"));
        QVERIFY(!w<QPushButton>("cmdLogin")->isEnabled());
        for (const char *name : {"txtUser", "txtPassword"}) {
            QVERIFY(box(name)->isReadOnly());
            QVERIFY(box(name)->styleSheet().contains(QStringLiteral("#C0C0C0")));
        }
        QCOMPARE(box("txtPassword")->echoMode(), QLineEdit::Password);
        // The mask character is set through the stylesheet by code point, not only through the
        // echo mode.
        QVERIFY(
            box("txtPassword")->styleSheet().contains(QStringLiteral("password-character: 42")));
        QVERIFY(messages->entries.isEmpty());
    }

    void chooseProfile() {
        // Picking an item writes its code; the code box runs the date check.
        auto *combo = w<QComboBox>("cboKoneksi");
        combo->setCurrentIndex(0);
        QCOMPARE(box("txtKdKoneksi")->text(), QStringLiteral("1"));
        QCOMPARE(login->windowTitle(), QStringLiteral("APLIKASI CAFE SINDARA"));
        // Formatted with the UI locale and the same "dd MMMM yyyy" pattern the window uses. It is
        // taken from the server clock because the two dates may differ.
        const QString today =
            common::uiLocale().toString(serverNow(), QStringLiteral("dd MMMM yyyy"));
        QCOMPARE(box("txtTglServer")->text(), today);
        QCOMPARE(box("txtTglKomputer")->text(),
                 common::uiLocale().toString(QDateTime::currentDateTime(),
                                             QStringLiteral("dd MMMM yyyy")));
        QVERIFY(w<QPushButton>("cmdLogin")->isEnabled());
        QVERIFY(!box("txtUser")->isReadOnly());
        QVERIFY(!box("txtPassword")->styleSheet().contains(QStringLiteral("#C0C0C0")));
        // A successful date check leaves the login connection open; acceptedLogin shows it is
        // closed again after the handoff.
        QCOMPARE(db::loginState(), db::StateOpen);
        // Typing a code selects its item.
        choose(QStringLiteral("4"));
        QCOMPARE(combo->currentText(), QStringLiteral("4 : Backup-2"));
        QVERIFY(messages->entries.isEmpty());
    }

    void profileCodes() {
        choose(QStringLiteral("1"));
        // The port of profile 1's server, kept to prove that an unknown code does not move the
        // server.
        const QString port = db::serverPortText();
        QVERIFY(w<QPushButton>("cmdLogin")->isEnabled());

        // A code outside 1 to 5 keeps the previous server, still checks the date, unlocks.
        choose(QStringLiteral("7"));
        QCOMPARE(db::serverPortText(), port);
        QCOMPARE(w<QComboBox>("cboKoneksi")->currentIndex(), -1);
        QVERIFY(!box("txtTglServer")->text().isEmpty());
        QVERIFY(w<QPushButton>("cmdLogin")->isEnabled());
        QVERIFY(!box("txtUser")->isReadOnly());
        QVERIFY(messages->entries.isEmpty());

        // An unreachable profile: the connection message, no dates, no login button.
        choose(QStringLiteral("2"));
        // Only the closed port of profile 2 produces a message. The unknown code "7" before it
        // produced none.
        QCOMPARE(messages->texts(), QStringList{kConn});
        QCOMPARE(messages->entries.last().icon, msg::Icon::Exclamation);
        QCOMPARE(messages->entries.last().title, core::appTitle());
        QVERIFY(box("txtTglServer")->text().isEmpty());
        QVERIFY(box("txtTglKomputer")->text().isEmpty());
        QVERIFY(!w<QPushButton>("cmdLogin")->isEnabled());

        // "9" runs the date check again on the same (dead) server.
        choose(QStringLiteral("9"));
        QCOMPARE(messages->texts(), (QStringList{kConn, kConn}));
        // The server is still profile 2's closed port, so the second connection message comes from
        // the same dead server.
        QCOMPARE(db::serverPortText(), QStringLiteral("1"));

        // Clearing the code: the previous server again, and the boxes locked.
        choose(QString());
        // The third message comes from clearing while profile 2's server is still set. An empty
        // code locks the boxes whatever the outcome.
        QCOMPARE(messages->texts().size(), 3);
        QVERIFY(box("txtUser")->isReadOnly());
        QVERIFY(box("txtPassword")->styleSheet().contains(QStringLiteral("#C0C0C0")));

        // Clearing after a good profile finds the dates again, from the previous server.
        choose(QStringLiteral("3"));
        choose(QString());
        // Clearing after profile 3 checks against profile 3's server, so the dates return and the
        // button is enabled. The boxes stay locked and no new message is added, which keeps the
        // count at 3.
        QVERIFY(!box("txtTglServer")->text().isEmpty());
        QVERIFY(w<QPushButton>("cmdLogin")->isEnabled());
        QVERIFY(box("txtUser")->isReadOnly());
        QCOMPARE(messages->texts().size(), 3);
    }

    // Each row names the check it expects to fail, in the button's order: dates known, code not
    // empty, user, password. The blank rows show that whitespace-only text counts as empty. The
    // last row shows the user check wins when both are empty.
    void buttonChecks_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("clearCode");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // No code is ever chosen, so no date is known; the button is disabled until the test
        // enables it.
        QTest::newRow("1 no dates") << "" << false << "admin"
                                    << "admin"
                                    << "Pilih Koneksi!"
                                    << "cboKoneksi";
        // Choosing "1" and then clearing it leaves the dates known, as profileCodes shows. The
        // failing check is therefore the empty code, not the dates.
        QTest::newRow("2 code empty") << "1" << true << "admin"
                                      << "admin"
                                      << "Pilih Koneksi!"
                                      << "cboKoneksi";
        QTest::newRow("3 user empty") << "1" << false << ""
                                      << "admin"
                                      << "User belum diisi!"
                                      << "txtUser";
        QTest::newRow("3 user blanks") << "1" << false << "   "
                                       << "admin"
                                       << "User belum diisi!"
                                       << "txtUser";
        QTest::newRow("4 password empty") << "1" << false << "admin"
                                          << ""
                                          << "Password belum diisi!"
                                          << "txtPassword";
        QTest::newRow("4 password blanks") << "1" << false << "admin"
                                           << "  "
                                           << "Password belum diisi!"
                                           << "txtPassword";
        QTest::newRow("user checked before password") << "1" << false << ""
                                                      << ""
                                                      << "User belum diisi!"
                                                      << "txtUser";
    }

    void buttonChecks() {
        QFETCH(QString, code);
        QFETCH(bool, clearCode);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        if (!code.isEmpty())
            choose(code);
        if (clearCode)
            choose(QString());
        box("txtUser")->setText(user);
        box("txtPassword")->setText(password);
        auto *button = w<QPushButton>("cmdLogin");
        // Check 1 guards a button that only a known date enables: reach it by enabling it.
        button->setEnabled(true);
        button->setFocus();
        // Drops anything shown while the row was set up, so exactly one message is expected from
        // the click.
        messages->clear();
        button->click();
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(messages->entries.first().icon, msg::Icon::Exclamation);
        QCOMPARE(messages->entries.first().title, core::appTitle());
        QCOMPARE(focused()->objectName(), focus);
        // A failed check is not a rejection: the counter stays at 3.
        QCOMPARE(login->attemptsLeft(), 3);
        QVERIFY(mainWindows().isEmpty());
    }

    // Accepted rows show that ' = and / are removed from both fields before the lookup, so
    // "a'd=m/in" and "ad/m'i=n" both become "admin". The semicolon is not removed, so "admin;" is
    // an unknown name.
    void lookup_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("admin") << "admin"
                               << "admin" << true;
        QTest::newRow("kasir") << "kasir"
                               << "kasir" << true;
        QTest::newRow("' = / stripped from both") << "a'd=m/in"
                                                  << "ad/m'i=n" << true;
        QTest::newRow("wrong password") << "admin"
                                        << "kasir" << false;
        QTest::newRow("unknown user") << "tamu"
                                      << "tamu" << false;
        QTest::newRow("disabled account") << "mati"
                                          << "mati" << false;
        QTest::newRow("injection stays a value") << "x' OR 'a'='a' -- "
                                                 << "x" << false;
        QTest::newRow("semicolon is a value") << "admin;"
                                              << "admin" << false;
    }

    void lookup() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        choose(QStringLiteral("1"));
        // loggedIn is emitted once for an accepted lookup and not at all for a rejected one.
        QSignalSpy spy(login.data(), &frmLogin::loggedIn);
        box("txtUser")->setText(user);
        box("txtPassword")->setText(password);
        w<QPushButton>("cmdLogin")->click();
        QCOMPARE(spy.size(), accepted ? 1 : 0);
        if (accepted) {
            QVERIFY(messages->entries.isEmpty());
            // The stripped text is written back into the boxes, so none of the removed characters
            // remains after acceptance.
            QVERIFY(!box("txtUser")->text().contains(QLatin1Char('\'')));
            QVERIFY(!box("txtPassword")->text().contains(QLatin1Char('/')));
        } else {
            QCOMPARE(messages->texts(), QStringList{kWrong});
            QCOMPARE(messages->entries.first().icon, msg::Icon::Exclamation);
            // A rejection takes one attempt (3 to 2), empties both boxes and moves focus to the
            // user box for the next try.
            QCOMPARE(login->attemptsLeft(), 2);
            QVERIFY(box("txtUser")->text().isEmpty());
            QVERIFY(box("txtPassword")->text().isEmpty());
            QCOMPARE(focused(), box("txtUser"));
            QVERIFY(mainWindows().isEmpty());
        }
    }

    void acceptedLogin() {
        choose(QStringLiteral("1"));
        box("txtUser")->setText(QStringLiteral("kasir"));
        box("txtPassword")->setText(QStringLiteral("kasir"));
        w<QPushButton>("cmdLogin")->click();
        QVERIFY(messages->entries.isEmpty());

        // Every field is filled from the "kasir" account row, with group, kind and access all
        // equal to 2.
        const core::CurrentUserRecord &u = core::CurrentUser();
        QCOMPARE(u.id, QStringLiteral("002"));
        QCOMPARE(u.name.toString(), QStringLiteral("KASIR CAFE"));
        QCOMPARE(u.aliasText(), QStringLiteral("kasir"));
        QCOMPARE(u.group.toInt(), 2);
        QCOMPARE(u.kindText, QStringLiteral("2"));
        QCOMPARE(u.cluster.toString(), QStringLiteral("01"));
        QCOMPARE(u.office.toString(), QStringLiteral("02"));
        QCOMPARE(u.accessKind, QStringLiteral("2"));

        QVERIFY(!login->isVisible());
        const QList<frmMain *> mains = mainWindows();
        QCOMPARE(mains.size(), 1);
        frmMain *m = mains.first();
        QVERIFY(m->isVisible());
        QCOMPARE(m->panelText(2), QStringLiteral("kasir"));
        // Panel 3 shows the workstation's date in the UI locale's long format, not the server's
        // date.
        QCOMPARE(m->panelText(3),
                 common::uiLocale().toString(QDate::currentDate(), QLocale::LongFormat));
        QVERIFY(!m->panelText(4).isEmpty());
        QCOMPARE(m->panelText(7), QStringLiteral("2"));
        // After the handoff the login connection is closed and the session connection carries on.
        QCOMPARE(db::loginState(), db::StateNotConnected);
        QCOMPARE(db::sessionState(), db::StateOpen);
    }

    // Attempt 1 leaves 2. Choosing profile 2 adds a connection message without counting, and
    // profile 5 makes lookups possible again. Attempt 2 leaves 1 with no end yet. Attempt 3 shows
    // the rejection, then the information message, then ends the program once. That gives five
    // messages in all.
    void threeRejectionsEnd() {
        // The counter survives profile changes; the third rejection ends the program.
        choose(QStringLiteral("1"));
        auto attempt = [this] {
            box("txtUser")->setText(QStringLiteral("admin"));
            box("txtPassword")->setText(QStringLiteral("salah"));
            w<QPushButton>("cmdLogin")->click();
        };
        attempt();
        choose(QStringLiteral("2"));
        choose(QStringLiteral("5"));
        attempt();
        QCOMPARE(login->attemptsLeft(), 1);
        QCOMPARE(ends->calls, 0);
        attempt();
        QCOMPARE(login->attemptsLeft(), 0);
        QCOMPARE(
            messages->texts(),
            (QStringList{kWrong, kConn, kWrong, kWrong,
                         QStringLiteral("Anda telah 3x salah login, aplikasi akan ditutup!")}));
        QCOMPARE(messages->entries.last().icon, msg::Icon::Information);
        QCOMPARE(ends->calls, 1);
        QVERIFY(mainWindows().isEmpty());
    }

    void dateMismatch() {
        // Read before any clock pin, so the pinned workstation times are set relative to the real
        // server date.
        const QDateTime server = serverNow();
        {
            // Another calendar day on the workstation: refused, not counted.
            ClockPin pin(server.addDays(1));
            choose(QStringLiteral("1"));
            // Both boxes use the same pattern, so a one-day shift shows up as different texts.
            QVERIFY(box("txtTglKomputer")->text() != box("txtTglServer")->text());
            box("txtUser")->setText(QStringLiteral("admin"));
            box("txtPassword")->setText(QStringLiteral("admin"));
            w<QPushButton>("cmdLogin")->click();
            QCOMPARE(messages->texts(), QStringList{QStringLiteral(
                                            "Tanggal komputer tidak sama dengan tanggal server!")});
            QCOMPARE(messages->entries.first().icon, msg::Icon::Information);
            QCOMPARE(login->attemptsLeft(), 3);
            QVERIFY(mainWindows().isEmpty());
            // The Enter path compares the same way.
            QTest::keyClick(box("txtPassword"), Qt::Key_Return);
            // Enter in the password box skips the button's field checks (see keys) but still
            // compares dates. It adds a second refusal and leaves the counter at 3.
            QCOMPARE(messages->texts().size(), 2);
            QCOMPARE(login->attemptsLeft(), 3);
        }
        {
            // Only the day counts, not the time of day.
            ClockPin pin(QDateTime(server.date(), QTime(0, 0, 1)));
            // The same window still holds admin/admin from the first block, so the click after
            // choosing profile 3 is a full login. Its dates now agree.
            choose(QStringLiteral("3"));
            QCOMPARE(box("txtTglKomputer")->text(), box("txtTglServer")->text());
            w<QPushButton>("cmdLogin")->click();
            // No new message: one second past midnight on the server's day matches the server
            // date.
            QCOMPARE(messages->texts().size(), 2);
            QCOMPARE(mainWindows().size(), 1);
        }
    }

    void keys() {
        choose(QStringLiteral("1"));
        // Apostrophes cannot be typed into either box.
        QTest::keyClicks(box("txtUser"), QStringLiteral("ad'min"));
        QCOMPARE(box("txtUser")->text(), QStringLiteral("admin"));
        QTest::keyClicks(box("txtPassword"), QStringLiteral("'x'"));
        QCOMPARE(box("txtPassword")->text(), QStringLiteral("x"));

        // Enter in the user box moves on to the password box.
        box("txtUser")->setFocus();
        QTest::keyClick(box("txtUser"), Qt::Key_Return);
        QCOMPARE(focused(), box("txtPassword"));

        // Enter in the password box looks up at once, even with no user name.
        box("txtUser")->clear();
        // The keypad Enter key goes straight to the lookup. Even with an empty user, the result is
        // a rejection rather than "User belum diisi!".
        QTest::keyClick(box("txtPassword"), Qt::Key_Enter);
        QCOMPARE(messages->texts(), QStringList{kWrong});
        QCOMPARE(login->attemptsLeft(), 2);

        // ... and with no open login connection: the connection message, nothing counted.
        choose(QStringLiteral("2"));
        // Clears the connection message that choosing profile 2 itself shows, so the next
        // comparison sees only the Enter path's message.
        messages->clear();
        box("txtUser")->setText(QStringLiteral("admin"));
        box("txtPassword")->setText(QStringLiteral("admin"));
        QTest::keyClick(box("txtPassword"), Qt::Key_Return);
        QCOMPARE(messages->texts(), QStringList{kConn});
        QCOMPARE(login->attemptsLeft(), 2);
        // With no connection nothing is counted and the boxes keep their text, unlike a rejection,
        // which empties them.
        QCOMPARE(box("txtUser")->text(), QStringLiteral("admin"));

        // The accepted Enter path.
        choose(QStringLiteral("1"));
        // The boxes still hold admin/admin and profile 1 reconnects, so this Enter is accepted.
        QTest::keyClick(box("txtPassword"), Qt::Key_Return);
        QCOMPARE(mainWindows().size(), 1);
        QCOMPARE(core::CurrentUser().aliasText(), QStringLiteral("admin"));
    }

    void exitPaths_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("KELUAR") << false;
        QTest::newRow("Esc in the user box") << true;
    }

    void exitPaths() {
        QFETCH(bool, escape);
        // A throwaway program folder with three files. Only a.tmp is removed on exit; b.TMP.keep
        // and c.txt stay, so only names ending in ".tmp" are removed.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        for (const char *name : {"a.tmp", "b.TMP.keep", "c.txt"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        core::setProgramFolder(dir.path());
        choose(QStringLiteral("1"));
        if (escape)
            QTest::keyClick(box("txtUser"), Qt::Key_Escape);
        else
            w<QPushButton>("cmdKeluar")->click();
        // Reset before the assertions, so no later test uses the folder QTemporaryDir deletes at
        // the end of this scope.
        core::setProgramFolder(QString());
        // Both exit paths end the program exactly once and show no message.
        QCOMPARE(ends->calls, 1);
        QVERIFY(!QFile::exists(dir.filePath("a.tmp")));
        QVERIFY(QFile::exists(dir.filePath("b.TMP.keep")));
        QVERIFY(QFile::exists(dir.filePath("c.txt")));
        QVERIFY(messages->entries.isEmpty());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
