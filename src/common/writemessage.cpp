#include "common/writemessage.h"

#include "core/program.h"

namespace common {

std::optional<Message> writeMessage(const db::WriteOutcome &outcome, const WriteTexts &texts) {
    if (outcome.stored() || outcome.refused())
        return std::nullopt;
    // An unknown outcome, a link that broke or a cluster node that takes no statements: the
    // user's remedy is the connection, whatever the driver's words were.
    const bool connection = outcome.unknown() || outcome.error->isNodeUnavailable();
    const QString reason = connection ? db::kConnectionMessage : outcome.error->text();
    return Message{texts.icon, texts.title.isEmpty() ? core::appTitle() : texts.title,
                   texts.notStored + QLatin1Char('\n') + reason};
}

bool reportWrite(const db::WriteOutcome &outcome, const WriteTexts &texts) {
    if (const std::optional<Message> m = writeMessage(outcome, texts))
        msg::show(m->icon, m->title, m->text);
    return outcome.stored();
}

} // namespace common
