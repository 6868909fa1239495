/*
 * Tests the shared helpers of the common module: how a failed write becomes a message, splitting
 * "code : text" labels, choosing combo items by code and pairing a combo with a code box, amount
 * formatting and parsing under a chosen locale, checked money arithmetic, next-key numbering
 * against real tables, combo fills from the database, and the ReportList widget's columns,
 * sorting, selection and keys. Tests that need the database open a test session and build or
 * truncate their own tables as root, then read them through the program's account. MessageRecorder
 * reads back the messages a call shows, so tests assert on their wording. cleanup puts the amount
 * locale back to C after every test, so no test inherits another's locale.
 */
#include "common/amount.h"
#include "common/itemfield.h"
#include "common/nextkey.h"
#include "common/reportlist.h"
#include "common/selectors.h"
#include "common/uirules.h"
#include "common/writemessage.h"
#include "core/program.h"
#include "db/sql.h"
#include "support/testdb.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Indonesian groups thousands with a point and English with a comma, as the amount rows below
// expect for the same typed digits.
const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Clicks a header section the way a user does.
void clickHeader(common::ReportList &list, int section) {
    // Works from the header, not the list's own viewport, because a header click is what turns on
    // sorting.
    QHeaderView *header = list.horizontalHeader();
    // The midpoint of the section in header viewport coordinates; sectionViewportPosition already
    // allows for horizontal scrolling.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows its same-named
// test fetches with QFETCH.
class TestCommon : public QObject {
    Q_OBJECT

private slots:
    // Every window words a failed write the same way: its own first line, then the server's
    // reason, or the connection message where the server could not be reached or asked.
    void writeMessages_data() {
        QTest::addColumn<int>("state");
        // Any value of 0 or more becomes a db::Error of that number carrying the text "Duplicate
        // entry".
        QTest::addColumn<int>("errorNumber");  // -1: no error
        QTest::addColumn<QString>("expected"); // empty: no message
        // A not-stored outcome without an error gives no message: writeMessage leaves nothing to
        // say.
        const int notStored = int(db::WriteState::NotStored);
        QTest::newRow("stored") << int(db::WriteState::Stored) << -1 << QString();
        QTest::newRow("refused by the body") << notStored << -1 << QString();
        // A duplicate key: the first line, then the server's own text.
        QTest::newRow("server refused")
            << notStored << 1062 << QStringLiteral("Gagal!\nDuplicate entry");
        // A deadlock that outlasted the runner's retries is worded like any other server refusal,
        // with the server's text.
        QTest::newRow("deadlock after every retry")
            << notStored << 1213 << QStringLiteral("Gagal!\nDuplicate entry");
        // A lost connection: the server's text is replaced by the connection message.
        QTest::newRow("connection broke")
            << notStored << 2013 << QStringLiteral("Gagal!\n") + db::kConnectionMessage;
        // A cluster node that will not take statements is worded as a connection problem too.
        QTest::newRow("cluster node not ready")
            << notStored << 1047 << QStringLiteral("Gagal!\n") + db::kConnectionMessage;
        // Unknown state, where the write may or may not have landed, also gets the connection
        // message.
        QTest::newRow("unknown") << int(db::WriteState::Unknown) << 2013
                                 << QStringLiteral("Gagal!\n") + db::kConnectionMessage;
    }

    void writeMessages() {
        QFETCH(int, state);
        QFETCH(int, errorNumber);
        QFETCH(QString, expected);
        db::WriteOutcome o{db::WriteState(state), std::nullopt};
        if (errorNumber >= 0)
            o.error = db::Error(QStringLiteral("Duplicate entry"), errorNumber);
        // The window's wording: first line "Gagal!", critical icon; the third field is left empty
        // here.
        const common::WriteTexts texts{QStringLiteral("Gagal!"), msg::Icon::Critical, QString()};
        const auto m = common::writeMessage(o, texts);
        // A message is built exactly when the row expects a text.
        QCOMPARE(m.has_value(), !expected.isEmpty());
        if (!m)
            return;
        QCOMPARE(m->text, expected);
        QCOMPARE(m->icon, msg::Icon::Critical);
        QCOMPARE(m->title, core::appTitle());
        // Set up after writeMessage, so the only entry it records is the one reportWrite shows.
        MessageRecorder messages;
        // reportWrite returns whether the write was stored; every row that reaches here has a
        // message and was not stored, so it returns false.
        QCOMPARE(common::reportWrite(o, texts), o.stored());
        QCOMPARE(messages.texts(), QStringList{m->text});
    }

    void cleanup() { common::setAmountLocale(QLocale::c()); }

    void itemField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sep");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("nAfter");
        // n goes in as the field wanted and comes back as that field's position, counted from 1.
        QTest::newRow("code") << "3 : Backup-1"
                              << ":" << 1 << "3" << 1;
        QTest::newRow("text") << "3 : Backup-1"
                              << ":" << 2 << "Backup-1" << 2;
        // A field past the last gives empty text and leaves n as asked.
        QTest::newRow("beyond last") << "3 : Backup-1"
                                     << ":" << 3 << "" << 3;
        // Without the separator the whole text is field 2 untouched, while field 1 is the same
        // text trimmed.
        QTest::newRow("no separator, field 2 is the whole text") << " SISTEM "
                                                                 << "." << 2 << " SISTEM " << 2;
        QTest::newRow("no separator, field 1 trimmed") << " SISTEM "
                                                       << "." << 1 << "SISTEM" << 1;
        // Negative n counts from the end and is rewritten to the positive position: -1 of three
        // fields comes back as 3.
        QTest::newRow("-1 is the last field") << "001 : Nasi : 12.000"
                                              << ":" << -1 << "12.000" << 3;
        QTest::newRow("-2 the one before") << "001 : Nasi : 12.000"
                                           << ":" << -2 << "Nasi" << 2;
        QTest::newRow("menu label") << "0101.GANTI PASSWORD"
                                    << "." << 2 << "GANTI PASSWORD" << 2;
        // Field 0 is not a field: empty text, n stays 0.
        QTest::newRow("field 0") << "a:b"
                                 << ":" << 0 << "" << 0;
        QTest::newRow("empty text") << ""
                                    << ":" << 1 << "" << 1;
    }

    void itemField() {
        QFETCH(QString, text);
        QFETCH(QString, sep);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QFETCH(int, nAfter);
        // GetItemField takes n by pointer and may rewrite it.
        QCOMPARE(common::GetItemField(text, sep, &n), expected);
        QCOMPARE(n, nAfter);
    }

    void keepCharactersAndProperCase() {
        // Only characters from the set survive, in their order: "Rp -1.500,00 x" keeps
        // "-1.500,00".
        QCOMPARE(common::KeepCharacters("Rp -1.500,00 x", "0123456789.,-"),
                 QStringLiteral("-1.500,00"));
        QCOMPARE(common::KeepCharacters("abc", "0123456789"), QString());
        QCOMPARE(common::properCase("0101.GANTI PASSWORD"), QStringLiteral("0101.Ganti Password"));
        QCOMPARE(common::properCase("sETUP menu CAFE"), QStringLiteral("Setup Menu Cafe"));
    }

    void selectByCode_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("index");
        // FillConnectionProfiles puts code "3" at index 2.
        QTest::newRow("exists") << "3" << 2;
        QTest::newRow("does not exist") << "7" << -1;
        // An unknown or empty code leaves no item chosen, even though index 0 was chosen before
        // the call.
        QTest::newRow("cleared") << "" << -1;
    }

    void selectByCode() {
        QFETCH(QString, code);
        QFETCH(int, index);
        QComboBox combo;
        // The list is refilled for every row so each starts from the same five profiles.
        common::FillConnectionProfiles(&combo);
        combo.setCurrentIndex(0);
        common::SelectComboByCode(code, &combo);
        QCOMPARE(combo.currentIndex(), index);
    }

    void selectOnEmptyListChangesNothing() {
        QComboBox combo;
        // On an empty combo nothing is added and nothing becomes chosen.
        common::SelectComboByCode("1", &combo);
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.count(), 0);
    }

    void codeBoxPairing() {
        QComboBox combo;
        QLineEdit box;
        // The pairing is made before the fill, so the fill passes through it and must leave the
        // box empty.
        common::pairCodeBox(&box, &combo);
        common::FillConnectionProfiles(&combo);
        QCOMPARE(combo.count(), 5);
        // Filling chooses nothing, so the code box stays empty.
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(box.text(), QString());
        QCOMPARE(combo.itemText(4), QStringLiteral("5 : Backup-3"));

        // Choosing an item writes its code into the box.
        combo.setCurrentIndex(2);
        QCOMPARE(box.text(), QStringLiteral("3"));
        // Typing a known code chooses its item, here item 4.
        box.setText("5");
        QCOMPARE(combo.currentText(), QStringLiteral("5 : Backup-3"));
        // An unknown code clears the choice but the box keeps what was typed.
        box.setText("9");
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(box.text(), QStringLiteral("9")); // the typed code stays
    }

    void amountFormatting_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qlonglong>("value");
        QTest::newRow("id: one and a half million") << kIndonesian << "1500000"
                                                    << "1.500.000" << 1500000LL;
        QTest::newRow("en: one and a half million") << kEnglish << "1500000"
                                                    << "1,500,000" << 1500000LL;
        // A digit typed after an already grouped amount is regrouped: "1.500.0001" reads as
        // 15,000,001.
        QTest::newRow("id: one more digit typed") << kIndonesian << "1.500.0001"
                                                  << "15.000.001" << 15000001LL;
        QTest::newRow("id: negative") << kIndonesian << "-2000"
                                      << "-2.000" << -2000LL;
        QTest::newRow("id: small") << kIndonesian << "12"
                                   << "12" << 12LL;
        // Thirteen nines, the largest amount moneyTimes accepts below.
        QTest::newRow("id: the columns' largest amount") << kIndonesian << "9999999999999"
                                                         << "9.999.999.999.999" << 9999999999999LL;
    }

    void amountFormatting() {
        QFETCH(QLocale, locale);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(qlonglong, value);
        common::setAmountLocale(locale);
        QLineEdit box;
        // From here on, each setText on the box is reformatted as an amount.
        common::bindAmountBox(&box);
        box.setText(typed);
        QCOMPARE(box.text(), shown);
        // The cursor ends after the last character of the reformatted text.
        QCOMPARE(box.cursorPosition(), shown.size());
        // parseMoney reads the shown, grouped text back to the value typed.
        QCOMPARE(common::parseMoney(box.text()), std::optional<db::Money>(value));
    }

    void amountBoxLeavesNonNumbersAndEmpty() {
        common::setAmountLocale(kIndonesian);
        QLineEdit box;
        common::bindAmountBox(&box);
        box.setText("1234");
        QCOMPARE(box.text(), QStringLiteral("1.234"));
        box.setText("");
        QCOMPARE(box.text(), QString());
        // Text with letters is left as typed, not reformatted.
        box.setText("12a");
        QCOMPARE(box.text(), QStringLiteral("12a"));
        QVERIFY(!common::parseMoney("12a"));
        QVERIFY(!common::parseMoney(""));
        QVERIFY(!common::parseMoney("1.500,5"));            // whole rupiah only
        // Ten trillion is one past thirteen nines, the value accepted above.
        QVERIFY(!common::parseMoney("10.000.000.000.000")); // beyond the money columns
    }

    // Amounts multiply and add within what the money columns hold, never past 64 bits.
    void moneyArithmeticIsChecked_data() {
        QTest::addColumn<qlonglong>("price");
        QTest::addColumn<qlonglong>("quantity");
        QTest::addColumn<qlonglong>("product"); // -1: refused
        QTest::newRow("plain") << 15000LL << 3LL << 45000LL;
        QTest::newRow("at the limit") << 9999999999999LL << 1LL << 9999999999999LL;
        // 5,000,000,000,000 × 2 = 10,000,000,000,000 fits in 64 bits but exceeds the money
        // columns, so it is refused.
        QTest::newRow("past the limit") << 5000000000000LL << 2LL << -1LL;
        // 9,999,999,999,999 × 2,147,483,647 is about 2.1 × 10^22, far above the 64-bit maximum of
        // about 9.2 × 10^18.
        QTest::newRow("past 64 bits") << 9999999999999LL << 2147483647LL << -1LL;
        // A zero quantity gives 0, not a refusal, whatever the price.
        QTest::newRow("zero quantity") << 9999999999999LL << 0LL << 0LL;
    }

    void moneyArithmeticIsChecked() {
        QFETCH(qlonglong, price);
        QFETCH(qlonglong, quantity);
        QFETCH(qlonglong, product);
        const auto p = common::moneyTimes(price, quantity);
        QCOMPARE(p.has_value(), product >= 0);
        if (p)
            QCOMPARE(*p, product);
        // Adding to the largest amount is refused, while reaching it exactly is allowed.
        QVERIFY(!common::moneySum(common::kMaxMoney, 1));
        QCOMPARE(common::moneySum(common::kMaxMoney - 1, 1), std::optional(common::kMaxMoney));
    }

    void defaultLocaleGroupsWithAPoint() {
        // The machines run with LANG=C.UTF-8, whose locale has no grouping.
        if (QLocale::system().language() != QLocale::C)
            QSKIP("only meaningful under the C locale");
        // The amount locale is C here, set by cleanup, and formatAmount still groups with a point.
        QCOMPARE(common::formatAmount(1500000), QStringLiteral("1.500.000"));
    }

    void wholeNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qlonglong>("value"); // -1: refused
        QTest::newRow("plain") << "25" << 25LL;
        QTest::newRow("grouped") << "1.000" << 1000LL;
        // Under the Indonesian locale the comma is the decimal mark, so a fraction is refused.
        QTest::newRow("decimal") << "2,5" << -1LL;
        QTest::newRow("letters") << "lima" << -1LL;
        // Negative counts are refused by parseWholeNumber, although leadingNumber below keeps a
        // sign.
        QTest::newRow("negative") << "-3" << -1LL;
        QTest::newRow("empty") << "" << -1LL;
    }

    void wholeNumbers() {
        QFETCH(QString, text);
        QFETCH(qlonglong, value);
        common::setAmountLocale(kIndonesian);
        const auto parsed = common::parseWholeNumber(text);
        QCOMPARE(parsed.has_value(), value >= 0);
        if (parsed)
            QCOMPARE(*parsed, value);
        // leadingNumber reads the digits at the start with their sign and gives 0 where there are
        // none.
        QCOMPARE(common::leadingNumber("12abc"), 12LL);
        QCOMPARE(common::leadingNumber("-4"), -4LL);
        QCOMPARE(common::leadingNumber("abc"), 0LL);
    }

    void nextKey_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("empty table") << QStringList{} << "001";
        // The next key follows the highest stored code, not the last one inserted: 041 among 007
        // and 012 gives 042.
        QTest::newRow("041 gives 042") << QStringList{"007", "041", "012"} << "042";
        QTest::newRow("998 gives 999") << QStringList{"998"} << "999";
        // 999 is the ceiling of three-digit keys; past it IdReg gives no key.
        QTest::newRow("past 999 refused") << QStringList{"999"} << "";
    }

    void nextKey() {
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        QVERIFY(testdb::openSession());
        // Created by root; the grant lets the account named like the cafe database read the table.
        testdb::rootExec("CREATE TABLE IF NOT EXISTS nk_probe (kode VARCHAR(10)) ENGINE=InnoDB");
        testdb::rootExec(
            QStringLiteral("GRANT SELECT ON `%1`.nk_probe TO '%1'@'%'").arg(testdb::cafeDb()));
        // Emptied for every row, since the table outlives the test.
        testdb::rootExec("DELETE FROM nk_probe");
        for (const QString &k : stored)
            db::exec("INSERT INTO nk_probe VALUES (?)", {k}, testdb::root());

        MessageRecorder messages;
        common::KeyRule rule;
        rule.table = "nk_probe";
        rule.column = "kode";
        const auto key = common::IdReg(rule);
        // A plain module shows nothing: a refused key is the window's to report.
        QVERIFY(messages.entries.isEmpty());
        if (expected.isEmpty()) {
            QVERIFY(!key);
            // The wording a window would show for this refusal.
            QCOMPARE(common::keysExhaustedMessage(rule),
                     QStringLiteral("Nomor kode sudah mencapai batas 999, data baru tidak dapat "
                                    "dibuat!"));
        } else {
            // value_or turns a missing key into empty text, so a refusal fails the comparison.
            QCOMPARE(key.value_or(QString()), expected);
        }
    }

    // Numbering with retry inside the caller's transaction: a key taken by another workstation
    // after the caller's snapshot is skipped, the caller's earlier work stays, and a duplicate of
    // another key is refused rather than renumbered.
    void insertWithNextKeyRetries() {
        QVERIFY(testdb::openSession());
        testdb::rootExec("DROP TABLE IF EXISTS nk_retry");
        testdb::rootExec("CREATE TABLE nk_retry (kode CHAR(3) PRIMARY KEY, nama VARCHAR(10), "
                         "UNIQUE KEY uq_nama (nama)) ENGINE=InnoDB");
        testdb::rootExec("DROP TABLE IF EXISTS nk_other");
        testdb::rootExec("CREATE TABLE nk_other (id INT PRIMARY KEY) ENGINE=InnoDB");
        for (const char *t : {"nk_retry", "nk_other"})
            testdb::rootExec(QStringLiteral("GRANT SELECT, INSERT ON `%1`.%2 TO '%1'@'%'")
                                 .arg(testdb::cafeDb(), QString::fromLatin1(t)));
        // 001 is taken before the transaction starts.
        db::exec("INSERT INTO nk_retry VALUES ('001', 'a')", {}, testdb::root());
        common::KeyRule rule;
        rule.table = "nk_retry";
        rule.column = "kode";
        // Builds the insert that insertWithNextKey runs for each key it tries; it writes on the
        // session connection.
        auto insertNamed = [](const QString &nama) {
            return [nama](const QString &key) {
                db::exec("INSERT INTO nk_retry SET kode = ?, nama = ?", {key, nama});
            };
        };

        MessageRecorder messages;
        {
            db::Transaction tx;
            // Earlier work in the same transaction, which the retry must keep.
            db::exec("INSERT INTO nk_other SET id = 1");
            // The first read fixes the transaction's snapshot with 001 as the highest code.
            QCOMPARE(testdb::value("SELECT MAX(kode) FROM nk_retry", {}, db::sessionConnection()),
                     "001"); // snapshot
            // Another workstation stores 002 after this transaction's snapshot.
            db::exec("INSERT INTO nk_retry VALUES ('002', 'b')", {}, testdb::root());
            // The first try takes 002, collides on PRIMARY with the root's row, and the retry
            // takes 003; "PRIMARY" names the key whose duplicate means a taken number.
            const auto key = common::insertWithNextKey(rule, "PRIMARY", insertNamed("c"));
            QCOMPARE(key.value_or(QString()), QStringLiteral("003"));
            tx.commit();
        }
        // The row written before the retry was committed with the rest.
        QCOMPARE(
            testdb::value("SELECT COUNT(*) FROM nk_other", {}, db::sessionConnection()).toInt(), 1);
        QCOMPARE(testdb::value("SELECT kode FROM nk_retry WHERE nama = 'c'", {},
                               db::sessionConnection()),
                 "003");

        // A duplicate name is not a taken number: it is refused as it is.
        try {
            common::insertWithNextKey(rule, "PRIMARY", insertNamed("a"));
            QFAIL("duplicate name stored");
        } catch (const db::Error &e) {
            // duplicateKey names the key the server reported.
            QCOMPARE(e.duplicateKey(), QStringLiteral("uq_nama"));
        }
        // 001, 002 and 003: the refused insert left no row.
        QCOMPARE(
            testdb::value("SELECT COUNT(*) FROM nk_retry", {}, db::sessionConnection()).toInt(), 3);
        QVERIFY(messages.entries.isEmpty());
    }

    void prefixedKeyAndWideNumbers() {
        // The number is zero-padded to the given width after the prefix.
        QCOMPARE(common::formatKey("SES261208", 1, 4), QStringLiteral("SES2612080001"));
        // The session code is never refused: a fifth digit is kept.
        QCOMPARE(common::formatKey("SES261208", 10000, 4), QStringLiteral("SES26120810000"));
    }

    void fillsFromTheDatabase() {
        common::setAmountLocale(kIndonesian);
        QVERIFY(testdb::openSession());
        // Truncated as one list so every fill below starts from empty tables.
        testdb::truncate(
            {"kode_komponen", "set_kampus", "set_waktu", "data_barang", "data_pengguna_group"});
        QComboBox combo;
        // Every fill call in this test is expected to return false.
        QVERIFY(!common::FillCampuses(&combo));
        // The campus list starts with a blank item even when there are no campuses.
        QCOMPARE(combo.count(), 1); // only the blank item
        QCOMPARE(combo.itemText(0), QString());
        QVERIFY(!common::FillMenuItems(&combo));
        QCOMPARE(combo.count(), 0);

        testdb::rootScript(
            "INSERT INTO kode_komponen (combo_komponen, combo_kode, combo_text) VALUES "
            "('02', '2', 'Non Aktif'), ('02', '1', 'Aktif'), ('01', '1', 'Admin');\n"
            "INSERT INTO set_kampus (kampus_nama) VALUES ('Putra'), ('Putri');\n"
            "INSERT INTO set_waktu (waktu_nama) VALUES ('Pagi');\n"
            "INSERT INTO data_pengguna_group (group_kode, group_nama) VALUES (10, 'B'), (9, 'A');\n"
            "INSERT INTO data_barang (barang_kode, barang_nama, barang_harga_jual) VALUES "
            "('001', 'Nasi Goreng', 15000.00)");
        // Only rows of component "02", ordered by code and shown as "code : text"; each fill
        // replaces what the combo held.
        QVERIFY(!common::FillComponentList(&combo, "02"));
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemText(0), QStringLiteral("1 : Aktif"));
        QCOMPARE(combo.itemText(1), QStringLiteral("2 : Non Aktif"));
        QVERIFY(!common::FillCampuses(&combo));
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.itemText(0), QString());
        QCOMPARE(combo.itemText(2), QStringLiteral("Putri"));
        QVERIFY(!common::FillTimeSlots(&combo));
        QCOMPARE(combo.count(), 1);
        // The time slot's code is made by the database, so only the name part is checked.
        QVERIFY(combo.itemText(0).endsWith(QStringLiteral(" : Pagi")));
        QVERIFY(!common::FillGroups(&combo));
        // Group codes 9 and 10 are ordered as numbers; as text, 10 would come first.
        QCOMPARE(combo.itemText(0), QStringLiteral("9 : A")); // numeric order
        QVERIFY(!common::FillMenuItems(&combo));
        // The price is grouped by the amount locale of the moment, as the English refill below
        // shows.
        QCOMPARE(combo.itemText(0), QStringLiteral("001 : Nasi Goreng : 15.000"));
        common::setAmountLocale(kEnglish);
        QVERIFY(!common::FillMenuItems(&combo));
        QCOMPARE(combo.itemText(0), QStringLiteral("001 : Nasi Goreng : 15,000"));
    }

    void savedMessage() {
        MessageRecorder messages;
        // The message uses the information icon and the program's window title.
        common::ShowSavedMessage();
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries.first().icon, msg::Icon::Information);
        QCOMPARE(messages.entries.first().text, QStringLiteral("Data telah disimpan"));
        QCOMPARE(messages.entries.first().title, QStringLiteral("CAFE SINDARA"));
    }

    void listSubItems() {
        common::ReportList list;
        // Each column is a header, a width in twips and an alignment; a width of 0 hides the
        // column.
        list.setColumns({{"0", 0, common::Left},
                         {"Kode", 800, common::Centre},
                         {"Harga", 1200, common::Right}});
        QCOMPARE(list.columnCountWithSpacer(), 3);
        QVERIFY(list.isColumnHidden(0));
        // Twips become pixels at 1440 per inch of the list's horizontal DPI: 800 twips at 96 DPI
        // is 53 pixels.
        QCOMPARE(list.columnWidth(1), 800 * list.logicalDpiX() / 1440);
        // Row values fill from column 1, so column 0 of each row stays empty.
        list.setRows({{"001", "15.000"}, {"002"}});
        QCOMPARE(list.rowCount(), 2);
        QCOMPARE(list.subItem(0, 2), QStringLiteral("15.000"));
        QCOMPARE(list.subItem(1, 2), QString()); // missing sub-item reads empty
        QCOMPARE(list.model()->data(list.model()->index(0, 0)).toString(), QString());
        // -1 clears the selection.
        list.selectRow(-1);
        QCOMPARE(list.selectedRow(), -1);
        QCOMPARE(list.selectedSubItem(1), QString());
        list.selectRow(1);
        QCOMPARE(list.selectedSubItem(1), QStringLiteral("002"));
        list.setSubItem(1, 2, "9.000");
        QCOMPARE(list.subItem(1, 2), QStringLiteral("9.000"));
        QVERIFY(list.model()
                    ->data(list.model()->index(0, 2), Qt::TextAlignmentRole)
                    .value<Qt::Alignment>() &
                Qt::AlignRight);
        list.clearRows();
        QCOMPARE(list.rowCount(), 0);
    }

    void listHeaderSorting() {
        common::ReportList list;
        list.setColumns(
            {{"0", 1, common::Left}, {"Nama", 2000, common::Left}, {"Harga", 1000, common::Right}});
        list.setRows({{"budi", "9"}, {"Andi", "10"}, {"citra", "100"}});
        list.resize(600, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));

        // Sorting is off until setHeaderSorting turns it on.
        clickHeader(list, 1); // not enabled yet: nothing moves
        QCOMPARE(list.subItem(0, 1), QStringLiteral("budi"));

        list.setHeaderSorting(true);
        clickHeader(list, 1);
        QCOMPARE(list.subItem(0, 1), QStringLiteral("Andi"));
        QCOMPARE(list.subItem(2, 1), QStringLiteral("citra"));
        clickHeader(list, 1); // same column again: descending
        QCOMPARE(list.subItem(0, 1), QStringLiteral("citra"));
        clickHeader(list, 2); // another column: ascending, by text
        // Sorting compares text, so "10" and "100" come before "9".
        QCOMPARE(list.subItem(0, 2), QStringLiteral("10"));
        QCOMPARE(list.subItem(1, 2), QStringLiteral("100"));
        QCOMPARE(list.subItem(2, 2), QStringLiteral("9"));
        // A refill keeps the chosen sort.
        list.setRows({{"x", "2"}, {"y", "1"}});
        QCOMPARE(list.subItem(0, 2), QStringLiteral("1"));
    }

    void listDoubleClickWithoutRows() {
        common::ReportList list;
        list.setColumns({{"0", 0, common::Left}, {"Kode", 800, common::Centre}});
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QSignalSpy spy(&list, &common::ReportList::listDoubleClicked);
        // The signal is emitted even where no row lies under the click.
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(spy.count(), 1);
    }

    // A fill with rows leaves the first current and selected, an empty one nothing; Tab leaves
    // the list at once while arrows move inside it.
    void listFillSelectionAndTab() {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *list = new common::ReportList;
        auto *after = new QPushButton(QStringLiteral("BAYAR"));
        layout->addWidget(list);
        layout->addWidget(after);
        list->setColumns({{"0", 0, common::Left},
                          {"Kode", 800, common::Centre},
                          {"Nama", 2000, common::Left},
                          {"Qty", 600, common::Centre}});
        window.resize(500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        list->setRows({{"001", "Teh", "1"}, {"002", "Kopi", "2"}, {"003", "Roti", "3"}});
        // A fill with rows makes the first row both selected and current.
        QCOMPARE(list->selectedRow(), 0);
        QCOMPARE(list->currentIndex().row(), 0);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->selectedSubItem(1), QStringLiteral("002"));
        QTest::keyClick(list, Qt::Key_Right); // not a stop per cell either
        // Sent to whatever holds focus after the arrow keys, so Tab is tested from where the user
        // would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);

        // An empty fill leaves no row selected and no current index.
        list->setRows({});
        QCOMPARE(list->selectedRow(), -1);
        QVERIFY(!list->currentIndex().isValid());
        list->setRows({{"009", "Susu", "1"}});
        QCOMPARE(list->selectedRow(), 0);
        list->clearRows();
        QCOMPARE(list->selectedRow(), -1);
    }

    // Visible columns grow to show their header and the rows on screen whole; columns designed
    // 0 or 1 twip wide stay hidden; rows far below the screen are not measured.
    void listColumnsShowWholeValues() {
        common::ReportList list;
        list.setColumns({{"0", 1, common::Left},
                         {"TransID", 300, common::Centre},
                         {"Jumlah Pembayaran Total", 200, common::Right},
                         {"Kode", 1, common::Left},
                         {"Nama", 3000, common::Left}});
        list.resize(700, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(list.isColumnHidden(0));
        QVERIFY(list.isColumnHidden(3));
        // The width designed for Nama, the floor it keeps below.
        const int designNama = list.columnWidth(4);

        QList<QStringList> rows;
        // Two thousand rows, most of them far below the visible area.
        for (int i = 0; i < 2000; ++i)
            rows.append({"ODR2612111417200001", "1.500.000", "x", "Teh"});
        // Only the last row is long, so it is off screen until scrolled.
        rows.last() = {"ODR2612111417200001" + QString(200, QLatin1Char('W')), "1", "x", "Teh"};
        list.setRows(rows);

        const QFontMetrics fm(list.font());
        QVERIFY(list.columnWidth(1) >= fm.horizontalAdvance("ODR2612111417200001"));
        QVERIFY(list.columnWidth(2) >= fm.horizontalAdvance("Jumlah Pembayaran Total"));
        // Column 1 has not grown for the long row yet, because that row was not measured.
        QVERIFY(list.columnWidth(1) < fm.horizontalAdvance(rows.last().first()));
        QCOMPARE(list.columnWidth(4), designNama); // never narrower than designed
        QVERIFY(list.isColumnHidden(3));

        // Once scrolled on screen, the long row is shown whole too.
        list.scrollToBottom();
        // Scrolling measures the newly visible rows and widens the column.
        QVERIFY(list.columnWidth(1) >= fm.horizontalAdvance(rows.last().first()));
    }

    // Enter presses a focused button, as Space does; Enter in a text box presses none.
    void enterPressesFocusedButton() {
        // Installs the Enter rule for the whole application, so the dialog below has it.
        common::installUiRules();
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *box = new QLineEdit;
        auto *button = new QPushButton(QStringLiteral("SIMPAN"));
        // Without auto-default the button is no default button, so any click counted comes from
        // the rule.
        button->setAutoDefault(false);
        layout->addWidget(box);
        layout->addWidget(button);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy clicks(button, &QPushButton::clicked);

        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        // Enter in the text box clicks nothing.
        QCOMPARE(clicks.count(), 0);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        // Return and keypad Enter each click the focused button once.
        QCOMPARE(clicks.count(), 2);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicks.count(), 3);
        // Enter does not accept or close the dialog.
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(TestCommon)
#include "tst_common.moc"
