#pragma once

#include "sales/receipt.h"

// How the windows that print receipts tell a receipt that was not printed. The order itself
// stays as it was.
namespace sales {

// "Printer tidak dikenali!" (critical, titled "Error") for a printer that cannot be opened; the
// read failure with the server's reason for a receipt that could not be read. True when printed.
bool reportPrint(const PrintOutcome &outcome);

} // namespace sales
