/*
 * Carries one SQLite journal from opening to its first save, moving StoreStatus along as it goes.
 * An existing journal is opened read-only and handed to a SqliteCheck, whose verdict settle()
 * collects later. prepareToRecord() waits for that verdict and lets openForWriting() replace the
 * connection only when the file has passed. A new, empty or version 0 file skips the background
 * check and is writable at once. The reading mode, the file's version and a failed check's error
 * are kept in members between these calls.
 */
#include "journal/sqlite/SqliteBackend.h"

#include "journal/sqlite/SqliteErrors.h"

#include <QDir>
#include <QFileInfo>

namespace kassando::journal {

using Kind = JournalError::Kind;

// The check's thread is ended and joined here, before the base class is destroyed.
SqliteBackend::~SqliteBackend()
{
    stop();
}

JournalError SqliteBackend::failure(const QSqlError &error, Activity activity) const
{
    return sqliteFailure(messages(), error, activity);
}

// Goes through the same translation as a real I/O error, so it comes out as DiskFull when little
// room is left on the disk and as Other otherwise.
JournalError SqliteBackend::lostAnswer(Connection &) const
{
    return failure(sqliteDiskError(), Activity::Recording);
}

void SqliteBackend::connect(Connection &connection, bool forWriting)
{
    // A connection that writes reads the file as usual: it has room for the log's index.
    SqliteCheck::connect(connection, location(), forWriting,
                         forWriting ? SqliteCheck::Reading::Normal : m_reading);
}

// Needs a connection that can write, since changing to write-ahead logging alters the file. The
// other settings last only as long as the connection, so they are made again each time one is
// opened for writing.
void SqliteBackend::setPragmas(const Connection &connection) const
{
    connection.run(QStringLiteral("PRAGMA journal_mode = WAL"), Activity::Opening);
    // Each commit reaches the disk before it is reported done.
    connection.run(QStringLiteral("PRAGMA synchronous = FULL"), Activity::Opening);
    // SQLite leaves foreign keys unenforced unless each connection asks for them.
    connection.run(QStringLiteral("PRAGMA foreign_keys = ON"), Activity::Opening);
    if (m_pageLimit > 0)
        connection.run(u"PRAGMA max_page_count = " + QString::number(m_pageLimit), Activity::Opening);
}

// Reads the marks by which openFile() tells a journal from an empty database, the version 0 layout
// or somebody else's file.
SqliteBackend::FileState SqliteBackend::readFileState(const Connection &connection) const
{
    FileState state;
    state.applicationId =
        connection.scalar(QStringLiteral("PRAGMA application_id"), {}, Activity::Opening).toInt();
    state.version = connection.scalar(QStringLiteral("PRAGMA user_version"), {}, Activity::Opening).toInt();
    state.tables = connection
                       .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), {},
                               Activity::Opening)
                       .toInt();
    // Version 0 carries no marks of its own, so it is known by its columns. All three must be
    // there: a table with only two of them counts 2, and a missing table counts 0, so neither is
    // taken for the old layout.
    if (state.version == 0 && state.applicationId == 0 && state.tables > 0) {
        const QVariant columns =
            connection.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info('closing') "
                                             "WHERE name IN ('serial', 'ecart', 'c_500e')"),
                              {}, Activity::Opening);
        state.preRelease = columns.toInt() == 3;
    }
    return state;
}

bool SqliteBackend::hasClosingTable(const Connection &connection) const
{
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'closing'"), {},
                       Activity::Opening)
               .toInt() > 0;
}

void SqliteBackend::begin(const Connection &connection, Activity activity) const
{
    // Takes the write lock now, so that the newest number read next is
    // still the newest when the closing is written.
    connection.run(QStringLiteral("BEGIN IMMEDIATE"), activity);
}

// mkpath also succeeds when the folder is already there. Connecting for writing then lets SQLite
// make the file.
void SqliteBackend::createFile(Connection &connection)
{
    const QString dir = QFileInfo(location().sqliteFile).absolutePath();
    if (!QDir().mkpath(dir))
        throw JournalError(Kind::Unwritable, messages().folderNotCreated());
    connect(connection, true);
    setPragmas(connection);
}

