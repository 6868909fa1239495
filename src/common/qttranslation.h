#pragma once

// The toolkit's own texts (dialog buttons, the save, print and preview dialogs, context menus)
// in Indonesian, whatever language the workstation names. Debian ships no Indonesian file for
// them, so the program carries its own, compiled into its resources.
namespace common {

// Installs the translation once per application; false when it cannot be loaded.
bool installQtTranslation();

} // namespace common
