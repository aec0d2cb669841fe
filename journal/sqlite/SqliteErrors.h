// SQLite's errors in the journal's terms: its result codes told apart
// (busy or locked, full, read-only, damaged, the disk's refusal), each with
// its French message (JournalMessages).
#pragma once

#include "journal/JournalError.h"
#include "journal/JournalMessages.h"

#include <QSqlError>

namespace kassando::journal {

JournalError sqliteFailure(const JournalMessages &messages, const QSqlError &error, Activity activity);
// The error of a disk that lost its answer (tests).
QSqlError sqliteDiskError();

} // namespace kassando::journal