void SqliteBackend::open(Connection &connection, StoreStatus &status)
{
    const QString file = location().sqliteFile;
    // Looked up before opening, because opening may itself create these files and they could then
    // not be told from ones already there.
    const bool hadSidecars = QFileInfo::exists(file + u"-wal") || QFileInfo::exists(file + u"-shm");
    try {
        openFile(connection, status);
    } catch (const JournalError &error) {
        // A file refused is left as it was found: no log or log's index
        // beside it that this opening made (an empty log: nobody wrote one).
        // (Not a newer version's journal: a newer Kassando may be writing it.)
        const bool refused = error.kind() == Kind::Corrupted || error.kind() == Kind::NotAJournal;
        if (refused && !hadSidecars) {
            // The connection is closed first, so that SQLite no longer holds the files about to be
            // removed.
            connection.close();
            // A missing log also has size 0, so a lone index is removed too. A log with content
            // stays, as it may hold commits not yet in the main file.
            if (QFileInfo(file + u"-wal").size() == 0) {
                QFile::remove(file + u"-wal");
                QFile::remove(file + u"-shm");
            }
        }
        throw;
    }
}

void SqliteBackend::openFile(Connection &connection, StoreStatus &status)
{
    // What an earlier opening left behind is cleared, so that its reading mode or failed check
    // does not carry over to this file.
    m_reading = SqliteCheck::Reading::Normal;
    m_checkFailure.reset();
    m_fileVersion = Schema::kVersion;
    if (!QFileInfo::exists(location().sqliteFile)) {
        createFile(connection);
        createSchema(connection, Activity::Opening);
        status.to(StoreState::Writable);
        return;
    }
    // An empty file is not a journal to be made afresh: it is left as it is.
    if (QFileInfo(location().sqliteFile).size() == 0)
        throw JournalError(Kind::NotAJournal, messages().emptyFile());
    // Every check first on a connection that cannot write, so that a file
    // refused is a file untouched.
    connect(connection, false);
    FileState state;
    // SQLite touches the file only at the first statement, so a missing place for the index shows
    // up in this read and not in connect().
    try {
        state = readFileState(connection);
    } catch (const JournalError &error) {
        if (error.kind() != Kind::Unwritable)
            throw;
        // No room beside the file for the write-ahead log's index.
        m_reading = SqliteCheck::Reading::AsItStands;
        connect(connection, false);
        state = readFileState(connection);
    }
    if (state.version > Schema::kVersion)
        throw JournalError(Kind::NewerVersion, messages().newerVersion(state.version));
    // A database without tables or marks may become a journal. One with tables but no marks, say
    // three tables and both numbers 0, is refused unless it has the version 0 columns.
    const bool empty = state.tables == 0 && state.applicationId == 0 && state.version == 0;
    if (!empty && !state.preRelease && state.applicationId != Schema::kSqliteApplicationId)
        throw JournalError(Kind::NotAJournal, messages().notAJournal());
    m_fileVersion = state.version;
    if (!empty && !state.preRelease) {
        // The thread starts in the constructor and uses its own connection, so this one remains
        // free for reading meanwhile.
        m_check = std::make_unique<SqliteCheck>(location(), m_reading);
        status.to(StoreState::Checking);
        return;
    }
    if (state.preRelease) {
        QSqlQuery q = connection.prepared(QStringLiteral("PRAGMA quick_check"), {}, Activity::Opening);
        if (q.next() && q.value(0).toString() != u"ok")
            throw JournalError(Kind::Corrupted, messages().oldLayoutDamaged());
    }
    connect(connection, true);
    setPragmas(connection);
    if (empty)
        createSchema(connection, Activity::Opening);
    else
        upgradeFrom(connection, 0);
    status.to(StoreState::Writable);
}

