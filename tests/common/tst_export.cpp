/*
 * Tests the list export code: locale-aware text-to-number and text-to-date conversion, the xlsx
 * workbook behind the export button, the xls writer, and how the desktop opener's exit status is
 * reported. Each export test writes a real file, then reads it back in a separate python3 process
 * (openpyxl for xlsx, xlrd for xls) and compares the printed JSON with expected cells. init sets
 * the amount locale to Indonesian. cleanup resets it to C and clears the injected spreadsheet
 * opener and save-file dialog, so no test inherits another's hooks. A pinned clock makes the
 * timestamped workbook names predictable, and the recorded messages are checked by text and icon.
 */
#include "common/amount.h"
#include "common/listexport.h"
#include "common/reportlist.h"
#include "common/xlswriter.h"
#include "support/testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Indonesian groups thousands with '.' and marks decimals with ','; the English locale does the
// reverse, so "1.500" means 1500 in one and 1.5 in the other.
const QLocale kIndonesian(QLocale::Indonesian, QLocale::Indonesia);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// Reads a file back with an independent reader and returns what it printed as JSON.
QJsonObject readBack(const char *script, const QString &path) {
    // The script gets the file path as sys.argv[1]. The reader may take up to 120 s on the large
    // case. A failed reader only warns: unparsable output becomes an empty object, so the later
    // comparisons fail instead of crashing.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromUtf8(script), path});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        qWarning("reader failed: %s", p.readAllStandardError().constData());
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Every cell and row style of the active sheet, by coordinate.
const char *kXlsxReader = R"(
import sys, json, datetime, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
cells = {}
for row in ws.iter_rows():
    for c in row:
        v = c.value
        if v is None:
            continue
        if isinstance(v, datetime.datetime):
            t, v = "date", v.date().isoformat()
        elif isinstance(v, (int, float)):
            t = "number"
        else:
            t = "text"
        cells[c.coordinate] = {"t": t, "v": v, "font": c.font.name, "size": c.font.sz,
                               "bold": bool(c.font.b)}
rows = {str(r): {"font": d.font.name, "size": d.font.sz, "bold": bool(d.font.b)}
        for r, d in ws.row_dimensions.items()}
print(json.dumps({"sheets": wb.sheetnames, "title": ws.title, "cells": cells, "rows": rows}))
)";

// Every sheet with its cells as [type, value] rows (type 1 text, 0 empty).
const char *kXlsReader = R"(
import sys, json, xlrd
b = xlrd.open_workbook(sys.argv[1])
out = {"sheets": b.sheet_names(), "rows": []}
s = b.sheet_by_index(0)
for r in range(s.nrows):
    out["rows"].append([[s.cell_type(r, c), s.cell_value(r, c)] for c in range(s.ncols)])
print(json.dumps(out))
)";

// Columns are set before rows.
void fill(common::ReportList &list, const QList<common::Column> &columns,
          const QList<QStringList> &rows) {
    list.setColumns(columns);
    list.setRows(rows);
}

