// Where the journal's store stands, as one state with named transitions,
// each checked against the table of the allowed ones (an assertion in a
// debug build):
//
//   Closed ──open──> Checking | Readable | Writable | Unwritable | Damaged
//   Checking ──checked──> Readable | Damaged | CheckFailed
//   CheckFailed ──checked again before a save──> Readable | Damaged
//   Readable ──opened for writing──> Writable | Unwritable
//   Writable ──a write refused──> Readable      ──connection lost──> Lost
//   Unwritable ──tried again──> Readable        ──connection lost──> Lost
//   Readable | Writable | Unwritable ──the till's newest closing not found──> Damaged
//   Damaged ──connection lost──> Lost
//   Lost ──reopened──> Closed ──open──> …
//   any ──closed (the journal goes, or opens afresh)──> Closed
//
// Checking: an existing SQLite file's check runs on a thread of its own;
// the journal reads meanwhile, a save waits for it. CheckFailed: the check
// could not run (the file locked): the next save runs it first. Readable:
// checked, read through a connection that cannot write yet (the SQLite file
// is opened for writing at the first save). Unwritable: read-only for now
// (a folder or file that cannot be written, a role without the right to
// insert); the next save tries again. Damaged: the journal fails its
// checks, or no longer holds the newest closing this till recorded or saw
// there (TillAnchor), and stays read-only for good. Lost: the connection failed
// (PostgreSQL): the store opens again before its next use, and says until
// then what it knew before.
#pragma once

#include <QString>

namespace kassando::journal {

enum class StoreState
{
    Closed,
    Checking,
    CheckFailed,
    Readable,
    Writable,
    Unwritable,
    Damaged,
    Lost,
};

class StoreStatus
{
public:
    StoreState state() const { return m_state; }
    bool is(StoreState state) const { return m_state == state; }

    // Moves to the next state; reason says why a read-only state is
    // read-only (a French sentence), and is cleared by the others.
    void to(StoreState next, const QString &reason = {});
    static bool allowed(StoreState from, StoreState to);
    static const char *name(StoreState state);

    // Read-only, and why: a Lost store says what it said before.
    bool isReadOnly() const;
    const QString &reason() const { return m_reason; }
    // The state a Lost store was in.
    StoreState beforeLoss() const { return m_beforeLoss; }

private:
    StoreState m_state = StoreState::Closed;
    StoreState m_beforeLoss = StoreState::Closed;
    QString m_reason;
};

} // namespace kassando::journal
