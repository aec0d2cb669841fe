// The journal's failures: the program's error type with a French message that
// names the file or the server, and what kind of failure it is, so that a
// window can tell a retry worth offering from a journal it can only read.
// Whatever fails, nothing of the closing being saved is left half-written.
#pragma once

#include "base/Error.h"

namespace kassando::journal {

class JournalError : public Error
{
public:
    enum class Kind
    {
        Unwritable,   // the data folder or the file cannot be written
        DiskFull,     // no room left for the closing
        Locked,       // another program holds the file
        Corrupted,    // the file fails its integrity check
        NewerVersion, // written by a newer Kassando: left untouched
        NotAJournal,  // the file is no journal at all
        Unreachable,  // the PostgreSQL server does not answer
        Credentials,  // the server refuses the user or the password
        Interrupted,  // the connection was lost during a save
        ReadOnly,     // a record asked of a journal opened read-only
        NotFound,     // no closing has that number
        Settings,     // the settings name no usable store
        Other,        // anything else the database reports
    };

    JournalError(Kind kind, QString message) : Error(std::move(message)), m_kind(kind) {}

    Kind kind() const { return m_kind; }

    // A failure that may go away: the same save can be tried again.
    bool retryable() const
    {
        return m_kind == Kind::Unwritable || m_kind == Kind::DiskFull || m_kind == Kind::Locked ||
               m_kind == Kind::Unreachable || m_kind == Kind::Credentials || m_kind == Kind::Interrupted ||
               m_kind == Kind::Other;
    }

private:
    Kind m_kind;
};

} // namespace kassando::journal
