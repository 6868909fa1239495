#pragma once

#include <QLocale>

// Workstation-wide rules of every window: the language of texts the system formats, Enter on
// a focused button, and a title bar that never falls back to the executable's name.
namespace common {

// The language of the interface's words (month and day names, dates written out): Indonesian,
// whatever the workstation names. Amounts keep the workstation's grouping (amountLocale).
QLocale uiLocale();

// Makes uiLocale() the default of new widgets (date pickers), installs the Indonesian texts of
// the toolkit's own dialogs and the application-wide key and title rules. The program calls it
// once at start-up; window tests call it as well.
void installUiRules();

} // namespace common
