#pragma once

#include "core/messages.h"
#include "db/write.h"

#include <QString>

#include <optional>

// How a window words a write that did not go through. Each window keeps its own first line;
// the reason under it is the server's text, or the connection message when the server could not
// be reached or asked.
namespace common {

struct WriteTexts {
    QString notStored; // first line, e.g. "Data gagal disimpan!"
    msg::Icon icon = msg::Icon::Exclamation;
    QString title; // empty: the application title
};

struct Message {
    msg::Icon icon;
    QString title;
    QString text;
};

// The message for an outcome; none when it was stored or refused (a refusal's reason is the
// window's own to tell).
std::optional<Message> writeMessage(const db::WriteOutcome &outcome, const WriteTexts &texts);

// Shows writeMessage's message, if any. True when the write is stored.
bool reportWrite(const db::WriteOutcome &outcome, const WriteTexts &texts);

} // namespace common
