// The journal of a shop's tills in one PostgreSQL database: the connection
// made from the URI (PostgresUri, the password never in it), each commit on
// the server's disk before it is answered, the journal's tables made at the
// first opening, the digests checked by the server itself, a role that may
// only read opening the journal read-only. A save takes the database's own
// lock (pg_advisory_xact_lock) so that the tills take their numbers one
// after another. A failure on the connection opens the store again before
// its next use.
#pragma once

#include "journal/StoreBackend.h"

namespace kassando::journal {

class PostgresBackend : public StoreBackend
{
public:
    using StoreBackend::StoreBackend;

    Dialect dialect() const override { return Dialect::PostgreSQL; }
    JournalError failure(const QSqlError &error, Activity activity) const override;
    JournalError lostAnswer(Connection &connection) const override;

    void open(Connection &connection, StoreStatus &status) override;
    void prepareToRecord(Connection &connection, StoreStatus &status) override;
    bool opensAgainBeforeSaving() const override { return true; }
    void afterFailure(const JournalError &error, StoreStatus &status) override;

    void begin(const Connection &connection, Activity activity) const override;
    bool hasClosingTable(const Connection &connection) const override;

private:
    // The first closing whose digest the server finds broken, or none.
    std::optional<ClosingNumber> brokenDigest(const Connection &connection) const;
    // The first guard (a trigger, its function) missing, switched off or changed.
    std::optional<QString> missingGuard(const Connection &connection) const;
};

} // namespace kassando::journal
