#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Date and time texts of the login window and the status bar: words in Indonesian
// (common::uiLocale), the time in the system's format.
namespace app {

// "dd MMMM yyyy" with Indonesian month names (the login's date check).
QString loginDateText(const QDateTime &at);
// The Indonesian long date, "Jumat, 11 Desember 2026", whatever the workstation's language
// (status bar panel 3).
QString longDateText(const QDate &day);
// The system's long time format without a time zone, every "." replaced by ":" (panel 4).
QString clockText(const QTime &time);

} // namespace app