// Without wait this returns at once while the check is still running; with no check pending it
// changes nothing.
void SqliteBackend::settle(StoreStatus &status, bool wait)
{
    if (!m_check || (!wait && !m_check->isDone()))
        return;
    // The thread writes its results without a lock, so they may be read only after the join.
    // Moving the check out of the member then makes each verdict count once.
    m_check->join();
    const std::unique_ptr<SqliteCheck> check = std::move(m_check);
    if (check->error()) {
        m_checkFailure = check->error();
        status.to(StoreState::CheckFailed);
    } else if (check->damage()) {
        status.to(StoreState::Damaged, *check->damage());
    } else {
        status.to(StoreState::Readable);
    }
}

// The order matters: the verdict first, then a failed check, then damage, and only then the
// opening for writing.
void SqliteBackend::prepareToRecord(Connection &connection, StoreStatus &status)
{
    settle(status, true);
    // The first save after a failed check reports its error and clears it. The status stays
    // CheckFailed, so the next save runs the check again below.
    if (m_checkFailure) {
        const JournalError error = *m_checkFailure;
        m_checkFailure.reset();
        throw JournalError(error.kind(), JournalMessages::notRecorded() + error.message());
    }
    // No stop flag is passed, so an empty result means the whole check passed. If it throws, the
    // status is unchanged and a later save tries again.
    if (status.is(StoreState::CheckFailed)) {
        // The last check could not run: it runs now, before anything is written.
        const std::optional<QString> damage = SqliteCheck::run(connection, messages());
        status.to(damage ? StoreState::Damaged : StoreState::Readable, damage.value_or(QString()));
    }
    if (status.is(StoreState::Damaged))
        throw JournalError(Kind::ReadOnly, JournalMessages::notRecorded() + status.reason());
    if (status.is(StoreState::Writable))
        return;
    openForWriting(connection, status);
}

void SqliteBackend::openForWriting(Connection &connection, StoreStatus &status)
{
    // The folder may have become writable since the last try.
    status.to(StoreState::Readable);
    // Read-only is fixed when a connection is opened, so it has to be closed and opened anew to
    // write.
    connection.close();
    try {
        connect(connection, true);
        setPragmas(connection);
        m_reading = SqliteCheck::Reading::Normal;
        status.to(StoreState::Writable);
        if (m_fileVersion < Schema::kVersion) {
            upgradeFrom(connection, m_fileVersion);
            m_fileVersion = Schema::kVersion;
        }
        addCorrectionIndex(connection,
                           QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                          "AND name = 'closing_by_corrects'"));
    } catch (const JournalError &error) {
        if (error.kind() != Kind::Unwritable)
            throw;
        // Saving is impossible here, but reading should go on, so a read-only connection is put
        // back before the error is thrown.
        connection.close();
        try {
            connect(connection, false);
            // The result is dropped: the read is made only to see whether the file can be read as
            // usual. If not, it is read as it stands.
            readFileState(connection);
        } catch (const JournalError &) {
            m_reading = SqliteCheck::Reading::AsItStands;
            connect(connection, false);
        }
        // The status comes first, because the error below takes its reason from it.
        status.to(StoreState::Unwritable, messages().readOnlyFolder());
        throw JournalError(Kind::Unwritable, JournalMessages::notRecorded() + status.reason());
    }
}

void SqliteBackend::afterFailure(const JournalError &error, StoreStatus &status)
{
    // The next save opens the file for writing again.
    if (error.kind() == Kind::Unwritable && status.is(StoreState::Writable))
        status.to(StoreState::Readable);
}

// Destroying the check sets its stop flag and joins its thread. The flag is looked at between
// closings only, so a quick_check under way is waited for.
void SqliteBackend::stop()
{
    m_check.reset();
}

void SqliteBackend::limitPages(Connection &connection, const StoreStatus &status, std::int64_t pages)
{
    // Kept for setPragmas(), which applies it to each later connection that writes; one already
    // writable gets it right away.
    m_pageLimit = pages;
    if (status.is(StoreState::Writable))
        connection.run(u"PRAGMA max_page_count = " + QString::number(pages), Activity::Opening);
}

} // namespace kassando::journal
