// The journal in one SQLite file: made with its folder when there is none,
// every check run first on a connection that cannot write (a file refused
// is a file untouched), an existing file checked on a thread of its own
// (SqliteCheck) while the journal reads, opened for writing only at the
// first save once it has passed, in write-ahead-log mode with each commit on
// the disk. A save takes the write lock at its start (BEGIN IMMEDIATE), so
// that the newest number it reads is still the newest when it writes.
#pragma once

#include "journal/StoreBackend.h"
#include "journal/sqlite/SqliteCheck.h"

#include <memory>
#include <optional>

namespace kassando::journal {

class SqliteBackend : public StoreBackend
{
public:
    using StoreBackend::StoreBackend;
    ~SqliteBackend() override;

    Dialect dialect() const override { return Dialect::SQLite; }
    JournalError failure(const QSqlError &error, Activity activity) const override;
    JournalError lostAnswer(Connection &connection) const override;

    void open(Connection &connection, StoreStatus &status) override;
    void settle(StoreStatus &status, bool wait) override;
    const JournalError *checkFailure() const override { return m_checkFailure ? &*m_checkFailure : nullptr; }
    void prepareToRecord(Connection &connection, StoreStatus &status) override;
    void afterFailure(const JournalError &error, StoreStatus &status) override;
    void stop() override;

    void begin(const Connection &connection, Activity activity) const override;
    bool hasClosingTable(const Connection &connection) const override;
    void limitPages(Connection &connection, const StoreStatus &status, std::int64_t pages) override;

private:
    struct FileState
    {
        std::int32_t applicationId = 0;
        int version = 0;
        int tables = 0;
        bool preRelease = false; // the version 0 layout
    };
    FileState readFileState(const Connection &connection) const;
    void connect(Connection &connection, bool forWriting);
    void setPragmas(const Connection &connection) const;
    void createFile(Connection &connection);
    void openFile(Connection &connection, StoreStatus &status);
    // Connects for writing; on a folder or file that cannot be written,
    // reads on and says so.
    void openForWriting(Connection &connection, StoreStatus &status);

    SqliteCheck::Reading m_reading = SqliteCheck::Reading::Normal;
    std::unique_ptr<SqliteCheck> m_check;
    std::optional<JournalError> m_checkFailure; // the last check could not run: said once
    std::int64_t m_pageLimit = 0;
    int m_fileVersion = Schema::kVersion; // an older one is brought up to date at the first save
};

} // namespace kassando::journal
