/*
 * Turns a PrintOutcome into the message the cashier sees, and returns whether the receipt was
 * printed.
 */
#include "sales/receiptmessage.h"

#include "core/messages.h"
#include "core/program.h"

namespace sales {

bool reportPrint(const PrintOutcome &outcome) {
    switch (outcome.state) {
    case PrintState::Printed:
        return true;
    case PrintState::NoPrinter:
        msg::critical(QStringLiteral("Printer tidak dikenali!"), QStringLiteral("Error"));
        return false;
    case PrintState::NotRead:
        msg::critical(QStringLiteral("Struk tidak dapat dibaca dari server.\n") +
                          (outcome.error ? outcome.error->text() : QString()),
                      core::appTitle());
        return false;
    }
    // Reached only for a state outside the enum, which counts as not printed.
    return false;
}

} // namespace sales
