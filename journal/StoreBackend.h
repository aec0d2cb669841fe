// What the journal's core asks of a database: the small interface each
// backend (journal/sqlite/, journal/postgres/) answers with its own open,
// check, lock, number and error mapping. The core (JournalStore) records,
// reads and keeps the store's state; it never names a database.
#pragma once

#include "journal/Connection.h"
#include "journal/JournalMessages.h"
#include "journal/Schema.h"
#include "journal/StoreLocation.h"
#include "journal/StoreState.h"

#include <cstdint>
#include <memory>

namespace kassando::journal {

class StoreBackend
{
public:
    // The backend of the database the location names.
    static std::unique_ptr<StoreBackend> forLocation(const StoreLocation &location);

    explicit StoreBackend(const StoreLocation &location) : m_location(location), m_messages(location) {}
    virtual ~StoreBackend() = default;
    StoreBackend(const StoreBackend &) = delete;
    StoreBackend &operator=(const StoreBackend &) = delete;

    const StoreLocation &location() const { return m_location; }
    const JournalMessages &messages() const { return m_messages; }
    virtual Dialect dialect() const = 0;

    // The database's error in the journal's terms.
    virtual JournalError failure(const QSqlError &error, Activity activity) const = 0;
    // What the mapping makes of an answer lost after the commit (tests).
    virtual JournalError lostAnswer(Connection &connection) const = 0;

    // Opens the store on the connection: its version checked, an empty one
    // made a journal, an older layout brought up to date, its checks run or
    // started; the status leaves Closed for the state found.
    virtual void open(Connection &connection, StoreStatus &status) = 0;
    // Takes the verdict of a check running aside, or waits for it.
    virtual void settle(StoreStatus &, bool /*wait*/) {}
    // The error that kept the check from running, once, for waitForCheck.
    virtual const JournalError *checkFailure() const { return nullptr; }
    // Before a save: the connection may write, or this throws why not.
    virtual void prepareToRecord(Connection &connection, StoreStatus &status) = 0;
    // Whether a store read-only for now opens afresh before a save (the
    // role may have been given the right since).
    virtual bool opensAgainBeforeSaving() const { return false; }
    // What a failure leaves behind.
    virtual void afterFailure(const JournalError &error, StoreStatus &status) = 0;
    // Before the store opens again, or goes: anything running aside stops.
    virtual void stop() {}

    // The transaction of a save, with the lock that puts the tills' saves
    // one after the other, so that the newest number read in it is still
    // the newest when the closing is written.
    virtual void begin(const Connection &connection, Activity activity) const = 0;
    virtual bool hasClosingTable(const Connection &connection) const = 0;

    // Tests: a cap on the store's size, where the database has one.
    virtual void limitPages(Connection &, const StoreStatus &, std::int64_t) {}

protected:
    // Runs Schema::create in one transaction, unless another till did.
    void createSchema(const Connection &connection, Activity activity) const;
    // Runs the road from an earlier version in one transaction.
    void upgradeFrom(const Connection &connection, int version) const;
    // The index that tells current closings from corrected ones, on a
    // journal made before it; a store that cannot take it reads without it.
    void addCorrectionIndex(const Connection &connection, const QString &probe) const;

private:
    void copyRows(const Connection &connection, const QString &table) const;

    StoreLocation m_location;
    JournalMessages m_messages;
};

} // namespace kassando::journal