// Returns empty bytes when the file cannot be opened, which lets before/after comparisons run
// without a separate existence check.
QByteArray contents(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_export : public QObject {
    Q_OBJECT

private slots:
    // The temporary directory is shared by every test, so each test writes under its own file
    // name.
    void init() {
        common::setAmountLocale(kIndonesian);
        QVERIFY(dir.isValid());
    }

    void cleanup() {
        common::setAmountLocale(QLocale::c());
        common::setSpreadsheetOpener({});
        common::setSaveFileDialog({});
    }

    // Text that does not parse as an amount gives 0 rather than an error, and this includes a
    // plain ISO date. A "Rp" prefix and grouping marks are dropped: "Rp 1.500" in Indonesian gives
    // 1500.
    void textToNumber_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("id grouping") << kIndonesian << "1.500" << 1500.0;
        QTest::newRow("id negative") << kIndonesian << "-2.000" << -2000.0;
        QTest::newRow("id currency") << kIndonesian << "Rp 1.500" << 1500.0;
        QTest::newRow("id millions") << kIndonesian << "1.250.000" << 1250000.0;
        QTest::newRow("id decimals") << kIndonesian << "2,5" << 2.5;
        QTest::newRow("id letters") << kIndonesian << "abc" << 0.0;
        QTest::newRow("id empty") << kIndonesian << "" << 0.0;
        QTest::newRow("id date text") << kIndonesian << "2026-12-11" << 0.0;
        QTest::newRow("en grouping") << kEnglish << "1,500" << 1500.0;
        QTest::newRow("en decimals") << kEnglish << "1.5" << 1.5;
        QTest::newRow("en currency") << kEnglish << "Rp -2,000" << -2000.0;
    }

    // Overrides the Indonesian default from init for this row only; cleanup restores C afterwards.
    void textToNumber() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(double, value);
        common::setAmountLocale(locale);
        QCOMPARE(common::TextToNumber(text), value);
    }

    // ISO dates from the server, with or without a time, parse in any locale, and slashed dates
    // follow the locale's day/month order. Under English "12/11/26" is 11 December, and under
    // Indonesian "11/12/26" is the same day. Impossible days, the all-zero date and trailing words
    // give a null QDate.
    void textToDate_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        const QDate dec11(2026, 12, 11);
        QTest::newRow("server date") << kIndonesian << "2026-12-11" << dec11;
        QTest::newRow("server datetime") << kIndonesian << "2026-12-11 14:05:33" << dec11;
        QTest::newRow("id short") << kIndonesian << "11/12/26" << dec11;
        QTest::newRow("id long year") << kIndonesian << "11/12/2026" << dec11;
        QTest::newRow("id one digit") << kIndonesian << "1/2/2026" << QDate(2026, 2, 1);
        QTest::newRow("id with time") << kIndonesian << "11/12/2026 14.05" << dec11;
        QTest::newRow("en short") << kEnglish << "12/11/26" << dec11;
        QTest::newRow("no such day") << kIndonesian << "2026-02-30" << QDate();
        QTest::newRow("zero date") << kIndonesian << "0000-00-00" << QDate();
        QTest::newRow("words") << kIndonesian << "bukan tanggal" << QDate();
        QTest::newRow("date and words") << kIndonesian << "11/12/2026 pagi" << QDate();
        QTest::newRow("empty") << kIndonesian << "" << QDate();
    }

    // Checks three things: the parsed day, that the display text is the locale's short format (or
    // empty when invalid), and that this display text parses back to the same day.
    void textToDate() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        common::setAmountLocale(locale);
        QCOMPARE(common::textToDate(text), date);
        const QString shown = common::TextToDateText(text);
        QCOMPARE(shown, date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString());
        if (date.isValid()) // the short text reads back to the same day
            QCOMPARE(common::textToDate(shown), date);
    }

    // The whole catalogue/register path: a real list, the file in the temporary folder, the
    // progress bar, the typed cells read back by openpyxl, and no program to open it.
    void workbookFromList() {
        // The width-0 "0" column is a spacer and is not written. Each later list column moves one
        // place left: "Harga" lands in A, "Nama" in G. Row 1 holds the title, row 2 the headers,
        // and the data starts at row 3. The four data rows make the progress bar's maximum 4.
        common::ReportList list;
        fill(list,
             {{"0", 0, common::Left},
              {"Harga", 1000, common::Right},
              {"Tgl Daftar", 1000, common::Left},
              {"TANGGAL", 1000, common::Centre},
              {"Tanggal", 1000, common::Centre},
              {"RegDate", 2000, common::Left},
              {"Qty", 500, common::Centre},
              {"Nama", 2000, common::Left}},
             {{"1.500", "2026-12-11", "11/12/2026", "2026-12-11 14:05:33", "2026-12-11 14:05:33",
               "5", "Nasi Goreng"},
              {"-2.000", "bukan tanggal", "", "2027-01-02", "2026-12-11", "12", "Kopi ☕"},
              {"Rp 1.500", "", "", "", "", "", ""},
              {"abc"}});
        // The bar starts hidden. The test expects it shown while rows are written, back to hidden
        // before the opener is called, and left at 4 of 4.
        QProgressBar pb;
        pb.hide();
        MessageRecorder messages;
        // Pins the clock so the file name carries "2026-12-11 14.05.33", with dots in place of the
        // time's colons.
        ClockPin clock(QDateTime(QDate(2026, 12, 11), QTime(14, 5, 33)));
        QStringList opened;
        bool barHiddenWhenOpened = false;
        // Returning false reports that no program took the file. That leads to the single
        // Information message naming the saved path.
        common::setSpreadsheetOpener([&](const QString &path) {
            opened << path;
            barHiddenWhenOpened = pb.isHidden();
            return false;
        });

        common::exportButtonToWorkbook(&list, &pb, QStringLiteral("DAFTAR PESANAN (ORDER LIST)"));

        // The workbook goes to the system temporary folder, named after the title and the pinned
        // time.
        const QString path =
            QDir::tempPath() +
            QStringLiteral("/DAFTAR PESANAN (ORDER LIST) 2026-12-11 14.05.33.xlsx");
        QCOMPARE(opened, QStringList{path});
        QVERIFY(barHiddenWhenOpened);
        QVERIFY(QFile::exists(path)); // kept: the program may still have it open
        QCOMPARE(pb.maximum(), 4);
        QCOMPARE(pb.value(), 4);
        QVERIFY(pb.isHidden());
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].icon, msg::Icon::Information);
        QCOMPARE(messages.lastText(),
                 "Program spreadsheet tidak ditemukan. File disimpan di:\n" + path);

        // Read back before removing, because the export itself keeps the file.
        const QJsonObject book = readBack(kXlsxReader, path);
        QFile::remove(path);
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        const QJsonObject cells = book["cells"].toObject();
        struct Expect {
            const char *cell, *type;
            QJsonValue value;
            bool bold;
        };
        // Amounts become numbers, including "abc" as 0 in A6. Columns B to D hold real dates,
        // while E, F and G stay text: in E the datetime stays as typed and in F "5" is not turned
        // into a number. Only the title and header cells are bold, and every cell is Arial 8.
        const QList<Expect> expected{
            {"A1", "text", "DAFTAR PESANAN (ORDER LIST)", true},
            {"A2", "text", "Harga", true},
            {"B2", "text", "Tgl Daftar", true},
            {"G2", "text", "Nama", true},
            {"A3", "number", 1500, false},
            {"A4", "number", -2000, false},
            {"A5", "number", 1500, false},
            {"A6", "number", 0, false},
            {"B3", "date", "2026-12-11", false},
            {"C3", "date", "2026-12-11", false},
            {"D3", "date", "2026-12-11", false},
            {"D4", "date", "2027-01-02", false},
            {"E3", "text", "2026-12-11 14:05:33", false},
            {"F3", "text", "5", false},
            {"F4", "text", "12", false},
            {"G4", "text", "Kopi ☕", false},
        };
        for (const Expect &e : expected) {
            const QJsonObject c = cells[e.cell].toObject();
            QVERIFY2(!c.isEmpty(), e.cell);
            QCOMPARE(c["t"].toString(), QString::fromLatin1(e.type));
            QCOMPARE(c["v"], e.value);
            QCOMPARE(c["font"].toString(), QStringLiteral("Arial"));
            QCOMPARE(c["size"].toDouble(), 8.0);
            QCOMPARE(c["bold"].toBool(), e.bold);
        }
        // A non-date in a date column and empty texts leave their cells empty; nothing lands
        // past the last column, so the spacer was not written.
        for (const char *empty : {"B4", "B5", "C4", "H2", "H3"})
            QVERIFY2(!cells.contains(empty), empty);
        const QJsonObject rows = book["rows"].toObject();
        // Rows 1 to 6 carry a row style as well as cell styles. Only the title and header rows are
        // bold.
        for (int r = 1; r <= 6; ++r) {
            const QJsonObject row = rows[QString::number(r)].toObject();
            QCOMPARE(row["font"].toString(), QStringLiteral("Arial"));
            QCOMPARE(row["size"].toDouble(), 8.0);
            QCOMPARE(row["bold"].toBool(), r <= 2);
        }
    }

    // With only the spacer column and three empty rows, only the title cell A1 is written. Rows 3
    // to 5 still receive the Arial 8 row style.
    void onlySpacerColumn() {
        const QString path = dir.filePath("spacer.xlsx");
        // The empty {} passed next to the content below is the same argument that
        // workbookWriteFailure leaves empty.
        common::ListContent content{{"0"}, {common::Left}, {{}, {}, {}}};
        QString error;
        QVERIFY2(common::writeListWorkbook(path, "SETUP MENU CAFE", content, {}, &error),
                 qPrintable(error));
        const QJsonObject book = readBack(kXlsxReader, path);
        QCOMPARE(book["cells"].toObject().keys(), QStringList{"A1"});
        const QJsonObject rows = book["rows"].toObject();
        for (int r = 3; r <= 5; ++r) {
            const QJsonObject row = rows[QString::number(r)].toObject();
            QCOMPARE(row["font"].toString(), QStringLiteral("Arial"));
            QCOMPARE(row["size"].toDouble(), 8.0);
        }
    }

    // An empty list stops before any file is opened. It shows an Exclamation message and leaves
    // the bar hidden.
    void emptyListWorkbookButton() {
        common::ReportList list;
        list.setColumns({{"0", 0, common::Left}, {"ID", 700, common::Centre}});
        QProgressBar pb;
        pb.hide();
        MessageRecorder messages;
        int opened = 0;
        common::setSpreadsheetOpener([&](const QString &) { return ++opened, true; });
        common::exportButtonToWorkbook(&list, &pb, "SETUP MENU CAFE");
        QCOMPARE(opened, 0);
        QCOMPARE(messages.texts(), QStringList{"Tidak ada data!"});
        QCOMPARE(messages.entries[0].icon, msg::Icon::Exclamation);
        QVERIFY(pb.isHidden());
    }

    // A folder that does not exist makes the write return false with a message in error, and no
    // partial file is left behind.
    void workbookWriteFailure() {
        const QString path = dir.filePath("missing-folder/x.xlsx");
        QString error;
        QVERIFY(!common::writeListWorkbook(path, "T", {{"0"}, {common::Left}, {}}, {}, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // Text cells of every kind of length and script, read back by xlrd; the large case
    // needs more than 109 allocation sectors, the long texts span continuation records.
    void xlsRoundTrip_data() {
        // In the "texts" case the third row is one value short, so its last cell must come back
        // empty. The large case has 25000 rows of 9 columns.
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("texts") << QStringList{"0", "Kode", "Nama Menu", "Akses"}
                               << QList<QStringList>{{"G01", "Kasir Ü", "✓"},
                                                     {"G02", "", "ya"},
                                                     {"G01", "Kasir Ü"}};
        // Row r's first text is 3000 + 1000·r copies of one letter, so row 5 holds 8000. The
        // second text is 5000 copies of a character from U+0100 onward, which needs more than one
        // byte per character.
        QList<QStringList> longRows;
        for (int r = 0; r < 6; ++r)
            longRows.append({QString(3000 + r * 1000, QChar(u'a' + r)),
                             QString(5000, QChar(0x0100 + r)), QStringLiteral("x%1").arg(r)});
        QTest::newRow("long texts") << QStringList{"0", "A", "B", "C"} << longRows;
        QList<QStringList> many;
        for (int r = 0; r < 25000; ++r) {
            QStringList row;
            for (int c = 1; c < 10; ++c)
                row.append(QStringLiteral("baris %1 kolom %2 teks panjang sekali").arg(r).arg(c));
            many.append(row);
        }
        QStringList titles{"0"};
        for (int c = 1; c < 10; ++c)
            titles.append(QStringLiteral("Kolom %1").arg(c));
        QTest::newRow("large") << titles << many;
    }

    // Every column gets width 1000 and Left alignment. The file is named after the data tag, so
    // the three cases do not overwrite each other.
    void xlsRoundTrip() {
        QFETCH(QStringList, titles);
        QFETCH(QList<QStringList>, rows);
        common::ReportList list;
        QList<common::Column> columns;
        for (const QString &t : titles)
            columns.append({t, 1000, common::Left});
        fill(list, columns, rows);
        const QString path = dir.filePath(QStringLiteral("%1.xls").arg(QTest::currentDataTag()));
        MessageRecorder messages;
        // A successful export must show no message at all.
        QVERIFY(common::ExportListview(&list, path, "Sheet1", false));
        QVERIFY(messages.entries.isEmpty());

        const QJsonObject book = readBack(kXlsReader, path);
        QCOMPARE(book["sheets"].toArray(), QJsonArray{"Sheet1"});
        const QJsonArray sheet = book["rows"].toArray();
        // One header row plus the data rows. Unlike the xlsx export, the xls file keeps the spacer
        // column as column 0, with its "0" header and empty data cells.
        QCOMPARE(sheet.size(), rows.size() + 1);
        for (int r = 0; r <= rows.size(); ++r) {
            const QJsonArray got = sheet[r].toArray();
            QCOMPARE(got.size(), titles.size());
            for (int c = 0; c < titles.size(); ++c) {
                // value() returns an empty string past the end of a short row, so missing trailing
                // cells are expected empty.
                const QString want = r == 0   ? titles[c]
                                     : c == 0 ? QString()
                                              : rows[r - 1].value(c - 1);
                const QJsonArray cell = got[c].toArray();
                // xlrd reports type 1 for a text cell and 0 for an empty one. An empty text must
                // be written as an empty cell, not as an empty string.
                QCOMPARE(cell[0].toInt(), want.isEmpty() ? 0 : 1);
                // Fails with the row and column instead of QCOMPARE, so a mismatch does not print
                // two texts thousands of characters long.
                if (cell[1].toString() != want)
                    QFAIL(qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(c)));
            }
        }
    }

    // The group editor: an empty list still asks for a file and writes the header row; a
    // second export into the same file fails and leaves it as it was.
    void groupEditorButton() {
        // The "0" spacer column is included and appears in the header row read back below.
        common::ReportList list;
        list.setColumns(
            {{"0", 0, common::Left}, {"Kode", 800, common::Centre}, {"Menu", 2000, common::Left}});
        const QString path = dir.filePath("group.xls");
        int asked = 0;
        // The dialog hook counts its calls and always answers the same path. The second export
        // therefore targets the existing file.
        common::setSaveFileDialog([&] { return ++asked, path; });
        MessageRecorder messages;

        // For an empty list the expected messages are "Tidak ada data!" followed by "Export
        // sukses!", so the warning does not stop the header from being written.
        common::exportButtonToXls(&list);
        QCOMPARE(asked, 1);
        QCOMPARE(messages.texts(), (QStringList{"Tidak ada data!", "Export sukses!"}));
        QCOMPARE(messages.entries[1].icon, msg::Icon::Information);
        const QJsonObject book = readBack(kXlsReader, path);
        QCOMPARE(book["rows"].toArray(),
                 (QJsonArray{QJsonArray{QJsonArray{1, "0"}, QJsonArray{1, "Kode"},
                                        QJsonArray{1, "Menu"}}}));

        // Byte-for-byte snapshot, compared after the failed second export to show the file was
        // left untouched.
        const QByteArray before = contents(path);
        list.setRows({{"mn0101", "Ganti Password"}});
        messages.clear();
        common::exportButtonToXls(&list);
        QCOMPARE(messages.entries.size(), 1);
        QCOMPARE(messages.entries[0].icon, msg::Icon::Critical);
        QVERIFY2(messages.lastText().startsWith("Export gagal!\nWorksheet 'Sheet1' sudah ada"),
                 qPrintable(messages.lastText()));
        QCOMPARE(contents(path), before);

        // Cancelling the dialog stops quietly.
        common::setSaveFileDialog([] { return QString(); });
        messages.clear();
        common::exportButtonToXls(&list);
        QVERIFY(messages.entries.isEmpty());
    }

    // An empty file name and a null list each return false with a Critical message titled
    // "ExportListview". A true last argument, or brackets in the sheet name, throws ExportError
    // instead, and neither case leaves a file behind.
    void listviewRefusals() {
        common::ReportList list;
        list.setColumns({{"0", 0, common::Left}, {"Kode", 800, common::Centre}});
        MessageRecorder messages;
        QVERIFY(!common::ExportListview(&list, QString(), "Sheet1", false));
        QVERIFY(!common::ExportListview(nullptr, dir.filePath("n.xls"), "Sheet1", false));
        QCOMPARE(messages.texts(),
                 (QStringList{"No filename given.", "Listview must be in Report mode."}));
        for (const auto &e : messages.entries) {
            QCOMPARE(e.icon, msg::Icon::Critical);
            QCOMPARE(e.title, QStringLiteral("ExportListview"));
        }
        QVERIFY_THROWS_EXCEPTION(
            common::ExportError,
            common::ExportListview(&list, dir.filePath("a.xls"), "Sheet1", true));
        QVERIFY_THROWS_EXCEPTION(
            common::ExportError,
            common::ExportListview(&list, dir.filePath("b.xls"), "Sheet[1]", false));
        QVERIFY(!QFile::exists(dir.filePath("a.xls")));
        QVERIFY(!QFile::exists(dir.filePath("b.xls")));
    }

    // The desktop's opener as it is: its exit status says whether a program took the file.
    void desktopOpenerStatus_data() {
        QTest::addColumn<QString>("opener"); // the fake xdg-open's body; empty: none on PATH
        QTest::addColumn<bool>("told");
        // An exit status of 3 is treated as no program for the file, so the user is told where it
        // was saved. Status 0 means it was opened and nothing is shown.
        QTest::newRow("no spreadsheet program") << "exit 3" << true;
        QTest::newRow("opened") << "exit 0" << false;
        QTest::newRow("opener missing") << "" << true;
        // An opener that keeps running has handed the file on; the export waits 5 s at most.
        QTest::newRow("still running") << "exec sleep 8 </dev/null >/dev/null 2>&1" << false;
    }

    // Writes a fake xdg-open script that records its first argument in "received" and then runs
    // the row's body. With an empty body PATH becomes only the empty folder, so no opener is found
    // at all.
    void desktopOpenerStatus() {
        QFETCH(QString, opener);
        QFETCH(bool, told);
        QTemporaryDir bin;
        const QString received = bin.filePath("received");
        if (!opener.isEmpty()) {
            QFile script(bin.filePath("xdg-open"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(
                ("#!/bin/sh\nprintf '%s' \"$1\" > '" + received + "'\n" + opener + "\n").toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        // The old PATH is restored right after the export and before any check. A failing QVERIFY
        // returns early and would otherwise leave PATH changed for the later tests.
        qputenv("PATH", opener.isEmpty() ? bin.path().toUtf8() : bin.path().toUtf8() + ":" + path);
        common::ReportList list;
        fill(list, {{"0", 0, common::Left}, {"Nama", 2000, common::Left}}, {{"Nasi Goreng"}});
        MessageRecorder messages;
        ClockPin clock(QDateTime(QDate(2031, 1, 2), QTime(3, 4, 5)));
        // Computed with the same pinned time, so it names exactly the file the export writes.
        const QString workbook = common::workbookPath(QDir::tempPath(), "TES PEMBUKA",
                                                      QDateTime(QDate(2031, 1, 2), QTime(3, 4, 5)));
        QElapsedTimer waited;
        waited.start();
        // A null progress bar is accepted.
        common::exportButtonToWorkbook(&list, nullptr, "TES PEMBUKA");
        const qint64 ms = waited.elapsed();
        qputenv("PATH", path);

        QVERIFY(QFile::exists(workbook));
        if (!opener.isEmpty())
            QCOMPARE(QString::fromUtf8(contents(received)), workbook);
        QFile::remove(workbook);
        // The sleeping opener outlives the 5 s limit, so the elapsed time must fall between 4.5
        // and 7 s. Every other case must finish in under 4 s.
        if (opener.startsWith("exec sleep"))
            QVERIFY2(ms >= 4500 && ms < 7000, qPrintable(QString::number(ms)));
        else
            QVERIFY(ms < 4000); // the status came at once: no waiting for the limit
        // The message shows the path with native separators.
        if (told) {
            QCOMPARE(messages.texts(),
                     QStringList{"Program spreadsheet tidak ditemukan. File disimpan di:\n" +
                                 QDir::toNativeSeparators(workbook)});
            QCOMPARE(messages.entries[0].icon, msg::Icon::Information);
        } else {
            QVERIFY(messages.entries.isEmpty());
        }
    }

private:
    // Created together with the test object and removed with it, so files written by the tests do
    // not outlive the run.
    QTemporaryDir dir;
};

// With QtWidgets linked, QTEST_MAIN creates a QApplication, which the QProgressBar needs.
QTEST_MAIN(tst_export)
#include "tst_export.moc"
